/*
 * Checks the envelope matrix against the dense TMatrix and checks the ordering that is meant to
 * keep envelopes narrow. MakeSpd fills both kinds of matrix with the same values, Chain supplies
 * the couplings, and Identity or Shuffled the order of the equations. The dense results then serve
 * as reference for element reads, solutions and restricted matrices. The ReverseCuthillMcKee tests
 * judge a numbering by two properties: it is a permutation, and its bandwidth matches the best one
 * known for the graph.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "numeric/BandOrdering.h"
#include "numeric/SkylineMatrix.h"

namespace statics {
namespace {

// A symmetric positive definite matrix with the given couplings (0-based row
// pairs) and random values, dense, and an envelope matrix in the given order
// holding the same values.
struct Pair {
  TMatrix dense;
  TSkylineMatrix skyline;
};

// The seed fixes the random values, so a failing case can be repeated. All couplings are declared
// before Allocate, since the envelope cannot grow afterwards, and the pairs are shifted from
// 0-based to 1-based on each call.
Pair MakeSpd(std::int32_t n, const std::vector<std::pair<int, int>>& couplings, std::vector<std::int32_t> order,
             unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  Pair p{TMatrix(n, n), TSkylineMatrix(std::move(order))};
  for (const auto& [i, j] : couplings) p.skyline.Couple(i + 1, j + 1);
  p.skyline.Allocate();
  std::vector<double> rowSum(static_cast<std::size_t>(n), 0.0);
  for (const auto& [i, j] : couplings) {
    // The diagonal waits until the sums of its row are known.
    if (i == j) continue;
    const double v = value(random);
    // Adds to what is there, so a pair listed twice accumulates in the dense matrix just as
    // AddValue makes it do in the envelope. The dense matrix needs both triangles, the envelope
    // one call.
    p.dense.SetValue(i + 1, j + 1, p.dense.GetValue(i + 1, j + 1) + v);
    p.dense.SetValue(j + 1, i + 1, p.dense.GetValue(j + 1, i + 1) + v);
    p.skyline.AddValue(i + 1, j + 1, v);
    rowSum[static_cast<std::size_t>(i)] += std::fabs(v);
    rowSum[static_cast<std::size_t>(j)] += std::fabs(v);
  }
  // Diagonally dominant: positive definite.
  for (std::int32_t i = 0; i < n; ++i) {
    // Exceeds the sum of the off-diagonal magnitudes by at least 0.5 and varies along the
    // diagonal: a sum of 1.2 in row i = 4 gives 1.2 + 0.5 + 1 = 2.7.
    const double d = rowSum[static_cast<std::size_t>(i)] + 0.5 + (i % 3);
    p.dense.SetValue(i + 1, i + 1, d);
    p.skyline.AddValue(i + 1, i + 1, d);
  }
  return p;
}

std::vector<std::int32_t> Identity(std::int32_t n) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

std::vector<std::int32_t> Shuffled(std::int32_t n, unsigned seed) {
  std::vector<std::int32_t> order = Identity(n);
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  return order;
}

// Couples each index with itself and with up to reach followers: Chain(3, 1) gives (0,0), (0,1),
// (1,1), (1,2), (2,2). A reach of 0 leaves the diagonal, one of n - 1 fills the matrix.
std::vector<std::pair<int, int>> Chain(int n, int reach) {
  std::vector<std::pair<int, int>> couplings;
  for (int i = 0; i < n; ++i)
    for (int j = i; j <= std::min(n - 1, i + reach); ++j) couplings.emplace_back(i, j);
  return couplings;
}

// Every ordering of the same matrix solves as the dense matrix does.
TEST(SkylineMatrix, SolvesAsTheDenseMatrixInAnyOrder) {
  struct Case {
    const char* name;
    std::int32_t n;
    std::vector<std::pair<int, int>> couplings;
    bool shuffle;
  };
  std::vector<std::pair<int, int>> scattered = Chain(40, 1);
  // Adds five pairs, from (0, 17) to (20, 37).
  for (int i = 0; i + 17 < 40; i += 5) scattered.emplace_back(i, i + 17);  // far couplings
  const Case cases[] = {
      {"one unknown", 1, {{0, 0}}, false},
      {"tridiagonal", 30, Chain(30, 1), false},
      {"band of five", 50, Chain(50, 5), false},
      {"band of five, shuffled", 50, Chain(50, 5), true},
      {"full", 12, Chain(12, 11), true},
      {"far couplings, shuffled", 40, scattered, true},
      {"diagonal only", 9, Chain(9, 0), true},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    Pair p = MakeSpd(c.n, c.couplings, c.shuffle ? Shuffled(c.n, seed) : Identity(c.n), seed);
    ++seed;
    // Has to run before the decompositions, which overwrite both matrices. Exact equality is fair
    // here because both received the same additions.
    for (int r = 1; r <= c.n; ++r)
      for (int k = 1; k <= c.n; ++k) ASSERT_EQ(p.dense.GetValue(r, k), p.skyline.GetValue(r, k)) << c.name;
    TMatrix b(1, c.n);
    for (int k = 1; k <= c.n; ++k) b.SetValue(1, k, std::sin(k * 0.7) + 0.1 * k);
    TMatrix expected;
    TMatrix actual;
    p.dense.CholeskyDecompose();
    p.dense.CholeskySolve(&b, expected);
    p.skyline.CholeskyDecompose();
    EXPECT_TRUE(p.skyline.Decomposed());
    p.skyline.CholeskySolve(&b, actual);
    ASSERT_EQ(c.n, actual.Cols()) << c.name;
    ASSERT_EQ(1, actual.Rows()) << c.name;
    // The factors differ with the order of the equations, so the solutions agree only up to
    // rounding.
    for (int k = 1; k <= c.n; ++k) EXPECT_NEAR(expected.GetValue(1, k), actual.GetValue(1, k), 1e-12) << c.name << " " << k;
  }
}

TEST(SkylineMatrix, EnvelopeFollowsTheOrder) {
  // A chain numbered in order stores the diagonal and one neighbour per column;
  // numbered from both ends inwards, each column reaches back half the chain.
  const int n = 10;
  TSkylineMatrix inOrder(Identity(n));
  std::vector<std::int32_t> alternating(n);
  // Gives 0, 9, 1, 8, 2, 7, 3, 6, 4, 5. Rows 1 and 2 are neighbours in the chain but become
  // equations 0 and 9, so column 9 reaches back to the start.
  for (int k = 0; k < n; ++k) alternating[static_cast<std::size_t>(k)] = k % 2 == 0 ? k / 2 : n - 1 - k / 2;
  TSkylineMatrix outsideIn(alternating);
  for (auto* m : {&inOrder, &outsideIn}) {
    for (const auto& [i, j] : Chain(n, 1)) m->Couple(i + 1, j + 1);
    m->Allocate();
  }
  EXPECT_EQ(2 * n - 1, inOrder.StoredCount());
  EXPECT_EQ(1, inOrder.HalfBandwidth());
  EXPECT_EQ(n - 1, outsideIn.HalfBandwidth());
  // Columns 9 down to 5 hold 10, 8, 6, 4 and 2 values and the first five hold one each: 35 in all,
  // against 19 in order.
  EXPECT_GT(outsideIn.StoredCount(), 3 * n);
  // Outside the envelope a read gives 0 and a write is refused.
  EXPECT_EQ(0.0, inOrder.GetValue(1, 3));
  EXPECT_EQ(0.0, inOrder.GetValue(0, 1));
  EXPECT_THROW(inOrder.AddValue(1, 3, 1.0), std::out_of_range);
  EXPECT_THROW(inOrder.AddValue(1, n + 1, 1.0), std::out_of_range);
  // Element (1, 1) lies inside the envelope and is met first; (1, 3) lies outside. Were elements
  // added as they are met, the read of (1, 1) below would give 1.
  const std::int32_t rows[] = {1, 3};
  const double block[] = {1, 2, 2, 1};
  EXPECT_THROW(inOrder.AddUpperBlock(rows, 2, block), std::out_of_range);
  EXPECT_EQ(0.0, inOrder.GetValue(1, 1));  // nothing of the refused block was added
  // The 19 values needed exceed a limit of 0.
  EXPECT_THROW(inOrder.Allocate(0), std::length_error);
  // Equation 0 is given twice and equation 2 not at all.
  EXPECT_THROW(TSkylineMatrix({0, 0, 1}), std::invalid_argument);
}

TEST(SkylineMatrix, UpperBlockAddsEachPairOnce) {
  // Row 1 is equation 2, row 2 is equation 0 and row 3 is equation 1, so row order and equation
  // order disagree for some pairs.
  TSkylineMatrix m({2, 0, 1});
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) m.Couple(r, c);
  m.Allocate();
  // Rows 3 and 1 in that order: the block's (1, 0) element is the upper one of rows 1 and 3.
  const std::int32_t rows[] = {3, 1};
  // The 99 belongs to the pair (3, 1), whose first row is the larger; it would show up in the
  // reads below if the wrong triangle were taken.
  const double block[] = {5, 99, 7, 4};
  m.AddUpperBlock(rows, 2, block);
  EXPECT_EQ(5.0, m.GetValue(3, 3));
  EXPECT_EQ(4.0, m.GetValue(1, 1));
  EXPECT_EQ(7.0, m.GetValue(1, 3));
  EXPECT_EQ(7.0, m.GetValue(3, 1));
  EXPECT_EQ(0.0, m.GetValue(2, 2));
}

TEST(SkylineMatrix, RestrictedKeepsTheListedRowsInTheirOrder) {
  const int n = 12;
  Pair p = MakeSpd(n, Chain(n, 2), Shuffled(n, 7), 7);
  const std::vector<std::int32_t> keep = {2, 3, 5, 8, 9, 12};
  TSkylineMatrix reduced = p.skyline.Restricted(keep);
  ASSERT_EQ(6, reduced.Rows());
  // Row i + 1 of the reduced matrix stands for keep[i] of the full one. Values are moved and not
  // recomputed, so they must match exactly.
  for (std::size_t i = 0; i < keep.size(); ++i)
    for (std::size_t j = 0; j < keep.size(); ++j)
      EXPECT_EQ(p.dense.GetValue(keep[i], keep[j]),
                reduced.GetValue(static_cast<std::int32_t>(i) + 1, static_cast<std::int32_t>(j) + 1));
  EXPECT_LE(reduced.StoredCount(), p.skyline.StoredCount());
  EXPECT_THROW(p.skyline.Restricted({3, 2}), std::invalid_argument);
  // Comes last because it replaces the matrix by its factor, after which a restriction must be
  // refused.
  p.skyline.CholeskyDecompose();
  EXPECT_THROW(p.skyline.Restricted(keep), std::logic_error);
}

TEST(SkylineMatrix, SingularMatrixRaisesTheDenseMessage) {
  // Two springs in series with both ends free: a rigid-body mode.
  for (const auto& order : {Identity(3), std::vector<std::int32_t>{1, 2, 0}}) {
    // The second order places the middle row last, so the zero pivot turns up at a different row:
    // 2k - k - k instead of k - k.
    TSkylineMatrix m(order);
    for (const auto& [i, j] : Chain(3, 1)) m.Couple(i + 1, j + 1);
    m.Allocate();
    // At this size rounding is about 1e-10, so the last pivot stays below the limit of 1e-8 even
    // if it is not exactly zero.
    const double k = 5.8e5;
    m.AddValue(1, 1, k);
    m.AddValue(2, 2, 2 * k);
    m.AddValue(3, 3, k);
    m.AddValue(1, 2, -k);
    m.AddValue(2, 3, -k);
    try {
      m.CholeskyDecompose();
      FAIL() << "no error";
    } catch (const EMathError& e) {
      EXPECT_STREQ(kSingularCholeskyMessage, e.what());
    }
    // A failed decomposition must not leave the matrix marked as decomposed.
    EXPECT_FALSE(m.Decomposed());
  }
  TSkylineMatrix notFinite(Identity(1));
  notFinite.Allocate();
  notFinite.AddValue(1, 1, std::nan(""));
  EXPECT_THROW(notFinite.CholeskyDecompose(), EMathError);
}

// ---- reverse Cuthill-McKee -------------------------------------------------------------------

std::int32_t Bandwidth(const std::vector<std::int32_t>& rank, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
  // The band is the largest distance in rank between the two ends of an edge. Self-loops count 0,
  // and so does a graph without edges.
  std::int32_t band = 0;
  for (const auto& [a, b] : edges)
    band = std::max(band, std::abs(rank[static_cast<std::size_t>(a)] - rank[static_cast<std::size_t>(b)]));
  return band;
}

// Sorted, a permutation reads 0, 1, 2 and so on; a repeated rank such as 0, 0, 1 fails at the
// second place.
void ExpectPermutation(const std::vector<std::int32_t>& rank) {
  std::vector<std::int32_t> sorted = rank;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 0; k < sorted.size(); ++k) ASSERT_EQ(static_cast<std::int32_t>(k), sorted[k]);
}

TEST(ReverseCuthillMcKee, NarrowsTheBandOfScrambledGraphs) {
  struct Case {
    const char* name;
    std::int32_t vertices;
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    std::int32_t band;  // the best band of the graph
  };
  // A path numbered ends first, then its inside, as a rail's mesh is.
  std::vector<std::pair<std::int32_t, std::int32_t>> rail;
  const int supports = 6;
  const int perBar = 4;
  // Inner vertices are numbered after all the supports. Five bars with three inner vertices each
  // bring the count to 21.
  int next = supports;
  for (int s = 0; s + 1 < supports; ++s) {
    int previous = s;
    for (int k = 1; k < perBar; ++k, ++next) {
      rail.emplace_back(previous, next);
      previous = next;
    }
    // Closes the bar at its far support. The last such edge joins 20 and 5, a distance of 15 that
    // the ordering has to bring down to 1.
    rail.emplace_back(previous, s + 1);
  }
  // A ladder of 2 x 15 vertices: rails 0..14 and 15..29, rungs between them.
  std::vector<std::pair<std::int32_t, std::int32_t>> ladder;
  for (int k = 0; k < 15; ++k) {
    if (k + 1 < 15) {
      ladder.emplace_back(k, k + 1);
      ladder.emplace_back(15 + k, 15 + k + 1);
    }
    // Each rung spans 15 in this numbering. Numbered rung by rung, neighbours are at most 2 apart.
    ladder.emplace_back(k, 15 + k);
  }
  const Case cases[] = {
      {"rail meshed supports first", next, rail, 1},
      {"ladder", 30, ladder, 2},
      {"single vertex", 1, {}, 0},
      {"self-loops and repeated edges", 3, {{0, 0}, {0, 2}, {2, 0}, {2, 1}}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::int32_t> rank = ReverseCuthillMcKee(c.vertices, c.edges);
    // Stops the test on a wrong size, because Bandwidth indexes rank by vertex number.
    ASSERT_EQ(static_cast<std::size_t>(c.vertices), rank.size()) << c.name;
    ExpectPermutation(rank);
    EXPECT_EQ(c.band, Bandwidth(rank, c.edges)) << c.name;
  }
}

TEST(ReverseCuthillMcKee, ConnectedPartsTakeBlocksOfPositions) {
  // Two paths, interleaved in the numbering, and an isolated vertex.
  const std::vector<std::pair<std::int32_t, std::int32_t>> edges = {{0, 2}, {2, 4}, {4, 6}, {1, 3}, {3, 5}};
  // The even vertices form a path of four, the odd ones a path of three, and vertex 7 has no edge.
  const std::vector<std::int32_t> rank = ReverseCuthillMcKee(8, edges);
  ExpectPermutation(rank);
  EXPECT_EQ(1, Bandwidth(rank, edges));
  const auto [lowEven, highEven] = std::minmax({rank[0], rank[2], rank[4], rank[6]});
  // Four distinct ranks with a spread of 3 must be consecutive, so no vertex of another part lies
  // between them. The odd path needs a spread of 2 in the same way.
  EXPECT_EQ(3, highEven - lowEven);
  const auto [lowOdd, highOdd] = std::minmax({rank[1], rank[3], rank[5]});
  EXPECT_EQ(2, highOdd - lowOdd);
  // Three vertices are numbered 0..2, so an edge to 3 is refused.
  EXPECT_THROW(ReverseCuthillMcKee(3, {{0, 3}}), std::out_of_range);
  EXPECT_TRUE(ReverseCuthillMcKee(0, {}).empty());
}

}  // namespace
}  // namespace statics
