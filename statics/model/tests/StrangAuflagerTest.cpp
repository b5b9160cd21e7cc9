// Members under a rail strand, on the grid house of the grid tests: gabled
// roof, L 10000, B 6000, T = 60 degrees, purlins every 1000 along the slope,
// rafters every 800, members 100 wide.

#include "statics/model/StrangAuflager.h"

#include <gtest/gtest.h>

#include <vector>

#include "objectstore/UniList.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/HausTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;

class Auflager : public ::testing::Test {
 protected:
  Auflager() : haus_(Masse()) {
    SetPfettenabstand(haus_, 1000);
    SetSparrenabstand(haus_, 800);
    SetSparrenbreite(haus_, 100);
  }
  static HausMasse Masse() {
    HausMasse m;
    m.T = 60;
    m.G = 60;
    return m;
  }
  TUniversalObject* Strang(const TPoint3D& start, const TPoint3D& ende) {
    return AddStrang(schienen_, start, ende);
  }

  testing::TestHaus haus_;
  TUniversalList plan_;
  TUniversalObject* schienen_ = plan_.Add(nullptr, 5012, "Schienen");
};

struct StrangFall {
  TPoint3D Start;
  TPoint3D Ende;
  int Anzahl;
};

// Purlin lines D3.y - 25 - 500 i for i = 0 .. 5 (-25 ... -2525) and the eave
// purlin at D0.y + 25 = -2975; the strand's y range counts with both ends.
TEST_F(Auflager, PurlinsBetweenTheStrandEnds) {
  const std::vector<StrangFall> faelle{
      {{0, -100, 0}, {0, -2000, 0}, 3},
      {{0, -2000, 0}, {0, -100, 0}, 3},
      {{0, 0, 0}, {0, -3000, 0}, 7},
      {{0, -2980, 0}, {0, -2970, 0}, 1},
      {{0, -520, 0}, {0, -1030, 0}, 2},
      {{0, -600, 0}, {0, -1000, 0}, 0},
  };
  for (const StrangFall& f : faelle) {
    EXPECT_EQ(ZaehlePfettenUnterStrang(haus_, Strang(f.Start, f.Ende)), f.Anzahl) << f.Start.Y << " " << f.Ende.Y;
  }
}

// Rafters at -4800 + 800 i for i = 0 .. 13; a rafter counts when its whole
// width (50 either side) lies between the start x and the end x.
TEST_F(Auflager, RaftersWholeUnderTheStrand) {
  const std::vector<StrangFall> faelle{
      {{-1000, 0, 0}, {1000, 0, 0}, 3},
      {{-850, 0, 0}, {850, 0, 0}, 3},
      {{-849, 0, 0}, {849, 0, 0}, 1},
      {{-300, 0, 0}, {500, 0, 0}, 1},    // exactly one spacing long
      {{-300, 0, 0}, {300, 0, 0}, 0},    // shorter than one spacing, though it spans the rafter at 0
      {{1000, 0, 0}, {-1000, 0, 0}, 0},  // runs from right to left
      {{-6000, 0, 0}, {6000, 0, 0}, 14}, // the count runs to i = nS: the position 5600 beyond the roof too
  };
  for (const StrangFall& f : faelle) {
    EXPECT_EQ(ZaehleSparrenUnterStrang(haus_, Strang(f.Start, f.Ende)), f.Anzahl) << f.Start.X << " " << f.Ende.X;
  }
}

TEST_F(Auflager, BattensCountNothing) {
  EXPECT_EQ(ZaehleAndereUnterStrang(haus_, Strang({-5000, 0, 0}, {5000, 0, 0})), 0);
}

TEST_F(Auflager, HostileSpacingsEndTheCount) {
  for (double abstand : {0.0, -800.0, 1e-300, 1e300, -1e-300}) {
    SetPfettenabstand(haus_, abstand);
    SetSparrenabstand(haus_, abstand);
    TUniversalObject* strang = Strang({-5000, -3000, 0}, {5000, 0, 0});
    ZaehlePfettenUnterStrang(haus_, strang);
    ZaehleSparrenUnterStrang(haus_, strang);
  }
  // No spacing leaves the positions undefined; a negative one a negative count.
  for (double abstand : {0.0, -800.0}) {
    SetSparrenabstand(haus_, abstand);
    EXPECT_EQ(ZaehleSparrenUnterStrang(haus_, Strang({-5000, 0, 0}, {5000, 0, 0})), 0) << abstand;
  }
}

}  // namespace
}  // namespace statics
