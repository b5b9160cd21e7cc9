// The table definitions and the statements made from them: columns and types
// as the tables give them, values only ever as parameter markers, exact reads
// on SQLite, and the boolean words.

#include "productstore/database/ProductTables.h"

#include <gtest/gtest.h>

#include "productstore/database/ProductTableIO.h"

namespace productstore {
namespace {

// Pins the order, key and column count of the table definitions. Adding, moving or widening a
// table means changing the list here too.
TEST(ProductTablesTest, EveryTableHasItsKeyAndItsNumberOfColumns) {
  struct Expected {
    const char* table;
    const char* key;
    // Brackets, for example, has 16 + 7 = 23 columns here and 24 in the database once BracketID is
    // counted.
    size_t columns;  // after the key
  };
  // Sixteen common article columns plus the kind's own.
  const Expected expected[] = {
      {"Brackets", "BracketID", 16 + 7},
      {"WoodScrew", "WoodScrewID", 16 + 10 + 1},  // and NutItemNo for the calculation engine's reader
      {"Hangerbolts", "HangerboltID", 16 + 19},
      {"LaminateClamp", "LaminateClampID", 16 + 13},
      {"LaminateEndClamp", "LaminateEndClampID", 16 + 12},
      {"ModuleClamp", "ModuleClampID", 16 + 15},
      {"ModuleEndClamp", "ModuleEndClampID", 16 + 12},
      {"Rail", "RailID", 16 + 18},
      {"RailFastener", "RailFastenerID", 16 + 10},
      {"RailSplice", "RailSpliceID", 16 + 13},
      {"Roofhook", "RoofhookID", 16 + 25},
      {"SlippingProtection", "SlippingProtectionID", 16 + 7},
      {"TelescopeRail", "TelescopeRailID", 16 + 14},
      {"BaseRail", "BaseRailID", 9},
      {"SlzWlz", "PlzID", 7},
      {"Pavrock", "PavrockID", 16 + 5},
      {"Module", "ModuleID", 18},
      {"QuarnBleche", "BlechID", 16 + 18},
      {"Nuts", "NutID", 16 + 5},
      {"Adapter", "AdapterID", 16 + 27},
      {"RailCap", "CapID", 16 + 7},
      {"Sogsicherungen", "SogsicherungID", 16 + 10},
  };
  // The sizes must agree before the loop, because one index walks both lists.
  ASSERT_EQ(std::size(expected), ProductTables().size());
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TableDef& table = ProductTables()[i];
    EXPECT_EQ(expected[i].table, table.name) << "in the order of the operation table";
    EXPECT_EQ(expected[i].key, table.keyColumn) << table.name;
    EXPECT_EQ(expected[i].columns, table.columns.size()) << table.name;
  }
  // Comparing addresses shows that the lookup returns a pointer into ProductTables() itself, not
  // to a copy. Rail stands at index 7 counted from zero, and "RAIL" finds it because case is
  // ignored.
  EXPECT_EQ(&ProductTables()[7], FindProductTable("RAIL"));
  // An unknown name gives a null pointer, so callers may dereference the result without a check
  // just for names known to exist.
  EXPECT_EQ(nullptr, FindProductTable("Gummis"));
}

TEST(ProductTablesTest, StatementsOfThePostcodeTableByHand) {
  const TableDef& table = *FindProductTable("SlzWlz");
  EXPECT_EQ(
      "CREATE TABLE `SlzWlz` (`PlzID` INTEGER NOT NULL AUTO_INCREMENT, `PLZ` CHAR(5), `Stadt` TEXT, `BL` TEXT, "
      "`Landkreis` TEXT, `WLZ` TEXT, `SLZ` TEXT, `Fussnote3` BOOLEAN, PRIMARY KEY (`PlzID`)) ENGINE=InnoDB "
      "DEFAULT CHARSET=utf8mb4",
      CreateTableSql(table, SqlDialect::MySql, "SlzWlz"));
  // SQLite does not enforce the length in CHAR(5), so the statement adds a CHECK that does. The
  // table name is an argument apart from the definition, which lets the same columns be created
  // under another name such as SlzWlz__new.
  EXPECT_EQ(
      "CREATE TABLE `SlzWlz__new` (`PlzID` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, `PLZ` CHAR(5) CHECK "
      "(length(`PLZ`) <= 5), `Stadt` TEXT, `BL` TEXT, `Landkreis` TEXT, `WLZ` TEXT, `SLZ` TEXT, `Fussnote3` "
      "INTEGER)",
      CreateTableSql(table, SqlDialect::Sqlite, "SlzWlz__new"));
  EXPECT_EQ("SELECT `PlzID`, `PLZ`, `Stadt`, `BL`, `Landkreis`, `WLZ`, `SLZ`, `Fussnote3` FROM `SlzWlz`",
            SelectSql(table, SqlDialect::Sqlite));
  // The key is left out so that the database numbers the rows itself: seven columns, seven
  // markers.
  EXPECT_EQ(
      "INSERT INTO `SlzWlz` (`PLZ`, `Stadt`, `BL`, `Landkreis`, `WLZ`, `SLZ`, `Fussnote3`) VALUES (?, ?, ?, ?, ?, "
      "?, ?)",
      InsertSql(table, "SlzWlz"));
}

TEST(ProductTablesTest, TheBaseRailTableReadsDoublesExactlyAndItsFlagAsTextOnSqlite) {
  const TableDef& table = *FindProductTable("BaseRail");
  // The flag here is TINYINT(1), unlike the BOOLEAN of the postcode table, and RailName is the one
  // column besides the key that refuses NULL.
  EXPECT_EQ(
      "CREATE TABLE `BaseRail` (`BaseRailID` INTEGER NOT NULL AUTO_INCREMENT, `RailName` TEXT NOT NULL, `StaticIz` "
      "DOUBLE, `StaticIy` DOUBLE, `StaticWz` DOUBLE, `StaticWy` DOUBLE, `ArtikelZugehoerigkeit` INTEGER, `IsActive` "
      "TINYINT(1), `Picture` TEXT, `AttachmentSystem` TEXT, PRIMARY KEY (`BaseRailID`)) ENGINE=InnoDB DEFAULT "
      "CHARSET=utf8mb4",
      CreateTableSql(table, SqlDialect::MySql, "BaseRail"));
  // quote() writes a double as text that reads back to the same value. For a NULL it returns the
  // word NULL as text, which nullif turns back into a real NULL. The AS clauses keep the plain
  // column names for readers that look columns up by name.
  EXPECT_EQ(
      "SELECT `BaseRailID`, `RailName`, nullif(quote(`StaticIz`), 'NULL') AS `StaticIz`, nullif(quote(`StaticIy`), "
      "'NULL') AS `StaticIy`, nullif(quote(`StaticWz`), 'NULL') AS `StaticWz`, nullif(quote(`StaticWy`), 'NULL') AS "
      "`StaticWy`, `ArtikelZugehoerigkeit`, CAST(`IsActive` AS TEXT) AS `IsActive`, `Picture`, `AttachmentSystem` "
      "FROM `BaseRail`",
      SelectSql(table, SqlDialect::Sqlite));
  // On MySQL the same columns are selected bare, without quote() or a cast.
  EXPECT_EQ(
      "SELECT `BaseRailID`, `RailName`, `StaticIz`, `StaticIy`, `StaticWz`, `StaticWy`, `ArtikelZugehoerigkeit`, "
      "`IsActive`, `Picture`, `AttachmentSystem` FROM `BaseRail`",
      SelectSql(table, SqlDialect::MySql));
}

TEST(ProductTablesTest, EveryStatementCarriesItsValuesAsMarkersOnly) {
  for (const TableDef& table : ProductTables()) {
    const std::string insert = InsertSql(table, table.name);
    size_t markers = 0;
    // Counts the question marks; BaseRail must give 9 and SlzWlz 7, one for each column after the
    // key.
    for (const char c : insert) markers += c == '?' ? 1 : 0;
    EXPECT_EQ(table.columns.size(), markers) << table.name;
    // A single quote would mean that a text literal had been written into the statement;
    // identifiers use backquotes.
    EXPECT_EQ(std::string::npos, insert.find('\'')) << insert;
  }
}

TEST(ProductTablesTest, BooleanWords) {
  struct Case {
    const char* text;
    // No value means that the text is not a boolean word, which is different from false.
    std::optional<bool> expected;
  };
  // Numbers count by value: "-0" and "0.0" are false, "-1", "2.5" and "1e3" are true. Surrounding
  // blanks, hexadecimal, abbreviations and the words ja, nein and yes give no value.
  const Case cases[] = {
      {"True", true},    {"true", true},    {"WAHR", true},    {"wahr", true},   {"False", false},
      {"FALSCH", false}, {"falsch", false}, {"0", false},      {"0.0", false},   {"-0", false},
      {"1", true},       {"-1", true},      {"2.5", true},     {"+3", true},     {"1e3", true},
      {"", std::nullopt}, {"ja", std::nullopt}, {"nein", std::nullopt}, {" True", std::nullopt},
      {"Wahr ", std::nullopt}, {"T", std::nullopt}, {"yes", std::nullopt}, {"0x1", std::nullopt},
  };
  // Comparing the optionals keeps the three outcomes apart, so false for "0" cannot pass for the
  // missing value of "ja".
  for (const Case& c : cases) EXPECT_EQ(c.expected, BooleanFromWord(c.text)) << "'" << c.text << "'";
}

}  // namespace
}  // namespace productstore
