/*
 * Builds a button as a five-frame clip in which the frame number selects both the label and the
 * palette entry. Faces occupy one frame each, while the text field spans them all, so a caption
 * set once shows in every state.
 */
#include "skin/SkinButton.h"

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"

namespace skin {

namespace {

constexpr double LIP = 6;
constexpr double CORNER = 36;
constexpr int DOWN = 3;
constexpr int SELECTED = 4;

// One state: the lip, the face (sunk onto the lip when pressed), a soft highlight on its upper
// half and, when selected, a light ring around the button.
void drawState(rt::Graphics& g, const ButtonPalette& palette, int frame) {
  const double w = SkinButton::WIDTH, faceHeight = SkinButton::HEIGHT - LIP;
  // The face normally covers 0 to 66 and leaves 6 of the lip showing below; pressed, it moves down
  // by 3 and leaves only 3.
  const double sink = frame == DOWN ? LIP / 2 : 0;
  g.beginFill(palette.lip[frame - 1]);
  g.drawRoundRect(0, LIP, w, faceHeight, CORNER);
  g.beginFill(palette.face[frame - 1]);
  g.drawRoundRect(0, sink, w, faceHeight, CORNER);
  g.beginFill(0xFFFFFF, frame == DOWN ? 0.08 : 0.2);
  g.drawRoundRect(8, sink + 5, w - 16, faceHeight / 2 - 5, CORNER - 12);
  g.endFill();
  if (frame == SELECTED) {
    // Drawn after the fill has ended, so the ring is a bare outline; it lies 4 outside the
    // button's box.
    g.lineStyle(3, 0xFFFFFF, 0.9);
    g.drawRoundRect(-4, -4, w + 8, SkinButton::HEIGHT + 8, CORNER + 8);
  }
}

}  // namespace

SkinButton::SkinButton(const std::string& name, const std::string& label,
                       const ButtonPalette& palette, double x, double y) {
  setName(name);
  setX(x);
  setY(y);
  const int frames = static_cast<int>(STATES.size());
  setTotalFrames(frames);
  for (int frame = 1; frame <= frames; ++frame) {
    addFrameLabel(frame, STATES[frame - 1]);
    addTimelineChild(
        rt::art::shape(STATES[frame - 1], [&](rt::Graphics& g) { drawState(g, palette, frame); }),
        frame, frame);
  }
  auto text = rt::art::text("text_text", {0, 13, WIDTH, 42}, rt::art::format(28, 0xFFFFFF, true));
  text->setText(label);
  addTimelineChild(text, 1, frames);
  stop();
}

namespace {
// The constructor has required arguments, so the class is registered without a factory.
const rt::ClassRegistration registration =
    rt::describe<SkinButton>().base<rt::MovieClip>().noFactory();
}

}  // namespace skin
