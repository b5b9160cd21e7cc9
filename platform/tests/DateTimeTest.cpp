/*
 * Checks the conversion between calendar parts and a day number held in a double, where 0 is
 * midnight of 1899-12-30. The whole part selects the day and the size of the fraction gives the
 * time, which makes values below zero the delicate ones. Tables are run in both directions,
 * followed by rounding to milliseconds, non-finite input, weekdays and the system clock.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

struct DateCase {
  int year, month, day;
  double value;
};

TEST(DateTimeTest, DatesEncodeAndDecodeByTable) {
  // The rows around February pin the leap rule. 1900-01-01 is 2, and 31 + 28 days later 1900-03-01
  // is 61, so 1900 has no 29th. 2000 has one: 36526 + 31 + 28 = 36585.
  const std::vector<DateCase> cases{
      {1899, 12, 30, 0},        {1899, 12, 31, 1},       {1900, 1, 1, 2},         {1900, 3, 1, 61},
      {1899, 12, 29, -1},       {1753, 1, 1, -53688},    {100, 1, 1, -657434},    {2000, 1, 1, 36526},
      {2000, 2, 29, 36585},     {2000, 3, 1, 36586},     {2024, 2, 29, 45351},    {9999, 12, 31, 2958465},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
    const DateParts p = DecodeDateTime(c.value);
    EXPECT_EQ(p.year, c.year);
    EXPECT_EQ(p.month, c.month);
    EXPECT_EQ(p.day, c.day);
    EXPECT_EQ(p.hour, 0);
  }
  EXPECT_EQ(EncodeDate(2000, 1, 1), kDate2000);
}

struct DateTimeCase {
  DateParts parts;
  double value;
};

TEST(DateTimeTest, DateTimesEncodeAndDecodeByTable) {
  // The fraction counts forward from midnight also before 1899-12-30.
  const std::vector<DateTimeCase> cases{
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
      {{1899, 12, 28, 18, 0, 0, 0}, -2.75},
      {{1753, 1, 1, 12, 0, 0, 0}, -53688.5},
      {{1899, 12, 30, 6, 0, 0, 0}, 0.25},
      {{2000, 1, 1, 18, 0, 0, 0}, 36526.75},
      {{2024, 2, 29, 12, 0, 0, 0}, 45351.5},
  };
  for (const DateTimeCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeDateTime(c.parts), c.value);
    const DateParts p = DecodeDateTime(c.value);
    EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond),
              std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second,
                       c.parts.millisecond));
  }
}

TEST(DateTimeTest, TimesRoundTripToTheMillisecond) {
  // Near the year 9999 neighbouring doubles lie about 4.7e-10 days apart and a millisecond is
  // about 1.2e-8, so the stored time is slightly off. Decoding must round to the nearest
  // millisecond; cutting off could lose one.
  for (const DateParts& parts : {DateParts{2024, 2, 29, 12, 34, 56, 789}, DateParts{1850, 7, 14, 23, 59, 59, 999},
                                 DateParts{9999, 12, 31, 23, 59, 59, 999}, DateParts{1899, 12, 30, 0, 0, 0, 1}}) {
    const DateParts back = DecodeDateTime(EncodeDateTime(parts));
    EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second, back.millisecond),
              std::tie(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second, parts.millisecond));
  }
  EXPECT_EQ(EncodeTime(6, 0, 0), 0.25);
  EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
  EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1, 500), 1.5 / 86400.0);
}

TEST(DateTimeTest, AFractionJustBelowTheNextDayRoundsToIt) {
  // 1e-11 of a day is under a microsecond. Rounded to milliseconds the time becomes 24:00, which
  // has to carry into day 1 and not show up as hour 24.
  const DateParts p = DecodeDateTime(1.0 - 1e-11);
  EXPECT_EQ(std::tie(p.year, p.month, p.day, p.hour, p.millisecond), std::make_tuple(1899, 12, 31, 0, 0));
  const DateParts n = DecodeDateTime(-1.0 - (1.0 - 1e-11));  // 1899-12-29, a hair before midnight ends it
  EXPECT_EQ(std::tie(n.year, n.month, n.day, n.hour, n.millisecond), std::make_tuple(1899, 12, 28, 0, 0));
}

TEST(DateTimeTest, NonFiniteValuesDecodeToTheEpoch) {
  // Converting such a value to an integer is undefined in C++, so decoding has to handle it before
  // taking the day.
  for (const double value : {std::nan(""), double{INFINITY}, -double{INFINITY}}) {
    const DateParts p = DecodeDateTime(value);
    EXPECT_EQ(std::tie(p.year, p.month, p.day), std::make_tuple(1899, 12, 30));
  }
}

TEST(DateTimeTest, DayOfWeekCountsFromSunday) {
  // 1 is Sunday and 7 is Saturday. 36526 is a multiple of 7 and so falls on the weekday of day 0;
  // -7 must do so too, although remainders of negative numbers are not positive in C++. -1.25
  // belongs to day -1, where rounding down would give -2, a Thursday.
  const std::vector<std::pair<double, int>> cases{
      {0, 7},           // 1899-12-30 Saturday
      {1, 1},           // Sunday
      {-1, 6},          // 1899-12-29 Friday
      {-1.25, 6},       // the time does not move the day
      {-7, 7},          // 1899-12-23 Saturday
      {36526, 7},       // 2000-01-01 Saturday
      {45351.9, 5},     // 2024-02-29 Thursday
  };
  for (const auto& [value, day] : cases) EXPECT_EQ(DayOfWeek(value), day) << value;
}

TEST(DateTimeTest, NowIsTodayPlusTheTimeOfDay) {
  // The clock cannot be pinned, so only bounds are checked. The two readings are not compared with
  // each other, and midnight passing between them does no harm.
  const double today = Today();
  EXPECT_EQ(today, std::trunc(today));
  EXPECT_GT(today, EncodeDate(2024, 1, 1));
  const double time = TimeOfDayNow();
  EXPECT_GE(time, 0.0);
  EXPECT_LT(time, 1.0);
}

}  // namespace
}  // namespace platform
