// The building drawings: roof faces by roof form, building body, the light
// with its test form, the roof structure; modules, rails and holders.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADCircle.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLight.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/views/GrafikDebug.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using Building = testing::ViewTest<>;

// Calls the drawing methods of the view one by one and checks the entities they leave in the
// document's named groups. Building drawings are in world millimetres divided by 120, while the
// Mounting tests set the scale to 1 so that their numbers are plain millimetres. Flat entities
// store object coordinates, so the tests turn them into world points through the extrusion before
// comparing. Many cases draw more than once to show that a group is rebuilt and not added to.
double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Entities by kind in a node.
template <class T>
std::vector<T*> OfKind(const std::vector<cad::TCAD_Entity*>& entities) {
  // The drawing order is kept, and the tests index into the result by it. The pointers still
  // belong to the document and go stale once their group is redrawn or the document is reset.
  std::vector<T*> result;
  for (cad::TCAD_Entity* e : entities)
    if (auto* t = dynamic_cast<T*>(e)) result.push_back(t);
  return result;
}

TEST_F(Building, RoofEntityGroupsByFormRebuiltOnEveryCall) {
  struct Case {
    int form;
    std::vector<std::string> groups;
    std::vector<std::size_t> faces;  // per group: sides + bottom + top
  };
  // A four-cornered roof face gives 4 sides + bottom + top = 6 entities, a triangular hip end 3 +
  // 2 = 5. Form 0 draws no groups.
  const Case cases[] = {
      {1, {"PultDach"}, {6}},
      {2, {"TrogDachSeite1", "TrogDachSeite2"}, {6, 6}},
      {3, {"SattelDachSeite1", "SattelDachSeite2"}, {6, 6}},
      {4, {"WalmDachSeite1", "WalmDachSeite2", "WalmDachGiebel1", "WalmDachGiebel2"}, {6, 6, 5, 5}},
      {5, {"WalmDachSeite1", "WalmDachSeite2", "WalmDachGiebel1", "WalmDachGiebel2"}, {6, 6, 5, 5}},
      {0, {}, {}},
  };
  planner::SetDachdicke(haus, 300);
  for (const Case& c : cases) {
    statics::SetDachform(haus, c.form);
    V().DrawDach(252, 0);
    V().DrawDach(252, 0);  // twice: still one set
    const auto children = ChildrenOf("Dach");
    // The sizes must agree before the loop, which indexes the expected groups by the position of
    // the child.
    ASSERT_EQ(c.groups.size(), children.size()) << c.form;
    for (std::size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(c.groups[i], children[i].first);
      EXPECT_EQ(kTagDach, children[i].second);
      EXPECT_EQ(c.faces[i], EntitiesOf(c.groups[i]).size()) << c.groups[i];
    }
    EXPECT_FALSE(Doc().Root().FindByName("Dach", false, false)->Pickable);
  }
}

TEST_F(Building, RoofTopFaceLiesOnTheScaledCornersRaisedByTheRoof) {
  planner::SetDachdicke(haus, 240);
  statics::SetDachform(haus, 1);
  V().DrawDach(21, 0.5);
  const auto faces = OfKind<cad::TLWPolyline_>(EntitiesOf("PultDach"));
  ASSERT_EQ(6u, faces.size());
  // Entities come as sides, bottom, top, so index 0 is a side in 21 + 1 = 22 and index 5 the top
  // in 21 itself.
  EXPECT_EQ(22, faces[0]->Color());  // sides one above
  EXPECT_EQ(21, faces[5]->Color());
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(haus, corners);
  TPoint3D c0;
  corners.GetPoint(0, c0);
  // The second argument of DrawDach is an offset in drawing units, the thickness is in
  // millimetres: 0.5 + 240 / 120 lifts the corner by 2.5.
  const TPoint3D expected = cad::AddPoint3D(V().ScalePoint(c0), {0, 0, 0.5 + 240.0 / 120});
  const cad::TLWPolyline_* top = faces[5];
  const TPoint3D v0 = top->Vertices()[0];
  // A polyline vertex holds only X and Y in the plane of the face; its elevation supplies the
  // third coordinate for the way back to world space.
  ExpectPoint(expected, cad::DQSToWCS(top->Extrusion(), {v0.X, v0.Y, top->Elevation()}), 1e-6);
}

