// Leaders: straight and spline paths, the plain arrowhead and arrow blocks,
// the hook towards the annotation, extents, screen tests, snap points, moves,
// copies, and leaders that cannot be drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADDimStyles.h"
#include "cad/core/CADLeader.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class LeaderTest : public EntityTest {
 protected:
  // Two vertices 10 apart, arrowhead on, no annotation, the current style (arrow 2.5, gap 0.625).
  TLeaderValues Basic(std::uint8_t pathType = 0) {
    TLeaderValues v;
    v.PathType = pathType;
    v.ArrowHead = 1;
    v.AnnotationHandle = kNoAnnotation;
    v.HorizontalDirection = {1, 0, 0};
    v.Vertices = {{0, 0, 0}, {10, 0, 0}};
    return v;
  }
  TLeader_* Add(const TLeaderValues& values, const TPoint3D& extrusion = ZAxis3D) {
    TEntityBaseValues base;
    base.Extrusion = extrusion;
    auto entity = std::make_unique<TLeader_>(base, &CurrentEntities(), kEntityLeader, std::string());
    TLeader_* leader = entity.get();
    CurrentEntities().Add(std::move(entity));
    leader->SetValues(values);
    return leader;
  }
  std::string Draw(TLeader_& leader) {
    gl.ClearCalls();
    leader.BuildList(rci, 0);
    std::string s;
    for (const Primitive& p : Primitives()) s += (s.empty() ? "" : " ") + p.Kind + p.Vertices;
    return s;
  }
  // A style whose arrowhead is the block of that name; the leader's handle for it.
  std::string StyleWithArrowBlock(const std::string& blockName) {
    TCAD_DimStyle* style = doc.DimStyles().GetItem(doc.DimStyles().Add("Pfeile " + blockName));
    style->SetVar(&TDimVariables::DIMLDRBLK, blockName);
    return style->Handle();
  }
  TCAD_Block* AddBlock(const std::string& name) {
    TCAD_Block* block = doc.Blocks().AddBlock();
    block->SetName(name);
    block->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {-1, 0, 0});
    return block;
  }
};

TEST_F(LeaderTest, StraightLeaderWithThePlainArrowhead) {
  TLeader_* leader = Add(Basic());
  EXPECT_EQ(2.5, leader->ArrowSize());
  // The line starts at V0 under the triangle; the triangle is 2.5 long and 2.5 / 3 wide.
  EXPECT_EQ("LineStrip(0,0,0)(10,0,0) Polygon(0,0,0)(2.5,-0.416667,0)(2.5,0.416667,0)", Draw(*leader));
  EXPECT_NE(std::string::npos, CallsOf({"Disable"}).find("Disable(CullFace)")) << "both sides of the triangle show";
}

TEST_F(LeaderTest, SplineLeaderStartsItsCurveOneArrowSizeFromTheFirstVertex) {
  TLeader_* leader = Add(Basic(kLeaderSplinePath));
  // Collinear control points: the curve is the chord from (2.5, 0) to V1.
  EXPECT_EQ("LineStrip(2.5,0,0)(10,0,0) Polygon(0,0,0)(2.5,-0.416667,0)(2.5,0.416667,0)", Draw(*leader));
  EXPECT_EQ((TDoubleArray{0, 0, 0, 0, 10, 10, 10, 10}), leader->Knots()) << "the last interval from the vertices";
  ASSERT_EQ(4u, leader->ControlPoints().size());
  // No annotation: the end tangent points from the last vertex back to the one before.
  EXPECT_NEAR(10 - 10.0 / 3, leader->ControlPoints()[2].X, 1e-12);
  EXPECT_NEAR(2.5 + 10.0 / 3, leader->ControlPoints()[1].X, 1e-12);
}

TEST_F(LeaderTest, AShortFirstSegmentGetsNoArrowhead) {
  for (std::uint8_t path : {std::uint8_t{0}, kLeaderSplinePath}) {
    TLeaderValues v = Basic(path);
    v.Vertices[1] = {4, 0, 0};
    EXPECT_EQ("LineStrip(0,0,0)(4,0,0)", Draw(*Add(v))) << int(path);
  }
}

