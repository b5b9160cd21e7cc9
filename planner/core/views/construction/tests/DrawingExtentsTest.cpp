// The construction drawing's extents, by which a view or a printed picture
// zooms to it, hold every text of the drawing whole: the chain values at its
// outer edges included, on roofs the engine's construction steps planned on
// the demo catalogue. Drawn offscreen fitted to its extents, no ink touches
// the picture's border: nothing is cut off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/core/CADEntity.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADMText.h"
#include "cad/core/UniCADObject.h"
#include "cad/view/CADMetafile.h"
#include "cad/scene/OffscreenGl.h"
#include "languages/ResLang.h"
#include "planner/core/shell/Dictionary.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/construction/tests/KonstruktionsRoads.h"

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

}  // namespace
}  // namespace planner::views
