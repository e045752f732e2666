// One entry of the expression parser's postfix list: a number, a one-argument function, a
// two-argument function or operator, or a variable.
#pragma once

#include <cstdint>

namespace vfw::utils::math::parser {

struct Token {
  enum Type : uint32_t { Number = 0, Unary = 1, Binary = 2, Variable = 3 };

  uint32_t type_ = Number;
  // For Unary and Binary the position in the function table, for Variable in the variable list.
  uint32_t index_ = 0;
  // Binding priority while parsing (the parenthesis offset included).
  int32_t prio_ = 0;
  double number_ = 0;
};

}  // namespace vfw::utils::math::parser
