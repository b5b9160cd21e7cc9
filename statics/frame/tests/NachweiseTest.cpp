#include "statics/frame/Nachweise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "statics/frame/BereichsPruefung.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::TestPlan;

struct Lasten {
  double DruckD = 0, SchubD = 0, SogD = 0, SogSchubD = 0;
  double DruckK = 0, SchubK = 0, SogK = 0, SogSchubK = 0;
};

class Nachweise : public ::testing::Test {
 protected:
  TUniversalObject* Zone(const Lasten& l) {
    TUniversalObject* z = plan_.Zone(0, 0, 1000, 1000);
    SetBereichDruckD(z, l.DruckD);
    SetBereichSchubD(z, l.SchubD);
    SetBereichSogD(z, l.SogD);
    SetBereichSogSchubD(z, l.SogSchubD);
    SetBereichDruckK(z, l.DruckK);
    SetBereichSchubK(z, l.SchubK);
    SetBereichSogK(z, l.SogK);
    SetBereichSogSchubK(z, l.SogSchubK);
    return z;
  }
  TestPlan plan_;
};

// Pattern loading of equal spans, worked out by hand from the three-moment
// equation. One span: q L²/8, no support moment, q L/2. Two spans: both loaded
// give -1/8 at the middle support and 2 x 5/8 there; one loaded gives -1/16
// and a field peak at 7/16 of 49/512 = 0.0957. Three spans: the outer spans
// loaded give -1/20 and a peak at 0.45 of 0.10125; two adjacent give -7/60 =
// -0.1167 and 1.2. From four spans on the tables' rows (0.100, -0.121, 1.223;
// 0.100, -0.120, 1.218) and then settling at 0.100, -0.120, 1.219.
TEST(Balken, CoefficientsByNumberOfSpans) {
  struct Fall {
    int32_t N;
    double Feld, Stuetz, Auflager;
  };
  for (const Fall& f : {Fall{1, 0.125, 0.0, 0.5}, Fall{2, 0.096, -0.125, 1.25}, Fall{3, 0.101, -0.117, 1.2},
                        Fall{4, 0.1, -0.121, 1.223}, Fall{5, 0.1, -0.12, 1.218}, Fall{6, 0.1, -0.12, 1.219},
                        Fall{7, 0.1, -0.12, 1.219}, Fall{200, 0.1, -0.12, 1.219}, Fall{0, 0.125, 0.0, 0.5},
                        Fall{201, 0.1, -0.12, 1.219}}) {
    EXPECT_DOUBLE_EQ(FeldmomentBeiwert(f.N), f.Feld) << f.N;
    EXPECT_DOUBLE_EQ(StuetzmomentBeiwert(f.N), f.Stuetz) << f.N;
    EXPECT_DOUBLE_EQ(AuflagerkraftBeiwert(f.N), f.Auflager) << f.N;
  }
  EXPECT_DOUBLE_EQ(Feldmoment(2, 1.5, 2), 0.096 * 2.25 * 2);
  EXPECT_DOUBLE_EQ(Auflagerkraft(4, 2, 3), 1.223 * 6);
  // One span: field 0.25 and -0.375, no support moment: the largest signed one.
  EXPECT_DOUBLE_EQ(MaxMoment(1, 1, 2, -3), 0.25);
  // Three spans: field 0.202, -0.303; support -0.234, 0.351.
  EXPECT_DOUBLE_EQ(MaxMoment(3, 1, 2, -3), 0.351);
}

