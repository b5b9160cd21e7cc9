// The roof view in a real CAD form under xvfb-run, on a small test page that
// re-plans after every change as the planning page does: one click places a
// module field, a click picks a module, hovering names it; the dead-area
// dialog and the tool pad. ROOFPLAN_SCREENSHOT_DIR, when set, receives pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/ResLang.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/ui/planning/DachAnsichtWidgets.h"
#include "planner/ui/planning/InsertToteBereicheForm.h"
#include "planner/ui/planning/ModulPositionToolForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/views/CADFormHost.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "statics/model/PlanungsListen.h"
#include "testing/RecordingKonstruktionsSchritte.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::ui {
namespace {

using cad::TPoint3D;
using planning::TDachAnsicht;
using planning::testing::Dach;
using planning::testing::TestProjekt;

void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Gable roof 12 m x 10 m, 30 degrees; modules 1650 x 1000, portrait.
class DachAnsichtGui : public ::testing::Test {
 protected:
  DachAnsichtGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    TUniversalObject* typ = projekt.Modultyp(1650, 1000);
    TModulListe::SetHersteller(typ, "Sonnwerk");
    TModulListe::SetModell(typ, "SW-400");
  }
  ~DachAnsichtGui() override {
    view.reset();
    page.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // The test page: the view in an 800 x 500 panel; a change re-plans and redraws.
  void Open() {
    page = std::make_unique<QWidget>();
    page->resize(800, 500);
    materials = planner::views::CreateViewMaterialLibrary();
    auto host = std::make_unique<planner::views::CADFormHost>(page.get());
    cadForm = host->Form();
    // The view of the project's product line, as the planning page makes it.
    if (linie == 1)
      view = std::make_unique<planning::TDachAnsichtLumora>(projekt.haus, projekt.plan, std::move(host), materials.get());
    else
      view = std::make_unique<TDachAnsicht>(projekt.haus, projekt.plan, std::move(host), materials.get());
    pad = InstalliereDachAnsichtWidgets(*view, cadForm);
    view->OnPVFeldChanged = [this](void*) {
      ++geaendert;
      // After the handler, as the page's re-planning replaces the picture.
      QTimer::singleShot(0, page.get(), [this] { Plane(); });
    };
    view->OnSelectionChanged = [this](void*) { ++auswahl; };
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    Zeichne();
  }
  // As the page: a full redraw, then the roof face fills the viewer.
  void Zeichne() {
    view->UpdateView(-1);
    view->ZoomDach();
    QApplication::processEvents();
  }
  void Plane() {
    testing_support::RecordingKonstruktionsSchritte schritte;
    planning::TPlanungsKette(schritte, projekt.Dienste()).PlaneModulfelder(projekt.plan, projekt.haus, 0);
    Zeichne();
  }
  QWidget* Viewer() { return cadForm->ViewWidget()->Viewer(); }
  TPoint3D AufDach(double x, double y) const { return {x, y, 6000 + std::tan(planning::testing::Rad(30)) * y}; }
  QPoint Pixel(double x, double y) {
    cad::TScreenPoint s;
    EXPECT_TRUE(view->View().WorldToScreen(view->ScalePoint(AufDach(x, y)), nullptr, s));
    return {s.X, s.Y};
  }
  void Move(const QPoint& pixel) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Viewer()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewer(), &move);
  }
  // The page appends a field 3000 x 2000 mm and starts placing.
  void NeuesFeld() {
    TUniversalObject* feld = planning::AddModulfeld(projekt.plan);
    statics::SetProperty5005(planning::GetModulfeldEcken(feld), {3000, -2000, 0});
    view->StartPlaceModulfeld();
  }
  std::int32_t Module() {
    std::int32_t n = 0;
    for (std::int32_t r = 0; r < projekt.AnzahlReihen(); ++r) n += projekt.Reihe(r)->Count();
    return n;
  }

  platform::LocaleSettings previous_;
  int linie = 0;  // product line of the view
  TestProjekt projekt{Dach{}};
  std::unique_ptr<QWidget> page;
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  cad::TCADMainForm* cadForm = nullptr;
  std::unique_ptr<TDachAnsicht> view;
  TModulPositionToolForm* pad = nullptr;
  int geaendert = 0;
  int auswahl = 0;
};

