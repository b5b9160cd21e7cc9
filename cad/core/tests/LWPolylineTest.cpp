// Lightweight polylines: outlines of straight and bulged segments, prisms,
// faces and edge lines, extents, pick, window and crossing tests, snap
// points, moves, copies and the adder.

#include <gtest/gtest.h>

#include "cad/core/CADLWPolyline.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Checks lightweight polylines through the calls recorded by the fixture's GL object and through
// direct queries on outline, extents, picking and snapping. Add makes a polyline in the current
// list, and Prism turns one into a closed, filled solid by way of its setters. The outline is the
// shared basis: it holds the vertices, the points of bulged segments and, when closed, the first
// vertex again, so many expected counts are one higher than the number of vertices. Drawing tests
// call BuildList first and then read the recorded primitives.
class LWPolylineTest : public EntityTest {
 protected:
  TLWPolyline_* Add(const TPointList& vertices, std::uint8_t flags, double thickness = 0.0,
                    const TBulgelist& bulges = {}) {
    return CurrentEntities().AddLWPolyline(1, false, 1.0, ZAxis3D, thickness, vertices, bulges, flags, 0.0, 1.0);
  }
  // The building view's prism: closed, both faces filled, side faces.
  TLWPolyline_* Prism(double thickness) {
    // The polyline starts open and flat, so the prism only appears if the setters below bring the
    // outline and faces up to date.
    TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, 0.0);
    p->SetPolylineFlags(kPolylineClosed);
    p->SetFlags(kFillTopFace | kFillBottomFace | kSideFaces);
    p->SetThickness(thickness);
    return p;
  }
};

TEST_F(LWPolylineTest, ClosedOutlineEndsOnTheFirstVertexAndSnapsToVerticesAndMidpoints) {
  TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, kPolylineClosed);
  ASSERT_EQ(4u, p->Outline().size());
  EXPECT_EQ((TPoint3D{0, 0, 0}), p->Outline().back());
  doc.Globals().SetOSMode(kOsnapMidPoint);
  struct Case {
    TScreenPoint cursor;
    TPoint3D expected;
  } cases[] = {{{5, 1}, {5, 0, 0}}, {{9, 5}, {10, 5, 0}}, {{5, 6}, {5, 5, 0}}};
  // The third cursor is next to the closing side from (10,10) back to (0,0), whose midpoint is
  // (5,5), so that side must offer snap points as well. Each cursor gets a fresh result, so an
  // earlier best cannot carry over.
  for (const Case& c : cases) {
    TSnapResult best;
    p->FindSnapPoints(c.cursor, projection, best);
    EXPECT_EQ(c.expected, best.Point) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_EQ(kOsnapMidPoint, best.SnapMode);
  }
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult corner;
  p->FindSnapPoints({9, 9}, projection, corner);
  EXPECT_EQ((TPoint3D{10, 10, 0}), corner.Point);
}

TEST_F(LWPolylineTest, BulgedSegmentsAddArcPointsAndOfferNoMidpoint) {
  // A half circle from (0,0) to (10,0) bulging below, then straight back up.
  TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, 0.0, {1.0, 0.0, 0.0});
  // Three vertices alone would give three points; the rest come from dividing the arc.
  EXPECT_GT(p->Outline().size(), 5u);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(p->GetExtents(max, min));
  // The outline approximates the arc by points, so its lowest one need not be exactly (5,-5), and
  // the comparison allows 0.05.
  EXPECT_NEAR(-5, min.Y, 0.05) << "near the arc's lowest point";
  doc.Globals().SetOSMode(kOsnapMidPoint);
  TSnapResult none;
  p->FindSnapPoints({5, -5}, projection, none);
  EXPECT_EQ(1u, none.Entities.size()) << "the arc passes the pick box";
  EXPECT_EQ((TPoint3D{10, 5, 0}), none.Point) << "only the straight segment offers its midpoint";
  // The window surrounds the arc's lowest point and stays clear of the chord at y = 0, so only the
  // arc itself can cross it.
  EXPECT_TRUE(p->CrossesWindow(projection, {4, -6}, {6, -4}));
}

TEST_F(LWPolylineTest, FlagsSevenWithThicknessDrawAPrism) {
  Prism(3)->BuildList(rci, 0);
  // Side faces from both sides for the three edges, then the bottom face seen
  // from below and above, then the top face from above and below.
  EXPECT_EQ("TessNormal(1,0,0,-1) TessNormal(2,0,0,1) TessNormal(3,0,0,1) TessNormal(4,0,0,-1)", CallsOf({"TessNormal"}));
  const auto drawn = Primitives();
  // Three edges from two sides give strips 0 to 5, the bottom face is drawn as 6 and 7, and the
  // top face as 8 and 9. Each face has four points because the closed outline repeats its first
  // vertex.
  ASSERT_EQ(10u, drawn.size());
  for (int i = 0; i < 6; ++i) EXPECT_EQ("TriangleStrip", drawn[i].Kind);
  EXPECT_EQ("(0,0,0)(10,0,0)(10,10,0)(0,0,0)", drawn[6].Vertices);
  EXPECT_EQ("(0,0,3)(10,0,3)(10,10,3)(0,0,3)", drawn[8].Vertices);
  EXPECT_EQ(0u, gl.Count("Begin(Lines)")) << "no vertical edge lines";
}

