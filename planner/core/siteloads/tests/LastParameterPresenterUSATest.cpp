// The US load page without widgets: the hidden inputs fixed at every opening,
// the pickers and the snow update they run, imperial entry of the ground
// snow load and the wind speed with their tolerances, the texts of the
// categories, and the map with its wheel zoom.

#include "planner/core/siteloads/LastParameterPresenterUSA.h"

#include <gtest/gtest.h>

#include <map>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "platform/Locale.h"
#include "statics/model/LastParameterListUSA_CBC.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListUSA_CBC;

// Drives the US load page's presenter with scripted answers and reads the outcome twice: from the
// project's stored loads through the lp getters, and from the display texts and validity flags
// that Zeige returns. Three hooks stand in for the window: OnKarte records each requested map,
// Choose answers a picker from wahl and logs the request in geoeffnet, and OnChange counts
// updates. Init must run before a test uses the page, because it binds the page to the project and
// switches entry to imperial units. The stored loads stay in SI, so the tests cross that
// conversion in both directions.
class UsPageTest : public ::testing::Test {
 protected:
  UsPageTest() : page(sink, GermanTexts()) {
    statics::SetTraufwinkel(p.Haus(), 20.0);
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    // A picker without an entry in wahl returns nullopt, which stands for a window closed without
    // a choice. The request is logged before the lookup, so closed pickers appear in geoeffnet
    // too.
    page.Choose = [this](const PickerLayout& picker, int aktuell) -> std::optional<int> {
      geoeffnet.emplace_back(picker.name, aktuell);
      const auto found = wahl.find(picker.name);
      if (found == wahl.end()) return std::nullopt;
      return found->second;
    };
  }
  ~UsPageTest() override { platform::SetCurrentLocale(vorher); }
  void Init() {
    page.InitPage(p.Lasten(), p.Haus(), p.Konfigurationen());
    page.SetEinheitenSystem(kImperial);
    // Hooked up last, so changes counts only what a test does after the opening, not calls made
    // while the page is being set up.
    page.OnChange = [this] { ++changes; };
  }
  // Terrain C, partially exposed, risk category II, other surface: Ce Ct Is 1.0.
  void AlleKategorien() {
    wahl = {{"TGKatFormUSA", 2}, {"TUmgebungFormUSA", 2}, {"TILFormUSA", 2}, {"TSurfaceFormUSA", 2}};
    page.GelaendeGeklickt();
    page.UmgebungGeklickt();
    page.ImportanceLevelGeklickt();
    page.SurfaceGeklickt();
  }

  // Members are built in the order they are declared. Standing first, this one switches to the
  // German locale before the project and the page exist, and keeps the earlier settings for the
  // destructor to restore.
  platform::LocaleSettings vorher = platform::SetCurrentLocale(platform::GermanLocale());
  GermanProject p;  // duopitch, here 20 degrees
  // Must stay above page, whose constructor receives it; the sink is then built first and
  // destroyed last.
  ScriptedSink sink;
  LastParameterPresenterUSA page;
  std::vector<std::string> karten;
  std::map<std::string, int> wahl;
  std::vector<std::pair<std::string, int>> geoeffnet;
  int changes = 0;
};

TEST_F(UsPageTest, EveryOpeningFixesTheHiddenInputsAndANewProjectWaitsForTheCategories) {
  // These three values differ on purpose from what the opening sets (3 becomes 1, false becomes
  // true, 6.0 becomes 1.0), so the checks after Init show that stored values are overwritten.
  lp::SetThermalCondition(p.Lasten(), 3);
  lp::SetIsVentilated(p.Lasten(), false);
  lp::SetRValue(p.Lasten(), 6.0);
  Init();
  EXPECT_EQ(lp::GetThermalCondition(p.Lasten()), 1);
  EXPECT_TRUE(lp::GetIsVentilated(p.Lasten()));
  EXPECT_EQ(lp::GetRValue(p.Lasten()), 1.0);
  const auto& a = page.Zeige();
  EXPECT_EQ(a.thermalCondition, "Normal: 1,00");
  EXPECT_EQ(a.gelaende, "");
  EXPECT_EQ(a.umgebung, "");
  EXPECT_EQ(a.importanceLevel, "");
  EXPECT_EQ(a.surface, "");
  // With no category chosen the snow load stays 0 and counts as not valid, and the texts above are
  // empty rather than a default.
  EXPECT_EQ(lp::GetSchneelast(p.Lasten()), 0.0);
  EXPECT_FALSE(a.schneeGueltig);
  EXPECT_FALSE(a.windGueltig);
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlzusa"});
  EXPECT_EQ(changes, 0);
}

