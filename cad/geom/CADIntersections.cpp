/*
 * Finds where lines, circles, arcs, bulged polyline segments, planes and polygon edges meet. An
 * arc or bulge is solved as its full circle first, and the candidates are then kept or dropped by
 * the side of its chord they lie on. Circle centres and chord ends are given in the object
 * coordinates (OCS) of their extrusion, while line points and delivered points are in world
 * coordinates, so the helpers convert between the two. No state is kept between calls; results go
 * into the caller's point or list.
 */
#include "cad/geom/CADIntersections.h"

#include <cmath>

#include "cad/geom/CADUtilitiesGL.h"

namespace cad {

namespace {

constexpr double kRadiansToDegrees = 57.295779513082320877;

// An extrusion along Z leaves OCS and world identical, so ToOcs and ToWorld can return such points
// unchanged and free of rounding.
bool IsDefaultExtrusion(const TPoint3D& n) { return SamePoint3D(n, ZAxis3D, 1e-10); }

bool Finite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

TPoint3D ToOcs(const TPoint3D& n, const TPoint3D& p) {
  return IsDefaultExtrusion(n) ? p : ExtrusionTransformPoint(n, p);
}
TPoint3D ToWorld(const TPoint3D& n, const TPoint3D& p) { return IsDefaultExtrusion(n) ? p : DQSToWCS(n, p); }

// The two ends of an arc (angles in radians), in its OCS.
void ArcEnds(const TPoint3D& centre, double radius, double start, double end, TPoint3D& ps, TPoint3D& pe) {
  // The stored angles are radians but PolarPointDeg takes degrees. The ends stay in the OCS, where
  // the chord test compares them.
  ps = PolarPointDeg(centre, radius, start * kRadiansToDegrees);
  pe = PolarPointDeg(centre, radius, end * kRadiansToDegrees);
}

// A bulged segment runs counter-clockwise from Vi to Vi+1 when positive, else the other way.
void BulgeEnds(const TPoint3D& vi, const TPoint3D& vi1, bool positive, TPoint3D& ps, TPoint3D& pe) {
  // Swapping the ends of a clockwise segment makes Ps to Pe counter-clockwise in both cases, so
  // one chord test serves either sign of bulge.
  ps = positive ? vi : vi1;
  pe = positive ? vi1 : vi;
}

// An arc or bulge: its extrusion and the chord ends in its OCS.
struct TChord {
  // Start to End must run counter-clockwise about the centre; reversed ends would select the
  // complementary arc.
  TPoint3D Extrusion;
  TPoint3D Start;
  TPoint3D End;
  // The point is turned into this chord's own OCS first, so one world point can be tested against
  // two chords with different extrusions.
  bool Holds(const TPoint3D& world, double tolerance) const {
    return OnArcSideOfChord(ToOcs(Extrusion, world), Start, End, tolerance);
  }
};

// The circle candidates of two arcs or bulges filtered by both chords.
bool DeliverOnBoth(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                   const TPoint3D& extrusionB, double radiusA, double radiusB, const TChord& a, const TChord& b,
                   TPointList& list) {
  TPointList candidates;
  IntersectCircleCircle(centreA, extrusionA, centreB, extrusionB, radiusA, radiusB, candidates);
  TPointList passed;
  // A candidate lies on both full circles; it belongs to both curves only when it passes both
  // chords. When none does, the list is left untouched.
  for (const TPoint3D& p : candidates)
    if (a.Holds(p, 1e-10) && b.Holds(p, 1e-10)) passed.push_back(p);
  if (passed.empty()) return false;
  if (candidates.size() == 2 && passed.size() == 2)
    list = passed;
  else
    list.insert(list.end(), passed.begin(), passed.end());
  return true;
}

// The circle candidates of a full circle and an arc or bulge, filtered by the chord.
bool CircleOnChord(const TPoint3D& circleCentre, const TPoint3D& circleExtrusion, const TPoint3D& centre,
                   const TPoint3D& extrusion, double circleRadius, double radius, const TChord& chord,
                   TPointList& list) {
  TPointList candidates;
  IntersectCircleCircle(circleCentre, circleExtrusion, centre, extrusion, circleRadius, radius, candidates);
  for (const TPoint3D& p : candidates)
    if (chord.Holds(p, 1e-10)) list.push_back(p);
  return !list.empty();
}

// The points of a line with a circle that lie on the chord's side.
bool LineOnChord(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& centre, const TPoint3D& extrusion,
                 double radius, const TChord& chord, double tolerance, TPointList& list, bool bounded) {
  // The bounded flag limits the point along the line and the chord limits it along the arc, so
  // both tests have to pass.
  TPointList candidates;
  LineCircleIntersection(p0, d, centre, extrusion, radius, candidates, bounded);
  for (const TPoint3D& p : candidates)
    if (chord.Holds(p, tolerance)) list.push_back(p);
  return !list.empty();
}

}  // namespace

// Tells on which side of the chord X lies by the Z part of a cross product; a counter-clockwise
// arc bulges to the right of its chord. For Ps (1, 0) and Pe (0, 1), the point (0.707, 0.707)
// gives about 0.41 and passes, the opposite point gives about -2.41 and fails. X must already lie
// on the circle, since its distance from the centre is not looked at. Coinciding ends give zero
// and accept every finite point, as a full circle needs.
bool OnArcSideOfChord(const TPoint3D& x, const TPoint3D& ps, const TPoint3D& pe, double tolerance) {
  const double ax = x.X - ps.X;
  const double ay = x.Y - ps.Y;
  const double bx = pe.X - ps.X;
  const double by = pe.Y - ps.Y;
  const double crossZ = ax * by - bx * ay;
  // The tolerance applies to the cross product, not to a distance, so its reach in drawing units
  // shrinks as the chord gets longer.
  return crossZ > 0.0 || std::fabs(crossZ) <= tolerance;
}

// Finds the closest points P1 + s * u and Q1 + t * v of two lines and accepts them when the gap is
// small enough. The lines (0, 0) to (2, 0) and (1, -1) to (1, 1) give a = c = 4, b = 0, d = -2 and
// g = 2, hence s = t = 0.5 and the point (1, 0). A line with coinciding ends has no direction and
// is refused.
bool LineLineParameters(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& q1, const TPoint3D& q2,
                        TPoint3D& point, double& s, double& t, bool bounded) {
  if (SamePoint3D(p1, p2, 1e-10) || SamePoint3D(q1, q2, 1e-10)) return false;
  const TPoint3D u = SubPoint3D(p2, p1);
  const TPoint3D v = SubPoint3D(q2, q1);
  const TPoint3D w = SubPoint3D(p1, q1);
  const long double a = DotProductExt(u, u);
  const long double b = DotProductExt(u, v);
  const long double c = DotProductExt(v, v);
  const long double d = DotProductExt(w, u);
  long double e = DotProductExt(w, w);
  const long double den = std::fabs(a * c - b * b);
  long double sl = 0;
  long double tl = 0;
  if (den < 1e-5L) {
    // Parallel: only collinear lines meet, at the foot of Q1.
    sl = -d / a;
    tl = 0;
    // E started as the squared distance from P1 to Q1; adding d * sl leaves the squared distance
    // from Q1 to the first line.
    e += d * sl;
    if (e > 1e-16L) return false;
  } else {
    const long double g = DotProductExt(w, v);
    sl = (b * g - c * d) / den;
    tl = (a * g - b * d) / den;
    // This expands |w + s * u - t * v| squared, the gap between the two closest points.
    e += sl * (a * sl - b * tl + 2 * d) + tl * (-b * sl + c * tl - 2 * g);
  }
  // The squared distance raised to the fourth power: skew lines a little
  // apart still meet, as drawn lines that look crossing should.
  if (e * e * e * e > 1e-5L) return false;
  s = static_cast<double>(sl);
  t = static_cast<double>(tl);
  // The point lies on the first line, even when the second passes a little beside it. Point, s and
  // t are written before the bounds test, so a caller may use them only after a true result.
  point = AddPoint3D(p1, ScalePoint3D(u, s));
  if (bounded && (s < -1e-10 || s > 1 + 1e-10 || t < -1e-10 || t > 1 + 1e-10)) return false;
  return true;
}

bool LineLineIntersection(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& q1, const TPoint3D& q2,
                          TPoint3D& point, bool bounded) {
  double s = 0;
  double t = 0;
  return LineLineParameters(p1, p2, q1, q2, point, s, t, bounded);
}

// Meets a line with the plane Z = height. Point changes only on success.
bool LinePlaneIntersection(const TPoint3D& p0, const TPoint3D& d, TPoint3D& point, double height, bool bounded) {
  const TPoint3D u = NormalizeVector(d);
  // With the direction at unit length, the test for a line parallel to the plane does not depend
  // on how long d is.
  if (!Finite(u) || std::fabs(u.Z) <= 1e-12) return false;
  const double t = (height - p0.Z) / u.Z;
  const TPoint3D p = AddPoint3D(p0, ScalePoint3D(u, t));
  if (!std::isfinite(t) || !Finite(p)) return false;
  if (bounded && (t < -1e-5 || t > 1.00001)) return false;
  point = p;
  return true;
}

// Works in the circle's OCS, where its plane has constant Z, and turns each hit back to world
// coordinates. A line lying in that plane leads to a quadratic; any other line meets the plane
// once at most. The result tells whether this call added a point, whatever the list held before.
bool LineCircleIntersection(const TPoint3D& p0In, const TPoint3D& dIn, const TPoint3D& centre,
                            const TPoint3D& extrusion, double radius, TPointList& list, bool bounded) {
  const TPoint3D p0 = ToOcs(extrusion, p0In);
  // A direction turns with the axes but does not move with the origin.
  const TPoint3D d = IsDefaultExtrusion(extrusion)
                         ? dIn
                         : SubPoint3D(ExtrusionTransformPoint(extrusion, dIn), ExtrusionTransformPoint(extrusion, {}));
  if (std::fabs(p0.Z - centre.Z) <= 1e-5 && std::fabs(d.Z) <= 1e-5) {
    // Solves |m + t * d| = radius with a halved linear term. From (-5, 0) along (10, 0) at a
    // circle of radius 3 about the origin, a = 100, f = -50 and disc = 900, so t is 0.8 and 0.2
    // and the hits are x = 3 and x = -3.
    const TPoint3D m = SubPoint3D(p0, centre);
    const double a = DotProduct(d, d);
    // Refuses a zero direction before the division by a; written this way, the test refuses NaN as
    // well.
    if (!(a > 0.0)) return false;
    const double f = DotProduct(d, m);
    const double disc = f * f - (DotProduct(m, m) - radius * radius) * a;
    if (disc < 0.0) return false;
    const double root = std::sqrt(disc);
    bool appended = false;
    // T is a fraction of d, so 0 to 1 covers the drawn line. A tangent has a zero root and
    // delivers its point twice.
    for (const double t : {(-f + root) / a, (-f - root) / a}) {
      if (bounded && (t < -1e-5 || t > 1.00001)) continue;
      list.push_back(ToWorld(extrusion, AddPoint3D(p0, ScalePoint3D(d, t))));
      appended = true;
    }
    return appended;
  }
  // The line pierces the circle's plane: a point only where it meets the circle itself.
  TPoint3D x;
  if (!LinePlaneIntersection(p0, d, x, centre.Z, false)) return false;
  if (std::fabs(Distance3D(centre, x) - radius) > 1e-5) return false;
  list.push_back(ToWorld(extrusion, x));
  return true;
}

bool LineArcIntersection(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& centre, const TPoint3D& extrusion,
                         double radius, double startAngle, double endAngle, TPointList& list, bool bounded) {
  // Arc ends come from sines and cosines of the angles, and this call allows them 1e-5, against
  // the 1e-10 used for bulges, whose ends are given vertices.
  TChord chord{extrusion, {}, {}};
  ArcEnds(centre, radius, startAngle, endAngle, chord.Start, chord.End);
  return LineOnChord(p0, d, centre, extrusion, radius, chord, 1e-5, list, bounded);
}

bool LineBulgeIntersection(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& bulgeCentre,
                           const TPoint3D& extrusion, double bulgeRadius, const TPoint3D& vi, const TPoint3D& vi1,
                           bool positiveBulge, TPointList& list, bool bounded) {
  // Vi and Vi1 must be in the polyline's OCS, as the bulge centre is, because the chord test runs
  // there.
  TChord chord{extrusion, {}, {}};
  BulgeEnds(vi, vi1, positiveBulge, chord.Start, chord.End);
  return LineOnChord(p0, d, bulgeCentre, extrusion, bulgeRadius, chord, 1e-10, list, bounded);
}

// Yields a point and a direction of the line shared by two planes. A centre's Z in its own OCS is
// the distance of its plane from the origin along the normal, which is why only Z is read from C1
// and C2.
bool PlanePlaneIntersection(const TPoint3D& c1, const TPoint3D& n1, const TPoint3D& c2, const TPoint3D& n2,
                            TPoint3D& point, TPoint3D& direction) {
  if (SamePoint3D(n1, n2, 1e-10)) return false;
  const TPoint3D dir = CrossProduct(n1, n2);
  const double h1 = c1.Z;
  const double h2 = c2.Z;
  const double c = DotProduct(n1, n2);
  const double nn1 = DotProduct(n1, n1);
  const double nn2 = DotProduct(n2, n2);
  const double det = c * c - nn2 * nn1;
  if (det == 0.0) return false;  // opposite normals: parallel planes
  // The point is a weighted sum of the two normals. For unit normals (0, 0, 1) at height 5 and (1,
  // 0, 0) at height 3, det is -1 and the weights are 5 and 3, giving (3, 0, 5).
  const TPoint3D p = AddPoint3D(ScalePoint3D(n1, (h2 * c - h1 * nn2) / det), ScalePoint3D(n2, (h1 * c - h2 * nn2) / det));
  if (!Finite(p) || !Finite(dir)) return false;
  point = p;
  direction = dir;
  return true;
}

// Equal or opposite extrusions reduce to plane geometry in A's OCS. For tilted planes, each circle
// is cut with the line common to both planes, and the points found on both are kept.
bool IntersectCircleCircle(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                           const TPoint3D& extrusionB, double radiusA, double radiusB, TPointList& list) {
  const TPoint3D opposite{-extrusionA.X, -extrusionA.Y, -extrusionA.Z};
  const bool same = SamePoint3D(extrusionB, extrusionA, 1e-10);
  if (same || SamePoint3D(extrusionB, opposite, 1e-10)) {
    // An opposite extrusion has other OCS axes, so B's centre goes through world coordinates into
    // A's OCS before the two are compared.
    const TPoint3D cb = same ? centreB : ExtrusionTransformPoint(extrusionA, DQSToWCS(extrusionB, centreB));
    const TPoint3D delta = SubPoint3D(cb, centreA);
    const double d = VectorLength(delta);
    TPointList found;
    // Tangent circles are handled before the general case because rounding there could push the
    // operand of the square root below zero.
    if (std::fabs(d - radiusA - radiusB) <= 1e-10) {
      found.push_back(AddPoint3D(centreA, ScalePoint3D(delta, radiusA / (radiusA + radiusB))));
    } else if (std::fabs(d - std::fabs(radiusA - radiusB)) <= 1e-10) {
      if (SamePoint3D(centreA, cb, 1e-10)) return false;  // equal concentric circles
      // For radii 5 and 2 with centres 3 apart, the factor 5/3 puts the point 5 from A, beyond B.
      // With the radii exchanged it is -2/3, on the side of A away from B.
      found.push_back(AddPoint3D(centreA, ScalePoint3D(delta, radiusA / (radiusA - radiusB))));
    } else if (std::fabs(radiusA - radiusB) <= d && d <= radiusA + radiusB) {
      // L and h are fractions of the centre distance, along it and across it. Two circles of
      // radius 5 with centres 6 apart give l = 0.5 and h = 0.667, so the points lie 3 along and 4
      // to either side.
      const double l = ((radiusA * radiusA - radiusB * radiusB) / (d * d) + 1.0) / 2.0;
      const double h = std::sqrt(radiusA * radiusA / (d * d) - l * l);
      const TPoint3D across{delta.Y, -delta.X, 0.0};
      const TPoint3D base = AddPoint3D(centreA, ScalePoint3D(delta, l));
      found.push_back(AddPoint3D(base, ScalePoint3D(across, h)));
      found.push_back(SubPoint3D(base, ScalePoint3D(across, h)));
    }
    bool appended = false;
    for (const TPoint3D& p : found) {
      // Drops the result of a zero divisor, such as two circles of radius zero on the same centre.
      if (!Finite(p)) continue;
      list.push_back(ToWorld(extrusionA, p));
      appended = true;
    }
    return appended;
  }
  // Tilted planes: the circles can only meet on the line of the two planes.
  TPoint3D point;
  TPoint3D direction;
  if (!PlanePlaneIntersection(centreA, extrusionA, centreB, extrusionB, point, direction)) return false;
  TPointList onA;
  TPointList onB;
  // Both calls take the common line in world coordinates and return world points, so the two lists
  // compare directly although the circles have different OCS axes.
  if (!LineCircleIntersection(point, direction, centreA, extrusionA, radiusA, onA, false)) return false;
  if (!LineCircleIntersection(point, direction, centreB, extrusionB, radiusB, onB, false)) return false;
  const std::size_t before = list.size();
  if (onA.size() == 2 && onB.size() == 2) {
    // Points of A are delivered and those of B only confirm them. The joined condition adds a
    // point once even if it matches both points of B.
    for (const TPoint3D& a : onA)
      if (SamePoint3D(a, onB[0], 1e-5) || SamePoint3D(a, onB[1], 1e-5)) list.push_back(a);
  } else {
    for (const TPoint3D& a : onA)
      for (const TPoint3D& b : onB)
        if (SamePoint3D(a, b, 1e-5)) list.push_back(a);
  }
  return list.size() > before;
}

bool IntersectCircleArc(const TPoint3D& circleCentre, const TPoint3D& circleExtrusion, const TPoint3D& arcCentre,
                        const TPoint3D& arcExtrusion, double circleRadius, double arcRadius, double arcStart,
                        double arcEnd, TPointList& list) {
  // Only the arc needs a chord; any point on the full circle is acceptable there. The angles are
  // radians.
  TChord chord{arcExtrusion, {}, {}};
  ArcEnds(arcCentre, arcRadius, arcStart, arcEnd, chord.Start, chord.End);
  return CircleOnChord(circleCentre, circleExtrusion, arcCentre, arcExtrusion, circleRadius, arcRadius, chord, list);
}

bool CircleBulgeIntersection(const TPoint3D& circleCentre, const TPoint3D& circleExtrusion,
                             const TPoint3D& bulgeCentre, const TPoint3D& polylineExtrusion, double circleRadius,
                             double bulgeRadius, const TPoint3D& vi, const TPoint3D& vi1, bool positiveBulge,
                             TPointList& list) {
  TChord chord{polylineExtrusion, {}, {}};
  // The chord is built from the vertices as they stand, so they must share the OCS of the bulge
  // centre.
  BulgeEnds(vi, vi1, positiveBulge, chord.Start, chord.End);
  return CircleOnChord(circleCentre, circleExtrusion, bulgeCentre, polylineExtrusion, circleRadius, bulgeRadius,
                       chord, list);
}

bool ArcArcIntersection(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                        const TPoint3D& extrusionB, double radiusA, double radiusB, double startA, double endA,
                        double startB, double endB, TPointList& list) {
  TChord a{extrusionA, {}, {}};
  TChord b{extrusionB, {}, {}};
  // Two upper half circles of radius 5 about (0, 0) and (6, 0) have the candidates (3, -4) and (3,
  // 4); both chords pass only the second.
  ArcEnds(centreA, radiusA, startA, endA, a.Start, a.End);
  ArcEnds(centreB, radiusB, startB, endB, b.Start, b.End);
  return DeliverOnBoth(centreA, extrusionA, centreB, extrusionB, radiusA, radiusB, a, b, list);
}

bool ArcBulgeIntersection(const TPoint3D& arcCentre, const TPoint3D& arcExtrusion, const TPoint3D& bulgeCentre,
                          const TPoint3D& polylineExtrusion, double arcRadius, double bulgeRadius, double arcStart,
                          double arcEnd, const TPoint3D& vi, const TPoint3D& vi1, bool positiveBulge,
                          TPointList& list) {
  TChord a{arcExtrusion, {}, {}};
  TChord b{polylineExtrusion, {}, {}};
  // Each curve's chord keeps its own extrusion, since an arc and a polyline may lie in different
  // planes.
  ArcEnds(arcCentre, arcRadius, arcStart, arcEnd, a.Start, a.End);
  BulgeEnds(vi, vi1, positiveBulge, b.Start, b.End);
  return DeliverOnBoth(arcCentre, arcExtrusion, bulgeCentre, polylineExtrusion, arcRadius, bulgeRadius, a, b, list);
}

bool BulgeBulgeIntersection(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                            const TPoint3D& extrusionB, double radiusA, double radiusB, const TPoint3D& viA,
                            const TPoint3D& vi1A, const TPoint3D& viB, const TPoint3D& vi1B, bool positiveA,
                            bool positiveB, TPointList& list) {
  TChord a{extrusionA, {}, {}};
  TChord b{extrusionB, {}, {}};
  // The vertices and sign of each bulge belong together; mixing A's with B's would select the
  // wrong side of a chord.
  BulgeEnds(viA, vi1A, positiveA, a.Start, a.End);
  BulgeEnds(viB, vi1B, positiveB, b.Start, b.End);
  return DeliverOnBoth(centreA, extrusionA, centreB, extrusionB, radiusA, radiusB, a, b, list);
}

// Cuts the endless line through P and Q with each polygon edge. The list is cleared first, so it
// holds this call's points alone, in edge order.
bool LinePolygonIntersections(const TPoint3D& p, const TPoint3D& q, const TPointList& polygon, TPointList& list) {
  list.clear();
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    TPoint3D point;
    double s = 0;
    double t = 0;
    // The modulo closes the polygon from its last corner to the first. Only t, the position on the
    // edge, is limited, with a small margin so that corners count; a line through a corner can
    // therefore list it for both edges. A repeated corner makes an edge without length, which is
    // skipped.
    if (LineLineParameters(p, q, polygon[i], polygon[(i + 1) % n], point, s, t, false) && t >= -1e-8 &&
        t <= 1.00000001)
      list.push_back(point);
  }
  return !list.empty();
}

bool RaySegmentIntersection(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& r, const TPoint3D& v,
                            TPoint3D& point) {
  TPoint3D found;
  double s = 0;
  double t = 0;
  // T counts along the ray in lengths of V, so a negative value lies behind R and is refused apart
  // from a small margin. The upper limit catches an overflow to infinity. Working on a local point
  // keeps the caller's value when the result is false.
  if (!LineLineParameters(p1, p2, r, AddPoint3D(r, v), found, s, t, false) || t < -1e-8 || t > 1.7e308) return false;
  point = found;
  return true;
}

}  // namespace cad
