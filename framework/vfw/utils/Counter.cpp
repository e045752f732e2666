/*
 * Offers small arithmetic helpers, in which mapping between ranges goes through a scale that is 0
 * at one bound and 1 at the other.
 */
#include "vfw/utils/Counter.h"

#include <cmath>

#include "rt/core/Random.h"

namespace vfw::utils {

int Counter::countDictionary(const rt::Dictionary& dic) {
  return static_cast<int>(dic.size());
}

int Counter::randomOne() {
  return rt::random() < 0.5 ? 1 : -1;
}

double Counter::getScaleArea(double scale, double min, double max) {
  return min + scale * (max - min);
}

double Counter::getAreaScale(double num, double areaMin, double areaMax) {
  // The bounds must differ, as their difference is the divisor. A number outside them gives a
  // scale outside 0 to 1.
  return (num - areaMin) / (areaMax - areaMin);
}

double Counter::getAreaByArea(double getMin, double getMax, double areaMin, double areaMax,
                              double areaNum, bool keepInArea) {
  // Mapping 25 from 10..20 onto 0..100 gives scale 1.5 and result 150, which keepInArea cuts to
  // 100.
  double result = getScaleArea(getAreaScale(areaNum, areaMin, areaMax), getMin, getMax);
  if (keepInArea) {
    if (result < getMin)
      result = getMin;
    else if (result > getMax)
      result = getMax;
  }
  return result;
}

double Counter::addValue(double targetValue, double value) {
  // Adding 3 turns -5 into -8 and 0 into 3.
  double sign = targetValue < 0 ? -1 : 1;
  return sign * (std::abs(targetValue) + value);
}

}  // namespace vfw::utils
