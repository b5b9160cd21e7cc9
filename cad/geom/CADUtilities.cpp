/*
 * Vector arithmetic, angle and arc calculations, and the hit tests used for picking and window
 * selection. AngleAtPoint, VectorAngleXY and RotatePointAround work in degrees, while the arc and
 * ellipse functions take radians, so values are converted where the two meet. Bulged polylines use
 * most of the layers: BulgePolylineToPoints walks the vertices, BulgeArcCentre finds each circle,
 * ArcAnglesFromPoints its angles, and ArcPointsAround the points. No state is kept between calls.
 */
#include "cad/geom/CADUtilities.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "platform/NumberFormat.h"

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Far more points than any arc needs; keeps an absurd sweep from exhausting memory.
constexpr double kMaxArcPoints = 1'000'000.0;

// Number of points of an arc of the given sweep: 32 for a full turn, else in
// proportion, never fewer than 4; halves round to even.
std::int32_t ArcPointCount(double sweep, double fullTurnTolerance) {
  // A sweep that is infinite or no number gives 0, which the callers turn into an empty list.
  if (!std::isfinite(sweep)) return 0;
  if (std::fabs(sweep - kTwoPi) < fullTurnTolerance) return 32;
  // The count includes both end points. A quarter turn gives 8; a tenth gives 3.2, rounded to 3
  // and raised to 4. The clamp comes before the cast, so that the value fits the integer.
  const double n = platform::RoundHalfEven(sweep / kTwoPi * 32.0);
  return static_cast<std::int32_t>(std::clamp(n, 4.0, kMaxArcPoints));
}

// Both bounds of an axis range, sorted.
template <typename T>
std::pair<T, T> Sorted(T a, T b) {
  return a <= b ? std::pair<T, T>{a, b} : std::pair<T, T>{b, a};
}

// The crossing test of window selection on doubles: the ranges must overlap,
// then the segment's line must meet the left, the top or the right edge
// within the box. The single-point case is left to the caller.
bool LineMeetsBoxEdges(double p1x, double p1y, double p2x, double p2y, double minX, double minY, double maxX,
                       double maxY) {
  const auto [sx0, sx1] = Sorted(p1x, p2x);
  const auto [sy0, sy1] = Sorted(p1y, p2y);
  // The edge tests below use the infinite line, so this rejects segments that end before the box.
  // Overlap alone is not enough: (0, 0) to (4, 4) overlaps the box (3, 0) to (4, 1) in both ranges
  // but misses it.
  if (sx1 < minX || sx0 > maxX || sy1 < minY || sy0 > maxY) return false;
  const double dx = p2x - p1x;
  const double dy = p2y - p1y;
  if (dx != 0.0) {
    const double y = p1y + dy / dx * (minX - p1x);
    if (y >= minY && y <= maxY) return true;
  }
  if (dy != 0.0) {
    const double x = p1x + dx / dy * (minY - p1y);
    if (x >= minX && x <= maxX) return true;
  }
  if (dx != 0.0) {
    const double y = p1y + dy / dx * (maxX - p1x);
    if (y >= minY && y <= maxY) return true;
  }
  // The edge at maxY needs no test of its own. A line that meets the box there also meets another
  // edge, if only at a shared corner.
  return false;
}

// Points of an arc about the origin from start over the given sweep.
std::unique_ptr<TPoint3DList> ArcFromSweep(double radius, double start, double sweep, std::int32_t n) {
  auto list = std::make_unique<TPoint3DList>();
  if (n <= 0) return list;
  list->SetCapacity(n);
  for (std::int32_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last point exactly at the end of the sweep. N is 0 or at least 4
    // when it comes from ArcPointCount, so the divisor is never 0.
    const double a = start + i * sweep / (n - 1);
    list->Add({radius * std::cos(a), radius * std::sin(a), 0.0});
  }
  return list;
}

}  // namespace

// ---- Making, copying and combining ------------------------------------------

