// The two house pages without widgets: inputs in and stored values out, the
// checks and their messages, the fixing kind and its question, the
// substructure placeholders, the units, the refresh order around the
// preview, and a house entered through a page written and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/house/HausParameterLumoraPresenter.h"
#include "planner/core/house/HausParameterPresenter.h"
#include "planner/core/shell/ParameterList.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/Locale.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/HausParameterList.h"
#include "testing/ScriptedMessageSink.h"

namespace planner {
namespace {

using namespace statics;
using testing_support::ScriptedMessageSink;

// The preview as a journal of its calls.
class RecordingPreview final : public HausVorschau {
 public:
  explicit RecordingPreview(std::vector<std::string>& journal) : journal_(journal) {}
  void SetEinheitenSystem(uint8_t s) override { journal_.push_back("Einheiten " + std::to_string(s)); }
  void UpdateView() override { journal_.push_back("UpdateView"); }
  void ShowDach(bool v) override { journal_.push_back(std::string("ShowDach ") + (v ? "1" : "0")); }
  void ShowDachkonstruktion(bool v) override {
    journal_.push_back(std::string("ShowDachkonstruktion ") + (v ? "1" : "0"));
  }
  void MarkMasskette(int n) override { journal_.push_back("Masskette " + std::to_string(n)); }
  void RotatePlus() override { journal_.push_back("RotatePlus"); }
  void RotateMinus() override { journal_.push_back("RotateMinus"); }
  void ZoomAll() override { journal_.push_back("ZoomAll"); }

 private:
  std::vector<std::string>& journal_;
};

// A new project of the product line with its defaults, German texts and
// number format, a page over its house section with a recording preview.
template <class Presenter>
class PageFixture : public ::testing::Test {
 protected:
  explicit PageFixture(uint8_t line = 0)
      : previous_(platform::SetCurrentLocale(platform::GermanLocale())),
        page(sink, [this](int32_t id) { return texts.GetText(id); }),
        preview(journal) {
    languages::FillLangList_DEU(texts);
    TParameterList params;
    params.AddParam("FixingSystem", platform::Variant(static_cast<int32_t>(line)));
    WriteProjectDefaults(params, ReadHostParameters(params), project, registry.registry);
    haus = project.GetHausparameter();
    page.OnChange = [this] { journal.push_back("OnChange"); };
    page.OnBeginRedraw = [this] { journal.push_back("OnBeginRedraw"); };
    page.OnEndRedraw = [this] { journal.push_back("OnEndRedraw"); };
    page.OnModified = [this] { journal.push_back("OnModified"); };
  }
  ~PageFixture() override { platform::SetCurrentLocale(previous_); }

  void Init() {
    page.InitPage(haus, project.GetKonfigurationen(), &preview);
    journal.clear();
  }
  const HausEditState& Edit(const std::string& name) { return page.State().edits.at(name); }
  int IndexOfForm(int form) { return form - 1; }
  void AddConfiguration() {
    project.GetKonfigurationen()->AddNew(1, 0, 0, "Konfiguration");
  }
  bool Asked(int instructionId) const {
    for (const Message& m : sink.Shown()) {
      if (m.Instruction == texts.GetText(instructionId)) return true;
    }
    return false;
  }

