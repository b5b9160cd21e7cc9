#pragma once
// NURBS curves flattened into polylines for drawing. A curve with fit points is
// drawn as a chain of cubic Bézier segments through them, built from the
// control points of the interpolating B-spline (FitPointsToBezier) and the knot
// spacing; a curve without fit points is evaluated as a rational B-spline and
// its parameter range halved until the chords follow it within the tolerance.

#include <cstdint>
#include <vector>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilities.h"

namespace cad {

class TNurbs {
 public:
  std::int32_t Order = 4;  // degree + 1
  TPointList4D ControlPoints;
  TDoubleArray Knots;

  void SetOrder(std::int32_t value) { Order = value; }

  // The knot, 0 for an index outside the knot vector.
  double Knot(std::int32_t i) const;
  // (t - knot[i]) / (knot[i + k] - knot[i]) inside [knot[i], knot[i + k]), else 0.
  double Coef1(std::int32_t i, std::int32_t k, double t) const;
  // (knot[i + k] - t) / (knot[i + k] - knot[i]) inside [knot[i], knot[i + k]), else 0.
  double Coef2(std::int32_t i, std::int32_t k, double t) const;
  // Basis of degree P at control point I; both coefficients of a level divide
  // by the whole support, and PointAt normalises the sum again.
  double Basis(std::int32_t i, std::int32_t p, double t) const;
  // The rational curve point; the origin where no basis function is alive
  // (at and beyond the last knot).
  TPoint3D PointAt(double t) const;
  // The whole parameter range, ending one tolerance short of the last knot.
  void Flatten(TPointList& points, double tolerance) const;
  // Appends the curve's polyline: Bézier segments through two or more fit
  // points, else Flatten with 0.001. Nothing is appended when the control
  // points or knots are too few for what the curve needs.
  void Evaluate(const TPointList& fitPoints, TPoint3DList& list, double tolerance) const;
};

// A curve of the given degree; its polyline is appended to Points.
void NurbsCurvePoints(const TPointList& fitPoints, const TPointList4D& controlPoints, const TDoubleArray& knots,
                      std::int32_t degree, double tolerance, TPoint3DList& points);

}  // namespace cad
