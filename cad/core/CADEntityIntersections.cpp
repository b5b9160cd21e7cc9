/*
 * Finds the points where two drawing entities meet by reducing each to straight edges, circles
 * with angles or polyline segments and handing the pairs to the geometric primitives. The
 * GetIntersections methods at the end cast the other entity to pick a routine; that routine
 * prepares both partners and appends what it finds to the caller's list. Straight pieces are
 * prepared in world coordinates, while circles, arcs and bulges keep their centres in the OCS of
 * their extrusion, so a centre and its extrusion have to travel together. Prepared values live
 * only for one call. Points are appended without a check for duplicates.
 */
#include "cad/core/CADEntityIntersections.h"

#include <algorithm>
#include <cmath>

#include "cad/core/CADCircle.h"
#include "cad/core/CADEllipse.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADInsert.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMesh.h"
#include "cad/core/CADPolyline.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace cad {

namespace {

// Within 1e-10 of the Z axis the OCS counts as the world system, so ToOcs and ToWorld hand the
// point back unchanged and add no rounding.
bool IsDefaultExtrusion(const TPoint3D& n) { return SamePoint3D(n, ZAxis3D, 1e-10); }
TPoint3D ToOcs(const TPoint3D& n, const TPoint3D& p) {
  return IsDefaultExtrusion(n) ? p : ExtrusionTransformPoint(n, p);
}
TPoint3D ToWorld(const TPoint3D& n, const TPoint3D& p) { return IsDefaultExtrusion(n) ? p : DQSToWCS(n, p); }

// Entities of a block definition are placed by the definition's transform.
const TCADMatrix* PlacementOf(const TCAD_Entity& e) {
  // Null stands for "no placement": the entity has no owner or sits in a list that is not a block
  // definition, and its geometry is used as stored.
  const TCAD_EntityList* owner = e.Owner();
  return owner != nullptr && owner->ListKind() == kListBlockDefinition ? &owner->Transform() : nullptr;
}
TPoint3D Place(const TCADMatrix* m, const TPoint3D& p) { return m != nullptr ? TransformPoint(p, *m) : p; }
TPoint3D PlaceExtrusion(const TCADMatrix* m, const TPoint3D& e) {
  if (m == nullptr) return e;
  // The extrusion is a direction, so the image of the origin is subtracted to cancel the
  // translation. Moved by (5,0,0), (0,0,1) gives (5,0,1) - (5,0,0) = (0,0,1). Normalizing then
  // removes the scale.
  return NormalizeVector(SubPoint3D(TransformPoint(e, *m), TransformPoint({}, *m)));
}

struct TPreparedCircle {
  TPoint3D Centre;  // OCS
  TPoint3D Extrusion;
  double Radius = 0.0;
};

// A point of an OCS placed with its entity and taken into the OCS of the placed extrusion.
TPoint3D PlaceInOcs(const TCADMatrix* m, const TPoint3D& extrusion, const TPoint3D& placedExtrusion,
                    const TPoint3D& p) {
  // Without a placement both extrusions are the same, so the point is already in the right OCS.
  // Otherwise it goes from its OCS to world, through the placement, and into the OCS of the placed
  // extrusion.
  if (m == nullptr) return p;
  return ToOcs(placedExtrusion, Place(m, ToWorld(extrusion, p)));
}

// The point of a circle at an angle (radians), in its OCS.
TPoint3D OnCircle(const TCircle_& c, double angle) {
  // The angle counts from the OCS X axis: centre (2,3), radius 5 and angle 0 give (7,3), with the
  // centre's Z kept.
  const TPoint3D& centre = c.Position();
  return {centre.X + c.Radius() * std::cos(angle), centre.Y + c.Radius() * std::sin(angle), centre.Z};
}

// Determinant of the upper left 3x3 part, leaving out the translation. Callers use only its sign:
// scales (-2,2,2) give -8, and a negative value means the placement mirrors.
double Determinant3(const TCADMatrix& m) {
  const auto& a = m.M;
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// A placed circle keeps its shape only under an even scale in its plane; its
// radius is measured where the placement takes the point at angle 0.
TPreparedCircle Prepare(const TCircle_& c) {
  const TCADMatrix* m = PlacementOf(c);
  TPreparedCircle p;
  // The extrusion has to come first, because the centre and the radius point are both expressed in
  // the OCS it defines.
  p.Extrusion = PlaceExtrusion(m, c.Extrusion());
  p.Centre = PlaceInOcs(m, c.Extrusion(), p.Extrusion, c.Position());
  p.Radius = c.Radius();
  // Both points are taken through the same placement before measuring. Under a scale of 2, centre
  // (1,0) and radius 5 give (2,0) and (12,0), so the radius becomes 10.
  if (m != nullptr) p.Radius = Distance3D(PlaceInOcs(m, c.Extrusion(), p.Extrusion, OnCircle(c, 0.0)), p.Centre);
  return p;
}

// The arc's start and end angles (radians) after its placement: its end
// points placed and measured again around the placed centre; a mirroring
// placement turns the arc round, so its ends change places.
struct TArcAngles {
  double Start = 0.0;
  double End = 0.0;
};
// The second argument must be the result of Prepare for this same arc, since the angles are
// measured around its centre and in its OCS.
TArcAngles PlacedAngles(const TArc_& arc, const TPreparedCircle& placed) {
  const TCADMatrix* m = PlacementOf(arc);
  if (m == nullptr) return {arc.StartAngle(), arc.EndAngle()};
  const auto angleOf = [&](double angle) {
    const TPoint3D q = PlaceInOcs(m, arc.Extrusion(), placed.Extrusion, OnCircle(arc, angle));
    // atan2 yields values from -pi to pi, so a stored start of 3pi/2 can come back as -pi/2, and
    // the start may be greater than the end. Unplaced arcs keep their stored values.
    return std::atan2(q.Y - placed.Centre.Y, q.X - placed.Centre.X);
  };
  TArcAngles a{angleOf(arc.StartAngle()), angleOf(arc.EndAngle())};
  // Example: an arc from 0 to pi/2 mirrored in X has its ends at pi and pi/2. Swapped, it runs
  // from pi/2 to pi, still a quarter; unswapped it would describe the other three quarters.
  if (Determinant3(*m) < 0.0) std::swap(a.Start, a.End);
  return a;
}

// Line ends are taken as world points, so unlike face corners and polyline vertices they get the
// placement but no OCS conversion.
void PrepareLine(const TLine_& line, TPoint3D& a, TPoint3D& b) {
  const TCADMatrix* m = PlacementOf(line);
  a = Place(m, line.StartPoint());
  b = Place(m, line.EndPoint());
}

// The edges corner 1 -> 2, 2 -> 3, 3 -> 4, 4 -> 1 in world coordinates.
struct TFaceEdges {
  TPoint3D From[4];
  TPoint3D To[4];
};
TFaceEdges Prepare(const T3DFace_& face) {
  const TCADMatrix* m = PlacementOf(face);
  const TPoint3D n = face.Extrusion();
  // The order matters: the placement works on world coordinates, so each corner leaves its OCS
  // first.
  const TPoint3D c[4] = {Place(m, ToWorld(n, face.GetCorner1())), Place(m, ToWorld(n, face.GetCorner2())),
                         Place(m, ToWorld(n, face.GetCorner3())), Place(m, ToWorld(n, face.GetCorner4()))};
  TFaceEdges edges;
  for (int i = 0; i < 4; ++i) {
    edges.From[i] = c[i];
    // The modulo closes the outline from corner 4 back to corner 1. If corners 3 and 4 coincide,
    // the edge between them has zero length and is still passed on.
    edges.To[i] = c[(i + 1) % 4];
  }
  return edges;
}

TPolySegments Prepare(const TLWPolyline_& p) {
  // A copy, because the loop below overwrites each Z with the elevation. ToWorld needs that Z to
  // put the vertices at the right height along the extrusion.
  TPointList vertices = p.Vertices();
  for (TPoint3D& v : vertices) v.Z = p.Elevation();
  return PolylineSegments(vertices, p.Bulges(), (p.PolylineFlags() & kPolylineClosed) != 0, p.Extrusion(), p);
}

// The vertex locations and their bulges; a polyface mesh's face records are no points.
TPolySegments Prepare(const TPolyline_& p) {
  const TVertexList& list = p.VertexList();
  std::int32_t n = list.Count();
  // In a polyface mesh the list also holds face records behind the locations, so reading stops at
  // VertexCount; the minimum keeps the index inside the list if that count is larger.
  if (const auto* polyface = dynamic_cast<const TPolyface_mesh_*>(&p)) n = std::min(n, polyface->VertexCount());
  TPointList vertices;
  TBulgelist bulges;
  for (std::int32_t i = 0; i < n; ++i)
    if (const TDQVertex* v = list.GetVertex(i)) {
      // Point and bulge are added together, so a missing vertex drops both and the two lists keep
      // matching indices. Its neighbours are then joined directly.
      vertices.push_back(v->Point);
      bulges.push_back(v->Bulge);
    }
  return PolylineSegments(vertices, bulges, p.IsClosed(), p.Extrusion(), p);
}

void Append(TPointList& list, const TPointList& found) { list.insert(list.end(), found.begin(), found.end()); }

// A straight segment with a bulged one (bounded).
void StraightWithBulge(const TPoint3D& a, const TPoint3D& b, const TPoint3D& extrusion, const TPolySegment& s,
                       TPointList& list) {
  // The segment must be a bulged one, and the extrusion must be that of the polyline it came from,
  // because its centre and chord ends are in that OCS. The primitive fills a list of its own, so
  // points found earlier stay untouched whatever it does with its list.
  TPointList found;
  LineBulgeIntersection(a, SubPoint3D(b, a), s.Centre, extrusion, s.Radius, s.Vi, s.Vi1, s.Positive, found, true);
  Append(list, found);
}

void StraightWithStraight(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, const TPoint3D& d,
                          TPointList& list) {
  TPoint3D point;
  if (LineLineIntersection(a, b, c, d, point, true)) list.push_back(point);
}

// The ellipse taken onto a circle of the major axis' length around the origin
// and back: its OCS, the centre moved to the origin, the major axis turned
// onto X and Y divided by the axis ratio.
class EllipseMap {
 public:
  explicit EllipseMap(const TEllipse_& e) : extrusion_(e.Extrusion()) {
    centre_ = ToOcs(extrusion_, e.Position());
    // The major axis is a vector from the centre, not a point. For a tilted ellipse it is
    // converted as the difference of two transformed points, which cancels any offset of the
    // conversion.
    TPoint3D major = e.MajorAxis();
    if (!IsDefaultExtrusion(extrusion_))
      major = SubPoint3D(ExtrusionTransformPoint(extrusion_, major), ExtrusionTransformPoint(extrusion_, {}));
    radius_ = VectorLength(major);
    const double planar = std::hypot(major.X, major.Y);
    // A major axis of (3,4,0) gives radius 5, cosine 0.6 and sine 0.8. When it has no extent in
    // the plane, the defaults 1 and 0 stay, meaning no rotation, and the division by zero is
    // avoided.
    if (planar > 0.0) {
      cos_ = major.X / planar;
      sin_ = major.Y / planar;
    }
    ratio_ = e.AxisRatio();
  }
  // The mapping is a circle for every positive ratio; a flat or negative one has no circle.
  bool Valid() const { return ratio_ > 0.0 && radius_ > 0.0 && std::isfinite(ratio_); }
  double Radius() const { return radius_; }
  // Call this only after Valid() has returned true, since it divides by the ratio. With centre 0,
  // major axis (3,4) and ratio 0.5, the major end (3,4) maps to (5,0) and the minor end (-2,1.5)
  // to (0,5), both on the circle of radius 5. Z is dropped, which projects the point along the
  // extrusion onto the ellipse's plane.
  TPoint3D Forward(const TPoint3D& world) const {
    const TPoint3D p = SubPoint3D(ToOcs(extrusion_, world), centre_);
    return {p.X * cos_ + p.Y * sin_, (-p.X * sin_ + p.Y * cos_) / ratio_, 0.0};
  }
  // Undoes Forward in reverse order: scale Y, turn back, add the centre, leave the OCS. In the
  // example above, (0,5) becomes (0,2.5) and then (-2,1.5). A point with Z 0 lands in the plane of
  // the ellipse.
  TPoint3D Backward(const TPoint3D& q) const {
    const double y = q.Y * ratio_;
    const TPoint3D p{q.X * cos_ - y * sin_, q.X * sin_ + y * cos_, q.Z};
    return ToWorld(extrusion_, AddPoint3D(p, centre_));
  }

 private:
  TPoint3D extrusion_;
  TPoint3D centre_;
  double radius_ = 0.0;
  double ratio_ = 1.0;
  double cos_ = 1.0;
  double sin_ = 0.0;
};

// A straight line with the whole ellipse; true when a point was appended.
bool LineWithEllipse(const TPoint3D& a, const TPoint3D& b, const EllipseMap& map, TPointList& list, bool bounded) {
  // An ellipse that cannot be mapped to a circle leaves the list as it was.
  if (!map.Valid()) return false;
  const TPoint3D fa = map.Forward(a);
  const TPoint3D fb = map.Forward(b);
  TPointList found;
  // The mapping is affine, so it keeps the proportions along a line: a hit between the mapped ends
  // is also between the projections of the original ends. The bounded test can therefore be made
  // on the circle.
  if (!LineCircleIntersection(fa, SubPoint3D(fb, fa), {}, ZAxis3D, map.Radius(), found, bounded)) return false;
  for (const TPoint3D& p : found) list.push_back(map.Backward(p));
  return true;
}

}  // namespace

TPolySegments PolylineSegments(const TPointList& vertices, const std::vector<double>& bulges, bool closed,
                               const TPoint3D& extrusion, const TCAD_Entity& owner) {
  const TCADMatrix* m = PlacementOf(owner);
  TPolySegments result;
  // Set before the early return, so even a result without segments carries the placed extrusion.
  result.Extrusion = PlaceExtrusion(m, extrusion);
  const std::size_t n = vertices.size();
  if (n < 2) return result;
  // Four vertices give three segments when open and four when closed, the last running back to
  // vertex 0. A closed pair of vertices gives two segments, there and back, each with its own
  // bulge.
  const std::size_t count = closed ? n : n - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const TPoint3D& vi = vertices[i];
    const TPoint3D& vi1 = vertices[(i + 1) % n];
    TPolySegment s;
    // The world ends are filled in for bulged segments too; the ellipse routine uses them as the
    // chord.
    s.A = Place(m, ToWorld(extrusion, vi));
    s.B = Place(m, ToWorld(extrusion, vi1));
    // The bulge at index i belongs to the segment that starts at vertex i. A list shorter than the
    // vertices is allowed, and the rest is straight.
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    if (bulge != 0.0) {
      TPoint3D centre;
      double radius = 0.0;
      // The centre is worked out from the stored vertices and only then placed. Bulge 1 from (0,0)
      // to (2,0) is a half circle with centre (1,0) and radius 1; under a scale of 3 the centre
      // becomes (3,0), and the distance to the placed start gives radius 3.
      BulgeArcCentre(vi, vi1, centre, radius, bulge);
      s.Bulged = true;
      s.Centre = PlaceInOcs(m, extrusion, result.Extrusion, centre);
      s.Vi = PlaceInOcs(m, extrusion, result.Extrusion, vi);
      s.Vi1 = PlaceInOcs(m, extrusion, result.Extrusion, vi1);
      // Placed, the arc keeps running through its placed ends; a mirroring placement turns it round.
      s.Radius = m != nullptr ? Distance3D(s.Vi, s.Centre) : radius;
      // Positive is the sign of the bulge, reversed under mirroring: 0.5 stays positive without
      // mirroring and turns negative with it, while -0.5 turns positive.
      s.Positive = (bulge > 0.0) != (m != nullptr && Determinant3(*m) < 0.0);
    }
    result.Segments.push_back(s);
  }
  return result;
}

