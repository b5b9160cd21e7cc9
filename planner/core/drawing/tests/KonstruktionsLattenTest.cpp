// The additional battens of the technical drawing: the top, lower and lowest
// battens of product lines 0 and 1 in both cases, and the Vorn battens
// between rail pairs, under eave and above ridge pieces with their rows,
// letters and chains.

#include <gtest/gtest.h>

#include <cmath>

#include "planner/core/drawing/KonstruktionsLatten.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;

// cos 0.8, sin 0.6; a module field from Y -1000 (Z -750) to Y 3000 (Z 2250).
LattenEingabe Feld() {
  LattenEingabe e;
  e.x0 = -6000;
  e.x1 = 6000;
  e.cosNeigung = 0.8;
  e.sinNeigung = 0.6;
  e.maxY = 3000;
  e.maxZ = 2250;
  e.minY = -1000;
  e.minZ = -750;
  return e;
}

std::vector<std::string> Names(const std::vector<LattenGruppe>& gruppen) {
  std::vector<std::string> names;
  for (const LattenGruppe& g : gruppen) names.push_back(g.name + (g.buchstabe.empty() ? "" : ":" + g.buchstabe));
  return names;
}

TEST(Latten, TopBattenLies280AboveTheFieldInBothCases) {
  for (bool adapterReihen : {false, true}) {
    LattenEingabe e = Feld();
    e.adapterReihen = adapterReihen;
    e.adapter = {{0, 0, 0}};
    const auto gruppen = PlaneLatten(e);
    ASSERT_FALSE(gruppen.empty());
    const LattenGruppe& oben = gruppen.front();
    EXPECT_EQ("DachlatteOben1", oben.name);
    EXPECT_EQ(48, oben.tag);
    EXPECT_TRUE(oben.pickable);
    ASSERT_TRUE(oben.linie);
    ExpectPoint({-6000, 3224, 2418}, oben.linie->first);
    ExpectPoint({6000, 3224, 2418}, oben.linie->second);
    EXPECT_EQ("A", oben.buchstabe);
    ExpectPoint(oben.linie->first, oben.buchstabenPunkt);
  }
}

TEST(Latten, ModuleEdgeCaseLowestBattenBySealingArticle) {
  const std::pair<std::optional<std::string>, double> cases[] = {
      {"977-5160", 220.0}, {"977-5161", 120.0}, {std::nullopt, 0.0}};
  for (const auto& [nummer, abstand] : cases) {
    SCOPED_TRACE(nummer.value_or("none"));
    LattenEingabe e = Feld();
    e.abdichtungUnten = nummer;
    const auto gruppen = PlaneLatten(e);
    ASSERT_EQ((std::vector<std::string>{"DachlatteOben1:A", "DachlatteUnten:B", "DachlatteUnten2:C"}), Names(gruppen));
    const LattenGruppe& unten = gruppen[1];
    ExpectPoint({-6000, -1000, -750}, unten.linie->first);
    ASSERT_EQ(1u, unten.ketten.size());
    // From the top batten down to the lower one, 400 mm left of the roof edge: 5280 mm along the slope.
    ExpectPoint({-6400, 3224, 2418}, unten.ketten[0].von);
    ExpectPoint({-6400, -1000, -750}, unten.ketten[0].bis);
    EXPECT_NEAR(5.28, unten.ketten[0].wertM, 1e-12);
    const LattenGruppe& unterste = gruppen[2];
    EXPECT_EQ(49, unterste.tag);
    const TPoint3D start{-6000, -1000 - 0.8 * abstand, -750 - 0.6 * abstand};
    ExpectPoint(start, unterste.linie->first);
    ExpectPoint({6000, start.Y, start.Z}, unterste.linie->second);
    ExpectPoint(start, unterste.buchstabenPunkt);
    ASSERT_EQ(1u, unterste.ketten.size());
    EXPECT_NEAR(abstand / 1000.0, unterste.ketten[0].wertM, 1e-12);
    ExpectPoint({-6400, start.Y, start.Z}, unterste.ketten[0].bis);
  }
}

