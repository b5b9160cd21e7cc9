// FormatACTextLines with the installed Liberation Sans ("Arial") measured at
// 50 pixels: H advances 36 px and rises 35 px, g advances 28 px, rises 27 px
// and falls 11 px (the font's units 1479, 1409; 1139, 1099, -425 of 2048,
// rounded outward). With a text height of 50 a pixel is one drawing unit.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cad/core/GLZorTextParser.h"

namespace cad {
namespace {

constexpr float kLow = -2147483647.0f;
constexpr float kHigh = 2147483647.0f;

struct Box {
  std::array<float, 3> max{kLow, kLow, kLow};
  std::array<float, 3> min{kHigh, kHigh, kHigh};
};

class TextMeasure : public ::testing::Test {
 protected:
  TFontManager fonts;
  Box Measure(const std::string& text, TGLTextHorzAdjust horz, TGLTextVertAdjust vert, double height,
              double angle = 0.0, double xScale = 1.0) {
    TGLTextAdjust adjust;
    adjust.SetHorz(horz);
    adjust.SetVert(vert);
    Box box;
    FormatACTextLines(box.max, box.min, &adjust, height, angle, xScale, 0, 0, 1.0, text, &fonts);
    return box;
  }
};

void ExpectBox(const Box& box, float minX, float minY, float maxX, float maxY, const char* what) {
  EXPECT_NEAR(minX, box.min[0], 1e-4) << what;
  EXPECT_NEAR(minY, box.min[1], 1e-4) << what;
  EXPECT_NEAR(maxX, box.max[0], 1e-4) << what;
  EXPECT_NEAR(maxY, box.max[1], 1e-4) << what;
  EXPECT_EQ(0.0f, box.max[2]) << what;
}

TEST_F(TextMeasure, BoxesAlignByTheAdjustment) {
  // One line "Hg": width 36 + 28 = 64, ascent 35, descent -11, height 46.
  ExpectBox(Measure("Hg", haLeft, vaTop, 50), 0, -46, 64, 0, "top left");
  ExpectBox(Measure("Hg", haCenter, vaCenter, 50), -32, -23, 32, 23, "centre");
  ExpectBox(Measure("Hg", haRight, vaBottom, 50), -64, 0, 0, 46, "bottom right");
  ExpectBox(Measure("Hg", haAligned, vaBaseLine, 50), 0, 0, 64, 46, "aligned, baseline");
  // Height 10: every pixel is a fifth of a unit.
  ExpectBox(Measure("Hg", haLeft, vaTop, 10), 0, -9.2f, 12.8f, 0, "height 10");
}

TEST_F(TextMeasure, LinesAddFiveThirdsOfTheFirstAscentAndTheLastDescent) {
  // "H" over "g": width 36; 35 + 35 x 5/3 + 11.
  const float h = 35.0f + 35.0f * 5.0f / 3.0f + 11.0f;
  ExpectBox(Measure("H\\Pg", haRight, vaBottom, 50), -36, 0, 0, h, "two lines");
  // Each run keeps its own height: the second line is half as high.
  ExpectBox(Measure("H\\P\\H25;g", haLeft, vaBottom, 50), 0, 0, 36, 35.0f + 35.0f * 5.0f / 3.0f + 5.5f, "heights");
}

TEST_F(TextMeasure, ScaleThenTurnAndAccumulate) {
  ExpectBox(Measure("H", haLeft, vaTop, 50, 0.0, 2.0), 0, -35, 72, 0, "stretched");
  // A quarter turn counter-clockwise: (x, y) -> (-y, x).
  ExpectBox(Measure("H", haLeft, vaTop, 50, M_PI / 2), 0, 0, 35, 36, "turned");
  TGLTextAdjust adjust;
  Box box;
  box.max = {100, 100, 100};
  box.min = {-100, -100, -100};
  FormatACTextLines(box.max, box.min, &adjust, 50, 0, 1, 0, 0, 1, "H", &fonts);
  EXPECT_EQ(100.0f, box.max[0]);
  EXPECT_EQ(-100.0f, box.min[1]);
  EXPECT_EQ(0.0f, box.max[2] - 100.0f);
}

TEST_F(TextMeasure, NothingWithoutAdjustmentAndNoCrashOnOddHeights) {
  Box box;
  FormatACTextLines(box.max, box.min, nullptr, 50, 0, 1, 0, 0, 1, "H", &fonts);
  EXPECT_EQ(kLow, box.max[0]);
  for (const char* text : {"\\H0;H", "\\H-10;H", "\\fNo Such Font;H", "", "\\P\\P"}) {
    const Box b = Measure(text, haCenter, vaCenter, 50);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(std::isnan(b.max[static_cast<std::size_t>(i)])) << text;
      EXPECT_FALSE(std::isnan(b.min[static_cast<std::size_t>(i)])) << text;
    }
  }
}

}  // namespace
}  // namespace cad
