// The sheet counts of the technical drawing: columns and rows from the
// sheet edges, covers and top sheets, the count lines of both sheet chains,
// the chain ends and values, and the entity group of each kind.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "planner/core/drawing/KonstruktionsBleche.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

using cad::TPoint3D;

// A pitch of about 36.87°: cosine 0.8, sine 0.6 keep every edge whole.
constexpr double c = 0.8, s = 0.6;

BlechStueck Feld(double x, double y, double z, double laenge = 1000, double breite = 1100) {
  return {{x, y, z}, 1, laenge, breite};
}

TEST(BlechZaehlung, CountLinesAndChainsOfBothSheetChains) {
  struct Case {
    const char* what;
    std::vector<BlechStueck> bleche;
    std::vector<std::string> oben;
    std::vector<std::string> links;
    double obenM, linksM;
  };
  const Case cases[] = {
      {"four field sheets in one row share their edges",
       {Feld(0, 5000, 3000), Feld(1100, 5000, 3000), Feld(2200, 5000, 3000), Feld(3300, 5000, 3000)},
       {"4x Wellblech"},
       {"1x Wellblech 1,0m"},
       4.4,
       1.0},
      {"two rows of 1000 and 1500",
       {Feld(0, 5000, 3000), Feld(1100, 5000, 3000), Feld(0, 4200, 2400, 1500), Feld(1100, 4200, 2400, 1500)},
       {"2x Wellblech"},
       {"1x Wellblech 1,0m", "1x Wellblech 1,5m"},
       2.2,
       2.5},
      {"covers go above the sheet count",
       {Feld(0, 5000, 3000), {{-300, 5000, 3000}, 4, 1000, 300}, {{1100, 5000, 3000}, 5, 1000, 300}},
       {"1x Wellblech", "1x linke Abdeckung", "1x rechte Abdeckung"},
       {"1x Wellblech 1,0m"},
       1.7,
       1.0},
      {"one top sheet 2050 wide and two 970 wide",
       {{{0, 5000, 3000}, 2, 400, 2050}, {{2050, 5000, 3000}, 2, 400, 970}, {{3020, 5000, 3000}, 2, 400, 970}},
       {"0x Wellblech", "1x obere Abdeckung 2,05m", "2x obere Abdeckung 0,97m"},
       {},
       3.99,
       0.4},
      {"a lower sheet and kinds outside the table count nothing",
       {Feld(0, 5000, 3000), {{0, 4200, 2400}, 3, 200, 1100}, {{0, 6000, 3600}, 12, 500, 500},
        {{0, 6000, 3600}, 0, 500, 500}},
       {"1x Wellblech"},
       {"1x Wellblech 1,0m"},
       1.1,
       1.2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlechZaehlung z(c, s);
    for (const BlechStueck& b : k.bleche) z.Add(b);
    const auto oben = z.ObenKette();
    const auto links = z.LinksKette();
    ASSERT_TRUE(oben && links);
    EXPECT_EQ(k.oben, oben->zeilen);
    EXPECT_EQ(k.links, links->zeilen);
    EXPECT_NEAR(k.obenM, oben->wertM, 1e-12);
    EXPECT_NEAR(k.linksM, links->wertM, 1e-12);
  }
}

TEST(BlechZaehlung, ChainEndsRunAlongTheUpperEdgeAndDownTheLeftSide) {
  BlechZaehlung z(c, s);
  z.Add(Feld(0, 5000, 3000));
  z.Add(Feld(1100, 5000, 3000));
  z.Add(Feld(0, 4200, 2400, 1500));
  // A corner piece above and left of the field widens the extents only.
  z.Add({{-500, 5400, 3300}, 8, 300, 300});
  const auto oben = z.ObenKette();
  const auto links = z.LinksKette();
  ASSERT_TRUE(oben && links);
  testing::ExpectPoint({0, 5400, 3300}, oben->von);
  testing::ExpectPoint({2200, 5400, 3300}, oben->bis);
  testing::ExpectPoint({-800, 3000, 1500}, links->von);
  testing::ExpectPoint({-800, 5000, 3000}, links->bis);
}

TEST(BlechZaehlung, EdgesAreTruncatedTowardZeroAfterSinglePrecision) {
  // 30°: the lower edge 5000 - 1000 cos 30° = 4133.97 is kept as 4133, so a
  // second row starting at 4133 shares it; its own lower edge 3266.97 is 3266.
  const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
  BlechZaehlung z(c30, s30);
  z.Add(Feld(0, 5000, 3000));
  z.Add(Feld(0, 4133, 2500));
  EXPECT_EQ((std::set<std::int32_t>{3266, 4133, 5000}), z.YKanten());
  EXPECT_EQ((std::set<std::int32_t>{2000, 2500, 3000}), z.ZKanten());
  EXPECT_EQ(2, z.Reihen1000());
  EXPECT_EQ(1, z.Spalten());
}

TEST(BlechZaehlung, NoChainWithoutAnEdge) {
  BlechZaehlung leer(c, s);
  EXPECT_FALSE(leer.ObenKette());
  EXPECT_FALSE(leer.LinksKette());
  // Corner pieces only: the chains would run from 0 to 0 beside nothing.
  BlechZaehlung ecken(c, s);
  ecken.Add({{0, 5000, 3000}, 8, 300, 300});
  ecken.Add({{4000, 5000, 3000}, 9, 300, 300});
  EXPECT_FALSE(ecken.ObenKette());
  EXPECT_FALSE(ecken.LinksKette());
}

TEST(BlechGruppeFuerTyp, EachDrawnKindHasItsEntityGroup) {
  const std::pair<int, std::optional<std::pair<std::string, std::int32_t>>> cases[] = {
      {1, {{"FeldBlech", 51}}},  {2, {{"ObenBlech", 55}}},       {3, {{"UntenBlech", 54}}},
      {4, {{"LinksBlech", 52}}}, {5, {{"RechtsBlech", 53}}},     {8, {{"EckBlechLinks", 59}}},
      {9, {{"EckBlechRechts", 60}}}, {0, std::nullopt},          {6, std::nullopt},
      {12, std::nullopt},        {16, std::nullopt},             {19, std::nullopt},
  };
  for (const auto& [typ, expected] : cases) {
    const auto gruppe = BlechGruppeFuerTyp(typ);
    ASSERT_EQ(expected.has_value(), gruppe.has_value()) << typ;
    if (gruppe) {
      EXPECT_EQ(expected->first, gruppe->name) << typ;
      EXPECT_EQ(expected->second, gruppe->tag) << typ;
    }
  }
}

}  // namespace
}  // namespace planner::views
