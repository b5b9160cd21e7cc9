// Tables fed by data sources, components that follow a named sibling, boxes
// split between table rows, sections with their own page frame, the page
// block on wider paper, rich text and display formats.
#include <gtest/gtest.h>

#include "SampleReport.h"
#include "report/NumberFormat.h"
#include "report/PageRenderer.h"
#include "report/ReportLayout.h"

#include <cmath>
#include <optional>
#include <cstdio>

namespace roofplan::report {
namespace {

using testing::sampleReport;

// The pointers lead into the page's own list, so the PageList must outlive them and stay
// unchanged. They keep the drawing order.
std::vector<const TextOp*> textsOf(const Page& page) {
  std::vector<const TextOp*> result;
  for (const DrawOp& op : page.ops) {
    if (const auto* text = std::get_if<TextOp>(&op)) result.push_back(text);
  }
  return result;
}

// Compares the whole text and returns the first match. Wrapped text is stored line by line, so a
// long value has to be looked up by one of its lines.
const TextOp* findText(const Page& page, const QString& text) {
  for (const TextOp* op : textsOf(page)) {
    if (op->text == text) return op;
  }
  return nullptr;
}

// The top of a drawn text, NaN when it is not on the page (the check then fails).
double textY(const Page& page, const QString& text) {
  const TextOp* op = findText(page, text);
  return op ? op->y : std::nan("");
}

// A box with a heading and a two-column table on the given pipeline: title
// band 6, rows 5 high, the value a stretching memo 60 wide.
Region tableBox(const QString& pipeline) {
  SubReport table;
  table.name = "SubReport_" + pipeline;
  table.y = 13;
  table.pipeline = pipeline;
  table.title.height = 6;
  Label head;
  head.name = "labelKopf";
  head.x = 8;
  head.text = "Bezeichnung";
  table.title.components.push_back(head);
  table.detail.height = 5;
  DataField name;
  name.name = "ppDBText2";
  name.x = 8;
  name.width = 50.8;
  name.field = "Bezeichner";
  DataField value;
  value.name = "ppDBMemo1";
  value.x = 60.061;
  value.width = 60;
  value.field = "Wert";
  // This kind lets the value wrap and stretch its row; the detail height of 5 is then only the
  // minimum.
  value.kind = FieldKind::Memo;
  value.displayFormat = "#,0.000 kg;-#,0.000 kg";
  table.detail.components = {name, value};
  Calc sum;
  sum.name = "ppDBCalc2";
  sum.x = 60.061;
  // Must name the same pipeline and field as the detail rows, as these are what the summary adds
  // up.
  sum.pipeline = pipeline;
  sum.field = "Wert";
  sum.displayFormat = "#,0.000 kg;-#,0.000 kg";
  table.summary.height = 5;
  table.summary.components.push_back(sum);

  Region box;
  box.name = "RegionTabelle";
  box.components.push_back(testing::heading("labelTabelle", "Tabelle", OutlineLevel::BoxHeading, 12));
  box.components.push_back(Nested<SubReport>(table));
  return box;
}

// Puts the table box in front of the sample report's other boxes, so its position follows from the
// body top and the section title alone. The German locale is set because the expected texts use
// its separators.
ReportDefinition reportWithTable(std::vector<std::vector<QVariant>> rows) {
  ReportDefinition report = sampleReport();
  report.locale = QLocale(QLocale::German, QLocale::Germany);
  report.dataSources["ppJITPipeline_Test"] =
      std::make_shared<RowDataSource>(QStringList{"Bezeichner", "Wert"}, std::move(rows));
  auto& regions = report.sections[0].regions;
  regions.insert(regions.begin(), tableBox("ppJITPipeline_Test"));
  return report;
}

// Positions are in millimetres from the top of the page. Body top plus title is 37.225 + 13.229 =
// 50.454, where the first box of the first section begins.
constexpr double kBodyTop = 37.225;
constexpr double kTitle = 13.229;
// For an A4 page: 297 high, less 10 at the bottom and the 15.081 of the footer, gives 271.919.
constexpr double kBodyBottom = 297 - 10 - 15.081;

// Traces five records through the table: formatted numbers of both signs, a text long enough to
// wrap, an empty value and a plain integer.
TEST(ReportTables, OneRowPerRecordWithFormatsStretchAndSum) {
  const QString longText = "ein langer Wert, der in der schmalen Spalte auf mehrere Zeilen umbricht und die Zeile streckt";
  const PageList pages = layoutReport(reportWithTable({{"Gewicht", 1234.5},
                                                       {"Rabatt", -2.5},
                                                       {"Hinweis", longText},
                                                       {"leer", QVariant()},
                                                       {"Schluss", 10}}));
  const Page& page = pages.pages[0];
  // The table starts 13 below the box's top, at 63.454; after the title band of 6 the first row is
  // at 69.454.
  const double tableTop = kBodyTop + kTitle + 13;
  const double rows = tableTop + 6;
  // Uses the layout's own wrapping with the same font and width as the value field, so the
  // expected height does not depend on the fonts of the machine.
  const auto wrapped = wrapText(longText, FontSpec{}, 60);
  ASSERT_GE(wrapped.size(), 2u);
  const double lineHeight = lineHeightMm(FontSpec{});
  // Needed for the expected positions: a row with a single line must fit into the design height of
  // 5, or the short rows would stretch as well.
  ASSERT_LT(lineHeight, 5.0);
  struct Row {
    const char* label;
    const char* value;
    double top;
  };
  // The long value stretches its row; the rows after it move down by as much.
  const double afterLong = rows + 10 + std::max(5.0, wrapped.size() * lineHeight);
  // A null value means that only the label is checked: the long text is split over several lines,
  // and the empty record has nothing to look up.
  const Row expected[] = {{"Gewicht", "1.234,500 kg", rows},
                          {"Rabatt", "-2,500 kg", rows + 5},
                          {"Hinweis", nullptr, rows + 10},
                          {"leer", nullptr, afterLong},
                          {"Schluss", "10,000 kg", afterLong + 5}};
  for (const Row& row : expected) {
    const TextOp* label = findText(page, row.label);
    ASSERT_NE(label, nullptr) << row.label;
    EXPECT_NEAR(label->y, row.top, 1e-9) << row.label;
    EXPECT_NEAR(label->x, 20 + 8, 1e-9);
    if (row.value) {
      const TextOp* value = findText(page, row.value);
      ASSERT_NE(value, nullptr) << row.value;
      EXPECT_NEAR(value->y, row.top, 1e-9) << row.value;
      EXPECT_NEAR(value->x, 20 + 60.061, 1e-9);
    }
  }
  EXPECT_NE(findText(page, wrapped[1]), nullptr);
  // The summary sums the numbers and skips the texts: 1234.5 - 2.5 + 10.
  const TextOp* sum = findText(page, "1.242,000 kg");
  ASSERT_NE(sum, nullptr);
  // Two rows of 5, the empty one and the last, lie between the stretched row and the summary.
  EXPECT_NEAR(sum->y, afterLong + 10, 1e-9);
}

TEST(ReportTables, FieldHandlerSeesTheValueAndMayPrintItRed) {
  ReportDefinition report = reportWithTable({{"Durchbiegung", 1.5}, {"Spannung", 0.5}});
  // Handlers are found by component name and run for each row. They get the text after formatting,
  // which is why 1.5 is recognised by its "1,".
  report.textHandlers["ppDBMemo1"] = [](const Label& field, const PageInfo&) -> HandledText {
    if (field.text.startsWith("1,")) return {field.text + " !", QColor(Qt::red)};
    return field.text;
  };
  const PageList pages = layoutReport(report);
  const TextOp* over = findText(pages.pages[0], "1,500 kg !");
  const TextOp* under = findText(pages.pages[0], "0,500 kg");
  ASSERT_TRUE(over && under);
  EXPECT_EQ(over->colour, QColor(Qt::red));
  EXPECT_EQ(under->colour, QColor(Qt::black));
  // The colour in the drawing operation alone would not prove that the renderer applies it, so the
  // text's rectangle is also searched for red pixels, at 8 a millimetre.
  const QImage image = renderPageImage(pages.pages[0], 8.0);
  int red = 0;
  for (int y = int(over->y * 8); y < int((over->y + over->height) * 8); ++y) {
    for (int x = int(over->x * 8); x < int((over->x + over->width) * 8); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Adds 1 for a pixel that is clearly red; the limits leave out the pale ones at the smoothed
      // edges of the letters.
      red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
    }
  }
  EXPECT_GT(red, 20) << "drawn in red";
}

// A drawing that fills its box to the bottom edge (the construction page's
// picture does) must not hide the frame under its white background: the
// frame is drawn after the picture, whole or split over pages.
TEST(ReportBoxes, TheFrameIsDrawnOverAPictureReachingTheBoxEdge) {
  ReportDefinition report = sampleReport();
  Image drawing;
  drawing.name = "imageZeichnung";
  drawing.x = 10;
  drawing.width = 100;
  drawing.height = 30;
  // Together with the missing offset this makes the picture cover its full 100 x 30, so its lower
  // edge is also that of the box.
  drawing.keepAspect = false;
  drawing.picture = QImage(400, 120, QImage::Format_RGB32);
  drawing.picture.fill(Qt::white);
  Region box;
  box.name = "RegionZeichnung";
  box.components.push_back(drawing);
  auto& regions = report.sections[0].regions;
  regions.insert(regions.begin(), box);

  const PageList pages = layoutReport(report);
  const Page& page = pages.pages[0];
  std::optional<size_t> picture, frame;
  for (size_t i = 0; i < page.ops.size(); ++i) {
    // Picture and frame are both recognised by their height of 30, which the box takes from its
    // only component.
    if (const auto* image = std::get_if<ImageOp>(&page.ops[i]); image && std::abs(image->height - 30) < 1e-9) picture = i;
    if (const auto* rect = std::get_if<RectOp>(&page.ops[i]); rect && std::abs(rect->height - 30) < 1e-9) frame = i;
  }
  ASSERT_TRUE(picture && frame);
  // Operations are painted in list order, so the higher index lies on top.
  EXPECT_GT(*frame, *picture);
  const auto& rect = std::get<RectOp>(page.ops[*frame]);
  const auto& image = std::get<ImageOp>(page.ops[*picture]);
  EXPECT_NEAR(rect.y + rect.height, image.y + image.height, 1e-9) << "the picture reaches the frame's edge";
}

TEST(ReportHeadings, AHeadingPrintedAsAWarningGetsNoBookmark) {
  ReportDefinition report = sampleReport();
  report.textHandlers["RegionKundeHeading"] = [](const Label&, const PageInfo&) {
    HandledText warning(QStringLiteral("Es wurde kein Modul gewählt"), QColor(Qt::red));
    // Tells the layout that the returned text no longer counts as a heading; the text and its
    // colour are still printed.
    warning.heading = false;
    return warning;
  };
  const PageList pages = layoutReport(report);
  const TextOp* warning = findText(pages.pages[0], "Es wurde kein Modul gewählt");
  ASSERT_NE(warning, nullptr);
  // -1 stands for a text without an entry in the outline.
  EXPECT_EQ(warning->outlineEntry, -1);
  EXPECT_EQ(warning->colour, QColor(Qt::red));
  QStringList titles;
  for (const OutlineEntry& entry : pages.outline) titles << entry.title;
  // The entries are a flat list in reading order. "Kunde" is gone and the warning has not taken
  // its place, while the headings around it are unchanged.
  EXPECT_EQ(titles, (QStringList{"Projektdaten", "Aufsteller", "Gebäude", "Konstruktion", "Hinweise", "Stückliste",
                                 "Hinweise"}));
}

TEST(ReportTables, EmptyOrMissingSourcePrintsOnlyTheTitle) {
  // Runs once with a source that has no rows and once with no source under the pipeline's name;
  // both must give the same page.
  for (bool missing : {false, true}) {
    ReportDefinition report = reportWithTable({});
    if (missing) report.dataSources.clear();
    const PageList pages = layoutReport(report);
    ASSERT_NE(findText(pages.pages[0], "Bezeichnung"), nullptr) << missing;
    // The sum of nothing is printed as a formatted zero and not left blank.
    const TextOp* sum = findText(pages.pages[0], "0,000 kg");
    ASSERT_NE(sum, nullptr) << missing;
    EXPECT_NEAR(sum->y, kBodyTop + kTitle + 13 + 6, 1e-9) << "summary right under the title";
  }
}

TEST(ReportTables, TableLongerThanAPageBreaksBetweenRowsAndLosesNone) {
  std::vector<std::vector<QVariant>> rows;
  for (int i = 0; i < 120; ++i) rows.push_back({QStringLiteral("Zeile %1").arg(i), i});
  const PageList pages = layoutReport(reportWithTable(rows));
  int found = 0;
  int lastPage = 0;
  for (size_t p = 0; p < pages.pages.size(); ++p) {
    for (const TextOp* op : textsOf(pages.pages[p])) {
      if (!op->text.startsWith("Zeile ")) continue;
      // The running count doubles as the expected row number, so a lost, repeated or swapped row
      // fails at once.
      EXPECT_EQ(op->text, QStringLiteral("Zeile %1").arg(found)) << "rows in order";
      // The whole row of 5 has to end above the footer, not just its text begin there; the tiny
      // tolerance only absorbs rounding.
      EXPECT_LE(op->y + 5, kBodyBottom + 1e-9) << op->text.toStdString() << " inside the page body";
      EXPECT_GE(op->y, kBodyTop - 1e-9);
      lastPage = static_cast<int>(p) + 1;
      ++found;
    }
  }
  EXPECT_EQ(found, 120);
  // 6 + 600 + 5 of table below a 13 title and 13 offset: three pages of table.
  EXPECT_EQ(lastPage, 3);
  // The boxes after the table follow on the page where it ended.
  EXPECT_NE(findText(pages.pages[2], "Kunde"), nullptr);
}

TEST(ReportFollowing, FollowerKeepsItsDistanceBelowAStretchedOrHiddenSibling) {
  ReportDefinition report = sampleReport();
  Memo memo;
  memo.name = "editGelaendekategorie";
  memo.x = 68;
  memo.y = 10;
  memo.width = 40;
  memo.height = 5;
  memo.text = "Kategorie II: Gebiete mit Hecken, einzelnen Gehöften, Häusern oder Bäumen";
  Label follower;
  follower.name = "labelDanach";
  follower.y = 18;  // 3 below the memo's design bottom (10 + 5)
  follower.text = "danach";
  // The link is by name. The distance to keep is the one in the design, here 18 - 15 = 3.
  follower.follows = memo.name;
  Label fixed;
  fixed.name = "labelFest";
  fixed.x = 120;
  fixed.y = 18;
  fixed.text = "fest";
  Region box;
  box.name = "RegionWindLast";
  box.components = {memo, follower, fixed};
  report.sections[0].regions.insert(report.sections[0].regions.begin(), box);

  const double boxTop = kBodyTop + kTitle;
  const auto lines = wrapText(memo.text, memo.font, memo.width);
  ASSERT_GE(lines.size(), 2u);
  // Where the memo really ends once its text has wrapped: two lines of 4, for example, would end
  // at 18 and put the follower at 21.
  const double memoBottom = 10 + lines.size() * lineHeightMm(memo.font);
  PageList pages = layoutReport(report);
  EXPECT_NEAR(textY(pages.pages[0], "danach"), boxTop + memoBottom + 3, 1e-9);
  EXPECT_NEAR(textY(pages.pages[0], "fest"), boxTop + 18, 1e-9) << "no link, no move";

  // Finds the component by name and reports whether it exists; the unknown name at the end of the
  // test returns false.
  ASSERT_TRUE(setVisible(report, "editGelaendekategorie", false));
  pages = layoutReport(report);
  // A hidden sibling counts with no height, so the follower moves up to the memo's top at 10, but
  // its distance of 3 remains.
  EXPECT_NEAR(textY(pages.pages[0], "danach"), boxTop + 10 + 3, 1e-9) << "takes the hidden one's place";
  EXPECT_FALSE(setVisible(report, "gibtEsNicht", false));
}

TEST(ReportPageFrame, SectionWithOwnFrameGetsOwnPagesAndThePageBlockKeepsToTheRightEdge) {
  ReportDefinition report = sampleReport();
  for (Band* band : {&report.footer}) {
    // Has to happen before the footer is copied into the A3 section below, or the copy would keep
    // the labels at their old anchor.
    for (Component& component : band->components) {
      if (auto* label = std::get_if<Label>(&component)) label->anchor = Anchor::Right;
    }
  }
  Section& construction = report.sections[1];  // A3
  // Starts as a copy to keep the band's other settings, such as its height; only the components
  // are replaced.
  Band header = report.header;
  header.components.clear();
  Label title;
  title.name = "ppLabel36";
  title.x = 2;
  title.y = 5.027;
  title.text = "Konstruktionsseite";
  header.components.push_back(title);
  construction.header = header;
  construction.footer = report.footer;

  const PageList pages = layoutReport(report);
  ASSERT_EQ(pages.pages.size(), 4u);
  EXPECT_NE(findText(pages.pages[2], "Konstruktionsseite"), nullptr);
  EXPECT_EQ(findText(pages.pages[2], "Projekt: Halle Süd – Ωmega"), nullptr);
  // The section's own header must end with the section: the next page does not show it.
  EXPECT_EQ(findText(pages.pages[3], "Konstruktionsseite"), nullptr);
  // On A4 the page block stands where the layout puts it; on A3 (printable
  // 262 instead of 175) it moves 87 to the right, numbers running on.
  const TextOp* vonA4 = findText(pages.pages[1], "von");
  const TextOp* vonA3 = findText(pages.pages[2], "von");
  ASSERT_TRUE(vonA4 && vonA3);
  EXPECT_NEAR(vonA4->x, 20 + 157.692, 1e-9);
  EXPECT_NEAR(vonA3->x, 20 + 157.692 + 87, 1e-9);
  // The footer hangs from the bottom edge: 420 for the taller page, less the margin of 10 and the
  // band of 15.081, plus the label's offset of 3.44 within it.
  EXPECT_NEAR(vonA3->y, 420 - 10 - 15.081 + 3.44, 1e-9);
  // Finds the page number as a text of its own, which shows that the count goes on through the
  // section with its own frame.
  EXPECT_NE(findText(pages.pages[2], "3"), nullptr);
  EXPECT_NE(findText(pages.pages[3], "4"), nullptr);
}

TEST(ReportRichText, BulletedNotesStretchTheirRowAndAreDrawn) {
  ReportDefinition report = sampleReport();
  const QString note =
      "Die Befestiger sind nach den Angaben des Herstellers einzubauen; die Mindestrandabstände der Sparren "
      "sind einzuhalten.";
  // The same note twice, so that both rows must have the same height and the second position can
  // be derived from the first.
  report.dataSources["ppJITPipeline_Bemessungshinweise"] =
      std::make_shared<RowDataSource>(QStringList{"Hinweis"}, std::vector<std::vector<QVariant>>{{note}, {note}});
  SubReport notes;
  notes.name = "SubReport_Bemessungshinweise";
  notes.y = 2.91;
  notes.pipeline = "ppJITPipeline_Bemessungshinweise";
  DataField field;
  field.name = "ppDBRichText1";
  field.field = "Hinweis";
  field.width = 80;
  field.kind = FieldKind::RichText;
  field.bulleted = true;
  field.font.pointSize = 11;
  notes.detail.height = 5;
  notes.detail.components.push_back(field);
  Region box;
  box.name = "RegionHinweise";
  box.outlined = false;
  box.components.push_back(Nested<SubReport>(notes));
  report.sections[0].regions.insert(report.sections[0].regions.begin(), box);

  const PageList pages = layoutReport(report);
  std::vector<const RichTextOp*> rich;
  for (const DrawOp& op : pages.pages[0].ops) {
    if (const auto* r = std::get_if<RichTextOp>(&op)) rich.push_back(r);
  }
  ASSERT_EQ(rich.size(), 2u);
  const double noteHeight = rich[0]->height;
  // More than two lines also means more than the row's design height as long as a line is above
  // 2.5 mm, so the row has to stretch.
  EXPECT_GT(noteHeight, 2 * lineHeightMm(field.font)) << "wraps at 80 mm";
  EXPECT_NEAR(rich[1]->y, rich[0]->y + noteHeight, 1e-9) << "the second note follows the stretched first";
  // The box after the notes starts below them.
  EXPECT_NEAR(textY(pages.pages[0], "Kunde"), kBodyTop + kTitle + 2.91 + 2 * noteHeight + 5 + 5, 1e-9);

  const QImage image = renderPageImage(pages.pages[0], 4.0);
  int dark = 0;
  for (int y = int(rich[0]->y * 4); y < int((rich[0]->y + noteHeight) * 4); ++y) {
    // Covers the column from 20 to 100 mm, that is pixels 80 to 399, and counts the dark ones.
    for (int x = int(20 * 4); x < int(100 * 4); ++x) dark += qGray(image.pixel(x, y)) < 128;
  }
  EXPECT_GT(dark, 200) << "the note's text is drawn";
  // Nothing drawn right of the 80 mm column (20 + 80 mm from the page edge).
  for (int y = int(rich[0]->y * 4); y < int((rich[0]->y + noteHeight) * 4); ++y) {
    // Starts at 104 and not at 100 mm, which leaves some room for smoothing at the column's edge.
    for (int x = int(104 * 4); x < int(180 * 4); ++x) ASSERT_GE(qGray(image.pixel(x, y)), 128) << x << "," << y;
  }
}

TEST(NumberFormat, SectionsPlaceholdersAndLocaleSeparators) {
  const QLocale de(QLocale::German, QLocale::Germany);
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  struct Case {
    double value;
    const char* format;
    const QLocale* locale;
    const char* expected;
  };
  // The format's comma and point are placeholders; the locale supplies the real characters. After
  // a semicolon comes the pattern for negative numbers, which brings its own minus: -1234.5 must
  // not get two. "#" drops digits that are not needed, so 12.5 in "0.###" gives 12,5. Halves round
  // away from zero (0.125 to 0,13 and -3.25 to -3,3), -0.01 loses its sign when it rounds to zero,
  // and 999.9 is grouped after rounding, as 1.000.
  const Case cases[] = {
      {1234.5, "#,0.000 kg;-#,0.000 kg", &de, "1.234,500 kg"},
      {-1234.5, "#,0.000 kg;-#,0.000 kg", &de, "-1.234,500 kg"},
      {1234.5, "#,0.000 lbf;-#,0.000 lbf", &en, "1,234.500 lbf"},
      {1234567.891, "#,0.00 €;-#,0.00 €", &de, "1.234.567,89 €"},
      {0.125, "#,0.00 €;-#,0.00 €", &de, "0,13 €"},
      {0, "#,0.000;-#,0.000", &de, "0,000"},
      {12.5, "0.###", &de, "12,5"},
      {12.34567, "0.###", &de, "12,346"},
      {-3.25, "0.0", &de, "-3,3"},
      {-0.01, "0.0", &de, "0,0"},
      {999.9, "#,0", &de, "1.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), *c.locale), QString::fromUtf8(c.expected))
        << c.value << " " << c.format;
  }
}

}  // namespace
}  // namespace roofplan::report
