// The report's captions, headings and single values as the text handler
// prints them for a small project, in both measurement systems.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportFeldTexte.h"
#include "planner/core/report/ReportNumbers.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

// Checks the German and unit-dependent text that the report's data module puts into named
// components, plus outline entries, red marking and line visibility. Each test fills a small
// in-memory project through the fixture's helpers, then has a freshly built data module answer a
// text event. The event goes in holding the placeholder below, so a result equal to it means the
// handler left the layout's own caption alone, which is different from printing an empty string.
// Locale and dictionary are shared beyond a single test, so the fixture sets them before and puts
// them back after.
constexpr const char* kLayout = "(layout)";

class ReportFeldTexteTest : public ::testing::Test {
 protected:
  // Expected strings carry decimal commas and German captions, so both the locale and the
  // dictionary must be fixed here. The list is cleared before filling so that entries from an
  // earlier test cannot linger.
  void SetUp() override {
    previous_ = platform::SetCurrentLocale(platform::GermanLocale());
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  // Restores the locale saved in SetUp, which also undoes a switch made in the middle of a test.
  void TearDown() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  TUniversalObject* Info() { return project_.GetProjectInfos(); }
  TUniversalObject* Lasten() { return project_.GetLastparameter(); }
  TUniversalObject* Planung() { return project_.GetPlanungsparameter(); }

  // The planning section's module: 1640 x 992 x 35 mm, 19.5 kg, 330 W.
  void Modul() {
    TUniversalObject* m = Planung()->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetHersteller(m, "Sonnwerk");
    TModulListe::SetModell(m, "SW-330");
    TModulListe::SetLength(m, 1640);
    TModulListe::SetWidth(m, 992);
    TModulListe::SetHeight(m, 35);
    TModulListe::SetWeight(m, 19.5);
    TModulListe::SetPower(m, 330);
  }
  // Creates the configuration on first use and hands back the same one afterwards. A test that
  // never calls this, directly or through Artikel, therefore runs on a project without a
  // configuration, and some tests depend on that. After clearing the project's configurations the
  // cached pointer must be reset as well, or the next call returns a destroyed object.
  TUniversalObject* Konfiguration() {
    if (!konfiguration_) {
      konfiguration_ = project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
      planning::SetProperty10069(konfiguration_, true);
    }
    return konfiguration_;
  }
  // Adds a new child at each call, so calling it twice with one kind gives two articles. Keep the
  // returned pointer to go on filling the same one.
  TUniversalObject* Artikel(int32_t kind) { return Konfiguration()->ProvideChildren()->Add(nullptr, kind, "Artikel"); }
  // Rows of modules of the configuration, each of `count` modules of `power` W.
  void Modulreihen(std::vector<int> counts, double power) {
    TUniversalObject* m = Artikel(TModulListe::ItemKey);
    TModulListe::SetPower(m, power);
    TUniversalObject* reihen = Artikel(statics::plan::kKindModulStraenge);
    for (int count : counts) {
      TUniversalObject* reihe = reihen->ProvideChildren()->Add(nullptr, 5016, "ModulStrang");
      for (int i = 0; i < count; ++i) reihe->ProvideChildren()->Add(nullptr, 5001, "Modul");
    }
  }

  // Replaces the data module with a new one, so the outline and the language start afresh and
  // references from an earlier call become invalid. Tests that need state to build up across
  // events must hold on to one instance.
  TDataModule_Report& Module(uint8_t system = kMetric) {
    module_ = std::make_unique<TDataModule_Report>(sink_, now_);
    module_->SetProject(&project_, system);
    return *module_;
  }
  // The text a component prints; "(layout)" when it keeps the layout caption.
  std::string Text(const std::string& component, uint8_t system = kMetric) {
    TextEvent event;
    event.component = component;
    event.text = kLayout;
    Module(system).OnGetText(event);
    return event.text;
  }

  platform::LocaleSettings previous_;
  testing_support::ScriptedMessageSink sink_;
  TProjectData project_;
  // Not owned: the node belongs to project_.
  TUniversalObject* konfiguration_ = nullptr;
  // Declared after sink_ and project_ so that it is destroyed before them, as it is built on the
  // sink and given a pointer to the project.
  std::unique_ptr<TDataModule_Report> module_;
  // Passed to the data module on construction, so a test that wants a fixed date must set it
  // before calling Module() or Text().
  TDataModule_Report::Clock::time_point now_ = TDataModule_Report::Clock::now();
};

TEST_F(ReportFeldTexteTest, CaptionsFromTheDictionaryOrAsWritten) {
  struct Case {
    const char* component;
    const char* text;
  } cases[] = {
      {"labDatum", "Datum"},
      {"labelModulgewicht2", "Modulgewicht"},  // one handler, two labels
      {"ppLabel7", "Druck"},
      {"ppLabel23", "parallel"},
      {"labKragarmLaenge", "Länge"},
      {"plblLabelAnzahlAenderung", "zus. Artikel"},
      {"plblLabelAnzahlAenderungMitPreis", "zus. Artikel"},
      {"ppLabelRabattLabel", "Rabatt"},
      {"plblL", "l [m]"},
      {"labelLK3", "LFK3:"},
      {"memoLK7", "LFK7:"},  // the seventh US combination numbers on
      {"editTeilsicherheitsbeiwertStaendig", "1,35"},
      {"editTeilsicherheitsbeiwertVeraenderlich1", "1,50"},
      {"editKombinationsbeiwert0Wind", "0,60"},
      {"editTeilsicherheitsbeiwertAussergew", "1,00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.component), c.text) << c.component;

  // Heads without a handler print as laid out, in every language.
  TextEvent minCpe{"ppLabel2", "minCpe"};
  EXPECT_FALSE(Module().OnGetText(minCpe));
  EXPECT_EQ(minCpe.text, "minCpe");

  // A missing dictionary entry prints an empty caption.
  LangList().Clear();
  EXPECT_EQ(Text("labDatum"), "");
}

// Only the unit follows the measurement system; the words come out in German either way.
TEST_F(ReportFeldTexteTest, WindHeadsCarryTheLineLoadUnit) {
  EXPECT_EQ(Text("ppLabel4", kMetric), "Winddruck [kN/m]");
  EXPECT_EQ(Text("ppLabel5", kImperial), "Windsog [lb/ft]");
}

TEST_F(ReportFeldTexteTest, HeadingsAddTheirOutlineEntryOnce) {
  // One instance serves all the headings, because the outline entries collect inside it. Text()
  // would start a new outline for each heading.
  TDataModule_Report& m = Module();
  // The tag must be 1 on every pass, including the repeated heading that adds no second outline
  // entry.
  auto print = [&m](const char* component, int page, double top) {
    TextEvent event{component, kLayout, page, top};
    EXPECT_TRUE(m.OnGetText(event));
    EXPECT_EQ(event.tag, 1) << component;
    return event.text;
  };
  EXPECT_EQ(print("labelProjektInfoHeadLine", 1, 3.44), "Projektinformationen");
  EXPECT_EQ(print("labelProjektDatenHeadLine", 1, 18.9), "Projektdaten");
  EXPECT_EQ(print("labelHausParameterHeadLine", 2, 3.44), "Gebäudedaten");
  EXPECT_EQ(print("labelStandOrt", 2, 21.7), "Angaben zum Standort");
  EXPECT_EQ(print("labelStandOrt", 2, 21.7), "Angaben zum Standort");  // second pass: no second entry
  EXPECT_EQ(print("plblKragarmStatik", 3, 40.2), "Statik Kragarm");
  EXPECT_EQ(print("labHinweise", 4, 10.0), "Hinweise");  // its report measures in screen pixels
  // Each entry holds page, top, index of the parent entry (-1 for a main heading) and text. Tops
  // are cut, not rounded: 18.9 becomes 18. For the notes heading 10 mm is first turned into
  // pixels, 10 / 25.4 x 96 = 37.8, and stored as 37. Parent 2 is the building data heading, which
  // also takes in the cantilever heading on the following page.
  const TTOCArray expected = {{1, 3, -1, "Projektinformationen"}, {1, 18, 0, "Projektdaten"},
                              {2, 3, -1, "Gebäudedaten"},         {2, 21, 2, "Angaben zum Standort"},
                              {3, 40, 2, "Statik Kragarm"},        {4, 37, -1, "Hinweise"}};
  EXPECT_EQ(m.TOC(), expected);
}

TEST_F(ReportFeldTexteTest, WithoutModuleTheDeadLoadHeadingWarnsInRedWithoutBookmark) {
  TDataModule_Report& m = Module();
  TextEvent warning{"labelEigenlast", kLayout, 2, 50};
  ASSERT_TRUE(m.OnGetText(warning));
  EXPECT_EQ(warning.text, "Es wurde kein Modul gewählt");
  EXPECT_TRUE(warning.red);
  EXPECT_EQ(warning.tag, 0);
  EXPECT_TRUE(m.TOC().empty());

  Modul();
  TextEvent heading{"labelEigenlast", kLayout, 2, 50};
  // Module() destroys the instance behind m, so from here the outline is read through module_.
  ASSERT_TRUE(Module().OnGetText(heading));
  EXPECT_EQ(heading.text, "Eigenlast");
  EXPECT_FALSE(heading.red);
  EXPECT_EQ(heading.tag, 1);
  EXPECT_EQ(module_->TOC().size(), 1u);
}

TEST_F(ReportFeldTexteTest, ValuesInTheUnitsOfEitherSystem) {
  Modul();
  statics::LastParameterList::SetGelaendehoehe(Lasten(), 345.6);
  statics::LastParameterList::SetSchneelastBoden(Lasten(), 0.85);
  statics::LastParameterList::SetSchneeformbeiwert(Lasten(), 0.8);
  statics::LastParameterList::SetGeschwindigkeitsdruck(Lasten(), 0.5);
  // The hill height is expected in metres under both systems, unlike the terrain height above.
  statics::SetEffektiveHoehe(project_.GetExponierteLage(), 40);
  struct Case {
    const char* component;
    const char* metric;
    const char* imperial;
  } cases[] = {
      // 1640 mm = 64.57 inch; 1.627 m² = 17.51 ft²; 19.5 kg = 0.195 kN = 43.84 lbf.
      {"editModulLaenge", "1640,0 mm", "64,6 ''"},
      {"editModulHoehe", "35,0 mm", "1,4 ''"},
      {"editModulFlaeche", "1,63 m²", "17,51 ft²"},
      {"editModulGewicht", "19,50 kg", "43,84 lbf"},
      {"editModulgewicht2", "19,50 kg", "43,84 lbf"},
      // 19.5 kg / 100 / 1.627 m² = 0.1199 kN/m² = 2.503 lb/ft².
      {"editModulLast", "0,120 kN/m²", "2,503 lb/ft²"},
      {"editModulLeistung", "330,00 Watt", "330,00 Watt"},
      {"editModulHersteller", "Sonnwerk", "Sonnwerk"},
      // 345.6 m = 1133.858 ft: 1133 feet and 10.30 inches, then the blank of the empty feet unit.
      {"editGelaendehoehe2", "346 m", "1133' 10,30'' "},
      {"editSchneelastAufdemBoden", "0,850 kN/m²", "17,750 lb/ft²"},
      {"editSchneeFormbeiwert", "0,800", "0,800"},
      {"editQ", "0,500 kN/m²", "10,440 lb/ft²"},
      {"editHoeheDesHuegels", "40 m", "40 m"},
      {"editAufbauFlaeche", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.component, kMetric), c.metric) << c.component;
    EXPECT_EQ(Text(c.component, kImperial), c.imperial) << c.component;
  }
}

// Two ways of having nothing to show: the first group overwrites the caption with an empty string,
// the second leaves the event's text untouched. Module count and total power belong to the first
// group although they are read from the configuration.
TEST_F(ReportFeldTexteTest, ModuleFieldsPrintEmptyWithoutModuleAndConfigurationFieldsKeepTheirText) {
  for (const char* component : {"editModulLaenge", "editModulFlaeche", "editModulLast", "editModulHersteller",
                                "editModulTyp", "editModulanzahl", "editGesamtleistung"})
    EXPECT_EQ(Text(component), "") << component;
  for (const char* component : {"editSchienenName", "editSchienenTraegheitsmomentIy", "editBefestigerName",
                                "editBefestigerMaxSogSenk", "plblSumWeight", "ppLabelPreisNachRabatt"})
    EXPECT_EQ(Text(component), kLayout) << component;
}

TEST_F(ReportFeldTexteTest, ModuleCountAndTotalPowerOfTheConfiguration) {
  Modulreihen({20, 10}, 330);  // 9900 W
  EXPECT_EQ(Text("editModulanzahl"), "30");
  EXPECT_EQ(Text("editGesamtleistung"), "9900 Watt");
  // The pointer is dropped along with the configurations, so that Modulreihen builds a new one
  // instead of writing into a destroyed node.
  konfiguration_ = nullptr;
  project_.GetKonfigurationen()->Clear();
  Modulreihen({20, 20}, 330);  // 13200 W: scientific from 10 000 on
  EXPECT_EQ(Text("editGesamtleistung"), "1,32E4 Watt");
}

// Covers which article supplies the fastener values, which property feeds which field, and what
// happens for a kind whose loads are not read: zeros are printed, yet the name still appears.
TEST_F(ReportFeldTexteTest, FastenerLoadsAndRail) {
  struct Case {
    int32_t kind;
    const char* parallel;
    const char* suction;
  } cases[] = {
      {statics::plan::kKindRoofHook, "1,20 kN", "-0,90 kN"},
      {statics::plan::kKindHangerBolt, "1,20 kN", "-0,90 kN"},
      {statics::plan::kKindAdapter, "1,20 kN", "-0,90 kN"},
      {statics::plan::kKindWoodScrew, "0,00 kN", "0,00 kN"},  // a wood screw's loads are not read
  };
  for (const Case& c : cases) {
    konfiguration_ = nullptr;
    project_.GetKonfigurationen()->Clear();
    TUniversalObject* befestiger = Artikel(c.kind);
    statics::WriteShortDouble(befestiger, 10031, 1.2);
    // No field checked here prints this value; it differs from its neighbours so that reading the
    // wrong property would show up as 2,50.
    statics::WriteShortDouble(befestiger, 10032, 2.5);
    statics::WriteShortDouble(befestiger, 10033, -0.9);
    statics::WriteShortText(befestiger, 10076, "Befestiger");
    EXPECT_EQ(Text("editBefestigerMaxDruckPar"), c.parallel) << c.kind;
    EXPECT_EQ(Text("editBefestigerMaxSogSenk"), c.suction) << c.kind;
    EXPECT_EQ(Text("editBefestigerName"), "Befestiger") << c.kind;
  }
  // The roof hook goes before a hanger bolt; loads in lbf (1.2 kN = 269.77 lbf).
  konfiguration_ = nullptr;
  project_.GetKonfigurationen()->Clear();
  // The hanger bolt is added first and with a larger load, so neither order nor size can explain
  // the hook being chosen. Taking the bolt would print about 674 lbf.
  statics::WriteShortDouble(Artikel(statics::plan::kKindHangerBolt), 10031, 3.0);
  TUniversalObject* haken = Artikel(statics::plan::kKindRoofHook);
  statics::WriteShortDouble(haken, 10031, 1.2);
  statics::WriteShortText(haken, 10076, "Dachhaken");
  statics::WriteShortText(haken, 10077, "Roof hook");
  // The value is rounded to four significant digits before two decimals are printed: 269.77
  // becomes 269.8 and then 269,80.
  EXPECT_EQ(Text("editBefestigerMaxDruckPar", kImperial), "269,80 lbf");
  // The language applies to this one instance, so the event goes to it directly; Text() would
  // build a new module without the setting.
  module_->SetLanguage(1);
  TextEvent name{"editBefestigerName", kLayout};
  module_->OnGetText(name);
  EXPECT_EQ(name.text, "Roof hook");

  TUniversalObject* schiene = Artikel(statics::plan::kKindSchienenTyp);
  statics::WriteShortText(schiene, 10039, "Profil 40");
  statics::WriteShortDouble(schiene, 10019, 12.3456);
  statics::WriteShortDouble(schiene, 10021, 4.5);
  EXPECT_EQ(Text("editSchienenName"), "Profil 40");
  EXPECT_EQ(Text("editSchienenTraegheitsmomentIy"), "12,35 cm^4");
  EXPECT_EQ(Text("editSchienenWiderstandsmomentWy"), "4,50 cm^3");
}

// The same code means different things by country: snow code 2 is 1a for country 0 and 1b for
// country 3. For country 0 the terrain text follows the wind code, which is why the category stays
// 0 in those rows while the text changes.
TEST_F(ReportFeldTexteTest, ZoneAndCategoryTextsByCountry) {
  struct Case {
    uint8_t land;
    int32_t snow, wind, category;
    const char* snowText;
    const char* windText;
    const char* categoryText;
  } cases[] = {
      {0, 2, 3, 0, "1a", "2", "Küste und Inseln der Ostsee"},  // German wind code 3 is zone 2 at the coast
      {0, 5, 8, 0, "3", "4", "Inseln der Nordsee"},
      {0, 1, 1, 0, "1", "1", "Binnenland"},
      {1, 4, 5, 3, "B2", "Guadeluope", "Feld mit Hecken; Weinbergen; Gehölz; Streusiedlung"},
      {2, 7, 2, 1, "7", "B", "Meer oder Seeufer"},
      {3, 2, 9, 0, "1b", "9", ""},
      {4, 2, 2, 2, "", "", ""},  // the United Kingdom and Australia name no zones here
      {5, 1, 1, 1, "", "", ""},
      {7, 1, 1, 1, "", "", ""},
      {0, 9, 9, 0, "", "", ""},  // codes outside the tables
  };
  // The codes are overwritten on the same project nodes in each round, so every case must set all
  // four values.
  for (const Case& c : cases) {
    SetLand(Info(), c.land);
    statics::WriteShortLongInt(Lasten(), 80004, c.snow);
    statics::WriteShortLongInt(Lasten(), 80005, c.wind);
    statics::WriteShortLongInt(Lasten(), 80016, c.category);
    EXPECT_EQ(Text("editSchneelastZone"), c.snowText) << int(c.land) << " " << c.snow;
    EXPECT_EQ(Text("editWindlastZone"), c.windText) << int(c.land) << " " << c.wind;
    EXPECT_EQ(Text("editGelaendekategorie"), c.categoryText) << int(c.land) << " " << c.category;
  }
}

TEST_F(ReportFeldTexteTest, DiscountPriceAndTotalWeightOfThePartsList) {
  TUniversalObject* liste = Artikel(statics::plan::kKindStueckliste);
  // 4 planned + 2 additional of 850 g, 10 of 120 g: 6.3 kg.
  planning::SetProperty11009(statics::AddStuecklistenItem(liste, "100", "Haken", 4, 2.5, 850, "", "", ""), 2);
  statics::AddStuecklistenItem(liste, "200", "Schraube", 10, 0.1, 120, "", "", "");
  // The price after discount starts from this total on the configuration, not from the items,
  // which would add up to only 16 (6 x 2.5 + 10 x 0.1).
  statics::SetProperty5019(Konfiguration(), 1234.56);
  planning::SetProperty5040(liste, 12.5);

  EXPECT_EQ(Text("ppLabelRabatt"), "12,50 %");
  EXPECT_EQ(Text("ppLabelPreisNachRabatt"), "1.080,24 €");  // 87.5 % of the total price
  EXPECT_EQ(Text("plblSumWeight", kMetric), "6,300 kg");
  EXPECT_EQ(Text("plblSumWeight", kImperial), "14,163 lbf");  // 0.063 kN x 224.8089
  // Numbers follow the locale in force when the text is printed, so the same stored discount now
  // shows a decimal point.
  platform::SetCurrentLocale(platform::EnglishLocale());
  EXPECT_EQ(Text("ppLabelRabatt"), "12.50 %");

  // The sub-total and discount lines show only with a discount.
  ReportPatch mitRabatt;
  Module().SetZahlenFormate(mitRabatt);
  // at() throws on a missing key, so the patch must name the line explicitly in both cases;
  // leaving it out does not count as hidden.
  EXPECT_TRUE(mitRabatt.state.visible.at("ppRegRabatt"));
  planning::SetProperty5040(liste, 0);
  ReportPatch ohneRabatt;
  Module().SetZahlenFormate(ohneRabatt);
  EXPECT_FALSE(ohneRabatt.state.visible.at("ppRegRabatt"));
}

TEST_F(ReportFeldTexteTest, ProofResultAndExplosionLegend) {
  // Must run before the first call to Konfiguration(), which would create the system whose absence
  // is tested here.
  EXPECT_EQ(Text("labelNachweisergebnis"), "Es wurde kein System zur Bemessung ausgewählt.");
  statics::SetNachgewiesen(Konfiguration(), 2);
  EXPECT_EQ(Text("labelNachweisergebnis"), "Das System konnte erfolgreich nachgewiesen werden.");
  // A check that failed (1) is no success, any more than a missing one (0).
  for (int32_t state : {1, 0}) {
    statics::SetNachgewiesen(Konfiguration(), state);
    EXPECT_EQ(Text("labelNachweisergebnis"), "Das System konnte nicht nachgewiesen werden.") << state;
  }

  // Letters are given in the order in which the labels were added, one label to a line.
  TUniversalObject* beschriftungen = Artikel(statics::plan::kKindBeschriftungen);
  statics::SetProperty5034(statics::AddBeschriftung(*beschriftungen->ProvideChildren()), "Schiene");
  statics::SetProperty5034(statics::AddBeschriftung(*beschriftungen->ProvideChildren()), "Dachhaken");
  EXPECT_EQ(Text("RichTextExplosionsLegende"), "A = Schiene\nB = Dachhaken");

  // A utilisation cell is red where its check fails, in every column alike.
  const struct {
    const char* text;
    bool red;
  } cells[] = {{"87,5 %", false}, {"100,0 %", false}, {"100,1 %", true}, {"99900,0 %", true},
               {"INF %", true},   {"", false}};
  // The handler gets the finished cell text in the event and must return it unchanged, setting
  // only the colour. Exactly 100,0 % still passes, an infinite utilisation fails and an empty cell
  // stays uncoloured.
  for (const char* spalte : {"ppDBText31", "ppDBText33", "ppDBText35", "ppDBText37", "ppDBText44", "ppDBText46"}) {
    for (const auto& c : cells) {
      TextEvent cell{spalte, c.text};
      ASSERT_TRUE(Module().OnGetText(cell)) << spalte;
      EXPECT_EQ(cell.red, c.red) << spalte << " " << c.text;
      EXPECT_EQ(cell.text, c.text);
    }
  }
}

TEST_F(ReportFeldTexteTest, DateAuthorAndVersionOfTheFrame) {
  std::tm day{};
  day.tm_year = 2026 - 1900;
  // Months count from 0 in std::tm, so 11 is December.
  day.tm_mon = 11;
  day.tm_mday = 17;
  // Noon keeps the calendar day clear of midnight, so a shift of an hour between local and summer
  // time cannot change the printed date.
  day.tm_hour = 12;
  now_ = TDataModule_Report::Clock::from_time_t(std::mktime(&day));
  EXPECT_EQ(Text("ppSystemVariable1"), "17.12.2026");
  SetErsteller(Info(), "A. Planer");
  EXPECT_EQ(Text("editErsteller"), "A. Planer");
  // rfind with position 0 tests for a prefix only, so the test holds for any version number.
  EXPECT_EQ(Text("labelVersion").rfind("Version ", 0), 0u);
}

TEST_F(ReportFeldTexteTest, NumbersWithThousandsSeparators) {
  EXPECT_EQ(FormatNumber(12345.678, 2, 10), "12.345,68");
  EXPECT_EQ(FormatNumber(-1234567.5, 2, 10), "-1.234.567,50");
  EXPECT_EQ(FormatNumber(999.5, 2, 10), "999,50");
  // Six integer digits exceed the precision of 4 given as the last argument, so 1.23456 is rounded
  // to 1,235 and the rest goes into the exponent. The total power of 13200 W turns scientific in
  // the same way.
  EXPECT_EQ(FormatNumber(123456, 0, 4), "1,235E5");  // exponent notation has no groups
}

}  // namespace
}  // namespace planner::report
