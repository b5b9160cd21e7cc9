#pragma once
// A workbook being written with libxlsxwriter. It is written into a temporary
// file beside the target and renamed over it only when it was complete, so a
// failed export never leaves half a workbook or spoils an existing file.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <xlsxwriter.h>

namespace planner::sheets {

// A workbook that cannot be written; the message names the file and the reason.
class EWorkbookWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Excel's default palette, colour index 23: the fill of header and sum cells.
inline constexpr lxw_color_t kHeaderFill = 0x0066CC;

// Number formats in the file format's own codes; an office suite shows them
// with the user's separators.
inline constexpr const char* kMoneyFormat = "#,##0.00 \"€\"";
inline constexpr const char* kDiscountFormat = "#,##0.00 %";
inline constexpr const char* kWeightFormat = "#,##0.000 \"kg\"";

class WorkbookFile {
 public:
  explicit WorkbookFile(std::string path);
  ~WorkbookFile();  // discards the temporary file unless Close() succeeded
  WorkbookFile(const WorkbookFile&) = delete;
  WorkbookFile& operator=(const WorkbookFile&) = delete;

  lxw_workbook* Book() const { return book_; }
  lxw_worksheet* Sheet() const { return sheet_; }
  lxw_format* NewFormat();

  // Checks a libxlsxwriter result; raises EWorkbookWriteError on failure.
  void Check(lxw_error error) const;
  // Writes the workbook and moves it to its place.
  void Close();

 private:
  [[noreturn]] void Fail(const std::string& why) const;

  std::string path_, temporary_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
};

// The display width of a text in characters (code points).
size_t TextWidth(const std::string& utf8);

}  // namespace planner::sheets
