/*
 * Checks the colour table against known entries, then the pool built from it. The pool tests
 * follow use counts: GetColor adds a user, ReleaseColor removes one, and a colour leaves the pool
 * when its last user goes and it carries a release mark.
 */
#include <gtest/gtest.h>

#include "cad/scene/ACADColors.h"

namespace cad {
namespace {

// Red is in the lowest byte: (255, 128, 0) gives 0x0080FF.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

TEST(ColorTable, RuleExamplesAndExceptions) {
  struct Case {
    int index;
    std::uint32_t r, g, b;
  };
  const Case cases[] = {
      {0, 255, 255, 255}, {1, 255, 0, 0},    {5, 0, 0, 255},     {7, 0, 0, 0},       {8, 128, 128, 128},
      {9, 192, 192, 192}, {10, 255, 0, 0},   {11, 255, 128, 128}, {12, 166, 0, 0},   {21, 255, 159, 128},
      {249, 38, 19, 24},  {24, 153, 51, 0},  {82, 30, 166, 0},   {94, 0, 144, 0},   {242, 159, 0, 41},
      {250, 84, 84, 84},  {255, 255, 255, 255}, {256, 255, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Rgb(c.r, c.g, c.b), AcadColorTable()[static_cast<std::size_t>(c.index)]);
  }
}

// googletest builds a new fixture for each test, so counts and added colours do not carry over.
struct Pool : ::testing::Test {
  TZorCADColors pool;
  void SetUp() override { pool.FillColorTable(); }
};

TEST_F(Pool, OutsideIndicesGiveTheDefaultColour) {
  ASSERT_EQ(257, pool.Count());
  // Valid indices run from 0 to 256, so 257 is the first one past the end.
  for (int index : {-1, -5, 257}) {
    SCOPED_TRACE(index);
    const int before = pool.DefaultColor()->RefCount();
    TZorCADColor* c = pool.GetColor(index);
    EXPECT_EQ(pool.DefaultColor(), c);
    // The default colour is counted like any other, so callers can release whatever GetColor gave
    // them.
    EXPECT_EQ(before + 1, c->RefCount());
  }
  const TZorCADColor* d = pool.DefaultColor();
  EXPECT_EQ((TVector4f{0.2f, 0.2f, 0.2f, 1}), d->Front().Ambient().Vector());
  EXPECT_EQ((TVector4f{0, 0, 0, 1}), d->Front().Emission().Vector());
}

TEST_F(Pool, EmissionOfBothFaces) {
  TZorCADColor* black = pool.GetColor(7);
  EXPECT_EQ((TVector4f{0, 0, 0, 1}), black->Front().Emission().Vector());
  EXPECT_EQ((TVector4f{0, 0, 0, 1}), black->Back().Emission().Vector());
  TZorCADColor* red = pool.GetColor(1);
  EXPECT_EQ((TVector4f{1, 0, 0, 1}), red->Front().Emission().Vector());
  EXPECT_EQ((TVector4f{1, 0, 0, 1}), red->Back().Emission().Vector());
}

TEST_F(Pool, ReleaseKeepsTableColoursAndFreesMarkedOnes) {
  TZorCADColor* seven = pool.Item(7);
  pool.ReleaseColor(seven);  // count 0 stays 0, release mark 0 keeps it
  EXPECT_EQ(0, seven->RefCount());
  EXPECT_EQ(seven, pool.Item(7));

  // Appended after the 257 table colours, so this is index 257 and the next one 258.
  const int marked = pool.AddColor(0x123456, 1);
  const int behind = pool.AddColor(0x654321, 0);
  TZorCADColor* behindColor = pool.Item(behind);
  TZorCADColor* m = pool.GetColor(marked);
  TZorCADColor* again = pool.GetColor(marked);
  EXPECT_EQ(m, again);
  pool.ReleaseColor(m);
  EXPECT_EQ(m, pool.Item(marked));  // one user left
  pool.ReleaseColor(m);
  // 259 colours less the freed one. From here on m and again point to a destroyed object, so the
  // checks use the index instead.
  EXPECT_EQ(258, pool.Count());
  EXPECT_EQ(behindColor, pool.Item(marked));  // moved down by one
}

}  // namespace
}  // namespace cad
