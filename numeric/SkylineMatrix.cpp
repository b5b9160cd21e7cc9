/*
 * Keeps a symmetric matrix as a run of values per column and factorises and solves it inside that
 * storage. Callers speak in 1-based rows; EquationOf turns these into 0-based equations, and from
 * there on the code works on pairs with i <= j. Couple lowers first_, Allocate turns first_ into
 * start_ and values_, and from then on Slot finds each element through those arrays. The
 * decomposition overwrites values_ with the factor that the solve reads. Reshape returns to the
 * first step, and Restrict repacks the arrays for fewer rows.
 */
#include "numeric/SkylineMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace statics {

TSkylineMatrix::TSkylineMatrix(std::vector<std::int32_t> equationOf) { Reshape(std::move(equationOf)); }

// Builds rowOf_ as the inverse of the order while checking it: {2, 0, 1} gives {1, 2, 0}. The
// members change only after the whole order has passed, so a refused order leaves the matrix as it
// was.
void TSkylineMatrix::Reshape(std::vector<std::int32_t> equationOf) {
  const std::size_t n = equationOf.size();
  std::vector<std::int32_t> rowOf(n, -1);
  for (std::size_t k = 0; k < n; ++k) {
    const std::int32_t e = equationOf[k];
    // An entry of rowOf that is no longer -1 means an earlier k already took this equation. n
    // distinct entries within 0..n-1 leave no gap, so no further check is needed.
    if (e < 0 || static_cast<std::size_t>(e) >= n || rowOf[static_cast<std::size_t>(e)] >= 0)
      throw std::invalid_argument("TSkylineMatrix: the equations are no permutation");
    rowOf[static_cast<std::size_t>(e)] = static_cast<std::int32_t>(k);
  }
  n_ = static_cast<std::int32_t>(n);
  equationOf_ = std::move(equationOf);
  rowOf_ = std::move(rowOf);
  first_.resize(n);
  for (std::size_t j = 0; j < n; ++j) first_[j] = static_cast<std::int32_t>(j);
  start_.clear();
  values_.clear();
  allocated_ = false;
  decomposed_ = false;
}

void TSkylineMatrix::Couple(std::int32_t r, std::int32_t c) {
  if (allocated_) throw std::logic_error("TSkylineMatrix: envelope already allocated");
  if (r < 1 || r > n_ || c < 1 || c > n_) throw std::out_of_range("TSkylineMatrix: coupling outside the matrix");
  std::int32_t i = EquationOf(r);
  std::int32_t j = EquationOf(c);
  if (i > j) std::swap(i, j);
  std::int32_t& first = first_[static_cast<std::size_t>(j)];
  // Coupling equations 1 and 4 makes column 4 run from 1 to 4, which also gives room to 2 and 3. A
  // row coupled with itself changes nothing, since first_[j] never exceeds j.
  first = std::min(first, i);
}

// Lays the columns end to end: first_ = {0, 0, 2, 1} gives lengths 1, 2, 1, 3, so start_ = {0, 1,
// 3, 4} and 7 values in all. The limit is tested before values_ is touched.
void TSkylineMatrix::Allocate(std::int64_t maxStored) {
  const auto n = static_cast<std::size_t>(n_);
  start_.resize(n);
  std::int64_t total = 0;
  for (std::size_t j = 0; j < n; ++j) {
    start_[j] = total;
    total += static_cast<std::int64_t>(j) - first_[j] + 1;
  }
  if (total > maxStored) throw std::length_error("TSkylineMatrix: envelope too large");
  values_.assign(static_cast<std::size_t>(total), 0.0);
  allocated_ = true;
  decomposed_ = false;
}

double TSkylineMatrix::GetValue(std::int32_t r, std::int32_t c) const {
  if (!allocated_ || r < 1 || r > n_ || c < 1 || c > n_) return 0.0;
  std::int32_t i = EquationOf(r);
  std::int32_t j = EquationOf(c);
  if (i > j) std::swap(i, j);
  // For an i before the column's first equation, Slot would point into an earlier column, so the
  // envelope test has to come first.
  return InEnvelope(i, j) ? values_[Slot(i, j)] : 0.0;
}

void TSkylineMatrix::AddValue(std::int32_t r, std::int32_t c, double value) {
  if (!allocated_ || r < 1 || r > n_ || c < 1 || c > n_)
    throw std::out_of_range("TSkylineMatrix: element outside the matrix");
  std::int32_t i = EquationOf(r);
  std::int32_t j = EquationOf(c);
  if (i > j) std::swap(i, j);
  if (!InEnvelope(i, j)) throw std::out_of_range("TSkylineMatrix: element outside the envelope");
  values_[Slot(i, j)] += value;
}

