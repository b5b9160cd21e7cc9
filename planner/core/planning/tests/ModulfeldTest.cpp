// The layout of one module field: counts, gaps, centring, the four row
// layouts, dead areas, hip lines and the Vorn modules between rails.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planner/core/planning/Modulfeld.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {
namespace {

using testing::Dach;
using testing::Rad;
using testing::TestProjekt;

// Lays out field 0 of the project as the chain does.
void Verlege(TestProjekt& p, int32_t linie = 0) {
  SetzeArbeitsfeld(p.plan, 0);
  VerlegeModulfeld(p.Dienste(), p.plan, p.haus, 0, linie);
}

struct RasterFall {
  std::string name;
  int ausrichtung;
  bool kurzeSeite;
  double laenge;           // along the eave
  std::vector<int32_t> reihen;  // modules per row, in row order
  double ersterX;          // first module's X from x_min
  double ersterAbOben;     // first module's distance below the upper edge, along the slope
};

class ModulrasterTest : public ::testing::TestWithParam<RasterFall> {};

// Module 1000 x 1650 (portrait: 1000 along the eave, 1650 up the slope) on a
// field 3319 mm up the slope: exactly two rows with one gap, no spare.
TEST_P(ModulrasterTest, FitsCountsAndPlacesTheFirstModule) {
  const RasterFall& f = GetParam();
  TestProjekt p;
  p.Modultyp(f.ausrichtung == 0 ? 1650 : 1000, f.ausrichtung == 0 ? 1000 : 1650, f.ausrichtung, f.kurzeSeite);
  const double xMin = -4000;
  p.Feld(xMin, 2000, f.laenge, 3319);
  Verlege(p);

  ASSERT_EQ(p.Reihenlaengen(), f.reihen);
  EXPECT_TRUE(p.meldungen.Shown().empty());
  const cad::TPoint3D m = p.P1(0, 0);
  EXPECT_NEAR(m.X, xMin + f.ersterX, 1e-9);
  EXPECT_NEAR(m.Y, 2000 - f.ersterAbOben * p.cosA, 1e-9);
  EXPECT_NEAR(m.Z, 5000 - f.ersterAbOben * p.sinA, 1e-9);
  // The second corner lies one module along the eave and down the slope.
  const cad::TPoint3D m2 = statics::GetKoordP2(p.ModulIn(0, 0));
  EXPECT_NEAR(m2.X - m.X, 1000, 1e-9);
  EXPECT_NEAR(m.Y - m2.Y, 1650 * p.cosA, 1e-9);
  EXPECT_NEAR(m.Z - m2.Z, 1650 * p.sinA, 1e-9);
  for (int32_t r = 0; r < p.AnzahlReihen(); ++r) {
    for (int32_t i = 0; i < p.Reihe(r)->Count(); ++i) EXPECT_EQ(GetModulfeldNummer(p.ModulIn(r, i)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    VierLayouts, ModulrasterTest,
    ::testing::Values(
        // Portrait: 3 x 1000 + 2 x 19 + 50 = 3088 along the eave.
        RasterFall{"HochkantZeilenEntlangDerTraufe", 0, false, 3088, {3, 3}, 25, 0},
        RasterFall{"HochkantKurzeSeiteSpaltenHangaufwaerts", 0, true, 3088, {2, 2, 2}, 0, 25},
        // One mm short: two columns, the spare 3087 - 2069 split on both sides.
        RasterFall{"EinMillimeterZuKurzZweiSpaltenMittig", 0, false, 3087, {2, 2}, 25 + 1018.0 / 2, 0}),
    [](const auto& info) { return info.param.name; });

// Landscape: the module's length runs along the eave and the 50 mm go up the
// slope; rows run up the slope without short-side clamping, along it with.
TEST(ModulrasterQuer, RowsFollowTheShortSideClamping) {
  for (bool kurz : {false, true}) {
    TestProjekt p;
    p.Modultyp(1650, 1000, 1, kurz);  // MH 1650, MV 1000
    p.Feld(0, 0, 2 * 1650 + 19, 2 * 1000 + 19 + 50);
    Verlege(p);
    if (kurz) {
      EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2, 2}));
      EXPECT_NEAR(p.P1(0, 1).X - p.P1(0, 0).X, 1650 + 19, 1e-9);
      EXPECT_NEAR(p.P1(0, 0).X, 25, 1e-9);
    } else {
      EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2, 2}));
      EXPECT_NEAR(p.P1(0, 1).X, p.P1(0, 0).X, 1e-9);
      EXPECT_NEAR(p.P1(0, 0).Y - p.P1(0, 1).Y, (1000 + 19) * p.cosA, 1e-9);
      EXPECT_NEAR(p.P1(0, 0).X, 0, 1e-9);
    }
  }
}

