// The base view: scale rule, construction state, Esc and mouse handlers,
// plan view; the drawing primitives and dimension chains, checked on the
// entities they leave in the document.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::LocaleGuard;
using BaseView = testing::ViewTest<>;

// The factor is an integer: the largest of the three dimensions divided by 100, with the fraction
// dropped, and never below 1 so that it can serve as a divisor.
TEST_F(BaseView, ScaleFactorIsTheLargestDimensionOverHundredButAtLeastOne) {
  struct Case {
    double length, width, height;
    std::int32_t factor;
  };
  // Each dimension is the largest in at least one case. 9999 / 100 = 99.99 gives 99, so nothing is
  // rounded up; 15000.9 gives 150; 90 gives 0.9, which would truncate to 0 and is lifted to 1, as
  // is a house without any size.
  const Case cases[] = {
      {12000, 8000, 6000, 120}, {9999, 5000, 3000, 99}, {4000, 15000.9, 3000, 150},
      {3000, 2000, 26000, 260}, {90, 50, 40, 1},         {0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    statics::SetGebaeudelaenge(haus, c.length);
    statics::SetGebaeudebreite(haus, c.width);
    statics::SetGebaeudehoehe(haus, c.height);
    EXPECT_EQ(c.factor, TGebaeudeAnsicht::ScaleFactorFor(haus)) << c.length << " " << c.width << " " << c.height;
  }
}

TEST_F(BaseView, ScalePointTruncatesToWholeMillimetresFirst) {
  // The expected values below are written for a factor of 120, so a fixture house of another size
  // has to stop the test here.
  ASSERT_EQ(120, V().ScaleFactor);
  ExpectPoint({50, -4000.0 / 120, 5999.0 / 120}, V().ScalePoint({6000, -4000, 5999.9}));
  EXPECT_NEAR(-33.3333333333, V().ScalePoint({0, -4000, 0}).Y, 1e-9);
  EXPECT_NEAR(49.9916666667, V().ScalePoint({0, 0, 5999.9}).Z, 1e-9);
  // Truncation goes toward zero: -0.7 becomes 0, where rounding down would give -1 / 120. 1234.9
  // loses its fraction before the division.
  ExpectPoint({1234.0 / 120, 0, 0}, V().ScalePoint({1234.9, -0.7, 0.2}));
  // The way back multiplies without truncating, so 1234.5 becomes 148140. Scaling and unscaling a
  // point therefore loses up to a millimetre per axis.
  ExpectPoint({1234.5 * 120, -1.25 * 120, 0}, V().UnscalePoint({1234.5, -1.25, 0}));
}

TEST_F(BaseView, ConstructionLeavesAPerspectiveCameraAndPickSettings) {
  cad::TCAD_View& view = V().View();
  // The flag and the camera start out different: Perspective() is false while the camera style is
  // already csPerspective. That is why the first SetPerspective(false) below leaves the style
  // alone, and only a switch on and off reaches csOrthogonal.
  EXPECT_FALSE(V().Perspective());
  EXPECT_EQ(cad::TGLCameraStyle::csPerspective, view.Camera().CameraStyle());
  EXPECT_FLOAT_EQ(100.0f, view.Camera().FocalLength());
  EXPECT_FLOAT_EQ(250.0f, view.Camera().DepthOfView());
  EXPECT_FLOAT_EQ(1.0f, view.Camera().SceneScale());
  EXPECT_EQ(0xFFFFFFu, view.ClientAreaColor());
  cad::TCAD_Fang& snap = Doc().Snap();
  EXPECT_EQ(1, snap.PickMode());
  EXPECT_EQ(cad::kHighlightPickedOnly, snap.HighlightMode());
  EXPECT_FALSE(snap.ZoomToPicks);
  // The count is asserted first because the next line reads item 0.
  ASSERT_EQ(1, snap.PickLocks().Count());
  EXPECT_EQ(0, snap.PickLocks().GetItem(0));
  EXPECT_FALSE(Host().HintShown());

  // Off right after construction changes nothing; on and off again switch the style.
  V().SetPerspective(false);
  EXPECT_EQ(cad::TGLCameraStyle::csPerspective, view.Camera().CameraStyle());
  V().SetPerspective(true);
  EXPECT_EQ(cad::TGLCameraStyle::csPerspective, view.Camera().CameraStyle());
  V().SetPerspective(false);
  EXPECT_EQ(cad::TGLCameraStyle::csOrthogonal, view.Camera().CameraStyle());
}

TEST_F(BaseView, EscapeCancelsTheBusyInteractionsInOrder) {
  struct Case {
    bool busy1, busy2;
    const char* fired;
  };
  // The callbacks append their digit as they fire, so the string records order as well as number:
  // with both flags set, "12" means the first interaction is cancelled before the second.
  const Case cases[] = {{false, false, ""}, {true, false, "1"}, {false, true, "2"}, {true, true, "12"}};
  for (const Case& c : cases) {
    std::string fired;
    // Both callbacks are expected to get a null sender; any other sender would put a "?" into the
    // string and fail the comparison.
    V().OnCancel1 = [&](void* sender) { fired += sender == nullptr ? "1" : "?"; };
    V().OnCancel2 = [&](void* sender) { fired += sender == nullptr ? "2" : "?"; };
    V().Busy1 = c.busy1;
    V().Busy2 = c.busy2;
    V().View().KeyDown(13, 0);  // only Esc acts
    V().View().KeyDown(27, 0);
    EXPECT_EQ(c.fired, fired) << c.busy1 << c.busy2;
  }
}

// "Leaves" means "results in" here: after the button the view matrix is the one
// SetDraufsicht(nullptr) produces.
TEST_F(BaseView, ZoomOriginalLeavesThePlanView) {
  cad::TCAD_View& view = V().View();
  const cad::TCADMatrix initial = view.GetViewMatrix();
  view.ButtonClicked(cad::kZoomOriginalButton, false);
  const cad::TCADMatrix afterButton = view.GetViewMatrix();
  // Without this check a button that did nothing could pass, if the view had started in the plan
  // view already.
  EXPECT_FALSE(initial == afterButton);
  V().SetDraufsicht(nullptr);
  const cad::TCADMatrix plan = view.GetViewMatrix();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(plan.M[r][c], afterButton.M[r][c], 1e-6) << r << c;
}

// The views' turns keep the ground at the bottom of the screen: the
// starting view and the plan view both show Z upwards.
TEST_F(BaseView, StartingViewAndPlanViewShowZUpwards) {
  cad::TCAD_View& view = V().View();
  // Screen Y grows downwards, so a point 50 units up is drawn higher when its screen Y is smaller.
  // The view matrix is taken before both projections, since ZoomAll and SetDraufsicht have changed
  // the view between the checks.
  auto zUp = [&] {
    view.TakeViewMatrix();
    const cad::TScreenPoint ground = view.WorldToScreen({0, 0, 0}, nullptr);
    const cad::TScreenPoint top = view.WorldToScreen({0, 0, 50}, nullptr);
    return top.Y < ground.Y;
  };
  V().Interaction().ZoomAll();
  EXPECT_TRUE(zUp());
  V().SetDraufsicht(nullptr);
  V().Interaction().ZoomAll();
  EXPECT_TRUE(zUp());
  // The plan view looks at the front: X runs to the right.
  EXPECT_LT(view.WorldToScreen({-50, 0, 0}, nullptr).X, view.WorldToScreen({50, 0, 0}, nullptr).X);
}

TEST_F(BaseView, MiddleButtonReleaseEndsPanningAndClearsTheFirstBusyFlag) {
  cad::TCAD_View& view = V().View();
  // Panning is set up by hand as three pieces of state: the rubber band, the SizeAll cursor and
  // Busy1. Releasing the middle button has to undo all three, or the view would stay in a
  // half-ended pan.
  view.SetRubberBand(true);
  view.SetCursor(cad::TViewCursor::SizeAll);
  V().Busy1 = true;
  V().OnViewMouseUp(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Middle), 0, 5, 5);
  EXPECT_FALSE(view.RubberBand());
  EXPECT_FALSE(V().Busy1);
  EXPECT_EQ(cad::TViewCursor::Default, view.Cursor());

  // Without panning, a release while the second interaction runs returns to rotate mode.
  V().Busy2 = true;
  // This part relies on the release above having cleared the rubber band; here a left button
  // release with Busy2 set must leave the rotate button pressed.
  V().OnViewMouseUp(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Left), 0, 5, 5);
  EXPECT_TRUE(view.ButtonDown(cad::kRotateButton));
}

