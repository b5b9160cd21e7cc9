#pragma once
// Point and vector geometry of the CAD library: the value types, and the free
// functions that every drawing, picking and selection routine computes with.
//
// Angles are radians unless a name ends in Deg or the comment says degrees;
// directions in the plane count counter-clockwise from the positive X axis.
// All functions are stateless and safe to call from any thread that owns its
// arguments.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class TPoint3DList;

// A point or a vector in drawing units.
struct TPoint3D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

// A point in the plane.
struct TPointXY {
  double X = 0.0;
  double Y = 0.0;
  friend bool operator==(const TPointXY&, const TPointXY&) = default;
};

// A pixel position in a view.
struct TScreenPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// A weighted control point of a rational curve.
struct TPoint4D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  double W = 0.0;
  friend bool operator==(const TPoint4D&, const TPoint4D&) = default;
};

// An axis-parallel rectangle in the plane, given by its minimum and maximum corner.
struct TRect2D {
  TPointXY Min;
  TPointXY Max;
};

// Vertex numbers of one mesh face.
struct TFace {
  std::int32_t V[4] = {0, 0, 0, 0};
  friend bool operator==(const TFace&, const TFace&) = default;
};

using TPointList = std::vector<TPoint3D>;
using TPointxyList = std::vector<TScreenPoint>;
using TPointList4D = std::vector<TPoint4D>;
using TFaceList = std::vector<TFace>;
// Bulge of the polyline segment that starts at the vertex of the same index.
using TBulgelist = std::vector<double>;
using TDoubleArray = std::vector<double>;

// One line family of a hatch pattern. Copying copies the dash lengths.
struct THatchpatterndata {
  double Angle = 0.0;  // radians
  double BaseX = 0.0;  // origin of the family
  double BaseY = 0.0;
  double OffsetX = 0.0;  // displacement from one line of the family to the next
  double OffsetY = 0.0;
  std::int16_t DashCount = 0;
  TDoubleArray Dashes;  // dash and gap lengths
};

inline constexpr TPoint3D Origin3D{0.0, 0.0, 0.0};
inline constexpr TPoint3D XAxis3D{1.0, 0.0, 0.0};
inline constexpr TPoint3D YAxis3D{0.0, 1.0, 0.0};
inline constexpr TPoint3D ZAxis3D{0.0, 0.0, 1.0};

// ---- Making, copying and combining ------------------------------------------

TPoint3D Point3D(double x, double y, double z);
TScreenPoint IntPoint(std::int32_t x, std::int32_t y);
TPointXY PointXY(double x, double y);
TPoint4D Point4D(const TPoint3D& p, double w);
void CopyPoint3D(const TPoint3D& source, TPoint3D& dest);
void AssignPoint3D(const TPoint3D& source, TPoint3D& dest);
void SwapPoint3D(TPoint3D& a, TPoint3D& b);
void SwapInt(std::int32_t& a, std::int32_t& b);
TPoint3D AddPoint3D(const TPoint3D& a, const TPoint3D& b);
TPoint3D SubPoint3D(const TPoint3D& a, const TPoint3D& b);
TPointXY SubPointXY(const TPointXY& a, const TPointXY& b);
TScreenPoint SubIntPoint(const TScreenPoint& a, const TScreenPoint& b);
TPoint3D ScalePoint3D(const TPoint3D& v, double factor);
TPoint3D ScaleVector(const TPoint3D& v, double factor);
TPoint3D NegateVector(const TPoint3D& v);
TPoint3D MidPoint3D(const TPoint3D& a, const TPoint3D& b);
// v / |v|. A null vector yields a vector of non-finite components.
TPoint3D NormalizeVector(const TPoint3D& v);
double DotProduct(const TPoint3D& a, const TPoint3D& b);
long double DotProductExt(const TPoint3D& a, const TPoint3D& b);
TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b);
double Hypotenuse(double a, double b);
double Length3(double a, double b, double c);
double VectorLength(const TPoint3D& v);
double VectorNorm(const TPoint3D& v);

// ---- Distances ----------------------------------------------------------------

double Distance3D(const TPoint3D& a, const TPoint3D& b);
// Distance of the projections on the XY plane.
double DistanceXY(const TPoint3D& a, const TPoint3D& b);
double Distance2D(const TPointXY& a, const TPointXY& b);
// Squared pixel distance, without the root.
double SqrDistanceInt(const TScreenPoint& a, const TScreenPoint& b);
// Distance of P from the line through A and B; 0 when A and B coincide.
double DistancePointLine(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b);

// ---- Comparisons and extents ----------------------------------------------------

