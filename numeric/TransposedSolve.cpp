// LU factorisation with partial pivoting over the equations, on a matrix that
// stores its system transposed (one equation per column). The curve fitting of
// the CAD library solves its tridiagonal systems with it.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "numeric/DoubleMatrix.h"

namespace statics {

namespace {
// A pivot at or below this fraction of the largest coefficient counts as zero:
// dividing by it would give a result of rounding noise, or no number at all.
constexpr double kRelativePivotTolerance = 1e-13;
}  // namespace

void TMatrix::SolveTransposed(TMatrix& a, const TMatrix& b, TMatrix& x) {
  const std::int32_t n = a.Rows();
  if (a.Cols() != n || b.Cols() != n) throw EMathError(kNotSquareMessage);
  // m(r, c) = a(r + 1, c + 1): row r is variable r, column c is equation c.
  auto m = [&a](std::int32_t r, std::int32_t c) -> double& { return a.At(r + 1, c + 1); };
  double largest = 0.0;
  for (const double v : a.data_) largest = std::max(largest, std::fabs(v));
  const double tolerance = kRelativePivotTolerance * largest;
  auto checkPivot = [&](double pivot) {
    // Also refuses a pivot that is no number.
    if (!(std::fabs(pivot) > tolerance)) throw EMathError(kZeroPivotMessage);
  };

  // order[c]: the equation that sits in column c after the exchanges.
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  for (std::int32_t k = 0; k + 1 < n; ++k) {
    std::int32_t e = k;
    for (std::int32_t i = k + 1; i < n; ++i)
      if (std::fabs(m(k, i)) > std::fabs(m(k, e))) e = i;
    if (e != k) {
      for (std::int32_t r = 0; r < n; ++r) std::swap(m(r, k), m(r, e));
      std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(e)]);
    }
    checkPivot(m(k, k));
    for (std::int32_t j = k + 1; j < n; ++j) {
      const double s = m(k, j) / m(k, k);
      m(k, j) = s;
      // An equation without variable k stays as it is: banded systems (the
      // tridiagonal ones of the curve fit) cost n^2 instead of n^3.
      if (s == 0.0) continue;
      for (std::int32_t r = k + 1; r < n; ++r) m(r, j) -= s * m(r, k);
    }
  }
  if (n > 0) checkPivot(m(n - 1, n - 1));

  std::vector<double> z(static_cast<std::size_t>(n));
  for (std::int32_t j = 0; j < n; ++j) {
    double v = b.GetValue(1, order[static_cast<std::size_t>(j)] + 1);
    for (std::int32_t c = 0; c < j; ++c) v -= z[static_cast<std::size_t>(c)] * m(c, j);
    z[static_cast<std::size_t>(j)] = v;
  }
  std::vector<double> solution(static_cast<std::size_t>(n));
  for (std::int32_t j = n - 1; j >= 0; --j) {
    double v = z[static_cast<std::size_t>(j)];
    for (std::int32_t c = j + 1; c < n; ++c) v -= solution[static_cast<std::size_t>(c)] * m(c, j);
    solution[static_cast<std::size_t>(j)] = v / m(j, j);
  }
  x.SetSize(1, n);
  for (std::int32_t j = 0; j < n; ++j) x.SetValue(1, j + 1, solution[static_cast<std::size_t>(j)]);
}

}  // namespace statics
