// 3-D faces and solids: fill mode and fill bits, normals, prisms, extents,
// pick, window and crossing tests, snap points and the adder.

#include <gtest/gtest.h>

#include "cad/core/CADFace.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Draws, measures, picks and snaps one 10 by 10 square in the plane z = 0, built either as a face
// or as a solid with thickness. The helpers put an entity into the current list and hand back a
// plain pointer. Drawing is checked through the calls recorded by gl, so a test clears them before
// a BuildList whose output it compares from the start. Screen tests go through projection, which
// one test turns sideways to make thickness visible. The expected strings fix the corner order as
// well as the shape.
const TPoint3D kC1{0, 0, 0}, kC2{10, 0, 0}, kC3{10, 10, 0}, kC4{0, 10, 0};

class FaceTest : public EntityTest {
 protected:
  TSolid_* AddSolid(double thickness, const TPoint3D& c4 = kC4) {
    return CurrentEntities().AddSolid(1, false, 1.0, kC1, kC2, kC3, c4, ZAxis3D, thickness);
  }
  T3DFace_* AddFace(const TPoint3D& c4 = kC4) {
    auto* face = dynamic_cast<T3DFace_*>(CurrentEntities().CreateEntity(kEntity3DFace));
    T3DFace_ source(TEntityBaseValues{}, kC1, kC2, kC3, c4, 5, nullptr, kEntity3DFace, "");
    // The values reach the listed face through AssignEntity from a temporary that belongs to no
    // list. The 5 given to that temporary is the edge flags value that AddSolidAndCopies expects
    // back.
    face->AssignEntity(&source);
    return face;
  }
  // Swaps Y and Z, so a world point (x, y, z) shows at (x, z): the corner (10, 10, 4) lands at
  // (10, 4).
  void ViewFromTheSide() {
    view.Matrix = TCADMatrix{};
    view.Matrix.M[1][1] = 0;
    view.Matrix.M[1][2] = 1;
    view.Matrix.M[2][1] = 1;
    view.Matrix.M[2][2] = 0;
  }
};

// Bit 1 fills the side facing up and bit 2 the side facing down. The outline appears when fill
// mode is 0, and also when only bit 2 is set, where it comes before the back strip.
TEST_F(FaceTest, FillModeAndFillBitsDecideBetweenFacesAndOutline) {
  struct Case {
    std::int16_t fillMode;
    std::int32_t flags;
    const char* drawn;
    const char* normals;
  } cases[] = {
      {1, 3, "TriangleStrip:4 TriangleStrip:4", "Normal3f(0,0,1) Normal3f(0,0,-1)"},
      {0, 3, "LineLoop:4", ""},
      {1, 2, "LineLoop:4 TriangleStrip:4", "Normal3f(0,0,-1)"},
      {1, 1, "TriangleStrip:4", "Normal3f(0,0,1)"},
  };
  T3DFace_* face = AddFace();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fillMode << "/" << c.flags);
    doc.Globals().SetFillMode(c.fillMode);
    face->SetFlags(c.flags);
    gl.ClearCalls();
    face->BuildList(rci, 0);
    EXPECT_EQ(c.drawn, PrimitiveSummary());
    EXPECT_EQ(c.normals, CallsOf({"Normal3f"}));
  }
  doc.Globals().SetFillMode(1);
  face->SetFlags(3);
  gl.ClearCalls();
  face->BuildList(rci, 0);
  // A strip shares its middle two vertices, giving the triangles c1 c2 c4 and c2 c4 c3. In plain
  // corner order the two would overlap and leave the left part of the square bare.
  EXPECT_EQ("(0,0,0)(10,0,0)(0,10,0)(10,10,0)", Primitives()[0].Vertices) << "c1, c2, c4, c3 covers the quad";
  // The back strip swaps each pair, so its first triangle runs clockwise seen from above and
  // agrees with its downward normal.
  EXPECT_EQ("(10,0,0)(0,0,0)(10,10,0)(0,10,0)", Primitives()[1].Vertices);
}

