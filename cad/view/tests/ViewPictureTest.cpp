// A document drawn through its view into an offscreen framebuffer (EGL on
// Mesa's surfaceless platform), checked by probing pixels; and the report's
// picture of a document (RenderToMetafile).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADFace.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADText.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CADMetafile.h"

namespace cad {
namespace {

const TRgba8 kRed{255, 0, 0, 255};
const TRgba8 kGreen{0, 255, 0, 255};
const TRgba8 kGrey{192, 192, 192, 255};
const TRgba8 kWhite{255, 255, 255, 255};

TRgba8 PixelOf(const TMetafileImage& image, std::int32_t x, std::int32_t y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)) * 4;
  return {image.Rgba[i], image.Rgba[i + 1], image.Rgba[i + 2], image.Rgba[i + 3]};
}

class ViewPicture : public ::testing::Test {
 protected:
  std::unique_ptr<OffscreenGl> harness;
  std::unique_ptr<TCAD_View> view;
  std::unique_ptr<TCAD_Document> doc;
  std::unique_ptr<TCAD_Interaction> link;

  // A 200 x 100 view without bars and buttons, showing a document.
  void Open() {
    try {
      harness = std::make_unique<OffscreenGl>(200, 100);
    } catch (const EOffscreenGlError& e) {
      FAIL() << e.what();
    }
    view = std::make_unique<TCAD_View>(harness->Gl(), 200, 100);
    doc = std::make_unique<TCAD_Document>();
    link = std::make_unique<TCAD_Interaction>(*doc, *view);
    view->SetVisibleZoomButtons(0);
    doc->Reset(true);
  }

  void TearDown() override {
    link.reset();
    doc.reset();
    view.reset();
    harness.reset();
  }

  // An unlit line of its own group, 3 pixels wide.
  TLine_* AddLine(const char* name, const TPoint3D& a, const TPoint3D& b, std::int16_t color) {
    doc->CurrentModel()->Children()->AddGroup(name);
    doc->CurrentColor = color;
    TLine_* line = doc->CurrentEntityGroup()->Entities()->AddLine(3, false, 1.0, ZAxis3D, 0.0, a, b);
    line->SetLighting(false);
    return line;
  }

  void SavePicture(const char* name) {
    if (const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR")) harness->WritePng(std::string(dir) + "/" + name);
  }
};

// Zoom all fits the drawing: a horizontal red line across 95 % of the width.
TEST_F(ViewPicture, ZoomAllShowsALineOfColourOneRedOnWhite) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("L", {0, 0, 0}, {100, 0, 0}, 1);
  link->ZoomAll();
  ASSERT_TRUE(view->Paint());
  SavePicture("view-line.png");
  for (int x : {10, 100, 190}) EXPECT_EQ(kRed, harness->Pixel(x, 50)) << x;
  for (auto [x, y] : {std::pair{2, 50}, {197, 50}, {100, 40}, {100, 60}})
    EXPECT_EQ(kWhite, harness->Pixel(x, y)) << x << "," << y;
}

// Highlight mode 1 after a click pick: the picked group red, the rest dimmed grey.
TEST_F(ViewPicture, ClickPickedGroupRedTheRestGrey) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("A", {-30, -20, 0}, {-30, 20, 0}, 5);
  AddLine("B", {0, -20, 0}, {0, 20, 0}, 5);
  AddLine("C", {30, -20, 0}, {30, 20, 0}, 5);
  link->ZoomAll();
  doc->Snap().SetPickMode(1);
  doc->Snap().SetHighlightMode(kHighlightPickedAndDim);
  TScreenPoint middle;
  ASSERT_TRUE(view->WorldToScreen({0, 0, 0}, nullptr, middle));
  view->ViewerMouseDown(TMouseButton::Left, kShiftLeft, middle.X + 2, middle.Y);
  view->ViewerMouseUp(TMouseButton::Left, 0, middle.X + 2, middle.Y);
  ASSERT_EQ(1, doc->Snap().Picked().Count());
  ASSERT_TRUE(view->Paint());
  SavePicture("view-picked.png");
  TScreenPoint left;
  TScreenPoint right;
  ASSERT_TRUE(view->WorldToScreen({-30, 0, 0}, nullptr, left));
  ASSERT_TRUE(view->WorldToScreen({30, 0, 0}, nullptr, right));
  EXPECT_EQ(kRed, harness->Pixel(middle.X, middle.Y));
  EXPECT_EQ(kGrey, harness->Pixel(left.X, left.Y));
  EXPECT_EQ(kGrey, harness->Pixel(right.X, right.Y));
  EXPECT_EQ(kWhite, harness->Pixel((middle.X + right.X) / 2, middle.Y));
}

