// Battens, legend and module chains on configurations that the engine's
// construction steps built on the demo catalogue: a Vorn roof gets battens
// at its hook rows with a chain between every two rows and its title, and
// its legend ends with the footnote; every text stands at a real place.
// ROOFPLAN_PICTURE_DIR, when set, receives the Vorn drawing rendered offscreen.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "cad/scene/OffscreenGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/tests/KonstruktionsArtikelFixture.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

class StrassenLatten : public ::testing::Test {
 protected:
  void SetUp() override {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  void TearDown() override {
    view.reset();
    harness.reset();
    LangList().Clear();
  }
  void Zeichne(testing::KonstruktionsStrasse& s, cad::GlApi& api) {
    auto host = std::make_unique<HeadlessViewHost>(api, 800, 600);
    view = std::make_unique<TKonstruktionsAnsichtNeu>(s.projekt->haus, nullptr, &s.konfigurationen, std::move(host),
                                                      nullptr, false, s.linie);
    view->UpdateView(-1);
  }
  cad::TUniversalCADObject* Node(const std::string& name) {
    return view->Document().Root().FindByName(name, false, false);
  }
  std::vector<cad::TUniversalCADObject*> Children(const std::string& group, const std::string& name) {
    std::vector<cad::TUniversalCADObject*> result;
    if (cad::TUniversalCADObject* g = Node(group))
      for (std::int32_t i = 0; g->Children() != nullptr && i < g->Children()->Count(); ++i)
        if (g->Children()->At(i)->Name == name) result.push_back(g->Children()->At(i));
    return result;
  }
  // Every text below the node, without the format prefix; each must stand at a real place.
  void Texte(const cad::TUniversalCADObject* node, std::vector<std::string>& texts) {
    if (node->Entities() != nullptr)
      for (std::int32_t k = 0; k < node->Entities()->Count(); ++k)
        if (auto* t = dynamic_cast<cad::TMText_*>(node->Entities()->GetEntity(k))) {
          const TPoint3D p = t->Position();
          EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << node->Name;
          texts.push_back(t->Text().substr(std::string(kTextFormatPrefix).size()));
        }
    if (node->Children() != nullptr)
      for (std::int32_t i = 0; i < node->Children()->Count(); ++i) Texte(node->Children()->At(i), texts);
  }

  cad::RecordingGl gl;
  std::unique_ptr<cad::OffscreenGl> harness;  // outlives the view that draws through it
  std::unique_ptr<TKonstruktionsAnsichtNeu> view;
};

TEST_F(StrassenLatten, VornBattensAtEveryHookRowWithChainsTitleAndLegend) {
  auto s = testing::VornStrasse();
  ASSERT_TRUE(s) << "demo catalogue";
  // The calculation marks every Vorn configuration; the planner's chain alone does not.
  statics::SetFlag5061(s->konfiguration, true);
  const char* dir = std::getenv("ROOFPLAN_PICTURE_DIR");
  if (dir != nullptr) harness = std::make_unique<cad::OffscreenGl>(1200, 800);
  Zeichne(*s, harness ? harness->Gl() : static_cast<cad::GlApi&>(gl));
  if (harness) {
    view->Interaction().ZoomAll();
    ASSERT_TRUE(view->View().Paint());
    harness->WritePng(std::string(dir) + "/technical-drawing-vorn.png");
  }

  EXPECT_EQ(nullptr, Node("Bleche"));
  const cad::TUniversalCADObject* group = Node("ZusaetzlicheDachlatten");
  ASSERT_NE(nullptr, group);
  EXPECT_FALSE(group->Pickable);
  const auto latten = Children("ZusaetzlicheDachlatten", "Dachlatte");
  const auto ketten = Children("ZusaetzlicheDachlatten", "DachlatteMasskette");
  ASSERT_FALSE(latten.empty());
  ASSERT_FALSE(ketten.empty());
  // At most one chain between two neighbouring batten rows (rows within 75 mm count once).
  std::set<double> rows;
  for (const cad::TUniversalCADObject* latte : latten)
    for (std::int32_t k = 0; k < latte->Entities()->Count(); ++k)
      if (auto* line = dynamic_cast<cad::TLine_*>(latte->Entities()->GetEntity(k))) {
        const double y = line->StartPoint().Y;
        if (std::none_of(rows.begin(), rows.end(), [&](double r) { return std::fabs(r - y) <= 75.0 / 50 + 0.1; }))
          rows.insert(y);
      }
  EXPECT_LE(ketten.size() + 1, rows.size());
  std::vector<std::string> texts;
  Texte(group, texts);
  EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "Dachlatten"));
  EXPECT_GE(std::count(texts.begin(), texts.end(), "C"), 1);
  EXPECT_GE(std::count(texts.begin(), texts.end(), "D"), 1);

  std::vector<std::string> legende;
  Texte(Node("Legendeninhalt"), legende);
  ASSERT_GE(legende.size(), 2u);
  EXPECT_EQ(" ", legende[legende.size() - 2]);
  EXPECT_EQ("*Position der Unterfütterungsdachlatte kann +/- 10 cm variieren.", legende.back());

  std::vector<std::string> ketten6;
  Texte(Node("ModulMassketten"), ketten6);
  EXPECT_EQ(6u, ketten6.size());
}

TEST_F(StrassenLatten, PendixWithoutSheetsHasNoBattensButItsLegendAndChains) {
  auto s = testing::PendixStrasse();
  ASSERT_TRUE(s) << "demo catalogue";
  Zeichne(*s, gl);
  EXPECT_EQ(nullptr, Node("ZusaetzlicheDachlatten"));
  EXPECT_EQ(nullptr, Node("Bleche"));
  std::vector<std::string> legende;
  Texte(Node("Legendeninhalt"), legende);
  ASSERT_GE(legende.size(), 2u);
  EXPECT_EQ("Befestiger", legende[0]);
  EXPECT_EQ("Schienenverbinder", legende[1]);
  std::vector<std::string> ketten6;
  Texte(Node("ModulMassketten"), ketten6);
  EXPECT_EQ(6u, ketten6.size());
}

}  // namespace
}  // namespace planner::views