TEST_F(Building, BodyFacesByFormWithOutlineAndTexture) {
  struct Case {
    int form;
    std::size_t faces, outlineLines;
  };
  // The line counts fit one line per edge of each face: five four-edged faces give 5 x 4 = 20, and
  // with two five-edged gable walls it is 3 x 4 + 2 x 5 = 22.
  const Case cases[] = {{1, 5, 20}, {2, 5, 22}, {3, 5, 22}, {4, 5, 20}, {5, 5, 20}, {0, 0, 0}};
  for (const Case& c : cases) {
    statics::SetDachform(haus, c.form);
    V().DrawGebaeude();
    const auto entities = EntitiesOf("Hauskoerper");
    const auto faces = OfKind<cad::TLWPolyline_>(entities);
    EXPECT_EQ(c.faces, faces.size()) << c.form;
    // Whatever is not a polyline counts as outline, so a stray entity of another kind would show
    // up here.
    EXPECT_EQ(c.outlineLines, entities.size() - faces.size()) << c.form;
    for (const auto* f : faces) {
      EXPECT_EQ(254, f->Color());
      EXPECT_EQ("TexGebaeude", f->TextureName());
    }
    // All the forms were drawn into one document, yet only a single body group may remain.
    EXPECT_EQ(1u, ChildrenOf("Gebaeude").size());
  }
}

TEST_F(Building, LightIsMadeOncePerDocumentAndShownInTheTestForm) {
  V().DrawLicht();
  V().DrawLicht();
  auto lights = OfKind<cad::TLight_>(EntitiesOf("Licht1"));
  ASSERT_EQ(1u, lights.size());
  EXPECT_FALSE(Doc().Root().FindByName("Licht1", false, false)->Pickable);
  const cad::TLightValues& v = lights[0]->Values();
  // With a length of 12000, a width of 8000 and a height of 6000 this is (-50, -33.33, 50).
  ExpectPoint({-50, -4000.0 / 120, 50}, v.Position);  // (-L/2, -W/2, H) / 120
  ExpectPoint({-1, -1, -1}, v.SpotDirection);
  EXPECT_EQ(0xC0C0C0u, v.DiffuseColor);
  EXPECT_EQ(0u, v.AmbientColor);
  EXPECT_EQ(cad::TLightStyle::lsSpot, v.LightStyle);

  TGrafikDebugPresenter& form = V().LightDebugForm();
  // Drawing the light also hands it to the form's first group; the form holds the very same
  // object, not a copy.
  ASSERT_EQ(lights[0], form.Light(0));
  // Show is what copies the light's values into the groups read below.
  form.Show();
  const LichtGruppe& g = form.Gruppe(0);
  EXPECT_TRUE(g.enabled);
  EXPECT_TRUE(g.shining);
  EXPECT_EQ(100, g.constant);
  EXPECT_EQ(0, g.linear);
  EXPECT_EQ(0, g.quadratic);
  EXPECT_EQ(50, g.cutOff);
  EXPECT_EQ(0, g.exponent);
  EXPECT_FALSE(form.Gruppe(1).enabled);

  testing::LocaleGuard german(platform::GermanLocale());
  // The form counts attenuation in hundredths, so 25 becomes 0.25 in the light. The text follows
  // the German locale set just before.
  form.LinearChanged(0, 25);
  EXPECT_FLOAT_EQ(0.25f, lights[0]->Values().LinearAttenuation);
  EXPECT_EQ("0,25", form.Gruppe(0).linearText);
  // The second argument picks the axis, with 2 for Z. X and Y must keep their values.
  form.PositionExit(0, 2, 70);
  ExpectPoint({-50, -4000.0 / 120, 70}, lights[0]->Values().Position);
  form.EnabledClicked(0, false);
  EXPECT_FALSE(lights[0]->Values().Shining);
  form.LinearChanged(1, 30);  // no second light: nothing happens

  // A reset document gets its light again; the form lets go of the old one first.
  V().ResetDocument();
  // The form's pointer has to be dropped with the reset, or it would refer to a light of the old
  // contents.
  EXPECT_EQ(nullptr, form.Light(0));
  // The light's place depends on the roof form: for form 2 it stands at Y = 0 instead of -W/2.
  statics::SetDachform(haus, 2);
  V().DrawLicht();
  // The list is fetched again because the earlier pointers belonged to the contents before the
  // reset.
  lights = OfKind<cad::TLight_>(EntitiesOf("Licht1"));
  ASSERT_EQ(1u, lights.size());
  ExpectPoint({-50, 0, 50}, lights[0]->Values().Position);
  EXPECT_EQ(lights[0], form.Light(0));
}

