#include "planner/core/report/StaticsPageValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace planner::report {
namespace {

// Expected values are worked out by hand from the formulas of the page.

TEST(StatikBefestigerTest, ForcesAreBTimesSpanTimesDesignAction) {
  StatikZone z;
  z.druckD = 2.0;
  z.schubD = 0.5;
  z.sogD = -1.5;
  z.sogSchubD = -0.3;
  struct Case {
    int32_t felder;
    double l;
  } cases[] = {{0, 0.8}, {1, 0.8}, {3, 2.4}};  // no span count counts as one span
  for (const Case& c : cases) {
    z.felderBefestiger = c.felder;
    const BefestigerWerte w = BerechneBefestiger(z, 800);
    EXPECT_DOUBLE_EQ(w.l, c.l);
    EXPECT_DOUBLE_EQ(w.b, 1.2);
    EXPECT_DOUBLE_EQ(w.fPar, 1.2 * c.l * 0.5);  // the larger of pressure and suction case
    EXPECT_DOUBLE_EQ(w.fSenkDruck, 1.2 * c.l * 2.0);
    EXPECT_DOUBLE_EQ(w.fSenkSog, 1.2 * c.l * -1.5);
  }
  z.felderBefestiger = 1;
  z.sogSchubD = 0.9;
  EXPECT_DOUBLE_EQ(BerechneBefestiger(z, 800).fPar, 1.2 * 0.8 * 0.9);
}

TEST(StatikSpannungTest, SupportMomentGovernsByMagnitude) {
  // l = 3 x 800 / 1000 = 2.4 m, l^2 = 5.76; q_n = 2.0 (|2.0| > |-1.0|), q_p = 0.5.
  StatikZone z;
  z.felderSpannung = 3;
  z.druckD = 2.0;
  z.sogD = -1.0;
  z.schubD = 0.5;
  z.sogSchubD = 0.2;
  const SpannungWerte w = BerechneSpannung(z, 800, {0, 0, 4.0, 2.0});
  EXPECT_NEAR(w.m1Senk, 1.16352, 1e-12);    // 5.76 x 0.101 x 2.0
  EXPECT_NEAR(w.mbSenk, -1.34784, 1e-12);   // 5.76 x -0.117 x 2.0
  EXPECT_NEAR(w.m1Par, 0.29088, 1e-12);
  EXPECT_NEAR(w.mbPar, -0.33696, 1e-12);
  // Signed, the span moment 1.16352 would win and print 14 % low.
  EXPECT_NEAR(w.mMaxSenk, 1.34784, 1e-12);
  EXPECT_NEAR(w.mMaxPar, 0.33696, 1e-12);
  EXPECT_NEAR(w.sigVorh, 1.34784 / 4.0 + 0.33696 / 2.0, 1e-12);
}

TEST(StatikSpannungTest, SuctionOfLargerMagnitudeIsTheGoverningLoad) {
  StatikZone z;
  z.felderSpannung = 3;
  z.druckD = 2.0;
  z.sogD = -2.5;  // q_n = -2.5
  const SpannungWerte w = BerechneSpannung(z, 800, {0, 0, 4.0, 2.0});
  EXPECT_NEAR(w.m1Senk, 5.76 * 0.101 * -2.5, 1e-12);
  EXPECT_NEAR(w.mbSenk, 5.76 * -0.117 * -2.5, 1e-12);
  EXPECT_NEAR(w.mMaxSenk, 5.76 * 0.117 * 2.5, 1e-12);
  EXPECT_DOUBLE_EQ(w.mMaxPar, 0.0);
}

TEST(StatikSpannungTest, NoSpanCountOrNoSectionModulus) {
  StatikZone z;
  z.druckD = 2.0;
  z.felderSpannung = 0;  // l = 0: zero moments
  SpannungWerte w = BerechneSpannung(z, 800, {0, 0, 4.0, 2.0});
  EXPECT_DOUBLE_EQ(w.mMaxSenk, 0.0);
  EXPECT_DOUBLE_EQ(w.sigVorh, 0.0);
  z.felderSpannung = 2;
  w = BerechneSpannung(z, 800, {0, 0, 0.0, 2.0});
  EXPECT_GT(w.mMaxSenk, 0.0);
  EXPECT_TRUE(std::isnan(w.sigVorh));  // printed empty, not as infinity
}

TEST(StatikDurchbiegungTest, DeflectionsFromTheLargerCharacteristicAction) {
  // l = 2 x 1000 / 1000 = 2 m, (100 l)^4 = 1.6e9 cm^4.
  StatikZone z;
  z.felderDurchbiegung = 2;
  z.druckK = 1.0;
  z.sogK = -1.4;     // governs by magnitude
  z.schubK = 0.3;
  z.sogSchubK = -0.4;
  const DurchbiegungWerte w = BerechneDurchbiegung(z, 1000, {50, 20, 0, 0});
  EXPECT_NEAR(w.fSenk, 0.6336, 1e-12);          // 1.6e9 x 0.0099 x 1.4 / 100 / 7000 / 50
  EXPECT_NEAR(w.fPar, 0.452571428571, 1e-9);    // 1.6e9 x 0.0099 x 0.4 / 100 / 7000 / 20
  EXPECT_NEAR(w.fVorh, 0.778633327, 1e-8);
  EXPECT_NEAR(w.fZul, 2.0 / 300.0 * 100.0, 1e-12);

  const DurchbiegungWerte ohne = BerechneDurchbiegung(z, 1000, {0, 20, 0, 0});
  EXPECT_TRUE(std::isnan(ohne.fSenk));
  EXPECT_TRUE(std::isnan(ohne.fVorh));
  EXPECT_NEAR(ohne.fZul, 0.666666667, 1e-8);
}

class StatikKragarmTest : public ::testing::Test {
 protected:
  // l = 1 m; Wy = Wz = 10 cm^3: M_max = 10 x 15.455 / 100 = 1.5455 kNm.
  StatikZone Zone() const {
    StatikZone z;
    z.felderDurchbiegung = 1;
    z.druckD = 1.0;
    z.sogD = -0.5;   // q_y = max(0.5, 1.0) = 1.0
    z.schubD = 0.5;  // q_x = 0.5
    z.druckK = 1.0;  // q_c = 1.0
    return z;
  }
  StatikProfil profil_{10, 10, 10, 10};
};

TEST_F(StatikKragarmTest, LengthIsLoweredInTenthsUntilTheDeflectionFits) {
  const KragarmWerte w = BerechneKragarm(Zone(), 1000, profil_);
  EXPECT_NEAR(w.lky, 1.758124000, 1e-8);  // sqrt(2 x 1.5455 / 1.0)
  EXPECT_NEAR(w.lkx, 2.486362805, 1e-8);  // sqrt(2 x 1.5455 / 0.5)
  // 1.758 rounds to 1.8; with a = 100 l_k, s = 100: (a^3/8 + a^2 s/6 - s^3/24) a / 100 / 70000
  // is 0.8288 > 0.4667 at 0.7 m and 0.3886 <= 0.4 at 0.6 m.
  EXPECT_DOUBLE_EQ(w.lk, 0.6);
  EXPECT_NEAR(w.fVorh, 0.388571428571, 1e-9);
  EXPECT_NEAR(w.fZul, 0.4, 1e-12);
}

TEST_F(StatikKragarmTest, LengthThatFitsKeepsItsRoundedValue) {
  StatikZone z = Zone();
  z.druckK = 0.0;  // no characteristic load: no deflection
  const KragarmWerte w = BerechneKragarm(z, 1000, profil_);
  EXPECT_DOUBLE_EQ(w.lk, 1.8);
  EXPECT_DOUBLE_EQ(w.fVorh, 0.0);
  EXPECT_NEAR(w.fZul, 1.2, 1e-12);
}

TEST_F(StatikKragarmTest, DirectionWithoutActionDoesNotGovern) {
  StatikZone z = Zone();
  z.schubD = 0.0;
  z.druckK = 0.0;
  KragarmWerte w = BerechneKragarm(z, 1000, profil_);
  EXPECT_TRUE(std::isnan(w.lkx));
  EXPECT_DOUBLE_EQ(w.lk, 1.8);  // from l_ky alone

  z.druckD = z.sogD = 0.0;  // neither direction governs: empty row
  w = BerechneKragarm(z, 1000, profil_);
  EXPECT_TRUE(std::isnan(w.lky));
  EXPECT_TRUE(std::isnan(w.lk));
  EXPECT_TRUE(std::isnan(w.fVorh));
  EXPECT_TRUE(std::isnan(w.fZul));
}

TEST_F(StatikKragarmTest, RailWithoutMomentOfInertiaGivesAnEmptyRow) {
  StatikProfil profil = profil_;
  profil.iy = 0;
  const KragarmWerte w = BerechneKragarm(Zone(), 1000, profil);
  EXPECT_TRUE(std::isnan(w.lk));
  EXPECT_TRUE(std::isnan(w.fVorh));
  EXPECT_TRUE(std::isnan(w.fZul));
}

TEST_F(StatikKragarmTest, SearchEndsAtZeroWhenNoLengthFits) {
  // No span (l = 0) and a very soft rail: even 0.1 m deflects more than
  // 0.1 m / 150, so the search runs down to 0 and stops there.
  StatikZone z = Zone();
  z.felderDurchbiegung = 0;
  StatikProfil profil = profil_;
  profil.iy = 1e-6;
  const KragarmWerte w = BerechneKragarm(z, 1000, profil);
  EXPECT_DOUBLE_EQ(w.lk, 0.0);
  EXPECT_DOUBLE_EQ(w.fVorh, 0.0);
  EXPECT_DOUBLE_EQ(w.fZul, 0.0);

  profil = profil_;
  profil.wy = 0;  // no admissible moment: no cantilever
  EXPECT_DOUBLE_EQ(BerechneKragarm(Zone(), 1000, profil).lk, 0.0);
}

TEST_F(StatikKragarmTest, SearchAgreesWithSteppingDownOneTenthAtATime) {
  for (double iy : {0.5, 2.0, 10.0, 40.0}) {
    for (int32_t felder : {0, 1, 2, 4}) {
      StatikZone z = Zone();
      z.felderDurchbiegung = felder;
      z.druckD = 0.05;  // long l_ky so that many steps are needed
      z.schubD = 0.02;
      StatikProfil profil = profil_;
      profil.iy = iy;
      const KragarmWerte w = BerechneKragarm(z, 900, profil);
      double lk = std::round(std::min(w.lky, w.lkx) * 10) / 10;
      const double l = felder * 0.9;
      while (KragarmDurchbiegung(lk, l, 1.0, iy) > lk * 100 / 150 && lk > 0) lk = std::round(lk * 10 - 1) / 10;
      EXPECT_DOUBLE_EQ(w.lk, lk) << iy << " " << felder;
    }
  }
}

}  // namespace
}  // namespace planner::report
