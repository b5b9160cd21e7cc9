/*
 * Checks the PDF export from the outside: pages are written to a file in a temporary folder,
 * command-line tools (qpdf and the poppler programs) read that file back, and their printed output
 * is matched against the layout. The tools run through one shell helper that hands back exit
 * status and text. Most tests lay out the shared sample report, some with pictures or titles
 * changed; the formula and text-width tests build a page by hand, so that they depend on the
 * export and not on the layout. One test leaves the PDF out and looks at the rendered page image.
 */
#include <gtest/gtest.h>

#include "SampleReport.h"
#include "report/FormulaPicture.h"
#include "report/PageRenderer.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace roofplan::report {
namespace {

struct ToolRun {
  // Stays -1 when the shell cannot be started, so a check for status 0 fails instead of passing on
  // empty output.
  int status = -1;
  std::string output;
};

// Runs one of the PDF tools on a file of our own temporary folder.
ToolRun run(const std::string& command) {
  ToolRun result;
  // Error messages are folded into the output, so a failed expectation can print what the tool
  // complained about. The command goes through the shell, which is why callers put paths in single
  // quotes.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  // Chunks are appended with their byte count, not as C strings, so zero bytes in binary output (a
  // PDF sent to stdout) do not cut the text short.
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // Called after reading to the end of the output, since it closes the pipe and waits for the
  // tool. The value is a wait status and not the bare exit code; only the comparison with 0 is
  // meaningful to the tests.
  result.status = pclose(pipe);
  return result;
}

// Gives each test its own folder with a freshly written PDF of the sample report. A failed
// assertion in SetUp keeps the test body from running, so the bodies can rely on the file being
// there.
class PdfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("Bericht.pdf");
    pages = layoutReport(testing::sampleReport());
    QString error;
    ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
    // Quoted here once, so that the tests can append it to a command and a path with spaces
    // remains one argument.
    file = "'" + path.toStdString() + "'";
  }
  // Removes the folder with the PDF when the test object is destroyed, so nothing may use the path
  // after the test.
  QTemporaryDir dir;
  QString path;
  // The same path as above but in shell quotes: for commands only, as Qt's file classes would take
  // the quotes as part of the name.
  std::string file;
  PageList pages;
};

// Expects four pages, the third on A3 and the others on A4.
TEST_F(PdfExport, FileIsCleanUnencryptedAndEachPageHasItsPaperSize) {
  const ToolRun check = run("qpdf --check " + file);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;

  // With a page range pdfinfo prints a size line per page; without one it gives a single size for
  // the document.
  const ToolRun info = run("pdfinfo -f 1 -l 4 " + file);
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +4\n"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Encrypted: +no\n"))) << info.output;
  // Points are millimetres * 72 / 25.4: 210 mm gives 595.28, 297 mm gives 841.89 and 420 mm gives
  // 1190.55.
  const char* sizes[] = {"595.28 x 841.89 pts (A4)", "595.28 x 841.89 pts (A4)", "841.89 x 1190.55 pts (A3)",
                         "595.28 x 841.89 pts (A4)"};
  for (int i = 0; i < 4; ++i) {
    // Brackets and dots in the size are escaped before it becomes part of the pattern: "(A4)"
    // turns into "\(A4\)", which would otherwise be a group and not match the printed brackets.
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Page +" + std::to_string(i + 1) + " size: +" +
                                                          std::regex_replace(sizes[i], std::regex("[().]"), "\\$&"))))
        << "page " << i + 1 << "\n" << info.output;
  }
  // No leftovers of the two-step write beside the file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Bericht.pdf"});
}

