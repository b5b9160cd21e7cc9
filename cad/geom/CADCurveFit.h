#pragma once
// The cubic B-spline through a spline's fit points: the control points between
// the end tangents' points, from the chord-length knot spacing. The inner
// control points of more than three fit points solve a tridiagonal system with
// the dense matrix of numeric/.

#include "cad/geom/CADUtilities.h"

namespace cad {

// Knots: knot i + 3 is the parameter of fit point i (P_0 ... P_n), so
// h_i = knot[i + 4] - knot[i + 3] is the span from P_i to P_(i+1).
// ControlPoints must hold n + 2 entries at least; entries 1 ... n + 1 get X, Y
// and Z, their weights and the other entries stay. Returns ControlPoints.
// statics::EMathError when the knots are too few for the fit points or when
// the system has no unique solution (coincident fit points).
TPointList4D& FitPointsToBezier(TPointList4D& controlPoints, const TPointList& fitPoints, const TDoubleArray& knots,
                                const TPoint3D& startTangent, const TPoint3D& endTangent);

}  // namespace cad
