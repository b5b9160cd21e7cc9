// The planned face by roof form: its corners, the up-slope direction and the
// ends of its upper edge line, on a house 12 m long and 10 m wide (eave
// pitch 30°, gable pitch 45°) without overhangs.

#include <gtest/gtest.h>

#include <cmath>

#include "planner/core/planning/roofview/DachFlaeche.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "statics/model/HausDachpunkte.h"

namespace planner::planning::testing {
namespace {

void Expect(const TPoint3D& expected, const TPoint3D& actual, const char* what) {
  EXPECT_NEAR(expected.X, actual.X, 1e-9) << what;
  EXPECT_NEAR(expected.Y, actual.Y, 1e-9) << what;
  EXPECT_NEAR(expected.Z, actual.Z, 1e-9) << what;
}

TEST(DachFlaeche, CornersDirectionAndUpperEdgeByRoofForm) {
  const double c30 = std::cos(Rad(30)), s30 = std::sin(Rad(30));
  const double c45 = std::cos(Rad(45)), s45 = std::sin(Rad(45));
  struct Case {
    int form;
    int ll, lr, ur, ul;
    TPoint3D u;
  };
  const Case cases[] = {
      {1, 0, 1, 2, 3, {0, c30, s30}},
      {2, 3, 2, 5, 4, {0, c30, s30}},
      {3, 0, 1, 2, 3, {0, c30, s30}},
      // The hip main face rises square to the eave, not along its sloping verges.
      {4, 0, 1, 2, 3, {0, c30, s30}},
      // The hip end face is a triangle rising with the gable pitch.
      {5, 4, 0, 3, 3, {0, c45, s45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TestProjekt p(Dach{c.form, 30});
    statics::SetGiebelwinkel(p.haus, 45);
    const std::array<TPoint3D, 10> e = statics::DachEckpunkte(p.haus);
    const TDachFlaeche f = DachFlaecheVon(c.form, e);
    ASSERT_TRUE(f.Gueltig);
    Expect(e[c.ll], f.LL, "LL");
    Expect(e[c.lr], f.LR, "LR");
    Expect(e[c.ur], f.UR, "UR");
    Expect(e[c.ul], f.UL, "UL");
    Expect(c.u, f.U, "U");
    Expect({0, -c.u.Z, c.u.Y}, f.Normale(), "N");
    switch (c.form) {
      case 4:
        // The upper edge line is the ridge, measured from the eave corners' X.
        Expect({e[0].X, 0, e[3].Z}, f.EL, "EL");
        Expect({e[1].X, 0, e[2].Z}, f.ER, "ER");
        break;
      case 5:
        Expect({e[4].X, e[3].Y, e[3].Z}, f.EL, "EL");
        Expect({e[1].X, e[3].Y, e[2].Z}, f.ER, "ER");
        break;
      default:
        Expect(f.UL, f.EL, "EL");
        Expect(f.UR, f.ER, "ER");
        break;
    }
  }
  EXPECT_FALSE(DachFlaecheVon(0, {}).Gueltig);
  EXPECT_FALSE(DachFlaecheVon(6, {}).Gueltig);
}

}  // namespace
}  // namespace planner::planning::testing
