// The Pendix road end to end on the demo roof (60 landscape modules on
// purlins) with the demo catalogue: every configuration of the enumeration
// completed with its construction and bill of materials, lines checked
// against the catalogue; the single completion; slip protections by frame
// height.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "productstore/DBBrackets_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRailSplice_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBTelescopeRail_.h"
#include "productstore/DBWoodScrew_.h"
#include "productstore/ProductDataFolder.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using platform::Variant;
using namespace platform::com;

// One catalogue article by number: its kind's file, description, price and base rail.
struct Katalogartikel {
  std::string datei;
  std::string deutsch, englisch;
  double preis = 0;
  int32_t basisschiene = 0;
};

template <class TList>
void ReadCatalogue(std::map<std::string, Katalogartikel>& katalog) {
  TList liste;
  LoadProductDataFile(liste, fs::path(ROOFPLAN_DEMO_DATA_DIR) / TList::DataFileName, TList::ItemKey);
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TUniversalObject* a = liste.At(i);
    katalog[article::ReadText(a, ArticleId::ItemNo)] = {
        TList::DataFileName, article::ReadText(a, ArticleId::DescriptionDEU),
        article::ReadText(a, ArticleId::DescriptionENG), article::ReadDouble(a, ArticleId::Price),
        article::ReadLongInt(a, ArticleId::BaseRail)};
  }
}

std::map<std::string, Katalogartikel> DemoKatalog() {
  std::map<std::string, Katalogartikel> k;
  ReadCatalogue<TRails>(k);
  ReadCatalogue<TRailSplices>(k);
  ReadCatalogue<TTelescopeRails>(k);
  ReadCatalogue<TRailCaps>(k);
  ReadCatalogue<TRailFasteners>(k);
  ReadCatalogue<TRoofHooks>(k);
  ReadCatalogue<THangerBolts>(k);
  ReadCatalogue<TWoodScrews>(k);
  ReadCatalogue<TBrackets>(k);
  ReadCatalogue<TPavrocks>(k);
  ReadCatalogue<TModuleClamps>(k);
  ReadCatalogue<TModuleEndClamps>(k);
  ReadCatalogue<TSlippingProtections>(k);
  return k;
}

std::string Nummer(const TUniversalObject* a) { return a ? article::ReadText(a, ArticleId::ItemNo) : "-"; }

std::vector<std::string> Kombinationen(const TUniversalList& liste) {
  std::vector<std::string> k;
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TUniversalObject* c = liste.At(i);
    k.push_back(Nummer(GetSchienenTyp(c)) + "/" + Nummer(GetKreuzschienenTyp(c)) + "/" +
                Nummer(GetRoofHook(c) ? GetRoofHook(c) : GetHangerBolt(c)));
  }
  return k;
}

const TUniversalList* Zeilen(TUniversalObject* konfiguration) {
  TUniversalObject* stueckliste = GetStueckliste(konfiguration);
  return stueckliste ? stueckliste->Children() : nullptr;
}

class PendixEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calctest::RunRegsvr(false));
    root.LinkDemoData();
    anfrage.Demodach();
    server = CoCalculation::Create();
  }

  std::unique_ptr<TUniversalList> Aufzaehlung() {
    Variant v;
    EXPECT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 1, 0, 0, 0, &v));
    return LoadObjectList(v);
  }

  testsupport::HermeticRoot root;
  testing::TestAnfrage anfrage;
  ComPtr<ICalculation> server;
};

