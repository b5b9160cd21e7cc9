// Splines: control points and knots derived from fit points, curves of
// control points, what is drawn, extents with and without the control frame,
// pick, window and crossing tests, snap points, moves, copies and dashes.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/core/CADDashes.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADSpline.h"
#include "cad/core/tests/EntityFixture.h"

namespace cad {
namespace {

class SplineTest : public EntityTest {
 protected:
  // Adds a spline without any points, cubic unless told otherwise. The entity list owns it, and
  // the caller must supply control points with knots, or fit points, before there is a curve.
  TSpline_* Add(std::uint8_t flags = 0, std::int32_t degree = 3) {
    auto entity = std::make_unique<TSpline_>(TEntityBaseValues{}, TPoint3D{}, TPoint3D{}, degree, flags,
                                             &CurrentEntities(), kEntitySpline, std::string());
    TSpline_* s = entity.get();
    CurrentEntities().Add(std::move(entity));
    return s;
  }
  // The cubic Bézier arch (0,0) (0,10) (10,10) (10,0) given by control points.
  TSpline_* Arch() {
    TSpline_* s = Add();
    s->SetControlPoints({{0, 0, 0, 1}, {0, 10, 0, 1}, {10, 10, 0, 1}, {10, 0, 0, 1}});
    // Four control points and degree 3 need 4 + 3 + 1 = 8 knots. Repeating 0 and 1 four times
    // makes the curve a single Bézier piece that starts at the first control point and ends at the
    // last.
    s->SetKnots({0, 0, 0, 0, 1, 1, 1, 1});
    return s;
  }
  // Only fit points are given, so control points and knots have to be derived at the first
  // evaluation. The left side from (0, 20) to (0, 0) is missing unless the closed flag is passed.
  TSpline_* Square(std::uint8_t flags) {
    TSpline_* s = Add(flags);
    s->SetFitPoints({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
    return s;
  }
  void SetSplineFrame(std::int16_t value) {
    // The default variables contain no such record, so it has to be created before the spline
    // setting can read anything but 0.
    doc.Globals().Records().AddNew(kVarSplineSetting, 0, 0, "SPLFRAME")->AddPropertySmallInt("SPLFRAME", value,
                                                                                             kVarValueProperty);
  }
};

TEST_F(SplineTest, ThreeFitPointsDeriveNudgedFitPointsControlPointsAndKnots) {
  TSpline_* s = Add();
  s->SetFitPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_TRUE(s->CurveDirty());
  // Reading the curve is what triggers the evaluation. It also rewrites the fit points and fills
  // knots and control points, so those may be inspected only after this call.
  const TPointList& curve = s->GetCurvePoints();
  EXPECT_FALSE(s->CurveDirty());
  // Each later fit point is doubled: a copy 1e-5 back towards its predecessor, then the point.
  const TPointList& fit = s->GetFitPoints();
  // The three points become (0, 0), (10 - 1e-5, 0), (10, 10 - 1e-5) and (10, 10): the corner keeps
  // only its shifted copy, while the last point is kept beside its own.
  ASSERT_EQ(4u, fit.size());
  EXPECT_EQ((TPoint3D{0, 0, 0}), fit[0]);
  EXPECT_NEAR(10 - 1e-5, fit[1].X, 1e-12);
  EXPECT_EQ(0, fit[1].Y);
  EXPECT_NEAR(10, fit[2].X, 1e-9);
  EXPECT_NEAR(10 - 1e-5, fit[2].Y, 1e-12);
  EXPECT_EQ((TPoint3D{10, 10, 0}), fit[3]);
  // Four zeros, the chord sums up to the second-last point, four times the last sum + 1.
  const double d1 = 10 - 1e-5;
  // The second chord runs from the shifted corner (10 - 1e-5, 0) to (10, 10 - 1e-5), which
  // explains the small sideways part in the hypot.
  const double d2 = d1 + std::hypot(1e-5, 10 - 1e-5);
  const TDoubleArray& knots = s->GetKnots();
  // Four fit points give 4 + 2 = 6 control points, and degree 3 then needs 6 + 3 + 1 = 10 knots.
  ASSERT_EQ(10u, knots.size());
  EXPECT_EQ(0, knots[3]);
  EXPECT_NEAR(d1, knots[4], 1e-9);
  EXPECT_NEAR(d2, knots[5], 1e-9);
  for (int i = 6; i < 10; ++i) EXPECT_NEAR(d2 + 1, knots[i], 1e-9) << i;
  const TPointList4D& control = s->GetControlPoints();
  ASSERT_EQ(6u, control.size());
  EXPECT_EQ((TPoint4D{0, 0, 0, 1}), control[0]);
  EXPECT_EQ((TPoint4D{0, 0, 0, 1}), control[1]) << "no start tangent: the first fit point";
  EXPECT_EQ((TPoint4D{10, 10, 0, 1}), control[5]);
  // The curve runs through every fit point and bends between them.
  ASSERT_GT(curve.size(), 10u);
  // The index moves on only at an exact match with the fit point it waits for, so it reaches the
  // end only if the curve contains all of them in their order.
  std::size_t next = 0;
  for (const TPoint3D& p : curve)
    if (next < fit.size() && p == fit[next]) ++next;
  EXPECT_EQ(fit.size(), next);
  EXPECT_EQ(curve.size(), s->GetCurvePoints().size()) << "no second evaluation adds points";
}

TEST_F(SplineTest, ControlPointCurvesAndWhatTheyDraw) {
  TSpline_* arch = Arch();
  gl.ClearCalls();
  arch->BuildList(rci, 0);
  EXPECT_NE("LineStrip:0", PrimitiveSummary()) << "a new spline is drawn at once";
  // The curve is copied, so the size compared below is the one from before the second drawing.
  const TPointList curve = arch->GetCurvePoints();
  ASSERT_GT(curve.size(), 10u);
  EXPECT_EQ((TPoint3D{0, 0, 0}), curve.front());
  EXPECT_NEAR(10, curve.back().X, 0.01) << "one tolerance short of the end";
  gl.ClearCalls();
  arch->BuildList(rci, 0);
  EXPECT_EQ("LineStrip:" + std::to_string(curve.size()), PrimitiveSummary());

  TSpline_* two = Add();
  // Two control points are too few for degree 3, and the fit points given as well do not rescue
  // the curve.
  two->SetControlPoints({{0, 0, 0, 1}, {5, 5, 0, 1}});
  two->SetFitPoints({{0, 0, 0}, {5, 5, 0}});
  EXPECT_TRUE(two->GetCurvePoints().empty()) << "two control points evaluate to nothing";
  EXPECT_FALSE(two->CrossesWindow(projection, {-100, -100}, {100, 100}));
  // With no curve point outside the window the test says yes, even for a window far from the
  // points. Together with the crossing test above, this is how an empty curve answers.
  EXPECT_TRUE(two->InWindow(projection, {50, 50}, {60, 60}));
  TPoint3D max = Max(), min = Min();
  EXPECT_FALSE(two->GetExtents(max, min)) << "no curve, no extents";
}

TEST_F(SplineTest, ExtentsTakeTheControlFrameOnlyWhenTheSplineSettingAsks) {
  TSpline_* arch = Arch();
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(arch->GetExtents(max, min));
  // At parameter 0.5 the Bézier weights are 1/8, 3/8, 3/8 and 1/8, so Y is (0 + 30 + 30 + 0) / 8 =
  // 7.5, below the control points at 10.
  EXPECT_NEAR(7.5, max.Y, 1e-3) << "the arch's top";
  SetSplineFrame(1);
  // The setting is stored in the globals, not in the spline, so the spline is told of a change
  // before its extents are read again.
  arch->NotifyChange(arch);
  max = Max(), min = Min();
  ASSERT_TRUE(arch->GetExtents(max, min));
  EXPECT_EQ(10, max.Y);
}

TEST_F(SplineTest, OnlyAClosedSplineIsHitInside) {
  // The point (10, 10) is the centre of the square, far from its sides, so only a test of the
  // interior can report a hit.
  EXPECT_TRUE(Square(kSplineClosed)->HitTest(projection, {10, 10}));
  EXPECT_FALSE(Square(0)->HitTest(projection, {10, 10}));
  TSpline_* closed = Square(kSplineClosed);
  // Called for its effect: the evaluation appends the closing fit point. Before it, the list still
  // ends at (0, 20).
  closed->GetCurvePoints();
  EXPECT_EQ(closed->GetFitPoints().front(), closed->GetFitPoints().back()) << "closed back to the first point";
  // The open square has no side from (0, 20) to (0, 0); its closed twin has one.
  EXPECT_FALSE(Square(0)->CrossesWindow(projection, {-3, 8}, {3, 12}));
  EXPECT_TRUE(closed->CrossesWindow(projection, {-3, 8}, {3, 12}));
  EXPECT_TRUE(closed->InWindow(projection, {-10, -10}, {30, 30}));
  // The upper limit of 15 cuts through the square, whose top side is at y = 20, so it is not
  // wholly inside.
  EXPECT_FALSE(closed->InWindow(projection, {-10, -10}, {30, 15}));
}

TEST_F(SplineTest, SnapsToTheOuterControlPointsAndTheMiddleCurvePoint) {
  TSpline_* arch = Arch();
  doc.Globals().SetOSMode(kOsnapEndPoint);
  TSnapResult atStart;
  arch->FindSnapPoints({1, 1}, projection, atStart);
  EXPECT_EQ((TPoint3D{0, 0, 0}), atStart.Point);
  EXPECT_EQ(arch, atStart.Best);
  TSnapResult inner;
  arch->FindSnapPoints({1, 8}, projection, inner);
  EXPECT_EQ((TPoint3D{0, 10, 0}), inner.Point) << "control point 1 is offered although off the curve";
  doc.Globals().SetOSMode(kOsnapMidPoint);
  TSnapResult middle;
  arch->FindSnapPoints({5, 7}, projection, middle);
  EXPECT_EQ(kOsnapMidPoint, middle.SnapMode);
  // The middle is taken by index, the point at half the count, and not by measuring the length of
  // the curve.
  EXPECT_EQ(arch->GetCurvePoints()[arch->GetCurvePoints().size() / 2], middle.Point);
  TSnapResult away;
  arch->FindSnapPoints({50, 50}, projection, away);
  EXPECT_TRUE(away.Entities.empty());
}

TEST_F(SplineTest, MovesKeepTheCurveAndCopiesTakeEverything) {
  TSpline_* s = Add();
  s->SetFitPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // A copy is needed here, because the move shifts the stored curve points in place of computing
  // new ones.
  const TPointList before = s->GetCurvePoints();
  TPoint3D max = Max(), min = Min();
  ASSERT_TRUE(s->GetExtents(max, min));
  const double rightBefore = max.X;
  s->Translate({5, 0, 1});
  EXPECT_FALSE(s->CurveDirty()) << "moved without a new evaluation";
  ASSERT_EQ(before.size(), s->GetCurvePoints().size());
  EXPECT_EQ((TPoint3D{before[3].X + 5, before[3].Y, 1}), s->GetCurvePoints()[3]);
  EXPECT_EQ((TPoint3D{15, 10, 1}), s->GetFitPoints().back());
  // The move changes X, Y and Z only; the fourth component, the weight, stays 1.
  EXPECT_EQ((TPoint4D{15, 10, 1, 1}), s->GetControlPoints().back());
  max = Max(), min = Min();
  ASSERT_TRUE(s->GetExtents(max, min));
  EXPECT_DOUBLE_EQ(rightBefore + 5, max.X) << "the extents move with it";
  EXPECT_EQ(5, min.X);

  // Three different values, so a copy that leaves them at their defaults or mixes their order is
  // noticed.
  s->ExtraValues() = {1, 2, 3};
  auto* copy = dynamic_cast<TSpline_*>(CurrentEntities().AddCopy(*s));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(s->GetCurvePoints(), copy->GetCurvePoints());
  EXPECT_EQ(s->GetControlPoints(), copy->GetControlPoints());
  EXPECT_EQ(s->GetFitPoints(), copy->GetFitPoints());
  EXPECT_EQ(s->GetKnots(), copy->GetKnots());
  EXPECT_EQ(3, copy->Degree());
  EXPECT_EQ((std::array<double, 3>{1, 2, 3}), copy->ExtraValues());
  auto* made = dynamic_cast<TSpline_*>(CurrentEntities().CreateEntity(kEntitySpline));
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(made->GetCurvePoints().empty());
}

TEST_F(SplineTest, RepeatedFitPointsThatHaveNoFitDrawNothing) {
  TSpline_* s = Add();
  // The second and third points coincide, so the chord between them has length 0 and gives no
  // direction for a fit.
  s->SetFitPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 5, 0}});
  EXPECT_TRUE(s->GetCurvePoints().empty());
  gl.ClearCalls();
  s->BuildList(rci, 0);
  // The strip is still begun and ended, only without vertices, so drawing must accept an empty
  // curve.
  EXPECT_EQ("LineStrip:0", PrimitiveSummary());
}

TEST_F(SplineTest, ADashedSplineIsDashedAlongItsCurve) {
  TCAD_LType* dashed = nullptr;
  for (std::int32_t i = 0; i < doc.LineTypes().Count(); ++i)
    if (doc.LineTypes().Item(i)->Name() == "Strichlierte Linie") dashed = doc.LineTypes().Item(i);
  ASSERT_NE(nullptr, dashed);
  TSpline_* s = Add();
  // All control points lie on the X axis, so the curve is a straight run from 0 to about 100 and
  // the dashes can be checked by their X alone. Their uneven spacing means equal parameter steps
  // are not equal lengths.
  s->SetControlPoints({{0, 0, 0, 1}, {30, 0, 0, 1}, {60, 0, 0, 1}, {100, 0, 0, 1}});
  s->SetKnots({0, 0, 0, 0, 1, 1, 1, 1});
  TCAD_EntityList out(&doc, kListOrdinary);
  ApplyLineTypePattern(*s, *dashed, out);
  // Ten dashes of 5 with gaps of 5 fit into 100. The count is a lower bound, because the sampled
  // curve stops slightly short of its end and the final dash depends on that.
  ASSERT_GE(out.Count(), 10);
  auto* first = dynamic_cast<TLine_*>(out.GetEntity(0));
  ASSERT_NE(nullptr, first);
  EXPECT_NEAR(0, first->StartPoint().X, 1e-9);
  EXPECT_NEAR(5, first->EndPoint().X, 1e-9);
  s->SetLineType(dashed->Id());
  gl.ClearCalls();
  s->BuildList(rci, 0);
  // The spline draws one primitive for each dash that the direct call produced, and none for the
  // solid curve.
  EXPECT_EQ(static_cast<std::size_t>(out.Count()), gl.Count("Begin"));
}

}  // namespace
}  // namespace cad
