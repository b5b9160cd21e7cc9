// The house forms through their real widgets: a house typed in on both
// pages, in metric and imperial units, a refused roof form restored, the
// fixing-kind buttons, the substructure notice, the page in the registry.
// ROOFPLAN_SCREENSHOT_DIR, when set, receives a picture of each page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/shell/ParameterList.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/ui/house/HausPages.h"
#include "planner/ui/house/HausParameterForm.h"
#include "planner/ui/house/HausParameterForm_Lumora.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PageWidget.h"
#include "platform/Locale.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/HausParameterList.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::ui {
namespace {

using namespace statics;

// Does nothing unless the variable is set, so ordinary runs write no files. The results of mkpath
// and save are not looked at: a picture that cannot be written does not fail a test.
void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// A new project of the product line, German texts and number format.
class HausFormFixture : public ::testing::Test {
 protected:
  // The locale is switched in the initializer of previous_, the first member, so the registry, the
  // texts and the project are already constructed under German settings.
  explicit HausFormFixture(uint8_t line) : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    languages::FillLangList_DEU(texts);
    TParameterList params;
    // The product line reaches the project as a host parameter: ReadHostParameters reads it back
    // from params and WriteProjectDefaults fills the project accordingly. The house pointer is
    // fetched after that.
    params.AddParam("FixingSystem", platform::Variant(static_cast<int32_t>(line)));
    WriteProjectDefaults(params, ReadHostParameters(params), project, registry);
    haus = project.GetHausparameter();
  }
  ~HausFormFixture() override { platform::SetCurrentLocale(previous_); }

