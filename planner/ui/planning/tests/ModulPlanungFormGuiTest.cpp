// The module planning page end to end on a gable roof under xvfb-run: a
// field of 3 x 2 modules placed with one click, a module deleted with the Del
// key, then undo; the same through the module dialog on Pendix and on Vorn;
// the roof view of each product line. ROOFPLAN_SCREENSHOT_DIR, when set,
// receives pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "cad/core/CADDocument.h"
#include "cad/core/UniCADObject.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/core/project/tests/ModulKatalogTestSupport.h"
#include "planner/ui/planning/ModulPlanungForm.h"
#include "planner/ui/planning/tests/PlanungGuiSupport.h"
#include "planner/ui/project/ModulAuswahlForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "testing/RecordingKonstruktionsSchritte.h"

namespace planner::ui {
namespace {

using cad::TPoint3D;
using planning::testing::Dach;
using planning::testing::TestProjekt;

using planungtest::SaveScreenshot;
using planungtest::WaehleModul;
using planungtest::WarteBis;
using planungtest::WhenModal;

// Drives the planning page with mouse events on its 3D viewer and checks the outcome in the
// project's module rows as well as in the widgets. Oeffne builds the page over the fixture's
// project with callbacks in place of the application, and a test may call it again for another
// product line. Pixel turns a roof point into a viewer position under the current camera, Move and
// QTest::mouseClick act there, and AnzahlModule and Geloescht read back what reached the plan.
// Placing a field takes two steps: arming it, then clicking its corner on the roof.
class ModulPlanungFormGui : public ::testing::Test {
 protected:
  ModulPlanungFormGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    // The texts and the catalogue files are put in place before Oeffne builds the page, which
    // takes its captions and modules from them.
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    materials = planner::views::CreateViewMaterialLibrary();
    katalog.WriteShared();
    katalog.WriteUser();
    Oeffne(0, true);
  }
  ~ModulPlanungFormGui() override {
    // The page goes first, while the texts, the locale and the objects it holds pointers to are
    // still there.
    page.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // The page of a product line over the project; with a planned module or none.
  void Oeffne(int linie, bool mitModul) {
    // The old page still points into the plan that the next lines change, so it is destroyed
    // before the module type is touched.
    page.reset();
    if (mitModul) {
      projekt.Modultyp(1650, 1000);
    } else if (TUniversalObject* modul = statics::GetModultyp(projekt.plan)) {
      // The constructor has already opened the page with a module type, so a test that starts
      // without one has to take it out again.
      projekt.plan->Children()->Remove(modul, true);
    }
    TModulPlanungForm::Eingabe e;
    e.haus = projekt.haus;
    e.plan = projekt.plan;
    e.linie = linie;
    e.meldungen = &projekt.meldungen;
    e.texte = &projekt.texte;
    e.materialien = materials.get();
    // The callback outlives this call, so linie is captured by value; the project is reached
    // through the fixture, which therefore has to outlive the page.
    e.planen = [this, linie](TUniversalObject* plan) {
      // Vorn lays its modules between the rails the engine's steps make.
      testing_support::RecordingKonstruktionsSchritte aufgezeichnet;
      planning::TEngineKonstruktionsSchritte engine;
      planning::TKonstruktionsSchritte& schritte =
          linie == 2 ? static_cast<planning::TKonstruktionsSchritte&>(engine) : aufgezeichnet;
      planning::TPlanungsKette(schritte, projekt.Dienste()).PlaneModulfelder(plan, projekt.haus, linie);
    };
    // Construction is a no-op here, so these tests end at the module layout.
    e.konstruieren = [](TUniversalObject*) {};
    e.katalog.sink = &projekt.meldungen;
    e.katalog.texts = [this](int32_t id) { return projekt.texte.GetText(id); };
    // Counting the calls lets a test prove whether and when the Vorn step ran, without showing its
    // form.
    e.vornSchritt = [this] { ++vornSchritte; };
    e.quarnFeldSchritt = [](planning::QuarnMindestabstaende&) { return true; };
    page = std::make_unique<TModulPlanungForm>(std::move(e));
    page->resize(900, 560);
  }

  // Deleted modules stay in their rows with a flag set, so they are counted here too.
  int32_t AnzahlModule() {
    int32_t n = 0;
    for (int32_t r = 0; r < projekt.AnzahlReihen(); ++r) n += projekt.Reihe(r)->Count();
    return n;
  }
  // The modules the view drew.
  int32_t GezeichneteModule() {
    // A group that is missing or has no children counts as 0, so this may be called on a roof
    // without modules.
    const cad::TUniversalCADObject* panels =
        page->DachAnsicht()->Document().Root().FindByName(planning::kGruppePanels, false, false);
    return panels && panels->Children() ? panels->Children()->Count() : 0;
  }

  QWidget* Viewer() { return page->CadForm()->ViewWidget()->Viewer(); }
  // The roof plane has its ridge at y = 0 and height 6000 and falls with negative y at 30 degrees:
  // y = -1000 gives 6000 - 577 = 5423.
  TPoint3D AufDach(double x, double y) const { return {x, y, 6000 + std::tan(planning::testing::Rad(30)) * y}; }
  QPoint Pixel(double x, double y) {
    cad::TScreenPoint s;
    planning::TDachAnsicht* view = page->DachAnsicht();
    // The result holds for the camera of this moment, so a pixel must be computed anew once the
    // view has turned or zoomed. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(view->View().WorldToScreen(view->ScalePoint(AufDach(x, y)), nullptr, s));
    return {s.X, s.Y};
  }
  // QTest::mouseClick sends a press and a release but no move, so the pointer's arrival is
  // delivered separately, with no button held.
  void Move(const QPoint& pixel) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Viewer()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewer(), &move);
  }
  // The flags come row by row, so comparing with a vector of six values checks the number of
  // modules and their state at once.
  std::vector<bool> Geloescht() {
    std::vector<bool> flags;
    for (int32_t r = 0; r < projekt.AnzahlReihen(); ++r) {
      for (int32_t i = 0; i < projekt.Reihe(r)->Count(); ++i) flags.push_back(statics::GetProperty5066(projekt.ModulIn(r, i)));
    }
    return flags;
  }

