// The document and its content tree: the reset, ids, handles in the order the
// tables take them, finding and adding groups, the walks for drawing,
// extents, picking and selection, and drawing by highlight mode.

#include "cad/core/tests/CadCoreFixture.h"
#include "objectstore/NumberLists.h"

namespace cad {
namespace {

using testing::FakeCADEntity;

// Checks the document's content tree against a fixture that hands over a document already reset,
// so tests start from the nodes -100, -101 and -102 and add groups behind them. Adding a group
// makes it and its entity group current, which is why ids are read from CurrentEntityGroup()
// before the next group is added. Walks for extents, picking, selection and snapping then run over
// that tree, with hidden or unpickable nodes cutting off what lies below them. The drawing tests
// compare the recorded GL calls, where the order of the markers shows which pass drew what.
TEST_F(CadDocumentTest, ResetBuildsTheStandardTree) {
  TUniversalCADList& root = doc.Root();
  ASSERT_EQ(1, root.Count());
  TUniversalCADObject* model = root.At(0);
  ASSERT_EQ(1, model->Children()->Count());
  TUniversalCADObject* group = model->Children()->At(0);
  ASSERT_EQ(1, group->Children()->Count());
  TUniversalCADObject* entityGroup = group->Children()->At(0);
  struct Expect {
    TUniversalCADObject* node;
    std::int32_t id;
    std::uint8_t kind;
    std::int32_t parentId;
  };
  // Ids count down in the order the nodes are made, parent before child. The model's parent id is
  // 0 because the root list belongs to no node.
  for (const Expect& e : {Expect{model, -100, kNodeModel, 0}, Expect{group, -101, kNodeGroup, -100},
                          Expect{entityGroup, -102, kNodeEntityGroup, -101}}) {
    EXPECT_EQ("Standard", e.node->Name);
    EXPECT_EQ(e.id, e.node->Id());
    EXPECT_EQ(e.kind, e.node->Kind());
    EXPECT_EQ(e.parentId, e.node->ParentId());
    EXPECT_TRUE(e.node->Default());
  }
  // A node holds either child nodes or entities: here the model has no entity list and the entity
  // group has no child list.
  EXPECT_EQ(nullptr, model->Entities());
  ASSERT_NE(nullptr, entityGroup->Entities());
  EXPECT_EQ(nullptr, entityGroup->Children());
  EXPECT_EQ(model, doc.CurrentModel());
  EXPECT_EQ(group, doc.CurrentGroup());
  EXPECT_EQ(entityGroup, doc.CurrentEntityGroup());
  EXPECT_EQ(256, doc.CurrentColor);
  EXPECT_EQ("0", doc.CurrentLayer()->Name());
  EXPECT_EQ("Solid", doc.GetCurrentLineType()->Name());
  EXPECT_EQ("Modellbereich", dynamic_cast<TCAD_ModelSpace*>(doc.CurrentSpace())->Name());
  EXPECT_FALSE(view.RubberBand);
  EXPECT_EQ(1, view.SavedViewsCleared);
}

// The handle seed is used in the order the reset fills the tables: the
// dimension variables "01", each built-in line type twice (keeping the
// second), the dimension style "Standard", then the first entity.
TEST_F(CadDocumentTest, HandlesAfterTheReset) {
  std::vector<std::string> handles;
  for (int i = 0; i < doc.LineTypes().Count(); ++i) handles.push_back(doc.LineTypes().Item(i)->Handle());
  // Handles are hexadecimal and the seed moves on for the discarded first copies too: 1 goes to
  // the dimension variables, then 2 and 3, 4 and 5, up to A and B to the line types, so the odd
  // ones remain. C and D follow for the style and the entity.
  EXPECT_EQ((std::vector<std::string>{"3", "5", "7", "9", "B"}), handles);
  EXPECT_EQ("01", doc.Globals().GetDimVars().Handle());
  EXPECT_EQ("C", doc.DimStyles().GetItem(0)->Handle());
  EXPECT_EQ("D", FakeCADEntity::AddTo(CurrentEntities(), {})->Handle());
}

// Reset(false) only empties: the tables, the tree and the current pointers that led into them are
// gone, while the current space remains. Code running after it must expect null for the current
// nodes, line type and dimension style.
TEST_F(CadDocumentTest, ResetWithoutRecreateLeavesNoCurrentNodes) {
  FakeCADEntity::AddTo(CurrentEntities(), {{1, 0, 0}});
  doc.Reset(false);
  EXPECT_EQ(0, doc.Root().Count());
  EXPECT_EQ(nullptr, doc.CurrentModel());
  EXPECT_EQ(nullptr, doc.CurrentGroup());
  EXPECT_EQ(nullptr, doc.CurrentEntityGroup());
  EXPECT_EQ(0, doc.Layers().Count());
  EXPECT_EQ(0, doc.LineTypes().Count());
  EXPECT_EQ(nullptr, doc.GetCurrentLineType());
  EXPECT_EQ(nullptr, doc.CurrentDimStyle());
  EXPECT_EQ(0.0, doc.Globals().GetLTScale());
  EXPECT_NE(nullptr, doc.CurrentSpace());
}

TEST_F(CadDocumentTest, ResetForgetsTheSelectionBeforeItFreesTheEntities) {
  FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{1, 0, 0}});
  // The selection keeps plain pointers to entities, and adding one also highlights it. A list
  // still filled when the entities are freed would hold dangling pointers.
  doc.Choose().List.Add(e);
  EXPECT_TRUE(e->IsHighlighted());
  doc.Snap().Picked().Add(doc.CurrentEntityGroup()->Id());
  // The entity e is gone after this call, so only the counts are checked from here on.
  doc.Reset(true);
  EXPECT_EQ(0, doc.Choose().List.Count());
  EXPECT_EQ(0, doc.Snap().Picked().Count());
  EXPECT_EQ(-100, doc.CurrentModel()->Id());
}

