// Circles and arcs: outlines, what they draw flat, filled, as rings and
// extruded, extents, pick, window and crossing tests, snap candidates, and
// how the entity list makes and copies them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/core/CADCircle.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Builds circles and arcs in the fixture's document and compares outlines, recorded GL calls,
// extents, hit and window tests and snap results with fixed expected values. Shapes come from the
// two add helpers, drawing goes through BuildList into the recording GL, and picking goes through
// the shared projection, whose screen coordinates equal world X and Y until a test changes the
// view. Recorded calls pile up in gl, so a test that draws several shapes must clear them between
// draws or it reads the earlier ones too.
constexpr double kPi = std::numbers::pi;

class CircleTest : public EntityTest {
 protected:
  // The optional fourth argument goes in as the circle's rotation. The quadric test uses that slot
  // for the inner radius, so rotation here is not just an angle.
  TCircle_* Add(const TPoint3D& centre, double radius, double thickness = 0.0, double rotation = 0.0) {
    return CurrentEntities().AddCircle(1, false, 1.0, ZAxis3D, thickness, rotation, centre, radius);
  }
  // The list is a parameter because an arc's outline depends on the kind of list that owns it, as
  // the hatch pattern test shows. An arc has no start angle setter here: its rotation is the start
  // angle, and StartAngle() reads the same value back.
  TArc_* AddArc(TCAD_EntityList& list, const TPoint3D& centre, double radius, double start, double end) {
    auto* arc = dynamic_cast<TArc_*>(list.CreateEntity(kEntityArc));
    arc->SetPosition(centre);
    arc->SetRadius(radius);
    arc->SetRotation(start);
    arc->SetEndAngle(end);
    return arc;
  }
  // The quadric calls with the quadric's name as "q".
  std::string Quadrics() const {
    // Quadric names count up from one BuildList to the next, so the first argument is replaced by
    // "q" to let one expected string fit any run. Calls without arguments are left alone, and so
    // is Translatef, whose first argument is a coordinate. The comparison looks ten characters
    // back from the bracket, so the text needs that many in front of the first call with
    // arguments; the leading PushMatrix() supplies them.
    std::string calls = CallsOf({"Cylinder", "Disk", "QuadricOrientation", "Translatef", "PushMatrix", "PopMatrix"});
    for (std::size_t at = 0; (at = calls.find('(', at)) != std::string::npos; ++at)
      if (calls[at + 1] != ')' && calls.compare(at - 10, 10, "Translatef") != 0)
        calls.replace(at + 1, calls.find(',', at) - at - 1, "q");
    return calls;
  }
  // Seen from the side: screen X is world X, screen Y is world Z.
  void ViewFromTheSide() {
    // Exchanging Y and Z gives a symmetric matrix, so the result is the same whether points are
    // multiplied as rows or as columns.
    view.Matrix = TCADMatrix{};
    view.Matrix.M[1][1] = 0;
    view.Matrix.M[1][2] = 1;
    view.Matrix.M[2][1] = 1;
    view.Matrix.M[2][2] = 0;
  }
};

TEST_F(CircleTest, ANewCircleHas33OutlinePointsAndDrawsOneClosedStrip) {
  TCircle_* circle = Add({0, 0, 0}, 10);
  EXPECT_EQ(32, circle->Segments());
  ASSERT_EQ(33u, circle->Outline().size());
  EXPECT_NEAR(0.0, Distance3D(circle->Outline().front(), circle->Outline().back()), 1e-12);
  EXPECT_EQ((TPoint3D{10, 0, 0}), circle->Outline().front());

  // The drawn strip and Outline() are counted separately because they can differ: 24 segments give
  // 26 drawn vertices but 25 outline points, since the summed angle yields one more point before
  // the closing one. Segment counts below 3 are raised to 3, so 2 and 0 both give 4.
  struct Case {
    std::uint8_t segments;
    int vertices;  // the accumulated angle's points plus the closing (r, 0, 0)
  } cases[] = {{32, 33}, {24, 26}, {7, 8}, {2, 4}, {0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.segments));
    circle->SetSegments(c.segments);
    gl.ClearCalls();
    circle->BuildList(rci, 0);
    ASSERT_EQ(1u, Primitives().size());
    EXPECT_EQ("LineStrip", Primitives()[0].Kind);
    EXPECT_EQ(c.vertices, Primitives()[0].Count);
    // The search looks for the closing vertex by its exact text, so the strip has to return to the
    // start point itself and not to a rounded neighbour.
    EXPECT_NE(std::string::npos, Primitives()[0].Vertices.rfind("(10,0,0)"));
    EXPECT_EQ(std::max<std::size_t>(c.segments, 3) + 1, circle->Outline().size());
  }
}

