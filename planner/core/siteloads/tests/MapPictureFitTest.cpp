// Fitting a zone map into its view: the fitted size and the Lanczos-3
// resampler that brings the map to it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "planner/core/siteloads/MapPictureFit.h"

namespace planner {
namespace {

TEST(FitPictureSize, FillsTheControlInOneDirectionAndKeepsTheAspectRatio) {
  const struct {
    int bw, bh, cw, ch;
    PictureSize fitted;
  } cases[] = {
      {1000, 500, 600, 600, {600, 300}},   // wide map: the width fills
      {500, 1000, 600, 600, {300, 600}},   // tall map: the height fills
      {1000, 500, 800, 400, {800, 400}},   // same ratio: the whole control
      {300, 100, 100, 100, {100, 33}},     // 100 / 3 = 33.3 truncates
      {100, 300, 100, 100, {33, 100}},     // 100 × (1/3) = 33.3 truncates
      {1182, 1566, 700, 500, {377, 500}},  // 500 × 0.7548 = 377.4
      {2, 1, 1, 100, {1, 0}},              // a sliver truncates to no height
      {0, 500, 600, 600, {0, 0}},          // no picture
      {1000, 0, 600, 600, {0, 0}},
      {1000, 500, 600, 0, {0, 0}},         // a control not laid out yet
      {1000, 500, -5, 600, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bw << "x" << c.bh << " into " << c.cw << "x" << c.ch);
    const PictureSize got = FitPictureSize(c.bw, c.bh, c.cw, c.ch);
    EXPECT_EQ(got.width, c.fitted.width);
    EXPECT_EQ(got.height, c.fitted.height);
  }
}

uint32_t Grey(int v) { return 0xFF000000u | static_cast<uint32_t>(v) * 0x010101u; }
int Channel(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 0xFF); }

TEST(ResampleLanczos3, KeepsAFlatColourAndTheSameSizeExactly) {
  // Weights are normalised: a flat colour stays that colour at any scale, and
  // at the same size the kernel is 1 at the pixel and 0 at its neighbours.
  std::vector<uint32_t> flat(37 * 23, 0xFF336699u);
  for (const auto& [w, h] : {std::pair{10, 7}, std::pair{37, 23}, std::pair{80, 51}, std::pair{1, 1}}) {
    const std::vector<uint32_t> out = ResampleLanczos3(flat.data(), 37, 23, 37, w, h);
    ASSERT_EQ(out.size(), static_cast<size_t>(w * h));
    for (uint32_t p : out) ASSERT_EQ(p, 0xFF336699u) << w << "x" << h;
  }
  std::vector<uint32_t> noise(16 * 9);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = Grey(static_cast<int>((i * 97) % 256));
  EXPECT_EQ(ResampleLanczos3(noise.data(), 16, 9, 16, 16, 9), noise);
}

TEST(ResampleLanczos3, HalvingAStripedPictureAveragesTheStripes) {
  // One-pixel black and white columns halved: each target pixel covers one
  // black and one white column, so the result is mid grey everywhere (a plain
  // stretch would keep every other column and give all black or all white).
  const int w = 64, h = 8;
  std::vector<uint32_t> stripes(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) stripes[static_cast<size_t>(y * w + x)] = Grey(x % 2 ? 255 : 0);
  const std::vector<uint32_t> out = ResampleLanczos3(stripes.data(), w, h, w, w / 2, h);
  for (int x = 4; x < w / 2 - 4; ++x) EXPECT_NEAR(Channel(out[static_cast<size_t>(x)], 0), 128, 2) << x;
}

TEST(ResampleLanczos3, KeepsAnEdgeInPlaceAndHonoursTheRowStride) {
  // Left half dark, right half light, in a buffer with 3 spare pixels per row.
  const int w = 40, h = 20, stride = 43;
  std::vector<uint32_t> picture(static_cast<size_t>(stride * h), 0xFFFF0000u);  // spare pixels red
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture[static_cast<size_t>(y * stride + x)] = Grey(x < w / 2 ? 20 : 220);
  const std::vector<uint32_t> out = ResampleLanczos3(picture.data(), w, h, stride, 20, 10);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(Channel(out[static_cast<size_t>(y * 20 + 2)], 1), 20);   // far left
    EXPECT_EQ(Channel(out[static_cast<size_t>(y * 20 + 17)], 1), 220);  // far right
    EXPECT_LT(Channel(out[static_cast<size_t>(y * 20 + 8)], 1), 30);
    EXPECT_GT(Channel(out[static_cast<size_t>(y * 20 + 11)], 1), 210);
    // The spare red pixels of the rows never leak in: red and green agree.
    EXPECT_EQ(Channel(out[static_cast<size_t>(y * 20 + 19)], 2), Channel(out[static_cast<size_t>(y * 20 + 19)], 1));
  }
}

TEST(ResampleLanczos3, EmptyInputOrTargetGivesNothing) {
  const uint32_t pixel = 0xFFFFFFFFu;
  EXPECT_TRUE(ResampleLanczos3(nullptr, 1, 1, 1, 5, 5).empty());
  EXPECT_TRUE(ResampleLanczos3(&pixel, 0, 1, 1, 5, 5).empty());
  EXPECT_TRUE(ResampleLanczos3(&pixel, 1, 1, 1, 0, 5).empty());
  EXPECT_EQ(ResampleLanczos3(&pixel, 1, 1, 1, 3, 2), std::vector<uint32_t>(6, pixel));
}

}  // namespace
}  // namespace planner
