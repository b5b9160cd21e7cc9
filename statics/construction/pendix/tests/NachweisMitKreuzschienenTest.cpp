// The proof of rails on cross rails at the spacing built: utilisations worked
// out by hand from the beam formulas (three spans: field 0.101, support
// -0.117, support force 1.2) at the distances between the connectors left on
// the rails and between the fasteners left on the cross rails.
#include "statics/construction/pendix/NachweisMitKreuzschienen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::TestPlan;

// Deflection (cm) of a span of l mm under q kN/m: 0.0099 q (l/10)^4 / 100 / 7000 / I.
double F(double q, double lMM, double i) { return 0.0099 * q * std::pow(lMM / 10.0, 4) / 100.0 / 7000.0 / i; }
// Tip deflection (cm) of a cantilever x cm beside a span a cm under q kN/m.
double Tip(double q, double x, double a, double i) {
  return q / 100.0 * x * (x * x * x / 8 + x * x * a / 6 - a * a * a / 24) / (7000.0 * i);
}

TUniversalObject* Profil(TUniversalList& artikel, double iz, double iy, double wz, double wy) {
  TUniversalObject* p = artikel.Add(nullptr, 20001, "Rail");
  article::WriteDouble(p, ArticleId::StaticIz, iz);
  article::WriteDouble(p, ArticleId::StaticIy, iy);
  article::WriteDouble(p, ArticleId::StaticWz, wz);
  article::WriteDouble(p, ArticleId::StaticWy, wy);
  return p;
}

// A small roof (flat in the plan: lengths on the roof are plan lengths) with
// modules 1650 mm long, one zone, two rails up the slope at x = 1000 and 2000
// from y = 3100 down to -100, and four cross rails along the eave at y = 2900,
// 1900, 900 and 100 from x = 500 to 3300 on rafters 800 mm apart. The
// construction left the fasteners at x = 800, 1600 and 3200 (the one at 2400
// thinned away): cross-rail spans of 800 and 1600 mm, although the rafters
// are 800 mm apart.
class NachweisMitKreuzschienenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_.Modul(1650, 990);
    SetSchienenTyp(plan_, Profil(artikel_, 5, 10, 2, 4));
    SetKreuzschienenTyp(plan_, Profil(artikel_, 20, 40, 4, 8));
    TUniversalObject* haken = artikel_.Add(nullptr, plan::kKindRoofHook, "RoofHook");
    article::WriteDouble(haken, ArticleId::StrainPressureSuctionParallelKN, 3.0);
    article::WriteDouble(haken, ArticleId::StrainPressureVerticalKN, 6.0);
    article::WriteDouble(haken, ArticleId::StrainSuctionVerticalKN, -4.0);
    SetRoofHook(plan_, haken);
    SetSchienenausrichtung(plan_, 0);
    zone_ = plan_.Zone(0, -1000, 4000, 4000);
    testing::Belaste(zone_, {.DruckD = 1.0, .SchubD = 0.5, .SogD = -0.5, .DruckK = 1.0, .SchubK = 0.4});
    for (auto setze : {SetBereichNachweisSchienenanschluss, SetBereichNachweisSpannungSchiene,
                       SetBereichNachweisDurchbiegungSchiene, SetBereichNachweisKragarmSchiene,
                       SetBereichNachweisBefestiger, SetBereichNachweisSpannungKreuzschiene,
                       SetBereichNachweisDurchbiegungKreuzschiene, SetBereichNachweisKragarmKreuzschiene}) {
      setze(zone_, true);
    }
    SetNachgewiesen(plan_, 2);
    // The connectors in the order the cross rails were laid: the lowest one
    // last, as an extra cross rail near the rail end is.
    for (double x : {1000.0, 2000.0}) Schiene(x, {2900, 1900, 100, 900});
    for (double y : {2900.0, 1900.0, 900.0, 100.0}) Kreuzschiene(y, {800, 1600, 3200});
  }

 public:
  TUniversalObject* Schiene(double x, const std::vector<double>& verbinder) {
    TUniversalObject* strang = AddStrang(GetSchienen(plan_), {x, 3100, 0}, {x, -100, 0});
    SetUeberstandAnfang(strang, 200);
    SetUeberstandEnde(strang, 200);
    for (double y : verbinder) THakenKoords::AddHakenKoord(*GetHakenKoords(strang), {x, y, 0});
    return strang;
  }
  TUniversalObject* Kreuzschiene(double y, const std::vector<double>& befestiger) {
    TUniversalObject* strang = AddStrang(GetKreuzschienen(plan_), {500, y, 0}, {3300, y, 0});
    SetUeberstandAnfang(strang, 300);
    SetUeberstandEnde(strang, 100);
    for (double x : befestiger) THakenKoords::AddHakenKoord(*GetHakenKoords(strang), {x, y, 0});
    return strang;
  }

 protected:
  TUniversalList artikel_;
  TestPlan plan_;
  TUniversalObject* zone_ = nullptr;
};

