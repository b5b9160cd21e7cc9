// The Australian load page without widgets: a site entered through its
// lists and pickers, the importance level and category entering both loads,
// the undetermined ground snow load, the altitude threshold, direct inputs
// and what a later update does to them, the maps.

#include "planner/core/siteloads/LastParameterPresenterAU.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "statics/model/LastParameterListAU.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListAU;

constexpr double kCos30 = 0.86602540378443865;

// Drives the page through the same calls as the widgets. Answers for the pickers are kept by
// picker name in wahl, and each opening is recorded together with the value it was opened with.
class AustralianPageTest : public ::testing::Test {
 protected:
  AustralianPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    page.Choose = [this](const PickerLayout& picker, int aktuell) -> std::optional<int> {
      geoeffnet.emplace_back(picker.name, aktuell);
      const auto found = wahl.find(picker.name);
      // A picker without a prepared answer counts as closed without a choice.
      if (found == wahl.end()) return std::nullopt;
      return found->second;
    };
  }
  // OnChange is connected after InitPage, so nothing reported while opening is counted.
  void Init() {
    page.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }
  // An answer stays in place for later openings of that picker until it is overwritten or erased.
  void Waehle(const std::string& picker, int wert) { wahl[picker] = wert; }
  void Level(int wert) {
    Waehle("TILFormAU", wert);
    page.ImportanceLevelGeklickt();
  }
  void Kategorie(int wert) {
    Waehle("TGKatFormAU", wert);
    page.GelaendeGeklickt();
  }
  TUniversalObject* L() const { return p.Lasten(); }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  ScriptedSink sink;
  LastParameterPresenterAU page;
  std::vector<std::string> karten;
  std::map<std::string, int> wahl;
  std::vector<std::pair<std::string, int>> geoeffnet;
  int changes = 0;
};

TEST_F(AustralianPageTest, ANewProjectShowsNothingChosenAndBothLoadsInvalid) {
  Init();
  const auto& a = page.Zeige();
  EXPECT_EQ(a.wind.zoneIndex, -1);
  EXPECT_EQ(a.schnee.zoneIndex, -1);
  EXPECT_EQ(a.gelaende, "");
  EXPECT_EQ(a.umgebung, "");
  EXPECT_EQ(a.importanceLevel, "");
  // -1 marks a ground snow load that could not be determined, whereas an undetermined wind
  // pressure leaves the stored 0 untouched.
  EXPECT_EQ(lp::GetSchneelastBoden(L()), -1.0);
  EXPECT_FALSE(a.schnee.gueltig);
  EXPECT_FALSE(a.wind.gueltig);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0) << "undetermined: nothing stored";
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlzau"});
}

TEST_F(AustralianPageTest, RegionBLevel2Category2AndAnAlpineSnowSite) {
  Init();
  // The height is changed on the house without telling the page; the later selections recompute
  // the wind load and pick it up.
  statics::SetGebaeudehoehe(p.Haus(), 6000.0);
  page.WindlastZoneGewaehlt(2);  // B
  EXPECT_EQ(lp::GetWindlastzone(L()), 3);
  Level(2);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 0.0) << "still no category";
  Kategorie(2);
  // Level 2 in region B gives 57 * 57 / 1600 = 2.030625. The pressure appears only now, because
  // region, level and category are all needed.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), 2.030625, 1e-12);
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  EXPECT_EQ(page.Zeige().importanceLevel, "Ebene 2");
  EXPECT_EQ(page.Zeige().gelaende, "Kategorie 2");

  page.SchneelastZoneGewaehlt(2);  // AS
  page.GelaendehoeheGeaendert(platform::Variant(1500.0));
  // The first 1.5 below belongs to level 2, the second is the altitude in kilometres: 1.5 *
  // 1.5^2.2 is about 3.6601.
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 3.6601, 5e-5);
  // The shape coefficient expected for the 30 degree roof, 0.42; the roof load is then about
  // 1.331, and about 0.799 with the factor 0.6 for a windswept site.
  const double mu = 0.7 * 30 / 50;
  EXPECT_NEAR(lp::GetSchneelast(L()), mu * 1.5 * std::pow(1.5, 2.2) * kCos30, 1e-12) << "no surroundings: kU 1.0";
  Waehle("TUmgebungFormAU", 3);  // windswept
  page.UmgebungGeklickt();
  EXPECT_NEAR(lp::GetSchneelast(L()), mu * 1.5 * std::pow(1.5, 2.2) * kCos30 * 0.6, 1e-12);
  EXPECT_EQ(page.Zeige().umgebung, "Windexponiert");
  // Starts at 1.0 so that the 0.0 expected below can only come from the stored entry, not from the
  // variable's own initial value.
  double ungeprueft = 1.0;
  ASSERT_NE(L()->GetShortDouble(80014, ungeprueft), nullptr);
  EXPECT_EQ(ungeprueft, 0.0);

  // Region C, category 3, 8 m high.
  statics::SetGebaeudehoehe(p.Haus(), 8000.0);
  page.WindlastZoneGewaehlt(3);
  Kategorie(3);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), 2.156492, 5e-7);
  // The second number is the value stored when the picker opened, so the category picker shows 0
  // the first time and 2 the second.
  EXPECT_EQ(geoeffnet, (std::vector<std::pair<std::string, int>>{
                           {"TILFormAU", 0}, {"TGKatFormAU", 0}, {"TUmgebungFormAU", 0}, {"TGKatFormAU", 2}}));
}

