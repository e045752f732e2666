/*
 * Checks the calendar helpers against chosen time zones and a fixed device clock. The tests that
 * depend on the shown zone set Calendar::GLOBAL_TIMEOFFSET first; it is static, and -1 selects the
 * device's own zone. Units differ between methods: getShowDate, getDayNumber and
 * leftTomorrowSecond take milliseconds, while checkInDay, checkInTime and getDay take seconds.
 * Without a time, getShowDate reads the device clock and getDayNumber reads ClockDriver.
 */
#include <gtest/gtest.h>

#include "TimeZoneFixture.h"
#include "common/driver/ClockDriver.h"
#include "rt/core/Trace.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/Calendar.h"
#include "vfw/utils/Seconder.h"
#include "vfw/utils/core/Singleton.h"

namespace vfw::utils {
namespace {

using CalendarTest = TimeZoneTest;

constexpr double HOUR_MS = 3600.0 * 1000;

// 2021-03-14 06:30 UTC: 01:30 in New York, half an hour before its clocks go forward.
constexpr double BEFORE_NEW_YORK_DST = 1615703400000.0;

TEST_F(CalendarTest, ShowDateReadsTheChosenZonesWallClock) {
  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_CN;
  deviceZone("America/New_York");
  // The result is a shifted date whose local fields read as the chosen zone's clock. New York's
  // offset must be the one in force at the shifted time: using the 5 hours from before the change
  // would give 19:30 UTC, which is 15:30 there by then, not 14:30.
  rt::Date::Fields f = Calendar::getShowDate(BEFORE_NEW_YORK_DST)->local();
  EXPECT_EQ(f.date, 14);
  EXPECT_EQ(f.hours, 14);  // 06:30 UTC is 14:30 in UTC+8, though New York changes zone in between
  EXPECT_EQ(f.minutes, 30);

  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_USA;
  EXPECT_EQ(Calendar::getShowDate(0)->local().hours, 20);  // 1969-12-31 20:00 in UTC-4

  // With -1 there is no shift, so time() is the very instant passed in.
  Calendar::GLOBAL_TIMEOFFSET = -1;
  EXPECT_EQ(Calendar::getShowDate(BEFORE_NEW_YORK_DST)->time(), BEFORE_NEW_YORK_DST);
  clockAt(1234);
  EXPECT_EQ(Calendar::getShowDate()->time(), 1234);
}

// Midnight in UTC+8 falls at 16:00 UTC, so day 1 begins there and one millisecond less is still
// day 0. In Tokyo, at UTC+9, it begins at 15:00 UTC.
TEST_F(CalendarTest, DayNumberCountsLocalDaysOfTheShownZone) {
  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_CN;
  EXPECT_EQ(Calendar::getDayNumber(16 * HOUR_MS - 1), 0);
  EXPECT_EQ(Calendar::getDayNumber(16 * HOUR_MS), 1);
  Calendar::GLOBAL_TIMEOFFSET = -1;
  deviceZone("Asia/Tokyo");
  EXPECT_EQ(Calendar::getDayNumber(15 * HOUR_MS), 1);
  EXPECT_EQ(Calendar::getDayNumber(14 * HOUR_MS), 0);
}

TEST_F(CalendarTest, DayNumberDefaultsToTheClockDriversSeconds) {
  rt::Runtime runtime;
  // 57600 seconds is midnight in UTC+8, hence day 1 there, but still 16:00 of day 0 at offset 0.
  common::driver::ClockDriver::getIns()->setTimestamp(16 * 3600);
  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_CN;
  EXPECT_EQ(Calendar::getDayNumber(), 1);
  Calendar::GLOBAL_TIMEOFFSET = 0;
  EXPECT_EQ(Calendar::getDayNumber(), 0);
  // Drops the clock driver while the runtime is still alive, so the timestamp set here does not
  // reach other tests.
  vfw::utils::core::Singleton::removeAll();
}

// Despite the name the result is in milliseconds. The half second is cut off first, so
// 23:59:59.500 counts as 23:59:59 and leaves 1000, not 500. Exactly at midnight a whole day is
// left, not 0.
TEST_F(CalendarTest, LeftTomorrowSecondCountsFromTheWholeSecond) {
  Calendar::GLOBAL_TIMEOFFSET = Calendar::TIMEOFFSET_CN;
  EXPECT_EQ(Calendar::leftTomorrowSecond(16 * HOUR_MS - 500), 1000u);  // 23:59:59.500 in UTC+8
  EXPECT_EQ(Calendar::leftTomorrowSecond(16 * HOUR_MS), 86400000u);
  Calendar::GLOBAL_TIMEOFFSET = -1;
  EXPECT_EQ(Calendar::leftTomorrowSecond(23 * HOUR_MS + 250), 3600000u);
  deviceZone("America/New_York");
  // 01:30 in New York on the day its clocks go forward: 22.5 hours on the wall clock, 21.5 in fact.
  EXPECT_EQ(Calendar::leftTomorrowSecond(BEFORE_NEW_YORK_DST), 21.5 * 3600000u);
}

// The window opens on the given date at the clock's present time of day, here 12:00, and lasts
// 86400 seconds. The start belongs to it and the end does not. A date that does not exist, such as
// 2023-02-29, gives false.
TEST_F(CalendarTest, CheckInDayWindowsStartAtThePresentTimeOfDay) {
  clockAt(1715342400000.0);   // 2024-05-10 12:00 UTC
  double start = 1714737600;  // 2024-05-03 12:00 UTC, in seconds
  rt::TraceCapture trace;
  EXPECT_TRUE(Calendar::checkInDay(start, 2024, 5, 3));
  // The traced line holds the time asked about, the start and the end. It is compared before
  // further calls can add lines.
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"1714737600 1714737600 1714824000"});
  EXPECT_TRUE(Calendar::checkInDay(start + 86399, 2024, 5, 3));
  EXPECT_FALSE(Calendar::checkInDay(start + 86400, 2024, 5, 3));
  EXPECT_FALSE(Calendar::checkInDay(start - 1, 2024, 5, 3));
  EXPECT_FALSE(Calendar::checkInDay(start, 2023, 2, 29));
}

