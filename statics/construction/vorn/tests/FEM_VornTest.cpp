#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBModulList.h"
#include "statics/construction/vorn/FEM_Vorn.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/statics/HausTestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// ---- factors and small formulas -------------------------------------------------------------

struct FactorCase {
  int32_t k;
  double altitude;
  TLastfaktoren expected;
};

TEST(Lastfaktoren, TableOfTheFiveCombinations) {
  const FactorCase cases[] = {
      {1, 500, {1.0, 0.0, 0.0, 1.5}},     {2, 500, {1.35, 1.5, 0.9, 0.0}},
      {3, 500, {1.35, 0.75, 1.5, 0.0}},   {3, 1000, {1.35, 0.75, 1.5, 0.0}},
      {3, 1000.9, {1.35, 0.75, 1.5, 0.0}}, {3, 1001, {1.35, 1.05, 1.5, 0.0}},
      {4, 2000, {1.0, 0.0, 0.0, 1.0}},    {5, 2000, {1.0, 0.5, 1.0, 0.0}},
      {0, 500, {0, 0, 0, 0}},             {6, 500, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const TLastfaktoren f = GetLastfaktoren(c.k, c.altitude);
    EXPECT_EQ(c.expected.G, f.G) << c.k << " at " << c.altitude;
    EXPECT_EQ(c.expected.S, f.S) << c.k << " at " << c.altitude;
    EXPECT_EQ(c.expected.Wp, f.Wp) << c.k << " at " << c.altitude;
    EXPECT_EQ(c.expected.Ws, f.Ws) << c.k << " at " << c.altitude;
  }
}

TEST(SchienenProModul, ThreeRailsOnlyAbove750) {
  EXPECT_EQ(2, SchienenProModul(700));
  EXPECT_EQ(2, SchienenProModul(750));
  EXPECT_EQ(3, SchienenProModul(750.5));
  EXPECT_EQ(3, SchienenProModul(1000));
}

TEST(Haken, UtilisationsFromTheReactions) {
  EXPECT_NEAR(0.693242, HakenSchub(1.0, 1.0), 1e-6);  // √2 / 2.04
  const double schub = HakenSchub(1.0, 1.0);
  EXPECT_NEAR(0.480584, schub * schub, 1e-6);
  EXPECT_NEAR(1.0, HakenZug(-2.62), 1e-12);
  EXPECT_NEAR(0.5, HakenSchub(0.0, -1.02), 1e-12);
}

// ---- the five systems -----------------------------------------------------------------------

TEST(TFEMBemessung, SystemsByCombinationNumber) {
  TFEMBemessung fem(4);
  EXPECT_EQ(nullptr, fem.GetSystem(0));
  EXPECT_EQ(nullptr, fem.GetSystem(6));
  for (int32_t k = 1; k <= 5; ++k) {
    ASSERT_NE(nullptr, fem.GetSystem(k));
    EXPECT_FALSE(fem.GetSystem(k)->PlaneCheck);
    EXPECT_EQ(4, fem.GetSystem(k)->ElementsPerBar);
  }
}

TEST(TFEMBemessung, LoadSpanCarriesEachCombinationsFactors) {
  TFEMBemessung fem(4);
  // G -0.2, S -0.5, Wp -0.3, Ws 0.8 kN/m on 2 rails at 30°, 1200 m.
  fem.SetzeLastfaktoren(1200, 5, 4, -0.2, -0.5, -0.3, 0.8, 30, 2);
  const double c = std::cos(M_PI / 6);
  const double s = 0.5;
  const double qz[] = {(-0.2 * c + 1.5 * 0.8) / 2, (1.35 * -0.2 * c + 1.5 * -0.5 * c + 0.9 * -0.3) / 2,
                       (1.35 * -0.2 * c + 1.05 * -0.5 * c + 1.5 * -0.3) / 2, (-0.2 * c + 0.8) / 2,
                       (-0.2 * c + 0.5 * -0.5 * c - 0.3) / 2};
  const double qx[] = {-0.2 * s / 2, (1.35 * -0.2 + 1.5 * -0.5) * s / 2, (1.35 * -0.2 + 1.05 * -0.5) * s / 2,
                       -0.2 * s / 2, (-0.2 + 0.5 * -0.5) * s / 2};
  // Combination 3 worked by hand: (-0.233827 - 0.454663 - 0.45) / 2.
  EXPECT_NEAR(-0.569245, qz[2], 1e-6);
  for (int32_t k = 1; k <= 5; ++k) {
    const TFLast* load = fem.GetSystem(k)->GetFLast(0);
    ASSERT_NE(nullptr, load);
    EXPECT_DOUBLE_EQ(5, load->GetX());
    EXPECT_DOUBLE_EQ(4, load->GetX2());
    EXPECT_NEAR(qz[k - 1], load->QzStart(), 1e-12) << k;
    EXPECT_NEAR(qz[k - 1], load->QzEnd(), 1e-12) << k;
    EXPECT_NEAR(qx[k - 1], load->QxStart(), 1e-12) << k;
    EXPECT_EQ(0.0, load->QyStart());
  }
}

TEST(TFEMBemessung, BarCarriesTheRailSelfWeight) {
  TFEMBemessung fem(4);
  fem.AddSupport(true, true, 3, 0, 0, true, true, false, false);
  fem.AddSupport(false, true, 1, 0, 0, true, true, false, false);
  fem.AddBar(0, 1, 7e7, 6.5, 20, 30, 60, 0.01298, {}, {1});
  for (int32_t k = 1; k <= 5; ++k) {
    TStatikSystem& system = *fem.GetSystem(k);
    ASSERT_EQ(1, system.StabCount());
    const TStab& bar = *system.GetStab(0);
    EXPECT_EQ(7e7, bar.E());
    EXPECT_EQ(6.5, bar.It());
    EXPECT_EQ(20, bar.Iy());
    EXPECT_EQ(30, bar.Iz());
    EXPECT_EQ(TReleaseSet{1}, bar.EndReleases);
    EXPECT_TRUE(bar.StartReleases.empty());
    EXPECT_TRUE(system.GetLager(0)->FixX());
    EXPECT_FALSE(system.GetLager(1)->FixX());
    EXPECT_TRUE(system.GetLager(1)->FixZ());
    EXPECT_FALSE(system.GetLager(1)->FixRotY());
    const TFLast& load = *system.GetFLast(0);
    EXPECT_DOUBLE_EQ(3, load.GetX());
    EXPECT_DOUBLE_EQ(1, load.GetX2());
    EXPECT_NEAR(-0.01298 * 0.5, load.QzStart(), 1e-12);
    EXPECT_NEAR(-0.01298 * std::sqrt(3.0) / 2, load.QxEnd(), 1e-12);
  }
}

TEST(TFEMBemessung, SolveAllReportsACombinationThatCannotBeSolved) {
  TFEMBemessung fem(4);
  fem.AddSupport(true, true, 3, 0, 0, true, true, false, false);
  fem.AddSupport(true, true, 1, 0, 0, true, true, false, false);
  fem.AddBar(0, 1, 7e7, 6.5, 20, 30, 0, 0.01298, {}, {1});
  bool ok = true;
  std::string message;
  fem.SolveAll(ok, message);
  ASSERT_TRUE(ok) << message;
  // A load span that starts beyond the beam lies on no element: the
  // decomposition still succeeds, the solutions do not.
  fem.SetzeLastfaktoren(0, 5, 4, -0.2, -0.5, -0.3, 0.8, 0, 2);
  fem.SolveAll(ok, message);
  EXPECT_FALSE(ok);
  EXPECT_EQ(0u, message.rfind("irs", 0)) << message;
}

// ---- zones ---------------------------------------------------------------------------------------

TEST(PointInPolygon, EvenOddWithTheLowerAndLeftEdgesInside) {
  const std::vector<TGanzPunkt> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  struct Case {
    TGanzPunkt p;
    bool inside;
  } cases[] = {{{50, 50}, true},  {{0, 50}, true},    {{50, 0}, true},   {{100, 50}, false},
               {{50, 100}, false}, {{-1, 50}, false}, {{150, 50}, false}};
  for (const auto& c : cases) EXPECT_EQ(c.inside, PointInPolygon(c.p, square)) << c.p.X << "," << c.p.Y;
  // A triangle: the slanted edge is interpolated in floating point.
  const std::vector<TGanzPunkt> triangle{{0, 0}, {3, 0}, {0, 3}};
  EXPECT_TRUE(PointInPolygon({1, 1}, triangle));
  EXPECT_FALSE(PointInPolygon({2, 1}, triangle));  // on the slanted edge, x = 3 - 1
  EXPECT_FALSE(PointInPolygon({5, 5}, {}));
}

TEST(FindZoneOfPoint, ThreePassesThenNil) {
  TestPlan plan;
  TUniversalObject* links = plan.Zone(0, 0, 1000, 1000);
  SetBereichName(links, "V1");
  TUniversalObject* rechts = plan.Zone(1000.9, 0, 2000, 1000);  // corners truncate to 1000
  SetBereichName(rechts, "V2");
  struct Case {
    TGanzPunkt p;
    const TUniversalObject* zone;
  } cases[] = {
      {{500, 500}, links},
      {{1000, 500}, rechts},   // truncated corner: the left edge of V2
      {{-50, 1050}, links},    // second pass: (50, 950)
      {{2050, -50}, rechts},   // third pass: (1950, 50)
      {{2150, 500}, nullptr},  // out of reach of both shifts
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.zone, FindZoneOfPoint(c.p, static_cast<const TUniversalObject*>(plan))) << c.p.X << "," << c.p.Y;
  EXPECT_EQ(nullptr, FindZoneOfPoint({500, 500}, static_cast<const TUniversalList*>(nullptr)));
}

// ---- the column and the driver -------------------------------------------------------------------

// A Vorn configuration at pitch α on a house 6000 mm wide (beam offset
// 12000 m): portrait modules 1000 x 700 mm (V 1000, H 700, two rails), one
// zone over the whole face, a base rail with Iy 20 cm⁴ and Wy 10 cm³.
class VornDesign : public ::testing::Test {
 protected:
  explicit VornDesign(double pitch = 0) : haus_(HausMasse{.T = pitch, .G = pitch}) {}

  void SetUp() override {
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      shown_.push_back(text);
      return platform::ResultOK;
    });
    lasten_ = sections_.Add(nullptr, 80000, "Lasten");
    exponiert_ = sections_.Add(nullptr, 70000, "Exponiert");
    LastParameterList::SetSchneelast(lasten_, 1.0);
    LastParameterList::SetGeschwindigkeitsdruck(lasten_, 0.0);
    LastParameterList::SetGelaendehoehe(lasten_, 300);
    SetTopographieBeiwert(exponiert_, 1.0);
    TUniversalObject* modul = plan_.Modul(1000, 700);
    TModulListe::SetWeight(modul, 0);
    SetModulausrichtung(plan_, 0);
    plan_.Reihe({{500, 5000, 0}, {1200, 5000, 0}}, 700, 1000, 1, 0);
    TUniversalObject* rail = TBaseRails::NewItem(rails_);
    TBaseRails::SetStaticIy(rail, 20);
    TBaseRails::SetStaticIz(rail, 40);
    TBaseRails::SetStaticWy(rail, 10);
    TBaseRails::SetStaticWz(rail, 12);
    SetSchienenTyp(plan_, rail);
    zone_ = Zone("V1", 0, 0, 10000, 10000, 0.2, -1.0);
  }
  void TearDown() override { platform::SetMessageHandler(previous_); }

  TUniversalObject* Zone(const char* name, double x0, double y0, double x1, double y1, double cpeMax, double cpeMin) {
    TUniversalObject* zone = plan_.Zone(x0, y0, x1, y1);
    SetBereichName(zone, name);
    SetBereichCpeMax(zone, cpeMax);
    SetBereichCpeMin(zone, cpeMin);
    SetBereichWindDruck(zone, cpeMax);
    SetBereichWindSog(zone, cpeMin);
    return zone;
  }
  void Strand(double x, double yTop, double yEnd) { AddStrang(plan_.Schienen(), {x, yTop, 0}, {x, yEnd, 0}); }

  TRailColumnInput Input() const {
    TRailColumnInput in;
    in.B = 6000;
    in.CosA = 1;
    in.V = 1000;
    in.H = 700;
    in.Ct = 1;
    in.Q = 0.5;
    in.Rails = 2;
    in.Iy = 20;
    in.Iz = 40;
    in.Wy = 10;
    in.Wz = 12;
    in.Strands = plan_.Schienen();
    in.Zones = GetBereiche(plan_);
    return in;
  }

  TRailDesignResult Design() { return DesignRailSystemFEM(plan_, lasten_, haus_, exponiert_); }

  TestHaus haus_;
  TestPlan plan_;
  TUniversalList sections_;
  TBaseRails rails_;
  TUniversalObject* lasten_ = nullptr;
  TUniversalObject* exponiert_ = nullptr;
  TUniversalObject* zone_ = nullptr;
  std::vector<std::string> shown_;
  platform::MessageHandler previous_;
};