  // Declared first and set in the initializer list, so the German locale is already in force when
  // the members below are built.
  platform::LocaleSettings previous_;
  modultest::KatalogFolders katalog;
  int vornSchritte = 0;
  // The page keeps raw pointers to this project and to the materials, so both are declared before
  // it.
  TestProjekt projekt{Dach{}};
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  std::unique_ptr<TModulPlanungForm> page;
};

TEST_F(ModulPlanungFormGui, PlaceAFieldDeleteAModuleAndUndo) {
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  page->Presenter().RefreshPlanung();
  EXPECT_FALSE(page->btnUndo->isVisible());

  // With modules of 1000 x 1650, a width of 3088 takes three (3000) and a height of 3319 takes two
  // (3300), which makes the six expected below.
  page->PlatziereFeld(3088, 3319);
  // The snapshot is taken when the field is armed, before the click, so either the button or the
  // stored count may show it.
  EXPECT_TRUE(page->btnUndo->isVisible() || page->Presenter().Undo().Count() == 1);
  const QPoint ecke = Pixel(-4000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  // The click's effect is awaited, and a failure ends the test, because the lines below index into
  // the rows.
  ASSERT_TRUE(WarteBis([&] { return AnzahlModule() == 6; }));
  ASSERT_EQ(Geloescht(), std::vector<bool>(6, false));
  EXPECT_TRUE(page->btnUndo->isVisible());
  EXPECT_EQ(page->actUndo->toolTip(), QString::fromUtf8("Undo: Module einfügen"));

  // Pick the second module of the first row and delete it with Del.
  const TPoint3D m = statics::GetKoordP1(projekt.ModulIn(0, 1));
  // From the module's upper left corner, 500 is half its width, and 800 down stays inside its
  // length: 1650 on a 30 degree slope is about 1429 in plan.
  const QPoint modul = Pixel(m.X + 500, m.Y - 800);
  Move(modul);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, modul);
  QApplication::processEvents();
  ASSERT_EQ(page->DachAnsicht()->Selection.Count(), 1);
  EXPECT_TRUE(page->btnDelete->isEnabled());
  // The action is triggered directly instead of through a key event, so keyboard focus plays no
  // part.
  page->actDeleteSelectedModul->trigger();
  QApplication::processEvents();
  const std::vector<bool> flags = Geloescht();
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  // Two rows of three become three rows: the first is parted at its middle module, the second
  // stays whole.
  EXPECT_EQ(projekt.AnzahlReihen(), 3) << "the middle module split its row";
  Viewer()->repaint();
  SaveScreenshot(page.get(), "module-planning-page");

  // Undo goes back to before the placement: deleting took no snapshot.
  page->actUndo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(projekt.AnzahlReihen(), 0);
  EXPECT_EQ(planning::GetModulFelder(projekt.plan)->Count(), 0);
  EXPECT_FALSE(page->btnUndo->isVisible());
}

