// The Vorn roof view: the module plane, tilted module boxes, bars for rails
// and pieces, suction protections by attachment system, chains in metres.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/core/CADCircle.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/planning/roofview/ToteBereicheLogik.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning::testing {
namespace {

// Module extents in mm for the view tests: kV runs down the slope, kH along the eave, and kHoehe
// is the thickness of the module box.
constexpr double kV = 1640, kH = 990, kHoehe = 40;

TEST(VornModulebene, TiltAngleNormalAndSlopeDirection) {
  // The expected angles are the face pitch phi less asin(13 / (v + 60)): 1640 gives 1700, 940
  // gives 1000. A flat face therefore ends up slightly negative, so the result must not be clamped
  // at zero.
  struct Case {
    double v, phi, alpha;
  };
  // asin(13 / 1700) = 0.0076471 rad = 0.43815 degrees; asin(13 / 1000) = 0.74487 degrees.
  const Case cases[] = {{1640, 30, 29.56185}, {940, 45, 44.25513}, {1640, 0, -0.43815}};
  for (const Case& c : cases) EXPECT_NEAR(c.alpha, VornModulebenenWinkel(c.v, c.phi), 1e-5) << c.v << " " << c.phi;
  // No module type (extent -1) still tilts by asin(13 / 59); a nonsense extent gives no NaN.
  EXPECT_NEAR(30 - std::asin(13.0 / 59) * 180 / std::numbers::pi, VornModulebenenWinkel(-1, 30), 1e-9);
  // Here v + 60 is -40, and the pitch must come back exactly, with no tilt taken off.
  EXPECT_EQ(30.0, VornModulebenenWinkel(-100, 30));
  // For an angle a the normal is (0, -sin a, cos a) and the slope direction (0, -cos a, -sin a).
  // Both have length 1 and stand at right angles, so either can serve as an extrusion direction
  // without scaling.
  ExpectPoint({0, -0.5, std::sqrt(3) / 2}, VornModulNormale(30), 1e-12);
  ExpectPoint({0, -std::sqrt(3) / 2, -0.5}, VornHangrichtung(30), 1e-12);
}

TEST(VornModulebene, SideProfilesComeInPairsAABBA) {
  // Form A starts down its long leg, form B along its short one, mirrored.
  const TPoint3D a{0, -30, 0}, b{-10, 0, 0};
  // Seven entries go past one period of four: k = 4, 5, 6 wrap to 0, 1, 2 and repeat A, A, B. The
  // test does the wrapping itself, so the profile is asked only for 0 to 3.
  const TPoint3D erwartet[] = {a, a, b, b, a, a, b};
  for (int k = 0; k < 7; ++k) {
    const auto profil = VornSeitenProfil(k % 4);
    // Each profile starts at its own origin, so its second point is also its first step; the drawn
    // side protections are checked by that step further down.
    ExpectPoint({0, 0, 0}, profil[0]);
    ExpectPoint(erwartet[k], profil[1]);
  }
}

class Vorn : public DachAnsichtTest {
 protected:
  // Replaces the fixture's view, so that V() and the helpers built on it work on the Vorn view.
  // The host's ownership passes to the view, and no material library is given.
  std::unique_ptr<TDachAnsicht> ErzeugeAnsicht(std::unique_ptr<views::HeadlessViewHost> host) override {
    return std::make_unique<TDachAnsichtVorn>(p.haus, p.plan, std::move(host), nullptr);
  }
  // The cast holds only because ErzeugeAnsicht makes a TDachAnsichtVorn; both have to change
  // together.
  TDachAnsichtVorn& Vn() { return static_cast<TDachAnsichtVorn&>(V()); }
  // The module type supplies the extent for the tilt and the height for the box, so it must be in
  // the plan before a test draws or asks for the angle.
  void SetUp() override {
    TModulListe::SetHeight(p.Modultyp(kV, kH, 0), kHoehe);
  }
  // Millimetres per drawing unit: a length in mm is divided by it before it is compared with an
  // entity.
  double S() { return V().ScaleFactor; }
  // Screen position of a point in world mm. A projection that fails is recorded as a test failure,
  // but the caller still gets a point back.
  cad::TScreenPoint Pixel(const TPoint3D& mm) {
    cad::TScreenPoint s;
    EXPECT_TRUE(V().View().WorldToScreen(V().ScalePoint(mm), nullptr, s));
    return s;
  }
  // A corner given in the extrusion frame of n (drawing units), in world mm.
  TPoint3D Welt(const TPoint3D& n, const TPoint3D& p) {
    // The parameter p hides the fixture's plan of the same name here. Corners are stored relative
    // to the extrusion direction, so n must be the extrusion of the entity they came from.
    const TPoint3D w = cad::DQSToWCS(n, p);
    return {w.X * S(), w.Y * S(), w.Z * S()};
  }
};

TEST_F(Vorn, PlaneUsesTheGablePitchOnlyOnTheHipEndFace) {
  statics::SetTraufwinkel(p.haus, 30);
  statics::SetGiebelwinkel(p.haus, 45);
  // The tilt for kV = 1640, about 0.438 degrees: 29.562 is expected for a pitch of 30 and 44.562
  // for 45.
  const double tilt = std::asin(13.0 / 1700) * 180 / std::numbers::pi;
  struct Case {
    int form;
    double phi;
  };
  for (const Case& c : {Case{1, 30}, Case{3, 30}, Case{4, 30}, Case{5, 45}}) {
    // There is no redraw between the forms, so the angle has to follow the house at the time of
    // the call.
    statics::SetDachform(p.haus, c.form);
    EXPECT_NEAR(c.phi - tilt, Vn().ModulebenenWinkel(), 1e-9) << c.form;
  }
}

TEST_F(Vorn, ModuleIsABoxAtP1WithATexturedTopAboveIt) {
  const TPoint3D p1 = AufDach(-2000, -1000);
  Reihe(-2000, -1000, 2, kH, kV, 0, {false, true});
  V().Redraw();
  const auto panels = Tagged(kGruppePanels, kTagPanel);
  ASSERT_EQ(2u, panels.size());  // the deleted module too
  const TPoint3D n = VornModulNormale(Vn().ModulebenenWinkel());
  for (auto* panel : panels) {
    const auto entities = EntitiesOf(panel);
    // The base view draws a deleted module as a single see-through face; here it gets the same
    // picture and box as the others.
    ASSERT_EQ(2u, entities.size());
    EXPECT_EQ("TexModul", entities[0]->TextureName());
    EXPECT_EQ(kFarbeVornModuloberseite, entities[0]->Color());
    EXPECT_EQ(kFarbeVornModulkasten, entities[1]->Color());
  }
  // The order within a module counts: the picture comes first, the box second.
  auto* top = dynamic_cast<cad::TSolid_*>(EntitiesOf(panels[0])[0]);
  auto* box = dynamic_cast<cad::TSolid_*>(EntitiesOf(panels[0])[1]);
  ASSERT_NE(nullptr, top);
  ASSERT_NE(nullptr, box);
  ExpectPoint(n, box->Extrusion(), 1e-12);
  // The thickness is measured along the extrusion, so the box grows from its corners along the
  // module normal by 40 mm.
  EXPECT_NEAR(kHoehe / S(), box->Thickness(), 1e-12);
  // The box corner is P1 itself, no lift; it reaches H along the eave and V down the module plane.
  ExpectPoint(p1, Welt(n, box->GetCorner1()), 1e-3);
  // The far edge follows the tilted module plane, not the roof face: kV along the slope direction
  // from P1.
  const TPoint3D unten = cad::AddPoint3D(p1, cad::ScalePoint3D(VornHangrichtung(Vn().ModulebenenWinkel()), kV));
  ExpectPoint(unten, Welt(n, box->GetCorner2()), 1e-3);
  ExpectPoint({unten.X + kH, unten.Y, unten.Z}, Welt(n, box->GetCorner3()), 1e-3);
  // The picture is inset 40 mm and 1 mm above the box top.
  const TPoint3D c = cad::SubPoint3D(top->GetCorner1(), box->GetCorner1());
  // The difference is taken in the frame of the normal: x along the eave, y up the slope, z off
  // the plane. The lift is 40 + 1 = 41 mm from the box's base.
  ExpectPoint({40 / S(), -40 / S(), (kHoehe + 1) / S()}, c, 1e-6);
  EXPECT_EQ(0.0, top->Thickness());
}

TEST_F(Vorn, RailsEaveAndRidgePiecesAreTheSameBarAndAPointBarIsSkipped) {
  const TPoint3D a = AufDach(-3000, -3000), b = AufDach(3000, -3000);
  const TPoint3D c = AufDach(-1000, -500), d = AufDach(-1000, -4500);
  statics::AddStrang(statics::GetSchienen(p.plan), a, b);
  statics::AddTraufStueck(statics::GetTraufStuecke(p.plan), c, d);
  // Start and end coincide, so this piece has no direction to extrude along.
  statics::AddTraufStueck(statics::GetTraufStuecke(p.plan), c, c);
  // Runs from b to a, against the rail, which shows that the extrusion follows the order of the
  // two points.
  statics::AddFirstStueck(statics::GetFirstStuecke(p.plan), b, a);
  V().Redraw();
  struct Case {
    const char* gruppe;
    std::int32_t tag;
    TPoint3D von, bis;
  };
  for (const Case& k : {Case{kGruppeRails, kTagRail, a, b}, Case{kGruppeEavePieces, kTagEavePiece, c, d},
                        Case{kGruppeFirstPieces, kTagFirstPiece, b, a}}) {
    SCOPED_TRACE(k.gruppe);
    ASSERT_NE(nullptr, Node(k.gruppe));
    EXPECT_FALSE(Node(k.gruppe)->Pickable);
    const auto stuecke = Tagged(k.gruppe, k.tag);
    ASSERT_FALSE(stuecke.empty());
    // Only the first piece of each group is measured, since the eave group also holds the one
    // without length.
    const auto entities = EntitiesOf(stuecke[0]);
    ASSERT_EQ(1u, entities.size());
    auto* bar = dynamic_cast<cad::TSolid_*>(entities[0]);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(kFarbeVornStueck, bar->Color());
    const double laenge = cad::Distance3D(k.von, k.bis);
    // A bar is its cross-section extruded along its axis, so the solid's thickness carries the
    // bar's length, 6000 mm for the rail.
    EXPECT_NEAR(laenge / S(), bar->Thickness(), 1e-6);
    const TPoint3D n = cad::ScalePoint3D(cad::SubPoint3D(k.bis, k.von), 1 / laenge);
    ExpectPoint(n, bar->Extrusion(), 1e-12);
    // The first corner of the section lies on the start point itself; the bar is not centred on
    // its axis.
    ExpectPoint(k.von, Welt(n, bar->GetCorner1()), 1e-3);
    // Section 105 x 26 mm.
    EXPECT_NEAR(26 / S(), cad::Distance3D(bar->GetCorner1(), bar->GetCorner2()), 1e-6);
    EXPECT_NEAR(105 / S(), cad::Distance3D(bar->GetCorner2(), bar->GetCorner3()), 1e-6);
  }
  // The eave piece without length keeps its entity group but draws nothing.
  const auto traufe = Tagged(kGruppeEavePieces, kTagEavePiece);
  // Both eave pieces keep a tagged group, so the number of groups still matches the number of plan
  // items.
  ASSERT_EQ(2u, traufe.size());
  EXPECT_TRUE(EntitiesOf(traufe[1]).empty());
}

TEST_F(Vorn, WithoutPiecesTheGroupsArePresentAndEmpty) {
  V().Redraw();
  for (const char* g : {kGruppeEavePieces, kGruppeFirstPieces, kGruppeSogMitte, kGruppeSogSeite, kGruppeRails}) {
    // Even with nothing in the plan a redraw has to make these groups, because the lookup by name
    // must succeed before their entities are counted.
    ASSERT_NE(nullptr, Node(g)) << g;
    EXPECT_EQ(0, CountEntities(Node(g))) << g;
  }
  // The roof structure whatever the substructure kind.
  EXPECT_NE(nullptr, Node(kGruppeDachkonstruktion));
}

TEST_F(Vorn, SuctionProtectionsByAttachmentSystem) {
  const TPoint3D m1 = AufDach(0, -1000), m2 = AufDach(0, -1500);
  statics::AddMittenSogsicherung(statics::GetMittenSogsicherung(p.plan), m1, m2);
  // A second protection at the same place: the count of 2 shows one group per plan item, with
  // duplicates kept.
  statics::AddMittenSogsicherung(statics::GetMittenSogsicherung(p.plan), m1, m2);
  // Five items run through the pattern of four side profiles and one step into its repeat.
  for (int i = 0; i < 5; ++i)
    statics::AddSeitenSogsicherung(statics::GetSeitenSogsicherung(p.plan), AufDach(-3000 + 1000 * i, -2000),
                                   AufDach(-3000 + 1000 * i, -2100));
  struct Case {
    int code;
    std::size_t mitte;  // entity groups of middle protections
  };
  // Code 1 draws discs, 2 plates of fixed length, 3 plates as long as the distance between the two
  // points; 0 and 4 draw no middle protection.
  for (const Case& k : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 2}, Case{4, 0}}) {
    SCOPED_TRACE(k.code);
    // Written raw: the page never stores 4, an old file might.
    p.plan->SetShortSmallInt(static_cast<std::int16_t>(k.code), statics::plan::kBefestigungssystem);
    // The getter must hand 4 through unchanged, or the last case would test another code.
    ASSERT_EQ(k.code, statics::GetBefestigungssystem(p.plan));
    // Each pass redraws the same view, so the groups of the previous code must be replaced;
    // otherwise the counts below would add up.
    V().Redraw();
    const double alpha = Vn().ModulebenenWinkel();
    // Discs are extruded along the module normal n, plates and side angles down the slope along w,
    // and their corners must be read back with the matching vector.
    const TPoint3D n = VornModulNormale(alpha), w = VornHangrichtung(alpha);
    EXPECT_FALSE(Node(kGruppeSogMitte)->Pickable);
    const auto mitte = Tagged(kGruppeSogMitte, kTagSuckedProtectionMiddle);
    ASSERT_EQ(k.mitte, mitte.size());
    for (auto* g : mitte) {
      const auto e = EntitiesOf(g);
      ASSERT_EQ(1u, e.size());
      EXPECT_EQ(kFarbeVornSogsicherung, e[0]->Color());
      if (k.code == 1) {
        auto* disc = dynamic_cast<cad::TCircle_*>(e[0]);
        ASSERT_NE(nullptr, disc);
        EXPECT_NEAR(11 / S(), disc->Radius(), 1e-12);
        EXPECT_NEAR(2 / S(), disc->Thickness(), 1e-12);
        EXPECT_EQ(1, disc->Flags());
        ExpectPoint(n, disc->Extrusion(), 1e-12);
        ExpectPoint(m1, Welt(n, disc->Position()), 1e-3);
      } else {
        auto* platte = dynamic_cast<cad::TSolid_*>(e[0]);
        ASSERT_NE(nullptr, platte);
        // With code 2 the second point does not set the length: the plate is 60 mm although the
        // points lie 500 mm apart in Y alone.
        EXPECT_NEAR((k.code == 2 ? 60.0 : cad::Distance3D(m1, m2)) / S(), platte->Thickness(), 1e-6);
        EXPECT_EQ(3, platte->Flags());
        ExpectPoint(w, platte->Extrusion(), 1e-12);
        // 32 mm across the slope, centred on P1.
        const TPoint3D mittig = cad::ScalePoint3D(cad::AddPoint3D(platte->GetCorner1(), platte->GetCorner4()), 0.5);
        ExpectPoint(m1, Welt(w, mittig), 1e-3);
        EXPECT_NEAR(32 / S(), cad::Distance3D(platte->GetCorner1(), platte->GetCorner4()), 1e-6);
      }
    }
    // The side protections stay whatever the code: A, A, B, B, A.
    const auto seite = Tagged(kGruppeSogSeite, kTagSuckedProtectionSide);
    ASSERT_EQ(5u, seite.size());
    // Item i takes profile i modulo 4: 0 and 1 are form A, 2 and 3 form B, and 4 starts again with
    // A.
    const bool formA[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
      auto* winkel = dynamic_cast<cad::TLWPolyline_*>(EntitiesOf(seite[i]).at(0));
      ASSERT_NE(nullptr, winkel);
      EXPECT_EQ(kFarbeVornSogsicherung, winkel->Color());
      EXPECT_EQ(7, winkel->Flags());
      EXPECT_NEAR(30 / S(), winkel->Thickness(), 1e-12);
      ExpectPoint(w, winkel->Extrusion(), 1e-12);
      ASSERT_EQ(6u, winkel->Vertices().size());
      // Subtracting the first vertex removes the item's position and leaves the first step of its
      // profile, in drawing units.
      const TPoint3D schritt = cad::SubPoint3D(winkel->Vertices()[1], winkel->Vertices()[0]);
      ExpectPoint(formA[i] ? TPoint3D{0, -30 / S(), 0} : TPoint3D{-10 / S(), 0, 0}, schritt, 1e-6);
    }
  }
}

