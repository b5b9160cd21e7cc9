#include "statics/construction/vorn/VornSchienen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statics/construction/Schienenstraenge.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

std::vector<double> StrangX(const TUniversalObject* schienen, double y) {
  std::vector<double> x;
  for (int32_t i = 0; i < GetAnzahlStraenge(schienen); ++i) {
    const TUniversalObject* s = GetStrang(schienen, i);
    if (std::fabs(GetStrangAnfang(s).Y - y) < 1e-6) x.push_back(GetStrangAnfang(s).X);
  }
  return x;
}

// Portrait modules 1000 x 1700 (H = 1000, pitches p = 1005, q = 1010) in a
// field 3100 wide and 4000 deep on a roof without pitch (cos 1) and batten
// width 50: 3 columns (3030 <= 3100), 2 rows (1760 n + 365 <= 4000).
// Band B = 3885, spare u = 57.5: y0 = 57.5; x0 = 0 + (3100 - 3020) / 2 = 40.
// Row 0: upper line y = 57.5 + 1760, lower line 1760 cos(delta) below it with
// delta = asin(13 / 1760); row 1 lies 1700 higher.
class Vorn : public ::testing::Test {
 protected:
  Vorn() : haus_(Flach()) {
    plan_.Modul(1700, 1000);
    SetLattenbreite(haus_, 50);
    plan_.Feld({0, 4000, 500}, {3100, 0, 500});
  }
  static HausMasse Flach() {
    HausMasse m;
    m.Form = 0;
    return m;
  }
  static constexpr double kObenY0 = 57.5 + 1760;
  TestPlan plan_;
  TestHaus haus_;
};

TEST_F(Vorn, AFreeFieldGetsColumnsPlusOneShortStrandsPerRow) {
  ErstelleSchienenstraenge(plan_, haus_, kLinieVorn);
  TUniversalObject* s = plan_.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(s), 8);
  // 45, then + p - 52.5, + q, + p - 52.5.
  const std::vector<double> x{45, 997.5, 2007.5, 2960};
  EXPECT_EQ(StrangX(s, kObenY0), x);
  EXPECT_EQ(StrangX(s, kObenY0 + 1700), x);
  const double tief = std::sqrt(1760.0 * 1760.0 - 169.0);  // 1760 cos(delta)
  const TUniversalObject* erster = GetStrang(s, 0);
  EXPECT_NEAR(GetStrangAnfang(erster).Z, 500, 1e-9);
  EXPECT_NEAR(GetStrangEnde(erster).Y, kObenY0 - tief, 1e-9);
  EXPECT_NEAR(GetStrangEnde(erster).Z, 513, 1e-9);  // 1760 sin(delta) = 13
  EXPECT_EQ(GetStrangEnde(erster).X, 45.0);
}

// A chimney at x 1800..1900 in row 0 blocks the seam at 2007.5: the run 45,
// 997.5 closes and its last strand moves left by 52.5 + 5; the lone strand
// after the gap (at the restart 40 + 5 + 1005 + 5 + 2 * 1010 = 3075) goes.
// Row 1 is untouched.
TEST_F(Vorn, ADeadAreaClosesTheRunAndALoneStrandGoes) {
  AddToterBereich(*GetToteBereiche(plan_), {1800, 1000, 0}, {1900, 500, 0}, 4);
  ErstelleSchienenstraenge(plan_, haus_, kLinieVorn);
  TUniversalObject* s = plan_.Schienen();
  EXPECT_EQ(StrangX(s, kObenY0), (std::vector<double>{45, 940}));
  EXPECT_EQ(StrangX(s, kObenY0 + 1700), (std::vector<double>{45, 997.5, 2007.5, 2960}));
  EXPECT_EQ(GetToteBereiche(plan_)->Count(), 1);  // no module position was cut off
}

TEST_F(Vorn, AFieldTooNarrowForOneColumnLaysNothing) {
  plan_.Feld({0, 4000, 500}, {1014, 0, 500});
  ErstelleSchienenstraenge(plan_, haus_, kLinieVorn);
  EXPECT_EQ(GetAnzahlStraenge(plan_.Schienen()), 0);
}

// A field above the ridge of a hipped roof: no probe lies on the roof face, so
// each row records its three module positions as dead areas of kind 5, inset
// 52.5 mm from their sides, and keeps no strand. x0 = -1550 + 40.
TEST(VornDach, ModulePositionsOffTheRoofBecomeDeadAreas) {
  TestPlan plan;
  plan.Modul(1700, 1000);
  HausMasse m;
  m.Form = kDachformWalmdach;
  TestHaus haus(m);
  SetLattenbreite(haus, 50);
  plan.Feld({-1550, 4000, 20000}, {1550, 0, 20000});  // 3 columns; 3 rows (4000 / cos 45 = 5657)
  ErstelleSchienenstraenge(plan, haus, kLinieVorn);
  EXPECT_EQ(GetAnzahlStraenge(plan.Schienen()), 0);
  const TUniversalList* tote = GetToteBereiche(plan);
  ASSERT_EQ(tote->Count(), 9);
  const double links[] = {-1452.5, -442.5, 567.5};
  for (int32_t i = 0; i < 9; ++i) {
    const TUniversalObject* b = tote->At(i);
    EXPECT_EQ(GetProperty5022(b), 5);
    EXPECT_NEAR(GetProperty5002(b).X, links[i % 3], 1e-9) << i;
    EXPECT_NEAR(GetProperty5005(b).X, links[i % 3] + 895, 1e-9) << i;
  }
  // Rows 1700 cos 45 apart; the area spans the row less 120 mm at each line.
  const double c = std::cos(M_PI / 4);
  EXPECT_NEAR(GetProperty5002(tote->At(3)).Y - GetProperty5002(tote->At(0)).Y, 1700 * c, 1e-6);
}

}  // namespace
}  // namespace statics