TEST_F(ModulPlanungFormGui, TheMarkButtonPicksEveryModuleInsideTheWindow) {
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  page->PlatziereFeld(3088, 3319);
  const QPoint ecke = Pixel(-4000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  ASSERT_TRUE(WarteBis([&] { return AnzahlModule() == 6; }));

  // A window 300 mm around the modules on the roof face.
  double links = 1e9, rechts = -1e9, oben = -1e9, unten = 1e9;
  for (int32_t r = 0; r < projekt.AnzahlReihen(); ++r) {
    for (int32_t i = 0; i < projekt.Reihe(r)->Count(); ++i) {
      // Taking both corners of a module gives the right bounds whichever of the two is the upper
      // one.
      for (const TPoint3D& p : {statics::GetKoordP1(projekt.ModulIn(r, i)), statics::GetKoordP2(projekt.ModulIn(r, i))}) {
        links = std::min(links, p.X);
        rechts = std::max(rechts, p.X);
        oben = std::max(oben, p.Y);
        unten = std::min(unten, p.Y);
      }
    }
  }
  QTest::mouseClick(page->btnMarkModule, Qt::LeftButton);
  // The window is drawn with two clicks at opposite corners. Both pixels are computed before the
  // first click, so they belong to the same view.
  for (const QPoint& punkt : {Pixel(links - 300, oben + 300), Pixel(rechts + 300, unten - 300)}) {
    Move(punkt);
    QTest::mouseClick(Viewer(), Qt::LeftButton, {}, punkt);
  }
  ASSERT_TRUE(WarteBis([&] { return page->DachAnsicht()->Selection.Count() == 6; }));
  EXPECT_TRUE(page->btnDelete->isEnabled());
  page->actDeleteSelectedModul->trigger();
  EXPECT_EQ(Geloescht(), std::vector<bool>(6, true));
}

TEST_F(ModulPlanungFormGui, PendixThroughTheModuleDialogPlaceDeleteAndUndo) {
  Oeffne(0, false);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  bool gezeigt = false;
  // The handler has to be armed before the button is pressed, because click() returns only after
  // the dialog has closed.
  WhenModal([&](QWidget* modal) {
    gezeigt = true;
    auto* dialog = dynamic_cast<TModulAuswahlForm*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The page's presets: half the smaller building side, in metres.
    EXPECT_EQ(dialog->editRand->Settings().maximum, 5.0);
    EXPECT_EQ(dialog->editRand->Value(), 5.0);
    EXPECT_FALSE(dialog->chkMindestAbstandBeachten->isEnabled()) << "Pendix keeps no minimum distances";
    EXPECT_TRUE(dialog->chkTeleskopstueckeVerwenden->isEnabled());
    // This ends with a click on OK, so checks on the dialog's fields have to come before it.
    WaehleModul(modal, "Sonnwerk", "SW-300", 3, 2);
  });
  page->btnInsertPanels->click();
  // An ASSERT that fails inside the handler leaves only the handler, so the flag shows here that
  // the dialog appeared at all.
  ASSERT_TRUE(gezeigt);
  EXPECT_EQ(vornSchritte, 0);
  ASSERT_NE(statics::GetModultyp(projekt.plan), nullptr);
  EXPECT_EQ(TModulListe::GetModell(statics::GetModultyp(projekt.plan)), "SW-300");
  EXPECT_EQ(page->DachAnsicht()->InsertState, planning::kInsertWaiting) << "the field waits for its click";

  const QPoint ecke = Pixel(-4000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  ASSERT_TRUE(WarteBis([&] { return AnzahlModule() == 6; }));
  EXPECT_EQ(GezeichneteModule(), 6);
  EXPECT_EQ(page->actUndo->toolTip(), QString::fromUtf8("Undo: Module einfügen"));

  const TPoint3D m = statics::GetKoordP1(projekt.ModulIn(0, 1));
  const QPoint modul = Pixel(m.X + 500, m.Y - 800);
  Move(modul);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, modul);
  QApplication::processEvents();
  ASSERT_EQ(page->DachAnsicht()->Selection.Count(), 1);
  page->actDeleteSelectedModul->trigger();
  QApplication::processEvents();
  const std::vector<bool> flags = Geloescht();
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  // The deleted module stays picked, ready to be restored.
  ASSERT_EQ(page->DachAnsicht()->Selection.Count(), 1);
  EXPECT_EQ(page->btnDelete->toolTip(), "Modul wiederherstellen");
  Viewer()->repaint();
  SaveScreenshot(page.get(), "module-planning-page-dialog");

  page->actUndo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(projekt.AnzahlReihen(), 0);
  EXPECT_EQ(planning::GetModulFelder(projekt.plan)->Count(), 0);
  // The snapshot dates from before the dialog's choice was stored, so undo takes away the module
  // type along with the field.
  EXPECT_EQ(statics::GetModultyp(projekt.plan), nullptr) << "the module came with the snapshot";
  EXPECT_FALSE(page->btnUndo->isVisible());
}

TEST_F(ModulPlanungFormGui, VornThroughTheModuleDialogOneClickPlacesAFieldOfVornModules) {
  Oeffne(2, false);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  ASSERT_NE(dynamic_cast<planning::TDachAnsichtVorn*>(page->DachAnsicht()), nullptr);
  EXPECT_FALSE(page->btnSchienenausrichtung->isVisible()) << "rails turn on Pendix only";
  WhenModal([&](QWidget* modal) {
    // Checked while the dialog is open: a count of 1 at this point proves the order of the two
    // steps.
    EXPECT_EQ(vornSchritte, 1) << "the Vorn step comes first";
    WaehleModul(modal, "Sonnwerk", "SW-320 Glas", 3, 1);
  });
  page->btnInsertPanels->click();
  ASSERT_EQ(page->DachAnsicht()->InsertState, planning::kInsertWaiting);
  const QPoint ecke = Pixel(-4000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  EXPECT_TRUE(WarteBis([&] { return AnzahlModule() == 3; }));
  EXPECT_EQ(GezeichneteModule(), 3);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "module-planning-page-vorn");
}

TEST_F(ModulPlanungFormGui, AFramedModuleIsRefusedOnVorn) {
  Oeffne(2, false);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  // Eigenbau offers a frameless module, so the maker is listed; EB-2 is framed.
  WhenModal([&](QWidget* modal) { WaehleModul(modal, "Eigenbau", "EB-2", 2, 1); });
  page->btnInsertPanels->click();
  // Calling back() on an empty list is undefined, so an absent message must end the test here.
  ASSERT_FALSE(projekt.meldungen.Shown().empty());
  EXPECT_EQ(projekt.meldungen.Shown().back().Instruction, "Modulauswahl unzulässig");
  EXPECT_EQ(page->DachAnsicht()->InsertState, planning::kInsertIdle);
  EXPECT_EQ(planning::GetModulFelder(projekt.plan)->Count(), 0);
}

TEST_F(ModulPlanungFormGui, EachProductLineGetsItsRoofViewAndToolbar) {
  for (int linie : {0, 1, 2}) {
    SCOPED_TRACE(linie);
    Oeffne(linie, linie != 2);
    if (linie == 2) projekt.Modultyp(1700, 1000, 0, false, false);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    planning::TDachAnsicht* view = page->DachAnsicht();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<planning::TDachAnsichtLumora*>(view) != nullptr, linie == 1);
    EXPECT_EQ(dynamic_cast<planning::TDachAnsichtVorn*>(view) != nullptr, linie == 2);
    EXPECT_EQ(page->btnSchienenausrichtung->isVisible(), linie == 0);
    EXPECT_EQ(page->actModulAuswahl->toolTip(), "Solarmodule einfügen");
    EXPECT_EQ(page->btnZoomAll->toolTip(), "Zoom Alles");
    EXPECT_EQ(page->actVerticalModuleAusrichtung->text(), "hochkant");
    EXPECT_FALSE(page->btnInsertPanels->icon().isNull());
    page->PlatziereFeld(linie == 2 ? 3040 : 3088, linie == 2 ? 2135 : 3319);
    const QPoint ecke = Pixel(-4000, -1000);
    Move(ecke);
    QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
    EXPECT_TRUE(WarteBis([&] { return AnzahlModule() > 0; }));
    EXPECT_EQ(GezeichneteModule(), AnzahlModule());
    Viewer()->repaint();
    SaveScreenshot(page.get(), ("module-planning-page-line-" + std::to_string(linie)).c_str());
    // The three passes share one project. Without this undo the next pass would find modules
    // already there, and its wait for a count above 0 would end at once.
    page->actUndo->trigger();
    QApplication::processEvents();
  }
}

