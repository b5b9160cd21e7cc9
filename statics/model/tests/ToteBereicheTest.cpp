#include "statics/model/ToteBereiche.h"

#include <gtest/gtest.h>

#include <vector>

#include "objectstore/UniList.h"

namespace statics {
namespace {

using cad::TPoint3D;

TEST(ToteBereiche, AddToterBereichKeepsCornersAndSevenBitsOfTheKind) {
  TUniversalList liste;
  TUniversalObject* bereich = AddToterBereich(liste, {1000, 2000, 5}, {2000, 1000, 4}, 200);
  EXPECT_EQ(bereich->Key, 4001);
  EXPECT_EQ(bereich->Name, "ToterBereich");
  EXPECT_EQ(GetProperty5022(bereich), 72);
  EXPECT_EQ(GetProperty5002(bereich), (TPoint3D{1000, 2000, 5}));
  EXPECT_EQ(GetProperty5005(bereich), (TPoint3D{2000, 1000, 4}));
  EXPECT_EQ(GetToterBereich(&liste, 0), bereich);
}

struct TrefferFall {
  const char* Was;
  TPoint3D P1;
  TPoint3D P2;
  int Art;
  TPoint3D A;
  TPoint3D B;
  bool MitArt5;
  double h;
  int Richtung;
  bool Treffer;
};

// The planner stores a dead area with P1 at the smaller x and the larger y.
TEST(TrifftToterBereich, ByCase) {
  const TPoint3D p1{1000, 2000, 0};
  const TPoint3D p2{2000, 1000, 0};
  const std::vector<TrefferFall> faelle{
      {"vertical strand crossing, widened by 20", p1, p2, 4, {1500, 3000, 0}, {1500, 0, 0}, false, 0.5, 1, true},
      {"the same strand without widening has no width", p1, p2, 4, {1500, 3000, 0}, {1500, 0, 0}, false, 0.5, 0,
       false},
      {"horizontal strand crossing, widened by 20 h below", p1, p2, 4, {0, 1500, 0}, {3000, 1500, 0}, false, 0.5, 0,
       true},
      {"horizontal strand without widening", p1, p2, 4, {0, 1500, 0}, {3000, 1500, 0}, false, 0.5, 1, false},
      {"widened strand 5 above the area: 20 h = 10 reaches it", p1, p2, 4, {0, 2005, 0}, {3000, 2005, 0}, false, 0.5,
       0, true},
      {"widened strand 11 above the area", p1, p2, 4, {0, 2011, 0}, {3000, 2011, 0}, false, 0.5, 0, false},
      {"beside the area", p1, p2, 4, {2500, 3000, 0}, {2500, 0, 0}, false, 0.5, 1, false},
      {"touching the edge is no hit", p1, p2, 4, {2000, 3000, 0}, {2000, 0, 0}, false, 0.5, 1, false},
      {"corners stored the other way round", p2, p1, 4, {1500, 3000, 0}, {1500, 0, 0}, false, 0.5, 1, true},
      {"segment given from the lower end", p1, p2, 4, {1500, 0, 0}, {1490, 3000, 0}, false, 0.5, 1, true},
      {"kind 5 without the flag", p1, p2, 5, {1500, 3000, 0}, {1500, 0, 0}, false, 0.5, 1, false},
      {"kind 5 with the flag", p1, p2, 5, {1500, 3000, 0}, {1500, 0, 0}, true, 0.5, 1, true},
      {"a kind above 5 is a plain obstacle", p1, p2, 9, {1500, 3000, 0}, {1500, 0, 0}, false, 0.5, 1, true},
      // Whole millimetres: 1000.4 and 1000.6 both become 1000 and only touch;
      // divided by h = 0.1 they become 10004 and 10006 and overlap.
      {"kind 4 keeps y as it is", {1000, 1000.6, 0}, {2000, 500, 0}, 4, {1500, 1200, 0}, {1500, 1000.4, 0}, false,
       0.1, 1, false},
      {"kind 1 divides y by h", {1000, 1000.6, 0}, {2000, 500, 0}, 1, {1500, 1200, 0}, {1500, 1000.4, 0}, false,
       0.1, 1, true},
      {"kind 3 divides y by h", {1000, 1000.6, 0}, {2000, 500, 0}, 3, {1500, 1200, 0}, {1500, 1000.4, 0}, false,
       0.1, 1, true},
      {"kind 2 keeps y as it is", {1000, 1000.6, 0}, {2000, 500, 0}, 2, {1500, 1200, 0}, {1500, 1000.4, 0}, false,
       0.1, 1, false},
  };
  for (const TrefferFall& f : faelle) {
    TUniversalList liste;
    AddToterBereich(liste, f.P1, f.P2, f.Art);
    EXPECT_EQ(TrifftToterBereich(&liste, f.A, f.B, f.MitArt5, f.h, f.Richtung), f.Treffer) << f.Was;
  }
}

TEST(TrifftToterBereich, AnyAreaOfTheListCounts) {
  TUniversalList liste;
  EXPECT_FALSE(TrifftToterBereich(&liste, {1500, 3000, 0}, {1500, 0, 0}, true, 1, 1));
  EXPECT_FALSE(TrifftToterBereich(nullptr, {1500, 3000, 0}, {1500, 0, 0}, true, 1, 1));
  AddToterBereich(liste, {5000, 2000, 0}, {6000, 1000, 0}, 2);
  AddToterBereich(liste, {1000, 2000, 0}, {2000, 1000, 0}, 3);
  EXPECT_TRUE(TrifftToterBereich(&liste, {1500, 1500, 0}, {1500, 0, 0}, false, 1, 1));
  EXPECT_TRUE(TrifftToterBereich(&liste, {5500, 1500, 0}, {5500, 0, 0}, false, 1, 1));
}

// A row of the Vorn layout at cos 0.5: upper line y 2000, lower line y 300,
// modules 1000 wide. The module right of the seam at x = 0 was deleted: its
// kind-5 area lies 52.5 inside the module and 120 along the slope (60 in plan)
// inside the row. A chimney stands at x 200 .. 400.
class VornNaht : public ::testing::Test {
 protected:
  VornNaht() {
    AddToterBereich(liste_, {52.5, 1940, 0}, {947.5, 360, 0}, 5);
    AddToterBereich(liste_, {200, 1500, 0}, {400, 500, 0}, 4);
  }
  bool Erster(double x, double reichweite) {
    return TrifftToterBereich(&liste_, {x - 300, 2000 + 150, 0}, {x + reichweite, 300, 0},
                              TToterBereichModus::Erster, 0.5);
  }
  bool Zweiter(double x) {
    return TrifftToterBereich(&liste_, {x, 2000, 0}, {x + 105, 300, 0}, TToterBereichModus::Zweiter, 0.5);
  }
  TUniversalList liste_;
};

TEST_F(VornNaht, TheWideProbeSeesOnlyTheObstacles) {
  EXPECT_FALSE(Erster(0, 105));   // the deleted module is not in its way
  EXPECT_TRUE(Erster(0, 405));    // the chimney is
  EXPECT_FALSE(Erster(-52.5, 105));
}

TEST_F(VornNaht, TheNarrowProbeSeesTheDeletedModuleAndTheShiftedSeamClearsIt) {
  EXPECT_TRUE(Zweiter(0));        // [0, 105] reaches into [52, 947]
  EXPECT_FALSE(Zweiter(-52.5));   // [-52, 52] only touches it
}

TEST_F(VornNaht, TheModesAreTheFlagsUpTheSlopeWithTheCosine) {
  const TPoint3D a{0, 2000, 0};
  const TPoint3D b{105, 300, 0};
  EXPECT_EQ(TrifftToterBereich(&liste_, a, b, TToterBereichModus::Erster, 0.5),
            TrifftToterBereich(&liste_, a, b, false, 0.5, kRichtungHangaufwaerts));
  EXPECT_EQ(TrifftToterBereich(&liste_, a, b, TToterBereichModus::Zweiter, 0.5),
            TrifftToterBereich(&liste_, a, b, true, 0.5, kRichtungHangaufwaerts));
  // A probe without width is widened up the slope in both modes.
  EXPECT_TRUE(TrifftToterBereich(&liste_, {300, 2000, 0}, {300, 300, 0}, TToterBereichModus::Erster, 0.5));
}

}  // namespace
}  // namespace statics
