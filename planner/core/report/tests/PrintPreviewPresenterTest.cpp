// The print preview headless over a fake report: page navigation and the
// status line, the zoom buttons and the typed percentage worked out from the
// paper and the window, the wheel (nothing in whole-page zoom), rebuilding,
// and the options that rebuild only when the project changed.

#include <gtest/gtest.h>

#include <stdexcept>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/SettingsNames.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/PrintPreviewPresenter.h"
#include "planner/core/shell/tests/ShellTestSupport.h"

namespace planner::report {
namespace {

// The report side of the presenter under test. The pages vector sets both the page count and each
// page's paper, so a test changes the report by editing it and letting the presenter run it again.
// The two failure flags choose between the ways a run can go wrong, and the counters and lists
// keep what the presenter asked for.
class FakeReport final : public PreviewReport {
 public:
  // The run is counted before it can fail, so failed runs are in the total too. With both flags
  // set the exception wins over the empty result.
  std::optional<int> Generate() override {
    ++runs;
    if (fail) throw std::runtime_error("Der Bericht kann nicht erstellt werden.");
    if (flowFails) return std::nullopt;
    return static_cast<int>(pages.size());
  }
  // Pages count from 1 and the vector from 0, so page 3 reads pages[2]. Asking for page 0 or a
  // page past the end throws std::out_of_range, which makes a presenter that leaves the valid
  // range fail its test.
  PageSizeMm PageSize(int page) const override { return pages.at(static_cast<size_t>(page - 1)); }
  // The path is recorded even when the export fails, and the error text is written in that case
  // alone.
  bool ExportPdf(const std::string& path, std::string* error) override {
    exported.push_back(path);
    if (!pdfError.empty()) *error = pdfError;
    return pdfError.empty();
  }
  std::vector<PageSizeMm> pages = std::vector<PageSizeMm>(5);  // A4
  int runs = 0;
  bool fail = false;
  bool flowFails = false;  // a builder failed; the flow reported it
  std::vector<std::string> exported;
  std::string pdfError;
};

// The window side of the presenter: it answers the dialogs from its fields and records what it was
// told. As constructed it cancels both the save dialog and the options dialog, so a test has to
// fill in pdfPath or answer to get any further.
class FakeView final : public PreviewView {
 public:
  void StateChanged() override { ++changes; }
  void SetBusy(bool busy) override { busyCalls.push_back(busy); }
  std::optional<std::string> AskPdfFileName() override { return pdfPath; }
  // The start values are kept before the answer is worked out, so a test can check what the dialog
  // opened with even when it is cancelled.
  std::optional<PrintOptionsChoice> RunOptionsDialog(const PrintOptionsChoice& start) override {
    opened = start;
    return answer ? std::optional<PrintOptionsChoice>(answer(start)) : std::nullopt;
  }
  void PrintWithDialog(int currentPage, int pageCount) override { printed.push_back({currentPage, pageCount}); }

  int changes = 0;
  std::vector<bool> busyCalls;
  std::optional<std::string> pdfPath;
  std::function<PrintOptionsChoice(PrintOptionsChoice)> answer;  // none: Cancel
  std::optional<PrintOptionsChoice> opened;
  std::vector<std::pair<int, int>> printed;
};

// Joins the presenter to the fake report and view, a temporary registry and a real project. Each
// test drives the presenter and then reads its State() and what the fakes recorded.
class PrintPreviewTest : public ::testing::Test {
 protected:
  // The members, the presenter among them, are already constructed when this body runs. The
  // dictionary has to be filled before a test compares captions or the status line.
  PrintPreviewTest() {
    test::FillDictionary(true, 0);
    preview.SetViewport(842, 540, 96.0);
  }
  // The dictionary is global, so it is emptied here to keep its texts out of the next test.
  ~PrintPreviewTest() override { LangList().Clear(); }

