// The roof under the technical drawing: roof edge or roof structure by
// substructure, and the roof hooks with the chains that place them.

#include <gtest/gtest.h>

#include <cmath>

#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "planner/core/house/HausExtras.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::KonstruktionsTest;

using Tree = std::vector<std::pair<std::string, std::int32_t>>;

// These tests set properties on the house, redraw it through Zeichne and then read the resulting
// scene tree. A roof picture is compared in two ways: as the ordered list of groups under
// "Dachkonstruktion", and as the number of lines in the groups of one name. The Dachhaken tests
// put rails and hooks into the configuration instead and read the crosses and chain texts under
// "HakenList". A changed property shows up only after another Zeichne, so the loops set up a case
// completely before they redraw.
class Dach : public KonstruktionsTest {
 protected:
  // Adds up the lines of all direct children with this name, because one name can occur twice, as
  // "FirstPfette" does. A name that is not there gives 0, which the callers use to prove absence.
  // Counting also checks the line type of the lines counted.
  std::size_t Linien(const std::string& entityGroup) {
    std::size_t n = 0;
    for (cad::TUniversalCADObject* node : ChildNodes("Dachkonstruktion"))
      if (node->Name == entityGroup)
        for (cad::TLine_* line : Of<cad::TLine_>(node)) {
          EXPECT_EQ(1, line->LineTypeId());
          ++n;
        }
    return n;
  }
};

