// The roof view headless: the camera after a redraw, the zooms, the groups
// with their tags and switches, modules, rails and holders.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "cad/core/CADFace.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "planner/core/views/ViewGeometry.h"
#include "planner/core/views/tests/ViewFixture.h"
#include "platform/Locale.h"
#include "statics/model/HausDachpunkte.h"

namespace planner::planning::testing {
namespace {

class RoofView : public DachAnsichtTest {};

// A module 1000 mm wide and 1650 mm long: every turn of its extents shows.
constexpr double kBreite = 1000;
constexpr double kLaenge = 1650;

// Length of a vector.
double Norm(const TPoint3D& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

// What a zoom or turn changes: the view matrix, the camera's place and its scene scale.
struct Kamera {
  cad::TCADMatrix matrix;
  cad::TVector4f position;
  float scale;
  explicit Kamera(cad::TCAD_View& view)
      : matrix(view.GetViewMatrix()), position(view.Camera().Position()), scale(view.Camera().SceneScale()) {}
  bool Gleich(const Kamera& o, double tolerance = 1e-9) const {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (std::fabs(matrix.M[i][j] - o.matrix.M[i][j]) > tolerance) return false;
    return std::fabs(position.X - o.position.X) <= tolerance && std::fabs(position.Y - o.position.Y) <= tolerance &&
           std::fabs(position.Z - o.position.Z) <= tolerance && std::fabs(scale - o.scale) <= tolerance;
  }
};

TEST_F(RoofView, RedrawShowsThePlannedFaceSquareOn) {
  // The face corners (lower left, lower right, upper left) by roof form.
  struct Case {
    int form;
    double eave, gable;
    int ll, lr, ul;
  };
  const Case cases[] = {
      {1, 30, 45, 0, 1, 3}, {2, 25, 45, 3, 2, 4}, {3, 30, 45, 0, 1, 3},
      {4, 35, 50, 0, 1, 3},
      // The hip end face rises with the gable pitch, not the eave pitch.
      {5, 30, 45, 4, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TestProjekt projekt(Dach{c.form, c.eave});
    statics::SetGiebelwinkel(projekt.haus, c.gable);
    cad::RecordingGl recording;
    TDachAnsicht view(projekt.haus, projekt.plan, std::make_unique<views::HeadlessViewHost>(recording, 400, 300),
                      nullptr);
    view.Redraw();
    const cad::TCADMatrix m = view.View().GetViewMatrix();
    const std::array<TPoint3D, 10> ecken = statics::DachEckpunkte(projekt.haus);
    auto at = [&](int i) { return cad::MatrixTransformPoint(m, view.ScalePoint(ecken[static_cast<std::size_t>(i)])); };
    const TPoint3D n = cad::CrossProduct(cad::SubPoint3D(at(c.lr), at(c.ll)), cad::SubPoint3D(at(c.ul), at(c.ll)));
    // Seen square on, the face's normal points along the line of sight.
    EXPECT_NEAR(1.0, std::fabs(n.Z) / Norm(n), 1e-7);
  }
}

// A host whose viewer cannot be sized: the redraw fails after its drawing steps.
class FailingHost : public views::HeadlessViewHost {
 public:
  using HeadlessViewHost::HeadlessViewHost;
  void AdjustViewerSize() override { throw std::runtime_error("viewer gone"); }
};

TEST_F(RoofView, AFailedRedrawStillEndsTheUpdateAndShowsTheFaceSquareOn) {
  cad::RecordingGl recording;
  TDachAnsicht view(p.haus, p.plan, std::make_unique<FailingHost>(recording, 400, 300), nullptr);
  view.RotateCamera(2, 25);  // anything but the plan view
  view.Document().Snap().Picked().Add(1);
  EXPECT_THROW(view.Redraw(), std::runtime_error);
  // The viewer paints again, nothing stays picked, and the face is seen square on.
  EXPECT_FALSE(view.View().PaintLock());
  EXPECT_EQ(0, view.Document().Snap().Picked().Count());
  const cad::TCADMatrix m = view.View().GetViewMatrix();
  const std::array<TPoint3D, 10> ecken = statics::DachEckpunkte(p.haus);
  auto at = [&](int i) { return cad::MatrixTransformPoint(m, view.ScalePoint(ecken[static_cast<std::size_t>(i)])); };
  const TPoint3D n = cad::CrossProduct(cad::SubPoint3D(at(1), at(0)), cad::SubPoint3D(at(3), at(0)));
  EXPECT_NEAR(1.0, std::fabs(n.Z) / Norm(n), 1e-7);
}

TEST_F(RoofView, ZoomDachNeedsTheRoofStructure) {
  struct Case {
    int unterkonstruktion;
    bool zoomt;
  };
  for (const Case c : {Case{1, false}, Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(c.unterkonstruktion);
    TestProjekt projekt;
    statics::SetUnterkonstruktion(projekt.haus, c.unterkonstruktion);
    statics::SetSparrenhoehe(projekt.haus, 160);
    cad::RecordingGl recording;
    TDachAnsicht view(projekt.haus, projekt.plan, std::make_unique<views::HeadlessViewHost>(recording, 400, 300),
                      nullptr);
    view.Redraw();
    const Kamera before(view.View());
    const TPixelRect rect = view.ZoomDach();
    EXPECT_EQ(c.zoomt, !Kamera(view.View()).Gleich(before));
    if (!c.zoomt) {
      EXPECT_EQ(TPixelRect{}, rect);
      // The special zoom button then fits everything, as the zoom-all button does.
      view.ZoomDachkanten();
      cad::RecordingGl recording2;
      TDachAnsicht twin(projekt.haus, projekt.plan, std::make_unique<views::HeadlessViewHost>(recording2, 400, 300),
                        nullptr);
      twin.Redraw();
      twin.Interaction().ZoomAll();
      EXPECT_TRUE(Kamera(view.View()).Gleich(Kamera(twin.View()), 1e-6));
    } else {
      // The rectangle of the front face measured before the zoom: left of right, above bottom.
      EXPECT_LT(rect.Left, rect.Right);
      EXPECT_LT(rect.Top, rect.Bottom);
    }
  }
}

TEST_F(RoofView, ModulesLieFiftyMillimetresAboveTheFaceWithTheirWidthAlongTheEave) {
  // House 12 m x 10 m x 6 m, eave pitch 30°, gable pitch 45°: the gable roof's front face
  // (Z = 6000 + tan 30° × Y) and the hip end face (rising from Y = -6000, Z = 3113.25, at 45°).
  const double traufe = 6000 - 5000 * std::tan(Rad(30));
  struct Case {
    int form;
    int ausrichtung;
    double wm, lm;  // along the eave, down the slope
    double neigung;  // of the face
    TPoint3D p1;
  };
  const Case cases[] = {
      {3, 0, kBreite, kLaenge, 30, {-4000, -1000, 6000 - 1000 * std::tan(Rad(30))}},
      {3, 1, kLaenge, kBreite, 30, {-4000, -1000, 6000 - 1000 * std::tan(Rad(30))}},
      {5, 0, kBreite, kLaenge, 45, {-1000, -4000, traufe + 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form * 10 + c.ausrichtung);
    TestProjekt projekt(Dach{c.form, 30});
    statics::SetGiebelwinkel(projekt.haus, 45);
    projekt.Modultyp(kLaenge, kBreite, c.ausrichtung);
    statics::SetModulausrichtung(projekt.plan, c.ausrichtung);
    TUniversalList* reihe = statics::AddModulStrang(*projekt.Reihen());
    const TPoint3D p1 = c.p1;
    const double co = std::cos(Rad(c.neigung)), si = std::sin(Rad(c.neigung));
    statics::TModulKoords::AddModulKoord(*reihe, p1, {p1.X + c.wm, p1.Y - c.lm * co, p1.Z - c.lm * si});
    cad::RecordingGl recording;
    // The page's library holds the module picture; the view works on its own copy.
    cad::TGLMaterialLibrary library;
    library.AddTextureMaterial("TexModul", cad::TGLBitmap32{1, 1, {0, 0, 255, 255}});
    TDachAnsicht view(projekt.haus, projekt.plan, std::make_unique<views::HeadlessViewHost>(recording, 400, 300),
                      &library);
    view.Redraw();
    ASSERT_EQ(1u, Tagged(view.Document(), kGruppePanels, kTagPanel).size());
    const cad::TUniversalCADObject* panel = Tagged(view.Document(), kGruppePanels, kTagPanel)[0];
    EXPECT_EQ(statics::GetModulKoord(reihe, 0), panel->Link);
    const auto entities = EntitiesOf(panel);
    ASSERT_EQ(2u, entities.size());
    auto* frame = dynamic_cast<cad::TSolid_*>(entities[1]);
    ASSERT_NE(nullptr, frame);
    // The frame lies in the plane of the face normal n = (0, -sin a, cos a) of the face pitch a,
    // whose object axes are x = (1, 0, 0) along the eave and y = (0, cos a, sin a) up the slope:
    // at n · P1 + 50, the module 50 mm above the face.
    const double s = view.ScaleFactor;
    const TPoint3D base{p1.X, p1.Y - 50 * si, p1.Z + 50 * co};
    const double ox = base.X, oy = co * base.Y + si * base.Z, oz = std::trunc(-si * p1.Y + co * p1.Z + 50);
    auto scaled = [&](double x, double y) {
      return TPoint3D{views::TruncMm(x) / s, views::TruncMm(y) / s, oz / s};
    };
    ExpectPoint(scaled(ox, oy), frame->GetCorner1(), 1e-6);
    ExpectPoint(scaled(ox, oy - c.lm), frame->GetCorner2(), 1e-6);
    ExpectPoint(scaled(ox + c.wm, oy - c.lm), frame->GetCorner3(), 1e-6);
    ExpectPoint(scaled(ox + c.wm, oy), frame->GetCorner4(), 1e-6);
    EXPECT_EQ("TexModul", entities[0]->TextureName());
    // The module picture repeats less on wider modules.
    const cad::TGLLibMaterial* material = view.View().MaterialLibrary()->LibMaterialByName("TexModul");
    ASSERT_NE(nullptr, material);
    const float skalierung = static_cast<float>(0.5 - 0.0001 * c.wm);
    EXPECT_FLOAT_EQ(skalierung, material->TextureScale().X);
    EXPECT_FLOAT_EQ(skalierung, material->TextureScale().Y);
    EXPECT_FLOAT_EQ(skalierung, material->TextureScale().Z);
  }
}

// The gable roof's front face with two fields: field 0 two rows of six modules from X = -4000,
// field 1 one row of two modules from X = 2500, all with their top at Y = -1000.
class RoofViewWithModules : public DachAnsichtTest {
 protected:
  void SetUp() override {
    p.Modultyp(kLaenge, kBreite, 0);
    Reihe(-4000, -1000, 6, kBreite, kLaenge, 0, {false, true});
    Reihe(-4000, -1000 - kLaenge * p.cosA, 6, kBreite, kLaenge, 0);
    Reihe(2500, -1000, 2, kBreite, kLaenge, 1);
  }
  // A viewer pixel over the middle of a module, after a redraw fitted to the viewer.
  std::pair<int, int> PixelOfModul(std::int32_t nummer) {
    const cad::TUniversalCADObject* panel = Tagged(kGruppePanels, kTagPanel).at(static_cast<std::size_t>(nummer));
    const TPoint3D p1 = statics::GetKoordP1(panel->Link), p2 = statics::GetKoordP2(panel->Link);
    const TPoint3D mitte = V().ScalePoint({(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, (p1.Z + p2.Z) / 2});
    const cad::TCADMatrix m = V().View().ViewMatrix();
    const cad::TScreenPoint screen = V().View().WorldToScreen(mitte, &m);
    return {screen.X, screen.Y};
  }
  void DrawFitted() {
    V().UpdateView(-1);
    V().Interaction().ZoomAll();
    V().View().TakeViewMatrix();
  }
  bool PicksAModul(std::pair<int, int> pixel) {
    TIntegerList ids;
    V().Interaction().PickObjectsAt(pixel.first, pixel.second, &ids);
    for (std::int32_t i = 0; i < ids.Count(); ++i)
      if (const cad::TUniversalCADObject* node = Doc().FindObjectById(ids.GetItem(i)))
        if (node->Tag == kTagPanel) return true;
    return false;
  }
};

TEST_F(RoofViewWithModules, EveryModuleIsAPanelInRowOrderDeletedOnesTransparent) {
  V().Redraw();
  const auto panels = Tagged(kGruppePanels, kTagPanel);
  ASSERT_EQ(14u, panels.size());
  // Only panels in the group: a panel's index is its module number.
  EXPECT_EQ(14u, ChildrenOf(kGruppePanels).size());
  EXPECT_EQ(p.ModulIn(1, 0), panels[6]->Link);
  EXPECT_EQ(p.ModulIn(2, 1), panels[13]->Link);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    SCOPED_TRACE(i);
    const auto entities = EntitiesOf(panels[i]);
    if (i == 1) {
      // The deleted module: its face alone, see-through, so that it can be picked and restored.
      ASSERT_EQ(1u, entities.size());
      EXPECT_EQ("TexModulTransparent", entities[0]->TextureName());
    } else {
      ASSERT_EQ(2u, entities.size());
      EXPECT_EQ("TexModul", entities[0]->TextureName());
    }
  }
  EXPECT_TRUE(Node(kGruppePanels)->Pickable);
}

TEST_F(RoofViewWithModules, ShowPanelsHidesModulesAndChainsAndNothingIsPicked) {
  DrawFitted();
  const auto pixel = PixelOfModul(3);
  EXPECT_TRUE(PicksAModul(pixel));
  // A deleted module too, so that it can be restored.
  EXPECT_TRUE(PicksAModul(PixelOfModul(1)));
  EXPECT_TRUE(Node(kGruppeModulMassketten)->Visible());
  V().ShowPanels(false);
  EXPECT_FALSE(Node(kGruppePanels)->Visible());
  EXPECT_FALSE(Node(kGruppePanels)->Pickable);
  EXPECT_FALSE(Node(kGruppeModulMassketten)->Visible());
  EXPECT_FALSE(PicksAModul(pixel));
  // The chains alone.
  V().ShowPanels(true);
  V().ShowModulMassketten(false);
  EXPECT_TRUE(Node(kGruppePanels)->Visible());
  EXPECT_FALSE(Node(kGruppeModulMassketten)->Visible());
  EXPECT_TRUE(PicksAModul(pixel));
}

TEST_F(RoofViewWithModules, SwitchesFindOrMakeTheirGroups) {
  using Switch = void (TDachAnsicht::*)(bool);
  const std::pair<Switch, const char*> switches[] = {
      {&TDachAnsicht::ShowDachbereiche, kGruppeDachbereiche}, {&TDachAnsicht::ShowModulMassketten, kGruppeModulMassketten},
      {&TDachAnsicht::ShowHakenList, kGruppeHakenList},       {&TDachAnsicht::ShowPavrockList, kGruppePavrockList},
      {&TDachAnsicht::ShowHalterList, kGruppeHalterList},     {&TDachAnsicht::ShowPanels, kGruppePanels},
      {&TDachAnsicht::ShowRails, kGruppeRails},               {&TDachAnsicht::ShowXRails, kGruppeXRails},
  };
  // Before anything was drawn each switch makes its empty group; after a redraw it finds the drawn one.
  for (const bool drawn : {false, true}) {
    if (drawn) V().Redraw();
    for (const auto& [show, name] : switches) {
      SCOPED_TRACE(name);
      (V().*show)(false);
      ASSERT_NE(nullptr, Node(name));
      EXPECT_FALSE(Node(name)->Visible());
      (V().*show)(true);
      EXPECT_TRUE(Node(name)->Visible());
    }
  }
  EXPECT_EQ(14u, Tagged(kGruppePanels, kTagPanel).size());
}

TEST_F(RoofViewWithModules, HooksPavrocksAndRoofAreasNeverAppear) {
  // Whatever the plan holds and its switches say.
  statics::SetProperty5011(p.plan, true);
  statics::SetProperty5023(p.plan, true);
  SetProperty5008(p.plan, true);
  TUniversalObject* strang = statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-4000, -1200), AufDach(2000, -1200));
  ASSERT_NE(nullptr, strang);
  statics::THakenKoords::AddHakenKoord(*statics::GetHakenKoords(strang), AufDach(-3000, -1200));
  TUniversalList bereiche;
  bereiche.Add(nullptr, 1, "Bereich");
  statics::SetBereiche(p.plan, &bereiche);
  V().Redraw();
  V().ShowHakenList(true);
  V().ShowPavrockList(true);
  V().ShowDachbereiche(true);
  for (const char* name : {kGruppeHakenList, kGruppePavrockList, kGruppeDachbereiche}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(0, CountEntities(Node(name)));
  }
}

TEST_F(RoofViewWithModules, RailsCrossRailsAndHoldersOnePerItem) {
  TUniversalObject* schienen = statics::GetSchienen(p.plan);
  ASSERT_NE(nullptr, schienen);
  TUniversalObject* a = statics::AddStrang(schienen, AufDach(-4000, -1300), AufDach(2000, -1300));
  statics::AddStrang(schienen, AufDach(-4000, -2300), AufDach(2000, -2300));  // no holders
  statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(a), AufDach(-3000, -1300));
  statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(a), AufDach(-2000, -1300));
  statics::TModuleEndClampKoords::AddEndClampKoord(*statics::GetEndClampKoords(a), AufDach(-4000, -1300), 0);
  statics::TModuleEndClampKoords::AddEndClampKoord(*statics::GetEndClampKoords(a), AufDach(2000, -1300), 3);
  statics::AddStrang(statics::GetKreuzschienen(p.plan), AufDach(-3500, -900), AufDach(-3500, -3000));
  V().Redraw();
  EXPECT_EQ(2u, Tagged(kGruppeRails, kTagRail).size());
  EXPECT_EQ(1u, Tagged(kGruppeXRails, kTagXRail).size());
  // Rails and holders are never picked in this view.
  EXPECT_FALSE(Node(kGruppeRails)->Pickable);
  EXPECT_FALSE(Node(kGruppeHalterList)->Pickable);
  const auto halter = Tagged(kGruppeHalterList, kTagHalter);
  ASSERT_EQ(2u, halter.size());
  EXPECT_EQ("Halter", halter[0]->Name);
  EXPECT_EQ("EndHalter", halter[1]->Name);
  // Two middle holders of one shape; end holders of kinds 0 and 3 each add their own.
  const std::int32_t mitte = CountEntities(halter[0]);
  EXPECT_GT(mitte, 0);
  EXPECT_EQ(0, mitte % 2);
  EXPECT_GT(CountEntities(halter[1]), 0);

  // Without a module type no panels, the rest as before.
  TestProjekt leer;
  statics::AddStrang(statics::GetSchienen(leer.plan), AufDach(-4000, -1300), AufDach(2000, -1300));
  cad::RecordingGl recording;
  TDachAnsicht view(leer.haus, leer.plan, std::make_unique<views::HeadlessViewHost>(recording, 400, 300), nullptr);
  view.Redraw();
  EXPECT_TRUE(Tagged(view.Document(), kGruppePanels, kTagPanel).empty());
  EXPECT_EQ(1u, Tagged(view.Document(), kGruppeRails, kTagRail).size());
}

TEST_F(RoofViewWithModules, ChainsMeasureAllModulesOrTheFieldOfTheLastSelectedModule) {
  views::testing::LocaleGuard german(platform::GermanLocale());
  // The front face runs from X -6000 to 6000 and 5773.5 mm up the slope from the eave (Y -5000)
  // to the ridge (Y 0); c = cos 30°. Upper distance (0 - -1000) / c; lower distance
  // (top - rows × 1650 × c + 5000) / c; width = face - upper - lower. Chain texts round to four
  // significant digits first, then to two decimals: 1.1547 m shows as 1,16 m.
  struct Case {
    std::vector<std::int32_t> auswahl;
    const char* links;
    const char* rechts;
    const char* oben;
    const char* unten;
    const char* laenge;
    const char* breite;
  };
  const Case cases[] = {
      {{}, "2,00 m", "1,50 m", "1,16 m", "1,32 m", "8,50 m", "3,30 m"},
      {{3}, "2,00 m", "4,00 m", "1,16 m", "1,32 m", "6,00 m", "3,30 m"},
      // The last selected module decides: one of the second field.
      {{3, 12}, "8,50 m", "1,50 m", "1,16 m", "2,97 m", "2,00 m", "1,65 m"},
      {{13}, "8,50 m", "1,50 m", "1,16 m", "2,97 m", "2,00 m", "1,65 m"},
      // A number beyond the modules: all of them.
      {{99}, "2,00 m", "1,50 m", "1,16 m", "1,32 m", "8,50 m", "3,30 m"},
  };
  V().Redraw();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.auswahl));
    V().Selection.Clear();
    for (std::int32_t n : c.auswahl) V().Selection.Add(n);
    V().DrawModulMassketten();
    EXPECT_EQ(c.links, ValueText("MassketteModulabstandLinks"));
    EXPECT_EQ(c.rechts, ValueText("MassketteModulabstandRechts"));
    EXPECT_EQ(c.oben, ValueText("MassketteModulabstandOben"));
    EXPECT_EQ(c.unten, ValueText("MassketteModulabstandUnten"));
    EXPECT_EQ(c.laenge, ValueText("MassketteModulFeldlaenge"));
    EXPECT_EQ(c.breite, ValueText("MassketteModulFeldbreite"));
  }
  std::vector<std::pair<std::string, std::int32_t>> chains;
  for (const auto& child : ChildrenOf(kGruppeModulMassketten))
    if (child.first.back() != '_') chains.push_back(child);
  const std::vector<std::pair<std::string, std::int32_t>> expected = {
      {"MassketteModulabstandLinks", 25}, {"MassketteModulabstandRechts", 26}, {"MassketteModulabstandOben", 27},
      {"MassketteModulabstandUnten", 28}, {"MassketteModulFeldlaenge", 35},   {"MassketteModulFeldbreite", 36}};
  EXPECT_EQ(expected, chains);
  EXPECT_TRUE(Node(kGruppeModulMassketten)->Pickable);
}