TEST_F(UsPageTest, TheCategoriesAndGroundSnowGiveTheDesignLoadAndTheIceLoad) {
  Init();
  // About 25.06 lb/ft², divided out here so that the page's own conversion lands on 1.2 kN/m².
  page.GrundschneelastGeaendert(1.2 / 0.0478803374606);  // 1.2 kN/m² typed in lb/ft²
  AlleKategorien();
  // With all factors at 1.0 the expected load is 0.7 × 1.2 = 0.84, and the ice load below is twice
  // that. No explicit update is called: the picks themselves run it.
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.84, 1e-9);
  EXPECT_NEAR(lp::GetEislast(p.Lasten()), 1.68, 1e-9);
  const auto& a = page.Zeige();
  EXPECT_TRUE(a.schneeGueltig);
  EXPECT_EQ(a.gelaende, "C: Offenes Gelände");
  EXPECT_EQ(a.umgebung, "teilweise ausgesetzt");
  EXPECT_EQ(a.importanceLevel, "II = normal: 1,00");
  EXPECT_EQ(a.surface, "Andere Oberflächen");
  // The first picker opened is given 0 as its current value, meaning that nothing has been chosen
  // yet.
  EXPECT_EQ(geoeffnet.front(), (std::pair<std::string, int>{"TGKatFormUSA", 0}));

  // 10 degrees: below 15 the roof carries the minimum load 0.96.
  statics::SetTraufwinkel(p.Haus(), 10.0);
  // The roof angle was changed directly in the house, past the page, so the update has to be
  // started by hand.
  page.UpdateLasten();
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.96, 1e-9);

  // Exposure categories 4 and 5 are stored as picked; sheltered 4 has no Ce,
  // so the stored loads stay.
  wahl = {{"TGKatFormUSA", 4}, {"TUmgebungFormUSA", 3}};
  page.GelaendeGeklickt();
  page.UmgebungGeklickt();
  EXPECT_EQ(lp::GetGelaendekategorie(p.Lasten()), 4);
  EXPECT_EQ(page.Zeige().gelaende, "Windiges Gebirge");
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.96, 1e-9);
}

TEST_F(UsPageTest, ImperialEntryIsStoredInSIAndShownBackWithoutASecondUpdate) {
  Init();
  AlleKategorien();
  // Baseline after the four picks, so the checks below count only the entries that follow. Inside
  // this test the name hides the fixture's locale member, which the destructor still restores.
  const int vorher = changes;
  page.GrundschneelastGeaendert(25.0);
  EXPECT_NEAR(lp::GetGrundschneelast(p.Lasten()), 25 * 0.0478803374606, 1e-12);
  EXPECT_NEAR(lp::GetGrundschneelast(p.Lasten()), 1.197, 5e-4);
  EXPECT_NEAR(page.Zeige().grundschneelast, 25.0, 1e-3);
  EXPECT_EQ(changes, vorher + 1);
  // Feeding the displayed value back imitates leaving the field unchanged. Rounding on the way
  // through the units must not count as a new entry; the one check after the next call covers
  // both.
  page.GrundschneelastGeaendert(page.Zeige().grundschneelast);
  page.GrundschneelastGeaendert(25.2);  // 0.0096 kN/m² more: within 0.01
  EXPECT_EQ(changes, vorher + 1);
  // The stored value is still the one from 25.0; an accepted 25.2 would give about 1.207 and fail
  // here.
  EXPECT_NEAR(lp::GetGrundschneelast(p.Lasten()), 1.197, 5e-4);

  page.WindgeschwindigkeitGeaendert(115.0);
  // 115 mph × 0.44704 = 51.41 m/s.
  EXPECT_NEAR(lp::GetWindgeschwindigkeit(p.Lasten()), 51.41, 5e-3);
  EXPECT_TRUE(page.Zeige().windGueltig);
  EXPECT_NE(page.Zeige().windgeschwindigkeitSuffix.find("mph"), std::string::npos);
  const int nachWind = changes;
  page.WindgeschwindigkeitGeaendert(115.2);  // 0.09 m/s: within 0.1
  EXPECT_EQ(changes, nachWind);
  // Zero lies far outside the tolerance, so it is taken as a new entry, and a wind speed of 0 is
  // not valid.
  page.WindgeschwindigkeitGeaendert(0.0);
  EXPECT_FALSE(page.Zeige().windGueltig);
}

