// Straight and round arrows and the quadric shape tests they are picked by.

#include <gtest/gtest.h>

#include "cad/core/CADArrows.h"
#include "cad/core/CADQuadricShapes.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Supplies arrows and a projector to the tests below. Arrows are made in the current entity list
// and then filled from a temporary source by AssignEntity, so the tests also depend on that
// copying and do not free the arrows.
class ArrowTest : public EntityTest {
 protected:
  // Takes the shaft's length and radius, then the head's radius and length; the constructor wants
  // the slices first.
  TArrow_* Straight(double shaft, double shaftRadius, double headRadius, double head, std::int32_t slices = 8) {
    auto* arrow = dynamic_cast<TArrow_*>(CurrentEntities().CreateEntity(kEntityArrow));
    TArrow_ source(TEntityBaseValues{}, slices, shaft, shaftRadius, headRadius, head, {0, 0, 0}, nullptr,
                   kEntityArrow, "");
    arrow->AssignEntity(&source);
    return arrow;
  }
  // The angles are in degrees. Unless a test says otherwise, the arc has radius 10, the tube 1 and
  // the head 2.
  TRoundArrow_* Round(std::int32_t slices, double start, double end, double arc = 10, double tube = 1,
                      double head = 2) {
    auto* arrow = dynamic_cast<TRoundArrow_*>(CurrentEntities().CreateEntity(kEntityRoundArrow));
    TRoundArrow_ source(TEntityBaseValues{}, slices, start, end, arc, tube, head, 3, {0, 0, 0}, nullptr,
                        kEntityRoundArrow, "");
    arrow->AssignEntity(&source);
    return arrow;
  }
  // The projector refers to the fixture's projection, so it must not be used after the test ends.
  TShapeProjector Flat() const {
    return [this](const TPoint3D& p) { return projection.Project(p, nullptr); };
  }
};

TEST_F(ArrowTest, QuadricShapesInAndAcrossWindows) {
  // A disk of radius 10 about the origin seen from above.
  EXPECT_TRUE(DiskInWindow(16, 2, {-10, -10}, {11, 11}, Flat(), 10, 0, 0, 360));
  // The same window with its far corner at 11 passes above, so only the edges at 10 reject the
  // disk; points on the edges at -10 count as inside.
  EXPECT_FALSE(DiskInWindow(16, 2, {-10, -10}, {10, 10}, Flat(), 10, 0, 0, 360)) << "right and bottom edges are out";
  EXPECT_TRUE(DiskCrossesWindow(16, 2, {9, -1}, {11, 1}, Flat(), 10, 0, 0, 360));
  EXPECT_TRUE(DiskCrossesWindow(16, 2, {-1, -1}, {1, 1}, Flat(), 10, 0, 0, 360)) << "the spokes meet at the centre";
  // A quarter disk from 0 degrees (the +Y axis in the quadrics' layout) sweeping 90 towards +X.
  EXPECT_TRUE(DiskCrossesWindow(8, 1, {4, 4}, {6, 6}, Flat(), 10, 0, 0, 90)) << "its outer arc";
  EXPECT_FALSE(DiskCrossesWindow(8, 1, {-6, -6}, {-4, -4}, Flat(), 10, 0, 0, 90));
  // From -90 degrees, the -X axis, the sweep goes back to -180, the -Y axis. The middle of the arc
  // lies at about (-7.07, -7.07), inside the window.
  EXPECT_TRUE(DiskCrossesWindow(8, 1, {-8, -8}, {-6, -6}, Flat(), 10, 0, -90, -90)) << "a negative sweep runs back";
  // A cone seen from above: its side lines run from the rim to the tip.
  EXPECT_TRUE(CylinderCrossesWindow(8, 1, {-1, -1}, {1, 1}, Flat(), 5, 0, 10));
  // The rim has radius 5, so a window starting at 6 in both directions misses it.
  EXPECT_FALSE(CylinderCrossesWindow(8, 1, {6, 6}, {8, 8}, Flat(), 5, 0, 10));
  EXPECT_TRUE(CylinderInWindow(8, 3, {-5, -5}, {6, 6}, Flat(), 5, 0, 10));
  EXPECT_FALSE(CylinderInWindow(0, 0, {-50, -50}, {50, 50}, Flat(), 5, 0, 10)) << "nothing to test is not inside";
  // The torus follows the arc from its start counter-clockwise to its end.
  EXPECT_TRUE(TorusSweepCrossesWindow(16, 8, {6, 6}, {8, 8}, Flat(), 1, 10, 0, 90));
  EXPECT_FALSE(TorusSweepCrossesWindow(16, 8, {-8, -8}, {-6, -6}, Flat(), 1, 10, 0, 90));
  // The sweep from 300 to 30 degrees passes 315, where the ring's centre line is at about (7.07,
  // -7.07).
  EXPECT_TRUE(TorusSweepCrossesWindow(16, 8, {6, -8}, {8, -6}, Flat(), 1, 10, 300, 30)) << "through 0";
}