  platform::LocaleSettings previous_;
  struct Registry {
    platform::test::TempFolder temp;
    platform::Registry registry{platform::Registry::InFolder(temp.Path() / "registry")};
  } registry;
  languages::TLangList texts;
  ScriptedMessageSink sink;
  TProjectData project;
  TUniversalObject* haus = nullptr;
  Presenter page;
  std::vector<std::string> journal;
  RecordingPreview preview;
};

class PendixPageTest : public PageFixture<HausParameterPresenter> {};

class LumoraPageTest : public PageFixture<HausParameterLumoraPresenter> {
 protected:
  LumoraPageTest() : PageFixture(1) {}
};

// ---- Pendix page ----------------------------------------------------------------------

TEST_F(PendixPageTest, ShowsTheNewProjectInMetric) {
  Init();
  EXPECT_EQ(Edit("editBreite").text, "10,00 m");
  EXPECT_EQ(Edit("editLaenge").text, "8,00 m");
  EXPECT_EQ(Edit("editHoehe").text, "5,00 m");
  EXPECT_EQ(Edit("editUEOrt").text, "0,50 m");
  EXPECT_EQ(Edit("editDachneigung").text, "25,00 °");
  EXPECT_EQ(Edit("editSparrenabstand").text, "800 mm");
  EXPECT_EQ(Edit("editSparrenBreite").text, "80");
  EXPECT_EQ(Edit("editSparrenHoehe").text, "80");
  // L + 2·O = 9000, B = 80: trunc(8920 / 800) + 1 = 12 rafters.
  EXPECT_EQ(Edit("editSparrenanzahl").text, "12 Sparren");
  EXPECT_EQ(page.State().texts.at("labSparrenAbstand"), "Sparrenabstand");
  EXPECT_EQ(page.State().texts.at("labSparrenAnzahl"), "Sparrenanzahl");
  EXPECT_EQ(page.State().dachformIndex, 2);
  EXPECT_EQ(page.State().dachformen[2].text, "Satteldach");
  EXPECT_EQ(page.State().deckungIndex, 0);
  ASSERT_EQ(page.State().unterkonstruktionen.size(), 3u);  // Pfanne: Beton, Holz, Pignatte
  EXPECT_EQ(page.State().unterkonstruktionen[page.State().unterkonstruktionIndex].text, "Holz");
  EXPECT_FALSE(page.State().visible.at("panelGiebelNeigung"));
  EXPECT_TRUE(page.State().checked.at("tbtnSparren"));
  EXPECT_FALSE(page.State().visible.at("tbtnLatten"));
  EXPECT_EQ(page.State().hints.at("editSparrenBreite"), "b |Sparrenbreite | 0");
  // Showing the faces checks the box, whose handler hides the structure.
  EXPECT_TRUE(page.State().checked.at("checkBshowDachflaechen"));
  EXPECT_TRUE(GetDachflaecheSichtbar(haus));
  EXPECT_FALSE(GetDachkonstruktionSichtbar(haus));
}

TEST_F(PendixPageTest, RefreshOrderAroundThePreview) {
  Init();
  page.LengthEntered(HausLaenge::Laenge, "9,00 m");
  const std::vector<std::string> expected = {"OnBeginRedraw", "Einheiten 0",  "UpdateView", "ShowDach 1",
                                             "ShowDachkonstruktion 0", "OnEndRedraw", "OnChange"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(GetGebaeudelaenge(haus), 9000);
}

// Changes below 0.1 mm (width, length, height, ridge overhang) or 1 mm
// (verge and eave overhang) store nothing and raise no change.
TEST_F(PendixPageTest, LengthTolerances) {
  Init();
  struct Case {
    HausLaenge laenge;
    std::string text;
    double stored;  // mm afterwards
    bool changed;
  };
  const Case cases[] = {
      {HausLaenge::Breite, "10,00005", 10000, false},      {HausLaenge::Breite, "10,0002", 10000.2, true},
      {HausLaenge::Laenge, "8,00009", 8000, false},         {HausLaenge::Hoehe, "5,0002", 5000.2, true},
      {HausLaenge::UeberhangFirst, "0,50009", 500, false},  {HausLaenge::UeberhangFirst, "0,5002", 500.2, true},
      {HausLaenge::UeberhangOrt, "0,5009", 500, false},     {HausLaenge::UeberhangOrt, "0,502", 502, true},
      {HausLaenge::UeberhangTraufe, "0,5009", 500, false},  {HausLaenge::UeberhangTraufe, "0,498", 498, true},
  };
  double (*getters[])(const TUniversalObject*) = {GetGebaeudelaenge, GetGebaeudebreite, GetGebaeudehoehe,
                                                  GetOrtsueberhang,  GetTraufueberhang, GetFirstueberhang};
  for (const Case& c : cases) {
    journal.clear();
    page.LengthEntered(c.laenge, c.text);
    EXPECT_NEAR(getters[static_cast<int>(c.laenge)](haus), c.stored, 1e-6) << c.text;
    EXPECT_EQ(!journal.empty() && journal.back() == "OnChange", c.changed) << c.text;
  }
}

TEST_F(PendixPageTest, FailedWidthCheckStoresNothing) {
  Init();
  // H 5000, α 25°, T 500: the eave reaches the ground at W = 2 · (5000 / tan 25° − 500) ≈ 20445.
  page.LengthEntered(HausLaenge::Breite, "21,00 m");
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Eingabe inkorrekt");
  EXPECT_EQ(sink.Shown()[0].Text, "Traufhöhe würde unter null sinken, bei dieser Angabe.");
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_TRUE(journal.empty());
  page.LengthEntered(HausLaenge::Hoehe, "2,00 m");
  EXPECT_EQ(GetGebaeudehoehe(haus), 5000);
  // At H 2600 an eave overhang of 1 m drops the eave tan 25° · 6000 ≈ 2798 mm.
  page.LengthEntered(HausLaenge::Hoehe, "2,60 m");
  page.LengthEntered(HausLaenge::UeberhangTraufe, "1,00 m");
  EXPECT_EQ(GetGebaeudehoehe(haus), 2600);
  EXPECT_EQ(GetTraufueberhang(haus), 500);
  EXPECT_EQ(sink.Shown().size(), 3u);
  // Length and the verge and ridge overhangs are stored unchecked, also on hipped roofs.
  SetDachform(haus, kDachformWalmdach);
  page.LengthEntered(HausLaenge::Laenge, "4,00 m");
  EXPECT_EQ(GetGebaeudelaenge(haus), 4000);
}

// H 3000, W 10000, T 500, α 25°: a mono-pitch roof drops its eave ≈ 4896 mm
// (refused, the old form stays), a duopitch roof ≈ 2565 mm (accepted).
TEST_F(PendixPageTest, RefusedRoofFormIsRestored) {
  SetGebaeudehoehe(haus, 3000);
  SetDachform(haus, kDachformTrogdach);
  Init();
  page.SelectDachform(IndexOfForm(kDachformPultdach));
  EXPECT_EQ(GetDachform(haus), kDachformTrogdach);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Eingabe inkorrekt");
  EXPECT_EQ(page.State().dachformIndex, IndexOfForm(kDachformTrogdach));
  page.SelectDachform(IndexOfForm(kDachformSatteldach));
  EXPECT_EQ(GetDachform(haus), kDachformSatteldach);
  EXPECT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(journal.back(), "OnChange");
}

TEST_F(PendixPageTest, HippedFormsForceRafters) {
  Init();
  ASSERT_TRUE(page.ChooseBefestigungsart(kBefestigungPfetten));
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungPfetten);
  EXPECT_EQ(page.State().texts.at("labSparrenAnzahl"), "Pfettenanzahl");
  page.SelectDachform(IndexOfForm(kDachformWalmdach));
  EXPECT_EQ(GetDachform(haus), kDachformWalmdach);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);
  EXPECT_TRUE(page.State().checked.at("tbtnSparren"));
  EXPECT_FALSE(page.State().enabled.at("tbtnPfetten"));
  EXPECT_TRUE(page.State().visible.at("panelGiebelNeigung"));
  // Purlins are refused on a hipped roof; forms 1 to 3 allow them again.
  EXPECT_FALSE(page.ChooseBefestigungsart(kBefestigungPfetten));
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);
  page.SelectDachform(IndexOfForm(kDachformSatteldach));
  EXPECT_TRUE(page.State().enabled.at("tbtnPfetten"));
  EXPECT_TRUE(sink.Shown().empty());  // no configurations: nobody is asked
}

