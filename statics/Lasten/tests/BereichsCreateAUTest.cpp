/*
 * Checks the Australian roof-zone builders against hand-worked numbers. The mono-pitch builder is
 * followed from its pressure coefficient by pitch, through the wind loads, to the combined design
 * and characteristic loads, and its patch corners are held against those of the European builder
 * for the same geometry. The builders for the other four roof forms have to throw EZoneInputError
 * with a fixed German text and leave the list empty. Records are read by index, so the order of
 * the patches counts as well.
 */
#include <gtest/gtest.h>

#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/BereichsCreateAU.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/Lasten/tests/ZoneTestSupport.h"

namespace statics {
namespace {

using testing::Building;

TEST(CpeMaxAU, PitchBands) {
  struct Case {
    double neigung, expected;
  };
  const Case cases[] = {
      {-5, -0.6},   {0, -0.6},   {9.99, -0.6},  // below 10 deg
      {10, -0.4},   {15, -0.4},                 // 10 deg belongs to the band 10 to 15
      {15.5, -0.3}, {20, -0.3},                 // a band limit takes the lower band
      {20.01, 0.0}, {25, 0.0},   {25.5, 0.2},  {30, 0.2},        {30.5, 0.3},
      {35, 0.3},    {35.1, 0.4}, {45, 0.4},    {50, 0.61283555},  // 0.8 sin 50 deg
      {90, 0.8},
  };
  // The tolerance must stay above about 4.5e-9, the rounding error of the listed 0.61283555
  // against 0.8 sin 50 deg = 0.6128355545.
  for (const Case& c : cases) EXPECT_NEAR(CpeMaxAU(c.neigung), c.expected, 1e-8) << c.neigung;
}

TEST(CreateBereichePultdachAU, DoubleWindOutsideTheInnerZone) {
  // 30 deg: CpeMin -1.3, CpeMax 0.2 in every patch. w = 0.5 / 2 * 1.7 = 0.425.
  // V1 (factor 1): WindDruck 0.085, WindSog -0.5525; every other zone twice that.
  // V2: DruckD k4 = 1.35 * 0.08833 + 1.5 (0.58890 + 0.6 * 0.17) = 1.15560;
  // SogD = 0.08833 + 1.5 * -1.105 = -1.56917; SogK = 0.08833 - 1.105 = -1.01667.
  TBereichList out;
  CreateBereichePultdachAU(Building(0, 10000, 8000, 6000, 30), out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
  // ASSERT ends the test on a wrong count, because the fixed indexes below need the records to
  // exist.
  ASSERT_EQ(out.Count(), 9);
  for (int i = 0; i < out.Count(); ++i) {
    const TBereich& b = out.GetItem(i);
    SCOPED_TRACE(std::to_string(i) + " " + b.Name);
    EXPECT_EQ(b.CpeMin, -1.3);  // the coefficient itself, without the factor
    EXPECT_EQ(b.CpeMax, 0.2);
    const double k = b.Name == "V1" ? 1.0 : 2.0;
    EXPECT_NEAR(b.WindDruck, k * 0.085, 1e-12);
    EXPECT_NEAR(b.WindSog, k * -0.5525, 1e-12);
  }
  const TBereich& v1 = out.GetItem(0);
  const TBereich& v2 = out.GetItem(1);
  ASSERT_EQ(v2.Name, "V2");
  // V1 with factor 1: 1.35 * 0.08833 + 1.5 (0.58890 + 0.6 * 0.085) = 1.07910, and in suction
  // 0.08833 - 1.5 * 0.5525 = -0.74042.
  EXPECT_NEAR(v1.DruckD, 1.0790976, 1e-6);
  EXPECT_NEAR(v1.SogD, -0.7404154, 1e-6);
  EXPECT_NEAR(v2.DruckD, 1.1555976, 1e-6);
  EXPECT_NEAR(v2.DruckK, 0.7792319, 1e-6);
  // Parallel to the roof the wind drops out: G' = 0.12 / 2 * 1.7 = 0.102 and S' = 0.68, times sin
  // 30, give 1.35 * 0.051 + 1.5 * 0.34 = 0.57885.
  EXPECT_NEAR(v2.SchubD, 0.57885, 1e-9);
  EXPECT_NEAR(v2.SchubK, 0.391, 1e-9);
  EXPECT_NEAR(v2.SogD, -1.5691654, 1e-6);
  EXPECT_NEAR(v2.SogK, -1.0166654, 1e-6);
  // With suction the dead load keeps factor 1 in the design value too, so both values are 0.102
  // sin 30 = 0.051.
  EXPECT_NEAR(v2.SogSchubD, 0.051, 1e-9);
  EXPECT_NEAR(v2.SogSchubK, 0.051, 1e-9);
}

TEST(CreateBereichePultdachAU, SamePatchesAsTheEuropeanBuilder) {
  // A fractional length and three different overhangs make a rounded length or two swapped
  // overhangs show up as moved corners.
  TDachGeometrie g = Building(0, 10000.5, 8000, 6000, 10);
  g.UeberhangOrt = 250;
  g.UeberhangTraufe = 300;
  g.UeberhangFirst = 200;
  TBereichList au, eu;
  CreateBereichePultdachAU(g, au, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
  CreateBereichePultdach(g, eu, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
  ASSERT_EQ(au.Count(), eu.Count());
  for (int i = 0; i < au.Count(); ++i) {
    const TPunktList& a = *au.GetItem(i).PunktList;
    const TPunktList& e = *eu.GetItem(i).PunktList;
    EXPECT_EQ(au.GetItem(i).Name, eu.GetItem(i).Name);
    ASSERT_EQ(a.Count(), e.Count());
    for (int c = 0; c < a.Count(); ++c) EXPECT_EQ(a.GetItem(c), e.GetItem(c)) << i << "/" << c;
  }
  // One corner written out: V1 starts at -(10000.5 + 500) / 2 + 850 and -4250 + 1050.5.
  EXPECT_EQ(au.GetItem(0).PunktList->GetItem(0).X, -5250.25 + 850);
  EXPECT_EQ(au.GetItem(0).PunktList->GetItem(0).Y, -4250 + 1050.05);
}

TEST(BereichsCreateAU, FormsWithoutCoefficientsAreRefused) {
  using Builder =
      void (*)(const TDachGeometrie&, TBereichList&, double, double, double, double, double, double, double);
  struct Case {
    Builder build;
    const char* message;
  };
  const Case cases[] = {
      {CreateBereicheTrogdachAU,
       "Für das Trogdach sind nach den australischen Regeln keine Außendruckbeiwerte festgelegt."},
      {CreateBereicheSatteldachAU,
       "Für das Satteldach sind nach den australischen Regeln keine Außendruckbeiwerte festgelegt."},
      {CreateBereicheWalmdachAU,
       "Für das Walmdach sind nach den australischen Regeln keine Außendruckbeiwerte festgelegt."},
      {CreateBereicheWalmflaecheAU,
       "Für die Walmfläche sind nach den australischen Regeln keine Außendruckbeiwerte festgelegt."},
  };
  for (const Case& c : cases) {
    TBereichList out;
    try {
      c.build(Building(2, 12000, 8000, 5000, 30, 45), out, 500, 0.5, 1.0, 1700, 0.12, 0.8, 0.0);
      ADD_FAILURE() << c.message;
    } catch (const EZoneInputError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Checked after the exception has been caught: a refused request must not leave part of its
    // records behind.
    EXPECT_EQ(out.Count(), 0);
  }
}

}  // namespace
}  // namespace statics