TEST_F(ModulPlanungFormGui, ARightClickOnAnObstacleOpensItsMenu) {
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  EXPECT_EQ(page->actEditToterBereich->text(), "Bearbeiten");
  EXPECT_EQ(page->actDeleteToterBereich->text(), QString::fromUtf8("Löschen"));
  ASSERT_TRUE(page->DachAnsicht()->OnToterBereichPopup);
  // The handler is called directly and returns with the menu still open, which is why it can be
  // checked and then hidden here.
  page->DachAnsicht()->OnToterBereichPopup(0);
  EXPECT_TRUE(page->PopupMenuToterBereich->isVisible());
  page->PopupMenuToterBereich->hide();
}

TEST_F(ModulPlanungFormGui, TheMainFormHearsOfWorkRefreshesAndInvalidConfigurations) {
  int begonnen = 0, beendet = 0, aufgefrischt = 0, geaendert = 0;
  page->OnBeginWork = [&] { ++begonnen; };
  page->OnEndWork = [&] { ++beendet; };
  page->OnRefresh = [&] { ++aufgefrischt; };
  page->OnPlanungChanged = [&] { ++geaendert; };
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  page->Presenter().RefreshPlanung();
  // Showing the page and refreshing it give one begin and one end together; a refresh does not
  // count as a changed planning.
  EXPECT_EQ(begonnen, 1);
  EXPECT_EQ(beendet, 1);
  EXPECT_EQ(aufgefrischt, 1);
  EXPECT_EQ(geaendert, 0);
  page->PlatziereFeld(3088, 3319);
  page->actUndo->trigger();
  EXPECT_EQ(geaendert, 1) << "undo invalidates the configurations";
  page->SetUnitSystem(1);
  // The placement, the undo and the unit change add two more pairs between them, and begin and end
  // stay balanced.
  EXPECT_EQ(begonnen, 3);
  EXPECT_EQ(beendet, 3);
}

TEST_F(ModulPlanungFormGui, HeldRotateButtonsTurnTheViewOnTheTimer) {
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  EXPECT_EQ(page->timerBtn->interval(), 10);
  EXPECT_FALSE(page->timerBtn->isActive());
  const QPoint vorher = Pixel(0, -3000);
  // Press without release keeps the button held, and the timer ticks while WarteBis runs the event
  // loop.
  QTest::mousePress(page->btnRotXUp, Qt::LeftButton);
  EXPECT_TRUE(page->timerBtn->isActive());
  // The pixel is projected afresh at each poll, so a turned view shows as the same roof point
  // landing elsewhere.
  EXPECT_TRUE(WarteBis([&] { return Pixel(0, -3000) != vorher; })) << "the held button turns the view";
  QTest::mouseRelease(page->btnRotXUp, Qt::LeftButton);
  EXPECT_FALSE(page->timerBtn->isActive());
  EXPECT_EQ(page->btnRotXUp->property("tag").toInt(), 0);
}

}  // namespace
}  // namespace planner::ui
