// Bitmap text: the margin and buffer from the field's glow, one draw per text change (the
// artwork's own text drawn at binding), the picture map, and the binding through an enclosing
// component.
#include "vfw/ui/controls/VeBitTextField.h"

#include <gtest/gtest.h>

#include "rt/core/ClassBuilder.h"
#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"
#include "rt/gfx/GlowFilter.h"
#include "rt/loop/Runtime.h"

namespace vfw::ui::controls {
namespace {

// Counts its drawings.
class CountingBitText : public VeBitTextField {
 public:
  using VeBitTextField::VeBitTextField;
  int draws = 0;
  // Counts each call before passing it on, so draws tells how often the text was really rendered,
  // not how often it was set.
  void updateBitmap() override {
    ++draws;
    VeBitTextField::updateBitmap();
  }
};

// A 100 × 20 text field at (30, 40) in a clip, optionally with a glow of horizontal blur 6.
rt::Ref<rt::TextField> fieldIn(rt::MovieClip& clip, bool glow, const std::string& text = "") {
  // Filters and text are set before the field is bound, because the margin and the first drawing
  // are worked out from them at that moment.
  auto field = rt::art::text("text_text", {30, 40, 100, 20}, rt::art::format(14, 0x202020));
  if (glow) field->setFilters({rt::make<rt::GlowFilter>(0xFFFFFF, 1, 6, 6)});
  field->setText(text);
  clip.addChild(field);
  return field;
}

// A face with a bitmap text part, bound by the component base.
class BitFace : public UIComponent {
 public:
  using UIComponent::UIComponent;
  rt::Ref<VeBitTextField> text_name;
};
// Lets the component base find text_name by its string and see that the field wants a
// VeBitTextField and not the bare text part.
const rt::ClassRegistration registration =
    rt::describe<BitFace>().base<UIComponent>().field("text_name", &BitFace::text_name);

// The margin is added on both sides: with the glow 100 + 2 × 6 = 112 by 20 + 2 × 6 = 32, without
// it 108 by 28 from a margin of 4. The bitmap moves up and left by the same margin, to (24, 34) or
// (26, 36), so that the letters stay where the field had them.
TEST(VeBitTextField, TheMarginMakesRoomForTheGlow) {
  struct Case {
    bool glow;
    double margin;
    int bufferW, bufferH;
  };
  for (const Case& c : {Case{true, 6, 112, 32}, Case{false, 4, 108, 28}}) {
    SCOPED_TRACE(c.glow);
    rt::Runtime runtime;
    auto clip = rt::make<rt::MovieClip>();
    auto field = fieldIn(*clip, c.glow);
    auto bit = rt::make<VeBitTextField>(field);
    EXPECT_EQ(bit->addBoard, c.margin);
    EXPECT_EQ(bit->bitmapdata->width(), c.bufferW);
    EXPECT_EQ(bit->bitmapdata->height(), c.bufferH);
    EXPECT_EQ(bit->x(), 30 - c.margin);
    EXPECT_EQ(bit->y(), 40 - c.margin);
    EXPECT_EQ(bit->parent(), clip.get()) << "it takes the field's place";
    EXPECT_EQ(field->parent() == clip.get(), false);
    EXPECT_FALSE(bit->mouseEnabled());
  }
}

// The count goes 1 at binding, stays there for the same "art", reaches 2 for the first "new" and 3
// for the rich text. Binding has to remember the artwork's text as the current one, or the first
// setText() would draw it again.
TEST(VeBitTextField, TheArtworksTextIsDrawnAtBindingAndARepeatedTextIsNotDrawnAgain) {
  rt::Runtime runtime;
  auto clip = rt::make<rt::MovieClip>();
  auto bit = rt::make<CountingBitText>(fieldIn(*clip, false, "art"));
  EXPECT_EQ(bit->draws, 1);
  EXPECT_FALSE(bit->bitmapdata->visibleBounds().isEmpty()) << "the artwork's text shows";
  bit->setText("art");
  EXPECT_EQ(bit->draws, 1);
  bit->setText("new");
  bit->setText("new");
  EXPECT_EQ(bit->draws, 2);
  bit->setHtmlText("<b>new</b>");
  EXPECT_EQ(bit->draws, 3) << "rich text is always drawn";
}

TEST(VeBitTextField, MapModeDrawsEachTextOnceAndShowsItsRememberedPicture) {
  rt::Runtime runtime;
  auto clip = rt::make<rt::MovieClip>();
  auto bit = rt::make<CountingBitText>(fieldIn(*clip, false));
  bit->mapMode = true;
  // The mode is switched on after binding, so any drawing done by then is taken as the base to
  // count from.
  const int atBinding = bit->draws;
  bit->setText("A");
  bit->setText("B");
  EXPECT_EQ(bit->draws, atBinding + 2);
  bit->setText("A");
  EXPECT_EQ(bit->draws, atBinding + 2);
  // Compares pointers: the bitmap shows the very picture held in the map, not a copy. The pixel
  // comparison below makes sure that each text has a picture of its own and that B was not drawn
  // over A.
  EXPECT_EQ(bit->bitmap->bitmapData(), bit->map.at("A").get());
  bit->setText("B");
  EXPECT_EQ(bit->bitmap->bitmapData(), bit->map.at("B").get());
  EXPECT_FALSE(bit->map.at("A")->pixelsEqual(*bit->map.at("B")));
}

TEST(VeBitTextField, ScaleModeSqueezesATextWiderThanTheField) {
  rt::Runtime runtime;
  auto clip = rt::make<rt::MovieClip>();
  auto bit = rt::make<VeBitTextField>(fieldIn(*clip, false));
  bit->scaleMode = true;
  bit->setText("a text far too long for a field of one hundred pixels");
  rt::Rectangle drawn = bit->bitmapdata->visibleBounds();
  EXPECT_FALSE(drawn.isEmpty());
  // The buffer's width, 100 plus a margin of 4 on each side.
  EXPECT_LE(drawn.right(), 108);
  EXPECT_GT(drawn.width, 80) << "squeezed into the field's width, not cut";
}

TEST(VeBitTextField, AnEnclosingComponentBindsItInPlaceOfItsPart) {
  rt::Runtime runtime;
  auto clip = rt::make<rt::MovieClip>();
  auto field = fieldIn(*clip, false, "name");
  field->setName("text_name");
  auto face = rt::make<BitFace>(clip);
  ASSERT_TRUE(face->text_name);
  // The part was renamed to match the field of the enclosing face, yet the bitmap text still takes
  // it as its own text_text. The x of 26 is 30 less the margin of 4.
  EXPECT_EQ(face->text_name->text_text, field);
  EXPECT_EQ(face->text_name->x(), 26);
  EXPECT_EQ(face->text_name->parent(), clip.get());
  EXPECT_FALSE(face->text_name->bitmapdata->visibleBounds().isEmpty());
}

}  // namespace
}  // namespace vfw::ui::controls