TEST_F(PendixEndToEnd, EveryConfigurationOfTheEnumerationGetsItsBillOfMaterials) {
  const std::unique_ptr<TUniversalList> aufgezaehlt = Aufzaehlung();
  Variant v;
  const HRESULT hr = server->calcAllPosibilities(anfrage.AlsVariant(), 2, 1, 0, 0, 0, &v);
  ASSERT_EQ(S_OK, hr);
  const std::unique_ptr<TUniversalList> fertig = LoadObjectList(v);
  ASSERT_GT(fertig->Count(), 0);
  EXPECT_EQ(Kombinationen(*aufgezaehlt), Kombinationen(*fertig));

  const std::map<std::string, Katalogartikel> katalog = DemoKatalog();
  for (int32_t i = 0; i < fertig->Count(); ++i) {
    TUniversalObject* k = fertig->At(i);
    SCOPED_TRACE(Kombinationen(*fertig)[static_cast<size_t>(i)]);
    // The construction was planned: rail strands with fasteners and clamps.
    ASSERT_GE(GetAnzahlStraenge(GetSchienen(k)), 2);
    const TUniversalList* zeilen = Zeilen(k);
    ASSERT_TRUE(zeilen);
    ASSERT_GT(zeilen->Count(), 3);

    std::set<std::string> dateien;
    double summe = 0;
    const int32_t schiene = article::ReadLongInt(GetSchienenTyp(k), ArticleId::RowKey);
    bool schieneDesProfils = false;
    for (int32_t z = 0; z < zeilen->Count(); ++z) {
      const TUniversalObject* zeile = zeilen->At(z);
      EXPECT_GT(GetStuecklistenAnzahl(zeile), 0);
      summe += GetStuecklistenAnzahl(zeile) * GetStuecklistenPreis(zeile);
      auto it = katalog.find(GetStuecklistenArtikelNr(zeile));
      if (it == katalog.end()) continue;  // a placeholder for a missing article
      const Katalogartikel& a = it->second;
      dateien.insert(a.datei);
      // Descriptions in the request's language (English) and catalogue prices.
      EXPECT_EQ(a.englisch, GetStuecklistenBeschreibung(zeile)) << GetStuecklistenArtikelNr(zeile);
      EXPECT_EQ(a.preis, GetStuecklistenPreis(zeile)) << GetStuecklistenArtikelNr(zeile);
      if (a.datei == std::string(TRails::DataFileName) && a.basisschiene == schiene) schieneDesProfils = true;
    }
    // Stock rails of the configuration's profile, its fastener kind, clamps and end clamps.
    EXPECT_TRUE(schieneDesProfils);
    EXPECT_TRUE(dateien.count(GetRoofHook(k) ? TRoofHooks::DataFileName : THangerBolts::DataFileName));
    EXPECT_TRUE(dateien.count(TModuleClamps::DataFileName));
    EXPECT_TRUE(dateien.count(TModuleEndClamps::DataFileName));
    // The total of the parts list.
    double gesamt = 0;
    ASSERT_TRUE(k->GetShortDouble(5019, gesamt));
    EXPECT_NEAR(summe, gesamt, 1e-6 * std::max(1.0, summe));
  }
}

