// Pixel membership of even-odd polygon regions.

#include <gtest/gtest.h>

#include "cad/geom/ScreenRegion.h"

namespace cad {
namespace {

TEST(ScreenRegion, RectangleCoversItsPixelsLeftAndTopEdgesIncluded) {
  const std::vector<TScreenPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    TScreenPoint p;
    bool inside;
  } cases[] = {{{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}, {{5, 5}, true}};
  for (const Case& c : cases) EXPECT_EQ(c.inside, PixelInPolygon(c.p, square)) << c.p.X << "," << c.p.Y;
}

TEST(ScreenRegion, EvenOddLeavesTheOverlapOfASelfCrossingOutlineOut) {
  // A pentagram drawn in one stroke: its centre is crossed twice, so it is out;
  // the tips are in.
  const std::vector<TScreenPoint> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  EXPECT_FALSE(PixelInPolygon({50, 50}, star));
  EXPECT_TRUE(PixelInPolygon({50, 10}, star));
  EXPECT_TRUE(PixelInPolygon({10, 37}, star));
  EXPECT_FALSE(PixelInPolygon({50, 95}, star));
}

TEST(ScreenRegion, FewerThanThreeCornersCoverNothing) {
  EXPECT_FALSE(PixelInPolygon({0, 0}, {}));
  EXPECT_FALSE(PixelInPolygon({0, 0}, {{0, 0}, {5, 5}}));
  EXPECT_FALSE(PixelInPolygon({1, 1}, {{0, 0}, {0, 0}, {0, 0}}));
}

}  // namespace
}  // namespace cad
