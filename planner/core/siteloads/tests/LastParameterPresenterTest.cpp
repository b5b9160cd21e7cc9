// The German load page without widgets: the three ways of entering a site,
// the loads it stores, its questions and messages, and what it shows.

#include "planner/core/siteloads/LastParameterPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SiteLoadsTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/LastParameterList.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterList;

// Fills the list from the sample rows through the local source alone, so the tests need neither a
// file nor a connection for their postcodes.
PLZListQuellen LocalSample() {
  PLZListQuellen quellen;
  quellen.lokal = [](TUniversalList& list) { FillPostcodes(list); };
  return quellen;
}

class LastParameterPageTest : public ::testing::Test {
 protected:
  LastParameterPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    // Stands in for the search dialog. It notes whether the table was already loaded when the
    // search opened, then returns choice; while choice is empty, the search ends without a
    // postcode.
    page.ChoosePostcode = [this](const TPLZList& table) -> std::optional<std::string> {
      searchTableLoaded = table.Loaded();
      return choice;
    };
  }

  // OnChange is connected after InitPage, so changes starts at 0 for the steps of the test. A test
  // that needs a special roof or height at opening sets it on the house before this call.
  void Init(bool local = true, bool background = false, const PLZListQuellen& quellen = LocalSample()) {
    page.InitPage(p.Lasten(), background, p.Konfigurationen(), local, p.Haus(), quellen);
    page.OnChange = [this] { ++changes; };
  }

  void Search(const char* plz) {
    choice = plz;
    page.SearchPLZ();
  }

  // Turns the shown messages back into pairs of text ids, in the order they appeared, so the tests
  // compare ids instead of German wording. A text that matches none of the listed ids stays 0 and
  // makes the comparison fail visibly.
  std::vector<std::pair<int32_t, int32_t>> Shown() const {
    std::vector<std::pair<int32_t, int32_t>> ids;
    const TextSource texts = GermanTexts();
    for (const Message& m : sink.Shown()) {
      int32_t instruction = 0, text = 0;
      for (int32_t id : {113020, 113021, 113022, 113023, 113024, 113025}) {
        if (m.Instruction == texts(id)) instruction = id;
        if (m.Text == texts(id)) text = id;
      }
      ids.emplace_back(instruction, text);
    }
    return ids;
  }

  GermanProject p;
  // Has to stay above page, whose constructor takes it: members are built in the order of
  // declaration.
  ScriptedSink sink;
  LastParameterPresenter page;
  std::optional<std::string> choice;
  bool searchTableLoaded = false;
  std::vector<std::string> karten;
  int changes = 0;
};

using Ids = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(LastParameterPageTest, ANewProjectOpensInThePostcodeModeWithBothLoadsInvalid) {
  Init();
  const auto& shown = page.Zeige();
  for (const auto* teil : {&shown.schnee, &shown.wind}) {
    EXPECT_EQ(teil->modus, LastParameterPresenter::kZoneNachPLZ);
    EXPECT_FALSE(teil->radiosAktiv);
    EXPECT_FALSE(teil->eingabeAktiv);
    EXPECT_FALSE(teil->listeAktiv);
    // -1 means no row selected; it belongs to the stored zone 0, while a stored zone n selects row
    // n - 1.
    EXPECT_EQ(teil->zoneIndex, -1);
    EXPECT_FALSE(teil->gueltig);
  }
  EXPECT_TRUE(shown.hoeheAktiv);
  // In the postcode mode the lowlands flag comes from the postcode's row, so the box is locked;
  // the altitude is not part of that row and stays open for input.
  EXPECT_FALSE(shown.tieflandAktiv);
  EXPECT_FALSE(shown.exponiert);
  EXPECT_TRUE(sink.Shown().empty()) << "opening the page shows no message";
  EXPECT_EQ(changes, 0) << "setting the page up reports no change";
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlz"});
  EXPECT_TRUE(page.PLZListe().Loaded());
  EXPECT_EQ(page.PLZListe().Count(), static_cast<int32_t>(SamplePostcodes().size()));
}

