// The view without a widget: update bracket, layout of buttons and scroll
// bars, projection, zooms, rotation, pan tracking and the scroll handler.
// Frames go to a recording GL; sizes are worked out by hand from the camera:
// orthogonal, focal length 1, so the larger viewer side spans 100 / SceneScale units.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/scene/RecordingGl.h"
#include "cad/view/CAD_View.h"

namespace cad {
namespace {

class ViewTest : public ::testing::Test {
 protected:
  RecordingGl gl;
  TCAD_View view{gl, 400, 300};
  TCAD_ViewDimensions box;  // what OnGetDimensions reports, in world coordinates

  ViewTest() {
    SetBox(-10, -10, 10, 10);
    view.OnGetDimensions = [this](bool inViewSpace, TCAD_ViewDimensions& dims) {
      if (!inViewSpace) {
        dims.Assign(box);
        return;
      }
      TPointList corners;
      ViewBoxCorners(box, corners);
      TPoint3D lo{1e300, 1e300, 1e300};
      TPoint3D hi{-1e300, -1e300, -1e300};
      for (const TPoint3D& c : corners) {
        const TPoint3D p = TransformPoint(c, view.GetViewMatrix());
        MinPoint3D(lo, p);
        MaxPoint3D(hi, p);
      }
      dims.SetBounds(hi.X, hi.Y, hi.Z, lo.X, lo.Y, lo.Z);
    };
  }

