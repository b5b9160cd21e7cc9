// Where entities meet: the entity routines over polyline segments and face
// edges, the ellipse taken onto a circle, the placement of a block
// definition, and each class's choice of routine by the other entity's class.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "cad/core/CADCircle.h"
#include "cad/core/CADEllipse.h"
#include "cad/core/CADEntityIntersections.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADPolyline.h"
#include "cad/core/tests/EntityFixture.h"
#include "cad/geom/CADUtilitiesGL.h"

namespace cad {
namespace {

// Builds pairs of entities, asks one for its intersections with the other and compares the points
// found as rounded text. The fixture's helpers put the entities into the current list or create
// them through it, Meet runs the query and Text formats the result. The expected strings therefore
// fix the order of the points and any repeats, not just the positions. Where a line or straight
// segment crosses a curve twice, the point further along the line's direction comes first. Points
// from an outline follow the order of its segments, with the closing side last.
constexpr double kPi = std::numbers::pi;

// Rounding to five decimals hides floating-point noise, and adding 0.0 turns a negative zero into
// a plain one: -1e-17 would otherwise print as -0 and fail the comparison. The stream keeps its
// default six significant digits, so 12.34567 would show as 12.3457. Points are neither sorted nor
// merged.
std::string Text(const TPointList& points) {
  std::ostringstream s;
  auto r = [](double v) { return std::round(v * 1e5) / 1e5 + 0.0; };
  for (std::size_t i = 0; i < points.size(); ++i)
    s << (i > 0 ? " " : "") << '(' << r(points[i].X) << ',' << r(points[i].Y) << ',' << r(points[i].Z) << ')';
  return s.str();
}

class IntersectionTest : public EntityTest {
 protected:
  TLine_* Line(const TPoint3D& a, const TPoint3D& b) {
    return CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, a, b);
  }
  TLWPolyline_* Polyline(const TPointList& vertices, const TBulgelist& bulges, bool closed) {
    return CurrentEntities().AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0, vertices, bulges, closed ? 1 : 0, 0.0, 0.0);
  }
  TCircle_* Circle(const TPoint3D& centre, double radius) {
    return CurrentEntities().AddCircle(1, false, 1.0, ZAxis3D, 0.0, 0.0, centre, radius);
  }
  // There is no adder call here: an entity is created by kind and takes its values from a
  // temporary source. Angles are in radians, so 0 to kPi / 2 is the quarter in the positive X and
  // Y directions.
  TArc_* Arc(const TPoint3D& centre, double radius, double start, double end) {
    auto* arc = dynamic_cast<TArc_*>(CurrentEntities().CreateEntity(kEntityArc));
    TArc_ source(TEntityBaseValues{}, start, end, centre, radius, nullptr, kEntityArc, "");
    arc->AssignEntity(&source);
    return arc;
  }
  // The major axis is a vector relative to the centre, not an end point, and the ratio scales it
  // to the other half axis. The parameters 0 to 2 * kPi make the ellipse complete.
  TEllipse_* Ellipse(const TPoint3D& centre, const TPoint3D& major, double ratio) {
    auto* e = dynamic_cast<TEllipse_*>(CurrentEntities().CreateEntity(kEntityEllipse));
    TEllipse_ source(TEntityBaseValues{}, 0, 2 * kPi, centre, major, ratio, nullptr, kEntityEllipse, "");
    e->AssignEntity(&source);
    return e;
  }
  // Corners run anticlockwise from the lower left, so results against a square come in the order
  // bottom, right, top, left.
  TSolid_* Square(double x0, double y0, double size) {
    return CurrentEntities().AddSolid(1, false, 1.0, {x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0},
                                      {x0, y0 + size, 0}, ZAxis3D, 0.0);
  }
  // The first entity is the one asked, so swapping the arguments tests the other class's choice of
  // routine and may change the order of points. The return value must be true exactly when points
  // were found; that check does not stop the test, so the text is still compared.
  std::string Meet(TCAD_Entity& a, TCAD_Entity& b) {
    TPointList points;
    const bool found = a.GetIntersections(b, points);
    EXPECT_EQ(!points.empty(), found);
    return Text(points);
  }
};