TEST_F(CadDocumentTest, NextFreeIdSkipsTableIdsAndUsedNodes) {
  // Asking for an id uses it up. This call takes -103, the next gives -104, and the one after that
  // steps over -105, which was assigned by hand, to -106.
  EXPECT_EQ(-103, doc.NextFreeId());
  doc.Root().AddItem(-105, kNodeModel, "Fremd");
  EXPECT_EQ(-104, doc.NextFreeId());
  EXPECT_EQ(-106, doc.NextFreeId());
  doc.Reset(true);
  // A reset starts the counter over, and the new standard nodes take -100 to -102 again.
  EXPECT_EQ(-103, doc.NextFreeId());
  // A counter that reaches the table ids passes them.
  TCAD_Document fresh;
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(fresh.NextFreeId());
  EXPECT_EQ((std::vector<std::int32_t>{-100, -101, -102}), ids);
}

TEST_F(CadDocumentTest, AddGroupMakesItAndItsEntityGroupCurrent) {
  TUniversalCADList& groups = *doc.CurrentModel()->Children();
  TUniversalCADObject* dach = groups.AddGroup("Dach");
  EXPECT_FALSE(dach->Default());  // the second group of the list
  ASSERT_EQ(1, dach->Children()->Count());
  TUniversalCADObject* standard = dach->Children()->At(0);
  EXPECT_EQ("Standard", standard->Name);
  EXPECT_TRUE(standard->Default());
  EXPECT_EQ(dach, doc.CurrentGroup());
  EXPECT_EQ(standard, doc.CurrentEntityGroup());
  EXPECT_EQ(dach->Id(), standard->ParentId());

  // A list without an owning node shows that the default mark depends on being the first item, not
  // on the name or the place in the tree.
  TUniversalCADList empty(nullptr, &doc);
  EXPECT_TRUE(empty.AddGroup("Erste")->Default());

  // Clearing frees the standard entity group, so its pointer must not be used afterwards. The next
  // entity group is then the first of its list and becomes the default.
  dach->Children()->Clear();
  EXPECT_EQ(0, dach->Children()->Count());
  EXPECT_TRUE(dach->Children()->AddEntityGroup("Modul")->Default());
}

