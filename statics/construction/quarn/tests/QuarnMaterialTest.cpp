// The Quarn bill of materials: end clamps, clamps and adapters with their
// packs, screws and placeholders, and what the sheets take over from them.

#include "statics/construction/quarn/QuarnMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/FehlendeArtikel.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::TestPlan;
using Artikel = TCustomArtikelList;

struct Zeile {
  std::string Nummer;
  std::string Text;
  int32_t Anzahl;
  friend bool operator==(const Zeile&, const Zeile&) = default;
};

std::ostream& operator<<(std::ostream& os, const Zeile& z) {
  return os << "{" << z.Nummer << ", " << z.Text << ", " << z.Anzahl << "}";
}

class QuarnMaterial : public ::testing::Test {
 protected:
  QuarnMaterial() { plan_.Modul(1700, 1000); }

  TUniversalObject* Neu(TUniversalList& liste, int32_t key, const std::string& nr, const std::string& typ,
                        const std::string& basis, int32_t stueck) {
    TUniversalObject* a = liste.Add(nullptr, key, "Artikel");
    Artikel::SetItemNo(a, nr);
    Artikel::SetDescription_DEU(a, nr);
    Artikel::SetDescription_ENG(a, nr + " en");
    Artikel::SetTypeOfArticle(a, typ);
    Artikel::SetBaseArticle(a, basis);
    Artikel::SetNumberOfPiecesInArticle(a, stueck);
    Artikel::SetPrice(a, 1.5);
    return a;
  }
  TUniversalObject* Adapter(const std::string& nr, const std::string& typ, const std::string& basis, int32_t stueck,
                            const std::string& schraube = "", int32_t jeAdapter = 0) {
    TUniversalObject* a = Neu(adapter_, TLumoraHooks::ItemKey, nr, typ, basis, stueck);
    TLumoraHooks::SetScrewItemNo(a, schraube);
    TLumoraHooks::SetNoOfScrewsForRafterRoofbeamFastening(a, jeAdapter);
    return a;
  }
  // Strands with the given numbers of end clamps and clamps.
  void Straenge(int32_t anzahl, int32_t endklemmen, int32_t klemmen) {
    for (int32_t s = 0; s < anzahl; ++s) {
      TUniversalObject* strang = AddStrang(plan_.Schienen(), {0, -1000.0 * s, 0}, {3000, -1000.0 * s, 0});
      for (int32_t i = 0; i < endklemmen; ++i) {
        TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(strang), {10.0 * i, -1000.0 * s, 0}, 0);
      }
      for (int32_t i = 0; i < klemmen; ++i) {
        TModuleClampKoords::AddClampKoord(*GetClampKoords(strang), {100.0 * i, -1000.0 * s, 0});
      }
    }
  }
  std::vector<Zeile> Zeilen() const {
    std::vector<Zeile> z;
    for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(GetStueckliste(plan_), i); ++i) {
      z.push_back({GetStuecklistenArtikelNr(zeile), GetStuecklistenBeschreibung(zeile), GetStuecklistenAnzahl(zeile)});
    }
    return z;
  }
  void Bestimme(uint8_t sprache = 0) {
    BestimmeMaterialQuarn(plan_, &endklemmen_, &klemmen_, &adapter_, &bleche_, &schrauben_, &muttern_, 0, sprache,
                          0);
  }
  std::string Protokoll() const { return platform::AnsiToUtf8(platform::test::ReadFile(GetCalcLogFileName())); }

  TestPlan plan_;
  TUniversalList endklemmen_, klemmen_, adapter_, bleche_, schrauben_, muttern_;
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