TEST_F(UsPageTest, PickersClosedWithoutAChoiceOrWithTheSameValueRunNoUpdate) {
  Init();
  AlleKategorien();
  const int vorher = changes;
  wahl.erase("TUmgebungFormUSA");  // the close box
  page.UmgebungGeklickt();
  wahl["TGKatFormUSA"] = 2;  // the stored category
  page.GelaendeGeklickt();
  EXPECT_EQ(changes, vorher);
  EXPECT_EQ(lp::GetUmgebung(p.Lasten()), 2);

  // Only a change of state runs an update: the first click adds one, and repeating the same state
  // below adds none.
  page.HurricaneProneGeklickt(true);
  EXPECT_TRUE(lp::GetHurricaneProne(p.Lasten()));
  EXPECT_EQ(changes, vorher + 1);
  page.HurricaneProneGeklickt(true);
  EXPECT_EQ(changes, vorher + 1);
}

TEST_F(UsPageTest, PickerTextsFillTheThermalFactors) {
  Init();
  EXPECT_EQ(page.PickerText(1000202), "Alle anderen Bauwerke Ct = 1,00");
  EXPECT_NE(page.PickerText(1000203).find("Ct = 0,85"), std::string::npos);
  EXPECT_NE(page.PickerText(1000204).find("CT = 1,20"), std::string::npos);
  // This text comes back exactly as the text table holds it, with nothing filled in.
  EXPECT_EQ(page.PickerText(1000194), GermanTexts()(1000194));
  const PickerLayout& gk = LastParameterPresenterUSA::GelaendePicker();
  EXPECT_EQ(gk.knoepfe.size(), 5u);
  EXPECT_TRUE(gk.gleicheHoehen);
  EXPECT_FALSE(LastParameterPresenterUSA::UmgebungPicker().gleicheHoehen);
}

TEST_F(UsPageTest, WheelZoomsOnceAndTheMapComesBackOnWheelUpResizeOrTheOtherPart) {
  Init();
  EXPECT_FALSE(page.RadRunter(false)) << "not over the picture";
  EXPECT_TRUE(page.RadRunter(true));
  EXPECT_TRUE(page.Gezoomt());
  EXPECT_FALSE(page.RadRunter(true)) << "a second wheel-down does nothing";
  page.RadHoch(true);
  EXPECT_FALSE(page.Gezoomt());
  // Wheel-up requests the same map again, hence the second identical entry after the one from the
  // opening.
  EXPECT_EQ(karten, (std::vector<std::string>{"mapwlzusa", "mapwlzusa"}));
  EXPECT_TRUE(page.RadRunter(true));
  page.GroesseGeaendert();
  EXPECT_FALSE(page.Gezoomt());
  EXPECT_TRUE(page.RadRunter(true));
  // Moving to the snow part ends the zoom and requests the other map in one step.
  page.MausUeberSchnee();
  EXPECT_FALSE(page.Gezoomt());
  EXPECT_EQ(karten.back(), "mapslzusa");
  const size_t n = karten.size();
  page.MausUeberSchnee();
  EXPECT_EQ(karten.size(), n) << "only a change of part reloads";

  // A 2000 x 1000 map in a 500 x 250 view, the mouse at (100, 50): the map
  // point (400, 200) becomes the centre of a view-sized rectangle.
  const auto r = LastParameterPresenterUSA::ZoomAusschnitt(2000, 1000, 500, 250, 100, 50);
  // The map is four times the view in each direction, so the mouse position is scaled by 4. Half a
  // view is 250 by 125, which gives 400 - 250 = 150, 200 - 125 = 75, 400 + 250 = 650 and 200 + 125
  // = 325.
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.right, 650);
  EXPECT_EQ(r.bottom, 325);
  // A view without a size offers no scale to divide by; the result has its right edge at 0.
  const auto leer = LastParameterPresenterUSA::ZoomAusschnitt(2000, 1000, 0, 0, 1, 1);
  EXPECT_EQ(leer.right, 0);
}

}  // namespace
}  // namespace planner::test
