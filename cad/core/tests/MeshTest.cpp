// Polygon and polyface meshes: strips, rows and columns of the grid, closed
// directions, smoothed grids, faces of the polyface, extents, screen tests,
// snaps, moves and copies, and meshes whose data does not fit together.

#include <gtest/gtest.h>

#include "cad/core/CADMesh.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Checks grid meshes and face meshes by what they draw and how they answer extents, window, pick
// and snap calls. The helpers build a vertex list, pass it to a mesh constructor and move the mesh
// into the current entity list; the raw pointer they return is for use while that list holds the
// mesh. In a polyface the points come first in the vertex list and the face records follow, with
// the counts telling them apart. Draw clears the recorded calls first, so its summary covers one
// mesh only.
class MeshTest : public EntityTest {
 protected:
  static std::unique_ptr<TVertexList> Vertices(const TPointList& points, const std::vector<TFace>& faces = {}) {
    auto result = std::make_unique<TVertexList>();
    TVertexList& list = *result;
    for (const TPoint3D& p : points) list.AddVertex()->Point = p;
    for (const TFace& f : faces) {
      // A face record names its points by numbers that start at 1 and gets no position here. A
      // zero in the fourth place marks a triangle.
      TDQVertex* v = list.AddVertex();
      v->FaceVertex1 = f.V[0];
      v->FaceVertex2 = f.V[1];
      v->FaceVertex3 = f.V[2];
      v->FaceVertex4 = f.V[3];
    }
    return result;
  }
  // Rows of three points, one unit apart, row r at Y = r.
  static TPointList Grid(int rows, int columns = 3) {
    // Points are stored row by row, so the point in row r and column c has index r * columns + c.
    TPointList points;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) points.push_back({double(c), double(r), 0});
    return points;
  }
  TPolygon_mesh_* AddGrid(const TPointList& points, std::uint8_t m, std::uint8_t n, std::uint8_t flags = 0,
                          std::uint8_t mDensity = 0, std::uint8_t nDensity = 0, std::uint8_t smooth = 0) {
    // The vertex list is a temporary that is gone after this statement, so the mesh must not keep
    // a reference to it. The counts m and n are passed on unchecked, which lets tests ask for more
    // points than they supply.
    auto entity = std::make_unique<TPolygon_mesh_>(TEntityBaseValues{}, TPoint3D{}, *Vertices(points), flags, m, n,
                                                   mDensity, nDensity, smooth, &CurrentEntities(),
                                                   kEntityPolygonMesh, std::string());
    // Take the raw pointer before the move, because entity is null afterwards.
    TPolygon_mesh_* mesh = entity.get();
    CurrentEntities().Add(std::move(entity));
    return mesh;
  }
  TPolyface_mesh_* AddFaces(const TPointList& points, const std::vector<TFace>& faces) {
    auto entity = std::make_unique<TPolyface_mesh_>(TEntityBaseValues{}, *Vertices(points, faces), 0.0, 0.0, 64,
                                                    static_cast<std::int32_t>(points.size()),
                                                    static_cast<std::int32_t>(faces.size()), &CurrentEntities(),
                                                    kEntityPolyfaceMesh, std::string());
    TPolyface_mesh_* mesh = entity.get();
    CurrentEntities().Add(std::move(entity));
    return mesh;
  }
  std::string Draw(TCAD_Entity& e) {
    gl.ClearCalls();
    e.BuildList(rci, 0);
    return PrimitiveSummary();
  }
  // The square (0,0)-(10,10) as two triangles, and a point far off.
  TPolyface_mesh_* Square() {
    // The two triangles share the edge from point 1 to point 3, the diagonal from (0,0) to
    // (10,10).
    return AddFaces({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{{1, 2, 3, 0}}, {{1, 3, 4, 0}}});
  }
};

TEST_F(MeshTest, AFilledTwoByThreeGridIsOneStripAndThreeColumns) {
  TPolygon_mesh_* mesh = AddGrid(Grid(2), 2, 3);
  mesh->SetFlags(kFillTopFace);
  // The strip takes one point from each row per column, 3 * 2 = 6 vertices. Each of the three
  // columns then follows as a line of two points.
  EXPECT_EQ("TriangleStrip:6 LineStrip:2 LineStrip:2 LineStrip:2", Draw(*mesh));
  EXPECT_EQ("(0,0,0)(0,1,0)(1,0,0)(1,1,0)(2,0,0)(2,1,0)", Primitives()[0].Vertices);
  // (P3 - P0) x (P1 - P0) = (0,1,0) x (1,0,0), for the first two pairs only.
  EXPECT_EQ("Normal3f(0,0,-1) Normal3f(0,0,-1)", CallsOf({"Normal3f"}));
  // Index 0 is the filled strip and index 1 the column at X = 0, so index 2 is the column at X =
  // 1.
  EXPECT_EQ("(1,0,0)(1,1,0)", Primitives()[2].Vertices);
}

