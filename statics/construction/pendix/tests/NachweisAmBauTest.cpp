// The proof of rails on fasteners at the spans built: utilisations worked out
// by hand from the beam formulas (three spans: field 0.101, support -0.117,
// support force 1.2) at the distances between the fasteners left on the strands.
#include "statics/construction/pendix/NachweisAmBau.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::TestPlan;

// The zone's loads, and what the enumeration proved before the construction.
void Bewiesen(TUniversalObject* zone, const testing::ZonenLasten& l) {
  testing::Belaste(zone, l);
  for (auto setze : {SetBereichNachweisBefestiger, SetBereichNachweisSpannungSchiene,
                     SetBereichNachweisDurchbiegungSchiene, SetBereichNachweisKragarmSchiene}) {
    setze(zone, true);
  }
}

// A configuration with rails on fasteners: rail (Iz, Iy cm⁴; Wz, Wy cm³) and hook (kN).
class NachweisAmBauTest : public ::testing::Test {
 protected:
  void Artikel(double iz, double iy, double wz, double wy, double druck = 6.0) {
    TUniversalObject* schiene = artikel_.Add(nullptr, 20001, "Rail");
    article::WriteDouble(schiene, ArticleId::StaticIz, iz);
    article::WriteDouble(schiene, ArticleId::StaticIy, iy);
    article::WriteDouble(schiene, ArticleId::StaticWz, wz);
    article::WriteDouble(schiene, ArticleId::StaticWy, wy);
    SetSchienenTyp(plan_, schiene);
    TUniversalObject* haken = artikel_.Add(nullptr, plan::kKindRoofHook, "RoofHook");
    article::WriteDouble(haken, ArticleId::StrainPressureSuctionParallelKN, 3.0);
    article::WriteDouble(haken, ArticleId::StrainPressureVerticalKN, druck);
    article::WriteDouble(haken, ArticleId::StrainSuctionVerticalKN, -4.0);
    SetRoofHook(plan_, haken);
    SetNachgewiesen(plan_, 2);
  }

  // A rail strand from p1 to p2 with overhangs (mm) and the fasteners left on it.
  void Strang(const cad::TPoint3D& p1, const cad::TPoint3D& p2, double ueberstand,
              const std::vector<cad::TPoint3D>& haken) {
    TUniversalObject* strang = AddStrang(GetSchienen(plan_), p1, p2);
    SetUeberstandAnfang(strang, ueberstand);
    SetUeberstandEnde(strang, ueberstand);
    for (const cad::TPoint3D& h : haken) THakenKoords::AddHakenKoord(*GetHakenKoords(strang), h);
  }

  TUniversalList artikel_;
  TestPlan plan_;
};

// Deflection (cm) of a span of l mm under q kN/m: 0.0099 q (l/10)^4 / 100 / 7000 / I.
double F(double q, double lMM, double i) { return 0.0099 * q * std::pow(lMM / 10.0, 4) / 100.0 / 7000.0 / i; }
// Tip deflection (cm) of a cantilever x cm beside a span a cm under q kN/m.
double Tip(double q, double x, double a, double i) {
  return q / 100.0 * x * (x * x * x / 8 + x * x * a / 6 - a * a * a / 24) / (7000.0 * i);
}

