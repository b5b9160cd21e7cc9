// Pendix material: connectors, fasteners with their screws, brackets and
// rail fasteners, end clamps and clamps from the positions of a plan.

#include "statics/construction/pendix/PendixMaterial.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tests/TestSupport.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRoofHook_.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/MaterialTestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::ArtikelListe;
using testing::TestPlan;
using testing::Zeilen;

class Material : public ::testing::Test {
 protected:
  // A strand with the given numbers of fastener, end-clamp and clamp positions.
  TUniversalObject* Strang(TUniversalObject* halter, int haken, int endklemmen, int klemmen) {
    TUniversalObject* s = AddStrang(halter, {0, 0, 0}, {1000, 0, 0});
    for (int i = 0; i < haken; ++i) THakenKoords::AddHakenKoord(*GetHakenKoords(s), {10.0 * i, 0, 0});
    for (int i = 0; i < endklemmen; ++i) TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(s), {0, 0, 0}, 1);
    for (int i = 0; i < klemmen; ++i) TModuleClampKoords::AddClampKoord(*GetClampKoords(s), {0, 0, 0});
    return s;
  }
  TUniversalObject* Schienenbefestiger(const std::string& nummer, const std::string& haken, int32_t stueck) {
    TUniversalObject* a = schienenbefestiger_.Neu(nummer, "Schienenbefestiger " + nummer, stueck);
    TRailFasteners::SetRoofhookItemNo(a, haken);
    return a;
  }
  void Bestimme(uint8_t sprache = 0) {
    BestimmeMaterialPendix(plan_, endklemmen_, klemmen_, sprache, schienenbefestiger_, pavrocks_, 30.0, winkel_,
                           holzschrauben_, dachhaken_, stockschrauben_);
  }

  TestPlan plan_;
  ArtikelListe endklemmen_, klemmen_, schienenbefestiger_, pavrocks_, winkel_, holzschrauben_;
  ArtikelListe dachhaken_{plan::kKindRoofHook};
  ArtikelListe stockschrauben_{plan::kKindHangerBolt};
};

class MaterialProtokoll : public Material {
 protected:
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

// Cross rails with 5 and 4 fasteners (F = 9), two rails with 12 connectors,
// 2 end clamps and 3 clamps each (P = 24, E = 4, C = 6).
// Pavrocks 1 and 10 in this order: 24 div 10 = 2, 4 div 1 = 4.
// Hook packs of 5: 9 div 5 = 1, 4 single hooks with 2 screw packs of 2,
// brackets 4 = one 3-pack + 1 single, 4 second brackets; rail fasteners of
// the hook 9 = 2 packs of 4 + 1. End clamps 4 div 10 = 0, 4 single;
// clamps 6 div 4 = 1, 2 single.
TEST_F(MaterialProtokoll, WholeConfigurationWithCrossRails) {
  for (int haken : {5, 4}) Strang(GetKreuzschienen(plan_), haken, 0, 0);
  for (int i = 0; i < 2; ++i) Strang(GetSchienen(plan_), 12, 2, 3);
  pavrocks_.Neu("P1", "Pavrock");
  pavrocks_.Neu("P10", "Pavrock 10er", 10, "P1");
  TUniversalObject* dh = dachhaken_.Neu("DH", "Dachhaken");
  TRoofHooks::SetScrewItemNo(dh, "HS");
  TRoofHooks::SetBracketItemNo(dh, "W");
  TRoofHooks::SetBracket2ItemNo(dh, "W2");
  dachhaken_.Neu("DH5", "Dachhaken 5er", 5, "DH");
  dachhaken_.Neu("DX5", "Fremdhaken 5er", 5, "DX");
  SetRoofHook(plan_, dh);
  holzschrauben_.Neu("HX", "Fremdschraube", 4);
  holzschrauben_.Neu("HS", "Holzschraube 2er", 2);
  winkel_.Neu("W", "Winkel");
  winkel_.Neu("W3", "Winkel 3er", 3, "W");
  winkel_.Neu("W2", "Zweitwinkel");
  Schienenbefestiger("RF", "DH", 1);
  Schienenbefestiger("RF4", "DH", 4);
  Schienenbefestiger("RFX", "DX", 1);
  endklemmen_.Neu("EK", "Endklemme");
  endklemmen_.Neu("EK10", "Endklemme 10er", 10, "EK");
  klemmen_.Neu("MK", "Klemme");
  klemmen_.Neu("MK4", "Klemme 4er", 4, "MK");

  CreateCalcLog(true);
  Bestimme();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_),
            (Zeilen{{"P10", 2}, {"P1", 4}, {"DH5", 1}, {"DH", 4}, {"HS", 2}, {"W3", 1}, {"W", 1}, {"W2", 4},
                    {"RF4", 2}, {"RF", 1}, {"EK", 4}, {"MK4", 1}, {"MK", 2}}));
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "BasisModulendklemme: Endklemme\r\n"
            "BasisModulklemme: Klemme\r\n"
            "BasisDachhaken: Dachhaken\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle XSchienen f\xFCr die Summe ihrer Befestiger\r\n"
            "XSchiene 1=5 / XSchiene 2=4 / Summe = 9\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Pavrocks\r\n"
            "Schiene 1=12 / Schiene 2=12 / Summe = 24\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Endklemmen\r\n"
            "Schiene 1=2 / Schiene 2=2 / Summe = 4\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Klemmen\r\n"
            "Schiene 1=3 / Schiene 2=3 / Summe = 6\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets der Pavrocks\r\n"
            "Pavrock 10er: SetAnzahl = 24 div 10 = 2\r\n"
            "Pavrock: SetAnzahl = 4 div 1 = 4\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets des Befestigers\r\n"
            "Dachhaken 5er: SetAnzahl = 9 div 5 = 1\r\n"
            "Dachhaken: Einzelbefestiger = 4\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets der Endklemmen\r\n"
            "Endklemme 10er: SetAnzahl = 4 div 10 = 0\r\n"
            "Endklemme: Einzelendklemmen = 4\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets der Klemmen\r\n"
            "Klemme 4er: SetAnzahl = 6 div 4 = 1\r\n"
            "Klemme: Einzelklemmen = 2\r\n"
            "\r\n");
  DeleteCalcLog(true);
}

