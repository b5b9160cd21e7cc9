// Texts drawn through the real OpenGL into an offscreen framebuffer (EGL on
// Mesa's surfaceless platform): the outline glyphs fill the box the text
// reports and nothing outside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "cad/core/CADDocument.h"
#include "cad/core/CADMText.h"
#include "cad/core/CADText.h"
#include "cad/scene/CADCamera.h"
#include "cad/scene/GLSceneBuffer.h"
#include "cad/scene/OffscreenGl.h"
#include "testing/cad/FakeCADView.h"

namespace cad {
namespace {

// The prefix every label of the views starts with.
const std::string kLabelPrefix = "\\fTahoma|b0|i0|c0|p34;";

// Each test calls Open, adds texts to the document, renders once and then reads pixels. The
// entities are reached through the render callback of the camera's root object, so the document
// must be alive whenever the buffer renders.
class TextPicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TGLScene> scene;
  std::unique_ptr<TGLSceneBuffer> buffer;
  testing::FakeCADView view;
  std::unique_ptr<TCAD_Document> doc;

  // 200 x 100 pixels showing 100 x 50 units about the origin (2 pixels per
  // unit, Y up); new entities are black.
  void Open() {
    try {
      harness = std::make_unique<OffscreenGl>(200, 100);
    } catch (const EOffscreenGlError& e) {
      // FAIL only leaves Open, not the test that called it. The tests therefore wrap the call in
      // ASSERT_NO_FATAL_FAILURE, or they would go on with null pointers.
      FAIL() << e.what();
    }
    scene = std::make_unique<TGLScene>();
    buffer = std::make_unique<TGLSceneBuffer>(harness->Gl());
    auto* camera = new TCADCamera(nullptr);
    camera->SetDefaults();
    camera->SetSceneScale(1.0f);
    scene->Objects().AddChild(camera->RootObject());
    scene->Objects().AddChild(camera);
    buffer->SetScene(scene.get());
    buffer->SetCamera(camera);
    buffer->Resize(200, 100);
    doc = std::make_unique<TCAD_Document>();
    doc->AttachView(&view);
    doc->Reset(true);
    doc->CurrentColor = 7;
    // This joins the two halves: when the buffer renders the scene, the root object hands its
    // render context to the document, which draws its entities.
    camera->RootObject()->OnRender = [this](TRenderContextInfo& rci, bool, bool) { doc->RenderContent(rci); };
  }

  TCAD_EntityList& Entities() { return *doc->CurrentEntityGroup()->Entities(); }

  TMText_* AddLabel(const std::string& text, double height, std::uint8_t attachment, const TPoint3D& at) {
    // The point is passed as the direction as well, as the views do, which leaves the rotation of
    // 0 in force.
    TMText_* m = Entities().AddMText(1, false, 1.0, ZAxis3D, 0.0, 0.0, at, at, kLabelPrefix + text, "", height, 1.0,
                                     1000.0, 0.0, 1.0, 0.0, attachment, 0, 1);
    // Without lighting the plain colour reaches the pixels, so shading cannot push a glyph over
    // the limit in Dark.
    m->SetLighting(false);
    return m;
  }

  void TearDown() override {
    // The order matters: the document goes while the view it is attached to still exists, the
    // buffer before the scene it shows, and the harness last because the buffer draws through its
    // GL.
    doc.reset();
    buffer.reset();
    scene.reset();
    harness.reset();
  }

  void SavePicture(const char* name) {
    // Pictures are written only when the environment variable names a directory; an ordinary run
    // leaves no files behind.
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + name);
  }

  // All three channels must be below half, so faint pixels on smoothed edges and strongly coloured
  // ones do not count.
  static bool Dark(const TRgba8& p) { return p.R < 128 && p.G < 128 && p.B < 128; }

  // The pixel box of a text's corners, widened by Margin pixels.
  struct PixelBox {
    int left, top, right, bottom;
  };
  static PixelBox BoxOf(const TText_& text, int margin) {
    // Pixels follow from x = 100 + 2X and y = 50 - 2Y. Y is flipped, so the largest Y gives the
    // top row. A corner at (-48, 23) falls on pixel (4, 4), and a margin of 2 widens the box to
    // start at (2, 2).
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const TPoint3D& c : text.Corners()) {
      minX = std::min(minX, c.X), maxX = std::max(maxX, c.X), minY = std::min(minY, c.Y), maxY = std::max(maxY, c.Y);
    }
    return {static_cast<int>(100 + 2 * minX) - margin, static_cast<int>(50 - 2 * maxY) - margin,
            static_cast<int>(100 + 2 * maxX) + margin, static_cast<int>(50 - 2 * minY) + margin};
  }
  static bool Inside(const PixelBox& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }
};

TEST_F(TextPicture, LabelsDrawDarkPixelsInsideTheirCornersAndNoneOutside) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The attachments 5, 1 and 9 send the labels to the middle, the top left and the bottom right,
  // so a wrong alignment would put dark pixels outside the boxes.
  TMText_* centred = AddLabel("Dach 35\u00B0", 6.0, 5, {0, 0, 0});
  TMText_* topLeft = AddLabel("2 x 1650", 5.0, 1, {-48, 23, 0});
  TMText_* bottomRight = AddLabel("Feld A\\PReihe 2", 4.0, 9, {48, -23, 0});
  buffer->Render();
  SavePicture("text-labels.png");

  std::vector<PixelBox> boxes;
  for (TMText_* m : {centred, topLeft, bottomRight}) {
    TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
    ASSERT_TRUE(m->GetExtents(max, min));
    boxes.push_back(BoxOf(*m, 2));
  }
  // Inside pixels are counted per label, so a label that draws nothing cannot hide behind the
  // others. Outside pixels share one count, which must be zero.
  std::vector<int> darkInside(boxes.size(), 0);
  int darkOutside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      if (!Dark(harness->Pixel(x, y))) continue;
      bool inAny = false;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (Inside(boxes[i], x, y)) {
          ++darkInside[i];
          inAny = true;
        }
      if (!inAny) ++darkOutside;
    }
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(darkInside[i], 40) << i;
  EXPECT_EQ(0, darkOutside);
  // The centred label straddles the middle of the picture.
  EXPECT_LT(boxes[0].left, 100);
  EXPECT_GT(boxes[0].right, 100);
}

TEST_F(TextPicture, TextHeightIsTheTallestGlyph) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // "HH" 10 units high from the origin: 20 pixels from row 50 up to row 30.
  TText_* text = Entities().AddText(1, false, 1.0, ZAxis3D, 0.0, 0.0, {0, 0, 0}, {}, "HH", "", 10.0, 0.0, 0.0, 0, 0, 0);
  text->SetLighting(false);
  buffer->Render();
  SavePicture("text-height.png");
  // The start values lie outside the picture, so if nothing dark is found both checks on the rows
  // below fail.
  int top = 100, bottom = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x)
      if (Dark(harness->Pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_NEAR(30, top, 1);
  // The baseline is the boundary above row 50, so the last filled row is 49. One row of tolerance
  // covers the rounding at the edges.
  EXPECT_NEAR(49, bottom, 1);
  // Nothing left of the position.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 99; ++x) ASSERT_FALSE(Dark(harness->Pixel(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace cad
