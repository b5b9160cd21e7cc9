/*
 * Pins the geometry helpers to values worked out by hand: vectors, angles, sampled arcs and
 * ellipses, bulge polylines, picking and point transforms. Many cases fix edge behaviour that
 * callers can come to depend on, such as which border belongs to a rectangle or what a degenerate
 * line returns. The bulge tests build on the arc sampling rule, where a half circle has 16 points,
 * so a change to that rule breaks both groups. Units differ between helpers: the arc functions
 * take radians, while the angle between rays and the rotation about a point use degrees.
 */
#include "cad/geom/CADUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace cad {
namespace {

constexpr double kPi = std::numbers::pi;
// For results only a few roundings away from the exact value; longer computations use the looser
// 1e-9.
constexpr double kEps = 1e-12;

// The tolerance applies to each axis separately, and a tolerance of 0 demands equal values, as the
// matrix test does.
void ExpectPoint(const TPoint3D& expected, const TPoint3D& actual, double tol = 1e-9) {
  EXPECT_NEAR(expected.X, actual.X, tol);
  EXPECT_NEAR(expected.Y, actual.Y, tol);
  EXPECT_NEAR(expected.Z, actual.Z, tol);
}

// NaN fails every near or ordering check, so an index outside the list cannot pass by accident.
TPoint3D PointAt(const TPoint3DList& list, int i) {
  TPoint3D p{std::nan(""), std::nan(""), std::nan("")};
  list.GetPoint(i, p);
  return p;
}

// ---- vectors and distances -----------------------------------------------------

TEST(VectorMath, ProductsAndNormsByHand) {
  const TPoint3D a = Point3D(1, 2, 3);
  const TPoint3D b = Point3D(4, 5, 6);
  // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); the dot product is 4 + 10 + 18 = 32.
  EXPECT_EQ(Point3D(-3, 6, -3), CrossProduct(a, b));
  EXPECT_EQ(32.0, DotProduct(a, b));
  EXPECT_EQ(32.0L, DotProductExt(a, b));
  EXPECT_EQ(Point3D(5, 7, 9), AddPoint3D(a, b));
  EXPECT_EQ(Point3D(-3, -3, -3), SubPoint3D(a, b));
  EXPECT_EQ(Point3D(2, 4, 6), ScalePoint3D(a, 2));
  EXPECT_EQ(ScalePoint3D(a, -0.5), ScaleVector(a, -0.5));
  EXPECT_EQ(Point3D(-1, -2, -3), NegateVector(a));
  EXPECT_EQ(Point3D(2.5, 3.5, 4.5), MidPoint3D(a, b));
  ExpectPoint({0.6, 0.8, 0.0}, NormalizeVector({3, 4, 0}), kEps);
  EXPECT_DOUBLE_EQ(13.0, VectorLength({3, 4, 12}));
  EXPECT_DOUBLE_EQ(13.0, VectorNorm({3, 4, 12}));
  EXPECT_DOUBLE_EQ(5.0, Hypotenuse(3, 4));
  EXPECT_DOUBLE_EQ(13.0, Length3(3, 4, 12));
  EXPECT_EQ(SubIntPoint(IntPoint(5, 7), IntPoint(2, 10)), IntPoint(3, -3));
  EXPECT_EQ(SubPointXY(PointXY(1.5, 2), PointXY(0.5, 3)), PointXY(1, -1));
  EXPECT_EQ(Point4D(a, 0.5), (TPoint4D{1, 2, 3, 0.5}));
}

TEST(VectorMath, CopyAndSwap) {
  TPoint3D a{1, 2, 3};
  TPoint3D b{4, 5, 6};
  SwapPoint3D(a, b);
  EXPECT_EQ(Point3D(4, 5, 6), a);
  EXPECT_EQ(Point3D(1, 2, 3), b);
  TPoint3D c;
  CopyPoint3D(a, c);
  EXPECT_EQ(a, c);
  // The source comes first and the target second, in the same order as for CopyPoint3D.
  AssignPoint3D(b, c);
  EXPECT_EQ(b, c);
  std::int32_t i = 1;
  std::int32_t j = 2;
  SwapInt(i, j);
  EXPECT_EQ(2, i);
  EXPECT_EQ(1, j);
}

// The pixel distance stays squared: 3*3 + 4*4 = 25. In the far case the difference of 4e9 does not
// fit 32 bits, and its square of 1.6e19 does not fit a signed 64-bit integer either.
TEST(Distances, ByHand) {
  EXPECT_DOUBLE_EQ(13.0, Distance3D({1, 2, 3}, {4, 6, 15}));
  // Z is ignored: the points are 12 apart in Z and the result is still 5.
  EXPECT_DOUBLE_EQ(5.0, DistanceXY({0, 0, 5}, {3, 4, -7}));
  EXPECT_DOUBLE_EQ(5.0, Distance2D({1, 1}, {4, 5}));
  EXPECT_DOUBLE_EQ(25.0, SqrDistanceInt(IntPoint(1, 1), IntPoint(4, 5)));
  // Far apart pixels do not wrap around in 32 bits.
  EXPECT_DOUBLE_EQ(1.6e19, SqrDistanceInt(IntPoint(-2'000'000'000, 0), IntPoint(2'000'000'000, 0)));
  EXPECT_NEAR(1.0, DistancePointLine({1, 1, 0}, {0, 0, 0}, {2, 0, 0}), kEps);
  EXPECT_NEAR(std::sqrt(2.0), DistancePointLine({0, 1, 1}, {-5, 0, 0}, {7, 0, 0}), kEps);
  // Two equal points define no line. The result is then 0, not the distance to that point.
  EXPECT_EQ(0.0, DistancePointLine({5, 5, 5}, {1, 1, 1}, {1, 1, 1}));
}

TEST(Comparisons, SamePointToleranceIsInclusiveAndZeroMeansTiny) {
  // Each axis is compared on its own: this offset has a length of 0.75 and still passes with a
  // tolerance of 0.5.
  EXPECT_TRUE(SamePoint3D({0, 0, 0}, {0.5, -0.5, 0.25}, 0.5));
  EXPECT_FALSE(SamePoint3D({0, 0, 0}, {0.5, 0, 0.5000001}, 0.5));
  // A tolerance of 0 is replaced by a tiny one that lies between 1e-17 and 1e-15.
  EXPECT_TRUE(SamePoint3D({0, 0, 0}, {1e-17, 0, 0}, 0.0));
  EXPECT_FALSE(SamePoint3D({0, 0, 0}, {1e-15, 0, 0}, 0.0));
  EXPECT_TRUE(SamePointXY({1, 2}, {1, 2}));
  // Doubles near 2 are about 4.4e-16 apart, so 2 + 1e-15 is a different value and has to be
  // noticed.
  EXPECT_FALSE(SamePointXY({1, 2}, {1, 2 + 1e-15}));
}

// The first argument is both input and result, so a loop over points can accumulate an extent in
// it. Each coordinate is chosen separately, and the result need not be one of the points.
TEST(Comparisons, ExtentsAccumulateCoordinateWise) {
  TPoint3D hi{0, 5, -1};
  MaxPoint3D(hi, {2, 3, -1});
  EXPECT_EQ(Point3D(2, 5, -1), hi);
  TPoint3D lo{0, 5, -1};
  MinPoint3D(lo, {2, 3, -4});
  EXPECT_EQ(Point3D(0, 3, -4), lo);
  TPoint3D mn;
  TPoint3D mx;
  MinMaxPoint3D({3, -1, 2}, {1, 4, 2}, mn, mx);
  EXPECT_EQ(Point3D(1, -1, 2), mn);
  EXPECT_EQ(Point3D(3, 4, 2), mx);
  TScreenPoint ia{1, 9};
  MaxIntPoint(ia, {4, 2});
  EXPECT_EQ(IntPoint(4, 9), ia);
  MinIntPoint(ia, {3, 2});
  EXPECT_EQ(IntPoint(3, 2), ia);
  TScreenPoint tl;
  TScreenPoint br;
  MinMaxIntPoint({10, 0}, {0, 10}, tl, br);
  EXPECT_EQ(IntPoint(0, 0), tl);
  EXPECT_EQ(IntPoint(10, 10), br);
}

// ---- angles -----------------------------------------------------------------------

TEST(Angles, NormalizeAngleKeepsBothEnds) {
  struct Case {
    double in;
    double out;
  };
  // Whole turns end differently by sign: 4 pi comes down to 2 pi, while -4 pi comes up to 0. Both
  // ends of the range are therefore possible results, and callers must not expect 2 pi to be
  // folded to 0.
  const Case cases[] = {
      {0.0, 0.0},           {2 * kPi, 2 * kPi},    {-kPi / 2, 3 * kPi / 2},
      {5 * kPi, kPi},       {4 * kPi, 2 * kPi},    {-4 * kPi, 0.0},
      {7.0, 7.0 - 2 * kPi},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.out, NormalizeAngle(c.in), 1e-12) << c.in;
}

// Doubles near 1e20 are 16384 apart, so subtracting 2 pi there changes nothing and a plain
// subtraction loop would never end. Only the range is checked, because no meaningful angle is left
// at that size. Infinity comes back as infinity.
TEST(Angles, NormalizeAngleEndsOnHugeAndInfiniteInput) {
  const double big = NormalizeAngle(1e20);
  EXPECT_GE(big, 0.0);
  EXPECT_LE(big, 2 * kPi);
  const double neg = NormalizeAngle(-1e300);
  EXPECT_GE(neg, 0.0);
  EXPECT_LE(neg, 2 * kPi);
  EXPECT_TRUE(std::isinf(NormalizeAngle(std::numeric_limits<double>::infinity())));
}

// The third point is the apex and the result is in degrees, from 0 to 180 whatever the order of
// the rays. For the 60 degree case both rays have length 2 and the dot product is 2, so the cosine
// is 2 / 4.
TEST(Angles, AngleAtPointByHand) {
  EXPECT_NEAR(90.0, AngleAtPoint({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), kEps);
  EXPECT_NEAR(45.0, AngleAtPoint({1, 0, 0}, {1, 1, 0}, {0, 0, 0}), 1e-9);
  EXPECT_NEAR(180.0, AngleAtPoint({-1, 0, 0}, {3, 0, 0}, {0, 0, 0}), kEps);
  EXPECT_NEAR(60.0, AngleAtPoint({2, 0, 0}, {1, std::sqrt(3.0), 0}, {0, 0, 0}), 1e-9);
  // In space, not in the plane: the angle at C between (0, 0, 1) and (1, 0, 0).
  EXPECT_NEAR(90.0, AngleAtPoint({0, 0, 1}, {1, 0, 0}, {0, 0, 0}), kEps);
  // A ray of zero length gives 0.
  EXPECT_EQ(0.0, AngleAtPoint({0, 0, 0}, {1, 0, 0}, {0, 0, 0}));
  EXPECT_EQ(0.0, AngleAtPoint({1, 0, 0}, {0, 0, 0}, {0, 0, 0}));
}

// With an infinite coordinate the quotient for the cosine is not a number. The answer then depends
// on whether the two points lie on the same side of the apex: 0 if they do, 180 if they are
// opposite.
TEST(Angles, AngleAtPointWithoutCosineDecidesBySide) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(0.0, AngleAtPoint({inf, 0, 0}, {inf, 1, 0}, {0, 0, 0}));
  EXPECT_EQ(180.0, AngleAtPoint({-inf, 0, 0}, {inf, 1, 0}, {0, 0, 0}));
}

TEST(Angles, VectorAngleXYTable) {
  struct Case {
    TPoint3D v;
    double deg;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0.0},   {{0, 1, 0}, 90.0},   {{-1, 0, 0}, 180.0}, {{0, -1, 0}, 270.0},
      {{1, 1, 0}, 45.0},  {{1, -1, 0}, 315.0}, {{-1, -1, 0}, 225.0}, {{1e-9, 0, 0}, 0.0},
      {{0, 0, 0}, 0.0},
      // The cosine is taken against the length in space.
      {{1, 0, 1}, 45.0},
      // Just below the X axis the angle stays below 360.
      {{1, -1e-20, 0}, 0.0},
  };
  for (const auto& c : cases) {
    const double a = VectorAngleXY(c.v);
    EXPECT_NEAR(c.deg, a, 1e-9) << c.v.X << "," << c.v.Y << "," << c.v.Z;
    // The near check alone does not guard the upper end: a tiny negative Y makes 360 minus almost
    // nothing, which rounds to 360 and has to come back as 0.
    EXPECT_LT(a, 360.0);
  }
}

