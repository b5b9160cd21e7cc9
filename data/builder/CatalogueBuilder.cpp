/*
 * Reads each schema's CSV source, checks it cell by cell, fills one object list per kind and saves
 * the lists as files. Build runs in two passes: BuildKind turns rows into objects while it
 * collects row keys, article numbers and unresolved references, then ResolveReferences checks
 * those references against the finished index. Problems are gathered rather than thrown, so one
 * run reports faults from many sources. Write saves whatever lists the last Build left and does
 * not look at its problems, so the caller must first see that Build returned an empty result.
 */
#include "data/builder/CatalogueBuilder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "objectstore/UniObject.h"
#include "platform/com/Guid.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBCustom_.h"

namespace productdata {

namespace {

namespace fs = std::filesystem;

// Ten significant digits without trailing zeros keep limits readable in messages: 0.5 prints as
// 0.5, where std::to_string would give 0.500000.
std::string NumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Accepts a cell only when the whole text is one integer that fits 64 bits. Empty text, "3.5", "12
// " and overflowing values all give nullopt, because the parse must end exactly at the last
// character.
std::optional<int64_t> ParseInteger(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over first.
  if (first != last && *first == '+') ++first;
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  // The fixed format refuses exponents: "1e3" stops at the 'e' and fails the end check. from_chars
  // ignores the locale, so the decimal point is '.' on every machine.
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // from_chars also parses words such as "inf" and "nan", which the isfinite test turns away.
  if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// One parsed cell.
struct Value {
  // Holds the cell as written, or a normalised form for integer text, mounting systems and GUIDs.
  std::string text;
  // Set for the integer, enum and decimal kinds only; it stays 0 for the others.
  double number = 0;
  bool flag = false;
};

// A reference to be resolved once every source is read.
struct Reference {
  std::string file;
  int line = 0;
  std::string column;
  std::string target;              // ItemNo, or the key as decimal text
  std::vector<std::string> kinds;  // ItemNo of one of these kinds
  std::string keyOf;               // or the row key of this kind
  bool singleArticle = false;      // a pack's BaseArticle: the target must be an Einzelartikel
};

struct ArticleInfo {
  int line = 0;
  std::string typeOfArticle;
};

// What the other sources may refer to.
struct Index {
  std::map<std::string, std::map<std::string, ArticleInfo>> itemNos;  // kind -> ItemNo -> info
  std::map<std::string, std::set<int64_t>> keys;                      // kind -> row keys
  // References into these kinds are not judged, since their targets cannot be known.
  std::set<std::string> unread;  // kinds whose source could not be read as a whole
};

// Collects problems in the order they are found. Take moves the list out, so it belongs at the end
// of a run.
class Problems {
 public:
  void Add(const std::string& file, int line, const std::string& message) { list_.push_back({file, line, message}); }
  std::vector<SourceError> Take() { return std::move(list_); }
  bool Empty() const { return list_.empty(); }

 private:
  std::vector<SourceError> list_;
};

// Checks one cell against its column; returns the value or nothing (and a problem).
std::optional<Value> CheckCell(const ColumnSpec& column, const std::string& cell, const std::string& file, int line,
                               Problems& problems) {
  // Prefixes the message with the column name and returns the empty optional, so a failing case
  // can report and leave in one statement.
  auto fail = [&](const std::string& message) {
    problems.Add(file, line, column.name + ": " + message);
    return std::optional<Value>();
  };
  Value value;
  value.text = cell;
  switch (column.kind) {
    case ValueKind::Text:
    case ValueKind::ObjectName:
      if (column.required && cell.empty()) return fail("must not be empty");
      if (!column.allowed.empty()) {
        bool known = false;
        for (const std::string& allowed : column.allowed) known = known || cell == allowed;
        if (!known) {
          std::string list;
          for (const std::string& allowed : column.allowed) list += (list.empty() ? "" : ", ") + allowed;
          return fail("'" + cell + "' is not one of " + list);
        }
      }
      return value;
    case ValueKind::LongInt:
    case ValueKind::Enum:
    // The three integer kinds share the parse. IntegerText then leaves early with its own lower
    // limit of 1, so the column's minimum and maximum do not apply to it.
    case ValueKind::IntegerText: {
      const std::optional<int64_t> number = ParseInteger(cell);
      if (!number) return fail("'" + cell + "' is no integer");
      value.number = static_cast<double>(*number);
      if (column.kind == ValueKind::IntegerText) {
        if (*number < 1) return fail("'" + cell + "' must be a positive integer");
        // Rewriting the number gives equal keys equal text: "007" and "+7" both become "7".
        value.text = std::to_string(*number);
        return value;
      }
      break;
    }
    case ValueKind::Double: {
      const std::optional<double> number = ParseDouble(cell);
      if (!number) return fail("'" + cell + "' is no decimal number (use '.' as decimal point)");
      value.number = *number;
      break;
    }
    case ValueKind::Boolean:
      if (cell != "0" && cell != "1") return fail("'" + cell + "' must be 0 or 1");
      value.flag = cell == "1";
      return value;
    case ValueKind::Systems: {
      TAttachmentSystemSet systems;
      for (const std::string& entry : article::SplitCommaText(cell)) {
        // This test must come before the digit arithmetic below: it guarantees a single character
        // from 0 to 2, and so a valid bit index.
        if (entry != "0" && entry != "1" && entry != "2") {
          return fail("'" + cell + "' must list mounting systems 0, 1 and 2 only");
        }
        const size_t system = static_cast<size_t>(entry[0] - '0');
        if (systems.test(system)) return fail("'" + cell + "' lists system " + entry + " twice");
        systems.set(system);
      }
      // The text is rebuilt from the set, so what is stored does not depend on how the cell was
      // spelled.
      value.text = article::AttachmentSystemText(systems);
      return value;
    }
    case ValueKind::Regions: {
      // The set serves only to find duplicates; the cell text itself is kept. Entries compare as
      // numbers, so "3" and "03" count as the same region.
      TArtikelregionenSet regions;
      for (const std::string& entry : article::SplitCommaText(cell)) {
        const std::optional<int64_t> number = ParseInteger(entry);
        if (!number || *number < 0 || *number > 6) return fail("'" + cell + "' must list regions 0 to 6 only");
        if (regions.test(static_cast<size_t>(*number))) return fail("'" + cell + "' lists region " + entry + " twice");
        regions.set(static_cast<size_t>(*number));
      }
      return value;
    }
    case ValueKind::Postcode: {
      // The postcode stays text, so a leading zero as in "01067" survives.
      bool digits = cell.size() == 5;
      for (const char c : cell) digits = digits && c >= '0' && c <= '9';
      if (!digits) return fail("'" + cell + "' is no postcode of five digits");
      return value;
    }
    case ValueKind::Guid: {
      const std::optional<platform::com::Guid> guid = platform::com::TryParseGuid(cell);
      if (!guid) return fail("'" + cell + "' is no braced GUID");
      value.text = platform::com::GuidToString(*guid);
      return value;
    }
  }
  // Only LongInt, Enum and Double reach the range check; the other kinds have returned above. Both
  // limits are inclusive.
  if (value.number < column.minimum) {
    return fail(cell + " is below the minimum " + NumberText(column.minimum));
  }
  if (value.number > column.maximum) {
    return fail(cell + " is above the maximum " + NumberText(column.maximum));
  }
  return value;
}

// Stores a checked value through the writer that fits the column's kind. ObjectName sets the
// object's own name instead of a field, so it does not use the column id.
void WriteCell(TUniversalObject* item, const ColumnSpec& column, const Value& value) {
  switch (column.kind) {
    case ValueKind::ObjectName:
      item->SetName(value.text);
      break;
    case ValueKind::Text:
    case ValueKind::Postcode:
    case ValueKind::Systems:
    case ValueKind::Regions:
    case ValueKind::Guid:
    case ValueKind::IntegerText:
      article::WriteText(item, column.id, value.text);
      break;
    case ValueKind::LongInt:
      // The narrowing cast relies on the column's minimum and maximum lying within 32 bits, since
      // CheckCell parses 64-bit values.
      article::WriteLongInt(item, column.id, static_cast<int32_t>(value.number));
      break;
    case ValueKind::Enum:
      article::WriteEnum(item, column.id, static_cast<int32_t>(value.number));
      break;
    case ValueKind::Double:
      article::WriteDouble(item, column.id, value.number);
      break;
    case ValueKind::Boolean:
      article::WriteBoolean(item, column.id, value.flag);
      break;
  }
}

// Checks rules that span two columns, which CheckCell cannot see. Equal limits pass; a minimum of
// 500 with a maximum of 300 is reported.
void CheckRowRule(RowRule rule, const std::map<std::string, Value>& row, const std::string& file, int line,
                  Problems& problems) {
  auto ordered = [&](const char* lower, const char* upper) {
    const auto low = row.find(lower);
    const auto high = row.find(upper);
    // A pair is compared only when the row has both columns.
    if (low == row.end() || high == row.end()) return;
    if (low->second.number > high->second.number) {
      problems.Add(file, line, std::string(lower) + " " + low->second.text + " exceeds " + upper + " " +
                                   high->second.text);
    }
  };
  switch (rule) {
    case RowRule::None:
      break;
    case RowRule::FrameRanges:
      ordered("MinHeightOfModuleFrameMM", "MaxHeightOfModuleFrameMM");
      ordered("MinHeightOfModuleFrameQuarnMM", "MaxHeightOfModuleFrameQuarnMM");
      break;
    case RowRule::LengthRange:
      ordered("MinLengthMM", "MaxLengthMM");
      break;
    case RowRule::SuctionLengths:
      ordered("LaengeMinInMM", "LaengeMaxInMM");
      break;
  }
}

// The header must name exactly the schema's columns.
bool CheckHeader(const KindSchema& schema, const CsvTable& table, Problems& problems) {
  // Each missing and each unknown column is reported before the result is returned. Column order
  // is free, because cells are looked up by name.
  bool complete = true;
  for (const ColumnSpec& column : schema.columns) {
    if (table.ColumnIndex(column.name) < 0) {
      problems.Add(table.file, 0, "the header lacks the column " + column.name);
      complete = false;
    }
  }
  for (const std::string& name : table.columns) {
    bool known = false;
    for (const ColumnSpec& column : schema.columns) known = known || column.name == name;
    if (!known) {
      problems.Add(table.file, 0, "unknown column " + name);
      complete = false;
    }
  }
  return complete;
}

// Turns one table into objects of one kind and records what other kinds may refer to. References
// are only queued here, as their targets may sit in a source that is read later.
void BuildKind(const KindSchema& schema, const CsvTable& table, TUniversalList& list, Index& index,
               std::vector<Reference>& references, Problems& problems) {
  if (!CheckHeader(schema, table, problems)) {
    // Marking the kind as unread keeps one bad header from causing a false report for every
    // reference into it.
    index.unread.insert(schema.kind);
    return;
  }
  std::map<std::string, int> seenItemNos;
  std::map<std::string, int> seenGuids;  // one postcode may serve several towns, a GUID one module
  std::map<int64_t, int> seenKeys;
  for (const CsvRow& row : table.rows) {
    std::map<std::string, Value> values;
    bool rowValid = true;
    for (const ColumnSpec& column : schema.columns) {
      // The index cannot be -1 here because CheckHeader has passed, and ParseCsv has made every
      // row as long as the header.
      const std::string& cell = row.fields[static_cast<size_t>(table.ColumnIndex(column.name))];
      std::optional<Value> value = CheckCell(column, cell, table.file, row.line, problems);
      if (!value) {
        rowValid = false;
        // The remaining cells are still checked, so one run shows all bad cells of a row.
        continue;
      }
      // An empty cell means no reference.
      if (!column.itemNoOf.empty() && !value->text.empty()) {
        references.push_back({table.file, row.line, column.name, value->text, column.itemNoOf, "", false});
      }
      // Where the column allows it, a key of 0 means no reference and is not looked up.
      if (!column.keyOf.empty() && !(column.zeroKeyAllowed && value->number == 0)) {
        references.push_back({table.file, row.line, column.name, value->text, {}, column.keyOf, false});
      }
      values.emplace(column.name, std::move(*value));
    }
    // The checks below need a full set of values. A row dropped here also stays out of the index,
    // so references to it are reported as well.
    if (!rowValid) continue;
    CheckRowRule(schema.rule, values, table.file, row.line, problems);

    if (schema.hasRowKey) {
      // A schema with a row key must have it as its first column.
      const ColumnSpec& keyColumn = schema.columns.front();
      // Integer text is read back from the string because a double is exact only up to 2^53:
      // 9007199254740993 would turn into 9007199254740992 and could collide with its neighbour.
      const int64_t key = keyColumn.kind == ValueKind::IntegerText ? std::stoll(values[keyColumn.name].text)
                                                                    : static_cast<int64_t>(values[keyColumn.name].number);
      if (const auto [it, fresh] = seenKeys.emplace(key, row.line); !fresh) {
        problems.Add(table.file, row.line,
                     keyColumn.name + " " + std::to_string(key) + " repeats the row of line " + std::to_string(it->second));
      }
      index.keys[schema.kind].insert(key);
    }
    if (const auto guid = values.find("GUID"); guid != values.end()) {
      if (const auto [it, fresh] = seenGuids.emplace(guid->second.text, row.line); !fresh) {
        problems.Add(table.file, row.line,
                     "GUID " + guid->second.text + " repeats the row of line " + std::to_string(it->second));
      }
    }

    if (schema.isArticle) {
      // These references stay valid during the later lookups because std::map does not move its
      // elements on insertion. An article schema must have all four columns, as operator[] would
      // otherwise supply an empty value.
      const std::string& itemNo = values["ItemNo"].text;
      const std::string& type = values["TypeOfArticle"].text;
      const int pieces = static_cast<int>(values["NumberOfPiecesInArticle"].number);
      const std::string& baseArticle = values["BaseArticle"].text;
      if (const auto [it, fresh] = seenItemNos.emplace(itemNo, row.line); !fresh) {
        problems.Add(table.file, row.line, "ItemNo " + itemNo + " repeats the row of line " + std::to_string(it->second));
      }
      index.itemNos[schema.kind][itemNo] = {row.line, type};
      if (type == kEinzelartikel && pieces != 1) {
        problems.Add(table.file, row.line, "a single article (Einzelartikel) holds 1 piece, not " + std::to_string(pieces));
      }
      if (type == kSetArticle) {
        if (pieces < 2) problems.Add(table.file, row.line, "a pack (Set) holds at least 2 pieces");
        if (baseArticle.empty()) {
          problems.Add(table.file, row.line, "a pack (Set) names its single article in BaseArticle");
        } else {
          // The target must be of the same kind and itself a single article, so a pack cannot name
          // another pack or itself.
          references.push_back({table.file, row.line, "BaseArticle", baseArticle, {schema.kind}, "", true});
        }
      }
    }

    // Rows with a rule or duplicate problem still become objects, so the list is fit for use only
    // if Build reports nothing.
    TUniversalObject* item = schema.newItem(list);
    for (const ColumnSpec& column : schema.columns) WriteCell(item, column, values[column.name]);
  }
}

// Must run after every source has been read, because a reference may point to a kind that comes
// later in the schema order.
void ResolveReferences(const std::vector<Reference>& references, const Index& index, Problems& problems) {
  for (const Reference& reference : references) {
    // A source that could not be read is reported already; its targets are unknown.
    bool targetUnread = index.unread.count(reference.keyOf) > 0;
    // One unread kind among several is enough to skip the reference, since the target might have
    // been there.
    for (const std::string& kind : reference.kinds) targetUnread = targetUnread || index.unread.count(kind) > 0;
    if (targetUnread) continue;
    if (!reference.keyOf.empty()) {
      const auto keys = index.keys.find(reference.keyOf);
      // The conversion relies on key columns being of an integer kind, so that CheckCell has
      // already refused other text.
      const int64_t key = std::stoll(reference.target);
      if (keys == index.keys.end() || keys->second.count(key) == 0) {
        problems.Add(reference.file, reference.line,
                     reference.column + ": no " + reference.keyOf + " has the row key " + reference.target);
      }
      continue;
    }
    // A match in any one of the listed kinds is enough.
    bool found = false;
    for (const std::string& kind : reference.kinds) {
      const auto articles = index.itemNos.find(kind);
      if (articles == index.itemNos.end()) continue;
      const auto article = articles->second.find(reference.target);
      if (article == articles->second.end()) continue;
      // A pack's target that exists but is not an Einzelartikel counts as not found, which leads
      // to the "no single article" message.
      if (reference.singleArticle && article->second.typeOfArticle != kEinzelartikel) continue;
      found = true;
    }
    if (!found) {
      std::string kinds;
      for (const std::string& kind : reference.kinds) kinds += (kinds.empty() ? "" : " or ") + kind;
      problems.Add(reference.file, reference.line,
                   reference.column + ": " + reference.target + " is no " +
                       (reference.singleArticle ? "single article (Einzelartikel) of " : "article of ") + kinds);
    }
  }
}

}  // namespace

std::vector<SourceError> CatalogueBuilder::Build(const fs::path& dataFolder) {
  // A repeated Build starts afresh; pointers handed out earlier by List become invalid here.
  kinds_.clear();
  Problems problems;
  Index index;
  std::vector<Reference> references;
  for (const KindSchema& schema : AllKindSchemas()) {
    // Only a pointer to the schema is kept, so the schemas must outlive this builder.
    BuiltKind built{&schema, schema.makeList()};
    const std::string file = (dataFolder / schema.sourceFile).string();
    try {
      const CsvTable table = ReadCsvFile(file, file);
      BuildKind(schema, table, *built.list, index, references, problems);
    } catch (const ESourceError& e) {
      problems.Add(e.Error().file, e.Error().line, e.Error().message);
      index.unread.insert(schema.kind);
    }
    // The list is kept even for a failed source, so List then returns an empty list rather than
    // null.
    kinds_.push_back(std::move(built));
  }
  ResolveReferences(references, index, problems);
  return problems.Take();
}

void CatalogueBuilder::Write(const fs::path& outputFolder) const {
  std::error_code ec;
  // A folder that already exists is no error here.
  fs::create_directories(outputFolder, ec);
  if (ec) throw std::runtime_error("cannot create " + outputFolder.string() + ": " + ec.message());
  for (const BuiltKind& built : kinds_) {
    const std::string path = (outputFolder / built.schema->outputFile).string();
    if (!built.list->SaveToFile(path, /*compress=*/true, /*password=*/"", /*rememberName=*/false, /*version=*/0)) {
      // The first failure ends the run; files saved before it stay in the folder.
      throw std::runtime_error("cannot write " + path);
    }
  }
}

// The builder keeps ownership of the list; the caller must not delete it.
const TUniversalList* CatalogueBuilder::List(const std::string& kind) const {
  for (const BuiltKind& built : kinds_) {
    if (built.schema->kind == kind) return built.list.get();
  }
  return nullptr;
}

}  // namespace productdata
