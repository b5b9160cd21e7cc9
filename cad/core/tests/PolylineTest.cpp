// Vertex-list polylines: outlines with and without spline frames, walls and
// faces of extruded polylines, extents, pick, window and crossing tests, snap
// points, moves, copies and their dashes.

#include <gtest/gtest.h>

#include "cad/core/CADDashes.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADPolyline.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// One vertex as the tests write it. The defaults let {{10, 0, 0}} stand for a plain vertex with no
// bulge and no flags, while {{0, 0, 0}, 0.5} adds a bulge and a third value sets the flags.
struct V {
  TPoint3D p;
  double bulge = 0;
  std::int32_t flags = 0;
};

class PolylineTest : public EntityTest {
 protected:
  // Builds a polyline through its full constructor and hands it to the current entity list. The
  // returned pointer is borrowed: the list owns the entity, so it must not be deleted here or used
  // after the list drops it.
  TPolyline_* Add(const std::vector<V>& vertices, std::uint8_t polylineFlags, double thickness = 0.0,
                  const TPoint3D& extrusion = ZAxis3D) {
    TVertexList list;
    for (const V& v : vertices) {
      TDQVertex* added = list.AddVertex();
      added->Point = v.p;
      added->Bulge = v.bulge;
      // The vertex flags, such as kVertexSplineFrame, travel in the FaceVertex4 field, so a test
      // that sets them must read them back from there.
      added->FaceVertex4 = v.flags;
    }
    TEntityBaseValues values;
    values.Thickness = thickness;
    values.Extrusion = extrusion;
    // The base point (1, 2, 3) and the widths 0.5 and 0.75 are all different, so the copy test can
    // tell a swapped or lost value from a correct one.
    auto entity = std::make_unique<TPolyline_>(values, TPoint3D{1, 2, 3}, list, 0.5, 0.75, polylineFlags,
                                               &CurrentEntities(), kEntityPolyline, std::string());
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    TPolyline_* p = entity.get();
    CurrentEntities().Add(std::move(entity));
    return p;
  }
  // Two sides of a right triangle with the corner at (10, 0). The third side, from (10, 10) to (0,
  // 0), exists only when the closed flag is given, and the crossing test relies on that
  // difference.
  TPolyline_* Triangle(std::uint8_t polylineFlags, double thickness = 0.0) {
    return Add({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 10, 0}}}, polylineFlags, thickness);
  }
  // Starts from a fresh result for each cursor, so a candidate found for an earlier cursor cannot
  // compete with the new one.
  TSnapResult Snap(TPolyline_& p, TScreenPoint cursor) {
    TSnapResult best;
    p.FindSnapPoints(cursor, projection, best);
    return best;
  }
  TCAD_LType& LineType(const std::string& name) {
    for (std::int32_t i = 0; i < doc.LineTypes().Count(); ++i)
      if (doc.LineTypes().Item(i)->Name() == name) return *doc.LineTypes().Item(i);
    // A reference cannot be null, so an unknown name ends the test with an exception instead of
    // returning a dummy.
    throw std::runtime_error("no line type " + name);
  }
};

TEST_F(PolylineTest, ClosedTriangleIsCrossedThroughItsClosingSegmentAndSnapsToItsMidpoints) {
  TPolyline_* p = Triangle(kPolylineClosed);
  EXPECT_EQ((TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), p->Outline()) << "no repeated first point";
  EXPECT_TRUE(p->FramePoints().empty());
  // The window from (4, 4) to (6, 6) contains (5, 5) on the closing diagonal but touches neither y
  // = 0 nor x = 10, so only the closing segment can make it cross.
  EXPECT_TRUE(p->CrossesWindow(projection, {4, 4}, {6, 6}));
  EXPECT_FALSE(Triangle(0)->CrossesWindow(projection, {4, 4}, {6, 6})) << "open: no closing segment";
  // The point (8, 3) lies below the diagonal and so inside the triangle; (3, 8) is its mirror
  // image on the outer side. Neither is near a side, so the hit comes from the interior.
  EXPECT_TRUE(p->HitTest(projection, {8, 3}));
  EXPECT_FALSE(p->HitTest(projection, {3, 8}));

  doc.Globals().SetOSMode(kOsnapMidPoint);
  struct Case {
    TScreenPoint cursor;
    TPoint3D expected;
  } cases[] = {{{5, 1}, {5, 0, 0}}, {{9, 5}, {10, 5, 0}}, {{5, 6}, {5, 5, 0}}};
  // Every cursor is one unit away from the midpoint it should find. The last one, (5, 6), belongs
  // to the closing segment between (10, 10) and (0, 0).
  for (const Case& c : cases) {
    const TSnapResult best = Snap(*p, c.cursor);
    EXPECT_EQ(c.expected, best.Point) << c.cursor.X << "," << c.cursor.Y;
    EXPECT_EQ(kOsnapMidPoint, best.SnapMode);
    EXPECT_EQ(p, best.Best);
  }
}