// The only entity routine here that reports a single point instead of appending; use the point
// only when the result is true.
bool IntersectLineLine(TLine_& a, TLine_& b, TPoint3D& point, bool bounded) {
  TPoint3D p1, p2, q1, q2;
  PrepareLine(a, p1, p2);
  PrepareLine(b, q1, q2);
  return LineLineIntersection(p1, p2, q1, q2, point, bounded);
}

bool IntersectLineCircle(TLine_& line, TCircle_& circle, TPointList& list, bool bounded) {
  TPoint3D a, b;
  PrepareLine(line, a, b);
  const TPreparedCircle c = Prepare(circle);
  // The primitive takes the line as a start and a direction, so b - a is passed rather than b: a
  // line from (1,1) to (4,5) goes in as (1,1) and (3,4).
  return LineCircleIntersection(a, SubPoint3D(b, a), c.Centre, c.Extrusion, c.Radius, list, bounded);
}

bool IntersectLineArc(TLine_& line, TArc_& arc, TPointList& list, bool bounded) {
  TPoint3D a, b;
  PrepareLine(line, a, b);
  const TPreparedCircle c = Prepare(arc);
  // The angles need the prepared circle, so this has to follow Prepare.
  const TArcAngles angles = PlacedAngles(arc, c);
  return LineArcIntersection(a, SubPoint3D(b, a), c.Centre, c.Extrusion, c.Radius, angles.Start, angles.End, list,
                             bounded);
}

