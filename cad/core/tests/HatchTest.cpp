// Hatches: boundary loops to polygons, the pattern lines, dashes and dots
// they generate, islands, extents, picking, moving and copying.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "cad/core/CADCircle.h"
#include "cad/core/CADHatch.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADSpline.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

// Builds a hatch from boundary loops and pattern lines, then reads back the lines and dots
// generated from them. A test adds loops, appends pattern lines and calls NotifyChange, which
// rebuilds the polygons and the pattern. Results are stale until that call after a change to
// style, pattern or loop edges. Row turns the generated entities at one height into text, so a
// whole row is compared as one string. All helpers work on the shared hatch pointer, which the
// copy test swaps for a moment to read the copy.
class HatchTest : public EntityTest {
 protected:
  THatch_* hatch = nullptr;

  HatchTest() { hatch = dynamic_cast<THatch_*>(CurrentEntities().CreateEntity(kEntityHatch)); }

  // A square loop of four lines.
  void AddSquare(double from, double to, std::int32_t flags) {
    // The loop is a list held by the hatch, and the lines are added straight into it through this
    // reference.
    TCAD_EntityList& loop = hatch->AddBoundary(flags);
    const TPoint3D c[4] = {{from, from, 0}, {to, from, 0}, {to, to, 0}, {from, to, 0}};
    // The modulo closes the square: for i = 3 the line runs from c[3] back to c[0].
    for (int i = 0; i < 4; ++i) loop.AddLine(1, false, 1.0, ZAxis3D, 0.0, c[i], c[(i + 1) % 4]);
  }
  // Appends one line family without removing earlier ones, so a test that wants a fresh pattern
  // clears PatternLines first. The angle is in radians, and the offset is the step from one line
  // to the next.
  void Pattern(double angle, TPoint3D base, TPoint3D offset, TDoubleArray dashes = {}) {
    THatchpatterndata line;
    line.Angle = angle;
    line.BaseX = base.X;
    line.BaseY = base.Y;
    line.OffsetX = offset.X;
    line.OffsetY = offset.Y;
    // The count has to be read before the next statement moves the dashes away.
    line.DashCount = static_cast<std::int16_t>(dashes.size());
    line.Dashes = std::move(dashes);
    hatch->PatternLines.push_back(line);
  }
  static std::string Format(const TPoint3D& p) {
    // Rounded, and without the sign of a negative zero.
    auto clean = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    char buffer[64];
    // %g keeps six significant digits, so 85.857864 prints as 85.8579. Expected values go through
    // the same function to match.
    std::snprintf(buffer, sizeof buffer, "(%g,%g)", clean(p.X), clean(p.Y));
    return buffer;
  }
  // The generated entities of the row at height Y: "a-b" per line, "p" per dot.
  std::string Row(double y) const {
    std::string s;
    const TCAD_EntityList& list = hatch->PatternEntities();
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const TCAD_Entity* e = list.GetEntity(i);
      if (const auto* line = dynamic_cast<const TLine_*>(e)) {
        // Only the start point's height is compared, so a slanted line is listed under the height
        // where it starts.
        if (std::fabs(line->StartPoint().Y - y) < 1e-9)
          s += (s.empty() ? "" : " ") + Format(line->StartPoint()) + "-" + Format(line->EndPoint());
      } else if (const auto* point = dynamic_cast<const TPoint_*>(e)) {
        if (std::fabs(point->Position().Y - y) < 1e-9) s += (s.empty() ? "" : " ") + Format(point->Position());
      }
    }
    return s;
  }
};

TEST_F(HatchTest, AHatchWithoutLoopsIsEmpty) {
  hatch->NotifyChange(nullptr);
  gl.ClearCalls();
  hatch->BuildList(rci, 0);
  EXPECT_EQ("", PrimitiveSummary());
  TPoint3D max = Max(), min = Min();
  EXPECT_FALSE(hatch->GetExtents(max, min));
  // With no points at all, none lies outside the window, so the answer is true even though there
  // are no extents.
  EXPECT_TRUE(hatch->InWindow(projection, {0, 0}, {1, 1}));
}

