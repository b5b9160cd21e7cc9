/*
 * Draws, measures, picks and snaps circles and arcs whose geometry is kept around a local origin
 * and carried into the world by GetMatrix. Both classes share outline_: the circle fills it with a
 * polygon, the arc with points along its sweep, and the window tests, textured walls and the arc's
 * own drawing read it instead of the angles. After construction NotifyChange empties and refills
 * it, so a method that changes stored geometry has to end there. Snapping first passes the pick
 * box, then offers each candidate point together with its copy raised by the thickness.
 */
#include "cad/core/CADCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/core/CADEntityList.h"
#include "cad/core/CADEntityValue.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/geom/CADPointLists.h"
#include "cad/geom/ScreenRegion.h"

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRadToDeg = 180.0 / kPi;
// With a thickness this small the raised snap point practically coincides with the flat one, so
// OfferWithRaised leaves it out.
constexpr double kRaiseTolerance = 1e-8;
// A thin, tall wall is drawn with at most this many stacks.
constexpr float kMaxStacks = 1000.0f;

TPoint3D Raised(const TPoint3D& p, double t) { return {p.X, p.Y, p.Z + t}; }

// A clockwise quarter turn about Z: (1, 0) goes to (0, -1).
TPoint3D TurnedMinus90(const TPoint3D& p) { return {p.Y, -p.X, p.Z}; }

// Closes on the exact start point, because the running sum of steps need not land on a full turn.
// With n = 4 the corners lie at 0, 90, 180 and 270 degrees, followed by (r, 0) again. n must not
// be 0; the callers pass DrawnSegments.
void CircleStrip(GlApi& gl, double r, std::uint8_t n) {
  gl.Begin(GlPrimitive::LineStrip);
  const double step = kTwoPi / n;
  for (double a = 0.0; a < kTwoPi; a += step) gl.Vertex3d(r * std::cos(a), r * std::sin(a), 0);
  gl.Vertex3d(r, 0, 0);
  gl.End();
}

}  // namespace

// ---- circle -------------------------------------------------------------------------------------

