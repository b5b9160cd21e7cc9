// The Lumora roof view: modules flat on the face, no rails, four distance
// chains in metres, the read-only distance editor, picks and hints.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/core/CADFace.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/planning/roofview/LumoraAbstaende.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "planner/core/views/ViewGeometry.h"
#include "platform/Locale.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"
#include "testing/planner/FakeFloatEdit.h"

namespace planner::planning::testing {
namespace {

// ---- the chain geometry, worked out by hand ---------------------------------------------

// A face 12 m along the eave from the eave at Y = -5000 up to Y = 0, pitch 30 degrees.
std::array<TPoint3D, 10> Ecken(double s) {
  std::array<TPoint3D, 10> e{};
  e[0] = {-6000 / s, -5000 / s, 0};
  e[1] = {6000 / s, -5000 / s, 0};
  e[2] = {6000 / s, 0, 2886.75 / s};
  e[3] = {-6000 / s, 0, 2886.75 / s};
  e[4] = {-4000 / s, -4000 / s, 500 / s};
  e[5] = {4000 / s, -1000 / s, 2000 / s};
  return e;
}

TEST(LumoraAbstandsKetten, ValuesByRoofFormInMetresWhateverTheScale) {
  const double c = std::cos(30 * std::numbers::pi / 180);
  // Modules from x -5000 to 4000, reaching 200 mm above the upper corner (y 0), lowest at y -4000.
  const TModulAusdehnung m{-5000, 4000, 200, -4000};
  struct Case {
    int form;
    double links, rechts, oben, unten;
  };
  const Case cases[] = {
      // Mono-pitch: the upper distance keeps its sign (modules above the corner).
      {1, 1.0, 2.0, -0.2 / c, 1.0 / c},
      // Duopitch: measured from y = 0, never negative.
      {3, 1.0, 2.0, 0.2 / c, 1.0 / c},
      // Hip main face: the end points lie on P0's and P1's x.
      {4, 1.0, 2.0, 0.2 / c, 1.0 / c},
      // Hip end face: left from P4's x, upper from P3's y.
      {5, -1.0, 2.0, 0.2 / c, 1.0 / c},
  };
  for (double s : {1.0, 4.0}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.form * 10 + s);
      const auto ketten = LumoraAbstandsKetten(k.form, Ecken(s), m, s, c);
      ASSERT_TRUE(ketten.has_value());
      EXPECT_NEAR(k.links, ketten->Ketten[0].WertM, 1e-9);
      EXPECT_NEAR(k.rechts, ketten->Ketten[1].WertM, 1e-9);
      EXPECT_NEAR(k.oben, ketten->Ketten[2].WertM, 1e-9);
      EXPECT_NEAR(k.unten, ketten->Ketten[3].WertM, 1e-9);
      EXPECT_EQ(kTagModulabstandLinks, ketten->Ketten[0].Tag);
      EXPECT_EQ(kTagModulabstandUnten, ketten->Ketten[3].Tag);
    }
  }
  for (int form : {0, 6}) EXPECT_FALSE(LumoraAbstandsKetten(form, Ecken(1), m, 1, c).has_value());
}

TEST(LumoraAbstandsKetten, LowerChainOfTheHipEndFaceStartsAtP4MeasuredFromP0) {
  const double c = std::cos(45 * std::numbers::pi / 180);
  const auto e = Ecken(1);
  const auto ketten = LumoraAbstandsKetten(5, e, {-3000, 3000, -1500, -3500}, 1.0, c);
  ASSERT_TRUE(ketten.has_value());
  const TLumoraKette& unten = ketten->Ketten[3];
  ExpectPoint(e[4], unten.Bis);
  EXPECT_NEAR(1500 / c / 1000, unten.WertM, 1e-9);
  // The chain runs up the slope d = (0, P3 - P0) normalised from P4 by the distance.
  const double dy = e[3].Y - e[0].Y, dz = e[3].Z - e[0].Z, len = std::hypot(dy, dz);
  ExpectPoint({e[4].X, e[4].Y + dy / len * 1500 / c, e[4].Z + dz / len * 1500 / c}, unten.Von, 1e-9);
  // The text plane normal (0, -d.z, d.y).
  ExpectPoint({0, -dz / len, dy / len}, ketten->Textnormale, 1e-12);
}