TEST(ModulrasterZuKlein, InformsAndLaysNothing) {
  TestProjekt p;
  p.Modultyp(1650, 1000);
  p.Feld(0, 0, 1049, 3319);  // one module needs 1000 + 50
  Verlege(p);
  EXPECT_EQ(p.AnzahlReihen(), 0);
  ASSERT_EQ(p.meldungen.Shown().size(), 1u);
  const Message& m = p.meldungen.Shown()[0];
  EXPECT_EQ(m.Kind, platform::DialogType::Information);
  EXPECT_EQ(m.Buttons, unsigned{platform::ButtonOK});
  EXPECT_EQ(m.Instruction, "Maße zu gering");
  EXPECT_EQ(m.Text, "Das entstehende Modulfeld ist zu klein, um Module zu verlegen.");
}

// A module size no catalogue holds would ask for billions of modules.
TEST(ModulrasterZuKlein, AbsurdModuleSizeLaysNothingAndReturns) {
  TestProjekt p;
  p.Modultyp(0.001, 0.001);
  p.Feld(0, 0, 10000, 10000);
  Verlege(p);
  EXPECT_EQ(p.AnzahlReihen(), 0);
}

// ---- Dead areas ---------------------------------------------------------------------------

struct ToterFall {
  std::string name;
  double neigung;
  int art;
  cad::TPoint3D a, b;  // the dead area's corners
  bool erwartet;
};

class ModulImToterBereichTest : public ::testing::TestWithParam<ToterFall> {};

// The module: P1 = (0, 0), 1000 along the eave and 1650 up the slope.
TEST_P(ModulImToterBereichTest, OverlapNeedsAPositiveArea) {
  const ToterFall& f = GetParam();
  TUniversalList tote;
  statics::AddToterBereich(tote, f.a, f.b, f.art);
  EXPECT_EQ(ModulImToterBereich(&tote, {0, 0, 0}, 0, f.neigung, 1000, 1650), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ModulImToterBereichTest,
    ::testing::Values(
        ToterFall{"BeruehrtRechts", 0, 4, {1000, 500, 0}, {1500, -500, 0}, false},
        ToterFall{"EinMillimeterUeberlappung", 0, 4, {999, 500, 0}, {1500, -500, 0}, true},
        ToterFall{"BeruehrtOben", 0, 2, {0, 500, 0}, {1000, 0, 0}, false},
        ToterFall{"ArtFuenfZaehltNicht", 0, 5, {0, 500, 0}, {1000, -500, 0}, false},
        // Kind 1 divides Y by cos 60 = 0.5: the module reaches -1650 * 0.5 / 0.5 = -1650,
        // the area's -900 becomes -1800 and its -850 -1700: no overlap.
        ToterFall{"ArtEinsTeiltDurchCos", 60, 1, {0, -850, 0}, {1000, -900, 0}, false},
        // Kind 2 does not divide: the module ends at -825, the area starts at -800.
        ToterFall{"ArtZweiTeiltNicht", 60, 2, {0, -800, 0}, {1000, -900, 0}, true},
        // Pitch 90 (a house without roof form): Y / cos(90) lies far beyond any
        // integer; the comparison still holds in double.
        ToterFall{"Neigung90Ueberdeckt", 90, 1, {0, 100, 0}, {1000, -100, 0}, true},
        ToterFall{"Neigung90Oberhalb", 90, 3, {0, 100, 0}, {1000, 10, 0}, false}),
    [](const auto& info) { return info.param.name; });

TEST(ModulrasterToterBereich, ADeadAreaSplitsTheLineIntoTwoRowsOfTheField) {
  TestProjekt p;
  p.Modultyp(1650, 1000);
  // Five columns: 5000 + 4 x 19 + 50 = 5126; one row.
  p.Feld(0, 0, 5126, 1650);
  // Over the third module (x 25 + 2 x 1019 = 2063 to 3063).
  p.ToterBereich({2100, 100, 0}, {2900, -3000, 0}, 4);
  SetzeArbeitsfeld(p.plan, 0);
  VerlegeModulfeld(p.Dienste(), p.plan, p.haus, 3, 0);
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2, 2}));
  EXPECT_NEAR(p.P1(1, 0).X, 25 + 3 * 1019, 1e-9);
  EXPECT_EQ(GetModulfeldNummer(p.ModulIn(0, 0)), 3);
  EXPECT_EQ(GetModulfeldNummer(p.ModulIn(1, 1)), 3);
}

// ---- Hip lines ------------------------------------------------------------------------------

