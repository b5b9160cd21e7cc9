// The Austrian load rules worked out by hand: ground snow load by zone and
// altitude, shape coefficient and pitch factor by roof form, peak velocity
// pressure by terrain category and height, and the two updates of the load
// section, including what they keep when a value cannot be determined.

#include "statics/model/CalcAUT_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objectstore/UniList.h"
#include "statics/model/LastParameterListAUT.h"
#include "statics/model/LastParameterList_Const.h"

namespace statics {
namespace {

namespace calc = CalcAUT_LastParameter;
namespace lp = LastParameterListAUT;

constexpr double kGrad = M_PI / 180.0;

TEST(CalcAUT, GroundSnowLoadByZoneAndAltitude) {
  const struct {
    uint8_t zone;
    int32_t hoehe;
    double sk;
  } faelle[] = {
      {1, 0, 1.0362},    {1, 728, 2.0724},  {2, 500, 1.293 * (1 + (500.0 / 728) * (500.0 / 728))},
      {4, 1500, 15.2012}, {3, 0, 1.935},    {0, 500, -1},
      {5, 500, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(calc::GetSchneelastBoden(f.zone, f.hoehe), f.sk, 5e-5) << "zone " << int(f.zone) << " at " << f.hoehe;
  }
  EXPECT_NEAR(calc::GetSchneelastBoden(2, 500), 1.9029, 5e-5);
}

TEST(CalcAUT, ShapeCoefficientAndPitchFactorByRoofForm) {
  const struct {
    uint8_t form;
    double trauf, giebel, mu, cosinus;
  } faelle[] = {
      {3, 30, 10, 0.8, std::cos(30 * kGrad)},   {3, 45, 10, 0.4, std::cos(45 * kGrad)},
      {3, 60, 10, 0.0, 0.5},                    {3, 61, 10, 0.0, std::cos(61 * kGrad)},
      {2, 75, 10, 1.6, std::cos(75 * kGrad)},   {1, 20, 50, 0.8, std::cos(20 * kGrad)},
      {4, 40, 10, 0.8 * 20 / 30, std::cos(40 * kGrad)},
      // The hipped end face takes the gable pitch for both values.
      {5, 10, 45, 0.4, std::cos(45 * kGrad)},   {0, 30, 30, -1, -1},
      {6, 30, 30, -1, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(calc::GetSchneeformbeiwert(f.form, f.trauf, f.giebel), f.mu, 1e-12) << int(f.form) << " " << f.trauf;
    EXPECT_NEAR(calc::GetNeigungsfaktor(f.form, f.trauf, f.giebel), f.cosinus, 1e-12) << int(f.form) << " " << f.trauf;
  }
}

TEST(CalcAUT, PeakVelocityPressureRaisesLowHeightsToZMin) {
  // qb at 25 m/s = 625 x 0.625 / 1000 = 0.390625 kN/m2.
  const double qb = 0.390625;
  const struct {
    uint8_t kategorie;
    double vb0, z, qp;
  } faelle[] = {
      {1, 25, 3, 2.1 * qb * std::pow(0.5, 0.24)},  // z raised to 5 m
      {1, 25, 12, 0.8570},
      {2, 25, 3, 1.75 * qb},                       // z raised to 10 m
      {3, 25, 12, 1.2 * qb * std::pow(1.5, 0.38)}, // z raised to 15 m
      {2, 0, 12, 0.0},
      {0, 25, 12, -1},
      {4, 25, 12, -1},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(calc::GetGeschwindigkeitsdruck(f.kategorie, f.vb0, f.z), f.qp, 5e-5) << int(f.kategorie) << " " << f.z;
  }
  EXPECT_NEAR(calc::GetGeschwindigkeitsdruck(1, 25, 3), 0.6946, 5e-5);
  EXPECT_NEAR(calc::GetGeschwindigkeitsdruck(2, 25, 3), 0.6836, 5e-5);
  EXPECT_NEAR(calc::GetGeschwindigkeitsdruck(3, 25, 12), 0.5468, 5e-5);
  const double zmin[] = {-1, 5, 10, 15, -1};
  for (uint8_t k = 0; k <= 4; ++k) EXPECT_EQ(calc::GetZMin(k), zmin[k]) << int(k);
}

class AustrianSection : public ::testing::Test {
 protected:
  TUniversalList projekt;
  TUniversalObject* lasten = projekt.Add(nullptr, lastparameter::kLastparameter, "Lastparameter");
};

TEST_F(AustrianSection, SnowUpdateStoresSkMuCosAndTheRoofLoad) {
  lp::SetSchneelastzone(lasten, 2);
  lp::SetGelaendehoehe(lasten, 499.9);  // used as 499 m
  calc::UpdateSchneelast(lasten, 3, 30.0, 0.0);
  const double sk = 1.293 * (1 + std::pow(499.0 / 728.0, 2.0));
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(lasten), sk);
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(lasten), 0.8);
  EXPECT_DOUBLE_EQ(lp::GetNeigungsfaktor(lasten), std::cos(30 * kGrad));
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(lasten), sk * 0.8 * std::cos(30 * kGrad));
  double tiefland = -5.0;
  ASSERT_NE(lasten->GetShortDouble(80014, tiefland), nullptr) << "80014 is written as a double";
  EXPECT_EQ(tiefland, 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_TRUE(lp::GetSchneelastGueltig(lasten));
}

TEST_F(AustrianSection, SnowUpdateKeepsTheRoofLoadWithoutARoofFormAndGoesNegativeWithoutAZone) {
  lp::SetSchneelastzone(lasten, 1);
  lp::SetSchneelast(lasten, 1.25);  // typed directly
  calc::UpdateSchneelast(lasten, 0, 30.0, 30.0);
  EXPECT_EQ(lp::GetSchneelast(lasten), 1.25) << "an undetermined mu keeps the stored load";
  EXPECT_EQ(lp::GetSchneeformbeiwert(lasten), -1.0);

  // After the country switch the section is empty: zone 0, sk -1, s negative and invalid.
  lp::ResetLastParameter(lasten);
  calc::UpdateSchneelast(lasten, 3, 30.0, 0.0);
  EXPECT_EQ(lp::GetSchneelastBoden(lasten), -1.0);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(lasten), -0.8 * std::cos(30 * kGrad));
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetSchneelastGueltig(lasten));

