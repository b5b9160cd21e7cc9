// The house preview drawn offscreen (EGL on Mesa's surfaceless platform) and
// probed: white corners, the roof's colour in the middle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

// Renders the house preview into a 400 by 300 offscreen GL surface and checks single pixels of the
// picture. Open creates the surface first and then the view on its GL, Paint updates, zooms and
// renders, and TearDown takes the two apart in the opposite order. The test paints the same view
// twice and changes only the substructure of the house between the passes.
class PreviewPicture : public ::testing::Test {
 protected:
  void Open() {
    // FAIL returns from Open alone, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop
    // before using a null view.
    try {
      harness = std::make_unique<cad::OffscreenGl>(400, 300);
    } catch (const cad::EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    testing::FillHouse(haus);
    auto host = std::make_unique<HeadlessViewHost>(harness->Gl(), 400, 300);
    view = std::make_unique<THausAnsicht>(haus, std::move(host), nullptr);
  }
  void TearDown() override {
    // The view's host was built on the harness's Gl, so the view goes while that still exists.
    view.reset();
    harness.reset();
  }
  void Paint(const char* file) {
    view->UpdateView(-1);
    view->ZoomAll();
    ASSERT_TRUE(view->View().Paint());
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + file);
  }

  TProjectData project;
  TUniversalObject* haus = project.GetHausparameter();
  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<THausAnsicht> view;
};

TEST_F(PreviewPicture, WhiteCornersAndTheRoofColourInTheMiddle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  struct Case {
    int substructure;
    const char* file;
  };
  for (const Case& c : {Case{1, "house-preview-252.png"}, Case{2, "house-preview-21.png"}}) {
    statics::SetUnterkonstruktion(haus, c.substructure);
    ASSERT_NO_FATAL_FAILURE(Paint(c.file));
    const cad::TRgba8 white{255, 255, 255, 255};
    // The probes sit one pixel inside the edges: 398 = 400 - 2 and 298 = 300 - 2.
    for (auto [x, y] : {std::pair{1, 1}, {398, 1}, {1, 298}, {398, 298}})
      EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;
    const cad::TRgba8 middle = harness->Pixel(200, 150);
    EXPECT_NE(white, middle);
    // Lighting shifts the brightness, so the channels are compared with each other and not with
    // the nominal colour.
    if (c.substructure == 2) {
      // Colour 21 (255, 159, 128) lit: red above green above blue.
      EXPECT_GT(middle.R, middle.G + 20) << int(middle.R) << " " << int(middle.G) << " " << int(middle.B);
      EXPECT_GT(middle.G, middle.B) << int(middle.G) << " " << int(middle.B);
    } else {
      // Colour 252 (152, 152, 152) lit: a grey.
      EXPECT_NEAR(middle.R, middle.G, 12) << int(middle.R) << " " << int(middle.G) << " " << int(middle.B);
      EXPECT_NEAR(middle.G, middle.B, 12);
    }
  }
}

}  // namespace
}  // namespace planner::views
