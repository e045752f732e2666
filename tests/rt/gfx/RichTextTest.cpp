#include "rt/gfx/RichText.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(RichText, TextOfTheMarkup) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"plain", "plain"},
      {"a<br/>b<br>c<BR />d", "a\nb\nc\nd"},
      {"<p align='center'>one</p><p>two</p>", "one\ntwo"},
      {"x<p>y</p>", "x\ny"},
      {"&lt;b&gt; &amp; &quot;q&quot; &apos;&#65;&#x4E2D;&nbsp;", "<b> & \"q\" 'A中\xC2\xA0"},
      {"&#0;&#xD800;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // no character: U+FFFD
      {"&unknown; &amp", "&unknown; &amp"},
      {"<unknown attr='1'>kept</unknown>", "kept"},
      {"1 < 2 and <", "1 < 2 and <"},
      {"<font color='#ff0000'>红色</font>文字", "红色文字"},
      // Text that looks like another markup language is only text.
      {"<span foreground=\"red\">x</span>", "x"},
      {"<font color=\"#FF0000\" size=\"20\">a</font", "a</font"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRichText(c.html).text, c.text) << c.html;
}

TEST(RichText, FormatsOfTheTags) {
  RichText r =
      parseRichText("<font color='#00FF00' size='20' face='Serif'>ab<b>c</b></font><i>d</i>");
  ASSERT_EQ(r.text, "abcd");
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].begin, 0);
  EXPECT_EQ(r.runs[0].end, 3);
  EXPECT_EQ(r.runs[0].format.color, 0x00FF00u);
  EXPECT_EQ(r.runs[0].format.size, 20.0);
  EXPECT_EQ(r.runs[0].format.font, "Serif");
  EXPECT_EQ(r.runs[1].begin, 2);
  EXPECT_EQ(r.runs[1].format.bold, true);
  EXPECT_EQ(r.runs[2].begin, 3);
  EXPECT_EQ(r.runs[2].format.italic, true);
}

TEST(RichText, NestedRunsComeOuterFirst) {
  RichText r = parseRichText("<font color='#ff0000'>a<font color='#0000ff'>b</font></font>");
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].format.color, 0xFF0000u);
  EXPECT_EQ(r.runs[1].format.color, 0x0000FFu);
  EXPECT_EQ(r.runs[1].begin, 1);
}

TEST(RichText, ParagraphAlignmentAndRelativeSizes) {
  RichText r =
      parseRichText("<p align=\"CENTER\"><font size='+4'>x</font></p><p align='right'>y</p>");
  ASSERT_EQ(r.text, "x\ny");
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].format.align, TextAlign::Center);
  EXPECT_EQ(r.runs[1].format.size, 16.0);
  EXPECT_EQ(r.runs[2].format.align, TextAlign::Right);
  EXPECT_EQ(r.runs[2].begin, 2);
}

TEST(RichText, BadColoursAndSizesAreIgnored) {
  RichText r = parseRichText("<font color='red' size='big'>z</font>");
  EXPECT_EQ(r.text, "z");
  EXPECT_TRUE(r.runs.empty());
}

}  // namespace
}  // namespace rt
