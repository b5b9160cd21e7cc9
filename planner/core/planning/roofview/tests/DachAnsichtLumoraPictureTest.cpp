// The Lumora roof view drawn offscreen and probed: modules flat on the face,
// the rails of the plan nowhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "statics/model/PlanungsListen.h"

namespace planner::planning::testing {
namespace {

class LumoraPicture : public DachAnsichtTest {
 protected:
  LumoraPicture() : DachAnsichtTest(Dach{.Unterkonstruktion = 1}) {}
  void TearDown() override {
    view.reset();
    harness.reset();
  }
  std::pair<int, int> PixelOf(const TPoint3D& mm) {
    const cad::TCADMatrix m = view->View().GetViewMatrix();
    const cad::TScreenPoint s = view->View().WorldToScreen(view->ScalePoint(mm), &m);
    return {s.X, s.Y};
  }
  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<TDachAnsichtLumora> view;
};

TEST_F(LumoraPicture, ModulesOnTheFaceAndNoRails) {
  try {
    harness = std::make_unique<cad::OffscreenGl>(400, 300);
  } catch (const cad::EOffscreenGlError& e) {
    FAIL() << e.what();
  }
  view = std::make_unique<TDachAnsichtLumora>(p.haus, p.plan,
                                              std::make_unique<views::HeadlessViewHost>(harness->Gl(), 400, 300), nullptr);
  p.Modultyp(1650, 1000, 0);
  for (int r = 0; r < 2; ++r) Reihe(-2000, -1500 - r * 1650 * p.cosA, 4, 1000, 1650, 0);
  // A rail strand of the plan across bare roof below the field: never drawn in this view.
  statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-5000, -4500), AufDach(5000, -4500));
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/lumora-view.png");

  const auto roof = PixelOf(AufDach(-4500, -2500));
  const cad::TRgba8 grey = harness->Pixel(roof.first, roof.second);
  EXPECT_NEAR(grey.R, grey.G, 12);
  EXPECT_NEAR(grey.G, grey.B, 12);
  // Where the rail would run the roof shows, as beside the field.
  for (double x : {-4000.0, 0.0, 4000.0}) {
    const auto rail = PixelOf(AufDach(x, -4500));
    EXPECT_EQ(grey, harness->Pixel(rail.first, rail.second)) << x;
  }
  for (int k = 0; k < 4; ++k) {
    const auto mitte = PixelOf(AufDach(-2000 + 500 + k * 1000, -1500 - 825 * p.cosA));
    const cad::TRgba8 modul = harness->Pixel(mitte.first, mitte.second);
    EXPECT_GT(modul.G, modul.R + 40) << k << ": " << int(modul.R) << " " << int(modul.G) << " " << int(modul.B);
    EXPECT_GT(modul.G, modul.B + 40) << k;
  }
}

}  // namespace
}  // namespace planner::planning::testing