TEST_F(IntersectionTest, ALineCrossesAClosedSquareOnceOnEachSideAndTwiceAtACorner) {
  const TPointList square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  TLWPolyline_* straight = Polyline(square, {}, true);
  TLWPolyline_* zeros = Polyline(square, {0, 0, 0, 0}, true);
  TLWPolyline_* open = Polyline(square, {}, false);
  struct Case {
    TPoint3D a, b;
    const char* closed;
    const char* open;
  };
  const Case cases[] = {
      {{-5, 5, 0}, {15, 5, 0}, "(10,5,0) (0,5,0)", "(10,5,0)"},
      {{-5, 15, 0}, {5, 5, 0}, "(0,10,0) (0,10,0)", "(0,10,0)"},
      {{2, 2, 0}, {8, 8, 0}, "", ""},
  };
  for (const Case& c : cases) {
    TLine_* line = Line(c.a, c.b);
    EXPECT_EQ(c.closed, Meet(*line, *straight));
    EXPECT_EQ(c.closed, Meet(*line, *zeros)) << "an empty bulge list is all straight";
    EXPECT_EQ(c.closed, Meet(*straight, *line)) << "the polyline asks the same routine";
    EXPECT_EQ(c.open, Meet(*line, *open)) << "without the closing side";
  }
}

TEST_F(IntersectionTest, BulgedSegmentsMeetAsArcs) {
  // From (0,0) to (10,0) with bulge 1: the lower half of the circle of radius 5 around (5,0).
  TLWPolyline_* half = Polyline({{0, 0, 0}, {10, 0, 0}}, {1, 0}, false);
  // The full circle would also give (5,5), but that point is on the half the arc does not cover.
  EXPECT_EQ("(5,-5,0)", Meet(*Line({5, -10, 0}, {5, 10, 0}), *half));
  EXPECT_EQ("(10,0,0) (0,0,0)", Meet(*Line({-5, 0, 0}, {15, 0, 0}), *half)) << "both ends of the chord";
  // A circle of radius 5 around (5,-5) meets the half circle where both circles cross.
  EXPECT_EQ("(9.33013,-2.5,0) (0.66987,-2.5,0)", Meet(*Circle({5, -5, 0}, 5), *half));
  // This segment runs 3 below the centre (5,0), so it meets the arc at 5 + 4 and 5 - 4, from
  // sqrt(25 - 9) = 4.
  TLWPolyline_* other = Polyline({{0, -3, 0}, {10, -3, 0}}, {}, false);
  EXPECT_EQ("(9,-3,0) (1,-3,0)", Meet(*other, *half));
  TLWPolyline_* upper = Polyline({{10, -5, 0}, {0, -5, 0}}, {1, 0}, false);  // around (5,-5), upper half
  // These are the two points the full circle gave above, in reverse order: y = -2.5 lies on the
  // upper half of one circle and the lower half of the other.
  EXPECT_EQ("(0.66987,-2.5,0) (9.33013,-2.5,0)", Meet(*upper, *half));
}

