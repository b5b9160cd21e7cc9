// Pictures rendered through EGL on Mesa's surfaceless platform, checked by
// probing pixels. No X server is needed; without the driver every test here
// fails with the harness's message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/geom/CADConst.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"

namespace cad {
namespace {

// Draws a colour-index material unlit: its emission alone shows.
void ApplyUnlit(TRenderContextInfo& rci, const TZorCADColor& c) {
  // Black in the remaining colours leaves a light nothing to reflect, so a pixel can be compared
  // exactly with the emission. Both faces are set because the shapes may be wound either way.
  const TVector4f black{0, 0, 0, 1};
  rci.GLStates->SetMaterialColors(GlFace::Front, c.Front().Emission().Vector(), black, black, black, 0);
  rci.GLStates->SetMaterialColors(GlFace::Back, c.Back().Emission().Vector(), black, black, black, 0);
}

// Gives each test its own GL context, scene and camera. A test calls Open first and wraps it in
// ASSERT_NO_FATAL_FAILURE: FAIL() only returns from Open, and without the wrapper the test would
// run on with null pointers.
class Offscreen : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  // Not deleted here: Open hands the camera to the scene's objects.
  TCADCamera* camera = nullptr;
  TZorCADColors colours;

  void Open(int width, int height) {
    try {
      harness = std::make_unique<OffscreenGl>(width, height);
    } catch (const EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    scene = std::make_unique<TGLScene>();
    buffer = std::make_unique<TGLSceneBuffer>(harness->Gl());
    camera = new TCADCamera(nullptr);
    camera->SetDefaults();
    // The tests draw through this root's OnRender, so it has to hang in the scene to take part in
    // a frame.
    scene->Objects().AddChild(camera->RootObject());
    scene->Objects().AddChild(camera);
    buffer->SetScene(scene.get());
    buffer->SetCamera(camera);
    buffer->Resize(width, height);
    colours.FillColorTable();
  }

  void TearDown() override {
    // Scene objects release their GL names while the context lives.
    buffer.reset();
    scene.reset();
    harness.reset();
  }

  void SavePicture(const char* name) {
    // Pictures are written only when the variable names a directory; an ordinary run leaves no
    // files behind.
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + name);
  }
};

TEST_F(Offscreen, ContextHasStencilAndSoftwareDriver) {
  ASSERT_NO_FATAL_FAILURE(Open(64, 32));
  EXPECT_EQ(8, harness->Gl().GetStencilBits());
  EXPECT_TRUE(harness->Gl().HasContext());
  EXPECT_FALSE(harness->Renderer().empty());
}

TEST_F(Offscreen, UnlitColourOneLineIsRedOnWhite) {
  ASSERT_NO_FATAL_FAILURE(Open(200, 100));
  camera->SetSceneScale(1.0f);  // 100 units across 200 pixels
  camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
    ApplyUnlit(rci, *colours.Item(1));
    // Y = 0 falls on the border between pixel rows 49 and 50. Three pixels of width cover row 50
    // whichever way the rasteriser rounds.
    rci.GL->LineWidth(3);
    rci.GL->Begin(GlPrimitive::Lines);
    rci.GL->Vertex3f(-40, 0, 0);
    rci.GL->Vertex3f(40, 0, 0);
    rci.GL->End();
  };
  buffer->Render();
  SavePicture("red-line.png");
  const TRgba8 red{255, 0, 0, 255};
  const TRgba8 white{255, 255, 255, 255};
  // At 2 pixels a unit the line runs from x = 100 - 80 = 20 to 180. The red probes lie inside that
  // span; the white ones at 5 and 195 lie beyond its ends.
  for (int x : {30, 100, 170}) EXPECT_EQ(red, harness->Pixel(x, 50)) << x;
  for (auto [x, y] : {std::pair{5, 50}, {195, 50}, {100, 10}, {100, 90}}) EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;
}

TEST_F(Offscreen, BoxFittedByZoomPercentSpansNinetyFivePercent) {
  ASSERT_NO_FATAL_FAILURE(Open(800, 400));
  TCAD_ViewDimensions box;
  box.SetBounds(400, 200, 0, 0, 0, 0);
  camera->FitToDimensions(box);
  camera->SetFocalLength(1.0f);
  // With focal length 1 the larger side spans 100 / scale units. The exact fit for 400 units is
  // 0.25; times 0.95 it is 0.2375, about 421 units across 800 pixels. That makes 1.9 pixels a
  // unit, so the box covers 760 x 380 pixels.
  camera->SetSceneScale(static_cast<float>(FitZoomPercent(box, 800, 400) * 0.95));
  camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
    ApplyUnlit(rci, *colours.Item(5));
    rci.GL->Begin(GlPrimitive::Quads);
    rci.GL->Vertex3f(0, 0, 0);
    rci.GL->Vertex3f(400, 0, 0);
    rci.GL->Vertex3f(400, 200, 0);
    rci.GL->Vertex3f(0, 200, 0);
    rci.GL->End();
  };
  buffer->Render();
  SavePicture("fitted-box.png");
  // The picture is read once and then indexed in memory, since the two scans below look at 1200
  // pixels.
  const std::vector<std::uint8_t> rgba = harness->ReadRgba();
  auto blue = [&rgba](int x, int y) {
    // Four bytes a pixel, 800 pixels a row. The horizontal scan uses the middle row, so it does
    // not depend on whether rows count from the top or the bottom.
    const std::size_t i = (static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)) * 4;
    return rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
  };
  int first = -1;
  int last = -1;
  for (int x = 0; x < 800; ++x)
    if (blue(x, 200)) {
      // The first hit is kept and the last one moves along, so the width is last - first + 1, for
      // example 779 - 20 + 1 = 760.
      if (first < 0) first = x;
      last = x;
    }
  // 95 % of 800 pixels, centred: 20 ... 779.
  EXPECT_NEAR(760, last - first + 1, 2);
  EXPECT_NEAR(20, first, 1);
  // The same scan down the middle column: 95 % of 400 rows is 380, about rows 10 to 389.
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < 400; ++y)
    if (blue(400, y)) {
      if (top < 0) top = y;
      bottom = y;
    }
  EXPECT_NEAR(380, bottom - top + 1, 2);
}

