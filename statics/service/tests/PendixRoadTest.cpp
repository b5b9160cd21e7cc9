// The Pendix enumeration on requests built in code: the order of the
// configurations, the layouts, the article filters, the US deflection limit,
// the bounded span search and the zone cantilevers from strand ends.

#include "statics/service/PendixRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "testing/statics/PendixRequestSupport.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::MemoryArticles;
using testing::TestAnfrage;

std::string ItemNo(const TUniversalObject* artikel) {
  return artikel ? article::ReadText(artikel, ArticleId::ItemNo) : std::string("-");
}

// "rail/cross rail/fastener" of every configuration, in list order.
std::vector<std::string> Kombinationen(const TKonfigurationen& liste) {
  std::vector<std::string> k;
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TUniversalObject* c = liste.At(i);
    const TUniversalObject* befestiger = GetRoofHook(c) ? GetRoofHook(c) : GetHangerBolt(c);
    k.push_back(ItemNo(GetSchienenTyp(c)) + "/" + ItemNo(GetKreuzschienenTyp(c)) + "/" + ItemNo(befestiger));
  }
  return k;
}

class PendixEnumeration : public ::testing::Test {
 protected:
  PendixEnumeration() { testing::StandardArtikel(artikel); }

  std::unique_ptr<TKonfigurationen> Enumerate(int32_t land = 0, int32_t customer = 0,
                                              const TDachkonstruktion& konstruktion = nullptr) {
    return ErstelleAllePendixKonfigurationen(anfrage.Abschnitte(), 0, land, customer, artikel, konstruktion);
  }

  TestAnfrage anfrage;
  MemoryArticles artikel;
};