// Landscape modules: adapters under the clamps. 18 strands with two end clamps
// and one clamp each: m = 18, T = 36, top and bottom adapters 18 each.
// Middle: 18 = 1 x 10 + 8 singles, 2 screws each = 36. Top: 2 x 8 + 2, one
// screw each = 18 more of the same screw. Bottom: its own packs, 2 x 8 + 2,
// no screw (the middle adapter's pack of 10 is not the bottom adapter's).
// End clamps 36 = 1 x 20 + 16; clamps 18 from the end of the list: 10, then 5, then 3 singles.
TEST_F(QuarnMaterial, ClampsAndAdaptersUnderTheClamps) {
  SetModulausrichtung(plan_, 1);
  Straenge(18, 2, 1);
  Neu(endklemmen_, TModuleEndClamps::ItemKey, "E-20", "Set", "E", 20);  // a set is no base end clamp
  Neu(endklemmen_, TModuleEndClamps::ItemKey, "E", "Einzelartikel", "", 1);
  Neu(klemmen_, TModuleClamps::ItemKey, "K", "Einzelartikel", "", 1);
  Neu(klemmen_, TModuleClamps::ItemKey, "K-5", "Set", "K", 5);
  Neu(klemmen_, TModuleClamps::ItemKey, "K-10", "Set", "K", 10);
  SetAdapter(plan_, Adapter("AM", "Einzelartikel", "", 1, "SA", 2));
  Adapter("AM-10", "Set", "AM", 10);
  SetAdapterOben(plan_, Adapter("AO", "Einzelartikel", "", 1, "SA", 1));
  Adapter("AO-8", "Set", "AO", 8);
  SetAdapterUnten(plan_, Adapter("AU", "Einzelartikel", "", 1));
  Adapter("AU-8", "Set", "AU", 8);
  Neu(schrauben_, TWoodScrews::ItemKey, "SA", "Einzelartikel", "", 1);

  CreateCalcLog(true);
  Bestimme(1);
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"AM-10", "AM-10 en", 1},
                                           {"AM", "AM en", 8},
                                           {"SA", "SA en", 54},
                                           {"AO-8", "AO-8 en", 2},
                                           {"AO", "AO en", 2},
                                           {"AU-8", "AU-8 en", 2},
                                           {"AU", "AU en", 2},
                                           {"E-20", "E-20 en", 1},
                                           {"E", "E en", 16},
                                           {"K-10", "K-10 en", 1},
                                           {"K-5", "K-5 en", 1},
                                           {"K", "K en", 3}}));
  const std::string soll =
      "BasisModulendklemme: E\r\n"
      "BasisModulklemme: K\r\n"
      "Adapter: AM\r\n"
      "AdapterOben: AO\r\n"
      "AdapterUnten: AU\r\n"
      "\r\n"
      "Anzahl der Adapter = Klemmenanzahl = 18\r\n"
      "Anzahl der oberen und unteren Adapter = EndKlemmenanzahl = 36\r\n"
      "\r\n"
      "Schleife über alle Sets des Adapters\r\n"
      "AM-10: SetAnzahl = 18 div 10 = 1\r\n"
      "AM: EinzelAdapter = 8\r\n"
      "Anzahl der AdapterSchrauben = Anzahl der Adapter * Anzahl der Schrauben pro Adapter (2) = 36\r\n"
      "\r\n"
      "Schleife über alle Sets des oberen Adapters\r\n"
      "AO-8: SetAnzahl = 18 div 8 = 2\r\n"
      "AO: EinzelAdapter = 2\r\n"
      "Anzahl der AdapterSchrauben = Anzahl der oberen Adapter * Anzahl der Schrauben pro Adapter (18) = 18\r\n"
      "\r\n"
      "Schleife über alle Sets des unteren Adapters\r\n"
      "AU-8: SetAnzahl = 18 div 8 = 2\r\n"
      "AU: EinzelAdapter = 2\r\n"
      "\r\n"
      "Schleife über alle Sets der Modulendklemme\r\n"
      "E-20: SetAnzahl = 36 div 20 = 1\r\n"
      "E: Einzelendklemme = 16\r\n"
      "\r\n"
      "Schleife über alle Sets der Modulklemme\r\n"
      "K-10: SetAnzahl = 18 div 10 = 1\r\n"
      "K-5: SetAnzahl = 8 div 5 = 1\r\n"
      "K: Einzelklemme = 3\r\n"
      "\r\n"
      "Feldgröße wurde ermittelt\r\n";
  const std::string ist = Protokoll();
  EXPECT_EQ(ist.substr(0, soll.size()), soll);
  DeleteCalcLog(true);
}

