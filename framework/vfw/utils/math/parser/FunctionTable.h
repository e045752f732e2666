// The expression parser's function tables: names in matching order and what each computes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vfw::utils::math::parser {

// One-argument functions: sin cos tan asin acos atan sqrt log abs ceil floor round random fac !
constexpr std::array<std::string_view, 15> kUnaryNames = {
    "sin", "cos",  "tan",   "asin",  "acos",   "atan", "sqrt", "log",
    "abs", "ceil", "floor", "round", "random", "fac",  "!"};
// Two-argument functions and operators, by position.
constexpr std::array<std::string_view, 17> kBinaryNames = {"min", "max", "pyt", "+",  "-",  "*",
                                                           "/",   "%",   "^",   ">",  ">=", "<",
                                                           "<=",  "==",  "!=",  "||", "&&"};
// The two-argument entries that are functions written before their arguments.
constexpr uint32_t kBinaryFunctionCount = 3;

enum BinaryIndex : uint32_t {
  Min = 0,
  Max,
  Pyt,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  Gt,
  Ge,
  Lt,
  Le,
  Eq,
  Ne,
  Or,
  And
};

// The binding priority of a two-argument entry (functions bind tightest).
int32_t binaryPriority(uint32_t index);
constexpr int32_t kFunctionPriority = 5;

double applyUnary(uint32_t index, double a);
double applyBinary(uint32_t index, double a, double b);

}  // namespace vfw::utils::math::parser
