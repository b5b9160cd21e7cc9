/*
 * Draws, measures and picks an elliptical arc through a cached outline of points in object
 * coordinates. The major axis, axis ratio, parameters, extrusion and mirroring feed that outline,
 * and NotifyChange recomputes it, so a field changed without a notification leaves the old curve
 * in use. Drawing hands the object matrix to GL, while extents and screen tests apply it to the
 * points themselves. Mid point and quadrant snaps are computed from the parameters by PointAt, and
 * the outline just decides whether the cursor is near enough.
 */
#include "cad/core/CADEllipse.h"

#include <cmath>
#include <numbers>

#include "cad/core/CADEntityList.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;

// The base constructor gets a thickness of 0 whatever the caller passed, so a new ellipse is flat
// until a thickness is set later.
TEntityBaseValues Flat(TEntityBaseValues values) {
  values.Thickness = 0.0;
  return values;
}

}  // namespace

TEllipse_::TEllipse_(const TEntityBaseValues& values, double startParameter, double endParameter,
                     const TPoint3D& centre, const TPoint3D& majorAxis, double axisRatio, TCAD_EntityList* owner,
                     std::uint8_t kind, std::string handle)
    : TArc_(Flat(values), startParameter, endParameter, centre, axisRatio, owner, kind, std::move(handle)),
      majorAxis_(majorAxis) {
  // Needed here because a virtual call from the base constructor cannot reach this class, and
  // majorAxis_ is initialised after the base.
  RebuildEllipseOutline();
}

void TEllipse_::RebuildEllipseOutline() {
  if (Kind() != kEntityEllipse) return;
  double start = Rotation(), end = endAngle_;
  // Mirroring reverses the direction of travel, so the parameters swap places: 0 to pi/2 becomes
  // 3pi/2 to 2pi, and the start still comes before the end.
  if (Mirrored()) {
    start = kTwoPi - endAngle_;
    end = kTwoPi - Rotation();
  }
  EllipseArcPoints(ExtrusionTransformPoint(Extrusion(), majorAxis_), outline_, radius_, start, end);
}

double TEllipse_::RaisedBy() const { return std::fabs(Thickness()) > 1e-12 ? Thickness() : 0.0; }

void TEllipse_::SetMajorAxis(const TPoint3D& axis) {
  if (SamePoint3D(axis, majorAxis_, 1e-10)) return;
  BeginWrite();
  majorAxis_ = axis;
  EndWrite();
  NotifyChange(this);
  DoChange();
}

TPoint3D TEllipse_::PointAt(double u) const {
  // The outline's parameterisation: counted from the minor axis after a
  // quarter turn back, so that parameter 0 lies at the end of the major axis.
  const double t = u - kPi / 2.0;
  // With an axis of length 10 at angle 0 and a ratio of 0.5, phi is -270 degrees: u = 0 gives t =
  // -pi/2 and the point (10, 0), u = pi/2 gives t = 0 and (0, 5).
  const double major = VectorLength(majorAxis_);
  const double minor = radius_ * major;
  const double phi = (VectorAngleXY(majorAxis_) - 270.0) * kDegToRad;
  return {minor * std::cos(t) * std::cos(phi) - major * std::sin(t) * std::sin(phi),
          minor * std::cos(t) * std::sin(phi) + major * std::sin(t) * std::cos(phi), 0.0};
}

void TEllipse_::NotifyChange(TPersistent* sender) {
  TArc_::NotifyChange(sender);
  // Runs after the base call so that outline_ ends up with the ellipse's points, built from the
  // current values.
  RebuildEllipseOutline();
}

void TEllipse_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    gl.Begin(GlPrimitive::LineStrip);
    for (const TPoint3D& p : outline_) gl.Vertex3d(p.X, p.Y, p.Z);
    gl.End();
  }
  gl.PopMatrix();
}

void TEllipse_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  const double t = RaisedBy();
  for (const TPoint3D& p : outline_)
    for (const TPoint3D& q : {p, TPoint3D{p.X, p.Y, p.Z + t}}) {
      const TPoint3D w = TransformPoint(q, m);
      MaxPoint3D(extentsMax_, w);
      MinPoint3D(extentsMin_, w);
    }
  // Cleared last because GetMatrix sets this bit again when it rebuilds the matrix, and GetExtents
  // reads a bit still set as unknown extents.
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TEllipse_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TEllipse_*>(source)) SetMajorAxis(other->majorAxis_);
  TArc_::AssignEntity(source);
  // SetMajorAxis may have rebuilt the outline before the base class copied its values, so it is
  // dropped and built again from the final state.
  outline_.clear();
  NotifyChange(this);
}

bool TEllipse_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  if (!ScreenPointsInBox(ProjectOutline(projection, m, outline_, 0.0), c1, c2)) return false;
  return RaisedBy() == 0.0 || ScreenPointsInBox(ProjectOutline(projection, m, outline_, RaisedBy()), c1, c2);
}

bool TEllipse_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  if (ScreenPathCrosses(ProjectOutline(projection, m, outline_, 0.0), c1, c2)) return true;
  return RaisedBy() != 0.0 && ScreenPathCrosses(ProjectOutline(projection, m, outline_, RaisedBy()), c1, c2);
}

bool TEllipse_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  if (outline_.size() < 2 || Distance3D(outline_.front(), outline_.back()) >= 1e-10) return false;
  const TCADMatrix* m = GetMatrix();
  if (PixelInPolygon(point, ProjectOutline(projection, m, outline_, 0.0))) return true;
  return Thickness() != 0.0 && PixelInPolygon(point, ProjectOutline(projection, m, outline_, Thickness()));
}

void TEllipse_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (std::fabs(Rotation() - endAngle_) <= 1e-16) return;
  // End points and centre as an arc (its own mid point, quadrants and
  // perpendicular belong to arcs only); it joins the search's list once.
  TArc_::FindSnapPoints(cursor, projection, best);
  const bool joined = !best.Entities.empty() && best.Entities.back() == this;
  // The ellipse's own points need its outline in the pick box.
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  if (!joined) best.Entities.push_back(this);
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  if (mode & kOsnapMidPoint)
    OfferWithRaised(projection, cursor, w, PointAt(((Rotation() - kTwoPi) + (endAngle_ - kTwoPi)) / 2.0),
                    kOsnapMidPoint, best);
  if (mode & kOsnapQuadrant) {
    const double a0 = NormalizeAngle(Rotation() - kTwoPi);
    double a1 = NormalizeAngle(endAngle_ - kTwoPi);
    // An end at or before the start means the arc runs through parameter 0. From 3pi/2 to pi/2, a1
    // becomes 5pi/2 and the quadrants 3pi/2, 2pi and 5pi/2 match; this is why the loop covers two
    // turns.
    if (a1 <= a0) a1 += kTwoPi;
    for (int i = 0; i < 8; ++i) {
      const double u = i * kPi / 2.0;
      if (a0 <= u && u <= a1) OfferWithRaised(projection, cursor, w, PointAt(u), kOsnapQuadrant, best);
    }
  }
}

}  // namespace cad
