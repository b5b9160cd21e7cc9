#pragma once
// The dense matrix of doubles of the frame analysis. Every vector of the
// analysis is a matrix of one row. Access is 1-based and tolerates positions
// outside the matrix (reads give 0, writes are ignored).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace statics {

// The message of a Cholesky decomposition that meets a singular matrix.
// The messages of the transposed solver.
inline constexpr const char* kNotSquareMessage = "Matrix Not Square.";
inline constexpr const char* kZeroPivotMessage = "Null-Wert in der Matrixdiagonalen";
inline constexpr const char* kSingularCholeskyMessage = "Die Matrix ist singulär und kann nicht zerlegt werden";

// A failed arithmetic step: a non-square matrix, a singular matrix, a size mismatch.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Matrix error with a code; the solver reports its text as the result message.
class EMatrix_Error : public std::runtime_error {
 public:
  EMatrix_Error(const std::string& message, std::int32_t code) : std::runtime_error(message), Code(code) {}
  std::int32_t Code;
};

class TMatrix {
 public:
  TMatrix() = default;
  TMatrix(std::int32_t rows, std::int32_t cols);

  std::int32_t Rows() const { return rows_; }
  std::int32_t Cols() const { return cols_; }

  // Element (r, c); 0 outside the matrix.
  double GetValue(std::int32_t r, std::int32_t c) const { return Inside(r, c) ? At(r, c) : 0.0; }
  // Ignored outside the matrix.
  void SetValue(std::int32_t r, std::int32_t c, double value) {
    if (Inside(r, c)) At(r, c) = value;
  }

  // Resizes and zeroes every element. Negative counts are taken as 0.
  void SetSize(std::int32_t rows, std::int32_t cols);
  void Assign(const TMatrix& m);
  void Fill(double value);
  // 0 zero, 1 identity, 2 the numbers 1.. down each column, 3 the same reversed,
  // 4 and 5 random whole numbers 0 .. Rows*Cols-1.
  void SetPattern(std::int32_t kind);

  void CopyColumn(std::int32_t from, std::int32_t to);
  void AddColumn();
  void InsertColumn(std::int32_t c);
  void DeleteColumn(std::int32_t c);
  // First and Last are swapped when First > Last; when Last reaches the last
  // column the matrix keeps columns 1..First.
  void DeleteColumns(std::int32_t first, std::int32_t last);
  void DeleteRow(std::int32_t r);
  // Selector 0 zeroes column c; any other selector does nothing.
  void ClearColumn(std::int32_t selector, std::int32_t c);
  void SwapElements(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2);
  void SwapColumns(std::int32_t c1, std::int32_t c2);
  void Scale(double factor);
  // Element-wise this - m; EMathError when the sizes differ.
  void Subtract(const TMatrix& m);
  // this := left x right. A size mismatch is reported to the user and leaves this unchanged.
  void Multiply(const TMatrix& right, const TMatrix& left);

  // Copies rows r1..r2, columns c1..c2 into dest at (1, 1), creating or resizing it.
  // std::out_of_range for a block outside this matrix.
  void TakeMatrixPart(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                      std::unique_ptr<TMatrix>& dest) const;
  void TakeMatrixPart(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2, TMatrix& dest) const;
  // Copies rows r1..r2, columns c1..c2 so that (r1, c1) lands on (dr, dc) of dest;
  // what falls outside either matrix is skipped.
  void CopyPartTo(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2, TMatrix& dest,
                  std::int32_t dr, std::int32_t dc) const;
  // this(r + i - 1, c + j - 1) := m(i, j), clipped to this matrix.
  void PutPart(const TMatrix& m, std::int32_t r, std::int32_t c);
  // this(r + i - 1, c + j - 1) += m(i, j), clipped to this matrix.
  void AddPart(const TMatrix& m, std::int32_t r, std::int32_t c);

  // Replaces a square matrix by its inverse; EMathError when it is not square or singular.
  void Invert();
  // Replaces a symmetric positive definite matrix by its Cholesky factor R (A = R^T R):
  // R in the upper triangle and the diagonal, R^T mirrored into the lower triangle.
  // EMathError when not square or when a diagonal term falls below 1e-8.
  void CholeskyDecompose();
  // Solves with the decomposed matrix for the right-hand side b (1 x n); x becomes 1 x n.
  // Nothing happens when b is null.
  void CholeskySolve(const TMatrix* b, TMatrix& x) const;

  // Solves the system that A stores transposed, one equation per column
  // (element (j, i) is the coefficient of variable j in equation i), for the
  // right sides B (1 x n, element (1, i) for equation i); X becomes 1 x n.
  // A is overwritten by its factors. EMathError "Matrix Not Square." when the
  // sizes do not match, "Null-Wert in der Matrixdiagonalen" when a pivot, the
  // last included, is zero relative to the matrix's largest element.
  static void SolveTransposed(TMatrix& a, const TMatrix& b, TMatrix& x);

  // The elements row after row.
  const double* Data() const { return data_.data(); }

 private:
  double& At(std::int32_t r, std::int32_t c) {
    return data_[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c - 1)];
  }
  double At(std::int32_t r, std::int32_t c) const {
    return data_[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c - 1)];
  }
  bool Inside(std::int32_t r, std::int32_t c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }
  // Rebuilds the storage with the given column count, keeping the columns that keep(c) maps.
  template <typename Map>
  void RebuildColumns(std::int32_t newCols, Map sourceColumn);

  std::int32_t rows_ = 0;
  std::int32_t cols_ = 0;
  std::vector<double> data_;
};

}  // namespace statics