// The demo roof's rails run up the slope, two per module column, over the
// purlins 1000 mm apart along the slope from the ridge (plan y = 0). Worked by
// hand (cos 30° = 0.866025; a cantilever is its plan length, truncated to
// whole mm, over cos): the eave lies at y = -(6000 + 300) = -6300, the field's
// lower edge 500 mm above it at -5800, the rails end 25 mm further down the
// slope at -5821.65; the lowest purlin under the field, 6000 mm down the
// slope, lies at -5196.15: a lower cantilever of 625 / 0.866025 = 721.69 mm.
// The field's upper edge lies (5 x 990 + 4 x 20) x cos 30° = 4356.11 above its
// lower edge, at -1443.89; the rails start 25 mm above it at -1422.24; the
// highest purlin under them lies at -2000 x cos 30° = -1732.05: an upper
// cantilever of 309 / 0.866025 = 356.80 mm. A profile whose admissible
// cantilever over the eave (in whole tenths of a metre) is 0.7 m fails there;
// the stronger profiles hold and their configurations are proved. Between the
// end hooks the construction leaves a hook on every purlin or on every second
// one, as the zones' span counts allow. The outer module columns (x from
// -10010 to -8360) reach 270 mm into the corner zones at the ridge (beyond
// x = -9740 and 9740): the rails under them carry the corner zone's suction,
// and where their upper cantilever beside the span left there cannot, the
// configuration is not proved either.
TEST_F(PendixEndToEnd, TheDemoRoofIsProvedWhereTheProfileCarriesTheEaveCantilever) {
  Variant v;
  ASSERT_EQ(S_OK, server->calcAllPosibilities(anfrage.AlsVariant(), 2, 1, 0, 0, 0, &v));
  const std::unique_ptr<TUniversalList> fertig = LoadObjectList(v);
  ASSERT_GT(fertig->Count(), 0);
  int32_t bewiesen = 0, unbrauchbar = 0, inDerEcke = 0;
  for (int32_t i = 0; i < fertig->Count(); ++i) {
    TUniversalObject* k = fertig->At(i);
    SCOPED_TRACE(Kombinationen(*fertig)[static_cast<size_t>(i)]);
    const TUniversalObject* schienen = GetSchienen(k);
    ASSERT_EQ(24, GetAnzahlStraenge(schienen));
    for (int32_t s = 0; s < 24; ++s) {
      const TUniversalObject* strang = GetStrang(schienen, s);
      EXPECT_DOUBLE_EQ(GetStrangAnfang(strang).X, GetStrangEnde(strang).X);
      const TUniversalList* haken = GetHakenKoords(strang);
      ASSERT_GE(haken->Count(), 3);
      ASSERT_LE(haken->Count(), 5);
      for (int32_t h = 0; h + 1 < haken->Count(); ++h) {
        const cad::TPoint3D a = GetKoordP1(haken->At(h)), b = GetKoordP1(haken->At(h + 1));
        const double spannweite = std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z);
        EXPECT_TRUE(std::fabs(spannweite - 1000) < 0.01 || std::fabs(spannweite - 2000) < 0.01) << spannweite;
      }
      EXPECT_NEAR(356.80, GetUeberstandAnfang(strang), 0.01);
      EXPECT_NEAR(721.69, GetUeberstandEnde(strang), 0.01);
    }
    // The zone of the rails' lower ends (the eave's middle zone).
    const TUniversalObject* traufe = FindeBereich({0, -5821}, k);
    ASSERT_TRUE(traufe);
    EXPECT_NEAR(0.72169, GetBereichKragarmSchiene(traufe), 1e-5);
    if (GetBereichKragarmZulSchiene(traufe) < 0.72169) {
      EXPECT_DOUBLE_EQ(0.7, GetBereichKragarmZulSchiene(traufe));
      EXPECT_FALSE(GetBereichNachweisKragarmSchiene(traufe));
      EXPECT_EQ(0, GetNachgewiesen(k));
      ++unbrauchbar;
    } else if (const TUniversalObject* ecke = FindeBereich({-10500, -1000}, k);
               GetBereichAuslastungKragarmSchiene(ecke) > 1.0) {
      EXPECT_FALSE(GetBereichNachweisKragarmSchiene(ecke));
      EXPECT_EQ(0, GetNachgewiesen(k));
      ++inDerEcke;
    } else {
      EXPECT_EQ(2, GetNachgewiesen(k));
      ++bewiesen;
    }
  }
  EXPECT_EQ(5, bewiesen);
  EXPECT_EQ(2, unbrauchbar);
  EXPECT_EQ(1, inDerEcke);
}

