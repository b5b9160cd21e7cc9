// The main window's logic driven headless: start, pages, title, switches,
// navigation, callbacks, quick edits and the calculation log.

#include "planner/core/shell/MainPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {
namespace {

using platform::RegistryHive;
using test::JournalPage;

class MainPresenterTest : public ::testing::Test {
 protected:
  MainPresenterTest() {
    test::RegisterJournalPages(pages, journal);
    // Numbers are typed and shown with a decimal comma in these tests, such as "12,5" and "54,62",
    // so the locale is fixed whatever the machine uses.
    previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  }
  ~MainPresenterTest() override {
    // The presenter goes first, while the dictionary and the German locale are still in place.
    main.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previousLocale);
  }

  // The start of a run as the planner control does it.
  MainPresenter& Start(uint8_t line, bool local = true) {
    // On a second Start the new presenter is built before the old one is destroyed. References
    // returned by an earlier Start are invalid from then on.
    main = std::make_unique<MainPresenter>(view, sink, pages, temp.registry, test::FillDictionary);
    main->SetLocalMode(local);
    main->Params().AddParam("FixingSystem", static_cast<int32_t>(line));
    for (const TParam& p : extra) main->Params().AddParam(p.Name, p.Value);
    // Mode and parameters have to be set before this call, and the parameters applied before
    // StartUp, because line and language decide which pages and texts are built.
    main->ApplyHostParameters();
    main->StartUp();
    main->FormShow();
    // Drops the calls made while starting, so Count sees only what the test itself causes.
    journal.clear();
    return *main;
  }
  size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
  // An unknown action name throws here instead of passing as a default state.
  const ActionState& Action(const std::string& name) { return main->State().actions.at(name); }

  test::TempRegistry temp;
  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  std::vector<std::string> journal;
  // Added after "FixingSystem" on every Start. It is not emptied between starts, so a test that
  // wants other parameters has to reset it.
  TParameterList extra;
  std::unique_ptr<MainPresenter> main;
  platform::LocaleSettings previousLocale;
};

TEST_F(MainPresenterTest, StartBuildsEightTabsAndTheTitleOfTheUntitledProject) {
  MainPresenter& m = Start(0);
  EXPECT_EQ(m.State().title, "Trelmar - Pendix Bemessung - Unbennant.vxp");
  const char* captions[] = {"Projektinformationen", "Gebäudedaten",   "Wind-/Schneelast", "Exponierte Lage",
                            "Modulplanung",         "Konfigurationen", "Konstruktion",     "Stückliste"};
  for (int tab = 0; tab < kPageCount; ++tab) EXPECT_EQ(m.State().tabs[tab].caption, captions[tab]) << tab;
  // Pages in the order of creation, each in its tab.
  EXPECT_EQ(view.created, (std::vector<int>{0, 3, 4, 6, 1, 2, 5, 7}));
  EXPECT_FALSE(m.State().tabs[kPageExponierteLage].visible);  // the load object's flag 80011 is not set
  EXPECT_EQ(m.State().activePage, kPageProjectInfo);
  EXPECT_TRUE(m.IsModified());  // the control always adds "FixingSystem"
  EXPECT_EQ(Action("actNewProject").hint, "Neues Projekt");
  EXPECT_EQ(Action("actLandUSA_IBC").caption, "USA IBC (BETA)");
  EXPECT_FALSE(Action("actLandGB").enabled);  // no supervisor
  EXPECT_TRUE(Action("actLandF").enabled);
  EXPECT_FALSE(Action("actShowCalculationLog").visible);
}

TEST_F(MainPresenterTest, TitleByProductLine) {
  const std::pair<uint8_t, const char*> cases[] = {{1, "Trelmar - Quarn Bemessung - Unbennant.vxq"},
                                                   {2, "Trelmar - Vorn Bemessung - Unbennant.vxv"}};
  // The extension follows the line as well: .vxp for 0, .vxq for 1 and .vxv for 2.
  for (const auto& [line, title] : cases) EXPECT_EQ(Start(line).State().title, title);
  EXPECT_EQ(view.created[4], kPageGebaeude);
}

