// Ellipses: outline, pick, window and crossing tests with a thickness, snap
// points on the drawn curve, and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/core/CADEllipse.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Tests ellipses that are drawn and hit through a sampled outline, on a projection where screen
// points equal drawing units. Add builds each one in an entity list by copying a temporary, so the
// copying is exercised throughout. A parameter t stands for the point (20 cos t, 10 sin t), from
// which the expected values follow.
constexpr double kPi = std::numbers::pi;

class EllipseTest : public EntityTest {
 protected:
  // Major axis 20 along X, minor axis 10.
  TEllipse_* Add(double start, double end, TCAD_EntityList* list = nullptr) {
    // The list owns the entity, so tests never free it. The source lives only until Add returns,
    // so the copy must not depend on it.
    auto* e = dynamic_cast<TEllipse_*>((list != nullptr ? *list : CurrentEntities()).CreateEntity(kEntityEllipse));
    TEllipse_ source(TEntityBaseValues{}, start, end, {0, 0, 0}, {20, 0, 0}, 0.5, nullptr, kEntityEllipse, "");
    e->AssignEntity(&source);
    return e;
  }
};

TEST_F(EllipseTest, OutlineStartsAtTheMajorAxisAndAFullEllipseIsHitInside) {
  TEllipse_* full = Add(0, 2 * kPi);
  ASSERT_EQ(32u, full->Outline().size());
  EXPECT_NEAR(20, full->Outline().front().X, 1e-9);
  EXPECT_NEAR(0, full->Outline().front().Y, 1e-9);
  // Inside, as (12 / 20)² + (3 / 10)² = 0.45 is below 1. The next point lies beyond the minor axis
  // of 10.
  EXPECT_TRUE(full->HitTest(projection, {12, 3}));
  EXPECT_FALSE(full->HitTest(projection, {0, 12}));
  TEllipse_* half = Add(0, kPi);
  EXPECT_FALSE(half->HitTest(projection, {0, 3})) << "only a closed outline holds a click";
  EXPECT_TRUE(half->CrossesWindow(projection, {-1, 9}, {1, 11}));
  EXPECT_TRUE(full->InWindow(projection, {-20, -10}, {20, 10}));
  // Raising the lower edge to -9 cuts off the bottom of the curve near Y = -10.
  EXPECT_FALSE(full->InWindow(projection, {-20, -9}, {20, 10}));
  gl.ClearCalls();
  full->BuildList(rci, 0);
  EXPECT_EQ("LineStrip:32", PrimitiveSummary());
}

TEST_F(EllipseTest, ThicknessIsNotDrawnButWidensExtentsAndTests) {
  TEllipse_* e = Add(0, 2 * kPi);
  e->SetThickness(5);
  gl.ClearCalls();
  e->BuildList(rci, 0);
  EXPECT_EQ("LineStrip:32", PrimitiveSummary());
  // GetExtents widens the box it is given, so it has to start from the empty extents.
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(e->GetExtents(max, min));
  EXPECT_EQ(5.0, max.Z);
  EXPECT_EQ(0.0, min.Z);
}

TEST_F(EllipseTest, SnapPointsLieOnTheDrawnCurve) {
  // The midpoint lies at half the parameter range, pi / 4, which is about (14.14, 7.07), and not
  // at half the arc length.
  TEllipse_* quarter = Add(0, kPi / 2);  // from (20, 0) to (0, 10)
  struct Case {
    std::int32_t mode;
    TScreenPoint cursor;
    TPoint3D expected;
  } cases[] = {
      {kOsnapMidPoint, {14, 7}, {20 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 0}},
      {kOsnapQuadrant, {19, 1}, {20, 0, 0}},
      {kOsnapQuadrant, {1, 9}, {0, 10, 0}},  // the end parameter is included
      {kOsnapEndPoint, {1, 10}, {0, 10, 0}},
      {kOsnapCentre, {1, 10}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // One mode at a time, because (0, 10) is both a quadrant and an end point.
    doc.Globals().SetOSMode(c.mode);
    TSnapResult best;
    quarter->FindSnapPoints(c.cursor, projection, best);
    ASSERT_EQ(quarter, best.Best);
    EXPECT_EQ(c.mode, best.SnapMode);
    EXPECT_NEAR(c.expected.X, best.Point.X, 1e-6);
    EXPECT_NEAR(c.expected.Y, best.Point.Y, 1e-6);
    EXPECT_EQ(1u, best.Entities.size()) << "joins the search once";
  }
  // With many modes on, an empty result can only come from the equal parameters.
  doc.Globals().SetOSMode(0xFF);
  TSnapResult none;
  Add(1, 1)->FindSnapPoints({20, 0}, projection, none);
  EXPECT_TRUE(none.Entities.empty()) << "equal parameters offer nothing";
}

TEST_F(EllipseTest, MirroredInAHatchPatternListUnlessFlagged) {
  TCAD_EntityList pattern(&doc, kListHatchPattern);
  TEllipse_* e = Add(0, kPi / 2, &pattern);
  // Mirrored, the start is 2 pi - pi / 2 = 3 pi / 2, the point (0, -10). With the flag it is 0
  // again, the point (20, 0).
  EXPECT_NEAR(-10, e->Outline().front().Y, 1e-9) << "from 2 pi - end";
  e->SetFlags(kArcUnmirrored);
  EXPECT_NEAR(20, e->Outline().front().X, 1e-9);
}

}  // namespace
}  // namespace cad