TCircle_::TCircle_(const TEntityBaseValues& values, double rotation, const TPoint3D& centre, double radius,
                   TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TQuadricPoint_(values, rotation, centre, owner, kind, std::move(handle)), radius_(radius), topRadius_(radius) {
  // Does nothing for an arc's kind; the TArc_ constructor builds that outline once endAngle_ is
  // set.
  RebuildCircleOutline();
}

TCircle_::~TCircle_() { outline_.clear(); }

std::uint8_t TCircle_::DrawnSegments() const { return std::max(segments_, kMinCircleSegments); }

// Wall height over circumference, rounded up: radius 1 and thickness 10 give 10 / 6.28 = 1.59, so
// 2 stacks. The sign is dropped because the thickness may be negative.
std::int32_t TCircle_::Stacks() const {
  const float k = std::ceil(std::fabs(static_cast<float>(Thickness() / (radius_ * kTwoPi))));
  if (!std::isfinite(k) || k < 1.0f) return 1;  // radius 0: one stack
  return static_cast<std::int32_t>(std::min(k, kMaxStacks));
}

void TCircle_::RebuildCircleOutline() {
  if (Kind() == kEntityCircle) CirclePolygon(DrawnSegments(), outline_, radius_);
}

bool TCircle_::Mirrored() const {
  return Owner() != nullptr && Owner()->ListKind() == kListHatchPattern && (Flags() & kArcUnmirrored) == 0;
}

void TCircle_::SetRadius(double radius) {
  if (SetEntityValue(*this, radius_, radius)) DoChange();
}

void TCircle_::SetSegments(std::uint8_t segments) {
  if (SetEntityValue(*this, segments_, segments)) DoChange();
}

// The outline is emptied for every kind but refilled here for a circle alone; TArc_ refills its
// own after calling this.
void TCircle_::NotifyChange(TPersistent* sender) {
  outline_.clear();
  RebuildCircleOutline();
  TQuadricPoint_::NotifyChange(sender);
}

GlPolygonMode TCircle_::GetPolygonMode() const {
  return (Flags() & kCircleFilled) != 0 ? TQuadricPoint_::GetPolygonMode() : GlPolygonMode::Line;
}

void TCircle_::DrawCircleSideQuad(GlApi& gl, TPoint3D p1, TPoint3D p2, TPoint3D p1Top, TPoint3D p2Top, double s,
                                  bool twoSided) const {
  // The normal points outwards when the corners run counter-clockwise and the top lies above: (1,
  // 0) to (0, 1) with thickness t gives (t, t, 0) before normalizing. A negative thickness would
  // turn it inwards, so bottom and top change places and the normal is negated, which keeps it in
  // agreement with the winding.
  TPoint3D n = NormalizeVector(CrossProduct(SubPoint3D(p2, p1), SubPoint3D(p1Top, p1)));
  if (Thickness() < 0) {
    std::swap(p1, p1Top);
    std::swap(p2, p2Top);
    n = NegateVector(n);
  }
  // One turn covers s from 0 to 1, so with 32 segments a quad is 1/32 wide. The height is measured
  // in circumferences as well, which keeps the texture's proportions on the wall; radius 0 would
  // divide by zero and gets height 0.
  const double ds = 1.0 / DrawnSegments();
  const double height = radius_ != 0.0 ? std::fabs(Thickness()) / (radius_ * kTwoPi) : 0.0;
  const auto f = [](double v) { return static_cast<float>(v); };
  auto strip = [&](const TPoint3D& normal, const TPoint3D& a, const TPoint3D& b, const TPoint3D& aTop,
                   const TPoint3D& bTop) {
    gl.Begin(GlPrimitive::TriangleStrip);
    gl.Normal3f(f(normal.X), f(normal.Y), f(normal.Z));
    gl.TexCoord2f(f(s), 0);
    gl.Vertex3d(a.X, a.Y, a.Z);
    gl.TexCoord2f(f(s + ds), 0);
    gl.Vertex3d(b.X, b.Y, b.Z);
    gl.TexCoord2f(f(s), f(height));
    gl.Vertex3d(aTop.X, aTop.Y, aTop.Z);
    gl.TexCoord2f(f(s + ds), f(height));
    gl.Vertex3d(bTop.X, bTop.Y, bTop.Z);
    gl.End();
  };
  strip(n, p1, p2, p1Top, p2Top);
  // For the back, the two sides change places so that the winding matches the negated normal.
  if (twoSided) strip(NegateVector(n), p2, p1, p2Top, p1Top);
}

void TCircle_::DrawWall(GlApi& gl, GlQuadric q, double bottom, double top, std::int32_t slices,
                        std::int32_t stacks) const {
  const double t = Thickness();
  if (t > 0) {
    gl.Cylinder(q, bottom, top, t, slices, stacks);
  } else {
    // Below the plane: the quadric runs upwards from -t, so the radii swap
    // and the bottom radius stays in the circle's plane.
    gl.PushMatrix();
    gl.Translatef(0, 0, static_cast<float>(t));
    gl.Cylinder(q, top, bottom, -t, slices, stacks);
    gl.PopMatrix();
  }
}

void TCircle_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  // ApplyLineTypePattern has already put its dashes through GetMatrix, so the matrix is multiplied
  // in for the undashed drawing alone; applying it to dashes would transform them twice.
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    const std::uint8_t n = DrawnSegments();
    const double r = radius_, r2 = topRadius_, ri = Rotation(), t = Thickness();
    const bool textured = !TextureName().empty();
    const bool filled = (Flags() & kCircleFilled) != 0;
    const bool ring = (Flags() & kCircleRing) != 0;
    if (t != 0.0) {
      const std::int32_t k = Stacks();
      const float up = static_cast<float>(t);
      TPointList top;
      // Uses the segment count that outline_ is built with, because sideQuads joins the two lists
      // index by index.
      CirclePolygonAt({0, 0, t}, n, top, r2);
      auto sideQuads = [&](const TPointList& low, const TPointList& high, bool turned) {
        for (std::size_t i = 0; i + 1 < low.size() && i + 1 < high.size(); ++i) {
          TPoint3D a = low[i], b = low[i + 1], aTop = high[i], bTop = high[i + 1];
          if (turned) {
            a = TurnedMinus90(a);
            b = TurnedMinus90(b);
            aTop = TurnedMinus90(aTop);
            bTop = TurnedMinus90(bTop);
          }
          DrawCircleSideQuad(gl, a, b, aTop, bTop, static_cast<double>(i) / n, true);
        }
      };
      const GlQuadric q = gl.NewQuadric();
      SetupQuadric(gl, q, false);
      if (ring) {
        gl.PushMatrix();
        if (textured) sideQuads(outline_, top, true);
        else DrawWall(gl, q, r, r2, n, k);
        // Each cap has to face away from the body. With t > 0 the disk in the circle's plane is
        // the lower end, with t < 0 the upper one, so the two orientations change roles here and
        // again for the raised cap.
        if (t > 0) ApplyInverseOrientation(gl, q);
        else ApplyOrientation(gl, q);
        gl.Disk(q, ri, r, n, k);
        // A top radius of 0 is the tip of a cone, which needs no cap.
        if (r2 > 0) {
          gl.PushMatrix();
          gl.Translatef(0, 0, up);
          if (t > 0) ApplyOrientation(gl, q);
          else ApplyInverseOrientation(gl, q);
          gl.Disk(q, ri, r2, n, k);
          gl.PopMatrix();
        }
        if (textured) {
          TPointList inner, innerTop;
          CirclePolygon(n, inner, ri);
          CirclePolygonAt({0, 0, t}, n, innerTop, ri);
          sideQuads(inner, innerTop, false);
        } else {
          // The wall of the hole is seen from the axis, so its orientation is the reverse of the
          // outer wall's. It keeps the inner radius at both ends, even when the outer wall is
          // conical.
          ApplyInverseOrientation(gl, q);
          DrawWall(gl, q, ri, ri, n, k);
        }
        gl.DeleteQuadric(q);
        gl.PopMatrix();
      } else {
        ApplyOrientation(gl, q);
        // With neither fill nor texture the extruded circle stays an open tube.
        const bool caps = textured || filled;
        if (textured) {
          sideQuads(outline_, top, false);
          gl.PushMatrix();
          // This turn is for the two disks alone, as the side quads are already drawn; the
          // matching pop below depends on the same textured test.
          gl.Rotatef(-90, 0, 0, 1);
        } else {
          DrawWall(gl, q, r, r2, n, k);
        }
        if (caps) {
          if (t > 0) ApplyInverseOrientation(gl, q);
          else ApplyOrientation(gl, q);
          gl.Disk(q, 0, r, n, k);
          if (r2 > 0 || textured) {
            gl.PushMatrix();
            gl.Translatef(0, 0, up);
            if (t > 0) ApplyOrientation(gl, q);
            else ApplyInverseOrientation(gl, q);
            gl.Disk(q, 0, r2, n, k);
            gl.PopMatrix();
          }
        }
        if (textured) gl.PopMatrix();
        gl.DeleteQuadric(q);
      }
    } else if (filled) {
      const GlQuadric q = gl.NewQuadric();
      SetupQuadric(gl, q, textured);
      gl.PushMatrix();
      ApplyOrientation(gl, q);
      gl.Disk(q, ring ? ri : 0.0, r, n, n);
      // The same disk again with the opposite orientation, so that the flat circle has a face
      // towards either side.
      ApplyInverseOrientation(gl, q);
      gl.Disk(q, ring ? ri : 0.0, r, n, n);
      gl.PopMatrix();
      gl.DeleteQuadric(q);
    } else {
      CircleStrip(gl, r, n);
      if (ring) CircleStrip(gl, ri, n);
    }
  }
  gl.PopMatrix();
}