TEST_F(MainPresenterTest, SupervisorEnablesTheBetaCountries) {
  // Written before Start so that the presenter finds it when it sets up its actions.
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "Supervisor", 1);
  MainPresenter& m = Start(0);
  for (const char* name : {"actLandGB", "actLandAU", "actLandUSA_CBC", "actLandUSA_IBC", "actLandAUT"}) {
    EXPECT_TRUE(m.State().actions.at(name).enabled) << name;
  }
}

TEST_F(MainPresenterTest, VornRunsInGermanWithSpanishAndItalianHidden) {
  extra.AddParam("Language", "ESP");
  MainPresenter& m = Start(2);
  // The requested Spanish is replaced by index 0, both in the presenter and in the global
  // dictionary; were they to differ, texts and menu state would disagree.
  EXPECT_EQ(m.Language(), 0);
  EXPECT_EQ(LangList().Language, 0);
  EXPECT_EQ(m.State().tabs[0].caption, "Projektinformationen");
  EXPECT_FALSE(Action("actLangEsp").visible);
  EXPECT_FALSE(Action("actLangIta").visible);
  EXPECT_TRUE(Action("actLangFra").visible);
}

// A page may ask the user while it is built (the module catalogue's
// question): the dictionary is filled before the first page, so its text and
// the buttons' captions are there; a Vorn run falls back to German first.
TEST_F(MainPresenterTest, PagesAreBuiltWithTheDictionaryOfTheStartLanguage) {
  std::vector<std::string> seen;
  // Takes the place of the journal's planning page, so the text is read at the very moment the
  // page is built.
  pages.Register(PageKind::Planung, [&](const PageContext&) {
    seen.push_back(GetText(1100004));  // the Yes button's caption
    return std::make_unique<JournalPage>("Planung", journal);
  });
  Start(0);
  extra.AddParam("Language", "ENG");
  Start(0);
  // The list still holds "ENG" from the second start. It is replaced so that the third start sees
  // "ITA" alone.
  extra = TParameterList{};
  extra.AddParam("Language", "ITA");
  Start(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"&Ja", "&Yes", "&Ja"}));
}

TEST_F(MainPresenterTest, PendixKeepsSpanish) {
  extra.AddParam("Language", "ESP");
  MainPresenter& m = Start(0);
  EXPECT_EQ(m.Language(), 3);
  EXPECT_EQ(m.State().languageButtonAction, "actLangEsp");
  EXPECT_TRUE(Action("actLangIta").visible);
}

TEST_F(MainPresenterTest, CountrySwitchGermanyToGermanyStillResetsTheLoads) {
  MainPresenter& m = Start(0);
  TUniversalObject* lasten = m.Project().GetLastparameter();
  statics::LastParameterList::SetSchneelast(lasten, 1.2);
  // A start leaves the project modified, so the flag is cleared first; otherwise the check below
  // would pass without the switch doing anything.
  m.SetModifiedFlag(false);
  m.Execute("actLandD");
  // The property must be gone altogether; a load of zero would not do.
  EXPECT_EQ(lasten->FindShortProperty(80010), nullptr);
  EXPECT_TRUE(m.IsModified());
  // Even for the same country the load page is freed and built anew, so it cannot keep showing the
  // old values.
  EXPECT_EQ(Count("Lasten0:freed"), 1u);
  EXPECT_EQ(view.created.back(), kPageWindSchnee);
  EXPECT_EQ(Count("Planung:SetCountry 0"), 1u);
}

// Results computed with the loads of the old country are gone the moment the
// country changes, not when the next load is entered.
TEST_F(MainPresenterTest, CountrySwitchDropsTheResultsOfTheOldLoads) {
  MainPresenter& m = Start(0);
  // The first pass leaves Germany for France and the second returns, so both a new country and the
  // way back are covered.
  for (const char* action : {"actLandF", "actLandD"}) {
    SCOPED_TRACE(action);
    // Added again in each pass, because the switch before has emptied the list.
    m.Project().GetKonfigurationen()->Add(nullptr, 1, "Konfiguration");
    journal.clear();
    m.Execute(action);
    EXPECT_EQ(m.Project().GetKonfigurationen()->Count(), 0);
    EXPECT_EQ(Count("Konfigurationen:Refresh"), 1u);
    EXPECT_EQ(Count("Konstruktion:Refresh"), 1u);
    EXPECT_EQ(Count("Stueckliste:Refresh"), 1u);
    EXPECT_EQ(m.State().tabs[kPageKonfigurationen].icon, kIconIncomplete);
  }
}

