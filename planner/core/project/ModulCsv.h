#pragma once
// The module catalogue's exchange file: one module per line, no header line,
// 18 fields each in double quotes, separated by commas, lines ending in CR LF,
// UTF-8 without byte-order mark. Numbers in the shortest general form with the
// user's decimal separator ("32,5" under a German locale); flags as the German
// words "Ja" and "Nein" in every language. The module's GUID is not part of it.
//
// A text that begins with =, +, - or @ is written with a leading apostrophe,
// so that a spreadsheet shows it as text instead of running it as a formula;
// reading removes that apostrophe again, so a written file reads back as it
// was.
//
// Reading takes UTF-8 (a UTF-8 byte-order mark is skipped) or UTF-16 with its
// byte-order mark. Fields are separated by commas and by blanks outside double
// quotes; a quoted field may hold both, and "" inside it stands for one quote.
// The whole file is checked before a caller takes anything from it: a line
// with fewer than 18 fields refuses the file with its line number. Empty lines
// are skipped. A number field that is no number reads as 0; a flag is true for
// "True", "Wahr", "Ja" or "1" and false for anything else.
//
// No Qt here: the fuzz build links this reader.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace planner {

inline constexpr int kModulCsvFieldCount = 18;

// One line of the file, in the order of its fields.
struct ModulCsvRecord {
  std::string hersteller;         // 1
  std::string modell;             // 2
  double length = 0;              // 3, mm
  double width = 0;               // 4, mm
  double height = 0;              // 5, mm
  double power = 0;               // 6, W
  double weight = 0;              // 7, kg
  double maxPressure = 0;         // 8, kN/m²
  bool shortSide = false;         // 9
  bool framed = false;            // 10
  double klemmenAbstandKurz = 0;  // 11, mm
  double klemmenAbstandLang = 0;  // 12, mm
  double klemmDeltaKurz = 0;      // 13, mm
  double klemmDeltaLang = 0;      // 14, mm
  bool horizontal = true;         // 15
  bool vertical = true;           // 16
  bool firstSolar = false;        // 17
  bool userModule = false;        // 18

  bool operator==(const ModulCsvRecord&) const = default;
};

// The file's text for the records, every line ended by CR LF.
std::string WriteModulCsv(const std::vector<ModulCsvRecord>& records, char decimalSeparator);

struct ModulCsvResult {
  std::vector<ModulCsvRecord> records;  // empty when refused
  int errorLine = 0;                    // 1-based line of the refusal; 0 when read
  std::string error;                    // the reason, in German; empty when read

  bool Ok() const { return error.empty(); }
};

// Reads the bytes of a whole file.
ModulCsvResult ReadModulCsv(std::string_view bytes, char decimalSeparator);

// Reads a file; files above kMaxModulCsvFileBytes are refused unread.
inline constexpr size_t kMaxModulCsvFileBytes = 16u * 1024u * 1024u;
ModulCsvResult ReadModulCsvFile(const std::string& path, char decimalSeparator);

// The message for the user: "Die CSV-Datei >path< ... (Zeile n): reason".
std::string ModulCsvErrorMessage(const std::string& path, const ModulCsvResult& result);

// The comma-text split of one line (exposed for tests).
std::vector<std::string> SplitModulCsvLine(std::string_view line);

}  // namespace planner