TEST_F(CadDocumentTest, FindByNameComparesExactlyUnlessAskedToIgnoreCase) {
  TUniversalCADList& groups = *doc.CurrentModel()->Children();
  TUniversalCADObject* dach = groups.AddGroup("Dach");
  EXPECT_EQ(dach, doc.Root().FindByName("Dach", false, false));
  EXPECT_EQ(nullptr, doc.Root().FindByName("dach", false, false));
  EXPECT_EQ(dach, doc.Root().FindByName("dach", false, true));
  EXPECT_EQ(nullptr, doc.Root().FindByName("Dach", true, false));  // not a direct item
  TUniversalCADObject* flaeche = groups.AddGroup("Fläche");
  // Ignoring case has to cover letters outside ASCII as well: "ä" must match "Ä" although both
  // take several bytes in UTF-8.
  EXPECT_EQ(flaeche, doc.Root().FindByName("FLÄCHE", false, true));
  // Two groups of one name: the first; a hit deep in an earlier subtree wins
  // over a later direct item.
  groups.AddGroup("Dach");
  EXPECT_EQ(dach, doc.Root().FindByName("Dach", false, false));
  TUniversalCADObject* deep = dach->Children()->AddEntityGroup("Ziel");
  groups.AddGroup("Ziel");
  // The search goes depth first, finishing everything below "Dach" before it reaches the later
  // sibling called "Ziel".
  EXPECT_EQ(deep, doc.Root().FindByName("Ziel", false, false));
  deep->Tag = 7;
  EXPECT_EQ(deep, doc.Root().FindByTag(7, false));
  EXPECT_EQ(deep, doc.FindObjectById(deep->Id()));
}

TEST_F(CadDocumentTest, ChangeMarksTravelUpButVisibilityOnlyOnChange) {
  TUniversalCADObject* group = AddGroupWithEntity("Dach", 1);
  TUniversalCADObject* model = doc.CurrentModel();
  TUniversalCADObject* entityGroup = doc.CurrentEntityGroup();
  for (TUniversalCADObject* n : {model, group, entityGroup}) n->SetChanged(false);
  // The group is visible already, so setting the same value again must leave the change mark
  // alone.
  group->SetVisible(true);
  EXPECT_FALSE(group->Changed());
  entityGroup->SetChanged(true);
  EXPECT_TRUE(group->Changed());
  EXPECT_TRUE(model->Changed());
}

TEST_F(CadDocumentTest, EmptyDrawingMeasuresTwoHundredEachWay) {
  TCAD_ViewDimensions box;
  doc.GetViewDimensions(false, &box);
  // Measuring clears the dirty mark even when there is nothing to measure and the box falls back
  // to its fixed size.
  EXPECT_FALSE(doc.DimensionsDirty());
  for (const TCAD_ViewDimension* axis : {&box.X, &box.Y, &box.Z}) {
    EXPECT_EQ(-200, axis->Min);
    EXPECT_EQ(200, axis->Max);
  }
}

TEST_F(CadDocumentTest, HiddenGroupsAddNothingToTheExtents) {
  AddGroupWithEntity("Sichtbar", 10);
  TUniversalCADObject* hidden = AddGroupWithEntity("Versteckt", 500);
  hidden->SetVisible(false);
  TCAD_ViewDimensions box;
  doc.GetViewDimensions(false, &box);
  // The visible entity runs from (10, 0) to (10, 10). Had the hidden one been counted, X.Max would
  // be 500.
  EXPECT_EQ(10, box.X.Min);
  EXPECT_EQ(10, box.X.Max);
  EXPECT_EQ(0, box.Y.Min);
  EXPECT_EQ(10, box.Y.Max);
  // Turned by the view matrix, (x, y) -> (y, -x).
  view.Matrix = RotationMatrixZ(0, 1);
  // The corner (10, 0) turns to (0, -10) and (10, 10) to (10, -10), so X now spans 0 to 10 and Y
  // collapses to -10.
  doc.GetViewDimensions(true, &box);
  EXPECT_NEAR(0, box.X.Min, 1e-9);
  EXPECT_NEAR(10, box.X.Max, 1e-9);
  EXPECT_NEAR(-10, box.Y.Min, 1e-9);
  EXPECT_NEAR(-10, box.Y.Max, 1e-9);
}

TEST_F(CadDocumentTest, NoMeasureWithoutAView) {
  TCAD_Document headless;
  headless.Reset(true);
  TCAD_ViewDimensions box;
  // Preset with values no measurement of an empty drawing would give, since that yields 200. A
  // maximum still at 1 proves that the box was not touched.
  box.SetBounds(1, 1, 1, 0, 0, 0);
  headless.GetViewDimensions(false, &box);
  EXPECT_EQ(1, box.X.Max);
  EXPECT_TRUE(headless.DimensionsDirty());
}