// Reads the text back page by page, then checks the font table. The header text holds an umlaut, a
// dash and an omega, so it also shows that characters beyond ASCII can be extracted again.
TEST_F(PdfExport, TextShowsHeaderFooterAndPageCountWithFontsEmbedded) {
  const ToolRun text = run("pdftotext -layout " + file + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  std::vector<std::string> pageTexts;
  // pdftotext ends a page with a form feed, so splitting there yields one string per page.
  std::stringstream split(text.output);
  std::string page;
  while (std::getline(split, page, '\f')) pageTexts.push_back(page);
  // Has to stop the test on failure, because the loop and the check after it index the pages
  // directly.
  ASSERT_GE(pageTexts.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const std::string& body = pageTexts[static_cast<size_t>(i)];
    EXPECT_NE(body.find("Projekt: Halle Süd – Ωmega"), std::string::npos) << body;
    EXPECT_NE(body.find("Dachdeckerei Muster"), std::string::npos) << body;
    // The layout mode pads with spaces to keep columns, so the number of blanks between the words
    // is left open.
    EXPECT_TRUE(std::regex_search(body, std::regex("Seite +" + std::to_string(i + 1) + " +von +4"))) << body;
  }
  EXPECT_NE(pageTexts[1].find("Gebäude"), std::string::npos);

  const ToolRun fonts = run("pdffonts " + file);
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  std::stringstream lines(fonts.output);
  std::string line;
  int listed = 0;
  while (std::getline(lines, line)) {
    // Skips the two heading lines of the table and blank lines; what remains is one line per font.
    if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty()) continue;
    std::vector<std::string> words;
    std::stringstream w(line);
    for (std::string word; w >> word;) words.push_back(word);
    // Keeps the unsigned subtraction below from wrapping around on a line that is too short.
    ASSERT_GE(words.size(), 6u) << line;
    // Counted from the end because a font type may itself contain a space. The last five words are
    // embedded, subset, unicode, object number and generation, so the fifth from the end is the
    // embedding flag.
    EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << line;
    ++listed;
  }
  // Without this the test would pass on an empty font table, the loop having checked nothing.
  EXPECT_GT(listed, 0) << fonts.output;
}

// Compares the bookmark tree with the sample report's headings: section titles at the top, box
// headings below them, with the page each one leads to.
TEST_F(PdfExport, OutlineNestsHeadingsOnTheirPagesAndOpensShown) {
  const ToolRun json = run("qpdf --json --json-key=outlines " + file);
  ASSERT_EQ(json.status, 0) << json.output;
  const auto outlines = nlohmann::json::parse(json.output).at("outlines");
  ASSERT_EQ(outlines.size(), 3u) << outlines.dump(1);
  // Pages count from 1 here, as in qpdf's destpageposfrom1.
  struct Expected {
    const char* title;
    int page;
    std::vector<std::pair<const char*, int>> kids;
  };
  const Expected expected[] = {
      {"Projektdaten", 1, {{"Kunde", 1}, {"Aufsteller", 1}, {"Gebäude", 2}}},
      {"Konstruktion", 3, {{"Hinweise", 3}}},
      {"Stückliste", 4, {{"Hinweise", 4}}},
  };
  for (size_t i = 0; i < 3; ++i) {
    const auto& item = outlines[i];
    EXPECT_EQ(item.at("title"), expected[i].title);
    EXPECT_EQ(item.at("destpageposfrom1"), expected[i].page);
    // An extra or missing child is caught here, and the indexing in the loop below stays within
    // the list.
    ASSERT_EQ(item.at("kids").size(), expected[i].kids.size()) << item.dump(1);
    for (size_t k = 0; k < expected[i].kids.size(); ++k) {
      EXPECT_EQ(item.at("kids")[k].at("title"), expected[i].kids[k].first);
      EXPECT_EQ(item.at("kids")[k].at("destpageposfrom1"), expected[i].kids[k].second);
    }
  }
  // The destination's top is the drawn heading: (297 - 40.665) mm = 726.62 pt from the bottom.
  const std::string dest = outlines[0].at("dest").dump();
  EXPECT_NE(dest.find("726.62"), std::string::npos) << dest;

  // Rewrites the PDF to stdout in qpdf's plain form without object streams, so the catalog entry
  // can be found by a simple text search. A viewer opens the outline panel by itself when this
  // entry is set.
  const ToolRun root = run("qpdf --qdf --object-streams=disable " + file + " -");
  EXPECT_NE(root.output.find("/PageMode /UseOutlines"), std::string::npos);
}

