// A tiny module for the loader's tests: one class registered statically, one in the entry, and a
// root object that tells which copy of the library made it.
#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/module/ModuleContext.h"

namespace moduletest {

class Widget : public rt::Object {
 public:
  double size = 3;
};

class Root : public rt::Object {
 public:
  int loadsOfThisCopy = 0;
  std::string loadedAs;
};

namespace {
const rt::ClassRegistration widget =
    rt::describe<Widget>("moduletest::Widget").field("size", &Widget::size);
int loads = 0;
}  // namespace

}  // namespace moduletest

extern "C" rt::Object* kel_module_main(rt::ModuleContext& context) {
  using moduletest::Root;
  [[maybe_unused]] const rt::ClassRegistration registration =
      rt::describe<Root>("moduletest::Root")
          .field("loadsOfThisCopy", &Root::loadsOfThisCopy)
          .field("loadedAs", &Root::loadedAs);
  // Lets the tests see a failing entry.
  if (context.name().ends_with("#refuse")) throw rt::ArgumentError("refused to start");
  auto root = rt::make<Root>();
  root->loadsOfThisCopy = ++moduletest::loads;
  root->loadedAs = context.name();
  return root.leak();
}
