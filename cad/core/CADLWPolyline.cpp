/*
 * Keeps a vertex list with one bulge per vertex and derives from it the outline, a point list that
 * drawing, extents, window tests and picking read instead of the vertices. Changed vertices or a
 * changed closing flag must reach RebuildOutline before the outline is read again; NotifyChange
 * sees to that when the stale mark is set or the flags differ. The outline stays in object
 * coordinates, and the matrix from BuildMatrix adds the elevation. Snapping offers its points from
 * the vertices and bulges, so points along an arc are not taken for corners.
 */
#include "cad/core/CADLWPolyline.h"

#include <algorithm>

#include "cad/core/CADEntityValue.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/core/CADTessellation.h"
#include "cad/geom/CADPointLists.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

constexpr double kSamePointTolerance = 1e-10;
constexpr TPoint3D kDown{0, 0, -1};

TPoint3D AtHeight(const TPoint3D& p, double z) { return {p.X, p.Y, z}; }

void Strip(GlApi& gl, const TPointList& points) {
  gl.Begin(GlPrimitive::LineStrip);
  for (const TPoint3D& p : points) gl.Vertex3d(p.X, p.Y, p.Z);
  gl.End();
}

}  // namespace

TLWPolyline_::TLWPolyline_(const TEntityBaseValues& values, const TPointList& vertices, const TBulgelist& bulges,
                           double elevation, double constantWidth, std::int16_t polylineFlags,
                           TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCAD_Entity(values, owner, kind, std::move(handle)),
      polylineFlags_(polylineFlags),
      elevation_(elevation),
      constantWidth_(constantWidth),
      vertices_(vertices) {
  // Keeps one bulge per vertex whatever the caller passes: 4 vertices with 2 bulges get b0, b1, 0,
  // 0, and surplus bulges are dropped.
  bulges_.assign(vertices_.size(), 0.0);
  for (std::size_t i = 0; i < bulges.size() && i < bulges_.size(); ++i) bulges_[i] = bulges[i];
  // Built directly, because for an open polyline with flags 0 NotifyChange would find no
  // difference from the initial outlineFlags_ and build nothing.
  RebuildOutline();
}

TLWPolyline_::~TLWPolyline_() {
  vertices_.clear();
  bulges_.clear();
  outline_.clear();
}

void TLWPolyline_::RebuildOutline() {
  // Remembers which flags this outline belongs to, so that NotifyChange can tell a changed closing
  // flag from a change that leaves the shape alone.
  outlineFlags_ = polylineFlags_;
  outlineStale_ = false;
  if (vertices_.empty()) return;
  // Straight segments only: the outline is the vertices, closed by the first again.
  if (std::all_of(bulges_.begin(), bulges_.end(), [](double b) { return b == 0.0; })) {
    // A closed square of 4 vertices gives 5 points, the last equal to the first; an open one keeps
    // its 4.
    outline_.assign(vertices_.begin(), vertices_.end());
    if (polylineFlags_ & kPolylineClosed) outline_.push_back(vertices_.front());
    return;
  }
  const auto points = BulgePolylineToPoints(vertices_, bulges_, polylineFlags_);
  outline_.assign(points->Items(), points->Items() + points->Count());
}

void TLWPolyline_::SetElevation(double elevation) {
  if (SetEntityValue(*this, elevation_, elevation)) DoChange();
}

void TLWPolyline_::SetConstantWidth(double width) {
  if (SetEntityValue(*this, constantWidth_, width)) DoChange();
}

void TLWPolyline_::SetPolylineFlags(std::int32_t flags) {
  if (SetEntityValue(*this, polylineFlags_, flags)) DoChange();
}

void TLWPolyline_::NotifyChange(TPersistent* sender) {
  // The outline must be current before the base class passes the change on. Resolving arcs is
  // skipped for changes that do not touch the shape, such as a new colour.
  if (outlineStale_ || polylineFlags_ != outlineFlags_) RebuildOutline();
  TCAD_Entity::NotifyChange(sender);
}

void TLWPolyline_::BuildMatrix() {
  TCAD_Entity::BuildMatrix();
  TCADMatrix lifted;
  // The lift is the left factor, so it acts on a point first and moves it along the object's own Z
  // axis, not the world's.
  MatrixMultiply(TranslationMatrix({0, 0, elevation_}), BuiltMatrix(), lifted);
  SetObjectMatrix(lifted);
}

void TLWPolyline_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  // When the dashed drawing has taken over, the solid one is skipped, but control still reaches
  // PopMatrix, so the matrix stack stays balanced.
  if (!RenderDashedInstead(*this, rci) && !outline_.empty()) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    const bool closed = (polylineFlags_ & kPolylineClosed) != 0;
    const bool wire = GetPolygonMode() == GlPolygonMode::Line;
    const bool fillTop = !wire && (Flags() & kFillTopFace) != 0;
    const bool fillBottom = !wire && (Flags() & kFillBottomFace) != 0;
    const bool edgeLines = wire || (Flags() & kSideFaces) == 0;
    const bool textured = !TextureName().empty();
    // Both ends are compared at height 0, so that only their place in the plane decides whether
    // they meet.
    const TPoint3D first = AtHeight(outline_.front(), 0);
    const TPoint3D last = AtHeight(outline_.back(), 0);
    const bool openEnds = !SamePoint3D(first, last, kSamePointTolerance);
    // An outline counts as a polygon by its flag or because its ends meet, and needs more than 2
    // points; anything less has no face to fill.
    const bool polygon = (closed || !openEnds) && outline_.size() > 2;
    const double t = Thickness();
    // The outline at a height, closed back to its first point when it ends elsewhere.
    auto ring = [&](double z) {
      TPointList nodes;
      nodes.reserve(outline_.size() + 1);
      for (const TPoint3D& p : outline_) nodes.push_back(AtHeight(p, z));
      if (closed && openEnds) nodes.push_back(AtHeight(first, z));
      return nodes;
    };
    if (t != 0.0) {
      // Edge lines replace the side faces: one upright from the base to the thickness at each
      // outline point, including the points along arcs.
      if (edgeLines) {
        gl.Begin(GlPrimitive::Lines);
        for (const TPoint3D& p : outline_) {
          gl.Vertex3d(p.X, p.Y, p.Z);
          gl.Vertex3d(p.X, p.Y, t);
        }
        gl.End();
      } else {
        // N outline points give N - 1 side faces. The face from the last point back to the first
        // is added separately, only where the ends lie apart.
        for (std::size_t i = 0; i + 1 < outline_.size(); ++i) DrawThicknessFace(rci, outline_[i], outline_[i + 1], true);
        // The outline of a closed polyline mostly ends on its first point already.
        if (closed && outline_.size() > 2 && openEnds)
          DrawThicknessFace(rci, outline_.back(), outline_.front(), true);
      }
      if (polygon) {
        if (fillBottom) {
          // The same ring is drawn with the normal down and then up, so the face has a normal for
          // either side.
          const TPointList nodes = ring(0);
          DrawTessellatedPolygon(gl, nodes, kDown, textured);
          DrawTessellatedPolygon(gl, nodes, ZAxis3D, textured);
        } else {
          TPointList loop = outline_;
          // If the outline already ends on its first point, this adds only a segment of length
          // zero.
          loop.push_back(outline_.front());
          Strip(gl, loop);
        }
        if (fillTop) {
          const TPointList nodes = ring(t);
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
      Strip(gl, outline_);
    } else if (fillTop || fillBottom) {
      TPointList nodes = outline_;
      // The same rule as in ring: the first point is repeated only if the outline does not end
      // there already.
      if (closed && openEnds) nodes.push_back(outline_.front());
      if (fillTop) DrawTessellatedPolygon(gl, nodes, kDown, textured);
      if (fillBottom) DrawTessellatedPolygon(gl, nodes, ZAxis3D, textured);
    } else {
      TPointList loop = outline_;
      loop.push_back(outline_.front());
      Strip(gl, loop);
    }
  }
  gl.PopMatrix();
}

void TLWPolyline_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  // Each point counts at the base and raised by the thickness. Both go through the matrix first,
  // so the box is also right for a tilted extrusion and for a negative thickness.
  for (const TPoint3D& p : outline_)
    for (const TPoint3D& q : {p, TPoint3D{p.X, p.Y, p.Z + Thickness()}}) {
      const TPoint3D w = TransformPoint(q, m);
      MaxPoint3D(extentsMax_, w);
      MinPoint3D(extentsMin_, w);
    }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TLWPolyline_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TLWPolyline_*>(source)) {
    vertices_ = other->vertices_;
    bulges_ = other->bulges_;
    // FindSnapPoints reads a bulge for each vertex index, so the two lists must have the same
    // length.
    bulges_.resize(vertices_.size(), 0.0);
    // Copied before the setters run, so that a notification from one of them does not meet the new
    // vertices with the old outline.
    outline_ = other->outline_;
    SetElevation(other->elevation_);
    SetConstantWidth(other->constantWidth_);
    SetPolylineFlags(other->polylineFlags_);
    SetExtrusion(other->Extrusion());
    startWidths_ = other->startWidths_;
    endWidths_ = other->endWidths_;
  }
  TCAD_Entity::AssignEntity(source);
  RebuildOutline();
}

