/*
 * Pins the texts that the report's number formatters produce for fixed decimals, percentages,
 * lengths and angles. The decimal separator comes from the current platform locale, a global
 * setting, so the fixture switches to German before each test and puts the previous locale back
 * afterwards.
 */
#include "planner/core/report/ReportNumbers.h"

#include <gtest/gtest.h>

#include "planner/core/common/EinheitenUtils.h"
#include "platform/Locale.h"

namespace planner::report {
namespace {

class ReportNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = platform::SetCurrentLocale(platform::GermanLocale()); }
  void TearDown() override { platform::SetCurrentLocale(previous_); }
  platform::LocaleSettings previous_;
};

TEST_F(ReportNumbersTest, FixedRoundsToFourSignificantDigitsAndPadsTheDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {12.3456, 3, "12,350"},   // four significant digits, then padded
      {1.35, 2, "1,35"},
      {0.7, 2, "0,70"},
      {-2.5, 3, "-2,500"},
      {0.0, 3, "0,000"},
      {9999.0, 1, "9999,0"},
      {10000.0, 1, "1E4"},      // too many integer digits: exponent notation
      {12345.6, 3, "1,235E4"},
      {-54321.0, 0, "-5,432E4"},
      {0.12344, 3, "0,123"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(ReportNumbersTest, FixedFollowsTheLocaleSeparator) {
  // No reset is needed here, because TearDown restores the locale saved before SetUp switched to
  // German.
  platform::SetCurrentLocale(platform::EnglishLocale());
  EXPECT_EQ(FormatFixed(12.3456, 3), "12.350");
  EXPECT_EQ(FormatPercent(0.125), "12.5 %");
}

TEST_F(ReportNumbersTest, PercentIsTheFractionTimesHundredFixedOne) {
  EXPECT_EQ(FormatPercent(0.0), "0,0 %");
  // 0.8734 x 100 = 87.34, which one decimal shortens to 87,3.
  EXPECT_EQ(FormatPercent(0.8734), "87,3 %");
  EXPECT_EQ(FormatPercent(1.2), "120,0 %");
}

TEST_F(ReportNumbersTest, LengthsInTheUnitsOfEitherSystem) {
  EXPECT_EQ(FormatLengthMm(60, kMetric), "60,0 mm");
  EXPECT_EQ(FormatLengthMm(1000, kImperial), "39,4 ''");  // 1000 mm = 39.37 inch
  EXPECT_EQ(FormatLengthMm(1000, kImperial, 2), "39,37 ''");
  // The input is in millimetres here too; the M stands for the printed unit, so 2500 gives 2,50 m.
  EXPECT_EQ(FormatLengthM(2500, kMetric), "2,50 m");
  // 2.5 m = 8.2021 ft: 8 feet and 0.2021 x 12 = 2.43 inches; the feet label is empty.
  EXPECT_EQ(FormatLengthM(2500, kImperial), "8' 2,43'' ");
  EXPECT_EQ(FormatAngle(35), "35 °");
  EXPECT_EQ(FormatAngle(22.4), "22 °");
}

}  // namespace
}  // namespace planner::report