// Rafters 800 mm apart, rails along the eave; the construction left the
// fasteners at x = 400, 1200, 2000 and 3600. Zone A (x < 2000) holds spans of
// 800 mm only, zone B the 1600 mm span as well (2000 lies on its left edge).
TEST_F(NachweisAmBauTest, RafterRoofIsProvedAtTheSpansLeftBetweenItsFasteners) {
  Artikel(5, 10, 2, 4);
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* a = plan_.Zone(0, 0, 2000, 10000);
  TUniversalObject* b = plan_.Zone(2000, 0, 6000, 10000);
  Bewiesen(a, {.DruckD = 1.0, .SchubD = 0.5, .SogD = -0.5, .DruckK = 1.0, .SchubK = 0.4});
  Bewiesen(b, {.DruckD = 0.8, .SchubD = 0.3, .SogD = -1.2, .SogSchubD = -0.2, .DruckK = 0.2, .SchubK = 0.1,
              .SogK = -0.3});
  Strang({0, 5000, 0}, {4000, 5000, 0}, 400, {{400, 5000, 0}, {1200, 5000, 0}, {2000, 5000, 0}, {3600, 5000, 0}});

  const TNachweisAmBau n = NachweisAmBau(plan_);
  ASSERT_TRUE(n.RailsOnFasteners);
  EXPECT_FALSE(n.NurNormal);
  ASSERT_EQ(n.Zonen.size(), 2u);
  const TZonenNachweisAmBau& za = n.Zonen[0];
  const TZonenNachweisAmBau& zb = n.Zonen[1];
  EXPECT_DOUBLE_EQ(za.Feld, 800);
  EXPECT_DOUBLE_EQ(zb.Feld, 1600);

  // Zone A at 0.8 m: F = 1.2 x 0.8 x (0.5 | 1.0 | -0.5) = 0.48 | 0.96 | -0.48 against 3 | 6 | -4.
  EXPECT_NEAR(za.Befestiger.Parallel, 0.48, 1e-12);
  EXPECT_NEAR(za.Befestiger.Druck, 0.96, 1e-12);
  EXPECT_NEAR(za.Befestiger.Sog, -0.48, 1e-12);
  EXPECT_NEAR(za.AuslastungBefestiger, 0.16, 1e-12);
  // |M| = 0.117 x 0.64 x 1.0 = 0.07488 kNm over Wy 4, 0.03744 over Wz 2: 1.872 + 1.872 kN/cm².
  EXPECT_NEAR(za.Spannung.FeldNormal, 0.101 * 0.64, 1e-12);
  EXPECT_NEAR(za.Spannung.StuetzNormal, -0.07488, 1e-12);
  EXPECT_NEAR(za.Spannung.MaxParallel, 0.03744, 1e-12);
  EXPECT_NEAR(za.Spannung.Spannung, 3.744, 1e-12);
  EXPECT_NEAR(za.AuslastungSpannung, 3.744 / 15.455, 1e-12);
  const double fa = std::hypot(F(1.0, 800, 10), F(0.4, 800, 5));
  EXPECT_NEAR(za.Durchbiegung.Vorhanden, fa, 1e-12);
  EXPECT_NEAR(za.Durchbiegung.Zulaessig, 0.8 / 300 * 100, 1e-12);  // no divisor stored: 300
  EXPECT_NEAR(za.AuslastungDurchbiegung, fa / (0.8 / 3), 1e-12);
  // The start overhang of 0.4 m beside the 800 mm span; admissible by stress sqrt(1.2364) cut to 1.1 m.
  EXPECT_DOUBLE_EQ(za.Kragarm, 0.4);
  EXPECT_DOUBLE_EQ(za.FeldAmKragarm, 800);
  EXPECT_DOUBLE_EQ(za.KragarmZul, 1.1);
  EXPECT_NEAR(za.AuslastungKragarm, Tip(1.0, 40, 80, 10) / (40.0 / 150), 1e-12);  // 0.171429

  // Zone B at 1.6 m: suction governs both the hook (2.304 / 4) and, by
  // magnitude, the normal moment 0.117 x 2.56 x 1.2 = 0.359424; parallel
  // |0.117 x 2.56 x 0.3| = 0.089856 (the largest signed one would be the
  // field moment 0.077568).
  EXPECT_NEAR(zb.Befestiger.Sog, -2.304, 1e-12);
  EXPECT_NEAR(zb.AuslastungBefestiger, 0.576, 1e-12);
  EXPECT_NEAR(zb.Spannung.MaxNormal, 0.359424, 1e-12);
  EXPECT_NEAR(zb.Spannung.FeldNormal, -0.101 * 2.56 * 1.2, 1e-12);
  EXPECT_NEAR(zb.Spannung.MaxParallel, 0.089856, 1e-12);
  EXPECT_NEAR(zb.Spannung.Spannung, 35.9424 / 4 + 8.9856 / 2, 1e-12);
  const double fb = std::hypot(F(0.3, 1600, 10), F(0.1, 1600, 5));
  EXPECT_NEAR(zb.AuslastungDurchbiegung, fb / (1.6 / 3), 1e-12);
  // The end overhang beside the 1600 mm span lifts the tip: |u| counts.
  EXPECT_DOUBLE_EQ(zb.FeldAmKragarm, 1600);
  EXPECT_NEAR(zb.AuslastungKragarm, std::fabs(Tip(0.3, 40, 160, 10)) / (40.0 / 150), 1e-12);  // 0.771429

  SchreibeNachweisAmBau(plan_);
  EXPECT_NEAR(GetBereichAuslastungBefestiger(a), 0.16, 1e-12);
  EXPECT_NEAR(GetBereichAuslastungSpannungSchiene(b), zb.AuslastungSpannung, 1e-15);
  EXPECT_NEAR(GetAuslastungBefestiger(plan_), 0.576, 1e-12);
  EXPECT_NEAR(GetAuslastungSpannungSchiene(plan_), zb.AuslastungSpannung, 1e-15);
  EXPECT_NEAR(GetAuslastungDurchbiegungSchiene(plan_), std::max(za.AuslastungDurchbiegung, zb.AuslastungDurchbiegung),
              1e-15);
  EXPECT_NEAR(GetAuslastungKragarmSchiene(plan_), zb.AuslastungKragarm, 1e-15);
  EXPECT_EQ(GetNachgewiesen(plan_), 2);
}

