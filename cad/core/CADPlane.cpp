/*
 * Draws a flat rectangle around its own origin, placed by the entity matrix, and answers selection
 * tests by projecting its corners to the screen. The shadow variant wraps that drawing in a fixed
 * sequence. DoRender saves GL state, limits the area and prepares the stencil, DrawPlane then
 * marks the plane's pixels, and DrawShadows renders the casters again, flattened onto the plane,
 * where the marks allow. The plane must come before the shadows, since they are tested against the
 * depth and stencil values it leaves.
 */
#include "cad/core/CADPlane.h"

#include <algorithm>
#include <cmath>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADLight.h"
#include "cad/core/CADViewLink.h"
#include "cad/core/UniCADObject.h"
#include "cad/geom/ScreenRegion.h"
#include "cad/scene/GLSceneBuffer.h"

namespace cad {

namespace {

// A light at infinity lies this far along its position vector.
constexpr double kParallelLightDistance = 1e10;

void MultMatrix(GlApi& gl, const TCADMatrix& m) {
  double d[16];
  MatrixToGLDouble(m, d);
  gl.MultMatrixd(d);
}

// Where the eye is in the coordinates GL draws in now: the current model-view
// matrix carried back from the eye's origin.
TPoint3D EyeInCurrentCoordinates(GlApi& gl) {
  // The inverse matrix takes the eye-space origin back to drawing space. With a model-view that
  // just shifts by (0, 0, -10), the result is (0, 0, 10).
  TSingleMatrix mv;
  gl.GetModelViewMatrix(&mv.M[0][0]);
  const TAffineVector eye = TransformAffine({0, 0, 0}, InvertSingle(mv));
  return AffineToPoint3D(eye);
}

}  // namespace

// ---- TPlane_ --------------------------------------------------------------------------------------

TPlane_::TPlane_(const TEntityBaseValues& values, double rotation, const TPoint3D& position, TCAD_EntityList* owner,
                 std::uint8_t kind, std::string handle)
    : TPoint_(values, rotation, position, owner, kind, std::move(handle)) {
  SetStyle(kPlaneSingleQuad | kPlaneTiledTexture);
}

void TPlane_::SetStyle(std::uint8_t style) {
  if (style == style_) return;
  style_ = style;
  StructureChanged();
}

// The fifth point lets CrossesWindow read s[i + 1] for the last edge, while code that needs
// corners stops at index 4. Width 4 and Height 2 give (-2, 1), (2, 1), (2, -1), (-2, -1) and (-2,
// 1) again.
TPointList TPlane_::Outline() const {
  const double hw = Width / 2.0;
  const double hh = Height / 2.0;
  return {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}, {-hw, hh, 0}};
}

void TPlane_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  MultMatrix(gl, *GetMatrix());
  gl.Normal3f(0, 0, 1);
  // Without the tiled bit the texture runs from 0 to the scope and the offsets are ignored. With
  // it, XTiles 3, XScope 0.1 and XOffset 0.05 give s from 0.05 to 0.35.
  float s0 = 0, s1 = XScope, t0 = 0, t1 = YScope;
  if (style_ & kPlaneTiledTexture) {
    s0 = XOffset;
    s1 = static_cast<float>(XTiles) * XScope + XOffset;
    t0 = YOffset;
    t1 = static_cast<float>(YTiles) * YScope + YOffset;
  }
  if (NoZWrite) rci.GLStates->SetDepthMask(false);
  const float hw = Width / 2.0f;
  const float hh = Height / 2.0f;
  // The corners run counter-clockwise seen from +Z, which agrees with the normal (0, 0, 1) set
  // above.
  if (style_ & kPlaneSingleQuad) {
    gl.Begin(GlPrimitive::Quads);
    gl.TexCoord2f(s1, t1);
    gl.Vertex3f(hw, hh, 0);
    gl.TexCoord2f(s0, t1);
    gl.Vertex3f(-hw, hh, 0);
    gl.TexCoord2f(s0, t0);
    gl.Vertex3f(-hw, -hh, 0);
    gl.TexCoord2f(s1, t0);
    gl.Vertex3f(hw, -hh, 0);
    gl.End();
  } else if (XTiles > 0 && YTiles > 0) {
    // Without tiles there is nothing to divide the plane into.
    const float xt = static_cast<float>(XTiles);
    const float yt = static_cast<float>(YTiles);
    for (std::uint32_t y = 0; y < YTiles; ++y) {
      gl.Begin(GlPrimitive::TriangleStrip);
      // A row of XTiles tiles needs XTiles + 1 vertex pairs, hence the <=. Width 6 with 3 tiles
      // puts them at x = -3, -1, 1 and 3. The upper vertex goes first, so the strip's triangles
      // face +Z like the single quad.
      for (std::uint32_t x = 0; x <= XTiles; ++x) {
        const float s = s0 + static_cast<float>(x) * (s1 - s0) / xt;
        const float vx = static_cast<float>(x) * Width / xt - hw;
        gl.TexCoord2f(s, static_cast<float>(y + 1) * (t1 - t0) / yt);
        gl.Vertex3f(vx, static_cast<float>(y + 1) * Height / yt - hh, 0);
        gl.TexCoord2f(s, static_cast<float>(y) * (t1 - t0) / yt);
        gl.Vertex3f(vx, static_cast<float>(y) * Height / yt - hh, 0);
      }
      gl.End();
    }
  }
  if (NoZWrite) rci.GLStates->SetDepthMask(true);
  gl.PopMatrix();
}

