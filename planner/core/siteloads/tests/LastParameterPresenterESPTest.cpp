// The Spanish load page without widgets: zones and category, the question
// before a zone change when configurations exist, the warning when the wind
// tables have no value, direct inputs and what it shows.

#include "planner/core/siteloads/LastParameterPresenterESP.h"

#include <gtest/gtest.h>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "statics/model/LastParameterListESP.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListESP;
using Ids = std::vector<std::pair<int32_t, int32_t>>;

constexpr double kCos30 = 0.86602540378443865;

// Connects the page to recorded maps, a prepared category and a scripted message sink. An empty
// wahl means the category picker was closed without a choice.
class SpanishPageTest : public ::testing::Test {
 protected:
  SpanishPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    page.ChooseCategory = [this](int) { return wahl; };
  }
  // Changes are counted only after InitPage has finished, so opening the page leaves the count at
  // 0.
  void Init() {
    page.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }
  // Gives the messages as pairs of text ids, so the tests check which texts were used and not
  // their wording.
  Ids Shown() const { return ShownIds(sink, {113020, 113021, 113022, 113023, 113030}); }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  ScriptedSink sink;
  LastParameterPresenterESP page;
  std::vector<std::string> karten;
  std::optional<int> wahl;
  int changes = 0;
};

TEST_F(SpanishPageTest, ANewProjectOpensQuietlyWithBothLoadsInvalid) {
  Init();
  EXPECT_TRUE(sink.Shown().empty()) << "no zone chosen yet: nothing to warn about";
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  EXPECT_FALSE(page.Zeige().wind.gueltig);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, -1);
  EXPECT_EQ(karten, std::vector<std::string>{"mapwlzesp"});
  EXPECT_EQ(changes, 0);
}

TEST_F(SpanishPageTest, AProjectWithZone4At350mSelectsItAndComputesTheGroundLoad) {
  // Zone and altitude are stored before Init, so the loads checked here come from opening the page
  // and not from an edit.
  lp::SetSchneelastzone(p.Lasten(), 4);
  lp::SetGelaendehoehe(p.Lasten(), 350.0);
  Init();
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 3);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.3);
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(p.Lasten()), 1.0);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 0.3 * kCos30, 1e-12);
  // The three stored or known factors have to reproduce the stored load: 0.3 * 1.0 * cos 30 is
  // about 0.26.
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()) * lp::GetSchneeformbeiwert(p.Lasten()) * kCos30,
              lp::GetSchneelast(p.Lasten()), 1e-12);
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
}

TEST_F(SpanishPageTest, AZoneChangeAsksWhileConfigurationsExist) {
  Init();
  page.SchneelastZoneGewaehlt(0);
  EXPECT_TRUE(sink.Shown().empty()) << "no configurations: stored without a question";
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 1);
  p.AddConfiguration();
  // The answer has to be set before the selection, because the page asks its question inside that
  // call.
  sink.Answer(kResultNo);
  page.SchneelastZoneGewaehlt(4);
  EXPECT_EQ(Shown(), (Ids{{113022, 113023}}));
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 1);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 0) << "the list shows the stored zone again";
  sink.Answer(kResultYes);
  page.SchneelastZoneGewaehlt(4);
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 5);
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.2);
}

TEST_F(SpanishPageTest, TheAltitudeStepFrom400To401mRaisesSk) {
  Init();
  page.SchneelastZoneGewaehlt(0);
  page.GelaendehoeheGeaendert(platform::Variant(400.0));
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.6);
  const int vorher = changes;
  // One metre is enough to count as a change on this page, and it crosses the step at 400 m, so
  // the load jumps from 0.6 to 0.7.
  page.GelaendehoeheGeaendert(platform::Variant(401.0));
  EXPECT_DOUBLE_EQ(lp::GetSchneelastBoden(p.Lasten()), 0.7);
  EXPECT_GT(changes, vorher);
}

TEST_F(SpanishPageTest, WindZoneAndCategoryGiveThePressureOfTheBand) {
  // Set before Init, so the page computes with 6 m from the start and needs no separate update.
  statics::SetGebaeudehoehe(p.Haus(), 6000.0);
  Init();
  page.WindlastZoneGewaehlt(1);  // B
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.0) << "category 0: q = 0";
  EXPECT_FALSE(page.Zeige().wind.gueltig);
  wahl = 3;
  page.GelaendeBetreten();
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.9);
  EXPECT_EQ(page.Zeige().gelaende, "Kategorie III");
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  const int vorher = changes;
  page.GelaendeBetreten();  // the same category again
  EXPECT_EQ(changes, vorher);
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(SpanishPageTest, AHeightBeyondTheTableWarnsWithTheCountryNeutralTextAndKeepsQ) {
  statics::SetGebaeudehoehe(p.Haus(), 6000.0);
  Init();
  page.WindlastZoneGewaehlt(1);
  wahl = 3;
  page.GelaendeBetreten();
  // The house does not notify the page, so UpdateLasten has to be called. At 30.5 m the tables
  // have no value: the page warns and leaves the last pressure in the model.
  statics::SetGebaeudehoehe(p.Haus(), 30500.0);
  page.UpdateLasten();
  EXPECT_EQ(Shown(), (Ids{{113020, 113030}}));
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.9);
}

TEST_F(SpanishPageTest, NoCategoryAt35mGivesQ0InsteadOfKeepingAnEarlierPressure) {
  statics::SetGebaeudehoehe(p.Haus(), 6000.0);
  Init();
  page.WindlastZoneGewaehlt(1);
  wahl = 3;
  page.GelaendeBetreten();
  ASSERT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.9);
  // With no category the pressure is determined, namely 0, even at 35 m. It must overwrite the
  // earlier 0.9, unlike a height beyond the table with a category chosen, where the old value
  // stays.
  lp::SetGelaendekategorie(p.Lasten(), 0);
  statics::SetGebaeudehoehe(p.Haus(), 35000.0);
  page.UpdateLasten();
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.0) << "no category: ce = 0 at every height";
  EXPECT_FALSE(page.Zeige().wind.gueltig);
  EXPECT_TRUE(sink.Shown().empty()) << "nothing undetermined to warn about";
}

TEST_F(SpanishPageTest, ModesSetTheControlsAndDirectValuesAreStoredInKilonewtons) {
  Init();
  page.SchneelastCustomGeklickt();
  page.WindlastCustomGeklickt();
  // Held as a reference across the following calls, so the later checks see the state after each
  // input.
  const auto& a = page.Zeige();
  EXPECT_TRUE(a.schnee.eingabeAktiv);
  EXPECT_FALSE(a.schnee.listeAktiv);
  EXPECT_FALSE(a.hoeheAktiv);
  EXPECT_FALSE(a.gelaendeAktiv);
  page.SetEinheitenSystem(kImperial);
  // The typed 20 lb/ft² is stored as about 0.958 kN/m², while the page goes on showing 20; the
  // model does not depend on the unit system.
  page.SchneelastCustomGeaendert(20.0);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 20.0 * 0.0478803374606, 1e-9);
  EXPECT_NEAR(a.schnee.wert, 20.0, 1e-9) << "shown again in lb/ft² without change";
  page.WindlastCustomGeaendert(10.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 0.478803374606, 1e-9);
  EXPECT_TRUE(a.wind.gueltig);
  page.SchneelastZoneGeklickt();
  EXPECT_TRUE(a.hoeheAktiv);
  EXPECT_TRUE(a.schnee.listeAktiv);
}

}  // namespace
}  // namespace planner::test