TEST_F(FaceTest, ADegenerateFirstEdgeTakesItsNormalFromTheFourthCorner) {
  auto* face = dynamic_cast<T3DFace_*>(CurrentEntities().CreateEntity(kEntity3DFace));
  face->SetFlags(kFaceFillFront);
  // The first two corners coincide, so the edge between them has no length and gives no direction
  // for a normal. The kC2 passed third supplies the X edge.
  face->DrawQuad(rci, kC1, kC1, kC2, kC4);
  // E1 = c4 - c1 (Y), E2 = c2 - c1 (X): Y x X points down.
  EXPECT_EQ("Normal3f(0,0,-1)", CallsOf({"Normal3f"}));
}

// Thickness -5 puts the second ring at z = -5, below the corners, so the corners themselves become
// the top.
TEST_F(FaceTest, ASolidBelowItsCornersIsAPrismWithTheBottomAtTheRaisedRing) {
  TSolid_* solid = AddSolid(-5);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(solid->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{10, 10, 0}), max);
  EXPECT_EQ((TPoint3D{0, 0, -5}), min);
  solid->BuildList(rci, 0);
  const auto drawn = Primitives();
  ASSERT_EQ(6u, drawn.size()) << "four sides, bottom, top";
  // The sides take indices 0 to 3, so 4 is the bottom and 5 the top. The normals are read by the
  // same indices and depend on that order.
  EXPECT_EQ("(10,0,-5)(0,0,-5)(10,10,-5)(0,10,-5)", drawn[4].Vertices);
  EXPECT_EQ("(0,0,0)(10,0,0)(0,10,0)(10,10,0)", drawn[5].Vertices);
  const auto normals = gl.CallsNamed("Normal3f");
  ASSERT_EQ(6u, normals.size());
  EXPECT_EQ("Normal3f(0,0,-1)", normals[4]) << "the bottom faces down";
  EXPECT_EQ("Normal3f(0,0,1)", normals[5]) << "the top faces up";
  // Without thickness a solid draws as a face.
  gl.ClearCalls();
  AddSolid(0)->BuildList(rci, 0);
  EXPECT_EQ("TriangleStrip:4 TriangleStrip:4", PrimitiveSummary());
}

TEST_F(FaceTest, WindowNeedsAllEightCornersCrossingAnyOfTwelveEdges) {
  ViewFromTheSide();  // screen Y is world Z
  TSolid_* solid = AddSolid(4);
  // The upper limit 4 equals the height of the top corners, so a corner on the window's border
  // counts as inside. Lowering the limit to 3 loses those corners.
  EXPECT_TRUE(solid->InWindow(projection, {-1, -1}, {11, 4}));
  EXPECT_FALSE(solid->InWindow(projection, {-1, -1}, {11, 3}));
  // Each window spans 2 by 2 units. The last lies over the side between heights 1 and 3, where no
  // edge runs, and so does not cross.
  struct Case {
    TScreenPoint a, b;
    bool crosses;
  } cases[] = {
      {{4, -1}, {6, 1}, true},   // bottom edges
      {{4, 3}, {6, 5}, true},    // top edges
      {{-1, 1}, {1, 3}, true},   // vertical edge at c1
      {{4, 1}, {6, 3}, false},   // between them
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.crosses, solid->CrossesWindow(projection, c.a, c.b)) << c.a.X << "," << c.a.Y;
  // A face ignores its thickness when drawn and measured but is picked on its top and sides.
  T3DFace_* face = AddFace();
  face->SetThickness(4);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(face->GetExtents(max, min));
  EXPECT_EQ(0.0, max.Z);
  EXPECT_TRUE(face->HitTest(projection, {5, 2})) << "a side";
  EXPECT_FALSE(face->HitTest(projection, {5, 6}));
  // The same window crosses the solid above through its top edge at height 4.
  EXPECT_FALSE(face->CrossesWindow(projection, {4, 3}, {6, 5})) << "a face has no top edges";
}

