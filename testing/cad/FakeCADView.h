#pragma once
// A view for drawing models without a window: the 257 colour materials, a
// material library, a scene root that holds the lights, a settable view
// matrix with a plain projection (one pixel per drawing unit, Y up), and
// counters of what the document asked of it.

#include <cmath>
#include <cstdint>

#include "cad/core/CADViewLink.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/scene/GLSceneObject.h"

namespace cad::testing {

class FakeCADView : public ICADView {
 public:
  FakeCADView() { colors_.FillColorTable(); }
  // Like the view: the scene root frees the lights still in it.
  ~FakeCADView() override = default;

  std::int32_t UpdateDepth = 0;
  std::int32_t Repaints = 0;
  std::int32_t SavedViewsCleared = 0;
  bool RubberBand = true;
  TCADMatrix Matrix;

  void BeginUpdate() override { ++UpdateDepth; }
  void EndUpdate() override {
    if (--UpdateDepth == 0) ++Repaints;
  }
  void Redraw() override { ++Repaints; }
  TCADMatrix ViewMatrix() const override { return Matrix; }
  TScreenPoint WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix) const override {
    const TPoint3D p = TransformPoint(point, matrix != nullptr ? *matrix : Matrix);
    return {static_cast<std::int32_t>(std::lround(p.X)), static_cast<std::int32_t>(std::lround(p.Y))};
  }
  TPoint3D ScreenToWorld(const TScreenPoint& point) const override {
    return {static_cast<double>(point.X), static_cast<double>(point.Y), 0.0};
  }
  void ClearSavedViews() override { ++SavedViewsCleared; }
  void SetRubberBand(bool on) override { RubberBand = on; }
  TZorCADColors& ColorPool() override { return colors_; }
  TGLMaterialLibrary* MaterialLibrary() override { return &library_; }
  void AddLightSource(TGLLightSource* light) override { root_.AddChild(light); }
  void RemoveLightSources() override {
    for (std::int32_t i = root_.Count() - 1; i >= 0; --i)
      if (auto* light = dynamic_cast<TGLLightSource*>(root_.Child(i))) delete light;
  }

  // The scene root the lights hang from.
  TGLBaseSceneObject& SceneRoot() { return root_; }
  // The projection the entities' screen tests receive.
  TProjectPoint Projector() const {
    return [this](const TPoint3D& p, const TCADMatrix& m) { return WorldToScreen(p, &m); };
  }

 private:
  TZorCADColors colors_;
  TGLMaterialLibrary library_;
  TGLBaseSceneObject root_;
};

}  // namespace cad::testing
