// The house preview in a real CAD form under xvfb-run: hovering a chain names
// it, a click opens the (faked) float edit with the chain's limits, entering
// the page's width edit highlights the width chain; the views' materials and
// the light test form. ROOFPLAN_SCREENSHOT_DIR, when set, receives pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLight.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/views/GrafikDebug.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/ui/house/HausParameterForm.h"
#include "planner/ui/views/CADFormHost.h"
#include "planner/ui/views/GrafikDebugForm.h"
#include "planner/ui/views/ViewMaterials.h"
#include "platform/Locale.h"
#include "statics/model/HausParameterList.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::views {
namespace {

void SaveScreenshot(QWidget* widget, const char* name) {
  // An unset or empty variable turns screenshots off, so ordinary runs write no files.
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  // mkpath also creates missing parent folders and accepts a folder that already exists.
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

class HausAnsichtGui : public ::testing::Test {
 protected:
  // The German locale gives the decimal comma that the tests expect, as in "8,00 m" and "0,25".
  // The previous locale is kept here for the destructor to restore.
  HausAnsichtGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    languages::FillLangList_DEU(LangList());
    // Lengths are stored in millimetres: 8000 here is the 8,00 m in the hint and the 8.0 in the
    // float edit.
    statics::SetGebaeudebreite(haus, 8000);
    statics::SetGebaeudehoehe(haus, 6000);
    statics::SetGebaeudelaenge(haus, 12000);
    statics::SetTraufueberhang(haus, 500);
    statics::SetFirstueberhang(haus, 500);
    statics::SetOrtsueberhang(haus, 500);
    statics::SetGiebelwinkel(haus, 45);
    statics::SetTraufwinkel(haus, 30);
    statics::SetDachform(haus, 3);
    statics::SetSparrenbreite(haus, 80);
  }
  // The language list and the locale are global, so both are put back for the tests that follow.
  ~HausAnsichtGui() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // The preview in a 600 x 450 panel, drawn and fitted.
  void Open() {
    panel = std::make_unique<QWidget>();
    panel->resize(600, 450);
    materials = CreateViewMaterialLibrary();
    preview = CreateHausAnsicht(haus, panel.get(), materials.get(), &edit);
    panel->show();
    // Drawing waits until the window is exposed, because the layout has given the viewer its size
    // by then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    preview->UpdateView(-1);
    // The zoom fits what has been drawn, so it has to follow UpdateView.
    preview->ZoomAll();
    // The zoom queued by CreateHausAnsicht has run by the end of this call at the latest, so the
    // repaint shows the final fit.
    QApplication::processEvents();
    Viewer()->repaint();
    QApplication::processEvents();
  }
  QWidget* Viewer() { return HostForm()->ViewWidget()->Viewer(); }
  // The form is searched by type in the widget tree, since the preview was handed over as a
  // THausAnsicht without its host.
  cad::TCADMainForm* HostForm() { return panel->findChild<cad::TCADMainForm*>(); }

  // A viewer pixel over the chain's text.
  std::optional<QPoint> PixelOf(const char* chain) {
    const cad::TUniversalCADObject* node = preview->Document().Root().FindByName(chain, false, false);
    if (node == nullptr) return std::nullopt;
    // Every third pixel is tried to keep the search short. A viewer filling the 600 x 450 panel
    // has 200 columns and 150 rows to test, at most 30000 picks; a target narrower than three
    // pixels could slip through.
    for (int y = 2; y < Viewer()->height(); y += 3)
      for (int x = 2; x < Viewer()->width(); x += 3) {
        TIntegerList ids;
        // A pick can return several objects, so it is enough that the chain is among them.
        if (preview->Interaction().PickObjectsAt(x, y, &ids) && ids.IndexOf(node->Id()) >= 0) return QPoint(x, y);
      }
    return std::nullopt;
  }

  // Members are destroyed from the bottom up: the preview goes first, while the float edit,
  // materials, panel and project it was built with still exist. Keep it last.
  platform::LocaleSettings previous_;
  TProjectData project;
  TUniversalObject* haus = project.GetHausparameter();
  std::unique_ptr<QWidget> panel;
  std::unique_ptr<cad::TGLMaterialLibrary> materials;
  testing_support::FakeFloatEdit edit;
  std::unique_ptr<THausAnsicht> preview;
};

TEST_F(HausAnsichtGui, HoverNamesAChainAndAClickOpensTheFloatEdit) {
  // An ASSERT inside Open leaves only Open; this wrapper ends the test as well, before it uses a
  // half-built preview.
  ASSERT_NO_FATAL_FAILURE(Open());
  SaveScreenshot(panel.get(), "house-preview");
  const auto pixel = PixelOf("MassketteBreite");
  ASSERT_TRUE(pixel.has_value());
  // The move as the window system hands it to the viewer (other test windows
  // on the same display may lie over this one, so the real pointer is not used).
  QMouseEvent move(QEvent::MouseMove, QPointF(*pixel), Viewer()->mapToGlobal(QPointF(*pixel)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the event before it returns, so the tooltip and cursor can be checked at
  // once.
  QApplication::sendEvent(Viewer(), &move);
  EXPECT_EQ(QString::fromUtf8("Gebäudebreite: 8,00 m"), Viewer()->toolTip());
  EXPECT_EQ(Qt::PointingHandCursor, Viewer()->cursor().shape());

  QTest::mouseClick(Viewer(), Qt::LeftButton, {}, *pixel);
  QApplication::processEvents();
  EXPECT_TRUE(edit.visible);
  // The optional must hold a value before the next line dereferences it, hence ASSERT and not
  // EXPECT.
  ASSERT_TRUE(edit.exit.has_value());
  EXPECT_EQ(QuickEdit::Breite, *edit.exit);
  // The limits are in metres like the value, not in the millimetres of the stored house data.
  EXPECT_EQ(2, edit.minimum);
  EXPECT_EQ(100, edit.maximum);
  EXPECT_DOUBLE_EQ(8.0, edit.value.AsDouble());
  // The edit must be centred on the clicked pixel in screen coordinates, not in those of the
  // viewer.
  const QPoint global = Viewer()->mapToGlobal(*pixel);
  EXPECT_EQ(global.x(), edit.centreX);
  EXPECT_EQ(global.y(), edit.centreY);
}

TEST_F(HausAnsichtGui, EnteringTheWidthEditHighlightsTheWidthChain) {
  testing_support::ScriptedMessageSink sink;
  // Captions come from the language list that the fixture filled, looked up by id.
  ui::THausParameterForm form(sink, [](int32_t id) { return GetText(id); });
  form.resize(1000, 650);
  materials = CreateViewMaterialLibrary();
  // The page must exist first, because the preview is embedded in its panel, and the page in turn
  // gets the preview in InitPage.
  preview = CreateHausAnsicht(haus, form.PreviewPanel(), materials.get(), &edit);
  form.InitPage(nullptr, haus, project.GetKonfigurationen(), preview.get());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.RefreshHaus();
  QApplication::processEvents();
  SaveScreenshot(&form, "house-page-with-preview");

  // The width chain consists of two nodes, the second with a trailing underscore; highlighting has
  // to pick both, the chain itself first.
  const cad::TUniversalCADObject* width = preview->Document().Root().FindByName("MassketteBreite", false, false);
  const cad::TUniversalCADObject* lines = preview->Document().Root().FindByName("MassketteBreite_", false, false);
  ASSERT_NE(nullptr, width);
  ASSERT_NE(nullptr, lines);
  // Focus events as the window system delivers them to the page's edits.
  auto focus = [](QWidget* edit, QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &event);
  };
  auto* editBreite = form.Control<QLineEdit>("editBreite");
  ASSERT_NE(nullptr, editBreite);
  focus(editBreite, QEvent::FocusIn);
  // This is a reference to the document's own list, so it follows later focus changes; the checks
  // after FocusOut fetch the list again.
  const TIntegerList& picked = preview->Document().Snap().Picked();
  ASSERT_EQ(2, picked.Count());
  EXPECT_EQ(width->Id(), picked.GetItem(0));
  EXPECT_EQ(lines->Id(), picked.GetItem(1));
  form.PreviewPanel()->findChild<cad::TCADMainForm*>()->ViewWidget()->Viewer()->repaint();
  SaveScreenshot(form.PreviewPanel(), "house-preview-width-marked");
  // Leaving the edit must clear the highlight, otherwise the length chain below would be added to
  // the width chain.
  focus(editBreite, QEvent::FocusOut);
  EXPECT_EQ(0, preview->Document().Snap().Picked().Count());
  focus(form.Control<QLineEdit>("editLaenge"), QEvent::FocusIn);
  const cad::TUniversalCADObject* length = preview->Document().Root().FindByName("MassketteLaenge", false, false);
  ASSERT_EQ(2, preview->Document().Snap().Picked().Count());
  EXPECT_EQ(length->Id(), preview->Document().Snap().Picked().GetItem(0));
  // The page is a local and dies before the fixture's members, so the preview is released here
  // while the panel holding its form still exists.
  preview.reset();
}

TEST_F(HausAnsichtGui, MaterialsInTheirOrderAndTheBuildingTextureByName) {
  materials = CreateViewMaterialLibrary();
  ASSERT_EQ(12, materials->Count());
  for (int i = 0; i < 12; ++i) {
    // The order matters as well as the names: material i must be entry i of kViewMaterialNames.
    EXPECT_EQ(kViewMaterialNames[static_cast<std::size_t>(i)], materials->Material(i)->Name());
    EXPECT_FALSE(materials->Material(i)->Image().Empty()) << i;
  }
  // The building texture is not preloaded; it is looked up only when the drawing asks for it.
  EXPECT_EQ(nullptr, materials->LibMaterialByName("TexGebaeude"));
  // Open replaces the library checked above with a new one, so the texture found below belongs to
  // the new drawing.
  ASSERT_NO_FATAL_FAILURE(Open());
  // The building faces found the picture among the program's resources.
  const auto* body = preview->Document().Root().FindByName("Hauskoerper", false, false);
  ASSERT_NE(nullptr, body);
  // One textured entity is enough, since not every part of the body has to carry the picture.
  bool textured = false;
  for (std::int32_t i = 0; i < body->Entities()->Count(); ++i)
    textured = textured || body->Entities()->GetEntity(i)->TextureMaterial() != nullptr;
  EXPECT_TRUE(textured);
}

TEST_F(HausAnsichtGui, LightTestFormShowsTheHouseLight) {
  ASSERT_NO_FATAL_FAILURE(Open());
  TGrafikDebugPresenter& presenter = preview->LightDebugForm();
  presenter.Show();
  // The form copies the presenter's values in its constructor; later changes in the presenter
  // appear only after another ShowValues.
  TGrafikDebugForm form(presenter);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  SaveScreenshot(&form, "light-test-form");
  const auto& g = form.GroupOf(0);
  EXPECT_TRUE(g.box->isEnabled());
  // The house has one light here, so the second group is built and titled but stays disabled.
  EXPECT_FALSE(form.GroupOf(1).box->isEnabled());
  EXPECT_EQ(QString("Licht 2"), form.GroupOf(1).box->title());
  const int expected[] = {50, 0, 0, 100, 0};  // cut-off, exponent, linear, constant, quadratic
  for (int b = 0; b < 5; ++b) EXPECT_EQ(expected[b], g.bars[static_cast<std::size_t>(b)]->value()) << b;
  EXPECT_TRUE(g.enabled->isChecked());
  // Setting the bar from code emits valueChanged like a drag would. Bar 2 is the linear
  // attenuation in hundredths, so 25 becomes 0.25 in the light, and ShowValues writes "0,25"
  // beside the bar.
  g.bars[2]->setValue(25);
  EXPECT_EQ(QString("0,25"), g.texts[2]->text());
  EXPECT_FLOAT_EQ(0.25f, presenter.Light(0)->Values().LinearAttenuation);
}

}  // namespace
}  // namespace planner::views
