// Planes and shadow planes on a recording GL: the quad or the tile strips,
// extents and screen tests, and the order of the shadow pass.

#include <gtest/gtest.h>

#include <string>

#include "cad/core/CADLight.h"
#include "cad/core/CADPlane.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class PlaneTest : public EntityTest {
 protected:
  TPlane_* AddPlane(std::uint8_t kind = kEntityPlane) {
    return dynamic_cast<TPlane_*>(CurrentEntities().CreateEntity(kind));
  }
  // The arguments of every call named Name, joined by spaces.
  std::string Joined(const std::string& name) const {
    std::string s;
    for (const std::string& call : gl.CallsNamed(name)) s += (s.empty() ? "" : " ") + call.substr(name.size());
    return s;
  }
};

TEST_F(PlaneTest, ANewPlaneIsADegenerateQuadAtItsPosition) {
  TPlane_* plane = AddPlane();
  ASSERT_NE(nullptr, plane);
  EXPECT_EQ(kPlaneSingleQuad | kPlaneTiledTexture, plane->Style());
  EXPECT_FLOAT_EQ(0.1f, plane->XScope);
  plane->SetPosition({5, 6, 0});
  gl.ClearCalls();
  plane->BuildList(rci, 0);
  EXPECT_EQ("Quads:0", PrimitiveSummary()) << "four Vertex3f corners, all at the centre";
  EXPECT_EQ("(0,0,0) (-0,0,0) (-0,-0,0) (0,-0,0)", Joined("Vertex3f"));
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(plane->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{5, 6, 0}), max);
  EXPECT_EQ((TPoint3D{5, 6, 0}), min);
}

TEST_F(PlaneTest, TilesAreStripsWithTheTextureRangeSpreadOverThem) {
  TPlane_* plane = AddPlane();
  plane->Width = 20;
  plane->Height = 10;
  plane->XTiles = 2;
  plane->YTiles = 1;
  plane->XScope = 0.5f;
  plane->YScope = 1.0f;
  plane->XOffset = 0.25f;
  plane->SetStyle(kPlaneTiledTexture);
  gl.ClearCalls();
  plane->BuildList(rci, 0);
  EXPECT_EQ(1u, gl.Count("Begin"));
  EXPECT_EQ("(TriangleStrip)", Joined("Begin"));
  EXPECT_EQ("(-10,5,0) (-10,-5,0) (0,5,0) (0,-5,0) (10,5,0) (10,-5,0)", Joined("Vertex3f"));
  EXPECT_EQ("(0.25,1) (0.25,0) (0.75,1) (0.75,0) (1.25,1) (1.25,0)", Joined("TexCoord2f"));

  // Two rows make two strips; without tiles nothing is drawn.
  plane->YTiles = 2;
  gl.ClearCalls();
  plane->BuildList(rci, 0);
  EXPECT_EQ(2u, gl.Count("Begin"));
  plane->XTiles = 0;
  gl.ClearCalls();
  plane->BuildList(rci, 0);
  EXPECT_EQ(0u, gl.Count("Begin"));
}

TEST_F(PlaneTest, ScreenTestsUseTheOutline) {
  TPlane_* plane = AddPlane();
  plane->Width = 20;
  plane->Height = 10;
  plane->SetPosition({50, 50, 0});
  EXPECT_TRUE(plane->InWindow(projection, {61, 56}, {40, 45}));
  EXPECT_FALSE(plane->InWindow(projection, {41, 45}, {61, 56}));
  EXPECT_TRUE(plane->CrossesWindow(projection, {58, 48}, {62, 52}));
  EXPECT_FALSE(plane->CrossesWindow(projection, {45, 48}, {55, 52})) << "wholly inside, no edge touched";
  EXPECT_TRUE(plane->HitTest(projection, {50, 50}));
  EXPECT_FALSE(plane->HitTest(projection, {50, 58}));
}

class ShadowPlaneTest : public PlaneTest {
 protected:
  TShadowPlane_* shadow = nullptr;
  TLight_* light = nullptr;

  ShadowPlaneTest() {
    shadow = dynamic_cast<TShadowPlane_*>(AddPlane(kEntityShadowPlane));
    shadow->Width = 10;
    shadow->Height = 10;
    // The recording GL's eye sits at the origin: this plane faces it.
    shadow->SetPosition({0, 0, -10});
    light = CurrentEntities().AddLight(1, false, 1.0, {0, 0, 100}, true, 0, 0, 180, 0, 1, 0xFFFFFF, 0xFFFFFF, 0,
                                       TLightStyle::lsOmni, {0, 0, -1});
  }
  void Draw() {
    gl.ClearCalls();
    RenderEntity(*shadow, rci, 0);
  }
};

TEST_F(ShadowPlaneTest, SeenFromBehindItDrawsNothing) {
  shadow->ShadowedLight = light;
  shadow->SetPosition({0, 0, 10});
  Draw();
  EXPECT_EQ(0u, gl.Count("Begin"));
  EXPECT_FALSE(shadow->Rendering());
}

TEST_F(ShadowPlaneTest, WithoutALightOnlyThePlaneIsDrawn) {
  Draw();
  EXPECT_EQ("Quads:0", PrimitiveSummary());
  EXPECT_EQ("(Always,1,1)", Joined("StencilFunc"));
  EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
}

// The plane is one of the casters: it draws itself once, and the casters
// are masked so that each plane pixel is darkened once.
TEST_F(ShadowPlaneTest, CastingOnItselfDoesNotRecurse) {
  CurrentEntities().AddSolid(1, false, 1.0, {-2, -2, -5}, {2, -2, -5}, {2, 2, -5}, {-2, 2, -5}, ZAxis3D, 0.0);
  shadow->ShadowedLight = light;
  int begun = 0, ended = 0;
  shadow->OnBeginRenderingShadows = [&](TShadowPlane_*) { ++begun; };
  shadow->OnEndRenderingShadows = [&](TShadowPlane_*) { ++ended; };
  Draw();
  EXPECT_EQ(1, begun);
  EXPECT_EQ(1, ended);
  // The plane once, then the solid's two faces as its shadow.
  EXPECT_EQ("Quads:0 TriangleStrip:4 TriangleStrip:4", PrimitiveSummary());
  EXPECT_EQ("(Always,1,1) (Equal,1,1)", Joined("StencilFunc"));
  EXPECT_EQ("(Replace,Replace,Replace) (Keep,Keep,Zero)", Joined("StencilOp"));
  EXPECT_EQ("(0.8,0.8,0.8,0.3)", Joined("Color4f"));
  EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
  EXPECT_EQ(gl.Count("PushAttrib"), gl.Count("PopAttrib"));
  EXPECT_FALSE(shadow->Rendering());
  EXPECT_FALSE(rci.IgnoreMaterials);
}

}  // namespace
}  // namespace cad
