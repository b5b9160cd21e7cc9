// Holders and their markers, slip-protection and splice markers, adapters
// and the adapter chains of the technical drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/NumberLists.h"

#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsParameter_Const.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::KonstruktionsTest;

using Tree = std::vector<std::pair<std::string, std::int32_t>>;

// These tests place clamps, end clamps, slip protections, splices or adapters by roof coordinates,
// redraw through Zeichne and check the groups, symbols and texts that appear. The fixture starts
// each test with one module and one rail, and the clamp tests hang their points on that rail.
// Several groups share a name, so they are often reached by their position among the children,
// where index 0 is "Standard". GoogleTest builds a new fixture for each test, so lists changed in
// one do not affect the next.
class Halter : public KonstruktionsTest {
 protected:
  // The base constructor has already run here, so konf can be used; SetUp would come only after
  // this body.
  Halter() {
    TUniversalObject* modul = konf->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetHeight(modul, 35);
    rail = Schiene({0, 1000, 3000}, {0, 3000, 4000});
  }
  void Adapter(const TPoint3D& p) {
    statics::SetAdapterKoord(statics::AddAdapter(*statics::GetAdapterList(konf)), p);
  }
  // Keeps the order of groups and texts, which the chain tests compare as a sequence.
  std::vector<std::string> Texte(const std::string& group) {
    std::vector<std::string> texts;
    for (cad::TUniversalCADObject* node : ChildNodes(group))
      for (cad::TMText_* t : Of<cad::TMText_>(node)) texts.push_back(Shown(t));
    return texts;
  }
  // Kept only so that tests can add clamps to it; the fixture does not delete it.
  TUniversalObject* rail;
};

TEST_F(Halter, ClampsEndClampsAndTheirCircles) {
  statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(rail), {0, 1500, 3250});
  statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(rail), {0, 2000, 3500});
  TUniversalList& ends = *statics::GetEndClampKoords(rail);
  statics::TModuleEndClampKoords::AddEndClampKoord(ends, {0, 1200, 3100}, 2);
  // A kind the drawing does not know: no holder, but still its circle.
  TUniversalObject* odd = statics::TModuleEndClampKoords::AddEndClampKoord(ends, {0, 2800, 3900}, 1);
  // Overwrites the kind of an end clamp added normally, so the list holds two entries of which
  // only the first can be drawn as a holder.
  statics::WriteShortLongInt(odd, statics::plan::kEndClampTyp, 4);
  Zeichne();
  const auto holders = ChildNodes("HalterList");
  ASSERT_EQ(3u, holders.size());  // "Standard", the clamps, the end clamps
  // Clamps and end clamps have the same name and number here, so only the position tells them
  // apart: 1 for the clamps, 2 for the end clamps.
  EXPECT_EQ((Tree{{"Standard", 0}, {"Halter", 17}, {"Halter", 17}}), ChildrenOf("HalterList"));
  EXPECT_FALSE(EntitiesIn(holders[1]).empty());
  // Remembered for the comparison after the second drawing, once the odd entry is gone.
  const std::size_t oneEndClamp = EntitiesIn(holders[2]).size();
  EXPECT_GT(oneEndClamp, 0u);
  EXPECT_TRUE(holders[1]->Pickable);

  EXPECT_EQ((Tree{{"Standard", 0}, {"HalterMarkierung", 16}, {"HalterMarkierung", 17}}),
            ChildrenOf("HalterMarkierungen"));
  const auto marks = ChildNodes("HalterMarkierungen");
  const auto clampCircles = Of<cad::TCircle_>(marks[1]);
  const auto endCircles = Of<cad::TCircle_>(marks[2]);
  ASSERT_EQ(2u, clampCircles.size());
  // Two circles for two end clamps, although only one of them drew a holder.
  ASSERT_EQ(2u, endCircles.size());
  // Radii are in drawing units; at 1:50 a radius of 2 covers 100 mm on the roof.
  EXPECT_DOUBLE_EQ(2.0, clampCircles[0]->Radius());
  EXPECT_EQ(3, clampCircles[0]->Color());
  EXPECT_EQ(3, clampCircles[0]->LineWidth());

  // Without the odd end clamp the holder group keeps what the known one drew.
  ends.Delete(1, true);
  // An equal count after the redraw shows that the unknown kind had added no entities of its own.
  Zeichne();
  EXPECT_EQ(oneEndClamp, EntitiesIn(ChildNodes("HalterList")[2]).size());
}

