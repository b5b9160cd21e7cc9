/*
 * Draws, measures and window-tests two solid arrows, one straight and one bent along an arc, each
 * shaped in object space and placed by GetMatrix(). Drawing, extents and window tests each work
 * out the shape on their own, so a change of shape has to be made in all of them. The round arrow
 * draws along cached nodes that NotifyChange rebuilds, while its crossing test works straight from
 * the angles and radii. Snap searches go through the same crossing tests with a small square
 * around the cursor.
 */
#include "cad/core/CADArrows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/core/CADLine.h"
#include "cad/core/CADQuadricShapes.h"
#include "platform/NumberFormat.h"

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;

// Works on a copy, so a constructor can hand its base a fixed thickness while the caller's values
// stay as they were.
TEntityBaseValues WithThickness(TEntityBaseValues values, double thickness) {
  values.Thickness = thickness;
  return values;
}

// Takes half widths x and y and the range z0 to z1. All eight corners are transformed because
// under a rotation any of them may be the extreme one.
void WidenByBox(TPoint3D& max, TPoint3D& min, double x, double y, double z0, double z1, const TCADMatrix& m) {
  for (double px : {-x, x})
    for (double py : {-y, y})
      for (double pz : {z0, z1}) {
        const TPoint3D w = TransformPoint({px, py, pz}, m);
        MaxPoint3D(max, w);
        MinPoint3D(min, w);
      }
}

TPoint3D ToPoint(const TAffineVector& v) { return {v.X, v.Y, v.Z}; }

// A circle of points around C perpendicular to T, with its outward normals.
struct Ring {
  std::vector<TPoint3D> Points;
  std::vector<TPoint3D> Normals;
};

// Needs slices of at least 1, since the angle is divided by it. The axes u and v span the plane
// perpendicular to t, with u taken from Z cross t.
Ring MakeRing(double radius, const TPoint3D& c, const TPoint3D& t, std::int32_t slices) {
  TPoint3D u = CrossProduct(ZAxis3D, t);
  TPoint3D v;
  // The limit applies to a squared length, so it means about 0.0003. Below it t is nearly parallel
  // to Z and X serves as the helper axis, or t itself is nearly zero and fixed axes stand in.
  if (DotProduct(u, u) < 1e-7) {
    if (DotProduct(t, t) < 1e-7) {
      u = XAxis3D;
      v = ZAxis3D;
    } else {
      u = NormalizeVector(CrossProduct(XAxis3D, t));
      v = CrossProduct(t, u);
    }
  } else {
    u = NormalizeVector(u);
    v = CrossProduct(t, u);
  }
  v = NormalizeVector(v);
  Ring ring;
  // The end is inclusive: 8 slices give 9 points 45 degrees apart, the last falling on the first,
  // so Band can read j + 1 and the ring closes.
  for (std::int32_t j = 0; j <= slices; ++j) {
    const double phi = kTwoPi * j / slices;
    const TPoint3D n = AddPoint3D(ScalePoint3D(u, std::cos(phi)), ScalePoint3D(v, std::sin(phi)));
    ring.Normals.push_back(n);
    ring.Points.push_back(AddPoint3D(c, ScalePoint3D(n, radius)));
  }
  return ring;
}

void Normal(GlApi& gl, const TPoint3D& n) {
  gl.Normal3f(static_cast<float>(n.X), static_cast<float>(n.Y), static_cast<float>(n.Z));
}

void Vertex(GlApi& gl, const TPoint3D& p) { gl.Vertex3d(p.X, p.Y, p.Z); }

// Walking the ring backwards flips the winding and so the side OpenGL takes as front; the normal
// is the same either way.
void Fan(GlApi& gl, const TPoint3D& normal, const TPoint3D& centre, const std::vector<TPoint3D>& ring, bool reversed) {
  gl.Begin(GlPrimitive::TriangleFan);
  Normal(gl, normal);
  Vertex(gl, centre);
  for (std::size_t j = 0; j < ring.size(); ++j) Vertex(gl, ring[reversed ? ring.size() - 1 - j : j]);
  gl.End();
}

// The band between two rings, one strip per column.
void Band(GlApi& gl, const Ring& r1, const Ring& r2, std::int32_t slices, float vStart, float vHeight) {
  for (std::int32_t j = 0; j < slices; ++j) {
    const TPoint3D& a = r2.Points[j];
    const TPoint3D& b = r2.Points[j + 1];
    const TPoint3D& c = r1.Points[j];
    const TPoint3D& d = r1.Points[j + 1];
    gl.Begin(GlPrimitive::TriangleStrip);
    // One normal serves the whole column, so the tube is shaded in flat facets. Swapping the two
    // rings turns this normal round.
    Normal(gl, NormalizeVector(CrossProduct(SubPoint3D(b, a), SubPoint3D(c, a))));
    const float s0 = static_cast<float>(j) / slices, s1 = static_cast<float>(j + 1) / slices;
    gl.TexCoord2f(s0, vStart);
    Vertex(gl, a);
    gl.TexCoord2f(s1, vStart);
    Vertex(gl, b);
    gl.TexCoord2f(s0, vStart + vHeight);
    Vertex(gl, c);
    gl.TexCoord2f(s1, vStart + vHeight);
    Vertex(gl, d);
    gl.End();
  }
}

