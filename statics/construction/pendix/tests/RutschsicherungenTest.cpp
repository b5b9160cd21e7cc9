#include "statics/construction/pendix/Rutschsicherungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tests/TestSupport.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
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

std::vector<TPoint3D> Positionen(TestPlan& plan) {
  std::vector<TPoint3D> r;
  const TUniversalList* liste = GetRutschsicherungen(plan);
  for (int32_t i = 0; i < liste->Count(); ++i) r.push_back(GetKoordP1(liste->At(i)));
  return r;
}

void ExpectPunkt(const TPoint3D& ist, const TPoint3D& soll, int i) {
  EXPECT_NEAR(ist.X, soll.X, 1e-6) << i;
  EXPECT_NEAR(ist.Y, soll.Y, 1e-6) << i;
  EXPECT_NEAR(ist.Z, soll.Z, 1e-6) << i;
}

// Portrait modules 1000 x 1700 on a 30° face, clamp distance 400 on the long
// side: two modules in an upper row at y 3000, two in a lower row whose top
// edge lies `spalt` below the upper row's lower edge, shifted along the eave
// by `versatz`.
struct Feld {
  double spalt, versatz;
  int obenGeschuetzt;  // upper modules that count as having no module below
};

class Rutschsicherungen : public ::testing::TestWithParam<Feld> {};

TEST_P(Rutschsicherungen, OnlyModulesWithoutAModuleBelowGetTwoPositions) {
  const Feld f = GetParam();
  TestPlan plan;
  TModulListe::SetKlemmenAbstandLang(plan.Modul(1700, 1000), 400);
  SetModulausrichtung(plan, 0);
  TestHaus haus(Dach30());
  const double v = 1700 * kCos30;
  plan.Reihe({{0, 3000, 5000}, {1019, 3000, 5000}}, 1000, 1700, kCos30, 0.5);
  const double yUnten = 3000 - v - f.spalt;
  plan.Reihe({{f.versatz, yUnten, 4000}, {f.versatz + 1019, yUnten, 4000}}, 1000, 1700, kCos30, 0.5);
  ErstelleRutschsicherungen(plan, haus);
  ErstelleRutschsicherungen(plan, haus);  // a second run starts afresh

  std::vector<TPoint3D> soll;
  const double dy = 400 * kCos30, dz = 400 * 0.5;
  if (f.obenGeschuetzt) {
    for (double x : {0.0, 1019.0}) {
      soll.push_back({x, 3000 - v + dy, 5000 - 850 + dz});
      soll.push_back({x + 1000, 3000 - v + dy, 5000 - 850 + dz});
    }
  }
  for (double x : {f.versatz, f.versatz + 1019}) {
    soll.push_back({x, yUnten - v + dy, 4000 - 850 + dz});
    soll.push_back({x + 1000, yUnten - v + dy, 4000 - 850 + dz});
  }
  const std::vector<TPoint3D> ist = Positionen(plan);
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < ist.size(); ++i) ExpectPunkt(ist[i], soll[i], static_cast<int>(i));
}

INSTANTIATE_TEST_SUITE_P(Abstaende, Rutschsicherungen,
                         ::testing::Values(Feld{19, 0, 0},      // within the gap: the upper row is carried
                                           Feld{0, 0, 0},       // touching
                                           Feld{20, 0, 1},      // one millimetre too far
                                           Feld{-19, 0, 0},     // overlapping by the gap
                                           Feld{19, 0.5, 1},    // shifted along the eave
                                           Feld{19, 1e-13, 0},  // the same x within rounding
                                           Feld{19, -1e-13, 0}));

