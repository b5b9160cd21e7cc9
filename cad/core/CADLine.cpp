/*
 * Draws, measures, picks and snaps straight segments, and adapts them to rays. Points are stored
 * in object coordinates: the entity's matrix takes them to the screen for picking and into the
 * extents, while snap results also carry a world point from SnapWorldMatrix. Picking and snapping
 * both rest on CrossesWindow, so a class that answers false there, as TRay_ does, drops out of
 * both. A ray reuses endPoint_ as a direction, which is why it has its own extents and its own
 * move.
 */
#include "cad/core/CADLine.h"

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADFang.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLtype.h"

namespace cad {

namespace {
constexpr double kSamePointTolerance = 1e-10;
}

std::int32_t DocumentSnapMode(const TCAD_Entity& entity) {
  TCAD_DocumentContext* doc = entity.Document();
  return doc != nullptr ? doc->Globals().GetOSMode() : 0;
}

TCADMatrix SnapWorldMatrix(TCAD_Entity& entity) {
  TCADMatrix w = *entity.GetMatrix();
  TCAD_EntityList* owner = entity.Owner();
  // Entities inside a block definition are placed by the list's transform as well, so it is
  // multiplied onto the object matrix. Other owners leave the matrix as it is.
  if (owner != nullptr && owner->ListKind() == kListBlockDefinition) {
    TCADMatrix r;
    MatrixMultiply(w, owner->Transform(), r);
    w = r;
  }
  return w;
}

bool RenderDashedInstead(TCAD_Entity& entity, TRenderContextInfo& rci) {
  TCAD_EntityList* owner = entity.Owner();
  TCAD_LType* type = owner != nullptr ? owner->GetLineType(entity) : nullptr;
  // A solid line type has no elements and lands here, which sends the caller on to its own
  // continuous geometry.
  if (type == nullptr || type->Pattern().ElementCount() == 0 || type->Handle().empty()) return false;
  entity.RenderLineTypeGeometry(*type, rci, -1);
  return true;
}

// ---- line ---------------------------------------------------------------------------------------

TLine_::TLine_(const TEntityBaseValues& values, const TPoint3D& startPoint, const TPoint3D& endPoint,
               TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCAD_Entity(values, owner, kind, std::move(handle)), startPoint_(startPoint), endPoint_(endPoint) {}

void TLine_::SetStartPoint(const TPoint3D& p) {
  // Returning here keeps a repeated value from marking the entity changed and from firing
  // OnChange.
  if (SamePoint3D(p, startPoint_, kSamePointTolerance)) return;
  BeginWrite();
  startPoint_ = p;
  EndWrite();
  NotifyChange(this);
  DoChange();
}

void TLine_::SetEndPoint(const TPoint3D& p) {
  if (SamePoint3D(p, endPoint_, kSamePointTolerance)) return;
  BeginWrite();
  endPoint_ = p;
  EndWrite();
  NotifyChange(this);
  DoChange();
}

// The point moved along the extrusion by the thickness: with extrusion (0, 0, 1) and thickness 2,
// (1, 1, 0) becomes (1, 1, 2).
TPoint3D TLine_::Raise(const TPoint3D& p) const { return AddPoint3D(p, ScalePoint3D(Extrusion(), Thickness())); }

void TLine_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    gl.Begin(GlPrimitive::LineStrip);
    gl.Vertex3d(startPoint_.X, startPoint_.Y, startPoint_.Z);
    gl.Vertex3d(endPoint_.X, endPoint_.Y, endPoint_.Z);
    // The strip already stands at the end point, so it goes on to the raised end, the raised start
    // and back to the start. That order closes the side face without crossing it.
    if (Thickness() != 0.0) {
      const TPoint3D e = Raise(endPoint_);
      const TPoint3D s = Raise(startPoint_);
      gl.Vertex3d(e.X, e.Y, e.Z);
      gl.Vertex3d(s.X, s.Y, s.Z);
      gl.Vertex3d(startPoint_.X, startPoint_.Y, startPoint_.Z);
    }
    gl.End();
  }
  gl.PopMatrix();
}

void TLine_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  auto widen = [&](const TPoint3D& p) {
    // Corners are transformed before they are compared, because the extents are kept in the
    // matrix's target space. The box is just widened here, so earlier contents of the extents stay
    // in it.
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
  };
  widen(startPoint_);
  widen(endPoint_);
  if (Thickness() != 0.0) {
    widen(Raise(startPoint_));
    widen(Raise(endPoint_));
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TLine_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TLine_*>(source)) {
    // Going through the setters means that a point equal to the present one causes no
    // notification, while each differing point causes its own.
    SetStartPoint(other->startPoint_);
    SetEndPoint(other->endPoint_);
  }
}