TEST_F(Halter, HoverNamesPickableItemsOnly) {
  statics::TModuleClampKoords::AddClampKoord(*statics::GetClampKoords(rail), {0, 2000, 3500});
  Zeichne();
  // The circles lie over the clamps and could be picked in their place.
  V().ShowGroup("HalterMarkierungen", false);  // hidden on the construction page
  V().Interaction().ZoomAll();
  // Picking works in pixels, so the fitted view's matrix has to be taken over before the search.
  V().View().TakeViewMatrix();
  // A pixel over the clamp; the rail under it is not pickable.
  const cad::TUniversalCADObject* clamps = ChildNodes("HalterList")[1];
  // Where the clamp lands in the picture depends on the zoom, so the pixel is searched for in
  // steps of two and both loops stop at the first hit.
  std::optional<std::pair<int, int>> found;
  for (int y = 2; y < 300 && !found; y += 2)
    for (int x = 2; x < 400 && !found; x += 2) {
      // A new list for each pixel, so that ids from an earlier one cannot count as a hit.
      TIntegerList ids;
      if (V().Interaction().PickObjectsAt(x, y, &ids) && ids.IndexOf(clamps->Id()) >= 0) found = std::pair{x, y};
    }
  ASSERT_TRUE(found.has_value());
  V().OnViewMouseMove(nullptr, 0, found->first, found->second);
  EXPECT_EQ("Halter", Host().Hint());
  EXPECT_TRUE(Host().HintShown());
  // Pixel 1,1 lies in the corner, outside the searched area. Leaving the clamp must both hide the
  // hint and empty its text.
  V().OnViewMouseMove(nullptr, 0, 1, 1);
  EXPECT_FALSE(Host().HintShown());
  EXPECT_EQ("", Host().Hint());
}

// Separates a missing list from an empty one: without the list there is no marker group, while the
// empty adapter list still gets its group, though no chain group.
TEST_F(Halter, MarkersOnlyForListsTheConfigurationHas) {
  konf->Children()->Remove(statics::FindKind(konf, statics::plan::kKindRutschsicherungen), true);
  konf->Children()->Remove(statics::FindKind(konf, statics::plan::kKindSchienenverbinder), true);
  Zeichne();
  EXPECT_EQ(nullptr, Node("RutschsicherungMarkierungen"));
  EXPECT_EQ(nullptr, Node("SchienenverbinderMarkierungen"));
  EXPECT_NE(nullptr, Node("Adapter"));  // made and empty without adapters
  EXPECT_TRUE(EntitiesOf("Adapter").empty());
  EXPECT_EQ(nullptr, Node("AdapterMassketten"));
}

