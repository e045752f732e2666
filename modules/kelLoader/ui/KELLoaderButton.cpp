#include "ui/KELLoaderButton.h"

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/Shape.h"

namespace ui {

namespace {

constexpr double LIP = 6;      // the height of the darker lip under the face
constexpr double CORNER = 40;  // the width of the face's corner ellipses
constexpr int DOWN = 3;        // frame of the pressed state, whose face sinks onto the lip
constexpr int SELECTED = 4;    // frame of the selected state, which wears a ring

// The drawing of one state: the lip, the face (lower when pressed), a soft highlight on the upper
// half and, when selected, a light ring around the whole button.
rt::Ref<rt::Shape> stateFace(const ButtonPalette& palette, int frame) {
  const double w = KELLoaderButton::WIDTH;
  const double faceHeight = KELLoaderButton::HEIGHT - LIP;
  const double sink = frame == DOWN ? LIP / 2 : 0;
  auto shape = rt::make<rt::Shape>();
  rt::Graphics& g = shape->graphics();
  g.beginFill(palette.lip[frame - 1]);
  g.drawRoundRect(0, LIP, w, faceHeight, CORNER);
  g.beginFill(palette.face[frame - 1]);
  g.drawRoundRect(0, sink, w, faceHeight, CORNER);
  g.beginFill(0xFFFFFF, frame == DOWN ? 0.08 : 0.2);
  g.drawRoundRect(8, sink + 5, w - 16, faceHeight / 2 - 5, CORNER - 12);
  g.endFill();
  if (frame == SELECTED) {
    g.lineStyle(3, 0xFFFFFF, 0.9);
    g.drawRoundRect(-4, -4, w + 8, KELLoaderButton::HEIGHT + 8, CORNER + 8);
  }
  return shape;
}

}  // namespace

KELLoaderButton::KELLoaderButton(const std::string& label, const ButtonPalette& palette) {
  const int frames = static_cast<int>(STATES.size());
  setTotalFrames(frames);
  for (int frame = 1; frame <= frames; ++frame) {
    addFrameLabel(frame, STATES[frame - 1]);
    addTimelineChild(stateFace(palette, frame), frame, frame);
  }
  auto text = rt::art::text("text_text", {0, 14, WIDTH, 44}, rt::art::format(30, 0xFFFFFF, true));
  text->setText(label);
  addTimelineChild(text, 1, frames);
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELLoaderButton>().base<rt::MovieClip>();
}

}  // namespace ui
