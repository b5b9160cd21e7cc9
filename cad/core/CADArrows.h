#pragma once
// Three-dimensional arrows standing at a point position, oriented by the
// extrusion. TArrow_ (kind 25) runs along object Z: a shaft closed at its
// foot and a cone as head, of GLU quadrics. TRoundArrow_ (kind 24) is a tube
// along an arc in the object XY plane, closed at its start, with a cone at
// its end. Both join the snap search's list but offer no points.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/core/CADQuadricPoint.h"

namespace cad {

class TArrow_ : public TQuadricPoint_ {
 public:
  // Rotation 0, thickness 1.
  TArrow_(const TEntityBaseValues& values, std::int32_t slices, double shaftLength, double shaftRadius,
          double headRadius, double headLength, const TPoint3D& position, TCAD_EntityList* owner, std::uint8_t kind,
          std::string handle);

  double ShaftLength() const { return shaftLength_; }
  double HeadLength() const { return headLength_; }
  double ShaftRadius() const { return shaftRadius_; }
  double HeadRadius() const { return headRadius_; }
  std::int32_t Slices() const { return slices_; }

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // The box of the wider of shaft and head over the whole length.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  // Shaft, foot, head cone and the ring under the head all inside.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  bool HitTest(const TScreenProjection&, const TScreenPoint&) override { return false; }
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;

 private:
  double shaftLength_;
  double headLength_;
  double shaftRadius_;
  double headRadius_;
  std::int32_t slices_;
};

class TRoundArrow_ : public TPoint_ {
 public:
  // Angles in degrees; an end angle below the start runs on through 360.
  TRoundArrow_(const TEntityBaseValues& values, std::int32_t slices, double startAngle, double endAngle,
               double arcRadius, double tubeRadius, double headRadius, double headLength, const TPoint3D& position,
               TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  double StartAngle() const { return startAngle_; }
  double EndAngle() const { return endAngle_; }
  double ArcRadius() const { return arcRadius_; }
  double TubeRadius() const { return tubeRadius_; }
  double HeadRadius() const { return headRadius_; }
  double HeadLength() const { return headLength_; }
  std::int32_t Slices() const { return slices_; }
  // Nodes of the arc the tube follows, single precision; empty until the
  // first change, and when fewer than two nodes would fit.
  const std::vector<TAffineVector>& Path() const { return path_; }

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // Rebuilds the path.
  void NotifyChange(TPersistent* sender) override;
  // The box of the full circle whatever the angles.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  // The extents box strictly inside.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  bool HitTest(const TScreenProjection&, const TScreenPoint&) override { return false; }
  // The tube's torus segment, then the head cone along the end tangent.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;

 private:
  void BuildPath();

  double startAngle_;
  double headLength_;
  double endAngle_;
  double arcRadius_;
  double tubeRadius_;
  double headRadius_;
  std::int32_t slices_;
  std::vector<TAffineVector> path_;
};

}  // namespace cad