// A line lying deeper is hidden behind a nearer one, unless it ignores the depth buffer.
TEST_F(ViewPicture, IgnoreDepthBufferDrawsOnTop) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("Near", {-40, 0, 10}, {40, 0, 10}, 3);
  TLine_* deep = AddLine("Deep", {-40, 0, 0}, {40, 0, 0}, 1);
  link->ZoomAll();
  ASSERT_TRUE(view->Paint());
  TScreenPoint p;
  ASSERT_TRUE(view->WorldToScreen({0, 0, 0}, nullptr, p));
  EXPECT_EQ(kGreen, harness->Pixel(p.X, p.Y));
  deep->SetObjectStyle(static_cast<std::uint8_t>(deep->ObjectStyle() | osIgnoreDepthBuffer));
  ASSERT_TRUE(view->Paint());
  SavePicture("view-on-top.png");
  EXPECT_EQ(kRed, harness->Pixel(p.X, p.Y));
}

// The report's picture: the whole drawing fitted into the image, then scaled.
TEST_F(ViewPicture, RenderToMetafileFitsTheDrawingIntoTheImage) {
  ASSERT_NO_FATAL_FAILURE(Open());
  AddLine("L", {-40, 0, 0}, {40, 0, 0}, 1);
  view->Camera().SetSceneScale(7.0f);  // the shown view is zoomed in; the picture is not
  TMetafileImage image;
  image.Width = 300;
  image.Height = 120;
  RenderToMetafile(*doc, image, 1.0);
  ASSERT_EQ(300u * 120u * 4u, image.Rgba.size());
  EXPECT_EQ(300, image.DotsPerInch);
  for (int x : {20, 150, 280}) EXPECT_EQ(kRed, PixelOf(image, x, 60)) << x;
  EXPECT_EQ(kWhite, PixelOf(image, 150, 30));
  EXPECT_EQ(kWhite, PixelOf(image, 3, 60));

  RenderToMetafile(*doc, image, 0.5);  // half the size about the middle
  EXPECT_EQ(kRed, PixelOf(image, 150, 60));
  EXPECT_EQ(kRed, PixelOf(image, 90, 60));
  EXPECT_EQ(kWhite, PixelOf(image, 60, 60));
  EXPECT_FLOAT_EQ(7.0f, view->Camera().SceneScale());
}

// A textured face drawn into the picture: its texture is uploaded into the
// picture's own context and let go before that context ends, so the view on
// screen uploads it again instead of keeping a name of a context that is gone.
TEST_F(ViewPicture, RenderToMetafileLeavesNoTextureInItsContext) {
  ASSERT_NO_FATAL_FAILURE(Open());
  TGLLibMaterial* tiles = view->MaterialLibrary()->AddTextureMaterial(
      "Ziegel", TGLBitmap32{2, 1, {255, 0, 0, 255, 255, 0, 0, 255}});
  tiles->Front().Emission().Initialize({1.0f, 1.0f, 1.0f, 1.0f});
  doc->CurrentModel()->Children()->AddGroup("F");
  doc->CurrentColor = kOwnMaterial;
  TSolid_* solid = doc->CurrentEntityGroup()->Entities()->AddSolid(1, false, 1.0, {-40, -20, 0}, {40, -20, 0},
                                                                   {40, 20, 0}, {-40, 20, 0}, ZAxis3D, 0.0);
  solid->SetTexture("Ziegel");
  link->ZoomAll();
  ASSERT_TRUE(view->Paint());
  EXPECT_EQ(&harness->Gl(), tiles->TextureOwner());

  TMetafileImage image;
  image.Width = 120;
  image.Height = 60;
  RenderToMetafile(*doc, image, 1.0);
  EXPECT_EQ(nullptr, tiles->TextureOwner());
  const TRgba8 middle = PixelOf(image, 60, 30);
  EXPECT_GT(middle.R, 200);
  EXPECT_LT(middle.B, 60);

  harness->MakeCurrent();
  ASSERT_TRUE(view->Paint());
  EXPECT_EQ(&harness->Gl(), tiles->TextureOwner());
  const TRgba8 shown = harness->Pixel(100, 50);
  EXPECT_GT(shown.R, 200);
  EXPECT_LT(shown.B, 60);
  view->MaterialLibrary()->Clear();  // the uploaded texture goes while this GL lives
}

