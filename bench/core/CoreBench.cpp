// Event dispatch to 1,000 listeners against 1,000 direct std::function calls, and number-to-text
// conversion of 1M numbers against std::to_chars.
#include <charconv>
#include <functional>
#include <vector>

#include "rt/core/EventDispatcher.h"
#include "rt/core/Value.h"
#include "support/SideBySide.h"

int main() {
  constexpr int kListeners = 1000, kDispatches = 2000;
  long hits = 0;
  auto dispatcher = rt::make<rt::EventDispatcher>();
  std::vector<std::function<void(rt::Event&)>> direct;
  for (int i = 0; i < kListeners; ++i) {
    // The same body as the direct function below, so only the way of calling differs. One dispatch
    // adds 0 + 1 + … + 999 = 499,500 to hits.
    dispatcher->addEventListener("tick", rt::Fn([&hits, i](rt::Event&) { hits += i; }));
    direct.emplace_back([&hits, i](rt::Event&) { hits += i; });
  }
  auto event = rt::make<rt::Event>("tick");
  bench::compare(
      "dispatch to 1000 listeners",
      [&] {
        for (int d = 0; d < kDispatches; ++d) dispatcher->dispatchEvent(event);
      },
      "1000 std::function calls",
      [&] {
        for (int d = 0; d < kDispatches; ++d)
          for (auto& f : direct) f(*event);
      },
      7, "<= 2x");
  bench::keep(hits);

  std::vector<double> numbers;
  // A spread of signs, sizes and fractions: the first is -5000, the second about -4998.629, the
  // last about 1364998.63.
  for (int i = 0; i < 1000000; ++i) numbers.push_back(i * 1.37 + (i % 7) * 0.001 - 5000);
  size_t total = 0;
  bench::compare(
      "1M numbers to text",
      [&] {
        for (double n : numbers) total += rt::Value(n).toString().size();
      },
      "std::to_chars",
      [&] {
        char buf[64];
        // to_chars writes the shortest text that reads back as the same double, with no
        // terminator, so the length is the returned end minus buf. 64 bytes are more than any
        // double needs.
        for (double n : numbers) total += std::to_chars(buf, buf + sizeof buf, n).ptr - buf;
      },
      5);
  bench::keep(total);
}