TEST_F(HatchTest, HorizontalLinesTenApartAcrossTheSquare) {
  AddSquare(0, 100, kLoopExternal);
  Pattern(0, {0, 0, 0}, {0, 10, 0});
  hatch->NotifyChange(nullptr);
  const TCAD_EntityList& lines = hatch->PatternEntities();
  // Steps of 10 from the base at 0 give lines at 0, 10 and so on to 100. The two that run along
  // the square's edges yield nothing, which leaves nine.
  ASSERT_EQ(9, lines.Count()) << "the edges at 0 and 100 hatch nothing";
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(Format({0, 10.0 * k, 0}) + "-" + Format({100, 10.0 * k, 0}), Row(10.0 * k));
  // ByBlock, whatever the document's current colour.
  EXPECT_EQ(kColorByBlock, lines.GetEntity(0)->Color());
  // The current colour is ByLayer, so the ByBlock colour found above cannot have come from it.
  EXPECT_EQ(doc.CurrentColor, kColorByLayer);
  gl.ClearCalls();
  hatch->BuildList(rci, 0);
  EXPECT_EQ(9u, gl.Count("Begin"));
  // The summary lists every primitive, and the first 11 characters are just its first entry.
  EXPECT_EQ("LineStrip:2", PrimitiveSummary().substr(0, 11));
}

// The base at x = -2 starts a dash there, running to 3, and the boundary cuts it to 0 to 3. The
// next begins at 8, and the last, 98 to 103, is cut at 100. The offset has no X part, so the row
// at 50 has the same phase as the base line.
TEST_F(HatchTest, DashesAndDotsArePhasedFromTheBaseLine) {
  struct Case {
    const char* name;
    TDoubleArray dashes;
    TPoint3D base;
    const char* row;
  } cases[] = {
      {"5 on, 5 off", {5, -5}, {0, 0, 0},
       "(0,50)-(5,50) (10,50)-(15,50) (20,50)-(25,50) (30,50)-(35,50) (40,50)-(45,50) (50,50)-(55,50) "
       "(60,50)-(65,50) (70,50)-(75,50) (80,50)-(85,50) (90,50)-(95,50)"},
      {"shifted base", {5, -5}, {-2, 0, 0},
       "(0,50)-(3,50) (8,50)-(13,50) (18,50)-(23,50) (28,50)-(33,50) (38,50)-(43,50) (48,50)-(53,50) "
       "(58,50)-(63,50) (68,50)-(73,50) (78,50)-(83,50) (88,50)-(93,50) (98,50)-(100,50)"},
      {"dots", {0, -25}, {0, 0, 0}, "(0,50) (25,50) (50,50) (75,50) (100,50)"},
  };
  AddSquare(0, 100, kLoopExternal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatch->PatternLines.clear();
    Pattern(0, c.base, {0, 10, 0}, c.dashes);
    hatch->NotifyChange(nullptr);
    EXPECT_EQ(c.row, Row(50));
  }
  gl.ClearCalls();
  // The dots case ran last and its pattern is still in place, so this draws points.
  hatch->BuildList(rci, 0);
  EXPECT_EQ("PointSize(1)", gl.CallsNamed("PointSize").front());
  EXPECT_EQ("Points:1", PrimitiveSummary().substr(0, 8));
}