bool IntersectLineEllipse(TLine_& line, TEllipse_& ellipse, TPointList& list, bool bounded) {
  // The ellipse is taken whole and where it is stored, even inside a block definition.
  return LineWithEllipse(line.StartPoint(), line.EndPoint(), EllipseMap(ellipse), list, bounded);
}

// Only the four edges are tested, so a line piercing the inside of the face without touching an
// edge finds nothing. A line through a corner can report it twice, once for each edge that ends
// there.
bool IntersectLine3DFace(TLine_& line, T3DFace_& face, TPointList& list, bool bounded) {
  TPoint3D a, b;
  PrepareLine(line, a, b);
  const TFaceEdges edges = Prepare(face);
  bool appended = false;
  for (int i = 0; i < 4; ++i) {
    TPoint3D point;
    if (LineLineIntersection(a, b, edges.From[i], edges.To[i], point, bounded)) {
      list.push_back(point);
      appended = true;
    }
  }
  return appended;
}

// One flag goes to the primitives for the line and the segment together; this routine has no way
// to extend only one of them.
bool IntersectLineSegments(TLine_& line, const TPolySegments& polyline, TPointList& list, bool bounded) {
  TPoint3D a, b;
  PrepareLine(line, a, b);
  for (const TPolySegment& s : polyline.Segments) {
    if (s.Bulged) {
      TPointList found;
      LineBulgeIntersection(a, SubPoint3D(b, a), s.Centre, polyline.Extrusion, s.Radius, s.Vi, s.Vi1, s.Positive,
                            found, bounded);
      Append(list, found);
    } else {
      TPoint3D point;
      if (LineLineIntersection(a, b, s.A, s.B, point, bounded)) list.push_back(point);
    }
  }
  return !list.empty();
}

