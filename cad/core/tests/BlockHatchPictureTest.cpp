// Hatches, viewports, shadow planes and lens flares drawn through the real
// OpenGL into the offscreen framebuffer (with its stencil buffer), checked
// by probing pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/core/CADDocument.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADHatch.h"
#include "cad/core/CADLensFlare.h"
#include "cad/core/CADLight.h"
#include "cad/core/CADPlane.h"
#include "cad/core/CADViewport.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"
#include "testing/cad/FakeCADView.h"

namespace cad {
namespace {

const TRgba8 kRed{255, 0, 0, 255};
const TRgba8 kWhite{255, 255, 255, 255};
const TRgba8 kBlack{0, 0, 0, 255};

class ScenePicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  testing::FakeCADView view;
  std::unique_ptr<TCAD_Document> doc;
  // What the frame draws: the document's content unless a test says otherwise.
  std::function<void(TRenderContextInfo&)> draw;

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
    draw = [this](TRenderContextInfo& rci) { doc->RenderContent(rci); };
    camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) { draw(rci); };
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
  // Pixel of a drawing point (2 pixels per unit about the window centre, Y up).
  TRgba8 At(double x, double y) {
    return harness->Pixel(static_cast<std::int32_t>(100 + 2 * x), static_cast<std::int32_t>(50 - 2 * y));
  }
  void AddSquare(THatch_& hatch, double half, double halfY, std::int32_t flags) {
    TCAD_EntityList& loop = hatch.AddBoundary(flags);
    const TPoint3D c[4] = {{-half, -halfY, 0}, {half, -halfY, 0}, {half, halfY, 0}, {-half, halfY, 0}};
    for (int i = 0; i < 4; ++i) loop.AddLine(1, false, 1.0, ZAxis3D, 0.0, c[i], c[(i + 1) % 4]);
  }
};

// A ring between two nested loops is filled; the hole and the outside are not.
TEST_F(ScenePicture, SolidHatchFillsTheRingOnly) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* hatch = dynamic_cast<THatch_*>(Entities().CreateEntity(kEntityHatch));
  hatch->SetColor(1);
  hatch->SetLighting(false);
  hatch->SolidFill = true;
  AddSquare(*hatch, 40, 20, kLoopExternal);
  AddSquare(*hatch, 10, 10, 0);
  hatch->NotifyChange(nullptr);
  buffer->Render();
  SavePicture("hatch-solid-ring.png");
  EXPECT_EQ(kWhite, At(0, 0)) << "the hole";
  EXPECT_EQ(kRed, At(-25, 0));
  EXPECT_EQ(kRed, At(30, 15));
  EXPECT_EQ(kWhite, At(45, 0)) << "outside";
}

// Pattern lines 5 units apart with 3-unit dashes: lines on their rows, gaps between.
TEST_F(ScenePicture, PatternHatchDrawsDashedLines) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* hatch = dynamic_cast<THatch_*>(Entities().CreateEntity(kEntityHatch));
  hatch->SetColor(1);
  hatch->SetLighting(false);
  AddSquare(*hatch, 40, 20, kLoopExternal);
  THatchpatterndata line;
  line.OffsetY = 5;
  line.Dashes = {3, -2};
  hatch->PatternLines.push_back(line);
  hatch->NotifyChange(nullptr);
  buffer->Render();
  SavePicture("hatch-pattern.png");
  bool onDash = false;
  for (int dy = -1; dy <= 1; ++dy) onDash = onDash || harness->Pixel(103, 40 + dy) == kRed;
  EXPECT_TRUE(onDash) << "a dash of the row y = 5";
  EXPECT_EQ(kWhite, At(1.5, 2.5)) << "between two rows";
  EXPECT_EQ(kWhite, At(4, 5)) << "a gap of the row y = 5";
}

// The model is seen only inside the viewport's frame.
TEST_F(ScenePicture, ViewportClipsTheModelToItsFrame) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Entities().AddSolid(1, false, 1.0, {-50, -25, 0}, {50, -25, 0}, {50, 25, 0}, {-50, 25, 0}, ZAxis3D, 0.0);
  Entities().GetEntity(0)->SetFlags(kFaceFillFront);
  Entities().GetEntity(0)->SetLighting(false);
  TCAD_EntityList layout(doc.get(), kListOrdinary);
  auto* viewport = dynamic_cast<TViewport_*>(layout.CreateEntity(kEntityViewport));
  viewport->Width = 40;
  viewport->Height = 20;
  viewport->ViewHeight = 20;
  viewport->ViewDirection = ZAxis3D;
  draw = [&](TRenderContextInfo& rci) { RenderEntity(*viewport, rci, 0); };
  buffer->Render();
  SavePicture("viewport-clip.png");
  EXPECT_EQ(kRed, At(0, 0));
  EXPECT_EQ(kRed, At(15, 5));
  EXPECT_EQ(kWhite, At(30, 0)) << "outside the frame";
  EXPECT_EQ(kWhite, At(0, 15)) << "above the frame";
}

