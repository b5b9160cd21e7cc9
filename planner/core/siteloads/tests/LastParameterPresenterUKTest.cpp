// The UK load page without widgets: a site entered as a user enters it, the
// snow and wind chains with their undetermined cases, the altitude and
// sea-distance thresholds, the town distance gated by the category, the
// direct inputs and what a later update does to them, the maps.

#include "planner/core/siteloads/LastParameterPresenterUK.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "statics/model/LastParameterListUK.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListUK;

constexpr double kCos30 = 0.86602540378443865;

class UkPageTest : public ::testing::Test {
 protected:
  UkPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    page.ChooseCategory = [this](int aktuell) -> std::optional<int> {
      geoeffnet.push_back(aktuell);
      return wahl;
    };
  }
  void Init() {
    page.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }
  void Kategorie(int wert) {
    wahl = wert;
    page.GelaendeBetreten();
  }
  TUniversalObject* L() const { return p.Lasten(); }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  ScriptedSink sink;
  LastParameterPresenterUK page;
  std::vector<std::string> karten;
  std::optional<int> wahl;
  std::vector<int> geoeffnet;
  int changes = 0;
};

TEST_F(UkPageTest, ANewProjectShowsNothingChosenAndBothLoadsInvalid) {
  Init();
  const auto& a = page.Zeige();
  EXPECT_EQ(a.gelaende, "");
  EXPECT_EQ(a.schnee.zoneIndex, -1);
  EXPECT_EQ(a.windgeschwindigkeit, 0.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0);
  EXPECT_FALSE(a.wind.gueltig);
  EXPECT_EQ(lp::GetSchneelastBoden(L()), -1.0);
  // Zone 0: sk = -1 is not tested, so s = -(mu cos) and the icon says invalid.
  EXPECT_NEAR(lp::GetSchneelast(L()), -(1.2 * kCos30), 1e-12);
  EXPECT_FALSE(a.schnee.gueltig);
  EXPECT_FALSE(a.abstandStadtAktiv);
  EXPECT_TRUE(a.windEingabenAktiv);
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlzuk"});
  EXPECT_TRUE(sink.Shown().empty()) << "the UK page shows no messages";
}

TEST_F(UkPageTest, ACountrySiteAndATownSiteEnteredAsAUserDoes) {
  Init();
  page.GelaendehoeheGeaendert(platform::Variant(100.0));
  page.SchneelastZoneGewaehlt(0);  // zone 1
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 0.30, 1e-12);
  EXPECT_NEAR(lp::GetSchneeformbeiwert(L()), 1.2, 1e-12);  // 30 degrees
  EXPECT_NEAR(lp::GetSchneelast(L()), 0.30 * 1.2 * kCos30, 1e-12);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);

  page.WindgeschwindigkeitGeaendert(22);
  page.AbstandZurKuesteGeaendert(5.0);
  EXPECT_EQ(lp::GetAbstandZurKueste(L()), 5000.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0) << "no category yet";
  Kategorie(2);
  EXPECT_EQ(geoeffnet, std::vector<int>{0});
  // vmap 22 at 100 m, 5 km from the sea, z = 8 m: 0.358997 × 2.75.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), 0.98724, 5e-6);
  EXPECT_EQ(page.Zeige().gelaende, "Land");
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  EXPECT_FALSE(page.Zeige().abstandStadtAktiv);

  // In town, 12 km from its edge: at 8 m (the 5-10 m band) the town factor is 0.8.
  Kategorie(3);
  EXPECT_TRUE(page.Zeige().abstandStadtAktiv);
  EXPECT_EQ(page.Zeige().gelaende, "Stadt");
  page.AbstandInDerStadtGeaendert(12.0);
  EXPECT_EQ(lp::GetAbstandInDerStadt(L()), 12000.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), 0.358997 * 2.75 * 0.8, 5e-6);
  Kategorie(2);
  EXPECT_FALSE(page.Zeige().abstandStadtAktiv);

  // The house of the worked example: 12 m high, vmap 25 at 50 m, in town.
  statics::SetGebaeudehoehe(p.Haus(), 12000.0);
  page.GelaendehoeheGeaendert(platform::Variant(50.0));
  page.WindgeschwindigkeitGeaendert(25);
  Kategorie(3);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), 1.175949, 5e-7);
  EXPECT_GT(changes, 0);
}

