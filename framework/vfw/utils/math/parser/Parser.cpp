/*
 * Turns an infix expression into a postfix token list and computes it. During a parse, values go
 * straight to the output while operators and functions wait on a stack, ordered by priority and
 * parenthesis depth. A set of flags says which tokens may follow, and a violation is thrown
 * internally, then reported through success and errormsg. Both simplify and eval walk the postfix
 * list with a stack of numbers; eval takes variable values in the order of the names given to the
 * constructor.
 */
#include "vfw/utils/math/parser/Parser.h"

#include <charconv>
#include <cmath>

#include "rt/core/Trace.h"
#include "vfw/utils/math/parser/FunctionTable.h"

namespace vfw::utils::math::parser {

namespace {

// What may come next, as flags.
enum Next : uint8_t {
  kValue = 1,  // number, constant or variable
  kOpen = 2,
  kFunction = 4,
  kSign = 8,
  kOperator = 16,
  kClose = 32,
  kComma = 64,
};
// Also the state at the start of an expression. Having kSign without kOperator is what tells a
// leading minus from a subtraction.
constexpr uint8_t kOperand = kValue | kOpen | kFunction | kSign;
constexpr uint8_t kAfterValue = kOperator | kClose | kComma;

constexpr double kE = 2.718281828459045;
constexpr double kPI = 3.141592653589793;

// The column is a byte offset into the expression until Parser::parse converts it. The message
// must be a literal, as only its pointer is kept.
struct SyntaxError {
  size_t column;
  const char* message;
};

// The operator at `pos`: its table index and length, or length 0.
size_t matchOperator(std::string_view s, size_t pos, uint32_t& index) {
  char c = s[pos];
  char d = pos + 1 < s.size() ? s[pos + 1] : '\0';
  struct Pair {
    char first, second;
    uint32_t index;
  };
  // Pairs are tried before single characters, or ">=" would be read as ">" and leave a stray "=".
  // A lone "!" matches nothing here and is found later as a function.
  static constexpr Pair kTwo[] = {{'>', '=', Ge}, {'<', '=', Le}, {'=', '=', Eq},
                                  {'!', '=', Ne}, {'|', '|', Or}, {'&', '&', And}};
  for (const Pair& p : kTwo)
    if (c == p.first && d == p.second) {
      index = p.index;
      return 2;
    }
  switch (c) {
    case '+':
      index = Add;
      return 1;
    case '-':
      index = Sub;
      return 1;
    case '*':
      index = Mul;
      return 1;
    case '/':
      index = Div;
      return 1;
    case '%':
      index = Mod;
      return 1;
    case '^':
      index = Pow;
      return 1;
    case '>':
      index = Gt;
      return 1;
    case '<':
      index = Lt;
      return 1;
    default:
      return 0;
  }
}

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// The longest leading decimal number of a run of digits and dots ("1.2.3" is 1.2); NaN for none.
double leadingNumber(std::string_view run) {
  // from_chars leaves the value untouched when it finds no number, so "." yields this NaN and not
  // a syntax error.
  double value = NAN;
  std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
  return value;
}

// Byte offset to character position (UTF-16 units, as the text's characters are counted).
size_t characterColumn(std::string_view s, size_t bytes) {
  size_t column = 0;
  for (size_t i = 0; i < bytes && i < s.size(); ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Continuation bytes add nothing, and a lead byte of a four-byte character adds 2 for its
    // surrogate pair.
    if ((b & 0xC0) != 0x80) column += b >= 0xF0 ? 2 : 1;
  }
  return column;
}

// One parse in progress.
class Run {
 public:
  // Keeps a view of the text and a reference to the names, so both must outlive the run.
  Run(std::string_view s, const std::vector<std::string>& varnames)
      : m_s(s), m_varnames(varnames) {}

  std::vector<Token> parse() {
    while (m_pos < m_s.size()) step();
    if (m_offset < 0 || m_offset >= 10) throw SyntaxError{m_s.size(), "不匹配的 \"()\""};
    while (!m_stack.empty()) {
      m_out.push_back(m_stack.back());
      m_stack.pop_back();
    }
    // A complete postfix list holds one token more than its operators account for: "1+2*3" has two
    // binary operators, so m_args is 4 and the list has 5 tokens. "min(1)" gives 2 + 1 against 2
    // tokens and is refused.
    if (static_cast<size_t>(m_args) + 1 != m_out.size()) throw SyntaxError{m_s.size(), "parity"};
    return std::move(m_out);
  }

