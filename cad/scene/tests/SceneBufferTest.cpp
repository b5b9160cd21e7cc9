/*
 * Checks the scene buffer's arithmetic and its frame without a driver. World points are projected
 * to window pixels and back in both camera styles, then frames are rendered into the recording GL
 * to see which light slots are filled and in which order the stages run. The fixture joins camera,
 * scene and buffer; a test sets the window size before projecting, because the larger side
 * determines the pixels per unit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/RecordingGl.h"

namespace cad {
namespace {

constexpr float kTol = 1e-3f;

// The GL is declared first and so destroyed last, after the scene and the buffer that hold on to
// it.
struct Projection : ::testing::Test {
  RecordingGl gl;
  TGLScene scene;
  TGLSceneBuffer buffer{gl};
  TCADCamera* camera = new TCADCamera(nullptr);

  void SetUp() override {
    scene.Objects().AddChild(camera);
    camera->SetDefaults();
    buffer.SetScene(&scene);
    buffer.SetCamera(camera);
  }
};

TEST_F(Projection, OrthogonalLargerSideSpansHundredOverFocalTimesScale) {
  buffer.Resize(800, 400);
  camera->SetSceneScale(0.25f);  // 400 units across 800 pixels
  struct Case {
    TAffineVector world;
    float x, y;
  };
  // Two pixels a unit around the window's centre: (50, 25, 7) gives 400 + 100 = 500 and 200 + 50 =
  // 250. Window Y grows upwards here, and Z does not move a point in an orthogonal view.
  const Case cases[] = {{{0, 0, 0}, 400, 200}, {{200, 0, 0}, 800, 200}, {{-200, -100, 0}, 0, 0}, {{50, 25, 7}, 500, 250}};
  for (const auto& c : cases) {
    const TAffineVector w = buffer.WorldToScreen(c.world);
    EXPECT_NEAR(c.x, w.X, kTol);
    EXPECT_NEAR(c.y, w.Y, kTol);
  }
  // Portrait: the height is the larger side.
  buffer.Resize(400, 800);
  // 800 pixels now span 100 / 0.25 = 400 units upright, so 200 units still measure 400 pixels.
  EXPECT_NEAR(400.0f, buffer.WorldToScreen({0, 100, 0}).Y - buffer.WorldToScreen({0, -100, 0}).Y, kTol);
}

TEST_F(Projection, ScreenBackToWorldAndRaysOntoAPlane) {
  buffer.Resize(800, 400);
  camera->SetSceneScale(0.25f);
  camera->SetPosition({10, 20, 1000, 1});
  // Screen point (Y from the top) on the near plane.
  const TAffineVector w = buffer.ScreenToWorld(800, 0);
  // 400 pixels right of the centre are 200 units, plus the camera's 10. The top edge is 200 pixels
  // above the centre, 100 units, plus the camera's 20.
  EXPECT_NEAR(210.0f, w.X, kTol);
  EXPECT_NEAR(120.0f, w.Y, kTol);
  // Window point with depth round-trips.
  const TAffineVector p{-33, 44, 12};
  const TAffineVector back = buffer.ScreenToWorld(buffer.WorldToScreen(p));
  EXPECT_NEAR(p.X, back.X, 1e-2f);
  EXPECT_NEAR(p.Y, back.Y, 1e-2f);
  // Z is recovered from a float depth spread over the whole clip range, so it gets a wider
  // tolerance than X and Y.
  EXPECT_NEAR(p.Z, back.Z, 1e-1f);
  TAffineVector hit;
  ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlaneXY({400, 200, 0}, 5, hit));
  EXPECT_NEAR(10.0f, hit.X, kTol);
  EXPECT_NEAR(20.0f, hit.Y, kTol);
  EXPECT_EQ(5.0f, hit.Z);
}

TEST_F(Projection, PerspectiveSpansDistanceTimesHundredOverFocal) {
  buffer.Resize(400, 400);
  camera->SetCameraStyle(TGLCameraStyle::csPerspective);
  camera->SetFocalLength(100);
  camera->SetPosition({0, 0, 100, 1});
  // At distance 100 the side spans 100 units: x = 50 lies on the right edge.
  EXPECT_NEAR(400.0f, buffer.WorldToScreen({50, 0, 0}).X, kTol);
  // Twice as far, half as wide.
  EXPECT_NEAR(300.0f, buffer.WorldToScreen({50, 0, -100}).X, kTol);
  TAffineVector hit;
  // The ray through the right edge has moved 50 units sideways after the 100 units down to Z = 0.
  ASSERT_TRUE(buffer.ScreenVectorIntersectWithPlaneXY({400, 200, 0}, 0, hit));
  EXPECT_NEAR(50.0f, hit.X, 1e-2f);
  EXPECT_NEAR(0.0f, hit.Y, 1e-2f);
  // Looking down, a plane above the camera is behind it.
  EXPECT_FALSE(buffer.ScreenVectorIntersectWithPlaneXY({200, 200, 0}, 500, hit));
}

TEST_F(Projection, EightLightsAtMost) {
  TGLZorBaseRootClass* root = camera->RootObject();
  scene.Objects().AddChild(root);
  for (int i = 0; i < 10; ++i) {
    auto* light = new TGLLightSource(nullptr);
    light->SetPosition({static_cast<float>(i), 0, 10, 1});
    // Nine of the ten lights shine, one more than there are slots. A light that is off takes no
    // slot, so the third light lands in slot 1; being parallel, it is sent with w = 0, a direction
    // instead of a point.
    light->Shining = i != 1;  // the second light is off
    if (i == 2) light->LightStyle = TLightStyle::lsParallel;
    root->AddChild(light);
  }
  buffer.Render();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(1, std::count(gl.Calls().begin(), gl.Calls().end(), "Enable(Light" + std::to_string(i) + ")")) << i;
  // Lights 0, 2..8 shine; light 9 finds no slot.
  const auto positions = gl.CallsNamed("Lightfv");
  EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), "Lightfv(0,Position,0,0,10,1)"));
  EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), "Lightfv(1,Position,2,0,10,0)"));
  EXPECT_NE(positions.end(), std::find(positions.begin(), positions.end(), "Lightfv(7,Position,8,0,10,1)"));
  EXPECT_EQ(positions.end(), std::find(positions.begin(), positions.end(), "Lightfv(7,Position,9,0,10,1)"));

  // With three lights the other five slots are switched off.
  while (root->Count() > 3) delete root->Child(root->Count() - 1);
  // Lights 0 and 2 are the ones left shining and move into slots 0 and 1. The records are cleared
  // so that the counts cover the second frame alone.
  gl.ClearCalls();
  buffer.Render();
  EXPECT_EQ(1, std::count(gl.Calls().begin(), gl.Calls().end(), std::string("Enable(Light1)")));
  EXPECT_EQ(1, std::count(gl.Calls().begin(), gl.Calls().end(), std::string("Disable(Light2)")));
}

TEST_F(Projection, UpdatesHoldTheRedraw) {
  int redraws = 0;
  buffer.OnRedraw = [&redraws] { ++redraws; };
  // Updates nest: the count goes 2, 1, 0, and the redraw comes when it reaches 0.
  buffer.BeginUpdate();
  buffer.BeginUpdate();
  buffer.EndUpdate();
  EXPECT_EQ(0, redraws);
  buffer.EndUpdate();
  EXPECT_EQ(1, redraws);
  buffer.EndUpdate();  // unmatched: nothing, never below 0
  EXPECT_EQ(0, buffer.UpdateCount());
  EXPECT_EQ(1, redraws);
}

TEST_F(Projection, RenderOrderOfAFrame) {
  buffer.Resize(100, 50);
  TGLZorBaseRootClass* root = camera->RootObject();
  scene.Objects().AddChild(root);
  // Drawn directly, so the point is issued during the frame itself and not while a display list is
  // compiled.
  root->SetDirectDraw(true);
  root->OnRender = [](TRenderContextInfo& rci, bool, bool) { rci.GL->Vertex2f(7, 7); };
  buffer.Render();
  const auto& calls = gl.Calls();
  // Gives the index of the first matching record, or the number of records when there is none.
  const auto at = [&calls](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  EXPECT_LT(at("Viewport(0,0,100,50)"), at("Clear(0x7)"));
  EXPECT_LT(at("Clear(0x7)"), at("MatrixMode(Projection)"));
  EXPECT_LT(at("Disable(Light0)"), at("Vertex2f(7,7)"));
  // An index below the size proves that the point was drawn at all.
  EXPECT_LT(at("Vertex2f(7,7)"), static_cast<std::ptrdiff_t>(calls.size()));
}

}  // namespace
}  // namespace cad