// n = 2 (R = 1.25), s = 1000 mm, factor 1: Fp = 0.625 k, exactly 1.25 at k = 2.
TEST_F(Nachweise, FastenerSpacingSearchesTheLargestCountAndPassesAtExactlyOne) {
  TUniversalObject* z = Zone({.DruckD = 1.0, .SchubD = 0.5, .SogD = -0.8, .SogSchubD = -0.25});
  double u = -1;
  EXPECT_EQ(PruefeBefestigerabstand(z, 2, u, 1000, 1.25, 10, -10, 1.0, 0), 2);
  EXPECT_EQ(u, 1.0);
  EXPECT_EQ(PruefeBefestigerabstand(z, 2, u, 1000, 1.25, 10, -10, 1.0, 2), 2);  // given count, holds
  EXPECT_EQ(u, 1.0);
  EXPECT_EQ(PruefeBefestigerabstand(z, 2, u, 1000, 1.25, 10, -10, 1.0, 3), 0);  // given count, fails
  EXPECT_DOUBLE_EQ(u, 1.5);
  // Already one span fails: count 0 with the utilisation of one span.
  EXPECT_EQ(PruefeBefestigerabstand(z, 2, u, 1000, 0.5, 10, -10, 1.0, 0), 0);
  EXPECT_DOUBLE_EQ(u, 1.25);
  // Suction governs: Fs = -1.25 * 0.8 * k >= -2.0 up to k = 2; utilisation 2 / 2 = 1.
  EXPECT_EQ(PruefeBefestigerabstand(z, 2, u, 1000, 100, 100, -2.0, 1.0, 0), 2);
  EXPECT_DOUBLE_EQ(u, 1.0);
}

TEST_F(Nachweise, CountSearchesAreBoundedAndZeroLoadsProveNothing) {
  TUniversalObject* leer = Zone({});
  double u = -1;
  EXPECT_EQ(PruefeBefestigerabstand(leer, 1, u, 1000, 1, 1, -1, 1.0, 0), 0);
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(PruefeSchieneSpannung(leer, false, u, 1000, kSigmaZulSchiene, 1, 1, 1, 1.0, 0), 0);
  EXPECT_EQ(PruefeSchieneDurchbiegung(false, leer, u, 1000, 10, 10, 300, 1.0, 0), 0);
  // A zero spacing bridges nothing either.
  TUniversalObject* z = Zone({.DruckD = 1.0, .DruckK = 1.0});
  EXPECT_EQ(PruefeBefestigerabstand(z, 1, u, 0, 1, 1, -1, 1.0, 0), 0);
  // Missing capacities: nothing holds, the utilisation is unbounded.
  EXPECT_EQ(PruefeBefestigerabstand(z, 1, u, 1000, 0, 0, 0, 1.0, 0), 0);
  EXPECT_TRUE(std::isinf(u));
}

// n = 2, factor 0.5: normal moment 0.048 L² over W 1.2 gives 4 L², parallel
// 0.0096 L² over W 0.48 gives 2 L²: sigma = 6 L² (k = 1 holds, k = 2 = 24 fails).
TEST_F(Nachweise, RailStressAddsTheParallelPartUnlessNormalOnly) {
  TUniversalObject* z = Zone({.DruckD = 1.0, .SchubD = 0.2, .SogD = -0.5, .SogSchubD = -0.1});
  double u = -1;
  EXPECT_EQ(PruefeSchieneSpannung(z, false, u, 1000, kSigmaZulSchiene, 1.2, 0.48, 2, 0.5, 0), 1);
  EXPECT_NEAR(u, 6.0 / kSigmaZulSchiene, 1e-12);
  // Normal only: 4 L²; with a permissible 16.5 two spacings hold (16), three do not (36).
  EXPECT_EQ(PruefeSchieneSpannung(z, true, u, 1000, 16.5, 1.2, 0.48, 2, 0.5, 0), 2);
  EXPECT_NEAR(u, 16.0 / 16.5, 1e-12);
  // The parallel section modulus plays no part then, even when missing.
  EXPECT_EQ(PruefeSchieneSpannung(z, true, u, 1000, 16.5, 1.2, 0, 2, 0.5, 0), 2);
}

