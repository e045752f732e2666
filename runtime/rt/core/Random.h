// The runtime's random numbers in [0, 1), from one process-wide generator. Tests may replace the
// source to make shuffles and coin flips predictable.
#pragma once

#include <functional>

namespace rt {

// A number in [0, 1).
double random();

using RandomSource = std::function<double()>;
// Installs a source (empty restores the generator) and returns the previous one.
RandomSource setRandomSource(RandomSource source);

}  // namespace rt
