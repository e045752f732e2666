/*
 * Covers the expression parser in its three steps: parse turns text into a token list, simplify
 * folds the constant parts of that list, and eval runs it on a stack with the variables' values.
 * Variables are named when the Parser is built and matched to values by position. A failed parse
 * returns an empty list, clears success and leaves a message in errormsg, which is also traced.
 */
#include "vfw/utils/math/parser/Parser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rt/core/Trace.h"

namespace vfw::utils::math::parser {
namespace {

// Parses and evaluates in one go; names[i] takes its value from values[i]. The check on success
// does not stop the function, so a failed parse also shows up as a wrong value.
double value(std::string_view expr, std::vector<std::string> names = {},
             std::vector<double> values = {}) {
  Parser p(std::move(names));
  auto tokens = p.parse(expr);
  EXPECT_TRUE(p.success) << expr << ": " << p.errormsg;
  return Parser::eval(tokens, values);
}

struct Evaluation {
  const char* expr;
  double expected;
};

// A sign is parsed as a multiplication by -1, which explains the odd results: -2^2 is -1 × 4,
// while in 2^-2 the power takes the -1 first and gives 0.5 × 2 = 1. Comparisons and logic yield 1
// or 0, and round takes halves upwards, so -2.5 becomes -2.
TEST(Parser, Evaluates) {
  const Evaluation cases[] = {
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"2*3%4", 6},    // "%" binds tighter than "*": 2 × (3 % 4)
      {"7%-3", -0.0},  // the sign's multiplication pops the "%": (7 % -1) × 3
      {"2^3^2", 64},   // left-associative: (2^3)^2
      {"-2^2", -4},
      {"2^-2", 1},    // (2^-1) × 2
      {"8/-2", -16},  // (8/-1) × 2
      {"-(3)", -3},
      {"max(2,3)", 3},
      {"min(2,-3)", -3},
      {"pyt(3,4)", 5},
      {"fac(5)", 120},
      {"fac(0)", 0},
      {"fac(1.9)", 1},
      {"!(0)", 1},
      {"!(1)", 0},
      {"!(5)", 5},
      {"round(2.5)", 3},
      {"round(-2.5)", -2},
      {"round(0.49999999999999994)", 0},  // exact: floor(x + 0.5) would give 1
      {"round(4503599627370497)", 4503599627370497},
      {"round(-0.5000000000000001)", -1},
      {"ceil(1.2)+floor(1.8)+abs(-2)", 5},
      {"sqrt(16)", 4},
      {"3>=3", 1},
      {"3>3", 0},
      {"2<=1", 0},
      {"2!=3", 1},
      {"1==1", 1},
      {"2>3||1", 1},
      {"1&&2", 0},
      {"1<2&&2<3", 1},
      {"PI", 3.141592653589793},
      {"E*1", 2.718281828459045},
      {"1.2.3", 1.2},  // the longest leading number of the run
      {"1 + /* comment */ 2", 3},
      {"1+2/* unclosed", 3},
      // A "," closes the argument before it.
      {"min(5*2,100)", 10},
      {"max(1+2,3)", 3},
      // A function after "^" applies to its own argument.
      {"2^sin(0)", 1},
      {"sin(0)^2+2", 2},
      {"2*sin(PI/2)^2", 2},
      {"max(4,2)+pyt(3,4)", 9},
  };
  // EXPECT_DOUBLE_EQ allows a difference of 4 ULPs and treats -0.0 and 0.0 as equal, so the sign
  // of a zero is not checked.
  for (const Evaluation& c : cases) EXPECT_DOUBLE_EQ(value(c.expr), c.expected) << c.expr;
}

TEST(Parser, VariablesTakeTheirValuesByPosition) {
  EXPECT_DOUBLE_EQ(value("2*x+y", {"x", "y"}, {3, 4}), 10);
  EXPECT_DOUBLE_EQ(value("hp*-1", {"hp"}, {5}), -5);
}

TEST(Parser, ArithmeticFaultsGiveInfinitiesAndNaN) {
  // Division by zero and the root of a negative number follow floating-point rules and raise no
  // error.
  EXPECT_EQ(value("1/0"), INFINITY);
  EXPECT_TRUE(std::isnan(value("sqrt(-1)")));
  EXPECT_EQ(value("fac(99999999999)"), INFINITY);  // stops once the product is infinite
}

struct Failure {
  const char* expr;
  const char* message;
};

// For an unexpected token the column is that of its last character: in "sinsin(1)" the second name
// ends at 6. For an unknown character it is the number of characters before it, so "1#" gives 1.
TEST(Parser, SyntaxErrorsNameTheColumn) {
  const Failure cases[] = {
      {"+1", "解析错误 [column 1]: 意外的操作符"},
      {"1**2", "解析错误 [column 3]: 意外的操作符"},
      {"sin 1", "解析错误 [column 5]: 意外的数字"},
      {"sin1", "解析错误 [column 4]: 意外的数字"},
      {"1 2", "解析错误 [column 3]: 意外的数字"},
      // Only "(" may follow a function name.
      {"sinsin(1)", "解析错误 [column 6]: 意外的函数"},
      {"sin cos(0)", "解析错误 [column 7]: 意外的函数"},
      {"max(sin(1),2)", "解析错误 [column 11]: 意外的 \",\""},
      {"max(1,(2))", "解析错误 [column 7]: 意外的 \"(\""},
      {"max(1,sin(2))", "解析错误 [column 9]: 意外的函数"},
      {"2(1)", "解析错误 [column 2]: 意外的 \"(\""},
      {"()", "解析错误 [column 2]: 意外的 \")\""},
      {"(1", "解析错误 [column 2]: 不匹配的 \"()\""},
      {"1)", "解析错误 [column 2]: 不匹配的 \"()\""},
      {"((1)", "解析错误 [column 4]: 不匹配的 \"()\""},
      {"", "解析错误 [column 0]: parity"},
      {"1+", "解析错误 [column 2]: parity"},
      {"1#", "解析错误 [column 1]: 未知的字符"},
      {"1=2", "解析错误 [column 1]: 未知的字符"},
      {"1|2", "解析错误 [column 1]: 未知的字符"},
      {"2PI", "解析错误 [column 3]: 意外的常数"},
      // Columns count characters, not bytes.
      {"1/*注释*/#", "解析错误 [column 7]: 未知的字符"},
  };
  // One parser serves all the cases, so each parse has to replace the message left by the one
  // before.
  Parser p;
  for (const Failure& c : cases) {
    rt::TraceCapture trace;
    EXPECT_TRUE(p.parse(c.expr).empty()) << c.expr;
    EXPECT_FALSE(p.success) << c.expr;
    EXPECT_EQ(p.errormsg, c.message) << c.expr;
    // The message is traced exactly once for each failure.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{c.message});
  }
  Parser vars({"x"});
  vars.parse("x x");
  EXPECT_EQ(vars.errormsg, "解析错误 [column 3]: 意外的变量");
  // A good parse after a failed one must set success again and empty the message.
  vars.parse("x+1");
  EXPECT_TRUE(vars.success);
  EXPECT_EQ(vars.errormsg, "");
}

TEST(Parser, EvaluationNeverReadsPastItsStack) {
  // Misplaced arguments that still pass the parity count: the missing operand reads as NaN.
  Parser p;
  // min lacks an argument and sin has one too many, so the totals balance and parse accepts the
  // text.
  auto tokens = p.parse("min(3)+sin(1,2)");
  ASSERT_TRUE(p.success);
  EXPECT_TRUE(std::isnan(Parser::eval(tokens)));
  EXPECT_TRUE(std::isnan(Parser::eval({})));
  // A lone binary token finds no operands on the stack at all, and the result is still NaN.
  EXPECT_TRUE(std::isnan(Parser::eval({Token{Token::Binary, 3, 2, 0}})));
}

TEST(Parser, SimplifyFoldsConstantParts) {
  Parser p({"x"});
  auto constant = Parser::simplify(p.parse("1+2*3"));
  // A wholly constant expression shrinks to a single number token: 1 + 2 × 3 = 7.
  ASSERT_EQ(constant.size(), 1u);
  EXPECT_EQ(constant[0].number_, 7);

  // sin(0)^2 and max(1,2) can be folded, while 2*x has to stay. Evaluating both lists at a
  // negative, a zero and a positive x shows that folding left the meaning alone.
  auto tokens = p.parse("2*x+sin(0)^2-max(1,2)");
  auto folded = Parser::simplify(tokens);
  EXPECT_LT(folded.size(), tokens.size());
  for (double x : {-1.5, 0.0, 4.0})
    EXPECT_DOUBLE_EQ(Parser::eval(folded, {x}), Parser::eval(tokens, {x}));
}

}  // namespace
}  // namespace vfw::utils::math::parser
