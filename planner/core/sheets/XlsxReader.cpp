/*
 * Extracts the cells of a workbook's first sheet from the zip archive of XML parts that an .xlsx
 * file is. ReadFirstSheetFile loads the bytes and hands them to ReadFirstSheet, which opens a
 * Container and follows the relations from the package to the workbook part, and from there to the
 * sheet and the shared texts. The shared texts have to be loaded before the cells, which refer to
 * them by index. XlsxLimits bounds file, part, row, column and cell counts along the way, and
 * malformed input ends in EWorkbookError through Fail.
 */
#include "planner/core/sheets/XlsxReader.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <pugixml.hpp>

namespace planner::sheets {
namespace {

constexpr uint8_t kOleSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void Fail(const std::string& why) { throw EWorkbookError(why); }

// The archive is only read, so it is discarded rather than closed with changes.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Holds the open archive and hands out its parts by name. It does not copy the bytes it is built
// from, so they must outlive it; the limits are copied.
class Container {
 public:
  Container(const std::vector<uint8_t>& bytes, const XlsxLimits& limits) : limits_(limits) {
    // Tested before the zip is opened, so that an old .xls gets advice on how to save it instead
    // of the general message. The size test keeps memcmp inside a short input.
    if (bytes.size() >= sizeof kOleSignature && std::memcmp(bytes.data(), kOleSignature, sizeof kOleSignature) == 0) {
      Fail("Die Datei ist eine Arbeitsmappe im alten Excel-Format (.xls). Bitte speichern Sie sie im Format "
           "\"Excel-Arbeitsmappe (.xlsx)\" und lesen Sie sie dann ein.");
    }
    if (bytes.size() > limits.maxFileBytes) Fail("Die Arbeitsmappe ist zu groß.");
    zip_error_t error;
    zip_error_init(&error);
    // The buffer stays owned by the caller and outlives the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
      zip_error_fini(&error);
      Fail("Die Arbeitsmappe konnte nicht gelesen werden.");
    }
    // On success the archive takes over the source; on failure it still belongs to the caller,
    // hence the zip_source_free below.
    archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive_) {
      zip_source_free(source);
      Fail("Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder sie ist beschädigt.");
    }
  }

  bool Has(const std::string& name) const { return Locate(name) >= 0; }

  // The part's bytes; raises when it is missing, too large or damaged.
  std::string Read(const std::string& name) const {
    const zip_int64_t index = Locate(name);
    if (index < 0) Fail("Der Teil \"" + name + "\" fehlt in der Arbeitsmappe.");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) Damaged(name);
    // Refuses an oversized part before unpacking when the archive states its size; the count in
    // the loop below covers the rest.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits_.maxPartBytes) TooLarge(name);
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) Damaged(name);
    // The stored size may lie: read at most one byte beyond the limit.
    std::string out;
    char chunk[65536];
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
      if (got < 0) Damaged(name);
      if (got == 0) break;
      out.append(chunk, static_cast<size_t>(got));
      // Runs after each chunk, so out can pass the limit by no more than one chunk before the part
      // is refused.
      if (out.size() > limits_.maxPartBytes) TooLarge(name);
    }
    return out;
  }

 private:
  zip_int64_t Locate(const std::string& name) const {
    // The exact name wins; ignoring case is the fallback for archives whose part names differ in
    // case from their relations.
    zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
    if (index < 0) index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    return index;
  }
  [[noreturn]] static void Damaged(const std::string& name) {
    Fail("Der Teil \"" + name + "\" der Arbeitsmappe ist beschädigt.");
  }
  [[noreturn]] static void TooLarge(const std::string& name) {
    Fail("Der Teil \"" + name + "\" der Arbeitsmappe ist zu groß.");
  }

  XlsxLimits limits_;
  std::unique_ptr<zip_t, ZipCloser> archive_;
};