TEST_F(BaseView, ScreenToDachPointFindsTheRoofPlaneOrNothing) {
  V().SetDraufsicht(nullptr);
  V().Interaction().ZoomAll();
  V().View().TakeViewMatrix();
  // The middle of the viewer lies over the roof; the point is on the plane of the roof corners.
  const auto hit = V().ScreenToDachPoint(200, 150);
  ASSERT_TRUE(hit.has_value());
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(haus, corners);
  TPoint3D c0, c1, c2;
  corners.GetPoint(0, c0);
  corners.GetPoint(1, c1);
  corners.GetPoint(2, c2);
  // The corners come in house millimetres and the hit in drawing units, so the corners are scaled
  // before the two are compared.
  c0 = V().ScalePoint(c0);
  c1 = V().ScalePoint(c1);
  c2 = V().ScalePoint(c2);
  // The normal comes from two successive roof edges, c0 to c1 and c1 to c2. Its dot product with
  // the vector from c1 to the hit is the hit's distance from the roof plane, which is why the
  // expected value is 0.
  const TPoint3D n = cad::NormalizeVector(cad::CrossProduct(cad::SubPoint3D(c1, c0), cad::SubPoint3D(c2, c1)));
  EXPECT_NEAR(0.0, cad::DotProduct(n, cad::SubPoint3D(*hit, c1)), 1e-3);

  // The camera and pixel are the same as for the hit above, so the roof form alone makes the
  // result empty. Callers must test the optional before using the point.
  for (int form : {0, 6}) {
    statics::SetDachform(haus, form);
    EXPECT_FALSE(V().ScreenToDachPoint(200, 150).has_value()) << form;
  }
}