TEST_F(VornDesign, ColumnWithoutFlag5061HasTwoSupportsAndOneBar) {
  Strand(500, 5000, 4000);
  std::string message;
  auto fem = BuildRailColumn(Input(), 500, {5000}, message);
  ASSERT_TRUE(fem) << message;
  const TStatikSystem& system = *fem->GetSystem(3);
  ASSERT_EQ(2, system.LagerCount());
  ASSERT_EQ(1, system.StabCount());
  EXPECT_NEAR(12004.97, system.GetLager(0)->GetX(), 1e-9);  // 30 mm below the start
  EXPECT_NEAR(12003.94, system.GetLager(1)->GetX(), 1e-9);  // V + 60 mm below
  EXPECT_TRUE(system.GetLager(0)->FixX());
  EXPECT_TRUE(system.GetLager(1)->FixX());
  EXPECT_EQ(TReleaseSet{1}, system.GetStab(0)->EndReleases);
  // The load span runs from 60 mm to V + 60 mm below the start.
  EXPECT_NEAR(12004.94, system.GetFLast(0)->GetX(), 1e-9);
  EXPECT_NEAR(12003.94, system.GetFLast(0)->GetX2(), 1e-9);
}

TEST_F(VornDesign, ColumnWithFlag5061HasThreeSupportsAndTwoBars) {
  Strand(500, 5000, 4000);
  TRailColumnInput in = Input();
  in.TwoSupports = true;
  std::string message;
  auto fem = BuildRailColumn(in, 500, {5000}, message);
  ASSERT_TRUE(fem) << message;
  const TStatikSystem& system = *fem->GetSystem(1);
  ASSERT_EQ(3, system.LagerCount());
  ASSERT_EQ(2, system.StabCount());
  EXPECT_NEAR(12004.97, system.GetLager(0)->GetX(), 1e-9);
  EXPECT_NEAR(12004.47, system.GetLager(1)->GetX(), 1e-9);  // V/2 + 30 mm below
  EXPECT_NEAR(12003.94, system.GetLager(2)->GetX(), 1e-9);
  EXPECT_TRUE(system.GetLager(0)->FixX());
  EXPECT_FALSE(system.GetLager(1)->FixX());
  EXPECT_TRUE(system.GetLager(2)->FixX());
  EXPECT_EQ(TReleaseSet{1}, system.GetStab(0)->EndReleases);
  EXPECT_TRUE(system.GetStab(1)->EndReleases.empty());
}

