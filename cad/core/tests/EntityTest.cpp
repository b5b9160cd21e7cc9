// The entity base and the entity list: construction values, change events,
// handles, object coordinate systems, the drawing order on a recording GL,
// colour and line-width resolution by highlight and display mode.

#include <cstdio>

#include "cad/core/CADLight.h"
#include "cad/core/tests/CadCoreFixture.h"

namespace cad {
namespace {

using testing::FakeCADEntity;

TEST_F(CadDocumentTest, EntityKeepsConstructionValuesAndScaleZeroBecomesOne) {
  TEntityBaseValues v;
  v.LineTypeScale = 0.0;
  v.Color = 3;
  v.LayerId = 0;
  v.Thickness = -2;
  // The constructor turns a line type scale of 0 into 1 and keeps a negative thickness with its
  // sign. Passing the list only names it as the entity's list; the entity is not added to it.
  FakeCADEntity e({}, v, &CurrentEntities());
  EXPECT_EQ(1.0, e.LineTypeScale());
  EXPECT_EQ(3, e.Color());
  EXPECT_EQ(-2, e.Thickness());
  EXPECT_EQ(0, e.Flags());
  // Both dirty bits are set from the start, so extents and matrix count as out of date until they
  // are first asked for.
  EXPECT_EQ(kStateExtentsDirty | kStateMatrixDirty, e.State());
  ASSERT_NE(nullptr, e.ColorMaterial());
  // The entity points at the pool's own item, not at a copy, which is why the pool has to count
  // its users.
  EXPECT_EQ(view.ColorPool().Item(3), e.ColorMaterial());
  // The replacement of 0 belongs to construction only; the setter stores 0 as it is given.
  e.SetLineTypeScale(0.0);
  EXPECT_EQ(0.0, e.LineTypeScale());
}

TEST_F(CadDocumentTest, ColourMaterialsAreCountedInThePool) {
  TZorCADColor* red = view.ColorPool().Item(1);
  // The checks are relative to this count, because the pool or the document may already hold
  // references to the material.
  const int before = red->RefCount();
  {
    // The inner scope ends the entity's life before the last check, which shows that destruction
    // gives back the reference. In between, going to colour 5 releases item 1 and returning to
    // colour 1 takes it again.
    FakeCADEntity e({}, TEntityBaseValues{.Color = 1}, &CurrentEntities());
    EXPECT_EQ(before + 1, red->RefCount());
    e.SetColor(5);
    EXPECT_EQ(before, red->RefCount());
    e.SetColor(1);
    EXPECT_EQ(before + 1, red->RefCount());
  }
  EXPECT_EQ(before, red->RefCount());
}

TEST_F(CadDocumentTest, ThicknessFiresListThenEntityButColourOnlyTheEntity) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* e = FakeCADEntity::AddTo(list, {{0, 0, 0}});
  std::vector<std::string> events;
  // Both handlers write to one vector, so the comparison proves the order of the events and not
  // just that they came.
  list.OnChange = [&events](void*) { events.push_back("list"); };
  e->OnChange = [&events](TCAD_Entity*) { events.push_back("entity"); };
  e->SetThickness(5);
  EXPECT_EQ((std::vector<std::string>{"list", "entity"}), events);
  events.clear();
  // Setting the value the entity already has fires nothing, neither on the list nor on the entity.
  e->SetThickness(5);
  EXPECT_TRUE(events.empty());
  // Colour, and line width below, reach only the entity's own handler. A listener on the list does
  // not hear of them.
  e->SetColor(4);
  EXPECT_EQ((std::vector<std::string>{"entity"}), events);
  events.clear();
  e->SetLineWidth(3);
  EXPECT_EQ((std::vector<std::string>{"entity"}), events);
}

TEST_F(CadDocumentTest, ChangesMarkExtentsDirtyAndTheOwningNodeModified) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* e = FakeCADEntity::AddTo(list, {{1, 2, 3}});
  TPoint3D hi = kEmptyExtentsMax, lo = kEmptyExtentsMin;
  ASSERT_TRUE(e->GetExtents(hi, lo));
  EXPECT_EQ(0, e->State() & kStateExtentsDirty);
  // Reset here so that the flag checked at the end stems from the changes that follow and not from
  // adding the entity above.
  doc.CurrentEntityGroup()->SetModified(false);
  // Writing a point directly gives the entity no notice. The SetFlags call after it is what marks
  // the extents dirty, so that the next GetExtents reads the new point.
  e->Points[0] = {4, 5, 6};
  e->SetFlags(7);
  EXPECT_NE(0, e->State() & kStateExtentsDirty);
  // Back to the empty box, so that hi holds only what the second call finds.
  hi = kEmptyExtentsMax;
  lo = kEmptyExtentsMin;
  ASSERT_TRUE(e->GetExtents(hi, lo));
  EXPECT_EQ((TPoint3D{4, 5, 6}), hi);
  // A change of an entity is a change of its list, which marks its node.
  list.Add(std::make_unique<FakeCADEntity>(std::vector<TPoint3D>{}, TEntityBaseValues{}, &list));
  EXPECT_EQ(8, doc.CurrentEntityGroup()->ModifiedFlags() & 8);
}

