// Drawings as report pictures: the render scale, the crop to the content,
// the quarter turn, and a real document rendered offscreen (EGL surfaceless).
#include "planner/core/report/ReportDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"

namespace planner::report {
namespace {

constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kBlack = 0xff000000u;

ReportImage Blank(int32_t w, int32_t h) { return ReportImage{w, h, std::vector<uint32_t>(size_t(w) * h, kWhite)}; }
uint32_t& At(ReportImage& image, int32_t x, int32_t y) { return image.pixels[size_t(y) * image.width + x]; }
uint32_t At(const ReportImage& image, int32_t x, int32_t y) { return image.pixels[size_t(y) * image.width + x]; }

TEST(DrawingScale, ThreeTimesScreenResolutionWithinFiftyMillionBytes) {
  struct Case {
    int32_t w, h;
    double factor;
    double bytes;      // the bitmap at that factor
    double nextBytes;  // at one step higher (above the bound), 0 at 3.0
  };
  for (const Case& c : {Case{300, 400, 3.0, 3'240'000, 0}, Case{2000, 2800, 1.5, 37'800'000, 51'450'000},
                        Case{4000, 5000, 0.75, 33'750'000, 60'000'000}, Case{20000, 20000, 0.75, 675'000'000, 0}}) {
    const double f = DrawingScaleFactor(c.w, c.h);
    EXPECT_DOUBLE_EQ(c.factor, f) << c.w << " x " << c.h;
    EXPECT_DOUBLE_EQ(c.bytes, (c.h * f) * (c.w * f) * 3);
    if (c.nextBytes > 0) {
      const double up = f + 0.25;
      EXPECT_DOUBLE_EQ(c.nextBytes, (c.h * up) * (c.w * up) * 3);
      EXPECT_GT(c.nextBytes, kMaxDrawingBytes);
    }
  }
  // Millimetres of the layout in screen pixels (96 per inch).
  const ImagePixels house = ImagePixelsOfMm(149.225, 96.044);
  EXPECT_EQ(564, house.width);
  EXPECT_EQ(363, house.height);
}

TEST(DrawingCrop, KeepsTheNonWhiteContentOrTheWholeBitmap) {
  // A drawing touching one pixel column (x = 4, rows 1 to 3).
  ReportImage column = Blank(10, 6);
  for (int y = 1; y <= 3; ++y) At(column, 4, y) = kBlack;
  EXPECT_EQ((ContentRect{4, 1, 4, 3}), FindContentRect(column));
  const ReportImage one = CropToContent(column);
  EXPECT_EQ(1, one.width);
  EXPECT_EQ(3, one.height);
  EXPECT_EQ(std::vector<uint32_t>(3, kBlack), one.pixels);

  // All white: the rectangle stays (w - 1, h - 1, 0, 0) and the bitmap keeps its size.
  const ReportImage white = Blank(10, 6);
  EXPECT_EQ((ContentRect{9, 5, 0, 0}), FindContentRect(white));
  EXPECT_TRUE(FindContentRect(white).IsEmpty());
  EXPECT_EQ(white, CropToContent(white));

  // White is all three colours at 255 whatever the alpha; near-white counts as content.
  ReportImage corners = Blank(5, 4);
  At(corners, 0, 0) = 0x00ffffffu;
  At(corners, 4, 3) = 0xfffffffeu;
  At(corners, 1, 2) = 0xfffeffffu;
  EXPECT_EQ((ContentRect{1, 2, 4, 3}), FindContentRect(corners));
}

TEST(DrawingTurn, WideContentIntoATallImageTurnsCounterClockwise) {
  // 3 x 2 with distinct pixels: (x, y) must land at (y, W - 1 - x).
  ReportImage wide{3, 2, {}};
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) wide.pixels.push_back(kBlack | uint32_t(10 * y + x));
  const ReportImage turned = TurnCounterClockwise(wide);
  ASSERT_EQ(2, turned.width);
  ASSERT_EQ(3, turned.height);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(At(wide, x, y), At(turned, y, 3 - 1 - x)) << x << "," << y;
  EXPECT_EQ(At(wide, 0, 0), At(turned, 0, 2));  // top-left to bottom-left
  EXPECT_EQ(At(wide, 2, 0), At(turned, 0, 0));  // top-right to top-left

