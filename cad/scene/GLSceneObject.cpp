/*
 * Keeps a tree of placed objects and draws it. Position, up, direction and scale are the stored
 * placement; matrices are computed from them on request, and drawing nests each child's local
 * matrix inside its parent's. An object's own geometry comes from BuildList, either run at each
 * draw or compiled into a display list that is reused until StructureChanged marks it stale.
 * Setters end in NotifyChange, so changes reach the owner, which is separate from the tree parent.
 */
#include "cad/scene/GLSceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

TAffineVector Affine(const TVector4f& v) { return {v.X, v.Y, v.Z}; }

TAffineVector Cross(const TAffineVector& a, const TAffineVector& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

TVector4f Normalised(const TVector4f& v) {
  const float len = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  // A zero or NaN length returns the vector as it came, avoiding a division by zero.
  if (!(len > 0.0f)) return v;
  return {v.X / len, v.Y / len, v.Z / len, 0.0f};
}

// V turned about the unit axis A by the angle (Rodrigues).
TVector4f Rotated(const TVector4f& v, const TAffineVector& a, float angleDeg) {
  const double t = angleDeg * std::numbers::pi / 180.0;
  const double c = std::cos(t);
  const double s = std::sin(t);
  // The axis must have unit length. Turning (0, 0, 1) by 90 degrees about (0, 1, 0) has dot 0,
  // cosine 0 and cross product (1, 0, 0), so the result is (1, 0, 0).
  const double dot = a.X * v.X + a.Y * v.Y + a.Z * v.Z;
  const TAffineVector cr = Cross(a, Affine(v));
  return {static_cast<float>(v.X * c + cr.X * s + a.X * dot * (1 - c)),
          static_cast<float>(v.Y * c + cr.Y * s + a.Y * dot * (1 - c)),
          static_cast<float>(v.Z * c + cr.Z * s + a.Z * dot * (1 - c)), 0.0f};
}

}  // namespace

TGLBaseSceneObject::TGLBaseSceneObject(TPersistent* owner) : TGLUpdateAbleObject(owner) {}

TGLBaseSceneObject::~TGLBaseSceneObject() {
  // Runs first, while the children and the parent are still attached. Each child deleted next
  // removes itself from children_ through RemoveChild, which is what ends the loop.
  if (OnDestroy) OnDestroy(this);
  while (!children_.empty()) delete children_.back();  // each child leaves on its own
  if (parent_ != nullptr) parent_->RemoveChild(this);
}

void TGLBaseSceneObject::AddChild(TGLBaseSceneObject* child) {
  if (child == nullptr || child == this || child->parent_ == this) return;
  // RemoveChild clears parent_, so the old parent must let go before the new one is stored.
  if (child->parent_ != nullptr) child->parent_->RemoveChild(child);
  children_.push_back(child);
  child->parent_ = this;
  StructureChanged();
}

void TGLBaseSceneObject::RemoveChild(TGLBaseSceneObject* child) {
  const auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  StructureChanged();
}

TGLBaseSceneObject* TGLBaseSceneObject::Child(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

void TGLBaseSceneObject::SetPosition(const TVector4f& v) {
  const TVector4f p{v.X, v.Y, v.Z, 1.0f};
  if (p == position_) return;
  position_ = p;
  TransformationChanged();
}

void TGLBaseSceneObject::SetDirection(const TVector4f& v) {
  direction_ = Normalised(v);
  TransformationChanged();
}

void TGLBaseSceneObject::SetUp(const TVector4f& v) {
  up_ = Normalised(v);
  TransformationChanged();
}

void TGLBaseSceneObject::SetScale(const TAffineVector& v) {
  scale_ = v;
  TransformationChanged();
}

TSingleMatrix TGLBaseSceneObject::LocalMatrix() const {
  // Right is not stored but derived: up (0, 1, 0) and direction (0, 0, 1) give (1, 0, 0). It has
  // unit length only while up and direction are perpendicular, which the setters do not enforce.
  const TAffineVector right = Cross(Affine(up_), Affine(direction_));
  TSingleMatrix m;
  const TAffineVector rows[3] = {right, Affine(up_), Affine(direction_)};
  const float scales[3] = {scale_.X, scale_.Y, scale_.Z};
  for (int r = 0; r < 3; ++r) {
    m.M[r][0] = rows[r].X * scales[r];
    m.M[r][1] = rows[r].Y * scales[r];
    m.M[r][2] = rows[r].Z * scales[r];
    m.M[r][3] = 0.0f;
  }
  m.M[3][0] = position_.X;
  m.M[3][1] = position_.Y;
  m.M[3][2] = position_.Z;
  m.M[3][3] = 1.0f;
  return m;
}

void TGLBaseSceneObject::SetLocalMatrix(const TSingleMatrix& m) {
  auto rowLength = [&m](int r) {
    return std::sqrt(m.M[r][0] * m.M[r][0] + m.M[r][1] * m.M[r][1] + m.M[r][2] * m.M[r][2]);
  };
  // The row lengths are the scales, so a first row of (2, 0, 0) gives scale X 2. That row's
  // direction is dropped and later rebuilt from up and direction, so the matrix must be
  // right-handed with perpendicular rows to come back unchanged.
  scale_ = {rowLength(0), rowLength(1), rowLength(2)};
  up_ = Normalised({m.M[1][0], m.M[1][1], m.M[1][2], 0});
  direction_ = Normalised({m.M[2][0], m.M[2][1], m.M[2][2], 0});
  position_ = {m.M[3][0], m.M[3][1], m.M[3][2], 1};
  TransformationChanged();
}

TSingleMatrix TGLBaseSceneObject::AbsoluteMatrix() const {
  const TSingleMatrix local = LocalMatrix();
  return parent_ == nullptr ? local : MultiplySingle(local, parent_->AbsoluteMatrix());
}

TAffineVector TGLBaseSceneObject::AbsolutePosition() const {
  const TSingleMatrix m = AbsoluteMatrix();
  return {m.M[3][0], m.M[3][1], m.M[3][2]};
}

void TGLBaseSceneObject::Pitch(float angleDeg) {
  // Taken before either vector changes, so both turn about the same axis. Normalising after each
  // turn keeps rounding errors from adding up over many calls.
  const TAffineVector right = Cross(Affine(up_), Affine(direction_));
  up_ = Normalised(Rotated(up_, right, angleDeg));
  direction_ = Normalised(Rotated(direction_, right, angleDeg));
  TransformationChanged();
}

void TGLBaseSceneObject::Turn(float angleDeg) {
  direction_ = Normalised(Rotated(direction_, Affine(up_), angleDeg));
  TransformationChanged();
}

void TGLBaseSceneObject::Roll(float angleDeg) {
  up_ = Normalised(Rotated(up_, Affine(direction_), angleDeg));
  TransformationChanged();
}

void TGLBaseSceneObject::ResetRotations() {
  direction_ = {0, 0, 1, 0};
  up_ = {0, 1, 0, 0};
  TransformationChanged();
}

// The display list stays valid here, because RenderChildren applies the local matrix outside it.
void TGLBaseSceneObject::TransformationChanged() { NotifyChange(this); }

void TGLBaseSceneObject::StructureChanged() {
  listChanged_ = true;
  NotifyChange(this);
}

void TGLBaseSceneObject::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  NotifyChange(this);
}

