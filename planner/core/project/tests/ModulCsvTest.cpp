// The module catalogue's CSV file: the written line worked out by hand, the
// formula guard, reading with the comma-text rules, and the whole-file check
// that refuses a short line with its number before anything is taken.

#include <gtest/gtest.h>

#include "planner/core/project/ModulCsv.h"
#include "platform/CodePage.h"

namespace {

using planner::ModulCsvRecord;
using planner::ReadModulCsv;
using planner::WriteModulCsv;

// Pins the CSV format in both directions: records go through WriteModulCsv to a string and through
// ReadModulCsv back to records, without a file on disk. Sample is the common record, which tests
// copy and change in single fields. Writer and reader must be given the same decimal separator,
// since it decides whether 32.5 is stored as 32,5 or 32.5. A result carries either records or an
// error with its line number, so tests check Ok before they look at records.
ModulCsvRecord Sample() {
  ModulCsvRecord r;
  r.hersteller = "Sonnwerk";
  // Contains quotes and a comma on purpose: the quotes have to be doubled in the file, and the
  // comma must not end the field.
  r.modell = "SW \"Plus\", 320";
  r.length = 1650;
  r.width = 990;
  r.height = 32.5;
  r.power = 320;
  r.weight = 18.6;
  r.maxPressure = 5.4;
  r.shortSide = true;
  r.framed = false;
  r.klemmenAbstandKurz = 0;
  r.klemmenAbstandLang = 350;
  r.klemmDeltaKurz = 0.25;
  r.klemmDeltaLang = 100;
  r.horizontal = true;
  r.vertical = false;
  r.firstSolar = false;
  r.userModule = true;
  return r;
}

TEST(ModulCsvTest, WritesEighteenQuotedFieldsWithTheLocaleSeparatorAndGermanFlags) {
  // The fields follow the order of Sample's assignments. Numbers are quoted too, since the decimal
  // comma in 32,5 would otherwise split the field; whole values such as 1650 get no decimals.
  const std::string expected =
      "\"Sonnwerk\",\"SW \"\"Plus\"\", 320\",\"1650\",\"990\",\"32,5\",\"320\",\"18,6\",\"5,4\",\"Ja\",\"Nein\","
      "\"0\",\"350\",\"0,25\",\"100\",\"Ja\",\"Nein\",\"Nein\",\"Ja\"\r\n";
  EXPECT_EQ(WriteModulCsv({Sample()}, ','), expected);

  std::string english = expected;
  // Only the four fractional numbers change. The commas between fields and the one in the model
  // name stay, so a plain replacement of every comma would give a wrong expectation.
  for (const char* from : {"32,5", "18,6", "5,4", "0,25"}) {
    std::string to = from;
    to[to.find(',')] = '.';
    english.replace(english.find(from), to.size(), to);
  }
  EXPECT_EQ(WriteModulCsv({Sample()}, '.'), english);
  // No records give an empty text, so there is no header line.
  EXPECT_EQ(WriteModulCsv({}, ','), "");
}

TEST(ModulCsvTest, ReadsBackWhatItWroteUnderBothSeparators) {
  ModulCsvRecord second = Sample();
  second.hersteller = "Lichtbau GmbH";
  // An empty field must survive as a field; if it were dropped, all later values would move up by
  // one.
  second.modell = "";
  second.vertical = true;
  second.userModule = false;
  for (const char separator : {',', '.'}) {
    const planner::ModulCsvResult result = ReadModulCsv(WriteModulCsv({Sample(), second}, separator), separator);
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.records.size(), 2u);
    // Compares whole records, so fractions such as 18.6 must come back as exactly the same double.
    EXPECT_EQ(result.records[0], Sample());
    EXPECT_EQ(result.records[1], second);
  }
}

TEST(ModulCsvTest, TextsThatLookLikeFormulasAreWrittenAsTextAndReadBackUnchanged) {
  // Covers the four leading characters =, +, - and @. The first text also contains quotes, so the
  // apostrophe and the doubling of quotes have to work together.
  for (const char* text : {"=HYPERLINK(\"http://x\")", "+1+2", "-2+3+cmd|' /C calc'!A0", "@SUM(A1)"}) {
    ModulCsvRecord r = Sample();
    r.hersteller = text;
    r.modell = text;
    const std::string line = WriteModulCsv({r}, ',');
    // A search with rfind at position 0 is a test for the beginning: the apostrophe must stand
    // inside the opening quote, as part of the field.
    EXPECT_EQ(line.rfind("\"'", 0), 0u) << "the first field starts with an apostrophe: " << line;
    const planner::ModulCsvResult back = ReadModulCsv(line, ',');
    ASSERT_TRUE(back.Ok());
    // The reader takes the added apostrophe off again, so a round trip leaves the user's text as
    // it was.
    EXPECT_EQ(back.records[0].hersteller, text);
    EXPECT_EQ(back.records[0].modell, text);
  }
  // An apostrophe before anything else is the user's own and stays.
  ModulCsvRecord r = Sample();
  r.hersteller = "'Quote";
  EXPECT_EQ(ReadModulCsv(WriteModulCsv({r}, ','), ',').records[0].hersteller, "'Quote");
}

