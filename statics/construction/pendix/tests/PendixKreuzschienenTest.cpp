#include "statics/construction/pendix/PendixKreuzschienen.h"

#include <gtest/gtest.h>

#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/construction/pendix/PendixBefestiger.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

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

// The cantilever proof forces an extra cross rail at a rail end whose
// overhang is below 400 mm but too long for the zone. Rails of the second
// pair run from 800 to 3200: the candidates 1030, 2010 and 2990 leave
// a = 230 and e = 210. With spacing 1000 (a = 100 cm), I = 1 cm^4 and the
// characteristic load 1.0: |u| / w = 1.5 * |X^3/8 + X^2 a/6 - a^3/24| / 7000,
// 6.71 for X = 23 cm and 7.11 for X = 21 cm; both fail. The first pair's
// overhangs of 50 mm stay at or below 0.1 m and prove nothing.
TEST(PendixKreuzschienen, CantileverFailureAddsTheEndCrossRail) {
  struct Fall {
    const char* name;
    double lastLinks, lastRechts;
    bool mitSchiene;
    std::vector<double> extras;
  };
  const Fall faelle[] = {
      {"start zone loaded", 1.0, 0.0, true, {850}},
      {"end zone loaded", 0.0, 1.0, true, {3150}},
      {"both loaded", 1.0, 1.0, true, {850, 3150}},
      {"no loads", 0.0, 0.0, true, {}},
      {"no rail article", 1.0, 1.0, false, {}},
  };
  for (const Fall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    SetModulausrichtung(plan, 0);
    SetSchienenausrichtung(plan, 1);
    TestHaus haus(Flach());
    SetSparrenbreite(haus, 200);  // the pairs' cross rails stay apart
    if (f.mitSchiene) {
      TUniversalList artikel;
      TUniversalObject* schiene = artikel.Add(nullptr, 20001, "Rail");
      article::WriteDouble(schiene, ArticleId::StaticIy, 1.0);
      article::WriteDouble(schiene, ArticleId::StaticWy, 5.0);
      article::WriteDouble(schiene, ArticleId::StaticWz, 5.0);
      SetSchienenTyp(plan, schiene);
    }
    SetBereichDruckK(plan.Zone(0, 0, 2000, 10000), f.lastLinks);
    SetBereichDruckK(plan.Zone(2000, 0, 6000, 10000), f.lastRechts);
    Schiene(plan, {0, 2000, 0}, {5000, 2000, 0});
    Schiene(plan, {0, 1000, 0}, {5000, 1000, 0});
    Schiene(plan, {800, 4000, 0}, {3200, 4000, 0});
    Schiene(plan, {800, 3000, 0}, {3200, 3000, 0});
    ErstelleKreuzschienen(plan, haus, 1000);
    std::vector<Strecke> soll;
    for (double x : {50, 1030, 2010, 2990, 3970, 4950}) soll.push_back({x, 2425, x, 575});
    for (double x : {1030, 2010, 2990}) soll.push_back({x, 4425, x, 2575});
    for (double x : f.extras) soll.push_back({x, 4425, x, 2575});
    SCOPED_TRACE(f.name);
    ExpectStrecken(Kreuzschienen(plan), soll);
  }
}

// Layout B' of landscape modules marked FirstSolar on purlins. Field 0..6040,
// margin 2000 / 50 = 40, count trunc(6040 / 2000) + 2 = 5, step 6000 / 4 =
// 1500: candidates 40, 1540, 3040, 4540 and 6040 (the last on the field's
// edge). Rails at y 3750, 2250, 1750 and 250 (the last marked as lower edge)
// give the pairs (0,1), (1,2) and (2,3); cross rails run from v.P1.y to
// w.P1.y - 20. The short third pair (2000..4100) meets only 3040 and gets one
// extra cross rail at each end, without inset. The overlapping cross rails of
// one x are then joined into one.
TEST(PendixKreuzschienen, FirstSolarLayoutPairsUnmarkedRailsAndJoinsOverlaps) {
  TestPlan plan;
  TUniversalObject* modul = plan.Modul(2000, 1000);
  TModulListe::SetFirstSolar(modul, true);
  SetModulausrichtung(plan, 1);
  SetSchienenausrichtung(plan, 1);
  HausMasse m = Flach();
  m.Form = kDachformPultdach;  // purlins at y = B/2 - i * spacing
  TestHaus haus(m);
  SetBefestigungsart(haus, 1);
  SetPfettenabstand(haus, 1000);
  plan.Reihe({{0, 4000, 0}, {2020, 4000, 0}, {4040, 4000, 0}}, 2000, 1000, 1, 0);
  Schiene(plan, {-25, 3750, 0}, {6065, 3750, 0});
  Schiene(plan, {-25, 2250, 0}, {6065, 2250, 0});
  Schiene(plan, {2000, 1750, 0}, {4100, 1750, 0});
  AddStrang(plan.Schienen(), {2000, 250, 0}, {4100, 250, 0});
  SetMarkeUnterkante(GetStrang(plan.Schienen(), 3), true);
  ErstelleKreuzschienen(plan, haus, -1);
  ExpectStrecken(Kreuzschienen(plan), {{40, 3750, 40, 1730},
                                       {1540, 3750, 1540, 1730},
                                       {3040, 3750, 3040, 230},
                                       {4540, 3750, 4540, 1730},
                                       {6040, 3750, 6040, 1730},
                                       {2000, 1750, 2000, 230},
                                       {4100, 1750, 4100, 230}});

  // The fasteners of this case go on the cross rails, at the purlins
  // y = 3000 - 1000 i strictly inside each cross rail.
  ASSERT_GE(GetAnzahlPfetten(haus), 3);
  ErstelleBefestiger(plan, haus, 0);
  const std::vector<std::vector<double>> sollY = {
      {3000, 2000}, {3000, 2000}, {3000, 2000, 1000}, {3000, 2000}, {3000, 2000}, {1000}, {1000}};
  TUniversalObject* holder = GetKreuzschienen(plan);
  for (int32_t i = 0; i < GetAnzahlStraenge(holder); ++i) {
    const TUniversalList* haken = GetHakenKoords(GetStrang(holder, i));
    ASSERT_EQ(haken->Count(), static_cast<int32_t>(sollY[i].size())) << i;
    for (int32_t k = 0; k < haken->Count(); ++k) EXPECT_NEAR(GetKoordP1(haken->At(k)).Y, sollY[i][k], 1e-6) << i;
  }
  for (int32_t i = 0; i < GetAnzahlStraenge(plan.Schienen()); ++i) {
    EXPECT_EQ(GetHakenKoords(GetStrang(plan.Schienen(), i))->Count(), 0) << i;
  }
}

}  // namespace
}  // namespace statics
