// Text fields: automatic sizing, wrapping and typed input.
#include <gtest/gtest.h>

#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/loop/Runtime.h"

using namespace rt;

TEST(TextField, AutoSizeLeftFitsTheBoxToTheTextAndKeepsTheLeftEdge) {
  auto field = make<TextField>();
  field->setX(30);
  field->setText("Hello");
  EXPECT_EQ(field->width(), 100);  // no sizing yet
  field->setAutoSize(TextFieldAutoSize::Left);
  // Guards the comparisons below, which would also hold for text measured as empty.
  EXPECT_GT(field->textWidth(), 10);
  // The box is the text's size plus a margin of 4 in total, in both directions.
  EXPECT_DOUBLE_EQ(field->width(), field->textWidth() + 4);
  EXPECT_DOUBLE_EQ(field->height(), field->textHeight() + 4);
  EXPECT_EQ(field->x(), 30);
  double oneWord = field->width();
  field->setText("Hello Hello");
  EXPECT_GT(field->width(), oneWord);
}

TEST(TextField, WordWrapKeepsTheWidthAndGrowsTheHeight) {
  auto field = make<TextField>();
  // With wrapping on, automatic sizing leaves the width to the caller and adjusts the height to
  // the wrapped lines.
  field->setWordWrap(true);
  field->setMultiline(true);
  field->setAutoSize(TextFieldAutoSize::Left);
  field->setWidth(60);
  field->setText("one two three four five six seven");
  EXPECT_EQ(field->width(), 60);
  EXPECT_GT(field->numLines(), 1);
  EXPECT_DOUBLE_EQ(field->height(), field->textHeight() + 4);
}

TEST(TextField, RichTextAndFormats) {
  auto field = make<TextField>();
  field->setHtmlText("<font color='#ff0000' size='20'>红</font>字&amp;");
  EXPECT_EQ(field->text(), "红字&");
  // Length counts characters after the tags and the entity are resolved, not the 7 bytes the text
  // takes in UTF-8.
  EXPECT_EQ(field->length(), 3);
  EXPECT_EQ(field->getTextFormat(0).color, 0xFF0000u);
  EXPECT_EQ(field->getTextFormat(0).size, 20);
  field->setTextColor(0x00FF00);
  EXPECT_EQ(field->textColor(), 0x00FF00u);
  // Plain text takes the bracket literally, and reading it as rich text has to escape it.
  field->setText("a<b");
  EXPECT_EQ(field->htmlText(), "a&lt;b");
  // The same rich text again sets the formats back after a format change.
  field->setHtmlText("<font color='#ff0000'>红</font>");
  // Without this change in between, the last check would pass even if setting an equal string were
  // skipped.
  field->setTextColor(0x00FF00);
  field->setHtmlText("<font color='#ff0000'>红</font>");
  EXPECT_EQ(field->textColor(), 0xFF0000u);
}

TEST(TextField, InputFieldTakesTypedTextWhenFocused) {
  Runtime runtime;
  auto stage = make<Stage>(200, 200);
  auto field = make<TextField>();
  field->setType(TextFieldType::Input);
  field->setMaxChars(3);
  stage->addChild(field);
  // The point lies inside the field, which sits at the stage's origin with its default size, so
  // the press gives it the focus.
  stage->input().pointerDown(10, 10);
  EXPECT_EQ(stage->focus(), field.get());
  // Types a, b, 中 and d. The limit of 3 characters drops the last one.
  for (uint32_t c : {0x61u, 0x62u, 0x4E2Du, 0x64u}) stage->input().keyDown(c, c);
  EXPECT_EQ(field->text(), "ab中");
  // Code 8 is Backspace. It removes one whole character, here three bytes of UTF-8.
  stage->input().keyDown(8);
  EXPECT_EQ(field->text(), "ab");
  stage->input().keyDown(0xD800, 0xD800);  // a lone surrogate has no UTF-8 form
  // The bytes are U+FFFD, the replacement character, which stands in for the surrogate.
  EXPECT_EQ(field->text(), "ab\xEF\xBF\xBD");
}
