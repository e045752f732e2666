// Helpers for authoring artwork in C++, as modules do: the pieces an artwork class puts on its
// timeline, each named so that code binds them by name. A clip's own calls do the rest:
//
//   class OkButton : public rt::MovieClip {
//    public:
//     OkButton() {
//       setTotalFrames(3);
//       for (int f = 1; f <= 3; ++f) addTimelineChild(face(f), f, f);   // a drawing per state
//       addFrameLabel(1, "normal");
//       addTimelineChild(rt::art::text("text_text", {0, 10, 200, 40},
//                                      rt::art::format(28, 0xFFFFFF, true)), 1, 3);
//       addFrameScript(3, [this] { stop(); });
//       setScale9Grid(rt::Rectangle{20, 20, 160, 20});
//     }
//   };
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/TextField.h"
#include "rt/geom/Rectangle.h"
#include "rt/gfx/TextFormat.h"

namespace rt::art {

// A text format with the attributes artwork usually sets, in the project's font.
inline TextFormat format(double size, uint32_t color, bool bold = false,
                         TextAlign align = TextAlign::Center) {
  TextFormat f;
  f.font = DEFAULT_FONT;
  f.size = size;
  f.color = color;
  f.bold = bold;
  f.align = align;
  return f;
}

// A named dynamic text field in `box`, laid out in `format`, that the player neither selects nor
// edits; multiline fields wrap their words.
inline Ref<TextField> text(std::string name, const Rectangle& box, const TextFormat& format,
                           bool multiline = false) {
  auto field = make<TextField>();
  field->setName(std::move(name));
  TextFormat shown = format;
  if (!shown.font) shown.font = DEFAULT_FONT;
  field->setDefaultTextFormat(shown);
  field->setSelectable(false);
  field->setMultiline(multiline);
  field->setWordWrap(multiline);
  field->setX(box.x);
  field->setY(box.y);
  field->setWidth(box.width);
  field->setHeight(box.height);
  return field;
}

// A named shape at (x, y) whose drawing `draw` makes.
inline Ref<Shape> shape(std::string name, const std::function<void(Graphics&)>& draw, double x = 0,
                        double y = 0) {
  auto s = make<Shape>();
  s->setName(std::move(name));
  draw(s->graphics());
  s->setX(x);
  s->setY(y);
  return s;
}

// A named picture at (x, y), smoothed when scaled.
inline Ref<Bitmap> picture(std::string name, Ref<BitmapData> pixels, double x = 0, double y = 0) {
  auto b = make<Bitmap>(std::move(pixels), PixelSnapping::Auto, true);
  b->setName(std::move(name));
  b->setX(x);
  b->setY(y);
  return b;
}

}  // namespace rt::art