// Widens the box by the transformed corners of the square around the circle, so a tilted circle
// may get a larger box than it fills. Radius 2 without thickness gives the four corners (±2, ±2,
// 0); a thickness adds four more at its height.
void TCircle_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  const double r = radius_;
  for (double z : {0.0, Thickness()}) {
    for (double x : {-r, r})
      for (double y : {-r, r}) {
        const TPoint3D w = TransformPoint({x, y, z}, m);
        MaxPoint3D(extentsMax_, w);
        MinPoint3D(extentsMin_, w);
      }
    if (Thickness() == 0.0) break;
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TCircle_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TCircle_*>(source)) SetRadius(other->radius_);
  TQuadricPoint_::AssignEntity(source);
  outline_.clear();
  // The call is virtual: an arc gets its arc outline back here. Without it the outline would stay
  // empty after the clear.
  NotifyChange(this);
}

bool TCircle_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  if (ScreenPathCrosses(ProjectOutline(projection, m, outline_, 0.0), c1, c2)) return true;
  // Crossing needs just one of the flat and raised outlines, whereas InWindow demands both.
  return Thickness() != 0.0 && ScreenPathCrosses(ProjectOutline(projection, m, outline_, Thickness()), c1, c2);
}

bool TCircle_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  if (!ScreenPointsInBox(ProjectOutline(projection, m, outline_, 0.0), c1, c2)) return false;
  return Thickness() == 0.0 || ScreenPointsInBox(ProjectOutline(projection, m, outline_, Thickness()), c1, c2);
}

