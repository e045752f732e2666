/*
 * Pins how StringUtils counts substrings and trims text, with the default set of stripped
 * characters and with lists given by the caller. The checks are plain calls compared with
 * literals, so they share no state and need no order.
 */
#include <gtest/gtest.h>

#include "vfw/utils/StringUtils.h"

namespace vfw::utils {
namespace {

TEST(StringUtils, CountsNonOverlappingOccurrencesUpToAnEndPosition) {
  EXPECT_EQ(StringUtils::count("aaaa", "aa"), 2);
  EXPECT_EQ(StringUtils::count("a\"b\"c\"", "\""), 3);
  // The start index is inclusive: from 2 the text left is "xaxa", which holds two.
  EXPECT_EQ(StringUtils::count("xaxaxa", "a", 2), 2);
  EXPECT_EQ(StringUtils::count("xaxaxa", "a", 0, 4), 2);  // an end position, not a length
  EXPECT_EQ(StringUtils::count("xaxaxa", "a", 5, 3), 0);
  EXPECT_EQ(StringUtils::count("abc", ""), 0);
  EXPECT_EQ(StringUtils::count("abc", "a", 10), 0);
}

TEST(StringUtils, DefaultTrimStripsWhitespaceLineBreaksAndCommas) {
  EXPECT_EQ(StringUtils::trim(" ,\t\r\na b,\n "), "a b");
  EXPECT_EQ(StringUtils::trimLeft(", a ,"), "a ,");
  EXPECT_EQ(StringUtils::trimRight(", a ,"), ", a");
  EXPECT_EQ(StringUtils::trim(",,,"), "");
  EXPECT_EQ(StringUtils::trim(""), "");
}

TEST(StringUtils, CustomListsStripWholeCharactersFoundInTheJoinedList) {
  EXPECT_EQ(StringUtils::trim("xxaxbyy", {"x", "y"}), "axb");
  EXPECT_EQ(StringUtils::trim(",a,", {"x"}), ",a,");  // the joining "," counts only between entries
  EXPECT_EQ(StringUtils::trim(",a,", {"x", "y"}), "a");
  EXPECT_EQ(StringUtils::trim("，好，", {"，"}), "好");
  EXPECT_EQ(StringUtils::trimLeft("  a  ", {}), "  a  ");
  // 好 ends in byte BD, which also occurs inside 你 (E4 BD A0), so a byte-wise trim would cut into
  // 好.
  EXPECT_EQ(StringUtils::trimRight("好你", {"你"}), "好");
}

}  // namespace
}  // namespace vfw::utils