TPoint3D Point3D(double x, double y, double z) { return {x, y, z}; }
TScreenPoint IntPoint(std::int32_t x, std::int32_t y) { return {x, y}; }
TPointXY PointXY(double x, double y) { return {x, y}; }
TPoint4D Point4D(const TPoint3D& p, double w) { return {p.X, p.Y, p.Z, w}; }
void CopyPoint3D(const TPoint3D& source, TPoint3D& dest) { dest = source; }
void AssignPoint3D(const TPoint3D& source, TPoint3D& dest) { dest = source; }
void SwapPoint3D(TPoint3D& a, TPoint3D& b) { std::swap(a, b); }
void SwapInt(std::int32_t& a, std::int32_t& b) { std::swap(a, b); }
TPoint3D AddPoint3D(const TPoint3D& a, const TPoint3D& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TPoint3D SubPoint3D(const TPoint3D& a, const TPoint3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPointXY SubPointXY(const TPointXY& a, const TPointXY& b) { return {a.X - b.X, a.Y - b.Y}; }

TScreenPoint SubIntPoint(const TScreenPoint& a, const TScreenPoint& b) {
  // Wraps around in 32 bits instead of overflowing (signed overflow is undefined).
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.X) - static_cast<std::uint32_t>(b.X)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Y) - static_cast<std::uint32_t>(b.Y))};
}

TPoint3D ScalePoint3D(const TPoint3D& v, double factor) { return {v.X * factor, v.Y * factor, v.Z * factor}; }
TPoint3D ScaleVector(const TPoint3D& v, double factor) { return ScalePoint3D(v, factor); }
TPoint3D NegateVector(const TPoint3D& v) { return {-v.X, -v.Y, -v.Z}; }
TPoint3D MidPoint3D(const TPoint3D& a, const TPoint3D& b) {
  return {(a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0, (a.Z + b.Z) / 2.0};
}

// The vector must have a length. For a zero vector the factor is infinite and the result is no
// number, which is why PerpendicularFoot compares its two points first.
TPoint3D NormalizeVector(const TPoint3D& v) {
  return ScalePoint3D(v, 1.0 / std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z));
}

double DotProduct(const TPoint3D& a, const TPoint3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

long double DotProductExt(const TPoint3D& a, const TPoint3D& b) {
  // One factor of each product is widened beforehand; widening the finished sum would not bring
  // back digits already lost.
  return static_cast<long double>(a.X) * b.X + static_cast<long double>(a.Y) * b.Y +
         static_cast<long double>(a.Z) * b.Z;
}

TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }
double Length3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }
double VectorLength(const TPoint3D& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }
double VectorNorm(const TPoint3D& v) { return Length3(v.X, v.Y, v.Z); }

// ---- Distances ----------------------------------------------------------------

double Distance3D(const TPoint3D& a, const TPoint3D& b) { return VectorLength(SubPoint3D(a, b)); }
double DistanceXY(const TPoint3D& a, const TPoint3D& b) { return Hypotenuse(a.X - b.X, a.Y - b.Y); }
double Distance2D(const TPointXY& a, const TPointXY& b) { return Hypotenuse(a.X - b.X, a.Y - b.Y); }

double SqrDistanceInt(const TScreenPoint& a, const TScreenPoint& b) {
  // Squared in doubles, so that far-apart pixels give their distance instead of a wrapped one.
  const auto dx = static_cast<double>(static_cast<std::int64_t>(a.X) - b.X);
  const auto dy = static_cast<double>(static_cast<std::int64_t>(a.Y) - b.Y);
  return dx * dx + dy * dy;
}

// Measures to the infinite line, not to the piece between A and B. When A and B coincide the
// result is 0 wherever P lies, not the distance to A.
double DistancePointLine(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  if (SamePoint3D(a, b, 1e-10)) return 0.0;
  return Distance3D(PerpendicularFoot(p, a, b), p);
}

// ---- Comparisons and extents ----------------------------------------------------