TEST_F(DachAnsichtGui, OneClickPlacesAFieldThenAClickPicksAModuleAndHoverNamesIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  NeuesFeld();
  const QPoint ecke = Pixel(-2000, -1000);
  Move(ecke);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "roof-view-placing");
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  QApplication::processEvents();
  EXPECT_EQ(geaendert, 1);
  ASSERT_EQ(Module(), 2);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "roof-view-placed");

  // The first module lies below and right of the placing corner.
  const TPoint3D m = statics::GetKoordP1(projekt.ModulIn(0, 0));
  const QPoint modul = Pixel(m.X + 500, m.Y - 800);
  Move(modul);
  EXPECT_EQ(QString::fromUtf8("PV-Modul / Typ: Sonnwerk, SW-400"), Viewer()->toolTip());
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, modul);
  QApplication::processEvents();
  ASSERT_EQ(view->Selection.Count(), 1);
  EXPECT_EQ(view->Selection.GetItem(0), 0);
  EXPECT_GE(auswahl, 1);

  // The tool pad moves the picked module's field.
  view->StartMoveModule();
  QApplication::processEvents();
  EXPECT_TRUE(pad->isVisible());
  Viewer()->repaint();
  SaveScreenshot(page.get(), "roof-view-tool-pad");
  const double vorher = statics::GetKoordP1(projekt.ModulIn(0, 0)).X;
  QTest::mouseClick(pad->btnRight, Qt::LeftButton);
  EXPECT_NEAR(statics::GetKoordP1(projekt.ModulIn(0, 0)).X, vorher + 50, 1e-6);
}

TEST_F(DachAnsichtGui, LumoraPlacesAFieldAndAClickOnItsChainShowsTheDistance) {
  linie = 1;
  ASSERT_NO_FATAL_FAILURE(Open());
  testing_support::FakeFloatEdit edit;
  view->Werkzeuge().FloatEdit = &edit;
  NeuesFeld();
  const QPoint ecke = Pixel(-2000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  QApplication::processEvents();
  EXPECT_EQ(geaendert, 1);
  ASSERT_EQ(Module(), 2);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "lumora-view-placed");
  EXPECT_EQ(nullptr, view->Document().Root().FindByName(planning::kGruppeRails, false, false));

  // The left chain runs 600 mm beyond the ridge from the face's left end (X -6000) to the modules.
  const double minX = statics::GetModulfeldMinX(projekt.Reihen());
  // The chain's value text is what picks (its lines are not pickable): it stands just above the line's middle.
  const QPoint kette = Pixel((minX - 6000) / 2, 600 * std::cos(planning::testing::Rad(30))) - QPoint(0, 20);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, kette);
  QApplication::processEvents();
  EXPECT_TRUE(edit.visible);
  EXPECT_NEAR((minX + 6000) / 1000, edit.value.AsDouble(), 1e-9);
  EXPECT_EQ(QuickEdit::ModulAbstand, edit.exit);
  // A click on the bare roof closes it again.
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, Pixel(4000, -4000));
  QApplication::processEvents();
  EXPECT_FALSE(edit.visible);
}

TEST_F(DachAnsichtGui, AnotherButtonEndsPlacingWithoutAChange) {
  ASSERT_NO_FATAL_FAILURE(Open());
  NeuesFeld();
  int abgebrochen = 0;
  view->OnPVFeldCancelled = [&](void*) { ++abgebrochen; };
  const QPoint ecke = Pixel(-2000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::RightButton, {}, ecke);
  QApplication::processEvents();
  EXPECT_EQ(abgebrochen, 1);
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(view->InsertState, planning::kInsertIdle);
}

