// The roof view drawn offscreen (EGL on Mesa's surfaceless platform) and
// probed: the planned face seen square on, modules on it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"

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

  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<TDachAnsicht> view;
};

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
