/*
 * Draws numbers from the installed source, else from a Mersenne Twister seeded once, on the first
 * call that needs it.
 */
#include "rt/core/Random.h"

#include <random>
#include <utility>

namespace rt {

namespace {

// Built on first use, so it also works during static initialisation.
RandomSource& source() {
  static RandomSource s;
  return s;
}

}  // namespace

double random() {
  if (source()) return source()();
  static std::mt19937_64 generator{std::random_device{}()};
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;  // 53 random bits, never 1
}

RandomSource setRandomSource(RandomSource s) {
  return std::exchange(source(), std::move(s));
}

}  // namespace rt
