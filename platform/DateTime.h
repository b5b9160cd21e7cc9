#pragma once
// Dates as the stored data keep them: a double counting days since 1899-12-30,
// the fraction being the time of day. For negative values the fraction still
// counts forward from midnight (-1.25 is 1899-12-29 06:00).

#include <cstdint>

namespace platform {

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

constexpr double kDate2000 = 36526.0;  // 2000-01-01

double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second, int millisecond = 0);
double EncodeDateTime(const DateParts& parts);
DateParts DecodeDateTime(double value);

// Day of the week, 1 Sunday .. 7 Saturday.
int DayOfWeek(double value);

double Now();          // local date and time
double Today();        // local date, midnight
double TimeOfDayNow(); // local time of day as a fraction

}  // namespace platform