TEST_F(NachweisMitKreuzschienenTest, RailsAndCrossRailsAreProvedAtTheSpacingBuilt) {
  const TNachweisMitKreuzschienen n = NachweisMitKreuzschienen(plan_, nullptr);
  ASSERT_TRUE(n.RailsOnCrossRails);
  EXPECT_TRUE(n.SpansMeasured);
  ASSERT_EQ(n.Zonen.size(), 1u);
  const TZonenNachweisMitKreuzschienen& z = n.Zonen[0];

  // Rails: connectors at 2900, 1900, 900, 100 (sorted along the rail): three
  // spans, the longest 1000 mm. Rails up the slope bend under the normal loads only.
  EXPECT_DOUBLE_EQ(z.SchienenFeld, 1000);
  // Connection 1.2 x 1.0 m x (0.5 | 1.0 | -0.5) against 2.5 | 7.5 | -7.5: 0.6 / 2.5.
  EXPECT_NEAR(z.AuslastungAnschluss, 0.24, 1e-12);
  // |M| = 0.117 x 1.0² x 1.0 over Wy 4: 2.925 kN/cm².
  EXPECT_NEAR(z.AuslastungSpannungSchiene, 2.925 / 15.455, 1e-12);  // 0.189259
  // F(1.0, 1000, Iy 10) = 0.141429 cm against 1000 / 300 mm.
  EXPECT_NEAR(z.AuslastungDurchbiegungSchiene, F(1.0, 1000, 10) / (1.0 / 3), 1e-12);  // 0.424286
  // The 0.2 m overhangs: beside the 1000 mm span at the top (the larger tip), 800 mm at the foot.
  EXPECT_NEAR(z.AuslastungKragarmSchiene, std::fabs(Tip(1.0, 20, 100, 10)) / (20.0 / 150), 1e-12);  // 0.728571

  // Cross rails: each of the four carries its share of a rail 3200 mm long on
  // four cross rails, 800 mm, times 2 / 1650: f = 0.969697; the fasteners left
  // 1600 mm apart govern.
  const double f = 2.0 * 800.0 / 1650.0;
  EXPECT_NEAR(z.Lastanteil, f, 1e-12);
  EXPECT_DOUBLE_EQ(z.KreuzschienenFeld, 1600);
  // Hook: 1.2 x 1.6 x f x (0.5 | 1.0 | -0.5) = 0.930909 | 1.861818 | -0.930909 against 3 | 6 | -4.
  EXPECT_NEAR(z.AuslastungBefestiger, 1.2 * 1.6 * f / 6.0, 1e-12);  // 0.310303
  // Along the eave both directions bend: 0.117 x 2.56 x f x (1.0 over Wy 8 + 0.5 over Wz 4) x 100.
  EXPECT_NEAR(z.AuslastungSpannungKreuzschiene, 0.117 * 2.56 * f * (100.0 / 8 + 50.0 / 4) / 15.455,
              1e-12);  // 0.469821
  const double w = std::hypot(F(f, 1600, 40), F(0.4 * f, 1600, 20));
  EXPECT_NEAR(z.AuslastungDurchbiegungKreuzschiene, w / (1.6 / 3), 1e-12);  // 0.539531
  // The 0.3 m overhang beside 800 mm; the 0.1 m one counts nothing.
  EXPECT_NEAR(z.AuslastungKragarmKreuzschiene, std::fabs(Tip(1.0, 30, 80, 40)) / (30.0 / 150), 1e-12);  // 0.031920

  SchreibeNachweisMitKreuzschienen(plan_, nullptr);
  EXPECT_NEAR(GetBereichAuslastungSchienenanschluss(zone_), 0.24, 1e-12);
  EXPECT_NEAR(GetBereichAuslastungBefestiger(zone_), z.AuslastungBefestiger, 1e-15);
  EXPECT_NEAR(GetBereichAuslastungDurchbiegungKreuzschiene(zone_), z.AuslastungDurchbiegungKreuzschiene, 1e-15);
  EXPECT_NEAR(GetAuslastungBefestiger(plan_), z.AuslastungBefestiger, 1e-15);
  EXPECT_NEAR(GetAuslastungSpannungSchiene(plan_), z.AuslastungSpannungSchiene, 1e-15);
  EXPECT_NEAR(GetAuslastungSpannungKreuzschiene(plan_), z.AuslastungSpannungKreuzschiene, 1e-15);
  EXPECT_NEAR(GetAuslastungKragarmSchiene(plan_), z.AuslastungKragarmSchiene, 1e-15);
  EXPECT_NEAR(GetAuslastungKragarmKreuzschiene(plan_), z.AuslastungKragarmKreuzschiene, 1e-15);
  EXPECT_EQ(GetNachgewiesen(plan_), 2);
}

