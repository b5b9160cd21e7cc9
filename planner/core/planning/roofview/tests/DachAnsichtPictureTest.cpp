// The roof view drawn offscreen (EGL on Mesa's surfaceless platform) and
// probed: the planned face seen square on, modules on it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/core/UniCADObject.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "statics/model/KonstruktionsGeometrie.h"

namespace planner::planning::testing {
namespace {

class RoofViewPicture : public DachAnsichtTest {
 protected:
  RoofViewPicture() : DachAnsichtTest(Dach{.Unterkonstruktion = 1}) {}
  void TearDown() override {
    view.reset();
    harness.reset();
  }
  void Open() {
    try {
      harness = std::make_unique<cad::OffscreenGl>(400, 300);
    } catch (const cad::EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    view = std::make_unique<TDachAnsicht>(p.haus, p.plan,
                                          std::make_unique<views::HeadlessViewHost>(harness->Gl(), 400, 300), nullptr);
  }
  // The viewer pixel of a roof point (mm).
  std::pair<int, int> PixelOf(const TPoint3D& mm) {
    const cad::TCADMatrix m = view->View().GetViewMatrix();
    const cad::TScreenPoint s = view->View().WorldToScreen(view->ScalePoint(mm), &m);
    return {s.X, s.Y};
  }

  std::vector<cad::TRgba8> Bild() {
    std::vector<cad::TRgba8> pixels;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) pixels.push_back(harness->Pixel(x, y));
    return pixels;
  }
  // A field of 5 x 3 modules laid out with rails and holders by the engine's steps.
  void PlaneFeld() {
    p.Modultyp(1650, 1000, 0);
    statics::SetSchienenabstand(p.plan, 600);
    p.Feld(-3000, -500, 5 * 1000 + 4 * 19 + 50, 3 * 1650 + 2 * 19, 6000 - 500 * std::tan(Rad(30)));
    Plane();
  }
  void Plane() {
    TEngineKonstruktionsSchritte schritte;
    TPlanungsKette(schritte, p.Dienste()).PlaneModulfelder(p.plan, p.haus, statics::kLiniePendix);
  }

  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<TDachAnsicht> view;
};

TEST_F(RoofViewPicture, ARedrawAfterOneModuleChangedShowsWhatANewViewShows) {
  ASSERT_NO_FATAL_FAILURE(Open());
  PlaneFeld();
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  const std::vector<cad::TRgba8> vorher = Bild();
  // The page hid the modules; then the middle module of the second row is deleted and the plan re-planned.
  view->ShowPanels(false);
  TUniversalObject* modul = p.ModulIn(1, p.Reihe(1)->Count() / 2);
  statics::SetProperty5066(modul, true);
  Plane();
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/roof-view-one-module.png");
  const std::vector<cad::TRgba8> nachher = Bild();
  // Each module's entity group links its module, in the plan's order: a pick names the module by its place.
  const std::vector<cad::TUniversalCADObject*> panels = Tagged(view->Document(), kGruppePanels, kTagPanel);
  std::vector<TUniversalObject*> module;
  for (std::int32_t r = 0; r < p.AnzahlReihen(); ++r)
    for (std::int32_t i = 0; i < p.Reihe(r)->Count(); ++i) module.push_back(p.ModulIn(r, i));
  ASSERT_EQ(module.size(), panels.size());
  for (std::size_t i = 0; i < module.size(); ++i) EXPECT_EQ(module[i], panels[i]->Link) << i;
  const std::int32_t entities = CountEntities(view->Document().CurrentModel());

  view = std::make_unique<TDachAnsicht>(p.haus, p.plan,
                                        std::make_unique<views::HeadlessViewHost>(harness->Gl(), 400, 300), nullptr);
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  EXPECT_EQ(CountEntities(view->Document().CurrentModel()), entities);
  const std::vector<cad::TRgba8> neu = Bild();
  std::int32_t anders = 0;
  for (std::size_t i = 0; i < neu.size(); ++i) anders += neu[i] == nachher[i] ? 0 : 1;
  EXPECT_EQ(0, anders) << "pixels that differ from a new view's";
  EXPECT_NE(vorher, nachher) << "the deleted module shows";
}

TEST_F(RoofViewPicture, TheFaceSquareOnWithItsModules) {
  ASSERT_NO_FATAL_FAILURE(Open());
  p.Modultyp(1650, 1000, 0);
  // Two rows of four modules, the field's upper left corner at (-2000, -1500).
  for (int r = 0; r < 2; ++r) Reihe(-2000, -1500 - r * 1650 * p.cosA, 4, 1000, 1650, 0);
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/roof-view.png");

  const cad::TRgba8 white{255, 255, 255, 255};
  for (auto [x, y] : {std::pair{1, 1}, {398, 1}, {1, 298}, {398, 298}})
    EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;
  // Seen square on, the face is a rectangle on screen: its eave and ridge run level.
  const auto ll = PixelOf(AufDach(-6000, -5000)), lr = PixelOf(AufDach(6000, -5000));
  const auto ul = PixelOf(AufDach(-6000, 0)), ur = PixelOf(AufDach(6000, 0));
  EXPECT_NEAR(ll.second, lr.second, 1);
  EXPECT_NEAR(ul.second, ur.second, 1);
  EXPECT_NEAR(ll.first, ul.first, 1);
  // The grey roof (colour 252) beside the field, a module (green face, colour 3) inside it.
  const auto roof = PixelOf(AufDach(-4500, -2500));
  const cad::TRgba8 grey = harness->Pixel(roof.first, roof.second);
  EXPECT_NEAR(grey.R, grey.G, 12) << int(grey.R) << " " << int(grey.G) << " " << int(grey.B);
  EXPECT_NEAR(grey.G, grey.B, 12);
  EXPECT_NE(white, grey);
  for (int k = 0; k < 4; ++k) {
    const auto mitte = PixelOf(AufDach(-2000 + 500 + k * 1000, -1500 - 825 * p.cosA));
    const cad::TRgba8 modul = harness->Pixel(mitte.first, mitte.second);
    EXPECT_GT(modul.G, modul.R + 40) << k << ": " << int(modul.R) << " " << int(modul.G) << " " << int(modul.B);
    EXPECT_GT(modul.G, modul.B + 40) << k;
  }
}

TEST_F(RoofViewPicture, TheMarkingRectangleFollowsTheCursorWhilePlacing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The page has appended a field 3000 mm long and 2000 mm deep at the origin.
  statics::SetProperty5005(GetModulfeldEcken(AddModulfeld(p.plan)), {3000, -2000, 0});
  view->Redraw();
  view->Interaction().ZoomAll();
  view->View().TakeViewMatrix();
  view->StartPlaceModulfeld();
  const auto cursor = PixelOf(AufDach(-3000, -1000));
  view->OnViewMouseMove(nullptr, 0, cursor.first, cursor.second);
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR"))
    harness->WritePng(std::string(dir) + "/roof-view-placing.png");
  // The rectangle (colour 30, orange) hangs from the cursor to the right and down the slope.
  const auto inside = PixelOf(AufDach(-3000 + 1500, -1000 - 1000));
  const cad::TRgba8 mark = harness->Pixel(inside.first, inside.second);
  EXPECT_GT(mark.R, mark.G + 40) << int(mark.R) << " " << int(mark.G) << " " << int(mark.B);
  EXPECT_GT(mark.G, mark.B + 40) << int(mark.G) << " " << int(mark.B);
  // Left of the cursor and above it the roof stays grey.
  for (const TPoint3D& aussen : {AufDach(-3500, -2000), AufDach(-1500, -500)}) {
    const auto pixel = PixelOf(aussen);
    const cad::TRgba8 grey = harness->Pixel(pixel.first, pixel.second);
    EXPECT_NEAR(grey.R, grey.B, 12) << int(grey.R) << " " << int(grey.G) << " " << int(grey.B);
  }
}

}  // namespace
}  // namespace planner::planning::testing