  // The returned function refers to this fixture's texts, so a form using it must go first. Forms
  // held by derived fixtures do, since derived members are destroyed before the base.
  TextSource Texts() {
    return [this](int32_t id) { return texts.GetText(id); };
  }
  // A failed ASSERT in this helper leaves the helper, not the calling test, which then carries on
  // with its own checks.
  void Show(QWidget* form) {
    form->resize(1000, 640);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // QApplication::focusWidget() and the focus events of the fields depend on an active window,
    // so activation is requested both through the application and through the window.
    QApplication::setActiveWindow(form);
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);  // without a window manager the window may stay inactive
  }
  // Types into a field and presses Enter, as a user would.
  void Type(QWidget* form, const char* name, const QString& text) {
    auto* edit = form->findChild<NumericEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    // The focus events are processed before selectAll, so that whatever the field does on gaining
    // focus cannot undo the selection. With all text selected, the typed keys replace the old
    // value instead of adding to it.
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // NumericEdit is found through its base QLineEdit. A wrong name ends in a null dereference here,
  // not in a test message.
  QString Text(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(name)->text(); }
  // Reports a missing widget but still returns null, as ASSERT cannot be used in a function that
  // returns a value. Hidden widgets are found as well, which the visibility checks need.
  template <class T>
  T* Find(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Setting the index in code does not emit activated, which Qt sends for a choice by the user. It
  // is emitted by hand so that the form reacts as it would to a real choice.
  void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  // Must stay the first member: its initializer switches the locale, and members are initialized
  // in the order of declaration.
  platform::LocaleSettings previous_;
  platform::test::TempFolder temp;
  // Declared after temp because it takes its path from it; it is also destroyed before the folder.
  platform::Registry registry{platform::Registry::InFolder(temp.Path() / "registry")};
  languages::TLangList texts;
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  // Points into project and is not owned.
  TUniversalObject* haus = nullptr;
};

class HausFormFixture0 : public HausFormFixture {
 protected:
  HausFormFixture0() : HausFormFixture(0) {}
};

// The form is filled by InitPage before it is shown, so the tests start from a page that already
// displays the project's house.
class PendixFormTest : public HausFormFixture {
 protected:
  PendixFormTest() : HausFormFixture(0), form(sink, Texts()) {
    form.InitPage(nullptr, haus, project.GetKonfigurationen());
    Show(&form);
  }
  THausParameterForm form;
};

class LumoraFormTest : public HausFormFixture {
 protected:
  LumoraFormTest() : HausFormFixture(1), form(sink, Texts()) {}
  void Init(uint8_t line) {
    form.Presenter().SetProductLine(line);
    form.InitPage(nullptr, haus, project.GetKonfigurationen());
    Show(&form);
  }
  THausParameterForm_Lumora form;
};

// The house stores millimetres while the width is typed and shown in metres: "12,5" becomes 12500
// and returns as "12,50 m". The spacing is typed in millimetres. The order of entries matters,
// because the count at the end follows from the length and spacing typed before it.
TEST_F(PendixFormTest, HouseEnteredInMetric) {
  EXPECT_EQ(Text(&form, "editBreite"), "10,00 m");
  EXPECT_EQ(Find<QComboBox>(&form, "cbDachtyp")->currentText(), "Satteldach");
  EXPECT_EQ(Find<QLabel>(&form, "labSparrenAnzahl")->text(), "Sparrenanzahl");
  Type(&form, "editBreite", "12,5");
  Type(&form, "editLaenge", "14");
  Type(&form, "editDachneigung", "30");
  Type(&form, "editSparrenabstand", "700");
  EXPECT_EQ(GetGebaeudebreite(haus), 12500);
  EXPECT_EQ(GetGebaeudelaenge(haus), 14000);
  EXPECT_EQ(GetTraufwinkel(haus), 30);
  EXPECT_EQ(GetSparrenabstand(haus), 700);
  EXPECT_EQ(Text(&form, "editBreite"), "12,50 m");
  // 14 + 2 · 0,5 m of eave, B 80, 700 mm apart: trunc(14920 / 700) + 1 = 22.
  EXPECT_EQ(Text(&form, "editSparrenanzahl"), "22 Sparren");
  // Typing a count works the other way round and changes the spacing: 4 rafters leave 3 gaps.
  Type(&form, "editSparrenanzahl", "4");
  EXPECT_EQ(GetSparrenabstand(haus), 4973);  // (15000 − 80) / 3, truncated
  EXPECT_TRUE(sink.Shown().empty());
  SaveScreenshot(&form, "house-pendix-metric");
}

TEST_F(PendixFormTest, RefusedRoofFormIsRestoredOnScreen) {
  // The building is 3000 mm high, less than the drop noted below, so the mono-pitch form cannot be
  // accepted. The house is changed behind the form's back, hence RefreshHaus.
  SetGebaeudehoehe(haus, 3000);
  form.RefreshHaus();
  auto* forms = Find<QComboBox>(&form, "cbDachtyp");
  Choose(forms, 0);  // Pultdach: the eave would drop ≈ 4896 mm
  EXPECT_EQ(GetDachform(haus), kDachformSatteldach);
  EXPECT_EQ(forms->currentText(), "Satteldach");
  // ASSERT guards the index access on the next line: with no message shown, sink.Shown()[0] would
  // not exist.
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Eingabe inkorrekt");
  // A hipped form shows the gable pitch and presses the rafter button.
  EXPECT_FALSE(Find<QWidget>(&form, "panelGiebelNeigung")->isVisible());
  // Purlins are chosen first so that the later switch to the hipped form has something to change;
  // with rafters already set, the check for kBefestigungSparren would prove nothing.
  Find<QToolButton>(&form, "tbtnPfetten")->click();
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungPfetten);
  EXPECT_EQ(Find<QLabel>(&form, "labSparrenAnzahl")->text(), "Pfettenanzahl");
  Choose(forms, 3);
  EXPECT_EQ(GetDachform(haus), kDachformWalmdach);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);
  EXPECT_TRUE(Find<QWidget>(&form, "panelGiebelNeigung")->isVisible());
  EXPECT_TRUE(Find<QToolButton>(&form, "tbtnSparren")->isChecked());
  EXPECT_FALSE(Find<QToolButton>(&form, "tbtnPfetten")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>(&form, "tbtnLatten")->isVisible());
  SaveScreenshot(&form, "house-pendix-hipped");
}

TEST_F(PendixFormTest, HouseEnteredInImperial) {
  form.SetEinheitenSystem(1);
  EXPECT_EQ(Text(&form, "editBreite"), "32' 9,70''");
  EXPECT_EQ(Text(&form, "editSparrenabstand"), "31,5 ''");
  Type(&form, "editBreite", "40'");
  EXPECT_NEAR(GetGebaeudebreite(haus), 40 * 304.8, 1e-6);
  Type(&form, "editSparrenabstand", "24");
  EXPECT_NEAR(GetSparrenabstand(haus), 609.6, 1e-9);
  EXPECT_EQ(Text(&form, "editBreite"), "40' 0,00''");
  SaveScreenshot(&form, "house-pendix-imperial");
  form.SetEinheitenSystem(0);
  // 40 feet are 12192 mm, so the metric display rounds to 12,19 m without changing what is stored.
  EXPECT_EQ(Text(&form, "editBreite"), "12,19 m");
}