TEST(ModulCsvTest, CommaTextRulesFlagsAndNumbers) {
  // Unquoted fields end at blanks too; flags accept four words; a field that
  // is no number reads as 0.
  const std::string line =
      "Sonnwerk SW-1 1650 990,\"32,5\" abc 18,\"5,4\",True,Wahr,0,0,0,0,1,ja,Ja,Nein extra";
  // The line has nineteen fields, and the surplus last one is ignored; only too few fields refuse
  // a line. The quoted 32,5 counts as one field although it contains the separator.
  const planner::ModulCsvResult result = ReadModulCsv(line, ',');
  ASSERT_TRUE(result.Ok()) << result.error;
  const ModulCsvRecord& r = result.records.at(0);
  EXPECT_EQ(r.hersteller, "Sonnwerk");
  EXPECT_EQ(r.modell, "SW-1");
  EXPECT_EQ(r.length, 1650);
  EXPECT_EQ(r.width, 990);
  EXPECT_EQ(r.height, 32.5);
  EXPECT_EQ(r.power, 0) << "abc";
  EXPECT_EQ(r.weight, 18);
  EXPECT_EQ(r.maxPressure, 5.4);
  // True, Wahr, 1 and Ja count as yes; the other flag texts here, Nein and the lower-case ja,
  // count as no.
  EXPECT_TRUE(r.shortSide);
  EXPECT_TRUE(r.framed);
  EXPECT_TRUE(r.horizontal) << "1";
  EXPECT_FALSE(r.vertical) << "letter case counts: ja";
  EXPECT_TRUE(r.firstSolar);
  EXPECT_FALSE(r.userModule);
}

TEST(ModulCsvTest, AShortLineRefusesTheWholeFileWithItsNumber) {
  const std::string good = WriteModulCsv({Sample()}, ',');
  const std::string text = good + "\r\n" + good + "\"nur\",\"drei\",\"Felder\"\r\n" + good;
  const planner::ModulCsvResult result = ReadModulCsv(text, ',');
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.errorLine, 4) << "the empty line counts";
  EXPECT_TRUE(result.records.empty());
  const std::string message = planner::ModulCsvErrorMessage("/tmp/m.csv", result);
  EXPECT_NE(message.find("Zeile 4"), std::string::npos) << message;
  EXPECT_NE(message.find(">/tmp/m.csv<"), std::string::npos) << message;
}

TEST(ModulCsvTest, ByteOrderMarksAndLineEnds) {
  const std::string line = WriteModulCsv({Sample()}, ',');
  // Cuts off the two characters of CRLF and puts a bare LF in their place.
  const std::string lf = line.substr(0, line.size() - 2) + "\n";
  std::u16string wide = platform::Utf8ToUtf16(line + line);
  std::string utf16le("\xFF\xFE", 2);
  std::string utf16be("\xFE\xFF", 2);
  // Each unit is split into two bytes, low byte first for the FF FE mark and high byte first for
  // FE FF.
  for (const char16_t unit : wide) {
    utf16le.push_back(static_cast<char>(unit & 0xFF));
    utf16le.push_back(static_cast<char>(unit >> 8));
    utf16be.push_back(static_cast<char>(unit >> 8));
    utf16be.push_back(static_cast<char>(unit & 0xFF));
  }
  // The last text has no line end after its second record, which must still be counted.
  for (const std::string& text : {"\xEF\xBB\xBF" + line + line, utf16le, utf16be, lf + lf, lf + line.substr(0, line.size() - 2)}) {
    const planner::ModulCsvResult result = ReadModulCsv(text, ',');
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[1], Sample());
  }
  ModulCsvRecord umlaut = Sample();
  // These letters have different bytes in UTF-8 and UTF-16, so the test fails if the reader merely
  // drops every second byte.
  umlaut.hersteller = "Süd-Solar Ærø";
  std::u16string umlautWide = platform::Utf8ToUtf16(WriteModulCsv({umlaut}, ','));
  std::string bytes("\xFF\xFE", 2);
  for (const char16_t unit : umlautWide) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  EXPECT_EQ(ReadModulCsv(bytes, ',').records.at(0).hersteller, "Süd-Solar Ærø");
}

TEST(ModulCsvTest, EveryCutOfAFileIsReadOrRefusedWithoutHalfRecords) {
  const std::string text = WriteModulCsv({Sample(), Sample()}, ',');
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const planner::ModulCsvResult result = ReadModulCsv(std::string_view(text).substr(0, cut), ',');
    if (result.Ok()) {
      EXPECT_LE(result.records.size(), 2u);
    } else {
      EXPECT_TRUE(result.records.empty()) << cut;
      EXPECT_GE(result.errorLine, 1) << cut;
    }
  }
}

}  // namespace
