// The loader screen's face drawn in code, for a package whose artwork module cannot be loaded:
// the same named parts as the artwork ("text_title", "text_content", "btn_yes" and "btn_no" with
// their five state frames and labels "确定" and "取消"), laid out for a 720 × 1280 stage.
#pragma once

#include "rt/display/MovieClip.h"

namespace kelloader::ui {

rt::Ref<rt::MovieClip> makeFallbackFace();

}  // namespace kelloader::ui
