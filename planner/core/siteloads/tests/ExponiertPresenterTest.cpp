// The exposed-site page without widgets: the coefficient of the site stored
// with its flag, and the terrain sketch loaded only on a real change.

#include "planner/core/siteloads/ExponiertPresenter.h"

#include <gtest/gtest.h>

#include "SiteLoadsTestSupport.h"
#include "statics/model/Exponiert.h"

namespace planner::test {
namespace {

// OnSkizze is connected before InitPage, so the sketch loaded while the page opens is recorded
// too. OnChange follows InitPage, so changes counts from the first edit.
class ExponiertPageTest : public ::testing::Test {
 protected:
  ExponiertPageTest() {
    statics::SetGebaeudehoehe(p.Haus(), 10000.0);  // z = 10 m
    page.OnSkizze = [this](const std::string& name) { skizzen.push_back(name); };
  }
  void Init() {
    page.InitPage(p.Exponiert(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }
  GermanProject p;
  ExponiertPresenter page;
  std::vector<std::string> skizzen;
  int changes = 0;
};

TEST_F(ExponiertPageTest, HillsTakeTheWorseWindDirection) {
  Init();
  EXPECT_DOUBLE_EQ(statics::GetTopographieBeiwert(p.Exponiert()), 1.0) << "no terrain: co = 1";
  EXPECT_FALSE(statics::GetExponiert(p.Exponiert()));
  page.HoeheGeaendert(50);
  page.LuvGeaendert(200);
  page.LeeGeaendert(200);
  EXPECT_NEAR(statics::GetTopographieBeiwert(p.Exponiert()), 1.4606, 5e-5);
  EXPECT_TRUE(statics::GetExponiert(p.Exponiert()));
  // The lee side becomes steeper than the windward one, 50 / 100 = 0.5 against 50 / 200 = 0.25, so
  // the two wind directions now give different coefficients and the larger has to be stored.
  page.LeeGeaendert(100);
  page.AbstandGeaendert(-50);
  EXPECT_NEAR(page.Zeige().beiwert, 1.3543, 5e-5) << "the other direction (1.3543) beats 1.2409";
  page.AbstandGeaendert(50);
  EXPECT_DOUBLE_EQ(statics::GetTopographieBeiwert(p.Exponiert()), 1.0);
  EXPECT_FALSE(statics::GetExponiert(p.Exponiert())) << "outside the reach on both sides";
  // Six edits with new values have been made up to here; leaving the reach of the hill counts like
  // the others.
  EXPECT_EQ(changes, 6);
  page.AbstandGeaendert(50);
  EXPECT_EQ(changes, 6) << "the same value stores and computes nothing";
}

TEST_F(ExponiertPageTest, CliffsUseTheEdgeInterpolationAndSwitchTheSketchOnce) {
  Init();
  page.HoeheGeaendert(50);
  page.LuvGeaendert(200);
  page.KlippenGeklickt();
  // No lee length is entered: for a cliff the height and the windward length suffice, here with a
  // slope of 50 / 200 = 0.25.
  EXPECT_NEAR(statics::GetTopographieBeiwert(p.Exponiert()), 1.4193, 5e-5);
  EXPECT_TRUE(page.Zeige().klippen);
  page.KlippenGeklickt();
  page.KuppenGeklickt();
  page.KuppenGeklickt();
  // Opening loads the hill sketch, and clicking the radio already chosen loads none, so the four
  // clicks add two names.
  EXPECT_EQ(skizzen, (std::vector<std::string>{"ExLageKuppe", "ExLageKlippe", "ExLageKuppe"}));
  EXPECT_EQ(statics::GetExponierteLageArt(p.Exponiert()), statics::kKuppenUndKaemme);
}

TEST_F(ExponiertPageTest, AStoredCliffOpensWithItsRadioAndSketch) {
  // The model is filled before Init because the test is about what opening reads from it; the
  // slope is 10 / 200 = 0.05.
  statics::SetExponierteLageArt(p.Exponiert(), statics::kKlippenUndSpruenge);
  statics::SetEffektiveHoehe(p.Exponiert(), 10);
  statics::SetLaengeLuv(p.Exponiert(), 200);
  Init();
  EXPECT_TRUE(page.Zeige().klippen);
  EXPECT_EQ(page.Zeige().hoehe, 10);
  EXPECT_EQ(skizzen, std::vector<std::string>{"ExLageKlippe"});
  EXPECT_DOUBLE_EQ(statics::GetTopographieBeiwert(p.Exponiert()), 1.0) << "phi = 0.05 raises nothing";
  EXPECT_EQ(changes, 0) << "setting the page up reports no change";
}

}  // namespace
}  // namespace planner::test