TEST_F(MeshTest, ClosedDirectionsSmoothedGridsAndOutlines) {
  struct Case {
    const char* name;
    // Sets how many points exist, independently of m: two rows give 6 points, too few for a 3 by 3
    // grid, which needs 9.
    int points;  // rows of three
    std::uint8_t m, n, flags, mDensity, nDensity, smooth;
    std::int32_t fill;
    const char* drawn;
  } cases[] = {
      {"closed in N adds the first pair again", 2, 2, 3, kMeshClosedN, 0, 0, 0, kFillTopFace,
       "TriangleStrip:8 LineStrip:2 LineStrip:2 LineStrip:2"},
      {"closed in M adds a strip from the last row back to the first", 2, 2, 3, kPolylineClosed, 0, 0, 0,
       kFillTopFace, "TriangleStrip:6 TriangleStrip:6 LineStrip:3 LineStrip:3 LineStrip:3"},
      {"unfilled: rows and columns", 2, 2, 3, 0, 0, 0, 0, 0,
       "LineStrip:3 LineStrip:3 LineStrip:2 LineStrip:2 LineStrip:2"},
      {"unfilled and closed both ways", 2, 2, 3, kPolylineClosed | kMeshClosedN, 0, 0, 0, 0,
       "LineStrip:4 LineStrip:4 LineStrip:3 LineStrip:3 LineStrip:3"},
      {"smoothed: the grid of the densities", 3, 2, 3, 0, 3, 3, 1, 0,
       "LineStrip:3 LineStrip:3 LineStrip:3 LineStrip:3 LineStrip:3 LineStrip:3"},
      {"too few points for the grid: nothing", 2, 3, 3, 0, 0, 0, 0, kFillTopFace, ""},
      {"no rows: nothing", 2, 0, 3, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolygon_mesh_* mesh = AddGrid(Grid(c.points), c.m, c.n, c.flags, c.mDensity, c.nDensity, c.smooth);
    mesh->SetFlags(c.fill);
    // Closing a direction adds one point to the lines along it: closed both ways, a 2 by 3 grid
    // has rows of 3 + 1 = 4 and columns of 2 + 1 = 3 points. Closed in N only, the filled strip
    // has (3 + 1) * 2 = 8 vertices. In the smoothed case the densities 3 and 3 replace m = 2,
    // giving three rows and three columns of three points.
    EXPECT_EQ(c.drawn, Draw(*mesh));
  }
  TPolygon_mesh_* closedN = AddGrid(Grid(2), 2, 3, kMeshClosedN);
  closedN->SetFlags(kFillTopFace);
  Draw(*closedN);
  EXPECT_EQ("(0,0,0)(0,1,0)(1,0,0)(1,1,0)(2,0,0)(2,1,0)(0,0,0)(0,1,0)", Primitives()[0].Vertices);
  // The fill mode off draws the filled mesh as lines.
  doc.Globals().SetFillMode(0);
  // The mesh keeps its fill flag; the document setting overrides it. Rows have the closing fourth
  // point, while columns stay at two because M is open.
  EXPECT_EQ("LineStrip:4 LineStrip:4 LineStrip:2 LineStrip:2 LineStrip:2", Draw(*closedN));
}

TEST_F(MeshTest, PolygonMeshScreenTestsExtentsAndCopies) {
  TPointList points = Grid(2);
  // The right side is built completely before the assignment, so Z receives the unscaled X, 0 to
  // 2.
  for (TPoint3D& p : points) p = {p.X * 10, p.Y * 10, p.X};
  TPolygon_mesh_* mesh = AddGrid(points, 2, 3, kPolylineClosed | kMeshClosedN);
  EXPECT_TRUE(mesh->CrossesWindow(projection, {14, 8}, {16, 12})) << "the top row";
  EXPECT_TRUE(mesh->CrossesWindow(projection, {8, 4}, {12, 6})) << "the middle column";
  // The grid lines run at X 0, 10 and 20 and at Y 0 and 10, so a window from 4 to 6 lies inside a
  // cell and meets none.
  EXPECT_FALSE(mesh->CrossesWindow(projection, {4, 4}, {6, 6})) << "between the segments";
  // Three points cannot fill a 2 by 3 grid, so even a window around all of them is refused.
  EXPECT_FALSE(AddGrid(Grid(1), 2, 3)->CrossesWindow(projection, {-100, -100}, {100, 100})) << "incomplete grid";
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(mesh->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{20, 10, 2}), max);

  mesh->Translate({1, 1, 0});
  EXPECT_EQ((TPoint3D{21, 11, 2}), mesh->Outline().back());
  auto* copy = dynamic_cast<TPolygon_mesh_*>(CurrentEntities().AddCopy(*mesh));
  ASSERT_NE(nullptr, copy);
  // Copied after the move, so the copy has to carry the moved points and not the ones given at
  // construction.
  EXPECT_EQ(mesh->Outline(), copy->Outline());
  EXPECT_EQ(2, copy->MVertexCount());
  EXPECT_EQ(3, copy->NVertexCount());
  EXPECT_EQ(kPolylineClosed | kMeshClosedN, copy->PolylineFlags());
  // A mesh created by kind alone has no points: it draws nothing, and GetExtents returns false
  // instead of giving an empty box.
  auto* made = dynamic_cast<TPolygon_mesh_*>(CurrentEntities().CreateEntity(kEntityPolygonMesh));
  ASSERT_NE(nullptr, made);
  EXPECT_EQ("", Draw(*made));
  max = Max(), min = Min();
  EXPECT_FALSE(made->GetExtents(max, min));
}