// Each coordinate within tolerance (inclusive); a tolerance of 0 stands for 1e-16.
bool SamePoint3D(const TPoint3D& a, const TPoint3D& b, double tolerance);
bool SamePointXY(const TPointXY& a, const TPointXY& b);
void MaxPoint3D(TPoint3D& acc, const TPoint3D& p);
void MinPoint3D(TPoint3D& acc, const TPoint3D& p);
void MinMaxPoint3D(const TPoint3D& a, const TPoint3D& b, TPoint3D& min, TPoint3D& max);
void MaxIntPoint(TScreenPoint& acc, const TScreenPoint& p);
void MinIntPoint(TScreenPoint& acc, const TScreenPoint& p);
void MinMaxIntPoint(const TScreenPoint& a, const TScreenPoint& b, TScreenPoint& topLeft,
                    TScreenPoint& bottomRight);

// ---- Angles, polar points and perpendiculars ------------------------------------

// Reduces an angle into 0 ... 2 pi, both ends included.
double NormalizeAngle(double angle);
// Unsigned angle at C between the rays C->A and C->B, degrees 0 ... 180.
double AngleAtPoint(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c);
// Direction of V in degrees, 0 <= angle < 360. The cosine is taken against the
// length in space: callers wanting the plane direction set Z to 0 first.
double VectorAngleXY(const TPoint3D& v);
TPoint3D PolarPointDeg(const TPoint3D& p, double distance, double angleDeg);
TPoint3D PolarPointRad(const TPoint3D& p, double distance, double angleRad);
// P turned about Centre in the XY plane; the result has Centre's Z.
TPoint3D RotatePointAround(const TPoint3D& centre, const TPoint3D& p, double angleDeg);
// Foot of the perpendicular from P on the line A-B; P when A and B coincide.
TPoint3D PerpendicularFoot(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b);
// Radius of the circle through A, B and C; 0 for collinear points with C outside A-B.
double CircumRadius(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c);

// ---- Point sequences (XY plane) ---------------------------------------------------

// Arc about the origin; EndAngle below StartAngle wraps once around.
std::unique_ptr<TPoint3DList> ArcPoints(double radius, double startAngle, double endAngle);
std::unique_ptr<TPoint3DList> ArcPointsAt(const TPoint3D& centre, double radius, double startAngle,
                                          double endAngle);
// As ArcPointsAt without normalising the angles: a negative sweep runs clockwise.
std::unique_ptr<TPoint3DList> ArcPointsAround(const TPoint3D& centre, double radius, double startAngle,
                                              double endAngle);
// Ellipse arc about the origin; parameter 0 lies at the end of the major axis.
void EllipseArcPoints(const TPoint3D& majorAxis, TPointList& points, double ratio, double startParam,
                      double endParam);
void EllipseArcPointsAt(const TPoint3D& centre, const TPoint3D& majorAxis, TPointList& points, double ratio,
                        double startParam, double endParam);
// Count + 1 points of a regular polygon, the last repeating the first; empty for Count 0.
void CirclePolygon(std::uint8_t count, TPointList& points, double radius);
void CirclePolygonAt(const TPoint3D& centre, std::uint8_t count, TPointList& points, double radius);
// Centre and radius of a bulged segment's arc; nothing is written for bulge 0.
void BulgeArcCentre(const TPoint3D& p1, const TPoint3D& p2, TPoint3D& centre, double& radius, double bulge);
// Directions of A and B seen from Centre, radians 0 ... 2 pi, EndAngle >= StartAngle.
void ArcAnglesFromPoints(const TPoint3D& centre, const TPoint3D& a, const TPoint3D& b, double& startAngle,
                         double& endAngle);
// The polyline with its arcs resolved into points; flag bit 1 closes it.
std::unique_ptr<TPoint3DList> BulgePolylineToPoints(const TPointList& vertices, const TBulgelist& bulges,
                                                    std::int32_t flags);

// ---- Tests of picking and selection -------------------------------------------------

bool PointInRectOf(const TScreenPoint& p, const TScreenPoint& c1, const TScreenPoint& c2);
bool PointInRect2D(const TPointXY& p, const TRect2D& r);
// Both ends in the window, left and top edges in, right and bottom edges out.
bool SegmentInRect(const TScreenPoint& p1, const TScreenPoint& p2, const TScreenPoint& topLeft,
                   const TScreenPoint& bottomRight);
// The segment touches or crosses the box spanned by C1 and C2 (crossing selection).
bool SegmentCrossesRect(const TScreenPoint& p1, const TScreenPoint& p2, const TScreenPoint& c1,
                        const TScreenPoint& c2);
bool SegmentCrossesBox(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& c1, const TPoint3D& c2,
                       bool enabled);
// Crossing rule on X and Y; an empty polygon contains nothing.
bool PointInPolygon(const TPoint3D& p, const TPointList& polygon);
// All three points have Z exactly 0 and P lies strictly left of A->B.
bool PointLeftOfLine(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b);

}  // namespace cad