TEST_F(IntersectionTest, CirclesArcsAndFacesChooseTheirRoutineByTheOthersClass) {
  TCircle_* big = Circle({0, 0, 0}, 3);
  TCircle_* small = Circle({5, 0, 0}, 2);
  EXPECT_EQ("(3,0,0)", Meet(*big, *small)) << "touching: 3 from the first centre";
  EXPECT_EQ("(0,3,0) (0,3,0)", Meet(*Line({-5, 3, 0}, {5, 3, 0}), *big)) << "a tangent gives its point twice";
  EXPECT_EQ("(0,3,0) (0,3,0)", Meet(*big, *Line({-5, 3, 0}, {5, 3, 0})));

  TArc_* quarter = Arc({0, 0, 0}, 3, 0, kPi / 2);
  TLine_* diagonal = Line({-5, -5, 0}, {5, 5, 0});
  // Each coordinate is 3 / sqrt 2 = 2.12132. The opposite crossing at 225 degrees falls outside
  // the quarter and is dropped.
  EXPECT_EQ("(2.12132,2.12132,0)", Meet(*diagonal, *quarter));
  EXPECT_EQ("(2.12132,2.12132,0)", Meet(*quarter, *diagonal));
  // Geometrically the segment y = 1 would cross the quarter at x = sqrt 8, so the empty result
  // comes from the choice by class.
  EXPECT_EQ("", Meet(*quarter, *Polyline({{-5, 1, 0}, {5, 1, 0}}, {}, false))) << "arcs do not meet these";

  TSolid_* square = Square(-1, -1, 2);  // edges at x, y = +-1
  EXPECT_EQ("(1,0,0) (-1,0,0)", Meet(*Line({-5, 0, 0}, {5, 0, 0}), *square));
  EXPECT_EQ("(1,0,0) (-1,0,0)", Meet(*square, *Line({-5, 0, 0}, {5, 0, 0})));
  // The unit-diagonal square met by the circle of radius sqrt 2 at its corners, each from two edges.
  TCircle_* corners = Circle({0, 0, 0}, std::sqrt(2.0));
  EXPECT_EQ(8u, [&] {
    TPointList p;
    corners->GetIntersections(*square, p);
    return p.size();
  }());
  EXPECT_EQ("(1,0,0) (0,1,0)", Meet(*square, *Square(0, 0, 3))) << "right edge with bottom, top edge with left";
}

TEST_F(IntersectionTest, TheEllipseIsMappedOntoACircle) {
  struct Case {
    const char* what;
    TPoint3D major;
    double ratio;
    TPoint3D a, b;
    const char* expected;
  };
  const Case cases[] = {
      {"major along X, half as high", {10, 0, 0}, 0.5, {0, -20, 0}, {0, 20, 0}, "(0,5,0) (0,-5,0)"},
      {"the same across", {10, 0, 0}, 0.5, {-20, 0, 0}, {20, 0, 0}, "(10,0,0) (-10,0,0)"},
      {"major along Y", {0, 10, 0}, 0.5, {0, -20, 0}, {0, 20, 0}, "(0,10,0) (0,-10,0)"},
      {"a ratio above 1 is the minor axis stretched", {10, 0, 0}, 2.0, {0, -30, 0}, {0, 30, 0}, "(0,20,0) (0,-20,0)"},
      {"bounded line ending inside", {10, 0, 0}, 0.5, {0, 0, 0}, {0, 20, 0}, "(0,5,0)"},
      {"a flat ellipse has no circle", {10, 0, 0}, 0.0, {0, -20, 0}, {0, 20, 0}, ""},
  };
  for (const Case& c : cases) {
    TEllipse_* e = Ellipse({3, 4, 0}, c.major, c.ratio);
    // Line and ellipse are both shifted by (3,4), so a routine that ignored the centre would fail;
    // the points are shifted back before the comparison.
    TLine_* line = Line(AddPoint3D(c.a, {3, 4, 0}), AddPoint3D(c.b, {3, 4, 0}));
    TPointList points;
    line->GetIntersections(*e, points);
    for (TPoint3D& p : points) p = SubPoint3D(p, {3, 4, 0});
    EXPECT_EQ(c.expected, Text(points)) << c.what;
  }
  TEllipse_* e = Ellipse({0, 0, 0}, {10, 0, 0}, 0.5);
  // The face's edges y = -2.5, x = 0, y = 2.5, x = -5 are taken as whole lines.
  EXPECT_EQ(
      "(8.66025,-2.5,0) (-8.66025,-2.5,0) (0,5,0) (0,-5,0) (-8.66025,2.5,0) (8.66025,2.5,0) (-5,-4.33013,0) "
      "(-5,4.33013,0)",
      Meet(*e, *Square(-5, -2.5, 5)));
  // A radius of 7 lies between the half axes 5 and 10, so the curves do cross; the result is empty
  // by class, not by geometry.
  EXPECT_EQ("", Meet(*e, *Circle({0, 0, 0}, 7))) << "ellipses meet no circles";
}