TEST_F(UkPageTest, AnAltitudeChangeOfOneOrLessIsNotTaken) {
  Init();
  page.SchneelastZoneGewaehlt(0);
  page.WindgeschwindigkeitGeaendert(22);
  Kategorie(2);
  page.GelaendehoeheGeaendert(platform::Variant(100.0));
  const double q100 = lp::GetGeschwindigkeitsdruck(L());
  page.GelaendehoeheGeaendert(platform::Variant(101.0));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 100.0);
  EXPECT_EQ(page.Zeige().hoehe.AsDouble(), 100.0) << "the edit shows the stored altitude again";
  page.GelaendehoeheGeaendert(platform::Variant(102.0));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 102.0);
  // Both loads follow: sk by (A - 100) / 525, q by the altitude factor squared.
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 0.30 + 2.0 / 525, 1e-12);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), q100 * (1.102 / 1.1) * (1.102 / 1.1), 1e-12);
  // 99.9 m enters the formulas as 99.
  page.GelaendehoeheGeaendert(platform::Variant(99.9));
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 0.30 - 1.0 / 525, 1e-12);
}

TEST_F(UkPageTest, TheSeaDistanceIsTakenAtTheFieldsResolutionAndPicksItsRow) {
  Init();
  page.WindgeschwindigkeitGeaendert(22);
  Kategorie(2);
  page.GelaendehoeheGeaendert(platform::Variant(100.0));
  const double qb = 0.613 * 24.2 * 24.2 / 1000;
  // 0 to 1.0 km moves the site out of the row below 1 km.
  page.AbstandZurKuesteGeaendert(1.0);
  EXPECT_EQ(lp::GetAbstandZurKueste(L()), 1000.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), qb * 2.75, 1e-12);
  page.AbstandZurKuesteGeaendert(1.5);
  EXPECT_EQ(lp::GetAbstandZurKueste(L()), 1500.0);
  // 10.5 km and back to 9.6 km: the rows above 10 km and 1-10 km.
  page.AbstandZurKuesteGeaendert(10.5);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), qb * 2.5, 1e-12);
  page.AbstandZurKuesteGeaendert(9.6);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), qb * 2.75, 1e-12);
  // A distance of 10000.9 m is truncated to 10000 m: still the 1-10 km row.
  lp::SetAbstandZurKueste(L(), 10000.9);
  page.UpdateWindlast();
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), qb * 2.75, 1e-12);
  lp::SetAbstandZurKueste(L(), 10001.0);
  page.UpdateWindlast();
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), qb * 2.5, 1e-12);
  // Imperial: 3 miles are stored as 4828 m and shown as 3.0 mi again.
  page.SetEinheitenSystem(kImperial);
  page.AbstandZurKuesteGeaendert(3.0);
  EXPECT_NEAR(lp::GetAbstandZurKueste(L()), 4828.03, 0.01);
  EXPECT_EQ(std::round(page.Zeige().abstandKueste * 10), 30) << "3.0 in the field's one decimal";
  EXPECT_EQ(page.Zeige().abstandKuesteSuffix, " mi");
  // Nonsense is not stored.
  page.AbstandZurKuesteGeaendert(-2.0);
  page.AbstandZurKuesteGeaendert(std::nan(""));
  EXPECT_NEAR(lp::GetAbstandZurKueste(L()), 4828.03, 0.01);
}

TEST_F(UkPageTest, UndeterminedResultsAreStoredAsTheRulesSay) {
  Init();
  page.SchneelastZoneGewaehlt(2);
  const double s = lp::GetSchneelast(L());
  EXPECT_GT(s, 0.0);
  // Roof form 0: no pitch factor; s keeps its value, the unchecked product does not.
  statics::SetDachform(p.Haus(), 0);
  page.UpdateSchneelast();
  EXPECT_EQ(lp::GetNeigungsfaktor(L()), -1.0);
  EXPECT_EQ(lp::GetSchneelast(L()), s);
  const double sk = lp::GetSchneelastBoden(L());
  double ungeprueft = 0.0;
  ASSERT_NE(L()->GetShortDouble(80014, ungeprueft), nullptr);
  EXPECT_NEAR(ungeprueft, -(sk * 1.2), 1e-12);
  // Category without wind speed, and a wind speed of 0: q = 0, invalid.
  Kategorie(1);
  page.AbstandZurKuesteGeaendert(5.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0);
  EXPECT_FALSE(page.Zeige().wind.gueltig);
  page.WindgeschwindigkeitGeaendert(31);  // beyond the field's range: not taken
  EXPECT_EQ(lp::GetWindgeschwindigkeit(L()), 0.0);
}