TEST_F(Vorn, ChainsMeasureAllModulesInMetresAndAPickReportsNoDeletedFlag) {
  Reihe(-4000, -1000, 2, kH, kV, 0, {false, true});
  Reihe(2000, -1000, 1, kH, kV, 1);
  // In the base view this setting turns the chain texts into feet and inches.
  V().FEinheitensystem = 1;
  V().Redraw();
  int selectionChanged = 0;
  std::vector<bool> flags;
  V().OnSelectionChanged = [&](void*) { ++selectionChanged; };
  V().OnDeleteSelectedModul = [&](const TIntegerList&, bool deleted) { flags.push_back(deleted); };
  TIntegerList& picked = Doc().Snap().Picked();
  picked.Clear();
  // Index 1 is the module marked as deleted above, so the flag expected below is false even for a
  // deleted module.
  picked.Add(Tagged(kGruppePanels, kTagPanel).at(1)->Id());
  V().OnFang(nullptr);
  ASSERT_EQ(1u, flags.size());
  EXPECT_FALSE(flags[0]);
  EXPECT_EQ(0, selectionChanged);
  // The base view narrows its chains to the field of the last selected module; after this pick
  // they must still span both: 2000 + 990 + 4000 = 6990 mm.
  V().Redraw();
  // From X -4000 to 2990 over both fields, in metres although imperial is set.
  const std::string laenge = ValueText("MassketteModulFeldlaenge");
  // No locale is set in this test, so either decimal sign is accepted.
  EXPECT_TRUE(laenge == "6.99 m" || laenge == "6,99 m") << laenge;
  const std::string links = ValueText("MassketteModulabstandLinks");
  EXPECT_TRUE(links == "2.00 m" || links == "2,00 m") << links;
}