TEST_F(Building, ShowLightDebugFormShowsTheValuesInsideOneUpdate) {
  V().DrawLicht();
  V().ShowLightDebugForm();
  EXPECT_EQ(1, Host().LightFormShown());
  // Show is not called here, so a filled group proves that opening the form loads the values
  // itself.
  EXPECT_EQ(50, V().LightDebugForm().Gruppe(0).cutOff);
}

// ---- roof structure -------------------------------------------------------------------

class Structure : public Building {
 protected:
  // Members per entity group, in drawing order.
  std::vector<std::pair<std::string, std::size_t>> Members() {
    std::vector<std::pair<std::string, std::size_t>> result;
    for (const auto& [name, tag] : ChildrenOf("Dachkonstruktion")) {
      (void)tag;
      result.emplace_back(name, 0);
    }
    cad::TUniversalCADObject* group = Doc().Root().FindByName("Dachkonstruktion", false, false);
    // Groups may share a name, such as two called FirstPfette, so the counts are taken by
    // position. A lookup by name would not tell them apart. Without children the loop does not run
    // and the group is not touched.
    for (std::size_t i = 0; i < result.size(); ++i)
      result[i].second = static_cast<std::size_t>(group->Children()->At(static_cast<std::int32_t>(i))->Entities()->Count());
    return result;
  }
};

TEST_F(Structure, MonoPitchOnThreePurlinsDrawsTwoEavePurlinsAndThreePurlins) {
  statics::SetDachform(haus, 1);
  // 1 fastens on purlins and 0 on rafters; it decides which members are drawn.
  statics::SetBefestigungsart(haus, 1);
  ASSERT_TRUE(planner::SetAnzahlPfetten(haus, 3));
  // The count is read back first, so a house that did not take it stops the test before the
  // drawing is judged.
  ASSERT_EQ(3, statics::GetAnzahlPfetten(haus));
  V().DrawDachkonstruktion();
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"FirstPfette", 1}, {"FirstPfette", 1}, {"Pfette", 3}};
  EXPECT_EQ(expected, Members());
  EXPECT_FALSE(Doc().Root().FindByName("Dachkonstruktion", false, false)->Pickable);
  // The first purlin hangs from (C0.X, C9.Y, H) and runs along X for the eave length.
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(haus, corners);
  TPoint3D c0, c1, c9;
  corners.GetPoint(0, c0);
  corners.GetPoint(1, c1);
  corners.GetPoint(9, c9);
  // Two groups bear this name; the first entity is the purlin at the eave of corner 0.
  auto* purlin = dynamic_cast<cad::TSolid_*>(EntitiesOf("FirstPfette")[0]);
  ASSERT_NE(nullptr, purlin);
  EXPECT_EQ(45, purlin->Color());
  ExpectPoint({1, 0, 0}, purlin->Extrusion());
  // The member is a flat section extruded along X, so its thickness is its length.
  EXPECT_NEAR((c1.X - c0.X) / 120, purlin->Thickness(), 1e-9);
  // Object coordinates of +X: (Y, Z) of the world become (X, Y); the section hangs 160 mm.
  const TPoint3D first = cad::DQSToWCS({1, 0, 0}, purlin->GetCorner1());
  const TPoint3D second = cad::DQSToWCS({1, 0, 0}, purlin->GetCorner2());
  // The section is 80 wide, so its near edge lies 40 before C9.Y. One millimetre of slack, scaled
  // by 120, allows for whole-millimetre rounding. Min and max are used because the order of the
  // corners is left open.
  EXPECT_NEAR(std::trunc(c9.Y - 40) / 120, std::min(first.Y, second.Y), 1.0 / 120 + 1e-9);
  // The top edge is at 6000 / 120 = 50 and the bottom edge at 5840 / 120 = 48.67.
  EXPECT_NEAR(6000.0 / 120, std::max(first.Z, second.Z), 1e-9);
  EXPECT_NEAR((6000.0 - 160) / 120, std::min(first.Z, second.Z), 1e-9);

  // Drawn again: the group is rebuilt, not added to.
  V().DrawDachkonstruktion();
  EXPECT_EQ(expected, Members());
}