  // Above 60 degrees mu is 0: s = 0 counts as valid even without a zone.
  calc::UpdateSchneelast(lasten, 3, 65.0, 0.0);
  EXPECT_EQ(lp::GetSchneelast(lasten), 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_TRUE(lp::GetSchneelastGueltig(lasten));
}

TEST_F(AustrianSection, WindUpdateKeepsTheStoredPressureForAnUnknownCategory) {
  lp::SetVb0(lasten, 25.0);
  lp::SetGelaendekategorie(lasten, 1);
  calc::UpdateWindlast(lasten, 12.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(lasten), 0.8570, 5e-5);

  lp::SetGelaendekategorie(lasten, 0);
  calc::UpdateWindlast(lasten, 12.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(lasten), 0.8570, 5e-5) << "-1 is never stored";

  lp::SetGelaendekategorie(lasten, 2);
  lp::SetVb0(lasten, 0.0);
  calc::UpdateWindlast(lasten, 12.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(lasten), 0.0);
  lp::UpdateGueltigkeit(lasten);
  EXPECT_FALSE(lp::GetWindlastGueltig(lasten)) << "qp = 0 is invalid";
}

TEST_F(AustrianSection, IdsAndKindsDifferFromGermany) {
  lp::SetVb0(lasten, 26.2);
  lp::SetGelaendekategorie(lasten, 259);  // stored as given, read as the low byte
  lp::SetSchneelastzone(lasten, 4);
  lp::SetStadtname(lasten, "Oberwald");
  double vb0 = 0.0;
  int32_t kategorie = 0;
  EXPECT_NE(lasten->GetShortDouble(80005, vb0), nullptr);
  EXPECT_EQ(vb0, 26.2);
  EXPECT_NE(lasten->GetShortLongInt(80015, kategorie), nullptr);
  EXPECT_EQ(kategorie, 259);
  EXPECT_EQ(lp::GetGelaendekategorie(lasten), 3);
  EXPECT_EQ(lp::GetSchneelastzone(lasten), 4);
  EXPECT_EQ(lp::GetStadtname(lasten), "Oberwald");
  // An older file kept the altitude in whole metres.
  lasten->SetShortLongInt(820, 80002);
  EXPECT_EQ(lp::GetGelaendehoehe(lasten), 820.0);
  double hoehe = 0.0;
  EXPECT_NE(lasten->GetShortDouble(80002, hoehe), nullptr);
  lp::ResetLastParameter(lasten);
  EXPECT_EQ(lasten->GetShortLongInt(80015, kategorie), nullptr);
  EXPECT_EQ(lp::GetStadtname(lasten), "");
}

}  // namespace
}  // namespace statics
