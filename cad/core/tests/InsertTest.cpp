// Block references and attributes on a recording GL: where the block cells
// land, colours by block, attributes, extents through the grid, picking,
// snapping, moving and copying.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cad/core/CADAttrib.h"
#include "cad/core/CADBlocks.h"
#include "cad/core/CADCircle.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADInsert.h"
#include "cad/core/CADLine.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

constexpr double kQuarterTurn = 1.5707963;

class InsertTest : public EntityTest {
 protected:
  // Block "B": one unit line along X from its origin.
  TCAD_Block* block = nullptr;

  InsertTest() {
    block = AddBlock("B");
    block->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0});
  }

  TCAD_Block* AddBlock(const std::string& name) {
    TCAD_Block* b = doc.Blocks().AddBlock();
    b->SetName(name);
    return b;
  }

  TInsert_* AddInsert(const std::string& name, std::uint8_t columns = 1, std::uint8_t rows = 1) {
    auto* insert = dynamic_cast<TInsert_*>(CurrentEntities().CreateEntity(kEntityInsert));
    insert->SetBlockName(name);
    insert->SetColumnCount(columns);
    insert->SetRowCount(rows);
    return insert;
  }

  static TTextValues TextAt(const TPoint3D& position, const std::string& text, double rotationRad = 0.0) {
    TTextValues v;
    v.Position = position;
    v.Text = text;
    v.Height = 2.0;
    v.Rotation = rotationRad;
    return v;
  }

  TAttrib_* AddAttribute(TCAD_EntityList& list, const std::string& tag, std::uint8_t flags, const TPoint3D& at) {
    auto attribute = std::make_unique<TAttrib_>(TEntityBaseValues{}, TextAt(at, "HX"), tag, flags, &list,
                                                kEntityAttrib, std::string());
    TAttrib_* result = attribute.get();
    list.Add(std::move(attribute));
    return result;
  }

  // Draws E and answers where each line strip starts, "(x,y)" each, in order.
  std::string Draw(TCAD_Entity& e) {
    gl.ClearCalls();
    RenderEntity(e, rci, 0);
    std::string s;
    std::size_t vertex = 0;
    bool stripStart = false;
    for (const std::string& call : gl.Calls()) {
      if (call == "Begin(LineStrip)") stripStart = true;
      if (call.rfind("Vertex", 0) != 0) continue;
      const auto& p = gl.PlacedVertices()[vertex++];
      if (stripStart) s += Format(p);
      stripStart = false;
    }
    return s;
  }

  static std::string Format(const std::array<float, 3>& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g,%g)", std::round(p[0] * 1e4) / 1e4, std::round(p[1] * 1e4) / 1e4);
    return buffer;
  }

  bool Extents(TCAD_Entity& e, TPoint3D& max, TPoint3D& min) {
    max = Max();
    min = Min();
    return e.GetExtents(max, min);
  }
};

// Cells land at (c x column spacing, r x row spacing) in block units: scaled
// and turned with the block, around the insertion point.
TEST_F(InsertTest, GridCellsLandWhereTheBlockIsPlaced) {
  struct Case {
    const char* name;
    std::uint8_t columns, rows;
    double columnSpacing, rowSpacing;
    TPoint3D scale;
    double rotation;
    TPoint3D position;
    const char* starts;
    const char* firstLine;  // both ends of the first cell's line
  } cases[] = {
      {"counts 0 draw nothing", 0, 0, 10, 5, {1, 1, 1}, 0, {0, 0, 0}, "", ""},
      {"one cell", 1, 1, 10, 5, {1, 1, 1}, 0, {100, 50, 0}, "(100,50)", "(100,50)(101,50)"},
      {"3 x 2 grid", 3, 2, 10, 5, {1, 1, 1}, 0, {0, 0, 0}, "(0,0)(0,5)(10,0)(10,5)(20,0)(20,5)", "(0,0)(1,0)"},
      {"scale 2 doubles the offsets", 3, 2, 10, 5, {2, 2, 1}, 0, {0, 0, 0},
       "(0,0)(0,10)(20,0)(20,10)(40,0)(40,10)", "(0,0)(2,0)"},
      {"quarter turn counter-clockwise", 2, 1, 10, 5, {1, 1, 1}, kQuarterTurn, {0, 0, 0}, "(0,0)(0,10)",
       "(0,0)(0,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentEntities().Clear();
    TInsert_* insert = AddInsert("B", c.columns, c.rows);
    insert->SetColumnSpacing(c.columnSpacing);
    insert->SetRowSpacing(c.rowSpacing);
    insert->SetScale(c.scale);
    insert->SetRotation(c.rotation);
    insert->SetPosition(c.position);
    EXPECT_EQ(c.starts, Draw(*insert));
    std::string first;
    for (std::size_t i = 0; i < 2 && i < gl.PlacedVertices().size(); ++i) first += Format(gl.PlacedVertices()[i]);
    EXPECT_EQ(c.firstLine, first);
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
  }
}

TEST_F(InsertTest, AnInsertWithoutItsBlockDrawsNothingAndHasNoExtents) {
  TInsert_* insert = AddInsert("missing");
  EXPECT_EQ("", Draw(*insert));
  EXPECT_EQ(nullptr, insert->GetBlock());
  TPoint3D max, min;
  EXPECT_FALSE(Extents(*insert, max, min));
  // Defined later under that name, the block is found on the next draw.
  AddBlock("missing")->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {3, 0, 0}, {4, 0, 0});
  EXPECT_EQ("(3,0)", Draw(*insert));
}

