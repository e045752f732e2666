// Dates in a chosen time zone, day numbers, and year, month and day lists for pickers.
#pragma once

#include <string>

#include "rt/core/Array.h"
#include "rt/core/Date.h"

namespace vfw::utils {

class Calendar {
 public:
  // The zone dates are shown in, in minutes as UTC minus local time; -1 is the device's zone.
  static inline int GLOBAL_TIMEOFFSET = -1;
  static constexpr int TIMEOFFSET_CN = -480;
  static constexpr int TIMEOFFSET_USA = 240;

  // The date of the instant (milliseconds; -11 is now) whose local fields read the wall clock
  // of the shown zone.
  static rt::Ref<rt::Date> getShowDate(double timestamp = -11);
  // The local day number since 1970-01-01 of `time` in milliseconds (-10: the clock driver's
  // timestamp) in the shown zone.
  static int getDayNumber(double time = -10);
  // Milliseconds from the whole second of the instant to the next midnight of the shown zone.
  static uint32_t leftTomorrowSecond(double currentTimeStamp);
  // Whether `time` (seconds) lies in the day from the given date at the present time of day.
  static bool checkInDay(double time, int year, int month, int day);
  // Whether the time of day of `objectTime` (seconds) is strictly between start and end (seconds).
  static bool checkInTime(double start = 0, double end = 0, double objectTime = 0);
  // The device's current year and the size - 1 years before it, newest first.
  static rt::Ref<rt::Array> getYearArray(int size = 30);
  // The twelve month names (the shared list itself).
  static rt::Ref<rt::Array> getMonthArray();
  // 1 to 12 for a month name, 0 for any other text.
  static int getMonthInt(const std::string& name);
  // 1 up to the number of days of the month; February has 29 days in every year divisible by 4.
  static rt::Ref<rt::Array> getDayArrayByMonth(int year = 2012, int month = 1);
  // The weekday (0 Sunday) of the instant in seconds (0: now) in the device's zone.
  static int getDay(double timestamp = 0);
};

}  // namespace vfw::utils
