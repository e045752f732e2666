// The look the skins share with the loader screen: a parchment card in a gilded rim over a soft
// shadow, a brown title over a rule with diamond ends, warm dark content text, and the colours of
// the yes (amber) and no (slate blue) buttons.
#pragma once

#include <cstdint>

#include "rt/display/Shape.h"
#include "rt/display/TextField.h"
#include "rt/geom/Rectangle.h"

namespace skin {

constexpr uint32_t CARD_FACE = 0xFFF8EC;
constexpr uint32_t CARD_RIM = 0xC9A46A;
constexpr uint32_t TITLE_COLOR = 0x6B4423;
constexpr uint32_t CONTENT_COLOR = 0x4A4036;
// The dark plate of messages and of the game-style waiting panel.
constexpr uint32_t PLATE_COLOR = 0x2B2118;

// A card of w × h at the origin (its shadow reaches 4 further right and 10 further down), with a
// rule across it at ruleY when ruleY is positive.
rt::Ref<rt::Shape> card(double w, double h, double ruleY = 0);
// A rounded dark plate of w × h at the origin with a thin gilded edge, at the given opacity.
rt::Ref<rt::Shape> plate(double w, double h, double corner, double alpha);
// The bold title field "text_title" in box.
rt::Ref<rt::TextField> titleField(const rt::Rectangle& box);
// A wrapping centred content field "text_content" in box, in the colour and size given.
rt::Ref<rt::TextField> contentField(const rt::Rectangle& box, uint32_t color = CONTENT_COLOR,
                                    double size = 24, bool multiline = true);

}  // namespace skin
