/*
 * Evaluates a spline into a polyline of curve points and answers drawing, extents, picking and
 * snapping from it. The setters only store their data and mark the curve dirty through
 * NotifyChange; the next GetCurvePoints runs Evaluate, which first derives control points and
 * knots if there are only fit points. Reading the curve can therefore fill controlPoints_, so
 * methods that need both ask for the curve first. Translate is the exception: it moves points and
 * curve together and leaves the dirty flag alone.
 */
#include "cad/core/CADSpline.h"

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADOutlineTests.h"
#include "cad/geom/CADCurveFit.h"
#include "cad/geom/CADNurbs.h"
#include "cad/geom/ScreenRegion.h"
#include "numeric/DoubleMatrix.h"

namespace cad {

namespace {
constexpr double kCurveTolerance = 0.001;
// How far a derived fit point is drawn back towards its predecessor.
constexpr double kFitPointNudge = 1.0 / 100000.0;
}  // namespace

TSpline_::TSpline_(const TEntityBaseValues& values, const TPoint3D& startTangent, const TPoint3D& endTangent,
                   std::int32_t degree, std::uint8_t splineFlags, TCAD_EntityList* owner, std::uint8_t kind,
                   std::string handle)
    : TCAD_Entity([&] {
        // Thickness is cleared in a copy because the base class takes its values at construction
        // and the caller's are const.
        TEntityBaseValues v = values;
        v.Thickness = 0.0;
        return v;
      }(), owner, kind, std::move(handle)),
      startTangent_(startTangent),
      endTangent_(endTangent),
      splineFlags_(splineFlags),
      degree_(degree) {}

TSpline_::~TSpline_() {
  controlPoints_.clear();
  fitPoints_.clear();
  knots_.clear();
}

void TSpline_::SetControlPoints(const TPointList4D& points) {
  controlPoints_ = points;
  NotifyChange(this);
  DoChange();
}

void TSpline_::SetFitPoints(const TPointList& points) {
  fitPoints_ = points;
  NotifyChange(this);
  DoChange();
}

void TSpline_::SetKnots(const TDoubleArray& knots) {
  knots_ = knots;
  NotifyChange(this);
  DoChange();
}

// Needs at least one fit point. For A, B, C the list s becomes A, B', C', C, where a prime marks a
// point nudged in X and Y towards its predecessor, and c starts as A four times, then B and C. In
// general n given points make n + 1 fit points, n + 3 control points and n + 7 knots.
void TSpline_::DeriveFromFitPoints() {
  const TPointList given = fitPoints_;
  const TPoint3D& f0 = given.front();
  TPointList s = {f0, f0};
  TPointList4D c(4, Point4D(f0, 1.0));
  TDoubleArray knots(8, 0.0);
  // For A = (0, 0), B = (3, 4), C = (3, 10) the chords are about 5 and 6, which gives the knots 0,
  // 0, 0, 0, 5, 11, 12, 12, 12, 12.
  auto chordKnots = [&s] {
    // Parameters of the points up to the second-last by chord length, the last one a unit further.
    TDoubleArray k(4, 0.0);
    double sum = 0.0;
    for (std::size_t j = 1; j + 1 < s.size(); ++j) {
      sum += Distance3D(s[j - 1], s[j]);
      k.push_back(sum);
    }
    for (int j = 0; j < 4; ++j) k.push_back(sum + 1.0);
    return k;
  };
  for (std::size_t i = 1; i < given.size(); ++i) {
    const TPoint3D& fi = given[i];
    s.push_back(fi);
    const std::size_t end = s.size() - 1;
    const TPoint3D& towards = s[end - 2];
    const TPoint3D d = SubPoint3D(towards, fi);
    const double length = Hypotenuse(d.X, d.Y);
    TPoint3D nudged = fi;
    // Points that coincide in X and Y have no direction to nudge along; the check avoids a
    // division by zero.
    if (length > 0.0) nudged = {fi.X + d.X / length * kFitPointNudge, fi.Y + d.Y / length * kFitPointNudge, fi.Z};
    // Overwrites the exact point pushed in the previous round, which lives on only as its nudged
    // copy one place earlier.
    s[end - 1] = nudged;
    c.push_back(Point4D(fi, 1.0));
  }
  // The fit of every shorter list would be replaced in full by the fit below
  // (it reads no control point it has not computed itself), so only the
  // whole list is fitted: many fit points cost one solve, not one per point.
  if (given.size() > 1) knots = chordKnots();
  // Closing replaces the exact last point by the first, while its nudged copy stays in s: A, B',
  // C', A. The final knot interval, one unit until now, becomes the length of the closing chord;
  // in the example above 11 is followed by about 21.44 four times.
  if (splineFlags_ == kSplineClosed) {
    s.back() = f0;
    c.back() = Point4D(f0, 1.0);
    const std::size_t l = s.size();
    if (knots.size() >= l + 6) {
      knots[l + 2] = knots[l + 1] + Distance3D(s[l - 2], s[l - 1]);
      for (std::size_t j = l + 3; j <= l + 5; ++j) knots[j] = knots[l + 2];
    }
  }
  FitPointsToBezier(c, s, knots, startTangent_, endTangent_);
  // The members are written only after the fit, so a fit that throws leaves the given points as
  // they were. Afterwards fitPoints_ holds the extended list, not the one passed in.
  fitPoints_ = s;
  controlPoints_ = c;
  knots_ = knots;
}

void TSpline_::Evaluate() {
  curvePoints_.clear();
  try {
    // Control points take precedence: new fit points are turned into a curve only while
    // controlPoints_ is empty.
    if (controlPoints_.empty() && !fitPoints_.empty()) DeriveFromFitPoints();
    if (controlPoints_.size() > 2) {
      TPoint3DList points;
      NurbsCurvePoints(fitPoints_, controlPoints_, knots_, degree_, kCurveTolerance, points);
      curvePoints_.assign(points.Items(), points.Items() + points.Count());
    }
  } catch (const statics::EMathError&) {
    // Fit points without a unique fit (repeated points): nothing to draw
    // until the points change.
    curvePoints_.clear();
  }
  // Cleared after a failed fit too, so the same unsolvable points are not fitted again on every
  // draw.
  curveDirty_ = false;
}

const TPointList& TSpline_::GetCurvePoints() {
  if (curveDirty_) Evaluate();
  return curvePoints_;
}

void TSpline_::NotifyChange(TPersistent* sender) {
  TCAD_Entity::NotifyChange(sender);
  curveDirty_ = true;
}

void TSpline_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  if (!RenderDashedInstead(*this, rci)) {
    double m[16];
    MatrixToGLDouble(*GetMatrix(), m);
    gl.MultMatrixd(m);
    // A spline changed since its last evaluation is evaluated now rather
    // than drawn as it was (or not at all).
    gl.Begin(GlPrimitive::LineStrip);
    for (const TPoint3D& p : GetCurvePoints()) gl.Vertex3d(p.X, p.Y, p.Z);
    gl.End();
  }
  gl.PopMatrix();
}