TEST(Latten, AdapterRowCaseBattensAndChainsAtTheRows) {
  struct Case {
    std::optional<int> typ;
    int unterkonstruktion;
    double abstand;
    bool linien;
  };
  const Case cases[] = {{2, 2, 220.0, true}, {1, 2, 120.0, true}, {std::nullopt, 2, 0.0, true}, {2, 1, 220.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unterkonstruktion * 10 + c.typ.value_or(-1));
    LattenEingabe e = Feld();
    e.adapterReihen = true;
    e.adapterUntenTyp = c.typ;
    e.unterkonstruktion = c.unterkonstruktion;
    // Two rows, given out of order and twice; a fraction of a mm is truncated.
    e.adapter = {{1000, 2000.7, 1500.4}, {-1000, 0, 0}, {3000, 2000.2, 1500.9}, {500, 0, 0}};
    const auto gruppen = PlaneLatten(e);
    ASSERT_EQ((std::vector<std::string>{"DachlatteOben1:A", "DachlatteUnten", "DachlatteUnten", "DachlatteUnten2:C"}),
              Names(gruppen));
    EXPECT_EQ(c.linien, gruppen[1].linie.has_value());
    EXPECT_EQ(c.linien, gruppen[2].linie.has_value());
    if (c.linien) ExpectPoint({6000, 2000, 1500}, gruppen[2].linie->second);
    // Chains are drawn whether or not the row battens are: top to the upper row, then row to row.
    EXPECT_TRUE(gruppen[1].ketten.empty());
    ASSERT_EQ(2u, gruppen[2].ketten.size());
    ExpectPoint({-6400, 3224, 2418}, gruppen[2].ketten[0].von);
    ExpectPoint({-6400, 2000, 1500}, gruppen[2].ketten[0].bis);
    EXPECT_NEAR(1.53, gruppen[2].ketten[0].wertM, 1e-12);
    ExpectPoint({-6400, 0, 0}, gruppen[2].ketten[1].von);
    EXPECT_NEAR(2.5, gruppen[2].ketten[1].wertM, 1e-12);
    const LattenGruppe& unterste = gruppen[3];
    const TPoint3D start{-6000, -0.8 * c.abstand, -0.6 * c.abstand};
    ExpectPoint(start, unterste.linie->first);
    ExpectPoint(start, unterste.buchstabenPunkt);
    EXPECT_NEAR(c.abstand / 1000.0, unterste.ketten.at(0).wertM, 1e-12);
  }
}

TEST(Latten, NoBattensWithoutAPlaceToMeasureFrom) {
  LattenEingabe ohneModule = Feld();
  ohneModule.maxY = ohneModule.maxZ = -1.7976931348623157e308;
  ohneModule.minY = ohneModule.minZ = 1.7976931348623157e308;
  EXPECT_TRUE(PlaneLatten(ohneModule).empty());
  // Adapter rows asked for, but no adapters: the top batten alone, no chain.
  LattenEingabe ohneAdapter = Feld();
  ohneAdapter.adapterReihen = true;
  const auto gruppen = PlaneLatten(ohneAdapter);
  ASSERT_EQ((std::vector<std::string>{"DachlatteOben1:A"}), Names(gruppen));
  EXPECT_TRUE(gruppen[0].ketten.empty());
}

// ---- Vorn ------------------------------------------------------------------------

// Two rail strands one module width (1000) apart with hook rows at Y 0,
// 1000, 2000 and 3000 (Z = 0.75 Y), and two eave pieces whose starts lie at
// Y 200 and span Y -300 .. 200.
VornLattenEingabe Vorn() {
  VornLattenEingabe e;
  e.cosNeigung = 0.8;
  e.sinNeigung = 0.6;
  e.modulBreite = 1000;
  e.lattenbreite = 50;
  e.buchstabenX = -7000;
  e.ketteX = -7500;
  for (double x : {0.0, 1000.0}) {
    std::vector<TPoint3D> haken;
    for (double y : {0.0, 1000.0, 2000.0, 3000.0}) haken.push_back({x, y, 0.75 * y});
    e.haken.push_back(haken);
  }
  e.traufStuecke = {{{0, 200, 150}, {0, -300, -225}}, {{1000, 200, 150}, {1000, -300, -225}}};
  return e;
}

TEST(VornLatten, BattensBetweenRailPairsAndUnderTheEavePieces) {
  VornLattenEingabe e = Vorn();
  e.flag5061 = true;
  const VornLattenPlan plan = PlaneVornLatten(e);
  // Four hook rows of the pair (row 0 lies within an eave piece, row 1 is the second hook row), then the eave batten.
  ASSERT_EQ(5u, plan.latten.size());
  const char* letters[] = {"B", "D", "", "", "C"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ("Dachlatte", plan.latten[i].name);
    EXPECT_EQ(48, plan.latten[i].tag);
    EXPECT_FALSE(plan.latten[i].pickable);
    EXPECT_EQ(letters[i], plan.latten[i].buchstabe) << i;
  }
  ExpectPoint({-147.5, 1000, 750}, plan.latten[1].linie->first);
  ExpectPoint({1252.5, 1000, 750}, plan.latten[1].linie->second);
  ExpectPoint({-7000, 1000, 750}, plan.latten[1].buchstabenPunkt);
  // Eave batten: 130 + 50 / 2 = 155 mm down the slope from the piece's start.
  const double y = 200 - 155 * 0.8, z = 150 - 155 * 0.6;
  ExpectPoint({-147.5, y, z}, plan.latten[4].linie->first);
  ExpectPoint({1252.5, y, z}, plan.latten[4].linie->second);
  ExpectPoint({-7000, y, z}, plan.latten[4].buchstabenPunkt);
  EXPECT_EQ((std::vector<double>{0, y, 1000, 2000, 3000}), plan.reihen);
  // A chain between every two neighbouring rows, at the chain column.
  ASSERT_EQ(4u, plan.ketten.size());
  ExpectPoint({-7500, 0, 0}, plan.ketten[0].von);
  ExpectPoint({-7500, y, z}, plan.ketten[0].bis);
  EXPECT_NEAR(std::hypot(y, z) / 1000, plan.ketten[0].wertM, 1e-12);
  ExpectPoint({-7500, 2000, 1500}, plan.ketten[3].von);
  EXPECT_NEAR(1.25, plan.ketten[3].wertM, 1e-12);
}

