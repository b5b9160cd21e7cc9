// The technical drawing's module chains in a real CAD form under xvfb-run:
// hovering the left chain names it and clicking it opens the (faked) float
// edit over the click with the left distance. ROOFPLAN_SCREENSHOT_DIR, when
// set, receives a picture of the drawing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/ui/views/KonstruktionsAnsichtHost.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/model/ToteBereiche.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

// Does nothing while the variable is unset or empty, so ordinary runs write no files. Otherwise
// the directory is created when needed and the widget is saved there as a PNG.
void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// A point of the planned 30° face of the duopitch house below.
TPoint3D Auf(double x, double y) { return {x, y, 6000.0 + (y + 4000.0) * std::tan(std::numbers::pi / 6)}; }

// The constructor plans a small module field with its sheets, Open() shows the drawing with the
// fake edit attached, and PixelOf() looks for a spot where the mouse meets a named node. As
// drawing is null before Open(), each test has to call that first.
class ModulAbstandGui : public ::testing::Test {
 protected:
  ModulAbstandGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    // Starts from an empty list, whatever an earlier test in this process left in it.
    LangList().Clear();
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
    statics::SetLattenbreite(haus, 50);
    konf = konfigurationen.AddKonfiguration();
    statics::InitPlanungsListen(konf);
    statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, true);
    // Two rows of four portrait modules, with field sheets under them and a top sheet.
    TUniversalObject* modul = konf->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetLength(modul, 1700);
    TModulListe::SetWidth(modul, 1000);
    const double c = std::cos(std::numbers::pi / 6), s = 0.5;
    // The second row starts 1720 mm further down the slope: 1700 mm of module length plus a 20 mm
    // gap. In plan that is 1489.6 mm, so its y is -2489.6.
    for (double y : {-1000.0, -1000.0 - 1720 * c}) {
      TUniversalList* reihe = statics::AddModulStrang(*statics::GetModulStraenge(konf));
      // The modules are 1000 mm wide and touch each other, so a row covers x from -2000 to 2000.
      // The left edge at -2000 is what the test measures from.
      for (double x : {-2000.0, -1000.0, 0.0, 1000.0}) {
        const TPoint3D p = Auf(x, y);
        // The second point is the opposite corner, one width to the right and one length down the
        // slope. The first module runs from (-2000, -1000, 7732.1) to (-1000, -2472.2, 6882.1).
        statics::TModulKoords::AddModulKoord(*reihe, p, {p.X + 1000, p.Y - 1700 * c, p.Z - 1700 * s});
      }
    }
    TUniversalObject* feld = TQuarnBleche::NewItem(artikel);
    TQuarnBleche::SetBlechTyp(feld, btFeld);
    TQuarnBleche::SetLength(feld, 1500);
    TQuarnBleche::SetWidth(feld, 1100);
    TUniversalObject* oben = TQuarnBleche::NewItem(artikel);
    TQuarnBleche::SetBlechTyp(oben, btOben);
    TQuarnBleche::SetLength(oben, 400);
    TQuarnBleche::SetWidth(oben, 2050);
    // Places one sheet: its position belongs to the planning, while size and kind come from the
    // article it is linked to.
    auto blech = [&](const TPoint3D& p, const TUniversalObject* a) {
      TUniversalObject* b = statics::AddBlech(*statics::GetBlechList(konf));
      statics::SetBlechKoord(b, p);
      statics::SetBlechTyp(b, a);
    };
    // Four sheets of 1100 mm laid edge to edge reach from -2200 to 2200, 200 mm past the modules
    // on either side. The second sheet of each column begins 1500 mm down the slope, where the
    // first one ends.
    for (double x : {-2200.0, -1100.0, 0.0, 1100.0}) {
      blech(Auf(x, -900), feld);
      blech(Auf(x, -900 - 1500 * c), feld);
    }
    // The two top sheets adjoin as well: -2200 plus the width of 2050 gives the -150 at which the
    // next one starts.
    blech(Auf(-2200, -500), oben);
    blech(Auf(-150, -500), oben);
    // This area begins at x = 2500, clear of the modules, which end at 2000.
    statics::AddToterBereich(*statics::GetToteBereiche(konf), Auf(2500, -1500), Auf(3300, -2500), 4);
  }
  // The drawing is released while the dictionary is still filled and the German locale still set;
  // only then are those two taken back.
  ~ModulAbstandGui() override {
    drawing.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  void Open() {
    panel = std::make_unique<QWidget>();
    panel->resize(800, 600);
    materials = CreateViewMaterialLibrary();
    drawing = CreateKonstruktionsAnsichtNeu(haus, nullptr, &konfigurationen, panel.get(), materials.get(), 1);
    // The edit has to be attached before the click. It is passed as a plain pointer, and being
    // declared ahead of drawing it outlives the drawing.
    drawing->SetFloatEdit(&edit);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    drawing->UpdateView(-1);
    drawing->Interaction().ZoomAll();
    QApplication::processEvents();
    Viewer()->repaint();
    QApplication::processEvents();
  }
  QWidget* Viewer() { return panel->findChild<cad::TCADMainForm*>()->ViewWidget()->Viewer(); }
  // A viewer pixel whose pick finds the node.
  std::optional<QPoint> PixelOf(const char* name) {
    // The name is resolved once to a node, and the picks are then compared by its id. A missing
    // node ends the search at once.
    const cad::TUniversalCADObject* node = drawing->Document().Root().FindByName(name, false, false);
    if (node == nullptr) return std::nullopt;
    // The whole viewer is scanned in steps of two pixels, which needs a quarter of the picks of a
    // full scan. A pixel counts only when the node comes first in the pick list, so one where
    // something else is listed ahead of it is passed over.
    for (int y = 2; y < Viewer()->height(); y += 2)
      for (int x = 2; x < Viewer()->width(); x += 2) {
        TIntegerList ids;
        if (drawing->Interaction().PickObjectsAt(x, y, &ids) && ids.Count() > 0 && ids.GetItem(0) == node->Id())
          return QPoint(x, y);
      }
    return std::nullopt;
  }

  platform::LocaleSettings previous_;
  TProjectData project;
  TUniversalObject* haus = project.GetHausparameter();
  statics::TKonfigurationen konfigurationen;
  TUniversalObject* konf = nullptr;
  TQuarnBleche artikel;
  std::unique_ptr<QWidget> panel;
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  testing_support::FakeFloatEdit edit;
  std::unique_ptr<TKonstruktionsAnsichtNeu> drawing;
};