TEST_F(DachAnsichtGui, TheObstacleDialogShowsItsTextsAndLimitsAndPlacesARoofWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  view->InsertToterBereich();
  QApplication::processEvents();
  auto* form = cadForm->findChild<TInsertToteBereicheForm*>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  SaveScreenshot(form, "obstacle-dialog");
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Hindernis einfügen"));
  EXPECT_EQ(form->size(), QSize(304, 270));
  EXPECT_TRUE(form->rbDachfenster->isChecked());
  EXPECT_EQ(form->rbSchornstein->text(), "Schornstein");
  EXPECT_EQ(form->btnDelete->text(), QString::fromUtf8("Löschen"));
  EXPECT_EQ(form->editBreite->text(), "1,0 m");
  EXPECT_EQ(form->editBreite->Settings().maximum, 12.0);

  // Enter walks from width to length to OK; the left arrow goes back.
  form->activateWindow();
  form->editBreite->setFocus();
  QTest::keyClick(form->editBreite, Qt::Key_Return);
  EXPECT_EQ(form->focusWidget(), form->editLaenge);
  QTest::keyClick(form->editLaenge, Qt::Key_Left);
  EXPECT_EQ(form->focusWidget(), form->editBreite);

  form->editBreite->setText("0,8");
  form->editLaenge->setText("20");  // beyond the face: kept to its slope length
  form->rbSchornstein->setChecked(true);
  QTest::mouseClick(form->btnOk, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(view->ToterBereichState, planning::kToterBereichPlacing);
  EXPECT_EQ(view->PendingKind, planning::kToterBereichSchornstein);
  EXPECT_NEAR(view->PendingSize.X, 800, 1e-6);
  EXPECT_NEAR(view->PendingSize.Y, 5000, 1e-3);  // 5.77 m along the slope: the whole face

  const QPoint p = Pixel(-1000, -500);
  Move(p);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "roof-view-obstacle-placing");
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, p);
  QApplication::processEvents();
  EXPECT_EQ(statics::GetToteBereiche(projekt.plan)->Count(), 1);
  EXPECT_EQ(geaendert, 1);
  Viewer()->repaint();
  SaveScreenshot(page.get(), "roof-view-chimney");
}

TEST_F(DachAnsichtGui, LeavingThePagePutsADraggedObstacleBack) {
  projekt.ToterBereich(AufDach(-1000, -1000), AufDach(0, -2000), planning::kToterBereichSchornstein);
  ASSERT_NO_FATAL_FAILURE(Open());
  planning::TToteBereicheSteuerung& tote = view->Werkzeuge().ToteBereiche;
  tote.Pick(projekt.plan, 0);
  tote.Ziehen(true, view->ScalePoint(AufDach(-500, -1500)), view->ScaleFactor);
  tote.Ziehen(true, view->ScalePoint(AufDach(-500, -2500)), view->ScaleFactor);
  ASSERT_EQ(view->ToterBereichState, planning::kToterBereichPlacing);
  page->hide();
  QApplication::processEvents();
  EXPECT_EQ(view->ToterBereichState, planning::kToterBereichIdle);
  EXPECT_EQ(view->ToterBereichIndex, 0);
  ASSERT_EQ(statics::GetToteBereiche(projekt.plan)->Count(), 1);
  EXPECT_EQ(statics::GetProperty5002(statics::GetToteBereiche(projekt.plan)->At(0)).X, -1000);
}

TEST_F(DachAnsichtGui, DeleteWithoutAHandlerJustClosesTheDialog) {
  planning::TInsertToteBereichePresenter presenter;
  TInsertToteBereicheForm form(presenter, planning::InsertToteBereicheTexte(LangList()));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.btnDelete, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace planner::ui
