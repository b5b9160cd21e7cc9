/*
 * Turns semicolon-separated text into a table of named columns and rows that remember their source
 * line. ReadCsvFile loads the whole file and hands it to ParseCsv, which splits it line by line
 * and takes the first line that is not skipped as the header. Parsing stops at the first fault
 * with an ESourceError, so a caller gets either a complete table or none.
 */
#include "data/builder/CsvTable.h"

#include <fstream>
#include <set>
#include <sstream>

namespace productdata {

std::string SourceError::Text() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  return text + ": " + message;
}

int CsvTable::ColumnIndex(const std::string& name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Splits one line into fields; quoted fields may hold the separator.
std::vector<std::string> SplitLine(const std::string& line, const std::string& file, int lineNumber) {
  std::vector<std::string> fields;
  std::string field;
  size_t pos = 0;
  bool quoted = false;
  while (true) {
    // A quote opens a quoted field only at the very start of the field.
    if (pos < line.size() && line[pos] == '"' && field.empty() && !quoted) {
      quoted = true;
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          // A doubled quote yields one quote and the field goes on: "a""b" becomes a"b.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field.push_back('"');
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        field.push_back(line[pos++]);
      }
      if (!closed) throw ESourceError({file, lineNumber, "unterminated quoted field"});
      if (pos < line.size() && line[pos] != ';') {
        throw ESourceError({file, lineNumber, "text after a closing quote"});
      }
    }
    while (pos < line.size() && line[pos] != ';') {
      if (line[pos] == '"' && !quoted) throw ESourceError({file, lineNumber, "quote inside an unquoted field"});
      field.push_back(line[pos++]);
    }
    fields.push_back(std::move(field));
    field.clear();
    quoted = false;
    // Testing for the end before stepping over the separator keeps a trailing empty field: "a;"
    // gives "a" and an empty field.
    if (pos >= line.size()) break;
    ++pos;  // the separator
  }
  return fields;
}

// The first character that is no space or tab decides, so an indented '#' also marks a comment. A
// first field that begins with '#' has to be quoted.
bool IsSkipped(const std::string& line) {
  for (const char c : line) {
    if (c == ' ' || c == '\t') continue;
    return c == '#';
  }
  return true;
}

}  // namespace

CsvTable ParseCsv(const std::string& text, const std::string& file) {
  CsvTable table;
  table.file = file;
  std::istringstream input(text);
  std::string line;
  int lineNumber = 0;
  bool haveHeader = false;
  // Lines are cut before quotes are looked at, so a quoted field cannot span lines.
  while (std::getline(input, line)) {
    // Skipped lines count too, so reported numbers match the file.
    ++lineNumber;
    // Removes the carriage return of Windows line ends, which would otherwise stick to the last
    // field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsSkipped(line)) continue;
    std::vector<std::string> fields = SplitLine(line, file, lineNumber);
    if (!haveHeader) {
      std::set<std::string> seen;
      for (const std::string& name : fields) {
        if (name.empty()) throw ESourceError({file, lineNumber, "empty column name in the header"});
        if (!seen.insert(name).second) throw ESourceError({file, lineNumber, "column " + name + " appears twice"});
      }
      table.columns = std::move(fields);
      haveHeader = true;
      continue;
    }
    // Equal lengths let callers index a row's fields by ColumnIndex.
    if (fields.size() != table.columns.size()) {
      throw ESourceError({file, lineNumber,
                          "the row has " + std::to_string(fields.size()) + " fields, the header " +
                              std::to_string(table.columns.size())});
    }
    table.rows.push_back({lineNumber, std::move(fields)});
  }
  if (!haveHeader) throw ESourceError({file, 0, "no header line"});
  return table;
}

CsvTable ReadCsvFile(const std::string& path, const std::string& displayName) {
  // Binary mode passes the bytes unchanged; ParseCsv deals with the line ends.
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw ESourceError({displayName, 0, "cannot be read"});
  std::ostringstream content;
  content << stream.rdbuf();
  return ParseCsv(content.str(), displayName);
}

}  // namespace productdata