TEST(PdfExportWithoutOutline, HasNoBookmarks) {
  QTemporaryDir dir;
  ReportDefinition report = testing::sampleReport();
  // Takes away what the outline is built from: the section titles and the first component of each
  // region. Erasing begin() requires that no region of the sample report is empty.
  for (auto& section : report.sections) {
    section.title.components.clear();
    for (auto& region : section.regions) region.components.erase(region.components.begin());
  }
  const PageList pages = layoutReport(report);
  // Makes sure the layout really produced no entries; otherwise the check of the file would say
  // nothing about the export of an empty outline.
  ASSERT_TRUE(pages.outline.empty());
  const QString path = dir.filePath("ohne.pdf");
  // Passing no error string is allowed too.
  ASSERT_TRUE(writePdf(pages, path, nullptr));
  const ToolRun json = run("qpdf --json --json-key=outlines '" + path.toStdString() + "'");
  ASSERT_EQ(json.status, 0) << json.output;
  EXPECT_TRUE(nlohmann::json::parse(json.output).at("outlines").empty());
}

// Covers two causes of failure, a list without pages and a target folder that does not exist.
// Either must return false and fill in the error text.
TEST(PdfExportFailure, ReportsErrorAndLeavesNothingBehind) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(writePdf(PageList{}, dir.filePath("leer.pdf"), &error));
  EXPECT_FALSE(error.isEmpty());

  const PageList pages = layoutReport(testing::sampleReport());
  // Cleared so that the message of the first failure cannot satisfy the check of the second.
  error.clear();
  EXPECT_FALSE(writePdf(pages, dir.filePath("fehlt/Bericht.pdf"), &error));
  EXPECT_FALSE(error.isEmpty());
  // Folders are listed as well, which shows that the export did not create the missing "fehlt" on
  // its way to failing.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

  // An existing file stays as it was when the new one cannot be written.
  const QString existing = dir.filePath("alt.pdf");
  {
    // Lives in a block of its own so that the file is closed, and its bytes are on disk, before
    // the export is tried on the same path.
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alter Bericht");
  }
  EXPECT_FALSE(writePdf(PageList{}, existing, &error));
  QFile old(existing);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("alter Bericht"));
}

// The DC entry of the first quantisation table of every JPEG in the file:
// libjpeg's standard luminance table starts with 16 at quality 50 (2 at 94).
std::vector<int> jpegQuantisers(const QByteArray& pdf) {
  // Works on the raw PDF bytes, because a JPEG is embedded there as it is. A stream is recognised
  // by its start marker and the 0xFF of the next one; the explicit lengths make the byte strings
  // independent of a terminator.
  std::vector<int> found;
  for (qsizetype start = pdf.indexOf(QByteArray("\xFF\xD8\xFF", 3)); start >= 0;
       start = pdf.indexOf(QByteArray("\xFF\xD8\xFF", 3), start + 3)) {
    // From the table's marker there are two marker bytes, two length bytes and one byte for
    // precision and table number, so the first 8-bit entry is at offset 5. The cast keeps values
    // above 127 from turning negative.
    const qsizetype table = pdf.indexOf(QByteArray("\xFF\xDB", 2), start);
    if (table >= 0 && table + 5 < pdf.size()) found.push_back(static_cast<unsigned char>(pdf[table + 5]));
  }
  return found;
}