TEST(LumoraEditWert, ShowsHorizontalDistancesWithTheirLimits) {
  const auto e = Ecken(1);
  const TModulAusdehnung m{-5000, 4000, -300, -4600};
  struct Case {
    std::int32_t tag;
    double wert, maximum;
  };
  const Case cases[] = {
      {kTagModulabstandLinks, 1.0, 100}, {kTagModulabstandRechts, 2.0, 100},
      // Upper: abs(MaxY), not divided by the cosine as the chain is.
      {kTagModulabstandOben, 0.3, 25},
      // Lower: held to one metre although the distance is 0.4.
      {kTagModulabstandUnten, 0.4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    const auto w = LumoraEditWert(k.tag, e, m);
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(k.wert, w->WertM, 1e-9);
    EXPECT_EQ(k.maximum, w->MaximumM);
  }
  for (std::int32_t tag : {-1, kTagPanel, kTagModulFeldlaenge}) EXPECT_FALSE(LumoraEditWert(tag, e, m).has_value());
}

// ---- the view ------------------------------------------------------------------------------

constexpr double kLaenge = 1650, kBreite = 1000;

class Lumora : public DachAnsichtTest {
 protected:
  std::unique_ptr<TDachAnsicht> ErzeugeAnsicht(std::unique_ptr<views::HeadlessViewHost> host) override {
    return std::make_unique<TDachAnsichtLumora>(p.haus, p.plan, std::move(host), nullptr);
  }
  TDachAnsichtLumora& L() { return static_cast<TDachAnsichtLumora&>(V()); }
  void SetUp() override {
    languages::TLangList& texte = LangList();
    if (!texte.Contains(1000071)) languages::FillLangList_DEU(texte);
    p.Modultyp(kLaenge, kBreite, 0);
    // Two rows: the top at Y = -1000, from X = -4000; the second module deleted.
    Reihe(-4000, -1000, 3, kBreite, kLaenge, 0, {false, true});
    Reihe(-4000, -1000 - kLaenge * p.cosA, 3, kBreite, kLaenge, 0);
  }
  cad::TScreenPoint Pixel(const TPoint3D& mm) {
    cad::TScreenPoint s;
    EXPECT_TRUE(V().View().WorldToScreen(V().ScalePoint(mm), nullptr, s));
    return s;
  }
  void Pick(const std::vector<cad::TUniversalCADObject*>& objekte) {
    TIntegerList& picked = Doc().Snap().Picked();
    picked.Clear();
    for (auto* o : objekte) picked.Add(o->Id());
    V().OnFang(nullptr);
  }
  testing_support::FakeFloatEdit edit;
};

TEST_F(Lumora, ModulesLieFlatWithTheModuleTextureAndNoRailsOrHolders) {
  statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-4000, -1200), AufDach(2000, -1200));
  statics::AddStrang(statics::GetKreuzschienen(p.plan), AufDach(-3500, -900), AufDach(-3500, -3000));
  V().Redraw();
  // The modules come first, before the building and its roof structure.
  cad::TUniversalCADObject* panelsGroup = Node(kGruppePanels);
  cad::TUniversalCADObject* dach = Node(kGruppeDachkonstruktion);
  ASSERT_NE(nullptr, panelsGroup);
  ASSERT_NE(nullptr, dach);
  ASSERT_EQ(dach->Owner(), panelsGroup->Owner());
  EXPECT_LT(panelsGroup->Owner()->IndexOf(panelsGroup), dach->Owner()->IndexOf(dach));
  const auto panels = Tagged(kGruppePanels, kTagPanel);
  ASSERT_EQ(6u, panels.size());
  for (const auto* panel : panels) {
    // Deleted or not, the full module with its picture.
    const auto entities = EntitiesOf(panel);
    ASSERT_EQ(2u, entities.size());
    EXPECT_EQ("TexModul", entities[0]->TextureName());
  }
  EXPECT_EQ(nullptr, Node(kGruppeRails));
  EXPECT_EQ(nullptr, Node(kGruppeXRails));
  EXPECT_EQ(nullptr, Node(kGruppeHalterList));
  // The rail switch makes an empty group.
  V().ShowRails(true);
  EXPECT_EQ(0, CountEntities(Node(kGruppeRails)));
  L().ShowAdapterList(false);
  ASSERT_NE(nullptr, Node(kGruppeAdapterList));
  EXPECT_FALSE(Node(kGruppeAdapterList)->Visible());
}