// The row at 50 meets the loops at x = 0, 40, 60 and 100. The normal style fills every other run
// and leaves 40 to 60 open, while the other two fill all three. The row at 20 passes below the
// island and stays whole in each style.
TEST_F(HatchTest, IslandStylesChooseWhatIsHatched) {
  AddSquare(0, 100, kLoopExternal | kLoopOutermost);
  AddSquare(40, 60, 0);
  Pattern(0, {0, 0, 0}, {0, 10, 0});
  struct Case {
    std::uint8_t style;
    const char* row;
  } cases[] = {
      {kHatchNormal, "(0,50)-(40,50) (60,50)-(100,50)"},
      // The island's crossings still split the row, into runs that all lie inside.
      {kHatchOuter, "(0,50)-(40,50) (40,50)-(60,50) (60,50)-(100,50)"},
      {kHatchIgnore, "(0,50)-(40,50) (40,50)-(60,50) (60,50)-(100,50)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    hatch->Style = c.style;
    hatch->NotifyChange(nullptr);
    EXPECT_EQ(c.row, Row(50));
    EXPECT_EQ("(0,20)-(100,20)", Row(20));
  }
}

TEST_F(HatchTest, AnOffsetAlongTheLinesMakesNoFamilyAndHugeFamiliesAreSkipped) {
  AddSquare(0, 100, kLoopExternal);
  // The offset runs along the lines themselves, so the distance between neighbours is 0 and no
  // family can be stepped out.
  Pattern(0, {0, 0, 0}, {10, 0, 0});
  hatch->NotifyChange(nullptr);
  EXPECT_EQ(0, hatch->PatternEntities().Count());
  hatch->PatternLines.clear();
  Pattern(0, {0, 0, 0}, {0, 0.05, 0});
  hatch->NotifyChange(nullptr);
  EXPECT_EQ(0, hatch->PatternEntities().Count()) << "1999 lines: beyond the bound";
  // Slanted lines at 45 degrees, 10 apart along their normal.
  hatch->PatternLines.clear();
  // The offset is perpendicular to the lines and 10 long, which lifts each line by 10 times the
  // root of 2, about 14.142, along Y. The first line above the base enters at (0, 14.142) and
  // leaves at the top, where x = 100 - 14.142.
  Pattern(std::numbers::pi / 4, {0, 0, 0}, {-10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0});
  hatch->NotifyChange(nullptr);
  EXPECT_EQ(Format({0, 14.142136, 0}) + "-" + Format({85.857864, 100, 0}), Row(10 * std::sqrt(2.0)));
}

// Lines give their ends; arcs their points, mirrored and reversed unless the
// edge's bit 128 is set.
TEST_F(HatchTest, BoundaryLoopsBecomePolygons) {
  TCAD_EntityList& loop = hatch->AddBoundary(kLoopExternal);
  auto* arc = dynamic_cast<TArc_*>(loop.CreateEntity(kEntityArc));
  arc->SetRadius(10);
  arc->SetEndAngle(std::numbers::pi / 2);
  loop.AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, -10, 0}, {10, 0, 0});
  hatch->AddBoundary(0);  // empty: its polygon stays as it was
  hatch->NotifyChange(nullptr);
  ASSERT_EQ(2u, hatch->BoundaryPolygons().size());
  const TPointList& mirrored = hatch->BoundaryPolygons()[0];
  // Guards the index size - 3 used below, which would wrap round on a shorter list.
  ASSERT_GE(mirrored.size(), 4u);
  EXPECT_EQ("(10,0)", Format(mirrored.front()));
  // The line adds both its ends after the arc's points, so the third point from the back is the
  // last one of the arc. Mirrored, the arc ends at (0, -10) instead of (0, 10).
  EXPECT_EQ("(0,-10)", Format(mirrored[mirrored.size() - 3]));
  EXPECT_EQ("(10,0)", Format(mirrored.back()));
  // The empty loop still takes a place, so polygon i belongs to boundary i.
  EXPECT_TRUE(hatch->BoundaryPolygons()[1].empty());

  arc->SetFlags(kArcUnmirrored);
  hatch->NotifyChange(nullptr);
  const TPointList& stored = hatch->BoundaryPolygons()[0];
  EXPECT_EQ("(10,0)", Format(stored.front()));
  EXPECT_EQ("(0,10)", Format(stored[stored.size() - 3]));
}