// What the construction may have built differently from what was listed; each
// withdraws the proof, a failing check clears its zone flag.
struct GebautAnders {
  const char* name;
  std::function<void(NachweisMitKreuzschienenTest&, TestPlan&)> baue;
  int32_t nachgewiesen;
  bool (*flagge)(const TUniversalObject*);
};

class NachweisMitKreuzschienenAbweichungTest : public NachweisMitKreuzschienenTest,
                                               public ::testing::WithParamInterface<GebautAnders> {};

TEST_P(NachweisMitKreuzschienenAbweichungTest, WhatIsBuiltDecidesTheProof) {
  GetParam().baue(*this, plan_);
  SchreibeNachweisMitKreuzschienen(plan_, nullptr);
  EXPECT_EQ(GetNachgewiesen(plan_), GetParam().nachgewiesen);
  if (GetParam().flagge) EXPECT_FALSE(GetParam().flagge(zone_));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NachweisMitKreuzschienenAbweichungTest,
    ::testing::Values(
        GebautAnders{"as_listed", [](auto&, TestPlan&) {}, 2, nullptr},
        // Two cross rails left out under a third rail: one span of 2000 mm,
        // F(1.0, 2000, 10) = 2.262857 cm against 0.666667 cm (3.39).
        GebautAnders{"a_longer_rail_span",
                     [](auto& t, TestPlan&) { t.Schiene(3000, {2900, 900}); }, 0,
                     GetBereichNachweisDurchbiegungSchiene},
        GebautAnders{"a_rail_on_one_cross_rail", [](auto& t, TestPlan&) { t.Schiene(3000, {1900}); }, 0,
                     GetBereichNachweisKragarmSchiene},
        GebautAnders{"a_cross_rail_on_one_fastener", [](auto& t, TestPlan&) { t.Kreuzschiene(500, {1600}); }, 0,
                     GetBereichNachweisKragarmKreuzschiene},
        GebautAnders{"no_cross_rails_laid",
                     [](auto&, TestPlan& p) { LoescheStraenge(GetKreuzschienen(p)); }, 0, nullptr}),
    [](const ::testing::TestParamInfo<GebautAnders>& info) { return info.param.name; });

}  // namespace
}  // namespace statics