TEST_F(MainPresenterTest, CountrySwitchUsesTheOldCountrysResetAndTheCountrysUnits) {
  std::vector<int> resets;
  for (int country = 0; country <= 7; ++country) {
    // The resets only note their country, so the list shows which one ran and in what order.
    pages.RegisterLoadReset(country, [&resets, country](TUniversalObject*) { resets.push_back(country); });
  }
  MainPresenter& m = Start(0);
  m.Execute("actLandF");
  m.Execute("actLandUSA_IBC");
  EXPECT_EQ(GetLand(m.Project().GetProjectInfos()), 7);  // IBC stores 7 as CBC does
  EXPECT_EQ(m.MeasurementSystem(), kImperial);
  // A page is always built in the unit system valid at that time and told of the change
  // afterwards, so the new load page gets two calls.
  EXPECT_EQ(Count("Lasten7:SetUnitSystem 0"), 1u);  // created in the system of the moment
  EXPECT_EQ(Count("Lasten7:SetUnitSystem 1"), 1u);  // then switched
  m.Execute("actLandI");
  EXPECT_EQ(m.MeasurementSystem(), kMetric);
  // Three switches, each running the reset of the country being left: Germany to France gives 0,
  // France to USA gives 1, USA to Italy gives 7.
  EXPECT_EQ(resets, (std::vector<int>{0, 1, 7}));
  EXPECT_EQ(m.State().countryButtonAction, "actLandI");
}

TEST_F(MainPresenterTest, ACountryWithoutPageLeavesItsLoadTabEmpty) {
  MainPresenter& m = Start(0);
  // Forgets the pages built at the start, so that an empty list proves the switch built none.
  view.created.clear();
  m.Execute("actLandAUT");
  EXPECT_TRUE(view.created.empty());
  EXPECT_EQ(m.Page(PageKind::WindSchnee), nullptr);
  // The missing page does not stop the switch; the country is still stored.
  EXPECT_EQ(m.Country(), kLandOesterreich);
}

TEST_F(MainPresenterTest, LanguageSwitchReloadsTextsAndKeepsTheProjectName) {
  MainPresenter& m = Start(0);
  m.Execute("actLangEng");
  EXPECT_EQ(m.State().tabs[kPageStueckliste].caption, "Parts list");
  // Takes the part after the last space, which is the file name, and compares it with the untitled
  // name in the new language.
  EXPECT_EQ(m.State().title.substr(m.State().title.rfind(' ') + 1), GetText(106000) + ".vxp");
  EXPECT_EQ(m.State().languageButtonAction, "actLangEng");
  EXPECT_GE(Count("Planung:UpdateCaptions"), 1u);
  // A saved project keeps its name (up to its last dot), not the untitled one.
  m.UpdateCaption("Haus.Nord");
  m.Execute("actLangDeu");
  EXPECT_EQ(m.State().title, "Trelmar - Pendix Bemessung - Haus.Nord.vxp");
}

TEST_F(MainPresenterTest, NavigationSkipsHiddenTabsAndNextOnPlanningCalculates) {
  MainPresenter& m = Start(0);
  bool calculated = false;
  // Replaces the calculation with a flag, so the test sees the request without running one.
  m.SetActionHandler("actCalc", [&] { calculated = true; });
  EXPECT_FALSE(Action("actPrevTab").enabled);
  m.Execute("actNextTab");
  m.Execute("actNextTab");
  EXPECT_EQ(m.State().activePage, kPageWindSchnee);
  m.Execute("actNextTab");  // the exposed-site tab is hidden
  EXPECT_EQ(m.State().activePage, kPagePlanung);
  EXPECT_EQ(Action("actNextTab").caption, "Berechnen");
  EXPECT_EQ(Count("Planung:Activated"), 1u);
  // On the planning page this does not turn the page. It runs actCalc, and the button stays
  // disabled because there is no result to go to.
  m.Execute("actNextTab");
  EXPECT_TRUE(calculated);
  EXPECT_FALSE(Action("actNextTab").enabled);
  m.Execute("actPrevTab");
  // Going back skips the hidden exposed-site tab too.
  EXPECT_EQ(m.State().activePage, kPageWindSchnee);
  EXPECT_EQ(Action("actNextTab").caption, "Weiter");
}

