/*
 * Checks the frame solver on small one-bar beams whose reactions, moments and deflections can be
 * worked out by hand. A test adds supports, a bar and loads, then calls Decompose, which builds
 * and decomposes the system matrix, and Solve, which places the loads on the elements and leaves
 * results in the supports, bars and element tables. The decomposed matrix stays in the system, so
 * Solve can run again or with other loads without a new Decompose. In these results a downward
 * load gives negative support reactions and a sagging moment is negative. The failure cases
 * compare the message keys that Decompose and Solve return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Locale.h"
#include "platform/UiHook.h"
#include "statics/frame/StabSystem.h"

namespace statics {
namespace {

// One 2 m bar on a support holding Z and X at X = 0 and a default support at
// X = 2, four elements, uniform load of -1 kN/m over the whole bar.
class SimpleBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    TLager* left = system.AddLager(0, 0, 0);
    // Default supports leave the beam free along X, and Decompose then fails, so one support has
    // to hold it.
    left->SetFixX(true);
    system.AddLager(2, 0, 0);
    system.AddStab(0, 1, 0);
    TFLast* load = system.AddFLast(0, 2);
    load->SetQzStart(-1);
    load->SetQzEnd(-1);
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the lines after the
  // call still run.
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
  // The load is 1 x 2 = 2 kN, half to each support. The moment is q L² / 8 = 1 x 4 / 8 = 0.5 at x
  // = 1. It does not change sign along the beam, so MaxMy stays exactly 0.
  EXPECT_NEAR(-1.0, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-1.0, system.GetLager(1)->GetReactionZ(), 1e-9);
  const TBarExtremes& x = system.GetStab(0)->Extremes;
  EXPECT_NEAR(-0.5, x.MinMy, 1e-9);
  EXPECT_NEAR(1.0, x.MinMyPos, 1e-9);
  EXPECT_EQ(0.0, x.MaxMy);
}


TEST_F(SimpleBeam, SolvingTwiceGivesTheSameResults) {
  DecomposeAndSolve();
  bool ok = false;
  std::string msg;
  // Solved again on the same decomposed matrix. Reactions added to those of the first run would
  // come out as -2 instead of -1.
  system.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  EXPECT_NEAR(-1.0, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-1.0, system.GetLager(1)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-0.5, system.GetStab(0)->Extremes.MinMy, 1e-9);
}

TEST_F(SimpleBeam, ResultTableOfTheSupports) {
  // The locale is global to the process, so the old one is put back before the first assertion
  // that could leave the test.
  const platform::LocaleSettings previous = platform::SetCurrentLocale(platform::EnglishLocale());
  TResultGrid grid;
  DecomposeAndSolve(&grid);
  platform::SetCurrentLocale(previous);
  // Cells are addressed by column, then row: an empty head column plus nine values, and a header
  // row plus one row for each of the two supports.
  ASSERT_EQ(10, grid.ColCount());
  ASSERT_EQ(3, grid.RowCount());
  const char* headers[] = {"Z", "X", "Y", "Moment Mx", "Moment My", "Moment Mz", "KoordinateX", "KoordinateY",
                           "KoordinateZ"};
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(headers[c - 1], grid.Cell(c, 0));
  EXPECT_EQ("", grid.Cell(0, 0));
  EXPECT_EQ("-1.00000000", grid.Cell(1, 1));
  EXPECT_EQ("0.00000000", grid.Cell(2, 1));
  EXPECT_EQ("2.00000000", grid.Cell(7, 2));
  // Seven significant digits, shown with eight decimals, in the locale's notation.
  platform::SetCurrentLocale(platform::GermanLocale());
  // 2.123456789 becomes 2.123457 at seven digits and is then filled up to eight decimals. The
  // support has moved, so the system is decomposed again, and the grid used before has to take the
  // new values.
  system.GetLager(1)->SetX(2.123456789);
  DecomposeAndSolve(&grid);
  platform::SetCurrentLocale(previous);
  EXPECT_EQ("2,12345700", grid.Cell(7, 2));
}

TEST_F(SimpleBeam, ResultsAlongTheFirstElement) {
  DecomposeAndSolve();
  // Each element is 0.5 m long. Row 1 holds the position, row 4 Vz and row 6 My; columns are the
  // stations along the element.
  const TMatrix& table = *system.GetElement(0)->ResultTable;
  // Zero column, start state, load start, load end, nothing closing (not the last element).
  ASSERT_EQ(4, table.Cols());
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(0.0, table.GetValue(r, 1));
  EXPECT_NEAR(-1.0, table.GetValue(4, 2), 1e-9);  // Vz at the start
  EXPECT_NEAR(0.5, table.GetValue(1, 4), 1e-12);
  EXPECT_NEAR(-0.5, table.GetValue(4, 4), 1e-9);       // Vz = -1 + 0.5
  EXPECT_NEAR(-0.375, table.GetValue(6, 4), 1e-9);     // My = -(1 * 0.5 * 1.5 / 2)
  const TMatrix& last = *system.GetElement(3)->ResultTable;
  // The last element has a closing column that returns to zero, so the state at the beam's end is
  // one column before it: Vz = -1 + 2 = 1. The loop below starts at row 2 because row 1 is the
  // position.
  EXPECT_NEAR(1.0, last.GetValue(4, last.Cols() - 1), 1e-9);
  for (int r = 2; r <= 7; ++r) EXPECT_EQ(0.0, last.GetValue(r, last.Cols()));
}

TEST_F(SimpleBeam, DecomposedMatrixServesAnotherLoadCase) {
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;

  // Supports and bar are the same as in the fixture, and only the load differs. The matrix depends
  // on the former alone, which is why it can be reused.
  TStatikSystem other;
  other.AddLager(0, 0, 0)->SetFixX(true);
  other.AddLager(2, 0, 0);
  other.AddStab(0, 1, 0);
  TFLast* load = other.AddFLast(0, 1);
  load->SetQzStart(-2);
  load->SetQzEnd(-2);
  other.BuildSystemMatrix(ok, msg);
  // The other system is built first and its own matrix then replaced by the decomposed one; Solve
  // would refuse the matrix as built.
  other.SetDecomposedSystemMatrix(*system.SystemMatrix());
  other.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  // 2 kN over the left half: 1.5 kN to the left support, 0.5 kN to the right.
  EXPECT_NEAR(-1.5, other.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-0.5, other.GetLager(1)->GetReactionZ(), 1e-9);
}

TEST_F(SimpleBeam, SolveWithoutDecompositionFails) {
  // Starts as true so that the test sees Solve itself clear the flag; the same holds for the reset
  // before the second call.
  bool ok = true;
  std::string msg;
  system.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsErrorSystemMatrix", msg);
  system.BuildSystemMatrix(ok, msg);  // built, but not decomposed
  ok = true;
  system.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsErrorSystemMatrix", msg);
}

TEST_F(SimpleBeam, LoadOnNoElementFailsTheSolve) {
  DecomposeAndSolve();
  // The load is added after the decomposition and lies beyond the beam's end at 2. One load
  // without an element fails the whole solve, although the fixture's own load still fits.
  TFLast* off = system.AddFLast(3, 4);
  bool ok = true;
  std::string msg;
  system.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsErrorFLastSort", msg);
  // Now within the beam's length but 1 m away in Y: a matching X alone does not put a load on the
  // bar.
  off->SetPoint({0.5, 1, 0});  // beside the bar
  off->SetPoint2({1.5, 1, 0});
  ok = true;
  system.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsErrorFLastSort", msg);
}

TEST(Solution, PointAndThirdKindLoadsOnNoElementFail) {
  for (const bool point : {true, false}) {
    TStatikSystem system;
    system.AddLager(0, 0, 0)->SetFixX(true);
    system.AddLager(2, 0, 0);
    system.AddStab(0, 1, 0);
    if (point) {
      TPLast* load = TPLast::Create(system, 0);
      load->SetPoint({5, 0, 0});
      load->SetFz(-1);
    } else {
      TTLast* load = TTLast::Create(system, 0);
      load->SetPoint({5, 0, 0});
      load->SetPoint2({6, 0, 0});
    }
    bool ok = false;
    std::string msg;
    // Decompose succeeds despite the misplaced load, as positions are matched to elements only in
    // Solve.
    system.Decompose(ok, msg);
    ASSERT_TRUE(ok) << msg;
    system.Solve(nullptr, ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(point ? "irsErrorPLastSort" : "irsErrorTLastSort", msg);
  }
}

TEST(Solution, NoLoadsIsReportedAndResetsOk) {
  TStatikSystem system;
  system.AddLager(0, 0, 0)->SetFixX(true);
  system.AddLager(2, 0, 0);
  system.AddStab(0, 1, 0);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  ASSERT_TRUE(ok);
  // ok is true on entry, left so by Decompose, and has to come back false when there is nothing to
  // solve for.
  system.Solve(nullptr, ok, msg);
  EXPECT_FALSE(ok);
  EXPECT_EQ("irsNoLastFound", msg);
}

TEST(Solution, DefaultSupportsAloneDoNotHoldTheBeam) {
  for (const bool planeCheck : {false, true}) {
    TStatikSystem system;
    // The same unheld beam is refused either way; the plane check only decides which message names
    // the failure.
    system.PlaneCheck = planeCheck;
    system.AddLager(0, 0, 0);
    system.AddLager(2, 0, 0);
    system.AddStab(0, 1, 0);
    bool ok = true;
    std::string msg;
    system.Decompose(ok, msg);
    EXPECT_FALSE(ok);
    EXPECT_EQ(planeCheck ? "irsTessaroErrorXZEbeneFalse" : "irsErrorSystemUnbestimmt", msg);
    EXPECT_TRUE(system.NotSolved());
    EXPECT_EQ(0.0, system.GetMaxMy());
  }
}

// A 2 m beam on a support holding X at 0 and one at 2, with one point load.
class PointLoadBeam : public ::testing::Test {
 protected:
  // Builds the whole beam along with its load, so a test calls it once, before Run, and sets the
  // force through the returned pointer.
  TPLast* Load(double x) {
    system.AddLager(0, 0, 0)->SetFixX(true);
    system.AddLager(2, 0, 0);
    system.AddStab(0, 1, 0);
    TPLast* load = TPLast::Create(system, 0);
    load->SetPoint({x, 0, 0});
    return load;
  }
  void Run() {
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    ASSERT_TRUE(ok) << msg;
    system.Solve(nullptr, ok, msg);
    ASSERT_TRUE(ok) << msg;
  }
  TStatikSystem system;
};

TEST_F(PointLoadBeam, LoadAtMidspan) {
  Load(1.0)->SetFz(-4);
  Run();
  EXPECT_NEAR(-2.0, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-2.0, system.GetLager(1)->GetReactionZ(), 1e-9);
  TStab& bar = *system.GetStab(0);
  EXPECT_NEAR(-2.0, bar.Extremes.MinMy, 1e-9);  // P L / 4, sagging
  EXPECT_NEAR(1.0, bar.Extremes.MinMyPos, 1e-9);
  EXPECT_NEAR(2.0, bar.Extremes.MaxVz, 1e-9);
  // The bar keeps its default section, for which EI = 210e6 x 50000e-8 = 105000. The deflection P
  // L³ / (48 EI) is then 32 / 5040000, about 6.35e-6, downward and so negative.
  const double ei = 210e6 * 50000e-8;
  EXPECT_NEAR(-4 * 8 / (48 * ei), bar.GetMaxDeflectionZ(), 1e-12);
}

TEST_F(PointLoadBeam, LoadInsideAnElement) {
  // The first element reaches from 0 to 0.5, so the load falls between nodes. The left support
  // takes 1.7 / 2 = 0.85, and the peak moment 0.255 has to be found at 0.3, not at the nearest
  // node.
  Load(0.3)->SetFz(-1);
  Run();
  EXPECT_NEAR(-0.85, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-0.15, system.GetLager(1)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-0.85 * 0.3, system.GetStab(0)->Extremes.MinMy, 1e-9);
  EXPECT_NEAR(0.3, system.GetStab(0)->Extremes.MinMyPos, 1e-9);
}

TEST_F(PointLoadBeam, EccentricAxialLoadActsAsACouple) {
  TPLast* load = Load(1.0);
  load->SetFx(10);
  load->Eccentricity = 0.1;
  Run();
  // Fx x e = 1 kNm: a couple of 0.5 kN at the supports, 10 kN into the X support.
  EXPECT_NEAR(10.0, system.GetLager(0)->Reactions().GetValue(1, 1), 1e-9);
  EXPECT_NEAR(-0.5, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(0.5, system.GetLager(1)->GetReactionZ(), 1e-9);
  // The moment runs to 0.5 x 1 m on either side of midspan and jumps there by the 1 kNm of the
  // couple, hence one extreme of each sign.
  const TBarExtremes& x = system.GetStab(0)->Extremes;
  EXPECT_NEAR(10.0, x.MaxN, 1e-9);
  EXPECT_NEAR(0.5, x.MaxMy, 1e-9);
  EXPECT_NEAR(-0.5, x.MinMy, 1e-9);
}

// A hinge at a bar end carries no moment, also under a load on its element.
TEST(Solution, EndReleaseMakesAProppedCantilever) {
  TStatikSystem system;
  system.PlaneCheck = false;
  for (const double x : {0.0, 2.0}) {
    TLager* support = system.AddLager(x, 0, 0);
    support->SetFixX(true);
    support->SetFixRotY(true);
  }
  // Both supports are clamped about Y, and releasing 5, the rotation about Y, at the bar's end
  // turns the right one into a hinge. Of the 2 kN, 5/8 = 1.25 go to the clamp and 3/8 = 0.75 to
  // the hinge.
  system.AddStab(0, 1, 0)->EndReleases = {5};
  TFLast* load = system.AddFLast(0, 2);
  load->SetQzStart(-1);
  load->SetQzEnd(-1);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  ASSERT_TRUE(ok) << msg;
  system.Solve(nullptr, ok, msg);
  ASSERT_TRUE(ok) << msg;
  EXPECT_NEAR(-5.0 / 8 * 2, system.GetLager(0)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(-3.0 / 8 * 2, system.GetLager(1)->GetReactionZ(), 1e-9);
  EXPECT_NEAR(0.5, system.GetLager(0)->Reactions().GetValue(1, 5), 1e-9);  // q L² / 8
  EXPECT_NEAR(0.0, system.GetLager(1)->Reactions().GetValue(1, 5), 1e-9);
  const TMatrix& last = *system.GetElement(3)->ResultTable;
  EXPECT_NEAR(0.0, last.GetValue(6, last.Cols() - 1), 1e-9);
  // The clamp moment of 0.5 exceeds the field moment of 9/128 x 4 = 0.28, so the maximum sits at
  // the left support, position 0.
  EXPECT_NEAR(0.5, system.GetMaxMy(), 1e-9);
  EXPECT_NEAR(0.0, system.MaxMyPosition(), 1e-12);
}

}  // namespace
}  // namespace statics
