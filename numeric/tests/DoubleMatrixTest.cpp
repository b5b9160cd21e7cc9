/*
 * Checks TMatrix against results worked out by hand: element access, column and row operations,
 * products, parts, inversion and the Cholesky pair. Make builds a matrix from nested lists and
 * ExpectMatrix compares size and elements, so most tests read as input, operation, expected
 * matrix. MessageCapture stands in for the message handler where an operation reports to the user
 * instead of throwing. Several tests pin down what happens with indices or sizes that do not fit,
 * because callers can come to depend on it.
 */
#include "numeric/DoubleMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/UiHook.h"

namespace statics {
namespace {

// The first inner list sets the column count, so there must be at least one row.
TMatrix Make(std::initializer_list<std::initializer_list<double>> rows) {
  const auto r = static_cast<std::int32_t>(rows.size());
  const auto c = static_cast<std::int32_t>(rows.begin()->size());
  TMatrix m(r, c);
  std::int32_t i = 1;
  for (const auto& row : rows) {
    std::int32_t j = 1;
    for (const double v : row) m.SetValue(i, j++, v);
    ++i;
  }
  return m;
}

// A failed ASSERT leaves only this helper, not the calling test: a wrong size skips the element
// comparison, and the test carries on with its next line.
void ExpectMatrix(const TMatrix& expected, const TMatrix& actual, double tol = 1e-12) {
  ASSERT_EQ(expected.Rows(), actual.Rows());
  ASSERT_EQ(expected.Cols(), actual.Cols());
  for (std::int32_t r = 1; r <= expected.Rows(); ++r)
    for (std::int32_t c = 1; c <= expected.Cols(); ++c)
      EXPECT_NEAR(expected.GetValue(r, c), actual.GetValue(r, c), tol) << "at (" << r << ", " << c << ")";
}

// Collects what the analysis tells the user instead of showing it.
class MessageCapture {
 public:
  // The handler holds a pointer to this object, so it must not outlive it; the destructor puts the
  // earlier handler back. Returning ResultOK answers each message as if the user had confirmed it.
  MessageCapture() {
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      texts.push_back(text);
      return static_cast<int>(platform::ResultOK);
    });
  }
  ~MessageCapture() { platform::SetMessageHandler(previous_); }
  std::vector<std::string> texts;

 private:
  platform::MessageHandler previous_;
};

TEST(Matrix, AccessOutsideIsTolerated) {
  TMatrix m(2, 3);
  m.SetValue(1, 1, 5);
  m.SetValue(0, 1, 7);
  m.SetValue(3, 1, 7);
  m.SetValue(1, 4, 7);
  EXPECT_EQ(5.0, m.GetValue(1, 1));
  EXPECT_EQ(0.0, m.GetValue(0, 1));
  EXPECT_EQ(0.0, m.GetValue(3, 1));
  EXPECT_EQ(0.0, m.GetValue(1, 0));
  EXPECT_EQ(0.0, m.GetValue(1, 4));
  TMatrix empty(0, 4);
  EXPECT_EQ(0, empty.Rows());
  EXPECT_EQ(0.0, empty.GetValue(1, 1));
}

// Pattern 2 counts up column by column, so element (r, c) is r + (c - 1) * rows; pattern 3 counts
// down along the same path. Pattern 1 puts ones on the diagonal even when the matrix is not
// square. For pattern 4 only the range 0..5 and whole numbers are checked, not the values.
TEST(Matrix, Patterns) {
  TMatrix m(2, 3);
  m.SetPattern(2);
  ExpectMatrix(Make({{1, 3, 5}, {2, 4, 6}}), m);
  m.SetPattern(3);
  ExpectMatrix(Make({{6, 4, 2}, {5, 3, 1}}), m);
  m.SetPattern(1);
  ExpectMatrix(Make({{1, 0, 0}, {0, 1, 0}}), m);
  m.SetPattern(4);
  for (std::int32_t r = 1; r <= 2; ++r)
    for (std::int32_t c = 1; c <= 3; ++c) {
      const double v = m.GetValue(r, c);
      EXPECT_EQ(std::floor(v), v);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 5);
    }
  m.SetPattern(0);
  ExpectMatrix(TMatrix(2, 3), m);
}

