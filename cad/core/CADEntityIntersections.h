#pragma once
// Where two entities meet, in world coordinates: the entity routines read
// copies of the entities' geometry, bring both into one coordinate system
// (object coordinates of faces and polylines into world coordinates, the
// placement of a block definition applied) and run the line, circle, arc and
// bulge primitives of cad/geom over their segments and edges. The entities'
// GetIntersections pick the routine by the other entity's class; the snap
// search offers the points found.
//
// Entity routines that name no bounded flag use bounded segments and edges.
// They return true when the list holds a point afterwards, except
// IntersectLineCircle, IntersectLineEllipse, IntersectLine3DFace,
// IntersectArc3DFace and IntersectEllipse3DFace (true when they appended one).

#include <vector>

#include "cad/geom/CADIntersections.h"

namespace cad {

class TCAD_Entity;
class TLine_;
class TCircle_;
class TArc_;
class TEllipse_;
class T3DFace_;
class TLWPolyline_;
class TPolyline_;

// One segment of a polyline, prepared: straight between A and B (world), or
// a bulge arc with its centre, radius and chord ends in the polyline's OCS.
struct TPolySegment {
  TPoint3D A;
  TPoint3D B;
  bool Bulged = false;
  TPoint3D Centre;
  double Radius = 0.0;
  TPoint3D Vi;
  TPoint3D Vi1;
  bool Positive = false;
};

struct TPolySegments {
  TPoint3D Extrusion{0, 0, 1};
  std::vector<TPolySegment> Segments;
};

// Segments of a polyline given by its vertex locations in its OCS (Z already
// the elevation), bulges (empty: all straight), closed flag and extrusion;
// Placement (none: not in a block definition) maps them like an entity of a
// block definition.
TPolySegments PolylineSegments(const TPointList& vertices, const std::vector<double>& bulges, bool closed,
                               const TPoint3D& extrusion, const TCAD_Entity& owner);

bool IntersectLineLine(TLine_& a, TLine_& b, TPoint3D& point, bool bounded);
bool IntersectLineCircle(TLine_& line, TCircle_& circle, TPointList& list, bool bounded);
bool IntersectLineArc(TLine_& line, TArc_& arc, TPointList& list, bool bounded);
bool IntersectLineEllipse(TLine_& line, TEllipse_& ellipse, TPointList& list, bool bounded);
bool IntersectLine3DFace(TLine_& line, T3DFace_& face, TPointList& list, bool bounded);
bool IntersectLineLWPolyline(TLine_& line, TLWPolyline_& polyline, TPointList& list, bool bounded);
bool IntersectArcArc(TArc_& a, TArc_& b, TPointList& list);
// Two circles, and a circle with an arc, placed like the other routines'
// entities (the primitives alone take the centres as stored).
bool IntersectCircleWithCircle(TCircle_& a, TCircle_& b, TPointList& list);
bool IntersectCircleWithArc(TCircle_& circle, TArc_& arc, TPointList& list);
bool IntersectArc3DFace(TArc_& arc, T3DFace_& face, TPointList& list);
bool IntersectCircleLWPolyline(TCircle_& circle, TLWPolyline_& polyline, TPointList& list);
bool IntersectCircle3DFace(TCircle_& circle, T3DFace_& face, TPointList& list);
bool Intersect3DFace3DFace(T3DFace_& a, T3DFace_& b, TPointList& list);
bool Intersect3DFaceLWPolyline(T3DFace_& face, TLWPolyline_& polyline, TPointList& list);
bool IntersectLWPolylineLWPolyline(TLWPolyline_& a, TLWPolyline_& b, TPointList& list);
bool IntersectEllipse3DFace(TEllipse_& ellipse, T3DFace_& face, TPointList& list);
bool IntersectLinePolyline(TLine_& line, TPolyline_& polyline, TPointList& list, bool bounded);
bool IntersectArcPolyline(TArc_& arc, TPolyline_& polyline, TPointList& list);
bool IntersectCirclePolyline(TCircle_& circle, TPolyline_& polyline, TPointList& list);
bool Intersect3DFacePolyline(T3DFace_& face, TPolyline_& polyline, TPointList& list);
bool IntersectPolylinePolyline(TPolyline_& a, TPolyline_& b, TPointList& list);
bool IntersectEllipsePolyline(TEllipse_& ellipse, TPolyline_& polyline, TPointList& list);

// The same over prepared polyline segments, for every kind of polyline.
bool IntersectLineSegments(TLine_& line, const TPolySegments& polyline, TPointList& list, bool bounded);
bool IntersectCircleSegments(TCircle_& circle, const TPolySegments& polyline, TPointList& list);
bool IntersectArcSegments(TArc_& arc, const TPolySegments& polyline, TPointList& list);
bool Intersect3DFaceSegments(T3DFace_& face, const TPolySegments& polyline, TPointList& list);
bool IntersectSegmentsSegments(const TPolySegments& a, const TPolySegments& b, TPointList& list);
// Bulges are not applied: every segment is taken straight and unbounded.
bool IntersectEllipseSegments(TEllipse_& ellipse, const TPolySegments& polyline, TPointList& list);

}  // namespace cad
