#pragma once
// A symmetric matrix in envelope (skyline) storage, with its Cholesky
// factorisation in place. Rows and columns keep their own numbers 1..n to the
// caller; inside, each one is an equation of an order the caller chooses (a
// band-reducing order such as reverse Cuthill-McKee), and each column of that
// order holds the stretch from its first coupled equation down to the
// diagonal. Storage and work therefore grow with the envelope, not with n²:
// for a structure numbered along its length, linearly in its size.
//
// Use: construct with the order, Couple every pair that may be non-zero,
// Allocate, then AddValue. The stored element of (r, c) is also that of
// (c, r): a caller adds each off-diagonal pair once.

#include <cstdint>
#include <vector>

#include "numeric/DoubleMatrix.h"

namespace statics {

class TSkylineMatrix {
 public:
  TSkylineMatrix() = default;
  // equationOf[k - 1] is the 0-based equation of row and column k; it must be
  // a permutation of 0..n-1 (std::invalid_argument otherwise).
  explicit TSkylineMatrix(std::vector<std::int32_t> equationOf);
  // Starts again with a new order and an envelope of the diagonal only,
  // keeping the storage already held for the next Allocate.
  void Reshape(std::vector<std::int32_t> equationOf);

  std::int32_t Rows() const { return n_; }
  std::int32_t Cols() const { return n_; }

  // Widens the envelope so that it holds (r, c); only before Allocate.
  void Couple(std::int32_t r, std::int32_t c);
  // Fixes the envelope and zeroes it. std::length_error when it would hold
  // more than maxStored values.
  void Allocate(std::int64_t maxStored = kDefaultMaxStored);

  // Element (r, c) = (c, r); 0 outside the matrix or the envelope.
  double GetValue(std::int32_t r, std::int32_t c) const;
  // Adds to element (r, c) = (c, r); std::out_of_range outside the envelope.
  void AddValue(std::int32_t r, std::int32_t c, double value);

  // Adds the upper triangle of a symmetric block (count x count, row after
  // row) whose row and column i is rows[i]: block(i, j) where rows[i] <= rows[j].
  // std::out_of_range outside the envelope, before anything is added.
  void AddUpperBlock(const std::int32_t* rows, std::int32_t count, const double* block);

  // Replaces the matrix by its Cholesky factor R (A = R^T R), R(i, j) read
  // back through GetValue in equation order's upper triangle. EMathError with
  // the dense matrix's message when a diagonal term falls below 1e-8.
  void CholeskyDecompose();
  // Solves with the decomposed matrix for the right-hand side b (1 x n), both
  // in the caller's numbering; x becomes 1 x n. Nothing happens when b is null.
  void CholeskySolve(const TMatrix* b, TMatrix& x) const;

  // Keeps the rows and columns listed (ascending, 1-based), which become rows
  // 1..m in that order; their equations keep their relative order. In place:
  // the envelope only shrinks.
  void Restrict(const std::vector<std::int32_t>& keep);
  TSkylineMatrix Restricted(const std::vector<std::int32_t>& keep) const;

  bool Decomposed() const { return decomposed_; }
  std::int32_t EquationOf(std::int32_t k) const { return equationOf_[static_cast<std::size_t>(k - 1)]; }
  // Count of stored values; the most equations between a diagonal and its column's first.
  std::int64_t StoredCount() const { return static_cast<std::int64_t>(values_.size()); }
  std::int32_t HalfBandwidth() const;

  // Calls f(r, c, value) for every stored element, r and c in the caller's numbering.
  template <typename F>
  void ForEachStored(F f) const {
    for (std::int32_t j = 0; j < n_; ++j)
      for (std::int32_t i = first_[static_cast<std::size_t>(j)]; i <= j; ++i)
        f(rowOf_[static_cast<std::size_t>(i)] + 1, rowOf_[static_cast<std::size_t>(j)] + 1, values_[Slot(i, j)]);
  }

  // 36 million values, about 290 MB: the size of the largest dense system the
  // analysis ever set up.
  static constexpr std::int64_t kDefaultMaxStored = 36'000'000;

 private:
  // Position of equation pair (i <= j) inside the envelope of column j.
  std::size_t Slot(std::int32_t i, std::int32_t j) const {
    return static_cast<std::size_t>(start_[static_cast<std::size_t>(j)] + (i - first_[static_cast<std::size_t>(j)]));
  }
  bool InEnvelope(std::int32_t i, std::int32_t j) const { return i >= first_[static_cast<std::size_t>(j)]; }

  std::int32_t n_ = 0;
  std::vector<std::int32_t> equationOf_;  // row - 1 -> equation
  std::vector<std::int32_t> rowOf_;       // equation -> row - 1
  std::vector<std::int32_t> first_;       // equation -> first equation of its column
  std::vector<std::int64_t> start_;       // equation -> position of its column's first value
  std::vector<double> values_;
  bool allocated_ = false;
  bool decomposed_ = false;
};

}  // namespace statics
