// The module chains of the technical drawing by roof form, the values the
// distance editor shows, and the hatching of a dead area; every value worked
// out by hand from the corner points.

#include <gtest/gtest.h>

#include <limits>

#include "planner/core/drawing/KonstruktionsModulMasse.h"
#include "planner/core/views/tests/ViewFixture.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;

// Scaled corners of a face rising 80 units back and 60 up (cos 0.8), 240
// units along the eave; P4 lies on the eave, 20 units in from the left.
ModulKettenEingabe Eingabe(int form) {
  ModulKettenEingabe e;
  e.dachform = form;
  e.ecken[0] = {-120, -40, 0};
  e.ecken[1] = {120, -40, 0};
  e.ecken[2] = {120, 40, 60};
  e.ecken[3] = {-120, 40, 60};
  e.ecken[4] = {-100, -40, 0};
  e.minX = -5000;
  e.maxX = 5000;
  e.minY = -1000;
  e.maxY = 1500;
  e.cosNeigung = 0.8;
  e.modulMass = 1700;
  e.ausrichtung = 0;
  e.massstab = 50;
  return e;
}

const ModulKette& Chain(const ModulKettenPlan& plan, std::int32_t tag) {
  for (const ModulKette& k : plan.ketten)
    if (k.tag == tag) return k;
  throw std::runtime_error("no chain");
}

TEST(ModulKetten, MonoPitchRoofGivesSixChainsOnTwoLines) {
  const auto plan = PlaneModulKetten(Eingabe(1));
  ASSERT_TRUE(plan);
  ExpectPoint({0, -0.6, 0.8}, plan->normale);
  struct Expected {
    const char* name;
    std::int32_t tag;
    TPoint3D von, bis;
    std::uint8_t anbindung;
    double wert;
  };
  // Top: t_o = 40 - 1500/50 = 10; bottom: t_u = |-1000 - 0.8 * 1700 + 40 * 50| / 50 = 7.2.
  const Expected expected[] = {
      {"MassketteModulabstandLinks", 25, {-100, 40, 60}, {-120, 40, 60}, 8, 1.0},
      {"MassketteModulabstandRechts", 26, {100, 40, 60}, {120, 40, 60}, 8, 1.0},
      {"MassketteModulabstandOben", 27, {-120, 32, 54}, {-120, 40, 60}, 6, 0.5},
      {"MassketteModulabstandUnten", 28, {-120, -34.24, 4.32}, {-120, -40, 0}, 6, 0.36},
      {"MassketteModulFeldlaenge", 35, {-100, 40, 60}, {100, 40, 60}, 8, 10.0},
      {"MassketteModulFeldbreite", 36, {-120, -34.24, 4.32}, {-120, 32, 54}, 6, 4.14},
  };
  ASSERT_EQ(6u, plan->ketten.size());
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].name);
    const ModulKette& k = plan->ketten[i];
    EXPECT_STREQ(expected[i].name, k.name);
    EXPECT_EQ(expected[i].tag, k.tag);
    ExpectPoint(expected[i].von, k.von, 1e-9);
    ExpectPoint(expected[i].bis, k.bis, 1e-9);
    EXPECT_EQ(expected[i].anbindung, k.anbindung);
    EXPECT_NEAR(expected[i].wert, k.wertM, 1e-9);
  }
  // Left, right and field length are offset up the slope, the others to the left.
  ExpectPoint({0, 0.8, 0.6}, Chain(*plan, 25).versatz);
  ExpectPoint({-1, 0, 0}, Chain(*plan, 28).versatz);
  ExpectPoint({0, 0.8, 0.6}, Chain(*plan, 28).lauf);
}