TEST_F(LWPolylineTest, WithFillModeOffThePrismIsDrawnAsEdgeLinesAndOutlines) {
  doc.Globals().SetFillMode(0);
  Prism(3)->BuildList(rci, 0);
  // The eight line ends are two for each of the four outline points, so the vertical edge at the
  // first vertex is drawn twice. The strips have five points because drawing the loop adds the
  // first point once more to an outline that already ends on it.
  EXPECT_EQ("Lines:8 LineStrip:5 LineStrip:5", PrimitiveSummary());
  EXPECT_EQ("(0,0,0)(0,0,3)(10,0,0)(10,0,3)(10,10,0)(10,10,3)(0,0,0)(0,0,3)", Primitives()[0].Vertices);
  EXPECT_EQ("(0,0,3)(10,0,3)(10,10,3)(0,0,3)(0,0,3)", Primitives()[2].Vertices);
  EXPECT_EQ(0u, gl.Count("TessBeginPolygon"));
}

TEST_F(LWPolylineTest, FlatAndOpenPolylines) {
  struct Case {
    const char* name;
    std::uint8_t polylineFlags;
    std::int32_t flags;
    double thickness;
    const char* drawn;
  } cases[] = {
      {"open, flat: one strip", 0, 0, 0, "LineStrip:3"},
      {"closed, unfilled: the loop", kPolylineClosed, 0, 0, "LineStrip:5"},
      {"closed, top filled: one face", kPolylineClosed, kFillTopFace, 0, "Polygon:4"},
      {"closed, both filled: two faces", kPolylineClosed, kFillTopFace | kFillBottomFace, 0, "Polygon:4 Polygon:4"},
      {"open, extruded: only the vertical edges", 0, 7, 2, "TriangleStrip:4 TriangleStrip:4 TriangleStrip:4 TriangleStrip:4"},
      {"open, extruded, edge lines", 0, 0, 2, "Lines:6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, c.polylineFlags, c.thickness);
    p->SetFlags(c.flags);
    // Drops the calls recorded for earlier cases, so the summary covers this polyline alone.
    gl.ClearCalls();
    p->BuildList(rci, 0);
    EXPECT_EQ(c.drawn, PrimitiveSummary());
  }
}

TEST_F(LWPolylineTest, PickWindowAndCrossingTests) {
  TLWPolyline_* open = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0);
  // The three vertices are treated as a closed triangle: (7,3) lies below the diagonal y = x and
  // is inside, while (3,7) lies above it and is not.
  EXPECT_TRUE(open->HitTest(projection, {7, 3})) << "inside the polygon of an open, unfilled polyline";
  EXPECT_FALSE(open->HitTest(projection, {3, 7}));
  // Vertices exactly on the window's border count as inside; with the right border at 9, those at
  // x = 10 fall outside.
  EXPECT_TRUE(open->InWindow(projection, {0, 0}, {10, 10}));
  EXPECT_FALSE(open->InWindow(projection, {0, 0}, {9, 10}));
  EXPECT_TRUE(open->CrossesWindow(projection, {9, 4}, {11, 6}));
  EXPECT_FALSE(open->CrossesWindow(projection, {2, 6}, {4, 8})) << "the open side is no edge";

  // Seen from the side, an extruded polyline is hit on its side faces and
  // crossed on its raised outline and vertical edges.
  view.Matrix = TCADMatrix{};
  // Exchanges Y and Z, so a point (x, y, z) appears at (x, z) and the thickness becomes visible
  // height. The wall below then covers x from 0 to 10 and heights from 0 to 5.
  view.Matrix.M[1][1] = 0;
  view.Matrix.M[1][2] = 1;
  view.Matrix.M[2][1] = 1;
  view.Matrix.M[2][2] = 0;
  TLWPolyline_* wall = Add({{0, 0, 0}, {10, 0, 0}}, 0, 5);
  EXPECT_TRUE(wall->HitTest(projection, {5, 2}));
  EXPECT_FALSE(wall->HitTest(projection, {5, 7}));
  EXPECT_TRUE(wall->CrossesWindow(projection, {4, 4}, {6, 6}));
  EXPECT_TRUE(wall->CrossesWindow(projection, {-1, 2}, {1, 3})) << "the vertical edge at the first vertex";
  // The window lies wholly within the side face, between the outlines at heights 0 and 5, and
  // touches no edge. A crossing needs an edge, whereas the hit test above accepts the face's
  // interior.
  EXPECT_FALSE(wall->CrossesWindow(projection, {4, 2}, {6, 3}));

  TLWPolyline_* empty = Add({}, 0);
  EXPECT_FALSE(empty->HitTest(projection, {0, 0}));
  EXPECT_FALSE(empty->CrossesWindow(projection, {-100, -100}, {100, 100}));
  // With no vertices there is none outside the window, so the answer is true, while the hit and
  // crossing tests find nothing and return false.
  EXPECT_TRUE(empty->InWindow(projection, {0, 0}, {1, 1}));
  gl.ClearCalls();
  empty->BuildList(rci, 0);
  EXPECT_EQ("", PrimitiveSummary());
}