 private:
  void step() {
    uint32_t index = 0;
    if (size_t length = matchOperator(m_s, m_pos, index)) return readOperator(index, length);
    char c = m_s[m_pos];
    if (isNumberChar(c)) return readNumber();
    if (c == '(') {
      ++m_pos;
      m_offset += 10;
      expect(kOpen, "意外的 \"(\"");
      m_next = kOperand;
      return;
    }
    if (c == ')') {
      ++m_pos;
      m_offset -= 10;
      expect(kClose, "意外的 \")\"");
      m_next = kOperator | kClose;
      return;
    }
    if (c == ',') {
      ++m_pos;
      expect(kComma, "意外的 \",\"");
      closeArgument();
      m_next = kValue | kSign;
      return;
    }
    // Order matters: a variable whose name begins with "E", "PI" or a function name is never
    // reached, because the constant or function takes those characters first.
    if (readConstant() || readFunction() || readVariable()) return;
    if (c == ' ') {
      ++m_pos;
      return;
    }
    throw SyntaxError{m_pos, "未知的字符"};
  }

  // Callers that read a token have already moved m_pos past it, so the reported column is the
  // token's end: the second number in "1 2" is reported at 3.
  void expect(uint8_t what, const char* message) const {
    if (!(m_next & what)) throw SyntaxError{m_pos, message};
  }

  void readOperator(uint32_t index, size_t length) {
    m_pos += length;
    // A leading minus becomes -1 times what follows. Priority 4 lies above a written "*" and below
    // "^", so "-2^2" gives -1 2 2 ^ *, which is -4.
    if (index == Sub && (m_next & kSign)) {
      m_out.push_back(Token{Token::Number, 0, 0, -1});
      pushOperator(Token{Token::Binary, Mul, 4, 0});
      m_args += 2;
      m_next = kOperand;
      return;
    }
    if (index == Div && m_pos < m_s.size() && m_s[m_pos] == '*') {
      size_t end = m_s.find("*/", m_pos + 1);
      m_pos = end == std::string_view::npos ? m_s.size() : end + 2;
      return;
    }
    expect(kOperator, "意外的操作符");
    m_args += 2;
    pushOperator(Token{Token::Binary, index, binaryPriority(index), 0});
    m_next = kOperand;
  }

  void readNumber() {
    size_t start = m_pos;
    while (m_pos < m_s.size() && isNumberChar(m_s[m_pos])) ++m_pos;
    expect(kValue, "意外的数字");
    m_out.push_back(Token{Token::Number, 0, 0, leadingNumber(m_s.substr(start, m_pos - start))});
    m_next = kAfterValue;
  }

  bool readConstant() {
    double value;
    if (m_s.substr(m_pos).starts_with("E")) {
      value = kE;
      m_pos += 1;
    } else if (m_s.substr(m_pos).starts_with("PI")) {
      value = kPI;
      m_pos += 2;
    } else {
      return false;
    }
    expect(kValue, "意外的常数");
    m_out.push_back(Token{Token::Number, 0, 0, value});
    m_next = kAfterValue;
    return true;
  }

  // Only "(" may follow a function name, so a function name is accepted only where a function
  // may start; and a function, written before its arguments, takes nothing pending off the stack.
  bool readFunction() {
    std::string_view rest = m_s.substr(m_pos);
    for (uint32_t i = 0; i < kUnaryNames.size(); ++i)
      if (rest.starts_with(kUnaryNames[i]))
        return acceptFunction(Token::Unary, i, kUnaryNames[i].size(), 1);
    for (uint32_t i = 0; i < kBinaryFunctionCount; ++i)
      if (rest.starts_with(kBinaryNames[i]))
        return acceptFunction(Token::Binary, i, kBinaryNames[i].size(), 2);
    return false;
  }

  bool acceptFunction(uint32_t type, uint32_t index, size_t length, int args) {
    m_pos += length;
    expect(kFunction, "意外的函数");
    // The priority uses the depth outside the argument's parentheses. Operators inside are at
    // least 10 higher and leave the stack first, while a following "^" has equal priority and
    // releases the function: "sin(1)^2" squares the sine.
    m_stack.push_back(Token{type, index, kFunctionPriority + m_offset, 0});
    m_args += args;
    m_next = kOpen;
    return true;
  }

  bool readVariable() {
    std::string_view rest = m_s.substr(m_pos);
    // The first listed name that fits wins, so a name that extends another must be listed before
    // it. The index stored is the position eval looks up in its values.
    for (uint32_t i = 0; i < m_varnames.size(); ++i) {
      const std::string& name = m_varnames[i];
      if (name.empty() || !rest.starts_with(name)) continue;
      m_pos += name.size();
      expect(kValue, "意外的变量");
      m_out.push_back(Token{Token::Variable, i, 0, 0});
      m_next = kAfterValue;
      return true;
    }
    return false;
  }

