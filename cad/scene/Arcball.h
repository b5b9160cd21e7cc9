#pragma once
// The arcball that turns a CAD drawing with the mouse: a unit ball centred in
// the viewer, no axis constraints; each drag rotates from the rotation at its
// start and EndDrag folds it into the accumulated matrix. Single precision.

#include <cstdint>

#include "cad/geom/SingleMatrix.h"

class TUniversalObject;

namespace cad {

class GlApi;

// Quaternions and vectors are (x, y, z, w).
using TQuaternion = TVector4f;

class TArcball {
 public:
  TArcball() { Init(); }

  // No rotation: vDown, vNow, qDown, qNow the identity, mNow and mDown the identity.
  void Init();
  // A changed half size (pixels) starts again from no rotation.
  void SetHalfWidth(float value);
  void SetHalfHeight(float value);
  // The mouse position in pixels; updates the rotation while dragging.
  void Mouse(std::int32_t x, std::int32_t y);
  void BeginDrag();
  void EndDrag();
  void Update();
  // The guide circle and the arc of the drag, while dragging.
  void Draw(GlApi& gl) const;
  // The state as single-precision properties 1000 to 1039; nothing without an object.
  void SaveTo(TUniversalObject* object) const;
  // Reads the state back (a missing property reads 0) and recomputes mNow.
  void RestoreFrom(const TUniversalObject* object);

  bool Dragging() const { return dragging_; }
  const TSingleMatrix& MatrixNow() const { return mNow_; }
  const TSingleMatrix& MatrixDown() const { return mDown_; }
  const TVector4f& VectorNow() const { return vNow_; }
  const TVector4f& VectorDown() const { return vDown_; }
  const TVector4f& VectorFrom() const { return vFrom_; }
  const TVector4f& VectorTo() const { return vTo_; }
  const TQuaternion& QuatNow() const { return qNow_; }
  const TQuaternion& QuatDown() const { return qDown_; }
  const TQuaternion& QuatDrag() const { return qDrag_; }
  float HalfWidth() const { return halfWidth_; }
  float HalfHeight() const { return halfHeight_; }

  // A point of the plane mapped onto the unit ball (onto its rim outside it).
  static TVector4f MapToSphere(const TVector4f& v);

 private:
  TAffineVector centre_{};
  TQuaternion qNow_, qDown_, qDrag_;
  TVector4f vNow_, vDown_, vFrom_, vTo_, vrFrom_, vrTo_;
  TSingleMatrix mNow_, mDown_;
  bool dragging_ = false;
  float halfHeight_ = 0.0f;
  float halfWidth_ = 0.0f;
};

}  // namespace cad
