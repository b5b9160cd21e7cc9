/*
 * Tests the arcball alone, then the camera that contains one. The arcball tests feed mouse
 * positions through drags and check the resulting vectors, quaternions and matrices, including a
 * round trip through a store object. The camera tests cover fitting to a box, the bounded memory
 * of saved views, copying with Assign, and freeing when scene and camera both refer to the same
 * root object. Rendering goes to a RecordingGl, so no GL context is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/RecordingGl.h"
#include "objectstore/UniObject.h"

namespace cad {
namespace {

constexpr float kTol = 1e-6f;

// Expected value first. A tolerance of 0 demands exact equality.
void ExpectVector(const TVector4f& e, const TVector4f& a, float tol = kTol) {
  EXPECT_NEAR(e.X, a.X, tol);
  EXPECT_NEAR(e.Y, a.Y, tol);
  EXPECT_NEAR(e.Z, a.Z, tol);
  EXPECT_NEAR(e.W, a.W, tol);
}

// Half sizes of a 400 x 300 window, so the centre is pixel (200, 150).
TArcball Ball400x300() {
  TArcball ball;
  ball.SetHalfWidth(200);
  ball.SetHalfHeight(150);
  return ball;
}

TEST(Arcball, MousePositionsInBallCoordinates) {
  struct Case {
    int x, y;
    float bx, by;
  };
  // Each axis is measured from the centre in half sizes, and Y is flipped because mouse Y grows
  // downwards: (300, 225) gives (300 - 200) / 200 = 0.5 and (150 - 225) / 150 = -0.5.
  const Case cases[] = {{200, 150, 0, 0}, {400, 150, 1, 0}, {0, 150, -1, 0}, {200, 0, 0, 1}, {300, 225, 0.5f, -0.5f}};
  TArcball ball = Ball400x300();
  for (const auto& c : cases) {
    ball.Mouse(c.x, c.y);
    EXPECT_NEAR(c.bx, ball.VectorNow().X, kTol) << c.x << "," << c.y;
    EXPECT_NEAR(c.by, ball.VectorNow().Y, kTol) << c.x << "," << c.y;
  }
}

TEST(Arcball, MappingOntoTheBall) {
  // Inside the unit circle Z is filled in to reach length 1: sqrt(1 - 0.36) = 0.8. The next case
  // has length 5, so it is scaled to (3/5, 4/5) with Z 0.
  ExpectVector({0.6f, 0, 0.8f, 0}, TArcball::MapToSphere({0.6f, 0, 0, 0}));
  ExpectVector({0.6f, 0.8f, 0, 0}, TArcball::MapToSphere({3, 4, 0, 0}));  // outside: on the rim
}

TEST(Arcball, DragsRotateFromTheirStart) {
  TArcball ball = Ball400x300();
  ball.Mouse(200, 150);
  ball.BeginDrag();
  ball.Mouse(200, 150);  // no movement
  // Quaternions are compared as (x, y, z, w), so this is the identity.
  ExpectVector({0, 0, 0, 1}, ball.QuatDrag());
  EXPECT_EQ(ball.MatrixDown(), ball.MatrixNow());

  // A drag from the centre to the right edge is a quarter arc from (0, 0, 1)
  // to (1, 0, 0): qDrag = (0, 1, 0, 0), half a turn about Y (the arcball turns
  // by twice the arc).
  ball.Mouse(400, 150);
  ExpectVector({0, 1, 0, 0}, ball.QuatDrag());
  ball.EndDrag();
  const TSingleMatrix m = ball.MatrixDown();
  const TAffineVector z = TransformAffine({0, 0, 1}, m);
  const TAffineVector y = TransformAffine({0, 1, 0}, m);
  // Half a turn about Y sends Z to -Z and leaves Y alone.
  EXPECT_NEAR(0.0f, z.X, kTol);
  EXPECT_NEAR(-1.0f, z.Z, kTol);
  EXPECT_NEAR(1.0f, y.Y, kTol);
  // The next drag starts from the rotation kept in mDown.
  ball.Mouse(200, 150);
  ball.BeginDrag();
  ball.Mouse(200, 150);
  EXPECT_EQ(m, ball.MatrixNow());
  // A changed size forgets it, the same size keeps it.
  ball.SetHalfWidth(200);
  EXPECT_EQ(m, ball.MatrixDown());
  ball.SetHalfWidth(250);
  EXPECT_EQ(IdentitySingleMatrix, ball.MatrixDown());
}

TEST(Arcball, StateRoundTripsThroughAStoreObject) {
  TArcball ball = Ball400x300();
  ball.Mouse(250, 100);
  ball.BeginDrag();
  ball.Mouse(330, 60);
  ball.EndDrag();
  // The second drag is left open on purpose: the source then has a kept rotation and an unfinished
  // one, and the copy must come back with both but not dragging.
  ball.Mouse(100, 200);
  ball.BeginDrag();
  ball.Mouse(120, 260);

  TUniversalObject store(0, 0, 0, 0, 0, "", nullptr);
  ball.SaveTo(&store);
  for (int id = 1000; id <= 1039; ++id) {
    float v = -1;
    EXPECT_NE(nullptr, store.GetShortSingle(id, v)) << id;
  }
  float m01 = 0;
  // The matrix is stored column by column from 1024, so M[0][1] has id 1028. Row by row it would
  // be 1025, which is why an element off the diagonal is checked.
  store.GetShortSingle(1024 + 4 * 1 + 0, m01);  // column 1, row 0
  EXPECT_EQ(ball.MatrixDown().M[0][1], m01);

  TArcball copy = Ball400x300();
  copy.RestoreFrom(&store);
  EXPECT_FALSE(copy.Dragging());
  ExpectVector(ball.VectorDown(), copy.VectorDown(), 0);
  ExpectVector(ball.QuatDrag(), copy.QuatDrag(), 0);
  EXPECT_EQ(ball.MatrixDown(), copy.MatrixDown());
  // Compared with a tolerance, unlike the values above, which must come back exactly.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(ball.MatrixNow().M[r][c], copy.MatrixNow().M[r][c], kTol);

  // No object: the restored drag is recomputed from the present state.
  copy.RestoreFrom(nullptr);
  EXPECT_FALSE(copy.Dragging());
}

TEST(CadCamera, DefaultsAndFits) {
  TCADCamera camera;
  camera.SetDefaults();
  EXPECT_EQ(TGLCameraStyle::csOrthogonal, camera.CameraStyle());
  EXPECT_EQ(2000.0f, camera.DepthOfView());
  EXPECT_EQ(1.0f, camera.FocalLength());
  ExpectVector({0, 0, 1000, 1}, camera.Position());
  ExpectVector({0, 0, -1, 0}, camera.Direction());

  TCAD_ViewDimensions box;
  // Maximum corner first, then minimum. The camera goes to the middle, (30 - 10) / 2 = 10 and (20
  // + 0) / 2 = 10, and 1000 above the top at 5. The depth of view is the box's depth plus 1100: 5
  // + 1100 = 1105.
  box.SetBounds(30, 20, 5, -10, 0, 0);
  camera.FitToDimensions(box);
  ExpectVector({10, 10, 1005, 1}, camera.Position());
  EXPECT_EQ(1105.0f, camera.DepthOfView());

  camera.SetPosition({3, 4, 0, 1});
  box.SetBounds(1, 1, 50, 0, 0, -20);
  // Moves the camera in Z only, so X and Y stay 3 and 4. The box is 70 deep, from -20 to 50, which
  // gives 1050 and 1170.
  camera.FitDepth(box);
  ExpectVector({3, 4, 1050, 1}, camera.Position());
  EXPECT_EQ(1170.0f, camera.DepthOfView());
  EXPECT_THROW(camera.SetSceneScale(0), std::invalid_argument);
}

TEST(CadCamera, SavedViews) {
  TCADCamera camera;
  camera.SetDefaults();
  EXPECT_FALSE(camera.PopView());
  camera.PushView();
  EXPECT_FALSE(camera.PopView());  // the oldest view is never taken back
  EXPECT_EQ(1, camera.ViewMemory().Count());
  camera.SetSceneScale(2);
  camera.RootObject()->Turn(30);
  camera.PushView();
  // Scale and rotation are changed after the push, so the checks below can pass only if PopView
  // brings the saved values back.
  camera.SetSceneScale(5);
  camera.RootObject()->ResetRotation();
  EXPECT_TRUE(camera.PopView());
  EXPECT_EQ(2.0f, camera.SceneScale());
  EXPECT_NEAR(0.5f, camera.RootObject()->Direction().X, 1e-6f);  // sin 30
  EXPECT_EQ(1, camera.ViewMemory().Count());

  for (int i = 0; i < 101; ++i) {
    camera.SetSceneScale(static_cast<float>(i + 1));
    camera.PushView();
  }
  // 102 views were pushed in all: the two oldest (scales 1 and 1) went.
  EXPECT_EQ(100, camera.ViewMemory().Count());
  // Popping the memory directly takes the newest view first, here the last one pushed by the loop.
  EXPECT_EQ(101.0f, camera.ViewMemory().Pop()->SceneScale);
  // Unlike PopView on the camera, this drains the memory completely. Pop ends the loop with a null
  // pointer, and oldest then holds the last view taken out.
  std::unique_ptr<TViewMemoryItem> oldest;
  while (auto item = camera.ViewMemory().Pop()) oldest = std::move(item);
  EXPECT_EQ(2.0f, oldest->SceneScale);
}

TEST(CadCamera, AssignCopiesSettingsArcballRootAndLights) {
  TCADCamera source;
  source.SetDefaults();
  source.SetSceneScale(3);
  source.Arcball().SetHalfWidth(100);
  source.Arcball().SetHalfHeight(100);
  source.Arcball().Mouse(100, 100);
  source.Arcball().BeginDrag();
  // Half the way from the centre to the edge, so the kept rotation is not the identity and a copy
  // that skipped it would be noticed.
  source.Arcball().Mouse(150, 100);
  source.Arcball().EndDrag();
  int rendered = 0;
  // The counter is captured by reference, so drawing the copy's root raises it if Assign took the
  // handler over.
  source.RootObject()->OnRender = [&rendered](TRenderContextInfo&, bool, bool) { ++rendered; };
  source.RootObject()->Roll(90);
  auto* light = new TGLLightSource(nullptr);
  light->SpotCutOff = 30;
  light->SetPosition({1, 2, 3, 1});
  source.RootObject()->AddChild(light);

  TCADCamera copy;
  copy.Assign(&source);
  EXPECT_EQ(3.0f, copy.SceneScale());
  EXPECT_EQ(TGLCameraStyle::csOrthogonal, copy.CameraStyle());
  EXPECT_EQ(source.Arcball().MatrixDown(), copy.Arcball().MatrixDown());
  EXPECT_EQ(source.RootObject()->LocalMatrix(), copy.RootObject()->LocalMatrix());
  ASSERT_EQ(1, copy.RootObject()->Count());
  const auto* copied = dynamic_cast<const TGLLightSource*>(copy.RootObject()->Child(0));
  ASSERT_NE(nullptr, copied);
  // The copy needs a light of its own; a shared one would hang under two roots.
  EXPECT_NE(light, copied);
  EXPECT_EQ(30.0f, copied->SpotCutOff);
  ExpectVector({1, 2, 3, 1}, copied->Position());
  RecordingGl gl;
  TGLStateCache states(gl);
  TRenderContextInfo rci(gl, states);
  copy.RootObject()->DoRender(rci, false, false);
  EXPECT_EQ(1, rendered);
}

TEST(CadCamera, SceneFreeingTheRootFirstIsSafe) {
  auto scene = std::make_unique<TGLScene>();
  auto* camera = new TCADCamera(nullptr);
  // Children are freed from the last to the first. With the root added before the camera, the
  // camera goes first and takes the root with it, and the scene must not free the root again.
  scene->Objects().AddChild(camera->RootObject());
  scene->Objects().AddChild(camera);
  scene.reset();  // frees the camera, which frees its root
  SUCCEED();
  TGLScene other;
  auto* camera2 = new TCADCamera(nullptr);
  other.Objects().AddChild(camera2);
  other.Objects().AddChild(camera2->RootObject());  // the root last: freed first
  // The opposite order. The camera has to forget its root at this point, or it would free the same
  // object a second time when the scene goes out of scope.
  delete camera2->RootObject();
  EXPECT_EQ(nullptr, camera2->RootObject());
}

}  // namespace
}  // namespace cad
