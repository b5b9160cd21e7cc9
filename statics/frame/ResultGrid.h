#pragma once
// A table of text cells that the frame solution can fill with the support
// reactions. Cells are addressed (column, row), 0-based.

#include <cstdint>
#include <string>
#include <vector>

namespace statics {

class TResultGrid {
 public:
  std::int32_t ColCount() const { return cols_; }
  std::int32_t RowCount() const { return rows_; }
  // Resizes and empties every cell.
  void SetSize(std::int32_t cols, std::int32_t rows) {
    cols_ = cols < 0 ? 0 : cols;
    rows_ = rows < 0 ? 0 : rows;
    cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), std::string());
  }
  // Empty text outside the grid.
  const std::string& Cell(std::int32_t col, std::int32_t row) const {
    static const std::string empty;
    return Inside(col, row) ? cells_[Offset(col, row)] : empty;
  }
  // Ignored outside the grid.
  void SetCell(std::int32_t col, std::int32_t row, std::string text) {
    if (Inside(col, row)) cells_[Offset(col, row)] = std::move(text);
  }

 private:
  bool Inside(std::int32_t col, std::int32_t row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
  std::size_t Offset(std::int32_t col, std::int32_t row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
  }
  std::int32_t cols_ = 0;
  std::int32_t rows_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace statics
