// The report's print dialog headless: the page list "1,3,5-12" clamped to the
// report's pages, the dialog's start from the engine's request and printer
// setup, and OK's refusals (no pages, no printer, a printer that cannot print).

#include <gtest/gtest.h>

#include "planner/core/report/PrintDialogPresenter.h"
#include "planner/core/shell/tests/ShellTestSupport.h"

namespace planner::report {
namespace {

// Both ends are included; empty when from is greater than to.
std::vector<int> Pages(int from, int to) {
  std::vector<int> pages;
  for (int page = from; page <= to; ++page) pages.push_back(page);
  return pages;
}

TEST(ParsePageListTest, NumbersAndRangesSortedDistinctAndClampedToTheReport) {
  struct Case {
    const char* text;
    int pageCount;
    std::vector<int> expected;
  };
  // A range may be written backwards or with blanks around its hyphen, and the chain 1-3-5 covers
  // 1 to 5. A doubled hyphen merely separates, so 1--3 gives 1 and 3, and a hyphen with a number
  // on one side only leaves that single number. Page 0 does not exist, and a report without pages
  // yields an empty list for any range.
  const Case cases[] = {
      {"1,3,5-12", 20, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"1,3,5-12", 8, {1, 3, 5, 6, 7, 8}},  // pages the report lacks are dropped
      {"12-5", 20, Pages(5, 12)},
      {"5 - 7", 10, {5, 6, 7}},
      {"3,3,1", 10, {1, 3}},
      {"1;2 x3", 10, {1, 2, 3}},  // any other character separates
      {"1-3-5", 10, Pages(1, 5)},
      {"1--3", 10, {1, 3}},
      {"-4", 10, {4}},
      {"4-", 10, {4}},
      {"2-99999999999999999999", 4, {2, 3, 4}},  // no overflow, no endless loop
      {"0", 10, {}},
      {"11,12", 10, {}},
      {"", 10, {}},
      {"abc", 10, {}},
      {"1-5", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePageList(c.text, c.pageCount), c.expected) << '"' << c.text << '"';
}

// Builds dialogs around one shared message sink, so a test can read the last message whichever of
// its dialogs showed it. The dictionary is filled in German before each test and emptied
// afterwards, because LangList outlives the fixture.
class PrintDialogTest : public ::testing::Test {
 protected:
  PrintDialogTest() { test::FillDictionary(true, 0); }
  ~PrintDialogTest() override { LangList().Clear(); }

  // The defaults describe an eight-page report opened on page 2 with one printer, which is also
  // the system's default; tests replace only what they examine.
  PrintDialogPresenter Dialog(PageRequest request = {}, int currentPage = 2, int pageCount = 8,
                              std::vector<PrinterEntry> printers = {{"Laser", "HP LaserJet", "lpt1", false}},
                              PrinterChoice setup = {}) {
    // The last argument decides whether a printer can print: every name passes except
    // brokenPrinter. It captures this, so a dialog must not outlive its fixture.
    return PrintDialogPresenter(std::move(printers), "Laser", setup, std::move(request), currentPage, pageCount, sink,
                                [this](const std::string& name) { return name != brokenPrinter; });
  }
  // Empty when nothing was shown, so a missing message fails the comparison instead of reading the
  // back of an empty list.
  std::string LastMessage() const { return sink.Shown().empty() ? "" : sink.Shown().back().Text; }

  test::ScriptedSink sink;
  std::string brokenPrinter = "Broken";
};

TEST_F(PrintDialogTest, StartsFromTheEnginesPageRequest) {
  struct Case {
    PrintMode mode;
    std::vector<int> pages;
    RangeChoice range;
    const char* text;
  };
  // PageRange carries its two ends, so {2, 6} becomes the text 2-6, whereas PageList carries each
  // page. A mode outside the known ones opens the dialog on all pages.
  const Case cases[] = {
      {PrintMode::All, {}, RangeChoice::All, ""},
      {PrintMode::PageList, {1, 3, 5}, RangeChoice::Pages, "1,3,5"},
      {PrintMode::CurrentPage, {}, RangeChoice::CurrentPage, ""},
      {PrintMode::PageRange, {2, 6}, RangeChoice::Pages, "2-6"},
      {static_cast<PrintMode>(4), {}, RangeChoice::All, ""},
  };
  for (const Case& c : cases) {
    PrintDialogPresenter dialog = Dialog({c.mode, c.pages, PageParity::All});
    EXPECT_EQ(dialog.Range(), c.range) << static_cast<int>(c.mode);
    EXPECT_EQ(dialog.PageRangeText(), c.text) << static_cast<int>(c.mode);
  }
}

TEST_F(PrintDialogTest, PrinterListWithoutScreenAndDefaultSortedWithTheSetupsPrinterSelected) {
  const std::vector<PrinterEntry> printers = {
      {"Zeta", "Z", "usb", false}, {"Screen", "", "", false}, {"Laser", "L", "lpt1", false},
      {"Default", "", "", false}, {"Alpha", "A", "net", true}};
  // Screen and Default are dropped and the rest is sorted to Alpha, Laser, Zeta, which puts the
  // default printer Laser at index 1.
  PrintDialogPresenter byDefault = Dialog({}, 1, 8, printers);  // setup "Default": the system's default
  ASSERT_EQ(byDefault.Printers().size(), 3u);
  EXPECT_EQ(byDefault.Printers()[0].name, "Alpha");
  EXPECT_EQ(byDefault.Printers()[2].name, "Zeta");
  EXPECT_EQ(byDefault.SelectedPrinter(), 1);
  EXPECT_EQ(byDefault.PrinterType(), "L");
  EXPECT_EQ(byDefault.PrinterWhere(), "lpt1");

  // The setup names a printer that is not in the list, so the first entry is selected.
  PrintDialogPresenter gone = Dialog({}, 1, 8, printers, {"Removed", 1, false});
  EXPECT_EQ(gone.SelectedPrinter(), 0);
  EXPECT_EQ(gone.Setup().printerName, "Alpha");  // written back into the setup
  gone.SelectPrinter(2);
  EXPECT_EQ(gone.Setup().printerName, "Zeta");
  EXPECT_EQ(gone.PrinterWhere(), "usb");
}

TEST_F(PrintDialogTest, OkPrintsTheListedPagesOfTheReportOnly) {
  PrintDialogPresenter dialog = Dialog();
  // Entering a page list also switches the range to Pages; no SetRange call is needed.
  dialog.SetPageRangeText("1,3,5-12");
  EXPECT_EQ(dialog.Range(), RangeChoice::Pages);
  const std::optional<PrintJob> job = dialog.Ok();
  ASSERT_TRUE(job);
  // The range 5-12 ends at 8, the last page of the default report.
  EXPECT_EQ(job->pages, (std::vector<int>{1, 3, 5, 6, 7, 8}));
  EXPECT_EQ(job->request.mode, PrintMode::PageList);
  EXPECT_EQ(job->printerName, "Laser");
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(PrintDialogTest, AnEmptyPageListKeepsTheDialogOpenWithItsMessage) {
  // Four ways to end up without pages: no text, no digits, page 0, and a range wholly behind the
  // report's eight pages.
  for (const char* text : {"", "abc", "0", "9-20"}) {
    PrintDialogPresenter dialog = Dialog();
    dialog.SetRange(RangeChoice::Pages);
    dialog.SetPageRangeText(text);
    EXPECT_FALSE(dialog.Ok()) << text;
    EXPECT_EQ(LastMessage(), "Keine Seiten eingegeben.") << text;
    // The refused OK leaves the range as it was, so the user can correct the text.
    EXPECT_EQ(dialog.Range(), RangeChoice::Pages);
  }
}

TEST_F(PrintDialogTest, WithoutAWorkingPrinterTheDialogStays) {
  PrintDialogPresenter none = Dialog({}, 1, 8, {});
  EXPECT_FALSE(none.HasPrinters());
  EXPECT_EQ(none.SelectedPrinter(), -1);
  EXPECT_FALSE(none.Ok());
  EXPECT_EQ(LastMessage(), "Es sind keine Drucker an Ihrem Computer angeschlossen.");
  EXPECT_EQ(PrintDialogCaptions().noPrinters, LastMessage());

  // Laser is not in this list, so the only entry is selected; its name is the one that the check
  // in Dialog rejects.
  PrintDialogPresenter broken = Dialog({}, 1, 8, {{"Broken", "", "", false}});
  EXPECT_FALSE(broken.Ok());
  EXPECT_EQ(LastMessage(), "Der Druck ist wegen eines Problems mit den Druckereinstellungen nicht möglich.");
  EXPECT_EQ(sink.Shown().back().Kind, platform::DialogType::Warning);
}

TEST_F(PrintDialogTest, RangeAndParityChooseThePages) {
  struct Case {
    RangeChoice range;
    const char* list;
    PageParity parity;
    std::vector<int> expected;
  };
  // Parity goes by page number and not by position in the list: odd pages of 2-5 are 3 and 5,
  // while counting positions would give 2 and 4.
  const Case cases[] = {
      {RangeChoice::All, "", PageParity::All, Pages(1, 5)},
      {RangeChoice::All, "", PageParity::Odd, {1, 3, 5}},
      {RangeChoice::All, "", PageParity::Even, {2, 4}},
      {RangeChoice::CurrentPage, "", PageParity::All, {3}},
      {RangeChoice::Pages, "2-5", PageParity::Odd, {3, 5}},
  };
  for (const Case& c : cases) {
    PrintDialogPresenter dialog = Dialog({}, 3, 5);
    dialog.SetRange(c.range);
    // Skipped for the other ranges, because setting the text would switch the range to Pages.
    if (c.range == RangeChoice::Pages) dialog.SetPageRangeText(c.list);
    dialog.SetParity(c.parity);
    const std::optional<PrintJob> job = dialog.Ok();
    ASSERT_TRUE(job) << c.list;
    EXPECT_EQ(job->pages, c.expected) << static_cast<int>(c.range) << " " << static_cast<int>(c.parity);
  }
  // Even pages of page 1 alone leave nothing: refused like an empty list.
  PrintDialogPresenter dialog = Dialog({}, 1, 5);
  dialog.SetPageRangeText("1");
  dialog.SetParity(PageParity::Even);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(LastMessage(), "Keine Seiten eingegeben.");
}

TEST_F(PrintDialogTest, AllOrCurrentPageClearTheList) {
  // The request opens the dialog with the list 2,4, so there is a text to clear.
  PrintDialogPresenter dialog = Dialog({PrintMode::PageList, {2, 4}, PageParity::All});
  dialog.SetRange(RangeChoice::CurrentPage);
  EXPECT_EQ(dialog.PageRangeText(), "");
}

TEST_F(PrintDialogTest, CopiesStayBetweenOneAndNineHundredNinetyNine) {
  // Starts one below the upper limit: the first step up reaches 999 and the second changes
  // nothing.
  PrintDialogPresenter dialog = Dialog({}, 1, 8, {{"Laser", "", "", false}}, {"Laser", 998, true});
  EXPECT_EQ(dialog.CopiesText(), "998");
  dialog.CopiesUp();
  dialog.CopiesUp();
  EXPECT_EQ(dialog.CopiesText(), "999");
  // Typed text and what the field shows once it is left: leading digits count, so 7x becomes 7,
  // and text without a usable number becomes 1.
  const std::pair<const char*, const char*> left[] = {{"abc", "1"}, {"0", "1"}, {"", "1"}, {"12", "12"}, {"7x", "7"}};
  for (const auto& [typed, shown] : left) {
    dialog.SetCopiesText(typed);
    dialog.CopiesLeft();
    EXPECT_EQ(dialog.CopiesText(), shown) << typed;
  }
  dialog.SetCopiesText("2");
  dialog.CopiesDown();
  dialog.CopiesDown();
  EXPECT_EQ(dialog.CopiesText(), "1");
  // OK follows without CopiesLeft, so it has to take the typed text into account itself.
  dialog.SetCopiesText("3");
  const std::optional<PrintJob> job = dialog.Ok();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->copies, 3);
  // The flag comes from the printer setup passed in above and reaches the job unchanged.
  EXPECT_TRUE(job->collate);
}

TEST_F(PrintDialogTest, TextsInTheCurrentLanguage) {
  PrintDialogTexts german = PrintDialogCaptions();
  EXPECT_EQ(german.caption, "Drucken");
  EXPECT_EQ(german.rangeDescription,
            "Geben Sie Seitennummern und/oder Seitenbereiche durch Komma getrennt ein (z.B.1,3,5-12).");
  EXPECT_EQ(german.parityEven, "Gerade Seiten");
  // Captions are looked up at each call, so refilling the dictionary takes effect on the next one,
  // while the texts already fetched stay German.
  test::FillDictionary(true, 1);
  EXPECT_EQ(PrintDialogCaptions().pages, "Pa&ges");
}

}  // namespace
}  // namespace planner::report