bool IntersectLineLWPolyline(TLine_& line, TLWPolyline_& polyline, TPointList& list, bool bounded) {
  return IntersectLineSegments(line, Prepare(polyline), list, bounded);
}

bool IntersectArcArc(TArc_& a, TArc_& b, TPointList& list) {
  const TPreparedCircle ca = Prepare(a);
  const TPreparedCircle cb = Prepare(b);
  const TArcAngles aa = PlacedAngles(a, ca);
  const TArcAngles ab = PlacedAngles(b, cb);
  return ArcArcIntersection(ca.Centre, ca.Extrusion, cb.Centre, cb.Extrusion, ca.Radius, cb.Radius, aa.Start, aa.End,
                            ab.Start, ab.End, list);
}

bool IntersectCircleWithCircle(TCircle_& a, TCircle_& b, TPointList& list) {
  const TPreparedCircle ca = Prepare(a);
  const TPreparedCircle cb = Prepare(b);
  return IntersectCircleCircle(ca.Centre, ca.Extrusion, cb.Centre, cb.Extrusion, ca.Radius, cb.Radius, list);
}

bool IntersectCircleWithArc(TCircle_& circle, TArc_& arc, TPointList& list) {
  const TPreparedCircle c = Prepare(circle);
  const TPreparedCircle a = Prepare(arc);
  const TArcAngles angles = PlacedAngles(arc, a);
  // The return value looks at the whole list, including points the caller passed in, so the answer
  // of the primitive is not needed here.
  TPointList found;
  IntersectCircleArc(c.Centre, c.Extrusion, a.Centre, a.Extrusion, c.Radius, a.Radius, angles.Start, angles.End,
                     found);
  Append(list, found);
  return !list.empty();
}