TEST_F(Halter, SlipProtectionsAndSplices) {
  statics::TRutschsicherungen::AddRutschsicherung(*statics::GetRutschsicherungen(konf), {500, 1500, 3250});
  TUniversalObject* splice = statics::AddSchienenverbinder(*statics::GetSchienenverbinder(konf));
  statics::SetSchienenverbinderKoord(splice, {1000, 2000, 3500});
  statics::SetSchienenverbinderLage(splice, 1);
  Zeichne();
  const auto slips = Of<cad::TCircle_>("RutschsicherungMarkierung");
  ASSERT_EQ(1u, slips.size());
  EXPECT_EQ(155, slips[0]->Color());
  EXPECT_DOUBLE_EQ(1.5, slips[0]->Radius());
  EXPECT_EQ(31, Node("RutschsicherungMarkierung")->Tag);

  const auto lines = Of<cad::TLine_>("SchienenverbinderMarkierung");
  ASSERT_EQ(4u, lines.size());
  // The marker is a rectangle around the splice. Half its size at 1:50 is 75 / 50 = 1.5 units
  // across and 45 / 50 = 0.9 units up the slope, the latter split by the 30 degree pitch into Y
  // and Z.
  EXPECT_FALSE(Node("SchienenverbinderMarkierung")->Pickable);
  // Orientation 1: 150 mm along X, 90 mm along the slope.
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  const TPoint3D p = V().ScalePoint({1000, 2000, 3500});
  // The corner left of the splice and up the slope, where the outline starts; it then runs 3 units
  // across and 1.8 units down.
  const TPoint3D c1{p.X - 1.5, p.Y + 0.9 * c, p.Z + 0.9 * s};
  ExpectPoint(c1, lines[0]->StartPoint());
  ExpectPoint(cad::AddPoint3D(c1, {3, 0, 0}), lines[0]->EndPoint());
  ExpectPoint(cad::AddPoint3D(c1, {3, -1.8 * c, -1.8 * s}), lines[1]->EndPoint());
  EXPECT_EQ(2, lines[0]->LineWidth());
}

TEST_F(Halter, AdapterChainsAlongTheTopRowAndUpTheLeftSideInMetres) {
  testing::LocaleGuard german(platform::GermanLocale());
  V().FEinheitensystem = 1;  // imperial planner: adapter chains stay in metres
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  // A grid of two by two: 250 - (-1000) = 1250 mm across and 1200 mm up the slope.
  for (double x : {-1000.0, 250.0})
    for (double m : {0.0, 1200.0}) Adapter({x, 1000 + m * c, 3000 + m * s});
  Zeichne();
  EXPECT_EQ(4u, Of<cad::TLine_>("Adapter").size() / 2);
  const auto texts = Texte("AdapterMassketten");
  // Two texts for four adapters: the lower row and the right column repeat the same spans and get
  // no chain.
  EXPECT_EQ((std::vector<std::string>{"1,25 m", "1,20 m"}), texts);
  EXPECT_EQ(44, Node("AdapterObenMassketten")->Tag);
  EXPECT_EQ(46, Node("AdapterLinksMassketten")->Tag);
}

TEST_F(Halter, AdapterRowsOfOneOrOneColumn) {
  struct Case {
    std::vector<TPoint3D> adapters;
    std::vector<std::string> texts;
  };
  // In the second row Z stays the same, so 400 mm along Y reads 0,40 m in full. In the last row
  // the X values arrive as 0, 2000, 1000; chained in that order they would give 2,00 m and then
  // 1,00 m backwards, while sorted they give 1,00 m twice.
  const Case cases[] = {
      {{{0, 1000, 3000}}, {}},                                  // one adapter: the groups, no chain
      {{{0, 1000, 3000}, {0, 1400, 3000}}, {"0,40 m"}},         // one column: only up the left side
      {{{0, 1000, 3000}, {0.4, 1000.3, 3000}}, {}},             // the same whole mm twice: no chain of 0
      // Met as the rows list them (ends first, then the middle ones): the
      // chain still runs span by span, never back over itself.
      {{{0, 1000, 3000}, {2000, 1000, 3000}, {1000, 1500, 3000}, {0, 1500, 3000}}, {"1,00 m", "1,00 m", "0,50 m"}},
  };
  testing::LocaleGuard german(platform::GermanLocale());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.adapters.size());
    // The configuration is shared by the cases, so the adapters of the case before must go first.
    statics::GetAdapterList(konf)->Clear();
    for (const TPoint3D& p : k.adapters) Adapter(p);
    Zeichne();
    // Both groups are expected even when no chain results, unlike a configuration without
    // adapters.
    EXPECT_NE(nullptr, Node("AdapterObenMassketten"));
    EXPECT_NE(nullptr, Node("AdapterLinksMassketten"));
    EXPECT_EQ(k.texts, Texte("AdapterMassketten"));
  }
}

}  // namespace
}  // namespace planner::views