// Each step starts from the result of the one before, so inserting or moving a step changes the
// expected matrices after it.
TEST(Matrix, ColumnAndRowSurgery) {
  TMatrix m = Make({{1, 2, 3}, {4, 5, 6}});
  m.InsertColumn(2);
  ExpectMatrix(Make({{1, 0, 2, 3}, {4, 0, 5, 6}}), m);
  m.InsertColumn(5);  // beyond the last column: nothing
  EXPECT_EQ(4, m.Cols());
  m.DeleteColumn(2);
  ExpectMatrix(Make({{1, 2, 3}, {4, 5, 6}}), m);
  m.AddColumn();
  ExpectMatrix(Make({{1, 2, 3, 0}, {4, 5, 6, 0}}), m);
  m.CopyColumn(1, 4);
  ExpectMatrix(Make({{1, 2, 3, 1}, {4, 5, 6, 4}}), m);
  m.SwapColumns(1, 3);
  ExpectMatrix(Make({{3, 2, 1, 1}, {6, 5, 4, 4}}), m);
  // Exchanges the 3 at (1, 1) with the 4 at (2, 4).
  m.SwapElements(1, 1, 2, 4);
  ExpectMatrix(Make({{4, 2, 1, 1}, {6, 5, 4, 3}}), m);
  m.ClearColumn(1, 2);  // another selector: nothing
  EXPECT_EQ(2.0, m.GetValue(1, 2));
  m.ClearColumn(0, 2);
  ExpectMatrix(Make({{4, 0, 1, 1}, {6, 0, 4, 3}}), m);
  m.DeleteRow(1);
  ExpectMatrix(Make({{6, 0, 4, 3}}), m);
  // Only one row is left, so there is no row 2 to delete.
  m.DeleteRow(2);
  EXPECT_EQ(1, m.Rows());
}