TEST_F(ModulAbstandGui, ClickingTheLeftChainOpensTheQuickEditWithTheLeftDistance) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SaveScreenshot(panel.get(), "technical-drawing-quarn");
  const auto pixel = PixelOf("MassketteModulabstandLinks");
  ASSERT_TRUE(pixel.has_value());

  // The hover comes before the click, so the tooltip is checked while no edit is open yet.
  QMouseEvent move(QEvent::MouseMove, QPointF(*pixel), Viewer()->mapToGlobal(QPointF(*pixel)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Viewer(), &move);
  EXPECT_EQ(QString::fromUtf8("linker Abstand"), Viewer()->toolTip());

  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, *pixel);
  QApplication::processEvents();
  EXPECT_TRUE(edit.visible);
  // An ASSERT rather than an EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(edit.exit.has_value());
  EXPECT_EQ(QuickEdit::ModulAbstand, *edit.exit);
  EXPECT_EQ(100, edit.maximum);
  cad::TPoint3DList ecken;
  statics::GetDachEckpunkte(haus, ecken);
  // The distance runs from the roof corner with index 3 to the modules' left edge, turned from
  // millimetres into metres. If that corner lay at x = -6500, the edit would have to show 4.5.
  EXPECT_NEAR((-2000 - ecken.Items()[3].X) / 1000, edit.value.AsDouble(), 1e-9);
  // The edit is centred in global coordinates, so the clicked viewer pixel is mapped before the
  // comparison.
  const QPoint global = Viewer()->mapToGlobal(*pixel);
  EXPECT_EQ(global.x(), edit.centreX);
  EXPECT_EQ(global.y(), edit.centreY);
}

}  // namespace
}  // namespace planner::views