TEST_F(Vorn, UpperDistanceKeepsItsSignOnTheTroughFaceOnly) {
  // The expected texts use the decimal comma. The previous locale is kept, to be put back at the
  // end.
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  // No overhang: the upper edge of the mono-pitch and the trough face lies at Y = 5000, the gable ridge at 0.
  struct Case {
    int form;
    double oben;  // Y of the modules' top, mm
    const char* text;
  };
  // The two forms with their upper edge at Y = 5000 get the same row positions and differ only in
  // the sign above the edge; below it all three forms agree.
  const Case cases[] = {
      // 300 mm above the upper edge: 300 / cos 30 = 346 mm.
      {statics::kDachformPultdach, 5300, "0,35 m"},
      {statics::kDachformTrogdach, 5300, "-0,35 m"},
      {statics::kDachformSatteldach, 300, "0,35 m"},
      // 1000 mm below it: 1154.7 mm on every face, shown to four digits first (1,155), then two decimals.
      {statics::kDachformPultdach, 4000, "1,16 m"},
      {statics::kDachformTrogdach, 4000, "1,16 m"},
      {statics::kDachformSatteldach, -1000, "1,16 m"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.form * 100000 + k.oben);
    statics::SetDachform(p.haus, k.form);
    // Without this the rows of earlier cases would stay in the plan and the chain would measure
    // them too.
    p.Reihen()->Clear();
    Reihe(-2000, k.oben, 2, kH, kV, 0);
    V().Redraw();
    EXPECT_EQ(k.text, ValueText("MassketteModulabstandOben"));
  }
  platform::SetCurrentLocale(alt);
}