TEST(Matrix, DeleteColumnsKeepsFirstWhenLastReachesTheEnd) {
  struct Case {
    std::int32_t first;
    std::int32_t last;
    std::vector<double> kept;
  };
  // Deleting 3..4 removes both columns, but 8..10 removes only 9 and 10: when the range reaches
  // the last column, its first column stays. By the same rule 10..10 removes nothing, while 9..9
  // removes column 9. A range wholly beyond the end changes nothing.
  const Case cases[] = {
      {8, 10, {1, 2, 3, 4, 5, 6, 7, 8}},
      {3, 4, {1, 2, 5, 6, 7, 8, 9, 10}},
      {4, 3, {1, 2, 5, 6, 7, 8, 9, 10}},  // swapped
      {11, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
  };
  for (const auto& c : cases) {
    TMatrix m(1, 10);
    // Column i holds the value i, so the remaining values tell which columns survived.
    for (std::int32_t i = 1; i <= 10; ++i) m.SetValue(1, i, i);
    m.DeleteColumns(c.first, c.last);
    // Has to stop the test on a mismatch, as the next loop indexes kept by the matrix's column
    // count.
    ASSERT_EQ(static_cast<std::int32_t>(c.kept.size()), m.Cols()) << c.first << ".." << c.last;
    for (std::int32_t i = 1; i <= m.Cols(); ++i) EXPECT_EQ(c.kept[static_cast<std::size_t>(i - 1)], m.GetValue(1, i));
  }
}

TEST(Matrix, ScaleSubtractAndSizeMismatch) {
  TMatrix a = Make({{1, 2}, {3, 4}});
  a.Scale(2);
  a.Subtract(Make({{1, 1}, {1, 1}}));
  ExpectMatrix(Make({{1, 3}, {5, 7}}), a);
  try {
    a.Subtract(TMatrix(2, 3));
    FAIL() << "no error";
  } catch (const EMathError& e) {
    // The text is compared letter by letter, so any change of wording fails here.
    EXPECT_STREQ("Appliyng Matrix Not Same Size", e.what());
  }
}

TEST(Matrix, MultiplyByHand) {
  const TMatrix left = Make({{1, 2, 3}, {4, 5, 6}});
  const TMatrix right = Make({{7, 8}, {9, 10}, {11, 12}});
  TMatrix product;
  // The second argument is the left factor: the first element is 1 * 7 + 2 * 9 + 3 * 11 = 58.
  product.Multiply(right, left);
  ExpectMatrix(Make({{58, 64}, {139, 154}}), product);
  // A row times a matrix, as the analysis turns vectors.
  TMatrix row;
  row.Multiply(Make({{0, 1}, {1, 0}}), Make({{3, 4}}));
  ExpectMatrix(Make({{4, 3}}), row);
  // The target may be an operand.
  TMatrix self = Make({{1, 1}, {0, 1}});
  // Passes only if both operands are read before the target is overwritten.
  self.Multiply(self, self);
  ExpectMatrix(Make({{1, 2}, {0, 1}}), self);
}

// A 2 x 3 times a 2 x 3 has no product. The call is expected to send one message and not to throw,
// and the target must keep its 9.
TEST(Matrix, MultiplyMismatchTellsTheUserAndKeepsTheTarget) {
  // Must exist before the product is tried, or the message would go to the handler installed
  // earlier.
  MessageCapture capture;
  TMatrix target = Make({{9}});
  target.Multiply(TMatrix(2, 3), TMatrix(2, 3));
  ExpectMatrix(Make({{9}}), target);
  ASSERT_EQ(1u, capture.texts.size());
  EXPECT_EQ("Diese Matrizen können nicht multipliziert werden", capture.texts[0]);
}

TEST(Matrix, PartsCopyPutAndAddWithClipping) {
  TMatrix m(4, 4);
  m.SetPattern(2);
  std::unique_ptr<TMatrix> part;
  // The arguments are first row, first column, last row, last column. In the 4 x 4 pattern,
  // element (2, 3) is 2 + 2 * 4 = 10.
  m.TakeMatrixPart(2, 3, 3, 4, part);
  ASSERT_NE(nullptr, part);
  ExpectMatrix(Make({{10, 14}, {11, 15}}), *part);
  EXPECT_THROW(m.TakeMatrixPart(1, 1, 5, 1, part), std::out_of_range);
  try {
    m.TakeMatrixPart(1, 1, 1, 5, part);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ("index out of bounds in TMatrix.TakeMatrixPart", e.what());
  }

  TMatrix big(12, 12);
  TMatrix block(6, 6);
  block.Fill(1);
  // The block would reach row and column 15; only what falls on 10..12 is added.
  big.AddPart(block, 10, 10);
  big.AddPart(block, 10, 10);
  double sum = 0;
  for (std::int32_t r = 1; r <= 12; ++r)
    for (std::int32_t c = 1; c <= 12; ++c) sum += big.GetValue(r, c);
  EXPECT_EQ(18.0, sum);  // 3 x 3 corner, twice
  EXPECT_EQ(2.0, big.GetValue(12, 12));
  // Covers rows 11 and 12 in columns 1 to 6, so column 7 must stay zero.
  big.PutPart(block, 11, 1);
  EXPECT_EQ(1.0, big.GetValue(12, 6));
  EXPECT_EQ(0.0, big.GetValue(12, 7));

  TMatrix dest(3, 3);
  m.CopyPartTo(1, 1, 2, 2, dest, 2, 2);
  ExpectMatrix(Make({{0, 0, 0}, {0, 1, 5}, {0, 2, 6}}), dest);
  // Source element (2, 2), a 6, lands on (3, 3), the last place that fits.
  m.CopyPartTo(1, 1, 4, 4, dest, 2, 2);  // what does not fit is skipped
  EXPECT_EQ(6.0, dest.GetValue(3, 3));
}

TEST(Matrix, InvertByHand) {
  TMatrix a = Make({{2, 0}, {0, 4}});
  a.Invert();
  ExpectMatrix(Make({{0.5, 0}, {0, 0.25}}), a);
  // The zero in the first pivot position makes a row or column exchange necessary.
  TMatrix swap = Make({{0, 1}, {1, 0}});
  swap.Invert();
  ExpectMatrix(Make({{0, 1}, {1, 0}}), swap);
  // The determinant is 4 * 6 - 7 * 2 = 10, which gives the tenths below.
  TMatrix b = Make({{4, 7}, {2, 6}});
  b.Invert();
  ExpectMatrix(Make({{0.6, -0.7}, {-0.2, 0.4}}), b);
}

// The first and third matrices start with a zero pivot, and the last spans 1e-3 to 1e3. The
// inverse is made on a copy, since the original is needed again for the product.
TEST(Matrix, InvertTimesOriginalIsIdentity) {
  const TMatrix cases[] = {
      Make({{0, 2, 1}, {1, 1, 0}, {3, 0, 1}}),
      Make({{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}),
      Make({{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 2}, {0, 3, 0, 0}}),
      Make({{1e-3, 1, 0}, {1, 0, 1}, {0, 1, 1e3}}),
  };
  for (const auto& original : cases) {
    TMatrix inverse;
    inverse.Assign(original);
    inverse.Invert();
    TMatrix product;
    product.Multiply(inverse, original);
    TMatrix identity(original.Rows(), original.Rows());
    identity.SetPattern(1);
    ExpectMatrix(identity, product, 1e-12);
  }
}

TEST(Matrix, InvertRefusesSingularAndNonSquare) {
  // The second row is twice the first.
  TMatrix singular = Make({{1, 2}, {2, 4}});
  EXPECT_THROW(singular.Invert(), EMathError);
  TMatrix zeroRow = Make({{1, 2, 3}, {0, 0, 0}, {1, 0, 1}});
  EXPECT_THROW(zeroRow.Invert(), EMathError);
  TMatrix wide(2, 3);
  try {
    wide.Invert();
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_STREQ("Matrix Not Square.", e.what());
  }
}

TEST(Cholesky, DecomposeAndSolveByHand) {
  TMatrix a = Make({{4, 2}, {2, 3}});
  a.CholeskyDecompose();
  // The factor also appears mirrored below the diagonal, so the whole matrix can be compared: R =
  // [[2, 1], [0, sqrt(2)]].
  ExpectMatrix(Make({{2, 1}, {1, std::sqrt(2.0)}}), a);
  TMatrix x;
  const TMatrix b = Make({{2, 1}});
  a.CholeskySolve(&b, x);
  ExpectMatrix(Make({{0.5, 0}}), x);
}

TEST(Cholesky, ThreeByThree) {
  // A = R^T R with R = [[2, 6, -8], [0, 1, 5], [0, 0, 3]].
  TMatrix a = Make({{4, 12, -16}, {12, 37, -43}, {-16, -43, 98}});
  a.CholeskyDecompose();
  ExpectMatrix(Make({{2, 6, -8}, {6, 1, 5}, {-8, 5, 3}}), a);
  // b = A (1, 2, 3).
  const TMatrix b = Make({{-20, -43, 192}});
  // Starts with the wrong size on purpose: the solve must turn it into 1 x 3.
  TMatrix x(5, 5);
  a.CholeskySolve(&b, x);
  ExpectMatrix(Make({{1, 2, 3}}), x, 1e-12);
}

TEST(Cholesky, ReadsOnlyTheUpperTriangle) {
  // The 999s would spoil the factor if they were read; afterwards they have been replaced by its
  // mirror image.
  TMatrix a = Make({{4, 12, -16}, {999, 37, -43}, {999, 999, 98}});
  a.CholeskyDecompose();
  ExpectMatrix(Make({{2, 6, -8}, {6, 1, 5}, {-8, 5, 3}}), a);
}

TEST(Cholesky, BandedSystemSolvesExactly) {
  // The second-difference matrix: K u = b with u(i) = i (i = 1..n) gives
  // b = (0, ..., 0, n + 1).
  const std::int32_t n = 60;
  TMatrix k(n, n);
  for (std::int32_t i = 1; i <= n; ++i) {
    k.SetValue(i, i, 2);
    // For i = n these two writes fall outside the matrix and are dropped, so the loop needs no
    // special last step.
    k.SetValue(i, i + 1, -1);
    k.SetValue(i + 1, i, -1);
  }
  TMatrix b(1, n);
  // Row n gives -(n - 1) + 2n = n + 1, here 61; in the other rows the terms cancel.
  b.SetValue(1, n, n + 1);
  k.CholeskyDecompose();
  EXPECT_EQ(0.0, k.GetValue(1, 3));  // no fill-in outside the band
  TMatrix u;
  k.CholeskySolve(&b, u);
  for (std::int32_t i = 1; i <= n; ++i) EXPECT_NEAR(i, u.GetValue(1, i), 1e-9);
}

TEST(Cholesky, SingularAndNonSquareRaise) {
  // The second pivot is 1 - 1 * 1 = 0.
  TMatrix singular = Make({{1, 1}, {1, 1}});
  try {
    singular.CholeskyDecompose();
    FAIL() << "no error";
  } catch (const EMathError& e) {
    EXPECT_STREQ("Die Matrix ist singulär und kann nicht zerlegt werden", e.what());
  }
  TMatrix notFinite = Make({{1, 0}, {0, std::nan("")}});
  EXPECT_THROW(notFinite.CholeskyDecompose(), EMathError);
  TMatrix wide(1, 2);
  EXPECT_THROW(wide.CholeskyDecompose(), EMathError);
}

TEST(Cholesky, SolveWithoutRightHandSideDoesNothing) {
  TMatrix a = Make({{4}});
  a.CholeskyDecompose();
  // The 1 x 2 shape does not match the 1 x 1 system, so even a mere resize would show.
  TMatrix x = Make({{7, 7}});
  a.CholeskySolve(nullptr, x);
  ExpectMatrix(Make({{7, 7}}), x);
}

}  // namespace
}  // namespace statics