// The square has sides of twice kPickBoxHalf. Using the entity's own CrossesWindow keeps picking
// and window selection on the same geometry.
bool InPickBox(TCAD_Entity& entity, const TScreenPoint& cursor, const TScreenProjection& projection) {
  return entity.CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                              {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf});
}

}  // namespace

// ---- straight arrow -----------------------------------------------------------------------------

TArrow_::TArrow_(const TEntityBaseValues& values, std::int32_t slices, double shaftLength, double shaftRadius,
                 double headRadius, double headLength, const TPoint3D& position, TCAD_EntityList* owner,
                 std::uint8_t kind, std::string handle)
    : TQuadricPoint_(WithThickness(values, 1.0), 0.0, position, owner, kind, std::move(handle)),
      shaftLength_(shaftLength),
      headLength_(headLength),
      shaftRadius_(shaftRadius),
      headRadius_(headRadius),
      slices_(slices) {}

void TArrow_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  double m[16];
  MatrixToGLDouble(*GetMatrix(), m);
  gl.MultMatrixd(m);
  const GlQuadric q = gl.NewQuadric();
  SetupQuadric(gl, q, !TextureName().empty());
  gl.PushMatrix();
  // The inner matrix level holds the shift to the top of the shaft, so popping it puts the shaft
  // back at the origin.
  gl.Translatef(0, 0, static_cast<float>(shaftLength_));
  gl.Cylinder(q, headRadius_, 0, headLength_, slices_, slices_);
  // A GLU disk faces +Z by default, but the ring under the head has to face back towards the foot.
  ApplyInverseOrientation(gl, q);
  gl.Disk(q, shaftRadius_, headRadius_, slices_, slices_);
  gl.PopMatrix();
  gl.PushMatrix();
  // Orientation belongs to the quadric and not to the matrix stack, so PopMatrix leaves it
  // inverted and it must be set again before the shaft.
  ApplyOrientation(gl, q);
  gl.Cylinder(q, shaftRadius_, shaftRadius_, shaftLength_, slices_, slices_);
  ApplyInverseOrientation(gl, q);
  gl.Disk(q, 0, shaftRadius_, slices_, slices_);
  gl.PopMatrix();
  gl.DeleteQuadric(q);
  gl.PopMatrix();
}

void TArrow_::CalcExtents() {
  // A shaft wider than the head still lies inside.
  const double r = std::max(headRadius_, shaftRadius_);
  // With shaft length 10, head length 3 and a larger radius of 2, the object box is -2 to 2 in X
  // and Y and 0 to 13 in Z.
  WidenByBox(extentsMax_, extentsMin_, r, r, 0.0, shaftLength_ + headLength_, *GetMatrix());
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

// The dimensions are copied before the base part, so anything the base assignment sets off already
// finds the new ones. A source of another type leaves them alone.
void TArrow_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TArrow_*>(source)) {
    shaftLength_ = other->shaftLength_;
    headLength_ = other->headLength_;
    shaftRadius_ = other->shaftRadius_;
    headRadius_ = other->headRadius_;
    slices_ = other->slices_;
  }
  TQuadricPoint_::AssignEntity(source);
}

bool TArrow_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  const TShapeProjector foot = [&](const TPoint3D& p) { return projection.Project(p, m); };
  // Adds the shaft length before the matrix is applied, matching the shift of the head in
  // BuildList.
  const TShapeProjector head = [&](const TPoint3D& p) {
    return projection.Project({p.X, p.Y, p.Z + shaftLength_}, m);
  };
  return CylinderCrossesWindow(slices_, slices_, c1, c2, foot, shaftRadius_, shaftRadius_, shaftLength_) ||
         DiskCrossesWindow(slices_, slices_, c1, c2, foot, shaftRadius_, 0.0, 0.0, 360.0) ||
         CylinderCrossesWindow(slices_, slices_, c1, c2, head, headRadius_, 0.0, headLength_) ||
         DiskCrossesWindow(slices_, slices_, c1, c2, head, headRadius_, shaftRadius_, 0.0, 360.0);
}

