#include "statics/construction/pendix/PendixPavrocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tests/TestSupport.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

const double kCos30 = std::cos(M_PI / 6);

HausMasse Dach30() {
  HausMasse m;
  m.T = 30;
  return m;
}

TEST(SchnittRechteck, IntersectionOrZeros) {
  struct Fall {
    TGanzRechteck a, b;
    bool soll;
    TGanzRechteck ergebnis;
  };
  const Fall faelle[] = {
      {{0, 0, 10, 10}, {5, 3, 20, 8}, true, {5, 3, 10, 8}},
      {{5, 3, 20, 8}, {0, 0, 10, 10}, true, {5, 3, 10, 8}},     // either order
      {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}},       // inside
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},   // touching along x
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 0, 0}},   // touching along y
      {{0, 0, 10, 10}, {-5, -5, -1, -1}, false, {0, 0, 0, 0}},  // apart
  };
  for (const Fall& f : faelle) {
    TGanzRechteck r{9, 9, 9, 9};
    EXPECT_EQ(SchnittRechteck(r, f.a, f.b), f.soll);
    EXPECT_EQ(r.Left, f.ergebnis.Left);
    EXPECT_EQ(r.Top, f.ergebnis.Top);
    EXPECT_EQ(r.Right, f.ergebnis.Right);
    EXPECT_EQ(r.Bottom, f.ergebnis.Bottom);
  }
}

// Two rails along the eave (bands 20·cos = 17.3 below them) and four cross
// rails up the slope (bands 20 to their right): at x 1000.6 over both rails,
// at 3000 up to y 1500 only (below the upper rail's band), at 4990 over both
// (its band overlaps the rails' ends by 10), at 5000 touching the rails' ends.
class Pavrocks : public ::testing::TestWithParam<int> {};

TEST_P(Pavrocks, OneConnectorPerCrossingAtTheBandCorner) {
  const int o = GetParam();
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, o);
  TestHaus haus(Dach30());
  TUniversalObject* r0 = AddStrang(plan.Schienen(), {0, 2000, 5000}, {5000, 2000, 5000});
  TUniversalObject* r1 = AddStrang(plan.Schienen(), {0, 1000, 4000}, {5000, 1000, 4000});
  THakenKoords::AddHakenKoord(*GetHakenKoords(r0), {7, 7, 7});  // kept: the list is not emptied
  TUniversalObject* kreuz = GetKreuzschienen(plan);
  AddStrang(kreuz, {1000.6, 2500, 6000}, {1000.6, 500, 3000});
  AddStrang(kreuz, {3000, 1500, 6100}, {3000, 500, 3100});
  AddStrang(kreuz, {4990, 2500, 6200}, {4990, 500, 3200});
  AddStrang(kreuz, {5000, 2500, 6300}, {5000, 500, 3300});
  ErstellePavrocks(plan, haus);

  const int32_t oben = static_cast<int32_t>(std::trunc(2000 - 20 * kCos30));  // 1982
  const int32_t unten = static_cast<int32_t>(std::trunc(1000 - 20 * kCos30));  // 982
  struct Soll {
    TUniversalObject* schiene;
    int index;
    double x, y, zQuer, zSchiene;
  };
  const Soll soll[] = {
      {r0, 1, 1000, double(oben), 6000, 5000}, {r0, 2, 4990, double(oben), 6200, 5000},
      {r1, 0, 1000, double(unten), 6000, 4000}, {r1, 1, 3000, double(unten), 6100, 4000},
      {r1, 2, 4990, double(unten), 6200, 4000},
  };
  ASSERT_EQ(GetHakenKoords(r0)->Count(), 3);
  ASSERT_EQ(GetHakenKoords(r1)->Count(), 3);
  for (const Soll& s : soll) {
    const TPoint3D p = GetKoordP1(GetHakenKoords(s.schiene)->At(s.index));
    EXPECT_EQ(p.X, s.x);
    EXPECT_EQ(p.Y, s.y);
    EXPECT_EQ(p.Z, o == 0 ? s.zSchiene : s.zQuer);
  }
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Anlegen von Pavrocks f\xFCr jeden Schienenstrang bei \xDC"
            "berschneidung mit den Kreuzschienen\r\n"
            "Schienenstrang 1: 3 Pavrocks\r\n"
            "Schienenstrang 2: 3 Pavrocks\r\n");
  DeleteCalcLog(true);
}

