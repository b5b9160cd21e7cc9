// The construction page with the real views under xvfb-run: the side buttons
// of product line 1 switch the drawing's groups, "Zoom all" keeps a margin,
// and the older view's page works its view through its buttons and menus.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "cad/core/CADDocument.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/drawing/KonstruktionsAnsicht.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/ui/results/KonstruktionsForm.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::ui {
namespace {

// Stands in for the dictionary: text 112028 becomes "#112028", so the tests can check which text
// is used without depending on a language.
std::string Texts(int32_t id) { return "#" + std::to_string(id); }

// Gives each test a house, a configuration list with one chosen entry and a form that is not yet
// shown. Tests pick the product line when they call Initialize, directly or through ShowForm.
class KonstruktionsFormTest : public ::testing::Test {
 protected:
  KonstruktionsFormTest() {
    statics::SetGebaeudebreite(haus_, 8000);
    statics::SetGebaeudehoehe(haus_, 6000);
    statics::SetGebaeudelaenge(haus_, 12000);
    statics::SetTraufwinkel(haus_, 30);
    statics::SetGiebelwinkel(haus_, 45);
    statics::SetDachform(haus_, 3);
    statics::SetUnterkonstruktion(haus_, 2);
    konfiguration_ = list_.AddKonfiguration();
    statics::InitPlanungsListen(konfiguration_);
    statics::WriteShortBoolean(konfiguration_, statics::kKonfigurationAusgewaehlt, true);
    // Starts as true on purpose, so that a test can see the form's Initialize switch it off.
    statics::WriteShortBoolean(konfiguration_, 5010, true);
  }
  // A group that does not exist counts as hidden, so a false result does not prove that the group
  // was drawn.
  bool GroupVisible(const char* name) {
    const cad::TUniversalCADObject* group = form_.Zeichnung()->Document().Root().FindByName(name, false, false);
    return group && group->Visible();
  }
  // The same question put to the older view, which has a document of its own.
  bool OldGroupVisible(const char* name) {
    const cad::TUniversalCADObject* group = form_.AlteAnsicht()->Document().Root().FindByName(name, false, false);
    return group && group->Visible();
  }
  // Returns void because ASSERT_TRUE leaves the enclosing function with a plain return.
  void ShowForm(uint8_t productLine) {
    form_.resize(900, 700);
    form_.Initialize(haus_, &planung_, &list_, productLine);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  TUniversalObject* haus_ = new TUniversalObject(0, 0, 90000, 0, 0, "Haus", nullptr);
  // Owns the object behind haus_. It is declared right after the raw pointer because it is
  // initialised from it.
  std::unique_ptr<TUniversalObject> hausOwner_{haus_};
  statics::TKonfigurationen list_;
  TUniversalObject* konfiguration_;
  TUniversalObject planung_{0, 0, 100000, 0, 0, "Planung", nullptr};
  // Declared last and therefore destroyed first, while the house, the list and the planning object
  // it was given still exist.
  TKonstruktionsansichtForm form_{Texts};
};

TEST_F(KonstruktionsFormTest, SideTwoOnAQuarnProjectShowsOnlyTheSheetMetalChains) {
  form_.resize(900, 600);
  form_.Initialize(haus_, nullptr, &list_, 1);
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  EXPECT_TRUE(form_.Presenter().TabVisible());
  // The fixture had written true, so this shows that Initialize itself resets the value.
  EXPECT_FALSE(statics::ReadShortBoolean(konfiguration_, 5010));
  QToolButton* side2 = form_.Button("tbtnSeite2");
  ASSERT_NE(side2, nullptr);
  EXPECT_TRUE(side2->isVisible());
  EXPECT_TRUE(form_.Button("tbtnSeite1")->isChecked());
  // The tool tip is the dictionary text followed by the number of the side.
  EXPECT_EQ(side2->toolTip(), "#112028 2");
  EXPECT_TRUE(GroupVisible("Legende"));

  // A click on side 2 has to move the checked state away from side 1, reach the presenter's
  // control and hide the legend, which was visible just before.
  QTest::mouseClick(side2, Qt::LeftButton);
  EXPECT_TRUE(side2->isChecked());
  EXPECT_FALSE(form_.Button("tbtnSeite1")->isChecked());
  EXPECT_TRUE(form_.Presenter().Control("actShowSeite2").down);
  EXPECT_FALSE(GroupVisible("Legende"));
  EXPECT_FALSE(GroupVisible("Dachkonstruktion"));
  // The picture is saved only when the environment variable names a folder; ordinary runs write
  // nothing.
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    form_.grab().save(QString(folder) + "/konstruktion.png");
  }
}

TEST_F(KonstruktionsFormTest, PendixHidesTheSideButtonsAndNoChoiceHidesTheTab) {
  statics::WriteShortBoolean(konfiguration_, statics::kKonfigurationAusgewaehlt, false);
  form_.Initialize(haus_, nullptr, &list_, 0);
  // A child of a hidden window always reports itself as not visible, so the form must be shown for
  // the next check to mean anything.
  form_.show();
  EXPECT_FALSE(form_.Button("tbtnSeite2")->isVisible());
  EXPECT_FALSE(form_.Presenter().TabVisible());
  // Choosing the configuration is not enough by itself; the refresh after it makes the presenter
  // look again.
  statics::WriteShortBoolean(konfiguration_, statics::kKonfigurationAusgewaehlt, true);
  form_.RefreshKonstruktion(&list_);
  EXPECT_TRUE(form_.Presenter().TabVisible());
}

TEST_F(KonstruktionsFormTest, ZoomAllLeavesAMarginRoundTheDrawing) {
  ShowForm(0);
  cad::TCAD_View& view = form_.Zeichnung()->View();
  // The scale can be compared only once the view is ready, for which the test waits up to 10
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.Ready(); }, 10000));
  form_.Zeichnung()->Interaction().ZoomAll();
  // The scale without a margin serves as the yardstick, so the test needs no fixed number for
  // window or drawing size.
  const double fitted = view.Camera().SceneScale();
  QTest::mouseClick(form_.Button("btnTZZoomAlles"), Qt::LeftButton);
  // The button must end at 98 percent of the exact fit: a fitted scale of 0.05 would become 0.049.
  // The tolerance grows with the scale.
  EXPECT_NEAR(view.Camera().SceneScale(), fitted * 0.98, fitted * 1e-5);
}

