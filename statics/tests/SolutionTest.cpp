#include <gtest/gtest.h>

#include "platform/UiHook.h"
#include "statics/StabSystem.h"

namespace statics {
namespace {

// One 2 m bar on a support holding Z and X at X = 0 and a default support at
// X = 2, four elements, uniform load of -1 kN/m over the whole bar.
class SimpleBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    TLager* left = system.AddLager(0, 0, 0);
    left->SetFixX(true);
    system.AddLager(2, 0, 0);
    system.AddStab(0, 1, 0);
    TFLast* load = system.AddFLast(0, 2);
    load->SetQzStart(-1);
    load->SetQzEnd(-1);
  }
  void DecomposeAndSolve(TResultGrid* grid = nullptr) {
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    ASSERT_TRUE(ok) << msg;
    system.Solve(grid, ok, msg);
    ASSERT_TRUE(ok) << msg;
  }
  TStatikSystem system;
};

TEST_F(SimpleBeam, ReactionsAndMoments) {
  DecomposeAndSolve();
  EXPECT_NEAR(-1.0, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-1.0, system.GetLager(1)->GetReactionZ(), 1e-9);
  const TBarExtremes& x = system.GetStab(0)->Extremes;
  EXPECT_NEAR(-0.5, x.MinMy, 1e-9);
  EXPECT_NEAR(1.0, x.MinMyPos, 1e-9);
  EXPECT_EQ(0.0, x.MaxMy);
}

}  // namespace
}  // namespace statics