TEST_F(CircleTest, FilledRingAndExtrudedCirclesAreDrawnWithQuadrics) {
  // Flag value 1 fills the circle, and 3 also turns the rotation into an inner radius: with
  // rotation 2 and radius 5 the disk becomes Disk(q,2,5,...). A flat face is drawn twice with
  // opposite orientations so that it shows from both sides. A negative thickness is drawn as a
  // positive height after a move down, so -3 becomes Translatef(0,0,-3) and a cylinder of height
  // 3.
  struct Case {
    const char* name;
    std::int32_t flags;
    double thickness, inner;
    const char* quadrics;
  } cases[] = {
      {"filled disk, both sides", 1, 0, 0,
       "PushMatrix() QuadricOrientation(q,Outside) PushMatrix() QuadricOrientation(q,Outside) Disk(q,0,5,32,32) "
       "QuadricOrientation(q,Inside) Disk(q,0,5,32,32) PopMatrix() PopMatrix()"},
      {"annulus 2 to 5", 3, 0, 2,
       "PushMatrix() QuadricOrientation(q,Outside) PushMatrix() QuadricOrientation(q,Outside) Disk(q,2,5,32,32) "
       "QuadricOrientation(q,Inside) Disk(q,2,5,32,32) PopMatrix() PopMatrix()"},
      {"tube: outer wall, bottom and top ring, inner wall", 3, 4, 2,
       "PushMatrix() QuadricOrientation(q,Outside) PushMatrix() Cylinder(q,5,5,4,32,1) QuadricOrientation(q,Inside) "
       "Disk(q,2,5,32,1) PushMatrix() Translatef(0,0,4) QuadricOrientation(q,Outside) Disk(q,2,5,32,1) PopMatrix() "
       "QuadricOrientation(q,Inside) Cylinder(q,2,2,4,32,1) PopMatrix() PopMatrix()"},
      {"wire cylinder without caps", 0, 4, 0,
       "PushMatrix() QuadricOrientation(q,Outside) QuadricOrientation(q,Outside) Cylinder(q,5,5,4,32,1) PopMatrix()"},
      {"below the plane: radii swapped, moved down", 1, -3, 0,
       "PushMatrix() QuadricOrientation(q,Outside) QuadricOrientation(q,Outside) PushMatrix() Translatef(0,0,-3) "
       "Cylinder(q,5,5,3,32,1) PopMatrix() QuadricOrientation(q,Outside) Disk(q,0,5,32,1) PushMatrix() "
       "Translatef(0,0,-3) QuadricOrientation(q,Inside) Disk(q,0,5,32,1) PopMatrix() PopMatrix()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCircle_* circle = Add({0, 0, 0}, 5, c.thickness, c.inner);
    circle->SetFlags(c.flags);
    gl.ClearCalls();
    circle->BuildList(rci, 0);
    EXPECT_EQ(c.quadrics, Quadrics());
    // Quadrics are GL resources, so BuildList has to delete as many as it creates or rebuilding
    // would leak them.
    EXPECT_EQ(gl.Count("NewQuadric"), gl.Count("DeleteQuadric"));
  }
  // An unfilled circle shows its quadrics as wire frames.
  EXPECT_EQ(GlPolygonMode::Line, Add({0, 0, 0}, 5, 4)->GetPolygonMode());
}

TEST_F(CircleTest, ExtrudedCircleOfRadiusZeroGetsOneStackAndTallThinOnesStayBounded) {
  // The stack count follows height divided by circumference. A radius of 0 would make that a
  // division by zero, and the expected call shows one stack instead.
  TCircle_* dot = Add({0, 0, 0}, 0, 3);
  dot->BuildList(rci, 0);
  EXPECT_EQ("Cylinder(1,0,0,3,32,1)", CallsOf({"Cylinder"}));
  gl.ClearCalls();
  // Height 20 pi over circumference 2 pi gives 10 stacks. The leading 2 is the second quadric's
  // name, which goes on counting although the calls were cleared.
  Add({0, 0, 0}, 1, 20 * kPi)->BuildList(rci, 0);  // ten circumferences high
  EXPECT_EQ("Cylinder(2,1,1,62.8319,32,10)", CallsOf({"Cylinder"}));
  gl.ClearCalls();
  // Height over circumference is about 1.6e14 here, far more than an integer count or the drawing
  // could bear, so the stacks stop at 1000.
  Add({0, 0, 0}, 1e-12, 1000)->BuildList(rci, 0);
  EXPECT_EQ("Cylinder(3,1e-12,1e-12,1000,32,1000)", CallsOf({"Cylinder"}));
}

TEST_F(CircleTest, ExtentsCoverTheSquareAroundTheCircleAndItsRaisedCopy) {
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(Add({5, 5, 0}, 2, 3)->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{7, 7, 3}), max);
  EXPECT_EQ((TPoint3D{3, 3, 0}), min);
  // The corners are set back to their start values so that nothing of the circle's box from 3 to 7
  // is carried into the arc's result.
  max = Max();
  min = Min();
  // The quarter arc's box runs from 0 to 10 on both axes, so it comes from the outline and not
  // from the full circle's square of -10 to 10.
  ASSERT_TRUE(AddArc(CurrentEntities(), {0, 0, 0}, 10, 0, kPi / 2)->GetExtents(max, min));
  EXPECT_NEAR(10, max.X, 1e-12);
  EXPECT_NEAR(10, max.Y, 1e-12);
  EXPECT_NEAR(0, min.X, 1e-12);
  EXPECT_NEAR(0, min.Y, 1e-12);
}

