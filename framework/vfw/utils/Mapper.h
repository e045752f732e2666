// Reflection helpers: the declared public variables of an object's class, and copying values
// between objects and between objects and a face's "text_" text fields.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rt/core/Object.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"
#include "rt/display/DisplayObject.h"

namespace vfw::utils {

class Mapper {
 public:
  // Each public variable declared by the object's class and its bases (not accessor
  // properties), by name, with its declared type as a qualified class name ("a.b::Name").
  static std::map<std::string, std::string> getVariablesMapObj(const rt::Object& target);
  // Empties a map made by getVariablesMapObj and keeps its nodes for the next ones.
  static void recycleVariablesMap(std::map<std::string, std::string>& variables);
  // Copies each own member of `data` that is not null or undefined to the same name of `target`;
  // with checkProperty only names that `target` already has.
  static void fillVariables(const rt::Value& target, const rt::PlainObject& data,
                            bool checkProperty = true);
  // Copies each public variable of `dataTarget` that `target` also has. Where `target` holds a
  // number, only a value that converts to a number (not NaN, and not 0 unless fillNumberZero) is
  // copied; elsewhere any value that is not null or undefined.
  static void fillParaments(const rt::Value& target, const rt::Value& dataTarget,
                            bool fillNumberZero = false);
  // Sets the text of ui's text field "text_" + p to obj's p, for each name p in order.
  static void mapObjectToTextField(rt::DisplayObject& ui, const rt::Value& obj,
                                   const std::vector<std::string>& paras);
  // Sets obj's p from the text of ui's text field "text_" + p, for each name p in order: type 1
  // as a real number, type 2 as an integer (fraction cut), any other type as the text.
  static void mapTextFieldToObject(const rt::Value& obj, rt::DisplayObject& ui,
                                   const std::vector<std::string>& paras, int type = 0);
};

}  // namespace vfw::utils