// ---- primitives ---------------------------------------------------------------------

class Primitives : public BaseView {
 protected:
  // With a factor of 1 the coordinates in the tests read directly as whole millimetres. Tests that
  // need another scale set it themselves after this.
  void SetUp() override {
    V().ScaleFactor = 1;
    V().FindOrAddGroup("Test");
    V().AddEntityGroup("Kette", 3);
  }
  // Keeps the order in which the entities stand in the group, which the tests rely on when they
  // take texts[0] for the value and the later ones for the extra lines.
  std::vector<cad::TMText_*> Texts(const std::string& group) {
    std::vector<cad::TMText_*> texts;
    for (cad::TCAD_Entity* e : EntitiesOf(group))
      if (auto* t = dynamic_cast<cad::TMText_*>(e)) texts.push_back(t);
    return texts;
  }
};

TEST_F(Primitives, ChainOffsetTowardsPlusYRunsStraightWithSevenLinesOnTop) {
  LocaleGuard german(platform::GermanLocale());
  TPoint3D textPosition;
  // The end points lie at Y 0 and 3; the chain stays straight by starting from the farther one, so
  // its line runs at 3 + 10 = 13. The value stands 2 beyond it, at 15, and halfway along at X 25.
  // The label shows the value passed in, 12.3456, not the 50 units drawn.
  V().AddMasskette({0, 0, 0}, {50, 3, 0}, 12.3456, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 8, 10, 2, 0, 0, "m", nullptr,
                   textPosition);
  ExpectPoint({25, 15, 0}, textPosition);
  const auto texts = Texts("Kette");
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ(std::string(kTextFormatPrefix) + "12,35 m", texts[0]->Text());
  EXPECT_EQ(7, texts[0]->Color());
  EXPECT_TRUE(texts[0]->ObjectStyle() & cad::osIgnoreDepthBuffer);

  // The lines go into an object of their own, named after the text group with an underscore added.
  // It sits beside that group under "Test" and cannot be picked.
  cad::TUniversalCADObject* lines = Doc().Root().FindByName("Kette_", false, false);
  ASSERT_NE(nullptr, lines);
  EXPECT_FALSE(lines->Pickable);
  EXPECT_EQ(Doc().Root().FindByName("Test", false, false)->Children(), lines->Owner());
  // In drawing order: the chain line at Y 13, a tick of 2 at each end, an overhang of 2 past each
  // end, and the two lines back to the measured points. The loop compares by index, so a change of
  // order fails too.
  const std::pair<TPoint3D, TPoint3D> expected[] = {
      {{0, 13, 0}, {50, 13, 0}}, {{0, 13, 0}, {0, 15, 0}},  {{50, 13, 0}, {50, 15, 0}}, {{0, 13, 0}, {-2, 13, 0}},
      {{50, 13, 0}, {52, 13, 0}}, {{0, 13, 0}, {0, 0, 0}}, {{50, 13, 0}, {50, 3, 0}},
  };
  ASSERT_EQ(7, lines->Entities()->Count());
  for (int i = 0; i < 7; ++i) {
    auto* line = dynamic_cast<cad::TLine_*>(lines->Entities()->GetEntity(i));
    ASSERT_NE(nullptr, line) << i;
    ExpectPoint(expected[i].first, line->StartPoint());
    ExpectPoint(expected[i].second, line->EndPoint());
    EXPECT_EQ(7, line->Color());
    EXPECT_TRUE(line->ObjectStyle() & cad::osIgnoreDepthBuffer) << i;
  }
}

