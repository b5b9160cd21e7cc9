// Selection by a rubber-band rectangle and the delete, move and copy
// commands, driven by clicks on a view without a widget; and the snap search
// finding where two lines cross, also inside a block reference. The viewer is 400 x 300 pixels at 4 pixels
// per unit, centre (200, 150): world (X, Y) lies at (200 + 4X, 150 - 4Y).

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADInsert.h"
#include "cad/core/CADLine.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"

namespace cad {
namespace {

class SelectionEditTest : public ::testing::Test {
 protected:
  RecordingGl gl;
  TCAD_View view{gl, 400, 300};  // outlives the document
  TCAD_Document doc;
  TCAD_Interaction link{doc, view};
  int done = 0;

  SelectionEditTest() {
    view.SetVisibleZoomButtons(0);
    doc.Reset(true);
    doc.Edit().OnDone = [this](TCAD_Edit*) { ++done; };
  }

  TLine_* AddLine(const std::string& group, const TPoint3D& a, const TPoint3D& b) {
    doc.CurrentModel()->Children()->AddGroup(group);
    return doc.CurrentEntityGroup()->Entities()->AddLine(1, false, 1.0, ZAxis3D, 0.0, a, b);
  }
  TScreenPoint Screen(const TPoint3D& p) {
    TScreenPoint s;
    EXPECT_TRUE(view.WorldToScreen(p, nullptr, s));
    return s;
  }
  void Click(const TScreenPoint& p, std::int32_t shift = 0) {
    view.ViewerMouseDown(TMouseButton::Left, shift | kShiftLeft, p.X, p.Y);
    view.ViewerMouseUp(TMouseButton::Left, shift, p.X, p.Y);
  }
  void ClickWorld(const TPoint3D& p) { Click(Screen(p)); }
  // Arms the selection and draws the rectangle from A to B (world points).
  void Select(const TPoint3D& a, const TPoint3D& b) {
    link.ArmSelection();
    ClickWorld(a);
    ClickWorld(b);
  }
  std::vector<TCAD_Entity*> Selected() {
    std::vector<TCAD_Entity*> list;
    for (std::int32_t i = 0; i < doc.Choose().List.Count(); ++i) list.push_back(doc.Choose().List.Get(i));
    return list;
  }
};

// Left to right selects what lies inside, right to left what the rectangle
// touches; without picked nodes a new rectangle replaces the selection.
TEST_F(SelectionEditTest, WindowFromTheLeftAndCrossingFromTheRight) {
  TLine_* line = AddLine("L", {0, 0, 0}, {20, 0, 0});
  TLine_* inside = AddLine("I", {2, 2, 0}, {8, 2, 0});
  Select({-5, -5, 0}, {10, 5, 0});  // around half of the line
  EXPECT_EQ(std::vector<TCAD_Entity*>{inside}, Selected());
  EXPECT_TRUE(inside->IsHighlighted());
  Select({10, 5, 0}, {-5, -5, 0});
  EXPECT_EQ((std::vector<TCAD_Entity*>{line, inside}), Selected());
  EXPECT_TRUE(line->IsHighlighted());
  EXPECT_EQ(0, doc.Choose().Mode);
  EXPECT_FALSE(doc.Choose().Rect.Active);

  // A second corner on the first one's row selects nothing and ends the rectangle.
  Select({10, 5, 0}, {-5, 5, 0});
  EXPECT_EQ(0, doc.Choose().Mode);
  EXPECT_EQ((std::vector<TCAD_Entity*>{line, inside}), Selected());
}

// With picked nodes only their entities count and the selection grows; an
// entity passing both the crossing and the window test is listed once.
TEST_F(SelectionEditTest, PickedNodesLimitTheSelectionAndListEachEntityOnce) {
  TLine_* a = AddLine("A", {0, 0, 0}, {4, 0, 0});
  const std::int32_t groupA = doc.CurrentEntityGroup()->Id();
  TLine_* b = AddLine("B", {0, 2, 0}, {4, 2, 0});
  doc.Snap().Picked().Add(groupA);
  Select({10, 5, 0}, {-5, -5, 0});  // right to left around both
  EXPECT_EQ(std::vector<TCAD_Entity*>{a}, Selected());
  doc.Snap().Picked().Add(doc.CurrentEntityGroup()->Id());
  Select({10, 5, 0}, {-5, -5, 0});
  EXPECT_EQ((std::vector<TCAD_Entity*>{a, b}), Selected()) << "grown, each once";
  link.StartMove();
  ClickWorld({0, 0, 0});
  ClickWorld({10, 5, 0});
  EXPECT_NEAR(10.0, a->StartPoint().X, 0.3) << "moved once";
  EXPECT_NEAR(10.0, b->StartPoint().X, 0.3);
}

// StartMove with three selected entities: base (0,0,0), target (10,5,0):
// each moves once, OnDone once, the selection empties and loses its highlight.
TEST_F(SelectionEditTest, MoveTheSelectionByTwoClicks) {
  std::vector<TLine_*> lines;
  for (int i = 0; i < 3; ++i) lines.push_back(AddLine("M" + std::to_string(i), {0, i * 2.0, 0}, {4, i * 2.0, 0}));
  Select({-2, -2, 0}, {6, 6, 0});
  ASSERT_EQ(3u, Selected().size());
  doc.Snap().SetPickMode(1);
  link.StartMove();
  EXPECT_EQ(kEditMove, doc.Edit().Mode);
  EXPECT_EQ(0, doc.Snap().PickMode()) << "clicks give points, not picks";
  ClickWorld({0, 0, 0});
  EXPECT_EQ(1, doc.Edit().Points.Count());
  ClickWorld({10, 5, 0});
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(10.0, lines[i]->StartPoint().X, 0.3) << i;
    EXPECT_NEAR(static_cast<double>(i) * 2.0 + 5.0, lines[i]->StartPoint().Y, 0.3) << i;
    EXPECT_NEAR(4.0, lines[i]->EndPoint().X - lines[i]->StartPoint().X, 1e-12) << "moved as a whole";
    EXPECT_FALSE(lines[i]->IsHighlighted());
  }
  EXPECT_EQ(1, done);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(kEditNone, doc.Edit().Mode);
  EXPECT_EQ(1, doc.Snap().PickMode()) << "the pick mode before the command is back";
  EXPECT_TRUE(doc.SnapStack().empty());
}

// A target equal to the base in X and Y ends the command and changes nothing.
TEST_F(SelectionEditTest, ATargetOnTheBaseMovesNothing) {
  TLine_* line = AddLine("L", {0, 0, 0}, {4, 0, 0});
  Select({-2, -2, 0}, {6, 6, 0});
  link.StartMove();
  link.MovePoint({1, 1, 0});
  link.MovePoint({1, 1, 7});
  EXPECT_EQ((TPoint3D{0, 0, 0}), line->StartPoint());
  EXPECT_EQ(0, done);
  EXPECT_EQ(kEditNone, doc.Edit().Mode);
  EXPECT_TRUE(doc.SnapStack().empty());
}

// Copy adds an entity of the same kind to the same list for each selected
// one, offset by the vector; the originals stay.
TEST_F(SelectionEditTest, CopyAddsOffsetCopiesBesideTheOriginals) {
  TLine_* a = AddLine("A", {0, 0, 0}, {4, 0, 0});
  TCAD_EntityList& listA = *doc.CurrentEntityGroup()->Entities();
  TLine_* b = AddLine("B", {0, 2, 0}, {4, 2, 0});
  TCAD_EntityList& listB = *doc.CurrentEntityGroup()->Entities();
  Select({-2, -2, 0}, {6, 6, 0});
  link.StartCopy();
  link.CopyPoint({0, 0, 0});
  link.CopyPoint({10, -5, 0});
  ASSERT_EQ(2, listA.Count());
  ASSERT_EQ(2, listB.Count());
  auto* copyA = dynamic_cast<TLine_*>(listA.GetEntity(1));
  auto* copyB = dynamic_cast<TLine_*>(listB.GetEntity(1));
  ASSERT_NE(nullptr, copyA);
  ASSERT_NE(nullptr, copyB);
  EXPECT_EQ((TPoint3D{10, -5, 0}), copyA->StartPoint());
  EXPECT_EQ((TPoint3D{14, -3, 0}), copyB->EndPoint());
  EXPECT_EQ((TPoint3D{0, 0, 0}), a->StartPoint());
  EXPECT_EQ((TPoint3D{0, 2, 0}), b->StartPoint());
  EXPECT_NE(a->Handle(), copyA->Handle());
  EXPECT_EQ(1, done);
}

// Delete without a selection arms it; the deletion follows its end.
TEST_F(SelectionEditTest, DeleteArmsTheSelectionAndDeletesWhenItEnds) {
  AddLine("A", {0, 0, 0}, {4, 0, 0});
  TCAD_EntityList& list = *doc.CurrentEntityGroup()->Entities();
  doc.Snap().SetPickMode(1);
  link.StartDelete();
  EXPECT_EQ(kEditDelete, doc.Edit().Mode);
  EXPECT_EQ(1, doc.Choose().Mode);
  ClickWorld({-2, -2, 0});
  EXPECT_EQ(2, doc.Choose().Mode);
  view.ViewerMouseMove(0, Screen({6, 6, 0}).X, Screen({6, 6, 0}).Y);
  EXPECT_EQ(Screen({6, 6, 0}), doc.Choose().Rect.Second) << "the rubber band follows";
  ClickWorld({6, 6, 0});
  EXPECT_EQ(0, list.Count());
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(kEditNone, doc.Edit().Mode);
  EXPECT_EQ(1, doc.Snap().PickMode());
  EXPECT_TRUE(doc.SnapStack().empty()) << "the restarted command saved the modes only once";
  EXPECT_EQ(0, done) << "deleting reports no OnDone";
}

// Pick mode 2: a click arms the selection with its first corner.
TEST_F(SelectionEditTest, PickModeTwoStartsARectangleWithTheFirstClick) {
  TLine_* line = AddLine("L", {0, 0, 0}, {4, 0, 0});
  doc.Snap().SetPickMode(2);
  ClickWorld({-2, -2, 0});
  EXPECT_EQ(2, doc.Choose().Mode);
  ClickWorld({6, 6, 0});
  EXPECT_EQ(std::vector<TCAD_Entity*>{line}, Selected());
}

// While a move waits for its points, the snap search finds where two lines
// cross and the click takes that point.
TEST_F(SelectionEditTest, TheSnapSearchFindsTheCrossingOfTwoLines) {
  AddLine("H", {-10, 0, 0}, {10, 0, 0});
  TLine_* v = AddLine("V", {3, -10, 0}, {3, 10, 0});
  Select({-12, -12, 0}, {12, 12, 0});
  doc.Globals().SetOSMode(kOsnapIntersection);
  link.StartMove();
  const TScreenPoint near = Screen({3.5, 0.5, 0});
  view.ViewerMouseMove(0, near.X, near.Y);
  view.SnapTimer().Fire();
  ASSERT_TRUE(doc.Snap().SnapFound);
  EXPECT_EQ(kOsnapIntersection, doc.Snap().MarkerKind);
  EXPECT_NEAR(3.0, doc.Snap().MarkerPoint.X, 1e-9);
  EXPECT_NEAR(0.0, doc.Snap().MarkerPoint.Y, 1e-9);
  Click(near);  // base point: the crossing
  link.MovePoint({13, 0, 0});
  EXPECT_NEAR(13.0, v->StartPoint().X, 1e-9);
}

// The crossing of a line with a block's line, where a scaled and turned
// reference places it: the block's unit line from the origin, scaled 6 and
// turned a quarter at (2, -3), runs from (2, -3) to (2, 3).
TEST_F(SelectionEditTest, TheSnapSearchFindsACrossingInsideABlockReference) {
  AddLine("H", {-10, 1, 0}, {10, 1, 0});
  TCAD_Block* block = doc.Blocks().AddBlock();
  block->SetName("Stab");
  block->Entities().AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, 0, 0}, {1, 0, 0});
  auto* insert = dynamic_cast<TInsert_*>(doc.CurrentEntityGroup()->Entities()->CreateEntity(kEntityInsert));
  insert->SetBlockName("Stab");
  insert->SetColumnCount(1);
  insert->SetRowCount(1);
  insert->SetScale({6, 6, 1});
  insert->SetRotation(std::numbers::pi / 2);
  insert->SetPosition({2, -3, 0});
  Select({-12, -12, 0}, {12, 12, 0});
  doc.Globals().SetOSMode(kOsnapIntersection);
  link.StartMove();
  const TScreenPoint near = Screen({2.5, 1.5, 0});
  view.ViewerMouseMove(0, near.X, near.Y);
  view.SnapTimer().Fire();
  ASSERT_TRUE(doc.Snap().SnapFound);
  EXPECT_EQ(kOsnapIntersection, doc.Snap().MarkerKind);
  EXPECT_NEAR(2.0, doc.Snap().MarkerPoint.X, 1e-9);
  EXPECT_NEAR(1.0, doc.Snap().MarkerPoint.Y, 1e-9);
  EXPECT_EQ(IdentityMatrix, block->Entities().Transform());
}

}  // namespace
}  // namespace cad