TEST_F(Structure, RaftersAndBattensFollowTheFasteningAndTheBattenSwitch) {
  statics::SetBefestigungsart(haus, 0);
  const int nr = statics::GetAnzahlSparren(haus);
  // More than two rafters means there are some between the outer ones, so the counts below say
  // something about the spacing.
  ASSERT_GT(nr, 2);
  struct Case {
    int form;
    bool battens;
    std::vector<std::string> groups;
  };
  // Names are compared in drawing order. Forms 1 to 3 get one batten group per roof face, and form
  // 5 gets one in all.
  const Case cases[] = {
      {1, false, {"FirstPfette", "FirstPfette", "Sparren"}},
      {1, true, {"FirstPfette", "FirstPfette", "Sparren", "Dachlatte"}},
      {3, false, {"FirstPfette", "Sparren hinten", "Sparren hinten"}},
      {3, true, {"FirstPfette", "Sparren hinten", "Sparren hinten", "Dachlatte", "Dachlatte"}},
      {2, true, {"FirstPfette", "FirstPfette2", "Sparren hinten", "Sparren vorn", "Dachlatte", "Dachlatte"}},
      {4, false, {"FirstPfette", "Gratsparren", "Sparren hinten", "Sparren hinten", "Sparren hinten", "Sparren hinten"}},
      {5, true, {"FirstPfette", "Sparren hinten", "Sparren hinten", "Dachlatte"}},
  };
  for (const Case& c : cases) {
    statics::SetDachform(haus, c.form);
    planner::SetProperty1024(haus, c.battens);
    V().DrawDachkonstruktion();
    const auto members = Members();
    std::vector<std::string> names;
    for (const auto& m : members) names.push_back(m.first);
    EXPECT_EQ(c.groups, names) << c.form << " " << c.battens;
    for (const auto& [name, count] : members) {
      // rfind at position 0 is a prefix test: it takes Sparren, Sparren hinten and Sparren vorn,
      // but not Gratsparren. Forms 4 and 5 are left out because their rafter groups need not hold
      // the full count.
      if (name.rfind("Sparren", 0) == 0 && c.form != 4 && c.form != 5) {
        EXPECT_EQ(static_cast<std::size_t>(statics::GetAnzahlSparren(haus)), count) << c.form << name;
      }
      // One hip rafter for each corner of the house.
      if (name == "Gratsparren") {
        EXPECT_EQ(4u, count);
      }
    }
  }
  // A batten width of 0 draws no battens either.
  statics::SetDachform(haus, 1);
  // The switch is on, so the missing group can only come from the width of 0.
  planner::SetProperty1024(haus, true);
  statics::SetLattenbreite(haus, 0);
  V().DrawDachkonstruktion();
  EXPECT_EQ(nullptr, Doc().Root().FindByName("Dachlatte", false, false));
}

