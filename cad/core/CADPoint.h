#pragma once
// TPoint_: the point entity (kind 1) and the base of every entity that stands
// at one position with a rotation (texts, block references, quadric points,
// circles, arcs, arrows). The position goes into the entity matrix, so the
// geometry of derived classes is built around the origin. A point draws a
// marker whose shape and size follow the document's point display mode and
// size.

#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

// Marker figures of the point display mode: inner = mode mod 32, outer = mode div 32.
inline constexpr std::int32_t kPointInnerFigures = 32;

class TPoint_ : public TCAD_Entity {
 public:
  // Rotation in degrees for markers and texts (block references use radians).
  TPoint_(const TEntityBaseValues& values, double rotation, const TPoint3D& position, TCAD_EntityList* owner,
          std::uint8_t kind, std::string handle);

  const TPoint3D& Position() const { return position_; }
  double Rotation() const { return rotation_; }
  // Equal within 1e-10 per coordinate changes nothing.
  void SetPosition(const TPoint3D& position);
  virtual void SetRotation(double rotation);

  // The point display mode and size the marker is drawn with: the document's,
  // or mode 0 and size 1 inside a line-type geometry list.
  void DisplaySettings(std::int32_t& mode, double& size) const;

  // The marker at the position: a dot, plus, cross or tick inside an optional
  // circle and/or square, sized in drawing units or as a share of the view.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // The one world place of the point; the marker size does not count.
  void CalcExtents() override;
  // Object coordinate system, then moved to the position first.
  void BuildMatrix() override;
  void AssignEntity(const TPersistent* source) override;
  // Node snap (bit 8) at the position once the pick box holds it.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  // Four outline points of the marker chosen by mode and size must all lie inside.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // The projected position lies in the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  void Translate(const TPoint3D& offset) override;

 protected:
  // Stores without notifying (constructors and copies of derived classes).
  void StorePosition(const TPoint3D& position) { position_ = position; }
  void StoreRotation(double rotation) { rotation_ = rotation; }

 private:
  // Drawing units per marker unit for this frame; 0 without a view.
  double MarkerSize(const TRenderContextInfo& rci, double displaySize) const;

  TPoint3D position_;
  double rotation_;
};

}  // namespace cad
