/*
 * Draws, measures and selects a polyline from a point outline derived from its vertex list.
 * RebuildOutline splits fitted curves into curve points and frame points, and the drawing, extents
 * and window tests read that result instead of the vertices. Whoever changes vertices or flags
 * must therefore rebuild, which NotifyChange does before passing the change on. Snapping and
 * translation go back to the vertices themselves. A non-zero thickness raises the outline along
 * object Z into walls with optional top and bottom faces.
 */
#include "cad/core/CADPolyline.h"

#include <algorithm>
#include <cmath>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/core/CADTessellation.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

constexpr double kSamePointTolerance = 1e-10;
// Normal for the copy of a face that is lit from below.
constexpr TPoint3D kDown{0, 0, -1};

TPoint3D AtHeight(const TPoint3D& p, double z) { return {p.X, p.Y, z}; }

void Strip(GlApi& gl, const TPointList& points) {
  gl.Begin(GlPrimitive::LineStrip);
  for (const TPoint3D& p : points) gl.Vertex3d(p.X, p.Y, p.Z);
  gl.End();
}

void Normal(GlApi& gl, const TPoint3D& n) {
  gl.Normal3f(static_cast<float>(n.X), static_cast<float>(n.Y), static_cast<float>(n.Z));
}

void TexturedVertex(GlApi& gl, const TPoint3D& p, float s, float t) {
  gl.TexCoord2f(s, t);
  gl.Vertex3d(p.X, p.Y, p.Z);
}

// One wall quadrilateral from A up to the height and over to B, facing (0, 0, 1) x (B - A).
void WallQuad(GlApi& gl, const TPoint3D& a, const TPoint3D& b, double height) {
  // For A = (0, 0, 0) and B = (1, 0, 0) the normal is (0, 1, 0). With a positive height the vertex
  // order below winds the same way, so swapping A and B yields the wall's other side.
  Normal(gl, NormalizeVector(CrossProduct(ZAxis3D, SubPoint3D(b, a))));
  TexturedVertex(gl, a, 0, 0);
  TexturedVertex(gl, AtHeight(a, height), 0, 1);
  TexturedVertex(gl, AtHeight(b, height), 1, 1);
  TexturedVertex(gl, b, 1, 0);
}

}  // namespace

TPolyline_::TPolyline_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TVertexList& vertices,
                       double startWidth, double endWidth, std::uint8_t polylineFlags, TCAD_EntityList* owner,
                       std::uint8_t kind, std::string handle)
    : TCAD_Entity(values, owner, kind, std::move(handle)),
      basePoint_(basePoint),
      polylineFlags_(polylineFlags),
      startWidth_(startWidth),
      endWidth_(endWidth),
      vertexList_(std::make_unique<TVertexList>()) {
  // The vertices go into a list this polyline owns, and the outline is derived at once so that the
  // first draw or test finds it filled.
  vertexList_->Assign(vertices);
  RebuildOutline();
}

TPolyline_::~TPolyline_() { outline_.clear(); }

void TPolyline_::RebuildOutline() {
  const std::int32_t count = vertexList_->Count();
  if (count < 1) return;
  outline_.clear();
  framePoints_.clear();
  // Without a fitted curve there is no frame, and each vertex is an outline point.
  if ((polylineFlags_ & (kPolylineCurveFit | kPolylineSplineFit)) == 0) {
    for (std::int32_t i = 0; i < count; ++i) outline_.push_back(vertexList_->GetVertex(i)->Point);
    return;
  }
  // For an open list of frame, curve, curve, curve, frame, the frame gets vertices 0 and 4 and the
  // outline all five. If the same list is closed, the outline keeps just the three curve points.
  for (std::int32_t i = 0; i < count; ++i) {
    const TDQVertex& v = *vertexList_->GetVertex(i);
    if ((v.FaceVertex4 & kVertexSplineFrame) != 0) {
      framePoints_.push_back(v.Point);
      // An open curve starts and ends on its frame.
      if ((i == 0 || i == count - 1) && !IsClosed()) outline_.push_back(v.Point);
    } else {
      outline_.push_back(v.Point);
    }
  }
}

void TPolyline_::NotifyChange(TPersistent* sender) {
  // Rebuilt before the base class passes the change on, so whoever reacts to it reads the new
  // outline.
  RebuildOutline();
  TCAD_Entity::NotifyChange(sender);
}