class LumoraModul : public DachAnsichtTest {};

TEST_F(LumoraModul, AModuleAtTheOriginStartsAtTheRoofOriginNotAbove) {
  TestProjekt projekt(Dach{statics::kDachformPultdach, 30});
  projekt.Modultyp(kLaenge, kBreite, 1);  // landscape: H = length along the eave
  TUniversalList* reihe = statics::AddModulStrang(*projekt.Reihen());
  const double co = std::cos(Rad(30)), si = std::sin(Rad(30));
  statics::TModulKoords::AddModulKoord(*reihe, {0, 0, 0}, {kLaenge, -kBreite * co, -kBreite * si});
  cad::RecordingGl recording;
  cad::TGLMaterialLibrary library;
  library.AddTextureMaterial("TexModul", cad::TGLBitmap32{1, 1, {0, 0, 255, 255}});
  TDachAnsichtLumora view(projekt.haus, projekt.plan, std::make_unique<views::HeadlessViewHost>(recording, 400, 300),
                          &library);
  view.Redraw();
  const auto panels = Tagged(view.Document(), kGruppePanels, kTagPanel);
  ASSERT_EQ(1u, panels.size());
  const auto entities = EntitiesOf(panels[0]);
  ASSERT_EQ(2u, entities.size());
  auto* frame = dynamic_cast<cad::TSolid_*>(entities[1]);
  ASSERT_NE(nullptr, frame);
  // In the face's own axes the first corner is the origin, at height 0 (not 50).
  const double s = view.ScaleFactor;
  ExpectPoint({0, 0, 0}, frame->GetCorner1(), 1e-6);
  ExpectPoint({0, -kBreite / s, 0}, frame->GetCorner2(), 1e-6);
  ExpectPoint({views::TruncMm(kLaenge) / s, -kBreite / s, 0}, frame->GetCorner3(), 1e-6);
  const cad::TGLLibMaterial* material = view.View().MaterialLibrary()->LibMaterialByName("TexModul");
  ASSERT_NE(nullptr, material);
  EXPECT_FLOAT_EQ(static_cast<float>(0.5 - 0.0001 * kLaenge), material->TextureScale().X);
}

TEST_F(Lumora, FourChainsInMetresAlsoInImperial) {
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  V().FEinheitensystem = 1;
  V().Redraw();
  // Each chain's lines go into a sub-group named after it with a trailing underscore.
  std::vector<std::pair<std::string, std::int32_t>> kinder;
  for (const auto& kind : ChildrenOf(kGruppeModulMassketten))
    if (kind.first.back() != '_') kinder.push_back(kind);
  const std::vector<std::pair<std::string, std::int32_t>> erwartet = {
      {"MassketteModulabstandLinks", kTagModulabstandLinks},
      {"MassketteModulabstandRechts", kTagModulabstandRechts},
      {"MassketteModulabstandOben", kTagModulabstandOben},
      {"MassketteModulabstandUnten", kTagModulabstandUnten}};
  EXPECT_EQ(erwartet, kinder);
  // Face from X -6000 to 6000, eave at Y -5000; modules X -4000..-1000, Y -1000 down two rows of 1650 mm.
  // Values go to four significant digits, then two decimals.
  EXPECT_EQ("2,00 m", ValueText("MassketteModulabstandLinks"));
  EXPECT_EQ("7,00 m", ValueText("MassketteModulabstandRechts"));
  // 1000 / cos 30 = 1154.7 mm.
  EXPECT_EQ("1,16 m", ValueText("MassketteModulabstandOben"));
  // (5000 - 1000 - 2 * 1650 * cos 30) / cos 30 = 1318.8 mm.
  EXPECT_EQ("1,32 m", ValueText("MassketteModulabstandUnten"));
  platform::SetCurrentLocale(alt);
}