// Puts an opaque photo and a partly transparent stamp on the first page. The stamp is expected as
// two objects in the PDF, its colours as JPEG and its transparency as a separate mask.
TEST(PdfExportPictures, ColoursAreJpegOfQualityFiftyTransparencyMasksStayLossless) {
  QImage photo(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  }
  QImage stamp(60, 60, QImage::Format_ARGB32);
  stamp.fill(Qt::transparent);
  for (int i = 0; i < 60; ++i) stamp.setPixel(i, i, qRgba(200, 0, 0, 128));  // half transparent: a soft mask
  ReportDefinition report = testing::sampleReport();
  Image picture;
  picture.name = "ImageDach";
  picture.y = 10;
  picture.width = 90;
  picture.height = 60;
  picture.picture = photo;
  // Copied from the photo's component, so it keeps y = 10; x = 100 places it to the right of the
  // 90 wide photo.
  Image overlay = picture;
  overlay.name = "ImageLogo";
  overlay.x = 100;
  overlay.width = overlay.height = 20;
  overlay.picture = stamp;
  report.sections[0].regions[0].components.push_back(picture);
  report.sections[0].regions[0].components.push_back(overlay);
  QTemporaryDir dir;
  const QString path = dir.filePath("Bilder.pdf");
  QString error;
  ASSERT_TRUE(writePdf(layoutReport(report), path, &error)) << error.toStdString();
  const std::string file = "'" + path.toStdString() + "'";
  EXPECT_EQ(run("qpdf --check " + file).status, 0);

  const ToolRun list = run("pdfimages -list " + file);
  ASSERT_EQ(list.status, 0) << list.output;
  // page num type width height color comp bpc enc ...
  std::map<std::pair<std::string, std::string>, std::string> encodings;  // (type, width) -> enc
  std::stringstream lines(list.output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> words;
    std::stringstream w(line);
    for (std::string word; w >> word;) words.push_back(word);
    // Drops the table's head and anything too short to have the encoding in the ninth column.
    if (words.size() < 9 || words[0] == "page" || words[0].rfind("---", 0) == 0) continue;
    // The widths 300 and 60 tell the pictures apart, and the type separates the stamp from its
    // mask of equal width. A missing entry reads as an empty string below and fails the
    // comparison.
    encodings[{words[2], words[3]}] = words[8];
  }
  EXPECT_EQ((encodings[{"image", "300"}]), "jpeg") << list.output;
  EXPECT_EQ((encodings[{"image", "60"}]), "jpeg") << list.output;
  EXPECT_EQ((encodings[{"smask", "60"}]), "image") << "the mask stays lossless\n" << list.output;

  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Exactly two JPEGs, both with 16 as first entry. A third number would mean that something else,
  // such as the mask, had been compressed with loss.
  EXPECT_EQ(jpegQuantisers(written.readAll()), (std::vector<int>{16, 16}));
}

// Encodes and decodes in memory to get the pixels a single JPEG pass leaves behind. The result is
// RGB32, so that pixels compare in the same format whatever the decoder returned.
QImage jpegRoundTrip(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return QImage::fromData(bytes, "jpeg").convertToFormat(QImage::Format_RGB32);
}