TEST_F(Vorn, RoofStructureOnAnySubstructureAndHiddenModulesLeaveThePartsShown) {
  statics::SetUnterkonstruktion(p.haus, 1);
  Reihe(-2000, -1000, 2, kH, kV, 0);
  statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-3000, -3000), AufDach(3000, -3000));
  statics::AddTraufStueck(statics::GetTraufStuecke(p.plan), AufDach(-1000, -500), AufDach(-1000, -4500));
  statics::AddFirstStueck(statics::GetFirstStuecke(p.plan), AufDach(3000, -500), AufDach(-3000, -500));
  statics::AddMittenSogsicherung(statics::GetMittenSogsicherung(p.plan), AufDach(0, -1000), AufDach(0, -1500));
  statics::AddSeitenSogsicherung(statics::GetSeitenSogsicherung(p.plan), AufDach(0, -2000), AufDach(0, -2100));
  // Code 1 makes the middle protection appear as one disc; with code 0 its group would be empty
  // and the count of 1 below would fail.
  p.plan->SetShortSmallInt(1, statics::plan::kBefestigungssystem);
  V().Redraw();
  EXPECT_GT(CountEntities(Node(kGruppeDachkonstruktion)), 0);
  // Hiding the modules takes their dimension chains along, while rails, pieces and protections
  // stay visible with their entities.
  V().ShowPanels(false);
  EXPECT_FALSE(Node(kGruppePanels)->Visible());
  EXPECT_FALSE(Node(kGruppeModulMassketten)->Visible());
  for (const char* g : {kGruppeRails, kGruppeEavePieces, kGruppeFirstPieces, kGruppeSogMitte, kGruppeSogSeite}) {
    EXPECT_TRUE(Node(g)->Visible()) << g;
    EXPECT_EQ(1, CountEntities(Node(g))) << g;
  }
}

