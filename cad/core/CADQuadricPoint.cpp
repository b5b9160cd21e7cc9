/*
 * Keeps the normal smoothing and the outward side of an entity's GLU quadrics and hands both to a
 * quadric before it is drawn. A setter ignores the value it already has; otherwise it stores the
 * new one and announces the change between BeginWrite and EndWrite. SetupQuadric applies all the
 * settings at once and takes the side from ApplyOrientation.
 */
#include "cad/core/CADQuadricPoint.h"

namespace cad {

TQuadricPoint_::TQuadricPoint_(const TEntityBaseValues& values, double rotation, const TPoint3D& position,
                               TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TPoint_(values, rotation, position, owner, kind, std::move(handle)) {}

void TQuadricPoint_::SetNormals(TNormalSmoothing normals) {
  if (normals == normals_) return;
  BeginWrite();
  normals_ = normals;
  StructureChanged();
  DoChange();
  EndWrite();
}

void TQuadricPoint_::SetNormalDirection(TNormalDirection direction) {
  if (direction == normalDirection_) return;
  BeginWrite();
  normalDirection_ = direction;
  StructureChanged();
  DoChange();
  EndWrite();
}

void TQuadricPoint_::SetupQuadric(GlApi& gl, GlQuadric q, bool textured) const {
  gl.QuadricDrawStyle(q, GluDrawStyle::Fill);
  switch (normals_) {
    case TNormalSmoothing::nsFlat:
      gl.QuadricNormals(q, GluNormals::Flat);
      break;
    case TNormalSmoothing::nsSmooth:
      gl.QuadricNormals(q, GluNormals::Smooth);
      break;
    case TNormalSmoothing::nsNone:
      gl.QuadricNormals(q, GluNormals::None);
      break;
  }
  ApplyOrientation(gl, q);
  gl.QuadricTexture(q, textured);
}

void TQuadricPoint_::ApplyOrientation(GlApi& gl, GlQuadric q) const {
  gl.QuadricOrientation(q, normalDirection_ == TNormalDirection::ndInside ? GluOrientation::Inside
                                                                          : GluOrientation::Outside);
}

// A quadric keeps its orientation until it is set again, so after a reversed cap the next surface
// drawn with the same quadric needs ApplyOrientation.
void TQuadricPoint_::ApplyInverseOrientation(GlApi& gl, GlQuadric q) const {
  gl.QuadricOrientation(q, normalDirection_ == TNormalDirection::ndInside ? GluOrientation::Outside
                                                                          : GluOrientation::Inside);
}

}  // namespace cad
