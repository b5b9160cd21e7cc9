/*
 * Computes the control points of a cubic B-spline that passes through given fit points, one
 * coordinate axis at a time. The end tangents fix the second and the second-last computed
 * neighbours of the ends first, and the points between them follow from the condition that the
 * curve meets each inner fit point. Three fit points leave one equation, solved directly; more of
 * them go through a linear system.
 */
#include "cad/geom/CADCurveFit.h"

#include <cmath>
#include <cstdint>

#include "numeric/DoubleMatrix.h"

namespace cad {

namespace {

using statics::TMatrix;

double Coordinate(const TPoint3D& p, int axis) { return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z; }
double Coordinate(const TPoint4D& p, int axis) { return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z; }
void SetCoordinate(TPoint4D& p, int axis, double v) { (axis == 0 ? p.X : axis == 1 ? p.Y : p.Z) = v; }

}  // namespace

TPointList4D& FitPointsToBezier(TPointList4D& controlPoints, const TPointList& fitPoints, const TDoubleArray& knots,
                                const TPoint3D& startTangent, const TPoint3D& endTangent) {
  const auto n = static_cast<std::int32_t>(fitPoints.size()) - 1;
  if (n < 1) return controlPoints;
  // The highest indices used are control point n + 1 and knot n + 3, the latter by the last span
  // h(n - 1).
  if (static_cast<std::int32_t>(controlPoints.size()) < n + 2 || static_cast<std::int32_t>(knots.size()) < n + 4)
    throw statics::EMathError("Too few control points or knots for the fit points");
  // The spans of the fit points; none before the first and after the last.
  auto h = [&](std::int32_t i) {
    return i < 0 || i >= n ? 0.0 : knots[static_cast<std::size_t>(i + 4)] - knots[static_cast<std::size_t>(i + 3)];
  };
  auto& c = controlPoints;
  const auto at = [](std::int32_t i) { return static_cast<std::size_t>(i); };
  const TPoint3D& p0 = fitPoints.front();
  const TPoint3D& pn = fitPoints.back();
  for (int axis = 0; axis < 3; ++axis) {
    // These two points must be set before the inner ones, whose equations read them as known
    // values. With two fit points they are the whole result.
    SetCoordinate(c[1], axis, Coordinate(p0, axis) + h(0) / 3 * Coordinate(startTangent, axis));
    SetCoordinate(c[at(n + 1)], axis, Coordinate(pn, axis) + h(n - 1) / 3 * Coordinate(endTangent, axis));
  }
  if (n == 2) {
    const double s = h(0) + h(1);
    for (int axis = 0; axis < 3; ++axis) {
      const double p1 = Coordinate(fitPoints[1], axis);
      // With both spans 1 and p1 = 3 between neighbours 1 and 3, v is (6 - 0.5 - 1.5) / 1 = 4; the
      // curve then passes 0.25 * 1 + 0.5 * 4 + 0.25 * 3 = 3.
      const double v = std::fabs(s) <= 1e-10
                           ? p1
                           : (s * p1 - h(1) * h(1) / s * Coordinate(c[1], axis) - h(0) * h(0) / s * Coordinate(c[3], axis)) /
                                 (2 * h(0) * h(1) / s);
      SetCoordinate(c[2], axis, v);
    }
  } else if (n > 2) {
    // Equation c (1 ... n - 1) for variable c, which is control point c + 1;
    // stored one equation per column.
    const std::int32_t size = n - 1;
    TMatrix coefficients(size, size);
    for (std::int32_t e = 1; e <= size; ++e) {
      const double before = h(e - 2) + h(e - 1) + h(e);
      const double after = h(e - 1) + h(e) + h(e + 1);
      if (e >= 2) coefficients.SetValue(e - 1, e, h(e) * h(e) / before);
      // The weights of an inner equation add up to h(e - 1) + h(e), the factor of the fit point on
      // the right side. Equal spans of 1 give 1/3, 4/3 and 1/3.
      coefficients.SetValue(e, e, h(e) * (h(e - 2) + h(e - 1)) / before + h(e - 1) * (h(e) + h(e + 1)) / after);
      if (e <= n - 2) coefficients.SetValue(e + 1, e, h(e - 1) * h(e - 1) / after);
    }
    for (int axis = 0; axis < 3; ++axis) {
      TMatrix rightSides(1, size);
      for (std::int32_t e = 1; e <= size; ++e) {
        double v = (h(e - 1) + h(e)) * Coordinate(fitPoints[at(e)], axis);
        // The first and last equations each touch a point already fixed by a tangent, so its share
        // moves to the right side.
        if (e == 1) v -= h(1) * h(1) / (h(0) + h(1)) * Coordinate(c[1], axis);
        if (e == size) v -= h(n - 2) * h(n - 2) / (h(n - 2) + h(n - 1)) * Coordinate(c[at(n + 1)], axis);
        rightSides.SetValue(1, e, v);
      }
      // The solver gets a copy, so the coefficients built once stay intact for the next axis.
      TMatrix work;
      work.Assign(coefficients);
      TMatrix solution;
      TMatrix::SolveTransposed(work, rightSides, solution);
      for (std::int32_t e = 1; e <= size; ++e) SetCoordinate(c[at(e + 1)], axis, solution.GetValue(1, e));
    }
  }
  return controlPoints;
}

}  // namespace cad
