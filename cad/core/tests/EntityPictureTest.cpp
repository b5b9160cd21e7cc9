// Entities drawn through the real OpenGL into an offscreen framebuffer (EGL
// on Mesa's surfaceless platform), checked by probing pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numbers>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLeader.h"
#include "cad/core/CADLight.h"
#include "cad/core/CADMesh.h"
#include "cad/core/CADPoint.h"
#include "cad/core/CADSpline.h"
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

// A fake view whose lights join the scene that is rendered, as the view's do.
class SceneLightsView : public testing::FakeCADView {
 public:
  TGLScene* Scene = nullptr;
  void AddLightSource(TGLLightSource* light) override { Scene->Objects().AddChild(light); }
  void RemoveLightSources() override {
    TGLBaseSceneObject& objects = Scene->Objects();
    for (std::int32_t i = objects.Count() - 1; i >= 0; --i)
      if (auto* light = dynamic_cast<TGLLightSource*>(objects.Child(i))) delete light;
  }
};

class EntityPicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  SceneLightsView view;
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
    view.Scene = scene.get();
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

// Left a solid, in the middle a filled circle, right a closed polyline with
// its face filled: FILLMODE 1 fills all three, FILLMODE 0 leaves the solid
// and the polyline as outlines (the circle turns into a wire disk of 32
// rings, too dense to show a gap at this size).
TEST_F(EntityPicture, FillModeFillsOrOutlinesSolidsCirclesAndPolylines) {
  for (std::int16_t fillMode : {1, 0}) {
    SCOPED_TRACE(fillMode);
    ASSERT_NO_FATAL_FAILURE(Open());
    doc->Globals().SetFillMode(fillMode);
    Entities().AddSolid(1, false, 1.0, {-45, -10, 0}, {-25, -10, 0}, {-25, 10, 0}, {-45, 10, 0}, ZAxis3D, 0.0);
    TCircle_* circle = Entities().AddCircle(1, false, 1.0, ZAxis3D, 0.0, 0.0, {0, 0, 0}, 10);
    circle->SetFlags(kCircleFilled);
    TLWPolyline_* triangle = Entities().AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0,
                                                      {{25, -10, 0}, {45, -10, 0}, {35, 10, 0}}, {}, 1, 0.0, 0.0);
    triangle->SetFlags(kFillTopFace);
    for (std::int32_t i = 0; i < Entities().Count(); ++i) Entities().GetEntity(i)->SetLighting(false);
    buffer->Render();
    SavePicture(fillMode == 1 ? "entity-fill-on.png" : "entity-fill-off.png");
    const TRgba8 inside = fillMode == 1 ? kRed : kWhite;
    EXPECT_EQ(inside, harness->Pixel(30, 50)) << "solid";
    EXPECT_EQ(inside, harness->Pixel(170, 57)) << "polyline";
    if (fillMode == 1) {
      EXPECT_EQ(kRed, harness->Pixel(107, 43)) << "circle";
    }
    EXPECT_TRUE(Near(10, 50, kRed)) << "the solid's left edge";
    EXPECT_TRUE(Near(170, 70, kRed)) << "the polyline's lower edge";
    EXPECT_EQ(kWhite, harness->Pixel(130, 50));
    TearDown();
  }
}

// A lit red solid under a white light entity above it: the light's specular
// share whitens it while the light shines; switched off, it is plain red.
TEST_F(EntityPicture, ALightEntityLightsTheDrawing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  TSolid_* solid =
      Entities().AddSolid(1, false, 1.0, {-30, -20, 0}, {30, -20, 0}, {30, 20, 0}, {-30, 20, 0}, ZAxis3D, 0.0);
  solid->SetFlags(kFaceFillFront);
  TLight_* light = Entities().AddLight(1, false, 1.0, {0, 0, 100}, true, 0, 0, 180, 0, 1, 0xFFFFFF, 0xFFFFFF, 0,
                                       TLightStyle::lsOmni, {0, 0, -1});
  ASSERT_NE(nullptr, light);
  buffer->Render();
  SavePicture("entity-light-on.png");
  const TRgba8 lit = harness->Pixel(100, 50);
  light->SetShining(false);
  buffer->Render();
  SavePicture("entity-light-off.png");
  const TRgba8 dark = harness->Pixel(100, 50);
  // The white light's specular share whitens the red face while it shines.
  EXPECT_GT(lit.R, 150) << int(lit.R);
  EXPECT_GT(lit.G, dark.G + 60) << int(lit.G) << " against " << int(dark.G);
  EXPECT_GT(dark.R, dark.G + 100) << "plain red without the light";
  EXPECT_EQ(kWhite, harness->Pixel(5, 5));
}

