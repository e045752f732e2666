// The timeline clips of the user interface: loading the module registers the six clip classes;
// its root object is an empty sprite (the clips are made by class name).
#include "rt/display/Sprite.h"
#include "rt/module/ModuleContext.h"

extern "C" rt::Object* kel_module_main(rt::ModuleContext&) {
  return rt::make<rt::Sprite>().leak();
}
