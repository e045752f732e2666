// The battle-start clip: two swords slide in and cross ("showTip" at frame 37), a banner rests at
// frame 52 until the clip is played on, then it widens and fades; completion at frame 76.
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class BattleStartMov : public rt::MovieClip {
 public:
  static constexpr int FRAMES = 76;
  BattleStartMov();
};

}  // namespace ui
