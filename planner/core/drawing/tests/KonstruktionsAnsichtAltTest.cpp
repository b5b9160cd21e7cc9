// The older construction view, headless: hover hints by tag (a chain
// preferred), the click with its footer text and distance editor, the
// switches, the zoom to a marker group and to the construction, rotation.
// Nothing in the planner draws into this view, so the tests put small tagged
// entity groups into its document as a drawing routine would.

#include "planner/core/drawing/KonstruktionsAnsicht.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "cad/core/CADFang.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/drawing/tests/KonstruktionsArtikelFixture.h"
#include "productstore/DBModulList.h"
#include "statics/model/ToteBereiche.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

TEST(StrangFussText, ItemsJoinedBySlashesQuotedItemsKeepTheirCommas) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Profil 40", "Profil 40"},
      {"2x 3400,1x 1200", "2x 3400 / 1x 1200"},
      {"\"3,40 m\",Profil", "3,40 m /Profil"},
      {"a,\"b \"\"c\"\"\", d", "a/ b \"c\" /d"},
      {"a,,b", "a//b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(out, StrangFussText(in)) << in;
}

TEST(DachbereichHinweis, ShortNamesOfTheFourZonesOthersAsTheyAre) {
  const std::pair<const char*, const char*> cases[] = {{"V1", "Feldbereich"},
                                                       {"V2", "Randbereich (Traufe)"},
                                                       {"V3", "Eckbereich"},
                                                       {"V4", "Randbereich (Ort)"},
                                                       {"V5", "V5"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(out, DachbereichHinweis(in)) << in;
}

class AlteAnsicht : public testing::ArtikelTest {
 protected:
  void SetUp() override {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  void TearDown() override { LangList().Clear(); }

  TKonstruktionsAnsicht& A() {
    if (!alt_) {
      auto host = std::make_unique<HeadlessViewHost>(gl, 400, 300);
      altHost_ = host.get();
      alt_ = std::make_unique<TKonstruktionsAnsicht>(haus, nullptr, &konfigurationen, std::move(host), nullptr, false);
      alt_->FKonfiguration = konf;
    }
    return *alt_;
  }
  cad::TUniversalCADObject* Knoten(const std::string& name) {
    return A().Document().Root().FindByName(name, false, false);
  }
  // Entity groups of one tag in a named group, one short line each on row Y
  // (drawing units), as many as given.
  std::vector<cad::TUniversalCADObject*> Zeichne(const std::string& group, std::int32_t tag, int count, double y,
                                                 const std::string& name = "Objekt") {
    std::vector<cad::TUniversalCADObject*> nodes;
    A().FindOrAddGroup(group);
    for (int i = 0; i < count; ++i) {
      nodes.push_back(A().AddEntityGroup(name, tag, true));
      A().AddLine(7, {i * 40.0, y, 0.0}, {i * 40.0 + 25.0, y, 0.0});
    }
    return nodes;
  }
  // A viewer pixel over each node (first found by a scan), by node id.
  std::map<std::int32_t, std::pair<int, int>> Pixel() {
    A().Interaction().ZoomAll();
    A().View().TakeViewMatrix();
    std::map<std::int32_t, std::pair<int, int>> pixels;
    for (int y = 1; y < 300; y += 2)
      for (int x = 1; x < 400; x += 2) {
        TIntegerList ids;
        if (!A().Interaction().PickObjectsAt(x, y, &ids)) continue;
        for (std::int32_t i = 0; i < ids.Count(); ++i) pixels.emplace(ids.GetItem(i), std::pair{x, y});
      }
    return pixels;
  }
  std::string HintOver(const std::map<std::int32_t, std::pair<int, int>>& pixels,
                       const cad::TUniversalCADObject* node) {
    const auto it = pixels.find(node->Id());
    if (it == pixels.end()) return "<no pixel>";
    std::string hint;
    A().HintAt(it->second.first, it->second.second, hint);
    return hint;
  }

  HeadlessViewHost* altHost_ = nullptr;
  std::unique_ptr<TKonstruktionsAnsicht> alt_;
};

TEST_F(AlteAnsicht, HoverNamesEachKindOfObjectFromTheConfiguration) {
  testing::LocaleGuard german(platform::GermanLocale());
  for (const char* name : {"V1", "V3"}) statics::SetBereichName(Zone(0, 0, 1000, 1000), name);
  Modultyp(1700, 1000);
  TUniversalObject* modul = statics::GetModultyp(konf);
  TModulListe::SetHersteller(modul, "Sonnwerk");
  TModulListe::SetModell(modul, "SW 400");
  Schiene({0, 0, 0}, {0, 1000, 0});
  TUniversalObject* rail = Schiene({500, 0, 0}, {500, 1000, 0});
  statics::SetUeberstandAnfang(rail, 120.0);
  statics::SetUeberstandEnde(rail, 312.5);
  TUniversalObject* xrail = Kreuzschiene({0, 0, 0}, {1000, 0, 0});
  statics::SetUeberstandAnfang(xrail, 80.0);
  ToterBereich({0, 0, 0}, {100, -100, 0}, 3);
  ToterBereich({200, 0, 0}, {300, -100, 0}, 4);

  const auto zones = Zeichne("Dachbereiche", konstruktion_alt::kTagDachbereich, 2, 0);
  const auto modules = Zeichne("Panels", konstruktion_alt::kTagModul, 1, 30);
  const auto rails = Zeichne("Rails", konstruktion_alt::kTagRail, 2, 60);
  const auto xrails = Zeichne("XRails", konstruktion_alt::kTagXRail, 1, 90);
  const auto areas = Zeichne("ToteBereiche", konstruktion_alt::kTagToterBereich, 2, 120);
  const auto other = Zeichne("Sonstiges", 77, 1, 150, "Etwas");
  const auto chain = Zeichne("ModulMassketten", konstruktion::kTagModulabstandRechts, 1, 180);
  const auto pixels = Pixel();

  const std::pair<const cad::TUniversalCADObject*, std::string> cases[] = {
      {zones[0], "Feldbereich"},
      {zones[1], "Eckbereich"},
      {modules[0], "PV-Modul / Typ: Sonnwerk, SW 400"},
      {rails[1], "Schiene / max. Kragarm: 312,5 mm"},
      {xrails[0], "Kreuzschiene / max. Kragarm: 80 mm"},
      {areas[0], "Dachfenster"},
      {areas[1], "Schornstein"},
      {other[0], "Etwas"},
      {chain[0], "rechter Abstand"},
  };
  for (const auto& [node, hint] : cases) EXPECT_EQ(hint, HintOver(pixels, node)) << node->Name << " " << node->Tag;

  // Without a configuration the kinds that need one are named like any object.
  A().FKonfiguration = nullptr;
  EXPECT_EQ("Objekt", HintOver(pixels, rails[1]));
  EXPECT_EQ("rechter Abstand", HintOver(pixels, chain[0]));

  // Hover shows the hint with the hand cursor; over nothing both go.
  A().FKonfiguration = konf;
  const auto [x, y] = pixels.at(modules[0]->Id());
  A().OnViewMouseMove(nullptr, 0, x, y);
  EXPECT_EQ("PV-Modul / Typ: Sonnwerk, SW 400", altHost_->Hint());
  EXPECT_TRUE(altHost_->HintShown());
  EXPECT_EQ(cad::TViewCursor::HandPoint, A().View().Cursor());
  A().OnViewMouseMove(nullptr, 0, 399, 1);
  EXPECT_FALSE(altHost_->HintShown());
  EXPECT_EQ(cad::TViewCursor::Default, A().View().Cursor());
}

TEST_F(AlteAnsicht, AChainInMasskettenWinsTheHintAndTheClick) {
  const auto rails = Zeichne("Rails", konstruktion_alt::kTagRail, 1, 0);
  // The chain lies exactly over the rail, with its line sub-group beside it.
  A().FindOrAddGroup("Massketten");
  cad::TUniversalCADObject* chain = A().AddEntityGroup("MassketteLinks", konstruktion::kTagModulabstandLinks, true);
  A().AddLine(7, {0.0, 0.0, 0.0}, {25.0, 0.0, 0.0});
  cad::TUniversalCADObject* lines = A().AddEntityGroup("MassketteLinks_", 0, false);
  A().AddLine(7, {0.0, 5.0, 0.0}, {25.0, 5.0, 0.0});
  const auto pixels = Pixel();
  EXPECT_EQ("linker Abstand", HintOver(pixels, rails[0]));

  testing_support::FakeFloatEdit edit;
  A().SetFloatEdit(&edit);
  TIntegerList& picked = A().Document().Snap().Picked();
  picked.Add(rails[0]->Id());
  picked.Add(chain->Id());
  A().OnFang(nullptr);
  ASSERT_EQ(2, picked.Count());
  EXPECT_EQ(chain->Id(), picked.GetItem(0));
  EXPECT_EQ(lines->Id(), picked.GetItem(1));
  // No module rows: the editor is only hidden.
  EXPECT_FALSE(edit.visible);
  EXPECT_GE(edit.hides, 1);
}

TEST_F(AlteAnsicht, ClickKeepsOnePickAndActsByItsTag) {
  TUniversalObject* first = Schiene({0, 0, 0}, {0, 1000, 0});
  TUniversalObject* second = Schiene({500, 0, 0}, {500, 1000, 0});
  statics::SetSchnitttext(first, "1x 4400");
  statics::SetSchnitttext(second, "\"2x 3400\",\"1x 1200\"");
  const auto rails = Zeichne("Rails", konstruktion_alt::kTagRail, 2, 0);
  const auto zones = Zeichne("Dachbereiche", konstruktion_alt::kTagDachbereich, 1, 30);
  int footers = 0;
  A().OnUpdateFooter = [&](void*) { ++footers; };
  cad::TCAD_Fang& snap = A().Document().Snap();

  snap.Picked().Add(rails[1]->Id());
  snap.Picked().Add(rails[0]->Id());
  A().OnFang(nullptr);
  ASSERT_EQ(1, snap.Picked().Count());
  EXPECT_EQ(rails[1]->Id(), snap.Picked().GetItem(0));
  EXPECT_EQ("2x 3400 / 1x 1200", A().FFooterText);
  EXPECT_EQ(1, footers);

  // A zone turns the highlight off and leaves the footer alone.
  snap.Picked().Clear();
  snap.Picked().Add(zones[0]->Id());
  A().OnFang(nullptr);
  EXPECT_EQ(cad::kHighlightNone, snap.HighlightMode());
  EXPECT_EQ(1, footers);

  // While the view is busy the picks stay as they are.
  A().Busy1 = true;
  snap.Picked().Clear();
  snap.Picked().Add(rails[0]->Id());
  snap.Picked().Add(rails[1]->Id());
  A().OnFang(nullptr);
  EXPECT_EQ(2, snap.Picked().Count());
  EXPECT_EQ(1, footers);

  // Without a configuration a rail sets no footer.
  A().Busy1 = false;
  A().FKonfiguration = nullptr;
  A().OnFang(nullptr);
  EXPECT_EQ(1, footers);
}

TEST_F(AlteAnsicht, APickedDistanceChainShowsTheModuleDistance) {
  Modultyp(1700, 1000);
  Modulreihe({{-1000, -1000, 6000.0 + 3000.0 * std::tan(std::numbers::pi / 6)}}, 1000, 1700);
  const auto chains = Zeichne("ModulMassketten", konstruktion::kTagModulabstandOben, 1, 0);
  testing_support::FakeFloatEdit edit;
  A().SetFloatEdit(&edit);
  A().Document().Snap().Picked().Add(chains[0]->Id());
  A().OnFang(nullptr);
  EXPECT_TRUE(edit.visible);
  ASSERT_TRUE(edit.exit.has_value());
  EXPECT_EQ(QuickEdit::ModulAbstand, *edit.exit);
  EXPECT_EQ(25.0, edit.maximum);
  EXPECT_NEAR(1.0, edit.value.AsDouble(), 1e-9);  // the drawing's editor gives the same for this field
  A().EditModulAbstand(-1);
  EXPECT_FALSE(edit.visible);
}

TEST_F(AlteAnsicht, SwitchesByGroupNameIncludingPanelsAndTaggedSheetChains) {
  const char* groups[] = {"AdapterMassketten", "Befestigerbeschriftungen", "Beschriftungen", "Bleche", "Dachbereiche", "HakenList", "HakenMarkierungen", "HalterList",
                          "HalterMarkierungen", "Legende", "ModulMassketten", "Panels", "PavrockList",
                          "PavrockMarkierungen", "Rails", "RutschsicherungMarkierungen", "Schienenverbinder",
                          "SchienenverbinderMarkierungen", "XRails"};
  for (const char* group : groups) {
    EXPECT_TRUE(A().Show(group, false)) << group;
    ASSERT_NE(nullptr, Knoten(group)) << group;
    EXPECT_FALSE(Knoten(group)->Visible()) << group;
    EXPECT_TRUE(A().Show(group, true)) << group;
    EXPECT_TRUE(Knoten(group)->Visible()) << group;
  }
  // The sheet chain switches find their groups but make none.
  for (const char* group : {"BlechMasskettenFeld", "BlechMasskettenOben", "BlechMasskettenRechts",
                            "BlechMasskettenUnten"}) {
    EXPECT_TRUE(A().Show(group, false)) << group;
    EXPECT_EQ(nullptr, Knoten(group)) << group;
  }
  EXPECT_FALSE(A().Show("BlechMasskettenLinks", true));  // the technical drawing's name, not this view's

  // Modules: hidden ones cannot be picked, and their chains go with them.
  A().ShowPanels(false);
  EXPECT_FALSE(Knoten("Panels")->Pickable);
  EXPECT_FALSE(Knoten("ModulMassketten")->Visible());
  A().ShowPanels(true);
  EXPECT_TRUE(Knoten("Panels")->Pickable);
  EXPECT_TRUE(Knoten("ModulMassketten")->Visible());

  // The right sheet chains switch the left and the right sheets' tagged objects too.
  const auto links = Zeichne("Bleche", konstruktion::kTagLinksBlech, 1, 0);
  const auto rechts = Zeichne("Bleche", konstruktion::kTagRechtsBlech, 1, 30);
  const auto oben = Zeichne("Bleche", konstruktion::kTagObenBlech, 1, 60);
  A().ShowBlechMasskettenRechts(false);
  EXPECT_FALSE(links[0]->Visible());
  EXPECT_FALSE(rechts[0]->Visible());
  EXPECT_TRUE(oben[0]->Visible());
}

TEST_F(AlteAnsicht, ZoomToMarkerAimsAtTheSecondEntityGroupsFirstEntity) {
  cad::TCADCamera& camera = A().View().Camera();
  // An empty marker group changes only the focal length and the depth.
  A().ShowHakenMarkierungen(true);
  const float focal = camera.FocalLength();
  camera.SetFocalLength(30.0f);
  const auto before = camera.Position();
  const float scale = camera.SceneScale();
  A().ZoomToMarker("HakenMarkierungen");
  EXPECT_EQ(focal, camera.FocalLength());
  EXPECT_FLOAT_EQ(1000.0f + camera.DistanceOffset(), camera.DepthOfView());
  EXPECT_EQ(before.X, camera.Position().X);
  EXPECT_EQ(before.Y, camera.Position().Y);
  EXPECT_EQ(scale, camera.SceneScale());

  // The group's first entity group is its default one; the camera goes over
  // the first line of the second, the first marker drawn.
  A().FindOrAddGroup("HakenMarkierungen");
  A().AddEntityGroup("Markierung", 0, true);
  A().AddLine(7, {300.0, 200.0, 0.0}, {340.0, 200.0, 0.0});
  A().AddLine(7, {-500.0, -500.0, 0.0}, {-540.0, -500.0, 0.0});  // not the first entity: ignored
  A().View().ResetView();
  A().ZoomToMarker("HakenMarkierungen");
  const cad::TCADMatrix m = A().View().GetViewMatrix();
  const TPoint3D mitte = cad::MatrixTransformPoint(m, {320.0, 200.0, 0.0});
  EXPECT_NEAR(mitte.X, camera.Position().X, 1e-3);
  EXPECT_NEAR(mitte.Y, camera.Position().Y, 1e-3);
  EXPECT_FLOAT_EQ(1000.0f + camera.DistanceOffset(), camera.DepthOfView());  // a flat box: no z extent
  EXPECT_NE(scale, camera.SceneScale());
}

TEST_F(AlteAnsicht, ZoomKonstruktionNeedsTheRoofStructureAndSomethingVisible) {
  cad::TCADCamera& camera = A().View().Camera();
  Zeichne("ModulMassketten", 0, 1, 0);
  Zeichne("ModulMassketten", 0, 1, 20);
  A().Interaction().ZoomAll();
  const float all = camera.SceneScale();
  A().ZoomKonstruktion();  // no "Dachkonstruktion" group: nothing happens
  EXPECT_EQ(all, camera.SceneScale());

  A().ShowGroup("Dachkonstruktion", true);
  Zeichne("XRails", 0, 1, 400);  // far away and not one of the groups the zoom looks at
  A().Interaction().ZoomAll();
  const float withRails = camera.SceneScale();
  A().ShowModulMassketten(false);
  A().ZoomKonstruktion();  // the chains are hidden: nothing visible to zoom to
  EXPECT_EQ(withRails, camera.SceneScale());
  A().ShowModulMassketten(true);
  A().ZoomKonstruktion();
  EXPECT_GT(camera.SceneScale(), withRails);
}

TEST_F(AlteAnsicht, RotationTurnsOneDegreeAboutTheFirstAxisEachWay) {
  const cad::TCADMatrix start = A().View().GetViewMatrix();
  A().RotatePlus();
  const cad::TCADMatrix turned = A().View().GetViewMatrix();
  A().RotateMinus();
  const cad::TCADMatrix back = A().View().GetViewMatrix();
  double moved = 0.0;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      moved = std::max(moved, std::fabs(turned.M[r][k] - start.M[r][k]));
      EXPECT_NEAR(start.M[r][k], back.M[r][k], 1e-6);
    }
  // Turning by one degree moves the axes by about sin 1°.
  EXPECT_NEAR(std::sin(std::numbers::pi / 180.0), moved, 0.01);
}

TEST_F(AlteAnsicht, AnEmptyViewFindsNothingAndLeavesTheFooterEmpty) {
  A().ShowRails(false);
  A().ShowPanels(false);
  A().Interaction().ZoomAll();
  std::string hint;
  EXPECT_FALSE(A().HintAt(200, 150, hint));
  int footers = 0;
  A().OnUpdateFooter = [&](void*) { ++footers; };
  A().OnFang(nullptr);
  EXPECT_EQ("", A().FFooterText);
  EXPECT_EQ(0, footers);
}

}  // namespace
}  // namespace planner::views