TEST_F(LeaderTest, TheHookRunsTowardsTheAnnotationAndSteepEndsMoveByTheArrowSize) {
  struct Case {
    double degrees;
    std::uint8_t hookFlag;
    TPoint3D lastFit;  // relative to the last vertex
    TPoint3D hookEnd;  // relative to the last vertex
  } cases[] = {
      {10, 0, {0, 0, 0}, {4.625, 0, 0}},      // width 4 + gap 0.625
      {170, 1, {0, 0, 0}, {-4.625, 0, 0}},    // near-horizontal the other way, hook against the direction
      {45, 0, {-2.5, 0, 0}, {4.625, 0, 0}},   // steep: moved back by the arrow size, hook longer by it
      {100, 1, {2.5, 0, 0}, {-4.625, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    TLeaderValues v = Basic();
    v.ArrowHead = 0;
    v.AnnotationHandle = "2F";
    v.AnnotationWidth = 4;
    v.HookFlag = c.hookFlag;
    const double a = c.degrees * std::numbers::pi / 180;
    const TPoint3D last{10 + 10 * std::cos(a), 10 * std::sin(a), 0};
    v.Vertices.push_back(last);
    TLeader_* leader = Add(v);
    const TPoint3D fit = leader->GetFitPoint(2);
    EXPECT_NEAR(last.X + c.lastFit.X, fit.X, 1e-12);
    EXPECT_NEAR(last.Y, fit.Y, 1e-12);
    Draw(*leader);
    const auto drawn = Primitives();
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(4, drawn[0].Count) << "F0, V1, the last fit point and the hook end";
    char expected[64];
    std::snprintf(expected, sizeof expected, "(%g,%g,0)", last.X + c.hookEnd.X, last.Y);
    EXPECT_NE(std::string::npos, drawn[0].Vertices.find(expected)) << drawn[0].Vertices << " " << expected;
  }
}

TEST_F(LeaderTest, ArrowBlocksWithABodyShortenTheLineAndAreDrawnScaledAtTheTip) {
  AddBlock("_Closed");
  AddBlock("Eigener Pfeil");
  TLeaderValues v = Basic();
  v.DimStyleHandle = StyleWithArrowBlock("_closed");  // found whatever the case
  TLeader_* closed = Add(v);
  EXPECT_EQ((TPoint3D{2.5, 0, 0}), closed->GetFitPoint(0));
  // The line from F0; the block's line from (0,0) to (-1,0) turned to point
  // from F1 back to V0 (180 degrees), scaled by 2.5 and placed at V0.
  const std::string drawn = Draw(*closed);
  EXPECT_EQ(0u, drawn.find("LineStrip(2.5,0,0)(10,0,0) LineStrip(0,0,0)(-1,0,0)")) << drawn;
  EXPECT_EQ(std::string::npos, drawn.find("Polygon")) << "no plain triangle besides the block";
  const auto matrices = gl.CallsNamed("MultMatrixd");
  ASSERT_GE(matrices.size(), 2u);
  EXPECT_EQ("MultMatrixd(-2.5,3.06162e-16,0,0,-3.06162e-16,-2.5,0,0,0,0,2.5,0,0,0,0,1)", matrices[1]);

  v.DimStyleHandle = StyleWithArrowBlock("Eigener Pfeil");
  TLeader_* own = Add(v);
  EXPECT_EQ((TPoint3D{0, 0, 0}), own->GetFitPoint(0)) << "a block of another name keeps the line at V0";
  EXPECT_EQ(0u, Draw(*own).find("LineStrip(0,0,0)(10,0,0) LineStrip(0,0,0)(-1,0,0)"));

  v.DimStyleHandle = StyleWithArrowBlock("_Open");
  EXPECT_EQ("LineStrip(0,0,0)(10,0,0)", Draw(*Add(v))) << "a missing block: the line without arrowhead";
}

TEST_F(LeaderTest, AnExtrusionAlongMinusZStillPlacesTheArrowBlock) {
  AddBlock("_Closed");
  TLeaderValues v = Basic();
  v.DimStyleHandle = StyleWithArrowBlock("_Closed");
  const std::string drawn = Draw(*Add(v, {0, 0, -1}));
  const auto matrices = gl.CallsNamed("MultMatrixd");
  ASSERT_GE(matrices.size(), 2u);
  EXPECT_EQ(std::string::npos, matrices[1].find("nan")) << matrices[1];
  EXPECT_EQ("LineStrip(2.5,0,0)(10,0,0) LineStrip(0,0,0)(-1,0,0)", drawn);
}

TEST_F(LeaderTest, LeadersThatCannotBeDrawnDrawNothing) {
  TLeaderValues one = Basic();
  one.Vertices.resize(1);
  EXPECT_EQ("", Draw(*Add(one)));
  TLeaderValues none = Basic(kLeaderSplinePath);
  none.Vertices.clear();
  TLeader_* empty = Add(none);
  EXPECT_EQ("", Draw(*empty));
  TPoint3D max = Max(), min = Min();
  EXPECT_FALSE(empty->GetExtents(max, min));
  EXPECT_TRUE(empty->InWindow(projection, {0, 0}, {1, 1}));
  EXPECT_FALSE(empty->CrossesWindow(projection, {-100, -100}, {100, 100}));
  // A repeated vertex leaves the spline without a fit: nothing this frame.
  TLeaderValues repeated = Basic(kLeaderSplinePath);
  repeated.Vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 5, 0}};
  TLeader_* broken = Add(repeated);
  EXPECT_EQ("", Draw(*broken));
  EXPECT_TRUE(broken->FitDirty()) << "tried again next frame";
}