TEST_F(PolylineTest, ABulgeDoesNotCurveTheSegmentButRemovesItsMidpointSnap) {
  // The bulge sits on the first vertex and so concerns the segment that starts there, from (0, 0)
  // to (10, 0).
  TPolyline_* p = Add({{{0, 0, 0}, 0.5}, {{10, 0, 0}}, {{10, 10, 0}}}, 0);
  EXPECT_EQ((TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), p->Outline());
  doc.Globals().SetOSMode(kOsnapMidPoint);
  const TSnapResult best = Snap(*p, {5, 1});
  EXPECT_EQ(1u, best.Entities.size()) << "the pick box touches the straight segment";
  // The cursor (5, 1) is one unit from the missing midpoint (5, 0), yet the result is (10, 5),
  // about 6.4 units away. The entity is picked through one segment and the point may come from
  // another.
  EXPECT_EQ((TPoint3D{10, 5, 0}), best.Point) << "only the second segment offers its midpoint";
}

TEST_F(PolylineTest, SplineFrameControlPointsStayOutOfTheOutlineExceptAtOpenEnds) {
  const std::vector<V> vertices = {{{0, 0, 0}, 0, kVertexSplineFrame},
                                   {{2, 5, 0}},
                                   {{8, 5, 0}},
                                   {{10, 0, 0}, 0, kVertexSplineFrame}};
  // In an open polyline the flagged first and last vertices stay in the outline, because the curve
  // ends there. They are listed as frame points as well.
  TPolyline_* open = Add(vertices, kPolylineSplineFit);
  EXPECT_EQ((TPointList{{0, 0, 0}, {2, 5, 0}, {8, 5, 0}, {10, 0, 0}}), open->Outline());
  EXPECT_EQ((TPointList{{0, 0, 0}, {10, 0, 0}}), open->FramePoints());
  // A closed polyline has no ends, so the same two flagged vertices drop out and the outline
  // shrinks from four points to two. The curve-fit flag below leads to the same result.
  TPolyline_* closed = Add(vertices, kPolylineSplineFit | kPolylineClosed);
  EXPECT_EQ((TPointList{{2, 5, 0}, {8, 5, 0}}), closed->Outline());
  TPolyline_* curveFit = Add(vertices, kPolylineCurveFit | kPolylineClosed);
  EXPECT_EQ((TPointList{{2, 5, 0}, {8, 5, 0}}), curveFit->Outline());

  // Every vertex, control points included, is an end point.
  doc.Globals().SetOSMode(kOsnapEndPoint);
  for (const TScreenPoint& cursor : {TScreenPoint{1, 1}, TScreenPoint{2, 4}, TScreenPoint{8, 4}, TScreenPoint{9, 1}}) {
    const TSnapResult best = Snap(*open, cursor);
    EXPECT_EQ(kOsnapEndPoint, best.SnapMode) << cursor.X;
    // The cursors (1, 1) and (9, 1) are off by one unit in both axes, which gives a squared
    // distance of 2; the other two are one unit away. A larger value would mean that the nearest
    // vertex was not offered.
    EXPECT_LE(best.SqrDistance, 2.0) << cursor.X;
  }
  // The frame is drawn only when the spline setting asks for it, and it never is.
  gl.ClearCalls();
  open->BuildList(rci, 0);
  // The four points are the outline alone. A drawn frame would show up as a further primitive.
  EXPECT_EQ("LineStrip:4", PrimitiveSummary());
}

