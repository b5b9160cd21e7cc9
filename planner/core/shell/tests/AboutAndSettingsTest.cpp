// The About box's texts and web address, and the settings dialog's registry
// values as the dialog reads and writes them, headless.

#include <gtest/gtest.h>

#include <algorithm>

#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/AboutBox.h"
#include "planner/core/shell/ConfigurationsPresenter.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/core/shell/tests/ShellTestSupport.h"

namespace planner {
namespace {

using platform::RegistryHive;

// The dictionary is reached through LangList() and not owned by the fixture, so the destructor
// clears it to keep these texts out of the next test.
class AboutBoxTest : public ::testing::Test {
 protected:
  ~AboutBoxTest() override { LangList().Clear(); }
};

TEST_F(AboutBoxTest, TextsInTheCurrentLanguageWithTheVersionAndTheLibraries) {
  // Italian is loaded first and German after it, which shows that AboutBoxContent builds its texts
  // from the dictionary of the moment and does not keep those of an earlier call.
  test::FillDictionary(true, 4);
  const AboutBoxTexts italian = AboutBoxContent("1.0.0.1");
  EXPECT_EQ(italian.caption, "Informazioni");
  test::FillDictionary(true, 0);
  const AboutBoxTexts texts = AboutBoxContent("1.0.0.1");
  EXPECT_EQ(texts.caption, "Information");
  EXPECT_EQ(texts.customerHeader, "Trelmar");
  EXPECT_EQ(texts.customerLines, (std::vector<std::string>{"Trelmar GmbH", "Gewerbering 14", "D-12345 Musterstadt"}));
  EXPECT_EQ(texts.website, "www.trelmar.example");
  EXPECT_EQ(texts.generalHeader, "Allgemein");
  EXPECT_EQ(texts.licenceHeader, "Lizenztext");
  EXPECT_EQ(texts.version, "Version: 1.0.0.1");
  EXPECT_EQ(texts.close, "Schliessen");
  ASSERT_GE(texts.generalLines.size(), 2u);
  EXPECT_EQ(texts.generalLines[0], "This program contains:");
  EXPECT_EQ(texts.generalLines[1], "- Qt source code that can be obtained from https://www.qt.io/ (licence: LGPL-3.0)");
  // Every library the program links, each with its licence.
  const std::pair<const char*, const char*> linked[] = {
      {"qpdf", "Apache-2.0"},     {"libjpeg-turbo", "IJG licence"}, {"libxlsxwriter", "BSD-2-Clause"},
      {"libzip", "BSD-3-Clause"}, {"pugixml", "MIT"},               {"FreeType", "FreeType License"},
      {"Fontconfig", "MIT"},      {"libsodium", "ISC"},             {"unixODBC", "LGPL-2.1"},
  };
  for (const auto& [name, licence] : linked) {
    // The prefix ends in "http", so it accepts http and https addresses alike; rfind with position
    // 0 tests whether a line starts with it.
    const std::string start = std::string("- ") + name + " source code that can be obtained from http";
    const auto line = std::find_if(texts.generalLines.begin(), texts.generalLines.end(),
                                   [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    // Ends the test when the line is missing, since the following check dereferences the iterator.
    ASSERT_NE(line, texts.generalLines.end()) << name;
    // The closing bracket is left out of the search, so a longer licence name such as
    // "LGPL-2.1-or-later" would also pass.
    EXPECT_NE(line->find(std::string("(licence: ") + licence), std::string::npos) << *line;
  }
  for (size_t i = 1; i < texts.generalLines.size(); ++i)
    EXPECT_EQ(texts.generalLines[i].back(), ')') << texts.generalLines[i];
}

TEST(WebsiteAddressTest, OnlyHttpWithAPlainHostName) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"www.trelmar.example", "http://www.trelmar.example"},
      {"https://www.trelmar.example/produkte/", "https://www.trelmar.example/produkte/"},
      {"HTTP://trelmar.example", "http://trelmar.example"},
      {"www.trelmar-solar.example/a_b.html", "http://www.trelmar-solar.example/a_b.html"},
      {"", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://trelmar.example", std::nullopt},
      {"user@trelmar.example", std::nullopt},
      {"trelmar.example:8080", std::nullopt},
      {"trelmar.example/?q=1", std::nullopt},
      {"trelmar.example/../x", std::nullopt},
      {"-trelmar.example", std::nullopt},
      {"trelmar..example", std::nullopt},
      {"www.trelmar.example; rm -rf ~", std::nullopt},
      {"--help", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(WebsiteAddress(text), expected) << text;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary registry and the German dictionary.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { test::FillDictionary(true, 0); }
  ~SettingsTest() override { LangList().Clear(); }
  // Reads the registry directly and not through the presenter, so a test sees what was really
  // stored; nullopt means there is no such number.
  std::optional<int32_t> Stored(const char* name) {
    return temp.registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, name);
  }
  test::TempRegistry temp;
};

TEST_F(SettingsTest, AnEmptyRegistryShowsTheRecommendedChoicesAndWritesThemBack) {
  ConfigurationsPresenter settings(temp.registry, 0);
  const ConfigurationsTexts t = settings.Texts();
  EXPECT_TRUE(settings.RemindUpdate());
  EXPECT_EQ(t.remind, "Ich möchte erinnert werden (empfohlen)");
  EXPECT_TRUE(settings.AutoUpdate());
  EXPECT_EQ(t.autoUpdateYes, "automatisches Suchen (empfohlen)");
  EXPECT_FALSE(settings.LongPrintout());
  EXPECT_EQ(t.printoutStandard, "Standard");
  EXPECT_EQ(PaperSizeEntries()[settings.PaperSizeIndex()].text, std::string("A4 (210 x 297 mm)"));
  EXPECT_EQ(t.caption, "Einstellungen");
  // Checking the buttons from the dialog's start stored what they show; the paper size is not chosen yet.
  EXPECT_EQ(Stored("RemindUpdate"), 1);
  EXPECT_EQ(Stored("AutoUpdate"), 1);
  EXPECT_EQ(Stored("PrintLangausdruck"), 0);
  // A4 is displayed as the default but not stored, so a missing paper size can still be told from
  // a chosen one.
  EXPECT_FALSE(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"));
}

// The stored values are the opposite of the defaults, so a presenter that ignored the registry
// would fail at the first checks.
TEST_F(SettingsTest, StoredValuesAreShownAndEveryChoiceIsStoredAtOnce) {
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "RemindUpdate", 0);
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "AutoUpdate", 0);
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck", 2);
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", "A2");
  {
    ConfigurationsPresenter settings(temp.registry, 1);
    EXPECT_FALSE(settings.RemindUpdate());
    EXPECT_FALSE(settings.AutoUpdate());
    EXPECT_TRUE(settings.LongPrintout());  // any value but 0
    // The list starts at A4 with index 0 and goes up in size: 1 is A3, 2 is A2 and 3 is A1.
    EXPECT_EQ(settings.PaperSizeIndex(), 2);
    EXPECT_EQ(settings.MeasurementSystem(), 1);
    settings.SetRemindUpdate(true);
    EXPECT_EQ(Stored("RemindUpdate"), 1);
    settings.SetAutoUpdate(true);
    EXPECT_EQ(Stored("AutoUpdate"), 1);
    settings.SetLongPrintout(false);
    EXPECT_EQ(Stored("PrintLangausdruck"), 0);
    settings.SetLongPrintout(true);
    settings.SelectPaperSize(3);
    // The preceding call stored "A1"; the check after this block finds it unchanged, so index 7
    // wrote nothing.
    settings.SelectPaperSize(7);  // no such entry: nothing changes
  }  // the dialog goes away without any confirmation: the choices stay
  EXPECT_EQ(Stored("PrintLangausdruck"), 1);
  EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A1");
  // A second presenter has just the registry to read from, so this shows that the choice outlives
  // the first one.
  ConfigurationsPresenter reopened(temp.registry, 0);
  EXPECT_EQ(PaperSizeEntries()[reopened.PaperSizeIndex()].text, std::string("A1 (594 x 841 mm)"));
}

// A value of the wrong type is not converted. The text "1" would otherwise switch the long
// printout on, and it stays off; "a3" in lower case is no known paper name, so index 0 (A4) is
// shown.
TEST_F(SettingsTest, ValuesOfTheWrongKindReadAsTheirDefaults) {
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "RemindUpdate", "nein");
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck", "1");
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", "a3");
  ConfigurationsPresenter settings(temp.registry, 0);
  EXPECT_TRUE(settings.RemindUpdate());
  EXPECT_FALSE(settings.LongPrintout());
  EXPECT_EQ(settings.PaperSizeIndex(), 0);
  EXPECT_EQ(Stored("RemindUpdate"), 1);  // written back as a number
}

class SettingsActionTest : public SettingsTest {
 protected:
  SettingsActionTest() {
    main.SetLocalMode(true);
    // The parameter has to be in place before ApplyHostParameters reads the list.
    main.Params().AddParam("FixingSystem", int32_t{0});
    main.ApplyHostParameters();
    main.StartUp();
    // Clears whatever start-up left in the flag, so that a later IsModified() speaks for the
    // settings alone.
    main.SetModifiedFlag(false);
  }
  // Looks at the project's own paper size, which can differ from the one in the registry until the
  // dialog's outcome is applied.
  std::string ProjectPaper() { return TPaperSize::GetName(GetPaperSizeConstruction(main.Project().GetProjectInfos())); }