// Renaming binds the block of the new name; a block taken out of the table is
// not reached through the old binding.
TEST_F(InsertTest, RenamingOrRemovingTheBlockUnbindsIt) {
  AddBlock("C")->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {7, 0, 0}, {8, 0, 0});
  TInsert_* insert = AddInsert("B");
  EXPECT_EQ("(0,0)", Draw(*insert));
  insert->SetBlockName("C");
  EXPECT_EQ("(7,0)", Draw(*insert));
  doc.Blocks().Clear();
  EXPECT_EQ("", Draw(*insert));
  TPoint3D max, min;
  EXPECT_FALSE(Extents(*insert, max, min));
}

// A block entity of colour ByBlock takes the insert's colour, or its layer's
// when the insert's colour is ByLayer.
TEST_F(InsertTest, ByBlockEntitiesTakeTheInsertsColour) {
  doc.Snap().SetHighlightMode(kHighlightNone);
  block->Entities().GetEntity(0)->SetColor(kColorByBlock);
  TInsert_* insert = AddInsert("B");
  insert->SetColor(1);
  gl.ClearCalls();
  RenderEntity(*insert, rci, 0);
  EXPECT_EQ(1, block->Entities().GetBlockColor());
  EXPECT_EQ((std::vector<std::string>{"1,0,0,1"}), EmissionPerStrip());
  insert->SetColor(kColorByLayer);
  TCAD_Layer* layer = doc.Layers().GetLayer(doc.Layers().IndexOfId(insert->LayerId()));
  ASSERT_NE(nullptr, layer);
  layer->SetColor(5);
  RenderEntity(*insert, rci, 0);
  EXPECT_EQ(5, block->Entities().GetBlockColor());
  EXPECT_EQ("0,0,1,1", EmissionPerStrip().back());
}

// Attribute definitions in the block are never drawn; the insert's own
// attributes are, with the insert's rotation handed to them.
TEST_F(InsertTest, AttributesAreDrawnAndDefinitionsAreNot) {
  auto definition = std::make_unique<TAttdef_>(TEntityBaseValues{}, TextAt({0, 0, 0}, "HX"), "TAG", "Prompt?", 0,
                                               &block->Entities(), kEntityAttdef, std::string());
  block->Entities().Add(std::move(definition));
  TInsert_* insert = AddInsert("B");
  insert->SetRotation(0.5);
  Draw(*insert);
  EXPECT_EQ(0u, gl.Count("CallLists")) << "the definition stays undrawn";

  TAttrib_* value = AddAttribute(insert->CreateAttributes(), "TAG", 0, {5, 5, 0});
  Draw(*insert);
  EXPECT_EQ(1u, gl.Count("CallLists"));
  EXPECT_DOUBLE_EQ(0.5, value->InsertRotation());
}

