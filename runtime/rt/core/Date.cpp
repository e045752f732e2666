/*
 * Converts between a count of milliseconds, the only state a date holds, and calendar fields,
 * using the C library's tm as the step between. Reads split the count into seconds and
 * milliseconds before the calendar call; each local setter reads all the fields, changes one and
 * rebuilds the count. The time source is shared by the whole program and affects only now and the
 * dates built from it.
 */
#include "rt/core/Date.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "rt/core/ClassBuilder.h"

namespace rt {

namespace {

Date::TimeSource& timeSource() {
  static Date::TimeSource source;
  return source;
}

// Dates reach 100,000,000 days either side of the epoch; beyond that (or NaN) a date is invalid.
bool isValidTime(double time) {
  // The limit is 100,000,000 days of 86,400,000 ms and is itself valid; a comparison with NaN is
  // false, so NaN needs no test of its own.
  return std::fabs(time) <= 8.64e15;
}

// Splits a time into whole seconds (floor) and the milliseconds within them. An invalid time
// reads as the epoch, so that its fields stay defined.
void split(double time, time_t& secs, int& ms) {
  if (!isValidTime(time)) time = 0;
  // Floor keeps the milliseconds from going negative before the epoch: -1 gives second -1 and 999
  // ms.
  double s = std::floor(time / 1000.0);
  secs = static_cast<time_t>(s);
  ms = static_cast<int>(time - s * 1000.0);
}

// The calendar fields of a time, in local time (TZ read afresh) or in UTC, and the milliseconds
// within its second.
std::tm calendarOf(double time, int& ms, bool local) {
  time_t secs;
  split(time, secs, ms);
  std::tm tm{};
  if (local) {
    // localtime_r is not required to read TZ itself.
    tzset();
    localtime_r(&secs, &tm);
  } else {
    gmtime_r(&secs, &tm);
  }
  return tm;
}

Date::Fields fieldsOf(const std::tm& tm, int ms) {
  return {tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_wday,
          tm.tm_hour,        tm.tm_min, tm.tm_sec,  ms};
}

std::tm tmOf(const Date::Fields& f) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month;
  tm.tm_mday = f.date;
  tm.tm_hour = f.hours;
  tm.tm_min = f.minutes;
  tm.tm_sec = f.seconds;
  // Lets mktime work out whether daylight saving applies. The week day is not copied, as mktime
  // and timegm ignore it.
  tm.tm_isdst = -1;
  return tm;
}

}  // namespace

Date::Date() : m_time(now()) {}

Date::Date(int year, int month, int date, int hours, int minutes, int seconds, int milliseconds)
    : m_time(localTime({year, month, date, 0, hours, minutes, seconds, milliseconds})) {}

double Date::now() {
  if (timeSource()) return timeSource()();
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Hands back the previous source for restoring later; an empty one means the system clock.
Date::TimeSource Date::setTimeSource(TimeSource source) {
  return std::exchange(timeSource(), std::move(source));
}

Date::Fields Date::local() const {
  int ms;
  const std::tm tm = calendarOf(m_time, ms, true);
  return fieldsOf(tm, ms);
}

Date::Fields Date::utc() const {
  int ms;
  const std::tm tm = calendarOf(m_time, ms, false);
  return fieldsOf(tm, ms);
}

double Date::timezoneOffset() const {
  int ms;
  // tm_gmtoff is in seconds east of UTC, so 28800 for UTC+8 becomes -480.
  return -static_cast<double>(calendarOf(m_time, ms, true).tm_gmtoff) / 60.0;
}

double Date::localTime(const Fields& f) {
  tzset();
  std::tm tm = tmOf(f);
  time_t secs = mktime(&tm);
  // Milliseconds are added after mktime has normalized the rest, so 1500 carries over as one
  // second and a half.
  return static_cast<double>(secs) * 1000.0 + f.milliseconds;
}

double Date::utcTime(const Fields& f) {
  std::tm tm = tmOf(f);
  time_t secs = timegm(&tm);
  return static_cast<double>(secs) * 1000.0 + f.milliseconds;
}

// The other fields keep their values before carrying over: setting month 1 on 31 January 2023 asks
// for 31 February and gives 3 March.
void Date::setLocalField(int Fields::*field, int value) {
  Fields f = local();
  f.*field = value;
  m_time = localTime(f);
}

void Date::setFullYear(int year) {
  setLocalField(&Fields::year, year);
}
void Date::setMonth(int month) {
  setLocalField(&Fields::month, month);
}
void Date::setDate(int date) {
  setLocalField(&Fields::date, date);
}
void Date::setHours(int hours) {
  setLocalField(&Fields::hours, hours);
}
void Date::setMinutes(int minutes) {
  setLocalField(&Fields::minutes, minutes);
}
void Date::setSeconds(int seconds) {
  setLocalField(&Fields::seconds, seconds);
}
void Date::setMilliseconds(int ms) {
  setLocalField(&Fields::milliseconds, ms);
}

std::string Date::toString() const {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Must precede local(), which would read an invalid time as the epoch.
  if (!isValidTime(m_time)) return "Invalid Date";
  Fields f = local();
  int offset = -static_cast<int>(timezoneOffset());
  char sign = offset < 0 ? '-' : '+';
  // The sign is taken first, so that division and remainder work on a positive number: -210 prints
  // as -0330.
  offset = std::abs(offset);
  return fmt::format("{} {} {} {:02}:{:02}:{:02} GMT{}{:02}{:02} {}", days[f.day], months[f.month],
                     f.date, f.hours, f.minutes, f.seconds, sign, offset / 60, offset % 60, f.year);
}

namespace {
// The conversion to ClassRegistration is what adds the class, during static initialization.
const ClassRegistration registration = describe<Date>().runtimeClass();
}

}  // namespace rt
