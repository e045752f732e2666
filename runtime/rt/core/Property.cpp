/*
 * Reads and writes a named property on any value: a plain object's member, a dictionary's entry,
 * or else a declared field through the runtime class. A target that is no object reads as
 * undefined and refuses writes with false.
 */
#include "rt/core/Property.h"

#include "rt/core/Class.h"
#include "rt/core/Dictionary.h"
#include "rt/core/PlainObject.h"

namespace rt {

Value getProperty(const Value& target, std::string_view name) {
  Object* object = target.asObject();
  if (!object) return Value();
  if (auto* plain = dynamic_cast<PlainObject*>(object)) return plain->get(name);
  // Dictionary keys are values, so the name is wrapped in one.
  if (auto* dictionary = dynamic_cast<Dictionary*>(object)) return dictionary->get(Value(name));
  return object->rtClass().getField(*object, name);
}

bool setProperty(const Value& target, std::string_view name, const Value& value) {
  Object* object = target.asObject();
  if (!object) return false;
  if (auto* plain = dynamic_cast<PlainObject*>(object)) {
    plain->set(name, value);
    return true;
  }
  if (auto* dictionary = dynamic_cast<Dictionary*>(object)) {
    dictionary->set(Value(name), value);
    return true;
  }
  return object->rtClass().setField(*object, name, value);
}

}  // namespace rt
