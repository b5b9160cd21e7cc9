// The technical construction drawing in a real CAD form under xvfb-run:
// hovering a clamp names it "Halter". ROOFPLAN_SCREENSHOT_DIR, when set,
// receives a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

#include "cad/core/CADDocument.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/ui/views/KonstruktionsAnsichtHost.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::views {
namespace {

// The constructor builds the model, Open() puts a drawing of it on screen, and PixelOf() turns a
// model point into a viewer pixel the mouse can be sent to. A test must call Open() before
// PixelOf() or Viewer(), because panel, materials and view stay null until then.
class KonstruktionsAnsichtGui : public ::testing::Test {
 protected:
  // previous_ is the first member, so the German locale is already active while the project and
  // the configurations are constructed. The house sizes are millimetres and the angles degrees.
  KonstruktionsAnsichtGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    languages::FillLangList_DEU(LangList());
    statics::SetGebaeudebreite(haus, 8000);
    statics::SetGebaeudehoehe(haus, 6000);
    statics::SetGebaeudelaenge(haus, 12000);
    statics::SetTraufueberhang(haus, 500);
    statics::SetFirstueberhang(haus, 500);
    statics::SetOrtsueberhang(haus, 500);
    statics::SetGiebelwinkel(haus, 45);
    statics::SetTraufwinkel(haus, 30);
    statics::SetDachform(haus, 3);
    statics::SetUnterkonstruktion(haus, 1);
    konf = konfigurationen.AddKonfiguration();
    statics::InitPlanungsListen(konf);
    statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, true);
    TUniversalObject* modul = konf->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetHeight(modul, 35);
    // Two rails up the slope with clamps every 1.7 m.
    const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
    for (double x : {-2000.0, 2000.0}) {
      TUniversalObject* rail = statics::AddStrang(statics::GetSchienen(konf), {x, -3500, 2200}, {x, -3500 + 3400 * c, 2200 + 3400 * s});
      // m runs along the slope, so it is split into a horizontal and a vertical share. For m =
      // 1700 that adds 1472.2 to y and 850 to z, giving a clamp at y = -2027.8, z = 3050.
      for (double m : {0.0, 1700.0, 3400.0})
        statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(rail), {x, -3500 + m * c, 2200 + m * s});
    }
  }
  // The language list and the locale outlive the fixture, so both are put back here for the tests
  // that follow in the same process.
  ~KonstruktionsAnsichtGui() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // The ASSERT in here leaves only this function, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Open() {
    panel = std::make_unique<QWidget>();
    panel->resize(700, 500);
    materials = CreateViewMaterialLibrary();
    view = CreateKonstruktionsAnsichtNeu(haus, nullptr, &konfigurationen, panel.get(), materials.get(), 0);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    view->UpdateView(-1);
    view->ShowGroup("HalterMarkierungen", false);  // as the construction page keeps them
    view->Interaction().ZoomAll();
    QApplication::processEvents();
    // repaint() paints at once instead of queueing a paint event, so the picks that follow meet a
    // viewer that has been drawn.
    Viewer()->repaint();
    QApplication::processEvents();
  }
  QWidget* Viewer() { return panel->findChild<cad::TCADMainForm*>()->ViewWidget()->Viewer(); }

  // A viewer pixel near the point (mm) whose pick finds an entity group of that name.
  std::optional<QPoint> PixelOf(const char* name, const cad::TPoint3D& mm) {
    // The point takes the same route as the drawn geometry: millimetres to view units, then
    // through the view matrix, then to the screen.
    const cad::TPoint3D world = cad::MatrixTransformPoint(view->View().GetViewMatrix(), view->ScalePoint(mm));
    const cad::TAffineVector screen = view->View().Buffer().WorldToScreen(
        cad::TAffineVector{static_cast<float>(world.X), static_cast<float>(world.Y), static_cast<float>(world.Z)});
    const int cx = static_cast<int>(std::lround(screen.X));
    // Screen y counts from the bottom and Qt from the top. In a buffer 500 high, screen y 0
    // becomes row 499.
    const int cy = view->View().Buffer().Height() - 1 - static_cast<int>(std::lround(screen.Y));
    // Searches 17 by 17 pixels around the projected point, since rounding or a thin outline can
    // make the exact pixel miss. The scan runs from the top left, so the result is the first hit
    // and not necessarily the nearest one.
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        TIntegerList ids;
        if (!view->Interaction().PickObjectsAt(cx + dx, cy + dy, &ids)) continue;
        // The named group may stand anywhere in the pick list, as other objects can lie under the
        // same pixel.
        for (std::int32_t i = 0; i < ids.Count(); ++i)
          if (const cad::TUniversalCADObject* node = view->Document().FindObjectById(ids.GetItem(i)))
            if (node->Name == name) return QPoint(cx + dx, cy + dy);
      }
    return std::nullopt;
  }

  platform::LocaleSettings previous_;
  TProjectData project;
  // Points into project, so it has to be declared after it.
  TUniversalObject* haus = project.GetHausparameter();
  statics::TKonfigurationen konfigurationen;
  TUniversalObject* konf;
  // Members are destroyed in reverse order: the view goes first, then the materials and the panel
  // whose raw pointers it was given.
  std::unique_ptr<QWidget> panel;
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  std::unique_ptr<TKonstruktionsAnsichtNeu> view;
};

TEST_F(KonstruktionsAnsichtGui, HoveringAClampShowsHalter) {
  ASSERT_NO_FATAL_FAILURE(Open());
  if (const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    panel->grab().save(QString::fromLocal8Bit(dir) + "/technical-drawing.png");
  }
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  // This is the middle clamp of the right-hand rail, computed with the same formula as in the
  // constructor.
  const auto pixel = PixelOf("Halter", {2000, -3500 + 1700 * c, 2200 + 1700 * s});
  ASSERT_TRUE(pixel.has_value());
  // A move with no button pressed is a plain hover. sendEvent() delivers it synchronously, so
  // tooltip and cursor can be checked right after it.
  QMouseEvent move(QEvent::MouseMove, QPointF(*pixel), Viewer()->mapToGlobal(QPointF(*pixel)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Viewer(), &move);
  EXPECT_EQ(QString("Halter"), Viewer()->toolTip());
  EXPECT_EQ(Qt::PointingHandCursor, Viewer()->cursor().shape());

  // Over empty paper the hint goes away.
  QMouseEvent away(QEvent::MouseMove, QPointF(3, 3), Viewer()->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Viewer(), &away);
  EXPECT_EQ(Qt::ArrowCursor, Viewer()->cursor().shape());
}

}  // namespace
}  // namespace planner::views
