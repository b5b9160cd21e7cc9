/*
 * Checks the French wind derivation against hand-calculated values, from the basic speed of a
 * region through the terrain factors to the peak velocity pressure, and then the text form of such
 * values. DeriveFrenchWind takes region, terrain category and height in mm; the formatting tests
 * print its results. Unusable input shows up as -1 or NaN in the result.
 */
#include "planner/core/report/FrenchWindDerivation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Locale.h"

namespace planner::report {
namespace {

// The expected texts use decimal commas, so each test runs under the German locale; TearDown puts
// the previous one back for the tests that follow.
class FrenchWindTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = platform::SetCurrentLocale(platform::GermanLocale()); }
  void TearDown() override { platform::SetCurrentLocale(previous_); }
  platform::LocaleSettings previous_;
};

TEST_F(FrenchWindTest, BasicWindSpeedByRegion) {
  // Indexed by region; 0 and 9 lie outside the table and give -1.
  const double vb0[] = {-1, 22, 24, 26, 28, 36, 17, 32, 34, -1};
  for (uint8_t region = 0; region <= 9; ++region) {
    const FrenchWindDerivation d = DeriveFrenchWind(region, 2, 10000);
    EXPECT_DOUBLE_EQ(d.vb0, vb0[region]) << int(region);
    EXPECT_DOUBLE_EQ(d.vb, vb0[region]) << int(region);  // c_dir = c_season = 1
  }
}

TEST_F(FrenchWindTest, PeakVelocityPressureStepByStep) {
  // Region 1, category IIIa (z_0 = 0.2 m), 10 m high.
  const FrenchWindDerivation d = DeriveFrenchWind(1, 3, 10000);
  EXPECT_DOUBLE_EQ(d.z0, 0.2);
  EXPECT_DOUBLE_EQ(d.z0II, 0.05);
  EXPECT_DOUBLE_EQ(d.z, 10.0);
  EXPECT_NEAR(d.kr, 0.209361972, 1e-9);   // 0.19 x (0.2 / 0.05)^0.07
  EXPECT_NEAR(d.cr, 0.819028851, 1e-9);   // k_r ln(10 / 0.2)
  EXPECT_NEAR(d.vm, 18.018634722, 1e-8);  // c_0 c_r v_b
  EXPECT_NEAR(d.lv, 0.255622219, 1e-9);   // 1 / ln 50
  // 18.0186^2 = 324.67, times 7 x 0.25562 + 1 = 2.78936 gives 905.6, and over 1600 that is 0.566.
  EXPECT_NEAR(d.qp, 0.566014625, 1e-9);   // v_m^2 (7 l_v + 1) / 1600
  EXPECT_NEAR(DeriveFrenchWind(1, 2, 10000).kr, 0.19, 1e-15);  // category II is the reference
}

// At 200 mm the height equals z_0, ln(z / z_0) is 0 and l_v would divide by it; below that the
// logarithm is negative or undefined. k_r does not depend on the height and stays valid.
TEST_F(FrenchWindTest, NoProfileAtOrBelowTheRoughnessLength) {
  for (double heightMm : {200.0, 100.0, 0.0}) {
    const FrenchWindDerivation d = DeriveFrenchWind(1, 3, heightMm);
    EXPECT_NEAR(d.kr, 0.209361972, 1e-9);
    EXPECT_TRUE(std::isnan(d.cr)) << heightMm;
    EXPECT_TRUE(std::isnan(d.vm));
    EXPECT_TRUE(std::isnan(d.lv));
    EXPECT_TRUE(std::isnan(d.qp));
  }
  const FrenchWindDerivation unbekannt = DeriveFrenchWind(1, 6, 10000);  // no such terrain category
  EXPECT_DOUBLE_EQ(unbekannt.z0, -1);
  EXPECT_TRUE(std::isnan(unbekannt.kr));
  EXPECT_TRUE(std::isnan(unbekannt.qp));
}

TEST_F(FrenchWindTest, PrintedValuesKeepThreeSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {22, "22,0"}, {18.018634722, "18,0"}, {1.2345, "1,2"}, {0.209361972, "0,209"}, {0.005, "0,005"},
      {0.05, "0,05"}, {0.566014625, "0,566"}, {1234.5, "1,23E3"}, {-1, "-1,0"}, {0, "0,0"},
      {std::nan(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFrenchWindValue(c.value), c.text) << c.value;
  EXPECT_EQ(FrenchKrFormula(DeriveFrenchWind(1, 3, 10000)), R"(0,19 * (0,2/0,05)\\{0,07|})");
}

}  // namespace
}  // namespace planner::report