// Span 1000 mm: normal 1.0 * 0.0099 / 100 * 100^4 / 7000 / 10 = 9900 / 70000 cm,
// parallel 0.4 * 9900 / 35000; admissible 1000 / 1000 / 300 * 100 = 1/3 cm.
TEST_F(Nachweise, DeflectionCombinesBothDirectionsAgainstTheLimit) {
  TUniversalObject* z = Zone({.DruckK = 1.0, .SchubK = 0.3, .SogK = -0.5, .SogSchubK = -0.4});
  const double normal = 9900.0 / 70000.0;
  const double parallel = 0.4 * 9900.0 / 35000.0;
  EXPECT_NEAR(DurchbiegungNormal(z, 1000, 10, 1.0), normal, 1e-12);
  EXPECT_NEAR(DurchbiegungParallel(z, 1000, 5, 1.0), parallel, 1e-12);
  EXPECT_NEAR(DurchbiegungNormal(z, 2000, 10, 1.0), 16 * normal, 1e-12);
  double u = -1;
  EXPECT_EQ(PruefeSchieneDurchbiegung(false, z, u, 1000, 5, 10, 300, 1.0, 0), 1);
  EXPECT_NEAR(u, std::hypot(normal, parallel) * 3, 1e-12);
  EXPECT_EQ(PruefeSchieneDurchbiegung(true, z, u, 1000, 5, 10, 300, 1.0, 0), 1);
  EXPECT_NEAR(u, normal * 3, 1e-12);
  // A limit divisor of 0 limits nothing: the utilisation is 0 and the search proves nothing.
  EXPECT_EQ(PruefeSchieneDurchbiegung(true, z, u, 1000, 5, 10, 0, 1.0, 0), 0);
  EXPECT_EQ(u, 0.0);
}

// sigma 15.455, W normal 2, W parallel 1, design loads 2.0 normal and 0.3
// parallel: L1 = sqrt(0.3091) = 0.556, L2 = sqrt(1.0303) = 1.015: 0.5 m.
TEST_F(Nachweise, CantileverByStressIsCutToWholeTenths) {
  TUniversalObject* z = Zone({.DruckD = 1.5, .SchubD = 0.3, .SogD = -2.0, .SogSchubD = -0.2});
  EXPECT_DOUBLE_EQ(KragarmZulSpannung(z, kSigmaZulSchiene, 1, 2), 0.5);
  // 0.46 m is reported as 0.4 m.
  TUniversalObject* z46 = Zone({.DruckD = 1.0});
  EXPECT_DOUBLE_EQ(KragarmZulSpannung(z46, 10, 1000, 0.2116 * 100 / 20), 0.4);
  EXPECT_EQ(KragarmZulSpannung(Zone({}), kSigmaZulSchiene, 1, 2), kKragarmOhneGrenze);
}

// Characteristic load 1.0, s = 600 mm (a = 60 cm), I = 1: u(0.5) = 2.26 and
// u(0.4) = 0.857 exceed X/150, u(0.3) = 0.01 * 30 / 7000 * 3375 = 0.1446 <= 0.2.
TEST_F(Nachweise, CantileverSearchStepsDownByDeflection) {
  TUniversalObject* z = Zone({.DruckD = 1.5, .SchubD = 0.3, .SogD = -2.0, .SogSchubD = -0.2, .DruckK = 0.8, .SogK = -1.0});
  double u = -1;
  EXPECT_DOUBLE_EQ(PruefeKragarm(z, u, 600, kSigmaZulSchiene, 1, 2, 1, 0), 0.3);
  EXPECT_EQ(u, 0.0);
  // Stiff enough: the stress limit stands.
  EXPECT_DOUBLE_EQ(PruefeKragarm(z, u, 600, kSigmaZulSchiene, 1, 2, 20, 0), 0.5);
  // Proof of a given cantilever of 0.5 m: u(0.5) / w(0.5) with I = 20.
  EXPECT_DOUBLE_EQ(PruefeKragarm(z, u, 600, kSigmaZulSchiene, 1, 2, 20, 0.5), 0.5);
  EXPECT_NEAR(u, (0.01 * 50 / (7000.0 * 20) * 31625) / (50.0 / 150), 1e-12);
  // A cantilever of 0.05 m gives the stress-admissible length with utilisation 0.
  EXPECT_DOUBLE_EQ(PruefeKragarm(z, u, 600, kSigmaZulSchiene, 1, 2, 20, 0.05), 0.5);
  EXPECT_EQ(u, 0.0);
  // So soft that nothing holds: the search ends at exactly 0.
  EXPECT_EQ(PruefeKragarm(z, u, 600, kSigmaZulSchiene, 1, 2, 1e-9, 0), 0.0);
}