int largestChannelDifference(const QImage& a, const QImage& b) {
  // One more than two channels can differ (255), so pictures of different size exceed every limit
  // a caller may set.
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// The PDF's picture is the source encoded once as JPEG of quality 50: its
// pixels are those of that single encoding, not of one passed through an
// earlier lossy step. A picture shown twice is stored once, also when it was
// loaded twice.
TEST(PdfExportPictures, EachPictureIsEncodedOnceAndStoredOnce) {
  QImage photo(160, 96, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
  }
  const QImage once = jpegRoundTrip(photo, 50);
  // Proves the test picture is sensitive enough: a pass at 94 before the one at 50 must change
  // some channel by more than 1. The final check allows a difference of 1 and could otherwise not
  // tell the two cases apart.
  ASSERT_GT(largestChannelDifference(once, jpegRoundTrip(jpegRoundTrip(photo, 94), 50)), 1)
      << "the picture tells one encoding from two";

  ReportDefinition report = testing::sampleReport();
  Image picture;
  picture.name = "ImageDach";
  picture.y = 10;
  picture.width = 80;
  picture.height = 48;
  picture.picture = photo;
  Image again = picture;
  again.name = "ImageDachKlein";
  again.x = 100;
  again.width = 40;
  // A deep copy has its own pixel data and cache key, so storing it once requires a comparison of
  // content, not of image identity.
  again.picture = photo.copy();  // loaded afresh: the same pixels in a picture of its own
  report.sections[0].regions[0].components.push_back(picture);
  report.sections[0].regions[0].components.push_back(again);
  QTemporaryDir dir;
  const QString path = dir.filePath("Bilder.pdf");
  QString error;
  ASSERT_TRUE(writePdf(layoutReport(report), path, &error)) << error.toStdString();
  const std::string file = "'" + path.toStdString() + "'";

  const ToolRun list = run("pdfimages -list " + file);
  ASSERT_EQ(list.status, 0) << list.output;
  std::set<std::string> objects;
  int shown = 0;
  std::stringstream lines(list.output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> words;
    std::stringstream w(line);
    for (std::string word; w >> word;) words.push_back(word);
    // Keeps the rows of the 160 pixel wide photo. Twelve words are needed for the object number in
    // the eleventh column.
    if (words.size() < 12 || words[3] != "160") continue;
    ++shown;
    objects.insert(words[10]);
  }
  // Two uses on the page but one object number in the set: both refer to the same stored picture.
  EXPECT_EQ(shown, 2) << list.output;
  EXPECT_EQ(objects.size(), 1u) << list.output;

  const std::string prefix = dir.filePath("bild").toStdString();
  // With -j the JPEG streams are saved as .jpg files as they stand in the PDF, without a further
  // encoding. Numbering starts at 000, so the first picture found is the one loaded below.
  ASSERT_EQ(run("pdfimages -j " + file + " '" + prefix + "'").status, 0);
  const QImage stored = QImage(QString::fromStdString(prefix + "-000.jpg")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(stored.size(), photo.size());
  EXPECT_LE(largestChannelDifference(stored, once), 1);
}

// Samples single pixels at positions known from the layout. At 4 pixels a millimetre an A4 page of
// 210 x 297 mm becomes 840 x 1188 pixels.
TEST(PageRendering, LinesAndBoxesLandWhereTheLayoutPutsThem) {
  const PageList pages = layoutReport(testing::sampleReport());
  const QImage image = renderPageImage(pages.pages[0], 4.0);
  ASSERT_EQ(image.size(), QSize(840, 1188));
  // Truncates to the pixel that contains the point: the box's top edge at 50.454 mm gives 201.8
  // and so row 201.
  auto dark = [&](double xMm, double yMm) { return qGray(image.pixel(int(xMm * 4), int(yMm * 4))) < 128; };
  EXPECT_TRUE(dark(100, 15 + 14.816)) << "header line";
  EXPECT_TRUE(dark(100, 271.919)) << "footer line";
  EXPECT_TRUE(dark(20, 70)) << "left edge of the Kunde box";
  EXPECT_TRUE(dark(100, 50.454)) << "top edge of the Kunde box";
  EXPECT_FALSE(dark(100, 70)) << "inside the box";
  EXPECT_FALSE(dark(100, 5)) << "top margin";
  EXPECT_EQ(renderPageImage(pages.pages[2], 4.0).size(), QSize(1188, 1680));
}

}  // namespace
}  // namespace roofplan::report

namespace roofplan::report {
namespace {

// A formula picture keeps inside its image box in the PDF as on screen: the
// letters scale with the box, not with the PDF's resolution. The page is
// rendered back by pdftoppm at 2 pixels a millimetre and its dark pixels found.
TEST(PdfExportPictures, FormulaPictureStaysInsideItsBoxAtItsTypeSize) {
  Image image;
  image.width = 60;
  image.height = 12;
  FontSpec font;
  font.pointSize = 10;
  FormelToImage("Wind", image, font, true);
  PageList pages;
  Page page;
  // The picture itself is left null; only the vector form that FormelToImage stored in the image
  // is there to be drawn.
  page.ops.push_back(ImageOp{40, 50, image.width, image.height, QImage(), true, image.vector});
  pages.pages.push_back(page);
  QTemporaryDir dir;
  const QString path = dir.filePath("Formel.pdf");
  QString error;
  ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
  const std::string out = dir.filePath("seite").toStdString();
  // 50.8 dpi are 2 pixels a millimetre. With -singlefile the output is named without a page
  // number, which is the name loaded next.
  ASSERT_EQ(run("pdftoppm -r 50.8 -gray -singlefile '" + path.toStdString() + "' '" + out + "'").status, 0);
  const QImage rendered(QString::fromStdString(out + ".pgm"));
  ASSERT_NEAR(rendered.width(), 420, 1);
  ASSERT_NEAR(rendered.height(), 594, 1);
  // The limits start beyond the page on the opposite sides, so the first dark pixel sets all four;
  // bottom still being -1 afterwards means that none was found.
  int outside = 0, top = 10000, bottom = -1, left = 10000, right = -1;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 0; x < rendered.width(); ++x) {
      if (qGray(rendered.pixel(x, y)) >= 128) continue;
      // The box at 40, 50 mm of 60 x 12 mm covers x 80-200 and y 100-124 in pixels.
      if (x < 79 || x > 200 || y < 99 || y > 124) ++outside;  // a pixel of rounding at the edges
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    }
  }
  EXPECT_EQ(outside, 0) << left << "," << top << " - " << right << "," << bottom;
  ASSERT_GE(bottom, 0) << "nothing drawn";
  // "Wind" at 10 pt: capitals about 2.3 mm (5 pixels) tall, the word about 8 mm wide, from the box's left.
  EXPECT_NEAR(bottom - top + 1, 5, 2);
  EXPECT_NEAR(left, 80, 2);
  EXPECT_NEAR(right - left + 1, 16, 5);
}

}  // namespace
}  // namespace roofplan::report

