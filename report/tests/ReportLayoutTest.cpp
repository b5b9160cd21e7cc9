/*
 * Lays out the sample report and compares the pages, drawn texts and outline entries with
 * positions worked out by hand. The expected values repeat the heights and offsets set in
 * SampleReport.h, plus a 5 mm gap between boxes, so a change there has to be carried over here.
 * The last tests call the wrapping and font functions directly.
 */
#include <gtest/gtest.h>

#include "SampleReport.h"
#include "report/ReportLayout.h"

#include <QFontInfo>

#include <cmath>

namespace roofplan::report {
namespace {

using testing::sampleReport;

// The pointers point into page.ops, so the page must outlive them; they keep the order of the
// drawing operations.
std::vector<const TextOp*> texts(const Page& page) {
  std::vector<const TextOp*> result;
  for (const DrawOp& op : page.ops) {
    if (const auto* text = std::get_if<TextOp>(&op)) result.push_back(text);
  }
  return result;
}

// Compares the whole string and gives the first hit in drawing order, or nullptr. A text wrapped
// into several operations is not found by its full wording.
const TextOp* findText(const Page& page, const QString& text) {
  for (const TextOp* op : texts(page)) {
    if (op->text == text) return op;
  }
  return nullptr;
}

// Page body on A4: top 15 + header 22.225, bottom 297 - 10 - footer 15.081.
constexpr double kBodyTop = 37.225;
// Height of a section's title band, as set by section() in the sample. The first box therefore
// starts at 37.225 + 13.229 = 50.454.
constexpr double kTitle = 13.229;

TEST(ReportLayout, PagesFollowKeepTogetherAndPaperOfEachSection) {
  const PageList pages = layoutReport(sampleReport());
  // Page 1: Kunde and Aufsteller (40 each); Gebäude (150) does not fit below
  // them (50.454 + 2 * 45 + 150 > 271.919) and opens page 2; the A3
  // construction section page 3; the parts list is A4 again, page 4.
  ASSERT_EQ(pages.pages.size(), 4u);
  const double sizes[4][2] = {{210, 297}, {210, 297}, {297, 420}, {210, 297}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(pages.pages[i].widthMm, sizes[i][0]) << "page " << i + 1;
    EXPECT_DOUBLE_EQ(pages.pages[i].heightMm, sizes[i][1]) << "page " << i + 1;
  }
  const TextOp* gebaeude = findText(pages.pages[1], "Gebäude");
  ASSERT_NE(gebaeude, nullptr);
  EXPECT_NEAR(gebaeude->y, kBodyTop + 5, 1e-9);  // the box starts page 2, no title before it
}

TEST(ReportLayout, FooterShowsPageNumberAndRealCountFromTheFirstPage) {
  const PageList pages = layoutReport(sampleReport());
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    QString footer;
    const double footerTop = pages.pages[i].heightMm - 10 - 15.081;
    for (const TextOp* op : texts(pages.pages[i])) {
      // The 4 mm window takes in the labels at 3.44 mm and leaves out the author line at 8.5 mm.
      // The pieces join in drawing order: Seite, number, von, count.
      if (op->y > footerTop && op->y < footerTop + 4) footer += op->text + " ";
    }
    EXPECT_EQ(footer.trimmed(), QStringLiteral("Seite %1 von 4").arg(i + 1)) << "page " << i + 1;
    // The sample's label has no text of its own, so this wording can only come from the handler,
    // on each page.
    ASSERT_NE(findText(pages.pages[i], "Projekt: Halle Süd – Ωmega"), nullptr) << "header by its handler";
  }
}

TEST(ReportLayout, OutlineNestsBoxHeadingsUnderTheirHeadlineWithOwnPositions) {
  const PageList pages = layoutReport(sampleReport());
  const double headline = kBodyTop + 3.44;
  const double firstBox = kBodyTop + kTitle + 5;
  struct Expected {
    const char* title;
    // Index of the parent in this same list, -1 for a headline; page counts from 1.
    int parent;
    int page;
    double top;
  };
  const Expected expected[] = {
      {"Projektdaten", -1, 1, headline},   {"Kunde", 0, 1, firstBox},
      {"Aufsteller", 0, 1, firstBox + 45}, {"Gebäude", 0, 2, kBodyTop + 5},
      {"Konstruktion", -1, 3, headline},   {"Hinweise", 4, 3, firstBox},
      {"Stückliste", -1, 4, headline},     {"Hinweise", 6, 4, firstBox},
  };
  ASSERT_EQ(pages.outline.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const OutlineEntry& entry = pages.outline[i];
    EXPECT_EQ(entry.title, QString::fromUtf8(expected[i].title)) << i;
    EXPECT_EQ(entry.parent, expected[i].parent) << i;
    EXPECT_EQ(entry.page, expected[i].page) << i;
    EXPECT_NEAR(entry.topMm, expected[i].top, 1e-9) << i;
  }
  // The two "Hinweise" headings each point at their own drawing.
  const TextOp* onA3 = findText(pages.pages[2], "Hinweise");
  const TextOp* onA4 = findText(pages.pages[3], "Hinweise");
  ASSERT_TRUE(onA3 && onA4);
  EXPECT_EQ(onA3->outlineEntry, 5);
  EXPECT_EQ(onA4->outlineEntry, 7);
}

TEST(ReportLayout, HiddenBoxesAndSectionsTakeNoSpace) {
  ReportDefinition report = sampleReport();
  report.sections[0].regions[1].visible = false;  // Aufsteller
  report.sections[1].visible = false;             // construction, A3
  const PageList pages = layoutReport(report);
  // Gebäude now follows Kunde on page 1 (50.454 + 45 + 150 fits), and the
  // parts list goes on the same page size without an A3 page.
  ASSERT_EQ(pages.pages.size(), 2u);
  const TextOp* gebaeude = findText(pages.pages[0], "Gebäude");
  ASSERT_NE(gebaeude, nullptr);
  EXPECT_NEAR(gebaeude->y, kBodyTop + kTitle + 45 + 5, 1e-9);
  EXPECT_EQ(findText(pages.pages[0], "Aufsteller"), nullptr);
  // Projektdaten, Kunde, Gebäude, Stückliste and its Hinweise are left: what is hidden loses its
  // outline entries too.
  EXPECT_EQ(pages.outline.size(), 5u);
}

TEST(ReportLayout, MemoWrapsAndPushesTheNextBoxDown) {
  ReportDefinition report = sampleReport();
  Memo memo;
  memo.name = "memoHinweis";
  memo.x = 8;
  memo.y = 12;
  memo.width = 60;
  memo.text = "Die Schienen werden mit zwei Haken je Sparren befestigt, der Abstand der Haken folgt der "
              "Schneelast und der Windlast der Randzone.";
  Region notes;
  notes.name = "RegionNotiz";
  notes.components.push_back(memo);
  auto& regions = report.sections[0].regions;
  regions.insert(regions.begin() + 1, notes);
  const PageList pages = layoutReport(report);

  // Line height and line count come from the layout's own functions, so the expected position
  // follows the font's metrics and not a fixed number.
  const double lineHeight = lineHeightMm(memo.font);
  const auto lines = wrapText(memo.text, memo.font, memo.width);
  ASSERT_GE(lines.size(), 3u);
  for (const QString& line : lines) EXPECT_LE(textWidthMm(line, memo.font), memo.width + 1e-9) << line.toStdString();
  // The memo's box starts after Kunde; Aufsteller follows it by its stretched height.
  const double notesTop = kBodyTop + kTitle + 45;
  // In the sum below, 12 is the memo's offset in its box, 1.5 the room under it, then 5 for the
  // gap between boxes and 5 down to Aufsteller's heading.
  const TextOp* aufsteller = findText(pages.pages[0], "Aufsteller");
  ASSERT_NE(aufsteller, nullptr);
  // The memo's frame keeps 1.5 mm below its last line.
  EXPECT_NEAR(aufsteller->y, notesTop + 12 + lines.size() * lineHeight + 1.5 + 5 + 5, 1e-9);
}

TEST(ReportLayout, WrapBreaksAWordWiderThanTheLineAndKeepsEmptyText) {
  FontSpec font;
  EXPECT_EQ(wrapText("", font, 50).size(), 1u);
  const auto lines = wrapText("a Donaudampfschifffahrtsgesellschaft b", font, 10);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "a");
  QString joined;
  for (const QString& line : lines) {
    EXPECT_LE(textWidthMm(line, font), 10 + 1e-9) << line.toStdString();
    joined += line;
  }
  // Spaces at a break may be dropped or kept, so they are removed first; no other character may be
  // lost or doubled.
  EXPECT_EQ(joined.remove(QLatin1Char(' ')), "aDonaudampfschifffahrtsgesellschaftb");
  // 100 mm is wide enough for both words, so the second line comes from the newline alone.
  EXPECT_EQ(wrapText("eins\nzwei", font, 100).size(), 2u);
}

TEST(ReportLayout, CalibriIsDrawnWithCarlito) {
  EXPECT_EQ(mappedFamily("Calibri"), "Carlito");
  EXPECT_EQ(mappedFamily("Arial"), "Arial");
  const QFont font = reportFont(FontSpec{}, 10);
  // QFontInfo reports the font Qt really resolved, not the one requested, so this fails on a
  // machine without Carlito.
  EXPECT_EQ(QFontInfo(font).family(), "Carlito");
}

}  // namespace
}  // namespace roofplan::report
