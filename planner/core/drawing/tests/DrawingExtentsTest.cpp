// The construction drawing's extents, by which a view or a printed picture
// zooms to it, hold every text of the drawing whole: the chain values at its
// outer edges included, on roofs the engine's construction steps planned on
// the demo catalogue. Drawn offscreen fitted to its extents, no ink touches
// the picture's border: nothing is cut off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADMText.h"
#include "cad/core/UniCADObject.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADMetafile.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"
#include "planner/core/views/HeadlessViewHost.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

void CollectTexts(cad::TUniversalCADObject* node, std::vector<cad::TMText_*>& texts) {
  if (!node->Visible()) return;
  if (node->Entities() != nullptr)
    for (std::int32_t k = 0; k < node->Entities()->Count(); ++k)
      if (auto* t = dynamic_cast<cad::TMText_*>(node->Entities()->GetEntity(k))) texts.push_back(t);
  if (node->Children() != nullptr)
    for (std::int32_t i = 0; i < node->Children()->Count(); ++i) CollectTexts(node->Children()->At(i), texts);
}

TEST(DrawingExtents, HoldEveryTextWhole) {
  LangList().Clear();
  languages::FillLangList_DEU(LangList());
  for (std::uint8_t linie : {0, 2}) {
    SCOPED_TRACE("line " + std::to_string(linie));
    auto s = linie == 0 ? testing::PendixStrasse() : testing::VornStrasse();
    ASSERT_TRUE(s) << "demo catalogue";
    cad::OffscreenGl harness(800, 600);
    TKonstruktionsAnsichtNeu view(s->projekt->haus, nullptr, &s->konfigurationen,
                                  std::make_unique<HeadlessViewHost>(harness.Gl(), 800, 600), nullptr, false, linie);
    view.UpdateView(-1);
    TPoint3D hi = cad::kEmptyExtentsMax, lo = cad::kEmptyExtentsMin;
    view.Document().Root().GetExtents(hi, lo, true);
    std::vector<cad::TMText_*> texts;
    cad::TUniversalCADList& root = view.Document().Root();
    for (std::int32_t i = 0; i < root.Count(); ++i) CollectTexts(root.At(i), texts);
    ASSERT_FALSE(texts.empty());
    for (cad::TMText_* text : texts) {
      TPoint3D max = cad::kEmptyExtentsMax, min = cad::kEmptyExtentsMin;
      ASSERT_TRUE(text->GetExtents(max, min)) << text->Text();
      // A text takes room: more than its anchor point.
      EXPECT_GT(std::max(max.X - min.X, max.Y - min.Y), 0.5 * text->Height()) << text->Text();
      for (const auto& [inner, outer, name] : {std::tuple{max.X, hi.X, "right"}, std::tuple{-min.X, -lo.X, "left"},
                                                std::tuple{max.Y, hi.Y, "top"}, std::tuple{-min.Y, -lo.Y, "bottom"}})
        EXPECT_LE(inner, outer + 1e-6) << text->Text() << " beyond the " << name;
    }

    cad::TMetafileImage picture;
    picture.Width = 900;
    picture.Height = 600;
    cad::RenderToMetafile(view.Document(), picture, 1.0);
    auto ink = [&](int x, int y) {
      const std::uint8_t* p = picture.Rgba.data() + 4 * (static_cast<size_t>(y) * picture.Width + x);
      return p[0] < 250 || p[1] < 250 || p[2] < 250;
    };
    int border = 0;
    for (int x = 0; x < picture.Width; ++x) border += ink(x, 0) + ink(x, picture.Height - 1);
    for (int y = 0; y < picture.Height; ++y) border += ink(0, y) + ink(picture.Width - 1, y);
    EXPECT_EQ(0, border) << "inked pixels on the picture's border";
  }
  LangList().Clear();
}

// Fitted whole into the smallest construction picture of a printout (its
// longer side about 160 mm inside the white margin), no chain value of the
// drawing prints lower than 1.8 mm: those of battens, sheets and rail
// spacings included, on each product line.
TEST(DrawingTexts, PrintAtLeastOnePointEightMillimetresHigh) {
  LangList().Clear();
  languages::FillLangList_DEU(LangList());
  constexpr double kPrintedSideMm = 164.571 - 2 * 2.5;
  for (std::uint8_t linie : {0, 1, 2}) {
    SCOPED_TRACE("line " + std::to_string(linie));
    auto s = linie == 0   ? testing::PendixStrasse()
             : linie == 1 ? testing::PlaneStrasse(1, "SW-60P 260", 0, 1, 8000, 4000)
                          : testing::VornStrasse();
    ASSERT_TRUE(s) << "demo catalogue";
    cad::OffscreenGl harness(800, 600);
    TKonstruktionsAnsichtNeu view(s->projekt->haus, nullptr, &s->konfigurationen,
                                  std::make_unique<HeadlessViewHost>(harness.Gl(), 800, 600), nullptr, false, linie);
    view.UpdateView(-1);
    TPoint3D hi = cad::kEmptyExtentsMax, lo = cad::kEmptyExtentsMin;
    view.Document().Root().GetExtents(hi, lo, true);
    // The view faces the roof plane: across the slope X, up it Y and Z together.
    const double side = std::max(hi.X - lo.X, std::hypot(hi.Y - lo.Y, hi.Z - lo.Z));
    ASSERT_GT(side, 0.0);
    std::vector<cad::TMText_*> texts;
    cad::TUniversalCADList& root = view.Document().Root();
    for (std::int32_t i = 0; i < root.Count(); ++i) CollectTexts(root.At(i), texts);
    int chainValues = 0;
    for (cad::TMText_* text : texts) {
      if (!std::regex_search(text->Text(), std::regex("[0-9]+,[0-9]{2} m"))) continue;
      ++chainValues;
      EXPECT_GE(text->Height() / side * kPrintedSideMm, 1.8) << text->Text();
    }
    EXPECT_GT(chainValues, 4);
  }
  LangList().Clear();
}

}  // namespace
}  // namespace planner::views