bool IntersectArc3DFace(TArc_& arc, T3DFace_& face, TPointList& list) {
  const TPreparedCircle c = Prepare(arc);
  const TArcAngles angles = PlacedAngles(arc, c);
  const TFaceEdges edges = Prepare(face);
  bool appended = false;
  for (int i = 0; i < 4; ++i) {
    TPointList found;
    if (LineArcIntersection(edges.From[i], SubPoint3D(edges.To[i], edges.From[i]), c.Centre, c.Extrusion, c.Radius,
                            angles.Start, angles.End, found, true)) {
      Append(list, found);
      appended = true;
    }
  }
  return appended;
}

bool IntersectArcSegments(TArc_& arc, const TPolySegments& polyline, TPointList& list) {
  const TPreparedCircle c = Prepare(arc);
  const TArcAngles angles = PlacedAngles(arc, c);
  // Bulged segments need both extrusions, the arc's and the polyline's, because the two centres
  // may be in different OCSs. Straight ones are in world coordinates and need only the arc's.
  for (const TPolySegment& s : polyline.Segments) {
    TPointList found;
    if (s.Bulged)
      ArcBulgeIntersection(c.Centre, c.Extrusion, s.Centre, polyline.Extrusion, c.Radius, s.Radius, angles.Start,
                           angles.End, s.Vi, s.Vi1, s.Positive, found);
    else
      LineArcIntersection(s.A, SubPoint3D(s.B, s.A), c.Centre, c.Extrusion, c.Radius, angles.Start, angles.End, found,
                          true);
    Append(list, found);
  }
  return !list.empty();
}

bool IntersectCircleSegments(TCircle_& circle, const TPolySegments& polyline, TPointList& list) {
  const TPreparedCircle c = Prepare(circle);
  for (const TPolySegment& s : polyline.Segments) {
    TPointList found;
    if (s.Bulged)
      CircleBulgeIntersection(c.Centre, c.Extrusion, s.Centre, polyline.Extrusion, c.Radius, s.Radius, s.Vi, s.Vi1,
                              s.Positive, found);
    else
      LineCircleIntersection(s.A, SubPoint3D(s.B, s.A), c.Centre, c.Extrusion, c.Radius, found, true);
    Append(list, found);
  }
  return !list.empty();
}