TEST_F(CadDocumentTest, ExtrusionWithinToleranceChangesNothing) {
  FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{0, 0, 0}});
  int fired = 0;
  e->OnChange = [&fired](TCAD_Entity*) { ++fired; };
  // The length differs from the stored vector by 1e-11, which counts as equal, so neither value
  // nor event changes.
  e->SetExtrusion({0, 0, 1 + 1e-11});
  EXPECT_EQ(0, fired);
  // The comparison uses the vector as given, before it is normalised: (0,0,2) has the direction
  // already stored but still counts as a change. What is kept is the unit vector (0,0,1).
  e->SetExtrusion({0, 0, 2});
  EXPECT_EQ(1, fired);
  EXPECT_EQ((TPoint3D{0, 0, 1}), e->Extrusion());
}

// The arbitrary axis rule: X from the world Y axis while N is within 1/64 of Z, else from Z.
TEST_F(CadDocumentTest, ObjectCoordinateSystemFollowsTheArbitraryAxisRule) {
  // An extrusion and the world axis from which its X axis must be derived. The limit 1/64 is
  // 0.015625: 0.01 in both X and Y stays below it and takes Y, while 0.02 in X alone exceeds it
  // and takes Z.
  struct Case {
    TPoint3D extrusion;
    TPoint3D reference;
  };
  for (const Case& c : {Case{{0.01, 0.01, 1}, YAxis3D}, Case{{0.02, 0, 1}, ZAxis3D}, Case{{1, 0, 0}, ZAxis3D}}) {
    FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{0, 0, 0}});
    e->SetExtrusion(c.extrusion);
    const TCADMatrix* m = e->GetMatrix();
    ASSERT_NE(nullptr, m);
    const TPoint3D n = NormalizeVector(c.extrusion);
    // The order of the factors fixes the sign of the axis. For the extrusion (1,0,0) the product Z
    // x N is (0,1,0), so the object's X axis runs along world Y.
    const TPoint3D ax = NormalizeVector(CrossProduct(c.reference, n));
    // The axes are the rows of the matrix: row 0 holds X and row 2 the normal.
    EXPECT_NEAR(ax.X, m->M[0][0], 1e-12);
    EXPECT_NEAR(ax.Y, m->M[0][1], 1e-12);
    EXPECT_NEAR(ax.Z, m->M[0][2], 1e-12);
    EXPECT_NEAR(n.Z, m->M[2][2], 1e-12);
  }
}

TEST_F(CadDocumentTest, LinesKeepTheIdentityAndPointsReturnToZ) {
  TEntityBaseValues v;
  v.Extrusion = {1, 0, 0};
  // Both kinds ignore the extrusion in their matrix, but they treat the value differently: a line
  // keeps (1,0,0) for the caller to read, a point replaces it with the Z axis.
  FakeCADEntity line({}, v, &CurrentEntities(), kEntityLine);
  EXPECT_EQ(IdentityMatrix, *line.GetMatrix());
  EXPECT_EQ((TPoint3D{1, 0, 0}), line.Extrusion());
  FakeCADEntity point({}, v, &CurrentEntities(), kEntityPoint);
  EXPECT_EQ(IdentityMatrix, *point.GetMatrix());
  EXPECT_EQ(ZAxis3D, point.Extrusion());
}

