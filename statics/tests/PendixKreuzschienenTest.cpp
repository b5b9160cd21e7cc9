#include "statics/PendixKreuzschienen.h"

#include <gtest/gtest.h>

#include <vector>

#include "statics/KonstruktionsGeometrie.h"
#include "statics/tests/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// A flat face keeps y and z of the hand-computed points simple.
HausMasse Flach() {
  HausMasse m;
  m.T = 0;
  m.G = 0;
  return m;
}

void Schiene(TestPlan& plan, TPoint3D a, TPoint3D b) { AddStrang(plan.Schienen(), a, b); }

struct Strecke {
  double x1, y1, x2, y2;
};

std::vector<Strecke> Kreuzschienen(TestPlan& plan) {
  std::vector<Strecke> r;
  TUniversalObject* holder = GetKreuzschienen(plan);
  for (int32_t i = 0; i < GetAnzahlStraenge(holder); ++i) {
    const TPoint3D a = GetStrangAnfang(GetStrang(holder, i)), b = GetStrangEnde(GetStrang(holder, i));
    r.push_back({a.X, a.Y, b.X, b.Y});
  }
  return r;
}

void ExpectStrecken(const std::vector<Strecke>& ist, const std::vector<Strecke>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < ist.size(); ++i) {
    EXPECT_NEAR(ist[i].x1, soll[i].x1, 1e-6) << i;
    EXPECT_NEAR(ist[i].y1, soll[i].y1, 1e-6) << i;
    EXPECT_NEAR(ist[i].x2, soll[i].x2, 1e-6) << i;
    EXPECT_NEAR(ist[i].y2, soll[i].y2, 1e-6) << i;
  }
}

TEST(PendixKreuzschienen, CountRule) {
  struct Fall {
    double extent, abstand, modul;
    int zuschlag, soll;
  };
  const Fall faelle[] = {
      {5000, 1000, 1000, 2, 6},   // ceil(5) + 1
      {4300, -1, 1000, 2, 6},     // trunc(4.3) + 2
      {4300, -1, 1000, 1, 5},     // layout A: trunc(4.3) + 1
      {10, -1, 1000, 1, 2},       // raised to 2
      {5000, 0, 1000, 2, 2},      // a zero spacing divides nothing
      {5000, -1, 0, 2, 2},        // no module extent
      {1e300, 1, 1000, 2, 100000} // bounded
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(KreuzschienenAnzahl(f.extent, f.abstand, f.modul, f.zuschlag), f.soll) << f.extent << " " << f.abstand;
  }
}

// Portrait modules (1000 along the eave, 1700 up the slope) on purlins: rails
// along the eave, cross rails up the slope at H/4 = 425 beyond the rails.
TEST(PendixKreuzschienen, LayoutBCandidatesExtrasAndJoins) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 1);
  TestHaus haus(Flach());
  SetSparrenbreite(haus, 400);
  Schiene(plan, {0, 2000, 0}, {5000, 2000, 0});
  Schiene(plan, {0, 1000, 0}, {5000, 1000, 0});
  Schiene(plan, {0, 4000, 0}, {2000, 4000, 0});  // short: last candidate 1030, e = 970
  Schiene(plan, {0, 3000, 0}, {2000, 3000, 0});
  Schiene(plan, {100, 6000, 0}, {900, 6000, 0});  // no candidate meets it
  Schiene(plan, {100, 5000, 0}, {900, 5000, 0});
  ErstelleKreuzschienen(plan, haus, 1000);
  // Count 6, step (5000 - 100) / 5 = 980: 50, 1030, 2010, 2990, 3970, 4950. The
  // second pair's rails at 50 and 1030 end 150 mm above the first pair's and join them.
  ExpectStrecken(Kreuzschienen(plan), {{50, 4425, 50, 575},
                                            {1030, 4425, 1030, 575},
                                            {2010, 2425, 2010, 575},
                                            {2990, 2425, 2990, 575},
                                            {3970, 2425, 3970, 575},
                                            {4950, 2425, 4950, 575},
                                            {1950, 4425, 1950, 2575},
                                            {150, 6425, 150, 4575},
                                            {850, 6425, 850, 4575}});
  // Running again gives the same strands.
  ErstelleKreuzschienen(plan, haus, 1000);
  EXPECT_EQ(Kreuzschienen(plan).size(), 9u);
}

TEST(PendixKreuzschienen, NarrowMembersKeepNeighbouringPairsApart) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetSchienenausrichtung(plan, 1);
  TestHaus haus(Flach());
  SetSparrenbreite(haus, 200);  // half 100 < the 150 mm gap
  Schiene(plan, {0, 2000, 0}, {5000, 2000, 0});
  Schiene(plan, {0, 1000, 0}, {5000, 1000, 0});
  Schiene(plan, {0, 4000, 0}, {5000, 4000, 0});
  Schiene(plan, {0, 3000, 0}, {5000, 3000, 0});
  ErstelleKreuzschienen(plan, haus, 1000);
  EXPECT_EQ(Kreuzschienen(plan).size(), 12u);
}

TEST(PendixKreuzschienen, PortraitOnRaftersLongSideHasNoCrossRails) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 0);
  TestHaus haus(Flach());
  Schiene(plan, {0, 2000, 0}, {5000, 2000, 0});
  Schiene(plan, {0, 1000, 0}, {5000, 1000, 0});
  ErstelleKreuzschienen(plan, haus, 1000);
  EXPECT_TRUE(Kreuzschienen(plan).empty());
}

// Landscape modules (1700 along the eave, 1000 up the slope) on rafters:
// rails up the slope, cross rails along the eave G/4 = 425 beyond the rails.
TEST(PendixKreuzschienen, LayoutAAlongTheEave) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 1);
  SetSchienenausrichtung(plan, 0);
  TestHaus haus(Flach());
  Schiene(plan, {425, 5000, 0}, {425, 0, 0});
  Schiene(plan, {1275, 5000, 0}, {1275, 0, 0});
  ErstelleKreuzschienen(plan, haus, -1);
  // E = 5000, count trunc(5000 / 1000) + 1 = 6, step 980 from the top.
  ExpectStrecken(Kreuzschienen(plan), {{0, 4950, 1700, 4950},
                                       {0, 3970, 1700, 3970},
                                       {0, 2990, 1700, 2990},
                                       {0, 2010, 1700, 2010},
                                       {0, 1030, 1700, 1030},
                                       {0, 50, 1700, 50}});
}

}  // namespace
}  // namespace statics