TEST_F(KonstruktionsFormTest, TheOlderViewsPageWorksItsViewThroughButtonsAndMenus) {
  planung_.ProvideChildren()->Add(nullptr, 1, "Bereich");  // the areas button needs a planned child
  TUniversalObject* holder = statics::GetKreuzschienen(konfiguration_);
  for (int i = 0; i < 2; ++i) statics::AddStrang(holder, {0, 0, 0}, {1000, 0, 0});
  testing_support::FakeFloatEdit edit;
  form_.SetFloatEdit(&edit);
  ShowForm(2);
  // Both views open the main window's float edit (here: only hide it).
  form_.Zeichnung()->EditModulAbstand(-1);
  form_.AlteAnsicht()->EditModulAbstand(-1);
  // One call came from each view, which shows that both were given the same float edit.
  EXPECT_EQ(edit.hides, 2);
  EXPECT_FALSE(form_.Button("tbtnDachansicht")->isVisible());  // nothing leads there but its own call
  form_.ZeigeDachansicht();
  // The checks below work on the older view, so the test stops here if the page did not switch.
  ASSERT_TRUE(form_.AlteAnsichtAktiv());
  ASSERT_NE(form_.AlteAnsicht(), nullptr);
  QToolButton* panels = form_.Button("btnShowPanels");
  ASSERT_TRUE(panels->isVisible());
  EXPECT_FALSE(panels->isChecked());  // every refresh hides the modules
  EXPECT_EQ(panels->toolTip(), "#102006");
  EXPECT_FALSE(form_.Button("btnZoomHaken")->isVisible());
  EXPECT_TRUE(form_.Button("btnShowXRails")->isVisible());

  // The click has to show in three places: the button, the stored value 5010 and the older view's
  // drawing.
  QTest::mouseClick(panels, Qt::LeftButton);
  EXPECT_TRUE(panels->isChecked());
  EXPECT_TRUE(statics::ReadShortBoolean(konfiguration_, 5010));
  EXPECT_TRUE(OldGroupVisible("Panels"));
  EXPECT_FALSE(GroupVisible("Panels"));  // the technical drawing is not touched
  // Showing the areas takes the modules away again, on the button as well as in the drawing.
  QTest::mouseClick(form_.Button("btnShowBereiche"), Qt::LeftButton);
  EXPECT_FALSE(panels->isChecked());
  EXPECT_TRUE(OldGroupVisible("Dachbereiche"));
  EXPECT_FALSE(OldGroupVisible("Panels"));

  // A marker from the markers menu.
  QAction* mark = form_.Action("actMarkAllBefestiger");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text(), "#108013");
  // Triggers the action directly, so no menu has to be opened on screen.
  mark->trigger();
  EXPECT_TRUE(OldGroupVisible("HakenMarkierungen"));

  // Adapter chains and sheet-metal chains exclude each other on the buttons too.
  QToolButton* sheets = form_.Button("btnShowBlecheHinten");
  // Checked beforehand, so that the later false can only come from the click on the other button.
  EXPECT_TRUE(sheets->isChecked());
  QTest::mouseClick(form_.Button("ToolButton6"), Qt::LeftButton);
  EXPECT_TRUE(form_.Button("ToolButton6")->isChecked());
  EXPECT_FALSE(sheets->isChecked());
  EXPECT_TRUE(OldGroupVisible("AdapterMassketten"));

  // The footer and the coordinates follow the view's events.
  form_.AlteAnsicht()->FFooterText = "2x 3400 / 1x 1200";
  // Calls the handler the way the view would, which tests the form's connection without any
  // drawing work.
  form_.AlteAnsicht()->OnUpdateFooter(form_.AlteAnsicht());
  EXPECT_EQ(form_.Footer()->text(), "2x 3400 / 1x 1200");
  form_.AlteAnsicht()->OnUpdateKoords(form_.AlteAnsicht(), 1000.0, -2500.0);
  // The label does not repeat the raw x of 1000 but must begin with 7. Only that start is
  // compared, and the full text is printed if it fails.
  EXPECT_TRUE(form_.Koordinaten()->text().startsWith("X: 7")) << form_.Koordinaten()->text().toStdString();
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    form_.grab().save(QString(folder) + "/konstruktion_alt.png");
  }

  QTest::mouseClick(form_.Button("tbtnTechnischeZeichnung"), Qt::LeftButton);
  EXPECT_FALSE(form_.AlteAnsichtAktiv());
}