TEST_F(PendixEnumeration, SlopeLayoutTakesEveryRailCrossRailAndSingleFastener) {
  std::unique_ptr<TKonfigurationen> liste = Enumerate();
  // The hook set makes no configuration.
  const std::vector<std::string> erwartet{
      "PR 40/40/PR 40/40/DH-1", "PR 40/40/PR 40/40/SB-1", "PR 40/40/PR 50/40/DH-1", "PR 40/40/PR 50/40/SB-1",
      "PR 50/40/PR 40/40/DH-1", "PR 50/40/PR 40/40/SB-1", "PR 50/40/PR 50/40/DH-1", "PR 50/40/PR 50/40/SB-1"};
  EXPECT_EQ(erwartet, Kombinationen(*liste));

  const int32_t zonen = anfrage.lasten->Children()->Count();
  ASSERT_GT(zonen, 0);
  for (int32_t i = 0; i < liste->Count(); ++i) {
    TUniversalObject* k = liste->At(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(TKonfigurationen::ItemKey, k->Key);
    EXPECT_EQ("Konfiguration", k->Name);
    ASSERT_TRUE(GetBereiche(k));
    EXPECT_EQ(zonen, GetBereiche(k)->Count());
    // A copy of the plan: its module type and cross rails came along.
    ASSERT_TRUE(GetModultyp(k));
    EXPECT_EQ(1650, TModulListe::GetLength(GetModultyp(k)));
    EXPECT_EQ(2, GetAnzahlStraenge(FindKind(k, plan::kKindKreuzschienen)));
    // Every zone was checked: proof flags and the cantilever on every zone.
    for (int32_t z = 0; z < zonen; ++z) {
      const TUniversalObject* zone = GetBereiche(k)->At(z);
      for (int32_t id : {plan::kMaxFelderSchienenanschluss, plan::kAuslastungSchienenanschluss,
                         plan::kMaxFelderBefestiger, plan::kAuslastungSpannungKreuzschiene, plan::kKragarmZulSchiene,
                         plan::kKragarmZulKreuzschiene, plan::kNachweisBefestiger}) {
        EXPECT_TRUE(HasShortValue(zone, id)) << id;
      }
    }
    EXPECT_GT(GetSchienenabstand(k), 0);
    EXPECT_GT(GetAuslastungBefestiger(k), 0.0);
    EXPECT_NE(0, GetNachgewiesen(k));
  }
}

TEST_F(PendixEnumeration, RailSpacingIsTheSlopeLengthOverTheSpans) {
  // S = |4000 - (4000 - 2 · 990)| / cos 30° + 990 / 2.
  const TPendixFeld feld = BerechnePendixFeld(anfrage.haus, anfrage.planung);
  EXPECT_NEAR(1980 / std::cos(30 * std::numbers::pi / 180) + 495, feld.LaengeFallinie, 1e-9);
  EXPECT_NEAR(4 * 1650 + 1650, feld.LaengeTraufe, 1e-9);
  EXPECT_EQ(800, feld.Befestigerabstand);
  std::unique_ptr<TKonfigurationen> liste = Enumerate();
  for (int32_t i = 0; i < liste->Count(); ++i) {
    const int32_t abstand = GetSchienenabstand(liste->At(i));
    // S / (X - 1) truncated for some whole number of spans X - 1.
    bool passt = false;
    for (int32_t n = 1; n <= kMaxSchienenfelder && !passt; ++n) passt = abstand == PendixSchienenabstand(feld.LaengeFallinie, n + 1);
    EXPECT_TRUE(passt) << abstand;
  }
}

TEST(PendixRailSpacing, TruncatedAndZeroWithoutTwoCrossRails) {
  EXPECT_EQ(2499, PendixSchienenabstand(4999, 3));
  EXPECT_EQ(4999, PendixSchienenabstand(4999, 2));
  EXPECT_EQ(1666, PendixSchienenabstand(4999.9, 4));
  EXPECT_EQ(0, PendixSchienenabstand(4999, 1));
  EXPECT_EQ(0, PendixSchienenabstand(4999, 0));
}

TEST_F(PendixEnumeration, WithoutCrossRailsEachRailTakesEachFastener) {
  anfrage.OhneKreuzschienen();
  std::unique_ptr<TKonfigurationen> liste = Enumerate();
  const std::vector<std::string> erwartet{"PR 40/40/-/DH-1", "PR 40/40/-/SB-1", "PR 50/40/-/DH-1",
                                          "PR 50/40/-/SB-1"};
  EXPECT_EQ(erwartet, Kombinationen(*liste));
  for (int32_t i = 0; i < liste->Count(); ++i) {
    const TUniversalObject* k = liste->At(i);
    // No rail spacing and no cross-rail results in this layout.
    EXPECT_EQ(0, GetSchienenabstand(k));
    EXPECT_FALSE(HasShortValue(k, plan::kAuslastungSpannungKreuzschiene));
    EXPECT_TRUE(HasShortValue(k, plan::kAuslastungSpannungSchiene));
    const TUniversalObject* zone = GetBereiche(k)->At(0);
    // The fastener check at the rafter spacing wrote its count and utilisation.
    EXPECT_TRUE(HasShortValue(zone, plan::kMaxFelderBefestiger));
    EXPECT_TRUE(HasShortValue(zone, plan::kAuslastungBefestiger));
  }
}

// x and y of every module, row by row.
std::vector<double> ModulLage(TUniversalObject* plan) {
  std::vector<double> lage;
  const TUniversalList* reihen = GetModulStraenge(plan);
  for (int32_t r = 0; reihen && r < reihen->Count(); ++r) {
    lage.push_back(-1e9);  // the start of a row
    const TUniversalList* module = reihen->At(r)->Children();
    for (int32_t m = 0; module && m < module->Count(); ++m) {
      lage.push_back(GetKoordP1(module->At(m)).X);
      lage.push_back(GetKoordP1(module->At(m)).Y);
    }
  }
  return lage;
}

// A request whose configurations are handed on at once lends each of them
// its module rows instead of a copy: each is checked and completed with all
// of them, and the request has them back, in order, for the next one.
TEST_F(PendixEnumeration, LentModuleRowsServeEachConfigurationAndComeBack) {
  const std::vector<double> anfang = ModulLage(anfrage.planung);
  ASSERT_EQ(anfang.size(), size_t{2 + 2 * 8});
  std::unique_ptr<TKonfigurationen> kopiert = Enumerate();

  std::vector<std::vector<double>> gesehen;
  std::unique_ptr<TKonfigurationen> geliehen = ErstelleAllePendixKonfigurationen(
      anfrage.Abschnitte(), 0, 0, 0, artikel, nullptr,
      [&](TUniversalObject* k) {
        gesehen.push_back(ModulLage(k));
        // Still in the configuration's hands: the request holds none meanwhile.
        EXPECT_EQ(0, GetModulStraenge(anfrage.planung)->Count());
      },
      /*moduleLeihen=*/true);

  EXPECT_EQ(Kombinationen(*kopiert), Kombinationen(*geliehen));
  ASSERT_EQ(gesehen.size(), static_cast<size_t>(geliehen->Count()));
  for (size_t i = 0; i < gesehen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(anfang, gesehen[i]);
    // The same checks with lent rows as with a copy.
    EXPECT_EQ(GetAuslastungSpannungSchiene(kopiert->At(static_cast<int32_t>(i))),
              GetAuslastungSpannungSchiene(geliehen->At(static_cast<int32_t>(i))));
    EXPECT_EQ(0, GetModulStraenge(geliehen->At(static_cast<int32_t>(i)))->Count());
  }
  EXPECT_EQ(anfang, ModulLage(anfrage.planung));

  // A configuration that loses the rows it was lent stops the enumeration
  // instead of leaving the next ones without modules.
  EXPECT_THROW(ErstelleAllePendixKonfigurationen(
                   anfrage.Abschnitte(), 0, 0, 0, artikel, nullptr,
                   [](TUniversalObject* k) { GetModulStraenge(k)->Clear(); }, /*moduleLeihen=*/true),
               std::logic_error);
}

// The construction turns the rails across the rafters whatever the request
// says; the proof does too, so a request for rails up the slope on rafters
// is proved with the parallel loads the rails then carry.
TEST_F(PendixEnumeration, RailOrientationFollowsTheFasteningBaseNotTheRequest) {
  anfrage.OhneKreuzschienen();
  const auto bytes = [](TKonfigurationen& liste) { return liste.SaveToVariant(false, "", 0).Bytes(); };
  std::unique_ptr<TKonfigurationen> quer = Enumerate();
  SetSchienenausrichtung(anfrage.planung, 1);
  std::unique_ptr<TKonfigurationen> angefragt = Enumerate();
  ASSERT_GT(angefragt->Count(), 0);
  for (int32_t i = 0; i < angefragt->Count(); ++i) EXPECT_EQ(0, GetSchienenausrichtung(angefragt->At(i)));
  EXPECT_TRUE(bytes(*quer) == bytes(*angefragt));
}

// The fasteners are set the smallest of the three span counts m apart, and
// each check is reported there. The fastener force grows with the span, so
// with its own count c the utilisation u of one spacing lies in
// (1 / (c + 1), 1 / c]; at m spacings it lies in (m / (c + 1), m / c].
TEST_F(PendixEnumeration, WithoutCrossRailsEachCheckIsReportedAtTheCommonSpan) {
  anfrage.OhneKreuzschienen();
  const std::unique_ptr<TKonfigurationen> liste = Enumerate();
  int32_t kleiner = 0;
  for (int32_t i = 0; i < liste->Count(); ++i) {
    const TUniversalList* zonen = GetBereiche(liste->At(i));
    for (int32_t z = 0; z < zonen->Count(); ++z) {
      const TUniversalObject* zone = zonen->At(z);
      const int32_t c = GetBereichMaxFelderBefestiger(zone);
      const int32_t m = std::max(1, std::min({c, GetBereichMaxFelderSpannungKreuzschiene(zone),
                                              GetBereichMaxFelderDurchbiegungKreuzschiene(zone)}));
      if (c < 1 || c >= kMaxFelder) continue;
      const double u = GetBereichAuslastungBefestiger(zone);
      EXPECT_GT(u, static_cast<double>(m) / (c + 1)) << i << " " << z;
      EXPECT_LE(u, static_cast<double>(m) / c * (1 + 1e-12)) << i << " " << z;
      if (m < c) ++kleiner;
    }
  }
  EXPECT_GT(kleiner, 0) << "no zone where the common span is shorter than the fastener's own";
}

TEST_F(PendixEnumeration, OnlySetsAmongTheHooksLeaveTheBoltsAlone) {
  artikel.lists.erase(TRoofHooks::DataFileName);
  artikel.Haken("DH-1 Set", "Set");
  const std::vector<std::string> erwartet{"PR 40/40/PR 40/40/SB-1", "PR 40/40/PR 50/40/SB-1",
                                          "PR 50/40/PR 40/40/SB-1", "PR 50/40/PR 50/40/SB-1"};
  EXPECT_EQ(erwartet, Kombinationen(*Enumerate()));
}

TEST_F(PendixEnumeration, CustomerGroupAndSubstructureNarrowTheArticles) {
  // A profile of customer group 2 and a hook for concrete only.
  TUniversalObject* k2 = artikel.Basisschiene("PR 60/40 K", 30, 34, 9, 10);
  article::WriteLongInt(k2, ArticleId::ArtikelZugehoerigkeit, 2);
  TUniversalObject* beton = artikel.Haken("DH-B");
  article::WriteBoolean(beton, ArticleId::ForHolzUnterkonstruktion, false);
  article::WriteBoolean(beton, ArticleId::ForBetonUnterkonstruktion, true);

  // Group 1: two profiles, the timber hook and the bolt: 2 · 2 · 2.
  EXPECT_EQ(8, Enumerate(0, 1)->Count());
  // Group 2 and any other group keep the third profile: 3 · 3 · 2.
  EXPECT_EQ(18, Enumerate(0, 2)->Count());
  EXPECT_EQ(18, Enumerate(0, 0)->Count());
  // On concrete only the concrete hook stays beside the bolt.
  SetUnterkonstruktion(anfrage.haus, 1);
  const std::vector<std::string> k = Kombinationen(*Enumerate(0, 1));
  ASSERT_EQ(8u, k.size());
  EXPECT_EQ("PR 40/40/PR 40/40/DH-B", k[0]);
}

TEST_F(PendixEnumeration, UsSitesCheckDeflectionAgainstSpanOver360) {
  namespace usa = LastParameterListUSA_CBC;
  usa::SetWindgeschwindigkeit(anfrage.lasten, 45);
  usa::SetGelaendekategorie(anfrage.lasten, 2);
  usa::SetImportanceLevel(anfrage.lasten, 2);
  usa::SetSchneelast(anfrage.lasten, 1.0);
  for (int32_t land : {7, 8}) {
    std::unique_ptr<TKonfigurationen> liste = Enumerate(land);
    ASSERT_EQ(8, liste->Count());
    for (int32_t i = 0; i < liste->Count(); ++i) EXPECT_EQ(360, GetDurchbiegungsgrenze(liste->At(i)));
  }
  SetDurchbiegungsgrenze(anfrage.planung, 300);
  std::unique_ptr<TKonfigurationen> europa = Enumerate(0);
  EXPECT_EQ(300, GetDurchbiegungsgrenze(europa->At(0)));
}

struct LayoutFall {
  int modul, schiene;
  bool kurzeSeiteKlemmung, modulKurzeSeite, firstSolar;
  int unterkonstruktion, befestigungsart;
  TPendixLayout layout;
};

TEST_F(PendixEnumeration, LayoutByOrientationsAndClamping) {
  using L = TPendixLayout;
  const LayoutFall faelle[] = {
      {1, 0, false, false, false, 2, 0, L::SchieneInFallinie},
      {0, 0, true, true, false, 2, 0, L::SchieneInFallinie},
      {0, 0, true, false, false, 2, 0, L::Keine},
      {0, 0, false, true, false, 2, 0, L::Keine},
      {0, 1, false, false, false, 2, 0, L::SchieneInTraufe},
      {1, 1, true, true, false, 2, 0, L::SchieneInTraufe},
      {1, 1, false, false, false, 2, 0, L::Keine},
      {1, 1, false, false, true, 2, 1, L::SchieneInTraufe},
      {1, 1, false, false, true, 1, 1, L::Keine},
      {1, 1, false, false, true, 2, 0, L::Keine},
  };
  for (const LayoutFall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.modul << f.schiene << f.kurzeSeiteKlemmung << f.modulKurzeSeite
                                      << f.firstSolar << f.unterkonstruktion << f.befestigungsart);
    SetModulausrichtung(anfrage.planung, f.modul);
    SetSchienenausrichtung(anfrage.planung, f.schiene);
    SetKlemmungKurzeSeite(anfrage.planung, f.kurzeSeiteKlemmung);
    TModulListe::SetShortSide(anfrage.modul, f.modulKurzeSeite);
    TModulListe::SetFirstSolar(anfrage.modul, f.firstSolar);
    SetUnterkonstruktion(anfrage.haus, f.unterkonstruktion);
    SetBefestigungsart(anfrage.haus, f.befestigungsart);
    EXPECT_EQ(f.layout, WaehlePendixLayout(anfrage.haus, anfrage.planung));
  }
  anfrage.OhneKreuzschienen();
  EXPECT_EQ(L::AufBefestigern, WaehlePendixLayout(anfrage.haus, anfrage.planung));
}

