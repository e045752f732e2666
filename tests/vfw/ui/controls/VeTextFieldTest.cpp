// Text fields: sizing to the text within the artwork's width, centring, empty and absent data, and
// filling from a text file where only the latest request shows.
#include "vfw/ui/controls/VeTextField.h"

#include <gtest/gtest.h>

#include "rt/core/Trace.h"
#include "rt/display/Artwork.h"
#include "rt/display/MovieClip.h"
#include "rt/loop/Runtime.h"
#include "support/TempDir.h"

namespace vfw::ui::controls {
namespace {

// A 200 × 30 multiline text part in a clip.
rt::Ref<rt::MovieClip> textArt() {
  // The part's width of 200 becomes the field's maxWidth, and its height of 30 is what the wrapped
  // text has to exceed.
  auto clip = rt::make<rt::MovieClip>();
  clip->addChild(rt::art::text("text_text", {0, 0, 200, 30}, rt::art::format(16, 0x202020), true));
  return clip;
}

// The text part shrinks to the word's measured width plus 6, but never grows past maxWidth, where
// the text wraps and the height grows instead. The centring lives in the HTML only, so text()
// gives back the plain word.
TEST(VeTextField, AShortWordTakesItsWidthPlus6AndALongSentenceWrapsAt200) {
  rt::Runtime runtime;
  auto field = rt::make<VeTextField>(textArt());
  EXPECT_EQ(field->maxWidth, 200);
  field->setText("确定");
  const double wordWidth = field->text_text->textWidth();
  EXPECT_DOUBLE_EQ(field->text_text->width(), wordWidth + 6);
  EXPECT_NE(field->htmlText().find("center"), std::string::npos);
  EXPECT_EQ(field->text(), "确定");
  field->setText("a long sentence that cannot fit on one line of two hundred pixels at all");
  EXPECT_EQ(field->text_text->width(), 200);
  EXPECT_GT(field->text_text->numLines(), 1);
  EXPECT_GT(field->text_text->height(), 30) << "the height follows the wrapped text";
}

// Null data is shown as the word "null" and not as an empty field. With false as the second
// constructor argument no centring is added, while tags are still parsed: "<b>x</b>" reads back as
// "x".
TEST(VeTextField, EmptyTextIsOnePixelHighAndAbsentDataReadsNull) {
  rt::Runtime runtime;
  auto field = rt::make<VeTextField>(textArt());
  field->setText("");
  EXPECT_EQ(field->text_text->height(), 1);
  field->setData(rt::Value::null());
  EXPECT_EQ(field->text(), "null");
  auto plain = rt::make<VeTextField>(textArt(), false);
  plain->setText("<b>x</b>");
  EXPECT_EQ(plain->text(), "x");
  EXPECT_EQ(plain->htmlText().find("center"), std::string::npos);
}

TEST(VeTextField, ReadUrlShowsOnlyTheLatestRequestAndNoDataOnError) {
  rt::Runtime runtime;
  rt::TraceCapture trace;
  testsupport::TempDir dir;
  dir.put("older.txt", "older");
  dir.put("newer.txt", "<b>newer</b>");
  auto url = [&](const char* name) { return "file://" + (dir / name).string(); };
  auto field = rt::make<VeTextField>(textArt());
  // The second request is made before the runtime has run, so both are under way together.
  field->readUrl(url("older.txt"));
  field->readUrl(url("newer.txt"), true);
  runtime.runUntil([&] { return field->text() == "newer"; });
  // The extra 100 ms give a late answer to the older request time to arrive; it must not replace
  // the newer text.
  runtime.advance(100);
  EXPECT_EQ(field->text(), "newer");
  // The markup of the file loaded with true survives in the HTML, although text() reads just
  // "newer".
  EXPECT_NE(field->htmlText().find("<b>"), std::string::npos);

  // A failed load replaces the text already shown with "no data" instead of leaving it.
  field->readUrl(url("missing.txt"));
  runtime.runUntil([&] { return field->text() == "no data"; });
  EXPECT_EQ(field->text(), "no data");
}

}  // namespace
}  // namespace vfw::ui::controls
