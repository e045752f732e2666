// Named properties of the object a value holds, as dynamic code reads them: the members of a plain
// object, the text keys of a dictionary, else the declared fields of the object's class.
#pragma once

#include <string_view>

#include "rt/core/Value.h"

namespace rt {

// The property `name` of the value's object; undefined when there is none or no object.
Value getProperty(const Value& target, std::string_view name);

// Writes the property `name`; a plain object or dictionary takes a new member, a class instance
// only a writable declared field. False when nothing was written.
bool setProperty(const Value& target, std::string_view name, const Value& value);

}  // namespace rt