// Choosing concrete hides the member fields, shows the minimum requirements instead and also
// changes the stored spacing to 10. Choosing slate afterwards takes concrete out of the list, so 3
// entries become 2.
TEST_F(PendixFormTest, ConcreteHidesTheFixingPanel) {
  auto* unter = Find<QComboBox>(&form, "imgUnterkonstruktion");
  ASSERT_EQ(unter->count(), 3);
  EXPECT_EQ(unter->currentText(), "Holz");
  Choose(unter, 0);  // Beton
  EXPECT_FALSE(Find<QWidget>(&form, "panelSparrenAbstand")->isVisible());
  EXPECT_TRUE(Find<QLabel>(&form, "lblUnterkonstruktion")->isVisible());
  EXPECT_EQ(Find<QLabel>(&form, "lblUnterkonstruktion")->text(), "min. Betondicke 100 mm\nmin. Material C 20/25");
  EXPECT_EQ(GetSparrenabstand(haus), 10);
  SaveScreenshot(&form, "house-pendix-concrete");
  Choose(Find<QComboBox>(&form, "cbDachdeckung"), 2);  // Schiefer: no concrete
  EXPECT_EQ(unter->count(), 2);
}

// Checks two steps of the Enter order, from the roof form to the length and from the spacing to
// the count. Events are processed after setFocus so that the key press meets a settled focus.
TEST_F(PendixFormTest, EnterMovesTheFocusAlongThePage) {
  auto* forms = Find<QComboBox>(&form, "cbDachtyp");
  forms->setFocus();
  QApplication::processEvents();
  QTest::keyClick(forms, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&form, "editLaenge"));
  auto* spacing = Find<QWidget>(&form, "editSparrenabstand");
  spacing->setFocus();
  QApplication::processEvents();
  QTest::keyClick(spacing, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&form, "editSparrenanzahl"));
}

// Numbers typed with either decimal separator, in a German and an English
// planner: the value typed is stored, or the field refuses with a message
// saying what it expected and keeps the value it had. Never another value.
TEST_F(HausFormFixture0, EitherSeparatorGivesTheTypedValueOrAClearRefusal) {
  // The cases of one locale run in sequence on the same page, so stored may stem from an earlier
  // case. In the German list "2" is refused for editUEOrt and 350 remains from "0,35"; reordering
  // the cases changes the expected numbers.
  struct Case {
    const char* field;
    const char* typed;
    double stored;          // in the house, mm or degrees
    const char* refusedAs;  // the message's text begins so; empty when taken
  };
  struct Locale {
    platform::LocaleSettings settings;
    void (*fill)(languages::TLangList&);
    const char* instruction;
    std::vector<Case> cases;
  };
  const Locale locales[] = {
      {platform::GermanLocale(), languages::FillLangList_DEU, "Ungültiger Wert",
       {{"editUEOrt", "0.2", 200, ""},
        {"editUEOrt", "0,35", 350, ""},
        {"editDachneigung", "35.5", 35.5, ""},
        {"editBreite", "9.33", 9330, ""},
        {"editSparrenabstand", "9,33", 700, "'9,33'\n"},
        {"editUEOrt", "2", 350, "'2'\n0,00 m … 1,00 m"},
        {"editBreite", "1.250", 9330, "'1.250' ist keine gültige Zahl."},
        {"editBreite", "1,2.5", 9330, "'1,2.5' ist keine gültige Zahl."}}},
      {platform::EnglishLocale(), languages::FillLangList_ENG, "Invalid value",
       {{"editUEOrt", "0.2", 200, ""},
        {"editUEOrt", "0,35", 350, ""},
        {"editDachneigung", "35.5", 35.5, ""},
        {"editSparrenabstand", "9,33", 700, "'9,33'\n"},
        {"editBreite", "1,250", 10000, "'1,250' is not a valid number."}}},
  };
  // The process-wide sink is replaced too, so a message sent through it is recorded along with
  // those the page sends to its own sink.
  MessageSink* previousSink = SetMessageSink(&sink);
  for (const Locale& locale : locales) {
    platform::SetCurrentLocale(locale.settings);
    // LangList() is process-wide and is refilled for each locale. Texts() still supplies the
    // fixture's German texts, so the English wording expected below has to come from LangList().
    LangList().Clear();
    locale.fill(LangList());
    // Both locales start from the same house, whatever the previous round stored. The values are
    // set before InitPage, which puts them on the page.
    SetOrtsueberhang(haus, 500);
    SetTraufwinkel(haus, 30);
    SetGebaeudebreite(haus, 10000);
    SetSparrenabstand(haus, 700);
    THausParameterForm page(sink, Texts());
    page.InitPage(nullptr, haus, project.GetKonfigurationen());
    Show(&page);
    for (const Case& c : locale.cases) {
      SCOPED_TRACE(std::string(locale.settings.name) + " " + c.field + " " + c.typed);
      // Assigning a fresh sink empties the record but keeps the object in place, so the page and
      // the process-wide sink go on referring to it.
      sink = testing_support::ScriptedMessageSink{};
      Type(&page, c.field, QString::fromUtf8(c.typed));
      // Reads the field the case is about; a name not listed falls through to the spacing, so a
      // case for a new field needs its own branch.
      const double stored = std::string(c.field) == "editUEOrt"         ? GetOrtsueberhang(haus)
                            : std::string(c.field) == "editDachneigung" ? GetTraufwinkel(haus)
                            : std::string(c.field) == "editBreite"      ? GetGebaeudebreite(haus)
                                                                        : GetSparrenabstand(haus);
      EXPECT_NEAR(stored, c.stored, 1e-9);
      if (*c.refusedAs == '\0') {
        EXPECT_TRUE(sink.Shown().empty()) << sink.Shown().front().Text;
        continue;
      }
      ASSERT_EQ(sink.Shown().size(), 1u);
      EXPECT_EQ(sink.Shown()[0].Instruction, locale.instruction);
      // rfind with start position 0 can match at the beginning alone, which makes this a "starts
      // with" check.
      EXPECT_EQ(sink.Shown()[0].Text.rfind(c.refusedAs, 0), 0u) << sink.Shown()[0].Text;
    }
    SaveScreenshot(&page, locale.settings.name == "de" ? "house-typed-german" : "house-typed-english");
  }
  SetMessageSink(previousSink);
  LangList().Clear();
}