TEST_F(MeshTest, PolyfaceFacesAreTrianglesOfTheirFirstThreePoints) {
  const TPointList points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  TPolyface_mesh_* quad = AddFaces(points, {{{1, 2, 3, 4}}});
  EXPECT_EQ(points, quad->Outline()) << "only the mesh points";
  EXPECT_EQ((TFaceList{{{1, 2, 3, 4}}}), quad->Faces());
  // Although the face names four points, it is drawn as one triangle and point 4 is left out.
  EXPECT_EQ("Triangles:3", Draw(*quad));
  EXPECT_EQ("(0,0,0)(10,0,0)(10,10,0)", Primitives()[0].Vertices);
  EXPECT_EQ("Normal3f(0,0,1)", CallsOf({"Normal3f"}));

  // Numbers outside 1 ... 4 leave their face out; a negative number (an
  // invisible edge) still names its point.
  TPolyface_mesh_* mixed =
      AddFaces(points, {{{0, 1, 2, 0}}, {{1, 2, 5, 0}}, {{-1, 3, -4, 0}}, {{1, 2, -7, 0}}});
  // Only the third face survives. The first has 0 among its first three numbers, the second names
  // point 5 of 4, and -7 stands for point 7. Numbers -1, 3 and -4 give points 1, 3 and 4.
  EXPECT_EQ("Triangles:3", Draw(*mixed));
  EXPECT_EQ("(0,0,0)(10,10,0)(0,10,0)", Primitives()[0].Vertices);
  // The surviving triangle lies on the side of the diagonal where Y is greater than X, so it
  // covers (2, 7) but not (7, 2).
  EXPECT_TRUE(mixed->HitTest(projection, {2, 7}));
  EXPECT_FALSE(mixed->HitTest(projection, {7, 2})) << "the face over (7, 2) numbers a point that is not there";

  // Counts beyond the vertex list take what is there.
  auto entity = std::make_unique<TPolyface_mesh_>(TEntityBaseValues{}, *Vertices(points), 0.0, 0.0, 64, 10, 3,
                                                  &CurrentEntities(), kEntityPolyfaceMesh, std::string());
  // The constructor was told 10 points and 3 faces but got 4 vertices: all four are taken as
  // points, and none is left to be a face record.
  EXPECT_EQ(4u, entity->Outline().size());
  EXPECT_TRUE(entity->Faces().empty());
}

