// The text sources' table format.

#include "data/builder/CsvTable.h"

#include <gtest/gtest.h>

namespace productdata {
namespace {

TEST(CsvTableTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  const CsvTable table = ParseCsv("# Kommentar\n\nA;B;C\n1;zwei;3\n  # eingerückt\n4;;6\r\n", "t.csv");
  EXPECT_EQ(table.columns, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].line, 4);
  EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"1", "zwei", "3"}));
  EXPECT_EQ(table.rows[1].line, 6);
  EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"4", "", "6"}));
  EXPECT_EQ(table.ColumnIndex("C"), 2);
  EXPECT_EQ(table.ColumnIndex("D"), -1);
}

TEST(CsvTableTest, QuotedFieldsHoldSeparatorsAndQuotes) {
  // Inside quotes a semicolon is plain text and a doubled quote stands for one quote; a pair of
  // quotes with nothing between gives an empty field.
  const CsvTable table = ParseCsv("A;B\n\"x;y\";\"sagt \"\"ja\"\"\"\n\"\";ä\n", "t.csv");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"x;y", "sagt \"ja\""}));
  EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"", "ä"}));
}

TEST(CsvTableTest, MalformedTablesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each text has a single fault. Only the last message lacks a line number, since a table without
  // a header has no line to point at.
  const std::vector<Case> cases{
      {"A;B\n1;2;3\n", "t.csv:2: the row has 3 fields, the header 2"},
      {"A;B\n1\n", "t.csv:2: the row has 1 fields, the header 2"},
      {"A;B\n\"offen;2\n", "t.csv:2: unterminated quoted field"},
      {"A;B\n\"a\"b;2\n", "t.csv:2: text after a closing quote"},
      {"A;B\na\"b;2\n", "t.csv:2: quote inside an unquoted field"},
      {"A;A\n", "t.csv:1: column A appears twice"},
      {"A;;B\n", "t.csv:1: empty column name in the header"},
      {"# nur Kommentar\n", "t.csv: no header line"},
  };
  for (const Case& c : cases) {
    try {
      ParseCsv(c.text, "t.csv");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ESourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace productdata
