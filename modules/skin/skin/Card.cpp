/*
 * Supplies the background shapes and text fields from which the skins are assembled; callers
 * choose the boxes, while colours, corner sizes and part names are fixed here.
 */
#include "skin/Card.h"

#include "rt/display/Artwork.h"

namespace skin {

rt::Ref<rt::Shape> card(double w, double h, double ruleY) {
  return rt::art::shape("card", [=](rt::Graphics& g) {
    g.beginFill(0x000000, 0.28);
    g.drawRoundRect(4, 10, w, h, 56);
    g.beginFill(CARD_RIM);
    g.drawRoundRect(0, 0, w, h, 56);
    g.beginFill(CARD_FACE);
    g.drawRoundRect(8, 8, w - 16, h - 16, 44);
    if (ruleY > 0) {
      // The rule stops 82 short of both edges and the diamonds sit 8 beyond its ends: with w = 600
      // it runs from 82 to 518, with diamonds centred at 74 and 526.
      const double left = 82, right = w - 82;
      g.beginFill(CARD_RIM, 0.7);
      g.drawRect(left, ruleY - 1, right - left, 2);
      for (double cx : {left - 8, right + 8}) {
        g.moveTo(cx, ruleY - 7);
        g.lineTo(cx + 7, ruleY);
        g.lineTo(cx, ruleY + 7);
        g.lineTo(cx - 7, ruleY);
      }
    }
    g.endFill();
  });
}

rt::Ref<rt::Shape> plate(double w, double h, double corner, double alpha) {
  return rt::art::shape("plate", [=](rt::Graphics& g) {
    // A stroke straddles its path, so a width of 2 needs the inset of 1 used below.
    g.lineStyle(2, CARD_RIM, 0.8);
    g.beginFill(PLATE_COLOR, alpha);
    g.drawRoundRect(1, 1, w - 2, h - 2, corner);  // the edge stays inside the box
    g.endFill();
  });
}

rt::Ref<rt::TextField> titleField(const rt::Rectangle& box) {
  return rt::art::text("text_title", box, rt::art::format(32, TITLE_COLOR, true));
}

rt::Ref<rt::TextField> contentField(const rt::Rectangle& box, uint32_t color, double size,
                                    bool multiline) {
  rt::TextFormat format = rt::art::format(size, color);
  format.leading = 8;
  return rt::art::text("text_content", box, format, multiline);
}

}  // namespace skin
