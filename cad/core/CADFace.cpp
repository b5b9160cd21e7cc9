/*
 * Draws, measures, picks, snaps to and moves a four-cornered surface, flat or extruded into a
 * prism. The corners stay in object coordinates; the entity matrix is applied while drawing,
 * projecting or taking extents, and the thickness is added along object Z before it. The solid's
 * extents and crossing test run the face's method for the stored ring and then add the raised one;
 * with thickness 0 its drawing falls back to the face's.
 */
#include "cad/core/CADFace.h"

#include <array>
#include <utility>
#include <vector>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLine.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

constexpr double kSamePointTolerance = 1e-10;

// Works on its own copy, so the caller's values keep their thickness. The public face constructor
// passes through here; a solid goes straight to the protected one and keeps its thickness.
TEntityBaseValues Flat(TEntityBaseValues values) {
  values.Thickness = 0.0;
  return values;
}

}  // namespace

// ---- face ---------------------------------------------------------------------------------------

T3DFace_::T3DFace_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
                   const TPoint3D& c4, std::uint8_t edgeFlags, TCAD_EntityList* owner, std::uint8_t kind,
                   std::string handle)
    : T3DFace_(Flat(values), c1, c2, c3, c4, owner, kind, std::move(handle)) {
  edgeFlags_ = edgeFlags;
}

T3DFace_::T3DFace_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
                   const TPoint3D& c4, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCAD_Entity(values, owner, kind, std::move(handle)), corners_{c1, c2, c3, c4} {
  SetFlags(Flags() | kFaceFillFront | kFaceFillBack);
}

void T3DFace_::RaisedCorners(TPoint3D (&raised)[4]) const {
  // A negative thickness lowers the ring: Z 2 with thickness -5 gives -3.
  for (int i = 0; i < 4; ++i) raised[i] = {corners_[i].X, corners_[i].Y, corners_[i].Z + Thickness()};
}

void T3DFace_::DrawQuad(TRenderContextInfo& rci, const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3,
                        const TPoint3D& p4) {
  // The strip's triangles are P1 P2 P3 and P2 P3 P4, so P1 and P4 are opposite corners. If P2 or
  // P3 falls on P1, as in a triangle closed on its first corner, that edge would have no length
  // and the cross product no direction; the edge to P4 stands in.
  const TPoint3D e1 = SubPoint3D(SamePoint3D(p2, p1, kSamePointTolerance) ? p4 : p2, p1);
  const TPoint3D e2 = SubPoint3D(SamePoint3D(p3, p1, kSamePointTolerance) ? p4 : p3, p1);
  const double angle = VectorAngleXY({e1.X, e1.Y, 0});
  const TPoint3D n = NormalizeVector(CrossProduct(e1, e2));
  GlApi& gl = *rci.GL;
  const bool textured = !TextureName().empty() && GetPolygonMode() == GlPolygonMode::Fill;
  if (textured) {
    rci.GLStates->Enable(GlCap::TextureGenS);
    rci.GLStates->Enable(GlCap::TextureGenT);
    auto plane = [&](const TPoint3D& axis) {
      const TPoint3D p = NormalizeVector(RotatePointAround(Origin3D, DQSToWCS(n, axis), angle));
      return std::array<float, 4>{static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), 0};
    };
    // OpenGL fixes eye-linear planes with the modelview matrix current at this call, so the entity
    // matrix must already be multiplied in for the texture to stay attached to the face.
    gl.TexGenPlane(GlTexCoord::S, GlTexGenMode::EyeLinear, plane(XAxis3D).data());
    gl.TexGenPlane(GlTexCoord::T, GlTexGenMode::EyeLinear, plane(YAxis3D).data());
  }
  gl.Begin(GlPrimitive::TriangleStrip);
  gl.Normal3f(static_cast<float>(n.X), static_cast<float>(n.Y), static_cast<float>(n.Z));
  for (const TPoint3D* p : {&p1, &p2, &p3, &p4}) gl.Vertex3d(p->X, p->Y, p->Z);
  gl.End();
  if (textured) {
    rci.GLStates->Disable(GlCap::TextureGenS);
    rci.GLStates->Disable(GlCap::TextureGenT);
  }
}

