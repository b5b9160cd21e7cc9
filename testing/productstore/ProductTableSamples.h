#pragma once
// Sample rows for every product table, written into a list the way a client
// fills it, and the check of what a get reads back: every column's field holds
// the value written (texts with apostrophes, semicolons, quotes and line
// breaks, exact doubles, the extremes of 32-bit integers, enumerations, flags,
// comma texts and GUIDs), and the keys are 1 to n in list order. The same
// samples serve the tests in-process, online and against MariaDB.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/Variant.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBModulList.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/database/ProductTables.h"

namespace producttest {

using productstore::ColumnDef;
using productstore::FieldConversion;
using productstore::KeyField;
using productstore::SqlType;
using productstore::TableDef;

inline constexpr int kSampleRows = 7;
inline constexpr const char* kNullGuid = "{00000000-0000-0000-0000-000000000000}";

inline const std::vector<std::string>& SampleTexts() {
  static const std::vector<std::string> texts = {
      "Schiene 40'er; DROP TABLE Rail; --", "O'Brien's Haken", "a;b;;c", "",
      "Süd \"Zoll\" ≥ 5 – Größe", "Zeile 1\nZeile 2\ttab", "%_\\ \\' ?"};
  return texts;
}

// Postcodes hold five characters at most.
inline const std::vector<std::string>& SamplePostcodes() {
  static const std::vector<std::string> codes = {"01067", "8'1;x", "", "99999", "Ö;'", "7", "12345"};
  return codes;
}

inline const std::vector<double>& SampleDoubles() {
  static const std::vector<double> values = {0.1 + 0.2, 1.0 / 3.0, -1e-300, 6.5, 123456789.123456789, 7.5, -1e300};
  return values;
}

inline const std::vector<int32_t>& SampleIntegers() {
  static const std::vector<int32_t> values = {0, -7, 2147483647, -2147483647 - 1, 42, 1, 100000};
  return values;
}

inline const std::vector<int32_t>& SampleEnums() {
  static const std::vector<int32_t> values = {0, 1, 127, 44, 5, 64, 2};
  return values;
}

inline const std::vector<std::string>& SampleSystems() {
  static const std::vector<std::string> values = {"0,2", "1", "", "0,1,2", "2", "0", "1,2"};
  return values;
}

// Row 0 carries no region field at all.
inline const std::vector<std::string>& SampleRegions() {
  static const std::vector<std::string> values = {"", "0,3,6", "", "2", "0,1,2,3,4,5,6", "1,5", "6"};
  return values;
}

// Row 0 in small letters, row 2 without GUID text.
inline const std::vector<std::string>& SampleGuids() {
  static const std::vector<std::string> values = {
      "{8b0c2f5e-1a2b-4c3d-9e8f-0123456789ab}", "{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}", "",
      "{00000000-0000-0000-0000-000000000001}", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
      "{6B43F01D-9229-4421-A455-92E784A95DAC}", "{12345678-9ABC-DEF0-1234-56789ABCDEF0}"};
  return values;
}

inline std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Values are spread over the rows with an offset per column, so that columns
// of one kind do not all hold the same value in a row.
inline size_t Pick(int row, size_t column, size_t count) { return (static_cast<size_t>(row) + column) % count; }

inline void WriteSample(const ColumnDef& column, size_t columnIndex, int row, TUniversalObject* item) {
  const int32_t id = column.field;
  switch (column.conversion) {
    case FieldConversion::Text:
      if (column.type == SqlType::Char5) {
        article::WriteText(item, id, SamplePostcodes()[Pick(row, 0, SamplePostcodes().size())]);
      } else {
        article::WriteText(item, id, SampleTexts()[Pick(row, columnIndex, SampleTexts().size())]);
      }
      return;
    case FieldConversion::LongInt:
      article::WriteLongInt(item, id, SampleIntegers()[Pick(row, columnIndex, SampleIntegers().size())]);
      return;
    case FieldConversion::Enum7:
      article::WriteLongInt(item, id, SampleEnums()[Pick(row, columnIndex, SampleEnums().size())]);
      return;
    case FieldConversion::Double:
      article::WriteDouble(item, id, SampleDoubles()[Pick(row, columnIndex, SampleDoubles().size())]);
      return;
    case FieldConversion::Boolean:
    case FieldConversion::BooleanWords:
    case FieldConversion::BooleanMinus1:
    case FieldConversion::BooleanNumber:
      article::WriteBoolean(item, id, (row + static_cast<int>(columnIndex)) % 2 == 0);
      return;
    case FieldConversion::Systems:
      article::WriteText(item, id, SampleSystems()[Pick(row, 0, SampleSystems().size())]);
      return;
    case FieldConversion::Regions:
      if (row != 0) article::WriteText(item, id, SampleRegions()[static_cast<size_t>(row) % SampleRegions().size()]);
      return;
    case FieldConversion::Guid:
      article::WriteText(item, id, SampleGuids()[static_cast<size_t>(row) % SampleGuids().size()]);
      return;
  }
}

// A list of the table's kind with kSampleRows items. The items carry row keys
// of their own, which a set does not keep.
inline std::unique_ptr<TUniversalList> SampleList(const TableDef& table, int rows = kSampleRows) {
  std::unique_ptr<TUniversalList> list = table.makeList();
  for (int row = 0; row < rows; ++row) {
    TUniversalObject* item =
        table.newItem ? table.newItem(*list) : article::NewItem(*list, 0, (table.name + "Item").c_str());
    // A module comes with a fresh GUID; a module without one is written too.
    if (table.keyField == KeyField::ModuleIdText) {
      article::WriteText(item, TModulListe::IdModuleID, "77");
    } else if (table.keyField == KeyField::PostcodeId) {
      article::WriteLongInt(item, TPLZList::IdPLZID, 5000 + row);
    } else {
      article::WriteLongInt(item, ArticleId::RowKey, 1000 + row);
    }
    for (size_t c = 0; c < table.columns.size(); ++c) WriteSample(table.columns[c], c, row, item);
  }
  return list;
}

// What a get reads back of the samples in row `row`.
inline void ExpectSampleRow(const TableDef& table, const TUniversalObject* item, int row) {
  SCOPED_TRACE(table.name + " row " + std::to_string(row + 1));
  switch (table.keyField) {
    case KeyField::RowKey: EXPECT_EQ(row + 1, article::ReadLongInt(item, ArticleId::RowKey)); break;
    case KeyField::PostcodeId: EXPECT_EQ(row + 1, article::ReadLongInt(item, TPLZList::IdPLZID)); break;
    case KeyField::ModuleIdText: EXPECT_EQ(std::to_string(row + 1), article::ReadText(item, TModulListe::IdModuleID)); break;
  }
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const ColumnDef& column = table.columns[c];
    SCOPED_TRACE("column " + column.name);
    const int32_t id = column.field;
    switch (column.conversion) {
      case FieldConversion::Text:
        if (column.type == SqlType::Char5) {
          EXPECT_EQ(SamplePostcodes()[Pick(row, 0, SamplePostcodes().size())], article::ReadText(item, id));
        } else {
          EXPECT_EQ(SampleTexts()[Pick(row, c, SampleTexts().size())], article::ReadText(item, id));
        }
        break;
      case FieldConversion::LongInt:
        EXPECT_EQ(SampleIntegers()[Pick(row, c, SampleIntegers().size())], article::ReadLongInt(item, id));
        break;
      case FieldConversion::Enum7:
        EXPECT_EQ(SampleEnums()[Pick(row, c, SampleEnums().size())], article::ReadLongInt(item, id));
        break;
      case FieldConversion::Double:
        // Exactly: no digit may be rounded away.
        EXPECT_EQ(SampleDoubles()[Pick(row, c, SampleDoubles().size())], article::ReadDouble(item, id));
        break;
      case FieldConversion::Boolean:
      case FieldConversion::BooleanWords:
      case FieldConversion::BooleanMinus1:
      case FieldConversion::BooleanNumber:
        EXPECT_EQ((row + static_cast<int>(c)) % 2 == 0, article::ReadBoolean(item, id));
        break;
      case FieldConversion::Systems:
        EXPECT_EQ(SampleSystems()[Pick(row, 0, SampleSystems().size())], article::ReadText(item, id));
        break;
      case FieldConversion::Regions:
        EXPECT_EQ(row == 0 ? "0,1,2,3,4,5,6" : SampleRegions()[static_cast<size_t>(row) % SampleRegions().size()],
                  article::ReadText(item, id));
        break;
      case FieldConversion::Guid: {
        const std::string written = SampleGuids()[static_cast<size_t>(row) % SampleGuids().size()];
        EXPECT_EQ(written.empty() ? std::string(kNullGuid) : UpperAscii(written), article::ReadText(item, id));
        break;
      }
    }
  }
}

inline void ExpectSampleRows(const TableDef& table, const TUniversalList& list, int rows = kSampleRows) {
  ASSERT_EQ(rows, list.Count()) << table.name;
  for (int row = 0; row < rows; ++row) {
    const TUniversalObject* item = list.At(row);
    EXPECT_EQ(table.itemKey, item->Key) << table.name;
    EXPECT_EQ(table.itemName, item->Name) << table.name;
    ExpectSampleRow(table, item, row);
  }
}

// The list a get answered, read back from its Variant.
inline std::unique_ptr<TUniversalList> ListOf(const TableDef& table, const platform::Variant& value) {
  std::unique_ptr<TUniversalList> list = table.makeList();
  EXPECT_TRUE(value.IsBytes()) << table.getName << " answered no list";
  if (value.IsBytes()) {
    EXPECT_EQ(kLoadOk, list->LoadFromVariant(value, ""));
  }
  return list;
}

inline platform::Variant VariantOf(TUniversalList& list) { return list.SaveToVariant(true, "", 0); }

}  // namespace producttest