// A spline edge gives its curve: the cubic arch (0,0) (0,10) (10,10) (10,0),
// closed by a line, is crossed at height 4 where t (1 - t) = 2 / 15.
TEST_F(HatchTest, ASplineEdgeBoundsTheHatchByItsCurve) {
  TCAD_EntityList& loop = hatch->AddBoundary(kLoopExternal);
  auto spline = std::make_unique<TSpline_>(TEntityBaseValues{}, TPoint3D{}, TPoint3D{}, 3, 0, &loop, kEntitySpline,
                                           std::string());
  spline->SetControlPoints({{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}});
  // Four control points and a cubic need 4 + 3 + 1 = 8 knots. Repeating each end value four times
  // makes the curve start and end on the outer control points.
  spline->SetKnots({0, 0, 0, 0, 1, 1, 1, 1});
  loop.Add(std::move(spline));
  loop.AddLine(1, false, 1.0, ZAxis3D, 0.0, {10, 0, 0}, {0, 0, 0});
  Pattern(0, {0, 0, 0}, {0, 2, 0});
  hatch->NotifyChange(nullptr);
  // The arch's height is 30 t (1 - t), and setting it to 4 gives this smaller root, about 0.158.
  // The X below is then about 0.67, and by symmetry the row ends at 10 - x, about 9.33.
  const double t = (1 - std::sqrt(1 - 8.0 / 15.0)) / 2;
  const double x = 30 * t * t - 20 * t * t * t;
  const TCAD_EntityList& lines = hatch->PatternEntities();
  const TLine_* row = nullptr;
  for (std::int32_t i = 0; i < lines.Count(); ++i)
    if (const auto* l = dynamic_cast<const TLine_*>(lines.GetEntity(i)); l && std::fabs(l->StartPoint().Y - 4) < 1e-9)
      row = l;
  ASSERT_NE(nullptr, row);
  // The tolerance leaves room for a boundary that follows the curve in short straight pieces.
  EXPECT_NEAR(x, row->StartPoint().X, 0.05);
  EXPECT_NEAR(10 - x, row->EndPoint().X, 0.05);
}

TEST_F(HatchTest, ExtentsPickingMovingAndCopying) {
  AddSquare(0, 100, kLoopExternal);
  AddSquare(40, 60, 0);
  Pattern(0, {0, 0, 0}, {0, 10, 0}, {5, -5});
  hatch->NotifyChange(nullptr);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(hatch->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{100, 100, 0}), max);
  EXPECT_EQ((TPoint3D{0, 0, 0}), min);
  EXPECT_TRUE(hatch->HitTest(projection, {20, 20}));
  EXPECT_FALSE(hatch->HitTest(projection, {120, 20}));
  EXPECT_TRUE(hatch->CrossesWindow(projection, {95, 45}, {105, 55}));
  // The window holds dashes but touches no boundary line, so pattern lines do not count for
  // crossing.
  EXPECT_FALSE(hatch->CrossesWindow(projection, {10, 10}, {30, 30}));
  EXPECT_TRUE(hatch->InWindow(projection, {-1, -1}, {101, 101}));
  EXPECT_FALSE(hatch->InWindow(projection, {1, -1}, {101, 101}));

  auto* copy = dynamic_cast<THatch_*>(CurrentEntities().AddCopy(*hatch));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(2u, copy->Boundaries().size());
  // No NotifyChange is called on the copy, so it must come with its pattern ready.
  EXPECT_EQ(hatch->PatternEntities().Count(), copy->PatternEntities().Count());
  EXPECT_EQ(Row(50), [&] {
    // Row reads through the hatch member, so the copy is swapped in and back within the lambda.
    // The original is in place again on return, and the order in which the two arguments are
    // evaluated does not matter.
    std::swap(hatch, copy);
    std::string row = Row(50);
    std::swap(hatch, copy);
    return row;
  }());

  // Moving carries the loops and the dash phase along.
  hatch->Translate({200, 3, 0});
  // Both corners still hold the earlier result, so they are reset before measuring again.
  max = Max();
  min = Min();
  ASSERT_TRUE(hatch->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{300, 103, 0}), max);
  EXPECT_EQ("(200,53)-(205,53) (210,53)-(215,53) (220,53)-(225,53) (230,53)-(235,53) (260,53)-(265,53) "
            "(270,53)-(275,53) (280,53)-(285,53) (290,53)-(295,53)",
            Row(53));
  EXPECT_EQ(2u, copy->Boundaries().size()) << "the copy keeps its own loops";
}

}  // namespace
}  // namespace cad