// Without any article every part is a missing-article line: the placeholder
// number and a contact request; the middle, top and bottom adapters are one
// missing part, so their counts add up (6 + 3 + 3).
TEST_F(QuarnMaterial, PlaceholdersWithoutArticles) {
  SetModulausrichtung(plan_, 1);
  Straenge(3, 2, 2);  // m = 6, T = 6
  CreateCalcLog(true);
  Bestimme();
  const std::string kontakt = ": Bitte wenden Sie sich an Trelmar GmbH!";
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"633-XXXX", "Befestiger" + kontakt, 12},
                                           {"633-XXXX", "Modulendhalter" + kontakt, 6},
                                           {"633-XXXX", "Modulhalter" + kontakt, 6}}));
  const std::string soll =
      "BasisModulendklemme: keine gefunden\r\n"
      "BasisModulklemme: keine gefunden\r\n"
      "Adapter: keine gefunden\r\n"
      "AdapterOben: keine gefunden\r\n"
      "AdapterUnten: keine gefunden\r\n";
  EXPECT_EQ(Protokoll().substr(0, soll.size()), soll);
  DeleteCalcLog(true);
}

// Portrait modules without short-side clamping: on the battens every clamp and
// end clamp has a middle adapter (12 = 1 x 10 + 2); the top and bottom loops
// (the middle adapter stands in for both) write their traces and add nothing.
// The middle adapter has no screw, so the sheets count its 12 adapters
// against their screws: one 2000 sheet per column over p = 1700, S = 2
// columns, -12 + floor(((1.7 + 2.1) 2 / 0.3 + 4) 1.05) + 2 x 1 x 4 = 26.
TEST_F(QuarnMaterial, OnTheBattensAndTheSheetScrews) {
  SetModulausrichtung(plan_, 0);
  Straenge(3, 2, 2);
  TUniversalList* reihe = AddModulStrang(*GetModulStraenge(plan_));
  TModulKoords::AddModulKoord(*reihe, {0, 0, 0}, {1000, -1700, 0});
  TModulKoords::AddModulKoord(*reihe, {1000, 0, 0}, {2000, -1700, 0});
  SetAdapter(plan_, Adapter("AM", "Einzelartikel", "", 1));
  Adapter("AM-10", "Set", "AM", 10);
  TUniversalObject* feld = TQuarnBleche::NewItem(bleche_);
  TQuarnBleche::SetItemNo(feld, "F");
  TQuarnBleche::SetBlechTyp(feld, btFeld);
  TQuarnBleche::SetLength(feld, 2000);
  TQuarnBleche::SetWidth(feld, 1100);
  TQuarnBleche::SetScrewItemNo(feld, "S1");
  TQuarnBleche::SetNoOfScrews(feld, 4);
  Neu(schrauben_, TWoodScrews::ItemKey, "S1", "Einzelartikel", "", 1);

  CreateCalcLog(true);
  Bestimme();
  EXPECT_EQ(Zeilen(), (std::vector<Zeile>{{"AM-10", "AM-10", 1},
                                           {"AM", "AM", 2},
                                           {"633-XXXX", "Modulendhalter: Bitte wenden Sie sich an Trelmar GmbH!", 6},
                                           {"633-XXXX", "Modulhalter: Bitte wenden Sie sich an Trelmar GmbH!", 6},
                                           {"F", "", 2},
                                           {"S1", "S1", 26}}));
  const std::string ist = Protokoll();
  EXPECT_NE(ist.find("AdapterUnten: AM\r\n"
                     "\r\n"
                     "Anzahl der Adapter = Klemmenanzahl + Endklemmenanzahl = 12\r\n"
                     "\r\n"
                     "Schleife über alle Sets des Adapters\r\n"
                     "AM-10: SetAnzahl = 12 div 10 = 1\r\n"
                     "AM: EinzelAdapter = 2\r\n"
                     "\r\n"
                     "Schleife über alle Sets des oberen Adapters\r\n"
                     "AM-10: SetAnzahl = 0 div 10 = 0\r\n"
                     "\r\n"
                     "Schleife über alle Sets des unteren Adapters\r\n"
                     "AM-10: SetAnzahl = 0 div 10 = 0\r\n"
                     "\r\n"),
            std::string::npos)
      << ist;
  EXPECT_NE(ist.find("SchraubenProBlech = -12 + Spalten(2)*Zeilen(1)*SchraubenProBlech(4) + "), std::string::npos);
  EXPECT_NE(ist.find("Blechschrauben = 26\r\n"), std::string::npos);
  DeleteCalcLog(true);
}