TEST_F(PendixEnumeration, PortraitWithRailsAlongTheSlopeWithoutShortSideClampingGivesNothing) {
  SetModulausrichtung(anfrage.planung, 0);
  SetSchienenausrichtung(anfrage.planung, 0);
  EXPECT_EQ(0, Enumerate()->Count());
}

TEST_F(PendixEnumeration, ARailThatNeverHoldsEndsTheSearchAndIsNotProved) {
  // Without section moduli the rail stress is unbounded at every span count.
  artikel.lists.erase(TBaseRails::DataFileName);
  artikel.Basisschiene("PR 0", 12.0, 14.0, 0.0, 0.0);
  std::unique_ptr<TKonfigurationen> liste = Enumerate();
  ASSERT_EQ(2, liste->Count());
  const TPendixFeld feld = BerechnePendixFeld(anfrage.haus, anfrage.planung);
  for (int32_t i = 0; i < liste->Count(); ++i) {
    const TUniversalObject* k = liste->At(i);
    EXPECT_EQ(1, GetNachgewiesen(k));
    // The search stopped at its bound: kMaxSchienenfelder spans.
    EXPECT_EQ(PendixSchienenabstand(feld.LaengeFallinie, kMaxSchienenfelder + 1), GetSchienenabstand(k));
    const TUniversalObject* zone = GetBereiche(k)->At(0);
    EXPECT_FALSE(GetBereichNachweisSpannungSchiene(zone));
  }
}

