/*
 * Checks the geometry helpers that turn a house and a plan into roof pitch, module grid, row and
 * column counts, roof-face limits and joined cross rails. TestHaus supplies the house from a
 * HausMasse, while TestPlan supplies the module, the field, the module rows and the strands. The
 * expected numbers build on each other: module extents give the grid, and the grid with field size
 * and pitch gives what fits. Many cases sit just on either side of a limit, so a changed rounding
 * or comparison shows at once.
 */
#include "statics/model/KonstruktionsGeometrie.h"

#include <gtest/gtest.h>

#include <cmath>

#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

TEST(NeigungTest, FacePitchByRoofForm) {
  struct Fall {
    int Form;
    double Cos;
    double Sin;
  };
  for (const Fall& f : {Fall{kDachformSatteldach, std::cos(M_PI / 6), 0.5}, Fall{kDachformWalmdach, std::cos(M_PI / 6), 0.5},
                        Fall{kDachformWalmflaeche, 0.5, std::sin(M_PI / 3)}, Fall{0, 1.0, 0.0}}) {
    HausMasse m;
    m.Form = f.Form;
    // The two angles differ so that each form proves which one it follows: 30 degrees for
    // Satteldach and Walmdach, 60 for Walmflaeche. Form 0 matches none of them and counts as flat,
    // with cosine 1 and sine 0.
    m.T = 30;
    m.G = 60;
    TestHaus haus(m);
    double c = 0;
    double s = 0;
    GetNeigungCosSin(nullptr, haus, c, s);
    EXPECT_NEAR(c, f.Cos, 1e-12) << f.Form;
    EXPECT_NEAR(s, f.Sin, 1e-12) << f.Form;
    EXPECT_NEAR(GetNeigungCos(nullptr, haus), f.Cos, 1e-12);
    EXPECT_NEAR(GetNeigungKomponenten(nullptr, haus).Tan, f.Sin / f.Cos, 1e-12);
  }
}

TEST(ModulMasse, ExtentsFollowTheOrientationAndAreMinusOneWithoutModule) {
  TestPlan plan;
  EXPECT_EQ(GetModulMassHorizontal(plan), -1.0);
  EXPECT_EQ(GetModulMassVertikal(plan), -1.0);
  plan.Modul(1700, 1000);
  EXPECT_EQ(GetModulMassHorizontal(plan), 1000.0);
  EXPECT_EQ(GetModulMassVertikal(plan), 1700.0);
  SetModulausrichtung(plan, 1);
  EXPECT_EQ(GetModulMassHorizontal(plan), 1700.0);
  EXPECT_EQ(GetModulMassVertikal(plan), 1000.0);
}

// The extent is rounded before the allowance is added: 1000.5 becomes 1000, plus 5 is 1005,
// whereas rounding 1005.5 would give 1006. Likewise 1001.5 becomes 1002 and then 1007. System two
// raises the allowances from 5 and 10 to 7 and 13.
TEST(ModulMasse, RasterRoundsHalvesToEvenAndWidensForSystemTwo) {
  TestPlan plan;
  plan.Modul(1700, 1000.5);
  EXPECT_EQ(GetModulRaster(plan).Rand, 1005);
  EXPECT_EQ(GetModulRaster(plan).Innen, 1010);
  TModulListe::SetWidth(plan.Modultyp(), 1001.5);
  EXPECT_EQ(GetModulRaster(plan).Rand, 1007);
  plan->SetShortSmallInt(2, plan::kBefestigungssystem);
  EXPECT_EQ(GetModulRaster(plan).Rand, 1009);
  EXPECT_EQ(GetModulRaster(plan).Innen, 1015);
}

TEST(VornRaster, ColumnsFitTheFieldWidth) {
  // H = 1000: widths 1015, 2020, 3030, 4040 for one to four columns.
  TestPlan plan;
  plan.Modul(1700, 1000);
  struct Fall {
    double Breite;
    int32_t Spalten;
  };
  // The field width is compared after rounding, so 4039.6 counts as 4040 and holds four columns,
  // while 4039 holds three. The corners are passed with the larger X first, so the width must not
  // depend on their order.
  for (const Fall& f : {Fall{1014, 0}, Fall{1015, 1}, Fall{2019, 1}, Fall{2020, 2}, Fall{4039.6, 4}, Fall{4039, 3}}) {
    plan.Feld({f.Breite + 100, 0, 0}, {100, 5000, 0});
    EXPECT_EQ(ZaehleVornSpalten(plan, kLinieVorn), f.Spalten) << f.Breite;
  }
  EXPECT_EQ(ZaehleVornSpalten(plan, kLiniePendix), 0);
}

TEST(VornRaster, RowsFitTheFieldDepthAlongTheSlope) {
  // V = 1700, batten width 50: depth 1760 n + 365 along the slope; cos 30°.
  TestPlan plan;
  plan.Modul(1700, 1000);
  HausMasse m;
  m.T = 30;
  TestHaus haus(m);
  SetLattenbreite(haus, 50);
  struct Fall {
    double Tiefe;
    int32_t Reihen;
  };
  // The plan depth is divided by cos 30°: 3365 gives 3885.6, enough for the 3885 of two rows, and
  // 3364 gives 3884.4, which is not. Unlike the column width, the result is not rounded up: 1840
  // gives 2124.6 and misses the 2125 of one row.
  for (const Fall& f : {Fall{3365, 2}, Fall{3364, 1}, Fall{1841, 1}, Fall{1840, 0}}) {
    plan.Feld({0, 200, 0}, {3000, 200 + f.Tiefe, 0});
    EXPECT_EQ(ZaehleVornReihen(plan, haus, kLinieVorn), f.Reihen) << f.Tiefe;
  }
  EXPECT_EQ(ZaehleVornReihen(plan, haus, kLinieQuarn), 0);
}

