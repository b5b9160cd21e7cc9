#pragma once
// The base classes the CAD library draws on: the light drawable object that
// compiles itself into a display list (every entity and colour material
// derives from it), an RGBA colour and a material face that apply to OpenGL
// through the state cache, the root object of a CAD view that hands its
// rendering to an event, and a node list that reports changes to its owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/scene/GLHandles.h"
#include "cad/scene/GLPersistent.h"
#include "cad/scene/GLSceneObject.h"
#include "cad/scene/RenderContext.h"

namespace cad {

// Object style bits.
enum TGLZorObjectStyle : std::uint8_t {
  osDirectDraw = 1,       // BuildList every time instead of the display list
  osResetGLStates = 2,    // after drawing, reset polygon mode, material colours, bound texture
  osIgnoreDepthBuffer = 4 // draw without the depth test
};
// The change flag that asks for a new display list.
inline constexpr std::uint8_t kChangeStructure = 8;

class TGLZorSceneObject : public TPersistent {
 public:
  TGLZorSceneObject() = default;
  TGLZorSceneObject(const TGLZorSceneObject&) = delete;
  TGLZorSceneObject& operator=(const TGLZorSceneObject&) = delete;

  std::uint8_t ObjectStyle() const { return style_; }
  void SetObjectStyle(std::uint8_t style) { style_ = style; }
  std::uint8_t Changes() const { return changes_; }
  std::int32_t UpdateCounter() const { return updates_; }
  std::uint8_t Tag() const { return tag_; }
  void SetTag(std::uint8_t tag) { tag_ = tag; }
  const TGLListHandle& ListHandle() const { return list_; }

  // From another scene object: drops the display list and asks for a new one
  // (nothing else is copied here); other sources raise EAssignError.
  void Assign(const TPersistent* source) override;
  // The display list's name, compiled first when the structure changed. Without
  // a context no name can be allocated: std::logic_error "Handle=0 for <class>".
  virtual std::uint32_t GetHandle(TRenderContextInfo& rci);
  virtual void BeginUpdate() { ++updates_; }
  virtual void EndUpdate() { --updates_; }
  virtual void BuildList(TRenderContextInfo& rci, std::uint8_t option);
  virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option);
  virtual void NotifyChange(TPersistent* sender);
  // Releases the display list; the handle object stays.
  virtual void DestroyHandle();
  // Notifies once per compile: nothing while the structure flag is set.
  virtual void StructureChanged();

 private:
  std::uint8_t style_ = osDirectDraw;
  TGLListHandle list_;
  std::uint8_t changes_ = 15;
  std::int32_t updates_ = 0;
  std::uint8_t tag_ = 0;
};

// Draws one object of an entity list or block under its own matrix push.
void RenderEntity(TGLZorSceneObject& object, TRenderContextInfo& rci, std::uint8_t option);

class TGLZorColor : public TGLUpdateAbleObject {
 public:
  explicit TGLZorColor(TPersistent* owner) : TGLUpdateAbleObject(owner) {}

  float Red() const { return c_[0]; }
  float Green() const { return c_[1]; }
  float Blue() const { return c_[2]; }
  float Opacity() const { return c_[3]; }
  TVector4f Vector() const { return {c_[0], c_[1], c_[2], c_[3]}; }
  // Index 0 red, 1 green, 2 blue, 3 opacity; notifies only on a change.
  void SetComponent(int index, float value);
  void SetRed(float v) { SetComponent(0, v); }
  void SetGreen(float v) { SetComponent(1, v); }
  void SetBlue(float v) { SetComponent(2, v); }
  void SetOpacity(float v) { SetComponent(3, v); }
  // All four without notifying.
  void Initialize(const TVector4f& color);
  // 0x00BBGGRR, opacity 1, without notifying.
  void SetFromWinColor(std::uint32_t winColor);
  void Assign(const TPersistent* source) override;
  // The owner's structure changes when it is a scene object; then the usual notification.
  void NotifyChange(TPersistent* sender) override;

 private:
  float c_[4] = {0, 0, 0, 1};
};

class TGLZorFaceProperties : public TGLUpdateAbleObject {
 public:
  explicit TGLZorFaceProperties(TPersistent* owner);

  TGLZorColor& Ambient() { return ambient_; }
  TGLZorColor& Diffuse() { return diffuse_; }
  TGLZorColor& Specular() { return specular_; }
  TGLZorColor& Emission() { return emission_; }
  const TGLZorColor& Ambient() const { return ambient_; }
  const TGLZorColor& Diffuse() const { return diffuse_; }
  const TGLZorColor& Specular() const { return specular_; }
  const TGLZorColor& Emission() const { return emission_; }
  GlPolygonMode PolygonMode() const { return polygonMode_; }
  std::uint8_t Shininess() const { return shininess_; }

  // Copy the colour's components into the face's own colour, then notify.
  void SetAmbient(const TGLZorColor& c);
  void SetDiffuse(const TGLZorColor& c);
  void SetSpecular(const TGLZorColor& c);
  void SetEmission(const TGLZorColor& c);
  void SetPolygonMode(GlPolygonMode mode);
  // 0 to 128.
  void SetShininess(std::uint8_t value);
  void SetEmissionWinColor(std::uint32_t winColor);

  // Only from another face (anything else, or none, is ignored).
  void Assign(const TPersistent* source) override;
  // Material colours and polygon mode through the state cache (Front or Back).
  void Apply(TRenderContextInfo& rci, GlFace face) const;

 private:
  TGLZorColor ambient_;
  TGLZorColor diffuse_;
  TGLZorColor specular_;
  TGLZorColor emission_;
  GlPolygonMode polygonMode_ = GlPolygonMode::Fill;
  std::uint8_t shininess_ = 0;
};

class TGLZorBaseClass : public TGLSceneObject {
 public:
  using TGLSceneObject::TGLSceneObject;
};

using TGLOnBaseRootRender = std::function<void(TRenderContextInfo& rci, bool renderSelf, bool renderChildren)>;

// The root of a CAD view: draws nothing of its own and hands each frame to OnRender.
class TGLZorBaseRootClass : public TGLZorBaseClass {
 public:
  explicit TGLZorBaseRootClass(TPersistent* owner = nullptr);

  TGLOnBaseRootRender OnRender;

  void BuildList(TRenderContextInfo&) override {}
  // Itself, then OnRender under a matrix push; its children are not drawn.
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
  void ResetRotation() { ResetRotations(); }
};

// Points of a poly line owned by a scene object: every change makes the owner
// compile its display list again.
class TGLPolyLineNodes {
 public:
  explicit TGLPolyLineNodes(TGLZorSceneObject* owner) : owner_(owner) {}

  std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }
  const TAffineVector& Node(std::int32_t index) const { return nodes_.at(static_cast<std::size_t>(index)); }
  void Add(const TAffineVector& p);
  void SetNode(std::int32_t index, const TAffineVector& p);
  void Delete(std::int32_t index);
  void Clear();
  void NotifyChange();

 private:
  TGLZorSceneObject* owner_;
  std::vector<TAffineVector> nodes_;
};

}  // namespace cad
