// The CAD form and its view widget under a real X server (xvfb-run): the form
// as the planner's views create it, click and Ctrl-click picking on the
// viewer, the zoom buttons, and a frame read back from the viewer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADText.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADPicture.h"
#include "cad/view/ui/CADViewWidget.h"

namespace cad {
namespace {

class CADForm : public ::testing::Test {
 protected:
  std::unique_ptr<TCADMainForm> form = std::make_unique<TCADMainForm>();

  void Show(bool bars, std::int32_t buttons) {
    form->CreateDocument(bars, buttons);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  TCAD_Document& Doc() { return *form->Document(); }
  TCAD_View& View() { return form->ViewWidget()->View(); }
  QWidget* Viewer() { return form->ViewWidget()->Viewer(); }

  // A vertical unlit line of colour 1 in its own group; the entity group's id.
  std::int32_t AddVertical(const char* name, double x) {
    Doc().CurrentModel()->Children()->AddGroup(name);
    Doc().CurrentColor = 1;
    Doc().CurrentEntityGroup()->Entities()->AddLine(3, false, 1.0, ZAxis3D, 0.0, {x, -20, 0}, {x, 20, 0})
        ->SetLighting(false);
    return Doc().CurrentEntityGroup()->Id();
  }
  QPoint ScreenOf(const TPoint3D& p) {
    TScreenPoint s;
    EXPECT_TRUE(View().WorldToScreen(p, nullptr, s));
    return {s.X, s.Y};
  }
};

// As the planner's views create it: default tables, the line type "Solid",
// a white background, neither scroll bars nor zoom buttons.
TEST_F(CADForm, CreateDocumentWithoutBarsAndButtons) {
  EXPECT_EQ(nullptr, form->Document());
  ASSERT_NO_FATAL_FAILURE(Show(false, 0));
  EXPECT_EQ(QStringLiteral("CADMainForm"), form->objectName());
  EXPECT_EQ(QStringLiteral("Drafta"), form->windowTitle());
  EXPECT_EQ(QSize(589, 313), form->size());
  ASSERT_NE(nullptr, form->findChild<QWidget*>(QStringLiteral("CADViewPanel")));
  ASSERT_NE(nullptr, form->Document());
  EXPECT_EQ("0", Doc().CurrentLayer()->Name());
  ASSERT_NE(nullptr, Doc().GetCurrentLineType());
  EXPECT_EQ("Solid", Doc().GetCurrentLineType()->Name());
  EXPECT_NE(nullptr, Doc().Root().FindByName("Standard", false, false));
  EXPECT_EQ(0xFFFFFFu, View().ClientAreaColor());
  EXPECT_FALSE(form->ViewWidget()->BottomPanel()->isVisible());
  EXPECT_FALSE(form->ViewWidget()->RightPanel()->isVisible());
  for (const TZoomButtonInfo& info : kZoomButtons) EXPECT_FALSE(form->ViewWidget()->Button(info.Bit)->isVisible());
  EXPECT_EQ(form->CADViewPanel()->size(), Viewer()->size());
}

TEST_F(CADForm, AFormWithoutDocumentIsFreedQuietly) {
  EXPECT_EQ(nullptr, form->Document());
  EXPECT_EQ(nullptr, form->ViewWidget()) << "no view is made before a document";
  QPointer<QWidget> panel = form->CADViewPanel();
  ASSERT_FALSE(panel.isNull());
  form.reset();
  EXPECT_TRUE(panel.isNull()) << "the form takes its panel with it";
}

// Clicking the viewer picks the group under the mouse; Ctrl toggles.
TEST_F(CADForm, ClickAndCtrlClickPick) {
  ASSERT_NO_FATAL_FAILURE(Show(false, 0));
  const std::int32_t a = AddVertical("A", -20);
  const std::int32_t b = AddVertical("B", 20);
  form->Interaction()->ZoomAll();
  Doc().Snap().SetPickMode(1);
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::NoModifier, ScreenOf({-20, 0, 0}));
  ASSERT_EQ(1, Doc().Snap().Picked().Count());
  EXPECT_EQ(a, Doc().Snap().Picked().GetItem(0));
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::ControlModifier, ScreenOf({20, 0, 0}));
  ASSERT_EQ(2, Doc().Snap().Picked().Count());
  EXPECT_TRUE(Doc().Snap().IsPicked(b));
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::ControlModifier, ScreenOf({-20, 0, 0}));
  ASSERT_EQ(1, Doc().Snap().Picked().Count());
  EXPECT_EQ(b, Doc().Snap().Picked().GetItem(0));
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::NoModifier, ScreenOf({0, 0, 0}));
  EXPECT_EQ(0, Doc().Snap().Picked().Count());
}

