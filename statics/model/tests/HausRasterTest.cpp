// The batten, purlin and rafter grids.
//
// The grid house: L = 10000, B = 6000, H = 8000, T = G = 60 degrees
// (cos 0.5), no overhangs; battens every 400 (step 200 in plan), 40 wide;
// purlins every 1000 (step 500), rafters every 800, members 100 wide.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "statics/model/HausParameterList.h"
#include "testing/statics/HausTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Purlin and rafter width are one property; the rafter width is written last.
struct Raster {
  double Lattenabstand = 400;
  double Lattenbreite = 40;
  double Pfettenabstand = 1000;
  double Pfettenbreite = 100;
  double Sparrenabstand = 800;
  double Sparrenbreite = 100;
};

class RasterHaus : public TestHaus {
 public:
  RasterHaus(int form, const Raster& r = {}, double neigung = 60) : TestHaus(Masse(form, neigung)) {
    SetLattenabstand(*this, r.Lattenabstand);
    SetLattenbreite(*this, r.Lattenbreite);
    SetPfettenabstand(*this, r.Pfettenabstand);
    SetPfettenbreite(*this, r.Pfettenbreite);
    SetSparrenabstand(*this, r.Sparrenabstand);
    SetSparrenbreite(*this, r.Sparrenbreite);
  }

 private:
  static HausMasse Masse(int form, double neigung) {
    HausMasse m;
    m.Form = form;
    m.T = neigung;
    m.G = neigung;
    return m;
  }
};

struct FormFall {
  int Form;
  int Latten;          // trunc((2 (D2.y - D1.y) - 40) / 200), form 1 without the 2, form 5 from D3 and D0
  double Restmass;     // frac((face depth - 40) / 200) * 200
  double ObersteLatte; // D3.y - R
  int Pfetten;         // trunc((U2.y - U1.y - 100) / 500) + 1
  double PfettenStart; // U3.y
  int Sparren;         // trunc((span - 80) / 800) + 1
  double ErsterSparren;// x0 + frac(span / 800) * 400
};

// Form 1: face depth 6000 (y -3000 .. 3000); forms 2 to 4: 3000 (to y 0); form 5:
// from the eave at y -5000 to the apex at g - L/2 = -2000, span 6000 across.
TEST(Raster, CountsRemaindersAndFirstLinesOfTheFiveForms) {
  const std::vector<FormFall> faelle{
      {kDachformPultdach, 29, 160, 2840, 12, 3000, 13, -4800},
      {kDachformTrogdach, 29, 160, -160, 6, 0, 13, -4800},
      {kDachformSatteldach, 29, 160, -160, 6, 0, 13, -4800},
      {kDachformWalmdach, 29, 160, -160, 6, 0, 13, -4800},
      // U2.y - U1.y = 2000 - 5000: the purlin count formula gives trunc(-6.2) + 1.
      {kDachformWalmflaeche, 29, 160, -2160, -5, -2000, 8, -2800},
  };
  for (const FormFall& f : faelle) {
    RasterHaus haus(f.Form);
    EXPECT_EQ(GetAnzahlLatten(haus), f.Latten) << f.Form;
    EXPECT_NEAR(GetLattenRestmass(haus), f.Restmass, 1e-6) << f.Form;
    EXPECT_NEAR(GetLatteUnterhalb(haus, f.ObersteLatte + 1), f.ObersteLatte, 1e-6) << f.Form;
    EXPECT_NEAR(GetLatteUnterhalb(haus, f.ObersteLatte), f.ObersteLatte - 200, 1e-6) << f.Form;
    EXPECT_EQ(GetAnzahlPfetten(haus), f.Pfetten) << f.Form;
    EXPECT_EQ(GetPfettenStartY(haus), f.PfettenStart) << f.Form;
    EXPECT_NEAR(GetPfetteUnterhalb(haus, f.PfettenStart + 1), f.PfettenStart, 1e-6) << f.Form;
    EXPECT_EQ(GetAnzahlSparren(haus), f.Sparren) << f.Form;
    EXPECT_NEAR(GetSparrenRestmass(haus), 200, 1e-9) << f.Form;
    EXPECT_NEAR(GetSparrenRechts(haus, f.ErsterSparren - 1), f.ErsterSparren, 1e-9) << f.Form;
    EXPECT_NEAR(GetSparrenRechts(haus, f.ErsterSparren), f.ErsterSparren + 800, 1e-9) << f.Form;
  }
}

TEST(Raster, WithoutARoofFormTheGridsAreEmpty) {
  RasterHaus haus(0);
  EXPECT_EQ(GetAnzahlLatten(haus), 0);
  EXPECT_EQ(GetLattenRestmass(haus), 0.0);
  EXPECT_EQ(GetAnzahlSparren(haus), 0);
  EXPECT_EQ(GetSparrenRestmass(haus), 0.0);
}