void TPolyline_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  // When the dashed form has been drawn, the solid geometry is skipped and only the matrix is
  // popped.
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    const bool closed = IsClosed();
    TCAD_DocumentContext* doc = Document();
    // The control frame is an extra line under the curve, shown for spline fits when the
    // document's spline setting is 1.
    if ((polylineFlags_ & kPolylineSplineFit) != 0 && doc != nullptr && doc->Globals().GetSplineSetting() == 1 &&
        !framePoints_.empty()) {
      TPointList frame = framePoints_;
      if (closed) frame.push_back(framePoints_.front());
      Strip(gl, frame);
    }
    if (!outline_.empty()) {
      const bool fillTop = (Flags() & kFillTopFace) != 0;
      const bool fillBottom = (Flags() & kFillBottomFace) != 0;
      const bool edgeLines = (Flags() & kSideFaces) == 0;
      const bool textured = !TextureName().empty();
      const double t = Thickness();
      const TPoint3D first = outline_.front();
      const TPoint3D last = outline_.back();
      // The ends are compared in plan, with Z flattened to 0, so a height difference alone does
      // not keep them apart.
      const bool endsApart = !SamePoint3D(AtHeight(first, 0), AtHeight(last, 0), kSamePointTolerance);
      // A face needs more than two points and either the closed flag or ends that meet. An open
      // path that returns to its start counts as a polygon too.
      const bool polygon = (closed || !endsApart) && outline_.size() > 2;
      // The outline at a height (its own Z when none), closed back to its first point when it ends elsewhere.
      auto nodesAt = [&](const double* z) {
        TPointList nodes;
        for (const TPoint3D& p : outline_) nodes.push_back(z != nullptr ? AtHeight(p, *z) : p);
        if (closed && endsApart) nodes.push_back(AtHeight(first, z != nullptr ? *z : 0.0));
        return nodes;
      };
      if (t != 0.0) {
        if (edgeLines) {
          for (const TPoint3D& p : outline_) Strip(gl, {p, AtHeight(p, t)});
        } else {
          // The loops below cover neighbouring outline points only. A closed square of four
          // vertices gets three walls from a loop and the fourth from here; when the ends already
          // meet, that wall would have no length.
          const bool closingWall = closed && outline_.size() > 2 && endsApart;
          const TPoint3D f0 = AtHeight(first, 0), l0 = AtHeight(last, 0);
          // Two passes send the walls in opposite directions, giving one set of normals for each
          // side so that both are lit. The outline is not empty here, so size() - 1 cannot wrap
          // around.
          gl.Begin(GlPrimitive::Quads);
          for (std::size_t i = 0; i + 1 < outline_.size(); ++i)
            WallQuad(gl, AtHeight(outline_[i], 0), AtHeight(outline_[i + 1], 0), t);
          if (closingWall) WallQuad(gl, f0, l0, t);
          gl.End();
          gl.Begin(GlPrimitive::Quads);
          for (std::size_t i = outline_.size() - 1; i > 0; --i)
            WallQuad(gl, AtHeight(outline_[i], 0), AtHeight(outline_[i - 1], 0), t);
          if (closingWall) WallQuad(gl, l0, f0, t);
          gl.End();
        }
        if (polygon) {
          const double zero = 0.0;
          if (fillBottom) {
            // The base is flattened to Z 0 and drawn twice with opposite normals, for viewers
            // below and above it.
            const TPointList nodes = nodesAt(&zero);
            DrawTessellatedPolygon(gl, nodes, kDown, textured);
            DrawTessellatedPolygon(gl, nodes, ZAxis3D, textured);
          } else {
            // Without a fill the face is reduced to its border. The first point is added again to
            // close the strip; if the ends already meet, this just repeats a point.
            TPointList loop = outline_;
            loop.push_back(first);
            Strip(gl, loop);
          }
          if (fillTop) {
            const TPointList nodes = nodesAt(&t);
            DrawTessellatedPolygon(gl, nodes, ZAxis3D, textured);
            DrawTessellatedPolygon(gl, nodes, kDown, textured);
          } else {
            TPointList loop;
            for (const TPoint3D& p : outline_) loop.push_back(AtHeight(p, t));
            loop.push_back(AtHeight(first, t));
            Strip(gl, loop);
          }
        }
      } else if (!polygon) {
        // A flat path that encloses nothing is a plain line strip, whatever the fill flags say.
        Strip(gl, outline_);
      } else if (fillTop || fillBottom) {
        const TPointList nodes = nodesAt(nullptr);
        if (fillTop) DrawTessellatedPolygon(gl, nodes, kDown, textured);
        if (fillBottom) DrawTessellatedPolygon(gl, nodes, ZAxis3D, textured);
      } else {
        TPointList loop = outline_;
        loop.push_back(first);
        Strip(gl, loop);
      }
    }
  }
  gl.PopMatrix();
}