namespace roofplan::report {
namespace {

// The document's properties: its title and the language of its texts.
TEST(PdfExportProperties, TitleAndLanguageAreWrittenAndAbsentWhenNotSet) {
  struct Case {
    const char* title;
    const char* language;
  };
  // The umlaut tests text beyond ASCII, and the brackets are the characters that delimit strings
  // in a PDF. The empty pair stands for properties that were not set.
  const Case cases[] = {{"Halle Süd", "de"}, {"Barn (north roof)", "en"}, {"", ""}};
  for (const Case& c : cases) {
    ReportDefinition report = testing::sampleReport();
    report.title = QString::fromUtf8(c.title);
    report.language = QString::fromLatin1(c.language);
    QTemporaryDir dir;
    const QString path = dir.filePath("Bericht.pdf");
    QString error;
    ASSERT_TRUE(writePdf(layoutReport(report), path, &error)) << error.toStdString();
    const std::string file = "'" + path.toStdString() + "'";
    EXPECT_NE(run("qpdf --check " + file).output.find("No syntax or stream encoding errors found"), std::string::npos);
    const std::string info = run("pdfinfo " + file).output;
    std::smatch title;
    const bool hasTitle = std::regex_search(info, title, std::regex("Title: +([^\n]*)\n"));
    if (*c.title) {
      ASSERT_TRUE(hasTitle) << info;
      EXPECT_EQ(title[1], c.title);
    } else {
      // Accepts both a missing title line and one with nothing after the colon.
      EXPECT_FALSE(hasTitle && !title[1].str().empty()) << info;
    }
    const auto json = nlohmann::json::parse(run("qpdf --json --json-key=qpdf " + file).output);
    // The "qpdf" value is an array whose second element maps object names to objects, the trailer
    // among them.
    const auto& objects = json.at("qpdf").at(1);
    const std::string root = json.at("qpdf").at(1).at("trailer").at("value").at("/Root");
    // The trailer names the catalog by reference: "5 0 R" is looked up under the key "obj:5 0 R".
    const auto& catalog = objects.at("obj:" + root).at("value");
    if (*c.language) {
      ASSERT_TRUE(catalog.contains("/Lang")) << catalog.dump();
      // qpdf marks text strings in its JSON with "u:", so "de" is expected as "u:de".
      EXPECT_EQ(catalog.at("/Lang"), std::string("u:") + c.language);
    } else {
      EXPECT_FALSE(catalog.contains("/Lang")) << catalog.dump();
    }
  }
}

// A formula prints as text: pdftotext finds its letters, and a formula longer
// than its box is scaled into the box instead of being cut at its edge.
TEST(PdfExportPictures, FormulaPrintsAsTextAndALongOneIsScaledIntoItsBox) {
  Image image;
  image.width = 30;
  image.height = 5.027;
  FontSpec font;
  font.pointSize = 10;
  // Ends in a word that occurs nowhere else in the formula, so finding it in the page's text shows
  // that the tail was printed too.
  FormelToImage(R"(E\\{|d} = 1,35 * G\\{|k} + 1,50 * Q\\{|k,Wind} + 0,75 * Q\\{|k,Schnee} ENDE)", image, font, true);
  PageList pages;
  Page page;
  ImageOp op{40, 50, image.width, image.height, QImage(), true, image.vector, image.formula, "imageLK3"};
  page.ops.push_back(op);
  pages.pages.push_back(page);
  QTemporaryDir dir;
  const QString path = dir.filePath("Formel.pdf");
  QString error;
  ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
  const std::string text = run("pdftotext -raw '" + path.toStdString() + "' -").output;
  EXPECT_NE(text.find("ENDE"), std::string::npos) << text;
  EXPECT_NE(text.find("1,35"), std::string::npos) << text;
  const std::string out = dir.filePath("seite").toStdString();
  ASSERT_EQ(run("pdftoppm -r 254 -gray -singlefile '" + path.toStdString() + "' '" + out + "'").status, 0);
  const QImage rendered(QString::fromStdString(out + ".pgm"));
  // 10 pixels a millimetre: the box spans x 400-700, y 500-550.
  int outside = 0, right = -1;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 0; x < rendered.width(); ++x) {
      if (qGray(rendered.pixel(x, y)) >= 128) continue;
      // Allows 2 pixels, 0.2 mm, beyond the box at the left, top and right, and about 3 at the
      // bottom.
      if (x < 398 || x > 702 || y < 498 || y > 553) ++outside;
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(outside, 0);
  // The last letters ("ENDE") reach close to the box's right edge: nothing was cut.
  EXPECT_GT(right, 640);
}

}  // namespace
}  // namespace roofplan::report

