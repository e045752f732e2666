// The forging clip inside the equipment-maker panel's artwork: a hammer over an anvil. It rests
// on frame 1 until played; played, it strikes ("hit" at frame 16), loops the heating stretch
// from the label "loading" (frames 10 to 78) until its user moves it past frame 78, quenches the
// blade and loops its shine from the label "finish" (frames 100 to 125).
#pragma once

#include "rt/display/MovieClip.h"

class equipMakerPanel_datiemov_294 : public rt::MovieClip {
 public:
  static constexpr int LOADING_FRAME = 10;
  static constexpr int FINISH_FRAME = 100;
  static constexpr int FRAMES = 125;

  equipMakerPanel_datiemov_294();
};
