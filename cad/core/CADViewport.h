#pragma once
// TViewport_ (kind 29): a window on a layout through which the document's
// model content is drawn with a view of its own (target, direction, twist,
// centre and height). The window is a rectangle around Center, or the
// outline of a clipping-boundary entity named by handle, cut out with the
// stencil buffer.

#include <array>
#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

// Values a viewport keeps and copies for the exchange format without using them.
struct TViewportStoredValues {
  std::uint8_t Flag1 = 0;
  std::int32_t Value1 = 0;
  std::uint8_t Flag2 = 0;
  std::string Name1;
  std::uint8_t Flag3 = 0;
  std::uint8_t Flag4 = 0;
  std::array<TPoint3D, 3> Vectors{};
  std::uint8_t Flag5 = 0;
  std::int32_t Value2 = 0;
  std::int32_t Value3 = 0;
  std::string Name2;
  std::string Name3;
  std::array<double, 3> Doubles1{};
  std::uint8_t Flag6 = 0;
  std::array<double, 7> Doubles2{};
  std::uint8_t Flag0 = 0;
  friend bool operator==(const TViewportStoredValues&, const TViewportStoredValues&) = default;
};

class TViewport_ : public TCAD_Entity {
 public:
  // Every viewport value starts at 0 or empty; Name is kept as it is.
  TViewport_(const TEntityBaseValues& values, std::string name, TCAD_EntityList* owner, std::uint8_t kind,
             std::string handle);

  const TPoint3D& Center() const { return center_; }
  // Moves the window (and its matrix); equal within 1e-10 changes nothing.
  void SetCenter(const TPoint3D& center);
  double Width = 0.0;
  double Height = 0.0;
  // 1: the viewport draws nothing.
  std::uint8_t Status = 0;
  // The clipping-boundary entity's handle; empty: the rectangle.
  std::string ClipBoundaryHandle;
  TPoint3D ViewTarget;
  TPoint3D ViewDirection;
  double TwistAngle = 0.0;  // radians
  double ViewHeight = 0.0;
  double ViewCenterX = 0.0;
  double ViewCenterY = 0.0;
  TViewportStoredValues Stored;
  const std::string& Name() const { return name_; }

  // Model to layout: the view's axes, target, view centre, twist about the
  // window centre and the scale of window height to view height (a view
  // height of 0 does not scale).
  TCADMatrix GetViewMatrix() const;
  // The clipping-boundary entity in the content tree or the paper spaces; none
  // without a handle or when none has it.
  TCAD_Entity* BoundaryEntity() const;

  void BuildList(TRenderContextInfo&, std::uint8_t) override {}
  // The model content through the view, clipped to the window.
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  // The boundary entity's extents, or the four frame corners.
  void CalcExtents() override;
  // The translation to Center.
  void BuildMatrix() override;
  void AssignEntity(const TPersistent* source) override;
  // Joins the candidates when it crosses the pick box; offers no points.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // A side of the frame touches the rectangle.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;

 private:
  std::array<TPoint3D, 4> FrameCorners() const;
  // Writes the stencil mask of the boundary entity; false for kinds that have no outline.
  bool DrawBoundaryMask(TRenderContextInfo& rci, TCAD_Entity& boundary);
  void DrawFrameMask(TRenderContextInfo& rci);

  TPoint3D center_;
  std::string name_;
  bool drawing_ = false;
};

}  // namespace cad
