// The technical drawing of configurations that the engine's construction
// steps built on modules of the demo catalogue: every strand, cross rail,
// hook and piece reaches the drawing, and nothing in it is no number.

#include <gtest/gtest.h>

#include <cmath>

#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

// Fixture that draws a construction into a headless view and reads the resulting document back. A
// test calls Zeichne first; Anzahl and AllesEndlich then work on the document of the view it
// created.
class Strassen : public ::testing::Test {
 protected:
  void Zeichne(testing::KonstruktionsStrasse& s) {
    auto host = std::make_unique<HeadlessViewHost>(gl, 800, 600);
    view = std::make_unique<TKonstruktionsAnsichtNeu>(s.projekt->haus, nullptr, &s.konfigurationen, std::move(host),
                                                      nullptr, false, s.linie);
    view->UpdateView(-1);
  }
  // Counts the direct children of the named group that bear the name entityGroup. A missing group
  // or one without a child list gives 0, so a test that expects strands fails on the number
  // instead of crashing.
  std::size_t Anzahl(const std::string& group, const std::string& entityGroup) {
    std::size_t n = 0;
    if (cad::TUniversalCADObject* g = view->Document().Root().FindByName(group, false, false))
      for (std::int32_t i = 0; g->Children() != nullptr && i < g->Children()->Count(); ++i)
        n += g->Children()->At(i)->Name == entityGroup;
    return n;
  }
  // Every point of every line in the document is a number.
  void AllesEndlich(const cad::TUniversalCADList& list) {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const cad::TUniversalCADObject* node = list.At(i);
      if (node->Entities() != nullptr) {
        for (std::int32_t k = 0; k < node->Entities()->Count(); ++k) {
          if (auto* line = dynamic_cast<cad::TLine_*>(node->Entities()->GetEntity(k))) {
            for (const TPoint3D& p : {line->StartPoint(), line->EndPoint()}) {
              // ASSERT leaves just the current call of this recursion, so the tests wrap the
              // outermost call in ASSERT_NO_FATAL_FAILURE to stop as well.
              ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << node->Name;
            }
          }
        }
      }
      if (node->Children() != nullptr) AllesEndlich(*node->Children());
    }
  }
  // Sums the hook coordinates over the holder's strands; a strand without a hook list adds
  // nothing.
  std::size_t Haken(const TUniversalObject* holder) {
    std::size_t n = 0;
    for (std::int32_t i = 0; i < statics::GetAnzahlStraenge(holder); ++i)
      if (const TUniversalList* hooks = statics::GetHakenKoords(statics::GetStrang(holder, i))) n += hooks->Count();
    return n;
  }

  // Declared before view, so it is destroyed after the view whose host was built on it.
  cad::RecordingGl gl;
  std::unique_ptr<TKonstruktionsAnsichtNeu> view;
};

TEST_F(Strassen, PendixWithCrossRails) {
  auto s = testing::PendixStrasse();
  ASSERT_TRUE(s) << "demo catalogue";
  Zeichne(*s);
  const TUniversalObject* rails = statics::GetSchienen(s->konfiguration);
  const TUniversalObject* xrails = statics::GetKreuzschienen(s->konfiguration);
  // More than one strand is demanded first; otherwise the equalities below could hold as 0 == 0 on
  // an empty construction.
  ASSERT_GT(statics::GetAnzahlStraenge(rails), 1);
  ASSERT_GT(statics::GetAnzahlStraenge(xrails), 1);
  EXPECT_EQ(static_cast<std::size_t>(statics::GetAnzahlStraenge(rails)), Anzahl("Rails", "Rail"));
  EXPECT_EQ(static_cast<std::size_t>(statics::GetAnzahlStraenge(xrails)), Anzahl("XRails", "XRail"));
  // With cross rails the hooks are those of the cross rails, two lines each.
  const auto hooks = view->Document().Root().FindByName("Haken", false, false);
  ASSERT_NE(nullptr, hooks);
  // Three cross rails with 4 hooks each, for example, must give 2 * 12 = 24 entities.
  EXPECT_EQ(2 * Haken(xrails), static_cast<std::size_t>(hooks->Entities()->Count()));
  ASSERT_NO_FATAL_FAILURE(AllesEndlich(view->Document().Root()));
}

TEST_F(Strassen, VornDoubleRailsAndPieces) {
  auto s = testing::VornStrasse();
  ASSERT_TRUE(s) << "demo catalogue";
  Zeichne(*s);
  const TUniversalObject* rails = statics::GetSchienen(s->konfiguration);
  ASSERT_GT(statics::GetAnzahlStraenge(rails), 1);
  EXPECT_EQ(static_cast<std::size_t>(statics::GetAnzahlStraenge(rails)), Anzahl("Rails", "Rail"));
  const auto eave = view->Document().Root().FindByName("Traufstueck", false, false);
  ASSERT_NE(nullptr, eave);
  // Unlike the rails, the eave pieces are entities of a single node, so they are compared with its
  // entity count and not through Anzahl, which counts child nodes.
  EXPECT_EQ(statics::GetAnzahlTraufStuecke(statics::GetTraufStuecke(s->konfiguration)), eave->Entities()->Count());
  EXPECT_EQ(nullptr, view->Document().Root().FindByName("HakenList", false, false));  // Vorn draws no hook list
  ASSERT_NO_FATAL_FAILURE(AllesEndlich(view->Document().Root()));
}

}  // namespace
}  // namespace planner::views