TEST(VornRaster, AModuleWithoutExtentFitsNothing) {
  TestPlan plan;
  TestHaus haus(HausMasse{});
  plan.Feld({0, 0, 0}, {9000, 9000, 0});
  EXPECT_EQ(ZaehleVornSpalten(plan, kLinieVorn), 0);
  EXPECT_EQ(ZaehleVornReihen(plan, haus, kLinieVorn), 0);
}

TEST(Dachbereich, HippedMainFaceIsBoundedByItsHipsAndHeights) {
  // c0 (-5000,-3000,5000), c1 (5000,-3000,5000), c2 (2000,0,8000), c3 (-2000,0,8000).
  HausMasse m;
  m.Form = kDachformWalmdach;
  TestHaus haus(m);
  struct Fall {
    TPoint3D P;
    bool Drin;
  };
  // The hips are tested in plan and the height separately, so a point need not lie on the roof
  // plane. At Y = -1000 the hips stand at X = ±3000, which shuts out ±4500; at Y = -2600 the limit
  // is 4600 and 4500 is inside. The point (-4000,-2000,5000) lies on both the hip and the lower
  // height, so limits are inclusive.
  for (const Fall& f : {Fall{{0, -1000, 6000}, true}, Fall{{-4500, -1000, 6000}, false},
                        Fall{{4500, -1000, 6000}, false}, Fall{{4500, -2600, 6000}, true},
                        Fall{{-4000, -2000, 5000}, true}, Fall{{0, -1000, 4999}, false},
                        Fall{{0, -1000, 8001}, false}, Fall{{5001, -2900, 6000}, false}}) {
    EXPECT_EQ(IstImDachbereich(nullptr, f.P, haus), f.Drin) << f.P.X << " " << f.P.Y << " " << f.P.Z;
  }
  m.Form = kDachformSatteldach;
  TestHaus sattel(m);
  // A gable roof has no such limits here: even a point far outside and below the ground is
  // accepted.
  EXPECT_TRUE(IstImDachbereich(nullptr, {99999, 99999, -5}, sattel));
}

TEST(Dachbereich, HipEndFaceIsTheTriangleUnderTheApex) {
  // c0 (3000,-5000,5000), c3 (0,-2000,8000), c4 (-3000,-5000,5000).
  HausMasse m;
  m.Form = kDachformWalmflaeche;
  TestHaus haus(m);
  // The half width shrinks toward the apex: 1000 at Y = -3000, 2600 at Y = -4600 and 2900 at Y =
  // -4900.
  EXPECT_TRUE(IstImDachbereich(nullptr, {0, -3000, 6000}, haus));
  EXPECT_FALSE(IstImDachbereich(nullptr, {-2500, -3000, 6000}, haus));
  EXPECT_TRUE(IstImDachbereich(nullptr, {2500, -4600, 6000}, haus));
  EXPECT_FALSE(IstImDachbereich(nullptr, {3100, -4900, 6000}, haus));
}

TEST(ModulReihe, ScansSkipRemovedModules) {
  TestPlan plan;
  TUniversalList* reihe = plan.Reihe({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}, 1000, 1700, 1, 0);
  SetProperty5066(reihe->At(0), true);
  SetProperty5066(reihe->At(3), true);
  EXPECT_EQ(ZaehleGueltigeModule(reihe), 2);
  EXPECT_EQ(ErstesGueltigesModul(reihe), 1);
  EXPECT_EQ(LetztesGueltigesModul(reihe), 2);
  SetProperty5066(reihe->At(1), true);
  SetProperty5066(reihe->At(2), true);
  // With every module removed, first and last both return 0, which is also a valid index. Only the
  // count tells the two situations apart.
  EXPECT_EQ(ZaehleGueltigeModule(reihe), 0);
  EXPECT_EQ(ErstesGueltigesModul(reihe), 0);
  EXPECT_EQ(LetztesGueltigesModul(reihe), 0);
}

TEST(Kreuzschienen, StrandsThatMeetOnOneLineAreJoinedEitherWay) {
  // Both insertion orders are run because the later strand may extend the earlier one at its end
  // or at its start. The gaps are 19 mm and 10 mm, and the 0.5 mm offset in Y still counts as one
  // line.
  for (bool umgekehrt : {false, true}) {
    TestPlan plan;
    TUniversalObject* kreuz = GetKreuzschienen(plan);
    if (umgekehrt) AddStrang(kreuz, {1010, 0, 0}, {2000, 0, 0});
    AddStrang(kreuz, {0, 0.5, 0}, {1000, 0.5, 0});
    if (!umgekehrt) AddStrang(kreuz, {1019, 0, 0}, {2000, 0, 0});
    AddStrang(kreuz, {0, 500, 0}, {900, 500, 0});   // another line
    AddStrang(kreuz, {1030, 0, 0}, {1500, 0, 0});   // 20 mm beyond: stays (start within the joined one)
    VerbindeKreuzschienen(plan);
    // Four strands go in and three remain; the joined one keeps index 0 and the others move up.
    ASSERT_EQ(GetAnzahlStraenge(kreuz), 3) << umgekehrt;
    const TUniversalObject* joined = GetStrang(kreuz, 0);
    EXPECT_EQ(GetStrangAnfang(joined).X, 0.0);
    EXPECT_EQ(GetStrangEnde(joined).X, 2000.0);
    EXPECT_EQ(GetStrangAnfang(GetStrang(kreuz, 1)).Y, 500.0);
  }
}

}  // namespace
}  // namespace statics