TEST_F(IntersectionTest, EntitiesOfABlockDefinitionArePlacedByItsTransform) {
  TCAD_EntityList block(&doc, kListBlockDefinition);
  // The block's line is at x = 0 in its own coordinates and at x = 100 once placed. Without the
  // transform it would miss the crossing line, which spans 90 to 110.
  block.SetTransform(TranslationMatrix({100, 0, 0}));
  TLine_* inBlock = block.AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, -5, 0}, {0, 5, 0});
  TLine_* crossing = Line({90, 0, 0}, {110, 0, 0});
  EXPECT_EQ("(100,0,0)", Meet(*crossing, *inBlock));
  TLWPolyline_* placed = block.AddLWPolyline(1, false, 1.0, ZAxis3D, 0.0, {{-5, 2, 0}, {5, 2, 0}}, {}, 0, 0.0, 0.0);
  EXPECT_EQ("(100,2,0)", Meet(*Line({100, -10, 0}, {100, 10, 0}), *placed));
}

TEST_F(IntersectionTest, PolylinesOfVertexRecordsMeetByTheirVerticesAndBulges) {
  auto polyline = [this](const TPointList& points, const TBulgelist& bulges, bool closed) {
    TVertexList vertices;
    for (std::size_t i = 0; i < points.size(); ++i) {
      TDQVertex* v = vertices.AddVertex();
      v->Point = points[i];
      // Every vertex record carries its own bulge, so a list shorter than the points is filled up
      // with 0, meaning straight.
      v->Bulge = i < bulges.size() ? bulges[i] : 0.0;
    }
    auto* p = dynamic_cast<TPolyline_*>(CurrentEntities().CreateEntity(kEntityPolyline));
    TPolyline_ source(TEntityBaseValues{}, {}, vertices, 0, 0, closed ? 1 : 0, nullptr, kEntityPolyline, "");
    p->AssignEntity(&source);
    return p;
  };
  TPolyline_* square = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true);
  TLine_* across = Line({-5, 5, 0}, {15, 5, 0});
  EXPECT_EQ("(10,5,0) (0,5,0)", Meet(*across, *square));
  EXPECT_EQ("(10,5,0) (0,5,0)", Meet(*square, *across));
  TPolyline_* half = polyline({{0, 0, 0}, {10, 0, 0}}, {1, 0}, false);  // the lower half circle around (5,0)
  EXPECT_EQ("(5,-5,0)", Meet(*Line({5, -10, 0}, {5, 10, 0}), *half));
  EXPECT_EQ("(10,0,0) (10,0,0)", Meet(*square, *polyline({{10, -5, 0}, {10, 5, 0}}, {}, false)))
      << "crossing the bottom side at the corner, and collinear with the right side from its start";
  EXPECT_EQ("(9,-3,0) (1,-3,0)", Meet(*polyline({{0, -3, 0}, {10, -3, 0}}, {}, false), *half));
  EXPECT_EQ("(8,0,0) (2,0,0)", Meet(*Circle({5, 0, 0}, 3), *square)) << "the circle meets the bottom side";
  EXPECT_EQ("(3,0,0) (0,3,0)", Meet(*Arc({0, 0, 0}, 3, 0, kPi / 2), *square)) << "the quarter arc ends on two sides";
  TEllipse_* e = Ellipse({5, 5, 0}, {10, 0, 0}, 0.5);
  // The segment ends at y = 1, yet (5,10) is reported as well.
  EXPECT_EQ("(5,10,0) (5,0,0)", Meet(*e, *polyline({{5, 0, 0}, {5, 1, 0}}, {}, false)))
      << "segments count as whole lines for ellipses";
}

}  // namespace
}  // namespace cad