// Purlins 1000 mm apart on a 30 degree roof, the rail up the slope: hooks
// left on the first, second and fourth purlin (spans of 1000 and 2000 mm
// along the slope). The rail checks take the normal loads only; the
// deflection limit is the plan's divisor 200.
TEST_F(NachweisAmBauTest, PurlinRoofIsProvedAlongTheSlopeWithTheNormalLoadsAndItsDivisor) {
  Artikel(5, 40, 2, 4);
  SetSchienenausrichtung(plan_, 1);
  SetDurchbiegungsgrenze(plan_, 200);
  TUniversalObject* zone = plan_.Zone(0, 0, 6000, 10000);
  Bewiesen(zone, {.DruckD = 0.6, .SchubD = 0.9, .SogD = -0.4, .DruckK = 0.45, .SchubK = 0.7, .SogK = -0.3});
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  auto purlin = [&](int i) { return cad::TPoint3D{1000, 8000 - i * 1000 * c, 6000 - i * 1000 * s}; };
  Strang({1000, 8000 + 300 * c, 6000 + 300 * s}, {1000, 8000 - 4300 * c, 6000 - 4300 * s}, 300,
         {purlin(0), purlin(1), purlin(3)});

  const TNachweisAmBau n = NachweisAmBau(plan_);
  ASSERT_TRUE(n.RailsOnFasteners);
  EXPECT_TRUE(n.NurNormal);
  ASSERT_EQ(n.Zonen.size(), 1u);
  const TZonenNachweisAmBau& z = n.Zonen[0];
  EXPECT_NEAR(z.Feld, 2000, 1e-9);
  // The hook still takes the parallel load: 1.2 x 2.0 x 0.9 = 2.16 of 3.
  EXPECT_NEAR(z.AuslastungBefestiger, 0.72, 1e-12);
  // 0.117 x 4 x 0.6 = 0.2808 kNm over Wy 4: 7.02 kN/cm², no parallel part.
  EXPECT_NEAR(z.Spannung.MaxParallel, 0.0, 0.0);
  EXPECT_NEAR(z.Spannung.Spannung, 7.02, 1e-12);
  EXPECT_NEAR(z.AuslastungSpannung, 7.02 / 15.455, 1e-12);
  // f = 0.0099 x 0.45 x 200^4 / 100 / 7000 / 40 = 0.254571 cm against 2 m / 200 = 1 cm.
  EXPECT_NEAR(z.Durchbiegung.Vorhanden, F(0.45, 2000, 40), 1e-12);
  EXPECT_DOUBLE_EQ(z.Durchbiegung.Parallel, 0.0);
  EXPECT_NEAR(z.Durchbiegung.Zulaessig, 1.0, 1e-12);
  EXPECT_NEAR(z.AuslastungDurchbiegung, F(0.45, 2000, 40), 1e-12);
  // Of the two 0.3 m overhangs, the one beside the 2000 mm span governs.
  EXPECT_NEAR(z.FeldAmKragarm, 2000, 1e-9);
  EXPECT_NEAR(z.AuslastungKragarm, std::fabs(Tip(0.45, 30, 200, 40)) / 0.2, 1e-12);  // 0.723116
  EXPECT_DOUBLE_EQ(z.KragarmZul, 0.8);  // sqrt(2 x 15.455 x 2 / 100 / 0.9), the parallel load
}