void TGLBaseSceneObject::BuildList(TRenderContextInfo&) {}

std::uint32_t TGLBaseSceneObject::GetHandle(TRenderContextInfo& rci) {
  if (list_.Handle() != 0 && !listChanged_) return list_.Handle();
  const std::uint32_t name = list_.AllocateHandle(*rci.GL);
  if (name == 0) return 0;
  rci.GL->NewList(name);
  try {
    BuildList(rci);
  } catch (...) {
    // Closes the list even on failure, so OpenGL does not go on recording later calls.
    // listChanged_ stays true, and the next GetHandle compiles again.
    rci.GL->EndList();
    throw;
  }
  rci.GL->EndList();
  listChanged_ = false;
  return name;
}

void TGLBaseSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) {
    if (directDraw_)
      BuildList(rci);
    else if (const std::uint32_t name = GetHandle(rci); name != 0)
      rci.GL->CallList(name);
  }
  if (renderChildren) RenderChildren(rci);
}

void TGLBaseSceneObject::RenderChildren(TRenderContextInfo& rci) {
  for (TGLBaseSceneObject* child : children_) {
    // Skipping a hidden child hides everything below it as well.
    if (!child->Visible()) continue;
    const TSingleMatrix local = child->LocalMatrix();
    rci.GL->PushMatrix();
    rci.GL->MultMatrixf(&local.M[0][0]);
    child->DoRender(rci, true, true);
    rci.GL->PopMatrix();
  }
}

void TGLBaseSceneObject::Assign(const TPersistent* source) {
  if (const auto* s = dynamic_cast<const TGLBaseSceneObject*>(source)) {
    // Copies placement and drawing flags only; children, parent, owner and event handlers stay as
    // they are.
    position_ = s->position_;
    direction_ = s->direction_;
    up_ = s->up_;
    scale_ = s->scale_;
    visible_ = s->visible_;
    directDraw_ = s->directDraw_;
    StructureChanged();
    return;
  }
  TGLUpdateAbleObject::Assign(source);
}

// The light owns its colours, so a colour change notifies the light, which passes it on to its own
// owner.
TGLLightSource::TGLLightSource(TPersistent* owner)
    : TGLBaseSceneObject(owner), Ambient(this, {0, 0, 0, 1}), Diffuse(this, {1, 1, 1, 1}), Specular(this, {0, 0, 0, 1}) {}

void TGLLightSource::Assign(const TPersistent* source) {
  if (const auto* s = dynamic_cast<const TGLLightSource*>(source)) {
    // The base part is copied first and notifies before the light's fields are set; each colour
    // then notifies again. BeginUpdate and EndUpdate around the call reduce the light's four
    // notifications to one.
    TGLBaseSceneObject::Assign(source);
    Shining = s->Shining;
    LightStyle = s->LightStyle;
    ConstAttenuation = s->ConstAttenuation;
    LinearAttenuation = s->LinearAttenuation;
    QuadraticAttenuation = s->QuadraticAttenuation;
    SpotCutOff = s->SpotCutOff;
    SpotExponent = s->SpotExponent;
    SpotDirection = s->SpotDirection;
    Ambient.Assign(&s->Ambient);
    Diffuse.Assign(&s->Diffuse);
    Specular.Assign(&s->Specular);
    return;
  }
  // A scene object that is not a light still gives its placement; other sources throw.
  TGLBaseSceneObject::Assign(source);
}

}  // namespace cad
