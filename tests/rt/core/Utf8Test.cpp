/*
 * Checks appendUtf8 against a table of code points, most of them at the edges of the one- to
 * four-byte forms. Surrogates and a value past 0x10FFFF are expected to come out as the three
 * bytes of U+FFFD.
 */
#include "rt/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TEST(Utf8, AppendsEachLengthAndReplacesCodePointsWithoutAForm) {
  const struct {
    uint32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x4E2D, "\xE4\xB8\xAD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // Starting from a non-empty text shows that the bytes are appended and the earlier content
    // stays.
    std::string out = "x";
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << c.codePoint;
  }
}

}  // namespace
}  // namespace rt