// An unfilled circle and a quarter arc: only their lines are drawn.
TEST_F(EntityPicture, CircleOutlineAndArc) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Entities().AddCircle(2, false, 1.0, ZAxis3D, 0.0, 0.0, {-20, 0, 0}, 10)->SetLighting(false);
  auto* arc = dynamic_cast<TArc_*>(Entities().CreateEntity(kEntityArc));
  arc->SetColor(1);
  arc->SetLineWidth(2);
  arc->SetPosition({20, 0, 0});
  arc->SetRadius(10);
  arc->SetEndAngle(std::numbers::pi / 2);
  arc->SetLighting(false);
  buffer->Render();
  SavePicture("entity-circle-arc.png");
  EXPECT_EQ(kWhite, harness->Pixel(60, 50)) << "inside the circle";
  for (auto [x, y] : {std::pair{80, 50}, {40, 50}, {60, 30}, {60, 70}, {160, 50}, {140, 30}})
    EXPECT_TRUE(Near(x, y, kRed)) << x << "," << y;
  EXPECT_EQ(kWhite, harness->Pixel(120, 50)) << "the arc's open side";
  EXPECT_EQ(kWhite, harness->Pixel(140, 70)) << "below the arc";
}

// Left an open spline arch (unfilled inside), right a filled polygon mesh
// above a leader whose plain arrowhead is filled, and a polyface triangle
// below the middle.
TEST_F(EntityPicture, SplineMeshesAndLeaderArrowhead) {
  ASSERT_NO_FATAL_FAILURE(Open());
  TEntityBaseValues red;
  red.Color = 1;
  auto add = [this](std::unique_ptr<TCAD_Entity> e) {
    e->SetLighting(false);
    TCAD_Entity* raw = e.get();
    Entities().Add(std::move(e));
    return raw;
  };
  // The Bézier arch (-45,-20) (-45,20) (-5,20) (-5,-20): its top is (-25, 10).
  auto* arch = static_cast<TSpline_*>(
      add(std::make_unique<TSpline_>(red, TPoint3D{}, TPoint3D{}, 3, 0, &Entities(), kEntitySpline, "")));
  arch->SetControlPoints({{-45, -20, 0, 1}, {-45, 20, 0, 1}, {-5, 20, 0, 1}, {-5, -20, 0, 1}});
  arch->SetKnots({0, 0, 0, 0, 1, 1, 1, 1});
  TVertexList grid;
  for (const TPoint3D& p : {TPoint3D{10, 5, 0}, TPoint3D{40, 5, 0}, TPoint3D{10, 20, 0}, TPoint3D{40, 20, 0}})
    grid.AddVertex()->Point = p;
  add(std::make_unique<TPolygon_mesh_>(red, TPoint3D{}, grid, 0, 2, 2, 0, 0, 0, &Entities(), kEntityPolygonMesh, ""))
      ->SetFlags(kFillTopFace);
  TVertexList face;
  for (const TPoint3D& p : {TPoint3D{-20, -20, 0}, TPoint3D{0, -20, 0}, TPoint3D{-10, -5, 0}})
    face.AddVertex()->Point = p;
  TDQVertex* record = face.AddVertex();
  record->FaceVertex1 = 1;
  record->FaceVertex2 = 2;
  record->FaceVertex3 = 3;
  add(std::make_unique<TPolyface_mesh_>(red, face, 0.0, 0.0, 64, 3, 1, &Entities(), kEntityPolyfaceMesh, ""));
  // An arrow 10 long and 10 / 3 wide at (5, -15), pointing left.
  doc->CurrentDimStyle()->SetVar(&TDimVariables::DIMASZ, 10.0);
  TLeaderValues values;
  values.ArrowHead = 1;
  values.AnnotationHandle = kNoAnnotation;
  values.Vertices = {{5, -15, 0}, {45, -15, 0}};
  static_cast<TLeader_*>(add(std::make_unique<TLeader_>(red, &Entities(), kEntityLeader, "")))->SetValues(values);
  buffer->Render();
  SavePicture("entity-curves.png");
  // Pixel (100 + 2x, 50 - 2y) shows the point (x, y).
  EXPECT_TRUE(Near(50, 30, kRed)) << "the arch's top";
  EXPECT_TRUE(Near(10, 90, kRed)) << "the arch's left foot";
  EXPECT_EQ(kWhite, harness->Pixel(50, 50)) << "under the open arch";
  EXPECT_EQ(kRed, harness->Pixel(150, 26)) << "inside the polygon mesh";
  EXPECT_EQ(kRed, harness->Pixel(80, 80)) << "inside the polyface triangle";
  EXPECT_EQ(kWhite, harness->Pixel(64, 80)) << "beside the triangle";
  EXPECT_EQ(kRed, harness->Pixel(127, 82)) << "inside the arrowhead near its base, off the line";
  EXPECT_EQ(kWhite, harness->Pixel(127, 85)) << "beside the arrowhead";
  EXPECT_EQ(kWhite, harness->Pixel(140, 82)) << "beside the line behind the arrowhead";
}

