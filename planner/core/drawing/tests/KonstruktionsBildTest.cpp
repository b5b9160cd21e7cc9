// The technical drawing rendered offscreen (EGL on Mesa's surfaceless
// platform), as the report renders it, and probed: white paper, black lines,
// a red disc at the over-used rail end.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "cad/geom/CADUtilitiesGL.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "productstore/DBBaseRail_.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

// Builds a small roof model, draws it in a GL context of this pixel size and judges the result by
// reading pixels back. SetUp opens the context and fills house, configuration and zone; the test
// adds two rails and hands the context's GL to the view's host. Drawing, zooming and painting then
// run in that order, and the checks go from roof points through the view's own matrix to pixel
// positions.
constexpr int kWidth = 600, kHeight = 450;

class KonstruktionsBild : public ::testing::Test {
 protected:
  // The context comes first because FAIL() returns from SetUp at once: without GL the model stays
  // unfilled and GoogleTest skips the test body. TearDown still runs then, and resetting the empty
  // pointers does nothing.
  void SetUp() override {
    try {
      harness = std::make_unique<cad::OffscreenGl>(kWidth, kHeight);
    } catch (const cad::EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    testing::FillHouse(haus);
    statics::SetUnterkonstruktion(haus, 1);
    konf = konfigurationen.AddKonfiguration();
    statics::InitPlanungsListen(konf);
    statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, true);
    TUniversalObject* rail = TBaseRails::NewItem(articles);
    TBaseRails::SetStaticIy(rail, 20);
    statics::SetSchienenTyp(konf, rail);
    statics::SetAuslastungKragarmSchiene(konf, 1.5);
    TUniversalObject* bereiche = konf->ProvideChildren()->Add(nullptr, statics::plan::kKindBereiche, "Bereiche");
    TUniversalObject* zone = bereiche->ProvideChildren()->Add(nullptr, statics::lasten::kBereich, "Bereich");
    // The corners go round the square in outline order, 40 m along each side with the origin in
    // the middle. Only the first element names std::pair; the others take their type from it.
    for (const auto& [x, y] : {std::pair{-20000.0, -20000.0}, {20000.0, -20000.0}, {20000.0, 20000.0}, {-20000.0, 20000.0}})
      statics::AddPunkt(*zone->ProvideChildren(), x, y, 0);
  }
  // The view goes before the harness, because its host was built on the harness's GL.
  void TearDown() override {
    view.reset();
    harness.reset();
  }

  // Declared before haus, whose initialiser already calls project.
  TProjectData project;
  TUniversalObject* haus = project.GetHausparameter();
  statics::TKonfigurationen konfigurationen;
  TUniversalObject* konf = nullptr;
  TBaseRails articles;
  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<TKonstruktionsAnsichtNeu> view;
};

TEST_F(KonstruktionsBild, BlackLinesOnWhiteAndARedDiscAtTheOverUsedEnd) {
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  // Two rails up the slope; the right one's upper end hangs out 1 m and is over-used.
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(haus, corners);
  TPoint3D c0;
  corners.GetPoint(0, c0);
  // Maps x across the roof and m millimetres up the slope from corner 0 to a 3D point; x is
  // absolute, not counted from the corner. up(3000, 3800) lies about 3291 above the corner in Y
  // and 1900 in Z.
  auto up = [&](double x, double m) { return TPoint3D{x, c0.Y + m * c, c0.Z + m * s}; };
  statics::AddStrang(statics::GetSchienen(konf), up(-3000, 800), up(-3000, 3800));
  TUniversalObject* right = statics::AddStrang(statics::GetSchienen(konf), up(3000, 800), up(3000, 3800));
  statics::SetUeberstandEnde(right, 1000);

  // Host and harness share one size, which the conversion to pixel positions further down relies
  // on.
  auto host = std::make_unique<HeadlessViewHost>(harness->Gl(), kWidth, kHeight);
  view = std::make_unique<TKonstruktionsAnsichtNeu>(haus, nullptr, &konfigurationen, std::move(host), nullptr, false, 0);
  // A fixed answer replaces a calculation: a cantilever above 0.5 gives 2.0, anything else 0.0, so
  // the result hangs on the overhang alone.
  view->KragarmAuslastung = [](const TUniversalObject*, const TUniversalObject*, double, double kragarm) {
    return kragarm > 0.5 ? 2.0 : 0.0;
  };
  view->UpdateView(-1);
  view->Interaction().ZoomAll();
  ASSERT_TRUE(view->View().Paint());
  // Written before the pixel checks, so a run that fails them still leaves its picture.
  if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/technical-drawing.png");

  const cad::TRgba8 white{255, 255, 255, 255};
  for (auto [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}})
    EXPECT_EQ(white, harness->Pixel(x, y)) << x << "," << y;

  int black = 0, red = 0;
  const std::vector<std::uint8_t> rgba = harness->ReadRgba();
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
    // Black needs red below 90 and red needs it above 180, so no pixel counts twice; a mid grey of
    // 128 counts as neither.
    if (r < 90 && g < 90 && b < 90) ++black;
    if (r > 180 && g < 90 && b < 90) ++red;
  }
  EXPECT_GT(black, 200);  // rails, roof edge and chains
  EXPECT_GT(red, 20);     // one filled disc

  // The disc's centre on screen: the end in drawing units through the view.
  const TPoint3D end = view->ScalePoint(up(3000, 3800));
  const TPoint3D world = cad::MatrixTransformPoint(view->View().GetViewMatrix(), end);
  const cad::TAffineVector screen = view->View().Buffer().WorldToScreen(
      cad::TAffineVector{static_cast<float>(world.X), static_cast<float>(world.Y), static_cast<float>(world.Z)});
  // The two calls count rows from opposite edges, hence the flip: a screen Y of 100 becomes pixel
  // row 349.
  const int x = static_cast<int>(std::lround(screen.X)), y = kHeight - 1 - static_cast<int>(std::lround(screen.Y));
  const cad::TRgba8 centre = harness->Pixel(x, y);
  EXPECT_GT(centre.R, 180) << x << "," << y;
  EXPECT_LT(centre.G, 90) << x << "," << y;
  EXPECT_LT(centre.B, 90) << x << "," << y;
  // The sound start of the same rail shows no disc.
  const TPoint3D start = cad::MatrixTransformPoint(view->View().GetViewMatrix(), view->ScalePoint(up(3000, 800)));
  const cad::TAffineVector s2 = view->View().Buffer().WorldToScreen(
      cad::TAffineVector{static_cast<float>(start.X), static_cast<float>(start.Y), static_cast<float>(start.Z)});
  const cad::TRgba8 calm = harness->Pixel(static_cast<int>(std::lround(s2.X)), kHeight - 1 - static_cast<int>(std::lround(s2.Y)));
  // Asks only for "not red", since the rail's own black line may cover this pixel.
  EXPECT_FALSE(calm.R > 180 && calm.G < 90 && calm.B < 90);
}

}  // namespace
}  // namespace planner::views
