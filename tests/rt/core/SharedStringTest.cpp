#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/SharedString.h"

namespace rt {
namespace {

// Texts on both sides of the inline limit (seven bytes), with a zero byte and multi-byte UTF-8.
const std::vector<std::string> kTexts = {"",
                                         "a",
                                         "ab",
                                         "abc",
                                         "abcd",
                                         "abcdefg",
                                         "abcdefgh",
                                         "abcdefgi",
                                         std::string("a\0b", 3),
                                         std::string("abcdef\0", 7),
                                         "\xE7\x89\xA9\xE5\x93\x81",
                                         "\xE7\x89\xA9\xE5\x93\x81\\n12",
                                         std::string(300, 'x'),
                                         std::string(70000, 'y')};

TEST(SharedString, KeepsEveryTextExactly) {
  for (const std::string& text : kTexts) {
    const SharedString s(text);
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(s.size(), text.size());
    EXPECT_EQ(s.empty(), text.empty());
    EXPECT_EQ(s.str(), text);
  }
}

TEST(SharedString, EqualityAndHashFollowTheText) {
  for (const std::string& a : kTexts) {
    for (const std::string& b : kTexts) {
      const SharedString x(a), y(b);
      EXPECT_EQ(x == y, a == b) << a.size() << " vs " << b.size();
      if (a == b) {
        EXPECT_EQ(x.hash(), y.hash());
      }
    }
  }
}

// A text read from a padded buffer, whatever bytes follow it, is the same handle as one made from
// the text alone.
TEST(SharedString, PaddedTextsEqualTheirPlainForm) {
  for (const std::string& text : kTexts) {
    const std::string buffer = text + "\xFF\x01\x80zzzzzz";
    const SharedString padded =
        SharedString::ofPadded(std::string_view(buffer).substr(0, text.size()));
    EXPECT_EQ(padded.view(), text);
    EXPECT_EQ(padded.empty(), text.empty());
    EXPECT_TRUE(padded == SharedString(text)) << text.size();
    EXPECT_EQ(padded.hash(), SharedString(text).hash());
  }
}

TEST(SharedString, CopiesShareTheTextAndOutliveTheOriginal) {
  for (const std::string& text : kTexts) {
    SharedString copy;
    {
      const SharedString original(text);
      copy = original;
      SharedString chained(copy);
      chained = original;  // replacing a share keeps the others
      EXPECT_EQ(chained.view(), text);
    }
    EXPECT_EQ(copy.view(), text);
    SharedString moved(std::move(copy));
    EXPECT_EQ(moved.view(), text);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moving leaves ""
    const SharedString& same = moved;
    moved = same;  // assigning a handle to itself keeps the text
    EXPECT_EQ(moved.view(), text);
  }
}

}  // namespace
}  // namespace rt