// The zoom buttons with their hints: larger, smaller, window by two clicks, all.
TEST_F(CADForm, ZoomButtons) {
  ASSERT_NO_FATAL_FAILURE(Show(true, kAllZoomButtons));
  AddVertical("A", -20);
  AddVertical("B", 20);
  TCADViewWidget& w = *form->ViewWidget();
  EXPECT_EQ(QStringLiteral("Zoom Alles"), w.Button(kZoomAllButton)->toolTip());
  EXPECT_EQ(QStringLiteral("Komplette Zeichnung anzeigen"), w.Button(kZoomAllButton)->statusTip());
  EXPECT_EQ(QStringLiteral("Zoom größer"), w.Button(kZoomInButton)->toolTip());
  EXPECT_EQ(QStringLiteral("Zoom Ankerplatte"), w.Button(kZoomSpecialButton)->toolTip());
  EXPECT_TRUE(w.Button(kZoomAllButton)->isVisible());
  EXPECT_EQ(15 * 8, w.Button(kZoomSpecialButton)->x());

  QTest::mouseClick(w.Button(kZoomAllButton), Qt::LeftButton);
  const float all = View().Camera().SceneScale();
  QTest::mouseClick(w.Button(kZoomInButton), Qt::LeftButton);
  EXPECT_FLOAT_EQ(all * 1.25f, View().Camera().SceneScale());
  QTest::mouseClick(w.Button(kZoomOutButton), Qt::LeftButton);
  EXPECT_FLOAT_EQ(all, View().Camera().SceneScale());
  QTest::mouseClick(w.Button(kZoomPreviousButton), Qt::LeftButton);
  EXPECT_FLOAT_EQ(all * 1.25f, View().Camera().SceneScale());

  QTest::mouseClick(w.Button(kZoomWindowButton), Qt::LeftButton);
  EXPECT_TRUE(w.Button(kZoomWindowButton)->isChecked());
  const QPoint c = ScreenOf({0, 0, 0});
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::NoModifier, c - QPoint(40, 20));
  QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::NoModifier, c + QPoint(40, 20));
  EXPECT_FALSE(w.Button(kZoomWindowButton)->isChecked());
  EXPECT_GT(View().Camera().SceneScale(), all * 1.25f);
  QTest::mouseClick(w.Button(kZoomAllButton), Qt::LeftButton);
  EXPECT_NEAR(all, View().Camera().SceneScale(), 1e-6f * all);
}

// A frame read back from the viewer: the picked line red, the other grey.
TEST_F(CADForm, TheViewerShowsTheDrawing) {
  ASSERT_NO_FATAL_FAILURE(Show(false, 0));
  AddVertical("A", -20);
  const std::int32_t b = AddVertical("B", 20);
  form->Interaction()->ZoomAll();
  Doc().Snap().Picked().Add(b);
  const QImage frame = static_cast<QOpenGLWidget*>(Viewer())->grabFramebuffer();
  ASSERT_FALSE(frame.isNull());
  const QPoint pa = ScreenOf({-20, 0, 0});
  const QPoint pb = ScreenOf({20, 0, 0});
  EXPECT_EQ(QColor(192, 192, 192), frame.pixelColor(pa));
  EXPECT_EQ(QColor(255, 0, 0), frame.pixelColor(pb));
  EXPECT_EQ(QColor(255, 255, 255), frame.pixelColor((pa + pb) / 2));
}

// The pan button shows the hand over the viewer; keys reach the view's
// listener; a scroll bar moved by the user moves the camera.
TEST_F(CADForm, CursorKeysAndScrollBars) {
  ASSERT_NO_FATAL_FAILURE(Show(true, kAllZoomButtons));
  AddVertical("A", -200);
  AddVertical("B", 200);
  TCADViewWidget& w = *form->ViewWidget();
  QTest::mouseClick(w.Button(kPanButton), Qt::LeftButton);
  EXPECT_EQ(Qt::PointingHandCursor, Viewer()->cursor().shape());
  QTest::mouseClick(w.Button(kPanButton), Qt::LeftButton);
  EXPECT_EQ(Qt::ArrowCursor, Viewer()->cursor().shape());

  std::vector<std::pair<int, std::int32_t>> keys;
  View().OnKeyDown = [&keys](std::int32_t key, std::int32_t shift) { keys.emplace_back(key, shift); };
  Viewer()->setFocus();
  QTest::keyClick(Viewer(), Qt::Key_Escape);
  QTest::keyClick(Viewer(), Qt::Key_A, Qt::ControlModifier);
  const std::vector<std::pair<int, std::int32_t>> expected{
      {Qt::Key_Escape, 0}, {Qt::Key_Control, kShiftCtrl}, {Qt::Key_A, kShiftCtrl}};
  EXPECT_EQ(expected, keys);

  form->Interaction()->ZoomAll();
  View().ZoomIn();
  View().ZoomIn();
  View().UpdateScrollBars();
  ASSERT_TRUE(w.HorizontalBar()->isVisible());
  const float x = View().Camera().Position().X;
  w.HorizontalBar()->setValue(w.HorizontalBar()->value() + 100);
  EXPECT_GT(View().Camera().Position().X, x);
}