TEST(VornLatten, WithoutTheVornFlagTheSecondRowIsNoD) {
  VornLattenEingabe e = Vorn();
  // The second hook row lies within the eave pieces now.
  e.traufStuecke = {{{0, 1200, 900}, {0, -300, -225}}, {{1000, 1200, 900}, {1000, -300, -225}}};
  for (bool flag : {true, false}) {
    e.flag5061 = flag;
    const VornLattenPlan plan = PlaneVornLatten(e);
    EXPECT_EQ(flag ? "D" : "B", plan.latten[1].buchstabe);
    EXPECT_EQ("B", plan.latten[0].buchstabe);
  }
}

TEST(VornLatten, RowsWithin75mmAreOneRowButEaveBattensAlwaysAddTheirs) {
  // A second rail pair whose second hook row lies 60 mm above the first pair's.
  VornLattenEingabe e = Vorn();
  e.traufStuecke.clear();
  for (double x : {5000.0, 6000.0})
    e.haken.push_back({{x, 0, 0}, {x, 1060, 795}, {x, 2000, 1500}, {x, 3000, 2250}});
  const VornLattenPlan plan = PlaneVornLatten(e);
  EXPECT_EQ(8u, plan.latten.size());
  EXPECT_EQ((std::vector<double>{0, 1000, 2000, 3000}), plan.reihen);
  // An eave batten registers without the 75 mm test: 1184 - 155 * 0.8 = 1060.
  e.traufStuecke = {{{0, 1184, 888}, {0, 0, 0}}, {{1000, 1184, 888}, {1000, 0, 0}}};
  const std::vector<double> reihen = PlaneVornLatten(e).reihen;
  ASSERT_EQ(5u, reihen.size());
  EXPECT_NEAR(1060, reihen[2], 1e-9);
}

TEST(VornLatten, RidgeBattensOnlyWithATopSheet) {
  VornLattenEingabe e = Vorn();
  e.firstStuecke = {{{0, 3500, 2625}, {0, 3000, 2250}}, {{1000, 3500, 2625}, {1000, 3000, 2250}}};
  const VornLattenPlan ohne = PlaneVornLatten(e);
  EXPECT_EQ(5u, ohne.latten.size());
  EXPECT_EQ(4u, ohne.ketten.size());
  e.blechObenBreite = 330;  // 300 mm up the slope from the ridge piece
  const VornLattenPlan mit = PlaneVornLatten(e);
  ASSERT_EQ(6u, mit.latten.size());
  EXPECT_EQ("A", mit.latten[5].buchstabe);
  ExpectPoint({-147.5, 3740, 2805}, mit.latten[5].linie->first);
  ASSERT_EQ(5u, mit.ketten.size());
  ExpectPoint({-7500, 3740, 2805}, mit.ketten[4].bis);
  EXPECT_NEAR(0.925, mit.ketten[4].wertM, 1e-12);
}

TEST(VornLatten, NeighbourRuleAndColumns) {
  const std::pair<TPoint3D, bool> cases[] = {
      {{1000, 0, 0}, true},      {{868.75, 0, 0}, true},  {{868.7, 0, 0}, false}, {{1026.25, 0, 0}, true},
      {{1026.3, 0, 0}, false},   {{1000, 0.1, 0}, true},  {{1000, -0.11, 0}, false},
  };
  for (const auto& [j, expected] : cases)
    EXPECT_EQ(expected, IstRechterNachbar({0, 0, 0}, j, 1000)) << j.X << " " << j.Y;
  // Corner 0 at X -6500 mm (-130 units): chains at 1.02 X0 - 300, letters at 0.995 X0 - 292.5.
  const VornSpalten spalten = VornLattenSpalten(1, -130, -100, 50);
  EXPECT_NEAR(1.02 * -6500 - 300, spalten.ketteX, 1e-9);
  EXPECT_NEAR(0.995 * -6500 - 292.5, spalten.buchstabenX, 1e-9);
  const VornSpalten walm = VornLattenSpalten(5, -130, -100, 50);
  EXPECT_NEAR(-130 - 50 * (6 + 100), walm.ketteX, 1e-9);
  const VornSpalten keine = VornLattenSpalten(0, -130, -100, 50);
  EXPECT_EQ(-130, keine.ketteX);
}

}  // namespace
}  // namespace planner::views