TEST_F(Lumora, PickingAChainOpensTheReadOnlyEditorAndAMissClearsIt) {
  V().Werkzeuge().FloatEdit = &edit;
  p.ToterBereich(AufDach(1000, -500), AufDach(2000, -1500), kToterBereichSchornstein);
  V().Redraw();
  struct Case {
    const char* kette;
    double wert, maximum;
  };
  const double minY = -1000 - 2 * kLaenge * p.cosA;
  const Case cases[] = {
      {"MassketteModulabstandLinks", 2.0, 100},
      {"MassketteModulabstandRechts", (6000 - (-1000)) / 1000.0, 100},
      // The editor shows the horizontal distance, the chain the slope one.
      {"MassketteModulabstandOben", 1.0, 25},
      {"MassketteModulabstandUnten", std::fabs(minY + 5000) / 1000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kette);
    edit = {};
    V().Werkzeuge().FloatEdit = &edit;
    Pick({Node(c.kette)});
    EXPECT_TRUE(edit.visible);
    EXPECT_NEAR(c.wert, edit.value.AsDouble(), 1e-9);
    EXPECT_EQ(c.maximum, edit.maximum);
    EXPECT_EQ(0.0, edit.minimum);
    EXPECT_EQ(2, edit.decimals);
    // Shown, never written back.
    EXPECT_EQ(QuickEdit::ModulAbstand, edit.exit);
  }
  // A pick of a dead area, then one that hits nothing: the edit closes, the index is gone.
  Pick({Tagged(kGruppeToteBereiche, kTagToterBereich).at(0)});
  EXPECT_FALSE(edit.visible);
  EXPECT_EQ(0, V().ToterBereichIndex);
  Pick({});
  EXPECT_EQ(-1, V().ToterBereichIndex);
}

TEST_F(Lumora, AModulePickReportsNoDeletedFlagAndNoSelectionChange) {
  V().Redraw();
  int selectionChanged = 0;
  std::vector<bool> flags;
  V().OnSelectionChanged = [&](void*) { ++selectionChanged; };
  V().OnDeleteSelectedModul = [&](const TIntegerList&, bool deleted) { flags.push_back(deleted); };
  const auto panels = Tagged(kGruppePanels, kTagPanel);
  Pick({panels.at(1)});  // the deleted module
  ASSERT_EQ(1u, flags.size());
  EXPECT_FALSE(flags[0]);
  EXPECT_EQ(1, V().Selection.Count());
  EXPECT_EQ(0, selectionChanged);
}

TEST_F(Lumora, RoofWindowHintWritesItsSizeWithoutDecimals) {
  const platform::LocaleSettings alt = platform::SetCurrentLocale(platform::GermanLocale());
  p.ToterBereich(AufDach(1000, -500), {2200, -500 - 800 * p.cosA, 0}, kToterBereichDachfenster);
  V().UpdateView(-1);
  V().OnViewMouseMove(nullptr, 0, Pixel(AufDach(1600, -800)).X, Pixel(AufDach(1600, -800)).Y);
  EXPECT_TRUE(Host().HintShown());
  EXPECT_EQ(Host().Hint(), "Hindernis: Dachfenster (Breite: 1200 mm / Höhe: 800 mm)");
  platform::SetCurrentLocale(alt);
}

TEST_F(Lumora, PlacingADeadAreaKeepsTheModules) {
  V().UpdateView(-1);
  V().Interaction().ZoomAll();
  V().View().TakeViewMatrix();
  int geaendert = 0;
  V().OnPVFeldChanged = [&](void*) { ++geaendert; };
  V().Werkzeuge().ToteBereiche.StartInsert(0.8, 1.2, kToterBereichSchornstein, 30);
  const cad::TScreenPoint s = Pixel(AufDach(2000, -1000));
  V().OnViewClick(nullptr, static_cast<std::int32_t>(cad::TMouseButton::Left), 0, s.X, s.Y);
  ASSERT_EQ(1, statics::GetToteBereiche(p.plan)->Count());
  EXPECT_EQ(1, geaendert);
  EXPECT_EQ(6, statics::CountChildItems(p.Reihen()));
}

}  // namespace
}  // namespace planner::planning::testing