bool TCircle_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  const TCADMatrix* m = GetMatrix();
  const auto bottom = ProjectOutline(projection, m, outline_, 0.0);
  if (PixelInPolygon(point, bottom)) return true;
  if (Thickness() == 0.0) return false;
  const auto top = ProjectOutline(projection, m, outline_, Thickness());
  return PixelInPolygon(point, top) || PixelInSideQuads(point, bottom, top);
}

// Tests a square of half-width kPickBoxHalf around the cursor. HitTest is virtual and false for
// arcs, so an arc passes by its outline alone, while a circle also passes with the cursor inside
// it. The entity joins best.Entities even if no snap point is taken from it later.
bool TCircle_::PassesPickBox(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  const TScreenPoint a{cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf};
  const TScreenPoint b{cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf};
  if (!CrossesWindow(projection, a, b) && !HitTest(projection, cursor)) return false;
  best.Entities.push_back(this);
  return true;
}

void TCircle_::OfferWithRaised(const TScreenProjection& projection, const TScreenPoint& cursor,
                               const TCADMatrix& world, const TPoint3D& p, std::int32_t bit, TSnapResult& best) {
  // The local point is projected with the entity's matrix, but the point offered as the result is
  // in world coordinates.
  const TCADMatrix* m = GetMatrix();
  if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, world), bit, best)) best.Best = this;
  if (std::fabs(Thickness()) > kRaiseTolerance) {
    const TPoint3D up = Raised(p, Thickness());
    if (OfferSnapPoint(projection.Project(up, m), cursor, TransformPoint(up, world), bit, best)) best.Best = this;
  }
}

void TCircle_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (!PassesPickBox(cursor, projection, best)) return;
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const double r = radius_;
  if (mode & kOsnapCentre) OfferWithRaised(projection, cursor, w, Origin3D, kOsnapCentre, best);
  if (mode & kOsnapQuadrant)
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2.0;
      OfferWithRaised(projection, cursor, w, {r * std::cos(a), r * std::sin(a), 0}, kOsnapQuadrant, best);
    }
  if ((mode & kOsnapPerpendicular) && projection.ReferencePoint != nullptr) {
    // The point of the circle in the direction of the reference point. For an untransformed circle
    // of radius 5 at the origin and a reference at (10, 10) the angle is 45 degrees and the point
    // about (3.54, 3.54).
    TPoint3D towards = SubPoint3D(*projection.ReferencePoint, TransformPoint(Origin3D, w));
    towards.Z = 0;
    OfferWithRaised(projection, cursor, w, PolarPointDeg(Origin3D, r, VectorAngleXY(towards)), kOsnapPerpendicular,
                    best);
  }
}

void TCircle_::Translate(const TPoint3D& offset) {
  // The stored position belongs to the object coordinate system while the offset is a world
  // vector, so the centre goes to world coordinates, is moved and comes back.
  const TPoint3D world = AddPoint3D(DQSToWCS(Extrusion(), Position()), offset);
  StorePosition(ExtrusionTransformPoint(Extrusion(), world));
  outline_.clear();
  NotifyChange(this);
}

// ---- arc ----------------------------------------------------------------------------------------

TArc_::TArc_(const TEntityBaseValues& values, double startAngle, double endAngle, const TPoint3D& centre,
             double radius, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TCircle_(values, startAngle, centre, radius, owner, kind, std::move(handle)), endAngle_(endAngle) {
  RebuildArcOutline();
}

TArc_::~TArc_() { outline_.clear(); }

void TArc_::RebuildArcOutline() {
  if (Kind() != kEntityArc) return;
  double start = Rotation(), end = endAngle_;
  // Reflecting across the X axis negates the angles and reverses the sweep, so start and end also
  // change places to keep it counter-clockwise: 30 to 90 degrees becomes 270 to 330.
  if (Mirrored()) {
    start = kTwoPi - endAngle_;
    end = kTwoPi - Rotation();
  }
  const auto points = ArcPoints(radius_, start, end);
  outline_.assign(points->Items(), points->Items() + points->Count());
}

void TArc_::SetEndAngle(double angle) {
  if (SetEntityValue(*this, endAngle_, angle)) DoChange();
}

void TArc_::NotifyChange(TPersistent* sender) {
  // The base call must come first, since it empties the outline; in the reverse order the new arc
  // points would be lost.
  TCircle_::NotifyChange(sender);
  RebuildArcOutline();
}

void TArc_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    gl.Begin(GlPrimitive::LineStrip);
    for (const TPoint3D& p : outline_) gl.Vertex3d(p.X, p.Y, p.Z);
    gl.End();
    if (Thickness() != 0.0)
      for (std::size_t i = 0; i + 1 < outline_.size(); ++i) DrawThicknessFace(rci, outline_[i], outline_[i + 1], true);
  }
  gl.PopMatrix();
}