// The third argument is cut to its time of day: 86400 + 5400 is 01:30 on the second day, which
// lies between 01:00 and 02:00. A time equal to either end is outside.
TEST_F(CalendarTest, CheckInTimeIsStrictlyBetween) {
  Calendar::GLOBAL_TIMEOFFSET = 0;
  EXPECT_TRUE(Calendar::checkInTime(3600, 7200, 86400 + 5400));
  EXPECT_FALSE(Calendar::checkInTime(5400, 7200, 5400));
  EXPECT_FALSE(Calendar::checkInTime(3600, 5400, 5400));
  EXPECT_FALSE(Calendar::checkInTime());  // 1970-01-01 00:00, not now
}

TEST_F(CalendarTest, YearMonthAndDayLists) {
  clockAt(1715342400000.0);
  EXPECT_EQ(Calendar::getYearArray(3)->join(","), "2024,2023,2022");
  EXPECT_EQ(Calendar::getYearArray()->length(), 30u);
  // Both calls return the same array, so a caller that changes it changes it for others too.
  EXPECT_EQ(Calendar::getMonthArray().get(), Calendar::getMonthArray().get());
  EXPECT_EQ(Calendar::getMonthArray()->get(11).toString(), "十二月");
  EXPECT_EQ(Calendar::getMonthInt("一月"), 1);
  EXPECT_EQ(Calendar::getMonthInt("十一月"), 11);
  EXPECT_EQ(Calendar::getMonthInt("Jan"), 0);

  struct Case {
    int year, month;
    size_t days;
  } cases[] = {{1900, 2, 29},  {2023, 2, 28}, {2024, 2, 29}, {2024, 4, 30},
               {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Calendar::getDayArrayByMonth(c.year, c.month)->length(), c.days)
        << c.year << "-" << c.month;
  EXPECT_EQ(Calendar::getDayArrayByMonth()->get(30).toInt32(), 31);
}

// Three days after the epoch is Sunday 00:00 UTC, day 0, but still Saturday evening in New York,
// day 6.
TEST_F(CalendarTest, WeekdayInTheDeviceZone) {
  EXPECT_EQ(Calendar::getDay(3 * 86400), 0);  // 1970-01-04 was a Sunday
  deviceZone("America/New_York");
  EXPECT_EQ(Calendar::getDay(3 * 86400), 6);
  clockAt(1715342400000.0);  // a Friday
  EXPECT_EQ(Calendar::getDay(), 5);
}

// The timestamp in seconds drops the 999 ms and does not round up.
TEST_F(CalendarTest, SeconderReadsTheDeviceClock) {
  clockAt(1715342400999.0);
  EXPECT_EQ(Seconder::getSysTimeStampMS(), 1715342400999);
  EXPECT_EQ(Seconder::getSysTimestamp(), 1715342400);
  EXPECT_EQ(Seconder::DAY, 86400);
  EXPECT_EQ(Seconder::HOUR_12, 12 * Seconder::HOUR);
}

}  // namespace
}  // namespace vfw::utils