void T3DFace_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  TCAD_DocumentContext* doc = Document();
  // Without a document, fill mode counts as on.
  const bool fillMode = doc == nullptr || doc->Globals().GetFillMode() == 1;
  const TPoint3D (&c)[4] = corners_;
  if (fillMode && (Flags() & kFaceFillFront) != 0) {
    // Ring corners 3 and 4 change places for the strip. For a unit square given counter-clockwise
    // the edges are (1,0,0) and (0,1,0), so the normal is +Z.
    DrawQuad(rci, c[0], c[1], c[3], c[2]);
  } else {
    gl.Begin(GlPrimitive::LineLoop);
    for (const TPoint3D& p : c) gl.Vertex3d(p.X, p.Y, p.Z);
    gl.End();
  }
  // Starting from corner 2 reverses the winding: the same square gives edges (-1,0,0) and (0,1,0)
  // and the normal -Z. With only the back bit set this is drawn in addition to the outline above.
  if (fillMode && (Flags() & kFaceFillBack) != 0) DrawQuad(rci, c[1], c[0], c[2], c[3]);
  gl.PopMatrix();
}

void T3DFace_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  for (const TPoint3D& p : corners_) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void T3DFace_::AssignEntity(const TPersistent* source) {
  // A solid also passes this cast, being derived from the face; any other source leaves the
  // corners as they are and only the base part is assigned.
  if (const auto* other = dynamic_cast<const T3DFace_*>(source)) {
    for (int i = 0; i < 4; ++i) corners_[i] = other->corners_[i];
    edgeFlags_ = other->edgeFlags_;
  }
  TCAD_Entity::AssignEntity(source);
}

bool T3DFace_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  for (const TPoint3D& p : corners_)
    if (!PointInRectOf(projection.Project(p, m), c1, c2)) return false;
  if (Thickness() == 0.0) return true;
  TPoint3D raised[4];
  RaisedCorners(raised);
  for (const TPoint3D& p : raised)
    if (!PointInRectOf(projection.Project(p, m), c1, c2)) return false;
  return true;
}

// Only edges are tested, so a box lying wholly inside the quadrilateral and touching none of them
// gives false; HitTest is the one that covers the interior.
bool T3DFace_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  for (int i = 0; i < 4; ++i)
    if (SegmentCrossesRect(projection.Project(corners_[i], m), projection.Project(corners_[(i + 1) % 4], m), c1, c2))
      return true;
  return false;
}

bool T3DFace_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  const TCADMatrix* m = GetMatrix();
  std::vector<TScreenPoint> bottom;
  for (const TPoint3D& p : corners_) bottom.push_back(projection.Project(p, m));
  if (PixelInPolygon(point, bottom)) return true;
  if (Thickness() == 0.0) return false;
  TPoint3D raised[4];
  RaisedCorners(raised);
  std::vector<TScreenPoint> top;
  for (const TPoint3D& p : raised) top.push_back(projection.Project(p, m));
  if (PixelInPolygon(point, top)) return true;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    // Bottom i, bottom j, top j, top i walks round the side; with the top pair the other way round
    // the outline would cross itself.
    if (PixelInPolygon(point, {bottom[i], bottom[j], top[j], top[i]})) return true;
  }
  return false;
}

