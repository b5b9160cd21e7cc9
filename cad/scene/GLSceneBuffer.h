#pragma once
// A scene (the tree of objects a view shows) and the buffer that renders it
// through a camera into a viewport: clearing, projection, camera, lights, then
// the objects. The buffer also converts between world and window: window
// coordinates count pixels from the bottom left with depth 0 ... 1, screen
// points count Y from the top as mouse positions do.

#include <cstdint>
#include <functional>
#include <memory>

#include "cad/scene/GLCamera.h"
#include "cad/scene/GLSceneObject.h"
#include "cad/scene/GLStateCache.h"

namespace cad {

class TGLScene {
 public:
  TGLScene() = default;
  TGLScene(const TGLScene&) = delete;
  TGLScene& operator=(const TGLScene&) = delete;

  // The top of the tree; it owns what is added to it.
  TGLBaseSceneObject& Objects() { return objects_; }

 private:
  TGLBaseSceneObject objects_;
};

class TGLSceneBuffer {
 public:
  explicit TGLSceneBuffer(GlApi& gl) : gl_(&gl), states_(gl) {}

  GlApi& Gl() const { return *gl_; }
  TGLStateCache& States() { return states_; }
  void SetScene(TGLScene* scene) { scene_ = scene; }
  void SetCamera(TGLCamera* camera) { camera_ = camera; }
  TGLCamera* Camera() const { return camera_; }
  void Resize(std::int32_t width, std::int32_t height);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const TVector4f& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const TVector4f& color) { background_ = color; }
  bool HasRenderingContext() const { return gl_->HasContext(); }

  // Redraws are held while the update count is above 0; the EndUpdate that
  // brings it to 0 asks for one (OnRedraw). An EndUpdate without a
  // BeginUpdate changes nothing.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  std::int32_t UpdateCount() const { return updateCount_; }
  std::function<void()> OnRedraw;

  // Renders one frame into the current framebuffer. The first eight shining,
  // visible light sources of the scene (in tree order) light it as GL_LIGHT0
  // to GL_LIGHT7; further ones do not light.
  void Render();

  TSingleMatrix ProjectionMatrix() const;
  TSingleMatrix ViewMatrix() const;
  // World point to window coordinates (X, Y from the bottom left, Z the depth 0 ... 1).
  TAffineVector WorldToScreen(const TAffineVector& world) const;
  // Window coordinates with depth back to the world.
  TAffineVector ScreenToWorld(const TAffineVector& window) const;
  // A screen point (Y from the top) on the camera's near plane.
  TAffineVector ScreenToWorld(std::int32_t x, std::int32_t y) const;
  // The ray from the camera through the window point (Y from the bottom) met
  // with the plane Z = z; false when the ray runs parallel to it or away from it.
  bool ScreenVectorIntersectWithPlaneXY(const TAffineVector& window, float z, TAffineVector& hit) const;
  // Distance from the camera of what is drawn at the window pixel, read back from the depth buffer.
  float PixelToDistance(std::int32_t x, std::int32_t y);

 private:
  void SetupLights(TRenderContextInfo& rci);

  GlApi* gl_;
  TGLStateCache states_;
  TGLScene* scene_ = nullptr;
  TGLCamera* camera_ = nullptr;
  std::int32_t width_ = 1;
  std::int32_t height_ = 1;
  TVector4f background_{1, 1, 1, 1};
  std::int32_t updateCount_ = 0;
};

}  // namespace cad