TEST_F(Vorn, PlacingADeadAreaOverModulesKeepsThem) {
  Reihe(-2000, -1000, 3, kH, kV, 0);
  V().Redraw();
  V().Interaction().ZoomAll();
  // Taken after the zoom, so that the pixel worked out below and the click refer to the same
  // picture.
  V().View().TakeViewMatrix();
  int geaendert = 0;
  V().OnPVFeldChanged = [&](void*) { ++geaendert; };
  V().Werkzeuge().ToteBereiche.StartInsert(0.8, 1.2, kToterBereichSchornstein, 30);
  // A point over the row, which starts at X = -2000 with its top edge at Y = -1000, so the dead
  // area lands on modules.
  const cad::TScreenPoint s = Pixel(AufDach(-1000, -1500));
  // The click goes through the view's own handler, which passes it to the insert tool started
  // above.
  V().OnViewClick(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Left), 0, s.X, s.Y);
  ASSERT_EQ(1, statics::GetToteBereiche(p.plan)->Count());
  // One placement reports one change, not one for each module it covers.
  EXPECT_EQ(1, geaendert);
  // The modules must survive in the plan as well as in the drawing, so both are counted.
  EXPECT_EQ(3, statics::CountChildItems(p.Reihen()));
  EXPECT_EQ(3u, Tagged(kGruppePanels, kTagPanel).size());
}

}  // namespace
}  // namespace planner::planning::testing