TEST_F(AustralianPageTest, LevelAndCategoryMoveBothLoadsAndReplaceDirectInputs) {
  Init();
  page.WindlastZoneGewaehlt(2);
  page.SchneelastZoneGewaehlt(2);  // AS
  page.GelaendehoeheGeaendert(platform::Variant(1000.0));
  Kategorie(2);
  Level(2);
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 2.4, 1e-12);
  const double q2 = lp::GetGeschwindigkeitsdruck(L());
  Level(3);
  // Level 3 replaces the level factor 1.5 by 1.6, while the site part stays 1.6 at 1000 m: 2.4
  // becomes 2.56.
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 1.6 * 1.0 * 1.6, 1e-12);
  // The pressure grows with the square of the speed, so going from 57 to 60 multiplies it by about
  // 1.108 whatever the height factor is.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), q2 * (60.0 / 57) * (60.0 / 57), 1e-12);
  // Closing the picker without a choice keeps the level.
  wahl.erase("TILFormAU");
  page.ImportanceLevelGeklickt();
  EXPECT_EQ(lp::GetImportanceLevel(L()), 3);

  // Loads typed directly are replaced by the next level, as the page intends.
  page.SchneelastCustomGeklickt();
  page.WindlastCustomGeklickt();
  EXPECT_FALSE(page.Zeige().gelaendeAktiv);
  EXPECT_FALSE(page.Zeige().hoeheAktiv);
  page.SchneelastCustomGeaendert(0.75);
  page.WindlastCustomGeaendert(1.1);
  EXPECT_EQ(lp::GetSchneelast(L()), 0.75);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(L()), 1.1);
  Kategorie(1);  // the category field is off in direct input
  EXPECT_EQ(lp::GetGelaendekategorie(L()), 2);
  Level(1);
  // Region B and category 2 are still stored, so level 1 gives 48 * 48 / 1600 = 1.44 in place of
  // the typed 1.1.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(L()), (48.0 * 1.00) * (48.0 * 1.00) / 1600, 1e-12);
  EXPECT_NEAR(lp::GetSchneelast(L()), 0.7 * 30 / 50 * 1.4 * 1.6 * kCos30, 1e-12);
}

TEST_F(AustralianPageTest, AnUndeterminedGroundSnowLoadMakesTheSnowLoadInvalid) {
  Init();
  Level(2);
  page.SchneelastZoneGewaehlt(2);  // AS
  page.GelaendehoeheGeaendert(platform::Variant(500.0));
  EXPECT_EQ(lp::GetSchneelastBoden(L()), -1.0);
  EXPECT_LT(lp::GetSchneelast(L()), 0.0);
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  // AN at sea level: a negative ground snow load, also invalid.
  page.SchneelastZoneGewaehlt(0);
  page.GelaendehoeheGeaendert(platform::Variant(0.0));
  // The negative result is stored as computed and not replaced by -1, so code that reads it must
  // test for any value below 0.
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), -0.36, 1e-12);
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  // AN at 2000 m.
  page.GelaendehoeheGeaendert(platform::Variant(2000.0));
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 1.32, 1e-12);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
}