// While the active page's tool waits for a click, the information line's
// right part says what the click does; the page's report brings it and takes it away.
TEST_F(MainPresenterTest, TheInfoLineShowsTheWaitingToolOfTheActivePage) {
  MainPresenter& m = Start(0);
  auto* planung = static_cast<JournalPage*>(m.Page(PageKind::Planung));
  m.PageControlChange(kPagePlanung);
  // Remembered because the right part must return to exactly this text once the tool has finished.
  const std::string before = m.State().info.right;
  planung->toolPrompt = "Klick auf das Dach: Modulfeld hier platzieren";
  // The presenter does not watch the page; changing the prompt has no effect on the line until the
  // page reports it.
  m.ToolChanged();
  EXPECT_EQ(m.State().info.right, planung->toolPrompt);
  EXPECT_EQ(m.State().info.left, "Anzahl der Module: \n0") << "the rest of the line stays";
  m.PageControlChange(kPageProjectInfo);
  EXPECT_EQ(m.State().info.right, "") << "only the active page's tool";
  m.PageControlChange(kPagePlanung);
  planung->toolPrompt.clear();
  m.ToolChanged();
  EXPECT_EQ(m.State().info.right, before);
}

TEST_F(MainPresenterTest, PriceWarningOncePerPartsListPage) {
  MainPresenter& m = Start(0);
  static_cast<JournalPage*>(m.Page(PageKind::Stueckliste))->pricesKnown = false;
  m.Project().GetKonfigurationen()->Add(nullptr, 1, "Konfiguration");
  m.PageControlChange(kPageStueckliste);
  m.PageControlChange(kPageProjectInfo);
  m.PageControlChange(kPageStueckliste);
  // The page was opened twice but the warning came once. The count is asserted because the next
  // lines read the first message.
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Unvollständige Preisliste");
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Warning);
  // The parts list is the last tab, so there is nothing to go on to.
  EXPECT_FALSE(Action("actNextTab").enabled);
}

TEST_F(MainPresenterTest, ConfigurationsPageEnablesNextOnlyWithAVisibleConstructionTab) {
  MainPresenter& m = Start(0);
  m.PageControlChange(kPageKonfigurationen);
  EXPECT_TRUE(Action("actNextTab").enabled);
}

TEST_F(MainPresenterTest, LoadChangesShowOrHideTheExposedSiteAndClearConfigurations) {
  MainPresenter& m = Start(0);
  m.Project().GetKonfigurationen()->Add(nullptr, 1, "Konfiguration");
  // Writes the flag straight into the project, so the presenter learns of it only through
  // LastenChanged.
  statics::LastParameterList::SetExponierteLage(m.Project().GetLastparameter(), true);
  m.LastenChanged();
  EXPECT_TRUE(m.State().tabs[kPageExponierteLage].visible);
  EXPECT_EQ(m.Project().GetKonfigurationen()->Count(), 0);
  // Checked before the second LastenChanged, because the journal is not cleared in between and
  // would count on.
  EXPECT_EQ(Count("Konfigurationen:Refresh"), 1u);
  statics::LastParameterList::SetExponierteLage(m.Project().GetLastparameter(), false);
  m.LastenChanged();
  EXPECT_FALSE(m.State().tabs[kPageExponierteLage].visible);
  // Hiding the tab also puts the topography factor back to the neutral 1.0, so a result for an
  // exposed site no longer affects the loads.
  EXPECT_EQ(statics::GetTopographieBeiwert(m.Project().GetExponierteLage()), 1.0);
}

