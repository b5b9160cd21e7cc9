// The font manager on the installed fonts: which files the drawings' names
// find, glyph metrics checked against the font file's own numbers (Liberation
// Sans: 2048 units per em; H advance 1479, box 168..1312 x 0..1409; g advance
// 1139, box 86..1007 x -425..1099; space advance 569), the display lists on a
// recording GL, sharing and release of glyph sets, and the pixel metrics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/scene/GLFontManager.h"
#include "cad/scene/RecordingGl.h"

namespace cad {
namespace {

constexpr double kEm = 2048.0;

struct CountingClient : IFontClient {
  int forgotten = 0;
  void ForgetFontEntry() override { ++forgotten; }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FontManager, DrawingNamesFindTheirInstalledFamilies) {
  EXPECT_EQ("Liberation Sans", TFontManager::MapFontName("Arial"));
  EXPECT_EQ("DejaVu Sans", TFontManager::MapFontName("tahoma"));
  EXPECT_EQ("Courier", TFontManager::MapFontName("Courier"));
  EXPECT_TRUE(Contains(TFontManager::FindFontFile("Arial", 0), "LiberationSans-Regular"));
  EXPECT_TRUE(Contains(TFontManager::FindFontFile("Arial", kFontBold), "LiberationSans-Bold."));
  EXPECT_TRUE(Contains(TFontManager::FindFontFile("Arial", kFontBold | kFontItalic), "LiberationSans-BoldItalic"));
  EXPECT_TRUE(Contains(TFontManager::FindFontFile("Tahoma", 0), "DejaVuSans"));
  // Names without an alias take what fontconfig offers: never an error.
  EXPECT_FALSE(TFontManager::FindFontFile("No Such Font Family", 0).empty());
}

TEST(FontManager, MetricsAreTheFontFilesInEmUnits) {
  RecordingGl gl;
  gl.SetHasContext(false);
  TFontManager fonts;
  TFontEntry* set = fonts.GetFontBase(gl, "Arial", 0, 0.0, 0, 255, nullptr);
  ASSERT_NE(nullptr, set);
  EXPECT_FALSE(set->ListsBuilt());
  const TGlyphMetricsFloat& h = set->Glyph('H');
  EXPECT_FLOAT_EQ(1479 / kEm, h.CellIncX);
  EXPECT_FLOAT_EQ(0.0f, h.CellIncY);
  EXPECT_FLOAT_EQ(168 / kEm, h.GlyphOriginX);
  EXPECT_FLOAT_EQ(1409 / kEm, h.GlyphOriginY);
  EXPECT_FLOAT_EQ((1312 - 168) / kEm, h.BlackBoxX);
  EXPECT_FLOAT_EQ(1409 / kEm, h.BlackBoxY);
  const TGlyphMetricsFloat& g = set->Glyph('g');
  EXPECT_FLOAT_EQ(1139 / kEm, g.CellIncX);
  EXPECT_FLOAT_EQ(-425 / kEm, g.GlyphOriginY - g.BlackBoxY);
  const TGlyphMetricsFloat& space = set->Glyph(' ');
  EXPECT_FLOAT_EQ(569 / kEm, space.CellIncX);
  EXPECT_FLOAT_EQ(0.0f, space.BlackBoxY);
  EXPECT_FLOAT_EQ(0.0f, set->Glyph('\n').CellIncX);
  // Tahoma stands in as DejaVu Sans: H advance 1540, top 1493 of 2048.
  TFontEntry* tahoma = fonts.GetFontBase(gl, "Tahoma", 0, 0.0, 'H', 'H', nullptr);
  EXPECT_FLOAT_EQ(1540 / kEm, tahoma->Glyph('H').CellIncX);
  EXPECT_FLOAT_EQ(1493 / kEm, tahoma->Glyph('H').GlyphOriginY);
}

TEST(FontManager, CodesOutsideTheSetUseTheSubstitute) {
  RecordingGl gl;
  gl.SetHasContext(false);
  TFontManager fonts;
  TFontEntry* full = fonts.GetFontBase(gl, "Arial", 0, 0.0, 0, 255, nullptr);
  EXPECT_EQ('?', full->ListOffset(0x20AC));
  EXPECT_EQ('?', full->ListOffset(-3));
  EXPECT_FLOAT_EQ(1139 / kEm, full->Glyph(0x20AC).CellIncX);
  TFontEntry* letters = fonts.GetFontBase(gl, "Arial", 0, 0.0, 'A', 'Z', nullptr);
  EXPECT_EQ(7, letters->ListOffset('H'));
  EXPECT_EQ(0, letters->ListOffset('a'));  // no substitute inside: the first code
  // Ranges are kept inside 0 .. 0xFFFF and never run backwards.
  TFontEntry* clamped = fonts.GetFontBase(gl, "Arial", 0, 0.0, 70000, 5, nullptr);
  EXPECT_EQ(0xFFFF, clamped->FirstChar());
  EXPECT_EQ(0xFFFF, clamped->LastChar());
}

TEST(FontManager, EachCodeIsOneListOfItsOutlineAndItsAdvance) {
  RecordingGl gl;
  TFontManager fonts;
  TFontEntry* set = fonts.GetFontBase(gl, "Arial", 0, 0.0, 'H', 'I', nullptr);
  ASSERT_TRUE(set->ListsBuilt());
  const std::vector<std::string>& calls = gl.Calls();
  const std::string first = "NewList(" + std::to_string(set->FirstList()) + ")";
  auto begin = std::find(calls.begin(), calls.end(), first);
  ASSERT_NE(calls.end(), begin);
  auto end = std::find(begin, calls.end(), "EndList()");
  ASSERT_NE(calls.end(), end);
  // H is one contour of twelve corners; its vertices span the glyph's box.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  int vertices = 0;
  for (auto it = begin; it != end; ++it) {
    double x = 0, y = 0, z = 0;
    if (std::sscanf(it->c_str(), "Vertex3d(%lf,%lf,%lf)", &x, &y, &z) != 3) continue;
    ++vertices;
    EXPECT_EQ(0.0, z);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  EXPECT_EQ(12, vertices);
  EXPECT_NEAR(168 / kEm, minX, 1e-6);
  EXPECT_NEAR(1312 / kEm, maxX, 1e-6);
  EXPECT_NEAR(0.0, minY, 1e-6);
  EXPECT_NEAR(1409 / kEm, maxY, 1e-6);
  EXPECT_EQ("Translatef(0.722168,0,0)", *(end - 1));
  EXPECT_EQ(2u, gl.Count("NewList"));
  EXPECT_EQ(1u, gl.Count("GenLists"));
}

TEST(FontManager, MissingGlyphsShareOneCompiledBox) {
  RecordingGl gl;
  TFontManager fonts;
  // Private-use codes: the font has none of them.
  TFontEntry* set = fonts.GetFontBase(gl, "Arial", 0, 0.0, 0xE000, 0xE0FF, nullptr);
  ASSERT_TRUE(set->ListsBuilt());
  EXPECT_EQ(256u, gl.Count("NewList"));
  EXPECT_EQ(255u, gl.Count("CallList"));
  EXPECT_EQ(1u, gl.Count("TessBeginPolygon"));
}

TEST(FontManager, SetsAreSharedCountedAndReleased) {
  RecordingGl gl;
  TFontManager fonts;
  CountingClient a, b;
  TFontEntry* first = fonts.GetFontBase(gl, "Arial", 0, 0.0, 'A', 'C', &a);
  TFontEntry* second = fonts.GetFontBase(gl, "arial", 0, 0.0, 'A', 'C', &b);
  EXPECT_EQ(first, second);
  EXPECT_EQ(2, first->ClientCount());
  EXPECT_EQ(1u, gl.Count("GenLists"));
  EXPECT_NE(first, fonts.GetFontBase(gl, "Arial", kFontBold, 0.0, 'A', 'C', &a));
  EXPECT_EQ(2, fonts.EntryCount());

  const std::uint32_t base = first->FirstList();
  fonts.Release(first, &a);
  EXPECT_EQ(2, fonts.EntryCount());
  fonts.Release(first, &b);
  EXPECT_EQ(1, fonts.EntryCount());
  fonts.Release(first, &b);  // gone already: nothing
  // The freed lists go at the next call that has a context.
  EXPECT_EQ(0u, gl.Count("DeleteLists"));
  fonts.GetFontBase(gl, "Arial", 0, 0.0, 'x', 'x', &a);
  const std::string deleted = "DeleteLists(" + std::to_string(base) + ",3)";
  EXPECT_EQ(1, std::count(gl.Calls().begin(), gl.Calls().end(), deleted));

  // The context goes: every list deleted, every holder told.
  fonts.ReleaseAll(gl);
  EXPECT_EQ(0, fonts.EntryCount());
  EXPECT_EQ(2, a.forgotten);
  EXPECT_EQ(0, b.forgotten);
  EXPECT_EQ(3u, gl.Count("DeleteLists"));
}

TEST(FontManager, PixelMetricsAtFiftyPixelsRoundOutward) {
  TFontManager fonts;
  const TGlyphMetricsPixels h = fonts.PixelMetrics("Arial", 0, 50, 'H');
  EXPECT_EQ(36, h.CellIncX);      // 1479 / 2048 * 50 = 36.1
  EXPECT_EQ(35, h.GlyphOriginY);  // 1409 / 2048 * 50 = 34.4, up
  EXPECT_EQ(35, h.BlackBoxY);
  EXPECT_EQ(4, h.GlyphOriginX);   // 168 / 2048 * 50 = 4.1, down
  const TGlyphMetricsPixels g = fonts.PixelMetrics("Arial", 0, 50, 'g');
  EXPECT_EQ(28, g.CellIncX);                       // 27.8
  EXPECT_EQ(27, g.GlyphOriginY);                   // 26.8, up
  EXPECT_EQ(-11, g.GlyphOriginY - g.BlackBoxY);    // -10.4, down
  const TGlyphMetricsPixels none = fonts.PixelMetrics("Arial", 0, 50, 7);
  EXPECT_EQ(0, none.CellIncX);
}

// Runs alone with a font configuration that has no fonts (ctest sets it).
TEST(MissingFont, NamesTheFamilyAndItsPackage) {
  const char* config = std::getenv("FONTCONFIG_FILE");
  if (config == nullptr || std::string(config).find("no-fonts") == std::string::npos)
    GTEST_SKIP() << "needs the empty font configuration";
  RecordingGl gl;
  TFontManager fonts;
  try {
    fonts.GetFontBase(gl, "Arial", 0, 0.0, 0, 255, nullptr);
    FAIL() << "no error";
  } catch (const EFontError& e) {
    EXPECT_TRUE(Contains(e.what(), "\"Arial\"")) << e.what();
    EXPECT_TRUE(Contains(e.what(), "Liberation Sans")) << e.what();
    EXPECT_TRUE(Contains(e.what(), "fonts-liberation2")) << e.what();
  }
  EXPECT_EQ(0, fonts.EntryCount());
  EXPECT_EQ(0u, gl.Count("GenLists"));
}

}  // namespace
}  // namespace cad
