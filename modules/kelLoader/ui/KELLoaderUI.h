// The loader screen's artwork, authored for a 720 x 1280 stage: a light panel in the lower half of
// the stage holding the title "text_title", the rich-text content "text_content" (several lines,
// wrapped) and, under them, the buttons "btn_yes" ("确定") and "btn_no" ("取消").
#pragma once

#include "rt/display/MovieClip.h"

namespace ui {

class KELLoaderUI : public rt::MovieClip {
 public:
  // The authored stage size.
  static constexpr int STAGE_WIDTH = 720;
  static constexpr int STAGE_HEIGHT = 1280;

  // Builds the panel and its four named parts; both texts start empty.
  KELLoaderUI();
};

}  // namespace ui