bool TLWPolyline_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                 const TScreenPoint& c2) {
  if (outline_.size() < 2) return false;
  const TCADMatrix* m = GetMatrix();
  const double t = Thickness();
  const auto bottom = ProjectOutline(projection, m, outline_, 0.0);
  // Without thickness the raised outline would equal the base, so it is not projected again and
  // the loop tests base edges only.
  const auto top = t != 0.0 ? ProjectOutline(projection, m, outline_, t) : bottom;
  for (std::size_t i = 0; i + 1 < bottom.size(); ++i) {
    if (SegmentCrossesRect(bottom[i], bottom[i + 1], c1, c2)) return true;
    if (t == 0.0) continue;
    if (SegmentCrossesRect(top[i], top[i + 1], c1, c2)) return true;
    if (SegmentCrossesRect(bottom[i], top[i], c1, c2)) return true;
  }
  return false;
}

bool TLWPolyline_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // Only the base outline decides here; the thickness plays no part.
  return ScreenPointsInBox(ProjectOutline(projection, GetMatrix(), outline_, 0.0), c1, c2);
}

bool TLWPolyline_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  if (outline_.size() < 2) return false;
  const TCADMatrix* m = GetMatrix();
  const auto bottom = ProjectOutline(projection, m, outline_, 0.0);
  // The base is tested first, so the raised outline is projected only for a thick polyline that
  // was missed there.
  if (PixelInPolygon(point, bottom)) return true;
  if (Thickness() == 0.0) return false;
  const auto top = ProjectOutline(projection, m, outline_, Thickness());
  return PixelInPolygon(point, top) || PixelInSideQuads(point, bottom, top);
}