  void SetBox(double x0, double y0, double x1, double y1) { box.SetBounds(x1, y1, 0, x0, y0, 0); }
};

// Nested updates repaint once, when the outermost bracket closes; an
// unmatched EndUpdate is ignored.
TEST_F(ViewTest, UpdateBracketInvalidatesOnceAtTheOutermostEnd) {
  const std::int32_t before = view.InvalidateCount();
  view.BeginUpdate();
  view.BeginUpdate();
  view.EndUpdate();
  EXPECT_TRUE(view.PaintLock());
  EXPECT_EQ(before, view.InvalidateCount());
  EXPECT_FALSE(view.Paint());
  EXPECT_EQ(0u, gl.Count("Clear"));
  view.EndUpdate();
  EXPECT_FALSE(view.PaintLock());
  EXPECT_EQ(before + 1, view.InvalidateCount());
  EXPECT_EQ(0, view.Buffer().UpdateCount());
  view.EndUpdate();
  EXPECT_EQ(before + 1, view.InvalidateCount());
  EXPECT_FALSE(view.PaintLock());
  EXPECT_TRUE(view.Paint());
  EXPECT_EQ(1u, gl.Count("Clear"));
}

// Visible buttons sit side by side 15 pixels apart; the horizontal bar starts
// at (visible buttons + 1) x 19.
TEST_F(ViewTest, ZoomButtonsAndScrollBarLaidOutByTheVisibleSet) {
  struct Case {
    std::int32_t bits;
    std::vector<std::pair<int, int>> lefts;  // button index, left edge
    std::size_t shown;
    int barLeft;
  };
  const Case cases[] = {
      {1 + 4 + 256, {{0, 0}, {2, 15}, {8, 30}}, 3, 76},
      {kAllZoomButtons, {{0, 0}, {1, 15}, {4, 60}, {8, 120}}, 9, 190},
      {kRotateButton, {{6, 0}}, 1, 38},
      {0, {}, 0, 19},
  };
  for (const Case& c : cases) {
    view.SetVisibleZoomButtons(c.bits);
    EXPECT_EQ(c.bits, view.GetVisibleZoomButtons());
    for (auto [index, left] : c.lefts) {
      EXPECT_TRUE(view.Layout().ButtonVisible[static_cast<std::size_t>(index)]) << c.bits;
      EXPECT_EQ(left, view.Layout().ButtonLeft[static_cast<std::size_t>(index)]) << c.bits << " button " << index;
    }
    std::size_t shown = 0;
    for (bool v : view.Layout().ButtonVisible) shown += v ? 1 : 0;
    EXPECT_EQ(c.shown, shown) << c.bits;
    EXPECT_EQ(c.barLeft, view.Layout().HorzBarLeft) << c.bits;
    EXPECT_EQ(400 - 17 - c.barLeft, view.Layout().HorzBarWidth) << c.bits;
  }
}

TEST_F(ViewTest, NoButtonsAndNoScrollBarsHideTheBottomPanel) {
  view.SetVisibleZoomButtons(0);
  EXPECT_TRUE(view.Layout().BottomPanelVisible);
  view.SetScrollsVisible(false);
  EXPECT_FALSE(view.Layout().BottomPanelVisible);
  EXPECT_FALSE(view.Layout().RightPanelVisible);
  EXPECT_EQ(400, view.ViewerWidth());
  EXPECT_EQ(300, view.ViewerHeight());
  view.SetVisibleZoomButtons(kZoomAllButton);
  EXPECT_TRUE(view.Layout().BottomPanelVisible);
  EXPECT_EQ(283, view.ViewerHeight());
}

// The viewer is 383 x 283 pixels with both bars: 3.83 pixels per unit at scale 1.
TEST_F(ViewTest, ScrollBarsHideForADrawingInsideTheMiddleEightyPercent) {
  SetBox(-10, -10, 10, 10);  // 77 x 77 pixels about the centre
  view.UpdateScrollBars();
  EXPECT_FALSE(view.Layout().HorzBarVisible);
  EXPECT_FALSE(view.Layout().VertBarVisible);
  EXPECT_FALSE(view.Layout().RightPanelVisible);
  EXPECT_EQ(400, view.ViewerWidth());

  // Reaching beyond 90 % of the width shows the horizontal bar only. The
  // viewer is 400 wide now: 4 pixels per unit, centre 200; X from -10 to 45
  // projects to 160 .. 380, beyond 0.9 x 400.
  SetBox(-10, -10, 45, 10);
  view.UpdateScrollBars();
  EXPECT_TRUE(view.Layout().HorzBarVisible);
  EXPECT_FALSE(view.Layout().VertBarVisible);
  // 1000 - trunc(1000 / (380 - 160) x (380 - 200)) = 1000 - 818
  EXPECT_EQ(182, view.Layout().HorzPosition);

  SetBox(-60, -60, 60, 60);
  view.UpdateScrollBars();
  EXPECT_TRUE(view.Layout().HorzBarVisible);
  EXPECT_TRUE(view.Layout().VertBarVisible);
  // Symmetric about the centre: the middle, up to the half pixel of an odd viewer height.
  EXPECT_EQ(500, view.Layout().HorzPosition);
  EXPECT_NEAR(500, view.Layout().VertPosition, 1);
}

TEST_F(ViewTest, WorldToScreenCountsFromTheTopLeft) {
  view.SetScrollsVisible(false);
  view.SetVisibleZoomButtons(0);  // 400 x 300: 4 pixels per unit, centre (200, 150)
  struct Case {
    TPoint3D world;
    TScreenPoint screen;
  };
  const Case cases[] = {{{0, 0, 0}, {200, 150}}, {{10, 0, 0}, {240, 150}}, {{0, 10, 0}, {200, 110}},
                        {{-50, -37.5, 0}, {0, 300}}};
  for (const Case& c : cases) {
    TScreenPoint s;
    ASSERT_TRUE(view.WorldToScreen(c.world, nullptr, s));
    EXPECT_EQ(c.screen, s) << c.world.X << "," << c.world.Y;
  }
  const TPoint3D back = view.ScreenToWorld({240, 110});
  EXPECT_NEAR(10.0, back.X, 1e-4);
  EXPECT_NEAR(10.0, back.Y, 1e-4);
}

// The ray through a screen point meets the plane Z = z under that point (orthogonal camera).
TEST_F(ViewTest, ScreenRayMeetsAPlane) {
  view.SetScrollsVisible(false);
  view.SetVisibleZoomButtons(0);
  for (double z : {0.0, 25.0, -40.0}) {
    TPoint3D hit;
    ASSERT_TRUE(view.ScreenRayIntersectPlane({240, 110}, z, hit)) << z;
    EXPECT_NEAR(10.0, hit.X, 1e-3);
    EXPECT_NEAR(10.0, hit.Y, 1e-3);
    EXPECT_NEAR(z, hit.Z, 1e-3);
  }
}

// A point without a place on the screen answers false; the camera stays
// where it is (no saved view is taken back) and the output is untouched.
TEST_F(ViewTest, FailedWorldToScreenLeavesTheCamera) {
  view.ZoomByFactor(2);
  view.ZoomByFactor(2);
  const std::int32_t views = view.Camera().ViewMemory().Count();
  const float scale = view.Camera().SceneScale();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const TPoint3D& p : {TPoint3D{nan, 0, 0}, TPoint3D{1e300, 0, 0}, TPoint3D{0, -1e12, 0}}) {
    TScreenPoint s{7, 8};
    EXPECT_FALSE(view.WorldToScreen(p, nullptr, s)) << p.X << "," << p.Y;
    EXPECT_EQ((TScreenPoint{7, 8}), s);
    EXPECT_EQ((TScreenPoint{kSearchMaxStart, kSearchMaxStart}), view.WorldToScreen(p, nullptr));
  }
  EXPECT_EQ(views, view.Camera().ViewMemory().Count());
  EXPECT_EQ(scale, view.Camera().SceneScale());
}

TEST_F(ViewTest, ZoomInThenOutRestoresTheScaleAndSavesTwoViews) {
  view.Camera().SetSceneScale(0.7f);
  const std::int32_t views = view.Camera().ViewMemory().Count();
  int cancels = 0;
  view.OnCancelMode = [&cancels]() { ++cancels; };
  view.ZoomIn();
  EXPECT_FLOAT_EQ(0.875f, view.Camera().SceneScale());
  view.ZoomOut();
  EXPECT_FLOAT_EQ(0.7f, view.Camera().SceneScale());
  EXPECT_EQ(views + 2, view.Camera().ViewMemory().Count());
  EXPECT_EQ(2, cancels);
  // Zoom previous takes the newest saved view back (the scale before ZoomOut).
  view.ZoomPrevious();
  EXPECT_FLOAT_EQ(0.875f, view.Camera().SceneScale());
  EXPECT_EQ(views + 1, view.Camera().ViewMemory().Count());
}

// Zoom extents fits the box's larger relative side with 5 % margin and puts
// the camera above the box's middle.
TEST_F(ViewTest, ZoomExtentsFitsTheDrawing) {
  struct Case {
    double x0, y0, x1, y1;
    float scale;  // FitZoomPercent x 0.95 for the 383 x 283 viewer
  };
  const Case cases[] = {
      {0, 0, 200, 100, 100.0f / 200 * 0.95f},                // wider than the viewer
      {-5, -50, 5, 50, 100.0f / (383.0f / 283.0f * 100) * 0.95f},  // taller
  };
  for (const Case& c : cases) {
    SetBox(c.x0, c.y0, c.x1, c.y1);
    view.ZoomExtents(nullptr);
    EXPECT_NEAR(c.scale, view.Camera().SceneScale(), 1e-5f);
    EXPECT_FLOAT_EQ(static_cast<float>((c.x0 + c.x1) / 2), view.Camera().Position().X);
    EXPECT_FLOAT_EQ(static_cast<float>((c.y0 + c.y1) / 2), view.Camera().Position().Y);
    EXPECT_FLOAT_EQ(1000.0f, view.Camera().Position().Z);
    EXPECT_EQ(kScrollMiddle, view.Layout().HorzPosition);
  }
}

TEST_F(ViewTest, RotateCameraTurnsTheDrawingAndAnyOtherAxisOnlyRefreshes) {
  view.RotateCamera(3, 45);
  EXPECT_EQ(IdentityMatrix, view.ViewMatrix());
  view.RotateCamera(2, 90);  // roll: X goes to Y
  const TPoint3D p = TransformPoint({10, 0, 0}, view.ViewMatrix());
  EXPECT_NEAR(0.0, p.X, 1e-5);
  EXPECT_NEAR(10.0, std::fabs(p.Y), 1e-5);
  view.ResetView();
  EXPECT_EQ(IdentityMatrix, view.ViewMatrix());
}

TEST_F(ViewTest, ResizeSetsViewerAndArcballHalves) {
  SetBox(-200, -200, 200, 200);  // larger than the view: both bars stay
  view.Resize(617, 417);
  EXPECT_EQ(600, view.ViewerWidth());
  EXPECT_EQ(400, view.ViewerHeight());
  EXPECT_FLOAT_EQ(300.0f, view.Camera().Arcball().HalfWidth());
  EXPECT_FLOAT_EQ(200.0f, view.Camera().Arcball().HalfHeight());
  EXPECT_EQ(600, view.Buffer().Width());
  EXPECT_EQ(617 - 17 - 190, view.Layout().HorzBarWidth);
}

// With pan tracking on, mouse moves pan the camera (the drawing follows the
// mouse) and never reach OnMouseMove unless forced.
TEST_F(ViewTest, PanTrackingMovesTheCameraAndSwallowsMouseMoves) {
  view.SetScrollsVisible(false);
  view.SetVisibleZoomButtons(0);  // 4 pixels per unit
  int moves = 0;
  view.OnMouseMove = [&moves](std::int32_t, std::int32_t, std::int32_t) { ++moves; };
  view.SetRubberBand(true);
  view.ViewerMouseMove(0, 100, 100);
  view.ViewerMouseMove(0, 140, 80);  // right 10 units, up 5 units
  EXPECT_EQ(0, moves);
  EXPECT_NEAR(-10.0f, view.Camera().Position().X, 1e-4f);
  EXPECT_NEAR(-5.0f, view.Camera().Position().Y, 1e-4f);
  view.ForceMouseMoveEvent = true;
  view.ViewerMouseMove(0, 150, 80);
  EXPECT_EQ(1, moves);
  view.SetRubberBand(false);
  view.ForceMouseMoveEvent = false;
  view.ViewerMouseMove(0, 150, 80);
  EXPECT_EQ(2, moves);
}

// A scroll of 100 of 1000 moves the camera by a tenth of the box's extent in view space.
TEST_F(ViewTest, ScrollHandlerMovesTheCameraByTheBoxExtent) {
  SetBox(0, 0, 200, 50);
  view.Scroll(true, TScrollCode::Moved, 600);
  EXPECT_FLOAT_EQ(20.0f, view.Camera().Position().X);
  view.Scroll(false, TScrollCode::Moved, 400);
  EXPECT_FLOAT_EQ(5.0f, view.Camera().Position().Y);
  view.Scroll(false, TScrollCode::Moved, 400);
  EXPECT_FLOAT_EQ(5.0f, view.Camera().Position().Y);
}

// Buttons: the toggles save the view and cancel running modes first.
TEST_F(ViewTest, ButtonsFireTheirCallbacksAfterSavingTheView) {
  std::vector<std::string> log;
  view.OnCancelMode = [&log]() { log.push_back("cancel"); };
  view.OnZoomWindowClick = [&log]() { log.push_back("window"); };
  view.OnZoomAllClick = [&log]() { log.push_back("all"); };
  view.OnZoomOriginalClick = [&log]() { log.push_back("original"); };
  const std::int32_t views = view.Camera().ViewMemory().Count();
  view.ButtonClicked(kZoomWindowButton, true);
  EXPECT_TRUE(view.ButtonDown(kZoomWindowButton));
  view.ButtonClicked(kZoomAllButton, false);
  view.ButtonClicked(kZoomOriginalButton, false);
  EXPECT_EQ((std::vector<std::string>{"cancel", "window", "all", "original"}), log);
  EXPECT_EQ(views + 2, view.Camera().ViewMemory().Count());
}

// A frame: arcball matrix, the owner's drawing, then the overlays without depth test and light.
TEST_F(ViewTest, FrameHandsTheDrawingToTheOwner) {
  std::vector<std::string> order;
  view.OnRender = [&](TRenderContextInfo&, bool, bool) { order.push_back("render"); };
  view.OnAfterRender = [&](TRenderContextInfo& rci, bool, bool) {
    order.push_back("after");
    EXPECT_EQ(std::optional<bool>(false), rci.GLStates->State(GlCap::DepthTest));
    EXPECT_EQ(std::optional<bool>(false), rci.GLStates->State(GlCap::Lighting));
  };
  ASSERT_TRUE(view.Paint());
  EXPECT_EQ((std::vector<std::string>{"render", "after"}), order);
  EXPECT_EQ(1u, gl.Count("PushAttrib"));
  EXPECT_EQ(1u, gl.Count("PopAttrib"));
}

}  // namespace
}  // namespace cad