TEST_F(PolylineTest, ExtrudedClosedPolylineDrawsWallsFromBothSidesAndBothFaces) {
  TPolyline_* p = Triangle(kPolylineClosed, 2);
  // All three face kinds are switched on together, so walls and both caps appear in one recorded
  // drawing and their order can be checked.
  p->SetFlags(kFillTopFace | kFillBottomFace | kSideFaces);
  gl.ClearCalls();
  p->BuildList(rci, 0);
  // Front walls: two segments and the closing one; back walls in reverse.
  const auto drawn = Primitives();
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ("Quads", drawn[0].Kind);
  // A wall is four corners: start below, start above, end above, end below. The closing wall comes
  // last and runs from the first vertex to the last, not the other way round.
  EXPECT_EQ("(0,0,0)(0,0,2)(10,0,2)(10,0,0)(10,0,0)(10,0,2)(10,10,2)(10,10,0)(0,0,0)(0,0,2)(10,10,2)(10,10,0)",
            drawn[0].Vertices);
  EXPECT_EQ("Quads", drawn[1].Kind);
  // The second pass swaps start and end of each wall, which turns its winding round. It takes the
  // second segment before the first, but the closing wall still comes last.
  EXPECT_EQ("(10,10,0)(10,10,2)(10,0,2)(10,0,0)(10,0,0)(10,0,2)(0,0,2)(0,0,0)(10,10,0)(10,10,2)(0,0,2)(0,0,0)",
            drawn[1].Vertices);
  // Two passes of three walls with four corners each give 24 texture coordinates, one per wall
  // vertex.
  EXPECT_EQ(24u, gl.Count("TexCoord2f"));
  // The first front wall's normal: (0, 0, 1) x (10, 0, 0).
  EXPECT_EQ("Normal3f(0,1,0)", gl.CallsNamed("Normal3f").front());
  // Bottom from below and above, top from above and below.
  EXPECT_EQ("TessNormal(1,0,0,-1) TessNormal(2,0,0,1) TessNormal(3,0,0,1) TessNormal(4,0,0,-1)", CallsOf({"TessNormal"}));
  const auto vertices = gl.CallsNamed("TessVertex");
  ASSERT_EQ(16u, vertices.size()) << "three corners and the first again, four times";
  EXPECT_EQ("TessVertex(1,0,0,0)", vertices[0]) << "the bottom at Z = 0";
  // Four vertices go to each tessellated face, so index 8 is the first vertex of the third face,
  // which is the top seen from above.
  EXPECT_EQ("TessVertex(3,0,0,2)", vertices[8]) << "the top at Z = 2";
  EXPECT_EQ(std::string::npos, CallsOf({"Begin"}).find("Begin(Lines")) << "no edge lines";
}