TEST_F(Primitives, ChainValueTextsByKindAndLocale) {
  struct Case {
    platform::Variant value;
    bool english;
    const char* text;  // empty: no value text
  };
  // The kind of the variant decides, not just its size: a double is formatted, a string passes
  // through with the unit added, an integer or empty variant gives no text. Doubles show two
  // decimals, but 12345.6, with five digits before the point, turns into exponent form with four
  // significant digits, 1,235E4.
  const Case cases[] = {
      {12.3456, false, "12,35 m"},   {12.3456, true, "12.35 m"},   {12345.6, false, "1,235E4 m"},
      {3.15, false, "3,15 m"},       {0.834, false, "0,83 m"},
      {3, false, ""},                {std::string("3' 3,37''"), false, "3' 3,37'' m"},
      {platform::Variant(), false, ""},
  };
  for (const Case& c : cases) {
    LocaleGuard locale(c.english ? platform::EnglishLocale() : platform::GermanLocale());
    EXPECT_EQ(c.text, TGebaeudeAnsicht::MassketteWertText(c.value, "m"));
  }
  // An integer draws the lines and the extra lines, but no value.
  std::vector<std::string> extra = {"a", "b"};
  TPoint3D textPosition;
  V().AddMasskette({0, 0, 0}, {50, 0, 0}, platform::Variant(3), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 8, 10, 2, 0, 0,
                   "m", &extra, textPosition);
  const auto texts = Texts("Kette");
  // With no value text the first extra line moves up to index 0, so texts[0] is "a" here, while it
  // is the value in the other tests.
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ(std::string(kTextFormatPrefix) + "a", texts[0]->Text());
  EXPECT_EQ(7, EntitiesOf("Kette_").size());
}

TEST_F(Primitives, AChainThatWouldReadZeroIsLeftOut) {
  LocaleGuard german(platform::GermanLocale());
  TPoint3D textPosition;
  // 0.004 would read "0,00". Neither the text nor the lines are drawn, and the "Kette_" object is
  // not even created, as the null lookup below shows.
  V().AddMasskette({0, 0, 0}, {0.004, 0, 0}, 0.004, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 8, 10, 2, 0, 0, "m", nullptr,
                   textPosition);
  EXPECT_TRUE(Texts("Kette").empty());
  EXPECT_EQ(nullptr, Doc().Root().FindByName("Kette_", false, false));
  // Five millimetres read "0,01": drawn.
  V().AddMasskette({0, 0, 0}, {50, 0, 0}, 0.005, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 8, 10, 2, 0, 0, "m", nullptr,
                   textPosition);
  const auto texts = Texts("Kette");
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ(std::string(kTextFormatPrefix) + "0,01 m", texts[0]->Text());
}

