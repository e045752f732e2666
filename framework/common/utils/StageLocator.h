// Placement against the visible area of the screen. (This holds the main fix record that the stage
// driver reads; the placement operations join it with the stage-placement work.)
#pragma once

#include "common/utils/VeFixVo.h"
#include "rt/core/Ref.h"

namespace common::utils {

struct StageLocator {
  // The main fix record; none until the visible area has been measured.
  static inline rt::Ref<VeFixVo> MainFixVo;
};

}  // namespace common::utils