bool SamePoint3D(const TPoint3D& a, const TPoint3D& b, double tolerance) {
  // Each axis is compared separately, so the points may be further apart than the tolerance along
  // a diagonal. A tolerance of 0 becomes 1e-16, and a coordinate that is no number never matches.
  const double t = tolerance == 0.0 ? 1e-16 : tolerance;
  return std::fabs(a.X - b.X) <= t && std::fabs(a.Y - b.Y) <= t && std::fabs(a.Z - b.Z) <= t;
}

bool SamePointXY(const TPointXY& a, const TPointXY& b) { return a.X == b.X && a.Y == b.Y; }

// Acc must hold a starting value, usually the first point. A coordinate of P that is no number
// fails the comparison and leaves Acc unchanged; MinPoint3D behaves alike.
void MaxPoint3D(TPoint3D& acc, const TPoint3D& p) {
  if (acc.X < p.X) acc.X = p.X;
  if (acc.Y < p.Y) acc.Y = p.Y;
  if (acc.Z < p.Z) acc.Z = p.Z;
}

void MinPoint3D(TPoint3D& acc, const TPoint3D& p) {
  if (acc.X > p.X) acc.X = p.X;
  if (acc.Y > p.Y) acc.Y = p.Y;
  if (acc.Z > p.Z) acc.Z = p.Z;
}

void MinMaxPoint3D(const TPoint3D& a, const TPoint3D& b, TPoint3D& min, TPoint3D& max) {
  // Min is written before Max is computed, so it must not be the same object as A or B.
  min = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z)};
  max = {std::max(a.X, b.X), std::max(a.Y, b.Y), std::max(a.Z, b.Z)};
}

void MaxIntPoint(TScreenPoint& acc, const TScreenPoint& p) {
  if (acc.X < p.X) acc.X = p.X;
  if (acc.Y < p.Y) acc.Y = p.Y;
}

void MinIntPoint(TScreenPoint& acc, const TScreenPoint& p) {
  if (acc.X > p.X) acc.X = p.X;
  if (acc.Y > p.Y) acc.Y = p.Y;
}