TEST_F(LWPolylineTest, ElevationLiftsAndMovesTakeTheOffsetIntoThePlaneAndTheElevation) {
  TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}}, 0, 2);
  p->SetElevation(4);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(p->GetExtents(max, min));
  // The elevation 4 is the base and the thickness 2 is added on top, so Z runs from 4 to 6.
  EXPECT_EQ((TPoint3D{10, 0, 6}), max);
  EXPECT_EQ((TPoint3D{0, 0, 4}), min);
  p->Translate({1, 2, 3});
  // The vertices stay flat at Z 0: the offset's 1 and 2 go into them, and its 3 raises the
  // elevation from 4 to 7. The outline has to move along with the vertices.
  EXPECT_EQ((TPoint3D{1, 2, 0}), p->Vertices()[0]);
  EXPECT_EQ((TPoint3D{11, 2, 0}), p->Vertices()[1]);
  EXPECT_EQ(7.0, p->Elevation());
  EXPECT_EQ((TPoint3D{11, 2, 0}), p->Outline().back());
}

TEST_F(LWPolylineTest, TheOutlineFollowsTheClosingFlagThroughOtherChanges) {
  TLWPolyline_* p = Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0);
  struct Step {
    std::int32_t flags;
    double thickness;
    std::size_t points;
  } steps[] = {{kPolylineClosed, 0, 4}, {kPolylineClosed, 3, 4}, {0, 3, 3}, {0, 0, 3}, {kPolylineClosed, 1, 4}};
  for (const Step& s : steps) {
    p->SetPolylineFlags(s.flags);
    p->SetThickness(s.thickness);
    // Set last in each step, so a rebuild that forgot the closing flag here would leave three
    // points instead of four. The outline is kept in the polyline's own plane, so tilting the
    // extrusion does not alter its coordinates.
    p->SetExtrusion({0, 1, 1});
    ASSERT_EQ(s.points, p->Outline().size()) << s.flags << " " << s.thickness;
    EXPECT_EQ((TPoint3D{10, 10, 0}), p->Outline()[2]);
  }
  EXPECT_EQ((TPoint3D{0, 0, 0}), p->Outline().back()) << "closed again on the first vertex";
}

TEST_F(LWPolylineTest, AdderAndCopies) {
  // Has to be set before the adder runs, since the new polyline takes its colour from here.
  doc.CurrentColor = 5;
  TLWPolyline_* p = CurrentEntities().AddLWPolyline(2, true, 1.0, {0, 0, 1}, 1.5, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
                                                     {0.5}, kPolylineClosed, 2.0, 0.25);
  EXPECT_EQ(kEntityLWPolyline, p->Kind());
  EXPECT_EQ(5, p->Color());
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ((TBulgelist{0.5, 0, 0}), p->Bulges()) << "one bulge per vertex, missing ones straight";
  EXPECT_EQ(2.0, p->Elevation());
  EXPECT_EQ(0.25, p->ConstantWidth());
  auto* copy = dynamic_cast<TLWPolyline_*>(CurrentEntities().AddCopy(*p));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(p->Vertices(), copy->Vertices());
  EXPECT_EQ(p->Bulges(), copy->Bulges());
  // The derived outline is compared as well as the stored values, because a copy with vertices but
  // no outline would otherwise go unnoticed.
  EXPECT_EQ(p->Outline(), copy->Outline());
  EXPECT_EQ(kPolylineClosed, copy->PolylineFlags());
  EXPECT_EQ(2.0, copy->Elevation());
  EXPECT_EQ(1.5, copy->Thickness());
  // An entity created by kind alone has no vertices yet, so its outline must be empty rather than
  // hold a stray closing point.
  auto* made = dynamic_cast<TLWPolyline_*>(CurrentEntities().CreateEntity(kEntityLWPolyline));
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(made->Outline().empty());
}

}  // namespace
}  // namespace cad
