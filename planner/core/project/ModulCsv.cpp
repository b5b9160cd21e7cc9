/*
 * Turns module records into comma-separated text and back. Writing quotes each field and guards
 * the two names against being taken for formulas. Reading decodes the bytes to UTF-8, cuts them
 * into lines, splits each line and maps the fields to a record by position. Both directions take
 * the decimal separator as an argument, and it must be the same for numbers to survive. Refusals
 * come back as a result with a reason and without records, so a caller gets the whole file or
 * nothing.
 */
#include "planner/core/project/ModulCsv.h"

#include <fstream>
#include <optional>

#include "objectstore/StoreBase.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"

namespace planner {

namespace {

// The cast matters where char is signed: bytes of UTF-8 letters from 0x80 up would be negative and
// count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A text a spreadsheet would take for a formula.
bool LooksLikeFormula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

std::string ProtectedText(const std::string& text) { return LooksLikeFormula(text) ? "'" + text : text; }

std::string UnprotectedText(const std::string& text) {
  // Only an apostrophe in front of a formula character is removed: '=A becomes =A, while 'abc
  // keeps its apostrophe.
  if (text.size() >= 2 && text[0] == '\'' && LooksLikeFormula(std::string_view(text).substr(1))) {
    return text.substr(1);
  }
  return text;
}

void AppendQuoted(std::string& line, const std::string& field) {
  // Even an empty first field leaves two quotes in the line, so the comma is missing only before
  // the first field.
  if (!line.empty()) line.push_back(',');
  line.push_back('"');
  for (const char c : field) {
    // A quote inside the field is doubled: 6"x is written as "6""x".
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

std::string Number(double value, char separator) { return platform::FloatToStrGeneral(value, separator); }
std::string Flag(bool value) { return BooleanToJaNein(value); }

// The fallback to 0 means a bad number never refuses the file.
double ReadNumber(const std::string& text, char separator) {
  return platform::TextToFloat(text, separator).value_or(0.0);
}

// The bytes as UTF-8 text: a UTF-8 byte-order mark is dropped, UTF-16 with
// its mark converted.
std::string DecodeText(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  const bool littleEndian = starts("\xFF\xFE");
  if (littleEndian || starts("\xFE\xFF")) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Starts after the two-byte mark and takes byte pairs; an odd last byte is dropped. The
    // little-endian pair 41 00 gives 0x0041, as does the big-endian pair 00 41.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
      units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return platform::Utf16ToUtf8(units);
  }
  if (starts("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return std::string(bytes);
}

// Lines end at CR LF, LF or CR.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Indexes 0 to 17 are read unchecked, so the caller must first make sure there are
// kModulCsvFieldCount fields. Further fields are ignored.
ModulCsvRecord RecordOf(const std::vector<std::string>& f, char separator) {
  ModulCsvRecord r;
  r.hersteller = UnprotectedText(f[0]);
  r.modell = UnprotectedText(f[1]);
  r.length = ReadNumber(f[2], separator);
  r.width = ReadNumber(f[3], separator);
  r.height = ReadNumber(f[4], separator);
  r.power = ReadNumber(f[5], separator);
  r.weight = ReadNumber(f[6], separator);
  r.maxPressure = ReadNumber(f[7], separator);
  r.shortSide = TextToBoolean(f[8]);
  r.framed = TextToBoolean(f[9]);
  r.klemmenAbstandKurz = ReadNumber(f[10], separator);
  r.klemmenAbstandLang = ReadNumber(f[11], separator);
  r.klemmDeltaKurz = ReadNumber(f[12], separator);
  r.klemmDeltaLang = ReadNumber(f[13], separator);
  r.horizontal = TextToBoolean(f[14]);
  r.vertical = TextToBoolean(f[15]);
  r.firstSolar = TextToBoolean(f[16]);
  r.userModule = TextToBoolean(f[17]);
  return r;
}

ModulCsvResult Refused(int line, std::string error) {
  ModulCsvResult result;
  result.errorLine = line;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::vector<std::string> SplitModulCsvLine(std::string_view text) { return platform::SplitCommaText(text, IsBlank); }

std::string WriteModulCsv(const std::vector<ModulCsvRecord>& records, char separator) {
  std::string text;
  for (const ModulCsvRecord& r : records) {
    std::string line;
    AppendQuoted(line, ProtectedText(r.hersteller));
    AppendQuoted(line, ProtectedText(r.modell));
    // The order must match the indexes in RecordOf: two names, six numbers, two flags, four
    // numbers, four flags, 18 in all. A decimal comma does no harm because the fields are quoted.
    for (const double value : {r.length, r.width, r.height, r.power, r.weight, r.maxPressure}) {
      AppendQuoted(line, Number(value, separator));
    }
    AppendQuoted(line, Flag(r.shortSide));
    AppendQuoted(line, Flag(r.framed));
    for (const double value : {r.klemmenAbstandKurz, r.klemmenAbstandLang, r.klemmDeltaKurz, r.klemmDeltaLang}) {
      AppendQuoted(line, Number(value, separator));
    }
    for (const bool flag : {r.horizontal, r.vertical, r.firstSolar, r.userModule}) AppendQuoted(line, Flag(flag));
    text += line;
    text += "\r\n";
  }
  return text;
}

ModulCsvResult ReadModulCsv(std::string_view bytes, char separator) {
  const std::string text = DecodeText(bytes);
  ModulCsvResult result;
  int number = 0;
  for (const std::string_view line : Lines(text)) {
    ++number;
    bool empty = true;
    for (const char c : line) empty = empty && IsBlank(c);
    if (empty) continue;
    const std::vector<std::string> fields = SplitModulCsvLine(line);
    if (static_cast<int>(fields.size()) < kModulCsvFieldCount) {
      return Refused(number, "Die Zeile hat " + std::to_string(fields.size()) + " statt " +
                                 std::to_string(kModulCsvFieldCount) + " Felder.");
    }
    result.records.push_back(RecordOf(fields, separator));
  }
  return result;
}

ModulCsvResult ReadModulCsvFile(const std::string& path, char separator) {
  // Binary mode keeps the bytes unchanged, so that the byte-order marks and the measured size
  // hold.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Refused(0, "Die Datei kann nicht gelesen werden.");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return Refused(0, "Die Datei kann nicht gelesen werden.");
  // Checked before the buffer is allocated; a file of exactly the limit is still read.
  if (static_cast<uint64_t>(size) > kMaxModulCsvFileBytes) return Refused(0, "Die Datei ist zu groß.");
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<size_t>(size), '\0');
  // An empty file skips the read and gives a good result without records.
  if (size > 0 && !in.read(bytes.data(), size)) return Refused(0, "Die Datei kann nicht gelesen werden.");
  return ReadModulCsv(bytes, separator);
}

std::string ModulCsvErrorMessage(const std::string& path, const ModulCsvResult& result) {
  std::string text = "Die CSV-Datei >" + path + "< kann nicht importiert werden";
  if (result.errorLine > 0) text += " (Zeile " + std::to_string(result.errorLine) + ")";
  return text + ": " + result.error + " Es wurde kein Modul übernommen.";
}

}  // namespace planner