TEST_F(VornDesign, ColumnsTakeStrandsWithinATenthOfAMillimetre) {
  Strand(500, 5000, 4000);
  Strand(500.0625, 3000, 2000);
  Strand(500.25, 3000, 2000);
  std::string message;
  // Column 500 takes the strands at 500 and 500.0625, not the one at 500.25.
  auto fem = BuildRailColumn(Input(), 500, {3000, 5000}, message);
  ASSERT_TRUE(fem) << message;
  EXPECT_EQ(3, fem->GetSystem(1)->LagerCount());
  // So does column 500.0625: starts closer than 0.1 mm are designed in both columns.
  auto near = BuildRailColumn(Input(), 500.0625, {3000, 5000}, message);
  ASSERT_TRUE(near) << message;
  EXPECT_EQ(3, near->GetSystem(1)->LagerCount());
  auto own = BuildRailColumn(Input(), 500.25, {3000, 5000}, message);
  ASSERT_TRUE(own) << message;
  EXPECT_EQ(2, own->GetSystem(1)->LagerCount());
  // The rows are walked from the top: the last support lies below the lower strand.
  EXPECT_NEAR(12001.94, fem->GetSystem(1)->GetLager(2)->GetX(), 1e-9);
}

// Wind line loads of a strand from its zones, read from combination 1
// (1.5 Ws on 2 rails) and combination 2 (0.9 Wp on 2 rails), without dead load
// and snow: w(c) = c · ct · q · V / 1000 = c · 0.5.
struct WindCase {
  const char* name;
  bool twoSupports;
  double yEnd;       // strand end: in V1 (y >= 4000) or V2 (below)
  double ws;         // expected suction line load
  double wp;         // expected pressure line load
};

