// What a module's registration entry is given when the module loads.
//
// A module is a shared library linked against libkel that exports one C entry:
//
//   extern "C" rt::Object* kel_module_main(rt::ModuleContext& context) {
//     return rt::make<MyRoot>().leak();  // the root object, with its first reference
//   }
//
// Classes the module registers, by its static registrations (`rt::describe<T>()...`) or inside
// the entry, belong to the module and leave the class space when it unloads. A throw from the
// entry fails the load.
#pragma once

#include <string>

#include "rt/core/ClassSpace.h"
#include "rt/core/Object.h"

namespace rt {

class ModuleContext {
 public:
  explicit ModuleContext(std::string name) : m_name(std::move(name)) {}

  // The name the module was loaded under (its path, or the name given with its bytes).
  const std::string& name() const { return m_name; }
  // The class space the module's classes join.
  ClassSpace& classes() const { return ClassSpace::global(); }

 private:
  std::string m_name;
};

}  // namespace rt

extern "C" {
// The registration entry every module defines.
rt::Object* kel_module_main(rt::ModuleContext& context);
}
