// The French load rules: ground snow load by region and altitude band, the
// accidental load of the regions, and the peak velocity pressure worked out
// by hand from the Eurocode formulas with the French values.

#include "statics/model/CalcFRA_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statics {
namespace {

namespace fra = CalcFRA_LastParameter;

TEST(CalcFRA, GroundSnowLoadByRegionAndAltitude) {
  const struct {
    uint8_t region;
    int32_t hoehe;
    double sk;
  } faelle[] = {
      {1, 150, 0.45},   // below 200 m: the value at 200 m
      {1, -20, 0.45},   {1, 200, 0.45},  // 0.45 + 0.2 - 0.2
      {1, 500, 0.75},   // 0.45 + 0.5 - 0.2
      {3, 800, 1.30},   // B1: 0.55 + 1.2 - 0.45
      {7, 1200, 2.65},  // D: 0.90 + 4.2 - 2.45
      {8, 600, 2.20},   // E: 1.40 + 2.1 - 1.30
      {8, 400, 1.70},   // E: 1.40 + 0.6 - 0.30
      {8, 1500, 7.10},  // E: 1.40 + 10.5 - 4.80
      {6, 1000, 1.70},  // C2: 0.65 + 1.5 - 0.45
      {5, 2000, 5.20},  // C1: 0.65 + 7.0 - 2.45
      {1, 2001, -1.0},  {8, 2001, -1.0}, {0, 500, -1.0}, {9, 500, -1.0},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(fra::GetSchneelastBoden(f.region, f.hoehe), f.sk, 1e-12)
        << "region " << int(f.region) << " at " << f.hoehe << " m";
  }
}

TEST(CalcFRA, AccidentalGroundLoadOfTheRegions) {
  const double erwartet[] = {0.0, 0.0, 1.0, 1.0, 1.35, 0.0, 1.35, 1.8, 0.0, 0.0};  // regions 0..9
  for (uint8_t region = 0; region <= 9; ++region) {
    EXPECT_EQ(fra::GetSchneelastAussergewoehnlich(region), erwartet[region]) << int(region);
  }
}

TEST(CalcFRA, PeakVelocityPressureWorkedByHand) {
  // Region 1, category II, 8 m: kr 0.19, cr 0.19 ln 160 = 0.9643, Iv = 1 / ln 160 = 0.1970.
  EXPECT_NEAR(fra::GetGelaendefaktor(0.05, 0.05), 0.19, 1e-12);
  EXPECT_NEAR(fra::GetRauhigkeitsbeiwert(8, 2, 0.05, 0.19), 0.9643, 5e-5);
  EXPECT_NEAR(fra::GetTurbulenzintensitaet(8, 2, 0.05, 1, 1), 0.1970, 5e-5);
  const struct {
    uint8_t region, kategorie;
    double z, qp;
  } faelle[] = {
      {1, 2, 8.0, 0.6692},
      {4, 1, 5.0, 1.2311},   // 28 m/s over the sea
      {1, 5, 8.0, 0.4367},   // raised to zmin = 15 m
      {1, 5, 15.0, 0.4367},  // the same height
      {2, 3, 10.0, 0.6736},  // kr = 0.19 x 4^0.07 = 0.2094
      {0, 2, 8.0, -1.0},     {9, 2, 8.0, -1.0}, {1, 0, 8.0, -1.0}, {1, 6, 8.0, -1.0},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(fra::GetGeschwindigkeitsdruck(f.region, f.kategorie, f.z), f.qp, 5e-5)
        << "region " << int(f.region) << ", category " << int(f.kategorie) << ", z " << f.z;
  }
}

TEST(CalcFRA, WindTablesAnswerUndeterminedOutsideTheirRows) {
  EXPECT_EQ(fra::GetBasisWindgeschwindigkeit(5), 36.0);
  EXPECT_EQ(fra::GetBasisWindgeschwindigkeit(6), 17.0);
  EXPECT_EQ(fra::GetBasisWindgeschwindigkeit(0), -1.0);
  EXPECT_EQ(fra::GetRauhigkeitslaenge(3), 0.2);
  EXPECT_EQ(fra::GetMindesthoehe(4), 9.0);
  EXPECT_EQ(fra::GetRauhigkeitslaenge(0), -1.0);
  EXPECT_EQ(fra::GetMindesthoehe(6), -1.0);
}

TEST(CalcFRA, ShapeAndPitchFollowTheGermanRules) {
  EXPECT_EQ(fra::GetSchneeformbeiwert(3, 30.0, 0.0), 0.8);
  EXPECT_NEAR(fra::GetSchneeformbeiwert(3, 45.0, 0.0), 0.4, 1e-12);
  EXPECT_EQ(fra::GetSchneeformbeiwert(2, 10.0, 0.0), 1.6);
  EXPECT_NEAR(fra::GetNeigungsfaktor(5, 20.0, 60.0), 0.5, 1e-12);
  EXPECT_EQ(fra::GetNeigungsfaktor(0, 20.0, 60.0), -1.0);
}

}  // namespace
}  // namespace statics