TEST_F(Structure, HippedMainFaceRaftersStopAtTheHipAndNeverPassTheRidge) {
  statics::SetDachform(haus, 4);
  statics::SetBefestigungsart(haus, 0);
  V().DrawDachkonstruktion();
  cad::TUniversalCADObject* group = Doc().Root().FindByName("Dachkonstruktion", false, false);
  ASSERT_NE(nullptr, group);
  // The search by tag returns a single rafter group, and its members are then measured one by one.
  cad::TUniversalCADObject* main = group->Children()->FindByTag(kTagSparren, true);
  ASSERT_NE(nullptr, main);
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(haus, corners);
  TPoint3D c0, c3;
  corners.GetPoint(0, c0);
  corners.GetPoint(3, c3);
  // Rise divided by the sine of the pitch gives the slope length; the house has a pitch of 30
  // degrees, so it is twice the rise.
  const double ridge = (c3.Z - c0.Z) / std::sin(Rad(30)) / 120;  // longest rafter along the slope
  // The starting values make an empty group fail as well, because 1e9 is not less than 0.
  double shortest = 1e9, longest = 0;
  for (std::int32_t i = 0; i < main->Entities()->Count(); ++i) {
    const double length = main->Entities()->GetEntity(i)->Thickness();
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
  }
  // Rafters cut off by the hip are shorter than those reaching the ridge, so equal lengths would
  // mean no cutting at all.
  EXPECT_LT(shortest, longest);
  EXPECT_LE(longest, ridge + 1e-6);

  // On purlins a hipped roof shows only its ridge purlin.
  statics::SetBefestigungsart(haus, 1);
  // The same roof is drawn again on purlins, and the rafters of the first drawing must be gone.
  V().DrawDachkonstruktion();
  EXPECT_EQ((std::vector<std::pair<std::string, std::size_t>>{{"FirstPfette", 1}}), Members());
}

// Spacings of 0 would count members without end: those lists are left out.
TEST_F(Structure, ZeroSpacingsDrawNoEndlessMemberLists) {
  statics::SetSparrenabstand(haus, 0);
  statics::SetLattenabstand(haus, 0);
  statics::SetPfettenabstand(haus, 0);
  // Battens are switched on so that their zero spacing is really put to the test.
  planner::SetProperty1024(haus, true);
  for (int form = 1; form <= 5; ++form) {
    statics::SetDachform(haus, form);
    // Both fastenings are run for each form, since rafters and purlins are counted from different
    // spacings.
    for (int fastening : {0, 1}) {
      statics::SetBefestigungsart(haus, fastening);
      V().DrawDachkonstruktion();
      std::size_t members = 0;
      for (const auto& m : Members()) members += m.second;
      EXPECT_LE(members, 5u) << form << " " << fastening;  // purlins and the four hip rafters only
    }
  }
}

TEST_F(Structure, PurlinBlockIsAProfileInMillimetres) {
  V().DefinePfettenBlock();
  cad::TCAD_Block* block = Doc().Blocks().FindBlock("Pfette");
  ASSERT_NE(nullptr, block);
  ASSERT_EQ(1, block->Entities().Count());
  auto* profile = dynamic_cast<cad::TLWPolyline_*>(block->Entities().GetEntity(0));
  ASSERT_NE(nullptr, profile);
  ASSERT_EQ(4u, profile->Vertices().size());
  // Corners 0 and 2 are opposite, which fixes an 80 by 160 section centred on X and starting at Y
  // = 0.
  ExpectPoint({-40, 0, 0}, profile->Vertices()[0]);
  ExpectPoint({40, 160, 0}, profile->Vertices()[2]);
  EXPECT_EQ(45, profile->Color());
  EXPECT_DOUBLE_EQ(1.0, profile->Thickness());
  // The style is a set of bits, so only this one is tested and others may be set.
  EXPECT_TRUE(profile->ObjectStyle() & cad::osIgnoreDepthBuffer);
}

// ---- modules, rails, holders --------------------------------------------------------