TEST_F(UkPageTest, DirectInputsLastUntilTheNextUpdateOfTheirPart) {
  Init();
  page.SchneelastZoneGewaehlt(1);
  const double berechnet = lp::GetSchneelast(L());
  page.SchneelastCustomGeklickt();
  EXPECT_NEAR(page.Zeige().schnee.wert, berechnet, 1e-12) << "the direct edit starts with the computed load";
  EXPECT_FALSE(page.Zeige().hoeheAktiv);
  EXPECT_TRUE(page.Zeige().schnee.eingabeAktiv);
  page.SchneelastCustomGeaendert(1.25);
  EXPECT_EQ(lp::GetSchneelast(L()), 1.25);
  page.SchneelastZoneGeklickt();
  EXPECT_NEAR(lp::GetSchneelast(L()), berechnet, 1e-12) << "back to the zone: the formula again";

  // A direct wind load: the wind inputs are off, and an altitude change
  // (which updates the wind as well) replaces it, as the page intends.
  page.WindlastCustomGeklickt();
  EXPECT_FALSE(page.Zeige().windEingabenAktiv);
  EXPECT_FALSE(page.Zeige().abstandStadtAktiv);
  page.WindlastCustomGeaendert(0.9);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.9);
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  page.GelaendehoeheGeaendert(platform::Variant(250.0));
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0) << "recomputed from the (empty) wind inputs";
  // Typed values reach the section only in their mode.
  page.SchneelastCustomGeaendert(3.0);
  EXPECT_NE(lp::GetSchneelast(L()), 3.0);
}

TEST_F(UkPageTest, TheCategoryPickerAndTheMaps) {
  Init();
  wahl = std::nullopt;  // closed without a choice
  page.GelaendeBetreten();
  EXPECT_EQ(lp::GetGelaendekategorie(L()), 0);
  Kategorie(3);
  const int vorher = changes;
  Kategorie(3);  // the same again changes nothing
  EXPECT_EQ(changes, vorher);
  page.WindlastCustomGeklickt();
  Kategorie(1);  // no picker in direct input
  EXPECT_EQ(lp::GetGelaendekategorie(L()), 3);
  EXPECT_EQ(geoeffnet, (std::vector<int>{0, 0, 3}));
  const PickerLayout& picker = LastParameterPresenterUK::KategoriePicker();
  EXPECT_EQ(std::string(picker.name), "TGKatFormUK");
  EXPECT_EQ(picker.knoepfe.size(), 3u);
  EXPECT_TRUE(picker.gleicheHoehen);

  page.MausUeberSchnee();
  page.MausUeberSchnee();
  page.MausUeberWind();
  page.KarteNeuEinpassen();
  EXPECT_EQ(karten, (std::vector<std::string>{"mapwlzuk", "mapslzuk", "mapwlzuk", "mapwlzuk"}));
}

TEST_F(UkPageTest, ReopeningTheStoredSiteRecomputesTheSameLoads) {
  Init();
  page.GelaendehoeheGeaendert(platform::Variant(625.0));
  page.SchneelastZoneGewaehlt(2);
  page.WindgeschwindigkeitGeaendert(24);
  page.AbstandZurKuesteGeaendert(0.5);
  Kategorie(1);
  const double s = lp::GetSchneelast(L());
  const double q = lp::GetGeschwindigkeitsdruck(L());
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 1.50, 1e-12);
  LastParameterPresenterUK wieder(sink, GermanTexts());
  wieder.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
  EXPECT_EQ(wieder.Zeige().schnee.zoneIndex, 2);
  EXPECT_EQ(wieder.Zeige().gelaende, "See");
  EXPECT_EQ(lp::GetSchneelast(L()), s);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), q);
  EXPECT_EQ(wieder.Zeige().abstandKueste, 0.5);
  EXPECT_EQ(wieder.Zeige().windgeschwindigkeit, 24.0);
  EXPECT_NE(wieder.HinweisExponiertUmbrochen().text.find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace planner::test