bool IntersectCircleLWPolyline(TCircle_& circle, TLWPolyline_& polyline, TPointList& list) {
  return IntersectCircleSegments(circle, Prepare(polyline), list);
}

bool IntersectCircle3DFace(TCircle_& circle, T3DFace_& face, TPointList& list) {
  const TPreparedCircle c = Prepare(circle);
  const TFaceEdges edges = Prepare(face);
  bool appended = false;
  for (int i = 0; i < 4; ++i) {
    TPointList found;
    if (LineCircleIntersection(edges.From[i], SubPoint3D(edges.To[i], edges.From[i]), c.Centre, c.Extrusion, c.Radius,
                               found, true)) {
      Append(list, found);
      appended = true;
    }
  }
  return appended;
}

bool Intersect3DFace3DFace(T3DFace_& a, T3DFace_& b, TPointList& list) {
  const TFaceEdges ea = Prepare(a);
  const TFaceEdges eb = Prepare(b);
  // All sixteen edge pairs are tried. A corner shared by both faces ends two edges on each side,
  // so it can be appended up to four times.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) StraightWithStraight(ea.From[i], ea.To[i], eb.From[j], eb.To[j], list);
  return !list.empty();
}

bool Intersect3DFaceSegments(T3DFace_& face, const TPolySegments& polyline, TPointList& list) {
  const TFaceEdges edges = Prepare(face);
  for (const TPolySegment& s : polyline.Segments)
    for (int i = 0; i < 4; ++i) {
      if (s.Bulged)
        StraightWithBulge(edges.From[i], edges.To[i], polyline.Extrusion, s, list);
      else
        StraightWithStraight(edges.From[i], edges.To[i], s.A, s.B, list);
    }
  return !list.empty();
}

bool Intersect3DFaceLWPolyline(T3DFace_& face, TLWPolyline_& polyline, TPointList& list) {
  return Intersect3DFaceSegments(face, Prepare(polyline), list);
}

bool IntersectSegmentsSegments(const TPolySegments& a, const TPolySegments& b, TPointList& list) {
  for (const TPolySegment& s : a.Segments)
    for (const TPolySegment& t : b.Segments) {
      if (s.Bulged && t.Bulged) {
        TPointList found;
        BulgeBulgeIntersection(s.Centre, a.Extrusion, t.Centre, b.Extrusion, s.Radius, t.Radius, s.Vi, s.Vi1, t.Vi,
                               t.Vi1, s.Positive, t.Positive, found);
        Append(list, found);
      } else if (s.Bulged) {
        // The extrusion has to come from the polyline that owns the bulged segment: that of a
        // here, that of b in the branch below. Exchanging them would read the centre in the wrong
        // OCS.
        StraightWithBulge(t.A, t.B, a.Extrusion, s, list);
      } else if (t.Bulged) {
        StraightWithBulge(s.A, s.B, b.Extrusion, t, list);
      } else {
        StraightWithStraight(s.A, s.B, t.A, t.B, list);
      }
    }
  return !list.empty();
}

bool IntersectLWPolylineLWPolyline(TLWPolyline_& a, TLWPolyline_& b, TPointList& list) {
  return IntersectSegmentsSegments(Prepare(a), Prepare(b), list);
}

bool IntersectEllipseSegments(TEllipse_& ellipse, const TPolySegments& polyline, TPointList& list) {
  const EllipseMap map(ellipse);
  bool appended = false;
  // The call stands left of the "or" on purpose: the other way round, the first hit would
  // short-circuit the remaining segments and lose their points.
  for (const TPolySegment& s : polyline.Segments) appended = LineWithEllipse(s.A, s.B, map, list, false) || appended;
  return appended;
}

bool IntersectEllipse3DFace(TEllipse_& ellipse, T3DFace_& face, TPointList& list) {
  const EllipseMap map(ellipse);
  const TFaceEdges edges = Prepare(face);
  bool appended = false;
  // Again the call comes first, so all four edges are processed after a hit. The edges are passed
  // as unbounded lines.
  for (int i = 0; i < 4; ++i) appended = LineWithEllipse(edges.From[i], edges.To[i], map, list, false) || appended;
  return appended;
}