TEST_F(CadDocumentTest, ExtentsOfHiddenEntitiesAndOfLayersThatAreOff) {
  FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{1, 1, 0}, {3, 4, 0}});
  TPoint3D hi = kEmptyExtentsMax, lo = kEmptyExtentsMin;
  EXPECT_TRUE(e->GetExtents(hi, lo));
  EXPECT_EQ((TPoint3D{3, 4, 0}), hi);
  EXPECT_EQ((TPoint3D{1, 1, 0}), lo);
  // A hidden entity reports false, which tells the caller that it adds nothing to the extents. A
  // layer that is off has the same effect below, even though the entity itself is visible again.
  e->SetVisible(false);
  EXPECT_FALSE(e->GetExtents(hi, lo));
  e->SetVisible(true);
  doc.Layers().GetLayer(0)->SetOn(false);
  EXPECT_FALSE(e->GetExtents(hi, lo));
  EXPECT_FALSE(e->IsLayerOn());
  e->SetLayer(99);  // no such layer: off
  // Layer 0 goes on again so that the last check can fail only because of the unknown id 99.
  doc.Layers().GetLayer(0)->SetOn(true);
  EXPECT_FALSE(e->IsLayerOn());
}

TEST_F(CadDocumentTest, HandlesComeFromTheSeed) {
  // The seed is a hexadecimal text that names the next free handle. The first entity takes 1F
  // itself, the second 1F + 1 = 20, and 21 is left for the next one.
  doc.Globals().SetHandSeed("1F");
  FakeCADEntity* a = FakeCADEntity::AddTo(CurrentEntities(), {});
  FakeCADEntity* b = FakeCADEntity::AddTo(CurrentEntities(), {});
  EXPECT_EQ("1F", a->Handle());
  EXPECT_EQ("20", b->Handle());
  EXPECT_EQ("21", doc.Globals().GetHandSeed());
  EXPECT_EQ(b, CurrentEntities().FindByHandle("20"));
  // The search compares the text exactly, so a lower-case spelling of the same number finds
  // nothing.
  EXPECT_EQ(nullptr, CurrentEntities().FindByHandle("1f"));
  // A named entity keeps its name.
  CurrentEntities().Add(std::make_unique<FakeCADEntity>(std::vector<TPoint3D>{}, TEntityBaseValues{},
                                                        &CurrentEntities(), testing::kFakeEntityKind, "Pfette"));
  EXPECT_EQ("21", doc.Globals().GetHandSeed());
}

TEST_F(CadDocumentTest, KindsWithoutAClassAndLightsAreNotCreated) {
  TCAD_EntityList& list = CurrentEntities();
  // For each of these numbers CreateEntity answers null and leaves the list untouched, so callers
  // have to test the result before using it.
  for (int kind : {0, 10, 11, 22, 23, 26, 36, 255})
    EXPECT_EQ(nullptr, list.CreateEntity(static_cast<std::uint8_t>(kind)));
  EXPECT_EQ(0, list.Count());
}

TEST_F(CadDocumentTest, AddLightPlacesALightInTheViewsScene) {
  TCAD_EntityList& list = CurrentEntities();
  // Each of the three colours fills a different channel, so specular and ambient cannot be mixed
  // up without the checks below noticing.
  TLight_* light = list.AddLight(1, false, 1.0, {10, 20, 30}, true, 0.5f, 0.25f, 45, 2, 1, 0x0000FF, 0x00FF00,
                                 0xFF0000, TLightStyle::lsSpot, {0, 0, -1});
  ASSERT_NE(nullptr, light);
  EXPECT_EQ(kEntityLight, light->Kind());
  EXPECT_EQ(ZAxis3D, light->Extrusion());
  EXPECT_EQ(1, list.Count());
  // The light lives in two places: as an entity in the list and as a light source below the
  // scene's root. The checks that follow compare the two sides.
  ASSERT_EQ(1, view.SceneRoot().Count());
  auto* source = dynamic_cast<TGLLightSource*>(view.SceneRoot().Child(0));
  ASSERT_EQ(light->LightSource(), source);
  // The fourth component 1 marks a position in space; in GL a 0 there would mean a direction.
  EXPECT_EQ((TVector4f{10, 20, 30, 1}), source->Position());
  EXPECT_EQ(45.0f, source->SpotCutOff);
  EXPECT_EQ((TVector4f{1, 0, 0, 1}), source->Specular.Color());
  EXPECT_EQ((TVector4f{0, 0, 1, 1}), source->Ambient.Color());

  int fired = 0;
  light->OnChange = [&fired](TCAD_Entity*) { ++fired; };
  // Like the extrusion, the light's setters stay silent for an equal value, and a position within
  // the tolerance counts as equal.
  light->SetSpotCutOff(45);
  EXPECT_EQ(0, fired);
  light->SetPosition({10, 20, 30 + 1e-11});
  EXPECT_EQ(0, fired);
  light->SetPosition({0, 0, 5});
  EXPECT_EQ(1, fired);
  // The setter passes the new position on to the scene's source at once, without waiting for a
  // render.
  EXPECT_EQ((TVector4f{0, 0, 5, 1}), source->Position());
  // Hidden, it stays in the scene but gives no light.
  light->SetVisible(false);
  EXPECT_FALSE(source->Visible());
  EXPECT_EQ(1, view.SceneRoot().Count());
  // A light has no extents and no copy.
  TPoint3D hi = kEmptyExtentsMax, lo = kEmptyExtentsMin;
  EXPECT_FALSE(list.GetExtents(hi, lo));
  EXPECT_EQ(nullptr, list.AddCopy(*light));
  // Dropping the light from the list must take its source out of the scene too, or the scene would
  // go on being lit by an entity that is gone.
  list.Clear();
  EXPECT_EQ(0, view.SceneRoot().Count());
}

