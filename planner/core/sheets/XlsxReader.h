#pragma once
// Reads the cells of the first sheet of a workbook (.xlsx, the Office Open XML
// spreadsheet format) without an office suite: the zip container is opened in
// memory with libzip and the workbook, its relations, the shared strings and
// the sheet are parsed with pugixml. Nothing is extracted to disk.
//
// The reader bounds what it accepts (file size, uncompressed size of each part,
// rows, columns and cells), so a hostile or broken file ends in
// EWorkbookError and never in a crash, a hang or an exhausted memory.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace planner::sheets {

// A workbook that cannot be read; the message says why, in the user's words.
class EWorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XlsxLimits {
  size_t maxFileBytes = size_t{64} << 20;  // the workbook file
  size_t maxPartBytes = size_t{64} << 20;  // each XML part, uncompressed
  uint32_t maxRow = 1048576;               // the format's own last row
  uint32_t maxColumn = 16384;              // the format's own last column (XFD)
  size_t maxCells = size_t{4} << 20;       // cells kept in memory
};

struct XlsxCell {
  enum class Kind { Number, Text, Boolean, Error };
  Kind kind = Kind::Text;
  double number = 0.0;  // Number and Boolean (0 or 1)
  std::string text;     // Text, Error (the error's code, "#DIV/0!"), and the source text of a Number
};

// The cells of one sheet by row and column, both counted from 1 (A = 1).
class XlsxSheet {
 public:
  // Null when the cell is missing from the file.
  const XlsxCell* At(uint32_t row, uint32_t column) const;
  void Put(uint32_t row, uint32_t column, XlsxCell cell);
  size_t CellCount() const { return cells_.size(); }
  std::string name;

 private:
  std::map<std::pair<uint32_t, uint32_t>, XlsxCell> cells_;
};

// "B3" for row 3, column 2.
std::string CellName(uint32_t row, uint32_t column);

// The first sheet (in the workbook's order) of the workbook in memory.
XlsxSheet ReadFirstSheet(const std::vector<uint8_t>& bytes, const XlsxLimits& limits = {});
// The same from a file. An old binary workbook (.xls) and a file that is no
// zip container get messages of their own.
XlsxSheet ReadFirstSheetFile(const std::string& path, const XlsxLimits& limits = {});

}  // namespace planner::sheets