// This routine and those below differ from the lightweight polyline ones only in the Prepare
// overload; after it both kinds are the same segments and share the same code.
bool IntersectLinePolyline(TLine_& line, TPolyline_& polyline, TPointList& list, bool bounded) {
  return IntersectLineSegments(line, Prepare(polyline), list, bounded);
}
bool IntersectArcPolyline(TArc_& arc, TPolyline_& polyline, TPointList& list) {
  return IntersectArcSegments(arc, Prepare(polyline), list);
}
bool IntersectCirclePolyline(TCircle_& circle, TPolyline_& polyline, TPointList& list) {
  return IntersectCircleSegments(circle, Prepare(polyline), list);
}
bool Intersect3DFacePolyline(T3DFace_& face, TPolyline_& polyline, TPointList& list) {
  return Intersect3DFaceSegments(face, Prepare(polyline), list);
}
bool IntersectPolylinePolyline(TPolyline_& a, TPolyline_& b, TPointList& list) {
  return IntersectSegmentsSegments(Prepare(a), Prepare(b), list);
}
bool IntersectEllipsePolyline(TEllipse_& ellipse, TPolyline_& polyline, TPointList& list) {
  return IntersectEllipseSegments(ellipse, Prepare(polyline), list);
}

}  // namespace cad

// ---- each class's table: the first class the other entity belongs to decides ----------------

namespace cad {

bool TLine_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  // The result comes from comparing sizes, because several routines return true for any non-empty
  // list. With two points passed in and nothing found, such a routine says true while this method
  // correctly says false.
  const std::size_t before = points.size();
  if (auto* line = dynamic_cast<TLine_*>(&other)) {
    TPoint3D point;
    if (IntersectLineLine(*this, *line, point, true)) points.push_back(point);
  } else if (auto* face = dynamic_cast<T3DFace_*>(&other)) {
    IntersectLine3DFace(*this, *face, points, true);
  } else if (auto* ellipse = dynamic_cast<TEllipse_*>(&other)) {
    IntersectLineEllipse(*this, *ellipse, points, true);
  } else if (auto* arc = dynamic_cast<TArc_*>(&other)) {
    // Arcs are tested ahead of circles because a TArc_ is also a TCircle_; in the other order an
    // arc would be met as its full circle.
    IntersectLineArc(*this, *arc, points, true);
  } else if (auto* circle = dynamic_cast<TCircle_*>(&other)) {
    IntersectLineCircle(*this, *circle, points, true);
  } else if (auto* polyline = dynamic_cast<TLWPolyline_*>(&other)) {
    IntersectLineLWPolyline(*this, *polyline, points, true);
  } else if (auto* polyline2 = dynamic_cast<TPolyline_*>(&other)) {
    IntersectLinePolyline(*this, *polyline2, points, true);
  } else if (auto* insert = dynamic_cast<TInsert_*>(&other)) {
    // Into the referenced block: this line against each block entity where the insert places it.
    insert->VisitPlacedBlock([this, &points](TCAD_Entity& e) { GetIntersections(e, points); });
  }
  return points.size() > before;
}

bool TInsert_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  // The roles are turned round: the other entity's own table decides for each block entity. If the
  // other is an insert as well, its method does the same with its block, so the work comes down to
  // pairs of single entities.
  VisitPlacedBlock([&other, &points](TCAD_Entity& e) { other.GetIntersections(e, points); });
  return points.size() > before;
}

bool TCircle_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  // Ellipses are caught first, so that none can reach the circle branch further down.
  if (dynamic_cast<TEllipse_*>(&other) != nullptr) {
    // no routine for ellipses
  } else if (auto* line = dynamic_cast<TLine_*>(&other)) {
    IntersectLineCircle(*line, *this, points, true);
  } else if (auto* arc = dynamic_cast<TArc_*>(&other)) {
    // As in the line's table, the arc branch has to stay ahead of the circle branch to respect the
    // arc's ends.
    IntersectCircleWithArc(*this, *arc, points);
  } else if (auto* circle = dynamic_cast<TCircle_*>(&other)) {
    IntersectCircleWithCircle(*circle, *this, points);
  } else if (auto* polyline = dynamic_cast<TLWPolyline_*>(&other)) {
    TPointList found;
    IntersectCircleLWPolyline(*this, *polyline, found);
    points.insert(points.end(), found.begin(), found.end());
  } else if (auto* polyline2 = dynamic_cast<TPolyline_*>(&other)) {
    TPointList found;
    IntersectCirclePolyline(*this, *polyline2, found);
    points.insert(points.end(), found.begin(), found.end());
  } else if (auto* face = dynamic_cast<T3DFace_*>(&other)) {
    IntersectCircle3DFace(*this, *face, points);
  }
  return points.size() > before;
}