TEST(ModulKetten, TopAndBottomDistancesByRoofForm) {
  struct Case {
    int form;
    double links, oben, unten;
    TPoint3D obenVon;
  };
  const Case cases[] = {
      // Duopitch measures from the ridge line Y = 0 along the slope: 1500 / 0.8 / 50 = 37.5.
      {1, 1.0, 0.5, 0.36, {-120, 32, 54}},
      {3, 1.0, 1.875, 0.45, {-120, 10, 37.5}},
      {4, 1.0, 1.5, 0.36, {-120, 16, 42}},
      // The hip end face measures from P4: a field flush with it shows 0.
      {5, 0.0, 0.5, 0.36, {-100, 32, 54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const auto plan = PlaneModulKetten(Eingabe(c.form));
    ASSERT_TRUE(plan);
    EXPECT_NEAR(c.links, Chain(*plan, 25).wertM, 1e-9);
    EXPECT_NEAR(c.oben, Chain(*plan, 27).wertM, 1e-9);
    EXPECT_NEAR(c.unten, Chain(*plan, 28).wertM, 1e-9);
    ExpectPoint(c.obenVon, Chain(*plan, 27).von, 1e-9);
  }
  // Hip faces: the field width ends level with the top chain's start, above the bottom chain.
  const auto walm = PlaneModulKetten(Eingabe(4));
  ExpectPoint({-120, 16, 42}, Chain(*walm, 36).bis, 1e-9);
  EXPECT_NEAR(3.14, Chain(*walm, 36).wertM, 1e-9);
}

TEST(ModulKetten, NothingToMeasureGivesNoChain) {
  for (int form : {0, 6}) EXPECT_FALSE(PlaneModulKetten(Eingabe(form))) << form;
  ModulKettenEingabe ohneModule = Eingabe(1);
  ohneModule.minX = ohneModule.minY = 1.7976931348623157e308;
  ohneModule.maxX = ohneModule.maxY = -1.7976931348623157e308;
  EXPECT_FALSE(PlaneModulKetten(ohneModule));
  ModulKettenEingabe flach = Eingabe(1);
  flach.ecken[2] = flach.ecken[1];
  EXPECT_FALSE(PlaneModulKetten(flach));
  // An orientation other than 0 and 1 has no bottom distance.
  ModulKettenEingabe gedreht = Eingabe(1);
  gedreht.ausrichtung = 2;
  const auto plan = PlaneModulKetten(gedreht);
  ASSERT_TRUE(plan);
  EXPECT_EQ(0.0, Chain(*plan, 28).wertM);
  ExpectPoint({-120, -40, 0}, Chain(*plan, 28).von);
}

TEST(ModulAbstandFuerTag, ValueAndLimitOfEachDistance) {
  std::array<TPoint3D, 10> ecken{};
  ecken[0] = {-6000, -2000, 0};
  ecken[2] = {6000, 2000, 3000};
  ecken[3] = {-6000, 2000, 3000};
  struct Case {
    std::int32_t tag;
    std::uint8_t ausrichtung;
    std::optional<std::pair<double, double>> expected;
  };
  const Case cases[] = {
      {25, 0, {{1.0, 100.0}}},  {26, 0, {{0.5, 100.0}}}, {27, 0, {{1.5, 25.0}}},
      {28, 0, {{0.36, 1.0}}},   {28, 1, {{0.36, 1.0}}},  {28, 3, {{0.0, 1.0}}},
      {35, 0, std::nullopt},    {-1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto wert = ModulAbstandFuerTag(c.tag, ecken, -5000, 5500, -1000, 1500, 0.8, 1700, c.ausrichtung);
    ASSERT_EQ(c.expected.has_value(), wert.has_value()) << c.tag;
    if (!wert) continue;
    EXPECT_NEAR(c.expected->first, wert->wertM, 1e-12) << c.tag;
    EXPECT_EQ(c.expected->second, wert->maximumM) << c.tag;
  }
}

// A dead area 1000 mm up the slope and 500 mm along the eave at scale 50.
void ExpectHatching(const TPoint3D& normal) {
  const TPoint3D a = cad::DQSToWCS(normal, {0, 20, 0});
  const TPoint3D b = cad::DQSToWCS(normal, {10, 0, 0});
  const Schraffur h = ToterBereichSchraffur(a, b, normal, 50);
  EXPECT_EQ(5, h.abstand);
  EXPECT_EQ(4, h.anzahl);
  ASSERT_EQ(9u, h.linien.size());
  // Four lines from the left edge, then five moved onto the lower edge; of
  // those only the ones starting inside the area (x 5 and 10) are drawn.
  const std::pair<TPoint3D, TPoint3D> expected[] = {
      {{0, 15, 0}, {5, 20, 0}},   {{0, 10, 0}, {10, 20, 0}}, {{0, 5, 0}, {10, 15, 0}},
      {{0, 0, 0}, {10, 10, 0}},   {{5, 0, 0}, {10, 5, 0}},   {{10, 0, 0}, {10, 0, 0}},
      {{15, 0, 0}, {10, -5, 0}},  {{20, 0, 0}, {10, -10, 0}}, {{25, 0, 0}, {10, -15, 0}},
  };
  for (std::size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i >= 4, h.linien[i].vomUnterrand);
    EXPECT_EQ(i < 6, h.linien[i].gezeichnet);
    ExpectPoint(cad::DQSToWCS(normal, expected[i].first), h.linien[i].von, 1e-9);
    ExpectPoint(cad::DQSToWCS(normal, expected[i].second), h.linien[i].bis, 1e-9);
  }
}

TEST(ToterBereichSchraffur, HatchesAlongTheLeftAndLowerEdgesAt45Degrees) {
  {
    SCOPED_TRACE("flat");
    ExpectHatching({0, 0, 1});
  }
  {
    SCOPED_TRACE("in a face of 36.87 degrees");
    ExpectHatching({0, -0.6, 0.8});
  }
}

TEST(ToterBereichSchraffur, NoLinesWhereNoSpacingOrNoHeight) {
  // A scale coarser than 250 mm per unit, and corners that are no numbers.
  EXPECT_TRUE(ToterBereichSchraffur({0, 20, 0}, {10, 0, 0}, {0, 0, 1}, 300).linien.empty());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(ToterBereichSchraffur({0, nan, 0}, {10, 0, 0}, {0, 0, 1}, 50).linien.empty());
  // Upper and lower corner swapped: K is negative, nothing to hatch.
  EXPECT_TRUE(ToterBereichSchraffur({0, 0, 0}, {10, 20, 0}, {0, 0, 1}, 50).linien.empty());
}

}  // namespace
}  // namespace planner::views
