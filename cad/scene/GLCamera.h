#pragma once
// The camera of a scene: where it stands and looks, and the projection it
// makes of the viewport.
//
// Orthogonal: the larger viewport side spans 100 / (FocalLength x SceneScale)
// units, the smaller side in proportion; depth from the camera to DepthOfView.
// Perspective: the same film of 100 units behind a lens of focal length
// FocalLength x SceneScale, so at distance d the larger side spans
// d x 100 / (FocalLength x SceneScale) (FocalLength 100 sees 53 degrees across
// the larger side); depth from NearPlaneBias x DepthOfView / 1000 to
// DepthOfView (infinite for the infinite perspective).
// Ortho2D: one unit per pixel with the origin at the bottom left.

#include <cstdint>
#include <functional>

#include "cad/scene/GLSceneObject.h"

namespace cad {

enum class TGLCameraStyle : std::uint8_t { csPerspective, csOrthogonal, csOrtho2D, csCustom, csInfinitePerspective };

class TGLCamera : public TGLBaseSceneObject {
 public:
  explicit TGLCamera(TPersistent* owner = nullptr);

  float FocalLength() const { return focalLength_; }
  float DepthOfView() const { return depthOfView_; }
  float NearPlaneBias() const { return nearPlaneBias_; }
  float SceneScale() const { return sceneScale_; }
  TGLCameraStyle CameraStyle() const { return style_; }
  TGLBaseSceneObject* TargetObject() const { return target_; }
  // Each setter stores and notifies; a focal length, depth or scale that is
  // not above 0 (or not a number) is refused with std::invalid_argument.
  void SetFocalLength(float v);
  void SetDepthOfView(float v);
  void SetNearPlaneBias(float v);
  void SetSceneScale(float v);
  void SetCameraStyle(TGLCameraStyle v);
  // When set, the camera looks at the target instead of along its direction.
  void SetTargetObject(TGLBaseSceneObject* target);

  // Custom projection (csCustom): gets the viewport size and sets the matrix.
  std::function<void(std::int32_t width, std::int32_t height, TSingleMatrix& projection)> OnCustomPerspective;

  // World to eye coordinates (row form), from the absolute position, the
  // direction (or the target) and up.
  TSingleMatrix ViewMatrix() const;
  // Eye to clip coordinates for a viewport of Width x Height pixels.
  TSingleMatrix ProjectionMatrix(std::int32_t width, std::int32_t height) const;
  float NearPlane() const;
  // Units the larger viewport side spans at distance 1 (perspective) or in all (orthogonal).
  float LargerSideSpan() const { return 100.0f / (focalLength_ * sceneScale_); }
  TAffineVector AbsoluteDirection() const;

  void Assign(const TPersistent* source) override;
  void DoRender(TRenderContextInfo&, bool, bool) override {}

 private:
  float focalLength_ = 50.0f;
  float depthOfView_ = 100.0f;
  float nearPlaneBias_ = 1.0f;
  float sceneScale_ = 1.0f;
  TGLCameraStyle style_ = TGLCameraStyle::csPerspective;
  TGLBaseSceneObject* target_ = nullptr;
};

}  // namespace cad
