// Viewports on a recording GL: the view matrix, extents, screen tests and the
// order of the stencil mask, the model and the frame.

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "cad/core/CADLine.h"
#include "cad/core/CADViewport.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class ViewportTest : public EntityTest {
 protected:
  // A viewport kept outside the content tree, as a layout keeps it.
  TCAD_EntityList layout{&doc, kListOrdinary};

  TViewport_* AddViewport(TCAD_EntityList& list, const TPoint3D& centre, double width, double height) {
    auto* viewport = dynamic_cast<TViewport_*>(list.CreateEntity(kEntityViewport));
    viewport->SetCenter(centre);
    viewport->Width = width;
    viewport->Height = height;
    viewport->ViewDirection = ZAxis3D;
    viewport->ViewHeight = height;
    return viewport;
  }
  std::string Draw(TCAD_Entity& e) {
    gl.ClearCalls();
    RenderEntity(e, rci, 0);
    return CallsOf({"ColorMask", "Clear", "StencilFunc", "StencilOp", "Enable", "Disable", "Begin"});
  }
};

TEST_F(ViewportTest, StatusOneDrawsNothing) {
  TViewport_* viewport = AddViewport(layout, {0, 0, 0}, 10, 10);
  CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0});
  viewport->Status = 1;
  Draw(*viewport);
  EXPECT_EQ((std::vector<std::string>{"PushMatrix()", "PopMatrix()"}), gl.Calls());
}

TEST_F(ViewportTest, ExtentsAreTheFrame) {
  TViewport_* viewport = AddViewport(layout, {200, 100, 0}, 100, 50);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(viewport->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{250, 125, 0}), max);
  EXPECT_EQ((TPoint3D{150, 75, 0}), min);
  // With a boundary entity, its extents.
  TLine_* edge = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {1, 2, 0}, {3, 4, 0});
  viewport->ClipBoundaryHandle = edge->Handle();
  viewport->NotifyChange(nullptr);
  max = Max();
  min = Min();
  ASSERT_TRUE(viewport->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{3, 4, 0}), max);
  EXPECT_EQ((TPoint3D{1, 2, 0}), min);
}

TEST_F(ViewportTest, ViewMatrixMovesTurnsAndScalesTheModel) {
  TViewport_* viewport = AddViewport(layout, {100, 50, 0}, 40, 20);
  viewport->ViewTarget = {10, 20, 0};
  viewport->ViewCenterX = 3;
  viewport->ViewCenterY = 4;
  // Looking straight down without twist at the window's own height: a translation.
  EXPECT_EQ((TPoint3D{7, 16, 0}), TransformPoint({0, 0, 0}, viewport->GetViewMatrix()));
  EXPECT_EQ((TPoint3D{8, 16, 0}), TransformPoint({1, 0, 0}, viewport->GetViewMatrix()));
  // Twice the view height halves the model, a quarter twist turns it about
  // the centre (clockwise, as the view twists the paper).
  viewport->ViewTarget = {};
  viewport->ViewCenterX = viewport->ViewCenterY = 0;
  viewport->ViewHeight = 40;
  viewport->TwistAngle = std::numbers::pi / 2;
  const TPoint3D p = TransformPoint({102, 50, 0}, viewport->GetViewMatrix());
  EXPECT_NEAR(50, p.X, 1e-9);
  EXPECT_NEAR(24, p.Y, 1e-9);
  // Made by kind, without view height or direction, it shows the model as it is.
  auto* fresh = dynamic_cast<TViewport_*>(layout.CreateEntity(kEntityViewport));
  EXPECT_EQ((TPoint3D{1, 1, 0}), TransformPoint({1, 1, 0}, fresh->GetViewMatrix()));
}

TEST_F(ViewportTest, CrossingNeedsASideAndTheWindowTestAllCorners) {
  TViewport_* viewport = AddViewport(layout, {200, 100, 0}, 100, 50);
  EXPECT_FALSE(viewport->CrossesWindow(projection, {180, 90}, {220, 110})) << "wholly inside";
  EXPECT_TRUE(viewport->CrossesWindow(projection, {240, 90}, {260, 110}));
  EXPECT_TRUE(viewport->InWindow(projection, {150, 75}, {250, 125}));
  EXPECT_FALSE(viewport->InWindow(projection, {151, 75}, {250, 125}));
  TSnapResult best;
  viewport->FindSnapPoints({250, 100}, projection, best);
  EXPECT_EQ(1u, best.Entities.size());
  EXPECT_EQ(nullptr, best.Best);
  // A boundary handle that names nothing is never inside.
  viewport->ClipBoundaryHandle = "none";
  EXPECT_FALSE(viewport->InWindow(projection, {0, 0}, {400, 400}));
}

TEST_F(ViewportTest, TheModelIsDrawnInsideTheStencilMaskThenTheFrame) {
  TViewport_* viewport = AddViewport(layout, {0, 0, 0}, 10, 10);
  CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(
      "Disable(Blend) Disable(AlphaTest) ColorMask(false,false,false,false) Enable(StencilTest) Clear(0x4) "
      "StencilFunc(Always,1,1) StencilOp(Replace,Replace,Replace) Disable(DepthTest) Begin(Quads) "
      "ColorMask(true,true,true,true) Enable(DepthTest) "
      "StencilFunc(Equal,1,1) StencilOp(Keep,Keep,Keep) Begin(LineStrip) Disable(StencilTest) "
      "Begin(LineStrip) Begin(LineStrip) Begin(LineStrip) Begin(LineStrip)",
      Draw(*viewport));
}

// A viewport put into the content tree it shows draws once; a boundary of a
// kind without an outline leaves the model unclipped and the colours on.
TEST_F(ViewportTest, FaultyPlacementsStillDrawTheModel) {
  TViewport_* inside = AddViewport(CurrentEntities(), {0, 0, 0}, 10, 10);
  Draw(*inside);
  EXPECT_EQ(1u, gl.CallsNamed("Clear").size());
  CurrentEntities().Remove(inside, true);

  TViewport_* viewport = AddViewport(layout, {0, 0, 0}, 10, 10);
  TLine_* line = CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0});
  viewport->ClipBoundaryHandle = line->Handle();
  EXPECT_EQ(
      "ColorMask(false,false,false,false) Enable(StencilTest) Clear(0x4) ColorMask(true,true,true,true) "
      "Disable(StencilTest) Begin(LineStrip)",
      Draw(*viewport));
}

}  // namespace
}  // namespace cad