// Rafters 800 mm apart; all fasteners of the rail (x = 400, 1200, 1800) stand
// in the mild zone A (x < 2000). A module from x = 1300 lies over the span
// 1200-1800 and the strand's end; when it reaches 100 mm into the severe zone
// B, that span carries B's loads, and B is checked at it: suction governs,
// 1.2 x 0.6 m x -1.2 = -0.864 kN of -4 (0.216). A module that ends on the zone
// edge only touches B, which then holds nothing built.
TEST_F(NachweisAmBauTest, AModuleReachingIntoASevereZoneBringsItsLoadsOntoTheSpanBelow) {
  const struct {
    const char* was;
    double modulBis;
    double feldB, befestigerB;
  } faelle[] = {{"reaching 100 mm into B", 2100, 600, 0.216}, {"ending on the zone edge", 2000, 0, 0}};
  Artikel(5, 10, 2, 4);
  SetSchienenausrichtung(plan_, 0);
  TUniversalObject* a = plan_.Zone(0, 0, 2000, 10000);
  TUniversalObject* b = plan_.Zone(2000, 0, 6000, 10000);
  Bewiesen(a, {.DruckD = 0.5, .DruckK = 0.5});
  Bewiesen(b, {.DruckD = 0.8, .SchubD = 0.3, .SogD = -1.2, .DruckK = 0.2});
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    LoescheStraenge(plan_.Schienen());
    GetModulStraenge(plan_)->Clear();
    plan_.Reihe({{1300, 5500, 0}}, f.modulBis - 1300, 1000, 1.0, 0.0);
    Strang({0, 5000, 0}, {1900, 5000, 0}, 100, {{400, 5000, 0}, {1200, 5000, 0}, {1800, 5000, 0}});
    const TNachweisAmBau n = NachweisAmBau(plan_);
    ASSERT_EQ(n.Zonen.size(), 2u);
    EXPECT_DOUBLE_EQ(n.Zonen[0].Feld, 800);
    EXPECT_DOUBLE_EQ(n.Zonen[1].Feld, f.feldB);
    EXPECT_NEAR(n.Zonen[1].AuslastungBefestiger, f.befestigerB, 1e-12);
  }
}