bool TArc_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  // The routines work on an empty local list, and its points are added to the caller's at the end.
  // A class without a branch leaves it empty, and the method returns false.
  TPointList found;
  if (auto* line = dynamic_cast<TLine_*>(&other)) {
    IntersectLineArc(*line, *this, found, true);
  } else if (dynamic_cast<TEllipse_*>(&other) != nullptr) {
    // no routine for ellipses
  } else if (auto* arc = dynamic_cast<TArc_*>(&other)) {
    IntersectArcArc(*this, *arc, found);
  } else if (auto* circle = dynamic_cast<TCircle_*>(&other)) {
    // Only full circles get here, as arcs were taken by the branch before. The routine expects the
    // circle first, so this arc goes second.
    IntersectCircleWithArc(*circle, *this, found);
  } else if (auto* face = dynamic_cast<T3DFace_*>(&other)) {
    IntersectArc3DFace(*this, *face, found);
  } else if (auto* polyline = dynamic_cast<TPolyline_*>(&other)) {
    IntersectArcPolyline(*this, *polyline, found);
  }
  // Lightweight polylines are not met by arcs.
  points.insert(points.end(), found.begin(), found.end());
  return points.size() > before;
}

bool TEllipse_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  if (auto* face = dynamic_cast<T3DFace_*>(&other))
    IntersectEllipse3DFace(*this, *face, points);
  else if (auto* line = dynamic_cast<TLine_*>(&other))
    IntersectLineEllipse(*line, *this, points, true);
  else if (auto* polyline = dynamic_cast<TPolyline_*>(&other))
    IntersectEllipsePolyline(*this, *polyline, points);
  // Ellipses, arcs, circles and lightweight polylines are not met.
  return points.size() > before;
}

bool T3DFace_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  // The outcome can depend on which entity is asked: an arc asked about a face keeps to its
  // angles, while this table meets the arc as a circle.
  TPointList found;
  if (auto* ellipse = dynamic_cast<TEllipse_*>(&other))
    IntersectEllipse3DFace(*ellipse, *this, found);
  else if (auto* line = dynamic_cast<TLine_*>(&other))
    IntersectLine3DFace(*line, *this, found, true);
  else if (auto* circle = dynamic_cast<TCircle_*>(&other))  // arcs as their whole circle
    IntersectCircle3DFace(*circle, *this, found);
  else if (auto* face = dynamic_cast<T3DFace_*>(&other))
    Intersect3DFace3DFace(*this, *face, found);
  else if (auto* polyline = dynamic_cast<TLWPolyline_*>(&other))
    Intersect3DFaceLWPolyline(*this, *polyline, found);
  else if (auto* polyline2 = dynamic_cast<TPolyline_*>(&other))
    Intersect3DFacePolyline(*this, *polyline2, found);
  points.insert(points.end(), found.begin(), found.end());
  return points.size() > before;
}

bool TLWPolyline_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  TPointList found;
  if (dynamic_cast<TEllipse_*>(&other) != nullptr) {
    // no routine for ellipses
  } else if (auto* line = dynamic_cast<TLine_*>(&other)) {
    IntersectLineLWPolyline(*line, *this, found, true);
  } else if (auto* circle = dynamic_cast<TCircle_*>(&other)) {
    // There is no arc branch in this table, so an arc passes this cast too and is met as its whole
    // circle.
    IntersectCircleLWPolyline(*circle, *this, found);
  } else if (auto* face = dynamic_cast<T3DFace_*>(&other)) {
    Intersect3DFaceLWPolyline(*face, *this, found);
  } else if (auto* polyline = dynamic_cast<TLWPolyline_*>(&other)) {
    IntersectLWPolylineLWPolyline(*polyline, *this, found);
  }
  points.insert(points.end(), found.begin(), found.end());
  return points.size() > before;
}

bool TPolyline_::GetIntersections(TCAD_Entity& other, TPointList& points) {
  const std::size_t before = points.size();
  // Arcs have their own branch ahead of circles here, so unlike in the lightweight polyline's
  // table they are limited to their angles.
  TPointList found;
  if (auto* ellipse = dynamic_cast<TEllipse_*>(&other))
    IntersectEllipsePolyline(*ellipse, *this, found);
  else if (auto* line = dynamic_cast<TLine_*>(&other))
    IntersectLinePolyline(*line, *this, found, true);
  else if (auto* arc = dynamic_cast<TArc_*>(&other))
    IntersectArcPolyline(*arc, *this, found);
  else if (auto* circle = dynamic_cast<TCircle_*>(&other))
    IntersectCirclePolyline(*circle, *this, found);
  else if (auto* face = dynamic_cast<T3DFace_*>(&other))
    Intersect3DFacePolyline(*face, *this, found);
  else if (auto* polyline = dynamic_cast<TPolyline_*>(&other))
    IntersectPolylinePolyline(*polyline, *this, found);
  points.insert(points.end(), found.begin(), found.end());
  return points.size() > before;
}

}  // namespace cad