// Presses the button without letting go, so the turning has to come from the timer alone and must
// stop with the release.
TEST_F(KonstruktionsFormTest, HoldingARotateButtonTurnsTheOlderViewUntilReleased) {
  ShowForm(0);
  form_.ZeigeDachansicht();
  QToolButton* up = form_.Button("btnRotXUp");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(up->window()));
  cad::TCAD_View& view = form_.AlteAnsicht()->View();
  const cad::TCADMatrix start = view.GetViewMatrix();
  // Compares the upper left 3 by 3 part of the view matrix with the one at the start. In a pure
  // rotation that began straight, a turn of 3 degrees changes a sine entry by about 0.052, just
  // over the limit.
  auto turned = [&] {
    const cad::TCADMatrix now = view.GetViewMatrix();
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k)
        if (std::fabs(now.M[r][k] - start.M[r][k]) > 0.05) return true;  // several degrees
    return false;
  };
  QTest::mousePress(up, Qt::LeftButton);
  EXPECT_TRUE(form_.RotateTimer()->isActive());
  // qWaitFor keeps the event loop running, without which the rotate timer could not fire. It
  // returns as soon as the view has turned far enough.
  EXPECT_TRUE(QTest::qWaitFor(turned, 20000));
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_FALSE(form_.RotateTimer()->isActive());
}

}  // namespace
}  // namespace planner::ui