// Hipped main face, L 12000, B 10000, pitch 45 (eave and gable): the face runs
// from X -6000 to 6000 at the eave (Y -5000) and from -1000 to 1000 at the
// ridge (Y 0). Portrait modules 1000 x 1000 in one row along the eave close
// under the ridge: the left hip cuts the modules at its left end.
TEST(SchneideModuleAnGraten, ModuleCutByTheLeftHipGoesWithEveryModuleToItsLeft) {
  Dach d;
  d.Form = statics::kDachformWalmdach;
  d.Neigung = 45;
  TestProjekt p(d);
  p.Modultyp(1000, 1000);
  statics::SetGiebelwinkel(p.haus, 45);
  // A row at Y from -1500 down to -1500 - 1000 cos 45 (about -2207): there the
  // left hip runs from X about -3207 to -2500, the right one from 2500 to 3207.
  const double y = -1500;
  p.ReiheMit({{-5500, y, 0}, {-3300, y, 0}, {-1800, y, 0}, {1000, y, 0}, {3000, y, 0}, {4200, y, 0}}, 1000, 1000,
             0);
  SchneideModuleAnGraten(p.plan, p.haus, p.sinA, 45, 1000, p.cosA, 1000);
  // -5500 lies wholly beyond the hip (no sample in it) but goes with -3300,
  // which the left hip cuts; 3000, cut by the right hip, takes 4200 with it.
  ASSERT_EQ(p.AnzahlReihen(), 1);
  ASSERT_EQ(p.Reihe(0)->Count(), 2);
  EXPECT_NEAR(p.P1(0, 0).X, -1800, 1e-9);
  EXPECT_NEAR(p.P1(0, 1).X, 1000, 1e-9);
}

TEST(SchneideModuleAnGraten, ARowCutAwayEntirelyIsRemoved) {
  Dach d;
  d.Form = statics::kDachformWalmdach;
  d.Neigung = 45;
  TestProjekt p(d);
  p.Modultyp(1000, 1000);
  p.ReiheMit({{-1000, -1500, 0}}, 1000, 1000, 0);
  p.ReiheMit({{-3300, -1500, 0}}, 1000, 1000, 0);
  SchneideModuleAnGraten(p.plan, p.haus, p.sinA, 45, 1000, p.cosA, 1000);
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{1}));
}

// Hip end face (form 5), B 10000, L 12000, pitch 45: the face runs from
// (-5000, -6000) and (5000, -6000) at the eave to its apex (0, -1000). One
// module per row: rows 1 and 3 are cut by the hips, rows 0, 2 and 4 are not.
// In landscape a row cut away takes every row before it (its module lay left
// of the middle) or after it (right of the middle) along.
TEST(SchneideModuleAnGraten, HipEndInLandscapeTakesTheOuterRowsAlong) {
  for (int ausrichtung : {1, 0}) {
    Dach d;
    d.Form = statics::kDachformWalmflaeche;
    d.Neigung = 45;
    TestProjekt p(d);
    p.Modultyp(1000, 1000, ausrichtung);
    for (const cad::TPoint3D& m : {cad::TPoint3D{-4900, -1500, 0}, cad::TPoint3D{-3000, -3000, 0},
                                   cad::TPoint3D{-500, -5000, 0}, cad::TPoint3D{2500, -3000, 0},
                                   cad::TPoint3D{4000, -1500, 0}}) {
      p.ReiheMit({m}, 1000, 1000, 0);
    }
    SchneideModuleAnGraten(p.plan, p.haus, p.sinA, 45, 1000, p.cosA, 1000);
    std::vector<double> uebrig;
    for (int32_t r = 0; r < p.AnzahlReihen(); ++r) uebrig.push_back(p.P1(r, 0).X);
    if (ausrichtung == 1) {
      EXPECT_EQ(uebrig, (std::vector<double>{-500}));
    } else {
      EXPECT_EQ(uebrig, (std::vector<double>{-4900, -500, 4000}));
    }
  }
}

// ---- Vorn: modules between the rails ------------------------------------------------------------

class VornModuleTest : public ::testing::TestWithParam<double> {};

TEST_P(VornModuleTest, PairsInsideTheWindowCarryOneModule) {
  const double abstand = GetParam();
  TestProjekt p;
  p.Modultyp(1700, 1000, 0, false, false);  // MH 1000: window [894, 1011]
  TUniversalObject* schienen = statics::GetSchienen(p.plan);
  for (int i = 0; i < 3; ++i) {
    statics::AddStrang(schienen, {i * abstand, 1000, 4000}, {i * abstand, -800, 3000});
  }
  VerlegeModulfeld(p.Dienste(), p.plan, p.haus, 0, 2);
  if (abstand > 1011) {
    EXPECT_EQ(p.AnzahlReihen(), 0);
    return;
  }
  ASSERT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2}));
  EXPECT_NEAR(p.P1(0, 0).X, 0, 1e-9);
  EXPECT_NEAR(p.P1(0, 1).X, abstand + 52.5 + 5, 1e-9);
  // Tilted by asin(13 / (1700 + 60)) against the 30 degree face, 60 mm before the rail start.
  const double b = Rad(30) - std::asin(13.0 / 1760.0);
  EXPECT_NEAR(p.P1(0, 0).Y, 1000 - 60 * std::cos(b), 1e-9);
  EXPECT_NEAR(p.P1(0, 0).Z, 4000 - 60 * std::sin(b), 1e-9);
  const cad::TPoint3D m2 = statics::GetKoordP2(p.ModulIn(0, 0));
  EXPECT_NEAR(m2.Y, p.P1(0, 0).Y - 1700 * std::cos(b), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Abstaende, VornModuleTest, ::testing::Values(1010.0, 1012.0));

}  // namespace
}  // namespace planner::planning