// With calculated configurations the change of the fixing kind asks first.
TEST_F(PendixPageTest, FixingKindAsksWhenConfigurationsExist) {
  AddConfiguration();
  Init();
  sink.Answer(kResultNo);
  EXPECT_FALSE(page.ChooseBefestigungsart(kBefestigungPfetten));
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Berechnungsreihenfolge unterbrechen");
  EXPECT_EQ(sink.Shown()[0].Buttons, static_cast<unsigned>(kButtonsYesNo));
  EXPECT_TRUE(journal.empty());
  sink.Answer(kResultYes);
  EXPECT_TRUE(page.ChooseBefestigungsart(kBefestigungPfetten));
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungPfetten);
  // A hipped form asks again; No withdraws the form with the kind.
  sink.Answer(kResultNo);
  page.SelectDachform(IndexOfForm(kDachformWalmflaeche));
  EXPECT_EQ(GetDachform(haus), kDachformSatteldach);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungPfetten);
  EXPECT_EQ(sink.Shown().size(), 3u);
  sink.Answer(kResultYes);
  page.SelectDachform(IndexOfForm(kDachformWalmflaeche));
  EXPECT_EQ(GetDachform(haus), kDachformWalmflaeche);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);
  // Same kind: no question.
  EXPECT_FALSE(page.ChooseBefestigungsart(kBefestigungSparren));
  EXPECT_EQ(sink.Shown().size(), 4u);
}