TEST_F(VornDesign, WindFromTheZonesOfTheStrand) {
  // V1 over y 4000..10000: cpe +0.2 / -1.0; V2 below: cpe +0.6 / -2.0; V3 (same
  // name as V1, other values) is never reached.
  zone_->FreeAndRemove();
  Zone("V1", 0, 4000, 10000, 10000, 0.2, -1.0);
  Zone("V2", 0, 0, 10000, 4000, 0.6, -2.0);
  const WindCase cases[] = {
      {"both ends in V1", false, 4100, 0.5, -0.1},
      // Ends in V1 and V2: the larger pressure and the larger suction (V2).
      {"ends in two zones", false, 3900, 1.0, -0.3},
      // Flag 5061: the zone at V/2 + 30 mm below the start (V1) only raises.
      {"with the second support", true, 4100, 0.5, -0.1},
  };
  for (const auto& c : cases) {
    LoescheStraenge(plan_.Schienen());
    Strand(500, 5000, c.yEnd);
    TRailColumnInput in = Input();
    in.TwoSupports = c.twoSupports;
    std::string message;
    auto fem = BuildRailColumn(in, 500, {5000}, message);
    ASSERT_TRUE(fem) << c.name << ": " << message;
    EXPECT_NEAR(1.5 * c.ws / 2, fem->GetSystem(1)->GetFLast(0)->QzStart(), 1e-12) << c.name;
    EXPECT_NEAR(0.9 * c.wp / 2, fem->GetSystem(2)->GetFLast(0)->QzStart(), 1e-12) << c.name;
  }
}