  void pushOperator(Token t) {
    t.prio_ += m_offset;
    // Equal priorities also leave, which groups from the left: "8-3-2" becomes 8 3 - 2 -, which is
    // 3.
    while (!m_stack.empty() && t.prio_ <= m_stack.back().prio_) {
      m_out.push_back(m_stack.back());
      m_stack.pop_back();
    }
    m_stack.push_back(t);
  }

  // Every operator pending inside the current parentheses applies before the next argument.
  void closeArgument() {
    // In "max(1+2,3)" the "+" has priority 12 and leaves at the comma, where m_offset is 10; max
    // has 5 and stays to receive both arguments.
    while (!m_stack.empty() && m_stack.back().prio_ >= m_offset) {
      m_out.push_back(m_stack.back());
      m_stack.pop_back();
    }
  }

  std::string_view m_s;
  const std::vector<std::string>& m_varnames;
  size_t m_pos = 0;
  // Ten for each open parenthesis. The step must exceed the highest priority, 5, so that anything
  // inside outranks everything outside: in "(1+2)*3" the "+" has 12 and the "*" has 3.
  int32_t m_offset = 0;
  // Two for each binary operator and one for each unary function read so far.
  int64_t m_args = 0;
  uint8_t m_next = kOperand;
  std::vector<Token> m_out;
  // Operators and functions awaiting their last operand, with m_offset already in their priority.
  // Parentheses are never stored.
  std::vector<Token> m_stack;
};

}  // namespace

Parser::Parser(std::vector<std::string> varnames) : m_varnames(std::move(varnames)) {}

std::vector<Token> Parser::parse(std::string_view expr) {
  try {
    // Each parse gets a fresh Run, but success and errormsg belong to the Parser and describe only
    // its latest call.
    std::vector<Token> tokens = Run(expr, m_varnames).parse();
    success = true;
    errormsg.clear();
    return tokens;
  } catch (const SyntaxError& e) {
    success = false;
    errormsg =
        "解析错误 [column " + std::to_string(characterColumn(expr, e.column)) + "]: " + e.message;
    rt::trace(errormsg);
    return {};
  }
}

std::vector<Token> Parser::simplify(const std::vector<Token>& tokens) {
  std::vector<Token> out;
  // Numbers computed but not yet written out. They must be flushed before any token that cannot be
  // folded, to keep the postfix order: 2 3 * x + becomes 6 x +, and x 2 3 * + becomes x 6 +.
  std::vector<double> pending;
  auto flush = [&] {
    for (double n : pending) out.push_back(Token{Token::Number, 0, 0, n});
    pending.clear();
  };
  for (const Token& t : tokens) {
    if (t.type_ == Token::Number) {
      pending.push_back(t.number_);
    } else if (t.type_ == Token::Binary && pending.size() >= 2) {
      double b = pending.back();
      pending.pop_back();
      pending.back() = applyBinary(t.index_, pending.back(), b);
    } else if (t.type_ == Token::Unary && !pending.empty()) {
      pending.back() = applyUnary(t.index_, pending.back());
    } else {
      flush();
      out.push_back(t);
    }
  }
  flush();
  return out;
}

double Parser::eval(const std::vector<Token>& tokens, const std::vector<double>& values) {
  std::vector<double> stack;
  stack.reserve(tokens.size());
  auto pop = [&stack] {
    // A missing operand counts as NaN instead of reading an empty stack.
    if (stack.empty()) return static_cast<double>(NAN);
    double v = stack.back();
    stack.pop_back();
    return v;
  };
  for (const Token& t : tokens) {
    switch (t.type_) {
      case Token::Number:
        stack.push_back(t.number_);
        break;
      case Token::Variable:
        stack.push_back(t.index_ < values.size() ? values[t.index_] : NAN);
        break;
      case Token::Unary:
        stack.push_back(applyUnary(t.index_, pop()));
        break;
      default: {
        // The right operand was pushed last, so it comes off first; swapping these two lines would
        // reverse subtraction and division.
        double b = pop();
        double a = pop();
        stack.push_back(applyBinary(t.index_, a, b));
      }
    }
  }
  // An empty list, which is what a failed parse returns, evaluates to NaN.
  return stack.empty() ? NAN : stack.front();
}

}  // namespace vfw::utils::math::parser