// Substructure concrete or pignatte writes the placeholders 10 and 1, wood
// its defaults; ids 1011, 1020, 1021, 1008, 1022, 1023, 1016.
TEST_F(PendixPageTest, SubstructurePlaceholders) {
  Init();
  struct Case {
    int art;
    double values[7];
    bool panel;
    std::string notice;
  };
  const Case cases[] = {
      {kUnterkonstruktionBeton, {10, 1, 1, 10, 1, 1, 10}, false, "min. Betondicke 100 mm\r\nmin. Material C 20/25"},
      {kUnterkonstruktionHolz, {800, 80, 80, 1200, 40, 20, 300}, true, ""},
      {kUnterkonstruktionHohlkoerper,
       {10, 1, 1, 10, 1, 1, 10},
       false,
       "min. Pignattenhöhe 120 mm\r\nmin. Betondecke 40 mm\r\nmin. Material C 20/25"},
      {kUnterkonstruktionHolz, {800, 80, 80, 1200, 40, 20, 300}, true, ""},
  };
  for (const Case& c : cases) {
    int index = -1;
    for (size_t i = 0; i < page.State().unterkonstruktionen.size(); ++i) {
      if (page.State().unterkonstruktionen[i].value == c.art) index = static_cast<int>(i);
    }
    page.SelectUnterkonstruktion(index);
    EXPECT_EQ(GetUnterkonstruktion(haus), c.art);
    const double stored[7] = {GetSparrenabstand(haus), GetSparrenbreite(haus), GetSparrenhoehe(haus),
                              GetPfettenabstand(haus), GetLattenbreite(haus),  GetLattenhoehe(haus),
                              GetLattenabstand(haus)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(stored[i], c.values[i]) << c.art << " #" << i;
    EXPECT_EQ(page.State().visible.at("panelSparrenAbstand"), c.panel);
    EXPECT_EQ(page.State().visible.at("labDachbefestigung"), c.panel);
    EXPECT_EQ(page.State().visible.at("lblUnterkonstruktion"), !c.panel);
    if (!c.panel) EXPECT_EQ(page.State().texts.at("lblUnterkonstruktion"), c.notice);
    // Without wood the minima are off: the 10 mm spacing shows as it is.
    EXPECT_EQ(Edit("editSparrenabstand").settings.hasMinimum, c.panel);
  }
}

TEST_F(PendixPageTest, CoveringOtherThanPanTileDropsConcrete) {
  Init();
  page.SelectUnterkonstruktion(0);  // Beton
  ASSERT_EQ(GetUnterkonstruktion(haus), kUnterkonstruktionBeton);
  journal.clear();
  page.SelectDeckung(2);  // Schiefer
  EXPECT_EQ(GetDacheindeckungsart(haus), 3);
  EXPECT_EQ(GetUnterkonstruktion(haus), kUnterkonstruktionBeton);  // stays stored
  ASSERT_EQ(page.State().unterkonstruktionen.size(), 2u);
  EXPECT_EQ(page.State().unterkonstruktionIndex, 0);  // the first remaining item
  // No refresh and no house change, but the project is marked modified.
  EXPECT_EQ(journal, std::vector<std::string>{"OnModified"});
  page.RefreshHaus();
  EXPECT_EQ(page.State().unterkonstruktionIndex, -1);  // the stored kind is not in the list
  page.SelectDeckung(0);
  EXPECT_EQ(page.State().unterkonstruktionen.size(), 3u);
}

TEST_F(PendixPageTest, PitchChecks) {
  SetGebaeudehoehe(haus, 3000);
  Init();
  page.TraufwinkelEntered("29,00");  // tan 29° · 5500 = 3049 > 3000
  EXPECT_EQ(GetTraufwinkel(haus), 25);
  EXPECT_EQ(Edit("editDachneigung").text, "25,00 °");
  EXPECT_EQ(sink.Shown().size(), 1u);
  page.TraufwinkelEntered("28,00");
  EXPECT_EQ(GetTraufwinkel(haus), 28);
  // The gable pitch only matters on hipped roofs; it recomputes their verge overhang.
  page.SelectDachform(IndexOfForm(kDachformWalmdach));
  page.GiebelwinkelEntered("45");
  EXPECT_EQ(GetGiebelwinkel(haus), 45);
  EXPECT_NEAR(GetOrtsueberhang(haus), 500 * std::tan(28 * std::numbers::pi / 180), 1e-9);
}

TEST_F(PendixPageTest, CountsBecomeSpacings) {
  Init();
  page.CountEntered("3");  // (9000 − 80) / 2
  EXPECT_EQ(GetSparrenabstand(haus), 4460);
  EXPECT_EQ(Edit("editSparrenanzahl").text, "3 Sparren");
  page.ChooseBefestigungsart(kBefestigungPfetten);
  EXPECT_EQ(Edit("editSparrenanzahl").text, "5 Pfetten");  // trunc((5000 − 80) / (cos 25° · 1200)) + 1
  page.CountEntered("7");
  EXPECT_EQ(GetAnzahlPfetten(haus), 7);
  EXPECT_EQ(Edit("editSparrenanzahl").text, "7 Pfetten");
  // Spacing and cross-section of purlins: 1008 and the shared 1020 and 1021.
  page.MemberEntered(HausMember::Abstand, "1000 mm");
  page.MemberEntered(HausMember::Breite, "100");
  page.MemberEntered(HausMember::Hoehe, "120");
  EXPECT_EQ(GetPfettenabstand(haus), 1000);
  EXPECT_EQ(GetSparrenbreite(haus), 100);
  EXPECT_EQ(GetPfettenhoehe(haus), 120);
  EXPECT_EQ(GetSparrenabstand(haus), 4460);
}

// A house whose fixing kind is battens (from a file): half the batten count
// and the batten fields; a count typed there stores nothing.
TEST_F(PendixPageTest, BattensFromAFile) {
  SetBefestigungsart(haus, kBefestigungLatten);
  Init();
  EXPECT_EQ(page.State().texts.at("labSparrenAnzahl"), "Lattenanzahl");
  EXPECT_EQ(page.State().texts.at("labSparrenAbstand"), "Lattenabstand");
  EXPECT_EQ(Edit("editSparrenabstand").value, 300);
  EXPECT_EQ(Edit("editSparrenBreite").value, 40);
  EXPECT_EQ(Edit("editSparrenanzahl").value, GetAnzahlLatten(haus) / 2);
  EXPECT_EQ(Edit("editSparrenanzahl").settings.suffix, " Latten");
  EXPECT_TRUE(GetProperty1024(haus));
  page.CountEntered("3");
  EXPECT_EQ(GetLattenabstand(haus), 300);
  EXPECT_EQ(Edit("editSparrenanzahl").value, GetAnzahlLatten(haus) / 2);
  page.MemberEntered(HausMember::Abstand, "350");
  EXPECT_EQ(GetLattenabstand(haus), 350);
  EXPECT_EQ(GetSparrenabstand(haus), 800);
}

// Imperial: feet and inches for lengths, inches with one decimal for
// members; showing either system stores nothing.
TEST_F(PendixPageTest, ImperialDisplayAndEntry) {
  Init();
  page.SetEinheitenSystem(kImperial);
  EXPECT_EQ(Edit("editBreite").text, "32' 9,70''");  // 10 m = 32.8084 ft
  EXPECT_EQ(Edit("editSparrenabstand").text, "31,5 ''");  // 800 mm · 0.03937
  EXPECT_EQ(Edit("editSparrenBreite").text, "3,1");
  EXPECT_EQ(journal.back(), "OnEndRedraw");  // no OnChange
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Einheiten 1"), journal.end());
  // Re-entering what is shown stores nothing.
  journal.clear();
  page.LengthEntered(HausLaenge::Breite, "32' 9,70''");
  page.MemberEntered(HausMember::Abstand, "31,5");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
  EXPECT_EQ(GetSparrenabstand(haus), 800);
  // Feet alone and inches alone are completed.
  page.LengthEntered(HausLaenge::Breite, "30");
  EXPECT_NEAR(GetGebaeudebreite(haus), 30 * 304.8, 1e-6);
  page.LengthEntered(HausLaenge::UeberhangFirst, "12''");
  EXPECT_NEAR(GetFirstueberhang(haus), 304.8, 1e-6);
  page.MemberEntered(HausMember::Abstand, "24");
  EXPECT_NEAR(GetSparrenabstand(haus), 24 * 25.4, 1e-9);
  page.SetEinheitenSystem(kMetric);
  EXPECT_EQ(Edit("editBreite").text, "9,14 m");
  EXPECT_EQ(Edit("editSparrenabstand").text, "610 mm");
}

TEST_F(PendixPageTest, UnreadableEntriesStoreNothing) {
  Init();
  page.LengthEntered(HausLaenge::Breite, "");
  page.LengthEntered(HausLaenge::Breite, "zehn");
  page.TraufwinkelEntered("-");
  page.CountEntered("x");
  page.MemberEntered(HausMember::Abstand, "0");  // below the wood minimum: the field clamps, the page refuses 0
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
  EXPECT_EQ(GetTraufwinkel(haus), 25);
  EXPECT_EQ(GetSparrenabstand(haus), 800);
  EXPECT_TRUE(sink.Shown().empty());
  page.CountEntered("1");  // fewer than two rafters: refused, shown again
  EXPECT_EQ(GetSparrenabstand(haus), 800);
}

TEST_F(PendixPageTest, PreviewControls) {
  Init();
  page.EnterLengthEdit(HausLaenge::Breite);
  page.LeaveLengthEdit();
  page.EnterLengthEdit(HausLaenge::UeberhangFirst);
  page.ZoomAll();
  page.RotationButton(true, true);
  page.RotationTick();
  page.RotationTick();
  page.RotationButton(true, false);
  EXPECT_FALSE(page.RotationRunning());
  page.RotationTick();
  page.RotationButton(false, true);
  page.RotationTick();
  page.DachflaechenClicked(false);
  const std::vector<std::string> expected = {"Masskette 3",  "Masskette -1", "Masskette 11", "ZoomAll",
                                             "RotateMinus",  "RotateMinus",  "RotatePlus",   "ShowDach 0",
                                             "ShowDachkonstruktion 1"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(GetDachflaecheSichtbar(haus));
  EXPECT_TRUE(GetDachkonstruktionSichtbar(haus));
  // An unset flag leaves the box as the user left it.
  page.RefreshHaus();
  EXPECT_FALSE(page.State().checked.at("checkBshowDachflaechen"));
}

TEST_F(PendixPageTest, EnterKeyPaths) {
  Init();
  EXPECT_EQ(page.EnterTarget("cbDachtyp"), "editLaenge");
  EXPECT_EQ(page.EnterTarget("editDachneigung"), "cbDachdeckung");
  EXPECT_EQ(page.EnterTarget("cbDachdeckung"), "editSparrenabstand");
  EXPECT_EQ(page.EnterTarget("editSparrenabstand"), "editSparrenanzahl");
  EXPECT_EQ(page.EnterTarget("editSparrenBreite"), "editSparrenHoehe");
  EXPECT_EQ(page.EnterTarget("editBreite"), "");
  page.SelectDachform(IndexOfForm(kDachformWalmdach));
  EXPECT_EQ(page.EnterTarget("editDachneigung"), "editGiebelneigung");
}

// A house entered through the page, saved as a project and read back.
TEST_F(PendixPageTest, EnteredHouseSurvivesSaveAndLoad) {
  Init();
  page.SelectDachform(IndexOfForm(kDachformPultdach));
  page.LengthEntered(HausLaenge::Breite, "7,25 m");
  page.LengthEntered(HausLaenge::Hoehe, "6,50");
  page.TraufwinkelEntered("18,5");
  page.ChooseBefestigungsart(kBefestigungPfetten);
  page.CountEntered("4");
  page.SelectDeckung(1);
  const double pfetten = GetPfettenabstand(haus);
  TProjectData loaded;
  loaded.Clear();
  ASSERT_EQ(loaded.LoadFromVariant(project.SaveToVariant(true, "", 0), ""), kLoadOk);
  TUniversalObject* h = loaded.GetHausparameter();
  EXPECT_EQ(GetDachform(h), kDachformPultdach);
  EXPECT_EQ(GetGebaeudebreite(h), 7250);
  EXPECT_EQ(GetGebaeudehoehe(h), 6500);
  EXPECT_EQ(GetTraufwinkel(h), 18.5);
  EXPECT_EQ(GetBefestigungsart(h), kBefestigungPfetten);
  EXPECT_EQ(GetPfettenabstand(h), pfetten);
  EXPECT_EQ(GetAnzahlPfetten(h), 4);
  EXPECT_EQ(GetDacheindeckungsart(h), 2);
  // A second page over the loaded house shows the same.
  HausParameterPresenter again(sink, [this](int32_t id) { return texts.GetText(id); });
  again.InitPage(h, loaded.GetKonfigurationen(), nullptr);
  EXPECT_EQ(again.State().edits.at("editBreite").text, "7,25 m");
  EXPECT_EQ(again.State().edits.at("editSparrenanzahl").text, "4 Pfetten");
}

// ---- Lumora page ----------------------------------------------------------------------

TEST_F(LumoraPageTest, ShowsBattensInMillimetres) {
  Init();
  EXPECT_EQ(Edit("editLattenabstand").text, "300 mm");
  EXPECT_EQ(Edit("editLattenBreite").text, "40 mm");
  EXPECT_EQ(Edit("editLattenHoehe").text, "20 mm");
  EXPECT_EQ(Edit("editBreite").text, "10,00 m");
  EXPECT_EQ(page.State().texts.at("labDachlatten"), "Dachlatten");
  EXPECT_EQ(page.State().texts.at("labLattenAbstand"), "Abstand");
  EXPECT_EQ(page.State().hints.at("editLattenabstand"), "Sparrenabstand");
  EXPECT_EQ(page.State().edits.count("editSparrenanzahl"), 0u);
  EXPECT_TRUE(GetProperty1024(haus));  // line 1 starts with battens
}

TEST_F(LumoraPageTest, RefreshWritesNeitherUnitsNorBattenFlag) {
  SetProperty1024(haus, false);
  Init();
  page.LengthEntered(HausLaenge::Laenge, "9");
  const std::vector<std::string> expected = {"OnBeginRedraw", "UpdateView",  "ShowDach 1", "ShowDachkonstruktion 0",
                                             "OnEndRedraw",   "OnChange"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(GetProperty1024(haus));
}

// Any difference is stored; the same value stores nothing and raises no change.
TEST_F(LumoraPageTest, LengthsStoreAnyDifference) {
  Init();
  page.LengthEntered(HausLaenge::Breite, "10,00 m");
  EXPECT_TRUE(journal.empty());
  page.LengthEntered(HausLaenge::Breite, "10,00005");
  EXPECT_NEAR(GetGebaeudebreite(haus), 10000.05, 1e-6);
  page.LengthEntered(HausLaenge::UeberhangOrt, "0,5005");
  EXPECT_NEAR(GetOrtsueberhang(haus), 500.5, 1e-9);
  page.LengthEntered(HausLaenge::Breite, "21");  // fails its check as on the Pendix page
  EXPECT_NEAR(GetGebaeudebreite(haus), 10000.05, 1e-6);
  EXPECT_EQ(sink.Shown().size(), 1u);
}

TEST_F(LumoraPageTest, HippedFormsLeaveTheFixingKind) {
  AddConfiguration();
  SetBefestigungsart(haus, kBefestigungPfetten);
  Init();
  page.SelectDachform(IndexOfForm(kDachformWalmdach));
  EXPECT_EQ(GetDachform(haus), kDachformWalmdach);
  page.SelectDachform(IndexOfForm(kDachformWalmflaeche));
  EXPECT_EQ(GetDachform(haus), kDachformWalmflaeche);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungPfetten);
  EXPECT_TRUE(sink.Shown().empty());
  SetGebaeudehoehe(haus, 3000);
  page.SelectDachform(IndexOfForm(kDachformPultdach));
  EXPECT_EQ(GetDachform(haus), kDachformWalmflaeche);
  EXPECT_EQ(sink.Shown().size(), 1u);
}

TEST_F(LumoraPageTest, BattenInputsAndTheirMinima) {
  Init();
  page.BattenEntered(HausLatte::Abstand, "320 mm");
  page.BattenEntered(HausLatte::Breite, "50");
  page.BattenEntered(HausLatte::Hoehe, "30");
  EXPECT_EQ(GetLattenabstand(haus), 320);
  EXPECT_EQ(GetLattenbreite(haus), 50);
  EXPECT_EQ(GetLattenhoehe(haus), 30);
  // 99 mm is below the field's minimum only while the substructure is wood.
  NumericEditRules wood(Edit("editLattenabstand").settings);
  EXPECT_EQ(wood.Clamp(99), 100);
  page.SelectUnterkonstruktion(2);  // Pignatte
  NumericEditRules pignatte(Edit("editLattenabstand").settings);
  EXPECT_EQ(pignatte.Clamp(99), 99);
  EXPECT_FALSE(page.State().visible.at("labDachlatten"));
  EXPECT_FALSE(page.State().visible.at("panelSparrenAbstand"));
  // The rafter and purlin values this page does not show are rewritten too.
  EXPECT_EQ(GetSparrenabstand(haus), 10);
  EXPECT_EQ(GetPfettenabstand(haus), 10);
}

TEST_F(LumoraPageTest, EnterKeyPaths) {
  Init();
  const std::vector<std::string> chain = {"editLaenge", "editBreite", "editHoehe", "editUEOrt",
                                          "editUETraufe", "editUEFirst", "editDachneigung", "cbDachdeckung",
                                          "editLattenabstand", "editLattenBreite", "editLattenHoehe",
                                          "checkBshowDachflaechen"};
  for (size_t i = 0; i + 1 < chain.size(); ++i) EXPECT_EQ(page.EnterTarget(chain[i]), chain[i + 1]);
  EXPECT_EQ(page.EnterTarget("cbDachtyp"), "editDachneigung");
}

class VornPageTest : public PageFixture<HausParameterLumoraPresenter> {
 protected:
  VornPageTest() : PageFixture(2) {}
};

TEST_F(VornPageTest, NoSubstructureChoice) {
  page.SetProductLine(2);
  Init();
  EXPECT_FALSE(page.State().visible.at("imgUnterkonstruktion"));
  EXPECT_FALSE(page.State().visible.at("pnlwthbvlUnterkonstruktion"));
  EXPECT_FALSE(page.State().visible.at("lblUnterkonstruktion"));
  EXPECT_FALSE(GetProperty1024(haus));
}

TEST_F(LumoraPageTest, QuarnShowsTheSubstructureChoice) {
  page.SetProductLine(1);
  Init();
  EXPECT_EQ(page.State().visible.count("imgUnterkonstruktion"), 0u);  // design state: shown
}

}  // namespace
}  // namespace planner