// The demo roof on rafters 800 mm apart with cross rails: the rails run up
// the slope over cross rails along the eave, one cross rail per rail pair and
// row of connectors. The rafters lie at x = -10000 + i x 800; the cross rails
// of the second rail pair run from x = -8340 to -6690, so their first
// fastener stands on the rafter at -7600: 740 mm beyond it sticks out, beside
// a span of 800 mm to the next rafter at -6800. While listing, no cross rail
// was built and that cantilever read 0. Worked by hand (tip deflection
// q / 100 · X · (X³/8 + X² a/6 − a³/24) / (7000 · I) against X / 150, with X =
// 74 cm, a = 80 cm, q = the zone's larger characteristic pressure or suction):
// the configuration reports that cantilever and is proved only if it and
// every other check hold.
TEST_F(PendixEndToEnd, OnCrossRailsTheCantileverBuiltBeyondTheLastRafterIsProved) {
  SetBefestigungsart(anfrage.haus, 0);
  AddStrang(GetKreuzschienen(anfrage.planung), {-5000, -3000, 0}, {5000, -3000, 0});
  Variant v;
  ASSERT_EQ(S_OK, server->calcAllPosibilities(anfrage.AlsVariant(), 2, 1, 0, 0, 0, &v));
  const std::unique_ptr<TUniversalList> fertig = LoadObjectList(v);
  ASSERT_GT(fertig->Count(), 0);
  for (int32_t i = 0; i < fertig->Count(); ++i) {
    TUniversalObject* k = fertig->At(i);
    SCOPED_TRACE(Kombinationen(*fertig)[static_cast<size_t>(i)]);
    const TUniversalObject* kreuzschiene = nullptr;
    TUniversalObject* kreuzschienen = GetKreuzschienen(k);
    for (int32_t s = 0; s < GetAnzahlStraenge(kreuzschienen) && !kreuzschiene; ++s) {
      if (GetStrangAnfang(GetStrang(kreuzschienen, s)).X == -8340) kreuzschiene = GetStrang(kreuzschienen, s);
    }
    ASSERT_TRUE(kreuzschiene);
    const TUniversalList* befestiger = GetHakenKoords(kreuzschiene);
    ASSERT_EQ(2, befestiger->Count());
    EXPECT_EQ(-7600, GetKoordP1(befestiger->At(0)).X);
    EXPECT_EQ(-6800, GetKoordP1(befestiger->At(1)).X);

    const cad::TPoint3D anfang = GetStrangAnfang(kreuzschiene);
    const TUniversalObject* zone = FindeBereich({Ganzzahl(anfang.X), Ganzzahl(anfang.Y)}, k);
    ASSERT_TRUE(zone);
    const TUniversalObject* profil = GetKreuzschienenTyp(k);
    const double iy = article::ReadDouble(profil, ArticleId::StaticIy);
    ASSERT_GT(KragarmZulSpannung(zone, kSigmaZulSchiene, article::ReadDouble(profil, ArticleId::StaticWz),
                                 article::ReadDouble(profil, ArticleId::StaticWy)),
              0.1);
    const double q = std::max(std::fabs(GetBereichSogK(zone)), GetBereichDruckK(zone));
    const double x = 74, a = 80;
    const double tip = q / 100.0 * x * (x * x * x / 8 + x * x * a / 6 - a * a * a / 24) / (7000.0 * iy);
    const double erwartet = std::fabs(tip) / (x / 150);
    EXPECT_NEAR(erwartet, GetBereichAuslastungKragarmKreuzschiene(zone), 1e-9);
    EXPECT_GE(GetAuslastungKragarmKreuzschiene(k), erwartet);
    if (erwartet > 1.0) {
      EXPECT_FALSE(GetBereichNachweisKragarmKreuzschiene(zone));
      EXPECT_EQ(0, GetNachgewiesen(k));
    }
    if (GetNachgewiesen(k) == 2) {
      for (double u : {GetAuslastungBefestiger(k), GetAuslastungSpannungSchiene(k), GetAuslastungDurchbiegungSchiene(k),
                       GetAuslastungKragarmSchiene(k), GetAuslastungSpannungKreuzschiene(k),
                       GetAuslastungDurchbiegungKreuzschiene(k), GetAuslastungKragarmKreuzschiene(k)}) {
        EXPECT_LE(u, 1.0);
      }
    }
  }
}

TEST_F(PendixEndToEnd, SingleCompletionTakesTheFirstConfigurationOnly) {
  const std::unique_ptr<TUniversalList> aufgezaehlt = Aufzaehlung();
  ASSERT_GE(aufgezaehlt->Count(), 2);
  TUniversalList zwei;
  zwei.AddCopy(aufgezaehlt->At(0), true, true, 0);
  zwei.AddCopy(aufgezaehlt->At(1), true, true, 0);
  Variant v;
  ASSERT_EQ(S_OK, server->CalcSingleConfiguration(anfrage.AlsVariant(), zwei.SaveToVariant(true, "", 0), 0, 0, 2, 0,
                                                  &v));
  const std::unique_ptr<TUniversalList> zurueck = LoadObjectList(v);
  ASSERT_EQ(2, zurueck->Count());
  ASSERT_TRUE(Zeilen(zurueck->At(0)));
  EXPECT_GT(Zeilen(zurueck->At(0))->Count(), 0);
  const TUniversalList* zweite = Zeilen(zurueck->At(1));
  EXPECT_TRUE(!zweite || zweite->Count() == 0);
  // German descriptions with language 0.
  const std::map<std::string, Katalogartikel> katalog = DemoKatalog();
  const TUniversalList* zeilen = Zeilen(zurueck->At(0));
  int32_t geprueft = 0;
  for (int32_t z = 0; z < zeilen->Count(); ++z) {
    auto it = katalog.find(GetStuecklistenArtikelNr(zeilen->At(z)));
    if (it == katalog.end()) continue;
    EXPECT_EQ(it->second.deutsch, GetStuecklistenBeschreibung(zeilen->At(z)));
    ++geprueft;
  }
  EXPECT_GT(geprueft, 3);
}