void TSkylineMatrix::AddUpperBlock(const std::int32_t* rows, std::int32_t count, const double* block) {
  if (!allocated_) throw std::out_of_range("TSkylineMatrix: element outside the matrix");
  // Where each added value goes, found and checked before anything is added.
  constexpr std::int32_t kSmall = 12;
  // Blocks of up to 12 rows are handled in these local arrays without a heap allocation; larger
  // ones switch the three pointers to the vectors.
  std::int32_t smallEquations[kSmall];
  std::size_t smallSlots[kSmall * kSmall];
  std::size_t smallSources[kSmall * kSmall];
  std::vector<std::int32_t> largeEquations;
  std::vector<std::size_t> largeSlots;
  std::vector<std::size_t> largeSources;
  std::int32_t* equations = smallEquations;
  std::size_t* slots = smallSlots;
  std::size_t* sources = smallSources;
  if (count > kSmall) {
    const auto size = static_cast<std::size_t>(count);
    largeEquations.resize(size);
    largeSlots.resize(size * size);
    largeSources.resize(size * size);
    equations = largeEquations.data();
    slots = largeSlots.data();
    sources = largeSources.data();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    if (rows[i] < 1 || rows[i] > n_) throw std::out_of_range("TSkylineMatrix: element outside the matrix");
    equations[i] = EquationOf(rows[i]);
  }
  std::size_t added = 0;
  for (std::int32_t i = 0; i < count; ++i)
    for (std::int32_t j = 0; j < count; ++j) {
      // The triangle is chosen by the caller's row numbers, not by the position in the block: for
      // rows {3, 1} the element (0, 1) is skipped and (1, 0) is taken. A row listed twice passes
      // in both directions.
      if (rows[i] > rows[j]) continue;
      // The order of the equations may be the reverse of that of the rows, so the pair is sorted
      // again for Slot.
      const std::int32_t low = std::min(equations[i], equations[j]);
      const std::int32_t high = std::max(equations[i], equations[j]);
      if (!InEnvelope(low, high)) throw std::out_of_range("TSkylineMatrix: element outside the envelope");
      slots[added] = Slot(low, high);
      sources[added++] = static_cast<std::size_t>(i) * static_cast<std::size_t>(count) + static_cast<std::size_t>(j);
    }
  for (std::size_t k = 0; k < added; ++k) values_[slots[k]] += block[sources[k]];
}

std::int32_t TSkylineMatrix::HalfBandwidth() const {
  std::int32_t band = 0;
  for (std::int32_t j = 0; j < n_; ++j) band = std::max(band, j - first_[static_cast<std::size_t>(j)]);
  return band;
}

// Works left to right, since each column needs the finished columns before it. For [[4, 2], [2,
// 3]] in natural order: R(0, 0) = 2, R(0, 1) = 2 / 2 = 1, and the last diagonal is sqrt(3 - 1).
void TSkylineMatrix::CholeskyDecompose() {
  if (!allocated_) Allocate();
  // Cleared before the first value changes: a throw halfway leaves values_ part factor and part
  // matrix, and the flag must not vouch for that.
  decomposed_ = false;
  // Column j of R from the columns before it: R(i, j) for i from the column's
  // first equation, each a dot product over the overlap of columns i and j.
  // 1 / R(i, i) of each finished column.
  std::vector<double> inverse(static_cast<std::size_t>(n_));
  for (std::int32_t j = 0; j < n_; ++j) {
    const std::int32_t fj = first_[static_cast<std::size_t>(j)];
    // Shifted so that the equation number is the index; only fj..j belong to the column. Each
    // earlier column holds at least its diagonal, so start_[j] >= j >= fj and the shift stays
    // within the storage.
    double* colJ = values_.data() + start_[static_cast<std::size_t>(j)] - fj;  // colJ[i] = R(i, j)
    for (std::int32_t i = fj; i < j; ++i) {
      const std::int32_t fi = first_[static_cast<std::size_t>(i)];
      const double* colI = values_.data() + start_[static_cast<std::size_t>(i)] - fi;
      double s = 0.0;
      // Below the larger of the two first equations one factor is zero. With columns starting at 2
      // and 4 and i = 6, only k = 4 and 5 count. The values colJ[k] are already those of R because
      // i ascends.
      for (std::int32_t k = std::max(fi, fj); k < i; ++k) s += colI[k] * colJ[k];
      colJ[i] = inverse[static_cast<std::size_t>(i)] * (colJ[i] - s);
    }
    double d = colJ[j];
    for (std::int32_t k = fj; k < j; ++k) d -= colJ[k] * colJ[k];
    // The limit is absolute and applies before the square root, so no diagonal term of R is
    // smaller than 1e-4.
    if (!(d >= 1e-8)) throw EMathError(kSingularCholeskyMessage);  // also catches NaN
    colJ[j] = std::sqrt(d);
    inverse[static_cast<std::size_t>(j)] = 1.0 / colJ[j];
  }
  decomposed_ = true;
}