// Without cross rails the rails carry the fasteners and there are no
// connectors: every Pavrock article is traced with 0. 30 hooks in packs of
// 10: no single hooks, so no screws and brackets; rail fasteners for all 30.
TEST_F(MaterialProtokoll, RailsOnlyHookPacksCoverAll) {
  Strang(GetSchienen(plan_), 16, 0, 0);
  Strang(GetSchienen(plan_), 14, 0, 0);
  pavrocks_.Neu("P1", "Pavrock");
  pavrocks_.Neu("P10", "Pavrock 10er", 10, "P1");
  TUniversalObject* dh = dachhaken_.Neu("DH", "Dachhaken");
  TRoofHooks::SetScrewItemNo(dh, "HS");
  TRoofHooks::SetBracketItemNo(dh, "W");
  dachhaken_.Neu("DH10", "Dachhaken 10er", 10, "DH");
  SetRoofHook(plan_, dh);
  holzschrauben_.Neu("HS", "Holzschraube");
  winkel_.Neu("W", "Winkel");
  Schienenbefestiger("RF", "DH", 1);

  CreateCalcLog(true);
  Bestimme();

  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"DH10", 3}, {"RF", 30}}));
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "BasisModulendklemme: keine gefunden\r\n"
            "BasisModulklemme: keine gefunden\r\n"
            "BasisDachhaken: Dachhaken\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Befestiger\r\n"
            "Schiene 1=16 / Schiene 2=14 / Summe = 30\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Endklemmen\r\n"
            "Schiene 1=0 / Schiene 2=0 / Summe = 0\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Schienen f\xFCr die Summe ihrer Klemmen\r\n"
            "Schiene 1=0 / Schiene 2=0 / Summe = 0\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets der Pavrocks\r\n"
            "Pavrock 10er: SetAnzahl = 0 div 10 = 0\r\n"
            "Pavrock: SetAnzahl = 0 div 1 = 0\r\n"
            "\r\n"
            "Schleife \xFC" "ber alle Sets des Befestigers\r\n"
            "Dachhaken 10er: SetAnzahl = 30 div 10 = 3\r\n"
            "\r\n"
            "\r\n"
            "\r\n");
  DeleteCalcLog(true);
}

// 7 single hanger bolts with a bracket of 1 piece and a 4-pack of it: one
// 4-pack and 3 single brackets; no screws for bolts; the bolt's rail fasteners.
TEST_F(Material, HangerBoltBracketsByPacks) {
  Strang(GetSchienen(plan_), 7, 0, 0);
  TUniversalObject* sb = stockschrauben_.Neu("SB", "Stockschraube");
  THangerBolts::SetBracketItemNo(sb, "W");
  SetHangerBolt(plan_, sb);
  holzschrauben_.Neu("SB", "gleiche Nummer, aber keine Schraube des Bolzens");
  winkel_.Neu("W", "Winkel");
  winkel_.Neu("W4", "Winkel 4er", 4, "W");
  Schienenbefestiger("RFD", "DH", 1);
  Schienenbefestiger("RFS", "SB", 1);
  Bestimme(1);
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), (Zeilen{{"SB", 7}, {"W4", 1}, {"W", 3}, {"RFS", 7}}));
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(GetStueckliste(plan_), 0)), "Stockschraube EN");
}

// Missing articles: placeholders without article number, never merged; a
// missing second bracket adds nothing; connectors without any article keep
// their count visible as a placeholder.
TEST_F(Material, PlaceholdersForMissingArticles) {
  Strang(GetSchienen(plan_), 5, 2, 3);
  Strang(GetSchienen(plan_), 4, 2, 1);
  Bestimme();
  const Zeilen erwartet{{"", 9}, {"", 4}, {"", 4}};
  EXPECT_EQ(testing::StuecklistenZeilen(plan_), erwartet);
  const TUniversalObject* liste = GetStueckliste(plan_);
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(liste, 0)), "Roofhook");
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(liste, 1)), "Modulendhalter");
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(liste, 2)), "Modulhalter");
  EXPECT_EQ(GetStuecklistenPreis(GetStuecklistenItem(liste, 0)), 0.0);

  TestPlan kreuz;
  Strang(GetKreuzschienen(kreuz), 3, 0, 0);
  Strang(GetSchienen(kreuz), 6, 0, 0);
  TUniversalObject* dh = dachhaken_.Neu("DH", "Dachhaken");
  TRoofHooks::SetBracket2ItemNo(dh, "FEHLT");
  SetRoofHook(kreuz, dh);
  BestimmeMaterialPendix(kreuz, nullptr, nullptr, 0, nullptr, nullptr, 0, winkel_, nullptr, dachhaken_, nullptr);
  EXPECT_EQ(testing::StuecklistenZeilen(kreuz), (Zeilen{{"", 6}, {"DH", 3}}));
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(GetStueckliste(kreuz), 0)), "Pavrock");
}

// A plan without strands counts nothing and adds no line.
TEST_F(Material, NoStrandsNoLines) {
  pavrocks_.Neu("P1", "Pavrock");
  endklemmen_.Neu("EK", "Endklemme");
  Bestimme();
  EXPECT_TRUE(testing::StuecklistenZeilen(plan_).empty());
}

}  // namespace
}  // namespace statics
