// The framework's default skins: loading the module registers the skin classes; its root object is
// an empty sprite (skins are made by class name).
#include "rt/display/Sprite.h"
#include "rt/module/ModuleContext.h"

extern "C" rt::Object* kel_module_main(rt::ModuleContext&) {
  return rt::make<rt::Sprite>().leak();
}