void T3DFace_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  // CrossesWindow is virtual, so for a solid the top and vertical edges let the search go on as
  // well.
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  best.Entities.push_back(this);
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const TCADMatrix* m = GetMatrix();
  // The screen position comes from the entity matrix, the world point handed on from the snap
  // matrix. Best names this entity only when OfferSnapPoint returns true.
  auto offer = [&](const TPoint3D& p, std::int32_t bit) {
    if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, w), bit, best)) best.Best = this;
  };
  const TPoint3D (&c)[4] = corners_;
  // The fourth edge is skipped when the face is a triangle closed on its first corner.
  const int edges = SamePoint3D(c[3], c[0], kSamePointTolerance) ? 3 : 4;
  if (mode & kOsnapEndPoint)
    for (const TPoint3D& p : c) offer(p, kOsnapEndPoint);
  if (mode & kOsnapMidPoint)
    for (int i = 0; i < edges; ++i) offer(MidPoint3D(c[i], c[(i + 1) % 4]), kOsnapMidPoint);
  if ((mode & kOsnapPerpendicular) && projection.ReferencePoint != nullptr) {
    // The reference point in object coordinates, so the foot lies on the face's edges.
    const TPoint3D reference = InverseTransformPoint(w, *projection.ReferencePoint);
    for (int i = 0; i < edges; ++i)
      offer(PerpendicularFoot(reference, c[i], c[(i + 1) % 4]), kOsnapPerpendicular);
  }
}

void T3DFace_::Translate(const TPoint3D& offset) {
  // The corners are stored in object coordinates, so the offset is first turned into the system
  // given by the extrusion; added as it is, it would move a tilted face the wrong way.
  const TPoint3D o = ExtrusionTransformPoint(Extrusion(), offset);
  for (TPoint3D& p : corners_) p = AddPoint3D(p, o);
  NotifyChange(this);
}

// ---- solid --------------------------------------------------------------------------------------

TSolid_::TSolid_(const TEntityBaseValues& values, const TPoint3D& c1, const TPoint3D& c2, const TPoint3D& c3,
                 const TPoint3D& c4, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : T3DFace_(values, c1, c2, c3, c4, owner, kind, std::move(handle)) {}

// With a thickness the sides, bottom and top are drawn without asking the document's fill mode or
// the fill flags; only the flat case obeys them.
void TSolid_::BuildList(TRenderContextInfo& rci, std::uint8_t option) {
  if (Thickness() == 0.0) {
    T3DFace_::BuildList(rci, option);
    return;
  }
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  TPoint3D c[4] = {corners_[0], corners_[1], corners_[2], corners_[3]};
  TPoint3D t[4];
  RaisedCorners(t);
  // Runs before the swap below, while c still holds the stored corners from which the thickness
  // rises.
  for (int i = 0; i < 4; ++i) DrawThicknessFace(rci, c[i], c[(i + 1) % 4], false);
  // The lower ring is the bottom whichever way the solid is extruded.
  if (Thickness() < 0)
    for (int i = 0; i < 4; ++i) std::swap(c[i], t[i]);
  // With corners at Z 0 and thickness -5 the swap has put Z -5 into c, so this quad, which faces
  // down for counter-clockwise corners, is the lower one.
  DrawQuad(rci, c[1], c[0], c[2], c[3]);
  DrawQuad(rci, t[0], t[1], t[3], t[2]);
  gl.PopMatrix();
}

void TSolid_::CalcExtents() {
  T3DFace_::CalcExtents();
  if (Thickness() == 0.0) return;
  TPoint3D raised[4];
  RaisedCorners(raised);
  const TCADMatrix& m = *GetMatrix();
  for (const TPoint3D& p : raised) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
  }
}

void TSolid_::AssignEntity(const TPersistent* source) {
  T3DFace_::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TSolid_*>(source)) SetThickness(other->Thickness());
}

bool TSolid_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  if (T3DFace_::CrossesWindow(projection, c1, c2)) return true;
  if (Thickness() == 0.0) return false;
  const TCADMatrix* m = GetMatrix();
  TPoint3D t[4];
  RaisedCorners(t);
  // With the four edges tested by the base, the two loops here complete the twelve edges of the
  // prism.
  for (int i = 0; i < 4; ++i)
    if (SegmentCrossesRect(projection.Project(t[i], m), projection.Project(t[(i + 1) % 4], m), c1, c2)) return true;
  for (int i = 0; i < 4; ++i)
    if (SegmentCrossesRect(projection.Project(t[i], m), projection.Project(corners_[i], m), c1, c2)) return true;
  return false;
}

}  // namespace cad
