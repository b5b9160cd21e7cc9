// Entities drawn through the real OpenGL into an offscreen framebuffer (EGL
// on Mesa's surfaceless platform), checked by probing pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/core/CADDocument.h"
#include "cad/core/CADPoint.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "testing/cad/FakeCADView.h"

namespace cad {
namespace {

const TRgba8 kRed{255, 0, 0, 255};
const TRgba8 kWhite{255, 255, 255, 255};

class EntityPicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  testing::FakeCADView view;
  std::unique_ptr<TCAD_Document> doc;

  // 200 x 100 pixels showing 100 x 50 units about the origin (2 pixels per
  // unit, Y up), a document whose new entities take colour 1.
  void Open() {
    try {
      harness = std::make_unique<OffscreenGl>(200, 100);
    } catch (const EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    scene = std::make_unique<TGLScene>();
    buffer = std::make_unique<TGLSceneBuffer>(harness->Gl());
    auto* camera = new TCADCamera(nullptr);
    camera->SetDefaults();
    camera->SetSceneScale(1.0f);
    scene->Objects().AddChild(camera->RootObject());
    scene->Objects().AddChild(camera);
    buffer->SetScene(scene.get());
    buffer->SetCamera(camera);
    buffer->Resize(200, 100);
    doc = std::make_unique<TCAD_Document>();
    doc->AttachView(&view);
    doc->Reset(true);
    doc->CurrentColor = 1;
    doc->CurrentModel()->Children()->AddGroup("E");
    camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) { doc->RenderContent(rci); };
  }

  TCAD_EntityList& Entities() { return *doc->CurrentEntityGroup()->Entities(); }

  void TearDown() override {
    doc.reset();
    buffer.reset();
    scene.reset();
    harness.reset();
  }

  void SavePicture(const char* name) {
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + name);
  }

  // Some pixel of the 3 x 3 block around (X, Y) has the colour (one-pixel
  // lines on a pixel boundary may fall to either side).
  bool Near(std::int32_t x, std::int32_t y, const TRgba8& colour) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (harness->Pixel(x + dx, y + dy) == colour) return true;
    return false;
  }
};

// A point in mode 34 (plus and circle) of size 20 at the centre: red arms
// out to 40 pixels, a red circle of radius 20 pixels, white between.
TEST_F(EntityPicture, PointMarkerPlusAndCircle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  doc->Globals().Records().AddNew(kVarPointDisplayMode, 0, 0, "PDMODE")->AddPropertySmallInt("PDMODE", 34, 0);
  doc->Globals().Records().AddNew(kVarPointDisplaySize, 0, 0, "PDSIZE")->AddPropertyDouble("PDSIZE", 20.0, 0);
  Entities().AddPoint(false, ZAxis3D, 1.0, 0.0, 0.0, {0, 0, 0})->SetLighting(false);
  buffer->Render();
  SavePicture("entity-point.png");
  for (auto [x, y] : {std::pair{135, 50}, {65, 50}, {100, 15}, {100, 85}, {120, 50}, {80, 50}})
    EXPECT_TRUE(Near(x, y, kRed)) << x << "," << y;
  for (auto [x, y] : {std::pair{110, 40}, {90, 60}, {145, 50}, {130, 20}})
    EXPECT_EQ(kWhite, harness->Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace cad
