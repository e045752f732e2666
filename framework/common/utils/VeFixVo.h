// A fix record: how far the visible area of a screen reaches beyond the stage's edges, its size
// and the scale at which the design size covers it.
#pragma once

#include <array>
#include <limits>
#include <string>

#include "rt/core/Object.h"

namespace common::utils {

class VeFixVo : public rt::Object {
 public:
  // For a sub-record: the highest height-to-width ratio it corrects for (0: no limit).
  double maxHWScale = 0;
  // For a sub-record: the lowest height-to-width ratio below which it corrects the width (0:
  // unset).
  double minHWScale = 0;
  // The visible area's width (stage width + 2 × fix[1]) and height (stage height + 2 × fix[2]).
  double fixWidth = std::numeric_limits<double>::quiet_NaN();
  double fixHeight = std::numeric_limits<double>::quiet_NaN();
  // Whether the record carries a correction.
  bool hasFix = false;
  // The scale at which the design size covers the visible area.
  double fullScale = std::numeric_limits<double>::quiet_NaN();
  // The record's name; the main record's is "main".
  std::string id;
  // Offsets of the visible area's edges from the stage's: top (<= 0), right (>= 0), bottom (>= 0),
  // left (<= 0).
  std::array<double, 4> fix{0, 0, 0, 0};
};

}  // namespace common::utils
