/*
 * Checks that pieces built by the art helpers can be placed on a clip's timeline and found by name
 * while their frames show. The last two arguments of addTimelineChild act as first and last frame:
 * bg spans 1 to 2, text_text has frame 1 and img_icon frame 2. Going from frame 1 to frame 2
 * therefore swaps the text for the picture.
 */
#include "rt/display/Artwork.h"

#include <gtest/gtest.h>

#include "rt/display/MovieClip.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

TEST(Artwork, BuildsNamedTimelinePiecesThatCodeFindsByName) {
  Runtime runtime;
  auto clip = make<MovieClip>();
  clip->setTotalFrames(2);
  clip->addTimelineChild(art::shape("bg",
                                    [](Graphics& g) {
                                      g.beginFill(0x336699);
                                      g.drawRect(0, 0, 200, 80);
                                    }),
                         1, 2);
  clip->addTimelineChild(art::text("text_text", {10, 20, 180, 40}, art::format(24, 0xFFFFFF, true)),
                         1, 1);
  clip->addTimelineChild(
      art::picture("img_icon", make<BitmapData>(16, 16, true, 0xFFFF0000u), 5, 6), 2, 2);
  clip->gotoAndStop(1);
  auto* label = dynamic_cast<TextField*>(clip->getChildByName("text_text"));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->selectable());
  EXPECT_EQ(label->defaultTextFormat().size, 24);
  EXPECT_EQ(label->x(), 10);
  EXPECT_EQ(clip->getChildByName("img_icon"), nullptr);  // a frame-2 piece
  // The label is also showing here but lies within bg, so the bounds are those of the drawn
  // rectangle.
  EXPECT_EQ(clip->getRect(clip.get()), (Rectangle{0, 0, 200, 80}));
  clip->gotoAndStop(2);
  auto* icon = dynamic_cast<Bitmap*>(clip->getChildByName("img_icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->smoothing());
  EXPECT_EQ(clip->getChildByName("text_text"), nullptr);
}

}  // namespace
}  // namespace rt
