// Lines and rays: what they draw, their extents, window and crossing tests,
// snap candidates, and how the entity list makes and copies them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/core/CADLine.h"
#include "cad/core/tests/CadCoreFixture.h"

namespace cad {
namespace {

// Drives line and ray entities through drawing, extents, window, pick and snap calls and checks
// the recorded GL calls and returned points. AddLine puts entities in the current entity list,
// BuildList draws them through the fixture's rci, and Strips reads the vertices back. The
// projection holds pointers to the view and its matrix, so a test may change view.Matrix after
// construction. Recorded calls pile up within a test, so the strip indexes follow the order of
// drawing.
class LineTest : public CadDocumentTest {
 protected:
  TScreenProjection projection;
  LineTest() {
    projection.WorldToScreen = view.Projector();
    projection.View = &view;
    projection.ViewMatrix = &view.Matrix;
  }
  TLine_* AddLine(const TPoint3D& a, const TPoint3D& b, double thickness = 0.0) {
    return CurrentEntities().AddLine(1, false, 1.0, ZAxis3D, thickness, a, b);
  }
  // The vertices of the strips drawn, one string per strip.
  std::vector<std::string> Strips() const {
    std::vector<std::string> strips;
    for (const std::string& call : gl.Calls()) {
      // Cutting 8 characters keeps the opening bracket, so "Vertex3d(0,0,0)" adds "(0,0,0)". Only
      // a LineStrip opens a new entry, so vertices recorded before the first one are dropped.
      if (call == "Begin(LineStrip)") strips.emplace_back();
      else if (!strips.empty() && call.rfind("Vertex3d(", 0) == 0) strips.back() += call.substr(8);
    }
    return strips;
  }
};

TEST_F(LineTest, DrawsOneStripAndAThickLineAsTheClosedSideOutline) {
  AddLine({0, 0, 0}, {10, 0, 0})->BuildList(rci, 0);
  AddLine({0, 0, 0}, {10, 0, 0}, -2.0)->BuildList(rci, 0);
  ASSERT_EQ(2u, Strips().size());
  EXPECT_EQ("(0,0,0)(10,0,0)", Strips()[0]);
  // Thickness -2 along the Z axis puts the copy at Z = -2. The outline runs out along the line,
  // back along the copy and ends on its first vertex, hence five vertices.
  EXPECT_EQ("(0,0,0)(10,0,0)(10,0,-2)(0,0,-2)(0,0,0)", Strips()[1]);
  EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
  EXPECT_EQ(2u, gl.Count("MultMatrixd"));
}

TEST_F(LineTest, ExtentsCoverTheThicknessBothWays) {
  TLine_* up = AddLine({1, 2, 0}, {5, -3, 1}, 2.0);
  TLine_* down = AddLine({1, 2, 0}, {5, -3, 1}, -2.0);
  TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
  ASSERT_TRUE(up->GetExtents(max, min));
  // The ends lie at Z 0 and 1, and thickness 2 adds copies at 2 and 3, so Z spans 0 to 3. For the
  // downward line the copies are at -2 and -1, so Z spans -2 to 1.
  EXPECT_EQ((TPoint3D{5, 2, 3}), max);
  EXPECT_EQ((TPoint3D{1, -3, 0}), min);
  // Reset both corners so that nothing of the first line's box can remain in the second result.
  max = kEmptyExtentsMax;
  min = kEmptyExtentsMin;
  ASSERT_TRUE(down->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{5, 2, 1}), max);
  EXPECT_EQ((TPoint3D{1, -3, -2}), min);
}

TEST_F(LineTest, WindowCrossingAndHitTests) {
  // Seen from the side (screen Y is world Z) so the thickness shows.
  view.Matrix = TCADMatrix{};
  // These four entries swap Y and Z and leave X alone, so the raised copy appears at screen Y 4
  // and the lowered one at -4.
  view.Matrix.M[1][1] = 0;
  view.Matrix.M[1][2] = 1;
  view.Matrix.M[2][1] = 1;
  view.Matrix.M[2][2] = 0;
  TLine_* raised = AddLine({0, 0, 0}, {10, 0, 0}, 4.0);
  TLine_* lowered = AddLine({0, 0, 0}, {10, 0, 0}, -4.0);
  struct Case {
    TScreenPoint a, b;
    bool crossesRaised, crossesLowered, inWindow;
  } cases[] = {
      {{2, -1}, {3, 1}, true, true, false},     // across the segment
      {{2, 3}, {3, 5}, true, false, false},     // across the raised copy only
      {{2, -5}, {3, -3}, false, false, false},  // across the lowered copy: never tested
      {{11, 5}, {-1, -5}, true, true, true},    // corners in any order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.X << "," << c.a.Y);
    EXPECT_EQ(c.crossesRaised, raised->CrossesWindow(projection, c.a, c.b));
    EXPECT_EQ(c.crossesLowered, lowered->CrossesWindow(projection, c.a, c.b));
    EXPECT_EQ(c.inWindow, raised->InWindow(projection, c.a, c.b));
  }
  // Both points lie above the line's own segment at screen Y 0: a distance of 4 pixels is still a
  // hit, 6 is not.
  EXPECT_TRUE(lowered->HitTest(projection, {5, 4}));
  EXPECT_FALSE(lowered->HitTest(projection, {5, 6}));
}

TEST_F(LineTest, SnapOffersEndsBeforeTheMidpointAndThePerpendicularFoot) {
  TLine_* line = AddLine({0, 0, 0}, {8, 0, 0});
  doc.Globals().SetOSMode(kOsnapEndPoint | kOsnapMidPoint);
  TSnapResult best;
  line->FindSnapPoints({20, 0}, projection, best);
  EXPECT_TRUE(best.Entities.empty()) << "the pick box misses the line";
  // The cursor is 3 away from the midpoint and 5 from either end, so the midpoint wins although
  // the ends are offered first.
  line->FindSnapPoints({4, 3}, projection, best);
  ASSERT_EQ(1u, best.Entities.size());
  EXPECT_EQ(line, best.Best);
  EXPECT_EQ(kOsnapMidPoint, best.SnapMode);
  EXPECT_EQ((TPoint3D{4, 0, 0}), best.Point);

  // Start and midpoint are both 2 pixels away: the earlier candidate stays.
  TSnapResult tie;
  line->FindSnapPoints({2, 0}, projection, tie);
  EXPECT_EQ(kOsnapEndPoint, tie.SnapMode);
  EXPECT_EQ((TPoint3D{0, 0, 0}), tie.Point);

  // The foot just beyond the start lies within the segment's length: offered.
  doc.Globals().SetOSMode(kOsnapPerpendicular);
  // The foot of this point on the line is (-3, 0, 0), 3 units before the start and so within the
  // length of 8. For the later point the foot is 9 units away and is refused.
  const TPoint3D reference{-3, 50, 0};
  projection.ReferencePoint = &reference;
  TSnapResult perpendicular;
  line->FindSnapPoints({-2, 0}, projection, perpendicular);
  EXPECT_EQ(kOsnapPerpendicular, perpendicular.SnapMode);
  EXPECT_EQ((TPoint3D{-3, 0, 0}), perpendicular.Point);
  // Beyond the segment's length from the start: not offered.
  const TPoint3D far{-9, 50, 0};
  // The projection stores only the address, so the point must outlive the snap call.
  projection.ReferencePoint = &far;
  TSnapResult none;
  // The cursor sits on the start, so the pick box cannot be the reason for the missing snap; only
  // the refused foot is.
  line->FindSnapPoints({0, 0}, projection, none);
  EXPECT_EQ(nullptr, none.Best);
}

TEST_F(LineTest, BlockContentsSnapThroughTheListTransform) {
  TCAD_EntityList block(&doc, kListBlockDefinition);
  TLine_* line = block.AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {8, 0, 0});
  block.SetTransform(TranslationMatrix({100, 0, 0}));
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult best;
  // The cursor is close to the end as stored in the block, while the point offered has gone
  // through the list transform: 8 + 100 = 108.
  line->FindSnapPoints({8, 1}, projection, best);
  EXPECT_EQ((TPoint3D{108, 0, 0}), best.Point);
}

