// The gacha show: a chest rests on frame 1 until played, shakes and opens, sends "GET" at frame
// 85 as light bursts from it and the prize holder ("mc_container", where the code puts the
// prize) appears over it, and stops at frame 108 with completion.
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class GachaShow1 : public rt::MovieClip {
 public:
  static constexpr int GET_FRAME = 85;
  static constexpr int FRAMES = 108;
  rt::Ref<rt::MovieClip> mc_container;
  GachaShow1();
};

}  // namespace ui
