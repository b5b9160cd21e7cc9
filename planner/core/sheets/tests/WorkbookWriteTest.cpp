// Writing the price template and the parts-list workbook: read back with our
// own reader, the XML parts looked at directly (fill colour, number formats,
// column widths), and LibreOffice's reading of the same files compared cell by
// cell.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "planner/core/sheets/PartsListWorkbook.h"
#include "planner/core/sheets/PriceWorkbook.h"
#include "planner/core/sheets/WorkbookFile.h"
#include "planner/core/sheets/XlsxReader.h"
#include "planner/core/sheets/tests/SheetTestSupport.h"

namespace planner::sheets {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A 1 x 1 PNG, white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE, 0x02, 0xFE, 0xDC,
    0xCC, 0x59, 0xE7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Writes workbooks from two fixtures, a price template and a parts list, into a temporary folder
// and checks them from several sides. Cell contents are read back through ReadFirstSheetFile; what
// that reader does not keep, such as styles, column widths and page setup, is searched for as text
// in the raw XML parts. When ROOFPLAN_SOFFICE_PATH is defined, LibreOffice also converts and
// prints the files. Expected rows, widths and sums are derived from the fixtures, so changing a
// fixture means changing the numbers in the tests.
PriceTemplate Template() {
  PriceTemplate t;
  t.title = "Preisliste Quarn";
  t.headerNr = "Artikelnummer";
  t.headerText = "Artikel-Beschreibung";
  t.headerPrice = "Brutto Preis";
  // The first description is the longest text and holds a comma and an umlaut, which tests the CSV
  // quoting and shows that widths count characters: it has 49 characters but 50 bytes in UTF-8.
  // The second article number consists of digits only and must still come back as "4711".
  t.articles = {{"PX-100", "Dachhaken Edelstahl, verstellbar für Biberschwanz"}, {"4711", "Schiene 40 × 40"}};
  return t;
}

// The figures fit together: 10 + 2 pieces at 12.5 give 150, 4 - 1 pieces at 30 give 90, the
// subtotal is 240, and 5 percent off leaves 228. Without prices the subtotal and discount rows are
// left out, so the total moves from sheet row 12 to row 10.
PartsListWorkbook PartsList(bool prices) {
  PartsListWorkbook book;
  book.withPrices = prices;
  book.headers = prices ? std::vector<std::string>{"Artikel-Nr", "Artikel-Beschreibung", "Einzelpreis", "Gewicht",
                                                   "Anzahl", "zusätzliche Artikel", "Artikelsumme", "Preis"}
                        : std::vector<std::string>{"Artikel-Nr", "Artikel-Beschreibung", "Gewicht", "Anzahl",
                                                   "zusätzliche Artikel", "Artikelsumme"};
  book.logoPng = kPng;
  using K = PartsListRow::Kind;
  book.rows.push_back({K::Article, "PX-100", "Dachhaken", 12.5, 1.25, 10, 2, 150.0});
  book.rows.push_back({K::Article, "PX-200", "Kleinteil", 30.0, 0.002, 4, -1, 90.0});
  if (prices) {
    book.rows.push_back({K::Subtotal, "Zwischensumme", "", 0, 21.0, 0, 0, 240.0});
    // The discount is given in percent here, 5.0, while the file holds the fraction 0.05.
    book.rows.push_back({K::Discount, "Rabatt", "", 0, 0, 0, 0, 5.0});
  }
  book.rows.push_back({K::Total, "Summe", "", 0, 21.0, 0, 0, 228.0});
  return book;
}

// A missing cell gives "(none)", so it can be told apart from a cell with an empty text.
std::string Text(const XlsxSheet& sheet, uint32_t row, uint32_t column) {
  const XlsxCell* cell = sheet.At(row, column);
  return cell ? cell->text : std::string("(none)");
}
// Checks the kind as well as the value: a number stored as text gives -999, which no fixture
// contains, and the comparison fails.
double Number(const XlsxSheet& sheet, uint32_t row, uint32_t column) {
  const XlsxCell* cell = sheet.At(row, column);
  return cell && cell->kind == XlsxCell::Kind::Number ? cell->number : -999.0;
}

TEST(WorkbookWrite, PriceTemplateRoundTrip) {
  sheettest::TempFolder folder;
  const std::string path = folder / "Preise.xlsx";
  WritePriceTemplate(path, Template());

  const XlsxSheet sheet = ReadFirstSheetFile(path);
  EXPECT_EQ(Text(sheet, 1, 3), "Preisliste Quarn");
  EXPECT_EQ(Text(sheet, 2, 2), "Artikelnummer");
  EXPECT_EQ(Text(sheet, 2, 3), "Artikel-Beschreibung");
  EXPECT_EQ(Text(sheet, 2, 4), "Brutto Preis");
  EXPECT_EQ(Text(sheet, 4, 3), "Schiene 40 × 40");
  // The template must be usable as a price list as it stands: articles begin in row 3, where
  // ReadPriceRows starts, and the price column still to be filled in reads as 0.
  const std::vector<PriceRow> rows = ReadPriceRows(sheet);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].artikelNr, "PX-100");
  EXPECT_EQ(rows[1].artikelNr, "4711");
  EXPECT_EQ(rows[1].price, 0.0);

  // B fits "Artikelnummer" (13 characters), C the longest description (49;
  // the title at double size counts 32), D "Brutto Preis" (12), each with one
  // and a half characters of padding.
  const std::string xml = sheettest::ReadPart(path, "xl/worksheets/sheet1.xml");
  // The width in the file is about 0.71 larger than the one asked for: 13 characters + 1.5 of
  // padding = 14.5, stored as 15.21. The search text stops after the first decimal, so the
  // remaining digits don't matter.
  EXPECT_THAT(xml, HasSubstr(R"(<col min="2" max="2" width="15.2)"));
  EXPECT_THAT(xml, HasSubstr(R"(<col min="3" max="3" width="51.2)"));
  EXPECT_THAT(xml, HasSubstr(R"(<col min="4" max="4" width="14.2)"));
  const std::string styles = sheettest::ReadPart(path, "xl/styles.xml");
  EXPECT_THAT(styles, HasSubstr(R"(<sz val="22"/>)"));
}

TEST(WorkbookWrite, TemplateWidthsFollowTheLongestText) {
  PriceTemplate t = Template();
  // A one-letter title takes the doubled title size out of the reckoning, so the new article alone
  // decides column C.
  t.title = "P";
  t.articles.push_back({"SEHR-LANGE-NUMMER-1", std::string(300, 'x')});
  const TemplateWidths w = FitTemplateWidths(t);
  // 19 characters + 1.5 = 20.5. For C, 300 + 1.5 is cut to 255, and D stays at the 12 characters
  // of its heading + 1.5 = 13.5.
  EXPECT_DOUBLE_EQ(w.b, 20.5);
  EXPECT_DOUBLE_EQ(w.c, 255.0) << "the format's widest column";
  EXPECT_DOUBLE_EQ(w.d, 13.5);
}

TEST(WorkbookWrite, PartsListWithPrices) {
  sheettest::TempFolder folder;
  const std::string path = folder / "Stueckliste.xlsx";
  WritePartsListWorkbook(path, PartsList(true));

  const XlsxSheet sheet = ReadFirstSheetFile(path);
  const char* headers[] = {"Artikel-Nr",          "Artikel-Beschreibung", "Einzelpreis", "Gewicht", "Anzahl",
                           "zusätzliche Artikel", "Artikelsumme",         "Preis"};
  // The headings stand in row 7, with the articles from row 8 on. The next check makes sure that
  // no ninth column follows.
  for (uint32_t c = 1; c <= 8; ++c) EXPECT_EQ(Text(sheet, 7, c), headers[c - 1]);
  EXPECT_EQ(sheet.At(7, 9), nullptr);
  EXPECT_EQ(Text(sheet, 8, 1), "PX-100");
  EXPECT_EQ(Number(sheet, 8, 3), 12.5);
  EXPECT_EQ(Number(sheet, 8, 4), 1.25);
  EXPECT_EQ(Number(sheet, 8, 5), 10);
  EXPECT_EQ(Number(sheet, 8, 6), 2);
  // Column G is the sum of the two counts before it, 10 + 2.
  EXPECT_EQ(Number(sheet, 8, 7), 12);
  EXPECT_EQ(Number(sheet, 8, 8), 150);
  EXPECT_EQ(Number(sheet, 9, 7), 3) << "4 with one taken away";
  EXPECT_EQ(Text(sheet, 10, 1), "Zwischensumme");
  EXPECT_EQ(Number(sheet, 10, 4), 21.0);
  EXPECT_EQ(Number(sheet, 10, 8), 240.0);
  EXPECT_EQ(Text(sheet, 11, 1), "Rabatt");
  // A percent format multiplies by 100 for display, so the cell must hold 0.05 to be shown as 5.00
  // %.
  EXPECT_EQ(Number(sheet, 11, 8), 0.05);
  EXPECT_EQ(Text(sheet, 12, 1), "Summe");
  EXPECT_EQ(Number(sheet, 12, 8), 228.0);

  const std::string styles = sheettest::ReadPart(path, "xl/styles.xml");
  // The quotes around the unit are escaped because the format stands in an XML attribute. These
  // searches prove that a format, colour or size exists in the style part, not which cells use it.
  EXPECT_THAT(styles, HasSubstr(R"(formatCode="#,##0.00 &quot;€&quot;")"));
  EXPECT_THAT(styles, HasSubstr(R"(formatCode="#,##0.00 %")"));
  EXPECT_THAT(styles, HasSubstr(R"(formatCode="#,##0.000 &quot;kg&quot;")")) << "grams stay visible";
  EXPECT_THAT(styles, HasSubstr(R"(<fgColor rgb="FF0066CC"/>)"));
  EXPECT_THAT(styles, HasSubstr(R"(<color rgb="FFFFFFFF"/>)"));
  EXPECT_THAT(styles, HasSubstr(R"(<sz val="8"/>)"));
  EXPECT_THAT(styles, HasSubstr(R"(wrapText="1")"));
  const std::string xml = sheettest::ReadPart(path, "xl/worksheets/sheet1.xml");
  // Widths of 18, 35, 10 and 12 characters, each with the same 0.7109375 added in the file.
  // Neighbouring columns of equal width share one entry, as C to F do here.
  EXPECT_THAT(xml, HasSubstr(R"(<col min="1" max="1" width="18.7109375")"));
  EXPECT_THAT(xml, HasSubstr(R"(<col min="2" max="2" width="35.7109375")"));
  EXPECT_THAT(xml, HasSubstr(R"(<col min="3" max="6" width="10.7109375")"));
  EXPECT_THAT(xml, HasSubstr(R"(<col min="7" max="8" width="12.7109375")"));
  EXPECT_THAT(xml, HasSubstr(R"(<row r="7" spans="1:8" ht="20")"));
  // This flag and the page setup below belong together: without it the fit settings have no
  // effect. A fitToHeight of 0 leaves the number of pages downwards open, so only the width is
  // squeezed onto one page.
  EXPECT_THAT(xml, HasSubstr(R"(<pageSetUpPr fitToPage="1"/>)"));
  EXPECT_THAT(xml, HasSubstr(R"(<pageSetup paperSize="9" fitToHeight="0" orientation="landscape"/>)"));
  // The selection stands in the first row below the list, whose total is in row 12.
  EXPECT_THAT(xml, HasSubstr(R"(<selection activeCell="A13" sqref="A13"/>)"));
  EXPECT_THAT(sheettest::ReadPart(path, "xl/drawings/drawing1.xml"), HasSubstr("<xdr:pic>")) << "the logo";
}

TEST(WorkbookWrite, PartsListWithoutPricesHasSixColumns) {
  sheettest::TempFolder folder;
  const std::string path = folder / "Stueckliste.xlsx";
  PartsListWorkbook book = PartsList(false);
  // With no picture bytes the file must have no drawing part, which the last check of this test
  // looks for. The headings stay in row 7 all the same.
  book.logoPng.clear();
  WritePartsListWorkbook(path, book);

  const XlsxSheet sheet = ReadFirstSheetFile(path);
  EXPECT_EQ(Text(sheet, 7, 6), "Artikelsumme");
  // Without the unit price the columns from weight on move one to the left, and the price at the
  // end is dropped, so G must be missing and not merely empty.
  EXPECT_EQ(sheet.At(7, 7), nullptr);
  EXPECT_EQ(Number(sheet, 8, 3), 1.25) << "weight in C";
  EXPECT_EQ(Number(sheet, 8, 4), 10);
  EXPECT_EQ(Number(sheet, 8, 6), 12);
  EXPECT_EQ(sheet.At(8, 7), nullptr) << "no price";
  EXPECT_EQ(Text(sheet, 10, 1), "Summe");
  EXPECT_EQ(Number(sheet, 10, 3), 21.0);
  EXPECT_EQ(sheet.At(10, 6), nullptr);
  const std::string styles = sheettest::ReadPart(path, "xl/styles.xml");
  // The euro format must not even be defined in a list without prices.
  EXPECT_THAT(styles, Not(HasSubstr("€")));
  // ReadPart returns an empty string for a part that the zip does not contain.
  EXPECT_TRUE(sheettest::ReadPart(path, "xl/drawings/drawing1.xml").empty());
}

TEST(WorkbookWrite, FailureLeavesTheOldFile) {
  sheettest::TempFolder folder;
  const std::string path = folder / "Preise.xlsx";
  // Puts a file with known bytes in place first, so that both a partial overwrite and a deletion
  // would be noticed.
  sheettest::WriteBytes(path, {'a', 'l', 't'});
  PriceTemplate t = Template();
  t.articles.push_back({"X", std::string(40000, 'y')});  // beyond a cell's 32767 characters
  EXPECT_THROW(WritePriceTemplate(path, t), EWorkbookWriteError);
  EXPECT_EQ(sheettest::ReadBytes(path), (std::vector<uint8_t>{'a', 'l', 't'}));
  // Counts the folder's entries: one means that just the old file is there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";

  try {
    // The folder "fehlt" does not exist, so the file can't be created. The message is compared
    // from that name on, because the temporary folder before it has a random name.
    WritePriceTemplate((folder.Path() / "fehlt" / "Preise.xlsx").string(), Template());
    FAIL() << "written";
  } catch (const EWorkbookWriteError& e) {
    EXPECT_THAT(e.what(), HasSubstr("fehlt/Preise.xlsx\" konnte nicht geschrieben werden"));
  }
}

#ifdef ROOFPLAN_SOFFICE_PATH
// What an office suite reads is what we wrote; and what it writes, we read.
TEST(WorkbookWrite, LibreOfficeReadsAndWritesTheSameCells) {
  sheettest::TempFolder folder;
  WritePriceTemplate(folder / "template.xlsx", Template());
  WritePartsListWorkbook(folder / "prices.xlsx", PartsList(true));
  WritePartsListWorkbook(folder / "plain.xlsx", PartsList(false));
  {
    // The inner block closes the stream, and so flushes the text to disk, before LibreOffice opens
    // the file. The content follows the template's layout: title in C1, headings in row 2,
    // articles from row 3. The price "12,5" is quoted because its decimal comma would otherwise
    // split the field.
    std::ofstream csv(folder / "fromoffice.csv");
    csv << ",,Preisliste\n,SKU,Text,Preis\n,PX-1,Haken,\"12,5\"\n,PX-2,Schiene,7\n,PX-3,Leer,\n";
  }
  const auto out = folder.Path() / "out";
  // Both conversions use this profile inside the temporary folder, which keeps them apart from the
  // settings and any running instance of the user.
  const auto profile = folder.Path() / "profile";
  ASSERT_TRUE(sheettest::SofficeConvert({folder / "template.xlsx", folder / "prices.xlsx", folder / "plain.xlsx"},
                                        true, out, profile));
  ASSERT_TRUE(sheettest::SofficeConvert({folder / "fromoffice.csv"}, false, out, profile));

  const std::vector<std::string> tmpl = sheettest::ReadLines((out / "template.csv").string());
  // Each line is filled up to four columns, so the empty price column shows as a trailing comma.
  // The description with a comma comes back in quotes.
  EXPECT_THAT(tmpl, ElementsAre(",,Preisliste Quarn,", ",Artikelnummer,Artikel-Beschreibung,Brutto Preis",
                                ",PX-100,\"Dachhaken Edelstahl, verstellbar für Biberschwanz\",",
                                ",4711,Schiene 40 × 40,"));
  // Cells as shown, with the formats' own units; the picture takes no cell.
  const std::vector<std::string> prices = sheettest::ReadLines((out / "prices.csv").string());
  // Lines count from 0, so prices[6] is sheet row 7; the size of 12 includes the six lines above
  // the headings. The ASSERT guards the indexing below.
  ASSERT_EQ(prices.size(), 12u);
  EXPECT_EQ(prices[6], "Artikel-Nr,Artikel-Beschreibung,Einzelpreis,Gewicht,Anzahl,zusätzliche Artikel,Artikelsumme,Preis");
  EXPECT_EQ(prices[7], "PX-100,Dachhaken,12.50 €,1.250 kg,10,2,12,150.00 €");
  EXPECT_EQ(prices[8], "PX-200,Kleinteil,30.00 €,0.002 kg,4,-1,3,90.00 €");
  EXPECT_EQ(prices[9], "Zwischensumme,,,21.000 kg,,,,240.00 €");
  // The stored 0.05 appears as 5.00 % and the small weight above as 0.002 kg, which two decimals
  // would have shown as zero.
  EXPECT_EQ(prices[10], "Rabatt,,,,,,,5.00 %");
  EXPECT_EQ(prices[11], "Summe,,,21.000 kg,,,,228.00 €");
  const std::vector<std::string> plain = sheettest::ReadLines((out / "plain.csv").string());
  ASSERT_EQ(plain.size(), 10u);
  EXPECT_EQ(plain[6], "Artikel-Nr,Artikel-Beschreibung,Gewicht,Anzahl,zusätzliche Artikel,Artikelsumme");
  EXPECT_EQ(plain[7], "PX-100,Dachhaken,1.250 kg,10,2,12");
  EXPECT_EQ(plain[9], "Summe,,21.000 kg,,,");

  // The opposite direction: a workbook saved by LibreOffice goes through our reader. The last
  // article has no price and must be kept with 0 instead of being dropped.
  const std::vector<PriceRow> read = ReadPriceRows(ReadFirstSheetFile((out / "fromoffice.xlsx").string()));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].artikelNr, "PX-1");
  EXPECT_EQ(read[0].price, 12.5);
  EXPECT_EQ(read[1].price, 7.0);
  EXPECT_EQ(read[2].artikelNr, "PX-3");
  EXPECT_EQ(read[2].price, 0.0);
}

// Printed by an office suite, the eight columns of the priced list stand on
// one landscape page instead of running over onto a second one.
TEST(WorkbookWrite, LibreOfficePrintsThePartsListOnePageWide) {
  sheettest::TempFolder folder;
  PartsListWorkbook book = PartsList(true);
  // Gives each row, the sums included, a long description, so the page is tested with full text
  // and not with the short words of the fixture.
  for (PartsListRow& row : book.rows) row.text = "Dachhaken Edelstahl, verstellbar für Biberschwanz";
  WritePartsListWorkbook(folder / "prices.xlsx", book);
  const auto out = folder.Path() / "out";
  ASSERT_TRUE(sheettest::SofficePrintToPdf({folder / "prices.xlsx"}, out, folder.Path() / "profile"));
  const std::vector<std::string> pages = sheettest::PdfPageBoxes((out / "prices.pdf").string());
  // A column that did not fit would be printed on a further page, so a single page proves the
  // width. The list is short enough that its length adds none.
  ASSERT_EQ(pages.size(), 1u);
  // The box gives the width first: 841.8 points is the long side of A4, 297 mm, so the page lies
  // on its side. The text stops there because the further decimals are not of interest.
  EXPECT_THAT(pages[0], HasSubstr("[0 0 841.8")) << "A4 landscape";
}
#endif

}  // namespace
}  // namespace planner::sheets
