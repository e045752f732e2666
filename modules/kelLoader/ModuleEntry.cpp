// The loader screen's artwork module: loading it registers the artwork classes; its root object is
// one instance of the screen's artwork.
#include "rt/module/ModuleContext.h"
#include "ui/KELLoaderUI.h"

extern "C" rt::Object* kel_module_main(rt::ModuleContext&) {
  return rt::make<ui::KELLoaderUI>().leak();
}
