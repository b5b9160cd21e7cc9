#pragma once
// What the builder knows of each source table: the columns a row must carry
// (the product database's columns of the kind, plus the fields that only the
// product data files hold), how each column is checked and into which field
// it goes, and which product data file the rows become.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/UniList.h"

namespace productdata {

enum class ValueKind {
  Text,
  LongInt,
  Double,
  Boolean,      // 0 or 1
  Enum,         // an integer of an enumeration, written with its low seven bits
  Systems,      // comma text of mounting systems 0 to 2, stored in ascending order
  Regions,      // comma text of region numbers 0 to 6
  Guid,         // braced GUID, stored in upper case
  IntegerText,  // a positive integer kept as text (the module's row key)
  Postcode,     // a German postcode: five digits
  ObjectName,   // a text that becomes the item's name (the town of the Austrian list)
};

struct ColumnSpec {
  std::string name;
  int32_t id = 0;
  ValueKind kind = ValueKind::Text;
  bool required = false;  // a text that must not be empty
  double minimum = std::numeric_limits<double>::lowest();
  double maximum = std::numeric_limits<double>::max();
  std::vector<std::string> allowed;   // a text that must be one of these
  std::vector<std::string> itemNoOf;  // a text that is empty or the ItemNo of an article of these kinds
  std::string keyOf;                  // an integer that is the row key of an item of this kind
  bool zeroKeyAllowed = false;        // ... or 0 (fits every profile)
};

// Cross-field rules of a kind beyond the checks of single columns.
enum class RowRule {
  None,
  FrameRanges,     // module clamps: Min <= Max for both frame ranges
  LengthRange,     // telescope rails: MinLengthMM <= MaxLengthMM
  SuctionLengths,  // suction protections: LaengeMinInMM <= LaengeMaxInMM
};

struct KindSchema {
  std::string kind;        // the source's base name, also used in references
  std::string sourceFile;  // relative to the data folder
  std::string outputFile;  // the product data file
  int32_t itemKey = 0;
  std::unique_ptr<TUniversalList> (*makeList)() = nullptr;
  TUniversalObject* (*newItem)(TUniversalList&) = nullptr;
  bool isArticle = true;  // carries ItemNo, TypeOfArticle, BaseArticle, pieces
  bool hasRowKey = true;  // the first column is a unique row key
  std::vector<ColumnSpec> columns;  // the first is the row key
  RowRule rule = RowRule::None;
};

// Every source table, in the order the builder reads them.
const std::vector<KindSchema>& AllKindSchemas();

}  // namespace productdata
