#include "statics/construction/Schienenstraenge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

void ExpectPunkt(const TPoint3D& ist, const TPoint3D& soll, const char* was) {
  EXPECT_NEAR(ist.X, soll.X, 1e-6) << was;
  EXPECT_NEAR(ist.Y, soll.Y, 1e-6) << was;
  EXPECT_NEAR(ist.Z, soll.Z, 1e-6) << was;
}

HausMasse Giebel(double neigung) {
  HausMasse m;
  m.T = neigung;
  m.G = neigung;
  return m;
}

// Portrait on rafters (case P2): two strands along the eave per row at the
// quarter points of V = 1700 (425 and 1275 below the modules' top edge), from
// 25 mm left of the first module to 25 mm right of the last.
TEST(Schienenstraenge, PortraitRowsGetTwoStrandsAlongTheEave) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  TestHaus haus(Giebel(30));
  const double c = std::cos(M_PI / 6);
  plan.Reihe({{0, 2000, 3000}, {1019, 2000, 3000}}, 1000, 1700, c, 0.5);
  TUniversalList* zweite = plan.Reihe({{-500, 0, 1000}, {519, 0, 1000}, {1538, 0, 1000}}, 1000, 1700, c, 0.5);
  SetProperty5066(zweite->At(2), true);  // the removed last module does not count
  TUniversalList* leer = plan.Reihe({{0, -3000, 0}}, 1000, 1700, c, 0.5);
  SetProperty5066(leer->At(0), true);

  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  TUniversalObject* s = plan.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 4);
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {-25, 2000 - 425 * c, 3000 - 212.5}, "a Anfang");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 0)), {2044, 2000 - 425 * c, 3000 - 212.5}, "a Ende");
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 1)), {-25, 2000 - 1275 * c, 3000 - 637.5}, "b Anfang");
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 2)), {-525, -425 * c, 1000 - 212.5}, "Reihe 2");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 3)), {1544, -1275 * c, 1000 - 637.5}, "Reihe 2 Ende");
}

// Landscape (case L2) with H = 1000 and no clamping distance: strands up the
// slope 250 and 750 right of the left edge, 25 mm beyond the top and bottom.
TEST(Schienenstraenge, LandscapeRowsGetTwoStrandsUpTheSlopeAtTheQuarterPoints) {
  TestPlan plan;
  plan.Modul(1000, 600);
  SetModulausrichtung(plan, 1);
  HausMasse m;
  m.Form = 0;  // cos 1, sin 0
  TestHaus haus(m);
  plan.Reihe({{0, 3000, 0}, {0, 2381, 0}}, 1000, 600, 1, 0);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  TUniversalObject* s = plan.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 2);
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {250, 3025, 0}, "a Anfang");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 0)), {250, 1756, 0}, "a Ende");
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 1)), {750, 3025, 0}, "b Anfang");
  // The clamping distance on the long side replaces the quarter points; 0.8 mm counts as none.
  TModulListe::SetKlemmenAbstandLang(plan.Modultyp(), 200);
  LoescheStraenge(s);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  EXPECT_EQ(GetStrangAnfang(GetStrang(s, 1)).X, 800.0);
  TModulListe::SetKlemmenAbstandLang(plan.Modultyp(), 0.8);
  LoescheStraenge(s);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  EXPECT_EQ(GetStrangAnfang(GetStrang(s, 0)).X, 250.0);
}

// Short-side clamping turns the landscape layout along the eave (case L1) and
// the portrait layout up the slope (case P1).
TEST(Schienenstraenge, ShortSideClampingTurnsTheStrands) {
  TestPlan plan;
  plan.Modul(1000, 600);
  TModulListe::SetShortSide(plan.Modultyp(), true);
  TModulListe::SetKlemmenAbstandKurz(plan.Modultyp(), 100);
  SetKlemmungKurzeSeite(plan, true);
  HausMasse m;
  m.Form = 0;
  TestHaus haus(m);
  plan.Reihe({{0, 3000, 0}}, 600, 1000, 1, 0);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);  // P1: H = 600, a = 100 right of the edge
  TUniversalObject* s = plan.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 2);
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {100, 3025, 0}, "P1");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 1)), {500, 3000 - 1000 - 25, 0}, "P1 b");
  SetModulausrichtung(plan, 1);  // L1: V = 600, a = 100 below the top edge, along the eave
  LoescheStraenge(s);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {-25, 2900, 0}, "L1");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 1)), {1025, 2500, 0}, "L1 b");
}

// Portrait on battens (case P3): 18 mm beyond the modules, each end moved
// along the slope onto the nearer batten line, the upper one on a tie.
// Gabled roof of 60°: batten lines at -160 - 200 i.
TEST(Schienenstraenge, BattenLayoutSnapsToTheNearerBattenLine) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  TestHaus haus(Giebel(60));
  SetLattenabstand(haus, 400);
  SetLattenbreite(haus, 40);
  SetBefestigungsart(haus, kBefestigungLatten);
  const double s60 = std::sin(M_PI / 3);
  plan.Reihe({{0, -847.5, 1000}}, 1000, 1700, 0.5, s60);
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  TUniversalObject* s = plan.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 2);
  // a: y0 = -1060, midway between -960 and -1160: up by 100 along y.
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {-18, -960, 1000 - 425 * s60 + 100 / 0.5 * s60}, "a");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 0)), {1018, -960, 1000 - 425 * s60 + 100 / 0.5 * s60}, "a Ende");
  // b: y0 = -1485, 75 above -1560 and 125 below -1360: down by 75.
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 1)), {-18, -1560, 1000 - 1275 * s60 - 75 / 0.5 * s60}, "b");
}

