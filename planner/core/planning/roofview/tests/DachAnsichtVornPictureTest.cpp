// The Vorn roof view drawn offscreen and probed: module boxes with their
// top on the face, a rail bar across bare roof; close up, the module pictures
// whole, the colours of the boxes, bars and suction protections, and the bars
// and protections left when the modules are hidden.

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
#include "statics/model/PlanungsParameter_Const.h"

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
  void Oeffne(int breite, int hoehe) {
    try {
      harness = std::make_unique<cad::OffscreenGl>(breite, hoehe);
    } catch (const cad::EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    view = std::make_unique<TDachAnsichtVorn>(
        p.haus, p.plan, std::make_unique<views::HeadlessViewHost>(harness->Gl(), breite, hoehe), nullptr);
  }
  cad::TRgba8 Farbe(const TPoint3D& mm) {
    const auto [x, y] = PixelOf(mm);
    return harness->Pixel(x, y);
  }
  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<TDachAnsichtVorn> view;
};

std::string Text(const cad::TRgba8& c) {
  return std::to_string(c.R) + " " + std::to_string(c.G) + " " + std::to_string(c.B);
}
bool Grau(const cad::TRgba8& c) { return std::abs(c.R - c.G) < 8 && std::abs(c.G - c.B) < 8; }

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

// Zoomed in, the whole module picture shows above its box: lifted only 1 mm,
// the box top covered it in bands, since the depth buffer of the perspective
// view does not resolve 1 mm at the camera's distance.
TEST_F(VornPicture, CloseUpShowsPicturesBoxesBarsAndProtectionsInTheirColours) {
  Oeffne(800, 600);
  TModulListe::SetHeight(p.Modultyp(1650, 1000, 0), 40);
  // Two rows of two modules from (-2000, -1500) down to Y = -1500 - 3300 cos 30 = -4358.
  for (int r = 0; r < 2; ++r) Reihe(-2000, -1500 - r * 1650 * p.cosA, 2, 1000, 1650, 0);
  // A rail below the field; beside it a plate 1 m down the slope (code 3).
  statics::AddStrang(statics::GetSchienen(p.plan), AufDach(-2500, -4700), AufDach(500, -4700));
  p.plan->SetShortSmallInt(3, statics::plan::kBefestigungssystem);
  statics::AddMittenSogsicherung(statics::GetMittenSogsicherung(p.plan), AufDach(-2300, -2000), AufDach(-2300, -2866));
  view->Redraw();
  TIntegerList ids;
  for (auto* g : Tagged(view->Document(), kGruppePanels, kTagPanel)) ids.Add(g->Id());
  for (auto* g : Tagged(view->Document(), kGruppeRails, kTagRail)) ids.Add(g->Id());
  for (auto* g : Tagged(view->Document(), kGruppeSogMitte, kTagSuckedProtectionMiddle)) ids.Add(g->Id());
  view->Interaction().ZoomToObjects(ids, false);
  ASSERT_TRUE(view->View().Paint());
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/vorn-close-up.png");

  // The pictures (colour 3 without a module picture) all over, 40 mm inside each module.
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k)
      for (double t = 60; t < 1600; t += 100) {
        const cad::TRgba8 bild = Farbe(AufDach(-1500 + k * 1000, -1500 - (r * 1650 + t) * p.cosA));
        EXPECT_GT(bild.G, bild.R + 100) << r << " " << k << " " << t << ": " << Text(bild);
      }
  // Between the pictures of the two rows the box top: colour 253, a light grey, not the roof's.
  const TPoint3D fuge = AufDach(-1500, -1500 - 1650 * p.cosA);
  const cad::TRgba8 grau = Farbe(AufDach(-1000, -5300)), kasten = Farbe(fuge);
  EXPECT_TRUE(Grau(kasten)) << Text(kasten);
  EXPECT_GT(kasten.R, 150) << Text(kasten);
  EXPECT_FALSE(kasten == grau) << Text(kasten);
  for (bool module : {true, false}) {
    SCOPED_TRACE(module ? "modules shown" : "modules hidden");
    if (!module) {
      view->ShowPanels(false);
      ASSERT_TRUE(view->View().Paint());
      if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR"))
        harness->WritePng(std::string(dir) + "/vorn-close-up-hidden.png");
      EXPECT_EQ(grau, Farbe(fuge)) << "the roof where the box was";
    }
    // The bar's 105 mm side, colour 155, a dull blue.
    const cad::TRgba8 bar = Farbe(AufDach(-1000, -4700 + 52));
    EXPECT_GT(bar.B, bar.G + 15) << Text(bar);
    EXPECT_GT(bar.G, bar.R + 15) << Text(bar);
    // The plate, colour 6, magenta.
    const cad::TRgba8 sog = Farbe(AufDach(-2300, -2400));
    EXPECT_GT(sog.R, sog.G + 80) << Text(sog);
    EXPECT_GT(sog.B, sog.G + 80) << Text(sog);
  }
}

}  // namespace
}  // namespace planner::planning::testing
