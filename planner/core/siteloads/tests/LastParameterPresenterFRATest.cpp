// The French load page without widgets: regions from the lists, the terrain
// category from its picker, direct inputs, the altitude, and what it shows.

#include "planner/core/siteloads/LastParameterPresenterFRA.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "statics/model/LastParameterListFRA.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListFRA;

constexpr double kCos30 = 0.86602540378443865;

// Records the map names and the category each picker opening started from. An empty wahl stands
// for a picker closed without a choice.
class FrenchPageTest : public ::testing::Test {
 protected:
  FrenchPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    page.ChooseCategory = [this](int aktuell) {
      geoeffnetMit.push_back(aktuell);
      return wahl;
    };
  }
  // OnChange is set last, so updates made while the page opens are not counted.
  void Init() {
    page.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  ScriptedSink sink;
  LastParameterPresenterFRA page;
  std::vector<std::string> karten;
  std::optional<int> wahl;
  std::vector<int> geoeffnetMit;
  int changes = 0;
};

TEST_F(FrenchPageTest, ANewProjectOpensInTheRegionModeWithBothLoadsInvalid) {
  Init();
  const auto& a = page.Zeige();
  // Snow and wind share one display type and start in the same state, so one loop checks both.
  for (const auto* teil : {&a.schnee, &a.wind}) {
    EXPECT_EQ(teil->modus, 1);
    EXPECT_FALSE(teil->direkteingabeGewaehlt);
    EXPECT_TRUE(teil->radiosAktiv);
    EXPECT_TRUE(teil->listeAktiv);
    EXPECT_FALSE(teil->eingabeAktiv);
    EXPECT_EQ(teil->zoneIndex, -1);
    EXPECT_FALSE(teil->gueltig);
  }
  // No region: sk = -1 is not tested, so s = 0.8 x -1 x cos 30 < 0.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), -0.8 * kCos30, 1e-12);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.0);
  EXPECT_EQ(a.gelaende, "");
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlzfra"});
}

TEST_F(FrenchPageTest, RegionA2AtSeaLevelOnA30DegreeRoof) {
  Init();
  page.SchneelastZoneGewaehlt(1);  // "A2"
  TUniversalObject* l = p.Lasten();
  EXPECT_EQ(lp::GetSchneelastzone(l), 2);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(l), 0.45);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastAussergewoehnlich(l), 1.0);
  EXPECT_TRUE(lp::GetAussergewoehnlicherFall(l));
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(l), 0.8);
  // The roof load comes from the regular ground value, 0.45 * 0.8 * cos 30 = 0.3118. The
  // exceptional value 1.0 is stored beside it and does not enter this load.
  EXPECT_NEAR(lp::GetSchneelast(l), 0.3118, 5e-5);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 1);
  EXPECT_EQ(changes, 1);
  // A region without accidental load clears the case.
  page.SchneelastZoneGewaehlt(0);  // "A1"
  EXPECT_FALSE(lp::GetAussergewoehnlicherFall(l));
  EXPECT_EQ(lp::GetSchneelastAussergewoehnlich(l), 0.0);
}

TEST_F(FrenchPageTest, ASteepRoofWithoutSnowIsStillValid) {
  // At 65 degrees no snow load remains. Validity therefore has to reject negative loads but accept
  // 0, while a wind pressure of 0 stays invalid.
  statics::SetTraufwinkel(p.Haus(), 65.0);
  Init();
  page.SchneelastZoneGewaehlt(0);
  EXPECT_EQ(lp::GetSchneelast(p.Lasten()), 0.0);
  EXPECT_TRUE(page.Zeige().schnee.gueltig) << "0 counts as valid in France";
}