// Works in y, ordered by equation, and assigns x only at the end, so x may be the same object as
// the right-hand side.
void TSkylineMatrix::CholeskySolve(const TMatrix* b, TMatrix& x) const {
  if (b == nullptr) return;
  const auto n = static_cast<std::size_t>(n_);
  std::vector<double> y(n);
  for (std::size_t e = 0; e < n; ++e) y[e] = b->GetValue(1, rowOf_[e] + 1);
  // Forward: R^T z = y, column j of R giving row j of R^T.
  for (std::int32_t j = 0; j < n_; ++j) {
    const std::int32_t fj = first_[static_cast<std::size_t>(j)];
    const double* colJ = values_.data() + start_[static_cast<std::size_t>(j)] - fj;
    double sum = y[static_cast<std::size_t>(j)];
    for (std::int32_t k = fj; k < j; ++k) sum -= colJ[k] * y[static_cast<std::size_t>(k)];
    y[static_cast<std::size_t>(j)] = sum / colJ[j];
  }
  // Back: R u = z, each finished unknown taken out of the equations above it.
  for (std::int32_t j = n_ - 1; j >= 0; --j) {
    const std::int32_t fj = first_[static_cast<std::size_t>(j)];
    // R is contiguous by column, not by row, so the back substitution subtracts column j from the
    // entries above it instead of gathering a row.
    const double* colJ = values_.data() + start_[static_cast<std::size_t>(j)] - fj;
    const double u = y[static_cast<std::size_t>(j)] / colJ[j];
    y[static_cast<std::size_t>(j)] = u;
    for (std::int32_t k = fj; k < j; ++k) y[static_cast<std::size_t>(k)] -= colJ[k] * u;
  }
  TMatrix result(1, n_);
  for (std::size_t e = 0; e < n; ++e) result.SetValue(1, rowOf_[e] + 1, y[e]);
  x = std::move(result);
}

void TSkylineMatrix::Restrict(const std::vector<std::int32_t>& keep) {
  // Dropping rows from a factor does not give the factor of the reduced matrix.
  if (decomposed_) throw std::logic_error("TSkylineMatrix: a decomposed matrix cannot be restricted");
  const auto n = static_cast<std::size_t>(n_);
  std::vector<bool> kept(n, false);  // by equation
  std::int32_t previous = 0;
  for (const std::int32_t k : keep) {
    // Starting from previous = 0, this one test refuses numbers below 1, repeats and descending
    // order, all before any member changes.
    if (k <= previous || k > n_) throw std::invalid_argument("TSkylineMatrix: rows to keep not ascending");
    kept[static_cast<std::size_t>(EquationOf(k))] = true;
    previous = k;
  }
  // New equation of each kept equation, and of the first kept one at or after each.
  std::vector<std::int32_t> renumbered(n, -1);
  std::int32_t m = 0;
  for (std::size_t e = 0; e < n; ++e)
    if (kept[e]) renumbered[e] = m++;
  // The extra last entry lets the backward loop read e + 1 at the final equation.
  std::vector<std::int32_t> nextKept(n + 1, m);
  for (std::size_t e = n; e-- > 0;) nextKept[e] = kept[e] ? renumbered[e] : nextKept[e + 1];

  std::vector<std::int32_t> first(static_cast<std::size_t>(m));
  std::vector<std::int64_t> start(static_cast<std::size_t>(m));
  // Column by column towards the front: a value never moves behind one still to be read.
  std::int64_t position = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (!kept[j]) continue;
    const auto newJ = static_cast<std::size_t>(renumbered[j]);
    // If the old first equation is dropped, the next kept one takes over. With equations 0, 2, 3
    // kept and column 3 starting at 1, the new column 2 starts at 1. Equation j is itself kept, so
    // the result never passes the diagonal.
    first[newJ] = nextKept[static_cast<std::size_t>(first_[j])];
    start[newJ] = position;
    if (!allocated_) {
      position += static_cast<std::int64_t>(newJ) - first[newJ] + 1;
      continue;
    }
    // Slot still needs the old start_ and first_, which is why the new ones are collected in local
    // vectors until every column has moved.
    for (std::int32_t i = first_[j]; i <= static_cast<std::int32_t>(j); ++i)
      if (kept[static_cast<std::size_t>(i)])
        values_[static_cast<std::size_t>(position++)] = values_[Slot(i, static_cast<std::int32_t>(j))];
  }
  std::vector<std::int32_t> equationOf(keep.size());
  for (std::size_t k = 0; k < keep.size(); ++k)
    equationOf[k] = renumbered[static_cast<std::size_t>(EquationOf(keep[k]))];
  const bool allocated = allocated_;
  // Reshape clears values_ and resets allocated_ and first_, so the packed values and the flag are
  // taken out before it and put back after it.
  std::vector<double> values = std::move(values_);
  Reshape(std::move(equationOf));
  first_ = std::move(first);
  if (allocated) {
    start_ = std::move(start);
    values_ = std::move(values);
    values_.resize(static_cast<std::size_t>(position));  // never grows: the storage stays
    allocated_ = true;
  }
}

// Works on a full copy, so this matrix stays intact even when Restrict throws.
TSkylineMatrix TSkylineMatrix::Restricted(const std::vector<std::int32_t>& keep) const {
  TSkylineMatrix result(*this);
  result.Restrict(keep);
  return result;
}

}  // namespace statics