class Mounting : public Building {
 protected:
  void SetUp() override {
    // At a scale of 1 the coordinates passed in come out unchanged, and the expected values can be
    // written in millimetres.
    V().ScaleFactor = 1;
    V().FindOrAddGroup("Panels");
    // The drawing methods name no group; what they draw lands in the entity group added last.
    V().AddEntityGroup("Panel");
  }
  std::vector<cad::TCAD_Entity*> Drawn() { return EntitiesOf("Panel"); }
};

TEST_F(Mounting, ModuleFrameAndTexturedFaceFortyFiveAbove) {
  // The point is the upper left corner. The length runs down Y, 2000 - 1650 = 350, and the width
  // along X, 100 + 990 = 1090.
  V().DrawModul({100, 2000, 0}, {0, 0, 1}, 1650, 990);
  const auto solids = OfKind<cad::TSolid_>(Drawn());
  ASSERT_EQ(2u, solids.size());
  // The textured face is drawn before the frame, so it comes first in the list.
  const cad::TSolid_* face = solids[0];
  const cad::TSolid_* frame = solids[1];
  EXPECT_EQ(3, face->Color());
  EXPECT_EQ("TexModul", face->TextureName());
  EXPECT_EQ(253, frame->Color());
  ExpectPoint({100, 2000, 0}, frame->GetCorner1());
  ExpectPoint({100, 350, 0}, frame->GetCorner2());
  ExpectPoint({1090, 350, 0}, frame->GetCorner3());
  ExpectPoint({1090, 2000, 0}, frame->GetCorner4());
  // The face is inset by 40 on each side, which leaves 990 - 80 = 910 by 1650 - 80 = 1570.
  ExpectPoint({140, 1960, 45}, face->GetCorner1());
  ExpectPoint({140, 390, 45}, face->GetCorner2());
  ExpectPoint({1050, 390, 45}, face->GetCorner3());
  EXPECT_DOUBLE_EQ(910, face->GetCorner3().X - face->GetCorner1().X);
  EXPECT_DOUBLE_EQ(1570, face->GetCorner1().Y - face->GetCorner2().Y);

  V().DrawModulTransparent({0, 0, 0}, {0, 0, 1}, 1650, 990);
  const auto all = OfKind<cad::TSolid_>(Drawn());
  // The transparent module adds one solid to the two already there, so it has no frame of its own.
  ASSERT_EQ(3u, all.size());
  EXPECT_EQ("TexModulTransparent", all[2]->TextureName());
}

TEST_F(Mounting, RailAlongTheEaveOrUpTheSlopeByOneMillimetre) {
  struct Case {
    double endY;
    bool alongEave;
    std::int16_t color;
    bool cross;
  };
  // The direction follows from the change in Y: 0.5 counts as along the eave, 1.5 as up the slope.
  // The cross rail uses the same rule but has its own colour.
  const Case cases[] = {{0.5, true, 155, false}, {1.5, false, 155, false}, {-0.5, true, 150, true}};
  // The rail is 30 wide. Along the eave that width lies down the 30 degree slope, giving (0,
  // -25.98, -15); up the slope it runs along -X.
  const double w = 30, c = std::cos(Rad(30)), s = std::sin(Rad(30));
  for (const Case& k : cases) {
    V().AddEntityGroup("Rail");
    if (k.cross)
      V().DrawXRail({0, 0, 0}, {1000, k.endY, 0});
    else
      V().DrawRail({0, 0, 0}, {1000, k.endY, 0});
    const auto faces = OfKind<cad::TLWPolyline_>(EntitiesOf("Rail"));
    ASSERT_EQ(2u, faces.size());
    // The second vertex of the top face is P1, in world coordinates.
    const cad::TLWPolyline_* top = faces[0];
    const TPoint3D p1 = cad::DQSToWCS(top->Extrusion(), {top->Vertices()[1].X, top->Vertices()[1].Y, top->Elevation()});
    if (k.alongEave)
      ExpectPoint({0, -w * c, -w * s}, p1, 1e-6);
    else
      ExpectPoint({-w, 0, 0}, p1, 1e-6);
    EXPECT_EQ(k.color, top->Color());
    EXPECT_EQ(k.color, faces[1]->Color());
    // Renaming the finished group keeps the next case from finding it under the same name.
    Doc().Root().FindByName("Rail", false, false)->Name = "done";
  }
}