  struct Case {
    ImagePixels image;
    int32_t contentW, contentH;
    bool turns;
  };
  for (const Case& c : {Case{{300, 400}, 3, 2, true}, Case{{300, 400}, 2, 3, false}, Case{{400, 300}, 3, 2, false},
                        Case{{300, 400}, 3, 3, false}, Case{{400, 400}, 3, 2, false}}) {
    ReportImage content{c.contentW, c.contentH, std::vector<uint32_t>(size_t(c.contentW) * c.contentH, kBlack)};
    const ReportImage fitted = FitDrawingToImage(content, c.image);
    EXPECT_EQ(c.turns ? c.contentH : c.contentW, fitted.width) << c.image.width << "x" << c.image.height;
    EXPECT_EQ(c.turns ? c.contentW : c.contentH, fitted.height);
  }
}

TEST(DrawingMargin, AtLeastTheAskedPaperStaysWhiteAroundTheContent) {
  struct Case {
    int32_t w, h;        // black content, edge to edge
    ImagePixels image;   // screen pixels, 96 per inch
  };
  const double marginMm = 2.5;
  for (const Case& c : {Case{300, 900, {643, 754}}, Case{900, 300, {643, 754}}, Case{640, 750, {643, 754}},
                        Case{1, 1, {100, 100}}, Case{2000, 10, {622, 624}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const ReportImage content{c.w, c.h, std::vector<uint32_t>(size_t(c.w) * c.h, kBlack)};
    const ReportImage framed = WithWhiteMargin(content, c.image, marginMm);
    // The content whole, in the middle, inside a white border of equal width.
    const int32_t border = (framed.width - c.w) / 2;
    ASSERT_EQ(c.w + 2 * border, framed.width);
    ASSERT_EQ(c.h + 2 * border, framed.height);
    EXPECT_EQ((ContentRect{border, border, border + c.w - 1, border + c.h - 1}), FindContentRect(framed));
    // Scaled into the image with its aspect kept, the border prints at least
    // the margin wide, and not much wider.
    const double mmPerPixel = std::min(double(c.image.width) / framed.width, double(c.image.height) / framed.height) *
                              25.4 / 96.0;
    EXPECT_GE(border * mmPerPixel, marginMm - 1e-9);
    EXPECT_LT((border - 1) * mmPerPixel, marginMm);
  }
  // An image too small for two margins keeps the picture as it is.
  const ReportImage dot{1, 1, {kBlack}};
  EXPECT_EQ(dot, WithWhiteMargin(dot, {15, 100}, marginMm));
}

// A document shown in a view, rendered for a report image through a context of its own.
class DrawingRender : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      harness = std::make_unique<cad::OffscreenGl>(200, 100);
    } catch (const cad::EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    view = std::make_unique<cad::TCAD_View>(harness->Gl(), 200, 100);
    doc = std::make_unique<cad::TCAD_Document>();
    link = std::make_unique<cad::TCAD_Interaction>(*doc, *view);
    view->SetVisibleZoomButtons(0);
    doc->Reset(true);
  }
  void TearDown() override {
    link.reset();
    doc.reset();
    view.reset();
    harness.reset();
  }
  void AddLine(const cad::TPoint3D& a, const cad::TPoint3D& b, uint8_t width) {
    doc->CurrentColor = 7;
    cad::TLine_* line = doc->CurrentEntityGroup()->Entities()->AddLine(width, false, 1.0, cad::ZAxis3D, 0.0, a, b);
    line->SetLighting(false);
  }

  std::unique_ptr<cad::OffscreenGl> harness;
  std::unique_ptr<cad::TCAD_View> view;
  std::unique_ptr<cad::TCAD_Document> doc;
  std::unique_ptr<cad::TCAD_Interaction> link;
};

TEST_F(DrawingRender, AnEmptyDrawingKeepsTheScaledSize) {
  int prepared = 0;
  const ReportImage picture = RenderCadToImage(*doc, {300, 400}, [&] { ++prepared; });
  EXPECT_EQ(1, prepared);
  EXPECT_EQ(900, picture.width);
  EXPECT_EQ(1200, picture.height);
  EXPECT_TRUE(FindContentRect(picture).IsEmpty());
  EXPECT_TRUE(RenderCadToImage(*doc, {0, 400}).IsNull());
}

TEST_F(DrawingRender, AOneColumnDrawingIsOnePixelWide) {
  AddLine({0, -40, 0}, {0, 40, 0}, 1);
  AddLine({0, 40, 0}, {0, 50, 0}, 1);
  const ReportImage picture = RenderCadToImage(*doc, {200, 100});
  EXPECT_EQ(1, picture.width);
  EXPECT_GT(picture.height, 200);  // most of the 300 px framebuffer height
  for (uint32_t pixel : picture.pixels) EXPECT_EQ(0xff000000u, pixel & 0xff000000u);
  const ContentRect r = FindContentRect(picture);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.right);
}

TEST_F(DrawingRender, AWideDrawingGoesTurnedIntoATallImage) {
  // A long horizontal line with a short tick up at its right end.
  AddLine({-100, 0, 0}, {100, 0, 0}, 3);
  AddLine({100, 0, 0}, {100, 20, 0}, 3);
  const ReportImage tall = RenderCadToImage(*doc, {100, 200});
  const ReportImage wide = RenderCadToImage(*doc, {200, 100});
  ASSERT_GT(wide.width, wide.height);
  EXPECT_LT(tall.width, tall.height);
  // Drawn on a wide picture before the turn, the line runs along nearly the
  // whole height of the tall image (600 px at three times its size), not
  // across a strip of its width.
  EXPECT_GT(tall.height, 0.9 * 600) << tall.width << "x" << tall.height;
  // Turned counter-clockwise, the right end's tick points left at the top.
  const ContentRect r = FindContentRect(tall);
  EXPECT_EQ(0, r.left);
  EXPECT_EQ(0, r.top);
  int inkTopRow = 0, inkBottomRow = 0;
  for (int32_t x = 0; x < tall.width; ++x) {
    inkTopRow += At(tall, x, 1) != kWhite;
    inkBottomRow += At(tall, x, tall.height - 2) != kWhite;
  }
  EXPECT_GT(inkTopRow, inkBottomRow + 3);
  // Untouched in the wide image: the tick rises at the right end.
  int inkLeftColumn = 0, inkRightColumn = 0;
  for (int32_t y = 0; y < wide.height; ++y) {
    inkLeftColumn += At(wide, 1, y) != kWhite;
    inkRightColumn += At(wide, wide.width - 2, y) != kWhite;
  }
  EXPECT_GT(inkRightColumn, inkLeftColumn + 3);
}

}  // namespace
}  // namespace planner::report
