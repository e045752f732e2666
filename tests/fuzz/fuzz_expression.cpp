// The expression parser on arbitrary text: nothing may crash or hang. A parse gives either an
// error message or a token list that evaluates without reading past its stack, and folding the
// constant parts must not change the value (unless "random" is drawn).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/core/Trace.h"
#include "vfw/utils/math/parser/Parser.h"

using vfw::utils::math::parser::Parser;
using vfw::utils::math::parser::Token;

namespace {
constexpr uint32_t kRandom = 12;

bool same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rt::TraceCapture* quiet = new rt::TraceCapture;  // keeps error lines off the console
  quiet->clear();
  static Parser parser({"x", "y"});
  auto tokens = parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parser.success != parser.errormsg.empty()) std::abort();
  if (!parser.success) {
    if (!tokens.empty()) std::abort();
    return 0;
  }
  double value = Parser::eval(tokens, {2, -3});
  for (const Token& t : tokens)
    if (t.type_ == Token::Unary && t.index_ == kRandom) return 0;
  if (!same(Parser::eval(Parser::simplify(tokens), {2, -3}), value)) std::abort();
  return 0;
}
