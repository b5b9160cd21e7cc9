// NURBS curves and the cubic fit through fit points: rational points from the
// B-spline formula, Bézier segments through fit points, the fitted control
// points checked against a plain de Boor evaluation, and curves whose arrays
// do not fit together.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/geom/CADCurveFit.h"
#include "cad/geom/CADNurbs.h"
#include "numeric/DoubleMatrix.h"

namespace cad {
namespace {

// Copies the list into a vector so that whole results can be compared with ==.
TPointList Points(const TPoint3DList& list) { return TPointList(list.Items(), list.Items() + list.Count()); }

void ExpectNear(const TPoint3D& expected, const TPoint3D& actual, double tol = 1e-9) {
  EXPECT_NEAR(expected.X, actual.X, tol);
  EXPECT_NEAR(expected.Y, actual.Y, tol);
  EXPECT_NEAR(expected.Z, actual.Z, tol);
}

// The textbook Cox-de Boor basis (0/0 = 0), to check the fit independently.
double PlainBasis(const TDoubleArray& u, std::size_t i, int p, double t) {
  // The interval is half open, so a parameter on an inner knot belongs to one span only, and at
  // the last knot the basis is zero throughout.
  if (p == 0) return u[i] <= t && t < u[i + 1] ? 1.0 : 0.0;
  double left = 0, right = 0;
  // A repeated knot makes the divisor zero; skipping the term gives the agreed value 0 for 0/0.
  if (u[i + p] > u[i]) left = (t - u[i]) / (u[i + p] - u[i]) * PlainBasis(u, i, p - 1, t);
  if (u[i + p + 1] > u[i + 1]) right = (u[i + p + 1] - t) / (u[i + p + 1] - u[i + 1]) * PlainBasis(u, i + 1, p - 1, t);
  return left + right;
}

// Adds up basis times control point and leaves the weights out, which is right as long as they are
// all 1. It reads knots up to index c.size() + 3, so the array needs four more entries than there
// are control points.
TPoint3D PlainCubicPoint(const TPointList4D& c, const TDoubleArray& knots, double t) {
  TPoint3D p;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double b = PlainBasis(knots, i, 3, t);
    p = {p.X + b * c[i].X, p.Y + b * c[i].Y, p.Z + b * c[i].Z};
  }
  return p;
}

TEST(Nurbs, RationalPointsOnUniformKnotsFollowTheBSplineFormula) {
  // Uniform cubic on knots 0 ... 7: in the middle of span [3, 4) the four
  // basis values are 1/48, 23/48, 23/48, 1/48.
  TNurbs curve;
  curve.Knots = {0, 1, 2, 3, 4, 5, 6, 7};
  curve.ControlPoints = {{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}};
  // Each level divides by the whole support (4, 3, 2 knot steps instead of
  // 3, 2, 1): the basis is a quarter of the usual one, which PointAt's
  // normalisation cancels.
  EXPECT_NEAR(23.0 / 48.0 / 4.0, curve.Basis(1, 3, 3.5), 1e-15);
  // X is (10 * 23 + 10 * 1) / 48 = 5, and Y is (10 * 23 + 10 * 23) / 48.
  ExpectNear({5, 460.0 / 48.0, 0}, curve.PointAt(3.5));
  // Weights 1, 2, 2, 1: sum of w*N = 94/48.
  curve.ControlPoints[1].W = 2;
  curve.ControlPoints[2].W = 2;
  // X is (2 * 23 * 10 + 10) / 94 = 5: the symmetric weights leave X alone and pull the curve up
  // towards the two middle points.
  ExpectNear({5, 920.0 / 94.0, 0}, curve.PointAt(3.5));
  // No basis function is alive at the last knot.
  ExpectNear({0, 0, 0}, curve.PointAt(7));
  EXPECT_EQ(0.0, curve.Coef1(3, 0, 3.0)) << "coincident knots answer 0 before dividing";
}

TEST(Nurbs, FlattenStopsOneToleranceShortOfTheLastKnotAndFollowsTheCurve) {
  TNurbs curve;
  // Four equal knots at either end clamp the cubic, so it starts at the first control point and is
  // a single Bézier segment.
  curve.Knots = {0, 0, 0, 0, 1, 1, 1, 1};
  curve.ControlPoints = {{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}};
  TPointList points;
  curve.Flatten(points, 0.001);
  ASSERT_GT(points.size(), 10u);
  EXPECT_EQ((TPoint3D{0, 0, 0}), points.front());
  // At the last knot itself PointAt answers the origin, as the uniform curve above shows, so
  // flattening has to end before it.
  EXPECT_EQ(curve.PointAt(1 - 0.001), points.back());
  // A stray jump, for instance to the origin, would show as a long step between neighbours.
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(Distance3D(points[i - 1], points[i]), 1.0) << i;
  curve.Knots.clear();
  // The points of the first run are still in the list; a curve without knots must clear them and
  // not leave them standing.
  curve.Flatten(points, 0.001);
  EXPECT_TRUE(points.empty());
}

TEST(Nurbs, FitPointsAreJoinedByBezierSegments) {
  const TDoubleArray knots = {0, 0, 0, 0, 1, 1, 1, 1};
  TPoint3DList straight;
  // Two fit points take four control points, the corners of one cubic Bézier segment.
  NurbsCurvePoints({{0, 0, 0}, {9, 0, 0}},
                   {{0, 0, 0, 1}, {3, 0, 0, 1}, {6, 0, 0, 1}, {9, 0, 0, 1}}, knots, 3, 0.001, straight);
  EXPECT_EQ((TPointList{{0, 0, 0}, {9, 0, 0}}), Points(straight)) << "a straight control polygon: just the fit points";

  // Bézier (0,0) (0,10) (10,10) (10,0): its middle is (5, 7.5).
  TPoint3DList arch;
  NurbsCurvePoints({{0, 0, 0}, {10, 0, 0}},
                   {{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}}, knots, 3, 0.001, arch);
  const TPointList drawn = Points(arch);
  ASSERT_GT(drawn.size(), 10u);
  EXPECT_EQ((TPoint3D{0, 0, 0}), drawn.front());
  EXPECT_EQ((TPoint3D{10, 0, 0}), drawn.back());
  // Halving a segment adds a midpoint between two equally divided halves, so the count is odd and
  // size / 2 is the index of the middle.
  ASSERT_EQ(1u, drawn.size() % 2) << "symmetric halving puts the middle in the middle";
  // The middle is (P0 + 3 P1 + 3 P2 + P3) / 8: X = (30 + 10) / 8 = 5 and Y = (30 + 30) / 8 = 7.5,
  // exact in binary.
  EXPECT_EQ((TPoint3D{5, 7.5, 0}), drawn[drawn.size() / 2]);

  TPoint3DList dot;
  const TPoint4D p{1, 1, 1, 1};
  // All four control points coincide, so the segment has no length and must still end without
  // further splitting.
  NurbsCurvePoints({{1, 1, 1}, {1, 1, 1}}, {p, p, p, p}, knots, 3, 0.001, dot);
  EXPECT_EQ((TPointList{{1, 1, 1}, {1, 1, 1}}), Points(dot)) << "a point segment: its start and the end";
}

TEST(Nurbs, ArraysThatDoNotFitTogetherDrawNothing) {
  const TPointList4D four = {{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}};
  // One set of arguments for NurbsCurvePoints in which at least one array does not match the
  // others.
  struct Case {
    const char* name;
    TPointList fit;
    TPointList4D control;
    TDoubleArray knots;
    std::int32_t degree;
  } cases[] = {
      {"too few knots", {}, four, {0, 0, 0, 0, 1, 1, 1}, 3},
      {"degree beyond the control points", {}, four, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 4},
      {"a degree no curve has", {}, four, TDoubleArray(5000, 0.0), 5000},
      {"three fit points, too few control points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {four[0], four[1], four[2]},
       {0, 0, 0, 0, 1, 2, 2, 2}, 3},
      {"three fit points, too few knots", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {four[0], four[1], four[2], four[3], four[0]},
       {0, 0, 0, 0, 1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPoint3DList out;
    NurbsCurvePoints(c.fit, c.control, c.knots, c.degree, 0.001, out);
    // The call has to return normally with an empty list, without reading beyond the short array.
    EXPECT_EQ(0, out.Count());
  }
}

TEST(CurveFit, EndControlPointsFollowTheTangents) {
  // The sevens mark entries the fit must leave alone, and the weight 0.5 shows whether weights
  // survive.
  TPointList4D c(4, TPoint4D{7, 7, 7, 0.5});
  // The only span is h0 = 3, so each tangent enters with the factor 1: (0,0,0) + (0,1,0) and
  // (3,0,0) + (1,0,0).
  FitPointsToBezier(c, {{0, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 3, 3, 3, 3}, {0, 1, 0}, {1, 0, 0});
  EXPECT_EQ((TPoint4D{7, 7, 7, 0.5}), c[0]) << "untouched";
  EXPECT_EQ((TPoint4D{0, 1, 0, 0.5}), c[1]) << "P0 + h0/3 * start tangent, weight kept";
  EXPECT_EQ((TPoint4D{4, 0, 0, 0.5}), c[2]) << "P1 + h0/3 * end tangent";
  EXPECT_EQ((TPoint4D{7, 7, 7, 0.5}), c[3]);
}

TEST(CurveFit, ThreeFitPointsInClosedForm) {
  // h0 = h1 = 1, no tangents: C2 = [2 P1 - C1/2 - C3/2] / 1.
  TPointList4D c(5, TPoint4D{0, 0, 0, 1});
  FitPointsToBezier(c, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {}, {});
  // Without tangents C1 is P0 = (0,0,0) and C3 is P2 = (2,0,0), so C2 = 2 * (1,1,0) - (1,0,0) =
  // (1,2,0).
  EXPECT_EQ((TPoint4D{1, 2, 0, 1}), c[2]);
  // Coincident fit points give no spans: the middle point itself.
  TPointList4D same(5, TPoint4D{0, 0, 0, 1});
  // All knots are equal, so the closed form would divide by zero spans.
  FitPointsToBezier(same, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {});
  EXPECT_EQ((TPoint4D{1, 1, 0, 1}), same[2]);
}

TEST(CurveFit, TheFittedCubicPassesThroughEveryFitPoint) {
  // Five fit points with uneven chord-length spacing and end tangents.
  const TPointList fit = {{0, 0, 0}, {2, 3, 1}, {5, 3, 0}, {6, -1, 2}, {10, 0, 0}};
  // n is the number of spans, one less than the number of fit points.
  const std::size_t n = fit.size() - 1;
  TDoubleArray knots = {0, 0, 0, 0};
  // Each knot adds the distance to the next fit point, so the parameter grows with chord length.
  for (std::size_t i = 1; i <= n; ++i) knots.push_back(knots.back() + Distance3D(fit[i - 1], fit[i]));
  // Three repeats bring the last knot to four equal values, giving 4 + 4 + 3 = 11 knots for the 7
  // control points.
  for (int i = 0; i < 3; ++i) knots.push_back(knots.back());
  TPointList4D c(n + 3, TPoint4D{0, 0, 0, 1});
  FitPointsToBezier(c, fit, knots, {1, 0, 0}, {0, 1, 0});
  // The fit does not write the first and last control points, so the test sets them to the end
  // points of the curve.
  c.front() = {fit.front().X, fit.front().Y, fit.front().Z, 1};
  c.back() = {fit.back().X, fit.back().Y, fit.back().Z, 1};
  // The last fit point is left out because the plain basis is zero at the last knot.
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    // The parameter of fit point i is knot i + 3, since the first knot is repeated four times.
    ExpectNear(fit[i], PlainCubicPoint(c, knots, knots[i + 3]));
  }
  // And the curve drawn from them runs through the fit points in order.
  TPoint3DList drawn;
  NurbsCurvePoints(fit, c, knots, 3, 0.001, drawn);
  const TPointList points = Points(drawn);
  std::size_t next = 0;
  // Walks the drawn points once and moves on to the next fit point at an exact match, so reaching
  // the end proves both presence and order.
  for (const TPoint3D& p : points)
    if (next < fit.size() && p == fit[next]) ++next;
  EXPECT_EQ(fit.size(), next);
}

TEST(CurveFit, CollinearFitPointsGiveControlPointsOnTheLine) {
  const TPointList fit = {{0, 0, 0}, {1, 2, 0}, {3, 6, 0}, {4, 8, 0}, {7, 14, 0}};
  TDoubleArray knots = {0, 0, 0, 0};
  for (std::size_t i = 1; i < fit.size(); ++i) knots.push_back(knots.back() + Distance3D(fit[i - 1], fit[i]));
  for (int i = 0; i < 3; ++i) knots.push_back(knots.back());
  const TPoint3D along = NormalizeVector({1, 2, 0});
  TPointList4D c(fit.size() + 2, TPoint4D{0, 0, 0, 1});
  FitPointsToBezier(c, fit, knots, along, along);
  // Every point on the line has Y = 2 X; the two outermost control points are skipped because the
  // fit leaves them as they were.
  for (std::size_t j = 1; j + 1 < c.size(); ++j) EXPECT_NEAR(2 * c[j].X, c[j].Y, 1e-9) << j;
}

TEST(CurveFit, RepeatedFitPointsAreRefusedNotSolvedIntoNoNumbers) {
  // Three equal points in the middle leave two zero spans side by side, as the knots 1, 1, 1 show,
  // and the equations for the control points have no unique solution.
  const TPointList fit = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  TPointList4D c(7, TPoint4D{0, 0, 0, 1});
  EXPECT_THROW(FitPointsToBezier(c, fit, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, {}, {}), statics::EMathError);
  // Seven control points call for 11 knots, so five must be refused before any span is read from
  // them.
  EXPECT_THROW(FitPointsToBezier(c, fit, {0, 0, 0, 0, 1}, {}, {}), statics::EMathError) << "too few knots";
}

}  // namespace
}  // namespace cad
