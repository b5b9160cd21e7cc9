// The drawing's frame: scale, camera, redraw order and group tree, labels,
// sheet outlines, letters.

#include <gtest/gtest.h>

#include "planner/core/views/construction/tests/KonstruktionsFixture.h"

namespace planner::views {
namespace {

using testing::KonstruktionsTest;

TEST_F(KonstruktionsTest, ScaleIsFiftyWhateverTheHouseSize) {
  EXPECT_EQ(V().ScaleFactor, 50);
  Zeichne();
  EXPECT_EQ(V().ScaleFactor, 50);
  EXPECT_EQ(V().FKonfiguration, konf);
}

}  // namespace
}  // namespace planner::views