TEST_F(InsertTest, ExtentsCoverEveryGridCellAsDrawn) {
  struct Case {
    const char* name;
    std::uint8_t columns, rows;
    TPoint3D scale;
    double rotation;
    TPoint3D max, min;
  } cases[] = {
      {"one cell, scale 2", 1, 1, {2, 2, 1}, 0, {102, 50, 0}, {100, 50, 0}},
      {"3 x 2 at scale 2", 3, 2, {2, 2, 1}, 0, {142, 60, 0}, {100, 50, 0}},
      // Turned a quarter: the columns run up the Y axis, not along X.
      {"3 x 1 turned", 3, 1, {1, 1, 1}, kQuarterTurn, {100, 71, 0}, {100, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentEntities().Clear();
    TInsert_* insert = AddInsert("B", c.columns, c.rows);
    insert->SetColumnSpacing(10);
    insert->SetRowSpacing(5);
    insert->SetScale(c.scale);
    insert->SetRotation(c.rotation);
    insert->SetPosition({100, 50, 0});
    TPoint3D max, min;
    ASSERT_TRUE(Extents(*insert, max, min));
    EXPECT_TRUE(SamePoint3D(c.max, max, 1e-6)) << max.X << "," << max.Y;
    EXPECT_TRUE(SamePoint3D(c.min, min, 1e-6)) << min.X << "," << min.Y;
  }
}

TEST_F(InsertTest, AnInsertOfAnEmptyBlockHasNoExtentsEvenWithAttributeExtents) {
  AddBlock("E");
  TInsert_* insert = AddInsert("E");
  insert->CreateAttributes().AddLine(1, false, 1.0, ZAxis3D, 0.0, {5, 5, 0}, {6, 6, 0});
  TPoint3D max, min;
  EXPECT_FALSE(Extents(*insert, max, min));
  // Without any block, the attributes' extents are the insert's.
  insert->SetBlockName("none");
  ASSERT_TRUE(Extents(*insert, max, min));
  EXPECT_EQ((TPoint3D{6, 6, 0}), max);
}

TEST_F(InsertTest, AttributesRotateInDegreesAndReportNoExtents) {
  TCAD_EntityList& list = CurrentEntities();
  auto attribute = std::make_unique<TAttrib_>(TEntityBaseValues{}, TextAt({0, 0, 0}, "HX", std::numbers::pi / 2),
                                              "T", 0, &list, kEntityAttrib, std::string());
  TAttrib_* a = attribute.get();
  list.Add(std::move(attribute));
  EXPECT_DOUBLE_EQ(90.0, a->Rotation());
  gl.ClearCalls();
  a->DoRender(rci, true, false, 0);
  EXPECT_EQ(1u, gl.CallsNamed("Rotatef").size());
  EXPECT_EQ("Rotatef(90,0,0,1)", gl.CallsNamed("Rotatef").front());

  TPoint3D max, min;
  EXPECT_FALSE(Extents(*a, max, min));
  EXPECT_NE(0, a->Flags() & kEntityFlagNoCorners);
  EXPECT_FALSE(a->CrossesWindow(projection, {-100, -100}, {100, 100}));
}

TEST_F(InsertTest, CopiesCarryTagFlagsPromptAndTheWholeInsert) {
  TCAD_EntityList& list = CurrentEntities();
  auto definition = std::make_unique<TAttdef_>(TEntityBaseValues{}, TextAt({1, 2, 0}, "HX"), "TAG", "Height?",
                                               kAttribInvisible, &list, kEntityAttdef, std::string());
  TAttdef_* source = definition.get();
  list.Add(std::move(definition));
  source->SetInsertRotation(0.25);
  auto* copy = dynamic_cast<TAttdef_*>(list.AddCopy(*source));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("TAG", copy->Tag());
  EXPECT_EQ("Height?", copy->Prompt());
  EXPECT_EQ(kAttribInvisible, copy->AttribFlags());
  EXPECT_DOUBLE_EQ(0.25, copy->InsertRotation());
  EXPECT_EQ("HX", copy->Text());

  TInsert_* insert = AddInsert("B", 3, 2);
  insert->SetColumnSpacing(10);
  insert->SetRowSpacing(5);
  insert->SetScale({2, 2, 1});
  insert->SetPosition({4, 4, 0});
  AddAttribute(insert->CreateAttributes(), "V", 0, {9, 9, 0});
  auto* twin = dynamic_cast<TInsert_*>(list.AddCopy(*insert));
  ASSERT_NE(nullptr, twin);
  const std::string drawn = Draw(*insert);
  EXPECT_EQ(drawn, Draw(*twin));
  ASSERT_NE(nullptr, twin->Attributes());
  ASSERT_EQ(1, twin->Attributes()->Count());
  EXPECT_NE(insert->Attributes()->GetEntity(0), twin->Attributes()->GetEntity(0)) << "a copy of its own";
  EXPECT_EQ("V", dynamic_cast<TAttrib_*>(twin->Attributes()->GetEntity(0))->Tag());
}

// Crossing tests reach every cell; the window test and the hit test the
// first; invisible attributes are never hit.
TEST_F(InsertTest, PickingRecursesIntoTheBlock) {
  TCAD_Block* square = AddBlock("S");
  square->Entities().AddSolid(1, false, 1.0, {0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, ZAxis3D, 0.0);
  TInsert_* insert = AddInsert("S", 2, 1);
  insert->SetColumnSpacing(10);
  insert->SetPosition({100, 100, 0});
  EXPECT_TRUE(insert->HitTest(projection, {102, 102}));
  EXPECT_FALSE(insert->HitTest(projection, {106, 102}));
  EXPECT_TRUE(insert->CrossesWindow(projection, {109, 99}, {111, 101})) << "the second cell's corner";
  EXPECT_FALSE(insert->CrossesWindow(projection, {105, 99}, {108, 101}));
  EXPECT_TRUE(insert->InWindow(projection, {98, 98}, {106, 106}));
  EXPECT_FALSE(insert->InWindow(projection, {101, 98}, {106, 106}));

  TAttrib_* hidden = AddAttribute(insert->CreateAttributes(), "H", kAttribInvisible, {0, 0, 0});
  // Give the hidden attribute a box of its own to be hit by.
  struct Boxed : TAttrib_ {
    using TAttrib_::corners_;
  };
  static_cast<Boxed*>(hidden)->corners_ = {{200, 204, 0}, {200, 200, 0}, {204, 200, 0}, {204, 204, 0}};
  EXPECT_TRUE(hidden->HitTest(projection, {202, 202}));
  EXPECT_FALSE(insert->HitTest(projection, {202, 202}));
  EXPECT_FALSE(insert->CrossesWindow(projection, {199, 199}, {201, 201}));
}

TEST_F(InsertTest, SnapOffersTheInsertionPointThenTheBlockPointsInPlace) {
  TInsert_* insert = AddInsert("B");
  insert->SetScale({2, 2, 1});
  insert->SetPosition({50, 20, 0});
  doc.Globals().SetOSMode(kOsnapUnused64 | kOsnapEndPoint);
  TSnapResult best;
  insert->FindSnapPoints({51, 21}, projection, best);
  EXPECT_EQ(insert, best.Best);
  EXPECT_EQ(kOsnapUnused64, best.SnapMode);
  EXPECT_EQ((TPoint3D{50, 20, 0}), best.Point);

  // The far end of the line, scaled to (52, 20), from the line itself.
  TSnapResult far;
  insert->FindSnapPoints({52, 21}, projection, far);
  EXPECT_EQ(block->Entities().GetEntity(0), far.Best);
  EXPECT_EQ(kOsnapEndPoint, far.SnapMode);
  EXPECT_TRUE(SamePoint3D({52, 20, 0}, far.Point, 1e-9)) << far.Point.X << "," << far.Point.Y;
  EXPECT_EQ(IdentityMatrix, block->Entities().Transform()) << "the block's transform is reset";
}

TEST_F(InsertTest, MovingAddsTheOffsetInWorldCoordinates) {
  TInsert_* insert = AddInsert("B");
  insert->SetPosition({1, 2, 0});
  AddAttribute(insert->CreateAttributes(), "V", 0, {9, 9, 0});
  insert->Translate({10, 20, 0});
  EXPECT_EQ((TPoint3D{11, 22, 0}), insert->Position());
  EXPECT_EQ((TPoint3D{19, 29, 0}), dynamic_cast<TAttrib_*>(insert->Attributes()->GetEntity(0))->Position());

  // Along another extrusion the insertion point's world place moves by the offset.
  TInsert_* tilted = AddInsert("B");
  tilted->SetExtrusion({1, 0, 0});
  tilted->SetPosition({1, 2, 3});
  const TPoint3D before = TransformPoint(Origin3D, *tilted->GetMatrix());
  tilted->Translate({10, 20, 30});
  const TPoint3D after = TransformPoint(Origin3D, *tilted->GetMatrix());
  EXPECT_TRUE(SamePoint3D(AddPoint3D(before, {10, 20, 30}), after, 1e-5))
      << after.X << "," << after.Y << "," << after.Z;
}

// A block that holds a reference to itself (a damaged drawing) is entered
// once: drawing, extents, picking and snapping end instead of recursing.
TEST_F(InsertTest, ABlockReferencingItselfIsEnteredOnce) {
  auto* inner = dynamic_cast<TInsert_*>(block->Entities().CreateEntity(kEntityInsert));
  inner->SetBlockName("B");
  inner->SetColumnCount(1);
  inner->SetRowCount(1);
  inner->SetPosition({5, 0, 0});
  TInsert_* insert = AddInsert("B");
  EXPECT_EQ("(0,0)(5,0)", Draw(*insert));
  TPoint3D max, min;
  ASSERT_TRUE(Extents(*insert, max, min));
  EXPECT_EQ((TPoint3D{6, 0, 0}), max);
  EXPECT_FALSE(insert->HitTest(projection, {50, 50}));
  EXPECT_TRUE(insert->CrossesWindow(projection, {4, -1}, {6, 1}));
  EXPECT_TRUE(insert->InWindow(projection, {-1, -1}, {7, 1}));
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult best;
  insert->FindSnapPoints({6, 0}, projection, best);
  EXPECT_EQ(kOsnapEndPoint, best.SnapMode);
  EXPECT_EQ((TPoint3D{6, 0, 0}), best.Point);
}

// ---- intersections into the block ----------------------------------------------------------------------------

std::string Points(const TPointList& points) {
  std::ostringstream s;
  auto r = [](double v) { return std::round(v * 1e5) / 1e5 + 0.0; };
  for (std::size_t i = 0; i < points.size(); ++i)
    s << (i > 0 ? " " : "") << '(' << r(points[i].X) << ',' << r(points[i].Y) << ')';
  return s.str();
}

class InsertIntersectionTest : public InsertTest {
 protected:
  TInsert_* Place(const std::string& name, const TPoint3D& at, const TPoint3D& scale, double rotation) {
    TInsert_* insert = AddInsert(name);
    insert->SetScale(scale);
    insert->SetRotation(rotation);
    insert->SetPosition(at);
    return insert;
  }
  TLine_* Line(const TPoint3D& a, const TPoint3D& b) {
    return CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, 0.0, a, b);
  }
  // Where A meets B, and the block lists' transforms reset afterwards.
  std::string Meet(TCAD_Entity& a, TCAD_Entity& b) {
    TPointList points;
    const bool found = a.GetIntersections(b, points);
    EXPECT_EQ(!points.empty(), found);
    for (std::int32_t i = 0; i < doc.Blocks().Count(); ++i)
      EXPECT_EQ(IdentityMatrix, doc.Blocks().GetBlock(i)->Entities().Transform()) << "block " << i;
    return Points(points);
  }
};

// The block's unit line placed by scale 4, a quarter turn and the position
// (10, 5) runs from (10, 5) to (10, 9); a line along y = 7 crosses it at
// (10, 7), whichever of the two asks. A line crossing the block's line where
// it is stored, unplaced, finds nothing.
TEST_F(InsertIntersectionTest, ALineMeetsTheBlockWhereTheInsertPlacesIt) {
  constexpr double kQuarter = std::numbers::pi / 2;
  TInsert_* insert = Place("B", {10, 5, 0}, {4, 4, 1}, kQuarter);
  TLine_* across = Line({8, 7, 0}, {12, 7, 0});
  EXPECT_EQ("(10,7)", Meet(*across, *insert));
  EXPECT_EQ("(10,7)", Meet(*insert, *across));
  EXPECT_EQ("", Meet(*Line({0.5, -1, 0}, {0.5, 1, 0}), *insert));
  EXPECT_EQ("", Meet(*Line({8, 10, 0}, {12, 10, 0}), *insert)) << "beyond the placed end (10, 9)";
  EXPECT_EQ("", Meet(*across, *AddInsert("missing"))) << "no block, nothing to meet";
}

// Two references to one block meet where their own placements put it: the
// block's line scaled by 10 from the origin, and turned upright at (5, -5).
TEST_F(InsertIntersectionTest, TwoReferencesToOneBlockMeetAtTheirPlacedEntities) {
  TInsert_* flat = Place("B", {0, 0, 0}, {10, 10, 1}, 0.0);
  TInsert_* upright = Place("B", {5, -5, 0}, {10, 10, 1}, std::numbers::pi / 2);
  EXPECT_EQ("(5,0)", Meet(*flat, *upright));
  EXPECT_EQ("(5,0)", Meet(*upright, *flat));

  TCAD_Block* other = AddBlock("C");
  other->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {0, 1, 0});
  TInsert_* column = Place("C", {3, -1, 0}, {2, 2, 1}, 0.0);  // (3, -1) to (3, 1)
  EXPECT_EQ("(3,0)", Meet(*flat, *column));
  EXPECT_EQ("(3,0)", Meet(*column, *flat));
}

// Circles and arcs of a block take the placement's scale and turn: the
// circle of radius 1 at (2, 0), scaled 2 and turned a quarter, has its
// centre at (0, 4) and radius 2; the quarter arc of radius 1 from 0 to pi/2
// turned half round and scaled 3 lies in the third quadrant with radius 3,
// mirrored in X it lies in the second with radius 1.
TEST_F(InsertIntersectionTest, CirclesAndArcsOfTheBlockArePlacedWithTheirRadiusAndEnds) {
  TCAD_Block* round = AddBlock("R");
  round->Entities().AddCircle(1, false, 1.0, ZAxis3D, 0.0, 0.0, {2, 0, 0}, 1.0);
  TInsert_* circle = Place("R", {0, 0, 0}, {2, 2, 1}, std::numbers::pi / 2);
  EXPECT_EQ("(2,4) (-2,4)", Meet(*Line({-10, 4, 0}, {10, 4, 0}), *circle));
  TCircle_* touching = CurrentEntities().AddCircle(1, false, 1.0, ZAxis3D, 0.0, 0.0, {0, 9, 0}, 3.0);
  EXPECT_EQ("(0,6)", Meet(*circle, *touching)) << "touching from outside, 2 above the placed centre";

  TCAD_Block* quarter = AddBlock("Q");
  auto* arc = dynamic_cast<TArc_*>(quarter->Entities().CreateEntity(kEntityArc));
  TArc_ source(TEntityBaseValues{}, 0.0, std::numbers::pi / 2, {0, 0, 0}, 1.0, nullptr, kEntityArc, "");
  arc->AssignEntity(&source);
  const double h3 = 3 / std::sqrt(2.0), h1 = 1 / std::sqrt(2.0);
  struct Case {
    const char* what;
    TPoint3D scale;
    double rotation;
    TPoint3D a, b;
    std::string expected;
  } cases[] = {
      {"half turn, scale 3", {3, 3, 1}, std::numbers::pi, {-5, -5, 0}, {5, 5, 0}, Points({{-h3, -h3, 0}})},
      {"mirrored in X", {-1, 1, 1}, 0.0, {5, -5, 0}, {-5, 5, 0}, Points({{-h1, h1, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TInsert_* placed = Place("Q", {0, 0, 0}, c.scale, c.rotation);
    EXPECT_EQ(c.expected, Meet(*Line(c.a, c.b), *placed));
  }
}

// A block that holds a reference to itself is entered once more through it,
// as drawn ((0,0)-(1,0) and (5,0)-(6,0)), and the search ends.
TEST_F(InsertIntersectionTest, ABlockReferencingItselfEndsTheSearch) {
  auto* inner = dynamic_cast<TInsert_*>(block->Entities().CreateEntity(kEntityInsert));
  inner->SetBlockName("B");
  inner->SetColumnCount(1);
  inner->SetRowCount(1);
  inner->SetPosition({5, 0, 0});
  TInsert_* insert = AddInsert("B");
  EXPECT_EQ("(5.5,0)", Meet(*Line({5.5, -1, 0}, {5.5, 1, 0}), *insert));
  // An upright reference's own line (5.5, -0.5)-(5.5, 0.5) meets the inner reference's line.
  EXPECT_EQ("(5.5,0)", Meet(*insert, *Place("B", {5.5, -0.5, 0}, {1, 1, 1}, std::numbers::pi / 2)));
}

}  // namespace
}  // namespace cad
