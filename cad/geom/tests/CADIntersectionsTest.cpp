// Where lines, planes, circles, arcs and bulges meet: values worked out by
// hand, and the tolerances the snap search relies on.

#include "cad/geom/CADIntersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace cad {
namespace {

constexpr double kPi = std::numbers::pi;

// Points as "(x,y,z)" rounded to 1e-6, space separated.
std::string Text(const TPointList& points) {
  std::ostringstream s;
  // Adding 0.0 turns a negative zero into a positive one, which would otherwise print as -0 and
  // fail the text comparison.
  auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  for (std::size_t i = 0; i < points.size(); ++i)
    s << (i > 0 ? " " : "") << '(' << r(points[i].X) << ',' << r(points[i].Y) << ',' << r(points[i].Z) << ')';
  return s.str();
}
// The point is not looked at when nothing was found, so a test may pass one whose content is then
// irrelevant.
std::string Text(bool found, const TPoint3D& p) { return found ? Text(TPointList{p}) : "none"; }

// One pair of lines, each given by two points, with the expected result in the form Text prints.
struct LineLineCase {
  const char* what;
  TPoint3D p1, p2, q1, q2;
  bool bounded;
  const char* expected;
};

TEST(LineLineIntersection, CrossingSkewParallelAndCollinear) {
  // The skew pairs bracket the gap up to which two lines still count as meeting: 0.2 passes and
  // 0.3 does not. In the skew hit the reported point has Z = 0, so it lies on the first line and
  // not halfway between the two.
  const LineLineCase cases[] = {
      {"crossing, bounded", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, true, "(5,0,0)"},
      {"second shortened, bounded", {0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, true, "none"},
      {"second shortened, unbounded", {0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}, false, "(5,0,0)"},
      {"skew 0.2 apart still meet", {0, 0, 0}, {10, 0, 0}, {5, -5, 0.2}, {5, 5, 0.2}, true, "(5,0,0)"},
      {"skew 0.3 apart do not", {0, 0, 0}, {10, 0, 0}, {5, -5, 0.3}, {5, 5, 0.3}, true, "none"},
      {"collinear overlapping: the second's start", {0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {20, 0, 0}, true, "(4,0,0)"},
      {"parallel apart", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, "none"},
      {"a line of one point", {3, 3, 0}, {3, 3, 0}, {5, -5, 0}, {5, 5, 0}, false, "none"},
  };
  for (const LineLineCase& c : cases) {
    TPoint3D point;
    const bool found = LineLineIntersection(c.p1, c.p2, c.q1, c.q2, point, c.bounded);
    EXPECT_EQ(c.expected, Text(found, point)) << c.what;
  }
  TPoint3D point;
  double s = 0;
  double t = 0;
  // The crossing lies 5 of 10 units along the first line and 5 of 20 units along the second, so
  // the parameters are fractions of each line's own length.
  ASSERT_TRUE(LineLineParameters({0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 15, 0}, point, s, t, true));
  EXPECT_DOUBLE_EQ(0.5, s);
  EXPECT_DOUBLE_EQ(0.25, t);
}

TEST(LinePlaneIntersection, ParallelZeroAndBounded) {
  TPoint3D p;
  // The second argument is a direction and the number after the result is the plane's height Z.
  EXPECT_FALSE(LinePlaneIntersection({0, 0, 1}, {1, 0, 0}, p, 0, false)) << "parallel";
  EXPECT_FALSE(LinePlaneIntersection({0, 0, 1}, {0, 0, 0}, p, 0, false)) << "no direction";
  // From Z = 5 down to Z = 2 takes parameter 3, which is allowed because the line is unbounded.
  ASSERT_TRUE(LinePlaneIntersection({1, 2, 5}, {0, 0, -1}, p, 2, false));
  EXPECT_EQ("(1,2,2)", Text(TPointList{p}));
  // The same line as above, but a bounded one ends at parameter 1 and so stops at Z = 4.
  EXPECT_FALSE(LinePlaneIntersection({1, 2, 5}, {0, 0, -1}, p, 2, true)) << "three units along a unit direction";
}

// A line from a to b, tested against one fixed circle; an empty expected text means no
// intersection.
struct LineCircleCase {
  const char* what;
  TPoint3D a, b;
  bool bounded;
  const char* expected;
};

TEST(LineCircleIntersection, CircleOfRadiusThreeAroundTheOrigin) {
  // Where two points are found, the one further along the line comes first, as (3,0,0) does for a
  // line running towards +X. A line that pierces the circle's plane takes a different rule: its
  // point counts when it lies on the circle, even if the bounded segment stops above the plane.
  const LineCircleCase cases[] = {
      {"through the centre", {-10, 0, 0}, {10, 0, 0}, true, "(3,0,0) (-3,0,0)"},
      {"bounded, ending inside", {-10, 0, 0}, {0, 0, 0}, true, "(-3,0,0)"},
      {"unbounded, ending inside", {-10, 0, 0}, {0, 0, 0}, false, "(3,0,0) (-3,0,0)"},
      {"tangent: the point twice", {-10, 3, 0}, {10, 3, 0}, true, "(0,3,0) (0,3,0)"},
      {"passing by", {-10, 4, 0}, {10, 4, 0}, false, ""},
      {"piercing the plane outside", {5, 0, -1}, {5, 0, 1}, false, ""},
      {"piercing on the circle, segment ending above", {3, 0, 5}, {3, 0, 4}, true, "(3,0,0)"},
      {"a line of one point", {1, 1, 0}, {1, 1, 0}, false, ""},
  };
  for (const LineCircleCase& c : cases) {
    TPointList list;
    // The function wants a start and a direction, so b - a makes the bounded range 0 to 1 end
    // exactly at b.
    const bool found = LineCircleIntersection(c.a, SubPoint3D(c.b, c.a), {0, 0, 0}, ZAxis3D, 3.0, list, c.bounded);
    EXPECT_EQ(c.expected, Text(list)) << c.what;
    // The return value has to agree with the list, whatever the case expects.
    EXPECT_EQ(!list.empty(), found) << c.what;
  }
}

TEST(LineArcIntersection, KeepsThePointsOnTheArcSideOfTheChord) {
  TPointList list;
  // The quarter arc 0 .. pi/2 of the unit circle; the line y = x meets the circle at pi/4 and pi + pi/4.
  EXPECT_TRUE(LineArcIntersection({-2, -2, 0}, {4, 4, 0}, {0, 0, 0}, ZAxis3D, 1.0, 0, kPi / 2, list, true));
  EXPECT_EQ("(0.707107,0.707107,0)", Text(list));
  list.clear();
  // This line stays at x = -2 and so misses the unit circle altogether.
  EXPECT_FALSE(LineArcIntersection({-2, -1.5, 0}, {0, 3, 0}, {0, 0, 0}, ZAxis3D, 1.0, 0, kPi / 2, list, true));
  // An arc over three quarters (0 .. 3/2 pi) keeps both of the vertical line x = -0.5.
  EXPECT_TRUE(LineArcIntersection({-0.5, -2, 0}, {0, 4, 0}, {0, 0, 0}, ZAxis3D, 1.0, 0, 1.5 * kPi, list, true));
  // The points sit at 120 and 240 degrees, both within 0 to 270; the upper one comes first because
  // the line runs upwards.
  EXPECT_EQ("(-0.5,0.866025,0) (-0.5,-0.866025,0)", Text(list));
}

TEST(LineBulgeIntersection, TheBulgeSignChoosesTheHalf) {
  // A semicircular bulge from (0,0) to (2,0): centre (1,0), radius 1. A
  // positive bulge runs counter-clockwise through (1,-1), a negative one through (1,1).
  for (const auto& [positive, expected] : {std::pair{true, "(1,-1,0)"}, std::pair{false, "(1,1,0)"}}) {
    // The line x = 1 runs from y = -5 to y = 5 and meets the full circle at (1,1) and (1,-1), so
    // the sign alone decides which one stays.
    TPointList list;
    EXPECT_TRUE(LineBulgeIntersection({1, -5, 0}, {0, 10, 0}, {1, 0, 0}, ZAxis3D, 1.0, {0, 0, 0}, {2, 0, 0},
                                      positive, list, true));
    EXPECT_EQ(expected, Text(list)) << positive;
  }
}

// Two circles, each with a centre and a normal, followed by both radii; the expected text also
// fixes the order of the points.
struct CircleCircleCase {
  const char* what;
  TPoint3D ca, na, cb, nb;
  double ra, rb;
  const char* expected;
};

TEST(IntersectCircleCircle, TouchingCrossingInsideAndTilted) {
  // For the crossing pair the centres are 6 apart, so the common chord lies at x = 3 and reaches
  // sqrt(25 - 9) = 4 to either side. Touching means that the distance equals the sum of the radii,
  // 3 + 2 = 5, or their difference, 5 - 3 = 2, and gives one point instead of two equal ones.
  const CircleCircleCase cases[] = {
      {"touching from outside: 3 from the first centre", {0, 0, 0}, ZAxis3D, {5, 0, 0}, ZAxis3D, 3, 2, "(3,0,0)"},
      {"touching from inside", {0, 0, 0}, ZAxis3D, {2, 0, 0}, ZAxis3D, 5, 3, "(5,0,0)"},
      {"crossing", {0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, "(3,-4,0) (3,4,0)"},
      {"small inside large", {0, 0, 0}, ZAxis3D, {1, 0, 0}, ZAxis3D, 5, 1, ""},
      {"large around small", {1, 0, 0}, ZAxis3D, {0, 0, 0}, ZAxis3D, 1, 5, ""},
      {"equal and concentric", {0, 0, 0}, ZAxis3D, {0, 0, 0}, ZAxis3D, 2, 2, ""},
      {"far apart", {0, 0, 0}, ZAxis3D, {20, 0, 0}, ZAxis3D, 2, 2, ""},
      // Planes Z = 0 and X = 0 meet in the Y axis: both circles pass (0, +-5, 0).
      {"tilted", {0, 0, 0}, ZAxis3D, {0, 0, 0}, {1, 0, 0}, 5, 5, "(0,5,0) (0,-5,0)"},
  };
  for (const CircleCircleCase& c : cases) {
    TPointList list;
    const bool found = IntersectCircleCircle(c.ca, c.na, c.cb, c.nb, c.ra, c.rb, list);
    EXPECT_EQ(c.expected, Text(list)) << c.what;
    EXPECT_EQ(!list.empty(), found) << c.what;
  }
}

TEST(ArcArcIntersection, TwoPassingReplaceTheListOnePassingIsAppended) {
  // A point from an earlier search, far from any result, shows whether the list was extended,
  // replaced or left alone.
  const TPoint3D earlier{99, 99, 0};
  // Circles of radius 5 around (0,0) and (6,0) cross at (3,4) and (3,-4).
  TPointList list{earlier};
  EXPECT_TRUE(ArcArcIntersection({0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, 0, kPi, 0, kPi, list));
  EXPECT_EQ("(99,99,0) (3,4,0)", Text(list)) << "the upper halves share (3,4) only";
  list = {earlier};
  // The first arc starts at 270 degrees and ends at 90, so it passes through zero; an end below
  // the start must not be read as an empty arc.
  EXPECT_TRUE(ArcArcIntersection({0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, 1.5 * kPi, 0.5 * kPi, 0.5 * kPi,
                                  1.5 * kPi, list));
  // With two points passing, the earlier point is gone.
  EXPECT_EQ("(3,-4,0) (3,4,0)", Text(list)) << "the right half of one and the left half of the other share both";
  list = {earlier};
  // The lower half of the first circle and the upper half of the second share neither crossing,
  // and the list keeps what it held.
  EXPECT_FALSE(ArcArcIntersection({0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, kPi, 2 * kPi, 0, kPi, list));
  EXPECT_EQ("(99,99,0)", Text(list));

  TPointList circleArc;
  // The first circle counts in full here, so the angles restrict the second circle alone and leave
  // the crossing below the X axis.
  EXPECT_TRUE(IntersectCircleArc({0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, kPi, 2 * kPi, circleArc));
  EXPECT_EQ("(3,-4,0)", Text(circleArc));
  TPointList bulge;
  // The bulge from (6,5) to (6,-5) around (6,0), positive: counter-clockwise through (1,0).
  EXPECT_TRUE(CircleBulgeIntersection({0, 0, 0}, ZAxis3D, {6, 0, 0}, ZAxis3D, 5, 5, {6, 5, 0}, {6, -5, 0}, true,
                                      bulge));
  // Both crossings have x = 3, left of the centre at x = 6, and therefore lie on this half.
  EXPECT_EQ("(3,-4,0) (3,4,0)", Text(bulge));
}

TEST(LinePolygonIntersections, AVertexOnTheLineCountsForBothItsEdges) {
  const TPointList triangle{{0, 0, 0}, {10, 0, 0}, {5, 10, 0}};
  // The leftover point must vanish, since this function starts its list afresh.
  TPointList list{{1, 1, 1}};
  EXPECT_TRUE(LinePolygonIntersections({5, 10, 0}, {5, 0, 0}, triangle, list));
  // The base gives (5,0,0), and the two slanted sides each give the apex they share.
  EXPECT_EQ("(5,0,0) (5,10,0) (5,10,0)", Text(list));
  EXPECT_FALSE(LinePolygonIntersections({20, 0, 0}, {20, 1, 0}, triangle, list));
  // A miss empties the list as well, unlike the arc search above.
  EXPECT_TRUE(list.empty());
}

TEST(RaySegmentIntersection, OnlyAheadOfTheRay) {
  TPoint3D p;
  ASSERT_TRUE(RaySegmentIntersection({-10, 0, 0}, {10, 0, 0}, {2, -5, 0}, {0, 1, 0}, p));
  EXPECT_EQ("(2,0,0)", Text(TPointList{p}));
  // Turning the ray round puts the crossing behind its start, so it no longer counts.
  EXPECT_FALSE(RaySegmentIntersection({-10, 0, 0}, {10, 0, 0}, {2, -5, 0}, {0, -1, 0}, p));
  ASSERT_TRUE(RaySegmentIntersection({-10, 0, 0}, {10, 0, 0}, {50, -5, 0}, {0, 1, 0}, p)) << "the line is infinite";
  // The first two points only fix a line: x = 50 is far beyond the end at x = 10.
  EXPECT_EQ("(50,0,0)", Text(TPointList{p}));
}

TEST(PlanePlaneIntersection, EqualNormalsHaveNoLine) {
  TPoint3D point;
  TPoint3D direction;
  EXPECT_FALSE(PlanePlaneIntersection({0, 0, 1}, ZAxis3D, {0, 0, 2}, ZAxis3D, point, direction));
  // Opposite normals describe parallel planes too, so they must fail like equal ones.
  EXPECT_FALSE(PlanePlaneIntersection({0, 0, 1}, ZAxis3D, {0, 0, 2}, {0, 0, -1}, point, direction));
  // Z = 2 and X = 3 meet in the line through (3, 0, 2) along Y.
  ASSERT_TRUE(PlanePlaneIntersection({0, 0, 2}, ZAxis3D, {0, 0, 3}, {1, 0, 0}, point, direction));
  // The direction is the cross product of the first normal with the second, Z x X = Y; swapping
  // the planes would turn it round.
  EXPECT_EQ("(3,0,2) (0,1,0)", Text(TPointList{point, direction}));
}

}  // namespace
}  // namespace cad