bool TLine_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  if (SegmentCrossesRect(projection.Project(startPoint_, m), projection.Project(endPoint_, m), c1, c2)) return true;
  return Thickness() > 0.0 &&
         SegmentCrossesRect(projection.Project(Raise(startPoint_), m), projection.Project(Raise(endPoint_), m), c1, c2);
}

bool TLine_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  // Both end points must lie in the window; since a rectangle is convex, the whole segment between
  // them then does too. The raised segment is not looked at.
  return PointInRectOf(projection.Project(startPoint_, m), c1, c2) &&
         PointInRectOf(projection.Project(endPoint_, m), c1, c2);
}

bool TLine_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  // The box reaches kPickBoxHalf to each side: a click at (100, 50) tests the corners (105, 45)
  // and (95, 55).
  return CrossesWindow(projection, {point.X + kPickBoxHalf, point.Y - kPickBoxHalf},
                       {point.X - kPickBoxHalf, point.Y + kPickBoxHalf});
}

void TLine_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  // The line is listed as soon as the pick box touches it, even when no snap mode is on and no
  // point is offered.
  best.Entities.push_back(this);
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const TCADMatrix* m = GetMatrix();
  // Closeness to the cursor is judged on the projected object point, while the world point is what
  // a successful offer stores. Best.Best names this line only if OfferSnapPoint accepts the
  // candidate.
  auto offer = [&](const TPoint3D& objectPoint, const TPoint3D& world, std::int32_t bit) {
    if (OfferSnapPoint(projection.Project(objectPoint, m), cursor, world, bit, best)) best.Best = this;
  };
  if ((mode & kOsnapEndPoint) != 0) {
    offer(startPoint_, TransformPoint(startPoint_, w), kOsnapEndPoint);
    offer(endPoint_, TransformPoint(endPoint_, w), kOsnapEndPoint);
  }
  if ((mode & kOsnapMidPoint) != 0) {
    const TPoint3D mid = MidPoint3D(startPoint_, endPoint_);
    offer(mid, TransformPoint(mid, w), kOsnapMidPoint);
  }
  if ((mode & kOsnapPerpendicular) != 0 && projection.ReferencePoint != nullptr) {
    const TPoint3D s = TransformPoint(startPoint_, w);
    const TPoint3D e = TransformPoint(endPoint_, w);
    const TPoint3D foot = PerpendicularFoot(*projection.ReferencePoint, s, e);
    // A foot farther from the start than the segment is long is dropped: on a segment from (0, 0,
    // 0) to (10, 0, 0), a foot at (12, 0, 0) fails because 10 is less than 12.
    if (Distance3D(s, e) >= Distance3D(foot, s)) offer(foot, foot, kOsnapPerpendicular);
  }
}

void TLine_::Translate(const TPoint3D& offset) {
  // Both fields are written directly and followed by one notification; the setters would send one
  // for each point.
  startPoint_ = AddPoint3D(startPoint_, offset);
  endPoint_ = AddPoint3D(endPoint_, offset);
  NotifyChange(this);
}

// ---- ray ----------------------------------------------------------------------------------------

TRay_::TRay_(const TEntityBaseValues& values, const TPoint3D& basePoint, const TPoint3D& direction,
             TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TLine_(
          [&] {
            TEntityBaseValues v = values;
            // With thickness 0 the branches for raised points in the inherited code stay out of
            // play for rays.
            v.Thickness = 0.0;
            return v;
          }(),
          basePoint, direction, owner, kind, std::move(handle)) {}

void TRay_::CalcExtents() {
  MaxPoint3D(extentsMax_, startPoint_);
  MinPoint3D(extentsMin_, startPoint_);
  // The second field is a direction, so the tip is the sum: base (1, 1, 0) and direction (0, 2, 0)
  // give (1, 3, 0). The box covers this stretch and not the endless ray.
  const TPoint3D tip = AddPoint3D(startPoint_, endPoint_);
  MaxPoint3D(extentsMax_, tip);
  MinPoint3D(extentsMin_, tip);
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TRay_::Translate(const TPoint3D& offset) {
  // Adding the offset to endPoint_ as well would turn the ray, since that field is its direction.
  SetStartPoint(AddPoint3D(startPoint_, offset));
  NotifyChange(this);
}

}  // namespace cad