// The expected calls trace the shape: move up by the shaft length 10, a cone from radius 2 to 0 of
// length 4, a ring from 1 to 2 closing its base, the shaft, and a disk closing the foot.
TEST_F(ArrowTest, StraightArrowDrawsHeadRingShaftAndFoot) {
  TArrow_* arrow = Straight(10, 1, 2, 4);
  arrow->BuildList(rci, 0);
  EXPECT_EQ("Translatef(0,0,10) Cylinder(1,2,0,4,8,8) Disk(1,1,2,8,8) Cylinder(1,1,1,10,8,8) Disk(1,0,1,8,8)",
            CallsOf({"Translatef", "Cylinder", "Disk"}));
  // Compares the two counts with each other, so the test does not depend on how many quadrics the
  // arrow uses.
  EXPECT_EQ(gl.Count("NewQuadric"), gl.Count("DeleteQuadric"));
  EXPECT_EQ(1.0, arrow->Thickness());
}

// The box reaches 10 + 4 = 14 along the axis and the larger of 3 and 2 sideways.
TEST_F(ArrowTest, StraightArrowExtentsUseTheLargerRadius) {
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(Straight(10, 3, 2, 4)->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{3, 3, 14}), max) << "the shaft is wider than the head";
  EXPECT_EQ((TPoint3D{-3, -3, 0}), min);
}

TEST_F(ArrowTest, StraightArrowIsPickedByItsPartsButNeverHitOrSnapped) {
  view.Matrix = TCADMatrix{};  // from the side: screen Y is world Z
  view.Matrix.M[1][1] = 0;
  view.Matrix.M[1][2] = 1;
  view.Matrix.M[2][1] = 1;
  view.Matrix.M[2][2] = 0;
  TArrow_* arrow = Straight(10, 1, 2, 4);
  // Seen from the side, the shaft covers Y 0 to 10 and the head 10 to 14.
  EXPECT_TRUE(arrow->CrossesWindow(projection, {-2, 4}, {2, 6})) << "the shaft";
  EXPECT_TRUE(arrow->CrossesWindow(projection, {-1, 12}, {1, 13})) << "the head";
  EXPECT_FALSE(arrow->CrossesWindow(projection, {3, 4}, {5, 6}));
  EXPECT_TRUE(arrow->InWindow(projection, {-3, -1}, {3, 15}));
  // The window ends at 13, short of the tip at 14.
  EXPECT_FALSE(arrow->InWindow(projection, {-3, -1}, {3, 13}));
  EXPECT_FALSE(arrow->HitTest(projection, {0, 5}));
  doc.Globals().SetOSMode(0xFF);
  TSnapResult best;
  arrow->FindSnapPoints({0, 5}, projection, best);
  // The arrow is entered as an entity under the cursor but offers no snap point, so Best stays
  // null.
  EXPECT_EQ(1u, best.Entities.size());
  EXPECT_EQ(nullptr, best.Best);
}