// A span the enumeration never checked (a weaker hook than at one spacing
// holds only 1 kN of pressure) withdraws the zone's fastener proof and the
// configuration's; zones and strands without fasteners report nothing built.
TEST_F(NachweisAmBauTest, ASpanBuiltBeyondItsCheckIsNotProvedAndEmptyZonesShowNothing) {
  Artikel(5, 10, 2, 4, 1.0);
  TUniversalObject* a = plan_.Zone(0, 0, 2000, 10000);
  TUniversalObject* leer = plan_.Zone(10000, 0, 12000, 10000);
  TUniversalObject* b = plan_.Zone(2000, 0, 6000, 10000);  // the last zone takes what lies in none
  Bewiesen(a, {.DruckD = 0.5, .DruckK = 0.5});
  Bewiesen(leer, {.DruckD = 5.0, .DruckK = 5.0});
  Bewiesen(b, {.DruckD = 0.8, .DruckK = 0.2});
  Strang({0, 5000, 0}, {4000, 5000, 0}, 400, {{400, 5000, 0}, {1200, 5000, 0}, {2000, 5000, 0}, {3600, 5000, 0}});

  SchreibeNachweisAmBau(plan_);
  EXPECT_NEAR(GetBereichAuslastungBefestiger(b), 1.2 * 0.8 * 1.6 / 1.0, 1e-12);
  EXPECT_FALSE(GetBereichNachweisBefestiger(b));
  EXPECT_TRUE(GetBereichNachweisBefestiger(a));
  EXPECT_TRUE(GetBereichNachweisSpannungSchiene(b));
  EXPECT_EQ(GetNachgewiesen(plan_), 0);
  for (auto lies : {GetBereichAuslastungBefestiger, GetBereichAuslastungSpannungSchiene,
                    GetBereichAuslastungDurchbiegungSchiene, GetBereichAuslastungKragarmSchiene}) {
    EXPECT_EQ(lies(leer), 0.0);
  }
  EXPECT_TRUE(GetBereichNachweisBefestiger(leer));
}

// The construction laid the rails but put no two fasteners under any strand
// (they went onto cross rails): nothing built was checked, so 0 % would be a
// figure of nothing, and the configuration is not proved.
struct FastenersOnTheStrand {
  const char* name;
  std::vector<cad::TPoint3D> haken;
  int32_t nachgewiesen;
};

class NachweisAmBauFastenersTest : public NachweisAmBauTest,
                                   public ::testing::WithParamInterface<FastenersOnTheStrand> {};

TEST_P(NachweisAmBauFastenersTest, RailsWithoutASpanBetweenFastenersAreNotProved) {
  Artikel(5, 10, 2, 4);
  TUniversalObject* zone = plan_.Zone(0, 0, 6000, 10000);
  Bewiesen(zone, {.DruckD = 0.1, .DruckK = 0.1});
  Strang({0, 5000, 0}, {1600, 5000, 0}, 400, GetParam().haken);
  EXPECT_EQ(NachweisAmBau(plan_).SpansMeasured, GetParam().nachgewiesen == 2);
  SchreibeNachweisAmBau(plan_);
  EXPECT_EQ(GetNachgewiesen(plan_), GetParam().nachgewiesen);
}

INSTANTIATE_TEST_SUITE_P(Cases, NachweisAmBauFastenersTest,
                         ::testing::Values(FastenersOnTheStrand{"none", {}, 0},
                                           FastenersOnTheStrand{"one", {{800, 5000, 0}}, 0},
                                           FastenersOnTheStrand{"two", {{400, 5000, 0}, {1200, 5000, 0}}, 2}),
                         [](const ::testing::TestParamInfo<FastenersOnTheStrand>& info) { return info.param.name; });

TEST_F(NachweisAmBauTest, ConfigurationsWithCrossRailsAreLeftAsTheyAre) {
  Artikel(5, 10, 2, 4);
  TUniversalObject* zone = plan_.Zone(0, 0, 6000, 10000);
  Bewiesen(zone, {.DruckD = 1.0, .DruckK = 1.0});
  SetBereichAuslastungBefestiger(zone, 0.5);
  SetKreuzschienenTyp(plan_, GetSchienenTyp(plan_));
  Strang({0, 5000, 0}, {4000, 5000, 0}, 400, {{400, 5000, 0}, {3600, 5000, 0}});
  EXPECT_FALSE(NachweisAmBau(plan_).RailsOnFasteners);
  SchreibeNachweisAmBau(plan_);
  EXPECT_EQ(GetBereichAuslastungBefestiger(zone), 0.5);
}

}  // namespace
}  // namespace statics
