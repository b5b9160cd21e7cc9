#pragma once
// The camera of a CAD view: a scene camera that owns the root object through
// which the whole drawing is drawn and turned, the arcball, and the stack of
// saved views behind zoom-previous.

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/geom/CADConst.h"
#include "cad/scene/Arcball.h"
#include "cad/scene/GLCamera.h"
#include "cad/scene/GLZorObjects.h"

class TUniversalObject;

namespace cad {

class TViewMemoryItem {
 public:
  TViewMemoryItem();
  ~TViewMemoryItem();
  TViewMemoryItem(const TViewMemoryItem&) = delete;
  TViewMemoryItem& operator=(const TViewMemoryItem&) = delete;

  TVector4f Position, Up, Direction;
  float FocalLength = 0, DepthOfView = 0, SceneScale = 0;
  TGLCameraStyle CameraStyle = TGLCameraStyle::csOrthogonal;
  TVector4f RootUp, RootDirection;
  // The arcball state.
  std::unique_ptr<TUniversalObject> Arcball;
};

class TViewMemory {
 public:
  static constexpr std::size_t kMaxViews = 100;

  // Saves the camera, its root object and the arcball; beyond 100 views the oldest goes.
  void Push(const TGLCamera& camera, const TGLBaseSceneObject& root, const TArcball& arcball);
  // The newest view, taken out; none when empty.
  std::unique_ptr<TViewMemoryItem> Pop();
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  void Clear();

 private:
  std::vector<std::unique_ptr<TViewMemoryItem>> items_;  // oldest first
};

class TCADCamera : public TGLCamera {
 public:
  explicit TCADCamera(TPersistent* owner = nullptr);
  ~TCADCamera() override;

  TArcball& Arcball() { return arcball_; }
  TViewMemory& ViewMemory() { return memory_; }
  // The root object; the camera frees it (none once the scene freed it first).
  TGLZorBaseRootClass* RootObject() const { return root_; }
  float DistanceOffset() const { return distanceOffset_; }

  // Orthogonal, depth 2000, focal length 1, at (0, 0, 1000) looking down -Z with up +Y.
  void SetDefaults();
  // Depth and height so that the box lies in front of the camera; X and Y stay.
  void FitDepth(const TCAD_ViewDimensions& box);
  // Above the middle of the box, at the distance offset above its top.
  void FitToDimensions(const TCAD_ViewDimensions& box);
  void PushView();
  // False with fewer than two saved views (the oldest is never taken back).
  bool PopView();

  // Camera settings, arcball state, root placement and handler, and copies of
  // the source root's light sources.
  void Assign(const TPersistent* source) override;

 private:
  TArcball arcball_;
  TViewMemory memory_;
  float distanceOffset_ = 1000.0f;
  TGLZorBaseRootClass* root_;
};

}  // namespace cad
