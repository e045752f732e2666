// Expressions written as text: parameter references ("{a.b}", the closing brace optional) are
// filled in from the parameter store, then the expression is parsed and evaluated.
#pragma once

#include <regex>
#include <string>

#include "vfw/utils/math/parser/Parser.h"

namespace vfw::utils::math {

class MyMath {
 public:
  // The shared parser, without variable names.
  static parser::Parser& parser();
  // The parameter reference pattern: "{", one or more of A-Z a-z 0-9 - _ ., an optional "}".
  static const std::regex& varReg();

  // The text with every parameter reference replaced by the parameter's text (a missing
  // parameter becomes "" and is created). Each replacement scans again from the start, so values
  // holding references are expanded in turn; a parameter that refers to itself, directly or
  // through others, raises an error instead of expanding without end.
  static std::string checkStringVar(const std::string& text);
  // The value of an expression: spaces removed, references replaced, parsed and evaluated. A
  // syntax error raises an error with the parser's message, " exp:" and the expression.
  static double exp(const std::string& text);
};

}  // namespace vfw::utils::math
