/*
 * Checks the text helpers of Paster: durations, timestamps, font tags, byte sizes, colours,
 * compressed text, buffers and splitting. Most cases compare a call with its exact result, since
 * padding, cutting and fallback values are what callers see. The timestamp test also switches the
 * device's time zone through its fixture, and the compression test reads the trace log to see that
 * bad input was reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TimeZoneFixture.h"
#include "rt/core/Trace.h"
#include "vfw/utils/Paster.h"
#include "vfw/utils/crypto/Base64.h"

namespace vfw::utils {
namespace {

TEST(Paster, SecondFormatReplacesTheFirstOfEachToken) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Passing false turns off the padding, and the fraction of 3725.9
  // is dropped, not rounded.
  EXPECT_EQ(Paster::secondFormat(3725), "01:02:05");
  EXPECT_EQ(Paster::secondFormat(3725.9, "hh:mm:ss", false), "1:2:5");
  // 90061 is one day, one hour, one minute and one second. The day count is not padded, unlike the
  // other parts.
  EXPECT_EQ(Paster::secondFormat(90061, "dd hh:mm:ss"), "1 01:01:01");
  EXPECT_EQ(Paster::secondFormat(90061), "25:01:01");  // no "dd": hours run past a day
  // The last argument is the length of a day in hours: 25 hours make two days of 12 with 1 hour
  // left.
  EXPECT_EQ(Paster::secondFormat(90061, "dd hh", true, 12), "2 01");
  EXPECT_EQ(Paster::secondFormat(61, "mm:ss mm:ss"), "01:01 mm:ss");
  EXPECT_EQ(Paster::secondFormat(90061, "dd hh", true, 0),
            "0 25");  // no day split without a day length
}

TEST(Paster, SecondFormatAutoStringJoinsThePartsAboveZero) {
  // Seconds are left out by default, so the last 5 seconds of 3725 do not appear.
  EXPECT_EQ(Paster::secondFormatAutoString(3725), "1小时2分钟");
  EXPECT_EQ(Paster::secondFormatAutoString(90061, " "), "1天 1小时 1分钟");
  // The third argument adds the seconds and the false after it turns off days, so the day is
  // counted as 24 more hours.
  EXPECT_EQ(Paster::secondFormatAutoString(90061, " ", true, false), "25小时 1分钟 1秒");
  EXPECT_EQ(Paster::secondFormatAutoString(86400, " "), "1天");
  // When no part is above zero, the smallest unit shown is written with 0, so the text is never
  // empty here.
  EXPECT_EQ(Paster::secondFormatAutoString(30), "0分钟");
  EXPECT_EQ(Paster::secondFormatAutoString(30, "", true), "30秒");
  EXPECT_EQ(Paster::secondFormatAutoString(0, "", true), "0秒");
}

using PasterTime = TimeZoneTest;

TEST_F(PasterTime, TimestampFormatShowsTheChosenZoneOnAnyDevice) {
  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_CN;
  // The instant is the same in every round and only the device's zone changes; the fixed offset
  // must win, so midnight UTC reads 08:00.
  for (const char* tz : {"UTC", "America/New_York", "Asia/Tokyo"}) {
    deviceZone(tz);
    EXPECT_EQ(Paster::timestampFormat(0), "1970-1-1 08:00:00") << tz;
  }
  EXPECT_EQ(Paster::timestampFormat(1700000000.5, "MM/dd yy hh:mm:ss", false),
            "11/15 2023 6:13:20");
  // With -1 the device's own zone decides, so Tokyo shows 09:00. The second "yy" stays because a
  // token is replaced once.
  Calendar::GLOBAL_TIMEOFFSET = -1;
  deviceZone("Asia/Tokyo");
  EXPECT_EQ(Paster::timestampFormat(0, "hh:mm yy yy"), "09:00 1970 yy");
}

TEST(Paster, FontBuildsTagsWithTheSpaceAfterSize) {
  EXPECT_EQ(Paster::font("hi"), "hi");
  EXPECT_EQ(Paster::font("hi", "#aa6633"), "<font color='#aa6633'>hi</font>");
  EXPECT_EQ(Paster::font("hi", "#aa6633", 18), "<font color='#aa6633' size='18' >hi</font>");
  // A null colour or size leaves out that attribute, and the font tag goes too when both are null.
  EXPECT_EQ(Paster::font("hi", rt::Value::null(), 18, true), "<b><font size='18' >hi</font></b>");
  EXPECT_EQ(Paster::font("hi", rt::Value::null(), rt::Value::null(), true), "<b>hi</b>");
}

TEST(Paster, ByteTransUsesStrictLimitsAndOneDecimal) {
  struct Case {
    // A unit is used only above its limit: 1024 is still bytes, and 1025 becomes 1KB because
    // 1.00098 rounds to 1. In the eighth case 1281 / 1024 = 1.251 rounds to 1.3.
    double n;
    const char* text;
  } cases[] = {{900, "900B"},
               {1024, "1024B"},
               {1025, "1KB"},
               {1536, "1.5KB"},
               {1048576, "1024KB"},
               {1048577, "1MB"},
               {2097152, "2MB"},
               {1024 * 1.25 + 1, "1.3KB"},
               {0, "0B"}};
  for (const auto& c : cases) EXPECT_EQ(Paster::byteTrans(c.n), c.text) << c.n;
}

TEST(Paster, SizeFormatAndParseColorReadNumbers) {
  // The unit is read in either case: 1.5 * 1024 * 1024 = 1572864. A text without a unit counts as
  // bytes with the fraction cut, and one without a number gives 0.
  EXPECT_EQ(Paster::sizeFormat("1.5MB"), 1572864);
  EXPECT_EQ(Paster::sizeFormat("1.5mB"), 1572864);
  EXPECT_EQ(Paster::sizeFormat("2kb"), 2048);
  EXPECT_EQ(Paster::sizeFormat("100b"), 100);
  EXPECT_EQ(Paster::sizeFormat("10.9"), 10);
  EXPECT_EQ(Paster::sizeFormat("lots"), 0);
  EXPECT_EQ(Paster::parseColor("#aa6633"), 11167283u);
  EXPECT_EQ(Paster::parseColor("ff"), 255u);
  EXPECT_EQ(Paster::parseColor("#zz"), 0u);
}

TEST(Paster, CompressedBase64TextsRoundTripAndBadDataPassesThrough) {
  std::string text = "你好, world! " + std::string(200, 'x');
  std::string packed = Paster::s2base64(text);
  EXPECT_EQ(packed.find('\n'), std::string::npos);
  EXPECT_LT(packed.size(), text.size());
  EXPECT_EQ(Paster::base642s(packed), text);

  rt::TraceCapture trace;
  // This is valid base64 but not compressed data, so the decoded bytes are returned as they are
  // and one line is traced.
  EXPECT_EQ(Paster::base642s("aGVsbG8="), "hello");
  EXPECT_EQ(trace.lines(),
            std::vector<std::string>{"[Paster][Base64]The code to uncompress is not valid."});
  // Half of a good text is a compressed stream that breaks off; it must add one trace line and not
  // throw.
  std::string truncated = packed.substr(0, packed.size() / 2);
  Paster::base642s(truncated);
  EXPECT_EQ(trace.lines().size(), 2u);
}

TEST(Paster, ByteBufferConversions) {
  EXPECT_TRUE(Paster::byteArray2String(nullptr).isNull());
  auto bytes = rt::ByteArray::fromText("文字");
  // Moves the position past the first character, 3 bytes in UTF-8, to show that the conversion
  // starts from the beginning and leaves the position at the end.
  bytes->setPosition(3);
  EXPECT_EQ(Paster::byteArray2String(bytes.get()).toString(), "文字");
  EXPECT_EQ(bytes->position(), bytes->length());
  EXPECT_FALSE(Paster::string2ByteArray(rt::Value::null()));
  EXPECT_FALSE(Paster::string2ByteArray(""));
  EXPECT_EQ(Paster::string2ByteArray("ab")->length(), 2u);
}

TEST(Paster, TextReplacementsAndSplits) {
  EXPECT_EQ(Paster::replace("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(Paster::replace("a.b", "", "x"), "a.b");
  // Positions count characters, not bytes, and the end is exclusive: 1 to 3 covers the middle two.
  // A start past the end appends.
  EXPECT_EQ(Paster::stringCutReplace("你好世界", "X", 1, 3), "你X界");
  EXPECT_EQ(Paster::stringCutReplace("abc", "X", 5, 9), "abcX");

  auto texts = Paster::split("1,,2.5,x");
  EXPECT_EQ(texts->join("|"), "1||2.5|x");
  // Type 1 reads integers, turning an empty or unreadable item into 0 and cutting 2.5 to 2; type 2
  // keeps the fraction and yields NaN for "x".
  auto ints = Paster::split("1,,2.5,x", ",", 1);
  EXPECT_EQ(ints->join("|"), "1|0|2|0");
  auto numbers = Paster::split("1,,2.5,x", ",", 2);
  EXPECT_EQ(numbers->get(2).toNumber(), 2.5);
  EXPECT_TRUE(std::isnan(numbers->get(3).toNumber()));
  EXPECT_EQ(Paster::split("")->length(), 0u);
  EXPECT_EQ(Paster::split("好a", "")->join("|"), "好|a");
}

}  // namespace
}  // namespace vfw::utils
