#pragma once
// The text sources of the demo product data: semicolon-separated tables with
// a header line of column names. Lines starting with '#' and blank lines are
// skipped; a field may be enclosed in double quotes (then it may hold ';',
// and "" stands for one quote). Files are UTF-8.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace productdata {

// A problem in a source file, with the file and the line (1-based; 0 when the
// problem concerns the file as a whole).
struct SourceError {
  std::string file;
  int line = 0;
  std::string message;

  std::string Text() const;
};

class ESourceError : public std::runtime_error {
 public:
  explicit ESourceError(SourceError error) : std::runtime_error(error.Text()), error_(std::move(error)) {}
  const SourceError& Error() const { return error_; }

 private:
  SourceError error_;
};

struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvTable {
  std::string file;
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;

  // The index of a column; -1 when the header lacks it.
  int ColumnIndex(const std::string& name) const;
};

// Parses the text of a source. Raises ESourceError for an unterminated quote,
// a row whose field count differs from the header's, a duplicate or empty
// column name, or a file without header.
CsvTable ParseCsv(const std::string& text, const std::string& file);
// Reads and parses a file; a file that cannot be read raises ESourceError.
CsvTable ReadCsvFile(const std::string& path, const std::string& displayName);

}  // namespace productdata
