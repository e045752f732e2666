/*
 * Registers the function value class under the name rt::Function and tests objects for it; null
 * gives false.
 */
#include "rt/core/FunctionObject.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

bool isFunctionObject(const Object* o) {
  return dynamic_cast<const FunctionObject*>(o) != nullptr;
}

namespace {
const ClassRegistration registration = describe<FunctionObject>("rt::Function").runtimeClass();
}

}  // namespace rt