// Gabled roof: batten lines -160 - 200 i for i = 0 .. 28 (down to -5760).
TEST(Latten, SearchesOnTheGabledRoof) {
  RasterHaus haus(kDachformSatteldach);
  EXPECT_NEAR(GetLatteUnterhalb(haus, -1000), -1160, 1e-9);
  EXPECT_NEAR(GetLatteUnterhalb(haus, -160), -360, 1e-9);  // strictly below
  EXPECT_NEAR(GetLatteUnterhalb(haus, -5759), -5760, 1e-9);
  EXPECT_EQ(GetLatteUnterhalb(haus, -5761), kKeineLinie);   // past the last line
  // The roof height on the line below: D3.z - tan T * |y|.
  EXPECT_NEAR(GetLatteUnterhalbZ(haus, -1000), 8000 - std::sqrt(3.0) * 1160, 1e-6);
  EXPECT_EQ(GetLatteUnterhalbZ(haus, -5761), kKeineLinie);
  // The lowest line strictly above; the top line 0 is never the answer.
  EXPECT_NEAR(GetLatteOberhalb(haus, -1000), -960, 1e-9);
  EXPECT_NEAR(GetLatteOberhalb(haus, -400), -360, 1e-9);
  EXPECT_EQ(GetLatteOberhalb(haus, -160), -kKeineLinie);
  EXPECT_EQ(GetLatteOberhalb(haus, 500), -kKeineLinie);
}

// Purlin lines 0, -500, ..., -2500 (i = 0 .. 5); the eave corner D0.y = -3000.
TEST(Pfetten, SearchesOnTheGabledRoof) {
  RasterHaus haus(kDachformSatteldach);
  EXPECT_NEAR(GetPfetteUnterhalb(haus, -700), -1000, 1e-9);
  EXPECT_NEAR(GetPfetteUnterhalb(haus, -2499), -2500, 1e-9);
  EXPECT_EQ(GetPfetteUnterhalb(haus, -2501), 0.0);  // none below: 0
  EXPECT_NEAR(GetPfetteOberhalb(haus, -700), -500, 1e-9);
  EXPECT_NEAR(GetPfetteOberhalb(haus, -2900), -2500, 1e-9);
  // Line 6 lies at -3000, raised to the eave corner (also -3000).
  EXPECT_NEAR(GetPfetteOberhalb(haus, -3100), -3000, 1e-9);
  EXPECT_EQ(GetPfetteOberhalb(haus, 10), kKeineLinie);
}

TEST(Pfetten, LinesBelowTheEaveCornerAreRaisedToIt) {
  Raster r;
  r.Pfettenbreite = -1900;  // nP = trunc(4900 / 500) + 1 = 10: lines down to -4500
  r.Sparrenbreite = -1900;  // the same property
  RasterHaus haus(kDachformSatteldach, r);
  ASSERT_EQ(GetAnzahlPfetten(haus), 10);
  EXPECT_NEAR(GetPfetteOberhalb(haus, -3200), -3000, 1e-9);
}

// Rafters at -4800 + 800 i for i = 0 .. 12; the search to the left starts at i = 13 (5600).
TEST(Sparren, SearchesOnTheGabledRoof) {
  RasterHaus haus(kDachformSatteldach);
  EXPECT_NEAR(GetSparrenRechts(haus, 0), 800, 1e-9);
  EXPECT_NEAR(GetSparrenRechts(haus, -5000), -4800, 1e-9);
  EXPECT_EQ(GetSparrenRechts(haus, 4800), kKeineLinie);
  EXPECT_NEAR(GetSparrenLinks(haus, 0), -800, 1e-9);
  EXPECT_NEAR(GetSparrenLinks(haus, 6000), 5600, 1e-9);
  EXPECT_EQ(GetSparrenLinks(haus, -4700), -kKeineLinie);  // position 0 is not visited
}

// nS = trunc((10000 - 12000) / 1500) + 1 = 0: the walks start at position 0,
// -5000 + frac(10000 / 1500) * 750 = -4500, and stop at the first position past
// the roof's edges at -5000 and 5000.
TEST(Sparren, TheOpenWalkStopsOneRafterPastTheRoof) {
  Raster r;
  r.Sparrenabstand = 1500;
  r.Sparrenbreite = 12000;
  RasterHaus haus(kDachformSatteldach, r);
  ASSERT_EQ(GetAnzahlSparren(haus), 0);
  EXPECT_NEAR(GetSparrenRechts(haus, 100), 1500, 1e-9);
  EXPECT_NEAR(GetSparrenRechts(haus, 4800), 6000, 1e-9);
  EXPECT_EQ(GetSparrenRechts(haus, 7000), kKeineLinie);
  EXPECT_NEAR(GetSparrenLinks(haus, 0), -4500, 1e-9);  // the walk left starts at position 0
  EXPECT_NEAR(GetSparrenLinks(haus, -4600), -6000, 1e-9);
  EXPECT_EQ(GetSparrenLinks(haus, -7000), -kKeineLinie);
}