TEST_F(CircleTest, AClickInsideACircleHitsInsideAnArcNot) {
  TCircle_* circle = Add({0, 0, 0}, 10);
  TArc_* arc = AddArc(CurrentEntities(), {0, 0, 0}, 10, 0, kPi / 2);
  // A circle is hit anywhere on its disk even when it is not filled: (3,3) lies 4.24 from the
  // centre, well inside radius 10, while (12,0) lies outside.
  EXPECT_TRUE(circle->HitTest(projection, {3, 3}));
  EXPECT_FALSE(circle->HitTest(projection, {12, 0}));
  EXPECT_FALSE(arc->HitTest(projection, {3, 3}));
  // The arc is found through its outline.
  EXPECT_TRUE(arc->CrossesWindow(projection, {5, 5}, {9, 9}));
  EXPECT_FALSE(arc->CrossesWindow(projection, {-9, -9}, {-5, -5}));
  // The circle passes through (-7.07,-7.07), inside this window, where the quarter arc has no
  // points.
  EXPECT_TRUE(circle->CrossesWindow(projection, {-9, -9}, {-5, -5}));
  EXPECT_FALSE(circle->CrossesWindow(projection, {-3, -3}, {3, 3})) << "wholly inside, touching no edge";
  // Window: the whole outline inside.
  EXPECT_TRUE(circle->InWindow(projection, {-10, -10}, {10, 10}));
  // The outline's top point at Y = 10 sticks out of a window that ends at 9. The window just
  // before ends exactly at 10 and still counts, so its borders are inclusive.
  EXPECT_FALSE(circle->InWindow(projection, {-10, -10}, {10, 9}));
  EXPECT_TRUE(arc->InWindow(projection, {0, 0}, {10, 10}));
}

TEST_F(CircleTest, AnExtrudedCircleIsHitOnItsSideWall) {
  ViewFromTheSide();
  // From the side the drum covers X -5 to 5 and screen Y 0 to 10. The window edges 9 and 11 used
  // below lie on either side of its raised outline at 10.
  TCircle_* drum = Add({0, 0, 0}, 5, 10);
  EXPECT_TRUE(drum->HitTest(projection, {0, 5})) << "the disks are edge-on: only the side wall holds the click";
  EXPECT_FALSE(drum->HitTest(projection, {0, 12}));
  EXPECT_TRUE(drum->CrossesWindow(projection, {-1, 9}, {1, 11})) << "the raised outline";
  EXPECT_FALSE(drum->InWindow(projection, {-6, -1}, {6, 9})) << "the raised outline sticks out";
  EXPECT_TRUE(drum->InWindow(projection, {-6, -1}, {6, 11}));
}