void MinMaxIntPoint(const TScreenPoint& a, const TScreenPoint& b, TScreenPoint& topLeft,
                    TScreenPoint& bottomRight) {
  topLeft = {std::min(a.X, b.X), std::min(a.Y, b.Y)};
  bottomRight = {std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// ---- Angles, polar points and perpendiculars ------------------------------------

double NormalizeAngle(double angle) {
  // The result lies in 0 ... 2 pi with both ends possible: exactly 2 pi stays and does not become
  // 0. For example -pi/2 becomes 3 pi/2.
  if (!std::isfinite(angle)) return angle;
  // Far outside the range, stepping by 2 pi would take too long (or, once the
  // step is below the spacing of doubles, forever): take the remainder first.
  if (std::fabs(angle) > 1024.0 * kTwoPi) angle = std::fmod(angle, kTwoPi);
  while (angle > kTwoPi) angle -= kTwoPi;
  while (angle < 0.0) angle += kTwoPi;
  return angle;
}

// The angle at C between the directions to A and B, in degrees, by the law of cosines. It has no
// sign and lies in 0 ... 180, so callers that need a full turn look at Y themselves. For A (1, 0),
// B (0, 1) and C at the origin the cosine is (1 + 1 - 2) / 2 = 0, giving 90.
double AngleAtPoint(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
  const double sideA = Distance3D(b, c);
  const double sideB = Distance3D(a, c);
  const double sideC = Distance3D(a, b);
  // With C on top of A or B there is no angle, and the division below would be by almost nothing.
  if (sideA <= 1e-12 || sideB <= 1e-12) return 0.0;
  double d = (sideA * sideA + sideB * sideB - sideC * sideC) / (2.0 * sideA * sideB);
  double angle;
  if (std::isnan(d)) {
    // The cosine cannot be formed (infinite sides): decide by the side of C.
    angle = (a.X > c.X && b.X > c.X) ? 0.0 : 180.0;
  } else {
    // Rounding can push the cosine of a straight or zero angle just past 1, where acos has no
    // value.
    d = std::clamp(d, -1.0, 1.0);
    angle = std::acos(d) * kRadToDeg;
  }
  return angle == 360.0 ? 0.0 : angle;
}

// Degrees counter-clockwise from the positive X axis. AngleAtPoint gives only the unsigned angle,
// so vectors with negative Y are taken from 360: (0, -1, 0) measures 90 and becomes 270. Z still
// enters the measured angle, so callers wanting the plan angle must set it to 0.
double VectorAngleXY(const TPoint3D& v) {
  if (std::fabs(v.X) < 1e-8 && std::fabs(v.Y) < 1e-8 && std::fabs(v.Z) < 1e-8) return 0.0;
  double l = std::sqrt(v.X * v.X + v.Y * v.Y);
  // A reference point almost at the origin would make AngleAtPoint answer 0.
  if (l < 1e-5) l = 1.0;
  const double angle = AngleAtPoint({l, 0.0, 0.0}, v, Origin3D);
  if (v.Y >= 0.0) return angle;
  // Keeps the result below 360 for a vector just below the positive X axis.
  return angle == 0.0 ? 0.0 : 360.0 - angle;
}

TPoint3D PolarPointDeg(const TPoint3D& p, double distance, double angleDeg) {
  return PolarPointRad(p, distance, angleDeg * kDegToRad);
}

TPoint3D PolarPointRad(const TPoint3D& p, double distance, double angleRad) {
  return {p.X + distance * std::cos(angleRad), p.Y + distance * std::sin(angleRad), p.Z};
}

// Turns P in the XY plane by adding the angle to its present direction. For centre (1, 1), P (3,
// 1) and 90 degrees the radius is 2, the direction 0 and the result (1, 3). The result takes the Z
// of the centre, not that of P.
TPoint3D RotatePointAround(const TPoint3D& centre, const TPoint3D& p, double angleDeg) {
  if (SamePoint3D(centre, p, 1e-10)) return centre;
  const double r = DistanceXY(centre, p);
  TPoint3D direction = SubPoint3D(p, centre);
  // VectorAngleXY would otherwise mix the height difference into the direction.
  direction.Z = 0.0;
  const double delta = VectorAngleXY(direction);
  TPoint3D result = PolarPointDeg(centre, r, angleDeg + delta);
  result.Z = centre.Z;
  return result;
}

// Projects P onto the line through A and B; the foot may lie outside the piece between them. For A
// (0, 0), B (10, 0) and P (3, 4) it is (3, 0). When A and B coincide P itself comes back.
TPoint3D PerpendicularFoot(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  if (SamePoint3D(a, b, 1e-10)) return p;
  const TPoint3D u = NormalizeVector(SubPoint3D(b, a));
  return AddPoint3D(a, ScalePoint3D(u, DotProduct(u, SubPoint3D(p, a))));
}

// By the law of sines the radius is the side AB over twice the sine of the angle at C. For A (1,
// 0), B (-1, 0) and C (0, 1) that is 2 / (2 * 1) = 1. An angle of 0, which also arises when C
// coincides with A or B, gives 0 instead of a division by zero.
double CircumRadius(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c) {
  const double gamma = AngleAtPoint(a, b, c);
  if (std::fabs(gamma) <= 1e-12) return 0.0;
  return std::fabs(Distance3D(a, b) / (2.0 * std::sin(gamma * kDegToRad)));
}

// ---- Point sequences ------------------------------------------------------------

std::unique_ptr<TPoint3DList> ArcPoints(double radius, double startAngle, double endAngle) {
  if (startAngle > kTwoPi && endAngle > kTwoPi) {
    startAngle -= kTwoPi;
    endAngle -= kTwoPi;
  }
  // The arc runs counter-clockwise, so an end below the start lies in the next turn. From 3 pi/2
  // to pi/2 the end becomes 5 pi/2: a half turn with 16 points. Only one turn is added.
  if (endAngle < startAngle) endAngle += kTwoPi;
  const double sweep = endAngle - startAngle;
  return ArcFromSweep(radius, startAngle, sweep, ArcPointCount(sweep, 1e-6));
}

std::unique_ptr<TPoint3DList> ArcPointsAt(const TPoint3D& centre, double radius, double startAngle,
                                          double endAngle) {
  auto list = ArcPoints(radius, startAngle, endAngle);
  list->Translate(centre);
  return list;
}

// Takes the angles as they are, without the wrap that ArcPoints makes. The end must already be at
// or above the start, as ArcAnglesFromPoints delivers it.
std::unique_ptr<TPoint3DList> ArcPointsAround(const TPoint3D& centre, double radius, double startAngle,
                                              double endAngle) {
  const double sweep = endAngle - startAngle;
  const std::int32_t n = ArcPointCount(sweep, 1e-6);
  auto list = std::make_unique<TPoint3DList>();
  if (n <= 0) return list;
  list->SetCapacity(n);
  const TCADMatrix move = TranslationMatrix(centre);
  for (std::int32_t i = 0; i < n; ++i) {
    const double a = startAngle + i * sweep / (n - 1);
    list->Add(TransformPoint({radius * std::cos(a), radius * std::sin(a), 0.0}, move));
  }
  return list;
}

void EllipseArcPoints(const TPoint3D& majorAxis, TPointList& points, double ratio, double startParam,
                      double endParam) {
  // Parameter t is counted from the minor axis here; the quarter turn of the
  // rotation below brings parameter 0 back onto the major axis.
  double start = startParam - kPi / 2.0;
  double end = endParam - kPi / 2.0;
  if (start > kTwoPi && end > kTwoPi) {
    start -= kTwoPi;
    end -= kTwoPi;
  }
  // The end is not wrapped past the start here: the caller must give parameters that already rise.
  const double sweep = end - start;
  const std::int32_t n = ArcPointCount(sweep, 1e-5);
  points.clear();
  if (n <= 0) return;
  points.resize(static_cast<std::size_t>(n));
  const double major = Distance3D(Origin3D, majorAxis);
  const double minor = ratio * major;
  // The points are built with the major axis along Y and start at its negative end, hence 270. For
  // major axis (2, 0, 0) and ratio 0.5, parameter 0 gives (0, -2), turned to (2, 0); parameter
  // pi/2 gives (1, 0), turned to (0, 1).
  const double phi = (VectorAngleXY(majorAxis) - 270.0) * kDegToRad;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  for (std::int32_t i = 0; i < n; ++i) {
    const double t = start + i * sweep / (n - 1);
    const double x = minor * std::cos(t);
    const double y = major * std::sin(t);
    points[static_cast<std::size_t>(i)] = {x * cosPhi - y * sinPhi, x * sinPhi + y * cosPhi, 0.0};
  }
}

void EllipseArcPointsAt(const TPoint3D& centre, const TPoint3D& majorAxis, TPointList& points, double ratio,
                        double startParam, double endParam) {
  EllipseArcPoints(majorAxis, points, ratio, startParam, endParam);
  for (auto& p : points) p = AddPoint3D(p, centre);
}

// Yields count + 1 points, the last one closing the polygon at the first. The loop counter is an
// int because a byte could never pass a count of 255.
void CirclePolygon(std::uint8_t count, TPointList& points, double radius) {
  points.clear();
  if (count == 0) return;
  points.resize(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const double a = i * kTwoPi / count;
    points[static_cast<std::size_t>(i)] = {radius * std::cos(a), radius * std::sin(a), 0.0};
  }
}

void CirclePolygonAt(const TPoint3D& centre, std::uint8_t count, TPointList& points, double radius) {
  CirclePolygon(count, points, radius);
  for (auto& p : points) p = AddPoint3D(p, centre);
}

// Finds the arc's middle point from the bulge, then the circle through all three points. For (0,
// 0) to (2, 0) with bulge 1 the sagitta is 1, the middle (1, -1), the radius 1 and the centre (1,
// 0). A bulge of 0 leaves Centre and Radius untouched, so the caller handles straight segments
// first.
void BulgeArcCentre(const TPoint3D& p1, const TPoint3D& p2, TPoint3D& centre, double& radius, double bulge) {
  if (bulge == 0.0) return;
  const double chord = Distance3D(p1, p2);
  const double sagitta = chord * bulge / 2.0;
  const TPoint3D mid = MidPoint3D(p1, p2);
  double alpha = AngleAtPoint({p1.X + chord, p1.Y, p1.Z}, p2, p1);
  // AngleAtPoint has no sign; a chord that does not rise is measured the other way round.
  if (!(p2.Y > p1.Y)) alpha = 360.0 - alpha;
  const double normal = alpha + 90.0;  // left of P1 -> P2
  // The arc's middle point lies on the right for a positive bulge, on the left
  // for a negative one; the centre lies one radius from it towards the chord.
  const TPoint3D middle = PolarPointDeg(mid, -sagitta, normal);
  radius = CircumRadius(p1, p2, middle);
  centre = PolarPointDeg(middle, bulge > 0.0 ? radius : -radius, normal);
}

// Angles of A and B seen from the centre, in radians, for the counter-clockwise arc from A to B.
// Points below the centre are mirrored into the lower half turn. For centre (1, 0), A (0, 0) and B
// (2, 0) the start is pi and the end 0, raised to 2 pi, so the arc passes below.
void ArcAnglesFromPoints(const TPoint3D& centre, const TPoint3D& a, const TPoint3D& b, double& startAngle,
                         double& endAngle) {
  const TPoint3D reference{centre.X + Distance3D(a, b), centre.Y, centre.Z};
  startAngle = AngleAtPoint(reference, a, centre) * kDegToRad;
  if (a.Y < centre.Y) startAngle = kTwoPi - startAngle;
  endAngle = AngleAtPoint(reference, b, centre) * kDegToRad;
  if (b.Y < centre.Y) endAngle = kTwoPi - endAngle;
  if (endAngle < startAngle) endAngle += kTwoPi;
}

namespace {

// Appends the segment from `from` to `to`: its end point, or the points of its arc.
void AppendSegment(TPoint3DList& out, const TPoint3D& from, const TPoint3D& to, double bulge) {
  // A straight segment adds only its end, as `from` is already in the list. An arc adds both ends,
  // so its first point repeats `from` up to rounding.
  if (bulge == 0.0) {
    out.Add(to);
    return;
  }
  TPoint3D centre;
  double radius = 0.0;
  BulgeArcCentre(from, to, centre, radius, bulge);
  double start = 0.0;
  double end = 0.0;
  if (bulge > 0.0) {
    ArcAnglesFromPoints(centre, from, to, start, end);
    const auto arc = ArcPointsAround(centre, radius, start, end);
    out.AddList(*arc);
  } else {
    // A clockwise arc: computed counter-clockwise from `to` and appended backwards.
    ArcAnglesFromPoints(centre, to, from, start, end);
    const auto arc = ArcPointsAround(centre, radius, start, end);
    for (std::int32_t i = arc->Count() - 1; i >= 0; --i) out.Add(arc->Items()[i]);
  }
}

}  // namespace

// Starts with the first vertex and lets each segment continue from the point before it. An empty
// vertex list gives an empty result, never null.
std::unique_ptr<TPoint3DList> BulgePolylineToPoints(const TPointList& vertices, const TBulgelist& bulges,
                                                    std::int32_t flags) {
  auto out = std::make_unique<TPoint3DList>();
  if (vertices.empty()) return out;
  // A bulge list shorter than the vertices leaves the remaining segments straight.
  const auto bulgeAt = [&bulges](std::size_t i) { return i < bulges.size() ? bulges[i] : 0.0; };
  out->Add(vertices[0]);
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
    AppendSegment(*out, vertices[i], vertices[i + 1], bulgeAt(i));
  // Bit 1 closes the outline, and the closing segment uses the bulge of the last vertex. Four
  // straight vertices then give five points, the last equal to the first.
  if (flags & 1) {
    const std::size_t last = vertices.size() - 1;
    AppendSegment(*out, vertices[last], vertices[0], bulgeAt(last));
  }
  return out;
}

// ---- Tests of picking and selection -------------------------------------------------

bool PointInRectOf(const TScreenPoint& p, const TScreenPoint& c1, const TScreenPoint& c2) {
  // The corners may come in any order, and all four edges belong to the box.
  TScreenPoint lo;
  TScreenPoint hi;
  MinMaxIntPoint(c1, c2, lo, hi);
  return p.X >= lo.X && p.X <= hi.X && p.Y >= lo.Y && p.Y <= hi.Y;
}

bool PointInRect2D(const TPointXY& p, const TRect2D& r) {
  return r.Min.X <= p.X && p.X <= r.Max.X && r.Min.Y <= p.Y && p.Y <= r.Max.Y;
}

bool SegmentInRect(const TScreenPoint& p1, const TScreenPoint& p2, const TScreenPoint& topLeft,
                   const TScreenPoint& bottomRight) {
  // Here the right and bottom edges are outside, unlike in PointInRectOf. The corners are not
  // sorted: given the wrong way round, the box contains nothing.
  const auto inside = [&](const TScreenPoint& p) {
    return p.X >= topLeft.X && p.X < bottomRight.X && p.Y >= topLeft.Y && p.Y < bottomRight.Y;
  };
  return inside(p1) && inside(p2);
}

bool SegmentCrossesRect(const TScreenPoint& p1, const TScreenPoint& p2, const TScreenPoint& c1,
                        const TScreenPoint& c2) {
  TScreenPoint lo;
  TScreenPoint hi;
  MinMaxIntPoint(c1, c2, lo, hi);
  // The pixel coordinates are widened to double, so differences between far-apart points cannot
  // overflow.
  if (LineMeetsBoxEdges(p1.X, p1.Y, p2.X, p2.Y, lo.X, lo.Y, hi.X, hi.Y)) return true;
  // A segment of one pixel counts when it lies in the box.
  if (p1 == p2) return PointInRectOf(p1, lo, hi);
  return false;
}

bool SegmentCrossesBox(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& c1, const TPoint3D& c2,
                       bool enabled) {
  if (!enabled) return false;
  // Corners may be given in any order; Z is ignored throughout.
  const auto [minX, maxX] = Sorted(c1.X, c2.X);
  const auto [minY, maxY] = Sorted(c1.Y, c2.Y);
  return LineMeetsBoxEdges(p1.X, p1.Y, p2.X, p2.Y, minX, minY, maxX, maxY);
}

// Counts the edges crossed by a ray from P towards positive X; an odd number means inside. For the
// square (0, 0) to (2, 2) and P (1, 1) only the right edge is crossed. An empty polygon never
// enters the loop, so the wrapped value of j is not used.
bool PointInPolygon(const TPoint3D& p, const TPointList& polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const TPoint3D& vi = polygon[i];
    const TPoint3D& vj = polygon[j];
    const double l = (p.Y - vi.Y) * (vj.X - vi.X);
    const double r = (p.X - vi.X) * (vj.Y - vi.Y);
    // Each edge includes its lower end but not its upper one, so a ray through a vertex is not
    // counted twice and horizontal edges drop out. Multiplying instead of dividing reverses the
    // comparison for falling edges.
    if ((vi.Y <= p.Y && p.Y < vj.Y && r < l) || (vj.Y <= p.Y && p.Y < vi.Y && r > l)) inside = !inside;
  }
  return inside;
}

bool PointLeftOfLine(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  if (p.Z != 0.0 || a.Z != 0.0 || b.Z != 0.0) return false;
  // The vector from the foot to P is perpendicular to the line, so the sign of the cross product
  // tells the side. For A (0, 0), B (1, 0) and P (0, 1) it is 1, hence left. When A and B coincide
  // the foot is P, the product 0 and the answer false.
  const TPoint3D foot = PerpendicularFoot(p, a, b);
  return CrossProduct(SubPoint3D(b, a), SubPoint3D(p, foot)).Z > 0.0;
}

}  // namespace cad