// The loads of every country depend on the house: its load page recomputes
// them after every house change.
TEST_F(MainPresenterTest, HouseChangeRecomputesTheLoadsOfEveryCountry) {
  // Gives load pages to countries 4, 5 and 6, whose tabs would otherwise stay empty as in the
  // Austrian case above.
  for (int country : {4, 5, 6})
    pages.Register(
        PageKind::WindSchnee,
        [this, country](const PageContext&) {
          return std::make_unique<test::JournalPage>("Lasten" + std::to_string(country), journal);
        },
        country);
  MainPresenter& m = Start(0);
  m.HausChanged();
  EXPECT_EQ(Count("HausPendix:Activated"), 1u);
  EXPECT_EQ(Count("Lasten0:RecomputeLoads"), 1u);
  // A changed house also invalidates the module layout, so the planning page is told to begin
  // anew.
  EXPECT_EQ(Count("Planung:NewPlanung"), 1u);
  const struct {
    const char* action;
    const char* page;
  } countries[] = {{"actLandF", "Lasten1"},  {"actLandE", "Lasten2"},       {"actLandI", "Lasten3"},
                   {"actLandGB", "Lasten4"}, {"actLandAU", "Lasten5"},      {"actLandAUT", "Lasten6"},
                   {"actLandUSA_CBC", "Lasten7"}, {"actLandUSA_IBC", "Lasten7"}};
  for (const auto& c : countries) {
    SCOPED_TRACE(c.action);
    m.Execute(c.action);
    // The country switch writes page calls of its own; they are dropped so that only the house
    // change is counted.
    journal.clear();
    m.HausChanged();
    EXPECT_EQ(Count(std::string(c.page) + ":RecomputeLoads"), 1u);
  }
}

TEST_F(MainPresenterTest, MeasurementSystemGoesToEveryPageButTheLumoraHouse) {
  MainPresenter& m = Start(1);
  m.SetMeasurementSystem(kImperial);
  for (const char* page : {"Lasten0", "Planung", "Konstruktion", "Stueckliste"}) {
    EXPECT_EQ(Count(std::string(page) + ":SetUnitSystem 1"), 1u) << page;
  }
  EXPECT_EQ(Count("HausLumora:SetUnitSystem 1"), 0u);
}

TEST_F(MainPresenterTest, QuickEditsConvertFromTheDisplayUnit) {
  MainPresenter& m = Start(0);
  TUniversalObject* haus = m.Project().GetHausparameter();
  // The field is in metres and the model in millimetres, so "12,5" becomes 12500.
  m.QuickEditExit(QuickEdit::Laenge, "12,5");
  EXPECT_DOUBLE_EQ(statics::GetGebaeudelaenge(haus), 12500);
  EXPECT_EQ(Count("HausPendix:Refresh"), 1u);
  m.SetMeasurementSystem(kImperial);
  // Overhangs too come in feet and inches: 2 ft = 609.6 mm.
  m.QuickEditExit(QuickEdit::UeberhangOrt, "2");
  // The tolerance is there because feet are converted by a factor, and 2 × 304.8 need not be exact
  // in floating point.
  EXPECT_NEAR(statics::GetOrtsueberhang(haus), 609.6, 1e-9);
  m.QuickEditExit(QuickEdit::Breite, "30' 0''");
  // 30 ft × 304.8 = 9144 mm. The foot and inch marks are part of the accepted input.
  EXPECT_NEAR(statics::GetGebaeudebreite(haus), 9144, 1e-9);
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(MainPresenterTest, QuickEditRejectsAnEaveBelowTheGroundAndUnreadableText) {
  MainPresenter& m = Start(0);
  TUniversalObject* haus = m.Project().GetHausparameter();
  // Duopitch, 25°, eave overhang 500: the drop to the eave of a 30 m wide house exceeds 5 m.
  m.QuickEditExit(QuickEdit::Breite, "30");
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Eingabe inkorrekt");
  EXPECT_EQ(sink.Shown()[0].Text, "Traufhöhe würde unter null sinken, bei dieser Angabe.");
  // Half of 30 m times tan 25° is about 7.0 m, more than the 5 m height. The edit is refused
  // before it reaches the model, so the old width stands.
  EXPECT_EQ(statics::GetGebaeudebreite(haus), 10000);
  m.QuickEditExit(QuickEdit::Hoehe, "hoch");
  EXPECT_EQ(sink.Shown().size(), 2u);
  // Text that is no number brings a second message and leaves the height as it was.
  EXPECT_EQ(statics::GetGebaeudehoehe(haus), 5000);
}

TEST_F(MainPresenterTest, InfoLineOfTheHousePage) {
  MainPresenter& m = Start(0);
  m.PageControlChange(kPageGebaeude);
  // 11000 x 9000 / (2 cos 25°) mm² = 54.62 m².
  EXPECT_EQ(m.State().info.center, "Dachfläche: \n54,62 m²");
  m.SetMeasurementSystem(kImperial);
  // About 54.617 m² × 10.764 gives 587.90. The conversion starts from the unrounded area; the
  // displayed 54.62 would give a larger last digit.
  EXPECT_EQ(m.State().info.center, "Dachfläche: \n587,90 ft²");
}

TEST_F(MainPresenterTest, InfoLineOfTheGermanLoadPage) {
  MainPresenter& m = Start(0);
  TUniversalObject* lasten = m.Project().GetLastparameter();
  statics::LastParameterList::SetSchneelast(lasten, 0.68);
  statics::LastParameterList::SetGeschwindigkeitsdruck(lasten, 0.5);
  statics::LastParameterList::SetNorddeutschesTiefland(lasten, true);
  statics::LastParameterList::SetSchneelastAussergewoehnlich(lasten, 1.6);
  statics::LastParameterList::SetSchneelastGueltig(lasten, true);
  statics::LastParameterList::SetWindlastGueltig(lasten, true);
  // The loads were written directly into the model, so opening the page afterwards is what brings
  // them into the line and the tab's icon.
  m.PageControlChange(kPageWindSchnee);
  EXPECT_EQ(m.State().info.left, "Schneelast: \n0,68 kN/m²");
  EXPECT_EQ(m.State().info.center, "Böengeschwindigkeitsdruck: \n0,50 kN/m²");
  EXPECT_EQ(m.State().info.right, "Außergewöhnliche Last: \n1,60 KN/m²");
  EXPECT_EQ(m.State().tabs[kPageWindSchnee].icon, kIconComplete);
  m.SetMeasurementSystem(kImperial);  // the accidental load keeps its unit
  EXPECT_EQ(m.State().info.right, "Außergewöhnliche Last: \n1,60 KN/m²");
  // 0.68 kN/m² × 20.885 is about 14.20 lb/ft².
  EXPECT_EQ(m.State().info.left, "Schneelast: \n14,20 lb/ft²");
}

TEST_F(MainPresenterTest, DestroyStoresTheLanguageAndFreesThePages) {
  extra.AddParam("Language", "FRA");
  MainPresenter& m = Start(0);
  m.Destroy();
  // The language is stored as its index, 2 for "FRA", not as the three letters.
  EXPECT_EQ(temp.registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, "Language"), 2);
  // All eight pages are freed by Destroy itself, without waiting for the presenter's destructor.
  EXPECT_EQ(view.freed.size(), 8u);
  EXPECT_EQ(LangList().Count(), 0u);
}