void TSpline_::CalcExtents() {
  // Must come before the loop over controlPoints_, which this call may fill.
  const TPointList& points = GetCurvePoints();
  const TCADMatrix& m = *GetMatrix();
  for (const TPoint3D& p : points) {
    const TPoint3D w = TransformPoint(p, m);
    MaxPoint3D(extentsMax_, w);
    MinPoint3D(extentsMin_, w);
  }
  // Without curve points the extents stay dirty and are worked out again later.
  if (!points.empty()) state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
  TCAD_DocumentContext* doc = Document();
  if (doc != nullptr && doc->Globals().GetSplineSetting() == 1)
    for (const TPoint4D& c : controlPoints_) {
      const TPoint3D w = TransformPoint({c.X, c.Y, c.Z}, m);
      MaxPoint3D(extentsMax_, w);
      MinPoint3D(extentsMin_, w);
    }
}

void TSpline_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  if (auto* other = const_cast<TSpline_*>(dynamic_cast<const TSpline_*>(source))) {
    // Evaluates the source if needed, hence the const_cast. It must precede the copies below: they
    // then include derived control points and knots, and the copy can start with a clean curve.
    curvePoints_ = other->GetCurvePoints();
    controlPoints_ = other->controlPoints_;
    fitPoints_ = other->fitPoints_;
    startTangent_ = other->startTangent_;
    endTangent_ = other->endTangent_;
    splineFlags_ = other->splineFlags_;
    degree_ = other->degree_;
    knots_ = other->knots_;
    extraValues_ = other->extraValues_;
    curveDirty_ = false;
  }
}

bool TSpline_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TPointList& points = GetCurvePoints();
  if (points.size() < 2) return false;
  const auto path = ProjectOutline(projection, GetMatrix(), points, 0.0);
  if (ScreenPathCrosses(path, c1, c2)) return true;
  // The polyline does not repeat its first point for this test, so the edge from last to first is
  // tested separately.
  return IsClosed() && SegmentCrossesRect(path.back(), path.front(), c1, c2);
}

bool TSpline_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  return ScreenPointsInBox(ProjectOutline(projection, GetMatrix(), GetCurvePoints(), 0.0), c1, c2);
}

bool TSpline_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  if (!IsClosed()) return false;
  return PixelInPolygon(point, ProjectOutline(projection, GetMatrix(), GetCurvePoints(), 0.0));
}

void TSpline_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  // Only a curve passing through the pick box around the cursor offers snap points. This call also
  // brings the control points up to date for the code below.
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  best.Entities.push_back(this);
  const std::int32_t mode = DocumentSnapMode(*this);
  const TCADMatrix w = SnapWorldMatrix(*this);
  const TCADMatrix* m = GetMatrix();
  auto offer = [&](const TPoint3D& p, std::int32_t bit) {
    if (OfferSnapPoint(projection.Project(p, m), cursor, TransformPoint(p, w), bit, best)) best.Best = this;
  };
  const std::size_t n = controlPoints_.size();
  // The check on n keeps the unsigned n - 2 from wrapping. With three control points the middle
  // one is simply offered twice.
  if ((mode & kOsnapEndPoint) && n >= 2)
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, n - 2, n - 1})
      offer({controlPoints_[i].X, controlPoints_[i].Y, controlPoints_[i].Z}, kOsnapEndPoint);
  const TPointList& points = GetCurvePoints();
  // The middle is taken by index, not by length: of 9 points it is number 4, counted from 0.
  if ((mode & kOsnapMidPoint) && !points.empty()) offer(points[points.size() / 2], kOsnapMidPoint);
}

// Weights and end tangents stay, as a shift changes neither. If the curve is dirty, it is later
// evaluated from the moved points.
void TSpline_::Translate(const TPoint3D& offset) {
  for (TPoint3D& p : curvePoints_) p = AddPoint3D(p, offset);
  for (TPoint4D& c : controlPoints_) c = {c.X + offset.X, c.Y + offset.Y, c.Z + offset.Z, c.W};
  for (TPoint3D& p : fitPoints_) p = AddPoint3D(p, offset);
  // The moved polyline is the curve of the moved points: keep it, but let
  // extents, dashes and the owning list know that the spline moved.
  TCAD_Entity::NotifyChange(this);
}

}  // namespace cad