// A = 1.0 * 0.8: S = max(0.32, 0.48) / 2 = 0.24, T = 0.96 / 2 = 0.48.
TEST_F(Nachweise, HookUtilisations) {
  TUniversalObject* z = Zone({.SchubD = 0.4, .SogD = -1.2, .SogSchubD = -0.6});
  const double a = 1000 / 1000.0 * 800 / 1000.0;
  EXPECT_NEAR(AuslastungHakenSchub(z, a), 0.24 / 2.04, 1e-12);
  EXPECT_NEAR(AuslastungHakenZug(z, a), 0.48 / 2.62, 1e-12);
  EXPECT_NEAR(AuslastungHakenInteraktion(z, a), std::pow(0.24 / 2.04, 2) + std::pow(0.48 / 2.62, 2), 1e-12);
}

// Quarn: the zone of each adapter position is looked up and its hook
// utilisations are those of the zone that holds it; on the edge between two
// zones, those of the more severe one.
TEST_F(Nachweise, QuarnAdaptersTakeTheHookUtilisationsOfTheirZone) {
  TUniversalObject* rand = plan_.Zone(0, 0, 500, 1000);
  TUniversalObject* mitte = plan_.Zone(500, 0, 3000, 1000);
  SetBereichSogD(rand, -2.0);
  SetBereichSogD(mitte, -1.0);
  TUniversalList* adapter = GetAdapterList(plan_);
  SetAdapterKoord(AddAdapter(*adapter), {499.9, 300, 0});
  SetAdapterKoord(AddAdapter(*adapter), {500, 300, 0});
  SetAdapterKoord(AddAdapter(*adapter), {501, 300, 0});
  const double a = 1.2 * 0.9;
  std::vector<double> zug;
  for (int32_t i = 0; i < adapter->Count(); ++i) {
    const cad::TPoint3D p = GetAdapterKoord(adapter->At(i));
    zug.push_back(AuslastungHakenZug(FindeBereich({int32_t(p.X), int32_t(p.Y)}, plan_), a));
  }
  EXPECT_NEAR(zug[0], 2.0 * a / 2 / 2.62, 1e-12);
  EXPECT_NEAR(zug[1], 2.0 * a / 2 / 2.62, 1e-12);
  EXPECT_NEAR(zug[2], 1.0 * a / 2 / 2.62, 1e-12);
}

TEST(Gesamtpreis, LineTotalsAndTheirSum) {
  TestPlan plan;
  SetProperty5019(plan, 99);
  BerechneGesamtpreis(plan);  // empty list
  double summe = -1;
  ASSERT_NE(plan->GetShortDouble(plan::kSummeStueckliste, summe), nullptr);
  EXPECT_EQ(summe, 0.0);
  TUniversalObject* liste = GetStueckliste(plan);
  AddStuecklistenItem(liste, "A-1", "Haken", 3, 2.5, 0.4, "", "", "");
  AddStuecklistenItem(liste, "B-2", "Schraube", 10, 0.35, 0.01, "", "", "");
  BerechneGesamtpreis(plan);
  EXPECT_DOUBLE_EQ(GetStuecklistenBetrag(GetStuecklistenItem(liste, 0)), 7.5);
  EXPECT_DOUBLE_EQ(GetStuecklistenBetrag(GetStuecklistenItem(liste, 1)), 3.5);
  plan->GetShortDouble(plan::kSummeStueckliste, summe);
  EXPECT_DOUBLE_EQ(summe, 11.0);
}

}  // namespace
}  // namespace statics