TEST_F(CircleTest, CircleSnapsToCentreQuadrantsAndThePerpendicularPoint) {
  TCircle_* circle = Add({20, 0, 0}, 10, 5);
  doc.Globals().SetOSMode(kOsnapCentre | kOsnapQuadrant);
  TSnapResult best;
  // The cursor is 1 away from the quadrant (30,0) and about 10 from the centre. The quadrant of
  // the copy raised by 5 is just as near, and the expected Z of 0 shows that a tie keeps the point
  // found first.
  circle->FindSnapPoints({30, 1}, projection, best);
  EXPECT_EQ(circle, best.Best);
  EXPECT_EQ(kOsnapQuadrant, best.SnapMode);
  EXPECT_EQ((TPoint3D{30, 0, 0}), best.Point) << "the raised copy projects to the same pixel and comes later";
  // Inside the disk the gate passes by the hit test although no edge is near.
  TSnapResult centre;
  // The nearest edge is about 8.6 away, so a gate that looked at the outline alone would drop the
  // circle before its centre was offered.
  circle->FindSnapPoints({21, 1}, projection, centre);
  EXPECT_EQ(kOsnapCentre, centre.SnapMode);
  EXPECT_EQ((TPoint3D{20, 0, 0}), centre.Point);

  doc.Globals().SetOSMode(kOsnapPerpendicular);
  const TPoint3D reference{50, 50, 0};
  // The projection keeps a pointer to this local point, so the point must outlive the search
  // below.
  projection.ReferencePoint = &reference;
  TSnapResult perpendicular;
  circle->FindSnapPoints({25, 9}, projection, perpendicular);
  // The foot lies in the direction from the centre to the reference point, (30,50), not to the
  // cursor. That gives about (25.14, 8.57), close to the cursor at (25,9).
  const double a = std::atan2(50.0, 30.0);
  EXPECT_NEAR(20 + 10 * std::cos(a), perpendicular.Point.X, 1e-9);
  EXPECT_NEAR(10 * std::sin(a), perpendicular.Point.Y, 1e-9);
}