TEST_F(CadDocumentTest, NoLightWithoutAView) {
  // The fixture's document has a view, so this test needs one of its own. Without a scene to hold
  // the source, AddLight gives null.
  TCAD_Document headless;
  headless.Reset(true);
  EXPECT_EQ(nullptr, headless.CurrentEntityGroup()->Entities()->AddLight(
                         1, false, 1, {}, true, 0, 0, 180, 0, 1, 0, 0, 0, TLightStyle::lsOmni, {0, 0, -1}));
}

TEST_F(CadDocumentTest, RemovingAnAbsentEntityStillFiresBothEvents) {
  TCAD_EntityList& list = CurrentEntities();
  // Constructed with this list as its list but never added, so Remove cannot find it.
  FakeCADEntity stranger({}, TEntityBaseValues{}, &list);
  int changes = 0, listChanges = 0;
  list.OnChange = [&changes](void*) { ++changes; };
  list.OnListChanged = [&listChanges](TCAD_EntityList*) { ++listChanges; };
  EXPECT_EQ(nullptr, list.Remove(&stranger, true));
  // Both events come once although nothing was removed. A listener must not conclude from them
  // that the count has changed.
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, listChanges);
  FakeCADEntity* mine = FakeCADEntity::AddTo(list, {});
  // With false, Remove hands the entity over instead of destroying it, and the returned pointer
  // owns it from here on.
  std::unique_ptr<TCAD_Entity> back = list.Remove(mine, false);
  EXPECT_EQ(mine, back.get());
  EXPECT_EQ(0, list.Count());
}

TEST_F(CadDocumentTest, AssignCopiesSharedValuesButNotKindHandleWidthOrFlags) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* a = FakeCADEntity::AddTo(list, {{1, 2, 3}}, 5, 4);
  a->SetThickness(2);
  a->SetFlags(3);
  a->SetExtrusion({0, 1, 0});
  // Colour and width differ from those of a (1 and 1 against 5 and 4), so a copied value and a
  // kept one can be told apart.
  FakeCADEntity* b = FakeCADEntity::AddTo(list, {}, 1, 1);
  b->AssignEntity(a);
  EXPECT_EQ(5, b->Color());
  EXPECT_EQ(view.ColorPool().Item(5), b->ColorMaterial());
  EXPECT_EQ(2, b->Thickness());
  EXPECT_EQ((TPoint3D{0, 1, 0}), b->Extrusion());
  EXPECT_EQ(1, b->LineWidth());
  EXPECT_EQ(0, b->Flags());
  EXPECT_NE(a->Handle(), b->Handle());
  EXPECT_EQ(a->Points, b->Points);
}

