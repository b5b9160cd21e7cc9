/*
 * Implements storage, column and row editing, block copies, products, inversion and Cholesky
 * solving for a dense matrix held row after row in one vector. At does not check its 1-based
 * indices, so methods test or clamp positions before using it. Edits that change the number of
 * columns go through RebuildColumns, because a new width moves nearly every element. Bad positions
 * in the editing methods are ignored, whereas TakeMatrixPart throws and Multiply shows a message.
 * CholeskySolve expects the factor that CholeskyDecompose leaves in the same matrix.
 */
#include "numeric/DoubleMatrix.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "platform/UiHook.h"

namespace statics {

namespace {

constexpr const char* kNotSquare = "Matrix Not Square.";
constexpr const char* kSingularInverse = "Matrix Is Singular.";
constexpr const char* kNotSameSize = "Appliyng Matrix Not Same Size";
constexpr const char* kCannotMultiply = "Diese Matrizen können nicht multipliziert werden";
constexpr const char* kPartOutOfBounds = "index out of bounds in TMatrix.TakeMatrixPart";

}  // namespace

TMatrix::TMatrix(std::int32_t rows, std::int32_t cols) { SetSize(rows, cols); }

// Old contents are discarded, not carried over to the new shape.
void TMatrix::SetSize(std::int32_t rows, std::int32_t cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  data_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
  rows_ = rows;
  cols_ = cols;
}

void TMatrix::Assign(const TMatrix& m) {
  if (&m == this) return;
  data_ = m.data_;
  rows_ = m.rows_;
  cols_ = m.cols_;
}

void TMatrix::Fill(double value) { std::fill(data_.begin(), data_.end(), value); }

void TMatrix::SetPattern(std::int32_t kind) {
  const std::int32_t total = rows_ * cols_;
  switch (kind) {
    case 0:
      Fill(0.0);
      break;
    case 1:
      Fill(0.0);
      for (std::int32_t i = 1; i <= std::min(rows_, cols_); ++i) At(i, i) = 1.0;
      break;
    case 2:
    case 3: {
      std::int32_t n = 0;
      for (std::int32_t c = 1; c <= cols_; ++c)
        for (std::int32_t r = 1; r <= rows_; ++r) {
          ++n;
          At(r, c) = kind == 2 ? n : total - n + 1;
        }
      break;
    }
    case 4:
    case 5: {
      std::mt19937 random(std::random_device{}());
      // The upper bound is held at 0 for an empty matrix, since the distribution needs a range
      // whose end is not below its start.
      std::uniform_int_distribution<std::int32_t> pick(0, std::max(total - 1, 0));
      for (auto& v : data_) v = pick(random);
      break;
    }
    default:
      break;
  }
}

// sourceColumn takes a new column number and returns the old column to copy from; a result outside
// 1..cols_ leaves the new column zero.
template <typename Map>
void TMatrix::RebuildColumns(std::int32_t newCols, Map sourceColumn) {
  std::vector<double> rebuilt(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(newCols), 0.0);
  for (std::int32_t r = 1; r <= rows_; ++r)
    for (std::int32_t c = 1; c <= newCols; ++c) {
      const std::int32_t from = sourceColumn(c);
      if (from >= 1 && from <= cols_)
        rebuilt[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(newCols) +
                static_cast<std::size_t>(c - 1)] = At(r, from);
    }
  // At computes positions from cols_, so the width may change only after all old elements have
  // been read.
  data_ = std::move(rebuilt);
  cols_ = newCols;
}

void TMatrix::CopyColumn(std::int32_t from, std::int32_t to) {
  if (from == to || from < 1 || from > cols_ || to < 1 || to > cols_) return;
  for (std::int32_t r = 1; r <= rows_; ++r) At(r, to) = At(r, from);
}

void TMatrix::AddColumn() {
  // The last new column maps to cols_ + 1, which lies outside the old matrix and so becomes zero.
  RebuildColumns(cols_ + 1, [](std::int32_t c) { return c; });
}

void TMatrix::InsertColumn(std::int32_t c) {
  if (c < 1 || c > cols_) return;
  // Inserting at 2 into three columns takes the new columns 1..4 from 1, 0, 2, 3; the 0 yields the
  // zero column. Position cols_ + 1 is refused above, so appending needs AddColumn.
  RebuildColumns(cols_ + 1, [c](std::int32_t k) { return k < c ? k : (k == c ? 0 : k - 1); });
}

void TMatrix::DeleteColumn(std::int32_t c) {
  if (c < 1 || c > cols_) return;
  RebuildColumns(cols_ - 1, [c](std::int32_t k) { return k < c ? k : k + 1; });
}

void TMatrix::DeleteColumns(std::int32_t first, std::int32_t last) {
  if (first > last) std::swap(first, last);
  if (first > cols_) return;
  if (last >= cols_) {
    // Keeps columns 1..First: the column First itself stays.
    const std::int32_t keep = std::max(first, 0);
    RebuildColumns(keep, [](std::int32_t k) { return k; });
    return;
  }
  first = std::max(first, 1);
  // Happens when both bounds lie below 1: for -3 and 0, first is raised to 1 while last stays 0,
  // and nothing is removed.
  if (last < first) return;
  const std::int32_t removed = last - first + 1;
  // Deleting 2..3 of five columns gives removed = 2, so the new columns 1, 2, 3 come from 1, 4, 5.
  RebuildColumns(cols_ - removed, [first, removed](std::int32_t k) { return k < first ? k : k + removed; });
}

void TMatrix::DeleteRow(std::int32_t r) {
  if (r < 1 || r > rows_) return;
  // A row is one contiguous run of cols_ elements, so it can be erased without rebuilding the
  // storage.
  const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(r - 1) * cols_;
  data_.erase(begin, begin + cols_);
  --rows_;
}

void TMatrix::ClearColumn(std::int32_t selector, std::int32_t c) {
  if (selector != 0 || c < 1 || c > cols_) return;
  for (std::int32_t r = 1; r <= rows_; ++r) At(r, c) = 0.0;
}

void TMatrix::SwapElements(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2) {
  if (!Inside(r1, c1) || !Inside(r2, c2)) return;
  std::swap(At(r1, c1), At(r2, c2));
}

void TMatrix::SwapColumns(std::int32_t c1, std::int32_t c2) {
  if (c1 < 1 || c1 > cols_ || c2 < 1 || c2 > cols_) return;
  for (std::int32_t r = 1; r <= rows_; ++r) std::swap(At(r, c1), At(r, c2));
}

void TMatrix::Scale(double factor) {
  for (auto& v : data_) v *= factor;
}

void TMatrix::Subtract(const TMatrix& m) {
  if (m.rows_ != rows_ || m.cols_ != cols_) throw EMathError(kNotSameSize);
  for (std::size_t i = 0; i < data_.size(); ++i) data_[i] -= m.data_[i];
}

// Note the parameter order: the right operand comes first. A 2 x 3 left and a 3 x 4 right give a 2
// x 4 result.
void TMatrix::Multiply(const TMatrix& right, const TMatrix& left) {
  if (left.cols_ != right.rows_) {
    platform::ShowUserMessage(kCannotMultiply, platform::DialogType::Error, platform::ButtonOK);
    return;
  }
  // Built aside, so that this matrix may also be one of the operands.
  TMatrix product(left.rows_, right.cols_);
  for (std::int32_t i = 1; i <= left.rows_; ++i)
    for (std::int32_t k = 1; k <= left.cols_; ++k) {
      // With k in the middle loop, the inner loop runs along one row of right and one of product,
      // and a zero in left skips a whole row of work.
      const double a = left.At(i, k);
      if (a == 0.0) continue;
      for (std::int32_t j = 1; j <= right.cols_; ++j) product.At(i, j) += a * right.At(k, j);
    }
  *this = std::move(product);
}

void TMatrix::TakeMatrixPart(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                             std::unique_ptr<TMatrix>& dest) const {
  // The matrix is created before the block is checked, so a rejected block leaves a formerly null
  // dest holding an empty matrix.
  if (!dest) dest = std::make_unique<TMatrix>();
  TakeMatrixPart(r1, c1, r2, c2, *dest);
}

void TMatrix::TakeMatrixPart(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                             TMatrix& dest) const {
  // r2 = r1 - 1 or c2 = c1 - 1 is accepted as an empty block, which also lets Invert handle a 0 x
  // 0 matrix.
  if (r1 < 1 || c1 < 1 || r2 < r1 - 1 || c2 < c1 - 1 || r1 > rows_ + 1 || r2 > rows_ || c1 > cols_ + 1 ||
      c2 > cols_)
    throw std::out_of_range(kPartOutOfBounds);
  const std::int32_t rows = r2 - r1 + 1;
  const std::int32_t cols = c2 - c1 + 1;
  // Copied aside first, so dest keeps its contents if the check above throws and may be this
  // matrix itself.
  TMatrix part(rows, cols);
  for (std::int32_t r = 1; r <= rows; ++r)
    for (std::int32_t c = 1; c <= cols; ++c) part.At(r, c) = At(r1 + r - 1, c1 + c - 1);
  if (&dest == this) {
    *const_cast<TMatrix*>(this) = std::move(part);
    return;
  }
  dest = std::move(part);
}

void TMatrix::CopyPartTo(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2, TMatrix& dest,
                         std::int32_t dr, std::int32_t dc) const {
  for (std::int32_t r = r1; r <= r2; ++r)
    for (std::int32_t c = c1; c <= c2; ++c)
      if (Inside(r, c)) dest.SetValue(dr + r - r1, dc + c - c1, At(r, c));
}

void TMatrix::PutPart(const TMatrix& m, std::int32_t r, std::int32_t c) {
  // Clipping works on target positions. A 2 x 2 m placed at row 0 has lastRow = 1, so only its
  // second row lands, in row 1.
  const std::int32_t lastRow = std::min(r + m.rows_ - 1, rows_);
  const std::int32_t lastCol = std::min(c + m.cols_ - 1, cols_);
  for (std::int32_t i = std::max(r, 1); i <= lastRow; ++i)
    for (std::int32_t j = std::max(c, 1); j <= lastCol; ++j) At(i, j) = m.At(i - r + 1, j - c + 1);
}

void TMatrix::AddPart(const TMatrix& m, std::int32_t r, std::int32_t c) {
  const std::int32_t lastRow = std::min(r + m.rows_ - 1, rows_);
  const std::int32_t lastCol = std::min(c + m.cols_ - 1, cols_);
  for (std::int32_t i = std::max(r, 1); i <= lastRow; ++i)
    for (std::int32_t j = std::max(c, 1); j <= lastCol; ++j) At(i, j) += m.At(i - r + 1, j - c + 1);
}

void TMatrix::Invert() {
  if (rows_ != cols_) throw EMathError(kNotSquare);
  const std::int32_t n = rows_;
  // D: the matrix over the identity, 2n x n. Column operations turn the upper
  // block into a unit lower triangle L (its multipliers kept below the
  // diagonal) and the lower block into the product E of the operations, so
  // that A E = L; back substitution then gives A^-1 = E L^-1.
  TMatrix d(2 * n, n);
  for (std::int32_t r = 1; r <= n; ++r)
    for (std::int32_t c = 1; c <= n; ++c) d.At(r, c) = At(r, c);
  for (std::int32_t i = 1; i <= n; ++i) d.At(n + i, i) = 1.0;

  for (std::int32_t j = 1; j <= n; ++j) {
    // The largest element of row j among the columns not yet finished becomes the pivot, which
    // keeps the multipliers small.
    std::int32_t p = j;
    for (std::int32_t k = j + 1; k <= n; ++k)
      if (std::fabs(d.At(j, k)) > std::fabs(d.At(j, p))) p = k;
    const double pivot = d.At(j, p);
    // A zero pivot means row j is zero in every remaining column: no inverse.
    if (pivot == 0.0) throw EMathError(kSingularInverse);
    // Rows above j hold nothing that is read again, so the swap starts at row j.
    if (p != j)
      for (std::int32_t r = j; r <= 2 * n; ++r) std::swap(d.At(r, j), d.At(r, p));
    const double inv = 1.0 / pivot;
    for (std::int32_t r = j + 1; r <= 2 * n; ++r) d.At(r, j) *= inv;
    for (std::int32_t c = j + 1; c <= n; ++c) {
      const double factor = d.At(j, c);
      if (factor == 0.0) continue;
      // Row j itself is not cleared: its entries right of the diagonal are leftovers that the back
      // substitution does not read.
      for (std::int32_t r = j + 1; r <= 2 * n; ++r) d.At(r, c) -= d.At(r, j) * factor;
    }
  }
  // Solves X L = E in place, row by row. Columns run from the last to the first because column c
  // needs the finished values of the columns right of it; L has a unit diagonal, so there is no
  // division.
  for (std::int32_t r = n + 1; r <= 2 * n; ++r)
    for (std::int32_t c = n; c >= 1; --c) {
      double sum = 0.0;
      for (std::int32_t k = c + 1; k <= n; ++k) sum += d.At(r, k) * d.At(k, c);
      d.At(r, c) -= sum;
    }
  d.TakeMatrixPart(n + 1, 1, 2 * n, n, *this);
}

// Works in place, row by row of R, reading only the upper triangle of the input. Rows 4 2 and 2 5
// give R(1,1) = 2, R(1,2) = 1 and R(2,2) = sqrt(5 - 1) = 2. A throw on a bad diagonal term leaves
// the rows before it already overwritten.
void TMatrix::CholeskyDecompose() {
  if (rows_ != cols_) throw EMathError(kNotSquare);
  const std::int32_t n = rows_;
  const auto N = static_cast<std::size_t>(n);
  // mask(k, j): R(k, j) is not zero. Kept both as a bit matrix and, per column,
  // as the ascending list of its non-zero rows, so that the sums run only over
  // the band of a banded system matrix.
  std::vector<std::uint8_t> mask(N * N, 0);
  std::vector<std::vector<std::int32_t>> nonZeroRows(N);
  const auto masked = [&](std::int32_t k, std::int32_t j) {
    return mask[static_cast<std::size_t>(k - 1) * N + static_cast<std::size_t>(j - 1)] != 0;
  };

  for (std::int32_t i = 1; i <= n; ++i) {
    // The pushes below go to columns j > i, so this list does not change while it is being read.
    const auto& rowsOfI = nonZeroRows[static_cast<std::size_t>(i - 1)];
    double d = At(i, i);
    for (const std::int32_t k : rowsOfI) d -= At(k, i) * At(k, i);
    if (!(d >= 1e-8)) throw EMathError(kSingularCholeskyMessage);  // also catches NaN
    const double rii = std::sqrt(d);
    At(i, i) = rii;
    const double inv = 1.0 / rii;
    for (std::int32_t j = i + 1; j <= n; ++j) {
      double s = 0.0;
      for (const std::int32_t k : rowsOfI)
        if (masked(k, j)) s += At(k, j) * At(k, i);
      const double rij = inv * (At(i, j) - s);
      At(i, j) = rij;
      // Smaller values are still stored in the matrix but are left out of the later sums.
      if (std::fabs(rij) > 1e-12) {
        mask[static_cast<std::size_t>(i - 1) * N + static_cast<std::size_t>(j - 1)] = 1;
        // i only grows, so each list stays ascending without sorting.
        nonZeroRows[static_cast<std::size_t>(j - 1)].push_back(i);
      }
      At(j, i) = rij;
    }
  }
}

// With R from rows 4 2 and 2 5, b = (8, 12) gives y = (4, 4) and then x = (1, 2). Elements missing
// from a short b count as 0 through GetValue. The matrix is not changed, so one decomposition
// serves several right-hand sides.
void TMatrix::CholeskySolve(const TMatrix* b, TMatrix& x) const {
  if (b == nullptr) return;
  const std::int32_t n = rows_;
  std::vector<double> y(static_cast<std::size_t>(n) + 1, 0.0);
  // Forward: R^T y = b, with R(j, i) read from its mirror A(i, j).
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = b->GetValue(1, i);
    for (std::int32_t j = 1; j < i; ++j) sum -= y[static_cast<std::size_t>(j)] * At(i, j);
    y[static_cast<std::size_t>(i)] = sum / At(i, i);
  }
  // Back: R x = y, descending k; R(j, k) is the upper element A(j, k).
  TMatrix result(1, n);
  for (std::int32_t j = n; j >= 1; --j) {
    double sum = y[static_cast<std::size_t>(j)];
    for (std::int32_t k = n; k >= j + 1; --k) sum -= result.At(1, k) * At(j, k);
    result.At(1, j) = sum / At(j, j);
  }
  // Stored only at the end, so x may be the same matrix as b.
  x = std::move(result);
}

}  // namespace statics
