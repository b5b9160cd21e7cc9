/*
 * Checks the view box type and the two functions that derive a zoom or scale from it. The box
 * helper feeds the tests, which compare against values worked out by hand. Zoom depends on the box
 * extents and the pixel area alone, while the fitting scale also takes a view matrix and a
 * projection callback. Both are expected to answer 1 for a box without extent.
 */
#include "cad/geom/CADConst.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TCAD_ViewDimensions Box(double minX, double maxX, double minY, double maxY, double minZ = 0, double maxZ = 0) {
  TCAD_ViewDimensions d;
  // SetBounds takes the three maxima before the three minima, the reverse of this helper's own
  // order.
  d.SetBounds(maxX, maxY, maxZ, minX, minY, minZ);
  return d;
}

TEST(ViewDimensions, BoundsAndCorners) {
  TCAD_ViewDimensions fresh;
  EXPECT_EQ(0.0L, fresh.X.Min);
  EXPECT_EQ(0.0L, fresh.Z.Max);
  const TCAD_ViewDimensions d = Box(-200, 200, -200, 200, -200, 200);
  EXPECT_EQ(-200.0L, d.Y.Min);
  EXPECT_EQ(200.0L, d.Y.Max);
  TPointList corners;
  ViewBoxCorners(d, corners);
  ASSERT_EQ(8u, corners.size());
  // X changes fastest and Z slowest, so the list runs from the all-minimum corner to the
  // all-maximum one.
  EXPECT_EQ((TPoint3D{-200, -200, -200}), corners.front());
  EXPECT_EQ((TPoint3D{200, -200, -200}), corners[1]);
  EXPECT_EQ((TPoint3D{200, 200, 200}), corners.back());
  TCAD_ViewDimensions copy;
  // The six distinct values would expose a swapped axis or a swapped minimum and maximum.
  copy.Assign(Box(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(6.0L, copy.Z.Max);
  EXPECT_EQ(3.0L, copy.Y.Min);
}

TEST(FitZoomPercent, ByHand) {
  struct Case {
    const char* name;
    TCAD_ViewDimensions box;
    int width, height;
    double zoom;
  };
  const Case cases[] = {
      {"no extent", TCAD_ViewDimensions{}, 800, 400, 1.0},
      // 800 < 400 * 400 / 200 is false, a = 2: 100 / (2 * 200).
      {"fits by height", Box(0, 400, 0, 200), 800, 400, 0.25},
      // 800 < 1000 * 400 / 200, a = 2: 100 / 1000.
      {"wider, landscape area", Box(0, 1000, 0, 200), 800, 400, 0.1},
      // 400 < 1000 * 800 / 200, a = 0.5: 100 / (2 * 1000).
      {"wider, portrait area", Box(0, 1000, 0, 200), 400, 800, 0.05},
      // a = 0.5, not wider: 100 / 400.
      {"taller, portrait area", Box(0, 200, 0, 400), 400, 800, 0.25},
      // No Y extent: the X extent alone, 100 / 400 in a landscape area.
      {"flat box", Box(0, 400, 5, 5), 800, 400, 0.25},
      {"flat box, portrait area", Box(0, 400, 5, 5), 400, 800, 0.125},
      {"no pixels", Box(0, 400, 0, 200), 0, 400, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.zoom, FitZoomPercent(c.box, c.width, c.height), 1e-15);
  }
}

TEST(FitScaleForView, ProjectedBox) {
  const TCADMatrix view = IdentityMatrix;
  // A projection of one drawing unit per pixel.
  const TProjectPoint unit = [](const TPoint3D& p, const TCADMatrix& m) {
    // The cast drops fractions, which costs nothing here because the box corners are whole
    // numbers.
    const TPoint3D t = MatrixTransformPoint(m, p);
    return TScreenPoint{static_cast<std::int32_t>(t.X), static_cast<std::int32_t>(t.Y)};
  };
  // 200 x 100 pixels in 800 x 600: min(4, 6) * 0.95.
  EXPECT_NEAR(3.8, FitScaleForView(Box(0, 200, 0, 100), 800, 600, view, unit), 1e-12);
  // Everything on one pixel: 0.95 * min(W, H).
  const TProjectPoint onePixel = [](const TPoint3D&, const TCADMatrix&) { return TScreenPoint{3, 4}; };
  // A projected size of zero counts as one pixel, so the smaller side of the area decides: 600 / 1
  // * 0.95.
  EXPECT_NEAR(0.95 * 600, FitScaleForView(Box(0, 200, 0, 100), 800, 600, view, onePixel), 1e-12);
  EXPECT_EQ(1.0, FitScaleForView(TCAD_ViewDimensions{}, 800, 600, view, unit));
}

}  // namespace
}  // namespace cad