TEST_F(Primitives, ExtraLinesStackBelowForSixAndAboveForEight) {
  struct Case {
    std::uint8_t attachment;
    double first, second;  // Y of the two extra lines; the value sits at 10 + 2
  };
  // Counted from the value at Y 12, attachment 6 moves down by 3 for each extra line (9, 6),
  // attachment 8 moves up by 2 (14, 16), and 5 leaves both at the value's own height.
  const Case cases[] = {{6, 9, 6}, {8, 14, 16}, {5, 12, 12}};
  for (const Case& c : cases) {
    // Each case gets a group of its own, so the count of three texts is not mixed with those of
    // earlier cases.
    const std::string name = "K" + std::to_string(c.attachment);
    V().AddEntityGroup(name);
    std::vector<std::string> extra = {"x", "y"};
    TPoint3D textPosition;
    V().AddMasskette({0, 0, 0}, {50, 0, 0}, 1.0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, c.attachment, 10, 2, 0, 0, "m",
                     &extra, textPosition);
    const auto texts = Texts(name);
    ASSERT_EQ(3u, texts.size());
    EXPECT_DOUBLE_EQ(12, texts[0]->Position().Y);
    EXPECT_DOUBLE_EQ(c.first, texts[1]->Position().Y) << int(c.attachment);
    EXPECT_DOUBLE_EQ(c.second, texts[2]->Position().Y) << int(c.attachment);
    EXPECT_EQ(c.attachment, texts[1]->TextFlags());
  }
}

TEST_F(Primitives, RotatedRectAtNinetyDegreesRunsTowardsMinusXInWholeMillimetres) {
  // The point given is the middle of the short edge: width 100 reaches 50 to either side of Y
  // 2000, and length 500 runs from X 1000 to 500. 1000.7 is cut to 1000 before the corners are
  // laid out.
  cad::TSolid_* solid = V().DrawRotatedRect({1000.7, 2000, 0}, {0, 0, 1}, 100, 500, 200, 90);
  ASSERT_NE(nullptr, solid);
  ExpectPoint({1000, 2050, 0}, solid->GetCorner1());
  ExpectPoint({500, 2050, 0}, solid->GetCorner2());
  ExpectPoint({500, 1950, 0}, solid->GetCorner3());
  ExpectPoint({1000, 1950, 0}, solid->GetCorner4());
  EXPECT_DOUBLE_EQ(200, solid->Thickness());
  EXPECT_EQ(45, solid->Color());
  // At 0 degrees the length runs towards -Y; the scale divides after truncating.
  V().ScaleFactor = 10;
  // Every measure is divided by 10 now: the width of 100 spans X -5 to 5, the length of 500 ends
  // at Y -50, and the thickness of 200 becomes 20.
  solid = V().DrawRotatedRect({0, 0, 0}, {0, 0, 1}, 100, 500, 200, 0);
  ExpectPoint({-5, 0, 0}, solid->GetCorner1());
  ExpectPoint({-5, -50, 0}, solid->GetCorner2());
  ExpectPoint({5, -50, 0}, solid->GetCorner3());
  EXPECT_DOUBLE_EQ(20, solid->Thickness());
}