TEST_F(CadDocumentTest, PickObjectsSkipsSubtreesThatAreNotPickable) {
  TUniversalCADObject* a = AddGroupWithEntity("A", 10);
  const std::int32_t aEntities = doc.CurrentEntityGroup()->Id();
  TUniversalCADObject* b = AddGroupWithEntity("B", 20);
  const std::int32_t bEntities = doc.CurrentEntityGroup()->Id();
  TScreenProjection projection;
  projection.WorldToScreen = view.Projector();
  projection.ViewMatrix = &view.Matrix;
  TIntegerList ids;
  // A rectangle over both entities' lower points.
  doc.Root().PickObjects({0, 0}, projection, ids, {5, -5}, {25, 5});
  // The walk reports the ids of the entity groups, not of the entities, in tree order.
  EXPECT_EQ((std::vector<std::int32_t>{aEntities, bEntities}), ids.Items());
  // The group is not pickable: nothing below it is found, pickable or not.
  a->Pickable = false;
  ids.Clear();
  doc.Root().PickObjects({0, 0}, projection, ids, {5, -5}, {25, 5});
  EXPECT_EQ((std::vector<std::int32_t>{bEntities}), ids.Items());
  // A hit at a point, without the rectangle.
  ids.Clear();
  // The rectangle lies far from both entities, so only the point can hit, here the upper end of
  // B's entity at (20, 10).
  doc.Root().PickObjects({20, 10}, projection, ids, {-100, -100}, {-90, -90});
  EXPECT_EQ((std::vector<std::int32_t>{bEntities}), ids.Items());
  b->SetVisible(false);
  ids.Clear();
  // A is still not pickable and B is now hidden, so the same point finds nothing.
  doc.Root().PickObjects({20, 10}, projection, ids, {-100, -100}, {-90, -90});
  EXPECT_EQ(0, ids.Count());
}

TEST_F(CadDocumentTest, WindowAndCrossingSelectionHighlight) {
  AddGroupWithEntity("A", 10);
  // This entity shares A's entity group and reaches past the right edge at X = 50. The window,
  // which needs the whole entity, leaves it out, while the crossing takes it.
  FakeCADEntity* wide = FakeCADEntity::AddTo(CurrentEntities(), {{10, 0, 0}, {100, 0, 0}});
  TScreenProjection projection;
  projection.WorldToScreen = view.Projector();
  projection.ViewMatrix = &view.Matrix;
  doc.Root().SelectWindow(projection, {0, -1}, {50, 11}, doc.Choose().List);
  ASSERT_EQ(1, doc.Choose().List.Count());
  EXPECT_TRUE(doc.Choose().List.Get(0)->IsHighlighted());
  // Emptying the list also removes the highlight, and the crossing count then starts from zero.
  doc.Choose().List.Clear();
  doc.Root().SelectCrossing(projection, {0, -1}, {50, 11}, doc.Choose().List);
  EXPECT_EQ(2, doc.Choose().List.Count());
  EXPECT_TRUE(wide->IsHighlighted());
  doc.Choose().List.Clear();
  EXPECT_FALSE(wide->IsHighlighted());
}

TEST_F(CadDocumentTest, SnapWalkFindsTheNearestPointOrStopsAtTheFirst) {
  AddGroupWithEntity("A", 10);
  AddGroupWithEntity("B", 12);
  TScreenProjection projection;
  projection.WorldToScreen = view.Projector();
  projection.ViewMatrix = &view.Matrix;
  TSnapResult best;
  // From (12, 9) the point (12, 10) is 1 away and (10, 10) about 2.2, so the later group B wins
  // when the walk runs to its end.
  doc.Root().CollectSnapPoints({12, 9}, projection, false, best);
  EXPECT_EQ((TPoint3D{12, 10, 0}), best.Point);
  TSnapResult first;
  // With the third argument true the walk returns at its first hit, which is A's point by tree
  // order even though B's is nearer.
  EXPECT_TRUE(doc.Root().CollectSnapPoints({12, 9}, projection, true, first));
  EXPECT_EQ((TPoint3D{10, 10, 0}), first.Point);
}

