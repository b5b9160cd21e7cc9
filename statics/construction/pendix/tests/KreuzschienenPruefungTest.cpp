// The fastener and cross-rail checks of one zone, with values worked out by
// hand from the continuous-beam formulas of the zone checks.
//
// Zone loads (kN/m): design pressure 1.0, parallel 0.25, suction -0.8;
// characteristic pressure 0.7, parallel 0.2, suction -0.5. Fastener spacing
// 500 mm, so k spacings span l = 0.5 k m.
//   fastener (3 spans, support factor 1.2): pressure 0.6 k <= 3.2 -> k = 5;
//     parallel 0.15 k <= 1.5, suction -0.48 k >= -2.9 hold there.
//   stress, normal loads only: the support moment under pressure governs by
//     magnitude, 0.117 l² · 1.0 · 100 / Wy = 2.925 k² / 2 <= 15.455 -> k = 3.
//   deflection, normal only: 0.0099/100 · 0.7 · (50 k)⁴ / (7000 · 30) over the
//     limit 50 k / 300 cm gives 0.37125 k³ / 30 <= 1 -> k = 4.
// Common count 3.

#include "statics/construction/pendix/KreuzschienenPruefung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {
namespace {

constexpr double kAbstand = 500.0;

class CrossRailChecks : public ::testing::Test {
 protected:
  CrossRailChecks() {
    konfiguration = top.Add(nullptr, 20013, "Konfiguration");
    TUDachLasten zonen;
    TUniversalObject* z = zonen.AddBereich();
    SetBereichDruckD(z, 1.0);
    SetBereichSchubD(z, 0.25);
    SetBereichSogD(z, -0.8);
    SetBereichDruckK(z, 0.7);
    SetBereichSchubK(z, 0.2);
    SetBereichSogK(z, -0.5);
    SetBereiche(konfiguration, &zonen);
    SetDurchbiegungsgrenze(konfiguration, 300);

    befestiger = artikel.Add(nullptr, 20008, "RoofHook");
    article::WriteDouble(befestiger, ArticleId::StrainPressureSuctionParallelKN, 1.5);
    article::WriteDouble(befestiger, ArticleId::StrainPressureVerticalKN, 3.2);
    article::WriteDouble(befestiger, ArticleId::StrainSuctionVerticalKN, -2.9);
    kreuzschiene = artikel.Add(nullptr, 2002, "KreuzschienenTyp");
    article::WriteDouble(kreuzschiene, ArticleId::StaticIz, 10.0);
    article::WriteDouble(kreuzschiene, ArticleId::StaticIy, 30.0);
    article::WriteDouble(kreuzschiene, ArticleId::StaticWz, 1.0);
    article::WriteDouble(kreuzschiene, ArticleId::StaticWy, 2.0);
  }

  TUniversalObject* Zone() const { return GetBereiche(konfiguration)->At(0); }

  struct Stand {
    int32_t befestiger, spannung, durchbiegung;
    double uBefestiger, uSpannung, uDurchbiegung;
  };
  Stand Gelesen() const {
    TUniversalObject* z = Zone();
    return {GetBereichMaxFelderBefestiger(z),         GetBereichMaxFelderSpannungKreuzschiene(z),
            GetBereichMaxFelderDurchbiegungKreuzschiene(z), GetBereichAuslastungBefestiger(z),
            GetBereichAuslastungSpannungKreuzschiene(z),    GetBereichAuslastungDurchbiegungKreuzschiene(z)};
  }