TEST_F(FaceTest, PickInsideAndCrossingOnlyAtTheEdges) {
  T3DFace_* face = AddFace();
  EXPECT_TRUE(face->HitTest(projection, {5, 5}));
  EXPECT_FALSE(face->HitTest(projection, {15, 5}));
  // Crossing looks at edges alone, so a window inside the area misses. The next one spans x from 8
  // to 12 and catches the edge at x = 10.
  EXPECT_FALSE(face->CrossesWindow(projection, {3, 3}, {7, 7})) << "wholly inside, touching no edge";
  EXPECT_TRUE(face->CrossesWindow(projection, {8, 3}, {12, 7}));
  T3DFace_* flat = AddFace(kC1);  // all corners equal would give no region; here a triangle
  // The triangle c1 c2 c3 lies below the diagonal y = x, and (7, 3) is on that side.
  EXPECT_TRUE(flat->HitTest(projection, {7, 3}));
}

TEST_F(FaceTest, ATriangleClosedOnItsFirstCornerSkipsTheFourthEdgeInSnapping) {
  struct Case {
    TPoint3D c4;
    std::int32_t mode;
    TScreenPoint cursor;
    TPoint3D expected;
    bool found;
  } cases[] = {
      {kC4, kOsnapMidPoint, {1, 5}, {0, 5, 0}, true},
      {kC1, kOsnapMidPoint, {1, 5}, {}, false},  // only the diagonal's midpoint (5, 5) is far
      {kC3, kOsnapEndPoint, {9, 9}, {10, 10, 0}, true},
      {kC4, kOsnapEndPoint, {1, 9}, {0, 10, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c4.X << "," << c.c4.Y << " mode " << c.mode);
    T3DFace_* face = AddFace(c.c4);
    doc.Globals().SetOSMode(c.mode);
    TSnapResult best;
    // The starting SqrDistance is the reach of the search. From (1, 5) the midpoint (0, 5) is 1
    // away squared and is taken, while (5, 5) is 16 away and is refused.
    best.SqrDistance = 10;  // within about three pixels
    face->FindSnapPoints(c.cursor, projection, best);
    EXPECT_EQ(c.found, best.Best == face);
    if (c.found) {
      EXPECT_EQ(c.expected, best.Point);
    }
  }
  // Perpendicular feet lie on the edges' lines.
  T3DFace_* face = AddFace();
  doc.Globals().SetOSMode(kOsnapPerpendicular);
  const TPoint3D reference{4, -20, 0};
  // The projection keeps the address, so the reference point has to outlive the FindSnapPoints
  // call.
  projection.ReferencePoint = &reference;
  TSnapResult foot;
  face->FindSnapPoints({4, 1}, projection, foot);
  // The foot dropped from (4, -20) on the line y = 0 is (4, 0), one unit from the cursor. The foot
  // on the opposite edge, (4, 10), is nine away.
  EXPECT_EQ((TPoint3D{4, 0, 0}), foot.Point);
}

TEST_F(FaceTest, AddSolidAndCopies) {
  // AddSolid is given no colour, so the 6 expected below can only come from the document's current
  // colour.
  doc.CurrentColor = 6;
  TSolid_* solid = CurrentEntities().AddSolid(2, false, 1.0, kC1, kC2, kC3, kC4, {0, 0, 1}, 3);
  EXPECT_EQ(kEntitySolid, solid->Kind());
  EXPECT_EQ(6, solid->Color());
  EXPECT_EQ(3.0, solid->Thickness());
  EXPECT_EQ(kFaceFillFront | kFaceFillBack, solid->Flags());
  EXPECT_EQ(kC3, solid->GetCorner3());
  auto* copy = dynamic_cast<TSolid_*>(CurrentEntities().AddCopy(*solid));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(kC4, copy->GetCorner4());
  EXPECT_EQ(3.0, copy->Thickness());
  copy->Translate({1, 2, 3});
  EXPECT_EQ((TPoint3D{1, 2, 3}), copy->GetCorner1());
  T3DFace_* face = AddFace();
  EXPECT_EQ(5, face->EdgeFlags()) << "copied, not interpreted";
  EXPECT_EQ(0.0, face->Thickness());
}

}  // namespace
}  // namespace cad