// Element names may carry a namespace prefix ("x:row"); the local part counts.
const char* LocalName(const pugi::xml_node& node) {
  // The result points into the node's own name and is valid only as long as the document.
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}
bool Is(const pugi::xml_node& node, const char* local) {
  return node.type() == pugi::node_element && std::strcmp(LocalName(node), local) == 0;
}
// Gives the first match or a null node. A null node has no children, so nested calls need no check
// in between: a missing parent simply yields another null node.
pugi::xml_node Child(const pugi::xml_node& node, const char* local) {
  for (pugi::xml_node child : node.children()) {
    if (Is(child, local)) return child;
  }
  return {};
}
// An attribute by local name ("r:id" answers "id" only when asked with the prefix kept off).
pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* local) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    const char* name = attribute.name();
    const char* colon = std::strrchr(name, ':');
    if (std::strcmp(colon ? colon + 1 : name, local) == 0) return attribute;
  }
  return {};
}

pugi::xml_document Parse(const std::string& text, const std::string& part) {
  pugi::xml_document document;
  // pugixml neither loads external entities nor expands a DTD.
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!result) Fail("Der Teil \"" + part + "\" der Arbeitsmappe ist kein gültiges XML (" + result.description() + ").");
  return document;
}

// Resolves a relation's target against the folder of the part that holds it.
std::string ResolveTarget(const std::string& baseFolder, const std::string& target) {
  // A leading slash means the package root, and the base folder is then ignored. Otherwise "xl/"
  // and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml".
  std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : baseFolder + target;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string piece = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (piece == "..") {
      // A ".." above the root is dropped: "xl/../../a.xml" ends as "a.xml".
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const std::string& piece : parts) out += (out.empty() ? "" : "/") + piece;
  return out;
}
// Keeps the trailing slash so that a target can be appended directly: "xl/workbook.xml" gives
// "xl/", a name without a folder gives an empty string.
std::string FolderOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}
// The relations of a part lie in a _rels folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels".
std::string RelsOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + name + ".rels";
}

// The target is already resolved to a name inside the package.
struct Relation {
  std::string type, target;
};
// Relations by Id. A missing part gives an empty map, which leaves it to the caller to fall back
// or fail; for a repeated Id the last one counts.
std::map<std::string, Relation> ReadRelations(const Container& zip, const std::string& relsPart,
                                              const std::string& baseFolder) {
  std::map<std::string, Relation> out;
  if (!zip.Has(relsPart)) return out;
  const pugi::xml_document document = Parse(zip.Read(relsPart), relsPart);
  for (pugi::xml_node node : Child(document, "Relationships").children()) {
    if (!Is(node, "Relationship")) continue;
    // An external target lies outside the package, so there is no part to read.
    if (std::strcmp(node.attribute("TargetMode").value(), "External") == 0) continue;
    out[node.attribute("Id").value()] = {node.attribute("Type").value(),
                                         ResolveTarget(baseFolder, node.attribute("Target").value())};
  }
  return out;
}
// Relation types are compared by their tail because the transitional and strict variants of the
// format use different prefixes.
bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// The text of a string item: its <t>, or its runs' <t> in order; phonetic
// hints (<rPh>) are no part of the text.
std::string ItemText(const pugi::xml_node& item) {
  std::string out;
  // Only direct children are visited, which is what keeps the <t> inside <rPh> out. A null item
  // gives an empty text.
  for (pugi::xml_node child : item.children()) {
    if (Is(child, "t")) {
      out += child.text().get();
    } else if (Is(child, "r")) {
      out += Child(child, "t").text().get();
    }
  }
  return out;
}

// "B3" into row 3, column 2; false when it is no cell reference in range.
bool ParseReference(const char* text, const XlsxLimits& limits, uint32_t& row, uint32_t& column) {
  uint64_t col = 0, r = 0;
  const char* p = text;
  while (*p >= 'A' && *p <= 'Z') {
    // Base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28. Checking the limit at every letter also
    // keeps a long reference from overflowing.
    col = col * 26 + static_cast<uint64_t>(*p - 'A' + 1);
    if (col > limits.maxColumn) return false;
    ++p;
  }
  if (p == text) return false;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') {
    r = r * 10 + static_cast<uint64_t>(*p - '0');
    if (r > limits.maxRow) return false;
    ++p;
  }
  // Refuses a missing or zero row and trailing characters, as in "B3:C4". The outputs are set only
  // after this, so a failed call leaves them unchanged.
  if (p == digits || *p != '\0' || r == 0) return false;
  row = static_cast<uint32_t>(r);
  column = static_cast<uint32_t>(col);
  return true;
}