bool TArrow_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  const TShapeProjector foot = [&](const TPoint3D& p) { return projection.Project(p, m); };
  const TShapeProjector head = [&](const TPoint3D& p) {
    return projection.Project({p.X, p.Y, p.Z + shaftLength_}, m);
  };
  return CylinderInWindow(slices_, slices_, c1, c2, foot, shaftRadius_, shaftRadius_, shaftLength_) &&
         DiskInWindow(slices_, slices_, c1, c2, foot, shaftRadius_, 0.0, 0.0, 360.0) &&
         CylinderInWindow(slices_, slices_, c1, c2, head, headRadius_, 0.0, headLength_) &&
         DiskInWindow(slices_, slices_, c1, c2, head, headRadius_, shaftRadius_, 0.0, 360.0);
}

void TArrow_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (InPickBox(*this, cursor, projection)) best.Entities.push_back(this);
}

void TArrow_::Translate(const TPoint3D& offset) {
  // With the extrusion along Z, object and world axes agree and the offset can be added directly.
  // Otherwise the position goes to world coordinates, is moved there and is converted back.
  if (SamePoint3D(Extrusion(), ZAxis3D, 1e-10)) {
    TPoint_::Translate(offset);
    return;
  }
  const TPoint3D world = AddPoint3D(DQSToWCS(Extrusion(), Position()), offset);
  SetPosition(ExtrusionTransformPoint(Extrusion(), world));
}

// ---- round arrow --------------------------------------------------------------------------------

