// The sample main module: its root object is the running game's scene.
#include "KELMain.h"
#include "rt/module/ModuleContext.h"

extern "C" rt::Object* kel_module_main(rt::ModuleContext&) {
  return rt::make<KELMain>().leak();
}