  TProjectData project;
  test::TempRegistry temp;
  test::ScriptedSink sink;
  FakeReport report;
  FakeView view;
  int projectChanges = 0;
  // Keep this below report, view, sink, temp and project: it is built from them, and members are
  // constructed in the order of their declaration and destroyed in reverse.
  PrintPreviewPresenter preview{report, view, sink, temp.registry, project.GetProjectInfos(),
                                [this] { ++projectChanges; }};
};

TEST_F(PrintPreviewTest, ShowReportOpensOnPageOneAtAFreeHundredPercent) {
  EXPECT_TRUE(preview.ShowReport());
  const PreviewState& s = preview.State();
  EXPECT_EQ(s.page, 1);
  EXPECT_EQ(s.pageCount, 5);
  EXPECT_EQ(s.status, "Seite 1 von 5");
  EXPECT_EQ(s.zoom, ZoomSetting::Percentage);
  EXPECT_EQ(s.zoomPercent, 100);
  // A percentage of 100 is not the same as the HundredPercent setting: the scale is equal, but no
  // button is down.
  EXPECT_FALSE(s.WholePageDown() || s.PageWidthDown() || s.HundredPercentDown());
  // One run switches the busy state on and off exactly once.
  EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(PreviewCaptions().caption, "Druckvorschau");
  EXPECT_EQ(PreviewCaptions().pageWidth, "Seitenbreite");
}

TEST_F(PrintPreviewTest, AFailedRunRestoresTheCursorAndReachesTheCaller) {
  report.fail = true;
  // The exception has to pass through ShowReport, and the busy state must still be switched off on
  // the way out.
  EXPECT_THROW(preview.ShowReport(), std::runtime_error);
  EXPECT_EQ(view.busyCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(preview.State().busy);

  report.fail = false;
  report.flowFails = true;  // reported by the flow: no second message
  EXPECT_FALSE(preview.ShowReport());
  EXPECT_EQ(preview.State().pageCount, 0);
  EXPECT_EQ(preview.State().status, "Seite 0 von 0");
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(PrintPreviewTest, NavigationStaysInsideTheReport) {
  preview.ShowReport();
  struct Step {
    std::function<void()> act;
    int page;
  };
  // Each step starts from the page the one before it left, so the order matters. Next on page 5
  // and Prior on page 1 stay put; a typed 99999 is brought down to 5 and a typed 0 up to 1.
  const Step steps[] = {
      {[&] { preview.NextPage(); }, 2},       {[&] { preview.LastPage(); }, 5},
      {[&] { preview.NextPage(); }, 5},       {[&] { preview.PriorPage(); }, 4},
      {[&] { preview.FirstPage(); }, 1},      {[&] { preview.PriorPage(); }, 1},
      {[&] { preview.PageEntered("3"); }, 3}, {[&] { preview.PageEntered("99999"); }, 5},
      {[&] { preview.PageEntered("0"); }, 1}, {[&] { preview.GotoPage(2); }, 2},
  };
  int i = 0;
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(preview.State().page, step.page) << "step " << i;
    EXPECT_EQ(preview.State().status, "Seite " + std::to_string(step.page) + " von 5") << "step " << i++;
  }
  // Numbers out of range are corrected silently. Text that is no number gives a message and leaves
  // the page alone.
  EXPECT_TRUE(sink.Shown().empty());
  preview.PageEntered("");
  EXPECT_EQ(preview.State().page, 2);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "'' is not a valid integer value");
}

TEST_F(PrintPreviewTest, ZoomButtonsFitThePaperIntoTheWindow) {
  // A4 at 96 dpi is 793.7 x 1122.5 pixels; the window leaves 822 x 520 beside
  // the 10-pixel gaps: whole page 520 / 1122.5 = 46 %, page width 822 / 793.7 = 103 %.
  // An A3 construction page (1122.5 x 1587.4) fits at 520 / 1587.4 = 32 %.
  report.pages[2] = {297, 420};
  preview.ShowReport();
  struct Case {
    ZoomSetting setting;
    int page;
    int percent;
  };
  // The last case is 822 / 1122.5 = 73 %, the page width of the A3 page.
  const Case cases[] = {
      {ZoomSetting::WholePage, 1, 46}, {ZoomSetting::PageWidth, 1, 103}, {ZoomSetting::HundredPercent, 1, 100},
      {ZoomSetting::WholePage, 3, 32}, {ZoomSetting::PageWidth, 3, 73},
  };
  for (const Case& c : cases) {
    preview.GotoPage(c.page);
    preview.SetZoom(c.setting);
    EXPECT_EQ(preview.State().zoomPercent, c.percent) << static_cast<int>(c.setting) << " page " << c.page;
    EXPECT_EQ(preview.State().WholePageDown(), c.setting == ZoomSetting::WholePage);
    EXPECT_EQ(preview.State().PageWidthDown(), c.setting == ZoomSetting::PageWidth);
    EXPECT_EQ(preview.State().HundredPercentDown(), c.setting == ZoomSetting::HundredPercent);
  }
  // Set while page 3 is shown, where it gives 32 %. Going to page 1 must then yield 46 % without
  // setting the zoom again.
  preview.SetZoom(ZoomSetting::WholePage);
  preview.GotoPage(1);  // the fit follows the page's paper
  EXPECT_EQ(preview.State().zoomPercent, 46);
  // The scale uses the rounded percentage: 0.46 x 96 / 25.4 = 1.739 pixels per mm, where the
  // unrounded fit of 0.4632 would give 1.751 and miss the tolerance.
  EXPECT_NEAR(preview.PixelsPerMm(), 0.46 * 96 / 25.4, 1e-9);
}

TEST_F(PrintPreviewTest, ATypedPercentageReleasesTheZoomButtons) {
  preview.ShowReport();
  // A percent sign after the number is accepted, empty or unreadable text falls back to 100, and 0
  // is raised to the minimum of 10.
  const std::pair<const char*, int> cases[] = {
      {"250", 250}, {"75 %", 75}, {"", 100}, {"abc", 100}, {"0", 10}, {"999", 999}, {"100", 100}};
  for (const auto& [typed, percent] : cases) {
    // The button is pressed again before each entry, so that even a typed 100 has to release it.
    preview.SetZoom(ZoomSetting::HundredPercent);
    preview.PercentEntered(typed);
    EXPECT_EQ(preview.State().zoomPercent, percent) << typed;
    EXPECT_EQ(preview.State().zoom, ZoomSetting::Percentage) << typed;
    EXPECT_FALSE(preview.State().HundredPercentDown()) << typed;
  }
}

TEST_F(PrintPreviewTest, TheWheelScrollsAndTurnsPagesExceptInWholePageZoom) {
  preview.ShowReport();
  preview.GotoPage(2);
  preview.SetZoom(ZoomSetting::WholePage);
  for (bool down : {true, false}) {
    // Top, middle and bottom of the scroll range, in both directions.
    for (int value : {0, 30, 400}) EXPECT_EQ(preview.MouseWheel(down, value, 400).kind, ScrollAction::None);
  }
  EXPECT_EQ(preview.State().page, 2);

  preview.SetZoom(ZoomSetting::PageWidth);
  struct Case {
    bool down;
    int value;
    ScrollAction::Kind kind;
    int newValue;
    int page;
  };
  // The wheel moves by 50 and stops at the ends of the range: 380 goes to 400, not 430, and 30
  // goes to 0. A page is turned when the position is already at the end, and page 1 at the top has
  // nowhere left to go. Each row continues on the page the previous one reached.
  const Case cases[] = {
      {true, 0, ScrollAction::Scroll, 50, 2},      {true, 380, ScrollAction::Scroll, 400, 2},
      {true, 400, ScrollAction::NextPageAtTop, 0, 3}, {false, 30, ScrollAction::Scroll, 0, 3},
      {false, 0, ScrollAction::PriorPageAtBottom, 0, 2}, {false, 0, ScrollAction::PriorPageAtBottom, 0, 1},
      {false, 0, ScrollAction::None, 0, 1},
  };
  for (const Case& c : cases) {
    const ScrollAction action = preview.MouseWheel(c.down, c.value, 400);
    EXPECT_EQ(action.kind, c.kind) << c.down << " " << c.value;
    // The new position is compared for scrolling alone; the zeros in the other rows are fillers.
    if (c.kind == ScrollAction::Scroll) {
      EXPECT_EQ(action.value, c.newValue);
    }
    EXPECT_EQ(preview.State().page, c.page) << c.down << " " << c.value;
  }
  preview.LastPage();
  EXPECT_EQ(preview.MouseWheel(true, 400, 400).kind, ScrollAction::None);
  EXPECT_EQ(preview.State().page, 5);
}

TEST_F(PrintPreviewTest, RebuildReturnsToThePageShown) {
  preview.ShowReport();
  preview.GotoPage(4);
  preview.Rebuild();
  EXPECT_EQ(report.runs, 2);
  EXPECT_EQ(preview.State().page, 4);
  // Page 4 no longer exists after the next run, so the presenter has to settle on the new last
  // page.
  report.pages.resize(3);
  preview.Rebuild();
  EXPECT_EQ(preview.State().page, 3);
  EXPECT_EQ(preview.State().status, "Seite 3 von 3");
  report.fail = true;
  preview.Rebuild();  // from a click: the failure is shown, not thrown
  EXPECT_EQ(preview.State().pageCount, 0);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "Der Bericht kann nicht erstellt werden.");
  EXPECT_FALSE(preview.State().busy);
  report.fail = false;
  report.flowFails = true;
  preview.Rebuild();
  // Still the one message from the exception above: a failure the flow has reported itself adds
  // none.
  EXPECT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(preview.State().pageCount, 0);
}

TEST_F(PrintPreviewTest, OptionsWithoutChangesRebuildAndWriteNothing) {
  preview.ShowReport();
  preview.Options();  // cancelled
  view.answer = [](PrintOptionsChoice start) { return start; };
  preview.Options();  // OK as opened
  // The one run is that of ShowReport; neither Cancel nor an unchanged OK builds the report again.
  EXPECT_EQ(report.runs, 1);
  EXPECT_EQ(projectChanges, 0);
  EXPECT_FALSE(temp.registry.ReadValue(platform::RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck"));

  // Saving as default on its own writes the settings but does not count as a project change, so
  // there is still no rebuild.
  view.answer = [](PrintOptionsChoice start) {
    start.saveAsDefault = true;
    return start;
  };
  preview.Options();
  EXPECT_EQ(report.runs, 1);
  EXPECT_EQ(temp.registry.ReadInteger(platform::RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck"), 0);
}

TEST_F(PrintPreviewTest, ChangedOptionsGoIntoTheProjectAndRebuildOnce) {
  preview.ShowReport();
  preview.GotoPage(3);
  view.answer = [](PrintOptionsChoice start) {
    start.longPrintout = true;
    start.paperIndex = 1;  // A3
    return start;
  };
  preview.Options();
  ASSERT_TRUE(view.opened);
  // The view kept its copy before the answer changed anything, so these are the values read from
  // the project.
  EXPECT_EQ(view.opened->paperIndex, 0);
  EXPECT_FALSE(view.opened->longPrintout);
  // Two options changed, yet one rebuild follows: the first run was ShowReport, the second covers
  // both changes.
  EXPECT_EQ(report.runs, 2);
  EXPECT_EQ(projectChanges, 1);
  EXPECT_EQ(preview.State().page, 3);
  EXPECT_TRUE(GetLangausdruck(project.GetProjectInfos()));
  EXPECT_EQ(TPaperSize::GetName(GetPaperSizeConstruction(project.GetProjectInfos())), "A3");
}

TEST_F(PrintPreviewTest, PdfExportAndPrintGoToTheirDialogs) {
  preview.ShowReport();
  preview.ExportPdf();  // save dialog cancelled
  EXPECT_TRUE(report.exported.empty());
  view.pdfPath = "/tmp/bericht.pdf";
  report.pdfError = "Die PDF-Datei kann nicht geschrieben werden: /tmp/bericht.pdf";
  preview.ExportPdf();
  // The failed export was attempted once, with the path from the dialog; the report's own text
  // then goes to the user as an error.
  EXPECT_EQ(report.exported, (std::vector<std::string>{"/tmp/bericht.pdf"}));
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_EQ(sink.Shown()[0].Text, report.pdfError);

  preview.NextPage();
  preview.Print();
  // The print dialog receives the page shown and the page count, here page 2 of 5.
  EXPECT_EQ(view.printed, (std::vector<std::pair<int, int>>{{2, 5}}));
}

}  // namespace
}  // namespace planner::report