TEST_F(CircleTest, ArcThroughZeroSnapsToItsQuadrantAndMidpointAtZero) {
  const double deg = kPi / 180;
  // The end angle is smaller than the start, so the sweep of 20 degrees runs through zero.
  // Averaging 350 and 10 would put the midpoint at 180 degrees, on the opposite side of the
  // circle.
  TArc_* arc = AddArc(CurrentEntities(), {0, 0, 0}, 10, 350 * deg, 10 * deg);
  struct Case {
    std::int32_t mode;
    TScreenPoint cursor;
    TPoint3D expected;
  } cases[] = {
      {kOsnapQuadrant, {10, 0}, {10, 0, 0}},
      {kOsnapMidPoint, {10, 1}, {10, 0, 0}},
      {kOsnapEndPoint, {10, 2}, {10 * std::cos(10 * deg), 10 * std::sin(10 * deg), 0}},
      {kOsnapEndPoint, {10, -2}, {10 * std::cos(350 * deg), 10 * std::sin(350 * deg), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    doc.Globals().SetOSMode(c.mode);
    TSnapResult best;
    arc->FindSnapPoints(c.cursor, projection, best);
    EXPECT_EQ(c.mode, best.SnapMode);
    EXPECT_NEAR(c.expected.X, best.Point.X, 1e-9);
    EXPECT_NEAR(c.expected.Y, best.Point.Y, 1e-9);
  }
  // Quadrants off the arc are not offered.
  doc.Globals().SetOSMode(kOsnapQuadrant);
  TSnapResult none;
  // The cursor is near the arc at about 18 degrees, so the arc joins the search, but its quadrants
  // at 0 and 90 degrees lie outside the sweep. Hence one entity is recorded and no best point.
  AddArc(CurrentEntities(), {0, 0, 0}, 10, 10 * deg, 80 * deg)->FindSnapPoints({9, 3}, projection, none);
  EXPECT_EQ(nullptr, none.Best);
  EXPECT_EQ(1u, none.Entities.size());
  // An arc without sweep offers nothing and does not join the search.
  TSnapResult empty;
  AddArc(CurrentEntities(), {0, 0, 0}, 10, 1, 1)->FindSnapPoints({10, 0}, projection, empty);
  EXPECT_TRUE(empty.Entities.empty());
}

TEST_F(CircleTest, ArcsInAHatchPatternListAreMirroredUnlessFlagged) {
  TCAD_EntityList pattern(&doc, kListHatchPattern);
  TArc_* mirrored = AddArc(pattern, {0, 0, 0}, 10, 0, kPi / 2);
  // Mirroring negates Y and swaps the ends, so the arc from 0 to 90 degrees becomes one from -90
  // to 0: it starts at (0,-10) and ends at (10,0).
  EXPECT_NEAR(0, mirrored->Outline().front().X, 1e-9);
  EXPECT_NEAR(-10, mirrored->Outline().front().Y, 1e-9);
  EXPECT_NEAR(10, mirrored->Outline().back().X, 1e-9);
  // Changing the flag has to rebuild the outline, because the next lines read the unmirrored
  // points from the same arc.
  mirrored->SetFlags(kArcUnmirrored);
  EXPECT_NEAR(10, mirrored->Outline().front().X, 1e-9);
  EXPECT_NEAR(10, mirrored->Outline().back().Y, 1e-9);
  EXPECT_EQ(8u, mirrored->Outline().size()) << "a quarter turn: 8 of 32 points, the last at the end";
}

TEST_F(CircleTest, ArcDrawsItsOutlineAndSideFaces) {
  TArc_* arc = AddArc(CurrentEntities(), {0, 0, 0}, 10, 0, kPi / 2);
  arc->SetThickness(2);
  gl.ClearCalls();
  arc->BuildList(rci, 0);
  const auto drawn = Primitives();
  // Eight outline points make 7 segments with two faces apiece, so 1 + 14 = 15 primitives. The
  // total leaves no room for a second strip along the raised edge.
  ASSERT_EQ(1u + 2 * 7, drawn.size()) << "the strip, then each of 7 segments' side face from both sides";
  EXPECT_EQ("LineStrip", drawn[0].Kind);
  EXPECT_EQ(8, drawn[0].Count);
  EXPECT_EQ("TriangleStrip", drawn[1].Kind);
}

TEST_F(CircleTest, AddCircleAndCopiesKeepTheTargetsSegmentsAndTopRadius) {
  doc.CurrentColor = 2;
  TCircle_* circle = CurrentEntities().AddCircle(3, false, 1.0, ZAxis3D, 1.5, 0.5, {1, 2, 3}, 4);
  EXPECT_EQ(kEntityCircle, circle->Kind());
  EXPECT_EQ(2, circle->Color());
  EXPECT_EQ(3, circle->LineWidth());
  EXPECT_EQ(4.0, circle->Radius());
  EXPECT_EQ(4.0, circle->TopRadius());
  EXPECT_EQ(0.5, circle->Rotation());
  EXPECT_EQ((TPoint3D{1, 2, 3}), circle->Position());
  // A segment count other than the default 32 makes it visible below that the copy does not take
  // it over.
  circle->SetSegments(12);

  // A copy is a new entity of the same kind that then receives part of the source's values.
  // Radius, position and thickness arrive, while the segment count and top radius stay as the new
  // entity was made, which is why its outline has 33 points and not 13.
  auto* copy = dynamic_cast<TCircle_*>(CurrentEntities().AddCopy(*circle));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(4.0, copy->Radius());
  EXPECT_EQ(0.0, copy->TopRadius()) << "made by kind with radius 0; copying leaves it";
  EXPECT_EQ(32, copy->Segments());
  EXPECT_EQ(33u, copy->Outline().size());
  EXPECT_EQ((TPoint3D{1, 2, 3}), copy->Position());
  EXPECT_EQ(1.5, copy->Thickness());

  TArc_* arc = AddArc(CurrentEntities(), {0, 0, 0}, 3, 0.25, 1.0);
  auto* arcCopy = dynamic_cast<TArc_*>(CurrentEntities().AddCopy(*arc));
  ASSERT_NE(nullptr, arcCopy);
  EXPECT_EQ(1.0, arcCopy->EndAngle());
  EXPECT_EQ(0.25, arcCopy->StartAngle());
  EXPECT_EQ(arc->Outline().size(), arcCopy->Outline().size());

  // The pointer is used again after more entities were added, so the list must keep its entities
  // at fixed addresses.
  circle->Translate({1, 1, 1});
  EXPECT_EQ((TPoint3D{2, 3, 4}), circle->Position());
}

}  // namespace
}  // namespace cad
