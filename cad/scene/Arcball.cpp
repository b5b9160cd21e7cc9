/*
 * Mouse positions become points on a unit ball, and the arc from the point where a drag began to
 * the current one becomes a quaternion. Update applies it to the matrix left by earlier drags to
 * get mNow_, and EndDrag makes that result the base for the next drag. The half sizes have to be
 * set first, then a drag runs as Mouse, BeginDrag, more Mouse calls and EndDrag. SaveTo and
 * RestoreFrom carry the state through numbered properties.
 */
#include "cad/scene/Arcball.h"

#include <cmath>
#include <numbers>

#include "cad/scene/GlApi.h"
#include "objectstore/UniObject.h"

namespace cad {

namespace {

constexpr TQuaternion kIdentityQuat{0, 0, 0, 1};
constexpr std::int32_t kFirstId = 1000;

TQuaternion Multiply(const TQuaternion& a, const TQuaternion& b) {
  return {a.W * b.X + b.W * a.X + a.Y * b.Z - b.Y * a.Z, a.W * b.Y + b.W * a.Y + a.Z * b.X - b.Z * a.X,
          a.W * b.Z + b.W * a.Z + a.X * b.Y - b.X * a.Y, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
}

// Scaling by 2 / n lets a quaternion of any length give a pure rotation, and a zero one gives no
// rotation. For (0, 0, 1, 0) s and zz are 2, so the X and Y diagonal entries become -1: a half
// turn about Z.
TSingleMatrix RotationOf(const TQuaternion& q) {
  const float n = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
  const float s = n > 0.0f ? 2.0f / n : 0.0f;
  const float xs = q.X * s, ys = q.Y * s, zs = q.Z * s;
  const float wx = q.W * xs, wy = q.W * ys, wz = q.W * zs;
  const float xx = q.X * xs, xy = q.X * ys, xz = q.X * zs;
  const float yy = q.Y * ys, yz = q.Y * zs, zz = q.Z * zs;
  TSingleMatrix m;
  m.M[0][0] = 1 - (yy + zz);
  m.M[0][1] = xy + wz;
  m.M[0][2] = xz - wy;
  m.M[1][0] = xy - wz;
  m.M[1][1] = 1 - (xx + zz);
  m.M[1][2] = yz + wx;
  m.M[2][0] = xz + wy;
  m.M[2][1] = yz - wx;
  m.M[2][2] = 1 - (xx + yy);
  return m;
}

TVector4f Bisect(const TVector4f& a, const TVector4f& b) {
  TVector4f v{a.X + b.X, a.Y + b.Y, a.Z + b.Z, 0};
  const float len = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  // Opposite vectors have no middle direction, so they give zero instead of a division by almost
  // nothing.
  if (len < 1e-5f) return {0, 0, 0, 0};
  return {v.X / len, v.Y / len, v.Z / len, 0};
}

float* Slot(TVector4f& v, int i) { return i == 0 ? &v.X : i == 1 ? &v.Y : i == 2 ? &v.Z : &v.W; }

}  // namespace

void TArcball::Init() {
  centre_ = {0, 0, 0};
  vDown_ = vNow_ = kIdentityQuat;
  qDown_ = qNow_ = kIdentityQuat;
  mNow_ = mDown_ = IdentitySingleMatrix;
}

void TArcball::SetHalfWidth(float value) {
  if (value == halfWidth_) return;
  halfWidth_ = value;
  Init();
}

void TArcball::SetHalfHeight(float value) {
  if (value == halfHeight_) return;
  halfHeight_ = value;
  Init();
}

// Both half sizes must be non-zero here. With half sizes 400 and 300, pixel (600, 150) becomes
// (0.5, 0.5); Y is negated because pixel rows count downwards.
void TArcball::Mouse(std::int32_t x, std::int32_t y) {
  vNow_ = {(static_cast<float>(x) - halfWidth_) / halfWidth_, -(static_cast<float>(y) - halfHeight_) / halfHeight_,
           0, 0};
  if (dragging_) Update();
}

void TArcball::BeginDrag() {
  dragging_ = true;
  // The drag starts at the last point given to Mouse, so the press position has to go there first.
  vDown_ = vNow_;
}

void TArcball::EndDrag() {
  vDown_ = vNow_;
  mDown_ = mNow_;
  dragging_ = false;
}

// (0.6, 0) lies inside the circle and is lifted to Z 0.8; (3, 4) lies outside and is pulled back
// to (0.6, 0.8, 0).
TVector4f TArcball::MapToSphere(const TVector4f& v) {
  const float r2 = v.X * v.X + v.Y * v.Y;
  if (r2 > 1.0f) {
    const float r = std::sqrt(r2);
    return {v.X / r, v.Y / r, 0, 0};
  }
  return {v.X, v.Y, std::sqrt(1.0f - r2), 0};
}

void TArcball::Update() {
  vFrom_ = MapToSphere(vDown_);
  vTo_ = MapToSphere(vNow_);
  if (dragging_) {
    // Cross product and dot product together turn by twice the arc: from (0, 0, 1) to (1, 0, 0)
    // gives (0, 1, 0, 0), so a quarter arc is a half turn about Y.
    qDrag_ = {vFrom_.Y * vTo_.Z - vFrom_.Z * vTo_.Y, vFrom_.Z * vTo_.X - vFrom_.X * vTo_.Z,
              vFrom_.X * vTo_.Y - vFrom_.Y * vTo_.X, vFrom_.X * vTo_.X + vFrom_.Y * vTo_.Y + vFrom_.Z * vTo_.Z};
    qNow_ = Multiply(qDrag_, qDown_);
  }
  // The arc ends of qDown, kept for saving.
  const TQuaternion& q = qDown_;
  const float s = std::sqrt(q.X * q.X + q.Y * q.Y);
  vrFrom_ = s == 0.0f ? TVector4f{0, 1, 0, 0} : TVector4f{-q.Y / s, q.X / s, 0, 0};
  // This needs vrFrom_ before the sign change on the next line.
  vrTo_ = {q.W * vrFrom_.X - q.Z * vrFrom_.Y, q.W * vrFrom_.Y + q.Z * vrFrom_.X, q.X * vrFrom_.Y - q.Y * vrFrom_.X, 0};
  if (q.W < 0.0f) vrFrom_ = {-vrFrom_.X, -vrFrom_.Y, 0, 0};
  const TQuaternion conjugate{-qNow_.X, -qNow_.Y, -qNow_.Z, qNow_.W};
  mNow_ = MultiplySingle(mDown_, RotationOf(conjugate));
}

void TArcball::Draw(GlApi& gl) const {
  if (!dragging_) return;
  gl.Disable(GlCap::Lighting);
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PushMatrix();
  // With both matrices at identity the viewport spans -1 to 1, the same range that Mouse produces.
  gl.LoadIdentity();
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Color4f(0.5f, 0.5f, 1.0f, 0.0f);
  gl.LineWidth(3);
  gl.PointSize(10);
  gl.Begin(GlPrimitive::LineLoop);
  for (int i = 0; i < 64; ++i) {
    const double a = i * 2.0 * std::numbers::pi / 64.0;
    gl.Vertex3f(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0);
  }
  gl.End();
  gl.Begin(GlPrimitive::Points);
  gl.Vertex3f(vFrom_.X, vFrom_.Y, vFrom_.Z);
  gl.Vertex3f(vTo_.X, vTo_.Y, vTo_.Z);
  gl.End();
  TVector4f p[17];
  p[0] = vFrom_;
  p[16] = vTo_;
  p[1] = vTo_;
  // Four halvings put p[1] at a sixteenth of the arc. The loop below then steps on by that angle
  // with p[i] = 2 cos(step) p[i-1] - p[i-2]; an arc of 80 degrees gives steps of 5.
  for (int i = 0; i < 4; ++i) p[1] = Bisect(vFrom_, p[1]);
  const float dot2 = 2.0f * (p[0].X * p[1].X + p[0].Y * p[1].Y + p[0].Z * p[1].Z);
  for (int i = 2; i < 16; ++i)
    p[i] = {dot2 * p[i - 1].X - p[i - 2].X, dot2 * p[i - 1].Y - p[i - 2].Y, dot2 * p[i - 1].Z - p[i - 2].Z, 0};
  gl.Begin(GlPrimitive::LineStrip);
  for (const auto& v : p) gl.Vertex3f(v.X, v.Y, v.Z);
  gl.End();
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.Enable(GlCap::Lighting);
}

void TArcball::SaveTo(TUniversalObject* object) const {
  if (object == nullptr) return;
  TVector4f vectors[6] = {vDown_, vNow_, qDrag_, qDown_, vrFrom_, vrTo_};
  std::int32_t id = kFirstId;
  for (auto& v : vectors)
    for (int i = 0; i < 4; ++i) object->SetShortSingle(*Slot(v, i), id++);
  // The vectors take 1000 to 1023 and the matrix follows column by column, so M[2][1] is 1030.
  // RestoreFrom must use the same numbering.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) object->SetShortSingle(mDown_.M[row][col], kFirstId + 24 + 4 * col + row);
}

void TArcball::RestoreFrom(const TUniversalObject* object) {
  if (object != nullptr) {
    TVector4f* vectors[6] = {&vDown_, &vNow_, &qDrag_, &qDown_, &vrFrom_, &vrTo_};
    std::int32_t id = kFirstId;
    for (TVector4f* v : vectors)
      for (int i = 0; i < 4; ++i) object->GetShortSingle(id++, *Slot(*v, i));
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) object->GetShortSingle(kFirstId + 24 + 4 * col + row, mDown_.M[row][col]);
  }
  // Update rebuilds qNow_ from the two points just while dragging_ is set; without it mNow_ would
  // mix the restored matrix with the old rotation.
  dragging_ = true;
  Update();
  dragging_ = false;
}

}  // namespace cad
