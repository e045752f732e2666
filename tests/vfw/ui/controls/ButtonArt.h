// Button artwork for the control tests: an animated clip of n frames, each frame a 100 × 40 face
// of its own colour, a label across all frames and, when asked, a selection mark.
#pragma once

#include <string>

#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"

namespace vfw::ui::controls::testing {

// The face colour of frame f (1-based).
inline uint32_t faceColor(int f) {
  static const uint32_t colors[] = {0x3366CC, 0x4D88EE, 0x224499, 0xCC8833, 0x888888};
  return colors[(f - 1) % 5];
}

inline rt::Ref<rt::MovieClip> buttonArt(int frames, const std::string& label = "",
                                        bool mark = false) {
  auto clip = rt::make<rt::MovieClip>();
  clip->setTotalFrames(frames);
  for (int f = 1; f <= frames; ++f)
    clip->addTimelineChild(rt::art::shape("face",
                                          [f](rt::Graphics& g) {
                                            g.beginFill(faceColor(f));
                                            g.drawRoundRect(0, 0, 100, 40, 12);
                                          }),
                           f, f);
  auto text = rt::art::text("text_text", {10, 8, 80, 24}, rt::art::format(16, 0xFFFFFF, true));
  text->setText(label);
  clip->addTimelineChild(text, 1, frames);
  if (mark)
    clip->addTimelineChild(rt::art::shape("img_selected",
                                          [](rt::Graphics& g) {
                                            g.beginFill(0xFFDD00);
                                            g.drawCircle(92, 8, 5);
                                          }),
                           1, frames);
  clip->gotoAndStop(1);
  return clip;
}

}  // namespace vfw::ui::controls::testing