TEST_F(MeshTest, PolyfaceWindowCrossingAndPickTests) {
  TPolyface_mesh_* square = Square();
  EXPECT_TRUE(square->InWindow(projection, {-1, -1}, {11, 11}));
  EXPECT_FALSE(square->InWindow(projection, {-1, -1}, {11, 9})) << "one point outside";
  EXPECT_TRUE(square->CrossesWindow(projection, {4, 4}, {6, 6})) << "the shared diagonal";
  EXPECT_TRUE(square->CrossesWindow(projection, {9, 4}, {11, 6}));
  // This window lies wholly inside the first triangle and touches no edge, so it does not cross. A
  // pick at its centre (7, 2) does hit, because picking counts the area of a face.
  EXPECT_FALSE(square->CrossesWindow(projection, {6, 1}, {8, 3}));
  EXPECT_TRUE(square->HitTest(projection, {7, 2}));
  EXPECT_TRUE(square->HitTest(projection, {2, 7}));
  EXPECT_FALSE(square->HitTest(projection, {12, 5}));
  TPolyface_mesh_* empty = AddFaces({}, {});
  // Having no point outside the window is not enough: a mesh without points is never inside.
  EXPECT_FALSE(empty->InWindow(projection, {-100, -100}, {100, 100}));
}

TEST_F(MeshTest, PolyfaceSnapsMovesAndCopies) {
  TPolyface_mesh_* square = Square();
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult corner;
  square->FindSnapPoints({9, 9}, projection, corner);
  EXPECT_EQ((TPoint3D{10, 10, 0}), corner.Point);
  // Face records sit at the origin; they are no points of the mesh.
  TPolyface_mesh_* near = AddFaces({{3, 0, 0}, {13, 0, 0}, {13, 10, 0}}, {{{1, 2, 3, 0}}});
  TSnapResult nearest;
  // The cursor is 2 away from the first mesh point and only 1 from the origin, so a face record
  // taken for a point would win.
  near->FindSnapPoints({1, 0}, projection, nearest);
  EXPECT_EQ((TPoint3D{3, 0, 0}), nearest.Point) << "not the face record at the origin, closer to the cursor";

  // Only the four points move; the face records keep their numbers and still refer to the same
  // corners.
  square->Translate({5, 0, 1});
  EXPECT_EQ((TPoint3D{15, 10, 1}), square->Outline()[2]);
  EXPECT_EQ(4u, square->Outline().size()) << "still only the mesh points";
  EXPECT_EQ(2u, square->Faces().size());
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(square->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{15, 10, 1}), max);
  EXPECT_EQ((TPoint3D{5, 0, 1}), min);

  auto* copy = dynamic_cast<TPolyface_mesh_*>(CurrentEntities().AddCopy(*square));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(square->Outline(), copy->Outline());
  // The point numbers must be copied unchanged, since they count within the copy's own points.
  EXPECT_EQ(square->Faces(), copy->Faces());
  EXPECT_EQ(4, copy->VertexCount());
  EXPECT_EQ(2, copy->FaceCount());
  auto* made = dynamic_cast<TPolyface_mesh_*>(CurrentEntities().CreateEntity(kEntityPolyfaceMesh));
  ASSERT_NE(nullptr, made);
  EXPECT_EQ("", Draw(*made));
}

TEST_F(MeshTest, TexturedPolyfaceFacesTakeTheirTexturePlanesFromTheirNormals) {
  // A face in the XY plane and one facing +X.
  TPolyface_mesh_* mesh = AddFaces({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{{1, 2, 3, 0}}, {{1, 3, 4, 0}}});
  mesh->SetTexture("Rasen");
  gl.ClearCalls();
  mesh->BuildList(rci, 0);
  // Texture generation is switched on once around all faces, and the planes are set anew for each
  // face. The first normal is +Z, so S follows X and T follows Y; the second is (0,1,0) x (0,0,1)
  // = +X, so S follows Y and T follows Z.
  EXPECT_EQ(
      "Enable(TextureGenS) Enable(TextureGenT) "
      "TexGenPlane(S,EyeLinear,1,0,0,0) TexGenPlane(T,EyeLinear,0,1,0,0) "
      "TexGenPlane(S,EyeLinear,0,1,0,0) TexGenPlane(T,EyeLinear,0,0,1,0) "
      "Disable(TextureGenS) Disable(TextureGenT)",
      CallsOf({"Enable", "TexGenPlane", "Disable"}));
  doc.Globals().SetFillMode(0);
  gl.ClearCalls();
  mesh->BuildList(rci, 0);
  EXPECT_EQ("", CallsOf({"TexGenPlane"})) << "no texture on a wire frame";
}

}  // namespace
}  // namespace cad