TEST_F(LastParameterPageTest, APostcodeInSnowZone2AndWindZone1GivesTheLoadsOfTheRules) {
  Init();
  Search("34117");  // "2" and "1"; listed twice, the first row counts
  TUniversalObject* l = p.Lasten();
  EXPECT_EQ(lp::GetPLZ(l), "34117");
  // Stored zones are one higher than their list row: "2" is the third entry of the snow list,
  // after "1" and "1a", so it is stored as 3 and shown as index 2.
  EXPECT_EQ(lp::GetSchneelastzone(l), 3);
  EXPECT_EQ(lp::GetWindlastzone(l), 1);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(l), 0.85);  // 0.25 + 1.91 (140/760)^2 = 0.3148, raised to 0.85
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(l), 0.8);
  EXPECT_NEAR(lp::GetNeigungsfaktor(l), 0.866025, 1e-6);
  EXPECT_NEAR(lp::GetSchneelast(l), 0.588897, 1e-6);  // 0.8 x 0.85 x cos 30
  // Without the lowlands flag the accidental load equals the ordinary one; with it, the factor 2.3
  // applies.
  EXPECT_NEAR(lp::GetSchneelastAussergewoehnlich(l), 0.588897, 1e-6);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(l), 0.50);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 2);
  EXPECT_EQ(page.Zeige().wind.zoneIndex, 0);
  EXPECT_EQ(page.Zeige().plz, "34117");
  EXPECT_NEAR(page.Zeige().schnee.wert, 0.588897, 1e-6);
  EXPECT_TRUE(page.Zeige().hoeheMarkierung) << "an altitude still at 0 stands out after the search";
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(searchTableLoaded);
  page.GelaendehoeheBetreten();
  EXPECT_FALSE(page.Zeige().hoeheMarkierung);
}

TEST_F(LastParameterPageTest, TheLowlandsFlagOfThePostcodeRaisesTheAccidentalLoad) {
  Init();
  Search("10115");  // Berlin: "2", "2", lowlands
  TUniversalObject* l = p.Lasten();
  EXPECT_TRUE(lp::GetNorddeutschesTiefland(l));
  EXPECT_TRUE(page.Zeige().tiefland);
  // Snow zone and altitude are those of 34117, so the ordinary load is again 0.588897 and the flag
  // alone makes the difference: 2.3 x 0.588897 = 1.354.
  EXPECT_NEAR(lp::GetSchneelastAussergewoehnlich(l), 2.3 * 0.588897, 1e-6);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(l), 0.65);
}

TEST_F(LastParameterPageTest, ABuildingAbove25mKeepsTheVelocityPressureAndSaysSo) {
  Init();
  Search("34117");
  // Heights are in millimetres, so this is 30 m. Changing the house does not recompute anything by
  // itself; the next search is the first step that meets the new height. Snow does not depend on
  // it and is still updated, which the ground load 0.81 shows.
  statics::SetGebaeudehoehe(p.Haus(), 30000.0);
  Search("80331");  // "1a", "1"
  EXPECT_EQ(Shown(), (Ids{{113020, 113021}}));
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.50) << "q keeps its previous value";
  EXPECT_EQ(lp::GetWindlastzone(p.Lasten()), 1);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.81);
}

TEST_F(LastParameterPageTest, AnUnknownPostcodeClearsTheZonesAndKeepsTheSnowLoad) {
  Init();
  Search("34117");
  const double s = lp::GetSchneelast(p.Lasten());
  Search("99999");
  TUniversalObject* l = p.Lasten();
  EXPECT_EQ(lp::GetSchneelastzone(l), 0);
  EXPECT_EQ(lp::GetWindlastzone(l), 0);
  EXPECT_FALSE(lp::GetNorddeutschesTiefland(l));
  // -1 marks a ground load that could not be determined. The roof load is not derived from it,
  // otherwise a negative load would be stored; it keeps the value of the last known postcode.
  EXPECT_EQ(lp::GetSchneelastBoden(l), -1.0);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(l), s);
  EXPECT_EQ(Shown(), (Ids{{113020, 113021}}));
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, -1);
}

TEST_F(LastParameterPageTest, ASteepRoofCarriesNoSnow) {
  // At 65 degrees the shape factor drops to 0, and with it the roof load. A load of 0 counts as
  // not valid, on the page and in the section alike, while the wind part is judged on its own.
  statics::SetTraufwinkel(p.Haus(), 65.0);
  Init();
  Search("34117");
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(p.Lasten()), 0.0);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(p.Lasten()), 0.0);
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  EXPECT_FALSE(lp::GetSchneelastGueltig(p.Lasten()));
  EXPECT_TRUE(page.Zeige().wind.gueltig);
}

