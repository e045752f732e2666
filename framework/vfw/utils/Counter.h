// Counting and linear mapping between ranges.
#pragma once

#include "rt/core/Dictionary.h"

namespace vfw::utils {

class Counter {
 public:
  // The number of keys of the dictionary.
  static int countDictionary(const rt::Dictionary& dic);
  // 1 or -1, each with even odds.
  static int randomOne();
  // min + scale × (max − min).
  static double getScaleArea(double scale, double min, double max);
  // (num − areaMin) / (areaMax − areaMin).
  static double getAreaScale(double num, double areaMin, double areaMax);
  // areaNum mapped linearly from [areaMin, areaMax] onto [getMin, getMax], optionally clamped.
  static double getAreaByArea(double getMin, double getMax, double areaMin, double areaMax,
                              double areaNum, bool keepInArea = false);
  // targetValue's magnitude grown by value, its sign kept (0 counts as positive).
  static double addValue(double targetValue, double value);
};

}  // namespace vfw::utils
