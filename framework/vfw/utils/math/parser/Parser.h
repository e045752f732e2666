// The expression parser: turns an arithmetic or logical expression into a postfix token list in
// one left-to-right pass with an operator stack, folds constant parts, and evaluates the list
// against variable values.
//
// Priorities (higher binds tighter; each open parenthesis adds 10): 0 "||" "&&"; 1 comparisons;
// 2 "+" "-"; 3 "*"; 4 "/" "%" and the sign "-" (a multiplication by -1); 5 "^" and every
// function. Every operator is left-associative, "^" included, so 2^3^2 is 64, 2*3%4 is 6 and,
// through the sign's multiplication, 2^-2 is (2^-1)·2 = 1 and 8/-2 is (8/-1)·2 = -16.
//
// A "," closes the argument before it: operators still pending inside the parentheses apply
// before the next argument starts, so min(5*2,100) is 10 and max(1+2,3) is 3.
//
// Comments run from "/*" to the next "*/" (or the end of the text). Syntax errors set `success`
// to false and `errormsg` to "解析错误 [column <position>]: <message>", write that line to the
// trace log and give an empty list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vfw/utils/math/parser/Token.h"

namespace vfw::utils::math::parser {

class Parser {
 public:
  // `varnames`: the variables, in the order in which eval takes their values.
  explicit Parser(std::vector<std::string> varnames = {});

  // The postfix token list of `expr`, or an empty list on a syntax error.
  std::vector<Token> parse(std::string_view expr);
  // The list with constant parts folded; it evaluates like the input ("random" is drawn here).
  static std::vector<Token> simplify(const std::vector<Token>& tokens);
  // The value of a token list; `values` gives each variable's value by its position. An operand
  // the list does not provide reads as NaN.
  static double eval(const std::vector<Token>& tokens, const std::vector<double>& values = {});

  // The outcome of the last parse.
  bool success = false;
  std::string errormsg;

 private:
  std::vector<std::string> m_varnames;
};

}  // namespace vfw::utils::math::parser
