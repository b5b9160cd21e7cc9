#pragma once
// What a drawing model needs of the view that shows it. The document and its
// entities reach their view only through this interface: the panel of the
// view layer implements it, tests use a fake.
//
// Lifetime: the view outlives the document that is attached to it (the CAD
// form frees the document first), because entities hold colour materials of
// the view's pool and light sources in its scene.

#include <cstdint>

#include "cad/geom/CADConst.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace cad {

class TZorCADColors;
class TGLMaterialLibrary;
class TGLLightSource;

class ICADView {
 public:
  virtual ~ICADView() = default;

  // Nested update bracket: the outermost EndUpdate repaints once.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Asks for a repaint.
  virtual void Redraw() = 0;

  // The view matrix (arcball and root object, without the camera) as of its
  // last change; the screen tests of the entities project through it.
  virtual TCADMatrix ViewMatrix() const = 0;
  // World point to window pixels through Matrix (the current view matrix when none).
  virtual TScreenPoint WorldToScreen(const TPoint3D& point, const TCADMatrix* matrix) const = 0;
  virtual TPoint3D ScreenToWorld(const TScreenPoint& point) const = 0;

  // Drops the camera's saved views (zoom previous).
  virtual void ClearSavedViews() = 0;
  // Pan tracking by mouse moves on or off.
  virtual void SetRubberBand(bool on) = 0;

  // The 257 colour-index materials of the view.
  virtual TZorCADColors& ColorPool() = 0;
  // The texture materials of the view; none while the view has none.
  virtual TGLMaterialLibrary* MaterialLibrary() = 0;
  // The light becomes a child of the scene's root (the scene frees it with the
  // root; freeing it earlier takes it out).
  virtual void AddLightSource(TGLLightSource* light) = 0;
  // Frees every light source of the scene.
  virtual void RemoveLightSources() = 0;
};

}  // namespace cad