// A middle adapter sold in packs of 4: the 18 pieces left need ceil(18 / 4) = 5
// packs, and the line says so as the trace does. Its screws count pieces.
TEST_F(QuarnMaterial, MiddleAdapterInPacksIsListedByPacks) {
  SetModulausrichtung(plan_, 1);
  Straenge(1, 0, 18);
  SetAdapter(plan_, Adapter("AP", "Einzelartikel", "", 4, "SA", 1));
  Neu(schrauben_, TWoodScrews::ItemKey, "SA", "Set", "", 100);
  CreateCalcLog(true);
  Bestimme();
  const std::vector<Zeile> z = Zeilen();
  ASSERT_GE(z.size(), 2u);
  EXPECT_EQ(z[0], (Zeile{"AP", "AP", 5}));
  EXPECT_EQ(z[1], (Zeile{"SA", "SA", 1}));  // 18 screws in a pack of 100
  EXPECT_NE(Protokoll().find("AP: EinzelAdapter = 5\r\n"), std::string::npos);
  DeleteCalcLog(true);
}

struct KlemmenFall {
  std::vector<int32_t> Sets;  // pack sizes in list order, after the single clamp
  std::vector<Zeile> Zeilen;
};

// Sets are tried from the end of the list: with 10 before 5 a need of 17 is
// three fives and two singles; with 5 before 10 it is one ten, one five and two singles.
TEST_F(QuarnMaterial, ClampSetsFromTheEndOfTheList) {
  const std::vector<KlemmenFall> faelle = {
      {{10, 5}, {{"K-5", "K-5", 3}, {"K", "K", 2}}},
      {{5, 10}, {{"K-10", "K-10", 1}, {"K-5", "K-5", 1}, {"K", "K", 2}}},
  };
  for (const KlemmenFall& f : faelle) {
    TestPlan plan;
    plan.Modul(1700, 1000);
    SetModulausrichtung(plan, 1);
    TUniversalObject* strang = AddStrang(plan.Schienen(), {0, 0, 0}, {3000, 0, 0});
    for (int i = 0; i < 17; ++i) TModuleClampKoords::AddClampKoord(*GetClampKoords(strang), {1.0 * i, 0, 0});
    TUniversalList klemmen;
    Neu(klemmen, TModuleClamps::ItemKey, "K", "Einzelartikel", "", 1);
    for (int32_t s : f.Sets) Neu(klemmen, TModuleClamps::ItemKey, "K-" + std::to_string(s), "Set", "K", s);
    Neu(klemmen, TModuleClamps::ItemKey, "X-2", "Set", "X", 2);  // packs another clamp
    BestimmeMaterialQuarn(plan, nullptr, &klemmen, nullptr, nullptr, nullptr, nullptr, 0, 0, 0);
    std::vector<Zeile> z;
    for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(GetStueckliste(plan), i); ++i) {
      if (GetStuecklistenArtikelNr(zeile) == kPlatzhalterArtikelNr) continue;  // the adapter placeholder
      z.push_back({GetStuecklistenArtikelNr(zeile), GetStuecklistenBeschreibung(zeile), GetStuecklistenAnzahl(zeile)});
    }
    EXPECT_EQ(z, f.Zeilen) << f.Sets[0];
  }
}

}  // namespace
}  // namespace statics