// Line width of a 2-pixel entity: + 1 highlighted, + 1 selected under highlight mode 0 or 3.
TEST_F(CadDocumentTest, LineWidthByHighlightAndDisplayMode) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* e = FakeCADEntity::AddTo(list, {}, 1, 2);
  struct Case {
    std::uint8_t highlightMode;
    std::uint8_t displayMode;
    bool highlighted;
    int width;
  };
  // Highlight and selection add up. Under mode 0 a selected and highlighted entity gets 2 + 1 + 1
  // = 4; under mode 1 selection adds nothing, which leaves 2 + 1 = 3. Without selection only the
  // highlight counts, whatever the mode.
  const Case cases[] = {
      {0, kDisplaySelected, false, 3}, {3, kDisplaySelected, false, 3}, {1, kDisplaySelected, false, 2},
      {0, kDisplaySelected, true, 4},  {1, kDisplaySelected, true, 3},  {0, kDisplayNormal, false, 2},
      {3, kDisplayPlain, true, 3},
  };
  for (const Case& c : cases) {
    doc.Snap().SetHighlightMode(c.highlightMode);
    // GetLineWidth takes no mode as an argument: it reads the display mode from the list and the
    // highlight mode from the document's snap settings, so both are set first.
    list.SetDisplayMode(c.displayMode);
    e->SetHighlighted(c.highlighted);
    EXPECT_EQ(c.width, list.GetLineWidth(*e, false))
        << int(c.highlightMode) << " " << int(c.displayMode) << " " << c.highlighted;
  }
  // The highlight pass of a block adds one instead of the entity's own highlight.
  TCAD_Block* block = doc.Blocks().AddBlock();
  FakeCADEntity* inBlock = FakeCADEntity::AddTo(block->Entities(), {}, 1, 2);
  block->Entities().SetDisplayMode(kDisplayNormal);
  // The entity is not highlighted itself, so the step from 2 to 3 comes from the argument alone.
  EXPECT_EQ(3, block->Entities().GetLineWidth(*inBlock, true));
  EXPECT_EQ(2, block->Entities().GetLineWidth(*inBlock, false));
}

// One entity draws: polygon mode, material, line width, geometry, and the
// geometry again for each pass the material asks for.
TEST_F(CadDocumentTest, RenderOrderOnARecordingGl) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity* e = FakeCADEntity::AddTo(list, {{1, 0, 0}}, 1, 2);
  // One extra pass on top of the first makes two, hence the two Begin/End pairs below and the
  // count of 2 at the end.
  e->ExtraPasses = 1;
  doc.Snap().SetHighlightMode(kHighlightNone);
  list.Render(rci, kDisplayPlain, 0);
  // The colour shows in the emission, red for colour 1, while ambient and diffuse stay grey.
  // PushAttrib(0x4) saves GL's line state, so PopAttrib restores the width for whatever is drawn
  // next. The comparison is exact: one more call or another order fails, even if the picture were
  // the same.
  const std::vector<std::string> expected = {
      "PushMatrix()",
      "PolygonMode(FrontAndBack,Fill)",
      "Materiali(Front,0)",
      "Materialfv(Front,Emission,1,0,0,1)",
      "Materialfv(Front,Ambient,0.2,0.2,0.2,1)",
      "Materialfv(Front,Diffuse,0.8,0.8,0.8,1)",
      "Materialfv(Front,Specular,0,0,0,1)",
      "Materiali(Back,0)",
      "Materialfv(Back,Emission,1,0,0,1)",
      "Materialfv(Back,Ambient,0.2,0.2,0.2,1)",
      "Materialfv(Back,Diffuse,0.8,0.8,0.8,1)",
      "Materialfv(Back,Specular,0,0,0,1)",
      "PushAttrib(0x4)",
      "LineWidth(2)",
      "Begin(LineStrip)",
      "Vertex3d(1,0,0)",
      "End()",
      "Begin(LineStrip)",
      "Vertex3d(1,0,0)",
      "End()",
      "PopAttrib()",
      "Disable(Blend)",
      "Disable(AlphaTest)",
      "PopMatrix()",
  };
  EXPECT_EQ(expected, gl.Calls());
  EXPECT_EQ(2, e->PassesDrawn);
}

TEST_F(CadDocumentTest, FillModeZeroDrawsEveryEntityAsWireFrame) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity::AddTo(list, {{1, 0, 0}}, 1);
  FakeCADEntity::AddTo(list, {{2, 0, 0}}, 3);
  doc.Globals().SetFillMode(0);
  list.Render(rci, kDisplayPlain, 0);
  // Two entities are drawn but the polygon mode is sent once, since the second needs the mode
  // already set.
  EXPECT_EQ((std::vector<std::string>{"PolygonMode(FrontAndBack,Line)"}), gl.CallsNamed("PolygonMode"));
  EXPECT_EQ(2u, gl.Count("Begin"));
}