TEST_F(Offscreen, ParallelLightShadesALitFace) {
  ASSERT_NO_FATAL_FAILURE(Open(64, 64));
  camera->SetSceneScale(1.0f);
  auto* light = new TGLLightSource(nullptr);
  light->LightStyle = TLightStyle::lsParallel;
  // For a parallel light the position acts as a direction, here along +Z. It meets the face's
  // normal head on, so the cosine is 1 and the diffuse colour arrives undiminished.
  light->SetPosition({0, 0, 1, 1});
  light->Diffuse.SetColor({0, 1, 0, 1});
  camera->RootObject()->AddChild(light);
  TGLZorFaceProperties face(nullptr);
  // White diffuse and black ambient leave the result to the light alone: green 1 * 1 gives 255,
  // red 0 * 1 gives 0.
  face.Diffuse().Initialize({1, 1, 1, 1});
  face.Ambient().Initialize({0, 0, 0, 1});
  camera->RootObject()->OnRender = [&face](TRenderContextInfo& rci, bool, bool) {
    face.Apply(rci, GlFace::Front);
    rci.GL->Begin(GlPrimitive::Quads);
    rci.GL->Normal3f(0, 0, 1);
    rci.GL->Vertex3f(-20, -20, 0);
    rci.GL->Vertex3f(20, -20, 0);
    rci.GL->Vertex3f(20, 20, 0);
    rci.GL->Vertex3f(-20, 20, 0);
    rci.GL->End();
  };
  // Without the light only the black ambient of the face shows.
  light->Shining = false;
  buffer->Render();
  const TRgba8 dark = harness->Pixel(32, 32);
  EXPECT_LT(dark.G, 10);
  // The light is read anew for each frame, so switching it needs no other call before the next
  // Render.
  light->Shining = true;
  buffer->Render();
  EXPECT_EQ(255, harness->Pixel(32, 32).G);
  EXPECT_EQ(0, harness->Pixel(32, 32).R);
}

TEST_F(Offscreen, TessellatedConcavePolygonAndQuadricDisk) {
  ASSERT_NO_FATAL_FAILURE(Open(200, 100));
  camera->SetSceneScale(1.0f);  // 100 units across 200 pixels, 2 pixels a unit
  // An L: the notch at the top right stays white.
  static const double outline[6][3] = {{-40, -20, 0}, {0, -20, 0}, {0, 0, 0}, {-20, 0, 0}, {-20, 20, 0}, {-40, 20, 0}};
  camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
    ApplyUnlit(rci, *colours.Item(3));
    GlApi& gl = *rci.GL;
    const GlTess tess = gl.NewTess();
    GluTessCallbacks callbacks;
    // The tessellator splits the concave outline into simple primitives and hands them back
    // through these callbacks, which forward them to the GL as ordinary Begin, Vertex and End
    // calls.
    callbacks.Begin = [&gl](GlPrimitive p) { gl.Begin(p); };
    callbacks.Vertex = [&gl](void* data) {
      const auto* v = static_cast<const double*>(data);
      gl.Vertex3d(v[0], v[1], v[2]);
    };
    callbacks.End = [&gl] { gl.End(); };
    gl.TessCallbacks(tess, callbacks);
    gl.TessBeginPolygon(tess);
    gl.TessBeginContour(tess);
    // Each corner is passed twice: as the coordinates to tessellate and as the pointer that the
    // Vertex callback receives. The pointers must stay valid until TessEndPolygon, which the
    // static array ensures; the callback only reads through them, so casting const away changes
    // nothing.
    for (const auto& v : outline) gl.TessVertex(tess, v, const_cast<double*>(v));
    gl.TessEndContour(tess);
    gl.TessEndPolygon(tess);
    gl.DeleteTess(tess);
    // A disk of radius 10 about (25, 0).
    ApplyUnlit(rci, *colours.Item(5));
    const GlQuadric q = gl.NewQuadric();
    // The pushed matrix confines the shift to the disk. An inner radius of 0 fills it to the
    // centre.
    gl.PushMatrix();
    gl.Translatef(25, 0, 0);
    gl.Disk(q, 0, 10, 32, 1);
    gl.PopMatrix();
    gl.DeleteQuadric(q);
  };
  buffer->Render();
  SavePicture("tessellated-l-and-disk.png");
  const TRgba8 green{0, 255, 0, 255};
  const TRgba8 blue{0, 0, 255, 255};
  const TRgba8 white{255, 255, 255, 255};
  // Window pixel of a drawing point: x = 100 + 2 X, y (from the top) = 50 - 2 Y.
  EXPECT_EQ(green, harness->Pixel(100 + 2 * -30, 50 - 2 * 10));  // the upright of the L
  EXPECT_EQ(green, harness->Pixel(100 + 2 * -10, 50 - 2 * -10));  // its foot
  EXPECT_EQ(white, harness->Pixel(100 + 2 * -10, 50 - 2 * 10));  // the notch
  EXPECT_EQ(blue, harness->Pixel(100 + 2 * 25, 50));
  // 12 units above the centre is 2 units, or 4 pixels, beyond the disk's radius.
  EXPECT_EQ(white, harness->Pixel(100 + 2 * 25, 50 - 2 * 12));
}

}  // namespace
}  // namespace cad