TEST_F(LineTest, SettersIgnoreChangesBelowTheTolerance) {
  TLine_* line = AddLine({1, 1, 1}, {2, 2, 2});
  int changes = 0;
  line->OnChange = [&](TCAD_Entity*) { ++changes; };
  line->SetStartPoint({1 + 1e-11, 1, 1});
  line->SetEndPoint({2, 2, 2 - 1e-11});
  EXPECT_EQ(0, changes);
  // A whole unit is far above the tolerance, so this change is stored and reported once.
  line->SetEndPoint({3, 2, 2});
  EXPECT_EQ(1, changes);
  EXPECT_EQ((TPoint3D{3, 2, 2}), line->EndPoint());
}

TEST_F(LineTest, AddLineTakesTheDefaultsAndAddCopyMakesATwinWithItsOwnHandle) {
  // Set the colour before adding, because the new line takes it from the document at that moment.
  doc.CurrentColor = 3;
  TLine_* line = CurrentEntities().AddLine(2, true, 0.5, {0, 1, 0}, 1.5, {1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(kEntityLine, line->Kind());
  EXPECT_EQ(3, line->Color());
  EXPECT_FALSE(line->Visible());
  EXPECT_EQ(2, line->LineWidth());
  EXPECT_EQ(1.5, line->Thickness());
  EXPECT_FALSE(line->Handle().empty());

  auto* copy = dynamic_cast<TLine_*>(CurrentEntities().AddCopy(*line));
  ASSERT_NE(nullptr, copy);
  // The handle is the one value that must differ, since it identifies the entity.
  EXPECT_NE(line->Handle(), copy->Handle());
  EXPECT_EQ(line->StartPoint(), copy->StartPoint());
  EXPECT_EQ(line->EndPoint(), copy->EndPoint());
  EXPECT_EQ(1.5, copy->Thickness());
  EXPECT_EQ(3, copy->Color());
  EXPECT_EQ((TPoint3D{0, 1, 0}), copy->Extrusion());
}

TEST_F(LineTest, RaysAreMadeByKindNeverPickedAndKeepTheirDirection) {
  auto* ray = dynamic_cast<TRay_*>(CurrentEntities().CreateEntity(kEntityRay));
  ASSERT_NE(nullptr, ray);
  ray->SetStartPoint({1, 1, 0});
  // A ray's end point holds a direction, not a place. Translate therefore moves the start alone
  // and leaves (0, 2, 0) as it is.
  ray->SetEndPoint({0, 2, 0});
  ray->Translate({10, 0, 0});
  EXPECT_EQ((TPoint3D{11, 1, 0}), ray->StartPoint());
  EXPECT_EQ((TPoint3D{0, 2, 0}), ray->EndPoint());
  TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
  ASSERT_TRUE(ray->GetExtents(max, min));
  // The box reaches from the start to start plus direction: Y is 1 + 2 = 3.
  EXPECT_EQ((TPoint3D{11, 3, 0}), max);
  EXPECT_FALSE(ray->CrossesWindow(projection, {-100, -100}, {100, 100}));
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult best;
  // The cursor is exactly on the start, yet the ray is not even listed among the entities hit.
  ray->FindSnapPoints({11, 1}, projection, best);
  EXPECT_EQ(nullptr, best.Best);
  EXPECT_TRUE(best.Entities.empty());
}

}  // namespace
}  // namespace cad
