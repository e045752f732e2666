#include "vfw/utils/Calendar.h"

#include <cmath>

#include "common/driver/ClockDriver.h"
#include "rt/core/Trace.h"

namespace vfw::utils {

namespace {

constexpr double DAY_MS = 86400.0 * 1000.0;

bool showsDeviceZone() {
  return Calendar::GLOBAL_TIMEOFFSET == -1;
}

// UTC minus local time in minutes at the instant: the shown zone's, or the device's.
double zoneOffsetAt(double time) {
  return showsDeviceZone() ? rt::Date(time).timezoneOffset() : Calendar::GLOBAL_TIMEOFFSET;
}

int secondsOfDay(const rt::Date::Fields& f) {
  return f.hours * 3600 + f.minutes * 60 + f.seconds;
}

}  // namespace

rt::Ref<rt::Date> Calendar::getShowDate(double timestamp) {
  double time = timestamp == -11 ? rt::Date::now() : timestamp;
  if (showsDeviceZone()) return rt::make<rt::Date>(time);
  // The chosen zone's wall clock, read as the device's local fields. Building the instant from
  // those fields (rather than moving by the device's offset at the original instant) keeps the
  // reading right across the device zone's daylight-saving changes.
  rt::Date::Fields wall = rt::Date(time - GLOBAL_TIMEOFFSET * 60000.0).utc();
  return rt::make<rt::Date>(rt::Date::localTime(wall));
}

int Calendar::getDayNumber(double time) {
  if (time == -10) time = common::driver::ClockDriver::timestamp() * 1000.0;
  double offset = showsDeviceZone() ? rt::Date().timezoneOffset() : GLOBAL_TIMEOFFSET;
  return static_cast<int>(std::trunc((time - offset * 60000.0) / DAY_MS));
}

uint32_t Calendar::leftTomorrowSecond(double currentTimeStamp) {
  if (showsDeviceZone()) {
    rt::Date now(currentTimeStamp);
    rt::Date::Fields f = now.local();
    double next = rt::Date::localTime({f.year, f.month, f.date + 1, 0, 0, 0, 0, f.milliseconds});
    return static_cast<uint32_t>(next - currentTimeStamp);
  }
  // A fixed zone has days of exactly 86400 seconds.
  rt::Date::Fields wall =
      rt::Date(currentTimeStamp - zoneOffsetAt(currentTimeStamp) * 60000.0).utc();
  return static_cast<uint32_t>((86400 - secondsOfDay(wall)) * 1000);
}

bool Calendar::checkInDay(double time, int year, int month, int day) {
  if (static_cast<int>(getDayArrayByMonth(year, month)->length()) < day) return false;
  rt::Ref<rt::Date> start = getShowDate();
  start->setFullYear(year);
  start->setMonth(month - 1);
  start->setDate(day);
  double startSeconds = start->time() / 1000.0;
  double end = std::trunc(startSeconds + 86400);
  rt::trace(startSeconds, time, end);
  return startSeconds <= time && time < end;
}

bool Calendar::checkInTime(double start, double end, double objectTime) {
  int seconds = secondsOfDay(getShowDate(objectTime * 1000)->local());
  return start < seconds && seconds < end;
}

rt::Ref<rt::Array> Calendar::getYearArray(int size) {
  int year = rt::Date().fullYear();
  auto years = rt::make<rt::Array>();
  for (int i = 0; i < size; ++i) years->push(year - i);
  return years;
}

rt::Ref<rt::Array> Calendar::getMonthArray() {
  static const rt::Ref<rt::Array> names =
      rt::Array::of({"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月",
                     "十一月", "十二月"});
  return names;
}

int Calendar::getMonthInt(const std::string& name) {
  return getMonthArray()->indexOf(name) + 1;
}

rt::Ref<rt::Array> Calendar::getDayArrayByMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto days = rt::make<rt::Array>();
  if (month < 1 || month > 12) return days;
  int count = DAYS[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
  for (int d = 1; d <= count; ++d) days->push(d);
  return days;
}

int Calendar::getDay(double timestamp) {
  return timestamp == 0 ? rt::Date().day() : rt::Date(timestamp * 1000).day();
}

}  // namespace vfw::utils
