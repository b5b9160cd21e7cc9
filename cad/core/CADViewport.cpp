/*
 * Shows the model through a window: the frame or a clip boundary is written to the stencil buffer,
 * then the document's root is rendered through the view matrix where the stencil is set. The
 * boundary is found by handle at each use, and without one the rectangle from FrameCorners takes
 * its place in drawing and extents. Frame geometry is relative to the centre, which the object
 * matrix from BuildMatrix adds. A flag held during DoRender stops the viewport from drawing itself
 * again through its own content.
 */
#include "cad/core/CADViewport.h"

#include <cmath>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADModelSpaces.h"
#include "cad/core/CADSpline.h"
#include "cad/core/CADTessellation.h"
#include "cad/core/UniCADObject.h"

namespace cad {

namespace {

constexpr double kSameTolerance = 1e-10;

void MultMatrix(GlApi& gl, const TCADMatrix& m) {
  double d[16];
  MatrixToGLDouble(m, d);
  gl.MultMatrixd(d);
}

TCADMatrix Times(const TCADMatrix& a, const TCADMatrix& b) {
  TCADMatrix r;
  MatrixMultiply(a, b, r);
  return r;
}

// Stencil 1 wherever the mask is drawn; nothing of it reaches the colour buffer.
void BeginMask(TRenderContextInfo& rci) {
  // Always passes with reference 1, and Replace stands for all three outcomes, so covered pixels
  // get 1 whatever was drawn there before.
  rci.GL->StencilFunc(GlCompare::Always, 1, 1);
  rci.GL->StencilOp(GlStencilAction::Replace, GlStencilAction::Replace, GlStencilAction::Replace);
  rci.GLStates->Disable(GlCap::DepthTest);
  rci.GL->Color4f(0, 0, 0, 1);
}

}  // namespace

// The base class receives a copy with Thickness 0, so a viewport has none whatever the source
// values say.
TViewport_::TViewport_(const TEntityBaseValues& values, std::string name, TCAD_EntityList* owner,
                       std::uint8_t kind, std::string handle)
    : TCAD_Entity([&] {
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(),
                  owner, kind, std::move(handle)),
      name_(std::move(name)) {}

// The centre feeds both BuildMatrix and GetViewMatrix, so a move shifts the frame and changes how
// the model is placed in it.
void TViewport_::SetCenter(const TPoint3D& center) {
  if (SamePoint3D(center, center_, kSameTolerance)) return;
  center_ = center;
  NotifyChange(this);
  DoChange();
}

TCADMatrix TViewport_::GetViewMatrix() const {
  TCADMatrix a = IdentityMatrix;
  // A direction of length 0 (a viewport made by kind) has no axes: straight down.
  if (!SamePoint3D(ViewDirection, ZAxis3D, kSameTolerance) && VectorLength(ViewDirection) > 0) {
    const TPoint3D d = NormalizeVector(ViewDirection);
    // Builds a right-handed frame whose third axis is the view direction. For d = (1, 0, 0) this
    // gives ax = (0, 1, 0) and ay = (0, 0, 1): seen along X, the model's Y runs across and its Z
    // runs up.
    const TPoint3D ax = NormalizeVector(CrossProduct(ZAxis3D, d));
    const TPoint3D ay = NormalizeVector(CrossProduct(d, ax));
    a = AxesMatrix(ax, ay, d);
  }
  // A view without a height (as made by kind) shows the model unscaled
  // rather than dividing by zero.
  const double scale = ViewHeight != 0.0 ? Height / ViewHeight : 1.0;
  TCADMatrix m = Times(a, TranslationMatrix(ViewTarget));
  m = Times(m, TranslationMatrix({-ViewCenterX, -ViewCenterY, 0.0}));
  // This shift and the one by +center_ below enclose the twist; with a TwistAngle of 0 they cancel
  // each other.
  m = Times(m, TranslationMatrix(NegateVector(center_)));
  m = Times(m, RotationMatrixZ(std::cos(TwistAngle), std::sin(TwistAngle)));
  m = Times(m, TranslationMatrix(center_));
  return Times(m, ScaleMatrix({scale, scale, scale}));
}

TCAD_Entity* TViewport_::BoundaryEntity() const {
  // Null means that the plain frame applies. No pointer to the boundary is kept between calls, so
  // deleting that entity leaves nothing stale here.
  if (ClipBoundaryHandle.empty()) return nullptr;
  TCAD_DocumentContext* doc = Document();
  if (doc == nullptr) return nullptr;
  // The document's root is searched first, and the paper spaces only when it has no match.
  if (TCAD_Entity* e = doc->Root().FindEntity(ClipBoundaryHandle, false)) return e;
  return doc->PaperSpaces().FindEntity(ClipBoundaryHandle);
}

std::array<TPoint3D, 4> TViewport_::FrameCorners() const {
  // Corners run clockwise from the top left. Width 10 and Height 6 give (-5, 3), (5, 3), (5, -3),
  // (-5, -3). Neighbours must stay adjacent, because DoRender and CrossesWindow join each corner
  // to the next.
  const double hw = Width / 2.0;
  const double hh = Height / 2.0;
  return {TPoint3D{-hw, hh, 0}, TPoint3D{hw, hh, 0}, TPoint3D{hw, -hh, 0}, TPoint3D{-hw, -hh, 0}};
}

void TViewport_::BuildMatrix() { SetObjectMatrix(TranslationMatrix(center_)); }

// ---- drawing ---------------------------------------------------------------------------------------

bool TViewport_::DrawBoundaryMask(TRenderContextInfo& rci, TCAD_Entity& boundary) {
  TPointList points;
  switch (boundary.Kind()) {
    case kEntityCircle:
    case kEntityEllipse:
      points = static_cast<TCircle_&>(boundary).Outline();
      break;
    case kEntityLWPolyline:
      // The object matrix is already on the GL stack and adds the centre, so it is taken off here:
      // with centre (100, 50) a vertex at (103, 52) becomes (3, 2).
      for (const TPoint3D& p : static_cast<TLWPolyline_&>(boundary).Vertices())
        points.push_back(SubPoint3D(p, center_));
      break;
    case kEntity3DFace: {
      auto& face = static_cast<T3DFace_&>(boundary);
      for (const TPoint3D& p : {face.GetCorner1(), face.GetCorner2(), face.GetCorner3(), face.GetCorner4()})
        points.push_back(SubPoint3D(p, center_));
      break;
    }
    case kEntitySpline:
      for (const TPoint3D& p : static_cast<TSpline_&>(boundary).GetCurvePoints())
        points.push_back(SubPoint3D(p, center_));
      break;
    default:
      return false;
  }
  // Both false returns come before BeginMask, so the depth test and the stencil settings are still
  // untouched when DoRender goes on unclipped.
  if (points.size() < 3) return false;
  BeginMask(rci);
  // The plane's normal comes from the first three points of the outline.
  const TPoint3D n = NormalizeVector(CrossProduct(NormalizeVector(SubPoint3D(points[1], points[0])),
                                                  NormalizeVector(SubPoint3D(points[2], points[0]))));
  points.push_back(points.front());
  DrawTessellatedPolygon(*rci.GL, points, n, false);
  // The second pass with the opposite normal fills the mask for either facing.
  DrawTessellatedPolygon(*rci.GL, points, NegateVector(n), false);
  return true;
}

void TViewport_::DrawFrameMask(TRenderContextInfo& rci) {
  BeginMask(rci);
  GlApi& gl = *rci.GL;
  const double hw = Width / 2.0;
  const double hh = Height / 2.0;
  gl.Begin(GlPrimitive::Quads);
  gl.Vertex3d(-hw, -hh, 0);
  gl.Vertex3d(hw, -hh, 0);
  gl.Vertex3d(hw, hh, 0);
  gl.Vertex3d(-hw, hh, 0);
  gl.End();
}

void TViewport_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) {
  // A viewport that is part of the content it shows would draw itself without end.
  if (Status == 1 || drawing_) return;
  drawing_ = true;
  // Clears the flag on an exception too; left set, it would keep the viewport from being drawn
  // again.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{drawing_};
  TCAD_Entity::DoRender(rci, renderSelf, renderChildren, option);
  GlApi& gl = *rci.GL;
  TGLStateCache& states = *rci.GLStates;
  gl.PushMatrix();
  MultMatrix(gl, *GetMatrix());
  // Only the stencil matters while the mask is drawn, so colour writes are off.
  gl.ColorMask(false, false, false, false);
  states.Enable(GlCap::StencilTest);
  // Starts from an empty stencil, so a mask left by a viewport drawn earlier does not let the
  // model show there.
  gl.Clear(kGlStencilBuffer);
  TCAD_Entity* boundary = BoundaryEntity();
  bool masked = true;
  if (boundary != nullptr)
    masked = DrawBoundaryMask(rci, *boundary);
  else
    DrawFrameMask(rci);
  // The colour mask always comes back; a boundary without an outline leaves
  // the model unclipped rather than the rest of the frame invisible.
  gl.ColorMask(true, true, true, true);
  if (masked) {
    // BeginMask switched the depth test off, and the model needs it to hide what lies behind.
    states.Enable(GlCap::DepthTest);
    // The model passes only where the mask wrote 1, and Keep leaves the mask unchanged while the
    // model is drawn over it.
    gl.StencilFunc(GlCompare::Equal, 1, 1);
    gl.StencilOp(GlStencilAction::Keep, GlStencilAction::Keep, GlStencilAction::Keep);
  } else {
    states.Disable(GlCap::StencilTest);
  }
  try {
    if (TCAD_DocumentContext* doc = Document()) {
      gl.PushMatrix();
      // Multiplied onto the object matrix set above, so the view matrix works in coordinates
      // relative to the centre.
      MultMatrix(gl, GetViewMatrix());
      doc->Root().Render(rci, kRenderNormal, option);
      gl.PopMatrix();
    }
  } catch (...) {
    states.Disable(GlCap::StencilTest);
    gl.PopMatrix();
    throw;
  }
  // Off before the frame is drawn: its lines lie on the edge of the mask and would be partly cut
  // away.
  states.Disable(GlCap::StencilTest);
  // The rectangle is outlined only when it is the clipping shape.
  if (boundary == nullptr) {
    const std::array<TPoint3D, 4> c = FrameCorners();
    for (std::size_t i = 0; i < 4; ++i) {
      gl.Begin(GlPrimitive::LineStrip);
      gl.Vertex3d(c[i].X, c[i].Y, c[i].Z);
      gl.Vertex3d(c[(i + 1) % 4].X, c[(i + 1) % 4].Y, c[(i + 1) % 4].Z);
      gl.End();
    }
  }
  gl.PopMatrix();
}

// ---- extents and screen tests -----------------------------------------------------------------------------

void TViewport_::CalcExtents() {
  if (TCAD_Entity* boundary = BoundaryEntity()) {
    // What can be seen ends at the boundary, so its extents stand for the viewport's own.
    boundary->GetExtents(extentsMax_, extentsMin_);
  } else {
    const TCADMatrix& m = *GetMatrix();
    for (const TPoint3D& c : FrameCorners()) {
      const TPoint3D p = TransformPoint(c, m);
      MaxPoint3D(extentsMax_, p);
      MinPoint3D(extentsMin_, p);
    }
  }
  // Only the dirty bit is cleared; the other state bits keep their values.
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

bool TViewport_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  if (!ClipBoundaryHandle.empty()) {
    TCAD_DocumentContext* doc = Document();
    TCAD_Entity* boundary = doc != nullptr ? doc->Root().FindEntity(ClipBoundaryHandle, false) : nullptr;
    // With a clip boundary the frame plays no part: the boundary entity answers for the viewport.
    return boundary != nullptr && boundary->InWindow(projection, c1, c2);
  }
  TScreenPoint lo, hi;
  // Sorts the two window corners, so the drag direction does not matter.
  MinMaxIntPoint(c1, c2, lo, hi);
  const TRect2D rect{{static_cast<double>(lo.X), static_cast<double>(lo.Y)},
                     {static_cast<double>(hi.X), static_cast<double>(hi.Y)}};
  for (const TPoint3D& c : FrameCorners()) {
    const TScreenPoint s = projection.Project(c, GetMatrix());
    if (!PointInRect2D({static_cast<double>(s.X), static_cast<double>(s.Y)}, rect)) return false;
  }
  return true;
}

bool TViewport_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  std::array<TScreenPoint, 4> s;
  const std::array<TPoint3D, 4> c = FrameCorners();
  for (std::size_t i = 0; i < 4; ++i) s[i] = projection.Project(c[i], GetMatrix());
  // The index wraps at i = 3, which tests the closing edge from the last corner to the first.
  for (std::size_t i = 0; i < 4; ++i)
    if (SegmentCrossesRect(s[i], s[(i + 1) % 4], c1, c2)) return true;
  return false;
}

void TViewport_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  // The viewport is listed as under the cursor but offers no snap point of its own.
  if (CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                    {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    best.Entities.push_back(this);
}

void TViewport_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  const auto* other = dynamic_cast<const TViewport_*>(source);
  if (other == nullptr) return;
  // Fields are written directly, and the single NotifyChange at the end reports them together. The
  // drawing_ flag is not copied, since it describes a render running on one particular object.
  center_ = other->center_;
  Width = other->Width;
  Height = other->Height;
  Status = other->Status;
  ClipBoundaryHandle = other->ClipBoundaryHandle;
  ViewTarget = other->ViewTarget;
  ViewDirection = other->ViewDirection;
  TwistAngle = other->TwistAngle;
  ViewHeight = other->ViewHeight;
  ViewCenterX = other->ViewCenterX;
  ViewCenterY = other->ViewCenterY;
  Stored = other->Stored;
  name_ = other->name_;
  NotifyChange(this);
}

}  // namespace cad