bool ParseDouble(const std::string& text, double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  if (begin < end && *begin == '+') ++begin;
  // from_chars ignores the locale, so the point is the decimal sign on every system. Empty text,
  // leftover characters, infinity and NaN all fail.
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

// The pointer leads into the sheet's own storage, so the sheet must outlive its use.
const XlsxCell* XlsxSheet::At(uint32_t row, uint32_t column) const {
  const auto it = cells_.find({row, column});
  return it == cells_.end() ? nullptr : &it->second;
}
// A second cell at the same position replaces the first.
void XlsxSheet::Put(uint32_t row, uint32_t column, XlsxCell cell) { cells_[{row, column}] = std::move(cell); }

std::string CellName(uint32_t row, uint32_t column) {
  std::string letters;
  while (column > 0) {
    // There is no zero digit, hence the column - 1: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1
    // gives "A", together "AB".
    const uint32_t digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters + std::to_string(row);
}

XlsxSheet ReadFirstSheet(const std::vector<uint8_t>& bytes, const XlsxLimits& limits) {
  const Container zip(bytes, limits);

  // The workbook part: named by the package's relations, else the usual place.
  std::string workbookPart = "xl/workbook.xml";
  for (const auto& [id, relation] : ReadRelations(zip, "_rels/.rels", "")) {
    if (EndsWith(relation.type, "/officeDocument")) workbookPart = relation.target;
  }
  const pugi::xml_document workbook = Parse(zip.Read(workbookPart), workbookPart);
  // First in the order of the workbook part, whatever the part names in the archive are.
  const pugi::xml_node sheet = Child(Child(Child(workbook, "workbook"), "sheets"), "sheet");
  if (!sheet) Fail("Die Arbeitsmappe enthält kein Tabellenblatt.");

  const std::map<std::string, Relation> relations = ReadRelations(zip, RelsOf(workbookPart), FolderOf(workbookPart));
  // The match on the local name is exact, so "r:id" is found and "sheetId" is not.
  const auto target = relations.find(Attribute(sheet, "id").value());
  if (target == relations.end() || target->second.target.empty()) {
    Fail("Das erste Tabellenblatt der Arbeitsmappe ist nicht verknüpft.");
  }
  const std::string sheetPart = target->second.target;

  std::vector<std::string> shared;
  std::string sharedPart;
  for (const auto& [id, relation] : relations) {
    if (EndsWith(relation.type, "/sharedStrings")) sharedPart = relation.target;
  }
  if (sharedPart.empty()) sharedPart = "xl/sharedStrings.xml";
  // A workbook without texts may lack the part; a cell that needs one says so.
  if (zip.Has(sharedPart)) {
    const pugi::xml_document strings = Parse(zip.Read(sharedPart), sharedPart);
    for (pugi::xml_node item : Child(strings, "sst").children()) {
      // Cells refer to texts by position, so an empty item is stored too; skipping it would shift
      // all later indexes.
      if (Is(item, "si")) shared.push_back(ItemText(item));
    }
  }

  XlsxSheet out;
  out.name = sheet.attribute("name").value();
  const pugi::xml_document document = Parse(zip.Read(sheetPart), sheetPart);
  // Without sheet data this is a null node, the loop does not run and the sheet comes back empty.
  const pugi::xml_node data = Child(Child(document, "worksheet"), "sheetData");
  uint32_t rowNumber = 0;
  for (pugi::xml_node row : data.children()) {
    if (!Is(row, "row")) continue;
    // Rows and cells without a reference follow the one before.
    if (const pugi::xml_attribute r = row.attribute("r")) {
      // Text that is no number converts to 0 and is refused with it.
      const unsigned long long number = r.as_ullong();
      if (number == 0 || number > limits.maxRow) Fail("Die Arbeitsmappe enthält eine ungültige Zeilennummer.");
      rowNumber = static_cast<uint32_t>(number);
    } else {
      if (++rowNumber > limits.maxRow) Fail("Die Arbeitsmappe enthält zu viele Zeilen.");
    }
    // Starts anew for each row. A reference also moves this counter, so a cell without one after
    // "C5" lands in column D.
    uint32_t column = 0;
    for (pugi::xml_node c : row.children()) {
      if (!Is(c, "c")) continue;
      // A cell's own reference overrides the row number for that cell only; rowNumber stays as it
      // was.
      uint32_t cellRow = rowNumber;
      if (const pugi::xml_attribute r = c.attribute("r")) {
        if (!ParseReference(r.value(), limits, cellRow, column)) {
          Fail(std::string("Die Arbeitsmappe enthält einen ungültigen Zellbezug \"") + r.value() + "\".");
        }
      } else if (++column > limits.maxColumn) {
        Fail("Die Arbeitsmappe enthält zu viele Spalten.");
      }
      const std::string type = c.attribute("t").value();
      const pugi::xml_node v = Child(c, "v");
      XlsxCell cell;
      if (type == "s") {
        if (!v) continue;
        // An empty index takes the default, the largest value, and so fails the range check
        // instead of reading as text 0.
        const unsigned long long index = v.text().as_ullong(~0ULL);
        if (index >= shared.size()) {
          Fail("Die Zelle " + CellName(cellRow, column) + " verweist auf einen fehlenden gemeinsamen Text.");
        }
        cell.text = shared[index];
      } else if (type == "inlineStr") {
        cell.text = ItemText(Child(c, "is"));
      } else if (type == "str" || type == "d") {
        // Formula results and ISO dates are kept as the text stored in the file; no formula is
        // evaluated.
        cell.text = v.text().get();
      } else if (type == "b") {
        cell.kind = XlsxCell::Kind::Boolean;
        cell.number = v.text().as_int() != 0 ? 1.0 : 0.0;
        cell.text = cell.number != 0.0 ? "1" : "0";
      } else if (type == "e") {
        cell.kind = XlsxCell::Kind::Error;
        cell.text = v.text().get();
      } else {
        if (!v) continue;  // a formatted cell without a value is empty
        // A missing type means a number, and unknown types are treated alike. The original text is
        // kept beside the parsed value.
        cell.kind = XlsxCell::Kind::Number;
        cell.text = v.text().get();
        if (!ParseDouble(cell.text, cell.number)) {
          Fail("Die Zelle " + CellName(cellRow, column) + " enthält keine gültige Zahl.");
        }
      }
      // Counts stored cells only; the empty ones skipped above do not use up the limit.
      if (out.CellCount() >= limits.maxCells) Fail("Die Arbeitsmappe enthält zu viele Zellen.");
      out.Put(cellRow, column, std::move(cell));
    }
  }
  return out;
}

XlsxSheet ReadFirstSheetFile(const std::string& path, const XlsxLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Die Datei \"" + path + "\" konnte nicht geöffnet werden.");
  std::vector<uint8_t> bytes;
  char chunk[65536];
  while (in) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and ends the loop, but its gcount bytes still belong to
    // the file.
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    // Checked while reading, so an oversized file is given up early instead of being loaded whole.
    if (bytes.size() > limits.maxFileBytes) Fail("Die Arbeitsmappe ist zu groß.");
  }
  // Reaching the end also clears the stream's good state; only bad() tells a real read error from
  // it.
  if (in.bad()) Fail("Die Datei \"" + path + "\" konnte nicht gelesen werden.");
  return ReadFirstSheet(bytes, limits);
}

}  // namespace planner::sheets