TEST_F(PolylineTest, WhatFlatAndExtrudedPolylinesDraw) {
  // The triangle has three vertices, so a strip of 4 is the loop with its first point repeated, a
  // strip of 2 is a vertical post, and Quads:8 is two walls of four corners, once for each side.
  struct Case {
    const char* name;
    std::uint8_t polylineFlags;
    std::int32_t flags;
    double thickness;
    const char* drawn;
  } cases[] = {
      {"open, flat: one strip", 0, 0, 0, "LineStrip:3"},
      {"closed, unfilled: the loop", kPolylineClosed, 0, 0, "LineStrip:4"},
      {"open, with edge lines: a post per vertex", 0, 0, 2, "LineStrip:2 LineStrip:2 LineStrip:2"},
      {"closed, edge lines: posts, bottom and top loops", kPolylineClosed, 0, 2,
       "LineStrip:2 LineStrip:2 LineStrip:2 LineStrip:4 LineStrip:4"},
      {"open, extruded walls only", 0, kSideFaces, 2, "Quads:8 Quads:8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolyline_* p = Triangle(c.polylineFlags, c.thickness);
    p->SetFlags(c.flags);
    // Dropping the recorded calls here keeps the drawing of earlier cases, and anything done while
    // adding the entity, out of this summary.
    gl.ClearCalls();
    p->BuildList(rci, 0);
    EXPECT_EQ(c.drawn, PrimitiveSummary());
  }
  // A flat closed polyline with a filled face is filled whatever the fill mode says.
  doc.Globals().SetFillMode(0);
  TPolyline_* face = Triangle(kPolylineClosed);
  face->SetFlags(kFillTopFace);
  gl.ClearCalls();
  face->BuildList(rci, 0);
  // Without thickness there is a single face, although only the top flag is set. Its normal (0, 0,
  // -1) is the one the extruded triangle uses first for its bottom.
  EXPECT_EQ("TessNormal(1,0,0,-1)", CallsOf({"TessNormal"}));
  EXPECT_EQ(std::string::npos, PrimitiveSummary().find("LineStrip"));
}

TEST_F(PolylineTest, ExtentsFollowThicknessAndMovesGoThroughWorldCoordinates) {
  TPolyline_* p = Triangle(0, 2);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(p->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{10, 10, 2}), max);
  EXPECT_EQ((TPoint3D{0, 0, 0}), min);
  p->Translate({1, 2, 3});
  EXPECT_EQ((TPoint3D{11, 12, 3}), p->Outline().back());
  // The start values are set again so that the second result does not depend on what the first
  // call left in the variables.
  max = Max(), min = Min();
  ASSERT_TRUE(p->GetExtents(max, min));
  // The last vertex moves from (10, 10, 0) to (11, 12, 3), and the thickness of 2 on top of that
  // gives Z = 5.
  EXPECT_EQ((TPoint3D{11, 12, 5}), max) << "the move ends with a change, so the extents follow";

  // On a tilted plane the vertices are object points; the move is a world offset.
  const TPoint3D n = NormalizeVector({1, 0, 1});
  TPolyline_* tilted = Add({{{0, 0, 0}}, {{4, 0, 0}}}, 0, 0.0, n);
  const TPoint3D before = DQSToWCS(n, tilted->Outline()[1]);
  // Added straight to the object coordinates, this offset would run along the tilted normal and
  // shift world X by 5/√2, about 3.54. The expectations below allow a change in world Z only, so
  // the move has to be converted to object coordinates first.
  tilted->Translate({0, 0, 5});
  const TPoint3D after = DQSToWCS(n, tilted->Outline()[1]);
  EXPECT_NEAR(before.X, after.X, 1e-5);
  EXPECT_NEAR(before.Y, after.Y, 1e-5);
  EXPECT_NEAR(before.Z + 5, after.Z, 1e-5);
}