TEST_F(Primitives, FaceIsClosedInItsOwnPlaneWithAnOutlineOffIt) {
  V().ScaleFactor = 2;
  cad::TPoint3DList points;
  // The first point is repeated at the end, and the polyline comes out closed. DrawFlaeche
  // rewrites this list, so a caller that still needs the world points must keep a copy.
  for (const TPoint3D& p : {TPoint3D{0, 0, 5}, {10, 0, 5}, {10, 0, 15}, {0, 0, 15}, {0, 0, 5}}) points.Add(p);
  cad::TLWPolyline_* face = V().DrawFlaeche(points, 254, true, 253, "", 3.0);
  ASSERT_NE(nullptr, face);
  EXPECT_TRUE(face->PolylineFlags() & cad::kPolylineClosed);
  EXPECT_EQ(7, face->Flags());
  EXPECT_DOUBLE_EQ(3.0, face->Thickness());
  ExpectPoint({0, -1, 0}, face->Extrusion());  // (P1 - P0) x (P2 - P1) = (10,0,0) x (0,0,10)
  EXPECT_EQ(254, face->Color());
  // The caller's list holds the points in the face's object coordinates with Z 0.
  for (std::int32_t i = 0; i < points.Count(); ++i) EXPECT_DOUBLE_EQ(0.0, points.Items()[i].Z);
  // Turns the third corner back into world coordinates: its X and Y in the face's plane together
  // with the elevation as the height along the normal must give the point that was put in.
  const TPoint3D back = cad::DQSToWCS({0, -1, 0}, {points.Items()[2].X, points.Items()[2].Y, face->Elevation()});
  ExpectPoint({10, 0, 15}, back, 1e-9);
  // Five outline lines, half a drawing unit (1 mm) towards the normal, thickness 1.
  const auto entities = EntitiesOf("Kette");
  ASSERT_EQ(6u, entities.size());
  auto* first = dynamic_cast<cad::TLine_*>(entities[0]);
  ASSERT_NE(nullptr, first);
  ExpectPoint({0, -0.5, 5}, first->StartPoint());
  ExpectPoint({10, -0.5, 5}, first->EndPoint());
  EXPECT_DOUBLE_EQ(1.0, first->Thickness());
  EXPECT_EQ(253, first->Color());

  cad::TPoint3DList line;
  for (const TPoint3D& p : {TPoint3D{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}) line.Add(p);
  // Three points on one line have parallel edges, whose cross product is zero, so there is no
  // normal to build a face on. Two points lack the second edge altogether. Both return null, which
  // callers have to expect.
  EXPECT_EQ(nullptr, V().DrawFlaeche(line, 1, true, 1, "", 0));
  cad::TPoint3DList two;
  two.Add({0, 0, 0});
  two.Add({1, 0, 0});
  EXPECT_EQ(nullptr, V().DrawFlaeche(two, 1, true, 1, "", 0));
}

TEST_F(Primitives, PrismOfATriangleRepeatsTheThirdCorner) {
  planner::SetDachdicke(haus, 200);
  V().ScaleFactor = 100;
  cad::TPoint3DList outline;
  for (const TPoint3D& p : {TPoint3D{0, 0, 0}, {10, 0, 0}, {5, 5, 0}}) outline.Add(p);
  V().DrawPrisma(outline, 252);
  const auto faces = EntitiesOf("Kette");
  // The outline has three corners and the top has four vertices, yet there are only three sides:
  // the repeated corner adds no side face of zero width. The test reads the faces by index, with
  // the sides first and the top last.
  ASSERT_EQ(5u, faces.size());  // three sides, bottom, top
  for (int i = 0; i < 3; ++i) EXPECT_EQ(253, faces[static_cast<std::size_t>(i)]->Color());
  auto* top = dynamic_cast<cad::TLWPolyline_*>(faces[4]);
  ASSERT_NE(nullptr, top);
  EXPECT_EQ(252, top->Color());
  ASSERT_EQ(4u, top->Vertices().size());
  ExpectPoint(top->Vertices()[2], top->Vertices()[3]);
  EXPECT_DOUBLE_EQ(2.0, top->Elevation());  // raised by the roof thickness 200 mm / 100
}

TEST_F(Primitives, PolylinesCloseWhenFirstAndLastAgree) {
  cad::TPoint3DList open, closed;
  for (const TPoint3D& p : {TPoint3D{0, 0, 4}, {10, 0, 4}, {10, 10, 4}}) {
    open.Add(p);
    closed.Add(p);
  }
  // The closed list differs from the open one only by this repeated first point, so it alone
  // accounts for the different flag.
  closed.Add({0, 0, 4});
  cad::TLWPolyline_* a = V().AddPolyline(5, open);
  cad::TLWPolyline_* b = V().AddPolyline(5, closed);
  EXPECT_FALSE(a->PolylineFlags() & cad::kPolylineClosed);
  EXPECT_TRUE(b->PolylineFlags() & cad::kPolylineClosed);
  // The common Z of 4 moves into the elevation, and the vertices keep Z 0.
  EXPECT_DOUBLE_EQ(4.0, a->Elevation());
  EXPECT_DOUBLE_EQ(0.0, a->Vertices()[1].Z);
  V().ScaleFactor = 10;
  // The same list is used again and still yields 4 / 10 = 0.4, so AddPolyline has left its points
  // unchanged. The direction (1, 0, 0) is stored without turning the points: the second vertex
  // stays at X 10 / 10 = 1, and the thickness of 55 becomes 5.5.
  cad::TLWPolyline_* s = V().AddScaledPolyline({1, 0, 0}, 6, closed, 55);
  EXPECT_DOUBLE_EQ(0.4, s->Elevation());
  EXPECT_DOUBLE_EQ(1.0, s->Vertices()[1].X);
  EXPECT_DOUBLE_EQ(5.5, s->Thickness());
  ExpectPoint({1, 0, 0}, s->Extrusion());
  EXPECT_TRUE(s->PolylineFlags() & cad::kPolylineClosed);
}

}  // namespace
}  // namespace planner::views