TEST_F(MainPresenterTest, CalculationLogLivesFromStartUpToCloseInLocalModeOnly) {
  MainPresenter& m = Start(0, true);
  ASSERT_TRUE(std::filesystem::exists(GetCalcLogFileName()));
  WriteCalcLog("q = 0,5 kN/m²");
  m.Execute("actShowCalculationLog");
  EXPECT_EQ(view.logCaption, "SuperVisor-Log");
  EXPECT_EQ(view.logClose, "Schliessen");
  // Each log entry ends with a carriage return and line feed, whatever the platform.
  EXPECT_EQ(view.logText, "q = 0,5 kN/m²\r\n");
  m.Closing();
  EXPECT_FALSE(std::filesystem::exists(GetCalcLogFileName()));
  // Emptied first, so that text left from the earlier call cannot be taken for a new one.
  view.logText.clear();
  m.Execute("actShowCalculationLog");  // no file: nothing shown
  EXPECT_TRUE(view.logText.empty());
  // This replaces the local presenter, so m must not be used below.
  MainPresenter& online = Start(0, false);
  EXPECT_FALSE(std::filesystem::exists(GetCalcLogFileName()));
  EXPECT_FALSE(online.State().actions.at("actConfiguration").visible);
}

TEST_F(MainPresenterTest, AFailingActionShowsItsMessage) {
  MainPresenter& m = Start(0);
  m.SetActionHandler("actOpenProject", [] { throw std::runtime_error("Datei fehlt"); });
  // Execute catches what the handler throws and passes its text to the message sink; nothing
  // escapes to the caller.
  m.Execute("actOpenProject");
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "Datei fehlt");
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
}

TEST_F(MainPresenterTest, ExitClosesTheWindow) {
  Start(0).Execute("actExit");
  // The presenter only asks the view to close; the view records the request.
  EXPECT_TRUE(view.closed);
}

}  // namespace
}  // namespace planner