// A page freed while a field holds the focus and unfinished typing: the
// field's last events reach neither the freed presenter nor the house.
TEST_F(HausFormFixture0, PageFreedWhileAFieldIsBeingEdited) {
  for (int round = 0; round < 3; ++round) {
    // Held on the heap so that it can be destroyed in the middle of the test, with the event loop
    // run afterwards.
    auto form = std::make_unique<THausParameterForm>(sink, Texts());
    form->InitPage(nullptr, haus, project.GetKonfigurationen());
    Show(form.get());
    auto* edit = form->findChild<NumericEdit*>("editBreite");
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, "11");
    // Destroying the page takes the focus from a field that still holds the uncommitted "11". The
    // processEvents that follows delivers whatever was queued for it.
    form.reset();
    QApplication::processEvents();
  }
  // Still the width the project began with: neither 11 m nor a part of it was stored in the three
  // rounds.
  EXPECT_EQ(GetGebaeudebreite(haus), 10000);
}

// The batten page stores its spacing in millimetres and the width typed in metres, 9,75 becoming
// 9750. The roof form at index 4 leaves the fixing kind alone, as this page has no buttons for it.
TEST_F(LumoraFormTest, HouseEnteredWithBattens) {
  Init(1);
  EXPECT_EQ(Text(&form, "editLattenabstand"), "300 mm");
  EXPECT_TRUE(Find<QWidget>(&form, "imgUnterkonstruktion")->isVisible());
  Type(&form, "editLattenabstand", "350");
  Type(&form, "editBreite", "9,75");
  Choose(Find<QComboBox>(&form, "cbDachtyp"), 4);  // Walmdach/Giebelseite
  EXPECT_EQ(GetLattenabstand(haus), 350);
  EXPECT_EQ(GetGebaeudebreite(haus), 9750);
  EXPECT_EQ(GetDachform(haus), kDachformWalmflaeche);
  EXPECT_EQ(GetBefestigungsart(haus), kBefestigungSparren);  // untouched (never set)
  EXPECT_TRUE(Find<QWidget>(&form, "labDachlatten")->isVisible());
  SaveScreenshot(&form, "house-lumora");
}

TEST_F(LumoraFormTest, VornHasNoSubstructureChoice) {
  Init(2);
  EXPECT_FALSE(Find<QWidget>(&form, "imgUnterkonstruktion")->isVisible());
  EXPECT_FALSE(Find<QWidget>(&form, "pnlwthbvlUnterkonstruktion")->isVisible());
  SaveScreenshot(&form, "house-vorn");
}