void TPolyline_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  // A thickness at rounding level counts as flat, which saves transforming a second point.
  const bool raised = std::abs(Thickness()) > 1e-12;
  for (const TPoint3D& p : outline_) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
    if (raised) {
      // The height is added before the matrix, so it follows the extrusion. With thickness 3, the
      // point (1, 2, 0) also contributes (1, 2, 3) in object coordinates.
      const TPoint3D r = TransformPoint({p.X, p.Y, p.Z + Thickness()}, m);
      MaxPoint3D(extentsMax_, r);
      MinPoint3D(extentsMin_, r);
    }
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TPolyline_::AssignEntity(const TPersistent* source) {
  // The vertices and flags are taken over before the base class runs, so a notification raised
  // from there would already rebuild from the new data. The closing NotifyChange rebuilds the
  // outline in either case.
  if (const auto* other = dynamic_cast<const TPolyline_*>(source)) {
    basePoint_ = other->basePoint_;
    polylineFlags_ = other->polylineFlags_;
    startWidth_ = other->startWidth_;
    endWidth_ = other->endWidth_;
    vertexList_->Assign(*other->vertexList_);
  }
  TCAD_Entity::AssignEntity(source);
  NotifyChange(this);
}

bool TPolyline_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // With two points or more, back() and front() below are valid and there is at least one segment
  // to test.
  if (outline_.size() < 2) return false;
  const TCADMatrix* m = GetMatrix();
  const double t = Thickness();
  const auto bottom = ProjectOutline(projection, m, outline_, 0.0);
  const auto top = t != 0.0 ? ProjectOutline(projection, m, outline_, t) : bottom;
  for (std::size_t i = 0; i + 1 < bottom.size(); ++i) {
    if (SegmentCrossesRect(bottom[i], bottom[i + 1], c1, c2)) return true;
    if (t != 0.0 && SegmentCrossesRect(bottom[i], top[i], c1, c2)) return true;
  }
  // The outline does not repeat its first point for a closed polyline, so the segment from last to
  // first is tested separately.
  return IsClosed() && SegmentCrossesRect(bottom.back(), bottom.front(), c1, c2);
}

bool TPolyline_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // Judged by the outline at its own height; the thickness plays no part.
  return ScreenPointsInBox(ProjectOutline(projection, GetMatrix(), outline_, 0.0), c1, c2);
}

bool TPolyline_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  if (outline_.size() < 2) return false;
  return PixelInPolygon(point, ProjectOutline(projection, GetMatrix(), outline_, 0.0));
}

void TPolyline_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                                TSnapResult& best) {
  if (vertexList_->Count() < 2) return;
  // Bounded by the real vertex count, so the index loops below stay within the list.
  const std::int32_t count = std::min(PointVertexCount(), vertexList_->Count());
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  // Listed before the snap modes are looked at, so the entity is reported as picked even when no
  // point is offered.
  best.Entities.push_back(this);
  if (count < 1) return;
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const TCADMatrix* m = GetMatrix();
  // Measures the projected point against the cursor but offers its world position, keeping this
  // entity as best only if the offer is accepted.
  auto offer = [&](const TPoint3D& p, std::int32_t bit) {
    if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, w), bit, best)) best.Best = this;
  };
  auto vertex = [&](std::int32_t i) -> const TDQVertex& { return *vertexList_->GetVertex(i); };
  if (mode & kOsnapEndPoint)
    for (std::int32_t i = 0; i < count; ++i) offer(vertex(i).Point, kOsnapEndPoint);
  if (mode & kOsnapMidPoint) {
    // A vertex's bulge describes the segment that starts there. A non-zero one makes it an arc,
    // whose middle is off the chord, so no midpoint is offered.
    for (std::int32_t i = 0; i + 1 < count; ++i)
      if (vertex(i).Bulge == 0.0) offer(MidPoint3D(vertex(i).Point, vertex(i + 1).Point), kOsnapMidPoint);
    // The closing segment starts at the last counted vertex, so that vertex's bulge decides.
    if (IsClosed() && vertex(count - 1).Bulge == 0.0)
      offer(MidPoint3D(vertex(count - 1).Point, vertex(0).Point), kOsnapMidPoint);
  }
}

void TPolyline_::Translate(const TPoint3D& offset) {
  const TPoint3D n = Extrusion();
  for (std::int32_t i = 0; i < vertexList_->Count(); ++i) {
    TDQVertex& v = *vertexList_->GetVertex(i);
    // Vertices are in object coordinates and the offset in world ones, so each point goes to
    // world, is moved and comes back. With extrusion (0, 0, -1) object X is reversed: (2, 0, 0) is
    // world (-2, 0, 0), an offset of (5, 0, 0) makes it (3, 0, 0), and (-3, 0, 0) is stored.
    v.Point = ExtrusionTransformPoint(n, AddPoint3D(DQSToWCS(n, v.Point), offset));
  }
  RebuildOutline();
  NotifyChange(this);
}

}  // namespace cad
