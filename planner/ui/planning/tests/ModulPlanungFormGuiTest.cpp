// The module planning page end to end on a Pendix gable roof under xvfb-run:
// a field of 3 x 2 modules placed with one click, a module deleted with the
// Del key, then undo. ROOFPLAN_SCREENSHOT_DIR, when set, receives pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/ResLang.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/core/shell/Dictionary.h"
#include "planner/ui/planning/ModulPlanungForm.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "testing/RecordingKonstruktionsSchritte.h"

namespace planner::ui {
namespace {

using cad::TPoint3D;
using planning::testing::Dach;
using planning::testing::TestProjekt;

void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

class ModulPlanungFormGui : public ::testing::Test {
 protected:
  ModulPlanungFormGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    projekt.Modultyp(1650, 1000);
    materials = planner::views::CreateViewMaterialLibrary();
    TModulPlanungForm::Eingabe e;
    e.haus = projekt.haus;
    e.plan = projekt.plan;
    e.linie = 0;
    e.meldungen = &projekt.meldungen;
    e.texte = &projekt.texte;
    e.materialien = materials.get();
    e.planen = [this](TUniversalObject* plan) {
      testing_support::RecordingKonstruktionsSchritte schritte;
      planning::TPlanungsKette(schritte, projekt.Dienste()).PlaneModulfelder(plan, projekt.haus, 0);
    };
    e.konstruieren = [](TUniversalObject*) {};
    page = std::make_unique<TModulPlanungForm>(std::move(e));
    page->resize(900, 560);
  }
  ~ModulPlanungFormGui() override {
    page.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  QWidget* Viewer() { return page->CadForm()->ViewWidget()->Viewer(); }
  TPoint3D AufDach(double x, double y) const { return {x, y, 6000 + std::tan(planning::testing::Rad(30)) * y}; }
  QPoint Pixel(double x, double y) {
    cad::TScreenPoint s;
    planning::TDachAnsicht* view = page->DachAnsicht();
    EXPECT_TRUE(view->View().WorldToScreen(view->ScalePoint(AufDach(x, y)), nullptr, s));
    return {s.X, s.Y};
  }
  void Move(const QPoint& pixel) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Viewer()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewer(), &move);
  }
  std::vector<bool> Geloescht() {
    std::vector<bool> flags;
    for (int32_t r = 0; r < projekt.AnzahlReihen(); ++r) {
      for (int32_t i = 0; i < projekt.Reihe(r)->Count(); ++i) flags.push_back(statics::GetProperty5066(projekt.ModulIn(r, i)));
    }
    return flags;
  }

  platform::LocaleSettings previous_;
  TestProjekt projekt{Dach{}};
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  std::unique_ptr<TModulPlanungForm> page;
};

TEST_F(ModulPlanungFormGui, PlaceAFieldDeleteAModuleAndUndo) {
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  page->Presenter().RefreshPlanung();
  EXPECT_FALSE(page->actUndo->isVisible());

  page->PlatziereFeld(3088, 3319);
  EXPECT_TRUE(page->actUndo->isVisible() || page->Presenter().Undo().Count() == 1);
  const QPoint ecke = Pixel(-4000, -1000);
  Move(ecke);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, ecke);
  QTest::qWait(50);
  ASSERT_EQ(Geloescht(), std::vector<bool>(6, false));
  EXPECT_TRUE(page->actUndo->isVisible());
  EXPECT_EQ(page->actUndo->toolTip(), QString::fromUtf8("Undo: Module einfügen"));

  // Pick the second module of the first row and delete it with Del.
  const TPoint3D m = statics::GetKoordP1(projekt.ModulIn(0, 1));
  const QPoint modul = Pixel(m.X + 500, m.Y - 800);
  Move(modul);
  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, modul);
  QApplication::processEvents();
  ASSERT_EQ(page->DachAnsicht()->Selection.Count(), 1);
  EXPECT_TRUE(page->btnDelete->isEnabled());
  page->actDeleteSelectedModul->trigger();
  QApplication::processEvents();
  const std::vector<bool> flags = Geloescht();
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  EXPECT_EQ(projekt.AnzahlReihen(), 3) << "the middle module split its row";
  Viewer()->repaint();
  SaveScreenshot(page.get(), "module-planning-page");

  // Undo goes back to before the placement: deleting took no snapshot.
  page->actUndo->trigger();
  QApplication::processEvents();
  EXPECT_EQ(projekt.AnzahlReihen(), 0);
  EXPECT_EQ(planning::GetModulFelder(projekt.plan)->Count(), 0);
  EXPECT_FALSE(page->actUndo->isVisible());
}

}  // namespace
}  // namespace planner::ui