// The colour an entity shows: (highlight mode, display mode, entity colour) ->
// front emission and whether it is lit (ambient 0.2) or pure emission (black).
TEST_F(CadDocumentTest, ColourByHighlightAndDisplayMode) {
  struct Case {
    std::uint8_t highlightMode;
    std::uint8_t displayMode;
    std::int16_t color;
    const char* emission;
    const char* ambient;
  };
  // Under mode 1 the entity's own colour plays no part: 3 and 256 give the same dim grey, whose
  // 0.752941 is 192/255. Under mode 3 both results are lit, and an unselected entity keeps a
  // material of its own.
  const Case cases[] = {
      {0, kDisplayPlain, 1, "1,0,0,1", "0.2,0.2,0.2,1"},                // own material
      {0, kDisplayPlain, 256, "0,0,0,1", "0.2,0.2,0.2,1"},              // layer "0" has colour 7
      {0, kDisplayPlain, 0, "0,0,0,1", "0.2,0.2,0.2,1"},                // by block outside a block: 7
      {1, kDisplaySelected, 3, "1,0,0,1", "0,0,0,1"},                   // highlight colour 1, unlit
      {1, kDisplayNormal, 3, "0.752941,0.752941,0.752941,1", "0,0,0,1"},  // dim colour 9, unlit
      {1, kDisplayDimmed, 256, "0.752941,0.752941,0.752941,1", "0,0,0,1"},
      {3, kDisplaySelected, 3, "1,0,0,1", "0.2,0.2,0.2,1"},              // highlight colour, lit
      {3, kDisplayNormal, 256, "1,1,1,1", "0.2,0.2,0.2,1"},              // its own material even by layer
      {3, kDisplayNormal, 0, "0,0,0,1", "0.2,0.2,0.2,1"},
  };
  for (const Case& c : cases) {
    // Every case gets a fresh GL, state cache and list. A cache carried over could leave out calls
    // for states it already knows, and the fixed positions read below would no longer fit.
    RecordingGl caseGl;
    TGLStateCache caseStates(caseGl);
    TRenderContextInfo caseRci(caseGl, caseStates);
    TCAD_EntityList list(&doc, kListOrdinary);
    FakeCADEntity::AddTo(list, {{0, 0, 0}}, c.color);
    doc.Snap().SetHighlightMode(c.highlightMode);
    list.SetDisplayMode(c.displayMode);
    // Passing kDisplayNormal leaves the list's mode alone, so the mode set just before is the one
    // that draws.
    list.Render(caseRci, kDisplayNormal, 0);
    const std::string what = std::to_string(c.highlightMode) + "/" + std::to_string(c.displayMode) + "/" +
                             std::to_string(c.color);
    // The front emission is the first material call and the front ambient the second, the same
    // order as in the render test above.
    EXPECT_EQ("Materialfv(Front,Emission," + std::string(c.emission) + ")",
              caseGl.CallsNamed("Materialfv").at(0))
        << what;
    EXPECT_EQ("Materialfv(Front,Ambient," + std::string(c.ambient) + ")", caseGl.CallsNamed("Materialfv").at(1))
        << what;
  }
}

TEST_F(CadDocumentTest, RenderKeepsDisplayModeThreeAndTakesTheOthers) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity::AddTo(list, {{0, 0, 0}});
  list.SetDisplayMode(kDisplayDimmed);
  // As an argument, kDisplayNormal means no change: the list stays dimmed. The three modes in the
  // loop replace the stored one.
  list.Render(rci, kDisplayNormal, 0);
  EXPECT_EQ(kDisplayDimmed, list.DisplayMode());
  for (std::uint8_t mode : {kDisplayPlain, kDisplaySelected, kDisplayDimmed}) {
    list.Render(rci, mode, 0);
    EXPECT_EQ(mode, list.DisplayMode());
  }
  // A list whose node is picked draws as selected and stays so.
  doc.Snap().Picked().Add(doc.CurrentEntityGroup()->Id());
  // The pick outranks the mode passed in, and the result is stored in the list. Clearing the picks
  // therefore does not undo it; it takes a render with a mode other than kDisplayNormal, or
  // SetDisplayMode.
  list.Render(rci, kDisplayPlain, 0);
  EXPECT_EQ(kDisplaySelected, list.DisplayMode());
  doc.Snap().ClearPicks();
  list.Render(rci, kDisplayNormal, 0);
  EXPECT_EQ(kDisplaySelected, list.DisplayMode());
}

