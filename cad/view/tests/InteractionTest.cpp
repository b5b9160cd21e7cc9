// A document shown in a view without a widget: mouse dispatch, click and
// window picking, pick locks, zoom window, zoom to objects, pan, rotation,
// the saved modes and the snap search. The viewer is 400 x 300 pixels at 4
// pixels per unit, centre (200, 150): world (X, Y) lies at (200 + 4X, 150 - 4Y).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"

namespace cad {
namespace {

std::vector<std::int32_t> Ids(const TIntegerList& list) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.GetItem(i));
  return ids;
}

class InteractionTest : public ::testing::Test {
 protected:
  RecordingGl gl;
  TCAD_View view{gl, 400, 300};  // outlives the document
  TCAD_Document doc;
  TCAD_Interaction link{doc, view};
  int picks = 0;
  int pickedEvents = 0;

  InteractionTest() {
    view.SetVisibleZoomButtons(0);
    doc.Reset(true);
    doc.Snap().OnPick = [this](TCAD_Fang*) { ++picks; };
    doc.Snap().OnPicked = [this](TCAD_Fang*) { ++pickedEvents; };
  }

  // A new group with one entity group holding a line; the entity group's id.
  std::int32_t AddLine(const std::string& name, const TPoint3D& a, const TPoint3D& b) {
    doc.CurrentModel()->Children()->AddGroup(name);
    doc.CurrentEntityGroup()->Entities()->AddLine(1, false, 1.0, ZAxis3D, 0.0, a, b);
    return doc.CurrentEntityGroup()->Id();
  }
  // A vertical line through X from Y -10 to 10.
  std::int32_t AddVertical(const std::string& name, double x) { return AddLine(name, {x, -10, 0}, {x, 10, 0}); }

  void Click(std::int32_t x, std::int32_t y, std::int32_t shift = 0) {
    view.ViewerMouseDown(TMouseButton::Left, shift | kShiftLeft, x, y);
    view.ViewerMouseUp(TMouseButton::Left, shift, x, y);
  }
};

// Clicks in pick mode 1: a click replaces the picks, Ctrl toggles the group
// under the mouse, a click on empty space empties them and repaints.
TEST_F(InteractionTest, ClickPicksAndCtrlTogglesPicks) {
  const std::int32_t a = AddVertical("A", -20);  // x = 120
  const std::int32_t b = AddVertical("B", 0);    // x = 200
  const std::int32_t c = AddVertical("C", 20);   // x = 280
  doc.Snap().SetPickMode(1);
  struct Step {
    std::int32_t x;
    bool ctrl;
    std::vector<std::int32_t> picked;
  };
  const Step steps[] = {
      {200, false, {b}},     {280, true, {c, b}},  {200, true, {c}},  {120, true, {a, c}},
      {123, false, {a}},     {300, true, {a}},     {120, true, {}},   {280, false, {c}},
  };
  for (const Step& s : steps) {
    Click(s.x, 150, s.ctrl ? kShiftCtrl : 0);
    EXPECT_EQ(s.picked, Ids(doc.Snap().Picked())) << "click at " << s.x << (s.ctrl ? " with Ctrl" : "");
  }
  const std::int32_t before = view.InvalidateCount();
  Click(300, 40);
  EXPECT_TRUE(doc.Snap().Picked().Count() == 0);
  EXPECT_LT(before, view.InvalidateCount());
  EXPECT_EQ(9, picks);
  EXPECT_EQ(7, pickedEvents);
}

