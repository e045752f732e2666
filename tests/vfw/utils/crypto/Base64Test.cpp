/*
 * Checks Base64 in both directions: known vectors, line breaks after 76 characters, the lenient
 * decoder and the helpers for a single group and for whitespace. Encode reads a ByteArray and
 * returns text, Decode returns a new ByteArray, and the round trip test runs one into the other.
 */
#include <gtest/gtest.h>

#include <random>

#include "rt/core/Trace.h"
#include "vfw/utils/crypto/Base64.h"

namespace vfw::utils::crypto {
namespace {

rt::Ref<rt::ByteArray> bytesOf(std::string_view text) {
  return rt::ByteArray::fromText(text);
}

std::string decodedText(std::string_view base64) {
  return Base64::Decode(base64)->toString();
}

TEST(Base64, EncodesTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) {
    auto bytes = bytesOf(c.plain);
    // A position other than 0 shows that Encode reads the whole buffer regardless and leaves the
    // position at the end. For the empty buffer 1 lies past the end, and the position comes back
    // to 0.
    bytes->setPosition(1);
    EXPECT_EQ(Base64::Encode(*bytes), c.encoded) << c.plain;
    EXPECT_EQ(bytes->position(), bytes->length());
    auto back = Base64::Decode(c.encoded);
    // Decoded bytes come back rewound, so a caller can read them at once.
    EXPECT_EQ(back->position(), 0u);
    EXPECT_EQ(back->toString(), c.plain);
  }
}

TEST(Base64, LineBreaksFollowEvery76Characters) {
  // 57 bytes are 19 groups of three, or 76 characters: exactly one full line, which still gets its
  // line feed.
  rt::ByteArray exact(std::vector<uint8_t>(57, 'x'));
  std::string once = Base64::Encode(exact, true);
  EXPECT_EQ(once.size(), 77u);
  EXPECT_EQ(once.back(), '\n');

  rt::ByteArray longer(std::vector<uint8_t>(58, 'x'));
  std::string twice = Base64::Encode(longer, true);
  EXPECT_EQ(twice.find('\n'), 76u);
  // 58 bytes need a twentieth group: 76 characters, a line feed, then 4 characters on a short line
  // that gets no break.
  EXPECT_EQ(twice.size(), 76u + 1 + 4);
  EXPECT_NE(twice.back(), '\n');
  EXPECT_EQ(Base64::Encode(longer, false).find('\n'), std::string::npos);

  // 55 and 56 bytes make 76 characters with padding: the line is full, so it ends too.
  for (size_t n : {55u, 56u, 112u, 113u}) {
    rt::ByteArray padded(std::vector<uint8_t>(n, 'x'));
    std::string text = Base64::Encode(padded, true);
    const size_t lines = (n + 2) / 3 / 19;
    EXPECT_EQ(text.size(), lines * 77) << n;
    EXPECT_EQ(text.back(), '\n') << n;
    // For 55 bytes there are two "=", the first at 77 - 2 - 1 = 74; for 56 there is one, at 75,
    // just before the line feed.
    EXPECT_EQ(text.find('='), lines * 77 - 2 - (n % 3 == 1 ? 1 : 0)) << n;
  }
}

TEST(Base64, DecoderSkipsEverythingOutsideTheAlphabet) {
  EXPECT_EQ(decodedText("Zm9v\r\nYmFy"), "foobar");
  EXPECT_EQ(decodedText(" Z m9\tv!Ym*F\fy~"), "foobar");
  // The UTF-8 bytes of these characters are all above 0x7F, so the lookup must cope with the full
  // byte range.
  EXPECT_EQ(decodedText("Zm9vYmFy你好"), "foobar");
}

TEST(Base64, PaddingDropsBytesAndIncompleteGroupsAreIgnored) {
  EXPECT_EQ(decodedText("Zg=="), "f");
  EXPECT_EQ(decodedText("Zg=A"), "f");   // "=" in the third place drops the second and third byte
  EXPECT_EQ(decodedText("Zm8="), "fo");  // in the fourth place, the third
  // Six characters are one whole group and two left over; the two are dropped, although they would
  // hold most of a "b".
  EXPECT_EQ(decodedText("Zm9vYm"), "foo");
  EXPECT_EQ(decodedText("Zg==Zm8="), "ffo");  // decoding goes on after padding
  EXPECT_EQ(decodedText("===="), "");
  EXPECT_EQ(decodedText(""), "");
}

TEST(Base64, RoundTripsRandomBuffersWithAndWithoutLineBreaks) {
  std::mt19937 rng(7);
  // The sizes sit around the group of 3 and the line of 57 bytes; the fixed seed makes a failure
  // repeatable.
  for (size_t n : {1u, 2u, 3u, 56u, 57u, 58u, 114u, 1000u}) {
    std::vector<uint8_t> data(n);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    for (bool breaks : {false, true}) {
      rt::ByteArray bytes(data);
      EXPECT_EQ(Base64::Decode(Base64::Encode(bytes, breaks))->bytes(), data) << n << breaks;
    }
  }
}

TEST(Base64, GroupEncoderRefusesGroupsOutsideOneToThreeBytes) {
  rt::TraceCapture trace;
  const uint8_t four[] = {'f', 'o', 'o', 'b'};
  // A refused group yields one character made from its first six bits: 'f' is 0x66, whose top bits
  // give 25, or "Z". An empty group counts as 0, or "A".
  EXPECT_EQ(Base64::encodeGroup(four), "Z");
  EXPECT_EQ(Base64::encodeGroup({}), "A");
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Base64 byteBuffer outOfRange",
                                                     "Base64 byteBuffer outOfRange"}));
  EXPECT_EQ(Base64::encodeGroup(std::span(four, 2)), "Zm8=");
}

TEST(Base64, WhitespaceIsSpaceTabAndLineBreaks) {
  // The form feed counts too, while the vertical tab, which std::isspace accepts in the C locale,
  // does not.
  for (char c : {' ', '\t', '\r', '\n', '\f'}) EXPECT_TRUE(Base64::isWhitespace(c));
  for (char c : {'A', '=', '\v', '\0'}) EXPECT_FALSE(Base64::isWhitespace(c));
}

}  // namespace
}  // namespace vfw::utils::crypto
