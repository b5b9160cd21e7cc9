// The Vorn roof view drawn offscreen and probed: module boxes with their
// top on the face, a rail bar across bare roof.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/planning/roofview/tests/DachAnsichtFixture.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsListen.h"

namespace planner::planning::testing {
namespace {

class VornPicture : public DachAnsichtTest {
 protected:
  VornPicture() : DachAnsichtTest(Dach{.Unterkonstruktion = 1}) {}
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
  std::unique_ptr<TDachAnsichtVorn> view;
};

TEST_F(VornPicture, ModuleTopsOnTheFaceAndARailBarAcrossTheRoof) {
  try {
    harness = std::make_unique<cad::OffscreenGl>(400, 300);
  } catch (const cad::EOffscreenGlError& e) {
    FAIL() << e.what();
  }
  view = std::make_unique<TDachAnsichtVorn>(p.haus, p.plan,
                                            std::make_unique<views::HeadlessViewHost>(harness->Gl(), 400, 300), nullptr);
  TModulListe::SetHeight(p.Modultyp(1650, 1000, 0), 40);
  for (int r = 0; r < 2; ++r) Reihe(-2000, -1500 - r * 1650 * p.cosA, 4, 1000, 1650, 0);
  // A rail across bare roof below the field, wide enough to cover whole pixels.
  statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-5000, -4500), AufDach(5000, -4500));
  view->Redraw();
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/vorn-view.png");

  const auto roof = PixelOf(AufDach(-4500, -2500));
  const cad::TRgba8 grey = harness->Pixel(roof.first, roof.second);
  // Without a module picture the top shows its own colour, green.
  for (int k = 0; k < 4; ++k) {
    const auto mitte = PixelOf(AufDach(-2000 + 500 + k * 1000, -1500 - 825 * p.cosA));
    const cad::TRgba8 modul = harness->Pixel(mitte.first, mitte.second);
    EXPECT_GT(modul.G, modul.R + 40) << k << ": " << int(modul.R) << " " << int(modul.G) << " " << int(modul.B);
    EXPECT_GT(modul.G, modul.B + 40) << k;
  }
  // The rail bar is drawn where the plan has it: not the roof's grey.
  int anders = 0;
  for (double x : {-4000.0, 0.0, 4000.0}) {
    for (double dy : {0.0, -40.0, 40.0}) {
      const auto rail = PixelOf(AufDach(x, -4500 + dy));
      if (!(grey == harness->Pixel(rail.first, rail.second))) {
        ++anders;
        break;
      }
    }
  }
  EXPECT_EQ(3, anders);
}

}  // namespace
}  // namespace planner::planning::testing
