// Decoding a generated 20 MB JSON document into runtime values, side by side with simdjson's DOM
// parse alone (the parse our reader builds on). Prints the best time of several runs of each and
// the ratio of the two speeds (1.0 would mean building values costs nothing). Then what the
// cycle collector costs: a collection over the decoded document while it is held (every container
// walked, nothing freed), against its decoding, and a frame's check when nothing is due.
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "rt/codec/Json.h"
#include "rt/core/Array.h"
#include "rt/core/CycleCollector.h"

namespace {

// Records that look like game data: ids, names (some Chinese), numbers, flags and small lists.
std::string makeDocument(size_t targetBytes) {
  std::string out = "[";
  for (int i = 0; out.size() < targetBytes; ++i) {
    if (i) out += ',';
    out += "{\"id\":" + std::to_string(i) + ",\"name\":\"item_" + std::to_string(i) +
           "\",\"title\":\"\xE7\x89\xA9\xE5\x93\x81\\n" + std::to_string(i % 97) +
           "\",\"price\":" + std::to_string(i % 1000) + "." + std::to_string(i % 7) +
           ",\"ratio\":" + std::to_string(1.0 / (i + 1)) +
           ",\"big\":" + std::to_string(4000000000LL + i) +
           ",\"active\":" + (i % 3 ? "true" : "false") +
           ",\"tags\":[\"a\",\"bb\",\"ccc\"],\"stats\":{\"hp\":" + std::to_string(i % 500) +
           ",\"mp\":" + std::to_string(i % 300) + ",\"skills\":[1,2,3,4,5]},\"note\":null}";
  }
  out += "]";
  return out;
}

// The best time of `work` over several runs; `after` (not timed) runs after each, to release what
// the run built.
double bestSeconds(int runs, const std::function<void()>& work,
                   const std::function<void()>& after) {
  double best = 1e9;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    after();
  }
  return best;
}

}  // namespace

int main() {
  const std::string text = makeDocument(20 * 1024 * 1024);
  const double megabytes = static_cast<double>(text.size()) / (1024 * 1024);
  constexpr int RUNS = 7;

  simdjson::dom::parser parser;
  const simdjson::padded_string padded(text);
  size_t simdjsonItems = 0, ourItems = 0;
  rt::Value decoded;
  // The two sides run in turn, round by round, so that a slow spell of the shared machine falls on
  // both; dropping what a round decoded is not timed.
  double dom = 1e9, values = 1e9;
  for (int r = 0; r < RUNS; ++r) {
    dom = std::min(dom, bestSeconds(
                            1,
                            [&] {
                              simdjson::dom::element root = parser.parse(padded).value();
                              simdjsonItems = root.get_array().size();
                            },
                            [] {}));
    values = std::min(values, bestSeconds(
                                  1,
                                  [&] {
                                    decoded = rt::decodeJson(text);
                                    ourItems = decoded.asPtr<rt::Array>()->length();
                                  },
                                  [&] { decoded = rt::Value(); }));
  }

  std::printf("document: %.1f MB, %zu records, best of %d runs\n", megabytes, simdjsonItems, RUNS);
  std::printf("simdjson DOM parse alone : %8.2f ms  %8.0f MB/s\n", dom * 1e3, megabytes / dom);
  std::printf("rt::decodeJson to Values : %8.2f ms  %8.0f MB/s\n", values * 1e3,
              megabytes / values);
  std::printf("ratio (simdjson time / ours): %.2fx (goal >= 0.7x)\n", dom / values);

  decoded = rt::decodeJson(text);
  size_t freed = 0;
  const double collection = bestSeconds(
      RUNS, [&] { freed += rt::CycleCollector::collect(); }, [] {});
  std::printf(
      "cycle collection over the held document (%zu containers): %8.2f ms, %.2fx "
      "its decoding\n",
      rt::CycleCollector::tracked(), collection * 1e3, collection / values);
  decoded = rt::Value();
  constexpr int FRAMES = 10000000;
  const double checks = bestSeconds(
      RUNS,
      [&] {
        for (int i = 0; i < FRAMES; ++i) {
          freed += rt::CycleCollector::collectIfDue();
          asm volatile("" : : : "memory");  // each frame reads the table's size anew
        }
      },
      [] {});
  std::printf("a frame's collection check with nothing due: %.2f ns\n", checks / FRAMES * 1e9);
  if (freed) return 1;
  return ourItems == simdjsonItems ? 0 : 1;
}