TEST_F(VornDesign, SecondSupportInAStrongerZoneRaisesTheWind) {
  zone_->FreeAndRemove();
  Zone("V1", 0, 4600, 10000, 10000, 0.2, -1.0);
  Zone("V2", 0, 0, 10000, 4600, 0.6, -2.0);
  // Start and end in V1; the second support (V/2 + 30 mm below, y 4470) in V2.
  Strand(500, 5000, 4700);
  TRailColumnInput in = Input();
  in.TwoSupports = true;
  std::string message;
  auto fem = BuildRailColumn(in, 500, {5000}, message);
  ASSERT_TRUE(fem) << message;
  EXPECT_NEAR(1.5 * 1.0 / 2, fem->GetSystem(1)->GetFLast(0)->QzStart(), 1e-12);
  EXPECT_NEAR(0.9 * -0.3 / 2, fem->GetSystem(2)->GetFLast(0)->QzStart(), 1e-12);
}

TEST_F(VornDesign, SimpleSpanAgainstTheBeamFormulas) {
  // Two equal columns of one strand, flag 5061 off, pitch 0, snow 1 kN/m² only:
  // S = -0.7 kN/m, combination 2 gives 1.5 · 0.7 / 2 = 0.525 kN/m over the
  // lower 1.00 m of a 1.03 m span, plus the rail's 0.01298 kN/m.
  Strand(500, 5000, 4000);
  Strand(1500, 5000, 4000);
  SetNachgewiesen(plan_, 0);
  const TRailDesignResult result = Design();
  EXPECT_TRUE(result.Designed);
  EXPECT_TRUE(result.Proved) << result.Message;
  EXPECT_EQ(2, result.Columns);
  // Lower reaction 0.525 · 1 · 0.53 / 1.03 + 0.01298 · 1.03 / 2 = 0.276830 kN.
  EXPECT_NEAR(0.276830 / 2.62, GetBereichAuslastungHakenZug(zone_), 1e-6);
  EXPECT_NEAR(0.0, GetBereichAuslastungHakenSchub(zone_), 1e-9);
  EXPECT_NEAR(std::pow(0.276830 / 2.62, 2), GetBereichAuslastungHakenInteraktion(zone_), 1e-6);
  EXPECT_NEAR(0.276830 / 2.62, GetBereichAuslastungBefestiger(zone_), 1e-6);
  EXPECT_NEAR(0.276830 / 2.62, GetAuslastungBefestiger(plan_), 1e-6);
  // Largest field moment 0.071225 kNm at the middle node: σ = 100 / 10 · M.
  EXPECT_NEAR(0.71225 / 15.455, GetBereichAuslastungSpannungSchiene(zone_), 1e-5);
  EXPECT_NEAR(0.71225 / 15.455, GetAuslastungSpannungSchiene(plan_), 1e-5);
  // Deflection at the middle node 0.562034 mm (EI = 14 kNm²), over 1.03 m / 300.
  EXPECT_NEAR(0.163699, GetBereichAuslastungDurchbiegungSchiene(zone_), 1e-5);
  EXPECT_NEAR(0.163699, GetAuslastungDurchbiegungSchiene(plan_), 1e-5);
  EXPECT_TRUE(GetBereichFlag10119(zone_));
  EXPECT_EQ(2, GetNachgewiesen(plan_));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(VornDesign, AStrandOutsideEveryZoneLeavesTheConfigurationNotProved) {
  Strand(500, 5000, 4000);
  Strand(20000, 5000, 4000);  // 10 m beyond the zone
  SetNachgewiesen(plan_, 2);
  const TRailDesignResult result = Design();
  EXPECT_FALSE(result.Proved);
  EXPECT_EQ(fem_vorn::kBereichNichtGefunden, result.Message);
  EXPECT_EQ(0, GetNachgewiesen(plan_)) << "a design that stopped checked nothing further: not proved";
  ASSERT_EQ(1u, shown_.size());
  EXPECT_EQ(fem_vorn::kBereichNichtGefunden, shown_[0]);
  // The column designed before the failure keeps its results.
  EXPECT_GT(GetAuslastungDurchbiegungSchiene(plan_), 0.1);
}

TEST_F(VornDesign, AColumnThatCannotBeSolvedLeavesTheConfigurationNotProved) {
  // Two strands closer than 0.1 mm fall into both columns: two supports at one
  // place give a bar without length, which no system matrix can hold.
  Strand(500, 5000, 4000);
  Strand(500.0625, 5000, 4000);
  SetNachgewiesen(plan_, 2);
  const TRailDesignResult result = Design();
  EXPECT_EQ(2, result.Columns);
  EXPECT_FALSE(result.Proved);
  EXPECT_EQ("irsErrorSystemMatrix", result.Message);
  EXPECT_EQ(0, GetNachgewiesen(plan_));
  EXPECT_EQ(2u, shown_.size());
}

TEST_F(VornDesign, OverloadedRailFailsItsProof) {
  Strand(500, 5000, 4000);
  Strand(1500, 5000, 4000);
  LastParameterList::SetSchneelast(lasten_, 30.0);  // 30 times the load above
  Design();
  EXPECT_GT(GetBereichAuslastungDurchbiegungSchiene(zone_), 1.0);
  EXPECT_FALSE(GetBereichNachweisDurchbiegungSchiene(zone_));
  EXPECT_EQ(1, GetNachgewiesen(plan_));
}

TEST_F(VornDesign, MissingInputsDesignNothingAndWithdrawTheProof) {
  Strand(500, 5000, 4000);
  Strand(1500, 5000, 4000);
  SetNachgewiesen(plan_, 2);
  SetSchienenTyp(plan_, nullptr);
  const TRailDesignResult result = Design();
  EXPECT_FALSE(result.Designed);
  EXPECT_EQ(0, GetNachgewiesen(plan_));
  EXPECT_FALSE(GetBereichFlag10119(zone_));
  EXPECT_EQ(0.0, GetAuslastungSpannungSchiene(plan_));
  EXPECT_FALSE(DesignRailSystemFEM(nullptr, lasten_, haus_, exponiert_).Designed);
}

class VornDesignPitched : public VornDesign {
 protected:
  VornDesignPitched() : VornDesign(30) {}
};

TEST_F(VornDesignPitched, SlopeLoadGivesHookShear) {
  // At 30°: dead and snow loads act along the rail as well; the supports fixed
  // along the slope take it as shear.
  Strand(500, 5000, 4000);
  Strand(1500, 5000, 4000);
  const TRailDesignResult result = Design();
  ASSERT_TRUE(result.Proved) << result.Message;
  EXPECT_GT(GetBereichAuslastungHakenSchub(zone_), 0.0);
  // Along the slope, combination 2: 1.5 · 0.7 · sin 30° / 2 = 0.2625 kN/m over
  // the 1.00 m load span plus 0.01298 · sin 30° over the 1.03 m bar, all onto
  // the upper support (the bar's lower end is free along its axis).
  const double along = 0.2625 * 1.0 + 0.01298 * 0.5 * 1.03;
  EXPECT_NEAR(0.269185, along, 1e-6);
  EXPECT_NEAR(along / 2.04, GetBereichAuslastungHakenSchub(zone_), 1e-6);
}

}  // namespace
}  // namespace statics