TEST_F(PendixEnumeration, AFieldWithoutModulesCannotBeProved) {
  LoescheStraenge(FindKind(anfrage.planung, plan::kKindModulStraenge));
  GetModulStraenge(anfrage.planung)->Clear();
  std::unique_ptr<TKonfigurationen> liste = Enumerate();
  ASSERT_EQ(8, liste->Count());
  for (int32_t i = 0; i < liste->Count(); ++i) {
    EXPECT_EQ(0, GetSchienenabstand(liste->At(i)));
    EXPECT_EQ(0, GetNachgewiesen(liste->At(i)));
  }
}

TEST_F(PendixEnumeration, EavesLayoutPlansTheConstructionAndCapsTheCantilevers) {
  // Portrait modules on purlins: the rails run across the purlins, along the
  // eave over cross rails up the slope; the hook is one for purlins.
  SetBefestigungsart(anfrage.haus, 1);
  SetPfettenabstand(anfrage.haus, 1000);
  TUniversalObject* haken = artikel.lists[TRoofHooks::DataFileName]->At(0);
  article::WriteBoolean(haken, ArticleId::AnVertSchiene, true);
  article::WriteEnum(haken, ArticleId::BefestigungsArt, 1);
  SetModulausrichtung(anfrage.planung, 0);
  SetSchienenausrichtung(anfrage.planung, 1);
  std::vector<int32_t> modi;
  // A stand-in construction: two rail strands with overhangs of 650 mm.
  auto konstruktion = [&](TUniversalObject* k, TUniversalObject* haus, int32_t modus) {
    EXPECT_EQ(anfrage.haus, haus);
    modi.push_back(modus);
    TUniversalObject* schienen = GetSchienen(k);
    ASSERT_TRUE(schienen);
    LoescheStraenge(schienen);
    for (double y : {2500.0, 3500.0}) {
      TUniversalObject* s = AddStrang(schienen, {1000, y, 0}, {5000, y, 0});
      SetUeberstandAnfang(s, 650);
      SetUeberstandEnde(s, 650);
    }
  };
  std::unique_ptr<TKonfigurationen> liste = Enumerate(0, 0, konstruktion);
  ASSERT_EQ(8, liste->Count());
  EXPECT_EQ(std::vector<int32_t>(8, 0), modi);
  for (int32_t i = 0; i < liste->Count(); ++i) {
    TUniversalObject* k = liste->At(i);
    EXPECT_GT(GetSchienenabstand(k), 0);
    const TUniversalList* zonen = GetBereiche(k);
    double groesster = 0;
    for (int32_t z = 0; z < zonen->Count(); ++z) {
      const TUniversalObject* zone = zonen->At(z);
      EXPECT_LE(GetBereichKragarmZulSchiene(zone), 0.4);
      EXPECT_LE(GetBereichKragarmZulKreuzschiene(zone), 0.4);
      groesster = std::max(groesster, GetBereichKragarmSchiene(zone));
    }
    // The strand ends raised the cantilever of the zones they lie in.
    EXPECT_DOUBLE_EQ(0.65, groesster);
  }
}