void TLWPolyline_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                                  TSnapResult& best) {
  // The pick box is a square around the cursor, kPickBoxHalf to each side; a polyline that does
  // not cross it offers no points.
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  // Recorded before the snap mode is looked at, so the entity is reported under the cursor even
  // when no snap bit is set.
  best.Entities.push_back(this);
  if (vertices_.empty()) return;
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  // Two matrices are needed: m leads to the screen for the distance to the cursor, w gives the
  // world point that is offered.
  const TCADMatrix* m = GetMatrix();
  auto offer = [&](const TPoint3D& p, std::int32_t bit) {
    if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, w), bit, best)) best.Best = this;
  };
  if (mode & kOsnapEndPoint)
    for (const TPoint3D& v : vertices_) offer(v, kOsnapEndPoint);
  if (mode & kOsnapMidPoint) {
    // Arc segments are left out, because the middle of the chord does not lie on the arc.
    for (std::size_t i = 0; i + 1 < vertices_.size(); ++i)
      if (bulges_[i] == 0.0) offer(MidPoint3D(vertices_[i], vertices_[i + 1]), kOsnapMidPoint);
    // The closing segment starts at the last vertex, so the last bulge is its own.
    if ((polylineFlags_ & kPolylineClosed) && bulges_.back() == 0.0)
      offer(MidPoint3D(vertices_.back(), vertices_.front()), kOsnapMidPoint);
  }
}

void TLWPolyline_::Translate(const TPoint3D& offset) {
  // Vertices are held in object coordinates, so the world offset is turned into them first. With
  // extrusion (0,0,1), an offset of (2,3,5) adds 2 and 3 to each vertex and 5 to the elevation.
  const TPoint3D o = ExtrusionTransformPoint(Extrusion(), offset);
  for (TPoint3D& v : vertices_) v = {v.X + o.X, v.Y + o.Y, v.Z};
  // Set before SetElevation, whose notification may already rebuild the outline. The NotifyChange
  // after it covers a move within the plane, where the elevation stays equal and its setter does
  // nothing.
  outlineStale_ = true;
  SetElevation(elevation_ + o.Z);
  NotifyChange(this);
  TCAD_Entity::Translate(offset);
}

}  // namespace cad