// The planner completes each enumerated configuration alone, in worker
// threads; calcAllPosibilities completes them all in one call. Both must give
// the very same configuration, to the byte: on the demo roof (rails up the
// slope on purlins), on the small roof with cross rails on rafters, and on it
// without cross rails.
TEST_F(PendixEndToEnd, EachConfigurationCompletedAloneEqualsTheWholeCalculationToTheByte) {
  const struct {
    const char* name;
    void (*richte)(testing::TestAnfrage&);
  } faelle[] = {{"demo roof", [](testing::TestAnfrage& a) { a.Demodach(); }},
                {"cross rails", [](testing::TestAnfrage&) {}},
                {"no cross rails", [](testing::TestAnfrage& a) { a.OhneKreuzschienen(); }}};
  auto bytes = [](const TUniversalObject* konfiguration) {
    TUniversalList eine;
    eine.AddCopy(konfiguration, true, true, 0);
    return eine.SaveToVariant(false, "", 0).Bytes();
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    testing::TestAnfrage a;
    fall.richte(a);
    Variant aufgezaehlt, ganz;
    ASSERT_EQ(S_OK, server->createAllPendixPosibilities(a.AlsVariant(), 1, 0, 0, 0, 1, &aufgezaehlt));
    ASSERT_EQ(S_OK, server->calcAllPosibilities(a.AlsVariant(), 1, 0, 0, 0, 1, &ganz));
    const std::unique_ptr<TUniversalList> einzeln = LoadObjectList(aufgezaehlt);
    const std::unique_ptr<TUniversalList> alle = LoadObjectList(ganz);
    ASSERT_GT(alle->Count(), 0);
    ASSERT_EQ(einzeln->Count(), alle->Count());
    for (int32_t i = 0; i < alle->Count(); ++i) {
      TUniversalList eine;
      eine.AddCopy(einzeln->At(i), true, true, 0);
      Variant v;
      ASSERT_EQ(S_OK, server->CalcSingleConfiguration(a.AlsVariant(), eine.SaveToVariant(false, "", 0), 0, 0, 1, 1,
                                                      &v));
      const std::unique_ptr<TUniversalList> fertig = LoadObjectList(v);
      ASSERT_EQ(1, fertig->Count());
      EXPECT_TRUE(bytes(fertig->At(0)) == bytes(alle->At(i))) << Kombinationen(*alle)[static_cast<size_t>(i)];
    }
  }
}

TEST_F(PendixEndToEnd, SlipProtectionsFromAFrameHeightAbove10mm) {
  const std::unique_ptr<TUniversalList> aufgezaehlt = Aufzaehlung();
  ASSERT_GE(aufgezaehlt->Count(), 1);
  const std::map<std::string, Katalogartikel> katalog = DemoKatalog();
  auto rutschsicherungen = [&](double rahmenhoehe) {
    TUniversalList eine;
    TUniversalObject* k = eine.AddCopy(aufgezaehlt->At(0), true, true, 0);
    // Landscape modules clamped on their short side get slip protections.
    SetKlemmungKurzeSeite(k, true);
    TModulListe::SetShortSide(GetModultyp(k), true);
    TModulListe::SetHeight(GetModultyp(k), rahmenhoehe);
    Variant v;
    EXPECT_EQ(S_OK, server->CalcSingleConfiguration(anfrage.AlsVariant(), eine.SaveToVariant(true, "", 0), 0, 0, 2,
                                                    0, &v));
    std::unique_ptr<TUniversalList> zurueck = LoadObjectList(v);
    int32_t stueck = 0;
    const TUniversalList* zeilen = Zeilen(zurueck->At(0));
    for (int32_t z = 0; zeilen && z < zeilen->Count(); ++z) {
      auto it = katalog.find(GetStuecklistenArtikelNr(zeilen->At(z)));
      if (it != katalog.end() && it->second.datei == std::string(TSlippingProtections::DataFileName)) {
        stueck += GetStuecklistenAnzahl(zeilen->At(z));
      }
    }
    return stueck;
  };
  EXPECT_EQ(0, rutschsicherungen(10.0));
  EXPECT_GT(rutschsicherungen(10.5), 0);
}

}  // namespace
}  // namespace statics