// Form 1 stands out with two purlin groups and only two edge lines. Form 0 expects no groups at
// all, yet the "Dachkonstruktion" node itself must still exist, since its Pickable is read for
// that case too.
TEST_F(Dach, TheRoofEdgeOutlinesTheFaceByRoofForm) {
  struct Case {
    int form;
    Tree tree;
    std::size_t edges;
  };
  const Case cases[] = {
      {1, {{"FirstPfette", 6}, {"FirstPfette", 6}, {"Dachkante", 65}}, 2},
      {2, {{"FirstPfette", 6}, {"Dachkante", 65}}, 3},
      {3, {{"FirstPfette", 6}, {"Dachkante", 65}}, 3},
      {4, {{"FirstPfette", 6}, {"Dachkante", 65}}, 3},
      {5, {{"Dachkante", 65}}, 3},
      {0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    statics::SetDachform(haus, c.form);
    Zeichne();
    EXPECT_EQ(c.tree, ChildrenOf("Dachkonstruktion"));
    EXPECT_EQ(c.edges, Linien("Dachkante"));
    EXPECT_FALSE(Node("Dachkonstruktion")->Pickable);
  }
  // The hip end face: the triangle c4, c3, c0.
  statics::SetDachform(haus, 5);
  // The table ended with form 0, so form 5 has to be drawn again before its lines can be read.
  Zeichne();
  const auto lines = Of<cad::TLine_>("Dachkante");
  ASSERT_EQ(3u, lines.size());
  // The order and direction of the lines count here: the first runs from corner 4 to corner 3, and
  // the third ends at corner 0.
  ExpectPoint(V().ScalePoint(Ecke(4)), lines[0]->StartPoint());
  ExpectPoint(V().ScalePoint(Ecke(3)), lines[0]->EndPoint());
  ExpectPoint(V().ScalePoint(Ecke(0)), lines[2]->EndPoint());
}

TEST_F(Dach, SubstructureTwoDrawsTheTimberStructureInstead) {
  statics::SetUnterkonstruktion(haus, 2);
  statics::SetBefestigungsart(haus, 0);
  Zeichne();
  EXPECT_EQ((Tree{{"FirstPfette", 6}, {"Sparren hinten", 7}}), ChildrenOf("Dachkonstruktion"));
  // One line per rafter, so the count must match the number the statics give for this house.
  EXPECT_EQ(static_cast<std::size_t>(statics::GetAnzahlSparren(haus)), Linien("Sparren hinten"));
  EXPECT_EQ(0u, Linien("Dachkante"));
}

// The rows work in pairs. For form 3, changing only the flag swaps battens for rafters, while
// changing only the product line or the batten width leaves nothing but the purlin, so the rafters
// do not come back when battens are impossible. Forms 1 and 2 show rafters and battens together.
TEST_F(Dach, StructureByFasteningBattensFlagAndProductLine) {
  // Set once, since no case changes the substructure.
  statics::SetUnterkonstruktion(haus, 2);
  struct Case {
    int form;
    int fastening;
    bool flag;
    std::uint8_t linie;
    double battenWidth;
    Tree tree;
  };
  const Case cases[] = {
      // A mono-pitch roof fastened on battens: only the two purlin lines.
      {1, 2, true, 0, 50, {{"FirstPfette", 6}, {"FirstPfette", 6}}},
      {1, 1, false, 0, 50, {{"FirstPfette", 6}, {"FirstPfette", 6}, {"Pfette", 21}}},
      {1, 0, true, 0, 50, {{"FirstPfette", 6}, {"FirstPfette", 6}, {"Sparren", 7}, {"Dachlatte", 13}}},
      // Duopitch: battens instead of rafters when the flag is set.
      {3, 0, true, 0, 50, {{"FirstPfette", 6}, {"Dachlatte", 13}}},
      {3, 0, false, 0, 50, {{"FirstPfette", 6}, {"Sparren hinten", 7}}},
      // Vorn never draws battens here, and a batten width of 0 none either.
      {3, 0, true, 2, 50, {{"FirstPfette", 6}}},
      {3, 0, true, 0, 0, {{"FirstPfette", 6}}},
      {2, 0, true, 0, 50, {{"FirstPfette", 6}, {"Sparren hinten", 7}, {"Dachlatte", 13}, {"Dachlatte", 13}}},
      {4, 0, false, 0, 50, {{"FirstPfette", 6}, {"Gratsparren", 6}, {"Sparren hinten", 7}}},
      {4, 1, false, 0, 50, {{"FirstPfette", 6}}},
      {5, 0, false, 0, 50, {{"Sparren hinten", 23}}},
      {5, 1, false, 0, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + "/" + std::to_string(c.fastening) + (c.flag ? " flag" : "") + " line " +
                 std::to_string(c.linie));
    // All five inputs are written for each row, because house and view are shared and a value left
    // out would carry over from the row before.
    statics::SetDachform(haus, c.form);
    statics::SetBefestigungsart(haus, c.fastening);
    SetProperty1024(haus, c.flag);
    statics::SetLattenbreite(haus, c.battenWidth);
    V().FProduktlinie = c.linie;
    Zeichne();
    EXPECT_EQ(c.tree, ChildrenOf("Dachkonstruktion"));
  }
}

TEST_F(Dach, RaftersOfAHippedMainFaceNeverRiseAboveTheRidge) {
  statics::SetUnterkonstruktion(haus, 2);
  statics::SetBefestigungsart(haus, 0);
  statics::SetDachform(haus, 4);
  Zeichne();
  // Roof millimetres become drawing units at 1:50, so the tolerance of 0.03 used below is 1.5 mm
  // on the roof.
  const double ridge = (Ecke(3).Z - Ecke(0).Z) / 50;
  const auto rafters = Of<cad::TLine_>("Sparren hinten");
  ASSERT_FALSE(rafters.empty());
  double highest = 0, lowest = 1e9;
  for (cad::TLine_* r : rafters) {
    // Measured at the start point, which is therefore taken as the upper end of the rafter; the
    // end point is checked against the eave.
    const double rise = r->StartPoint().Z - Ecke(0).Z / 50;
    highest = std::max(highest, rise);
    lowest = std::min(lowest, rise);
    EXPECT_NEAR(Ecke(0).Z / 50, r->EndPoint().Z, 0.03);  // every rafter ends at the eave
  }
  // Bounds the rafters from both sides: none rises above the ridge by more than the tolerance, and
  // at least one reaches it.
  EXPECT_NEAR(ridge, highest, 0.03);
  EXPECT_LT(lowest, ridge / 2);  // those near the hips are shorter
}

class Dachhaken : public KonstruktionsTest {
 protected:
  // The drawn chain texts of the hook entity group and its chain groups.
  std::vector<std::string> Kettentexte() {
    // Texts come in the order of the groups and, within a group, of its entities, so a test can
    // compare the whole sequence.
    std::vector<std::string> texts;
    for (cad::TUniversalCADObject* node : ChildNodes("HakenList"))
      for (cad::TMText_* t : Of<cad::TMText_>(node)) texts.push_back(Shown(t));
    return texts;
  }
  // A hook symbol is a cross of two lines.
  std::size_t Kreuze() { return Of<cad::TLine_>("Haken").size() / 2; }
};

TEST_F(Dachhaken, SixChainsPlaceTheHookFieldOnTheRoof) {
  // The expected texts have a decimal comma, so the number format must not depend on the machine's
  // locale.
  testing::LocaleGuard german(platform::GermanLocale());
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  const TPoint3D c0 = Ecke(0), c1 = Ecke(1), c3 = Ecke(3);
  // Two rails up the slope with hooks 1 m and 3 m up from the eave, 2.5 m apart.
  auto up = [&](double x, double m) { return TPoint3D{x, c0.Y + m * c, c0.Z + m * s}; };
  // Both rails run from 0.5 m to 3.5 m up the slope, so the chains cannot pass by measuring rail
  // ends: the hooks sit at 1 m and 3 m.
  TUniversalObject* a = Schiene(up(-1000, 500), up(-1000, 3500));
  TUniversalObject* b = Schiene(up(1500, 500), up(1500, 3500));
  for (TUniversalObject* rail : {a, b})
    for (double m : {1000.0, 3000.0}) Haken(rail, up(statics::GetStrangAnfang(rail).X, m));
  Zeichne();
  EXPECT_EQ(4u, Kreuze());
  // The outer spans depend on the fixture's roof and are derived from its corners; top is the
  // slope length from eave to ridge less the 3 m of the upper hooks.
  const double left = -1000 - c0.X, right = c1.X - 1500, top = std::hypot(c3.Y - c0.Y, c3.Z - c0.Z) - 3000;
  auto m = [](double mm) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f m", mm / 1000);
    std::string text = buffer;
    text[text.find('.')] = ',';
    return text;
  };
  // Across the roof from left to right, then from the ridge down. The fixed values are 1500 -
  // (-1000) = 2500 mm between the rails, 3000 - 1000 = 2000 mm between the hooks and 1000 mm to
  // the eave.
  EXPECT_EQ((std::vector<std::string>{m(left), "2,50 m", m(right), m(top), "2,00 m", "1,00 m"}), Kettentexte());
}

