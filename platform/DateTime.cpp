/*
 * Converts between calendar fields and a day count stored as a double. The two civil-day helpers
 * count from 1970-01-01, and kEpochOffset shifts that to the 1899-12-30 origin of the stored
 * values. Encoding joins whole days and a day fraction, decoding separates them again, and the
 * clock functions build on the same encoding.
 */
#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Division truncates toward zero, so negative days are shifted first to land in the right
  // 400-year era of 146097 days.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0, so 9 is December and 10 is January.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

}  // namespace

double EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                             kEpochOffset);
}

double EncodeTime(int hour, int minute, int second, int millisecond) {
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
}

double EncodeDateTime(const DateParts& p) {
  const double date = EncodeDate(p.year, p.month, p.day);
  const double time = EncodeTime(p.hour, p.minute, p.second, p.millisecond);
  // Before the origin the time is subtracted, as the fraction still counts forward from midnight.
  // Day -1 at 06:00 becomes -1.25.
  return date < 0 ? date - time : date + time;
}

DateParts DecodeDateTime(double value) {
  DateParts p;
  // Infinity and NaN give the default fields, 1899-12-30 at midnight.
  if (!std::isfinite(value)) return p;
  double days = std::trunc(value);
  double fraction = std::fabs(value - days);
  int64_t ms = static_cast<int64_t>(std::llround(fraction * 86400000.0));
  // Rounding can reach a full 24 hours: 2.999999999 comes to 86400000 ms and turns into day 3 at
  // midnight.
  if (ms >= 86400000) {
    ms -= 86400000;
    days += value < 0 ? -1 : 1;
  }
  CivilFromDays(static_cast<int64_t>(days) - kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

int DayOfWeek(double value) {
  const int64_t days = static_cast<int64_t>(std::trunc(value));
  // 1899-12-30 was a Saturday.
  int64_t w = ((days % 7) + 7 + 6) % 7;  // 0 Sunday
  // Day 0 gives w = 6 and so 7, Saturday. Adding 7 keeps w from going negative: day -1 gives 5 and
  // so 6, Friday.
  return static_cast<int>(w) + 1;
}

double Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // tm counts years from 1900 and months from 0. The milliseconds come from the same clock reading
  // as the seconds, so they belong together.
  DateParts p{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
  return EncodeDateTime(p);
}

double Today() { return std::trunc(Now()); }

double TimeOfDayNow() {
  const double now = Now();
  return now - std::trunc(now);
}

}  // namespace platform
