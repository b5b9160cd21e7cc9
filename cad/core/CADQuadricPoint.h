#pragma once
// TQuadricPoint_: the base of the point entities drawn with GLU quadrics
// (circles, arcs, straight arrows). It adds how the quadrics' normals are
// made and which side faces outward, and sets quadrics up accordingly.

#include <cstdint>
#include <string>

#include "cad/core/CADPoint.h"

namespace cad {

enum class TNormalSmoothing : std::uint8_t { nsFlat, nsSmooth, nsNone };
enum class TNormalDirection : std::uint8_t { ndInside, ndOutside };

class TQuadricPoint_ : public TPoint_ {
 public:
  // Smooth normals facing outward.
  TQuadricPoint_(const TEntityBaseValues& values, double rotation, const TPoint3D& position, TCAD_EntityList* owner,
                 std::uint8_t kind, std::string handle);

  TNormalSmoothing Normals() const { return normals_; }
  TNormalDirection NormalDirection() const { return normalDirection_; }
  // A different value is stored and fires OnChange.
  void SetNormals(TNormalSmoothing normals);
  void SetNormalDirection(TNormalDirection direction);

  // Filled, with the entity's normals and orientation, textured or not.
  void SetupQuadric(GlApi& gl, GlQuadric q, bool textured) const;
  void ApplyOrientation(GlApi& gl, GlQuadric q) const;
  // The opposite side outward: caps closing a quadric from below.
  void ApplyInverseOrientation(GlApi& gl, GlQuadric q) const;

 private:
  TNormalSmoothing normals_ = TNormalSmoothing::nsSmooth;
  TNormalDirection normalDirection_ = TNormalDirection::ndOutside;
};

}  // namespace cad