// The path has 16 * 90 / 360 = 4 nodes for a quarter turn with 16 slices, spaced 30 degrees apart
// with both ends included.
TEST_F(ArrowTest, RoundArrowPathNodes) {
  struct Case {
    std::int32_t slices;
    double start, end;
    std::size_t nodes;
    TPoint3D first, last;
  } cases[] = {
      {16, 0, 90, 4, {10, 0, 0}, {0, 10, 0}},      // at 0, 30, 60, 90 degrees
      {16, 300, 30, 4, {5, -8.66025, 0}, {8.66025, 5, 0}},  // through 0
      {4, 0, 90, 0, {}, {}},                       // n rounds to 1: no path
      {16, 10, 10, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slices << " " << c.start << "-" << c.end);
    TRoundArrow_* arrow = Round(c.slices, c.start, c.end);
    ASSERT_EQ(c.nodes, arrow->Path().size());
    if (c.nodes == 0) {
      // Drops calls recorded before this point, so that the check sees BuildList's calls alone.
      gl.ClearCalls();
      arrow->BuildList(rci, 0);
      EXPECT_TRUE(gl.Calls().empty()) << "an empty path draws nothing";
      continue;
    }
    // The tolerance covers expected values written with five decimals, such as 8.66025 for 10 *
    // cos 30.
    EXPECT_NEAR(c.first.X, arrow->Path().front().X, 1e-4);
    EXPECT_NEAR(c.first.Y, arrow->Path().front().Y, 1e-4);
    EXPECT_NEAR(c.last.X, arrow->Path().back().X, 1e-4);
    EXPECT_NEAR(c.last.Y, arrow->Path().back().Y, 1e-4);
  }
}

// Four path nodes give three bands, so the sum is 1 + 96 + 1 + 2 + 1 = 101.
TEST_F(ArrowTest, RoundArrowDrawsCapsBandsAndHead) {
  TRoundArrow_* arrow = Round(16, 0, 90);
  arrow->BuildList(rci, 0);
  // Start cap, 3 bands of 16 columns from both sides, end cap, head base twice, head cone.
  EXPECT_EQ(1u + 3 * 2 * 16 + 1 + 2 + 1, gl.Count("Begin"));
  TPoint3D max = Max(), min = Min();
  // A second arrow with tube radius 3 and head radius 2 reaches 10 + 3 = 13, also on the sides
  // where the quarter arc draws nothing.
  Round(16, 0, 90, 10, 3, 2)->GetExtents(max, min);
  EXPECT_EQ((TPoint3D{13, 13, 3}), max) << "the tube is wider than the head; the full circle's box";
  EXPECT_EQ((TPoint3D{-13, -13, -3}), min);
}

TEST_F(ArrowTest, RoundArrowIsCrossedOnItsTubeAndHeadAndInsideWhenItsBoxIs) {
  TRoundArrow_* arrow = Round(16, 0, 90);
  EXPECT_TRUE(arrow->CrossesWindow(projection, {6, 6}, {8, 8})) << "the tube at 45 degrees";
  EXPECT_FALSE(arrow->CrossesWindow(projection, {-8, -8}, {-6, -6})) << "the part of the circle not drawn";
  // The arc ends at (0, 10) heading towards -X, so the head lies at negative X.
  EXPECT_TRUE(arrow->CrossesWindow(projection, {-3, 9}, {-2, 11})) << "the head beyond the end, along the tangent";
  // The box reaches 10 + 2 = 12 because the head is wider than the tube. A window of 13 therefore
  // encloses it, while one of 12 only touches it.
  EXPECT_TRUE(arrow->InWindow(projection, {-13, -13}, {13, 13}));
  EXPECT_FALSE(arrow->InWindow(projection, {-12, -12}, {12, 12})) << "the box must lie strictly inside";
}

}  // namespace
}  // namespace cad
