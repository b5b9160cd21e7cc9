#pragma once
// Where two pieces of geometry meet: lines, planes, circles, arcs and the
// bulged segments of polylines. Circles and arcs are given by their centre in
// the object coordinate system (OCS) of their extrusion, their radius and, for
// arcs, start and end angle in radians (counter-clockwise). A bulged segment
// is the circle of its bulge centre and radius, cut by the chord from Vi to
// Vi+1 (vertex locations in the OCS of the polyline's extrusion). Points are
// appended to the caller's list in world coordinates; a tangent or a crossing
// at a shared vertex may give the same point twice.
//
// With Bounded a line given by two points (or a point and a direction) is the
// segment between them, otherwise the infinite line through them. The
// tolerances are fixed per test; drawings and the snap search depend on them.

#include "cad/geom/CADUtilities.h"

namespace cad {

// S on the first line and T on the second; Point lies on the first line.
// Skew lines count as meeting when their closest distance d has d^8 <= 1e-5;
// parallel lines only when collinear (then Point is the foot of Q1).
bool LineLineParameters(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& q1, const TPoint3D& q2,
                        TPoint3D& point, double& s, double& t, bool bounded);
bool LineLineIntersection(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& q1, const TPoint3D& q2,
                          TPoint3D& point, bool bounded);
// The line P0 + t D with the plane Z = Height; bounded: t (along the unit direction) in -1e-5 ... 1.00001.
bool LinePlaneIntersection(const TPoint3D& p0, const TPoint3D& d, TPoint3D& point, double height, bool bounded);
// True when a point was appended.
bool LineCircleIntersection(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& centre, const TPoint3D& extrusion,
                            double radius, TPointList& list, bool bounded);
// The circle's points on the arc; true when List holds a point afterwards.
bool LineArcIntersection(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& centre, const TPoint3D& extrusion,
                         double radius, double startAngle, double endAngle, TPointList& list, bool bounded);
bool LineBulgeIntersection(const TPoint3D& p0, const TPoint3D& d, const TPoint3D& bulgeCentre,
                           const TPoint3D& extrusion, double bulgeRadius, const TPoint3D& vi, const TPoint3D& vi1,
                           bool positiveBulge, TPointList& list, bool bounded);
// The line where two planes meet; each plane is Z = C.Z in the OCS of its unit normal.
bool PlanePlaneIntersection(const TPoint3D& c1, const TPoint3D& n1, const TPoint3D& c2, const TPoint3D& n2,
                            TPoint3D& point, TPoint3D& direction);
// True when a point was appended.
bool IntersectCircleCircle(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                           const TPoint3D& extrusionB, double radiusA, double radiusB, TPointList& list);
// True when List holds a point afterwards.
bool IntersectCircleArc(const TPoint3D& circleCentre, const TPoint3D& circleExtrusion, const TPoint3D& arcCentre,
                        const TPoint3D& arcExtrusion, double circleRadius, double arcRadius, double arcStart,
                        double arcEnd, TPointList& list);
bool CircleBulgeIntersection(const TPoint3D& circleCentre, const TPoint3D& circleExtrusion,
                             const TPoint3D& bulgeCentre, const TPoint3D& polylineExtrusion, double circleRadius,
                             double bulgeRadius, const TPoint3D& vi, const TPoint3D& vi1, bool positiveBulge,
                             TPointList& list);
// Points on both arcs. When both of two candidates pass, List becomes exactly
// these two; one passing is appended. True when a point was delivered.
bool ArcArcIntersection(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                        const TPoint3D& extrusionB, double radiusA, double radiusB, double startA, double endA,
                        double startB, double endB, TPointList& list);
bool ArcBulgeIntersection(const TPoint3D& arcCentre, const TPoint3D& arcExtrusion, const TPoint3D& bulgeCentre,
                          const TPoint3D& polylineExtrusion, double arcRadius, double bulgeRadius, double arcStart,
                          double arcEnd, const TPoint3D& vi, const TPoint3D& vi1, bool positiveBulge,
                          TPointList& list);
bool BulgeBulgeIntersection(const TPoint3D& centreA, const TPoint3D& extrusionA, const TPoint3D& centreB,
                            const TPoint3D& extrusionB, double radiusA, double radiusB, const TPoint3D& viA,
                            const TPoint3D& vi1A, const TPoint3D& viB, const TPoint3D& vi1B, bool positiveA,
                            bool positiveB, TPointList& list);
// The infinite line through P and Q with every edge of the closed polygon
// (closing edge last); List is emptied first. True when it holds a point.
bool LinePolygonIntersections(const TPoint3D& p, const TPoint3D& q, const TPointList& polygon, TPointList& list);
// The ray from R along V with the infinite line P1-P2; Point lies on that line.
bool RaySegmentIntersection(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& r, const TPoint3D& v,
                            TPoint3D& point);

// Whether X (in the arc's OCS) lies on the arc side of the chord from Ps to Pe.
bool OnArcSideOfChord(const TPoint3D& x, const TPoint3D& ps, const TPoint3D& pe, double tolerance);

}  // namespace cad