// The corners can only widen the extents already stored, as nothing is reset here. The dirty bit
// is cleared last, once the box holds the four corners.
void TPlane_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  const TPointList outline = Outline();
  for (std::size_t i = 0; i < 4; ++i) {
    const TPoint3D p = TransformPoint(outline[i], m);
    MaxPoint3D(extentsMax_, p);
    MinPoint3D(extentsMin_, p);
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TPlane_::AssignEntity(const TPersistent* source) {
  TPoint_::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TPlane_*>(source)) {
    XOffset = other->XOffset;
    YOffset = other->YOffset;
    XScope = other->XScope;
    YScope = other->YScope;
    Width = other->Width;
    Height = other->Height;
    XTiles = other->XTiles;
    YTiles = other->YTiles;
    NoZWrite = other->NoZWrite;
    SetStyle(other->style_);
  }
}

std::vector<TScreenPoint> TPlane_::ProjectedOutline(const TScreenProjection& projection) {
  std::vector<TScreenPoint> screen;
  for (const TPoint3D& p : Outline()) screen.push_back(projection.Project(p, GetMatrix()));
  return screen;
}

// C1 and C2 may be opposite corners in either order, so they are sorted first. Four corners inside
// are enough, because the box is convex and the edges between them then lie inside too.
bool TPlane_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  TScreenPoint lo, hi;
  MinMaxIntPoint(c1, c2, lo, hi);
  const TRect2D rect{{static_cast<double>(lo.X), static_cast<double>(lo.Y)},
                     {static_cast<double>(hi.X), static_cast<double>(hi.Y)}};
  const std::vector<TScreenPoint> s = ProjectedOutline(projection);
  for (std::size_t i = 0; i < 4; ++i)
    if (!PointInRect2D({static_cast<double>(s[i].X), static_cast<double>(s[i].Y)}, rect)) return false;
  return true;
}

// Tests the outline's edges, not its area: a box lying wholly inside the rectangle meets no edge
// and gives false. HitTest is the one that counts the interior.
bool TPlane_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const std::vector<TScreenPoint> s = ProjectedOutline(projection);
  for (std::size_t i = 0; i < 4; ++i)
    if (SegmentCrossesRect(s[i], s[i + 1], c1, c2)) return true;
  return false;
}

bool TPlane_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  return PixelInPolygon(point, ProjectedOutline(projection));
}

TPixelRect TPlane_::ScreenRect(TRenderContextInfo& rci) {
  TPixelRect rect;
  if (rci.Buffer == nullptr) return rect;
  // Row vectors are used, so the entity matrix stands left of the view matrix and acts first.
  TCADMatrix m = *GetMatrix();
  if (ICADView* view = View()) {
    TCADMatrix placed;
    MatrixMultiply(m, view->ViewMatrix(), placed);
    m = placed;
  }
  const std::int32_t height = rci.Buffer->Height();
  const TPointList outline = Outline();
  for (std::size_t i = 0; i < 4; ++i) {
    const TAffineVector w = rci.Buffer->WorldToScreen(Point3DToAffine(TransformPoint(outline[i], m)));
    const auto x = static_cast<std::int32_t>(std::lround(w.X));
    // The buffer's Y grows upwards and TPixelRect's downwards: in a buffer 600 high, 450 becomes
    // 150.
    const auto y = static_cast<std::int32_t>(std::lround(height - w.Y));
    // The first corner seeds the rectangle; starting from the zeros of an empty one would pin Left
    // and Top at 0 or below.
    if (i == 0) {
      rect = {x, y, x, y};
    } else {
      rect.Left = std::min(rect.Left, x);
      rect.Top = std::min(rect.Top, y);
      rect.Right = std::max(rect.Right, x);
      rect.Bottom = std::max(rect.Bottom, y);
    }
  }
  return rect;
}