TEST_F(LastParameterPageTest, ManualAndZoneModesSetTheControlsOfTheirTable) {
  Init();
  page.ManuellGeklickt();
  // A reference to the page's own display state, so the checks further down see the effect of each
  // later click through it. A copy would keep the controls as they were after the first click.
  const auto& a = page.Zeige();
  EXPECT_FALSE(a.plzEingabe);
  for (const auto* teil : {&a.schnee, &a.wind}) {
    EXPECT_EQ(teil->modus, 0);
    EXPECT_TRUE(teil->direkteingabeGewaehlt);
    EXPECT_TRUE(teil->radiosAktiv);
    EXPECT_TRUE(teil->eingabeAktiv);
    EXPECT_FALSE(teil->listeAktiv);
  }
  // With both loads typed in, no formula needs the altitude. It opens again as soon as the snow
  // part goes by zone, even while the wind part stays direct.
  EXPECT_FALSE(a.hoeheAktiv);
  EXPECT_TRUE(a.tieflandAktiv);
  page.SchneelastZoneGeklickt();
  EXPECT_EQ(a.schnee.modus, 1);
  EXPECT_FALSE(a.schnee.direkteingabeGewaehlt);
  EXPECT_TRUE(a.schnee.listeAktiv);
  EXPECT_FALSE(a.schnee.eingabeAktiv);
  EXPECT_TRUE(a.hoeheAktiv);
  EXPECT_TRUE(a.tieflandAktiv);
  EXPECT_EQ(a.wind.modus, 0) << "the parts switch on their own";
  page.PLZGeklickt();
  EXPECT_TRUE(a.plzEingabe);
  EXPECT_EQ(a.schnee.modus, 2);
  EXPECT_EQ(a.wind.modus, 2);
}

TEST_F(LastParameterPageTest, ZonesChosenByHandComputeTheLoadsAtTheAltitude) {
  Init();
  page.SchneelastZoneGeklickt();
  page.WindlastZoneGeklickt();
  page.GelaendehoeheGeaendert(platform::Variant(500.0));
  page.SchneelastZoneGewaehlt(3);  // "2a"
  page.WindlastZoneGewaehlt(3);    // "3 - Binnenland"
  TUniversalObject* l = p.Lasten();
  // Traced: 640 / 760 squared is 0.70914, times 1.91 plus 0.25 gives 1.60446, and the factor 1.25
  // of the "a" zone gives 2.005575. This lies above the zone's minimum, so unlike at altitude 0
  // the formula decides.
  EXPECT_NEAR(lp::GetSchneelastBoden(l), 2.005575, 1e-6);  // 1.25 (0.25 + 1.91 (640/760)^2)
  EXPECT_NEAR(lp::GetSchneelast(l), 0.8 * 2.005575 * std::cos(std::numbers::pi / 6), 1e-6);
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(l), 0.80);
  EXPECT_TRUE(sink.Shown().empty());
  // The house grows: the main window asks for the loads again.
  statics::SetGebaeudehoehe(p.Haus(), 12000.0);
  page.UpdateLasten();
  // 12 m falls into a higher band than 8 m, so the same wind zone now gives 0.95 instead of 0.80.
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(l), 0.95);
}

TEST_F(LastParameterPageTest, TheSameAltitudeAgainStoresNothingAndRunsNoUpdate) {
  Init();
  page.GelaendehoeheGeaendert(platform::Variant(350.0));
  EXPECT_DOUBLE_EQ(lp::GetGelaendehoehe(p.Lasten()), 350.0);
  const int before = changes;
  // Re-entering the stored value must not reach OnChange, or merely leaving the field would count
  // as an edit of the project.
  page.GelaendehoeheGeaendert(platform::Variant(350.0));
  EXPECT_EQ(changes, before);
  page.GelaendehoeheGeaendert(platform::Variant(351.0));
  EXPECT_DOUBLE_EQ(lp::GetGelaendehoehe(p.Lasten()), 351.0) << "one metre more is another altitude";
  EXPECT_GT(changes, before);
}

