// Point entities: the marker each display mode draws and its size, extents,
// window, crossing and snap tests, and how the entity list makes points.

#include <gtest/gtest.h>

#include "cad/core/CADPoint.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class PointTest : public EntityTest {
 protected:
  PointTest() {
    // The fake view shows one unit per pixel: 200 x 100 pixels span 200 x 100
    // units, so the smaller span is 100 units.
    rci.ViewportWidth = 200;
    rci.ViewportHeight = 100;
  }
  TPoint_* Add(const TPoint3D& at, double rotation = 0.0) {
    return CurrentEntities().AddPoint(false, ZAxis3D, 1.0, 0.0, rotation, at);
  }
  // The marker scale: the X factor of the last single-precision matrix.
  double MarkerScale() const {
    const auto scales = gl.CallsNamed("MultMatrixf");
    if (scales.empty()) return -1;
    return std::stod(scales.back().substr(12));
  }
};

TEST_F(PointTest, EachDisplayModeDrawsItsFiguresAtItsSize) {
  struct Case {
    std::int16_t mode;
    double size;
    const char* figures;  // primitive:vertex count
    double scale;
  } cases[] = {
      {0, 0.0, "Points:1", 5.0},                                // a dot; 5 % of the view
      {35, 0.0, "Lines:8 LineStrip:66", 5.0},                   // cross and circle
      {98, 2.0, "Lines:8 LineStrip:5 LineStrip:66", 2.0},       // plus, square, circle; drawing units
      {128, -10.0, "Points:1", 10.0},                           // outer figure 4 draws nothing; 10 % of the view
      {1, 0.0, "", 5.0},                                        // nothing at all
      {68, 1.0, "Lines:2 LineStrip:5", 1.0},                    // tick and square
      {-3, 1.0, "", 1.0},                                       // negative modes draw nothing
  };
  TPoint_* point = Add({5, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetPointDisplay(c.mode, c.size);
    gl.ClearCalls();
    point->BuildList(rci, 0);
    EXPECT_EQ(c.figures, PrimitiveSummary());
    EXPECT_DOUBLE_EQ(c.scale, MarkerScale());
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
  }
  // The cross's arms end at 0.707, the plus's at 1.
  SetPointDisplay(3, 1.0);
  gl.ClearCalls();
  point->BuildList(rci, 0);
  EXPECT_EQ("(0,0,0)(0.707,0.707,0)(0,0,0)(-0.707,0.707,0)(0,0,0)(-0.707,-0.707,0)(0,0,0)(0.707,-0.707,0)",
            Primitives()[0].Vertices);
  // The marker is drawn at the position: the object matrix moves the origin there.
  EXPECT_EQ((TPoint3D{5, 0, 0}), TransformPoint(Origin3D, *point->GetMatrix()));
}

TEST_F(PointTest, InDashGeometryAPointIsAlwaysAOneUnitDot) {
  SetPointDisplay(35, 0.0);
  TCAD_EntityList dashes(&doc, kListLineTypeGeometry);
  dashes.AddPoint(false, ZAxis3D, 1.0, 0.0, 0.0, {1, 1, 0})->BuildList(rci, 0);
  EXPECT_EQ("Points:1", PrimitiveSummary());
  EXPECT_DOUBLE_EQ(1.0, MarkerScale());
  EXPECT_EQ("PointSize(1)", CallsOf({"PointSize"}));
}

TEST_F(PointTest, ExtentsCrossingAndSnapUseThePositionOnly) {
  SetPointDisplay(35, 50.0);  // a large marker changes none of these
  TPoint_* point = Add({5, 0, 0});
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(point->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{5, 0, 0}), max);
  EXPECT_EQ((TPoint3D{5, 0, 0}), min);
  EXPECT_TRUE(point->CrossesWindow(projection, {6, 1}, {5, 0}));
  EXPECT_FALSE(point->CrossesWindow(projection, {6, 1}, {7, -1}));

  doc.Globals().SetOSMode(kOsnapNode);
  TSnapResult best;
  point->FindSnapPoints({9, 3}, projection, best);
  EXPECT_EQ(point, best.Best);
  EXPECT_EQ(kOsnapNode, best.SnapMode);
  EXPECT_EQ((TPoint3D{5, 0, 0}), best.Point);
  EXPECT_DOUBLE_EQ(25.0, best.SqrDistance);
  TSnapResult missed;
  point->FindSnapPoints({11, 0}, projection, missed);
  EXPECT_TRUE(missed.Entities.empty());
  // Without the node bit the point still passes the pick box but offers nothing.
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult other;
  point->FindSnapPoints({5, 0}, projection, other);
  EXPECT_EQ(1u, other.Entities.size());
  EXPECT_EQ(nullptr, other.Best);
}