// The centre comes first and supplies the Z of the result. In the last case (0, -1) turns by 90
// degrees to (1, 0), and Z is the centre's 7, not the point's 3.
TEST(Angles, PolarAndRotatedPoints) {
  ExpectPoint({1, 3, 2}, PolarPointDeg({1, 1, 2}, 2, 90));
  ExpectPoint({-1, 1, 2}, PolarPointRad({1, 1, 2}, 2, kPi));
  ExpectPoint({0, 1, 5}, RotatePointAround({0, 0, 5}, {1, 0, 0}, 90));
  ExpectPoint({0, 1, 0}, RotatePointAround({1, 1, 0}, {2, 1, 0}, 180));
  ExpectPoint({1, 1, 0}, RotatePointAround({1, 1, 0}, {1, 1, 0}, 45));
  ExpectPoint({1, 0, 7}, RotatePointAround({0, 0, 7}, {0, -1, 3}, 90));
}

TEST(Angles, PerpendicularFootAndCircumRadius) {
  ExpectPoint({1, 0, 0}, PerpendicularFoot({1, 1, 0}, {0, 0, 0}, {2, 0, 0}));
  ExpectPoint({0, 0, 3}, PerpendicularFoot({4, 0, 3}, {0, 0, 0}, {0, 0, 1}));
  // Without a direction to project on, the point itself is returned.
  EXPECT_EQ(Point3D(4, 5, 6), PerpendicularFoot({4, 5, 6}, {1, 1, 1}, {1, 1, 1}));
  // The radius is AB / (2 sin C). Here AB is 2 and the angle at C is 90 degrees, which gives 1; in
  // the next case it is 3 / (2 sin 60), the square root of 3.
  EXPECT_NEAR(1.0, CircumRadius({0, 0, 0}, {2, 0, 0}, {1, 1, 0}), 1e-12);
  EXPECT_NEAR(3.0 / std::sqrt(3.0), CircumRadius({0, 0, 0}, {3, 0, 0}, {1.5, 1.5 * std::sqrt(3.0), 0}), 1e-9);
  // C beyond A and B on their line: the angle at C is 0.
  EXPECT_EQ(0.0, CircumRadius({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
}

// ---- arcs -------------------------------------------------------------------------

TEST(Arcs, PointCountFollowsTheSweep) {
  struct Case {
    double start;
    double end;
    int count;
  };
  // The count is 32 * sweep / (2 pi), rounded half to even, with a minimum of 4. A sweep of 0.1
  // gives 0.51 and is raised to 4; pi / 2 gives exactly 8.
  const Case cases[] = {
      {0, 2 * kPi, 32}, {0, kPi, 16}, {0, 0.1, 4}, {0, kPi / 2, 8},
      {3 * kPi / 2, kPi / 2, 16},  // wraps: sweep pi through angle 0
      {7, 8, 5},                  // 1 rad: 5.09 points
      // 25.5 points round to the even 26, 24.5 to 24.
      {0, 2 * kPi * 0.796875, 26},
      {0, 2 * kPi * 0.765625, 24},  // 24.5 rounds to 24
  };
  for (const auto& c : cases) {
    auto list = ArcPoints(1, c.start, c.end);
    EXPECT_EQ(c.count, list->Count()) << c.start << ".." << c.end;
    // The list is sized once for the known count; adding 26 points one by one would have left a
    // capacity of 28.
    EXPECT_EQ(c.count, list->Capacity());
  }
}

// Both ends are among the 32 points, so the step is 2 pi / 31 and the last point repeats the
// first.
TEST(Arcs, FullCircleStartsAndEndsOnTheXAxis) {
  auto list = ArcPoints(1, 0, 2 * kPi);
  ExpectPoint({1, 0, 0}, PointAt(*list, 0), kEps);
  ExpectPoint({1, 0, 0}, PointAt(*list, 31), 1e-12);
}

TEST(Arcs, QuarterArcRunsEvenlyFromStartToEnd) {
  auto list = ArcPoints(2, 0, kPi / 2);
  ASSERT_EQ(8, list->Count());
  for (int i = 0; i < 8; ++i) {
    // Eight points have seven gaps between them, hence the division by 7.
    const double a = i * (kPi / 2) / 7;
    ExpectPoint({2 * std::cos(a), 2 * std::sin(a), 0}, PointAt(*list, i), kEps);
  }
}

TEST(Arcs, WrappedArcPassesThroughAngleZero) {
  // The end is smaller than the start, so a full turn is added to it: the arc runs from 270 to 450
  // degrees, a sweep of pi with 16 points.
  auto list = ArcPoints(1, 3 * kPi / 2, kPi / 2);
  ExpectPoint({0, -1, 0}, PointAt(*list, 0), kEps);
  ExpectPoint({0, 1, 0}, PointAt(*list, 15), kEps);
  // The second point has turned counter-clockwise from (0, -1): X grew.
  EXPECT_GT(PointAt(*list, 1).X, 0.0);
}

// 7 and 8 both exceed 2 pi and become about 0.717 and 1.717. The sweep stays 1, and so do the
// count and the positions.
TEST(Arcs, AnglesAboveOneTurnAreReducedOnce) {
  auto high = ArcPoints(1, 7, 8);
  auto low = ArcPoints(1, 7 - 2 * kPi, 8 - 2 * kPi);
  ASSERT_EQ(low->Count(), high->Count());
  for (int i = 0; i < high->Count(); ++i) ExpectPoint(PointAt(*low, i), PointAt(*high, i), 1e-12);
  ExpectPoint({std::cos(7.0), std::sin(7.0), 0}, PointAt(*high, 0), 1e-12);
}

TEST(Arcs, ArcPointsAtMovesByCentre) {
  auto list = ArcPointsAt({10, 20, 3}, 2, 0, kPi);
  ASSERT_EQ(16, list->Count());
  ExpectPoint({12, 20, 3}, PointAt(*list, 0), kEps);
  ExpectPoint({8, 20, 3}, PointAt(*list, 15), kEps);
}

// An end below the start means a clockwise arc here, where ArcPoints would add a turn. The
// negative sweep gets the minimum of 4 points, so the three steps are pi / 6 each.
TEST(Arcs, ArcPointsAroundDoesNotWrap) {
  auto list = ArcPointsAround({1, 1, 2}, 1, kPi / 2, 0);
  ASSERT_EQ(4, list->Count());
  ExpectPoint({1, 2, 2}, PointAt(*list, 0), kEps);
  ExpectPoint({2, 1, 2}, PointAt(*list, 3), kEps);
  // Clockwise: the second point lies at pi/2 - pi/6.
  ExpectPoint({1 + std::cos(kPi / 3), 1 + std::sin(kPi / 3), 2}, PointAt(*list, 1), kEps);
}

TEST(Arcs, EllipseFullAndQuarter) {
  TPointList pts;
  // The first argument is the major half axis as a vector and 0.5 the ratio of minor to major, so
  // the half axes are 2 and 1.
  EllipseArcPoints({2, 0, 0}, pts, 0.5, 0, 2 * kPi);
  ASSERT_EQ(32u, pts.size());
  ExpectPoint({2, 0, 0}, pts.front(), 1e-12);
  ExpectPoint({2, 0, 0}, pts.back(), 1e-12);
  // The same vector is passed again: the old 32 points must be replaced, not extended to 40.
  EllipseArcPoints({2, 0, 0}, pts, 0.5, 0, kPi / 2);
  ASSERT_EQ(8u, pts.size());
  ExpectPoint({2, 0, 0}, pts.front(), 1e-12);
  ExpectPoint({0, 1, 0}, pts.back(), 1e-12);
  // Every point lies on x²/4 + y² = 1.
  for (const auto& p : pts) EXPECT_NEAR(1.0, p.X * p.X / 4 + p.Y * p.Y, 1e-12);
}

// The minor axis is the major one turned counter-clockwise by 90 degrees and scaled: (0, 2)
// becomes (-1, 0). The quarter arc therefore ends at (5 - 1, 5).
TEST(Arcs, EllipseFollowsATurnedMajorAxis) {
  TPointList pts;
  EllipseArcPointsAt({5, 5, 1}, {0, 2, 0}, pts, 0.5, 0, kPi / 2);
  ASSERT_EQ(8u, pts.size());
  ExpectPoint({5, 7, 1}, pts.front(), 1e-12);
  ExpectPoint({4, 5, 1}, pts.back(), 1e-12);
}

// Four corners give five points, so that drawing the list as a polyline closes the outline. Zero
// corners leave the output empty, even if it held points before.
TEST(Arcs, CirclePolygonRepeatsTheFirstPoint) {
  TPointList pts;
  CirclePolygonAt({1, 1, 1}, 4, pts, 2);
  ASSERT_EQ(5u, pts.size());
  ExpectPoint({3, 1, 1}, pts[0], kEps);
  ExpectPoint({1, 3, 1}, pts[1], kEps);
  ExpectPoint({-1, 1, 1}, pts[2], kEps);
  ExpectPoint({1, -1, 1}, pts[3], kEps);
  ExpectPoint({3, 1, 1}, pts[4], kEps);
  CirclePolygon(0, pts, 2);
  EXPECT_TRUE(pts.empty());
}

// ---- bulges -----------------------------------------------------------------------

TEST(Bulges, CentreAndRadiusTable) {
  struct Case {
    TPoint3D p1, p2;
    double bulge;
    TPoint3D centre;
    double radius;
  };
  // The sagitta is the bulge times half the chord. With half chord h = 1 and sagitta s = 0.5 the
  // radius is (h*h + s*s) / (2*s) = 1.25. In the last row the chord runs left, so its left side
  // points down and the centre has a negative Y.
  const Case cases[] = {
      // Half circles below (positive) and above (negative) a chord along X.
      {{0, 0, 0}, {2, 0, 0}, 1, {1, 0, 0}, 1},
      {{0, 0, 0}, {2, 0, 0}, -1, {1, 0, 0}, 1},
      // Bulge 0.5 over a chord of 2: sagitta 0.5, radius 1.25, centre 0.75 above the chord.
      {{0, 0, 0}, {2, 0, 0}, 0.5, {1, 0.75, 0}, 1.25},
      {{0, 0, 0}, {2, 0, 0}, -0.5, {1, -0.75, 0}, 1.25},
      // A chord running up, and one running left; Z is the midpoint's.
      {{0, 0, 0}, {0, 2, 0}, 1, {0, 1, 0}, 1},
      {{2, 0, 3}, {0, 0, 3}, 0.5, {1, -0.75, 3}, 1.25},
  };
  for (const auto& c : cases) {
    // Start values that no case expects, so an output that was never written fails the check.
    TPoint3D centre{99, 99, 99};
    double radius = -1;
    BulgeArcCentre(c.p1, c.p2, centre, radius, c.bulge);
    ExpectPoint(c.centre, centre, 1e-9);
    EXPECT_NEAR(c.radius, radius, 1e-9);
  }
}

// A straight segment has no centre. The outputs keep their old values, so a caller has to test the
// bulge before using them.
TEST(Bulges, ZeroBulgeWritesNothing) {
  TPoint3D centre{9, 9, 9};
  double radius = 7;
  BulgeArcCentre({0, 0, 0}, {2, 0, 0}, centre, radius, 0);
  EXPECT_EQ(Point3D(9, 9, 9), centre);
  EXPECT_EQ(7.0, radius);
}

// The centre comes first. An end angle that is not above the start gets a full turn added: 0
// becomes 2 pi, and pi / 2 becomes 5 pi / 2. The sweep is thus positive.
TEST(Bulges, ArcAnglesFromPoints) {
  double s = 0;
  double e = 0;
  ArcAnglesFromPoints({0, 0, 0}, {0, -1, 0}, {1, 0, 0}, s, e);
  EXPECT_NEAR(3 * kPi / 2, s, kEps);
  EXPECT_NEAR(2 * kPi, e, kEps);
  ArcAnglesFromPoints({1, 1, 0}, {0, 1, 0}, {1, 2, 0}, s, e);
  EXPECT_NEAR(kPi, s, kEps);
  EXPECT_NEAR(5 * kPi / 2, e, kEps);
}

// A missing bulge counts as 0. The closing flag repeats the first vertex at the end, but adds
// nothing to an empty polyline.
TEST(Bulges, PolylineWithoutBulgesAndTheClosingFlag) {
  const TPointList v{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  auto closed = BulgePolylineToPoints(v, {}, 1);
  ASSERT_EQ(4, closed->Count());
  EXPECT_EQ(v[0], PointAt(*closed, 3));
  auto open = BulgePolylineToPoints(v, {}, 0);
  EXPECT_EQ(3, open->Count());
  EXPECT_EQ(0, BulgePolylineToPoints({}, {}, 1)->Count());
}

TEST(Bulges, PositiveBulgeRunsBelowCounterClockwise) {
  // Bulge i belongs to the segment that starts at vertex i, so the 1 shapes the only segment here
  // and the last value is not used by an open polyline.
  auto pts = BulgePolylineToPoints({{0, 0, 0}, {2, 0, 0}}, {1, 0}, 0);
  // The first vertex, then the 16 arc points that repeat both ends.
  ASSERT_EQ(17, pts->Count());
  ExpectPoint({0, 0, 0}, PointAt(*pts, 0));
  ExpectPoint({0, 0, 0}, PointAt(*pts, 1));
  ExpectPoint({2, 0, 0}, PointAt(*pts, 16));
  for (int i = 1; i < 17; ++i) {
    const TPoint3D p = PointAt(*pts, i);
    EXPECT_NEAR(1.0, Distance3D(p, {1, 0, 0}), 1e-9);
    EXPECT_LE(p.Y, 1e-9);
  }
  // X grows along the path.
  EXPECT_LT(PointAt(*pts, 5).X, PointAt(*pts, 6).X);
}

// This arc runs clockwise above the chord. Points sampled counter-clockwise would begin at (2, 0),
// so they have to be put in reverse order for the path to stay connected.
TEST(Bulges, NegativeBulgeStillRunsFromFirstToSecondVertex) {
  auto pts = BulgePolylineToPoints({{0, 0, 0}, {2, 0, 0}}, {-1, 0}, 0);
  ASSERT_EQ(17, pts->Count());
  ExpectPoint({0, 0, 0}, PointAt(*pts, 1));
  ExpectPoint({2, 0, 0}, PointAt(*pts, 16));
  for (int i = 1; i < 17; ++i) EXPECT_GE(PointAt(*pts, i).Y, -1e-9);
  EXPECT_LT(PointAt(*pts, 5).X, PointAt(*pts, 6).X);
}

TEST(Bulges, ClosingSegmentUsesTheLastVertexBulge) {
  // A slot: two straight sides and a half circle closing back to the start.
  const TPointList v{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  auto pts = BulgePolylineToPoints(v, {0, 0, 0, 1}, 1);
  // 4 vertices, then the 16 points of the closing arc.
  ASSERT_EQ(4 + 16, pts->Count());
  ExpectPoint({0, 2, 0}, PointAt(*pts, 4));
  ExpectPoint({0, 0, 0}, PointAt(*pts, 19));
  // The arc swings out to the left of the polygon, through (-1, 1).
  bool passesLeft = false;
  // With 16 points no sample falls on the middle of the arc. The nearest ones are 6 degrees away
  // at X = -cos(6) = -0.9945, which is why the tolerance is 0.01.
  for (int i = 4; i < 20; ++i) passesLeft |= std::fabs(PointAt(*pts, i).X + 1) < 0.01;
  EXPECT_TRUE(passesLeft);
}

TEST(Bulges, ShortBulgeListLeavesLaterSegmentsStraight) {
  auto pts = BulgePolylineToPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0}, 0);
  EXPECT_EQ(3, pts->Count());
}

// ---- picking and selection -------------------------------------------------------

TEST(Picking, RectTests) {
  // The two corners may be given in either order, and points on the border count as inside.
  EXPECT_TRUE(PointInRectOf({10, 0}, {10, 10}, {0, 0}));
  EXPECT_TRUE(PointInRectOf({5, 5}, {10, 0}, {0, 10}));
  EXPECT_FALSE(PointInRectOf({11, 5}, {10, 10}, {0, 0}));
  const TRect2D r{{0, 0}, {2, 1}};
  EXPECT_TRUE(PointInRect2D({2, 1}, r));
  EXPECT_TRUE(PointInRect2D({0, 0.5}, r));
  EXPECT_FALSE(PointInRect2D({2.0001, 0.5}, r));
}

// Both end points have to be inside, with left and top edges included and right and bottom ones
// excluded: X = 0 passes and X = 10 does not.
TEST(Picking, SegmentInRectExcludesRightAndBottomEdges) {
  EXPECT_TRUE(SegmentInRect({0, 0}, {9, 9}, {0, 0}, {10, 10}));
  EXPECT_FALSE(SegmentInRect({0, 0}, {10, 5}, {0, 0}, {10, 10}));
  EXPECT_FALSE(SegmentInRect({5, 10}, {5, 5}, {0, 0}, {10, 10}));
  EXPECT_FALSE(SegmentInRect({-1, 5}, {5, 5}, {0, 0}, {10, 10}));
  // The corners are taken as given, not sorted.
  EXPECT_FALSE(SegmentInRect({1, 1}, {2, 2}, {10, 10}, {0, 0}));
}

TEST(Picking, SegmentCrossesRectTable) {
  struct Case {
    TScreenPoint p1, p2;
    bool crosses;
    const char* what;
  };
  // Testing the ends or the coordinate ranges is not enough. The corner cut has both ends outside
  // but crosses, while the line Y = X + 13 overlaps the box in X and in Y and still passes it,
  // since it is at 13 where X is 0.
  const Case cases[] = {
      {{-5, 5}, {15, 5}, true, "through, horizontal"},
      {{5, -5}, {5, 15}, true, "through, vertical"},
      {{2, 2}, {8, 3}, true, "inside"},
      {{5, 2}, {5, 8}, true, "inside, vertical"},
      {{-5, -5}, {15, 15}, true, "diagonal"},
      {{-1, 2}, {2, -1}, true, "cuts the corner at (0, 0)"},
      {{10, 5}, {15, 5}, true, "touches the right edge"},
      {{11, 5}, {15, 5}, false, "right of the box"},
      {{-5, 8}, {8, 21}, false, "ranges overlap, passes above the corner"},
      {{5, 5}, {5, 5}, true, "one pixel inside"},
      {{10, 10}, {10, 10}, true, "one pixel on the corner"},
      {{12, 5}, {12, 5}, false, "one pixel outside"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.crosses, SegmentCrossesRect(c.p1, c.p2, {0, 0}, {10, 10})) << c.what;
    // Corners in the other order span the same box.
    EXPECT_EQ(c.crosses, SegmentCrossesRect(c.p1, c.p2, {10, 0}, {0, 10})) << c.what;
  }
}

// A segment of zero length is not reported even inside the box, unlike in SegmentCrossesRect. With
// the last argument false, the segment that passes right through with both ends outside is not
// reported either.
TEST(Picking, SegmentCrossesBoxHasNoSinglePointCase) {
  EXPECT_FALSE(SegmentCrossesBox({5, 5, 0}, {5, 5, 0}, {0, 0, 0}, {10, 10, 0}, true));
  EXPECT_TRUE(SegmentCrossesBox({-5, 5, 0}, {15, 5.5, 0}, {10, 10, 0}, {0, 0, 0}, true));
  EXPECT_FALSE(SegmentCrossesBox({-5, 5, 0}, {15, 5.5, 0}, {10, 10, 0}, {0, 0, 0}, false));
  EXPECT_FALSE(SegmentCrossesBox({-5, 8, 0}, {8, 21, 0}, {0, 0, 0}, {10, 10, 0}, true));
}

TEST(Picking, PointInUnitSquareEdges) {
  const TPointList square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  struct Case {
    TPoint3D p;
    bool inside;
  };
  // The left and bottom edges belong to the square, the right and top ones do not. Two squares
  // side by side thus never both claim a point on their common edge.
  const Case cases[] = {
      {{0.5, 0.5, 0}, true}, {{1.5, 0.5, 0}, false}, {{0, 0.5, 0}, true},
      {{1, 0.5, 0}, false},  {{0.5, 0, 0}, true},    {{0.5, 1, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.inside, PointInPolygon(c.p, square)) << c.p.X << "," << c.p.Y;
  // Clockwise order gives the same answers.
  const TPointList reversed{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.inside, PointInPolygon(c.p, reversed)) << c.p.X << "," << c.p.Y;
  EXPECT_FALSE(PointInPolygon({0, 0, 0}, {}));
}

TEST(Picking, PointInConcavePolygon) {
  const TPointList ell{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
  EXPECT_TRUE(PointInPolygon({0.5, 1.5, 0}, ell));
  EXPECT_TRUE(PointInPolygon({1.5, 0.5, 0}, ell));
  // This point lies in the notch of the L: inside the bounding box but outside the outline.
  EXPECT_FALSE(PointInPolygon({1.5, 1.5, 0}, ell));
  EXPECT_FALSE(PointInPolygon({-0.5, 1.5, 0}, ell));
}

// A point on the line is not left of it, and swapping the line's ends swaps the sides. A Z of only
// 0.0001 on one of the three points already makes the answer false.
TEST(Picking, PointLeftOfLineNeedsAFlatPlane) {
  EXPECT_TRUE(PointLeftOfLine({0, 1, 0}, {0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(PointLeftOfLine({0, 1, 0}, {1, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(PointLeftOfLine({5, 0, 0}, {0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(PointLeftOfLine({0, 1, 0.0001}, {0, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(PointLeftOfLine({0, 1, 0}, {0, 0, 0.0001}, {1, 0, 0}));
  EXPECT_FALSE(PointLeftOfLine({0, 1, 0}, {0, 0, 0}, {1, 0, 0.0001}));
}

// ---- matrix helpers ---------------------------------------------------------------

TEST(Matrix, TransformPointDividesByW) {
  ExpectPoint({4, 6, 8}, TransformPoint({1, 2, 3}, TranslationMatrix({3, 4, 5})), 0);
  TCADMatrix scale;
  // The loop also sets the last diagonal element, so W becomes 2: (2, 4, 6) divided by 2 gives the
  // point back. Without the division it would come out doubled.
  for (int i = 0; i < 4; ++i) scale.M[i][i] = 2;
  ExpectPoint({1, 2, 3}, TransformPoint({1, 2, 3}, scale), 0);
  ExpectPoint({1, 2, 3}, TransformPoint({1, 2, 3}, IdentityMatrix), 0);
}

}  // namespace
}  // namespace cad