// ---- TShadowPlane_ ------------------------------------------------------------------------------------

TShadowPlane_::TShadowPlane_(const TEntityBaseValues& values, double rotation, const TPoint3D& position,
                             TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TPlane_(values, rotation, position, owner, kind, std::move(handle)) {}

void TShadowPlane_::DrawPlane(TRenderContextInfo& rci, std::uint8_t option) {
  if (ShadowOptions & kShadowTransparentPlane) {
    // Depth only: the plane hides what lies behind it but shows nothing itself.
    rci.GL->ColorMask(false, false, false, false);
    // The colour mask does not touch the stencil, so an invisible plane still marks where shadows
    // may fall.
    BuildList(rci, option);
    rci.GL->ColorMask(true, true, true, true);
    return;
  }
  ApplyMaterial(rci);
  // A material may need several passes; the geometry is sent again as long as UnApplyMaterial asks
  // for another.
  do {
    BuildList(rci, option);
  } while (UnApplyMaterial(rci));
}

void TShadowPlane_::DrawShadows(TRenderContextInfo& rci) {
  GlApi& gl = *rci.GL;
  TGLStateCache& states = *rci.GLStates;
  // Needs a non-null ShadowedLight, which DoRender checks. A parallel light is treated as a very
  // distant point: (0, 0, 1) becomes (0, 0, 1e10), so its rays arrive practically parallel.
  TPoint3D light = ShadowedLight->Values().Position;
  if (ShadowedLight->Values().LightStyle == TLightStyle::lsParallel)
    light = ScalePoint3D(light, kParallelLightDistance);
  const TSingleMatrix shadow =
      ShadowMatrix(Point3DToAffine(Position()), Point3DToAffine(Extrusion()),
                   {static_cast<float>(light.X), static_cast<float>(light.Y), static_cast<float>(light.Z), 1.0f});
  gl.PushMatrix();
  gl.MultMatrixf(&shadow.M[0][0]);
  // The flattened matrix is read back from GL and pushed on the context, so casters that consult
  // the context see the same model-view as GL.
  TSingleMatrix placed;
  gl.GetModelViewMatrix(&placed.M[0][0]);
  rci.PushModelView(placed);
  const bool ignored = rci.IgnoreMaterials;
  // Undoes the matrix and material changes even when a caster or callback throws. The capabilities
  // switched below are left to DoRender's PopAttrib.
  struct Restore {
    TRenderContextInfo& rci;
    bool ignored;
    ~Restore() {
      rci.IgnoreMaterials = ignored;
      rci.PopModelView();
      rci.GL->PopMatrix();
    }
  } restore{rci, ignored};
  // Flattening can reverse a face's winding, so culling would drop parts of the shadow.
  states.Disable(GlCap::CullFace);
  states.Enable(GlCap::Normalize);
  // Shadows lie in the plane itself; the negative offset pulls them slightly towards the eye so
  // that they win the depth test against it.
  gl.PolygonOffset(-1, -1);
  states.Enable(GlCap::PolygonOffsetFill);
  // Materials, texture, lighting and fog would each alter the flat shadow colour set below.
  rci.IgnoreMaterials = true;
  states.Disable(GlCap::Texture2D);
  states.Disable(GlCap::Lighting);
  states.Disable(GlCap::Fog);
  gl.Color4f(ShadowColor.X, ShadowColor.Y, ShadowColor.Z, ShadowColor.W);
  if (ShadowOptions & kShadowUseStencil) {
    states.Enable(GlCap::Blend);
    // With the default colour 0.8 and alpha 0.3, a white plane pixel becomes 0.8 * 0.3 + 1.0 * 0.7
    // = 0.94.
    states.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::OneMinusSrcAlpha);
    // Every plane pixel is darkened once: a drawn shadow pixel leaves the mask.
    gl.StencilFunc(GlCompare::Equal, 1, 1);
    // Where two casters overlap, the first fragment passes on 1 and writes 0, so the second is
    // rejected. Pixels off the plane hold 0 from the clear, which also clips shadows to the plane.
    gl.StencilOp(GlStencilAction::Keep, GlStencilAction::Keep, GlStencilAction::Zero);
  }
  if (OnBeginRenderingShadows) OnBeginRenderingShadows(this);
  if (ShadowingObject != nullptr) {
    if (ShadowingObject->Children() != nullptr)
      ShadowingObject->Children()->Render(rci, kRenderNormal, 0);
    if (ShadowingObject->Entities() != nullptr)
      ShadowingObject->Entities()->Render(rci, kDisplayNormal, 0);
  } else if (TCAD_DocumentContext* doc = Document()) {
    doc->Root().Render(rci, kRenderNormal, 0);
  }
  if (OnEndRenderingShadows) OnEndRenderingShadows(this);
}

