/*
 * Turns a spline into a chain of points for drawing. Evaluate picks one of two routes by the
 * number of fit points. With two or more it works out the inner Bézier points of each segment from
 * the control points and knot spacings, and SubdivideBezier fills in points between the fit
 * points. Otherwise Flatten halves the parameter range and asks PointAt for each middle, which
 * sums the control points weighted by Basis. Both routes emit points in order along the curve.
 */
#include "cad/geom/CADNurbs.h"

#include <array>
#include <cmath>

namespace cad {

namespace {

// Halvings of one parameter range or Bézier segment at most: far finer than any
// drawn curve needs, and a bound for curves that never meet the tolerance
// (coordinates too large for it, points that are no numbers).
constexpr int kMaxSubdivisionDepth = 16;

TPoint3D XYZ(const TPoint4D& p) { return {p.X, p.Y, p.Z}; }

TPoint3D Mid(const TPoint3D& a, const TPoint3D& b) { return MidPoint3D(a, b); }

TPoint3D Combine(double wa, const TPoint3D& a, double wb, const TPoint3D& b, double s) {
  return {(wa * a.X + wb * b.X) / s, (wa * a.Y + wb * b.Y) / s, (wa * a.Z + wb * b.Z) / s};
}

// Splits the segment at its middle by repeated midpoints (de Casteljau) and adds only points
// strictly between the ends. The caller adds b0 and b3 itself; adding them here would double every
// joint.
void SubdivideBezier(const TPoint3D& b0, const TPoint3D& b1, const TPoint3D& b2, const TPoint3D& b3,
                     double tolerance, int depth, TPoint3DList& list) {
  const TPoint3D l1 = Mid(b0, b1), h = Mid(b1, b2), r2 = Mid(b2, b3);
  const TPoint3D l2 = Mid(l1, h), r1 = Mid(h, r2);
  const TPoint3D m = Mid(l2, r1);
  // Written as "not greater" so that a distance that is no number also stops the recursion. The
  // depth limit allows at most 65535 inner points per segment (1 + 2 + 4 ... + 32768).
  if (depth >= kMaxSubdivisionDepth || !(DistancePointLine(m, b0, b3) > tolerance)) return;
  SubdivideBezier(b0, l1, l2, m, tolerance, depth + 1, list);
  list.Add(m);
  SubdivideBezier(m, r1, r2, b3, tolerance, depth + 1, list);
}

}  // namespace

double TNurbs::Knot(std::int32_t i) const {
  return i >= 0 && i < static_cast<std::int32_t>(Knots.size()) ? Knots[static_cast<std::size_t>(i)] : 0.0;
}

// The test a <= t < b also proves a < b, so repeated knots give 0 instead of a division by zero.
// Coef2 relies on the same.
double TNurbs::Coef1(std::int32_t i, std::int32_t k, double t) const {
  const double a = Knot(i), b = Knot(i + k);
  return a <= t && t < b ? (t - a) / (b - a) : 0.0;
}

double TNurbs::Coef2(std::int32_t i, std::int32_t k, double t) const {
  const double a = Knot(i), b = Knot(i + k);
  return a <= t && t < b ? (b - t) / (b - a) : 0.0;
}

double TNurbs::Basis(std::int32_t i, std::int32_t p, double t) const {
  // The recursion level by level, each value once: a curve of high degree
  // costs p^2 steps instead of 2^p calls.
  if (p < 0) p = 0;
  // Outside its support every level is 0.
  if (!(Knot(i) <= t && t < Knot(i + p + 1))) return 0.0;
  // Drawn curves are of low degree: their levels fit on the stack.
  constexpr std::int32_t kStackLevels = 16;
  std::array<double, kStackLevels> onStack;
  std::vector<double> onHeap;
  double* level = onStack.data();
  // Degree p needs p + 1 values, so degree 15 is the last that fits the 16 on the stack.
  if (p >= kStackLevels) {
    onHeap.resize(static_cast<std::size_t>(p) + 1);
    level = onHeap.data();
  }
  for (std::int32_t j = 0; j <= p; ++j)
    level[static_cast<std::size_t>(j)] = Knot(i + j) <= t && t < Knot(i + j + 1) ? 1.0 : 0.0;
  // Each level overwrites the one below in place. J must rise: entry k needs the old k + 1, which
  // is not yet replaced. With knots 0, 0, 1, 1, i = 0, p = 1 and t = 0.25 the values 0 and 1
  // become 0.25 * 0 + 0.75 * 1 = 0.75.
  for (std::int32_t q = 1; q <= p; ++q)
    for (std::int32_t j = 0; j <= p - q; ++j) {
      const auto k = static_cast<std::size_t>(j);
      level[k] = Coef1(i + j, q + 1, t) * level[k] + Coef2(i + j, q + 1, t) * level[k + 1];
    }
  return level[0];
}

TPoint3D TNurbs::PointAt(double t) const {
  TPoint3D sum;
  double weight = 0.0;
  for (std::size_t i = 0; i < ControlPoints.size(); ++i) {
    const TPoint4D& c = ControlPoints[i];
    // The weight is multiplied in here, so X, Y and Z of a control point must not already contain
    // it.
    const double b = c.W * Basis(static_cast<std::int32_t>(i), Order - 1, t);
    sum = {sum.X + b * c.X, sum.Y + b * c.Y, sum.Z + b * c.Z};
    weight += b;
  }
  if (weight == 0.0) return {};
  return {sum.X / weight, sum.Y / weight, sum.Z / weight};
}

void TNurbs::Flatten(TPointList& points, double tolerance) const {
  points.clear();
  if (Knots.empty()) return;
  const double t0 = Knots.front();
  // The basis functions leave out the last knot itself, where PointAt would give the origin and
  // draw a stray line to it. Here the tolerance is a parameter step; in the test below it is a
  // distance.
  const double t1 = Knots.back() - tolerance;
  const TPoint3D p0 = PointAt(t0);
  const TPoint3D p1 = PointAt(t1);
  points.push_back(p0);
  // The lambda receives itself as an argument to be able to recurse. The middle is added between
  // the two halves, which keeps the points in order of rising parameter.
  auto step = [&](auto& self, const TPoint3D& pa, const TPoint3D& pb, double ta, double tb, int depth) -> void {
    const double tm = (ta + tb) / 2;
    const TPoint3D m = PointAt(tm);
    if (depth >= kMaxSubdivisionDepth || !(DistancePointLine(m, pa, pb) > tolerance)) return;
    self(self, pa, m, ta, tm, depth + 1);
    points.push_back(m);
    self(self, m, pb, tm, tb, depth + 1);
  };
  step(step, p0, p1, t0, t1, 0);
  points.push_back(p1);
}

void TNurbs::Evaluate(const TPointList& fitPoints, TPoint3DList& list, double tolerance) const {
  const auto n = static_cast<std::int32_t>(fitPoints.size()) - 1;
  if (n < 1) {
    // A curve needs Order control points and Order more knots than control points.
    const auto count = static_cast<std::int32_t>(ControlPoints.size());
    if (Order < 1 || count < Order || static_cast<std::int32_t>(Knots.size()) < count + Order) return;
    TPointList points;
    // Flatten clears its target, so it fills a local list and the points already in the caller's
    // list survive.
    Flatten(points, 0.001);
    for (const TPoint3D& p : points) list.Add(p);
    return;
  }
  // Control points 1 ... n + 1 and the knots up to index n - 1 + Order.
  if (static_cast<std::int32_t>(ControlPoints.size()) < n + 2 || static_cast<std::int32_t>(Knots.size()) < n + Order)
    return;
  // Control point 0 is skipped: d(0) is ControlPoints[1] and d(n) is ControlPoints[n + 1]. h(j) is
  // the knot spacing of segment j, and 0 beyond either end.
  auto d = [&](std::int32_t j) { return XYZ(ControlPoints[static_cast<std::size_t>(j + 1)]); };
  auto h = [&](std::int32_t j) { return j < 0 || j >= n ? 0.0 : Knot(j + Order) - Knot(j + Order - 1); };
  std::vector<TPoint3D> b1(static_cast<std::size_t>(n)), b2(static_cast<std::size_t>(n));
  b1.front() = d(0);
  b2.back() = d(n);
  {
    // With a single segment, front and back are the same element. h(-1) is then 0 and the blend
    // gives d(0) again, provided h(0) exceeds 1e-8.
    const double s = h(n - 1) + h(n - 2);
    b1.back() = std::fabs(s) <= 1e-8 ? d(n) : Combine(h(n - 1), d(n - 1), h(n - 2), d(n), s);
  }
  {
    const double s = h(0) + h(1);
    b2.front() = std::fabs(s) <= 1e-8 ? d(0) : Combine(h(1), d(0), h(0), d(1), s);
  }
  // Inner segments divide the leg from d(i) to d(i + 1) in proportion to the three neighbouring
  // spacings. With equal spacings b1 lies one third and b2 two thirds along it.
  for (std::int32_t i = 1; i <= n - 2; ++i) {
    const double s = h(i - 1) + h(i) + h(i + 1);
    const auto k = static_cast<std::size_t>(i);
    if (std::fabs(s) <= 1e-8) {
      b1[k] = b2[k] = d(i);
    } else {
      b1[k] = Combine(h(i) + h(i + 1), d(i), h(i - 1), d(i + 1), s);
      b2[k] = Combine(h(i + 1), d(i), h(i - 1) + h(i), d(i + 1), s);
    }
  }
  // Each segment adds only its start, so a joint appears once and the last fit point follows after
  // the loop. A segment whose control polygon has no length is not subdivided.
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const TPoint3D& b0 = fitPoints[k];
    const TPoint3D& b3 = fitPoints[k + 1];
    list.Add(b0);
    const double polygon = Distance3D(b0, b1[k]) + Distance3D(b1[k], b2[k]) + Distance3D(b2[k], b3);
    if (!(std::fabs(polygon) <= 1e-10)) SubdivideBezier(b0, b1[k], b2[k], b3, tolerance, 0, list);
  }
  list.Add(fitPoints.back());
}

void NurbsCurvePoints(const TPointList& fitPoints, const TPointList4D& controlPoints, const TDoubleArray& knots,
                      std::int32_t degree, double tolerance, TPoint3DList& points) {
  TNurbs curve;
  curve.SetOrder(degree + 1);
  curve.ControlPoints = controlPoints;
  curve.Knots = knots;
  curve.Evaluate(fitPoints, points, tolerance);
}

}  // namespace cad
