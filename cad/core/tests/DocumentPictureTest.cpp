// A document drawn through the real OpenGL into an offscreen framebuffer
// (EGL on Mesa's surfaceless platform), checked by probing pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"
#include "testing/cad/FakeCADEntity.h"
#include "testing/cad/FakeCADView.h"

namespace cad {
namespace {

using testing::FakeCADEntity;

class DocumentPicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  testing::FakeCADView view;
  std::unique_ptr<TCAD_Document> doc;

  // 200 x 100 pixels showing 100 x 50 units about the origin (2 pixels per unit).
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
    camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) { doc->RenderContent(rci); };
  }

  // A group holding a vertical line 3 pixels wide at X.
  std::int32_t AddLine(const char* name, double x, std::int16_t color) {
    doc->CurrentModel()->Children()->AddGroup(name);
    FakeCADEntity::AddTo(*doc->CurrentEntityGroup()->Entities(), {{x, -20, 0}, {x, 20, 0}}, color, 3);
    return doc->CurrentEntityGroup()->Id();
  }

  void TearDown() override {
    doc.reset();
    buffer.reset();
    scene.reset();
    harness.reset();
  }

  void SavePicture(const char* name) {
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + name);
  }
};

// Three lines, the middle one picked: highlight mode 1 draws it in the
// highlight colour (red) and the others in the dim colour (grey 192).
TEST_F(DocumentPicture, PickedGroupRedTheRestDimmed) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("A", -30, 5);
  const std::int32_t picked = AddLine("B", 0, 5);
  AddLine("C", 30, 5);
  doc->Snap().SetHighlightMode(kHighlightPickedAndDim);
  doc->Snap().Picked().Add(picked);
  buffer->Render();
  SavePicture("document-picked.png");
  const TRgba8 red{255, 0, 0, 255};
  const TRgba8 grey{192, 192, 192, 255};
  const TRgba8 white{255, 255, 255, 255};
  EXPECT_EQ(red, harness->Pixel(100, 50));
  EXPECT_EQ(grey, harness->Pixel(40, 50));
  EXPECT_EQ(grey, harness->Pixel(160, 50));
  for (auto [x, y] : {std::pair{70, 50}, {130, 50}, {100, 5}, {100, 95}})
    EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;
}

// Hidden groups and layers that are off draw nothing; an unlit entity shows its colour.
TEST_F(DocumentPicture, HiddenGroupAndLayerOffDrawNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("A", -30, 5);
  AddLine("B", 0, 3);
  doc->CurrentGroup()->SetVisible(false);
  AddLine("C", 30, 1);
  ASSERT_EQ(1, doc->Layers().Add("Aus"));
  doc->Layers().GetLayer(1)->SetOn(false);
  doc->CurrentEntityGroup()->Entities()->GetEntity(0)->SetLayer(doc->Layers().GetLayer(1)->Id());
  doc->Root().FindByName("A", false, false)->Children()->At(0)->Entities()->GetEntity(0)->SetLighting(false);
  buffer->Render();
  SavePicture("document-hidden.png");
  EXPECT_EQ((TRgba8{0, 0, 255, 255}), harness->Pixel(40, 50));
  EXPECT_EQ((TRgba8{255, 255, 255, 255}), harness->Pixel(100, 50));
  EXPECT_EQ((TRgba8{255, 255, 255, 255}), harness->Pixel(160, 50));
}

// A real line of colour 1 across the upper half, drawn as its colour
// (unlit): red on white, three pixels wide; nothing below it.
TEST_F(DocumentPicture, LineOfColourOneIsRedOnWhite) {
  ASSERT_NO_FATAL_FAILURE(Open());
  doc->CurrentModel()->Children()->AddGroup("L");
  doc->CurrentColor = 1;
  TLine_* line =
      doc->CurrentEntityGroup()->Entities()->AddLine(3, false, 1.0, ZAxis3D, 0.0, {-40, 15, 0}, {40, 15, 0});
  line->SetLighting(false);
  buffer->Render();
  SavePicture("document-line.png");
  const TRgba8 red{255, 0, 0, 255};
  const TRgba8 white{255, 255, 255, 255};
  for (int x : {30, 100, 170}) EXPECT_EQ(red, harness->Pixel(x, 20)) << x;
  for (auto [x, y] : {std::pair{5, 20}, {195, 20}, {100, 50}, {100, 80}})
    EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace cad
