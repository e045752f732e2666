// The parameter store: named values under dotted paths ("setting.autoSaveName") kept as nested
// plain objects in the process-wide `global` object.
#pragma once

#include <string>
#include <vector>

#include "rt/codec/XML.h"
#include "rt/core/Value.h"

namespace common::center {

class ParaCenter {
 public:
  // Sets the value at the path, creating missing levels as empty objects; traces "setvalue",
  // the name and the value's text when `traceInfo`.
  static void setValue(const std::string& name, const rt::Value& value, bool traceInfo = true);
  // The value at the path. A missing (or null) value is created as "" (null when `emptyAsNull`),
  // with any missing levels, and returned.
  static rt::Value getValue(const std::string& name, bool emptyAsNull = false);
  // True when every level of the path is present and not null; creates nothing.
  static bool hasValue(const std::string& name);
  // setValue of each element's "name" attribute to its "value" attribute, in order.
  static void loadXMLListValue(const std::vector<rt::Ref<rt::XML>>& list);
  // The text with every parameter reference replaced (checkStringVar of MyMath).
  static std::string replaceVars(const std::string& text);
};

}  // namespace common::center
