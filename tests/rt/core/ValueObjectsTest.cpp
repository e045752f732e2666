/*
 * Checks several runtime object types through their public calls: key order and key identity in
 * the containers, byte layout and position in ByteArray, calendar fields in Date, and the lines
 * that trace emits. ByteArray has one position for both reading and writing, so a test moves it
 * back before reading what it wrote. The Date tests change the TZ variable of the whole process,
 * so their fixture saves and restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "rt/core/ByteArray.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"

namespace rt {
namespace {

TEST(PlainObject, KeepsInsertionOrderThroughUpdatesAndRemovals) {
  auto o = PlainObject::of({{"b", 1}, {"a", 2}, {"c", 3}});
  // Updating a keeps its place, while removing b and setting it again puts it last, which gives a,
  // c, b.
  o->set("a", 20);
  o->remove("b");
  o->set("b", 4);
  EXPECT_EQ(o->keys(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(o->get("a").toInt32(), 20);
  EXPECT_TRUE(o->get("zz").isUndefined());
  EXPECT_FALSE(o->remove("zz"));
}

TEST(Dictionary, KeysObjectsByIdentityAndPrimitivesByText) {
  auto d = make<Dictionary>();
  auto k1 = make<PlainObject>(), k2 = make<PlainObject>();
  d->set(Value(k1), "one");
  d->set(Value(k2), "two");
  d->set(1, "number");
  EXPECT_EQ(d->get(Value(k1)).toString(), "one");
  EXPECT_EQ(d->get(Value(k2)).toString(), "two");
  // The number 1 was stored and the text "1" finds it, since both have the same text. The two
  // objects stay separate entries although they would print alike.
  EXPECT_EQ(d->get("1").toString(), "number");
  EXPECT_EQ(d->size(), 3u);
  EXPECT_TRUE(d->remove(Value(k1)));
  EXPECT_FALSE(d->has(Value(k1)));
}

TEST(ByteArray, WritesAndReadsBigEndianByDefault) {
  auto b = make<ByteArray>();
  b->writeInt(-2);
  b->writeShort(0x1234);
  b->writeDouble(1.5);
  b->writeUTF("汉字");
  b->writeBoolean(true);
  // As a 32-bit big-endian integer -2 is FF FF FF FE, so byte 0 is 0xFF, and the high byte of the
  // short follows at index 4.
  EXPECT_EQ(b->bytes()[0], 0xFF);
  EXPECT_EQ(b->bytes()[4], 0x12);
  b->setPosition(0);
  EXPECT_EQ(b->readInt(), -2);
  EXPECT_EQ(b->readUnsignedShort(), 0x1234);
  EXPECT_EQ(b->readDouble(), 1.5);
  EXPECT_EQ(b->readUTF(), "汉字");
  EXPECT_TRUE(b->readBoolean());
  EXPECT_EQ(b->bytesAvailable(), 0u);
}

TEST(ByteArray, LittleEndianAndReadingPastTheEnd) {
  auto b = make<ByteArray>();
  b->setEndian(ByteArray::Endian::Little);
  b->writeUnsignedInt(0x01020304);
  EXPECT_EQ(b->bytes()[0], 0x04);
  b->setPosition(1);
  // From position 1 only three of the four bytes remain. The failed read must leave the position
  // where it was.
  EXPECT_THROW(b->readUnsignedInt(), EOFError);
  EXPECT_EQ(b->position(), 1u);
  b->setPosition(0);
  b->writeShort(100);  // length prefix larger than what follows
  b->setPosition(0);
  // Two bytes follow the prefix, which asks for 100. The position must return to before the
  // prefix, not stay after it, so that a caller can retry once more data is there.
  EXPECT_THROW(b->readUTF(), EOFError);
  EXPECT_EQ(b->position(), 0u);
}

TEST(ByteArray, WritesOverAndPastTheEnd) {
  auto b = make<ByteArray>();
  b->writeUTFBytes("abcd");
  b->setPosition(2);
  b->writeUTFBytes("XYZ");  // over the last two bytes and one beyond
  EXPECT_EQ(b->toString(), "abXYZ");
  b->setPosition(7);
  b->writeByte('!');  // the gap is zero-filled
  EXPECT_EQ(b->length(), 8u);
  EXPECT_EQ(b->bytes()[5], 0);
  EXPECT_EQ(b->bytes()[6], 0);
  EXPECT_EQ(b->bytes()[7], '!');
  EXPECT_EQ(b->position(), 8u);
}

class DateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_saved = tz ? tz : "";
    // An unset TZ differs from an empty one, so the flag tells TearDown which of the two to
    // restore.
    m_had = tz != nullptr;
  }
  void TearDown() override {
    if (m_had)
      setenv("TZ", m_saved.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library rereads TZ here; changing the variable alone need not affect later
    // conversions.
    tzset();
  }
  void zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::string m_saved;
  bool m_had = false;
};

TEST_F(DateTest, ReadsLocalFieldsInTheDevicesZone) {
  zone("Asia/Shanghai");
  auto d = make<Date>(0.0);
  EXPECT_EQ(d->fullYear(), 1970);
  EXPECT_EQ(d->hours(), 8);
  EXPECT_EQ(d->hoursUTC(), 0);
  // The offset is UTC minus local time in minutes, so eight hours ahead of UTC gives -480 and five
  // hours behind gives 300.
  EXPECT_EQ(d->timezoneOffset(), -480);
  EXPECT_EQ(d->toString(), "Thu Jan 1 08:00:00 GMT+0800 1970");
  zone("America/New_York");
  EXPECT_EQ(make<Date>(0.0)->timezoneOffset(), 300);
  EXPECT_EQ(make<Date>(Date::utcTime({2024, 6, 1, 0, 12, 0, 0, 0}))->timezoneOffset(),
            240);  // summer time
}

TEST_F(DateTest, LocalFieldsCarryOverAndNegativeTimesFloor) {
  zone("UTC");
  auto d = make<Date>(2023, 1, 29);  // 29 February 2023 is 1 March
  // Months count from 0: the 1 passed in is February and the 2 expected here is March.
  EXPECT_EQ(d->month(), 2);
  EXPECT_EQ(d->date(), 1);
  d->setHours(25);
  EXPECT_EQ(d->date(), 2);
  EXPECT_EQ(d->hours(), 1);
  auto before = make<Date>(-1.0);
  EXPECT_EQ(before->fullYear(), 1969);
  // One millisecond before the epoch is 23:59:59.999 on the last day of 1969. Truncating toward
  // zero where flooring is needed would give -1 here.
  EXPECT_EQ(before->milliseconds(), 999);
  EXPECT_EQ(before->toNumber(), -1);
}

TEST(Trace, JoinsValuesWithOneSpaceIntoOneLine) {
  TraceCapture capture;
  trace("【下载完毕】savepath:", 1.5, Value(), true);
  trace();
  // The call without arguments counts too: it adds an empty line.
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "【下载完毕】savepath: 1.5 undefined true");
  EXPECT_EQ(capture.lines()[1], "");
  EXPECT_TRUE(capture.contains("savepath"));
}

}  // namespace
}  // namespace rt
