/*
 * Builds the tip's single child, a text field starting from a 32-pixel-high box, and stops the
 * clip once it is in place.
 */
#include "skin/TextTipUI.h"

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"

namespace skin {

TextTipUI::TextTipUI() {
  rt::TextFormat format = rt::art::format(22, 0xFFF3D6, false, rt::TextAlign::Left);
  format.leading = 6;
  addChild(rt::art::text("text_text", {0, 0, WIDTH, 32}, format, true));
  stop();
}

namespace {
const rt::ClassRegistration registration = rt::describe<TextTipUI>().base<rt::MovieClip>();
}

}  // namespace skin