TEST_F(FrenchPageTest, WindRegion2WithCategoryIIIFromThePickerOnA10mBuilding) {
  statics::SetGebaeudehoehe(p.Haus(), 10000.0);
  Init();
  page.WindlastZoneGewaehlt(1);  // "2"
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.0) << "no category yet: the stored pressure stays";
  // The answer has to be ready before the field is entered, because the picker is asked inside
  // that call.
  wahl = 3;
  page.GelaendeBetreten();
  EXPECT_EQ(geoeffnetMit, std::vector<int>{0});
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 3);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.6736, 5e-5);
  EXPECT_EQ(page.Zeige().gelaende, "Kategorie III");
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  // Closed without a choice (Escape) or the same category: no wind update.
  const int vorher = changes;
  wahl.reset();
  page.GelaendeBetreten();
  wahl = 3;
  page.GelaendeBetreten();
  EXPECT_EQ(changes, vorher);
  // The picker was opened three times, first with no category and then twice with 3. The last two
  // visits report no change.
  EXPECT_EQ(geoeffnetMit, (std::vector<int>{0, 3, 3}));
}

TEST_F(FrenchPageTest, DirectInputsStayUntilTheNextUpdateOfTheirPart) {
  Init();
  page.SchneelastZoneGewaehlt(1);
  page.SchneelastCustomGeklickt();
  EXPECT_FALSE(page.Zeige().hoeheAktiv);
  page.SchneelastCustomGeaendert(1.25);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(p.Lasten()), 1.25);
  page.WindlastCustomGeklickt();
  EXPECT_FALSE(page.Zeige().gelaendeAktiv);
  // The disabled field must not even open the picker, which the empty record proves.
  page.GelaendeBetreten();
  EXPECT_TRUE(geoeffnetMit.empty()) << "the category field is disabled in the direct input";
  // A new pitch on the house page: the region's value replaces the typed one.
  statics::SetTraufwinkel(p.Haus(), 45.0);
  // The page is still in direct input, yet this update recomputes the snow load. At 45 degrees the
  // shape coefficient is 0.4, so 0.4 * 0.45 * cos 45, about 0.127, replaces the typed 1.25.
  page.UpdateLasten();
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.4 * 0.45 * std::cos(std::numbers::pi / 4), 1e-9);
}

TEST_F(FrenchPageTest, AnImperialPressureIsStoredInKilonewtons) {
  Init();
  page.SetEinheitenSystem(kImperial);
  page.WindlastCustomGeklickt();
  const int vorher = changes;
  // 20 lb/ft² is about 0.9576 kN/m²; the model keeps that value while the page shows the typed 20
  // with the imperial suffix.
  page.WindlastCustomGeaendert(20.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.9576, 5e-5);
  EXPECT_GT(changes, vorher);
  EXPECT_EQ(page.Zeige().lastSuffix, " lb/ft²");
  EXPECT_NEAR(page.Zeige().wind.wert, 20.0, 1e-9);
}

TEST_F(FrenchPageTest, TheAltitudeMovesTheGroundSnowLoad) {
  Init();
  page.SchneelastZoneGewaehlt(2);  // "B1"
  page.GelaendehoeheGeaendert(platform::Variant(800.0));
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 1.30, 1e-12);
  page.GelaendehoeheGeaendert(platform::Variant(801.0));
  EXPECT_EQ(lp::GetGelaendehoehe(p.Lasten()), 801.0) << "a step of one metre is a new altitude";
  // Text that is not a number is ignored and the stored altitude stays, rather than falling back
  // to 0.
  page.GelaendehoeheGeaendert(platform::Variant("kein Wert"));
  EXPECT_EQ(lp::GetGelaendehoehe(p.Lasten()), 801.0);
}

TEST_F(FrenchPageTest, TheMapFollowsThePanelUnderTheMouse) {
  Init();
  page.MausUeberSchnee();
  page.MausUeberSchnee();
  page.MausUeberWind();
  // Opening loads the wind map, the first move over snow loads the snow map, and the repeated move
  // loads nothing.
  EXPECT_EQ(karten, (std::vector<std::string>{"mapwlzfra", "mapslzfra", "mapwlzfra"}));
}

}  // namespace
}  // namespace planner::test