TEST_F(LastParameterPageTest, ImperialDirectInputsAreStoredInKilonewtonsAndShownBack) {
  Init();
  page.SetEinheitenSystem(1);
  page.ManuellGeklickt();
  EXPECT_EQ(page.Zeige().lastSuffix, " lb/ft²");
  // The section holds kN/m² whatever the display shows; 1 lb/ft² is about 0.04788 kN/m², so 20
  // becomes 0.9576. The value read back is converted again, hence the wider tolerance on the next
  // check.
  page.SchneelastCustomGeaendert(20.0);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.957607, 1e-6);
  EXPECT_NEAR(page.Zeige().schnee.wert, 20.00, 5e-5);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
  page.WindlastCustomGeaendert(10.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.478803, 1e-6);
  // The altitude as feet and inches: 1000' 0,00'' = 304.8 m.
  page.SchneelastZoneGeklickt();
  // Built with the separator of the current locale, because the page parses and writes this text
  // by locale; a fixed comma would tie the test to one setting. The snow part was put back to its
  // zone first, which opens the altitude again.
  const std::string fussZoll = std::string("1000' 0") + platform::CurrentLocale().decimalSeparator + "00''";
  page.GelaendehoeheGeaendert(platform::Variant(fussZoll));
  EXPECT_NEAR(lp::GetGelaendehoehe(p.Lasten()), 304.8, 1e-9);
  EXPECT_EQ(page.Zeige().hoehe.AsString(), fussZoll);
}

TEST_F(LastParameterPageTest, DirectInputsCountOnlyInTheDirectMode) {
  Init();
  // The page is still in the postcode mode here, so both values have to be dropped without
  // touching the section.
  page.SchneelastCustomGeaendert(1.5);
  page.WindlastCustomGeaendert(0.7);
  EXPECT_EQ(lp::GetSchneelast(p.Lasten()), 0.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.0);
  page.ManuellGeklickt();
  page.SchneelastCustomGeaendert(1.5);
  page.WindlastCustomGeaendert(0.0);
  EXPECT_TRUE(lp::GetSchneelastGueltig(p.Lasten()));
  EXPECT_FALSE(lp::GetWindlastGueltig(p.Lasten())) << "0 is no valid velocity pressure";
}

TEST_F(LastParameterPageTest, WithConfigurationsSnowZone3WarnsThenAsksAndNoRestoresTheList) {
  Init();
  Search("34117");
  p.AddConfiguration();
  page.SchneelastZoneGeklickt();
  // Answers are queued before the step that asks and are used in order: OK closes the warning
  // about zone 3, No then declines the change.
  sink.Answer(kResultOK);
  sink.Answer(kResultNo);
  page.SchneelastZoneGewaehlt(4);  // "3"
  EXPECT_EQ(Shown(), (Ids{{113024, 113025}, {113022, 113023}}));
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 3) << "No stores nothing";
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 2) << "the list shows the stored zone again";
  sink.Answer(kResultOK);
  sink.Answer(kResultYes);
  page.SchneelastZoneGewaehlt(4);
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 5);
  // Now stored as 5, the zone is computed at altitude 0, where its minimum of 1.10 applies.
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 1.10);
}

TEST_F(LastParameterPageTest, WithConfigurationsAWindZoneAnsweredNoStaysAsStored) {
  Init();
  Search("34117");
  p.AddConfiguration();
  const int before = changes;
  page.WindlastZoneGeklickt();
  // Switching the mode already reports a change, so the count is taken again here; compared with
  // before, the declined zone could not be told apart from the click.
  const int afterMode = changes;
  sink.Answer(kResultNo);
  page.WindlastZoneGewaehlt(3);  // "3 - Binnenland"
  EXPECT_EQ(Shown(), (Ids{{113022, 113023}}));
  EXPECT_EQ(lp::GetWindlastzone(p.Lasten()), 1);
  EXPECT_EQ(page.Zeige().wind.zoneIndex, 0);
  EXPECT_EQ(changes, afterMode) << "No notifies nothing";
  EXPECT_GT(afterMode, before);
  // Declining also leaves the existing configuration in place.
  EXPECT_EQ(p.Konfigurationen()->Count(), 1);
}