// Two casters whose shadows overlap: the overlap is no darker than a single
// shadow, and both are darker than the lit plane.
TEST_F(ScenePicture, ShadowPixelsAreDarkenedOnce) {
  ASSERT_NO_FATAL_FAILURE(Open());
  doc->CurrentColor = 3;
  auto* plane = dynamic_cast<TShadowPlane_*>(Entities().CreateEntity(kEntityShadowPlane));
  plane->Width = 100;
  plane->Height = 50;
  plane->SetColor(3);
  plane->SetLighting(false);
  plane->ShadowOptions = kShadowUseStencil;
  // A light far along (4, 0, 1): a caster 5 units up throws its shadow 20 units to -X.
  TLight_* light = Entities().AddLight(1, false, 1.0, {4, 0, 1}, false, 0, 0, 180, 0, 1, 0, 0, 0,
                                       TLightStyle::lsParallel, {0, 0, -1});
  ASSERT_NE(nullptr, light);
  plane->ShadowedLight = light;
  auto* casters = doc->CurrentModel()->Children()->AddGroup("casters");
  TCAD_EntityList& list = *doc->CurrentEntityGroup()->Entities();
  list.AddSolid(1, false, 1.0, {-10, -10, 5}, {10, -10, 5}, {10, 10, 5}, {-10, 10, 5}, ZAxis3D, 0.0);
  list.AddSolid(1, false, 1.0, {0, -10, 5}, {20, -10, 5}, {20, 10, 5}, {0, 10, 5}, ZAxis3D, 0.0);
  for (std::int32_t i = 0; i < list.Count(); ++i) list.GetEntity(i)->SetFlags(kFaceFillFront);
  plane->ShadowingObject = casters;
  buffer->Render();
  SavePicture("shadow-plane.png");
  const TRgba8 lit = At(40, 0);
  const TRgba8 single = At(-25, 0);   // the first caster's shadow only
  const TRgba8 overlap = At(-15, 0);  // both shadows
  EXPECT_EQ(single, overlap);
  EXPECT_NE(lit, single);
  EXPECT_GT(lit.G, single.G);
  EXPECT_GT(single.R, lit.R) << "the grey shadow colour over the green plane";
}

class FlarePicture : public ScenePicture {
 protected:
  TLensFlare_* flare = nullptr;
  void OpenWithFlare(std::uint8_t elements, std::int32_t seed) {
    Open();
    buffer->SetBackgroundColor({0, 0, 0, 1});
    auto owned = std::make_unique<TLensFlare_>(TEntityBaseValues{}, TPoint3D{30, 10, 0}, &Entities(), std::string());
    flare = owned.get();
    Entities().Add(std::move(owned));
    flare->Dynamic = false;
    flare->SetAutoZTest(false);
    flare->SetSize(20);
    flare->SetElements(elements);
    flare->SetSeed(seed);
  }
  std::vector<std::uint8_t> Frame() {
    buffer->Render();
    return harness->ReadRgba();
  }
};

TEST_F(FlarePicture, TheSameSeedDrawsTheSameFlare) {
  ASSERT_NO_FATAL_FAILURE(OpenWithFlare(kAllFlareElements, 7));
  const std::vector<std::uint8_t> first = Frame();
  SavePicture("lens-flare.png");
  EXPECT_EQ(first, Frame());
  EXPECT_NE(kBlack, At(30, 10)) << "the glow at the flare";
  flare->SetSeed(8);
  EXPECT_NE(first, Frame()) << "other rays for another seed";
}

TEST_F(FlarePicture, SecondariesAloneLeaveTheCentreEmpty) {
  ASSERT_NO_FATAL_FAILURE(OpenWithFlare(feSecondaries, 7));
  const std::vector<std::uint8_t> frame = Frame();
  SavePicture("lens-flare-secondaries.png");
  EXPECT_EQ(kBlack, At(30, 10));
  bool anyLit = false;
  for (std::size_t i = 0; i < frame.size(); i += 4) anyLit = anyLit || frame[i] > 0 || frame[i + 1] > 0 || frame[i + 2] > 0;
  EXPECT_TRUE(anyLit) << "the secondary flares along the line through the centre";
}

}  // namespace
}  // namespace cad
