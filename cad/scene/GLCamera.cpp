/*
 * Lens settings and the camera's place in the scene are turned here into the two matrices a
 * renderer needs, both in row form with the translation in the last row. ViewMatrix builds its
 * axes from AbsoluteDirection, which follows the target when one is set. ProjectionMatrix picks a
 * formula by camera style and sizes it from LargerSideSpan. The numeric setters check before they
 * store, so a refused value leaves the old one in place and sends no notification.
 */
#include "cad/scene/GLCamera.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace cad {

namespace {

void RequirePositive(float v, const char* what) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
  // isfinite stops infinity.
  if (!(v > 0.0f) || !std::isfinite(v))
    throw std::invalid_argument(std::string("camera ") + what + " must be a number above 0");
}

TAffineVector Normalise(TAffineVector v) {
  const float len = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  // A zero vector comes back unchanged, so callers can still get a zero direction.
  if (len > 0.0f) v = {v.X / len, v.Y / len, v.Z / len};
  return v;
}

TAffineVector Cross(const TAffineVector& a, const TAffineVector& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

float Dot(const TAffineVector& a, const TAffineVector& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

}  // namespace

TGLCamera::TGLCamera(TPersistent* owner) : TGLBaseSceneObject(owner) {}

void TGLCamera::SetFocalLength(float v) {
  RequirePositive(v, "focal length");
  focalLength_ = v;
  NotifyChange(this);
}

void TGLCamera::SetDepthOfView(float v) {
  RequirePositive(v, "depth of view");
  depthOfView_ = v;
  NotifyChange(this);
}

void TGLCamera::SetNearPlaneBias(float v) {
  RequirePositive(v, "near plane bias");
  nearPlaneBias_ = v;
  NotifyChange(this);
}

void TGLCamera::SetSceneScale(float v) {
  RequirePositive(v, "scene scale");
  sceneScale_ = v;
  NotifyChange(this);
}

void TGLCamera::SetCameraStyle(TGLCameraStyle v) {
  style_ = v;
  NotifyChange(this);
}

void TGLCamera::SetTargetObject(TGLBaseSceneObject* target) {
  // The pointer is stored without ownership, so it has to be cleared or replaced before the target
  // is freed.
  target_ = target;
  NotifyChange(this);
}

TAffineVector TGLCamera::AbsoluteDirection() const {
  if (target_ != nullptr) {
    const TAffineVector from = AbsolutePosition();
    const TAffineVector to = target_->AbsolutePosition();
    return Normalise({to.X - from.X, to.Y - from.Y, to.Z - from.Z});
  }
  const TSingleMatrix m = AbsoluteMatrix();
  // The direction row of the absolute matrix, without the scale.
  return Normalise({m.M[2][0], m.M[2][1], m.M[2][2]});
}

TSingleMatrix TGLCamera::ViewMatrix() const {
  const TAffineVector eye = AbsolutePosition();
  const TAffineVector d = AbsoluteDirection();
  const TSingleMatrix abs = AbsoluteMatrix();
  TAffineVector up = Normalise({abs.M[1][0], abs.M[1][1], abs.M[1][2]});
  TAffineVector right = Cross(d, up);
  // When up is parallel to the direction the cross product vanishes, so another axis stands in: Z,
  // or X if the view runs mostly along Z. Looking along (0, 0, -1) with such an up gives right (0,
  // -1, 0) and up (1, 0, 0).
  if (!(Dot(right, right) > 1e-12f)) right = Cross(d, std::fabs(d.Z) < 0.9f ? TAffineVector{0, 0, 1} : TAffineVector{1, 0, 0});
  right = Normalise(right);
  // Up is rebuilt from the other two axes because the object's own up need not be perpendicular to
  // the direction, above all with a target.
  up = Cross(right, d);
  // Row form: the columns are right, up and the negated direction.
  TSingleMatrix m;
  const TAffineVector cols[3] = {right, up, {-d.X, -d.Y, -d.Z}};
  for (int c = 0; c < 3; ++c) {
    m.M[0][c] = cols[c].X;
    m.M[1][c] = cols[c].Y;
    m.M[2][c] = cols[c].Z;
    // This moves the eye to the origin. From (0, 0, 1000) looking down -Z, M[3][2] is -1000, so
    // the world origin lands 1000 in front of the eye at Z -1000.
    m.M[3][c] = -Dot(cols[c], eye);
  }
  return m;
}

float TGLCamera::NearPlane() const {
  if (style_ == TGLCameraStyle::csOrthogonal) return 0.0f;
  // With the default bias 1 and depth 100 the near plane is at 0.1. A bias below 1000 keeps it in
  // front of the far plane.
  return nearPlaneBias_ * depthOfView_ / 1000.0f;
}

TSingleMatrix TGLCamera::ProjectionMatrix(std::int32_t width, std::int32_t height) const {
  // An empty viewport counts as one pixel, which avoids a division by zero.
  const float w = static_cast<float>(width > 0 ? width : 1);
  const float h = static_cast<float>(height > 0 ? height : 1);
  TSingleMatrix p;
  auto ortho = [&p](float l, float r, float b, float t, float n, float f) {
    p = TSingleMatrix{};
    p.M[0][0] = 2 / (r - l);
    p.M[1][1] = 2 / (t - b);
    p.M[2][2] = -2 / (f - n);
    p.M[3][0] = -(r + l) / (r - l);
    p.M[3][1] = -(t + b) / (t - b);
    p.M[3][2] = -(f + n) / (f - n);
  };
  const float span = LargerSideSpan();
  // Focal length 50 and scale 1 give a span of 2, so at 800 x 400 pixels halfW is 1 and halfH 0.5.
  const float halfW = 0.5f * span * (w >= h ? 1.0f : w / h);
  const float halfH = 0.5f * span * (w >= h ? h / w : 1.0f);
  switch (style_) {
    case TGLCameraStyle::csOrthogonal:
      ortho(-halfW, halfW, -halfH, halfH, NearPlane(), depthOfView_);
      break;
    case TGLCameraStyle::csOrtho2D:
      ortho(0, w, 0, h, -1, 1);
      break;
    case TGLCameraStyle::csCustom:
      p = TSingleMatrix{};
      // The handler starts from a fresh matrix, which stays in use if none is set, and gets the
      // sizes as passed, so they may be 0.
      if (OnCustomPerspective) OnCustomPerspective(width, height, p);
      break;
    case TGLCameraStyle::csPerspective:
    case TGLCameraStyle::csInfinitePerspective: {
      const float n = NearPlane();
      // Frustum of half sizes halfW x halfH at distance 1, scaled to the near plane.
      p = TSingleMatrix{};
      p.M[0][0] = 1.0f / halfW;
      p.M[1][1] = 1.0f / halfH;
      // This puts the negated eye Z into the clip W, so the later division by W shrinks distant
      // things.
      p.M[2][3] = -1.0f;
      p.M[3][3] = 0.0f;
      if (style_ == TGLCameraStyle::csInfinitePerspective) {
        // These are the limits of the two finite formulas below as f grows without bound.
        p.M[2][2] = -1.0f;
        p.M[3][2] = -2.0f * n;
      } else {
        const float f = depthOfView_;
        p.M[2][2] = -(f + n) / (f - n);
        p.M[3][2] = -2.0f * f * n / (f - n);
      }
      break;
    }
  }
  return p;
}

void TGLCamera::Assign(const TPersistent* source) {
  if (const auto* s = dynamic_cast<const TGLCamera*>(source)) {
    TGLBaseSceneObject::Assign(source);
    // The fields are copied directly, as the source has already checked them, and one notification
    // follows for the whole set.
    focalLength_ = s->focalLength_;
    depthOfView_ = s->depthOfView_;
    nearPlaneBias_ = s->nearPlaneBias_;
    sceneScale_ = s->sceneScale_;
    style_ = s->style_;
    target_ = s->target_;
    OnCustomPerspective = s->OnCustomPerspective;
    NotifyChange(this);
    return;
  }
  TGLBaseSceneObject::Assign(source);
}

}  // namespace cad