// Per-module layout (case L3): a strand along each module's top edge, one
// along the last module's bottom edge; strands on one line are joined and
// then trimmed by the clamping distance. The layout is the geometry of these
// modules on purlins whatever fastening variant the planner chose (10120):
// the variant decides how the strands are fastened, not where they run.
TEST(Schienenstraenge, PerModuleLayoutJoinsAndTrimsTheEdgeStrands) {
  for (const int32_t variante : {0, 1, 2}) {
    SCOPED_TRACE(variante);
    TestPlan plan;
    plan.Modul(1200, 600);
    SetModulausrichtung(plan, 1);
    WriteShortLongInt(plan, plan::kBefestigungsvariante, variante);
    TModulListe::SetFirstSolar(plan.Modultyp(), true);
    HausMasse m;
    m.Form = 0;
    TestHaus haus(m);
    SetUnterkonstruktion(haus, kUnterkonstruktionHolz);
    SetBefestigungsart(haus, kBefestigungPfetten);
    plan.Reihe({{0, 2000, 0}, {0, 1381, 0}}, 1200, 600, 1, 0);
    plan.Reihe({{1219, 2000, 0}, {1219, 1381, 0}}, 1200, 600, 1, 0);
    ErstelleSchienenstraenge(plan, haus, kLiniePendix);
    TUniversalObject* s = plan.Schienen();
    ASSERT_EQ(GetAnzahlStraenge(s), 3);
    const double y[] = {2025, 1400, 781};
    for (int i = 0; i < 3; ++i) {
      ExpectPunkt(GetStrangAnfang(GetStrang(s, i)), {0, y[i], 0}, "Anfang");
      ExpectPunkt(GetStrangEnde(GetStrang(s, i)), {2429, y[i], 0}, "Ende");
    }
    EXPECT_TRUE(GetMarkeOberkante(GetStrang(s, 0)));
    EXPECT_FALSE(GetMarkeUnterkante(GetStrang(s, 0)));
    EXPECT_FALSE(GetMarkeOberkante(GetStrang(s, 1)));
    EXPECT_TRUE(GetMarkeUnterkante(GetStrang(s, 2)));
  }
}

TEST(VerbindeSchienen, StrandsUpTheSlopeJoinEndToStartAndByOverlap) {
  TestPlan plan;
  plan.Modul(1000, 600);
  TestHaus haus(HausMasse{});
  TUniversalObject* s = plan.Schienen();
  AddStrang(s, {100, 3000, 10}, {100, 2000, 5});
  AddStrang(s, {100.05, 2000, 5}, {100, 1500, 2});     // continues the first
  AddStrang(s, {500, 3000, 0}, {500, 1000, 0});
  AddStrang(s, {500, 2500, 0}, {500, 800, 0});         // starts inside the third
  SetMarkeUnterkante(GetStrang(s, 2), true);
  SetMarkeUnterkante(GetStrang(s, 3), true);
  AddStrang(s, {900, 3000, 0}, {900, 2000, 0});
  AddStrang(s, {900, 1900, 0}, {900, 1000, 0});        // 100 mm apart: stays
  // A lower-edge strand and one that continues it without the mark stay
  // apart, each with its own mark, and so do differing upper-edge marks.
  AddStrang(s, {1300, 3000, 0}, {1300, 2000, 0});
  SetMarkeUnterkante(GetStrang(s, 6), true);
  AddStrang(s, {1300, 2000, 0}, {1300, 1000, 0});
  AddStrang(s, {1700, 3000, 0}, {1700, 2000, 0});
  AddStrang(s, {1700, 2500, 0}, {1700, 1000, 0});
  SetMarkeOberkante(GetStrang(s, 9), true);
  VerbindeSchienen(plan, haus);
  ASSERT_EQ(GetAnzahlStraenge(s), 8);
  ExpectPunkt(GetStrangEnde(GetStrang(s, 0)), {100, 1500, 2}, "joined end");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 1)), {500, 800, 0}, "overlap end");
  EXPECT_TRUE(GetMarkeUnterkante(GetStrang(s, 1)));
  EXPECT_FALSE(GetMarkeUnterkante(GetStrang(s, 2)));
  const bool unterkante[] = {true, false};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(GetMarkeUnterkante(GetStrang(s, 4 + i)), unterkante[i]) << i;
    ExpectPunkt(GetStrangAnfang(GetStrang(s, 4 + i)), {1300, i == 0 ? 3000.0 : 2000.0, 0}, "kept apart");
  }
  EXPECT_FALSE(GetMarkeOberkante(GetStrang(s, 6)));
  EXPECT_TRUE(GetMarkeOberkante(GetStrang(s, 7)));
}

// Three pieces of one line listed out of order: the lowest takes the middle
// one at its start (its start moves up to 2000), and only with that moved
// start does the top piece, listed before it, take it in turn; the top piece
// moves down to index 0.
TEST(VerbindeSchienen, PiecesJoinThroughEndsMovedByEarlierJoins) {
  TestPlan plan;
  plan.Modul(1000, 600);
  TestHaus haus(HausMasse{});
  TUniversalObject* s = plan.Schienen();
  AddStrang(s, {100, 1500, 0}, {100, 1000, 0});
  AddStrang(s, {100, 3000, 0}, {100, 2000, 0});
  AddStrang(s, {100, 2000, 0}, {100, 1500, 0});
  TUniversalObject* oben = GetStrang(s, 1);
  VerbindeSchienen(plan, haus);
  ASSERT_EQ(GetAnzahlStraenge(s), 1);
  EXPECT_EQ(oben, GetStrang(s, 0));
  ExpectPunkt(GetStrangAnfang(GetStrang(s, 0)), {100, 3000, 0}, "Anfang");
  ExpectPunkt(GetStrangEnde(GetStrang(s, 0)), {100, 1000, 0}, "Ende");
}

}  // namespace
}  // namespace statics