TEST(RutschsicherungenLage, ClampDistanceNearZeroTakesAQuarterOfTheModule) {
  struct Fall {
    bool kurzeSeite;
    double kurz, lang, sollD;
  };
  // Portrait: the extent up the slope is the length, 1700; a quarter is 425.
  const Fall faelle[] = {
      {false, 300, 0.5, 425},   // long side, 0.5 counts as none
      {false, 300, -1.0, 425},  // -1 as well
      {false, 300, 1.5, 1.5},   // beyond 1 mm it is taken
      {true, 300, 400, 300},    // short side chosen and allowed: the short distance
      {true, 0, 400, 425},
  };
  for (const Fall& f : faelle) {
    TestPlan plan;
    TUniversalObject* modul = plan.Modul(1700, 1000);
    TModulListe::SetKlemmenAbstandKurz(modul, f.kurz);
    TModulListe::SetKlemmenAbstandLang(modul, f.lang);
    TModulListe::SetShortSide(modul, true);
    SetKlemmungKurzeSeite(plan, f.kurzeSeite);
    SetModulausrichtung(plan, 0);
    TestHaus haus(Dach30());
    plan.Reihe({{0, 3000, 5000}}, 1000, 1700, kCos30, 0.5);
    ErstelleRutschsicherungen(plan, haus);
    const std::vector<TPoint3D> ist = Positionen(plan);
    ASSERT_EQ(ist.size(), 2u);
    const double unten = 3000 - 1700 * kCos30;
    ExpectPunkt(ist[0], {0, unten + f.sollD * kCos30, 5000 - 850 + f.sollD * 0.5}, 0);
    ExpectPunkt(ist[1], {1000, unten + f.sollD * kCos30, 5000 - 850 + f.sollD * 0.5}, 1);
  }
}

TEST(RutschsicherungenLage, LandscapeOnlyWithShortSideClamping) {
  struct Fall {
    bool kurzeSeite;
    size_t soll;
  };
  for (const Fall& f : {Fall{false, 0}, Fall{true, 2}}) {
    TestPlan plan;
    TModulListe::SetShortSide(plan.Modul(1700, 1000), true);
    SetKlemmungKurzeSeite(plan, f.kurzeSeite);
    SetModulausrichtung(plan, 1);
    TestHaus haus(Dach30());
    plan.Reihe({{0, 3000, 5000}}, 1700, 1000, kCos30, 0.5);
    // A position left from before stays when the step does not act.
    TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(plan), {1, 2, 3});
    ErstelleRutschsicherungen(plan, haus);
    EXPECT_EQ(Positionen(plan).size(), f.kurzeSeite ? f.soll : 1u) << f.kurzeSeite;
  }
}

// Modules removed with an unplaceable row are not built: they get no slip
// protections and leave the module above them without support.
TEST(RutschsicherungenLage, RemovedModulesArePassedOver) {
  TestPlan plan;
  TModulListe::SetKlemmenAbstandLang(plan.Modul(1700, 1000), 400);
  SetModulausrichtung(plan, 0);
  TestHaus haus(Dach30());
  const double v = 1700 * kCos30;
  plan.Reihe({{0, 3000, 5000}, {1019, 3000, 5000}}, 1000, 1700, kCos30, 0.5);
  TUniversalList* unten = plan.Reihe({{0, 3000 - v - 19, 4000}, {1019, 3000 - v - 19, 4000}}, 1000, 1700, kCos30, 0.5);
  SetProperty5066(unten->At(1), true);
  ErstelleRutschsicherungen(plan, haus);
  // The upper module over the removed one, and the remaining lower module.
  const std::vector<TPoint3D> ist = Positionen(plan);
  ASSERT_EQ(ist.size(), 4u);
  EXPECT_NEAR(ist[0].X, 1019, 1e-9);
  EXPECT_NEAR(ist[0].Y, 3000 - v + 400 * kCos30, 1e-9);
  EXPECT_NEAR(ist[1].X, 2019, 1e-9);
  EXPECT_NEAR(ist[2].X, 0, 1e-9);
  EXPECT_NEAR(ist[2].Y, 3000 - v - 19 - v + 400 * kCos30, 1e-9);
  EXPECT_NEAR(ist[3].X, 1000, 1e-9);
}

TEST(RutschsicherungenLog, TraceLinesPerUnsupportedModule) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  TModulListe::SetKlemmenAbstandLang(plan.Modul(1700, 1000), 400);
  SetModulausrichtung(plan, 0);
  TestHaus haus(Dach30());
  plan.Reihe({{-500.4, 2999.6, 5000.6}, {519, 3000, 5000}}, 1000, 1700, kCos30, 0.5);
  ErstelleRutschsicherungen(plan, haus);

  // Landscape without short-side clamping writes nothing at all.
  SetModulausrichtung(plan, 1);
  ErstelleRutschsicherungen(plan, haus);

  const std::string erwartet =
      "Anlegen von 2 Rutschsicherungen f\xFCr jedes Modul am 3/4-Punkt (vertikale Modulausrichtung)\r\n"
      "Modul (-500 ,3000 ,5001 ) hat kein darunter liegendes Modul mit dem Abstand 19mm\r\n"
      "Modul (519 ,3000 ,5000 ) hat kein darunter liegendes Modul mit dem Abstand 19mm\r\n"
      "\r\n";
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()), erwartet);
  DeleteCalcLog(true);
}