// Measures the outline points themselves, so the box follows the drawn part of the arc and not the
// whole circle. Without a thickness the raised copy equals the point and changes nothing.
void TArc_::CalcExtents() {
  const TCADMatrix& m = *GetMatrix();
  for (const TPoint3D& p : outline_) {
    for (const TPoint3D& q : {p, Raised(p, Thickness())}) {
      const TPoint3D w = TransformPoint(q, m);
      MaxPoint3D(extentsMax_, w);
      MinPoint3D(extentsMin_, w);
    }
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TArc_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TArc_*>(source)) SetEndAngle(other->endAngle_);
  TCircle_::AssignEntity(source);
  NotifyChange(this);
}

bool TArc_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  // The circle's test works unchanged because outline_ holds the arc's points.
  return TCircle_::CrossesWindow(projection, c1, c2);
}

bool TArc_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  return TCircle_::InWindow(projection, c1, c2);
}

void TArc_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  // An arc with equal angles leaves before the pick box, so it does not join best.Entities either.
  if (std::fabs(Rotation() - endAngle_) <= 1e-16) return;
  if (!PassesPickBox(cursor, projection, best)) return;
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const double r = radius_;
  const double a0 = NormalizeAngle(Rotation());
  double a1 = NormalizeAngle(endAngle_);
  // Puts the end after the start when the arc runs through angle 0: normalized angles of 300 and
  // 100 degrees become 300 and 460, and the mid point falls at 380, which is the 20 degree
  // direction.
  if (a1 <= a0) a1 += kTwoPi;
  const auto onArc = [&](double a) { return a0 <= a && a < a1; };
  if ((mode & kOsnapEndPoint) && outline_.size() > 1) {
    OfferWithRaised(projection, cursor, w, outline_.front(), kOsnapEndPoint, best);
    OfferWithRaised(projection, cursor, w, outline_.back(), kOsnapEndPoint, best);
  }
  if (mode & kOsnapCentre) OfferWithRaised(projection, cursor, w, Origin3D, kOsnapCentre, best);
  // The points below assume one constant radius and circular angles, so other kinds built on this
  // class stop here.
  if (Kind() != kEntityArc) return;
  if (mode & kOsnapMidPoint)
    OfferWithRaised(projection, cursor, w, PolarPointDeg(Origin3D, r, (a0 + a1) / 2.0 * kRadToDeg), kOsnapMidPoint,
                    best);
  // Two turns are tried because a1 may exceed a full turn. On the arc from 300 to 460 degrees, i =
  // 4 (360) and i = 5 (450) match, the points at 0 and 90 degrees. The interval excludes its end.
  if (mode & kOsnapQuadrant)
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 2.0;
      if (onArc(a)) OfferWithRaised(projection, cursor, w, {r * std::cos(a), r * std::sin(a), 0}, kOsnapQuadrant, best);
    }
  if ((mode & kOsnapPerpendicular) && projection.ReferencePoint != nullptr) {
    TPoint3D towards = SubPoint3D(*projection.ReferencePoint, TransformPoint(Origin3D, w));
    towards.Z = 0;
    const double phi = VectorAngleXY(towards);
    const double psi = phi / kRadToDeg;
    // The direction is tried a turn later too: on that same arc 45 degrees misses, but 405 lies
    // inside. The interval spans at most one turn, so no more than one of the two matches, and phi
    // gives the same point for both.
    for (double a : {psi, psi + kTwoPi})
      if (onArc(a)) OfferWithRaised(projection, cursor, w, PolarPointDeg(Origin3D, r, phi), kOsnapPerpendicular, best);
  }
}

void TArc_::Translate(const TPoint3D& offset) {
  TCircle_::Translate(offset);
  outline_.clear();
  NotifyChange(this);
}

}  // namespace cad