TEST_F(PointTest, BlockContentsSnapThroughTheListTransform) {
  TCAD_EntityList block(&doc, kListBlockDefinition);
  TPoint_* point = block.AddPoint(false, ZAxis3D, 1.0, 0.0, 0.0, {2, 3, 0});
  block.SetTransform(TranslationMatrix({100, 0, 0}));
  doc.Globals().SetOSMode(kOsnapNode);
  TSnapResult best;
  point->FindSnapPoints({2, 3}, projection, best);
  EXPECT_EQ((TPoint3D{102, 3, 0}), best.Point);
}

TEST_F(PointTest, WindowTestUsesTheMarkerOutlineOfModeAndSize) {
  TPoint_* point = Add({5, 0, 0});
  struct Case {
    std::int16_t mode;
    double size;
    TScreenPoint a, b;
    bool inside;
  } cases[] = {
      {0, 0.0, {5, 0}, {5, 0}, true},       // a dot: only the position
      {1, 4.0, {-50, -50}, {50, 50}, false},  // no inner figure: never inside
      {33, 4.0, {7, 2}, {3, -2}, true},     // square of half-size 2, corners in any order
      {33, 4.0, {4, -2}, {7, 2}, false},
      {129, 4.0, {5, 0}, {5, 0}, true},     // from 128 on: the position
      {2, 10.0, {-2, -7}, {12, 7}, true},   // plus and cross: half-size 0.707 S
      {2, 10.0, {-1, -6}, {11, 6}, false},
      {4, 10.0, {5, 0}, {5, 5}, true},      // tick up to S / 2
      {4, 10.0, {5, 0}, {5, 4}, false},
      {5, 1.0, {-50, -50}, {50, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.a.X << "," << c.a.Y);
    SetPointDisplay(c.mode, c.size);
    EXPECT_EQ(c.inside, point->InWindow(projection, c.a, c.b));
  }
  // Turned by 45 degrees the plus's outline corners come to lie on the axes.
  TPoint_* turned = Add({0, 0, 0}, 45.0);
  SetPointDisplay(2, 10.0);
  EXPECT_TRUE(point->InWindow(projection, {-3, -8}, {13, 8}));
  EXPECT_FALSE(turned->InWindow(projection, {-8, -8}, {8, 8}));
  EXPECT_TRUE(turned->InWindow(projection, {-10, -10}, {10, 10}));
}

TEST_F(PointTest, SettersAddersAndCopies) {
  doc.CurrentColor = 4;
  TPoint_* point = CurrentEntities().AddPoint(true, {0, 1, 0}, 0.5, 2.0, 30.0, {1, 2, 3});
  EXPECT_EQ(kEntityPoint, point->Kind());
  EXPECT_EQ(1, point->LineWidth());
  EXPECT_FALSE(point->Visible());
  EXPECT_EQ(4, point->Color());
  EXPECT_EQ(2.0, point->Thickness());
  EXPECT_EQ(30.0, point->Rotation());
  EXPECT_FALSE(point->Handle().empty());

  int changes = 0;
  point->OnChange = [&](TCAD_Entity*) { ++changes; };
  point->SetPosition({1 + 1e-11, 2, 3});
  point->SetRotation(30.0);
  EXPECT_EQ(0, changes);
  point->SetPosition({1, 2, 4});
  point->SetRotation(10.0);
  EXPECT_EQ(2, changes);
  point->Translate({1, 1, 1});
  EXPECT_EQ((TPoint3D{2, 3, 5}), point->Position());

  auto* copy = dynamic_cast<TPoint_*>(CurrentEntities().AddCopy(*point));
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(point->Handle(), copy->Handle());
  EXPECT_EQ(point->Position(), copy->Position());
  EXPECT_EQ(10.0, copy->Rotation());
  auto* made = dynamic_cast<TPoint_*>(CurrentEntities().CreateEntity(kEntityPoint));
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(Origin3D, made->Position());
}

}  // namespace
}  // namespace cad
