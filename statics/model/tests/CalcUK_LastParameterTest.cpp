// The UK load rules worked out by hand: ground snow load, shape coefficient,
// pitch factor, the exposure and town factors by their bands and rows, and
// the peak velocity pressure.

#include "statics/model/CalcUK_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace statics {
namespace {

namespace uk = CalcUK_LastParameter;

double CosDegrees(double grad) { return std::cos(grad * std::numbers::pi / 180.0); }

TEST(CalcUK, GroundSnowLoadByZoneAndAltitude) {
  const struct {
    uint8_t zone;
    int32_t hoehe;
    double sk;
  } faelle[] = {
      {1, 100, 0.30},
      {3, 625, 1.50},
      {6, 100, 0.85},                 // zone 6 counts as 6.5
      {5, 100, 0.70},
      {1, 0, 0.30 - 100.0 / 525},     // below 100 m the altitude lowers it (0.1095)
      {2, 1500, 0.40 + 1400.0 / 525}, // no upper bound
      {0, 100, -1},
      {7, 100, -1},
      {255, 100, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(uk::GetSchneelastBoden(f.zone, f.hoehe), f.sk, 1e-12) << "zone " << int(f.zone) << " at " << f.hoehe;
  }
  EXPECT_NEAR(uk::GetSchneelastBoden(1, 0), 0.1095, 5e-5);
}

TEST(CalcUK, ShapeCoefficientByTheEavePitchAloneAndPitchFactor) {
  const struct {
    uint8_t form;
    double traufe, giebel, mu;
  } faelle[] = {
      {3, 0, 0, 0.8},        {3, 15, 0, 0.8},     {3, 22.5, 0, 1.0},       {3, 30, 0, 1.2},
      {3, 45, 0, 0.6},       {3, 60, 0, 0.0},     {3, 75, 0, 0.0},         {3, -1, 0, -1},
      {5, 20, 70, 0.8 + 0.4 * 5 / 15},  // form 5 too: the eave pitch, not the gable pitch
      {0, 20, 0, 0.8 + 0.4 * 5 / 15},   // the roof form does not enter
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(uk::GetSchneeformbeiwert(f.form, f.traufe, f.giebel), f.mu, 1e-12) << f.traufe;
  }
  EXPECT_NEAR(uk::GetSchneeformbeiwert(5, 20, 70), 0.9333, 5e-5);
  EXPECT_NEAR(uk::GetNeigungsfaktor(5, 20, 70), CosDegrees(70), 1e-15);
  EXPECT_NEAR(uk::GetNeigungsfaktor(3, 30, 70), CosDegrees(30), 1e-15);
  EXPECT_EQ(uk::GetNeigungsfaktor(0, 30, 70), -1.0);
  EXPECT_EQ(uk::GetNeigungsfaktor(6, 30, 70), -1.0);
}

TEST(CalcUK, ExposureAndTownFactorsByHeightBandAndDistanceRow) {
  const struct {
    double z, hdis, km;
    double ce, ct;
  } faelle[] = {
      {25, 0, 20, 3.25, 0.91},   {20, 0, 20, 3.25, 0.91},  // 20 m lies in the top band
      {15, 0, 20, 2.95, 0.87},   {10, 0, 20, 2.95, 0.87},  // 10 m in the second
      {8, 0, 20, 2.5, 0.8},      {3, 0, 20, 2.05, 0.72},   {2, 0, 20, 2.05, 0.72},
      {25, 0, 10, 3.45, 1.0},    {12, 0, 5, 3.2, 1.0},     {8, 0, 1, 2.75, 0.92},   {4, 0, 1, 2.25, 0.83},
      {8, 0, 0.5, 2.825, 1.0},   {4, 0, 0.999, 2.45, 1.0}, {25, 0, 0, 3.45, 1.0},
      {1.9, 0, 5, 4.25, 1.0},    {31, 0, 5, 4.25, 1.0},    {30, 0, 5, 3.45, 1.0},
      {12, 4, 20, 2.5, 0.8},     // the displacement height lowers the effective height to 8 m
      {10.001, 0, 10.001, 2.95, 0.87},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "z " << f.z << " hdis " << f.hdis << " at " << f.km << " km");
    EXPECT_EQ(uk::GetExpositionsfaktor(f.z, f.hdis, f.km), f.ce);
    EXPECT_EQ(uk::GetStadtfaktor(f.z, f.hdis, f.km), f.ct);
  }
}

TEST(CalcUK, PeakVelocityPressure) {
  // qb for vmap 22 m/s at 100 m: 0.613 × (22 × 1.1)² / 1000.
  const double qb22 = 0.613 * 24.2 * 24.2 / 1000.0;
  EXPECT_NEAR(qb22, 0.358997, 5e-7);
  const double qb25 = 0.613 * 26.25 * 26.25 / 1000.0;  // vmap 25 at 50 m
  EXPECT_NEAR(qb25, 0.4223953, 5e-8);
  const struct {
    uint8_t kategorie;
    int32_t hoehe, kueste, stadt;
    double z, vmap, q;
  } faelle[] = {
      {2, 100, 5000, 0, 8, 22, qb22 * 2.75},          // 0.98724
      {1, 100, 500, 0, 8, 22, qb22 * 2.825},
      {2, 100, 5000, 12000, 8, 22, qb22 * 2.75},      // the town distance counts only in town
      {3, 50, 5000, 12000, 12, 25, qb25 * 3.2 * 0.87},  // 1.175949
      {3, 50, 5000, 5000, 12, 25, qb25 * 3.2 * 1.0},
      {3, 50, 5000, 5000, 4, 25, qb25 * 2.25 * 0.83},
      {2, 100, 10000, 0, 8, 22, qb22 * 2.75},         // 10 km is still the 1-10 km row
      {2, 100, 10001, 0, 8, 22, qb22 * 2.5},
      {2, 0, 20000, 0, 1.9, 20, 0.613 * 400 / 1000 * 4.25},
      {0, 100, 5000, 0, 8, 22, -1},
      {4, 100, 5000, 0, 8, 22, -1},
      {2, 100, 5000, 0, 8, 0, -1},
      {3, 100, 5000, 0, 8, 1e-300, -1},  // zero to the resolution of a double
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "category " << int(f.kategorie) << " vmap " << f.vmap << " z " << f.z);
    EXPECT_NEAR(uk::GetGeschwindigkeitsdruck(f.kategorie, f.hoehe, f.kueste, f.stadt, f.z, f.vmap), f.q, 1e-12);
  }
  EXPECT_NEAR(uk::GetGeschwindigkeitsdruck(2, 100, 5000, 0, 8, 22), 0.98724, 5e-6);
  EXPECT_NEAR(uk::GetGeschwindigkeitsdruck(3, 50, 5000, 12000, 12, 25), 1.175949, 5e-7);
}

}  // namespace
}  // namespace statics
