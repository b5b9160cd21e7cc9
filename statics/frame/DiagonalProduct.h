#pragma once
// A row times a diagonal matrix (the identity of a bar along X, the sign
// matrix of the end forces) without the general product and its temporary.

#include <cmath>
#include <cstdint>

#include "numeric/DoubleMatrix.h"

namespace statics {

// out := row x m, bit for bit as out.Multiply(m, row) gives it, when m is a
// square diagonal matrix of row's width and row and the diagonal are finite:
// the general product's sum starts at +0, skips the row's zeros and adds only
// zeros besides the diagonal term, so each value is row(j) m(j, j) + 0.0 (a
// zero always +0). False, with out untouched, for any other m or row; the
// caller then multiplies.
// With `knownDiagonal` the caller vouches that m has only zeros off its
// diagonal (a matrix it built so), and only the sizes and finiteness are checked.
inline bool RowTimesDiagonal(const TMatrix& row, const TMatrix& m, TMatrix& out, bool knownDiagonal = false) {
  const std::int32_t n = row.Cols();
  if (row.Rows() != 1 || m.Rows() != n || m.Cols() != n) return false;
  const double* r = row.Data();
  const double* v = m.Data();
  for (std::int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(r[i]) || !std::isfinite(v[i * n + i])) return false;
    if (knownDiagonal) continue;
    for (std::int32_t j = 0; j < n; ++j)
      if (i != j && v[i * n + j] != 0.0) return false;
  }
  if (out.Rows() != 1 || out.Cols() != n) out.SetSize(1, n);
  for (std::int32_t j = 0; j < n; ++j) out.SetValue(1, j + 1, r[j] * v[j * n + j] + 0.0);
  return true;
}

// Whether m is square with only zeros off its diagonal.
inline bool IsDiagonal(const TMatrix& m) {
  const std::int32_t n = m.Rows();
  if (m.Cols() != n) return false;
  const double* v = m.Data();
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      if (i != j && v[i * n + j] != 0.0) return false;
  return true;
}

}  // namespace statics