TEST_F(RoofViewWithModules, ImperialChainsShowFeetAndInchesWithoutUnit) {
  views::testing::LocaleGuard german(platform::GermanLocale());
  V().FEinheitensystem = 1;
  V().Redraw();
  EXPECT_EQ("6' 6,74'' ", ValueText("MassketteModulabstandLinks"));  // 2 m = 6.5617 ft
  EXPECT_EQ("27' 10,65'' ", ValueText("MassketteModulFeldlaenge"));  // 8.5 m = 27.887 ft
}

TEST_F(DachAnsichtTest, ModulesBeyondTheUpperEdgeStillMeasureAPositiveDistance) {
  views::testing::LocaleGuard german(platform::GermanLocale());
  p.Modultyp(kLaenge, kBreite, 0);
  // The row's top lies 500 mm beyond the ridge (Y 0): 500 / cos 30° = 577 mm up the slope.
  Reihe(-1000, 500, 2, kBreite, kLaenge, 0);
  V().Redraw();
  EXPECT_EQ("0,58 m", ValueText("MassketteModulabstandOben"));
}

TEST_F(DachAnsichtTest, NoChainsWithoutModules) {
  // Module fields and empty rows alone give nothing to measure.
  p.Modultyp(kLaenge, kBreite, 0);
  p.Feld(-4000, -1000, 6000, 3300);
  statics::AddModulStrang(*p.Reihen());
  V().Redraw();
  EXPECT_EQ(0, CountEntities(Node(kGruppeModulMassketten)));
}

}  // namespace
}  // namespace planner::planning::testing