// The report's picture of a shown document: drawn offscreen at 300 dpi while
// the viewer keeps drawing in its own context.
TEST_F(CADForm, PictureOfTheShownDocumentAtThreeHundredDpi) {
  ASSERT_NO_FATAL_FAILURE(Show(false, 0));
  AddVertical("A", 0);
  form->Interaction()->ZoomAll();
  ASSERT_FALSE(static_cast<QOpenGLWidget*>(Viewer())->grabFramebuffer().isNull());
  const QImage picture = RenderDocumentPicture(Doc(), QSize(120, 200), 1.0);
  ASSERT_EQ(QSize(120, 200), picture.size());
  EXPECT_EQ(11811, picture.dotsPerMeterX());
  EXPECT_EQ(QColor(255, 0, 0), picture.pixelColor(60, 100));
  EXPECT_EQ(QColor(255, 255, 255), picture.pixelColor(20, 100));
  const QImage frame = static_cast<QOpenGLWidget*>(Viewer())->grabFramebuffer();
  EXPECT_EQ(QColor(255, 0, 0), frame.pixelColor(ScreenOf({0, 0, 0})));
}

// The viewer's glyph lists are deleted in its own context: when the view lets
// the context go, and when Qt replaces the context as the view panel moves
// into another window; the text binds a new set at its next frame.
TEST_F(CADForm, GlyphListsGoWithTheViewersContext) {
  ASSERT_NO_FATAL_FAILURE(Show(false, 0));
  Doc().CurrentModel()->Children()->AddGroup("T");
  Doc().CurrentColor = 7;
  TText_* text = Doc().CurrentEntityGroup()->Entities()->AddText(1, false, 1.0, ZAxis3D, 0.0, 0.0, {0, 0, 0}, {0, 0, 0},
                                                                  "HH", "", 10.0, 1.0, 0.0, 0, 0, 0);
  auto* viewer = static_cast<QOpenGLWidget*>(Viewer());
  ASSERT_FALSE(viewer->grabFramebuffer().isNull());
  ASSERT_NE(nullptr, text->FontEntry());
  EXPECT_EQ(1, Doc().FontManager().EntryCount());

  View().ReleaseGlResources();
  EXPECT_EQ(0, Doc().FontManager().EntryCount());
  EXPECT_EQ(nullptr, text->FontEntry());
  ASSERT_FALSE(viewer->grabFramebuffer().isNull());
  ASSERT_NE(nullptr, text->FontEntry());

  int released = 0;
  auto release = View().OnReleaseGl;
  View().OnReleaseGl = [&released, release](GlApi& gl) {
    ++released;
    release(gl);
  };
  QWidget other;
  TCADViewWidget* panel = form->ViewWidget();
  panel->setParent(&other);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  EXPECT_EQ(1, released) << "the old context's lists went with it";
  ASSERT_FALSE(viewer->grabFramebuffer().isNull());
  EXPECT_NE(nullptr, text->FontEntry());
  View().OnReleaseGl = release;
  panel->setParent(form->CADViewPanel());
  form->CADViewPanel()->layout()->addWidget(panel);
}

// Four-fold multisampling asked for after the form was made, before it is
// shown (as the planner's views do): the edges of a slanted red line blend
// into the white ground; without it every pixel is either red or white.
TEST(CADFormAntiAliasing, AskedBeforeTheFirstShowItSmoothsEdges) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    TCADMainForm form;
    form.CreateDocument(false, 0);
    TCAD_View& view = form.ViewWidget()->View();
    view.SetAntiAliasing(smooth);
    form.resize(300, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TCAD_Document& doc = *form.Document();
    doc.CurrentModel()->Children()->AddGroup("Schraeg");
    doc.CurrentColor = 1;
    doc.CurrentEntityGroup()->Entities()->AddLine(3, false, 1.0, ZAxis3D, 0.0, {-20, -7, 0}, {20, 9, 0})
        ->SetLighting(false);
    form.Interaction()->ZoomAll();
    const QImage frame = static_cast<QOpenGLWidget*>(form.ViewWidget()->Viewer())->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    int red = 0, blended = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        const QColor c = frame.pixelColor(x, y);
        if (c == QColor(255, 0, 0)) {
          ++red;
        } else if (c != QColor(255, 255, 255) && c.red() == 255 && c.green() == c.blue()) {
          ++blended;  // between red and white
        }
      }
    EXPECT_GT(red, 0);
    if (smooth) {
      EXPECT_GT(blended, 20);
    } else {
      EXPECT_EQ(blended, 0);
    }
  }
}

}  // namespace
}  // namespace cad