TEST_F(LeaderTest, ExtentsScreenTestsSnapsMovesAndCopies) {
  TLeaderValues v = Basic();
  v.Vertices.push_back({10, 10, 0});
  TLeader_* leader = Add(v);
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(leader->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{10, 10, 0}), max);
  EXPECT_EQ((TPoint3D{0, 0, 0}), min);
  EXPECT_TRUE(leader->InWindow(projection, {0, 0}, {10, 10}));
  EXPECT_FALSE(leader->InWindow(projection, {0, 0}, {9, 10}));
  EXPECT_TRUE(leader->CrossesWindow(projection, {9, 4}, {11, 6}));
  EXPECT_FALSE(leader->CrossesWindow(projection, {2, 4}, {4, 6}));
  EXPECT_FALSE(leader->HitTest(projection, {8, 2}));

  doc.Globals().SetOSMode(kOsnapEndPoint | kOsnapMidPoint);
  TSnapResult best;
  leader->FindSnapPoints({9, 8}, projection, best);
  EXPECT_EQ((TPoint3D{10, 10, 0}), best.Point);
  EXPECT_EQ(kOsnapEndPoint, best.SnapMode);
  TSnapResult middle;
  leader->FindSnapPoints({5, 1}, projection, middle);
  EXPECT_EQ(1u, middle.Entities.size());
  EXPECT_EQ((TPoint3D{0, 0, 0}), middle.Point) << "no midpoint (5, 0), the nearest vertex";

  leader->Translate({1, 2, 3});
  EXPECT_EQ((TPoint3D{11, 12, 3}), leader->Values().Vertices.back());
  max = Max(), min = Min();
  ASSERT_TRUE(leader->GetExtents(max, min));
  EXPECT_EQ((TPoint3D{11, 12, 3}), max);

  leader->SetColor(3);
  auto* copy = dynamic_cast<TLeader_*>(CurrentEntities().AddCopy(*leader));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(leader->Values().Vertices, copy->Values().Vertices);
  EXPECT_EQ(kNoAnnotation, copy->Values().AnnotationHandle);
  EXPECT_EQ(1, copy->Values().ArrowHead);
  EXPECT_EQ(3, copy->Color());
  EXPECT_TRUE(copy->FitDirty());
  EXPECT_NE(nullptr, dynamic_cast<TLeader_*>(CurrentEntities().CreateEntity(kEntityLeader)));
}

}  // namespace
}  // namespace cad
