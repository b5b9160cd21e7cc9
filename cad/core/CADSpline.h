#pragma once
// TSpline_ (kind 19): a NURBS curve given by weighted control points and a
// knot vector, or by fit points from which both are derived, with a degree, a
// closed flag and end tangents. The curve is evaluated once into a cached
// polyline (tolerance 0.001) that serves drawing, extents, picking, snapping
// and the hatch boundary. Its matrix is built from world Z, so all its points
// are world points.

#include <array>
#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

// SplineFlags: the spline is closed.
inline constexpr std::uint8_t kSplineClosed = 1;

class TSpline_ : public TCAD_Entity {
 public:
  // Thickness 0; no points, no knots, to be evaluated.
  TSpline_(const TEntityBaseValues& values, const TPoint3D& startTangent, const TPoint3D& endTangent,
           std::int32_t degree, std::uint8_t splineFlags, TCAD_EntityList* owner, std::uint8_t kind,
           std::string handle);
  ~TSpline_() override;

  const TPointList4D& GetControlPoints() const { return controlPoints_; }
  const TPointList& GetFitPoints() const { return fitPoints_; }
  const TDoubleArray& GetKnots() const { return knots_; }
  void SetControlPoints(const TPointList4D& points);
  void SetFitPoints(const TPointList& points);
  void SetKnots(const TDoubleArray& knots);
  const TPoint3D& StartTangent() const { return startTangent_; }
  const TPoint3D& EndTangent() const { return endTangent_; }
  std::int32_t Degree() const { return degree_; }
  std::uint8_t SplineFlags() const { return splineFlags_; }
  bool IsClosed() const { return (splineFlags_ & kSplineClosed) != 0; }
  // Stored and copied only.
  std::array<double, 3>& ExtraValues() { return extraValues_; }
  bool CurveDirty() const { return curveDirty_; }

  // The evaluated polyline, evaluated again only after a change. Fit points
  // without control points derive control points and knots first; a fit
  // that has no solution leaves the polyline empty.
  const TPointList& GetCurvePoints();

  // The polyline as one line strip (or its dashes), evaluated first after a change.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Control points 0, 1, n - 2, n - 1 (1) and the middle curve point (2).
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Only a closed spline has an inside.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Moves the cached polyline with the points, without evaluating again.
  void Translate(const TPoint3D& offset) override;

 private:
  void Evaluate();
  void DeriveFromFitPoints();

  TPointList curvePoints_;
  TPointList4D controlPoints_;
  TPointList fitPoints_;
  TDoubleArray knots_;
  TPoint3D startTangent_;
  TPoint3D endTangent_;
  std::array<double, 3> extraValues_{0.0, 0.0, 0.0};
  std::uint8_t splineFlags_;
  std::int32_t degree_;
  bool curveDirty_ = true;
};

}  // namespace cad