void TShadowPlane_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool, std::uint8_t option) {
  // Rendering the whole document from DrawShadows can reach this plane again; the flag ends that
  // recursion.
  if (rendering_) return;
  rendering_ = true;
  GlApi& gl = *rci.GL;
  TGLStateCache& states = *rci.GLStates;
  gl.PushMatrix();
  const bool subObject = rci.ProxySubObject;
  rci.ProxySubObject = true;
  struct Restore {
    TShadowPlane_& plane;
    TRenderContextInfo& rci;
    bool subObject;
    ~Restore() {
      rci.ProxySubObject = subObject;
      rci.GL->PopMatrix();
      plane.rendering_ = false;
    }
  } restore{*this, rci, subObject};
  if (!renderSelf) return;
  const TPoint3D camera = EyeInCurrentCoordinates(gl);
  // Draws from the front only. With the plane at the origin and normal (0, 0, 1), an eye at z = 5
  // gives 5 and draws, while z = -5 or an edge-on eye at 0 does not.
  if (!(DotProduct(SubPoint3D(camera, Position()), Extrusion()) > 0)) return;
  states.PushAttrib(kGlEnableBit);
  try {
    if ((ShadowOptions & kShadowScissor) && VectorLength(camera) > 0 && rci.Buffer != nullptr) {
      TPixelRect r = ScreenRect(rci);
      // One pixel of margin covers rounding, then the box is clamped to the viewport. With height
      // 600, Top 100 and Bottom 250 become 99 and 251, giving a scissor Y of 349 and a height of
      // 152. A plane off the screen would give negative sizes, which GL rejects, hence the max
      // with 0.
      r.Left = std::max(r.Left - 1, 0);
      r.Top = std::max(r.Top - 1, 0);
      r.Right = std::min(r.Right + 1, rci.ViewportWidth);
      r.Bottom = std::min(r.Bottom + 1, rci.ViewportHeight);
      // The box counts from the bottom of the window.
      gl.Scissor(r.Left, rci.ViewportHeight - r.Bottom, std::max(r.Right - r.Left, 0),
                 std::max(r.Bottom - r.Top, 0));
      states.Enable(GlCap::ScissorTest);
    }
    // Comes after the scissor is enabled, because GL limits a clear to the scissor box. Drawing
    // the plane then writes 1 wherever it covers a pixel, even where the depth test fails.
    if (ShadowOptions & kShadowUseStencil) {
      gl.ClearStencil(0);
      gl.Clear(kGlStencilBuffer);
      states.Enable(GlCap::StencilTest);
      gl.StencilFunc(GlCompare::Always, 1, 1);
      gl.StencilOp(GlStencilAction::Replace, GlStencilAction::Replace, GlStencilAction::Replace);
    }
    if (ShadowOptions & kShadowNoDepthTest) states.Disable(GlCap::DepthTest);
    states.Disable(GlCap::AlphaTest);
    DrawPlane(rci, option);
    if (ShadowedLight != nullptr) DrawShadows(rci);
  } catch (...) {
    // The attributes are popped on the error path too; the Restore object then unwinds the matrix
    // and flags.
    states.PopAttrib();
    throw;
  }
  states.PopAttrib();
}

// The caster and light pointers are shared with the source, not cloned. The rendering flag stays
// out of the copy, as it belongs to a draw in progress.
void TShadowPlane_::AssignEntity(const TPersistent* source) {
  TPlane_::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TShadowPlane_*>(source)) {
    ShadowingObject = other->ShadowingObject;
    ShadowedLight = other->ShadowedLight;
    ShadowColor = other->ShadowColor;
    ShadowOptions = other->ShadowOptions;
    OnBeginRenderingShadows = other->OnBeginRenderingShadows;
    OnEndRenderingShadows = other->OnEndRenderingShadows;
  }
}

}  // namespace cad