TEST(PendixCantilevers, StrandEndsRaiseTheCantileversOfTheirZones) {
  testing::TestPlan plan;
  TUniversalObject* links = plan.Zone(0, 0, 1000, 1000);
  TUniversalObject* rechts = plan.Zone(1000, 0, 2000, 1000);
  SetBereichKragarmSchiene(rechts, 0.5);
  TUniversalObject* schienen = GetSchienen(plan);
  // Start in the left zone, end outside every zone: counted in the last one.
  TUniversalObject* s1 = AddStrang(schienen, {100.9, 500, 0}, {2500, 500, 0});
  SetUeberstandAnfang(s1, 300);
  SetUeberstandEnde(s1, 400);
  // Start at x = 999.7, truncated to 999: still the left zone.
  TUniversalObject* s2 = AddStrang(schienen, {999.7, 200, 0}, {1500, 200, 0});
  SetUeberstandAnfang(s2, 350);
  SetUeberstandEnde(s2, 100);
  SetzeKragarmeSchienen(plan);
  EXPECT_DOUBLE_EQ(0.35, GetBereichKragarmSchiene(links));
  EXPECT_DOUBLE_EQ(0.5, GetBereichKragarmSchiene(rechts));  // 0.4 and 0.1 stay below
  EXPECT_EQ(0.0, GetBereichKragarmKreuzschiene(links));

  TUniversalObject* k = AddStrang(GetKreuzschienen(plan), {1200, 100, 0}, {1800, 900, 0});
  SetUeberstandAnfang(k, 700);
  SetzeKragarmeKreuzschienen(plan);
  EXPECT_DOUBLE_EQ(0.7, GetBereichKragarmKreuzschiene(rechts));
  EXPECT_EQ(0.0, GetBereichKragarmKreuzschiene(links));
}

TEST_F(PendixEnumeration, AMissingProductTableFailsNamingIt) {
  artikel.lists.erase(THangerBolts::DataFileName);
  try {
    Enumerate();
    FAIL() << "no error";
  } catch (const EArticleSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("changerbolt.cdb"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace statics