  TUniversalList top;
  TUniversalList artikel;
  TUniversalObject* konfiguration = nullptr;
  TUniversalObject* befestiger = nullptr;
  TUniversalObject* kreuzschiene = nullptr;
};

// Utilisations at the common count of 3 spacings (l = 1.5 m).
constexpr double kBefestigerBei3 = 1.8 / 3.2;                     // pressure governs
constexpr double kSpannungBei3 = 2.925 * 9 / 2.0 / 15.455;        // 13.1625 / 15.455
constexpr double kDurchbiegungBei3 = 0.37125 * 27 / 30.0;         // 0.334125
// First-pass utilisations at each check's own count.
constexpr double kBefestigerBei5 = 3.0 / 3.2;
constexpr double kDurchbiegungBei4 = 0.37125 * 64 / 30.0;         // 0.792

TEST_F(CrossRailChecks, SlopeRoutinesKeepTheFirstPassCountsAndTheUtilisationsOfTheCommonCount) {
  // Load factor 2 · 1650 / (1650 · 2) = 1.
  for (bool bolzen : {false, true}) {
    SCOPED_TRACE(bolzen ? "hanger bolt" : "roof hook");
    TKreuzschienenMaxima maxima;
    int32_t felder = -1;
    if (bolzen) {
      CheckCrossRailsHangerBolt(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 1650, 1650, 1, maxima, felder);
    } else {
      CheckCrossRails(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 1650, 1650, 1, maxima, felder);
    }
    const Stand s = Gelesen();
    EXPECT_EQ(3, felder);
    EXPECT_EQ(5, s.befestiger);
    EXPECT_EQ(3, s.spannung);
    EXPECT_EQ(4, s.durchbiegung);
    EXPECT_NEAR(kBefestigerBei3, s.uBefestiger, 1e-12);
    EXPECT_NEAR(kSpannungBei3, s.uSpannung, 1e-12);
    EXPECT_NEAR(kDurchbiegungBei3, s.uDurchbiegung, 1e-12);
    // The first pass raised the maxima with the utilisations at 5, 3 and 4 spacings.
    EXPECT_NEAR(kBefestigerBei5, maxima.Befestiger, 1e-12);
    EXPECT_NEAR(kSpannungBei3, maxima.SpannungKreuzschiene, 1e-12);
    EXPECT_NEAR(kDurchbiegungBei4, maxima.DurchbiegungKreuzschiene, 1e-12);
  }
}

TEST_F(CrossRailChecks, EavesRoutineWithTheZoneStoresTheCountsOfTheSecondPass) {
  TKreuzschienenMaxima maxima;
  CheckCrossRailsEaves(Zone(), befestiger, kreuzschiene, kAbstand, 1, 1.0, 300, maxima);
  const Stand s = Gelesen();
  EXPECT_EQ(3, s.befestiger);
  EXPECT_EQ(3, s.spannung);
  EXPECT_EQ(3, s.durchbiegung);
  EXPECT_NEAR(kBefestigerBei3, s.uBefestiger, 1e-12);
  EXPECT_NEAR(kDurchbiegungBei3, s.uDurchbiegung, 1e-12);
  // Only the second pass reaches the maxima.
  EXPECT_NEAR(kBefestigerBei3, maxima.Befestiger, 1e-12);
  EXPECT_NEAR(kSpannungBei3, maxima.SpannungKreuzschiene, 1e-12);
  EXPECT_NEAR(kDurchbiegungBei3, maxima.DurchbiegungKreuzschiene, 1e-12);
}

TEST_F(CrossRailChecks, EavesRoutineWithHangerBoltTakesTheGivenFactorAndTheConfigurationsLimit) {
  // Deflection limit span/400: 0.37125 k³ · 400/300 / 30 <= 1 -> k = 3 (1.056 at 4).
  SetDurchbiegungsgrenze(konfiguration, 400);
  TKreuzschienenMaxima maxima;
  int32_t felder = 0;
  CheckCrossRailsEavesHangerBolt(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 1.0, maxima, felder);
  const Stand s = Gelesen();
  EXPECT_EQ(3, felder);
  EXPECT_EQ(5, s.befestiger);
  EXPECT_EQ(3, s.durchbiegung);
  EXPECT_NEAR(kDurchbiegungBei3 * 4 / 3, s.uDurchbiegung, 1e-12);
  EXPECT_NEAR(kBefestigerBei5, maxima.Befestiger, 1e-12);
}

TEST_F(CrossRailChecks, RailAlongTheEavesAddsTheParallelLoadsOnWzAndIz) {
  // Orientation 0: stress 0.117 l² (1.0 · 100 / Wy + 0.25 · 100 / Wz) = 2.19375 k² -> k = 2;
  // deflection sqrt(normal² + parallel²) with normal on Iy = 30 and parallel
  // (0.2 kN/m) on Iz = 10: 0.0027165 k⁴ over k/6 -> k = 3. Common count 2.
  TKreuzschienenMaxima maxima;
  int32_t felder = 0;
  CheckCrossRails(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 0, 1650, 1650, 1, maxima, felder);
  const Stand s = Gelesen();
  EXPECT_EQ(2, felder);
  EXPECT_EQ(5, s.befestiger);
  EXPECT_EQ(2, s.spannung);
  EXPECT_EQ(3, s.durchbiegung);
  EXPECT_NEAR(2.19375 * 4 / 15.455, s.uSpannung, 1e-12);
  const double normal = 0.0099 / 100 * 0.7 * std::pow(100.0, 4) / (7000 * 30);
  const double parallel = 0.0099 / 100 * 0.2 * std::pow(100.0, 4) / (7000 * 10);
  EXPECT_NEAR(std::hypot(normal, parallel) / (100.0 / 300.0), s.uDurchbiegung, 1e-12);
}

TEST_F(CrossRailChecks, AllCountsZeroRunsTheSecondPassAtOneSpacing) {
  // Load factor 2 · 82500 / (1650 · 1) = 100: no single spacing holds.
  TKreuzschienenMaxima maxima;
  int32_t felder = 0;
  CheckCrossRails(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 82500, 1650, 0, maxima, felder);
  const Stand s = Gelesen();
  EXPECT_EQ(1, felder);
  EXPECT_EQ(0, s.befestiger);
  EXPECT_EQ(0, s.spannung);
  EXPECT_EQ(0, s.durchbiegung);
  // At one spacing: pressure 1.2 · 100 · 0.5 = 60 kN against 3.2.
  EXPECT_NEAR(60.0 / 3.2, s.uBefestiger, 1e-9);
  EXPECT_NEAR(2.925 * 100 / 2.0 / 15.455, s.uSpannung, 1e-9);

  // The routine with the zone stores the failing second-pass counts.
  CheckCrossRailsEaves(Zone(), befestiger, kreuzschiene, kAbstand, 1, 100.0, 300, maxima);
  EXPECT_EQ(0, Gelesen().befestiger);
}

TEST_F(CrossRailChecks, LargerAccumulatorsKeepTheirValues) {
  TKreuzschienenMaxima maxima{2.0, 0.1, 3.0};
  int32_t felder = 0;
  CheckCrossRails(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 1650, 1650, 1, maxima, felder);
  EXPECT_EQ(2.0, maxima.Befestiger);
  EXPECT_NEAR(kSpannungBei3, maxima.SpannungKreuzschiene, 1e-12);
  EXPECT_EQ(3.0, maxima.DurchbiegungKreuzschiene);
}

TEST(CrossRailLoadFactor, SharesOfTheFieldLoad) {
  struct Fall {
    double x, l;
    int32_t n;
    double faktor;
  } const faelle[] = {
      {5000, 1650, 0, 2.0 * 5000 / 1650},  // one cross rail: about 6.06
      {5000, 1650, 1, 5000.0 / 1650},
      {3300, 1650, 3, 1.0},
  };
  for (const Fall& f : faelle) EXPECT_NEAR(f.faktor, KreuzschienenLastfaktor(f.x, f.l, f.n), 1e-12);
  EXPECT_NEAR(6.0606, KreuzschienenLastfaktor(5000, 1650, 0), 1e-4);
  // Without a module length nothing can be carried: the factor is unbounded.
  EXPECT_TRUE(std::isinf(KreuzschienenLastfaktor(5000, 0, 1)));
  EXPECT_TRUE(std::isinf(KreuzschienenLastfaktor(5000, 1650, -1)));
}

TEST_F(CrossRailChecks, AModuleWithoutLengthFailsTheZoneInsteadOfDividingByZero) {
  TKreuzschienenMaxima maxima;
  int32_t felder = 0;
  CheckCrossRails(konfiguration, 0, befestiger, kreuzschiene, kAbstand, 1, 1650, 0, 1, maxima, felder);
  const Stand s = Gelesen();
  EXPECT_EQ(0, s.befestiger);
  EXPECT_GT(s.uBefestiger, 1.0);
  EXPECT_GT(s.uSpannung, 1.0);
  EXPECT_GT(s.uDurchbiegung, 1.0);
  EXPECT_GT(maxima.Befestiger, 1.0);
}

TEST_F(CrossRailChecks, AZoneIndexOutsideTheZonesChangesNothing) {
  TKreuzschienenMaxima maxima;
  int32_t felder = 7;
  CheckCrossRails(konfiguration, 1, befestiger, kreuzschiene, kAbstand, 1, 1650, 1650, 1, maxima, felder);
  CheckCrossRailsEavesHangerBolt(konfiguration, -1, befestiger, kreuzschiene, kAbstand, 1, 1.0, maxima, felder);
  CheckCrossRailsEaves(nullptr, befestiger, kreuzschiene, kAbstand, 1, 1.0, 300, maxima);
  EXPECT_EQ(7, felder);
  EXPECT_EQ(0.0, maxima.Befestiger);
  EXPECT_EQ(0, Gelesen().befestiger);
}

}  // namespace
}  // namespace statics
