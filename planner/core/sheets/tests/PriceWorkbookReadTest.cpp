// Reading price workbooks built by hand: the cell kinds a workbook may hold,
// the end of the list, and the broken files a user may pick.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "planner/core/sheets/PriceWorkbook.h"
#include "planner/core/sheets/XlsxReader.h"
#include "planner/core/sheets/tests/SheetTestSupport.h"

namespace planner::sheets {
namespace {

using sheettest::MakeWorkbook;
using sheettest::MakeZip;
using ::testing::HasSubstr;

// Runs workbooks built in memory through the reader and the price step and checks the rows or the
// error text that comes out. Most tests go through Read, which joins ReadFirstSheet with its
// default limits to ReadPriceRows; Failure wraps Read and turns an EWorkbookError into its
// message. Tests of the reader's own duties, such as limits, cut files and cell names, call it
// directly. MakeWorkbook puts a decoy text into B3 of a second sheet, so picking the wrong sheet
// would show up in the results.
std::vector<PriceRow> Read(const std::vector<uint8_t>& bytes) { return ReadPriceRows(ReadFirstSheet(bytes)); }

// Catches EWorkbookError and nothing else, so any other exception escapes and fails the test. The
// fallback text contains none of the expected substrings, so a file that is read without an error
// fails with a readable message.
std::string Failure(const std::vector<uint8_t>& bytes) {
  try {
    Read(bytes);
  } catch (const EWorkbookError& e) {
    return e.what();
  }
  return "(no error)";
}

// Compares the price exactly. That holds because the prices used here, such as 12.5 and 7.25, have
// exact binary values.
MATCHER_P2(IsPrice, nr, price, "") { return arg.artikelNr == nr && arg.price == price; }

// Shared strings are addressed by position from 0: index 2 joins its two runs to "PX-100" and
// leaves out the phonetic "x", index 4 is the text price "7,25", which must become 7.25. The row
// without a number follows row 5 and so is row 6; its four cells without references count as A to
// D, which puts "PX-100" in B and 99 in D.
TEST(PriceWorkbookRead, CellKindsAndListEnd) {
  // Shared strings (plain and rich text), inline strings, numbers, an
  // article number stored as a number, an empty price, a text price, rows and
  // cells without a reference and a prefixed element name; row 8 has an
  // empty B, so row 9 is never read.
  const std::string shared =
      "<si><t>Titel</t></si><si><t>SKU</t></si><si><r><t>PX-</t></r><r><t>100</t></r><rPh><t>x</t></rPh></si>"
      "<si><t>Schiene</t></si><si><t>7,25</t></si>";
  const std::string data =
      R"(<row r="1"><c r="C1" t="s"><v>0</v></c></row>)"
      R"(<row r="2"><c r="B2" t="s"><v>1</v></c></row>)"
      R"(<row r="3"><c r="B3" t="s"><v>2</v></c><c r="C3" t="s"><v>3</v></c><c r="D3"><v>12.5</v></c></row>)"
      R"(<row r="4"><c r="B4" t="inlineStr"><is><t>PX-200</t></is></c><c r="D4" s="1"/></row>)"
      R"(<row r="5"><c r="B5"><v>4711</v></c><c r="D5" t="s"><v>4</v></c></row>)"
      R"(<row><c/><c t="inlineStr"><is><t>PX-100</t></is></c><c/><c><v>99</v></c></row>)"
      R"(<x:row r="7" xmlns:x="urn:x"><x:c r="B7" t="str"><x:v>PX-300</x:v></x:c><x:c r="D7"><x:v>1E3</x:v></x:c></x:row>)"
      R"(<row r="8"><c r="C8" t="inlineStr"><is><t>ohne Nummer</t></is></c></row>)"
      R"(<row r="9"><c r="B9" t="inlineStr"><is><t>PX-900</t></is></c></row>)";
  // The relations list the second sheet first and give the first sheet's target as an absolute
  // path. The name "Preise" therefore shows that the order of the workbook part decides, not the
  // order of the relations.
  const XlsxSheet sheet = ReadFirstSheet(MakeWorkbook(data, shared));
  EXPECT_EQ(sheet.name, "Preise");
  // Must be an ASSERT, since the next line dereferences the pointer.
  ASSERT_NE(sheet.At(1, 3), nullptr);
  EXPECT_EQ(sheet.At(1, 3)->text, "Titel");
  EXPECT_EQ(sheet.At(4, 4), nullptr) << "a styled cell without a value is empty";

  // Rows come back in sheet order and duplicates are kept: PX-100 appears with 12.5 from row 3 and
  // again with 99 from row 6. The empty price in row 4 counts as 0.
  EXPECT_THAT(ReadPriceRows(sheet), ::testing::ElementsAre(IsPrice("PX-100", 12.5), IsPrice("PX-200", 0.0),
                                                           IsPrice("4711", 7.25), IsPrice("PX-100", 99.0),
                                                           IsPrice("PX-300", 1000.0)));
}

// Three ways to have no first article: row 3 is missing, B3 is present but holds an empty text,
// and the sheet has no rows at all. The heading in B2 must not be taken for an article, because
// the list starts in row 3.
TEST(PriceWorkbookRead, EmptyB3ReadsNothing) {
  EXPECT_TRUE(Read(MakeWorkbook(R"(<row r="2"><c r="B2" t="inlineStr"><is><t>SKU</t></is></c></row>)")).empty());
  EXPECT_TRUE(Read(MakeWorkbook(R"(<row r="3"><c r="B3" t="inlineStr"><is><t></t></is></c></row>)")).empty());
  EXPECT_TRUE(Read(MakeWorkbook("")).empty());
}

TEST(PriceWorkbookRead, BadPriceNamesRowAndCell) {
  struct Case {
    const char* d;
    const char* shown;
  };
  // Neither a word, nor an error cell, nor a number with a unit behind it may pass as a price; "12
  // EUR" must not be read as 12. Rows 3 and 4 have no price cell, which is allowed, so the message
  // has to name row 5.
  for (const Case& c : {Case{R"(<c r="D5" t="inlineStr"><is><t>zwölf</t></is></c>)", "zwölf"},
                        Case{R"(<c r="D5" t="e"><v>#DIV/0!</v></c>)", "#DIV/0!"},
                        Case{R"(<c r="D5" t="inlineStr"><is><t>12 EUR</t></is></c>)", "12 EUR"}}) {
    const std::string data = std::string(R"(<row r="3"><c r="B3" t="inlineStr"><is><t>A</t></is></c></row>)") +
                             R"(<row r="4"><c r="B4" t="inlineStr"><is><t>B</t></is></c></row>)" +
                             R"(<row r="5"><c r="B5" t="inlineStr"><is><t>C</t></is></c>)" + c.d + "</row>";
    const std::string message = Failure(MakeWorkbook(data));
    EXPECT_THAT(message, HasSubstr("Zeile 5, Zelle D5")) << c.d;
    EXPECT_THAT(message, HasSubstr(c.shown)) << c.d;
  }
}

TEST(PriceWorkbookRead, BrokenFilesGiveClearErrors) {
  const std::vector<uint8_t> good = MakeWorkbook(R"(<row r="3"><c r="B3" t="inlineStr"><is><t>A</t></is></c></row>)");
  std::vector<uint8_t> corrupt = good;
  // A zip container keeps its directory at the end, so half a file has lost it and can't be opened
  // as a container.
  corrupt.resize(corrupt.size() / 2);
  std::vector<uint8_t> xls = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0, 0, 0};
  const std::string noSheets =
      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)";

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  // The cases go from the container inwards: zip, workbook part, sheet list, sheet part, XML, then
  // single cells. Two of them sit one step past the limits: XFE is column 16385 where XFD, 16384,
  // is the last, and row 1048577 follows the last row 1048576. The shared string case uses index 7
  // against an empty table.
  const Case cases[] = {
      {"text file", {'P', 'r', 'e', 'i', 's', 'e'}, "keine Excel-Arbeitsmappe"},
      {"cut zip", corrupt, "keine Excel-Arbeitsmappe"},
      {"old .xls", xls, "alten Excel-Format (.xls)"},
      {"no workbook part", MakeZip({{"xl/worksheets/sheet1.xml", "<worksheet/>"}}), "\"xl/workbook.xml\" fehlt"},
      {"no sheet", MakeZip({{"xl/workbook.xml", noSheets}}), "kein Tabellenblatt"},
      {"sheet part missing",
       MakeZip({{"xl/workbook.xml", sheettest::kWorkbook}, {"xl/_rels/workbook.xml.rels", sheettest::kWorkbookRels}}),
       "\"xl/worksheets/sheet1.xml\" fehlt"},
      {"sheet not XML", MakeZip({{"xl/workbook.xml", sheettest::kWorkbook},
                                 {"xl/_rels/workbook.xml.rels", sheettest::kWorkbookRels},
                                 {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>"}}),
       "kein gültiges XML"},
      {"shared string out of range", MakeWorkbook(R"(<row r="3"><c r="B3" t="s"><v>7</v></c></row>)"),
       "Zelle B3 verweist auf einen fehlenden gemeinsamen Text"},
      {"reference outside the sheet", MakeWorkbook(R"(<row r="3"><c r="XFE3"><v>1</v></c></row>)"), "Zellbezug \"XFE3\""},
      {"row outside the sheet", MakeWorkbook(R"(<row r="1048577"><c><v>1</v></c></row>)"), "Zeilennummer"},
      {"number cell with text", MakeWorkbook(R"(<row r="3"><c r="D3"><v>abc</v></c></row>)"), "Zelle D3"},
  };
  for (const Case& c : cases) EXPECT_THAT(Failure(c.bytes), HasSubstr(c.says)) << c.name;
}

TEST(PriceWorkbookRead, BoundsWhatItInflates) {
  // A part that inflates beyond the limit is refused before it is kept.
  const std::string big(4 << 20, ' ');
  const std::vector<uint8_t> bomb = MakeZip({{"xl/workbook.xml", "<workbook>" + big + "</workbook>"}});
  // Shows that the 4 MiB of spaces shrink to under 64 KiB. The limit on the file size can't be
  // what refuses this archive, only the limit on the inflated part.
  ASSERT_LT(bomb.size(), size_t{64} << 10);
  XlsxLimits limits;
  limits.maxPartBytes = 1 << 20;
  try {
    ReadFirstSheet(bomb, limits);
    FAIL() << "read";
  } catch (const EWorkbookError& e) {
    EXPECT_THAT(e.what(), HasSubstr("zu groß"));
  }
  // Back to the defaults first, so that only the cell limit can cause the next error: three cells
  // against two allowed.
  limits = {};
  limits.maxCells = 2;
  EXPECT_THROW(ReadFirstSheet(MakeWorkbook(R"(<row r="3"><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>)"), limits),
               EWorkbookError);
}

TEST(PriceWorkbookRead, EveryCutOfAWorkbookEndsCleanly) {
  const std::vector<uint8_t> good = MakeWorkbook(
      R"(<row r="3"><c r="B3" t="s"><v>0</v></c><c r="D3"><v>2.5</v></c></row>)", "<si><t>PX-1</t></si>");
  // Tries each length from the empty file to one byte short. EXPECT_THROW also fails on a
  // different exception type, so an error from a library or a container class would not pass.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    const std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(ReadFirstSheet(part), EWorkbookError) << cut;
  }
  // The counter-check: the uncut file is readable, so the errors above come from the cutting.
  EXPECT_EQ(Read(good).size(), 1u);
}

TEST(PriceWorkbookRead, CellNames) {
  struct Case {
    uint32_t row, column;
    const char* name;
  };
  // The values sit where the letters change length: 26 is the last single letter, 27 starts the
  // pairs with AA (1 × 26 + 1), and 16384 is the last column, XFD. There is no letter for zero,
  // which is why Z must not turn into a two-letter name.
  for (const Case& c : {Case{3, 2, "B3"}, Case{1, 26, "Z1"}, Case{10, 27, "AA10"}, Case{1048576, 16384, "XFD1048576"}}) {
    EXPECT_EQ(CellName(c.row, c.column), c.name);
  }
}

}  // namespace
}  // namespace planner::sheets
