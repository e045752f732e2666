// A date: milliseconds since 1970-01-01T00:00:00Z, read in the device's zone (TZ is respected)
// or in UTC. Months count from 0, days of the month from 1, week days from 0 (Sunday).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rt/core/Object.h"

namespace rt {

class Date : public Object {
 public:
  RT_ACCEPTS_VISITORS

  // Broken-down fields of an instant.
  struct Fields {
    int year, month, date, day, hours, minutes, seconds, milliseconds;
  };

  // Now, as the current time source gives it.
  Date();
  explicit Date(double time) : m_time(time) {}
  // A local date from its fields (month 0-11); out-of-range fields carry over.
  Date(int year, int month, int date = 1, int hours = 0, int minutes = 0, int seconds = 0,
       int milliseconds = 0);

  // Milliseconds since the epoch, the source of `new Date()`. Tests may replace it.
  static double now();
  using TimeSource = std::function<double()>;
  static TimeSource setTimeSource(TimeSource source);

  double time() const { return m_time; }
  void setTime(double t) { m_time = t; }

  Fields local() const;
  Fields utc() const;
  int fullYear() const { return local().year; }
  int month() const { return local().month; }
  int date() const { return local().date; }
  int day() const { return local().day; }
  int hours() const { return local().hours; }
  int minutes() const { return local().minutes; }
  int seconds() const { return local().seconds; }
  int milliseconds() const { return local().milliseconds; }
  int fullYearUTC() const { return utc().year; }
  int monthUTC() const { return utc().month; }
  int dateUTC() const { return utc().date; }
  int dayUTC() const { return utc().day; }
  int hoursUTC() const { return utc().hours; }
  int minutesUTC() const { return utc().minutes; }
  int secondsUTC() const { return utc().seconds; }
  // Minutes to add to local time to get UTC at this instant (-480 in UTC+8).
  double timezoneOffset() const;

  // Local setters; each recomputes the instant from the (carried-over) local fields.
  void setFullYear(int year);
  void setMonth(int month);
  void setDate(int date);
  void setHours(int hours);
  void setMinutes(int minutes);
  void setSeconds(int seconds);
  void setMilliseconds(int ms);

  // The instant of local fields, and of UTC fields.
  static double localTime(const Fields& f);
  static double utcTime(const Fields& f);

  // "Thu Jan 1 08:00:00 GMT+0800 1970".
  std::string toString() const override;
  double toNumber() const override { return m_time; }

 private:
  void setLocalField(int Fields::*field, int value);
  double m_time;
};

}  // namespace rt