TEST_F(Mounting, HoldersByKind) {
  statics::SetTraufwinkel(haus, 0);  // flat: the bolt stands vertical
  struct Case {
    int kind;  // -1 middle holder
    std::size_t faces;
    double boltHeight;
    TPoint3D boltCentre;
    TPoint3D boltAxis;
  };
  // Kinds -1 to 1 are built from several faces with the bolt at the given point. Kinds 2 and 3 are
  // one profile, with the bolt 15 nearer the origin in X, 100 - 15 = 85.
  const Case cases[] = {
      {-1, 10, 31, {100, 200, 0}, {0, 0, 1}}, {0, 8, 36, {100, 200, 0}, {0, 0, 1}},
      {1, 8, 31, {100, 200, 0}, {0, 0, 1}},   {2, 1, 31, {85, 200, 0}, {0, 0, 1}},
      {3, 1, 31, {85, 200, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    V().AddEntityGroup("H");
    // All kinds are drawn at the same point with the same height of 40, so differences come from
    // the kind alone.
    const TPoint3D p{100, 200, 0};
    switch (c.kind) {
      case -1: V().DrawHalter(p, 40, 0); break;
      case 0: V().DrawEndHalterTyp0(p, 40, 0); break;
      case 1: V().DrawEndHalterTyp1(p, 40, 0); break;
      case 2: V().DrawEndHalterTyp2(p, 40, 0); break;
      default: V().DrawEndHalterTyp3(p, 40, 0); break;
    }
    const auto drawn = EntitiesOf("H");
    const auto bolts = OfKind<cad::TCircle_>(drawn);
    const auto faces = OfKind<cad::TLWPolyline_>(drawn);
    ASSERT_EQ(1u, bolts.size()) << c.kind;
    EXPECT_EQ(c.faces, faces.size()) << c.kind;
    EXPECT_DOUBLE_EQ(4, bolts[0]->Radius());
    EXPECT_DOUBLE_EQ(c.boltHeight, bolts[0]->Thickness()) << c.kind;
    ExpectPoint(c.boltAxis, bolts[0]->Extrusion());
    ExpectPoint(c.boltCentre, bolts[0]->Position());
    for (const auto* f : faces) EXPECT_EQ(3, f->Color());
    if (c.kind >= 2) {
      // The single profile is swept 36 along -X, which stands in for the separate faces of the
      // other kinds.
      ExpectPoint({-1, 0, 0}, faces[0]->Extrusion());
      EXPECT_DOUBLE_EQ(36, faces[0]->Thickness());
      EXPECT_EQ(7, faces[0]->Flags());
    }
    // As with the rails, the old group gives up its name so that the next holder is looked up
    // alone.
    Doc().Root().FindByName("H", false, false)->Name = "done";
  }
}

TEST_F(Mounting, MiddleHolderFlangeLiesOnTheModuleTop) {
  statics::SetTraufwinkel(haus, 0);
  V().DrawHalter({0, 0, 100}, 40, 0);
  // The profile at v = -27 (second face): its highest points at 100 + 40 - 9 + 18 = 149.
  const auto faces = OfKind<cad::TLWPolyline_>(Drawn());
  // The profile is taken by index, so its presence is checked first.
  ASSERT_GE(faces.size(), 2u);
  const cad::TLWPolyline_* profile = faces[1];
  // The start lies below any real vertex; the loop then keeps the highest world Z, since the
  // stored vertices are coordinates in the profile's own plane.
  double top = -1e9;
  for (const TPoint3D& v : profile->Vertices())
    top = std::max(top, cad::DQSToWCS(profile->Extrusion(), {v.X, v.Y, profile->Elevation()}).Z);
  EXPECT_NEAR(149, top, 1e-9);
}

}  // namespace
}  // namespace planner::views
