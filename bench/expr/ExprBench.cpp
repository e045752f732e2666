// P9: parse and evaluate 1M expressions such as "2*x+sin(3)^2" with our parser and with muparser,
// on the same texts. Both take a fresh text every time (no cached bytecode), as game formulas that
// differ by their filled-in parameters arrive.
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/SideBySide.h"
#include "vfw/utils/math/parser/Parser.h"

using vfw::utils::math::parser::Parser;

namespace {

// Texts on which both parsers agree: no "%", no sign after "^", no chained "^".
std::vector<std::string> expressions(size_t count) {
  const char* shapes[] = {"2*x+sin(%d)^2",  "x*x-%d*x+1",         "(x+%d)/(x-0.5)",
                          "sqrt(x*x+%d)",   "max(x,%d)*2-cos(x)", "abs(x-%d)+log(x/3)",
                          "%d.25*x+x*x*x-7"};
  std::vector<std::string> out;
  out.reserve(count);
  char buffer[64];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer, shapes[i % std::size(shapes)],
                  static_cast<int>(i % 97) + 1);
    out.emplace_back(buffer);
  }
  return out;
}

}  // namespace

int main() {
  const auto texts = expressions(1'000'000);
  double x = 1.75;
  double oursSum = 0, muSum = 0;

  Parser ours({"x"});
  const std::vector<double> values{x};
  auto runOurs = [&] {
    double sum = 0;
    for (const std::string& text : texts) sum += Parser::eval(ours.parse(text), values);
    oursSum = sum;
  };

  mu::Parser mu;
  mu.DefineVar("x", &x);
  auto runMu = [&] {
    double sum = 0;
    for (const std::string& text : texts) {
      mu.SetExpr(text);
      sum += mu.Eval();
    }
    muSum = sum;
  };

  // Ratio is our time over muparser's: below 2 meets the goal of at least half its speed.
  bench::compare("parse+eval 1M expressions", runOurs, "muparser", runMu, 3, "<= 2.00x");
  bool same = std::fabs(oursSum - muSum) <= 1e-9 * std::fabs(muSum);
  std::printf("results %s (sum %.6f vs %.6f)\n", same ? "agree" : "DIFFER", oursSum, muSum);
  return same ? 0 : 1;
}
