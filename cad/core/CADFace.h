#pragma once
// T3DFace_ (kind 13): a quadrilateral of four corners in object coordinates,
// filled on its front and back side by the entity Flags when the document's
// fill mode is on, else outlined. TSolid_ (kind 14) is the same quadrilateral
// extruded by its thickness into a closed prism.

#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

// Entity Flags of faces: fill the front side, fill the back side.
inline constexpr std::int32_t kFaceFillFront = 1;
inline constexpr std::int32_t kFaceFillBack = 2;

class T3DFace_ : public TCAD_Entity {
 public:
  // Thickness 0; both fill bits set.
  T3DFace_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
           const TPoint3D& c4, std::uint8_t edgeFlags, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  TPoint3D GetCorner1() const { return corners_[0]; }
  TPoint3D GetCorner2() const { return corners_[1]; }
  TPoint3D GetCorner3() const { return corners_[2]; }
  TPoint3D GetCorner4() const { return corners_[3]; }
  // Carried and copied; no edge is hidden by it.
  std::uint8_t EdgeFlags() const { return edgeFlags_; }

  // One triangle strip P1, P2, P3, P4 with the normal of its first edges;
  // textured, the texture follows the first edge.
  void DrawQuad(TRenderContextInfo& rci, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3,
                const TPoint3D& p4);

  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // Corners (1), edge midpoints (2), perpendicular feet on the edges (128).
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  // All corners, and with a thickness all raised corners, inside.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Inside the quadrilateral; with a thickness also its top and sides.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  // One of the four edges touches the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;
  // World points where this entity meets Other, by Other's class (none for classes it does not meet).
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

 protected:
  // For solids: keeps the thickness of Values.
  T3DFace_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
           const TPoint3D& c4, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  // The corners raised by the thickness along object Z.
  void RaisedCorners(TPoint3D (&raised)[4]) const;

  TPoint3D corners_[4];
  std::uint8_t edgeFlags_ = 0;
};

class TSolid_ : public T3DFace_ {
 public:
  TSolid_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
          const TPoint3D& c4, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  // Without thickness a face; else four sides, bottom and top.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  // The face's edges, then the top edges and the vertical edges.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
};

}  // namespace cad