TEST_F(CadDocumentTest, HiddenEntitiesAndLayersThatAreOffAreNotDrawn) {
  TCAD_EntityList& list = CurrentEntities();
  FakeCADEntity::AddTo(list, {{1, 0, 0}});
  FakeCADEntity::AddTo(list, {{2, 0, 0}})->SetVisible(false);
  FakeCADEntity* third = FakeCADEntity::AddTo(list, {{3, 0, 0}});
  ASSERT_GE(doc.Layers().Add("Aus"), 0);
  doc.Layers().GetLayer(1)->SetOn(false);
  // GetLayer is asked by index but SetLayer wants the layer's id, so the id is read from the layer
  // instead of assuming 1.
  third->SetLayer(doc.Layers().GetLayer(1)->Id());
  list.Render(rci, kDisplayPlain, 0);
  // The X of its point identifies each entity: 2 is hidden, 3 lies on the layer that is off, which
  // leaves 1.
  EXPECT_EQ((std::vector<double>{1}), DrawnMarkers());
}

TEST_F(CadDocumentTest, ThicknessFaceTurnsOverForNegativeThickness) {
  for (double thickness : {2.0, -2.0}) {
    // The counts below are per thickness, so the calls of the first round have to go.
    gl.ClearCalls();
    TEntityBaseValues v;
    v.Thickness = thickness;
    FakeCADEntity e({}, v, &CurrentEntities());
    e.DrawThicknessFace(rci, {0, 0, 0}, {1, 0, 0}, true);
    const std::vector<std::string> normals = gl.CallsNamed("Normal3f");
    const std::vector<std::string> vertices = gl.CallsNamed("Vertex3d");
    ASSERT_EQ(2u, normals.size());
    ASSERT_EQ(8u, vertices.size());
    // Edge times thickness direction gives the normal: (1,0,0) x (0,0,1) = (0,-1,0). Downwards the
    // product points to +Y and is negated, and negating its zero Z is what leaves the -0 in the
    // text.
    if (thickness > 0) {
      EXPECT_EQ("Normal3f(0,-1,0)", normals[0]);
      EXPECT_EQ("Vertex3d(0,0,0)", vertices[0]);
      EXPECT_EQ("Vertex3d(0,0,2)", vertices[2]);
    } else {
      // Below the edge; the reversed normal keeps the face turned the same way.
      EXPECT_EQ("Normal3f(0,-1,-0)", normals[0]);
      // The face starts at its lower edge for either sign: from 0 up to 2, or from -2 up to 0.
      EXPECT_EQ("Vertex3d(0,0,-2)", vertices[0]);
      EXPECT_EQ("Vertex3d(0,0,0)", vertices[2]);
    }
    EXPECT_EQ(0u, gl.Count("TexGenPlane"));
  }
}