// The material step: one slip protection per two positions, packs walked from
// the last article, the rest by one piece of the first article.
struct Material {
  int positionen;
  std::vector<int> packs;  // pieces per article, in list order
  std::vector<std::pair<std::string, int>> zeilen;
  std::string trace;
};

class RutschsicherungenMaterial : public ::testing::TestWithParam<Material> {};

TEST_P(RutschsicherungenMaterial, CoversHalfThePositionsByPacks) {
  const Material& f = GetParam();
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  for (int i = 0; i < f.positionen; ++i) {
    TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(plan), {double(i), 0, 0});
  }
  TUniversalList artikel;
  for (int stueck : f.packs) {
    TUniversalObject* a = article::NewItem(artikel, 20009, "SlippingProtection");
    article::WriteText(a, ArticleId::ItemNo, "RS-" + std::to_string(stueck));
    article::WriteText(a, ArticleId::DescriptionDEU, "Rutsch " + std::to_string(stueck));
    article::WriteLongInt(a, ArticleId::NumberOfPiecesInArticle, stueck);
  }
  BestimmeRutschsicherungen(plan, &artikel, 0, 30);
  const TUniversalObject* liste = GetStueckliste(plan);
  ASSERT_EQ(liste->Children()->Count(), static_cast<int32_t>(f.zeilen.size()));
  for (size_t i = 0; i < f.zeilen.size(); ++i) {
    const TUniversalObject* zeile = GetStuecklistenItem(liste, static_cast<int32_t>(i));
    EXPECT_EQ(GetStuecklistenArtikelNr(zeile), f.zeilen[i].first);
    EXPECT_EQ(GetStuecklistenAnzahl(zeile), f.zeilen[i].second);
  }
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Schleife \xFC" "ber alle Sets der Rutschsicherungen\r\n" + f.trace + "\r\n");
  DeleteCalcLog(true);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, RutschsicherungenMaterial,
    ::testing::Values(
        // Six positions, 3 to cover: one pack of 2, then one single.
        Material{6, {1, 2}, {{"RS-2", 1}, {"RS-1", 1}},
                 "Rutsch 2: SetAnzahl = 3 div 2 = 1\r\nRutsch 1: SetAnzahl = 1 div 1 = 1\r\n"},
        // Five positions count as 3; the first entry covers a set and its rest
        // one more pack of it, merged into its line.
        Material{5, {2, 4}, {{"RS-2", 2}}, "Rutsch 2: SetAnzahl = 3 div 2 = 1\r\n"},
        // No whole pack: the rest takes one pack of the first entry, traced so.
        Material{6, {4, 10}, {{"RS-4", 1}}, "Rutsch 4: SetAnzahl = 3 / 4 = 1\r\n"},
        Material{46, {4, 10}, {{"RS-10", 2}, {"RS-4", 1}},
                 "Rutsch 10: SetAnzahl = 23 div 10 = 2\r\nRutsch 4: SetAnzahl = 3 / 4 = 1\r\n"},
        Material{0, {1, 2}, {}, ""},
        Material{6, {}, {}, ""}));

TEST(RutschsicherungenMaterialLage, LandscapeOnTheLongSideAddsNothing) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 1);
  TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(plan), {0, 0, 0});
  TUniversalList artikel;
  article::WriteLongInt(article::NewItem(artikel, 20009, "SlippingProtection"), ArticleId::NumberOfPiecesInArticle, 1);
  BestimmeRutschsicherungen(plan, &artikel, 0, 30);
  EXPECT_EQ(GetStueckliste(plan)->Children()->Count(), 0);
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()), "");
  DeleteCalcLog(true);
}

}  // namespace
}  // namespace statics