TEST_F(PolylineTest, CopiesAndEmptyPolylines) {
  // Bulge, vertex flag, closed flag, thickness and colour are set to values other than their
  // defaults, so a field forgotten by the copy shows up below.
  TPolyline_* p = Add({{{0, 0, 0}, 0.25, kVertexSplineFrame}, {{4, 0, 0}}, {{4, 3, 0}}}, kPolylineClosed, 1.5);
  p->SetColor(5);
  auto* copy = dynamic_cast<TPolyline_*>(CurrentEntities().AddCopy(*p));
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(p->Handle(), copy->Handle());
  EXPECT_EQ(p->Outline(), copy->Outline());
  ASSERT_EQ(3, copy->VertexList().Count());
  EXPECT_EQ(0.25, copy->VertexList().GetVertex(0)->Bulge);
  EXPECT_EQ(kVertexSplineFrame, copy->VertexList().GetVertex(0)->FaceVertex4);
  EXPECT_NE(p->VertexList().GetVertex(0), copy->VertexList().GetVertex(0)) << "its own vertices";
  EXPECT_EQ((TPoint3D{1, 2, 3}), copy->BasePoint());
  EXPECT_EQ(kPolylineClosed, copy->PolylineFlags());
  EXPECT_EQ(0.5, copy->StartWidth());
  EXPECT_EQ(0.75, copy->EndWidth());
  EXPECT_EQ(1.5, copy->Thickness());
  EXPECT_EQ(5, copy->Color());

  // Creating by kind alone gives a polyline without vertices, and the calls that follow must all
  // cope with the empty list.
  auto* empty = dynamic_cast<TPolyline_*>(CurrentEntities().CreateEntity(kEntityPolyline));
  ASSERT_NE(nullptr, empty);
  EXPECT_TRUE(empty->Outline().empty());
  EXPECT_FALSE(empty->HitTest(projection, {0, 0}));
  EXPECT_FALSE(empty->CrossesWindow(projection, {-100, -100}, {100, 100}));
  // No vertex lies outside the window, so an empty polyline counts as inside any window, while the
  // crossing test above says no because there is no segment.
  EXPECT_TRUE(empty->InWindow(projection, {0, 0}, {1, 1}));
  TPoint3D max = Max(), min = Min();
  empty->GetExtents(max, min);
  // With no vertex to take in, the start value passed by the caller comes back unchanged.
  EXPECT_EQ(Max(), max);
  gl.ClearCalls();
  empty->BuildList(rci, 0);
  EXPECT_EQ("", PrimitiveSummary());
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult none;
  // The cursor is exactly on the only vertex, and still nothing is offered, since a single vertex
  // forms no segment.
  Add({{{0, 0, 0}}}, 0)->FindSnapPoints({0, 0}, projection, none);
  EXPECT_TRUE(none.Entities.empty()) << "one vertex offers nothing";
}

TEST_F(PolylineTest, DashesRunOverTheVerticesAndTheClosingSegment) {
  TCAD_EntityList out(&doc, kListOrdinary);
  // Lists the dashes as text. The casts cut coordinates to whole units, so a dash ending at about
  // (2.43, 8.08) reads 2,8.
  auto drawn = [&out] {
    std::string s;
    for (std::int32_t i = 0; i < out.Count(); ++i)
      if (auto* line = dynamic_cast<TLine_*>(out.GetEntity(i))) {
        const TPoint3D& a = line->StartPoint();
        const TPoint3D& b = line->EndPoint();
        s += (s.empty() ? "" : " ") + std::to_string(int(a.X)) + "," + std::to_string(int(a.Y)) + "-" +
             std::to_string(int(b.X)) + "," + std::to_string(int(b.Y));
      }
    return s;
  };
  TCAD_LType& dashed = LineType("Strichlierte Linie");
  ApplyLineTypePattern(*Add({{{0, 0, 0}}, {{3, 0, 0}}, {{3, 10, 0}}}, 0), dashed, out);
  // The pattern is 5 on and 5 off. The first dash uses 3 units of the first side and 2 of the
  // next, the gap reaches (3, 7), and the next dash is cut at the end after 3 units.
  EXPECT_EQ("0,0-3,0 3,0-3,2 3,7-3,10", drawn()) << "the first dash's rest continues upwards";
  // Closed: the walk goes on from (3, 10) back to the start, 10.44 long.
  ApplyLineTypePattern(*Add({{{0, 0, 0}}, {{3, 0, 0}}, {{3, 10, 0}}}, kPolylineClosed), dashed, out);
  // The dash from (3, 7) has 2 units left for the closing side, the gap ends 7 units along it near
  // (0.99, 3.30), and the last dash fills the remaining 3.44. The list holds only this run, so the
  // call replaces earlier dashes.
  EXPECT_EQ("0,0-3,0 3,0-3,2 3,7-3,10 3,10-2,8 0,3-0,0", drawn());

  TPolyline_* p = Add({{{0, 0, 0}}, {{100, 0, 0}}}, 0);
  p->SetLineType(dashed.Id());
  gl.ClearCalls();
  p->BuildList(rci, 0);
  // Dashes start at 0, 10 and so on up to 90, which makes ten; at 100 the pattern starts another
  // one just where the line ends.
  EXPECT_EQ(11u, gl.Count("Begin")) << "ten dashes and the last one of length 0, not the polyline itself";
}

}  // namespace
}  // namespace cad
