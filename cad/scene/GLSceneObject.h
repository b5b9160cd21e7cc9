#pragma once
// Nodes of the scene graph: a placed object with children (position,
// direction, up and scale make its local matrix), and the light source, a node
// that the scene buffer turns into one of OpenGL's eight lights.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/geom/SingleMatrix.h"
#include "cad/scene/GLHandles.h"
#include "cad/scene/GLPersistent.h"
#include "cad/scene/RenderContext.h"

namespace cad {

class TGLBaseSceneObject : public TGLUpdateAbleObject {
 public:
  explicit TGLBaseSceneObject(TPersistent* owner = nullptr);
  // Frees the children and leaves the parent.
  ~TGLBaseSceneObject() override;
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

  // ---- tree: a parent owns its children; freeing a child takes it out.
  TGLBaseSceneObject* Parent() const { return parent_; }
  // Takes ownership; a child of another parent moves here.
  void AddChild(TGLBaseSceneObject* child);
  // Takes the child out without freeing it; the caller owns it then.
  void RemoveChild(TGLBaseSceneObject* child);
  std::int32_t Count() const { return static_cast<std::int32_t>(children_.size()); }
  TGLBaseSceneObject* Child(std::int32_t index) const;

  // ---- placement (vectors in the parent's frame)
  const TVector4f& Position() const { return position_; }
  const TVector4f& Direction() const { return direction_; }
  const TVector4f& Up() const { return up_; }
  const TAffineVector& Scale() const { return scale_; }
  void SetPosition(const TVector4f& v);
  void SetDirection(const TVector4f& v);  // normalised
  void SetUp(const TVector4f& v);         // normalised
  void SetScale(const TAffineVector& v);
  // Rows: right (up x direction) * scale X, up * scale Y, direction * scale Z, position.
  TSingleMatrix LocalMatrix() const;
  // Sets position, direction, up and scale from a matrix of that form.
  void SetLocalMatrix(const TSingleMatrix& m);
  // Local matrix times the parents' (row form: local first).
  TSingleMatrix AbsoluteMatrix() const;
  TAffineVector AbsolutePosition() const;
  // Turns about the object's own X, Y and Z axis, degrees, right-handed.
  void Pitch(float angleDeg);
  void Turn(float angleDeg);
  void Roll(float angleDeg);
  // Direction (0, 0, 1), up (0, 1, 0); position and scale stay.
  void ResetRotations();
  // The transformation changed: notify.
  void TransformationChanged();
  // The drawn structure changed: notify.
  virtual void StructureChanged();

  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // ---- drawing: BuildList every time with DirectDraw, else through a display list
  bool DirectDraw() const { return directDraw_; }
  void SetDirectDraw(bool v) { directDraw_ = v; }
  virtual void BuildList(TRenderContextInfo& rci);
  // The display list's name, compiled first when the structure changed.
  std::uint32_t GetHandle(TRenderContextInfo& rci);
  // Draws itself (renderSelf) and its visible children (renderChildren), each
  // child under its local matrix.
  virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
  void RenderChildren(TRenderContextInfo& rci);

  void Assign(const TPersistent* source) override;

  // Called once when the object is freed, before it leaves its parent.
  std::function<void(TGLBaseSceneObject*)> OnDestroy;

 private:
  TGLBaseSceneObject* parent_ = nullptr;
  std::vector<TGLBaseSceneObject*> children_;  // owned
  TVector4f position_{0, 0, 0, 1};
  TVector4f direction_{0, 0, 1, 0};
  TVector4f up_{0, 1, 0, 0};
  TAffineVector scale_{1, 1, 1};
  bool visible_ = true;
  bool directDraw_ = false;
  bool listChanged_ = true;
  TGLListHandle list_;
};

// A drawable object of the scene (kept as its own class for the objects derived from it).
class TGLSceneObject : public TGLBaseSceneObject {
 public:
  using TGLBaseSceneObject::TGLBaseSceneObject;
};

enum class TLightStyle : std::uint8_t { lsSpot, lsOmni, lsParallel };

class TGLLightSource : public TGLBaseSceneObject {
 public:
  explicit TGLLightSource(TPersistent* owner = nullptr);

  bool Shining = true;
  TLightStyle LightStyle = TLightStyle::lsSpot;
  float ConstAttenuation = 1.0f;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;  // degrees; 180 lights all around
  float SpotExponent = 0.0f;
  TAffineVector SpotDirection{0, 0, -1};
  TGLColor Ambient;
  TGLColor Diffuse;
  TGLColor Specular;

  void Assign(const TPersistent* source) override;
  // Lights draw nothing.
  void DoRender(TRenderContextInfo&, bool, bool) override {}
};

}  // namespace cad