  test::RecordingView view;
  test::ScriptedSink sink;
  PageRegistry pages;
  // Declared last because it is built from the members above; members are constructed in this
  // order and destroyed in reverse.
  MainPresenter main{view, sink, pages, temp.registry, test::FillDictionary};
};

TEST_F(SettingsActionTest, OnlyTheCloseButtonHandsTheSystemAndThePaperSizeToTheProject) {
  ConfigurationsPresenter settings(temp.registry, main.MeasurementSystem());
  settings.SelectPaperSize(1);
  // System 1 is passed along with the outcome 2 to show that it is ignored: the project stays at
  // system 0 and A4.
  ApplySettingsOutcome(main, 2, 1, temp.registry);  // closed with the window's close box
  EXPECT_EQ(ProjectPaper(), "A4");
  EXPECT_EQ(main.MeasurementSystem(), 0);
  EXPECT_FALSE(main.IsModified());
  // SelectPaperSize had already stored "A3", so the registry keeps the choice although the project
  // did not take it.
  EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A3");

  ApplySettingsOutcome(main, kSettingsClosed, 0, temp.registry);
  EXPECT_EQ(ProjectPaper(), "A3");
  EXPECT_EQ(GetPaperSizeConstruction(main.Project().GetProjectInfos())->Key, kPaperSizeObjectId);
  // A3 measures 297 x 420 mm, and the height is the longer side.
  EXPECT_EQ(TPaperSize::GetPaperHeight(GetPaperSizeConstruction(main.Project().GetProjectInfos())), 420);
  EXPECT_EQ(main.MeasurementSystem(), 0);
  EXPECT_FALSE(main.IsModified());  // the same system: nothing to apply

  // The system changes from 0 to 1 this time, and that sets the modified flag.
  ApplySettingsOutcome(main, kSettingsClosed, 1, temp.registry);
  EXPECT_EQ(main.MeasurementSystem(), 1);
  EXPECT_TRUE(main.IsModified());
}

}  // namespace
}  // namespace planner