namespace roofplan::report {
namespace {

// What the layout measures is what the PDF prints: the words' boxes that
// pdftotext reads back are as wide as the layout measured them, for small and
// large type of both faces. (The overlap checks of the laid-out pages rely on it.)
TEST(PdfExportText, PrintedWordsAreAsWideAsMeasured) {
  struct Case {
    const char* family;
    double pointSize;
    const char* word;
  };
  // The words contain no spaces, so pdftotext should report one box for each, and no character
  // that would be escaped in its markup.
  const Case cases[] = {{"Arial", 6, "SF-DH-P110-10"}, {"Arial", 8, "SF-DH-P110-10"}, {"Arial", 10, "TPR5040-1500"},
                        {"Calibri", 9, "Windsog"},     {"Calibri", 14, "Stückliste"}};
  PageList pages;
  Page page;
  double y = 20;
  for (const Case& c : cases) {
    TextOp op;
    op.x = 20;
    op.y = y;
    op.text = QString::fromUtf8(c.word);
    op.font = FontSpec{QString::fromLatin1(c.family), c.pointSize, false};
    op.width = textWidthMm(op.text, op.font);
    op.height = lineHeightMm(op.font);
    page.ops.push_back(op);
    y += 12;
  }
  pages.pages.push_back(page);
  QTemporaryDir dir;
  const QString path = dir.filePath("Text.pdf");
  QString error;
  ASSERT_TRUE(writePdf(pages, path, &error)) << error.toStdString();
  const std::string boxes = run("pdftotext -bbox '" + path.toStdString() + "' -").output;
  // Captures the left edge, the right edge and the word; the vertical limits are matched but not
  // used.
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  size_t found = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it, ++found) {
    // Stops before the index runs past the cases if more words come back than were printed.
    ASSERT_LT(found, std::size(cases));
    const Case& c = cases[found];
    // The boxes are in points, the layout in millimetres: 72 points are 25.4 mm.
    const double printedMm = (std::stod((*it)[2]) - std::stod((*it)[1])) * 25.4 / 72.0;
    const double measuredMm = textWidthMm(QString::fromUtf8(c.word), FontSpec{QString::fromLatin1(c.family), c.pointSize, false});
    EXPECT_EQ((*it)[3], c.word);
    // The tolerance grows with the word: one of 20 mm may be off by 0.2 mm.
    EXPECT_NEAR(printedMm, measuredMm, measuredMm * 0.01) << c.word << " " << c.pointSize << " pt";
  }
  // Fewer matches than cases would otherwise go unnoticed, as the loop only visits what was found.
  EXPECT_EQ(found, std::size(cases)) << boxes;
}

}  // namespace
}  // namespace roofplan::report
