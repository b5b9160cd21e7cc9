// Texts that do not fit their box: a field or label of a fixed width is
// shrunk down to 6 pt and wraps below that; a label as wide as its text is
// kept clear of the sibling to its right; a framed box keeps room below its
// last row.
#include <gtest/gtest.h>

#include "SampleReport.h"
#include "report/ReportLayout.h"

#include <variant>

namespace roofplan::report {
namespace {

std::vector<const TextOp*> textsWith(const Page& page, const QString& part) {
  std::vector<const TextOp*> found;
  for (const DrawOp& op : page.ops)
    if (const auto* text = std::get_if<TextOp>(&op);
        text && text->font.family == "Arial" && part.contains(text->text) && !text->text.isEmpty())
      found.push_back(text);
  return found;
}

// A table of one row: an article number in a column of the given width,
// the description beside it.
ReportDefinition partsRow(const QString& number, double columnWidth, double pointSize) {
  ReportDefinition report = testing::sampleReport();
  report.dataSources["ppJITPipeline_Stueckliste"] = std::make_shared<RowDataSource>(
      QStringList{"ItemNo", "Desc"}, std::vector<std::vector<QVariant>>{{number, QStringLiteral("Dachhaken")}});
  SubReport table;
  table.name = "SubReport_Stueckliste";
  table.pipeline = "ppJITPipeline_Stueckliste";
  table.detail.height = 5;
  DataField item;
  item.name = "ppDBText21";
  item.field = "ItemNo";
  item.x = 1;
  item.width = columnWidth;
  item.font = FontSpec{QStringLiteral("Arial"), pointSize, false};
  DataField desc = item;
  desc.name = "ppDBMemoArtikelDesc";
  desc.field = "Desc";
  desc.x = 1 + columnWidth + 2;
  desc.width = 40;
  desc.kind = FieldKind::Memo;
  table.detail.components = {item, desc};
  Region box;
  box.name = "RegionStueckliste";
  box.components.push_back(Nested<SubReport>(table));
  report.sections[0].regions.insert(report.sections[0].regions.begin(), box);
  return report;
}

TEST(TextFit, AFieldTooWideForItsColumnShrinksThenWraps) {
  struct Case {
    const char* number;
    double width;
    double expectedSize;  // 0: wraps at the floor size
  };
  // Arial 8 pt: "SF-DH-P110-10" is about 20 mm, so 16 mm needs about 6.3 pt;
  // "PR5040" fits; a 60-character number cannot fit 16 mm even at 6 pt.
  const Case cases[] = {{"PR5040", 16, 8},
                        {"SF-DH-P110-10", 16, -1},
                        {"SF-DH-P110-10-SF-DH-P110-10-SF-DH-P110-10-SF-DH-P110-10", 16, 0}};
  for (const Case& c : cases) {
    const QString number = QString::fromLatin1(c.number);
    const PageList pages = layoutReport(partsRow(number, c.width, 8));
    const Page& page = pages.pages[0];
    const std::vector<const TextOp*> pieces = textsWith(page, number);
    ASSERT_FALSE(pieces.empty()) << c.number;
    QString joined;
    for (const TextOp* piece : pieces) {
      joined += piece->text;
      EXPECT_LE(textWidthMm(piece->text, piece->font), c.width + 1e-6) << c.number;
      EXPECT_GE(piece->font.pointSize, 6.0) << c.number;
    }
    EXPECT_EQ(joined, number);
    if (c.expectedSize > 0) {
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_EQ(pieces[0]->font.pointSize, c.expectedSize) << c.number;
    } else if (c.expectedSize < 0) {
      ASSERT_EQ(pieces.size(), 1u) << c.number << " fits on one line below 8 pt";
      EXPECT_LT(pieces[0]->font.pointSize, 8.0);
      // As large as it can be: a quarter point more would not fit.
      FontSpec larger = pieces[0]->font;
      larger.pointSize += 0.25;
      EXPECT_GT(textWidthMm(number, larger), c.width) << c.number;
      // It stays on the line of the description beside it: moved down to the
      // same baseline, not above the line's bottom.
      const std::vector<const TextOp*> desc = textsWith(page, "Dachhaken");
      ASSERT_EQ(desc.size(), 1u);
      EXPECT_GT(pieces[0]->y, desc[0]->y);
      EXPECT_LE(pieces[0]->y + pieces[0]->height, desc[0]->y + desc[0]->height + 1e-9);
    } else {
      EXPECT_GT(pieces.size(), 1u) << c.number;
      for (const TextOp* piece : pieces) EXPECT_EQ(piece->font.pointSize, 6.0);
      // The row grows with the lines, so the frame of the box still holds them.
      const TextOp* last = pieces.back();
      EXPECT_GT(last->y, pieces.front()->y);
    }
  }
}

TEST(TextFit, ALabelAsWideAsItsTextStaysClearOfItsRightNeighbour) {
  ReportDefinition report = testing::sampleReport();
  Label left;
  left.name = "ppLabel2";
  left.x = 10;
  left.y = 2;
  left.text = "Wind pressure [kN/m²] perpendicular to the roof";
  Label right = left;
  right.name = "ppLabel3";
  right.x = 40;
  right.text = "Wind suction [kN/m²]";
  Label below = left;
  below.name = "ppLabel4";
  below.y = 10;  // on the next line: nothing to its right
  Region box;
  box.name = "RegionKoepfe";
  box.components = {left, right, below};
  report.sections[0].regions.insert(report.sections[0].regions.begin(), box);
  const PageList pages = layoutReport(report);
  const Page& page = pages.pages[0];
  std::vector<const TextOp*> lefts;
  const TextOp* suction = nullptr;
  for (const DrawOp& op : page.ops) {
    const auto* text = std::get_if<TextOp>(&op);
    if (!text) continue;
    if (text->text == right.text) suction = text;
    if (left.text.startsWith(text->text) || left.text.endsWith(text->text) || left.text.contains(text->text))
      if (text->text != right.text) lefts.push_back(text);
  }
  ASSERT_NE(suction, nullptr);
  ASSERT_FALSE(lefts.empty());
  for (const TextOp* text : lefts) {
    if (text->y > 5 + 37.225 + 13.229) continue;  // the label on the next line
    EXPECT_LE(text->x + textWidthMm(text->text, text->font), suction->x - 1 + 1e-6) << text->text.toStdString();
  }
  EXPECT_EQ(suction->font.pointSize, 10.0) << "the right one has room";
  // The one below has the whole line and keeps its size.
  bool belowWhole = false;
  for (const TextOp* text : lefts) belowWhole |= text->text == left.text && text->font.pointSize == 10.0;
  EXPECT_TRUE(belowWhole);
}

TEST(TextFit, AFramedBoxKeepsRoomBelowItsLastRow) {
  ReportDefinition report = testing::sampleReport();
  Label row;
  row.name = "labelLetzteZeile";
  row.x = 8;
  row.y = 2;
  row.text = "Schneelast gjpq";
  Region box;
  box.name = "RegionSchneelast";
  box.components = {row};
  report.sections[0].regions.insert(report.sections[0].regions.begin(), box);
  const PageList pages = layoutReport(report);
  const Page& page = pages.pages[0];
  const TextOp* text = nullptr;
  const RectOp* frame = nullptr;
  for (const DrawOp& op : page.ops) {
    if (const auto* t = std::get_if<TextOp>(&op); t && t->text == row.text) text = t;
    if (const auto* r = std::get_if<RectOp>(&op); r && !frame) frame = r;
  }
  ASSERT_NE(text, nullptr);
  ASSERT_NE(frame, nullptr);
  EXPECT_NEAR(frame->y + frame->height - (text->y + lineHeightMm(text->font)), 1.5, 1e-9);
}

}  // namespace
}  // namespace roofplan::report
