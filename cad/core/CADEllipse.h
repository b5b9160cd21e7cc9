#pragma once
// TEllipse_ (kind 8): a full or partial ellipse around the position, given by
// its major-axis vector, the ratio of minor to major axis (kept in Radius)
// and a start (Rotation) and end parameter (EndAngle), radians. It draws its
// cached outline; the thickness only widens extents and the screen tests.

#include <cstdint>
#include <string>

#include "cad/core/CADCircle.h"

namespace cad {

class TEllipse_ : public TArc_ {
 public:
  TEllipse_(const TEntityBaseValues& values, double startParameter, double endParameter, const TPoint3D& centre,
            const TPoint3D& majorAxis, double axisRatio, TCAD_EntityList* owner, std::uint8_t kind,
            std::string handle);

  const TPoint3D& MajorAxis() const { return majorAxis_; }
  double AxisRatio() const { return Radius(); }
  // Equal within 1e-10 per coordinate changes nothing.
  void SetMajorAxis(const TPoint3D& axis);
  // The point of parameter U around the origin (Z = 0), as the outline
  // places it: parameter 0 at the end of the major axis.
  TPoint3D PointAt(double u) const;

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void NotifyChange(TPersistent* sender) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // End points (1) and centre (4) as an arc; mid point (2) and quadrants (16) of the ellipse.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Only a closed outline holds a click inside it.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 private:
  void RebuildEllipseOutline();
  // The thickness counts above 1e-12.
  double RaisedBy() const;

  TPoint3D majorAxis_;
};

}  // namespace cad