TEST_F(CadDocumentTest, SnapOffersKeepTheNearestAndTheEarlierOnTies) {
  FakeCADEntity e({}, TEntityBaseValues{}, &CurrentEntities());
  TSnapResult best;
  EXPECT_TRUE(e.OfferSnapPoint({13, 14}, {10, 10}, {1, 1, 1}, kOsnapEndPoint, best));
  // Distances are kept squared: (13,14) lies 3 and 4 from the cursor, so 9 + 16 = 25. The second
  // offer gives 16 + 9 = 25 and loses the tie; the third gives 1 and wins. The return value says
  // whether the offer was taken.
  EXPECT_EQ(25.0, best.SqrDistance);
  EXPECT_FALSE(e.OfferSnapPoint({14, 13}, {10, 10}, {2, 2, 2}, kOsnapMidPoint, best));
  EXPECT_EQ((TPoint3D{1, 1, 1}), best.Point);
  EXPECT_TRUE(e.OfferSnapPoint({11, 10}, {10, 10}, {3, 3, 3}, kOsnapNode, best));
  EXPECT_EQ(kOsnapNode, best.SnapMode);
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

TEST_F(CadDocumentTest, AddingTakesTheDocumentsCurrentDefaults) {
  doc.CurrentColor = 4;
  // The new layer gets index 1 because layer "0" already holds index 0.
  ASSERT_EQ(1, doc.Layers().Add("Dach"));
  doc.SetCurrentLayer(doc.Layers().GetLayer(1));
  doc.SetCurrentLineType(doc.LineTypes().Item(2));
  // The second argument means hidden, the opposite of the Visible field it fills: true comes out
  // as Visible false.
  TEntityBaseValues v = CurrentEntities().DefaultsFor(3, true, 2.0, {0, 1, 0}, 5.0);
  EXPECT_EQ(4, v.Color);
  EXPECT_EQ(doc.Layers().GetLayer(1)->Id(), v.LayerId);
  EXPECT_EQ(2, v.LineTypeId);
  EXPECT_FALSE(v.Visible);
  EXPECT_EQ(3, v.LineWidth);
  EXPECT_EQ(5.0, v.Thickness);
  // Without current entries the tables' first ones become current.
  doc.SetCurrentLayer(nullptr);
  doc.SetCurrentLineType(nullptr);
  // This getter also writes: it makes the first layer and the first line type current in the
  // document, so it has to run before the two checks after it.
  const TCAD_EntityList::TCurrentDefaults d = CurrentEntities().GetCurrentDefaults();
  EXPECT_EQ(doc.Layers().GetLayer(0), doc.CurrentLayer());
  EXPECT_EQ(doc.LineTypes().Item(0), doc.GetCurrentLineType());
  EXPECT_EQ(0, d.LayerId);
  EXPECT_EQ("", d.Name);
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

TEST_F(CadDocumentTest, TextureOpacityGoesWithTheColourAndLeavesThePoolAlone) {
  TGLBitmap32 picture;
  picture.Width = picture.Height = 1;
  // One pixel of four bytes, which has to agree with the width and height of 1.
  picture.Rgba = {200, 100, 50, 255};
  TGLLibMaterial* tiles = view.MaterialLibrary()->AddTextureMaterial("Ziegel", picture);
  tiles->SetBlendingMode(TBlendingMode::bmTransparency);
  tiles->Front().Diffuse().SetOpacity(0.5f);
  // Colour 256 means by layer, and the entity lies on layer "0" with colour 7, the pool item
  // checked below.
  FakeCADEntity* e = FakeCADEntity::AddTo(CurrentEntities(), {{0, 0, 0}}, 256);
  e->SetTexture("Ziegel");
  EXPECT_EQ(tiles, e->TextureMaterial());
  doc.Snap().SetHighlightMode(kHighlightNone);
  CurrentEntities().Render(rci, kDisplayPlain, 0);
  // By layer: colour 7 with the texture's opacities, blended.
  EXPECT_EQ(1u, gl.Count("BlendFunc"));
  // The 0.8 comes from the colour, the 0.5 from the texture material. Index 2 is the front diffuse
  // call, after emission and ambient.
  EXPECT_EQ("Materialfv(Front,Diffuse,0.8,0.8,0.8,0.5)", gl.CallsNamed("Materialfv").at(2));
  // Other entities of colour 7 share this pool item, so writing the opacity into it would make
  // them transparent as well.
  EXPECT_EQ(1.0f, view.ColorPool().Item(7)->Front().Diffuse().Opacity());
  // Its own material with a texture: the texture material applies itself.
  gl.ClearCalls();
  doc.Snap().SetHighlightMode(kHighlightPickedOnly);
  CurrentEntities().SetDisplayMode(kDisplayNormal);
  CurrentEntities().Render(rci, kDisplayNormal, 0);
  EXPECT_EQ(1u, gl.Count("TexImage2D"));
  // Names that could leave the textures folder bind nothing.
  e->SetTexture("../Ziegel");
  EXPECT_EQ(nullptr, e->TextureMaterial());
  // The name stays readable even though no material is bound to it, so a name alone does not prove
  // that there is a texture.
  EXPECT_EQ("../Ziegel", e->TextureName());
  // The uploaded texture goes while this test's GL lives.
  view.MaterialLibrary()->Clear();
}

TEST_F(CadDocumentTest, TexturedThicknessFaceGeneratesTextureCoordinates) {
  TEntityBaseValues v;
  v.Thickness = 3;
  FakeCADEntity e({}, v, &CurrentEntities());
  e.SetTexture("Rasen");
  // The edge runs 4 along Y and the thickness 3 along Z. The S plane (0,1,0,0) yields y and the T
  // plane (0,0,1,0) yields z, so S covers 0 to 4 and T 0 to 3, one texture repeat per unit.
  e.DrawThicknessFace(rci, {0, 0, 0}, {0, 4, 0}, false);
  // A face across X: S runs along Y, T up the thickness.
  EXPECT_EQ((std::vector<std::string>{"TexGenPlane(S,EyeLinear,0,1,0,0)", "TexGenPlane(T,EyeLinear,0,0,1,0)"}),
            gl.CallsNamed("TexGenPlane"));
  EXPECT_EQ(1u, gl.Count("Begin"));
  // Coordinate generation goes off again after the face; left on, it would apply to the geometry
  // drawn next.
  EXPECT_EQ((std::vector<std::string>{"Disable(TextureGenS)", "Disable(TextureGenT)"}), gl.CallsNamed("Disable"));
}

}  // namespace
}  // namespace cad