// ---- drawing by highlight mode -------------------------------------------------------------------

class RenderContentTest : public CadDocumentTest {
 protected:
  // Groups A (marker 1, colour 1), B (2, colour 3), C (3, colour 5); B is picked.
  void SetUpPicture(std::uint8_t highlightMode) {
    AddGroupWithEntity("A", 1, 1);
    AddGroupWithEntity("B", 2, 3);
    // Taken before C is added, because adding C changes the current entity group. The picked id is
    // that of the entity group, not of group B above it.
    picked = doc.CurrentEntityGroup()->Id();
    AddGroupWithEntity("C", 3, 5);
    doc.Snap().SetHighlightMode(highlightMode);
    doc.Snap().Picked().Add(picked);
    // Drops whatever was recorded during the setup, so the markers come from this one drawing.
    gl.ClearCalls();
    doc.RenderContent(rci);
  }
  std::int32_t picked = 0;
};

TEST_F(RenderContentTest, NothingPickedDrawsTheTreeOnce) {
  AddGroupWithEntity("A", 1);
  AddGroupWithEntity("B", 2);
  doc.RenderContent(rci);
  EXPECT_EQ((std::vector<double>{1, 2}), DrawnMarkers());
}

TEST_F(RenderContentTest, ModeZeroDrawsAllThePickedThenAllAgain) {
  SetUpPicture(kHighlightNone);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 2, 1, 2, 3}), DrawnMarkers());
  EXPECT_EQ((std::vector<std::int32_t>{picked}), doc.Snap().LastDrawnPicks().Items());
}

TEST_F(RenderContentTest, ModeOneDrawsThePickedHighlightedThenTheRestDimmed) {
  SetUpPicture(kHighlightPickedAndDim);
  // Marker 2 appears once: the dimmed pass leaves out what the highlighted pass has drawn.
  EXPECT_EQ((std::vector<double>{2, 1, 3}), DrawnMarkers());
  // The grey is 192 / 255 = 0.752941 in each channel.
  const std::string red = "1,0,0,1", grey = "0.752941,0.752941,0.752941,1";
  EXPECT_EQ((std::vector<std::string>{red, grey, grey}), EmissionPerStrip());
}

TEST_F(RenderContentTest, ModeOneWithPicksThatDrawNothingDrawsNormallyToo) {
  AddGroupWithEntity("A", 1);
  doc.Snap().SetHighlightMode(kHighlightPickedAndDim);
  // No node has this id, so the picks are not empty but match nothing. The entity is then drawn
  // twice, not lost.
  doc.Snap().Picked().Add(-9999);
  doc.RenderContent(rci);
  EXPECT_EQ((std::vector<double>{1, 1}), DrawnMarkers());
}

TEST_F(RenderContentTest, ModeThreeDrawsTheTreeTwice) {
  // A's own colour is red like the highlight, so only marker 2, whose own colour is 3, shows that
  // the pick is highlighted, and marker 3 that the others are not.
  SetUpPicture(kHighlightPickedOnly);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 1, 2, 3}), DrawnMarkers());
  // The picked list draws as selected in the highlight colour, the others in their own.
  EXPECT_EQ((std::vector<std::string>{"1,0,0,1", "1,0,0,1", "0,0,1,1", "1,0,0,1", "1,0,0,1", "0,0,1,1"}),
            EmissionPerStrip());
}

TEST_F(RenderContentTest, PickingANodeMakesItsEntitiesNotify) {
  AddGroupWithEntity("A", 1);
  TCAD_EntityList& list = CurrentEntities();
  int changes = 0;
  list.OnChange = [&changes](void*) { ++changes; };
  // Repaints are compared with a count taken just before the pick, since building the group may
  // already have caused some.
  const int repaints = view.Repaints;
  doc.Snap().Picked().Add(doc.CurrentEntityGroup()->Id());
  EXPECT_EQ(1, changes);
  EXPECT_GT(view.Repaints, repaints);
  doc.Snap().ClearPicks();
  EXPECT_EQ(2, changes);
  // The handler refers to a local counter, while the list lives on in the fixture's document. Left
  // in place, a change during teardown would write to a dead variable.
  list.OnChange = nullptr;
}

}  // namespace
}  // namespace cad