// A solid from X = 0 to 20 textured with four texels red, red, blue, blue:
// its texture coordinate S is X, times the material's texture scale. At
// 0.05 the picture spans 20 units (red up to X = 10, blue beyond); at 0.1 it
// repeats after 10 units (blue from 5 to 10, red again from 10 to 15).
TEST_F(EntityPicture, TheMaterialsTextureScaleStretchesItsPicture) {
  const auto reddish = [](const TRgba8& p) { return p.R > 200 && p.B < 60; };
  const auto bluish = [](const TRgba8& p) { return p.B > 200 && p.R < 60; };
  struct Case {
    float scale;
    bool redAt7, redAt12;  // at X = 7.25 (pixel 114) and X = 12.75 (pixel 125)
  } cases[] = {{0.05f, true, false}, {0.1f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    ASSERT_NO_FATAL_FAILURE(Open());
    TGLLibMaterial* stripes = view.MaterialLibrary()->AddTextureMaterial(
        "Streifen", TGLBitmap32{4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}});
    stripes->Front().Emission().Initialize({1.0f, 1.0f, 1.0f, 1.0f});  // shows the picture as it is
    stripes->SetTextureScale({c.scale, c.scale, c.scale});
    TSolid_* solid =
        Entities().AddSolid(1, false, 1.0, {0, -10, 0}, {20, -10, 0}, {20, 10, 0}, {0, 10, 0}, ZAxis3D, 0.0);
    solid->SetTexture("Streifen");
    buffer->Render();
    SavePicture(c.scale < 0.07f ? "entity-texture-scale-005.png" : "entity-texture-scale-01.png");
    const TRgba8 at7 = harness->Pixel(114, 50), at12 = harness->Pixel(125, 50);
    EXPECT_TRUE(c.redAt7 ? reddish(at7) : bluish(at7)) << int(at7.R) << "," << int(at7.G) << "," << int(at7.B);
    EXPECT_TRUE(c.redAt12 ? reddish(at12) : bluish(at12)) << int(at12.R) << "," << int(at12.G) << "," << int(at12.B);
    view.MaterialLibrary()->Clear();  // the uploaded texture goes while this GL lives
    TearDown();
  }
}

}  // namespace
}  // namespace cad
