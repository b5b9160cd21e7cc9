// The solver of systems stored one equation per column: hand-solved systems,
// the pivot exchange, a larger system checked by substitution, and the
// systems it must refuse.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numeric/DoubleMatrix.h"

namespace statics {
namespace {

// Equations given row by row as usual; stored transposed as the solver reads them.
TMatrix Transposed(const std::vector<std::vector<double>>& equations) {
  const auto n = static_cast<std::int32_t>(equations.size());
  TMatrix a(n, static_cast<std::int32_t>(equations[0].size()));
  // Equation i fills column i + 1, so for 2x + y = 3 the coefficients 2 and 1 land in cells (1,1)
  // and (2,1). The indices are swapped but the sizes are not, so the equations must form a square
  // system.
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(equations[0].size()); ++j)
      a.SetValue(j + 1, i + 1, equations[i][j]);
  return a;
}

// The solver takes its right sides as one row, one value per equation; matrix indices start at 1.
TMatrix Row(const std::vector<double>& values) {
  TMatrix b(1, static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) b.SetValue(1, static_cast<std::int32_t>(i) + 1, values[i]);
  return b;
}

TEST(TransposedSolve, HandSolvedSystems) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> equations;
    std::vector<double> rightSides;
    std::vector<double> solution;
  } cases[] = {
      {"5x = 10", {{5}}, {10}, {2}},
      {"2x + y = 3, x + 3y = 5", {{2, 1}, {1, 3}}, {3, 5}, {0.8, 1.4}},
      {"first equation without x needs the exchange: y = 2, x + y = 5", {{0, 1}, {1, 1}}, {2, 5}, {3, 2}},
      {"tridiagonal: 4x + y = 6, x + 4y + z = 12, y + 4z = 14", {{4, 1, 0}, {1, 4, 1}, {0, 1, 4}}, {6, 12, 14},
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatrix a = Transposed(c.equations);
    TMatrix x;
    TMatrix::SolveTransposed(a, Row(c.rightSides), x);
    // The size checks are fatal so that the loop below cannot read cells the solution does not
    // have.
    ASSERT_EQ(1, x.Rows());
    ASSERT_EQ(static_cast<std::int32_t>(c.solution.size()), x.Cols());
    for (std::size_t j = 0; j < c.solution.size(); ++j)
      EXPECT_NEAR(c.solution[j], x.GetValue(1, static_cast<std::int32_t>(j) + 1), 1e-12) << "variable " << j + 1;
  }
}

TEST(TransposedSolve, LargerSystemSatisfiesEveryEquation) {
  const std::vector<std::vector<double>> equations = {
      {0.5, 3, -1, 2, 0}, {4, -2, 0, 1, 1}, {1, 1, 1, 1, 1}, {-3, 0, 2, 0, 5}, {2, 7, 0, -4, 1}};
  const std::vector<double> rhs = {1, -2, 3, 0.25, 8};
  TMatrix a = Transposed(equations);
  TMatrix x;
  TMatrix::SolveTransposed(a, Row(rhs), x);
  for (std::size_t i = 0; i < equations.size(); ++i) {
    // The sum uses the equations as written above, not the matrix handed to the solver, so the
    // check holds even if solving overwrites that matrix.
    double sum = 0;
    for (std::size_t j = 0; j < rhs.size(); ++j) sum += equations[i][j] * x.GetValue(1, static_cast<std::int32_t>(j) + 1);
    EXPECT_NEAR(rhs[i], sum, 1e-12) << "equation " << i + 1;
  }
}

TEST(TransposedSolve, RefusesMismatchedAndSingularSystems) {
  // NaN compares false with everything, so a pivot test of the form "smaller than the limit" would
  // let it through; the last case pins this down.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // For x + 2y and 2x + 4y elimination leaves 4 - 2 * 2 = 0 as the last pivot. With 1 + 1e-15 it
  // leaves about 1.1e-15, which an exact comparison with zero would accept.
  struct Case {
    const char* name;
    TMatrix a;
    TMatrix b;
    const char* message;
  } cases[] = {
      {"not square", TMatrix(2, 3), Row({1, 2, 3}), kNotSquareMessage},
      {"right sides of another size", Transposed({{1, 0}, {0, 1}}), Row({1, 2, 3}), kNotSquareMessage},
      {"first storage row all zero", Transposed({{0, 1}, {0, 2}}), Row({1, 2}), kZeroPivotMessage},
      {"the last pivot zero: dependent equations", Transposed({{1, 2}, {2, 4}}), Row({1, 2}), kZeroPivotMessage},
      {"the last pivot rounding noise", Transposed({{1, 1}, {1, 1 + 1e-15}}), Row({1, 2}), kZeroPivotMessage},
      {"1 x 1 zero", Transposed({{0}}), Row({1}), kZeroPivotMessage},
      {"no number", Transposed({{nan, 1}, {1, 1}}), Row({1, 2}), kZeroPivotMessage},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMatrix x(1, 1);
    // A recognisable value in the result shows afterwards whether a refused call touched it.
    x.SetValue(1, 1, 42);
    try {
      TMatrix::SolveTransposed(c.a, c.b, x);
      // This failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << "solved";
    } catch (const EMathError& e) {
      EXPECT_STREQ(c.message, e.what());
    }
    EXPECT_EQ(42, x.GetValue(1, 1)) << "the solution is left alone";
  }
}

}  // namespace
}  // namespace statics