TEST_F(AustralianPageTest, AltitudeChangesOfOneOrLessAreNotTakenNorNegativeOnes) {
  Init();
  Level(2);
  page.SchneelastZoneGewaehlt(2);
  page.GelaendehoeheGeaendert(platform::Variant(1000.0));
  // A difference of exactly one is still within the threshold, so the stored 1000 stays and is
  // shown again.
  page.GelaendehoeheGeaendert(platform::Variant(1001.0));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 1000.0);
  EXPECT_EQ(page.Zeige().hoehe.AsDouble(), 1000.0);
  page.GelaendehoeheGeaendert(platform::Variant(-50.0));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 1000.0);
  page.GelaendehoeheGeaendert(platform::Variant(1002.5));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 1002.5) << "stored as entered, not truncated";
  // Near 1000 m the expected altitude term is linear, 2.8 * 1.0025 - 1.2 = 1.607, unlike the power
  // used at 1500 m above; times 1.5 this is 2.4105.
  EXPECT_NEAR(lp::GetSchneelastBoden(L()), 1.5 * (2.8 * 1.0025 - 1.2), 1e-12);
  // Imperial: the threshold is one foot; 3 ft more is taken.
  page.SetEinheitenSystem(kImperial);
  const double fuss = 1002.5 / 0.3048;
  // Imperial altitudes arrive as feet and inches text. Half a foot more is under the threshold;
  // the text is rounded, which is why the accepted value below is compared with a tolerance of
  // 1e-3.
  page.GelaendehoeheGeaendert(platform::Variant(MetresToFeetInchesText((fuss + 0.5) * 0.3048)));
  EXPECT_EQ(lp::GetGelaendehoehe(L()), 1002.5);
  page.GelaendehoeheGeaendert(platform::Variant(MetresToFeetInchesText((fuss + 3) * 0.3048)));
  EXPECT_NEAR(lp::GetGelaendehoehe(L()), 1002.5 + 3 * 0.3048, 1e-3);
  EXPECT_FALSE(page.HoeheSettings().hasMaximum) << "no upper bound in Australia";
}

TEST_F(AustralianPageTest, ListsPickersAndMaps) {
  Init();
  lp::SetWindlastzone(L(), 4);
  lp::SetSchneelastzone(L(), 2);
  lp::SetUmgebung(L(), 9);
  // The values above went straight into the model; setting the mode again makes the page read them
  // into its lists.
  page.SetWindlastModus(1);
  page.SetSchneelastModus(1);
  EXPECT_EQ(page.Zeige().wind.zoneIndex, 3);  // "C"
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 1);
  EXPECT_EQ(page.Zeige().umgebung, "") << "an unknown value leaves the text as it was";
  lp::SetSchneelastzone(L(), 7);
  page.SetSchneelastModus(1);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 1) << "a larger region leaves the selection";
  page.WindlastZoneGewaehlt(9);  // not a line of the list
  EXPECT_EQ(lp::GetWindlastzone(L()), 4);

  EXPECT_EQ(LastParameterPresenterAU::WindlastZonen(), (std::vector<std::string>{"A", "W", "B", "C", "D"}));
  EXPECT_EQ(LastParameterPresenterAU::SchneelastZonen(), (std::vector<std::string>{"AN", "AC", "AS", "AT"}));
  EXPECT_TRUE(LastParameterPresenterAU::KategoriePicker().gleicheHoehen);
  EXPECT_TRUE(LastParameterPresenterAU::ImportanceLevelPicker().gleicheHoehen);
  EXPECT_FALSE(LastParameterPresenterAU::UmgebungPicker().gleicheHoehen);

  page.MausUeberSchnee();
  page.MausUeberSchnee();
  // Refitting loads the current map again, although a second move over the same part does not.
  // That accounts for the second "mapslzau".
  page.KarteNeuEinpassen();
  page.MausUeberWind();
  EXPECT_EQ(karten, (std::vector<std::string>{"mapwlzau", "mapslzau", "mapslzau", "mapwlzau"}));
}

}  // namespace
}  // namespace planner::test