// The main window's side, counting what the house page tells it.
class CountingHost final : public PageHost {
 public:
  void ProjektInfoChanged() override {}
  void ExponiertChanged() override {}
  void HausChanged() override { ++changes; }
  void LastenChanged() override {}
  void PlanungChanged() override {}
  void StuecklisteChanged() override {}
  void KonfigurationChanged() override {}
  // Begin and end are counted against each other, so busy returns to 0 when the calls are paired.
  void BeginBusy() override { ++busy; }
  void EndBusy() override { --busy; }
  void SetModified() override { ++modified; }
  int changes = 0;
  int busy = 0;
  int modified = 0;
};

// Creates the pages through the registry instead of directly, so their texts come from the
// process-wide LangList() and their notifications arrive at the host. The list is emptied and the
// locale put back at the end.
TEST(HausPagesTest, RegisteredPagesFollowTheProductLineAndUnits) {
  const platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterHausPages(registry);
  CountingHost host;
  TProjectData project;
  SetGebaeudebreite(project.GetHausparameter(), 10000);
  // The third value is the product line and the sixth the unit system: 0 and 1 here, 2 and 0 for
  // the second page below.
  const PageContext imperial{host, project, 0, 0, 0, 1, true, false, ""};
  std::unique_ptr<PlannerPage> page = registry.Create(PageKind::HausPendix, imperial);
  ASSERT_NE(page, nullptr);
  // The cast to a reference throws if the page is not a PageWidget, so no null check is needed.
  QWidget* widget = dynamic_cast<PageWidget&>(*page).Widget();
  EXPECT_EQ(widget->findChild<QLineEdit*>("editBreite")->text(), "32' 9,70''");
  // Creating the page and switching its units must not report a changed house; the first report
  // comes from Refresh.
  EXPECT_EQ(host.changes, 0);
  page->SetUnitSystem(0);
  EXPECT_EQ(widget->findChild<QLineEdit*>("editBreite")->text(), "10,00 m");
  page->Refresh();
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(host.busy, 0);
  auto* deckung = widget->findChild<QComboBox*>("cbDachdeckung");
  deckung->setCurrentIndex(3);
  emit deckung->activated(3);
  // Choosing a covering marks the project as modified but does not announce another change of the
  // house, so changes stays at the 1 from Refresh.
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.changes, 1);
  const PageContext vorn{host, project, 2, 0, 0, 0, true, false, ""};
  std::unique_ptr<PlannerPage> lumora = registry.Create(PageKind::HausLumora, vorn);
  ASSERT_NE(lumora, nullptr);
  QWidget* lumoraWidget = dynamic_cast<PageWidget&>(*lumora).Widget();
  // A child of a window that is not shown counts as invisible, so without this call the check
  // below would pass for every product line.
  lumoraWidget->show();
  EXPECT_FALSE(lumoraWidget->findChild<QWidget*>("imgUnterkonstruktion")->isVisible());
  LangList().Clear();
  platform::SetCurrentLocale(previous);
}

TEST(HausPagesTest, ThePreviewIsFittedToItsViewerWhenThePageIsFirstShown) {
  const platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  languages::FillLangList_DEU(LangList());
  PageRegistry registry;
  RegisterHausPages(registry);
  CountingHost host;
  TProjectData project;
  const PageContext metric{host, project, 0, 0, 0, 0, true, false, ""};
  std::unique_ptr<PlannerPage> page = registry.Create(PageKind::HausPendix, metric);
  ASSERT_NE(page, nullptr);
  QWidget* widget = dynamic_cast<PageWidget&>(*page).Widget();
  auto* cadForm = widget->findChild<cad::TCADMainForm*>();
  ASSERT_NE(cadForm, nullptr);
  cad::TCAD_View& view = cadForm->ViewWidget()->View();
  // The scale before the page has its real size, kept for the last check.
  const double hidden = view.Camera().SceneScale();

  // Made while hidden, shown at its size: no page activation, no button.
  widget->resize(1000, 640);
  widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const double shown = view.Camera().SceneScale();
  // Activated gives the reference scale. The scale reached by showing alone was read before it and
  // has to agree within 1 percent.
  page->Activated();  // the zoom to fit of the page
  const double fitted = view.Camera().SceneScale();
  EXPECT_NEAR(shown, fitted, fitted * 1e-2);
  // Guards the test itself: if the hidden scale were already within 5 percent of the fitted one,
  // the comparison above could pass without any refit on showing.
  EXPECT_GT(std::abs(fitted - hidden), fitted * 0.05) << "the viewer's size changed the fit";
  LangList().Clear();
  platform::SetCurrentLocale(previous);
}

}  // namespace
}  // namespace planner::ui