TEST_F(Dachhaken, ASingleHookLeavesOutItsZeroLengthMiddleChains) {
  testing::LocaleGuard german(platform::GermanLocale());
  TUniversalObject* rail = Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Haken(rail, {0, 2000, 3500});
  Zeichne();
  const auto texts = Kettentexte();
  // With one hook the first and last hook coincide, so of the six chains the middle one of each
  // direction falls away and four remain.
  ASSERT_EQ(4u, texts.size());
  for (const std::string& text : texts) EXPECT_NE("0,00 m", text);
  // A chain of length zero has no direction, and dividing by its length would put NaN into the
  // line points.
  for (cad::TUniversalCADObject* node : ChildNodes("HakenList"))
    for (cad::TLine_* line : Of<cad::TLine_>(node))
      for (const TPoint3D& p : {line->StartPoint(), line->EndPoint()})
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << node->Name;
}

TEST_F(Dachhaken, SymbolsOnlyOnCrossRailsOrOnATimberSubstructure) {
  TUniversalObject* rail = Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Haken(rail, {0, 2000, 3500});
  Haken(rail, {0, 2500, 3800});
  TUniversalObject* x = Kreuzschiene({-1000, 2000, 3500}, {1000, 2000, 3500});
  Haken(x, {-500, 2000, 3500});
  Zeichne();
  // The two hooks on the ordinary rail get no symbol while a cross rail is present.
  EXPECT_EQ(1u, Kreuze());  // the cross rail's hook only
  EXPECT_TRUE(Kettentexte().empty());

  // The cross rail takes its hook with it, so the two crosses after the redraw belong to the
  // ordinary rail.
  statics::LoescheStraenge(statics::GetKreuzschienen(konf));
  statics::SetUnterkonstruktion(haus, 2);
  Zeichne();
  EXPECT_EQ(2u, Kreuze());
  EXPECT_TRUE(Kettentexte().empty());
  EXPECT_EQ((Tree{{"Standard", 0}, {"Haken", 16}}), ChildrenOf("HakenList"));
  EXPECT_FALSE(Node("Haken")->Pickable);
}

// Chains hang on hooks, not on rail ends: a rail alone gives neither text nor cross.
TEST_F(Dachhaken, VornAndRailsWithoutHooksDrawNoChain) {
  Schiene({0, 1000, 3000}, {0, 3000, 4000});
  Zeichne();
  EXPECT_TRUE(Kettentexte().empty());
  EXPECT_EQ(0u, Kreuze());
}

}  // namespace
}  // namespace planner::views