// Without pick mode a click does nothing but tell the document's listener;
// the document's OnMouseUp hears every release.
TEST_F(InteractionTest, ClickWithoutPickModeOnlyReachesTheListeners) {
  AddVertical("A", 0);
  int downs = 0;
  int ups = 0;
  doc.OnMouseDown = [&downs](void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { ++downs; };
  doc.OnMouseUp = [&ups](void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { ++ups; };
  Click(200, 150);
  view.ViewerMouseUp(TMouseButton::Right, 0, 10, 10);
  EXPECT_EQ(0, doc.Snap().Picked().Count());
  EXPECT_EQ(1, downs);
  EXPECT_EQ(2, ups);
  EXPECT_EQ(0, picks);
}

// Two entity groups under the pick box are picked in tree order; a pick lock
// on the parent of the later one keeps only that one.
TEST_F(InteractionTest, TwoGroupsUnderTheBoxAndPickLocks) {
  const std::int32_t first = AddVertical("G1", 0);    // x = 200
  const std::int32_t second = AddVertical("G2", 1);   // x = 204
  const std::int32_t parentOfSecond = doc.FindObjectById(second)->Owner()->GetOwnerId();
  doc.Snap().SetPickMode(1);
  Click(202, 150);
  EXPECT_EQ((std::vector<std::int32_t>{first, second}), Ids(doc.Snap().Picked()));

  doc.Snap().PickLocks().Add(parentOfSecond);
  for (bool ctrl : {false, true}) {
    doc.Snap().ClearPicks();
    Click(202, 150, ctrl ? kShiftCtrl : 0);
    EXPECT_EQ((std::vector<std::int32_t>{second}), Ids(doc.Snap().Picked())) << ctrl;
  }
  // A lock that no pick's parent matches leaves both.
  doc.Snap().PickLocks().Clear();
  doc.Snap().PickLocks().Add(-12345);
  Click(202, 150);
  EXPECT_EQ((std::vector<std::int32_t>{first, second}), Ids(doc.Snap().Picked()));
}

// PickObjectsAt answers what lies under the mouse without touching the picks.
TEST_F(InteractionTest, PickObjectsAtLeavesThePicks) {
  const std::int32_t a = AddVertical("A", 0);
  const std::int32_t invalidates = view.InvalidateCount();
  TIntegerList ids;
  EXPECT_TRUE(link.PickObjectsAt(203, 150, &ids));
  EXPECT_EQ((std::vector<std::int32_t>{a}), Ids(ids));
  EXPECT_FALSE(link.PickObjectsAt(250, 150, nullptr));
  EXPECT_EQ(0, doc.Snap().Picked().Count());
  EXPECT_EQ(invalidates, view.InvalidateCount());
}

// The pick window (the views' "mark" command): press and release at another
// point pick every group the rectangle touches; a second corner on the same
// row changes no pick and ends the mode.
TEST_F(InteractionTest, PickWindowByPressAndRelease) {
  const std::int32_t a = AddVertical("A", -20);  // x = 120
  AddVertical("B", 20);                          // x = 280
  link.StartPickWindow();
  view.ViewerMouseDown(TMouseButton::Left, kShiftLeft, 100, 100);
  EXPECT_EQ(2, doc.Snap().PickWindowMode);
  view.ViewerMouseMove(kShiftLeft, 150, 200);
  EXPECT_EQ((TScreenPoint{150, 200}), doc.Snap().PickWindowRect.Second);
  view.ViewerMouseUp(TMouseButton::Left, 0, 150, 200);
  EXPECT_EQ(0, doc.Snap().PickWindowMode);
  EXPECT_EQ((std::vector<std::int32_t>{a}), Ids(doc.Snap().Picked()));

  link.StartPickWindow();
  Click(100, 100);
  Click(300, 100);
  EXPECT_EQ(0, doc.Snap().PickWindowMode);
  EXPECT_EQ((std::vector<std::int32_t>{a}), Ids(doc.Snap().Picked()));
}

// Zoom to objects grows the box by 1 / (ln 100 x 0.154 - 0.1) about its
// centre; groups without entities zoom to the whole drawing.
TEST_F(InteractionTest, ZoomToObjectsGrowsTheBoxAndEmptyGroupsZoomAll) {
  EXPECT_NEAR(1.6415, TCAD_Interaction::ZoomMarginFactor(100), 5e-5);
  const std::int32_t line = AddLine("L", {0, 0, 0}, {100, 50, 0});
  doc.CurrentModel()->Children()->AddGroup("Empty");
  const std::int32_t empty = doc.CurrentEntityGroup()->Id();

  TIntegerList ids;
  ids.Add(line);
  link.ZoomToObjects(ids, false);
  // 164.15 x 82.08 units in 400 x 300 pixels: the width decides, 100 / 164.15.
  EXPECT_NEAR(100.0 / (100.0 * TCAD_Interaction::ZoomMarginFactor(100)), view.Camera().SceneScale(), 1e-5);
  EXPECT_FLOAT_EQ(50.0f, view.Camera().Position().X);
  EXPECT_FLOAT_EQ(25.0f, view.Camera().Position().Y);

  // With the check flag the zoom waits for the zoom-to-objects switch.
  view.Camera().SetSceneScale(3.0f);
  link.ZoomToObjects(ids, true);
  EXPECT_FLOAT_EQ(3.0f, view.Camera().SceneScale());

  TIntegerList emptyIds;
  emptyIds.Add(empty);
  const TIntegerList none;
  for (const TIntegerList* list : {static_cast<const TIntegerList*>(&emptyIds), &none}) {
    view.Camera().SetSceneScale(3.0f);
    link.ZoomToObjects(*list, false);
    EXPECT_FLOAT_EQ(0.95f, view.Camera().SceneScale());  // the whole drawing: 100 units over 400 pixels
    EXPECT_FLOAT_EQ(50.0f, view.Camera().Position().X);
  }
}

// A pick zooms to the picked groups when zooming to objects is on.
TEST_F(InteractionTest, ClickPickZoomsToThePicksWhenAsked) {
  AddLine("L", {0, 0, 0}, {100, 50, 0});
  doc.Snap().SetPickMode(1);
  doc.Zoom().ZoomToObjects = true;
  Click(200, 150);  // on the line's start
  ASSERT_EQ(1, doc.Snap().Picked().Count());
  EXPECT_FLOAT_EQ(50.0f, view.Camera().Position().X);
  EXPECT_NEAR(0.60919, view.Camera().SceneScale(), 1e-4);
}

// Zoom window: two clicks give the rectangle; its centre comes to the
// viewer's centre and the smaller ratio of the sides decides the scale.
TEST_F(InteractionTest, ZoomWindowByTwoClicksAndByADrag) {
  doc.Snap().SetPickMode(1);
  view.ButtonClicked(kZoomWindowButton, true);
  EXPECT_EQ(kZoomWindowFirst, doc.Zoom().Mode);
  EXPECT_EQ(0, doc.Snap().PickMode());
  Click(100, 50);
  EXPECT_EQ(kZoomWindowSecond, doc.Zoom().Mode);
  Click(200, 100);  // 100 x 50 pixels centred on (150, 75): world (-12.5, 18.75)
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FALSE(view.ButtonDown(kZoomWindowButton));
  EXPECT_EQ(1, doc.Snap().PickMode());
  EXPECT_FLOAT_EQ(4.0f, view.Camera().SceneScale());
  EXPECT_FLOAT_EQ(-12.5f, view.Camera().Position().X);
  EXPECT_FLOAT_EQ(18.75f, view.Camera().Position().Y);

  // A drag with the button held zooms like two clicks (now 16 pixels per unit).
  link.StartZoomWindow();
  view.ViewerMouseDown(TMouseButton::Left, kShiftLeft, 0, 0);
  view.ViewerMouseMove(kShiftLeft, 200, 150);
  view.ViewerMouseUp(TMouseButton::Left, 0, 200, 150);
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FLOAT_EQ(8.0f, view.Camera().SceneScale());

  // Both corners on one row: the mode ends and the view stays.
  link.StartZoomWindow();
  Click(10, 20);
  Click(300, 20);
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FLOAT_EQ(8.0f, view.Camera().SceneScale());
  EXPECT_TRUE(doc.SnapStack().empty());
}

// Pan: the button arms it, a click starts panning, mouse moves move the
// camera, the next click ends it; cancelling while panning releases both
// buttons and pops the saved modes once.
TEST_F(InteractionTest, PanByButtonAndCancelWhilePanning) {
  doc.Snap().SetPickMode(1);
  view.ButtonClicked(kPanButton, true);
  EXPECT_EQ(kZoomPanArmed, doc.Zoom().Mode);
  EXPECT_EQ(TViewCursor::HandPoint, view.Cursor());
  Click(100, 100);
  EXPECT_EQ(kZoomPanning, doc.Zoom().Mode);
  EXPECT_TRUE(view.RubberBand());
  view.ViewerMouseMove(0, 100, 100);
  view.ViewerMouseMove(0, 140, 100);
  EXPECT_FLOAT_EQ(-10.0f, view.Camera().Position().X);
  Click(140, 100);
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FALSE(view.RubberBand());
  EXPECT_EQ(TViewCursor::Default, view.Cursor());
  EXPECT_EQ(1, doc.Snap().PickMode());

  view.ButtonClicked(kPanButton, true);
  Click(10, 10);
  ASSERT_EQ(kZoomPanning, doc.Zoom().Mode);
  ASSERT_EQ(1u, doc.SnapStack().size());
  view.SetButtonDown(kZoomWindowButton, true);
  link.CancelMode();
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FALSE(view.ButtonDown(kPanButton));
  EXPECT_FALSE(view.ButtonDown(kZoomWindowButton));
  EXPECT_TRUE(doc.SnapStack().empty());
  EXPECT_EQ(1, doc.Snap().PickMode());
  EXPECT_EQ(TViewCursor::Default, view.Cursor());
}

// Rotation by the button: a press starts the arcball drag, moves with the
// left button turn the drawing, the release ends it; the screen tests then
// project through the turned view.
TEST_F(InteractionTest, RotateButtonDragsTheArcball) {
  view.ButtonClicked(kRotateButton, true);
  EXPECT_EQ(kZoomRotateArmed, doc.Zoom().Mode);
  view.ViewerMouseDown(TMouseButton::Left, kShiftLeft, 200, 150);
  EXPECT_EQ(kZoomRotating, doc.Zoom().Mode);
  view.ViewerMouseMove(kShiftLeft, 300, 150);
  view.ViewerMouseUp(TMouseButton::Left, 0, 300, 150);
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
  EXPECT_FALSE(view.ButtonDown(kRotateButton));
  EXPECT_NE(IdentityMatrix, view.ViewMatrix());
  EXPECT_EQ(view.GetViewMatrix(), view.ViewMatrix());
  // Zoom original puts the drawing straight again and zooms to all.
  view.ButtonClicked(kZoomOriginalButton, false);
  EXPECT_EQ(IdentityMatrix, view.ViewMatrix());
}

// With the creation values neither the middle nor the right button changes
// a mode or the cursor.
TEST_F(InteractionTest, OtherMouseButtonsDoNothingByDefault) {
  for (TMouseButton b : {TMouseButton::Middle, TMouseButton::Right}) {
    view.ViewerMouseDown(b, 0, 50, 50);
    view.ViewerMouseMove(b == TMouseButton::Middle ? kShiftMiddle : kShiftRight, 80, 60);
    view.ViewerMouseUp(b, 0, 80, 60);
    EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
    EXPECT_EQ(TViewCursor::Default, view.Cursor());
    EXPECT_EQ(TMouseInteraction::kNone, link.Interaction().CurrentMode);
  }
  // Asked for, the right button rotates while held: 10 pixels down pitch by 15 degrees.
  link.Interaction().ButtonActions = TMouseInteraction::kRotateWithButton;
  view.ViewerMouseDown(TMouseButton::Right, kShiftRight, 50, 50);
  EXPECT_EQ(kZoomMouseRotate, doc.Zoom().Mode);
  view.ViewerMouseMove(kShiftRight, 50, 60);
  const TPoint3D p = TransformPoint({0, 10, 0}, view.ViewMatrix());
  EXPECT_NEAR(10.0 * std::cos(15.0 * 3.14159265358979 / 180.0), p.Y, 1e-4);
  view.ViewerMouseMove(0, 50, 60);  // no button held any more
  EXPECT_EQ(kZoomIdle, doc.Zoom().Mode);
}

// The snap search runs on the 200 ms timer while object snap is on and an
// edit command waits for a point; its marker is drawn over the next frame.
TEST_F(InteractionTest, SnapSearchFindsTheEndPointAndMarksIt) {
  AddLine("L", {0, 0, 0}, {20, 0, 0});  // ends at (200, 150) and (280, 150)
  view.ViewerMouseMove(0, 270, 150);
  EXPECT_FALSE(view.SnapTimer().Active());  // OSMODE 0: no search
  doc.Globals().SetOSMode(kOsnapEndPoint);
  view.ViewerMouseMove(0, 277, 152);
  ASSERT_TRUE(view.SnapTimer().Active());
  view.SnapTimer().Fire();
  EXPECT_FALSE(doc.Snap().SnapFound);  // no edit command waits
  doc.Edit().Mode = kEditMove;
  view.ViewerMouseMove(0, 277, 152);
  view.SnapTimer().Fire();
  EXPECT_FALSE(view.SnapTimer().Active());
  ASSERT_TRUE(doc.Snap().SnapFound);
  EXPECT_TRUE(doc.Snap().MarkerShown);
  EXPECT_DOUBLE_EQ(20.0, doc.Snap().MarkerPoint.X);
  EXPECT_EQ(kOsnapEndPoint, doc.Snap().MarkerKind);
  gl.ClearCalls();
  ASSERT_TRUE(view.Paint());
  const auto colours = gl.CallsNamed("Color4f");
  ASSERT_FALSE(colours.empty());
  EXPECT_EQ("Color4f(0,0,1,1)", colours.back());
  link.EraseMarker();
  EXPECT_FALSE(doc.Snap().MarkerShown);
  EXPECT_FALSE(doc.Snap().SnapFound);
}

// Lightweight polylines and solids: a click inside the outline or on it
// picks, a window crossing one edge picks, and zoom to objects frames them.
class PolylineSolidTest : public InteractionTest {
 protected:
  std::int32_t square = 0;    // closed polyline (-30,-5)..(-10,5): pixels x 80..160, y 130..170
  std::int32_t triangle = 0;  // solid (10,-10), (30,-10), (20,10): pixels (240,190), (320,190), (280,110)

  PolylineSolidTest() {
    doc.CurrentModel()->Children()->AddGroup("P");
    doc.CurrentEntityGroup()->Entities()->AddLWPolyline(
        1, false, 1.0, ZAxis3D, 0.0, {{-30, -5, 0}, {-10, -5, 0}, {-10, 5, 0}, {-30, 5, 0}}, {}, 1, 0.0, 0.0);
    square = doc.CurrentEntityGroup()->Id();
    doc.CurrentModel()->Children()->AddGroup("S");
    doc.CurrentEntityGroup()->Entities()->AddSolid(1, false, 1.0, {10, -10, 0}, {30, -10, 0}, {20, 10, 0},
                                                   {20, 10, 0}, ZAxis3D, 0.0);
    triangle = doc.CurrentEntityGroup()->Id();
  }
  TScreenPoint Screen(const TPoint3D& p) const {
    TScreenPoint s;
    EXPECT_TRUE(view.WorldToScreen(p, nullptr, s));
    return s;
  }
};

TEST_F(PolylineSolidTest, ClicksPickInsideAndOnTheOutline) {
  doc.Snap().SetPickMode(1);
  struct Step {
    std::int32_t x, y;
    bool ctrl;
    std::vector<std::int32_t> picked;
    const char* where;
  };
  const std::vector<Step> steps = {
      {120, 150, false, {square}, "inside the square"},
      {80, 140, false, {square}, "on its left edge"},
      {280, 170, false, {triangle}, "inside the triangle"},
      {250, 120, false, {}, "inside the triangle's box but beside it"},
      {300, 185, false, {triangle}, "near its lower right corner"},
      {159, 150, true, {square, triangle}, "Ctrl adds the square"},
      {280, 150, true, {square}, "Ctrl takes the triangle away"},
  };
  for (const Step& s : steps) {
    Click(s.x, s.y, s.ctrl ? kShiftCtrl : 0);
    EXPECT_EQ(s.picked, Ids(doc.Snap().Picked())) << s.where;
  }
}

TEST_F(PolylineSolidTest, PickWindowTakesWhatItTouches) {
  struct Window {
    TScreenPoint a, b;
    std::vector<std::int32_t> picked;
    const char* what;
  };
  const std::vector<Window> windows = {
      {{230, 100}, {330, 200}, {triangle}, "around the triangle"},
      {{300, 180}, {330, 200}, {triangle}, "over its lower right corner"},
      {{150, 100}, {170, 200}, {square}, "over the square's right edge"},
      {{100, 140}, {140, 160}, {square}, "inside the square: its first corner hits the inside"},
      {{170, 100}, {230, 200}, {}, "between the two"},
      {{0, 0}, {400, 300}, {square, triangle}, "around both"},
  };
  for (const Window& w : windows) {
    link.StartPickWindow();
    Click(w.a.X, w.a.Y);
    Click(w.b.X, w.b.Y);
    EXPECT_EQ(w.picked, Ids(doc.Snap().Picked())) << w.what;
  }
}

TEST_F(PolylineSolidTest, ZoomToObjectsFramesThePolylineAndTheSolid) {
  const double f = TCAD_Interaction::ZoomMarginFactor(100);
  struct Case {
    std::vector<std::int32_t> ids;
    TPoint3D lo, hi;
  };
  const std::vector<Case> cases = {
      {{triangle}, {10, -10, 0}, {30, 10, 0}},
      {{square}, {-30, -5, 0}, {-10, 5, 0}},
      {{square, triangle}, {-30, -10, 0}, {30, 10, 0}},
  };
  for (const Case& c : cases) {
    TIntegerList ids;
    for (std::int32_t id : c.ids) ids.Add(id);
    link.ZoomToObjects(ids, false);
    const TPoint3D centre = MidPoint3D(c.lo, c.hi);
    const TScreenPoint mid = Screen(centre);
    EXPECT_NEAR(200, mid.X, 1);
    EXPECT_NEAR(150, mid.Y, 1);
    // The grown box fits the viewer and meets it on the side that decides.
    const double w = (c.hi.X - c.lo.X) * f;
    const double h = (c.hi.Y - c.lo.Y) * f;
    const TScreenPoint left = Screen({centre.X - w / 2, centre.Y, 0});
    const TScreenPoint top = Screen({centre.X, centre.Y + h / 2, 0});
    if (w / 400 > h / 300)
      EXPECT_NEAR(0, left.X, 1) << c.ids.size();
    else
      EXPECT_NEAR(0, top.Y, 1) << c.ids.size();
    EXPECT_GE(left.X, -1);
    EXPECT_GE(top.Y, -1);
  }
}

}  // namespace
}  // namespace cad