// A size no framebuffer can take is refused and leaves the image as it was.
TEST_F(ViewPicture, RenderToMetafileRefusesAnImpossibleSize) {
  ASSERT_NO_FATAL_FAILURE(Open());
  TMetafileImage image;
  image.Width = 0;
  image.Height = 100;
  EXPECT_THROW(RenderToMetafile(*doc, image, 1.0), EOffscreenGlError);
  EXPECT_TRUE(image.Rgba.empty());
}

// Glyph lists are compiled into one context and valid only there.
class GlyphLists : public ::testing::Test {
 protected:
  RecordingGl gl;
  TCAD_View shown{gl, 200, 100};
  TCAD_Document doc;
  std::unique_ptr<TCAD_Interaction> link = std::make_unique<TCAD_Interaction>(doc, shown);
  TText_* text = nullptr;

  GlyphLists() {
    shown.SetVisibleZoomButtons(0);
    doc.Reset(true);
    doc.CurrentModel()->Children()->AddGroup("T");
    doc.CurrentColor = 7;
    text = doc.CurrentEntityGroup()->Entities()->AddText(1, false, 1.0, ZAxis3D, 0.0, 0.0, {0, 0, 0}, {0, 0, 0},
                                                         "HHHH", "", 10.0, 1.0, 0.0, 0, 0, 0);
    // A text has no extents of its own: a green rule beneath it gives the drawing its size.
    doc.CurrentColor = 3;
    doc.CurrentEntityGroup()->Entities()->AddLine(1, false, 1.0, ZAxis3D, 0.0, {0, -2, 0}, {40, 12, 0});
    link->ZoomAll();
  }
  // The text drawn in the shown view binds its glyph set there.
  std::string DrawnLists() {
    EXPECT_TRUE(shown.Paint());
    EXPECT_NE(nullptr, text->FontEntry());
    if (text->FontEntry() == nullptr) return "";
    const TFontEntry& e = *text->FontEntry();
    return "DeleteLists(" + std::to_string(e.FirstList()) + "," + std::to_string(e.LastChar() - e.FirstChar() + 1) +
           ")";
  }
};

TEST_F(GlyphLists, LeavingTheViewDeletesThemWithItsContextCurrent) {
  const std::string deleted = DrawnLists();
  std::vector<std::string> steps;
  shown.OnMakeCurrent = [&steps, this](bool current) {
    steps.push_back(current ? "current" : "done");
    gl.SetHasContext(current);  // only a current context deletes lists
  };
  gl.SetHasContext(false);
  gl.ClearCalls();
  link.reset();
  EXPECT_EQ((std::vector<std::string>{"current", "done"}), steps);
  EXPECT_EQ((std::vector<std::string>{deleted}), gl.CallsNamed("DeleteLists"));
  EXPECT_EQ(0, doc.FontManager().EntryCount());
  EXPECT_EQ(nullptr, text->FontEntry()) << "the text binds a new set where it is drawn next";
}

TEST_F(GlyphLists, APictureDrawsItsOwnAndFreesThemBeforeItsContextGoes) {
  const std::string deleted = DrawnLists();
  gl.ClearCalls();
  TMetafileImage image;
  image.Width = 300;
  image.Height = 120;
  try {
    RenderToMetafile(doc, image, 1.0);
  } catch (const EOffscreenGlError& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ((std::vector<std::string>{deleted}), gl.CallsNamed("DeleteLists")) << "the shown view's go first";
  EXPECT_EQ(0, doc.FontManager().EntryCount()) << "and the picture's before its context";
  EXPECT_EQ(nullptr, text->FontEntry());
  // The glyphs show in the picture: dark pixels (the rule is green).
  int dark = 0;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      if (PixelOf(image, x, y).R < 128 && PixelOf(image, x, y).G < 128) ++dark;
  EXPECT_GT(dark, 500);
}

}  // namespace
}  // namespace cad