// Negative rafter spacing: nS = trunc(9920 / -8000) + 1 = 0 and the positions
// -4000 - 8000 i run away to the left, so nothing lies to the right of 0.
TEST(Sparren, APositionThatNoWalkReachesIsNotFound) {
  Raster r;
  r.Sparrenabstand = -8000;
  RasterHaus haus(kDachformSatteldach, r);
  ASSERT_EQ(GetAnzahlSparren(haus), 0);
  EXPECT_EQ(GetSparrenRechts(haus, 0), kKeineLinie);
  EXPECT_NEAR(GetSparrenLinks(haus, 0), -4000, 1e-9);
}

TEST(Latten, NegativeSpacingRunsTheLinesUpwards) {
  Raster r;
  r.Lattenabstand = -400;  // nL = trunc(5960 / -200) = -29; lines -160 + 200 i
  RasterHaus haus(kDachformSatteldach, r);
  ASSERT_EQ(GetAnzahlLatten(haus), -29);
  EXPECT_NEAR(GetLatteUnterhalb(haus, 0), -160, 1e-9);
  EXPECT_EQ(GetLatteUnterhalb(haus, -1000), kKeineLinie);
  EXPECT_EQ(GetLatteOberhalb(haus, -1000), -kKeineLinie);
}

TEST(Latten, AVerticalFaceHasNoLineBelowItsTop) {
  RasterHaus haus(kDachformSatteldach, {}, 90);  // cos 90 degrees is 6e-17: a step of 2.4e-14
  EXPECT_EQ(GetAnzahlLatten(haus), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(GetLatteUnterhalb(haus, -1000), kKeineLinie);
  EXPECT_EQ(GetLatteUnterhalb(haus, 1), 0.0);
}

// No spacing, pitch or position makes a search run without end; each call
// returns a line or the value for none.
TEST(Raster, HostileInputsEndEverySearch) {
  const std::vector<double> abstaende{0, -400, kNaN, kInf, -kInf, 1e300, 1e-300, -1e-300};
  const std::vector<double> neigungen{60, 0, 90, -30, 180, kNaN, 1e10};
  const std::vector<double> positionen{0, -1000, 1e6, -1e6, 1e308, -1e308, kNaN, kInf, -kInf};
  int aufrufe = 0;
  for (int form = 0; form <= 5; ++form) {
    for (double abstand : abstaende) {
      for (double neigung : neigungen) {
        Raster r{abstand, 40, abstand, 100, abstand, 80};
        RasterHaus haus(form, r, neigung);
        GetAnzahlLatten(haus);
        GetAnzahlPfetten(haus);
        GetAnzahlSparren(haus);
        for (double p : positionen) {
          GetLatteUnterhalb(haus, p);
          GetLatteUnterhalbZ(haus, p);
          GetLatteOberhalb(haus, p);
          GetPfetteUnterhalb(haus, p);
          GetPfetteOberhalb(haus, p);
          GetSparrenRechts(haus, p);
          GetSparrenLinks(haus, p);
          ++aufrufe;
        }
      }
    }
  }
  EXPECT_EQ(aufrufe, 6 * 8 * 7 * 9);
}

TEST(Raster, ZeroSpacingFindsNoLine) {
  Raster r{0, 40, 0, 100, 0, 80};
  RasterHaus haus(kDachformSatteldach, r);
  EXPECT_EQ(GetLatteUnterhalb(haus, -1000), kKeineLinie);
  EXPECT_EQ(GetLatteOberhalb(haus, -1000), -kKeineLinie);
  EXPECT_EQ(GetSparrenRechts(haus, 0), kKeineLinie);
  EXPECT_EQ(GetSparrenLinks(haus, 0), -kKeineLinie);
}

TEST(Raster, NotANumberPositionFindsNoLine) {
  RasterHaus haus(kDachformSatteldach);
  EXPECT_EQ(GetLatteUnterhalb(haus, kNaN), kKeineLinie);
  EXPECT_EQ(GetLatteOberhalb(haus, kNaN), -kKeineLinie);
  EXPECT_EQ(GetPfetteUnterhalb(haus, kNaN), 0.0);
  EXPECT_EQ(GetPfetteOberhalb(haus, kNaN), kKeineLinie);
  EXPECT_EQ(GetSparrenRechts(haus, kNaN), kKeineLinie);
  EXPECT_EQ(GetSparrenLinks(haus, kNaN), -kKeineLinie);
}

}  // namespace
}  // namespace statics