INSTANTIATE_TEST_SUITE_P(Ausrichtung, Pavrocks, ::testing::Values(0, 1));

// Member width 60 (h = 30) on a 30° face. A cross rail from y 3000 to 500
// whose only connector lies at y 2500: top = 2500 + 30 cos, so d1 = 500 - 30 cos
// and the upper end moves down the slope by d1 - 30; bottom = 2500 - 30 cos,
// d2 = 2000 - 30 cos, and the lower end moves up by d2 - 30.
TEST(KuerzeKreuzschienen, TrimsVerticalCrossRailsToTheirOutermostHold) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  TestHaus haus(Dach30());
  SetSparrenbreite(haus, 60);
  TUniversalObject* schiene = AddStrang(plan.Schienen(), {0, 2500, 5000}, {5000, 2500, 5000});
  THakenKoords::AddHakenKoord(*GetHakenKoords(schiene), {1000, 2500, 5000});
  THakenKoords::AddHakenKoord(*GetHakenKoords(schiene), {998.5, 1000, 5000});  // beside the cross rail
  THakenKoords::AddHakenKoord(*GetHakenKoords(schiene), {1000, 3100, 5000});   // above it
  TUniversalObject* kreuz = GetKreuzschienen(plan);
  TUniversalObject* k = AddStrang(kreuz, {1000, 3000, 6000}, {1000, 500, 4000});
  // With own fasteners at 2000 and 1000 only: both ends move by 600 - 30.
  TUniversalObject* eigen = AddStrang(kreuz, {2000, 2600, 6000}, {2000, 400, 4000});
  THakenKoords::AddHakenKoord(*GetHakenKoords(eigen), {2000, 2000, 0});
  THakenKoords::AddHakenKoord(*GetHakenKoords(eigen), {2000, 1000, 0});
  TUniversalObject* frei = AddStrang(kreuz, {3000, 2600, 6000}, {3000, 400, 4000});   // nothing holds it
  TUniversalObject* quer = AddStrang(kreuz, {0, 2000, 5000}, {5000, 2000, 5000});     // horizontal
  THakenKoords::AddHakenKoord(*GetHakenKoords(quer), {2500, 2000, 5000});
  KuerzeKreuzschienen(plan, haus);

  const double c = kCos30, s = 0.5;
  const double d1 = 500 - 30 * c, d2 = 2000 - 30 * c;
  auto expectPunkt = [](const TPoint3D& ist, const TPoint3D& soll) {
    EXPECT_NEAR(ist.X, soll.X, 1e-9);
    EXPECT_NEAR(ist.Y, soll.Y, 1e-9);
    EXPECT_NEAR(ist.Z, soll.Z, 1e-9);
  };
  expectPunkt(GetStrangAnfang(k), {1000, 3000 - c * (d1 - 30), 6000 - s * (d1 - 30)});
  expectPunkt(GetStrangEnde(k), {1000, 500 + c * (d2 - 30), 4000 + s * (d2 - 30)});
  expectPunkt(GetStrangAnfang(eigen), {2000, 2600 - c * 570, 6000 - s * 570});
  expectPunkt(GetStrangEnde(eigen), {2000, 400 + c * 570, 4000 + s * 570});
  expectPunkt(GetStrangAnfang(frei), {3000, 2600, 6000});
  expectPunkt(GetStrangEnde(frei), {3000, 400, 4000});
  expectPunkt(GetStrangAnfang(quer), {0, 2000, 5000});
  expectPunkt(GetStrangEnde(quer), {5000, 2000, 5000});
}

TEST(KuerzeKreuzschienen, FirstSolarCaseTrimsNothing) {
  TestPlan plan;
  TModulListe::SetFirstSolar(plan.Modul(2000, 1000), true);
  TestHaus haus(Dach30());
  SetBefestigungsart(haus, 1);
  SetSparrenbreite(haus, 60);
  TUniversalObject* k = AddStrang(GetKreuzschienen(plan), {1000, 3000, 6000}, {1000, 500, 4000});
  THakenKoords::AddHakenKoord(*GetHakenKoords(k), {1000, 2000, 0});
  KuerzeKreuzschienen(plan, haus);
  EXPECT_EQ(GetStrangAnfang(k).Y, 3000);
  EXPECT_EQ(GetStrangEnde(k).Y, 500);
}

}  // namespace
}  // namespace statics
