#pragma once
// TLine_: the straight segment between two world points, extruded along its
// extrusion direction by its thickness. TRay_ keeps a base point and a
// direction in the same two fields; rays are never picked and never snapped.

#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

// Half the object-snap pick box (10 pixels) around the cursor.
inline constexpr std::int32_t kPickBoxHalf = 5;

// The snap mode of the entity's document (OSMODE); 0 without a document.
std::int32_t DocumentSnapMode(const TCAD_Entity& entity);
// The entity's object matrix, carried by the owner list's transform when the
// owner is a block definition: world points of snap candidates.
TCADMatrix SnapWorldMatrix(TCAD_Entity& entity);
// Draws Entity's dashes when its line type has a pattern with a handle and
// answers true; false: the caller draws its own geometry.
bool RenderDashedInstead(TCAD_Entity& entity, TRenderContextInfo& rci);

class TLine_ : public TCAD_Entity {
 public:
  TLine_(const TEntityBaseValues& values, const TPoint3D& startPoint, const TPoint3D& endPoint,
         TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  const TPoint3D& StartPoint() const { return startPoint_; }
  const TPoint3D& EndPoint() const { return endPoint_; }
  // Equal within 1e-10 per coordinate changes nothing.
  void SetStartPoint(const TPoint3D& p);
  void SetEndPoint(const TPoint3D& p);

  // One line strip; with a thickness the closed outline of the side face.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // End points (bit 1), midpoint (bit 2), perpendicular foot of the
  // reference point (bit 128) once the pick box touches the segment.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The segment, or the raised segment of a positive thickness, touches the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The pick box around the point touches the line.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  void Translate(const TPoint3D& offset) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 protected:
  TPoint3D Raise(const TPoint3D& p) const;

  TPoint3D startPoint_;
  TPoint3D endPoint_;
};

class TRay_ : public TLine_ {
 public:
  TRay_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TPoint3D& direction, TCAD_EntityList* owner,
        std::uint8_t kind, std::string handle);

  void CalcExtents() override;
  bool CrossesWindow(const TScreenProjection&, const TScreenPoint&, const TScreenPoint&) override { return false; }
  // Moves the base point; the direction stays.
  void Translate(const TPoint3D& offset) override;
};

}  // namespace cad