TRoundArrow_::TRoundArrow_(const TEntityBaseValues& values, std::int32_t slices, double startAngle, double endAngle,
                           double arcRadius, double tubeRadius, double headRadius, double headLength,
                           const TPoint3D& position, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TPoint_(WithThickness(values, 0.0), 0.0, position, owner, kind, std::move(handle)),
      startAngle_(startAngle),
      headLength_(headLength),
      endAngle_(endAngle),
      arcRadius_(arcRadius),
      tubeRadius_(tubeRadius),
      headRadius_(headRadius),
      slices_(slices) {}

void TRoundArrow_::BuildPath() {
  // Cleared before the early return below, so angles that give too few nodes leave an empty path,
  // which BuildList skips.
  path_.clear();
  const double a0 = startAngle_ * kDegToRad;
  // From 270 to 90 degrees the end becomes 450 and the sweep 180. Equal angles give a sweep of
  // zero and therefore no path.
  const double a1 = endAngle_ * kDegToRad + (endAngle_ < startAngle_ ? kTwoPi : 0.0);
  const double sweep = a1 - a0;
  const float share = static_cast<float>(sweep / kTwoPi * slices_);
  // Slices count nodes per full turn: 0 to 90 degrees with 16 slices gives 4. The negated test
  // below also turns away NaN.
  const double n = platform::RoundHalfEven(share);
  // One node gives no step: no path, as for none.
  if (!(n >= 2.0) || n > 1e6) return;
  // n nodes have n - 1 gaps, so 4 nodes over 90 degrees stand 30 apart and the last one lands on
  // the end angle.
  const double step = sweep / (n - 1.0);
  for (int i = 0; i < static_cast<int>(n); ++i)
    path_.push_back({static_cast<float>(arcRadius_ * std::cos(a0 + i * step)),
                     static_cast<float>(arcRadius_ * std::sin(a0 + i * step)), 0.0f});
}

void TRoundArrow_::NotifyChange(TPersistent* sender) {
  BeginWrite();
  TPoint_::NotifyChange(sender);
  EndWrite();
  // Runs after the base has handled the change. New angles, arc radius or slices reach the drawn
  // nodes only through this call.
  BuildPath();
}

void TRoundArrow_::BuildList(TRenderContextInfo& rci, std::uint8_t) {
  if (path_.empty()) return;
  GlApi& gl = *rci.GL;
  gl.PushMatrix();
  TSingleMatrix single;
  MatrixToGLSingle(*GetMatrix(), single);
  gl.MultMatrixf(&single.M[0][0]);
  const std::int32_t slices = std::max<std::int32_t>(slices_, 1);
  const std::size_t n = path_.size();
  // The tangent of a circle is its radius direction turned by 90 degrees, so a start angle of 0
  // gives (0, 1, 0).
  const double startT = (startAngle_ + 90.0) * kDegToRad, endT = (endAngle_ + 90.0) * kDegToRad;
  const TPoint3D t0{std::cos(startT), std::sin(startT), 0};
  const TPoint3D te{std::cos(endT), std::sin(endT), 0};
  const TPoint3D first = ToPoint(path_.front()), last = ToPoint(path_.back());
  Ring a = MakeRing(tubeRadius_, first, t0, slices);
  Fan(gl, t0, first, a.Points, true);
  // Arc length divided by tube circumference, which keeps the texture in proportion: arc radius
  // 10, 90 degrees and tube radius 0.5 give 5 repeats. A zero tube radius would divide by zero.
  const double turns = tubeRadius_ != 0.0 ? arcRadius_ * (endAngle_ - startAngle_) / 360.0 / tubeRadius_ : 0.0;
  const float vHeight = static_cast<float>(turns / n);
  for (std::size_t i = 1; i < n; ++i) {
    TPoint3D ti = te;
    if (i + 1 < n) {
      const TPoint3D d = SubPoint3D(ToPoint(path_[i + 1]), ToPoint(path_[i - 1]));
      // Inner nodes take the direction between their two neighbours. If these nearly coincide, a
      // zero vector is passed on and MakeRing falls back to its fixed axes.
      ti = VectorLength(d) < std::sqrt(1e-5) ? TPoint3D{} : NormalizeVector(d);
    }
    const Ring b = MakeRing(tubeRadius_, ToPoint(path_[i]), ti, slices);
    const float vStart = static_cast<float>(static_cast<double>(i) / n * turns);
    Band(gl, a, b, slices, vStart, vHeight);
    // The second pass with swapped rings gives the opposite normals and winding, so the wall has
    // an inner and an outer face.
    Band(gl, b, a, slices, vStart, vHeight);
    a = b;
  }
  a = MakeRing(tubeRadius_, last, te, slices);
  Fan(gl, te, last, a.Points, false);
  const Ring head = MakeRing(headRadius_, last, te, slices);
  Fan(gl, te, last, head.Points, false);
  Fan(gl, te, last, head.Points, true);
  // With the tip as its centre, the fan becomes the cone over the head ring.
  Fan(gl, te, AddPoint3D(last, ScalePoint3D(te, headLength_)), head.Points, false);
  gl.PopMatrix();
}

void TRoundArrow_::CalcExtents() {
  const double rh = std::max(headRadius_, tubeRadius_);
  // Arc radius 10 and a wider radius of 1 give 11 in X and Y and 1 in Z, to either side.
  const double e = arcRadius_ + rh;
  WidenByBox(extentsMax_, extentsMin_, e, e, -rh, rh, *GetMatrix());
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

void TRoundArrow_::AssignEntity(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TRoundArrow_*>(source)) {
    startAngle_ = other->startAngle_;
    headLength_ = other->headLength_;
    endAngle_ = other->endAngle_;
    arcRadius_ = other->arcRadius_;
    tubeRadius_ = other->tubeRadius_;
    headRadius_ = other->headRadius_;
    slices_ = other->slices_;
    SetPosition(other->Position());
  }
  TPoint_::AssignEntity(source);
}

bool TRoundArrow_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                 const TScreenPoint& c2) {
  const TCADMatrix* m = GetMatrix();
  const TShapeProjector tube = [&](const TPoint3D& p) { return projection.Project(p, m); };
  if (TorusSweepCrossesWindow(slices_, slices_, c1, c2, tube, tubeRadius_, arcRadius_, startAngle_, endAngle_))
    return true;
  // The head cone along the end tangent, its base centre at the arc's end.
  const double end = endAngle_ * kDegToRad;
  // w is the end tangent and u the outward radius. For an end angle of 0 they are (0, 1, 0) and
  // (1, 0, 0), and the cone starts at (arcRadius_, 0, 0).
  const TPoint3D w{-std::sin(end), std::cos(end), 0};
  const TPoint3D u{std::cos(end), std::sin(end), 0};
  TCADMatrix frame = AxesMatrix(u, CrossProduct(w, u), w);
  frame.M[3][0] = arcRadius_ * std::cos(end);
  frame.M[3][1] = arcRadius_ * std::sin(end);
  const TShapeProjector head = [&](const TPoint3D& p) { return projection.Project(TransformPoint(p, frame), m); };
  return CylinderCrossesWindow(slices_, slices_, c1, c2, head, headRadius_, 0.0, headLength_);
}

bool TRoundArrow_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
  if (!GetExtents(max, min)) return false;
  TScreenPoint lo, hi;
  // Sorts the corners so that the window may be dragged in any direction.
  MinMaxIntPoint(c1, c2, lo, hi);
  TPointList corners;
  BoxCorners(max, min, corners);
  for (const TPoint3D& p : corners) {
    // No matrix is passed because CalcExtents has already applied it to the box.
    const TScreenPoint s = projection.Project(p, nullptr);
    // The comparisons are strict, so a corner lying on the window's edge counts as outside.
    if (!(lo.X < s.X && s.X < hi.X && lo.Y < s.Y && s.Y < hi.Y)) return false;
  }
  return true;
}

void TRoundArrow_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                                  TSnapResult& best) {
  if (InPickBox(*this, cursor, projection)) best.Entities.push_back(this);
}

}  // namespace cad