TEST_F(LastParameterPageTest, TheLowlandsBoxAsksWithConfigurationsAndRecomputesTheSnow) {
  Init();
  page.ManuellGeklickt();
  page.SchneelastZoneGeklickt();
  // Chosen before the configuration is added, so this step asks nothing and the first queued
  // answer goes to the lowlands box.
  page.SchneelastZoneGewaehlt(2);
  p.AddConfiguration();
  sink.Answer(kResultNo);
  page.NordDeutschesTLGeklickt(true);
  EXPECT_FALSE(lp::GetNorddeutschesTiefland(p.Lasten()));
  EXPECT_FALSE(page.Zeige().tiefland) << "the box shows the stored flag again";
  sink.Answer(kResultYes);
  page.NordDeutschesTLGeklickt(true);
  EXPECT_TRUE(lp::GetNorddeutschesTiefland(p.Lasten()));
  EXPECT_NEAR(lp::GetSchneelastAussergewoehnlich(p.Lasten()), 2.3 * 0.588897, 1e-6);
}

TEST_F(LastParameterPageTest, TheExposureAnswerIsStoredAndAlwaysReported) {
  Init();
  page.JaGeklickt();
  EXPECT_TRUE(lp::GetExponierteLage(p.Lasten()));
  EXPECT_TRUE(page.Zeige().exponiert);
  const int before = changes;
  page.JaGeklickt();
  // Unlike a repeated altitude, a repeated answer is reported, exactly once per click.
  EXPECT_EQ(changes, before + 1);
  page.NeinGeklickt();
  EXPECT_FALSE(lp::GetExponierteLage(p.Lasten()));
}

TEST_F(LastParameterPageTest, MapsLoadOnlyWhenTheOtherOneIsShowing) {
  Init();
  // The wind map is showing since Init, so this first move loads nothing. Of the five moves only
  // the first over snow and the last over wind switch the map.
  page.MausUeberWind();
  page.MausUeberSchnee();
  page.MausUeberSchnee();
  page.MausUeberSchnee();
  page.MausUeberWind();
  EXPECT_EQ(karten, (std::vector<std::string>{"mapwlz", "mapslz", "mapwlz"}));
}

TEST_F(LastParameterPageTest, AMissingMapLeavesTheShownOneAndItsFlag) {
  Init();
  page.OnKarte = [](const std::string&) { throw std::runtime_error("Ressource nicht gefunden"); };
  EXPECT_THROW(page.MausUeberSchnee(), std::runtime_error);
  // The name of the shown map may change only after OnKarte has returned. If it were set before,
  // the failed snow map would count as showing and the next move over snow would not try to load
  // it again.
  EXPECT_EQ(page.GezeigteKarte(), "mapwlz");
}

TEST_F(LastParameterPageTest, TheMetricAltitudeShowsWholeMetresAboveSeaLevel) {
  Init();
  const NumericEditSettings metric = page.HoeheSettings();
  EXPECT_EQ(metric.suffix, " m über NN");
  EXPECT_EQ(metric.decimals, 0);
  EXPECT_EQ(metric.maximum, 1500.0);
  page.SetEinheitenSystem(1);
  // Feet and inches carry their own marks in the text, so the suffix is empty in this mode.
  EXPECT_EQ(page.HoeheSettings().mode, NumericEditMode::FeetInches);
  EXPECT_EQ(page.HoeheSettings().suffix, "");
}

TEST(LastParameterHints, WrapHintTextCutsAtTheFirstBlankFromThe50thCharacter) {
  // The break goes after the blank, which stays at the end of its line, and the last line gets a
  // newline too. Counting is by character. A text shorter than 50, or one without a blank from
  // there on, is not split and just gains the final newline.
  const std::string text = LastParameterPresenter::WrapHintText(
      "Exponierte Lagen sind isolierte Berge, Bergketten oder Felsen und Böschungen.");
  // The 50th character is the blank after "Bergketten".
  EXPECT_EQ(text, "Exponierte Lagen sind isolierte Berge, Bergketten \noder Felsen und Böschungen.\n");
  EXPECT_EQ(LastParameterPresenter::WrapHintText("kurz"), "kurz\n");
  const std::string ohneBlank(60, 'x');
  EXPECT_EQ(LastParameterPresenter::WrapHintText(ohneBlank), ohneBlank + "\n");
}

}  // namespace
}  // namespace planner::test
