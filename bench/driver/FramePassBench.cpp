// A frame pass of EnterFrameDriver over 10,000 registered callbacks against calling the same
// 10,000 function values from a plain vector, and the allocations a pass makes (counted by a
// replacement operator new that is armed only around the passes).
#include <cstdio>
#include <functional>
#include <vector>

#include "rt/loop/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/SideBySide.h"
#include "vfw/driver/EnterFrameDriver.h"

int main() {
  constexpr int kCallbacks = 10000, kPasses = 200;
  rt::Runtime runtime;
  auto driver = vfw::driver::EnterFrameDriver::getIns();
  long sum = 0;
  std::vector<rt::Fn> plain;
  std::vector<std::function<void()>> functions;
  for (int i = 0; i < kCallbacks; ++i) {
    rt::Fn f = [&sum, i] { sum += i; };
    driver->regist(f);
    plain.push_back(f);
    functions.emplace_back([&sum, i] { sum += i; });
  }
  // resume() runs one frame pass at once, measured from now: no long gap.
  bench::compare(
      "frame pass over 10000 callbacks",
      [&] {
        for (int p = 0; p < kPasses; ++p) driver->resume();
      },
      "vector of the same 10000 rt::Fn",
      [&] {
        for (int p = 0; p < kPasses; ++p)
          for (const rt::Fn& f : plain) f.call();
      },
      7, "<= 1.5x");
  bench::compare(
      "frame pass over 10000 callbacks",
      [&] {
        for (int p = 0; p < kPasses; ++p) driver->resume();
      },
      "vector of 10000 std::function",
      [&] {
        for (int p = 0; p < kPasses; ++p)
          for (const auto& f : functions) f();
      },
      7, "<= 1.5x");
  testsupport::startCountingAllocations();
  for (int p = 0; p < kPasses; ++p) driver->resume();
  const long allocations = testsupport::stopCountingAllocations();
  std::printf("allocations during %d frame passes: %ld\n", kPasses, allocations);
  bench::keep(sum);
  for (const rt::Fn& f : plain) driver->remove(f);
}
