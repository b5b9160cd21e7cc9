/*
 * Follows report headings from their collection to the bookmarks of a PDF export. AddTOCEntry
 * stores entries with page, top, title and parent index; during an export, DrawText calls replace
 * the stored tops with the drawn positions, and gtpdfngn1BeforeEndDoc returns the entries as
 * outline items. gtpdfngn1BeforeBeginDoc has to open each export, since it restarts the counting
 * that matches drawings to entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/core/report/DataModuleReport.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

using Item = TDataModule_Report::OutlineItem;

class ReportOutline : public ::testing::Test {
 protected:
  testing_support::ScriptedMessageSink sink;
  TDataModule_Report module{sink};
};

// Page, top and title together form the key. The third call differs just in its parent and is
// dropped, so the entry keeps the parent -1 of the first call.
TEST_F(ReportOutline, AnEntryIsAddedOncePerPageTopAndTitle) {
  struct Add {
    int page, top;
    const char* title;
    int parent;
  };
  const Add adds[] = {
      {1, 5, "Projektdaten", -1},
      {1, 5, "Projektdaten", -1},   // the second pass: nothing new
      {1, 5, "Projektdaten", 0},    // the parent does not count
      {1, 6, "Projektdaten", -1},   // another top
      {2, 5, "Projektdaten", -1},   // another page
      {1, 5, "projektdaten", -1},   // another title (case counts)
  };
  for (const Add& a : adds) module.AddTOCEntry(a.page, a.top, a.title, a.parent);
  EXPECT_EQ(module.TOC(), (TTOCArray{{1, 5, -1, "Projektdaten"},
                                     {1, 6, -1, "Projektdaten"},
                                     {2, 5, -1, "Projektdaten"},
                                     {1, 5, -1, "projektdaten"}}));
}

// FindLastTOCEntry returns the index of the latest entry with the given parent, or -1 if there is
// none. Lasten gets index 2, so Windlast and Schneelast are stored with parent 2, and the last
// search for parent 2 finds index 4.
TEST_F(ReportOutline, BoxHeadingsNestUnderTheLatestHeadline) {
  EXPECT_EQ(module.FindLastTOCEntry(-1), -1);
  module.AddTOCEntry(1, 10, "Projektdaten", -1);
  module.AddTOCEntry(1, 40, "Auftraggeber", module.FindLastTOCEntry(-1));
  module.AddTOCEntry(2, 10, "Lasten", -1);
  module.AddTOCEntry(2, 40, "Windlast", module.FindLastTOCEntry(-1));
  module.AddTOCEntry(2, 90, "Schneelast", module.FindLastTOCEntry(-1));
  EXPECT_EQ(module.FindLastTOCEntry(-1), 2);
  EXPECT_EQ(module.FindLastTOCEntry(2), 4);
  EXPECT_EQ(module.FindLastTOCEntry(7), -1);
  EXPECT_EQ(module.gtpdfngn1BeforeEndDoc(), (std::vector<Item>{{"Projektdaten", -1, 1, 10},
                                                               {"Auftraggeber", 0, 1, 40},
                                                               {"Lasten", -1, 2, 10},
                                                               {"Windlast", 2, 2, 40},
                                                               {"Schneelast", 2, 2, 90}}));
}

// A drawing is matched by title and page, and the nth drawing on a page goes to the nth such
// entry. On page 3 the first drawing moves top 12 to 300 and the second moves 50 to 620. An entry
// that is never drawn keeps its collected top.
TEST_F(ReportOutline, DrawnHeadingsMoveTheirOwnEntryOnly) {
  module.AddTOCEntry(1, 10, "Lasten", -1);
  module.AddTOCEntry(2, 12, "Befestiger", 0);
  module.AddTOCEntry(3, 12, "Befestiger", 0);
  module.AddTOCEntry(3, 50, "Befestiger", 0);
  module.AddTOCEntry(4, 70, "Nie gezeichnet", -1);
  module.gtpdfngn1BeforeBeginDoc(96, 96);

  module.gtrbxprtntrfc1DrawText({"Lasten", 0, 1, 500.0});     // plain text: moves nothing
  module.gtrbxprtntrfc1DrawText({"Lasten", 1, 1, 141.9});     // truncated
  module.gtrbxprtntrfc1DrawText({"Befestiger", 1, 2, 200.7});
  module.gtrbxprtntrfc1DrawText({"Befestiger", 1, 3, 300.2}); // first drawing on page 3
  module.gtrbxprtntrfc1DrawText({"Befestiger", 1, 3, 620.0}); // second drawing on page 3
  module.gtrbxprtntrfc1DrawText({"Befestiger", 1, 5, 999.0}); // no entry on that page

  EXPECT_EQ(module.gtpdfngn1BeforeEndDoc(), (std::vector<Item>{{"Lasten", -1, 1, 141},
                                                               {"Befestiger", 0, 2, 200},
                                                               {"Befestiger", 0, 3, 300},
                                                               {"Befestiger", 0, 3, 620},
                                                               {"Nie gezeichnet", -1, 4, 70}}));

  // A second export counts the drawings afresh.
  module.gtpdfngn1BeforeBeginDoc(96, 96);
  // Counted on from the first export, this would be the third drawing on page 3 and would find no
  // entry. After the restart it is the first again and moves index 2 from 300 to 301.
  module.gtrbxprtntrfc1DrawText({"Befestiger", 1, 3, 301.0});
  EXPECT_EQ(module.TOC()[2].top, 301);
  EXPECT_EQ(module.TOC()[3].top, 620);
}

// The two resolutions differ so that swapped axes would show.
TEST_F(ReportOutline, AnExportTakesTheScreenResolutionAndJpegOfQualityFifty) {
  const auto settings = module.gtpdfngn1BeforeBeginDoc(120, 110);
  EXPECT_EQ(settings.resolutionX, 120);
  EXPECT_EQ(settings.resolutionY, 110);
  EXPECT_EQ(settings.pixelFormatBits, 24);
  EXPECT_TRUE(settings.jpeg);
  EXPECT_EQ(settings.jpegQuality, 50);
  EXPECT_TRUE(module.gtpdfngn1BeforeEndDoc().empty());  // no headings: no bookmarks
}

}  // namespace
}  // namespace planner::report
