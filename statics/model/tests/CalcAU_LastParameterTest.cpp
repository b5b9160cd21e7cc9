// The Australian load rules worked out by hand: the factor tables, the
// ground snow load in its four regions and branches, the shape coefficient,
// the regional wind speed, the terrain/height multiplier by its bands and
// the site wind pressure.

#include "statics/model/CalcAU_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statics {
namespace {

namespace au = CalcAU_LastParameter;

// The codes run from 0 to 5, one step beyond the valid 1 to 4 at both ends. Outside that range the
// region and importance factors give -1, but the terrain and surroundings factors fall back to the
// usable values 1.3 and 1.0.
TEST(CalcAU, FactorTables) {
  const double kR[] = {-1, 0.2, 0.7, 1.0, 1.6, -1};
  const double kI[] = {-1, 1.4, 1.5, 1.6, 1.7, -1};
  const double kT[] = {1.3, 0.7, 1.0, 1.3, 1.3, 1.3};
  const double kU[] = {1.0, 1.0, 0.75, 0.6, 1.0, 1.0};
  for (uint8_t v = 0; v <= 5; ++v) {
    // The cast makes a failure print the code as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(au::GetRegionsfaktor(v), kR[v]) << int(v);
    EXPECT_EQ(au::GetWichtigkeitsfaktor(v), kI[v]) << int(v);
    EXPECT_EQ(au::GetGelaendefaktor(v), kT[v]) << int(v);
    EXPECT_EQ(au::GetUmgebungsfaktor(v), kU[v]) << int(v);
  }
}

// The expected products show which factor applies where. In region AT the linear branch takes the
// regional factor 1.6 and the power branch the terrain factor, 0.7 for category 1. The altitude
// enters there with 300 m added, so 900 m gives 1.2 and is still linear.
TEST(CalcAU, GroundSnowLoadByRegionBranchAndAltitude) {
  enum { AN = 1, AC, AS, AT };
  const struct {
    // The level selects the importance factor: 1.4 for level 1, 1.5 for 2 and 1.7 for 4. Level 0
    // makes the result -1.
    uint8_t region, kategorie, level;
    // The altitude h is in metres, while the formulas work in thousands of metres: AS at 1000 m
    // gives 1.5 x (2.8 - 1.2) = 2.4.
    double h, sg;
  } faelle[] = {
      {AS, 0, 2, 1000, 1.5 * 1.0 * (2.8 - 1.2)},                 // 2.4
      {AS, 2, 2, 1500, 1.5 * 1.0 * std::pow(1.5, 2.2)},          // 3.6601
      {AS, 2, 2, 1200, 1.5 * 1.0 * (2.8 * 1.2 - 1.2)},           // 1200 is still the linear branch
      {AS, 2, 2, 1200.5, 1.5 * 1.0 * std::pow(1.2005, 2.2)},     // just above: the power branch
      {AS, 1, 2, 600, 1.5 * 1.0 * (2.8 * 0.6 - 1.2)},
      {AS, 1, 2, 599, -1},
      {AS, 1, 2, 599.99, -1},                                    // the altitude is not truncated
      {AT, 0, 1, 500, 1.4 * 1.6 * (2.8 * 0.8 - 1.2)},            // 2.3296
      {AT, 1, 1, 1000, 1.4 * 0.7 * std::pow(1.3, 2.2)},          // 1.7454
      {AT, 1, 1, 900, 1.4 * 1.6 * (2.8 * 1.2 - 1.2)},
      {AT, 0, 1, 1000, 1.4 * 1.3 * std::pow(1.3, 2.2)},          // no category: kT 1.3
      {AT, 1, 1, 299, -1},
      {AN, 0, 2, 0, 1.5 * 0.2 * -1.2},                           // -0.36
      {AN, 0, 2, 2000, 1.5 * 0.2 * (5.6 - 1.2)},                 // 1.32
      {AC, 3, 4, 3000, 1.7 * 0.7 * (8.4 - 1.2)},                 // no upper branch
      {AS, 2, 0, 1000, -1},
      {0, 2, 2, 1000, -1},
      {5, 2, 2, 1000, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "region " << int(f.region) << " level " << int(f.level) << " at " << f.h);
    EXPECT_NEAR(au::GetSchneelastBoden(f.region, f.kategorie, f.level, f.h), f.sg, 1e-12);
  }
  // These literals check the results without repeating the formula of the table. The wider
  // tolerance of 5e-5 belongs to values rounded to four decimals.
  EXPECT_NEAR(au::GetSchneelastBoden(AS, 2, 2, 1000), 2.4, 1e-12);
  EXPECT_NEAR(au::GetSchneelastBoden(AS, 2, 2, 1500), 3.6601, 5e-5);
  EXPECT_NEAR(au::GetSchneelastBoden(AT, 0, 1, 500), 2.3296, 1e-12);
  EXPECT_NEAR(au::GetSchneelastBoden(AT, 1, 1, 1000), 1.7454, 5e-5);
  // A computed load may be negative at low altitude; it is not the same as the -1 of an
  // undetermined case.
  EXPECT_NEAR(au::GetSchneelastBoden(AN, 0, 2, 0), -0.36, 1e-12);
  EXPECT_NEAR(au::GetSchneelastBoden(AN, 0, 2, 2000), 1.32, 1e-12);
}

// The coefficient is 0.7 up to 10 degrees and then falls evenly to 0 at 60: 20 degrees gives 0.7 x
// 40 / 50 = 0.56. Form 5 goes by the gable pitch, forms 3 and 4 by the eave pitch, so the other
// pitch in a row must have no effect.
TEST(CalcAU, ShapeCoefficientByTheFacesPitch) {
  const struct {
    uint8_t form;
    double traufe, giebel, mu;
  } faelle[] = {
      {3, 5, 0, 0.7},  {3, -5, 0, 0.7}, {3, 10, 0, 0.7}, {3, 35, 0, 0.35}, {3, 60, 0, 0.0},
      {3, 70, 0, 0.0}, {5, 70, 20, 0.56}, {5, 5, 20, 0.56}, {4, 20, 70, 0.56},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(au::GetSchneeformbeiwert(f.form, f.traufe, f.giebel), f.mu, 1e-12)
        << "form " << int(f.form) << " " << f.traufe << "/" << f.giebel;
  }
}

TEST(CalcAU, RegionalWindSpeedAndHeightMultiplier) {
  EXPECT_EQ(au::GetRegionaleWindgeschwindigkeit(1, 1), 41);
  EXPECT_EQ(au::GetRegionaleWindgeschwindigkeit(4, 5), 90);
  // The level comes first and the region second, the reverse of what the other calls suggest. The
  // pressure rows below agree: 57 for region 3 at level 2, but 53 for region 2 at level 3.
  EXPECT_EQ(au::GetRegionaleWindgeschwindigkeit(2, 3), 57);
  EXPECT_EQ(au::GetRegionaleWindgeschwindigkeit(0, 3), -1);
  EXPECT_EQ(au::GetRegionaleWindgeschwindigkeit(2, 6), -1);
  // Heights are sorted into bands whose upper limit belongs to the band: 3 m gives 0.99 and 3.01 m
  // already 1.05. Zero and negative heights fall into the lowest band, while an unknown region or
  // category gives -1.
  const struct {
    uint8_t region, kategorie;
    double h, m;
  } faelle[] = {
      {1, 1, 3, 0.99},   {1, 1, 3.01, 1.05}, {1, 1, 5, 1.05},  {1, 1, 10, 1.12},  {1, 1, 10.5, 1.16},
      {2, 2, 15, 1.05},  {3, 3, 20, 0.94},   {3, 3, 30, 1.00}, {3, 4, 40, 0.85},  {1, 4, 50, 0.90},
      {2, 4, 75, 0.98},  {2, 4, 80, 1.31},   {1, 1, 0, 0.99},  {1, 1, -2, 0.99},
      {4, 1, 8, 1.00},   {4, 2, 8, 1.00},    {4, 3, 8, 0.89},  {5, 4, 8, 0.89},   {5, 2, 100, 1.40},
      {5, 3, 3, 0.80},   {4, 4, 17, 1.05},
      {1, 0, 8, -1},     {1, 5, 8, -1},      {0, 2, 8, -1},    {6, 2, 8, -1},
  };
  for (const auto& f : faelle) {
    // Exact equality holds because the multiplier is expected as a table value, without
    // interpolation between bands.
    EXPECT_EQ(au::GetHoehenbeiwert(f.region, f.kategorie, f.h), f.m)
        << "region " << int(f.region) << " category " << int(f.kategorie) << " at " << f.h;
  }
}

// The pressure is the square of speed times multiplier, divided by 1600: 57 x 1.0 gives 3249 /
// 1600 = 2.030625. An undetermined factor has to be caught before squaring, which would turn its
// -1 into a small positive pressure.
TEST(CalcAU, SiteWindPressure) {
  const struct {
    uint8_t region, kategorie, level;
    double h, q;
  } faelle[] = {
      {3, 2, 2, 6, 57.0 * 57.0 / 1600},                          // 2.030625
      {4, 3, 2, 8, (66 * 0.89) * (66 * 0.89) / 1600},            // 2.156492
      {2, 4, 3, 80, (53 * 1.31) * (53 * 1.31) / 1600},           // 3.012828
      {1, 1, 1, 3, (41 * 0.99) * (41 * 0.99) / 1600},
      {1, 1, 1, 3.01, (41 * 1.05) * (41 * 1.05) / 1600},
      {0, 2, 2, 6, -1},  // a new project: nothing chosen yet
      {3, 0, 2, 6, -1},
      {3, 2, 0, 6, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(au::GetGeschwindigkeitsdruck(f.region, f.kategorie, f.level, 500, f.h), f.q, 1e-12)
        << "region " << int(f.region) << " level " << int(f.level) << " at " << f.h;
  }
  EXPECT_NEAR(au::GetGeschwindigkeitsdruck(3, 2, 2, 0, 6), 2.030625, 1e-12);
  EXPECT_NEAR(au::GetGeschwindigkeitsdruck(4, 3, 2, 0, 8), 2.156492, 5e-7);
  EXPECT_NEAR(au::GetGeschwindigkeitsdruck(2, 4, 3, 0, 80), 3.012828, 5e-7);
  EXPECT_EQ(au::GetGeschwindigkeitsdruck(3, 2, 2, 0, 6), au::GetGeschwindigkeitsdruck(3, 2, 2, 2000, 6))
      << "the altitude does not enter";
}

}  // namespace
}  // namespace statics
