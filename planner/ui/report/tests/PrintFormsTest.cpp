// The report's windows clicked through under xvfb: the preview's navigation,
// zoom buttons, status line, wheel and options rebuild over hand-made pages;
// the options and print dialogs; printing chosen pages to a PDF printer and
// the PDF export, checked with pdfinfo and pdftotext.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdlib>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/report/PrintDialogForm.h"
#include "planner/ui/report/PrintOptionsForm.h"
#include "planner/ui/report/PrintPreviewForm.h"
#include "planner/ui/report/ReportPrinting.h"

namespace planner::ui {
namespace {

namespace rr = roofplan::report;

// Saves a picture of the widget when ROOFPLAN_SCREENSHOT_DIR is set.
void Screenshot(QWidget& widget, const char* name) {
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    widget.grab().save(QString(folder) + "/" + name + ".png");
  }
}

// A page with a heading "Seite n" and a black 20 x 10 mm block at (40, 60) mm.
rr::Page MadePage(int number, double width = 210, double height = 297) {
  rr::Page page;
  page.widthMm = width;
  page.heightMm = height;
  // The two operations appended below are the heading and the block, so the vector is not
  // reallocated while they are added.
  page.ops.reserve(2);
  rr::TextOp heading;
  heading.x = 20;
  heading.y = 20;
  heading.width = 100;
  heading.height = 8;
  // The heading is the page's only text, so finding or missing "Seite 2" in a PDF's extracted text
  // tells whether page 2 was printed.
  heading.text = QString("Seite %1").arg(number);
  heading.font.pointSize = 12;
  page.ops.push_back(std::move(heading));
  // Thick enough to fill the block.
  page.ops.emplace_back(std::in_place_type<rr::RectOp>, rr::RectOp{40, 60, 20, 10, 30});
  return page;
}

// Three pages, the third an A3 construction page.
rr::PageList MadeReport() {
  rr::PageList list;
  list.pages.push_back(MadePage(1));
  list.pages.push_back(MadePage(2));
  list.pages.push_back(MadePage(3, 297, 420));
  // The third value of each entry is the page number in its title, counted from 1, and the 20
  // equals the heading's y in MadePage.
  list.outline = {{"Seite 1", -1, 1, 20}, {"Seite 3", 0, 3, 20}};
  return list;
}

// Runs a command-line tool and waits up to 30 seconds for it. The arguments go to the process
// directly, without a shell, so paths need no quoting. Just the standard output comes back: a tool
// that is not installed gives an empty string, which fails a contains() check but would satisfy a
// negated one. A negated check therefore needs a positive one on the same text beside it.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Shared ground for the window tests. GoogleTest builds a new fixture for each test, so the
// counters start at zero and the sink starts without messages.
class PrintFormsTest : public ::testing::Test {
 protected:
  // The expected captions are German literals, so the dictionary has to be filled before a form is
  // created. It is reached through the global LangList(), which the destructor empties again so
  // that no entries are carried into the next test.
  PrintFormsTest() { test::FillDictionary(true, 0); }
  ~PrintFormsTest() override { LangList().Clear(); }

  // Builds the preview over MadeReport() and returns it with its first report on show. The report
  // callback counts its calls, so a test starts with runs at 1 and sees a rebuild as 2. The
  // callbacks capture the fixture, so the form must not outlive it; the tests keep it in a local
  // variable.
  std::unique_ptr<TPrintPreviewForm> Preview() {
    auto form = std::make_unique<TPrintPreviewForm>(
        [this]() -> std::optional<rr::PageList> {
          ++runs;
          return MadeReport();
        },
        sink, temp.registry, project.GetProjectInfos(), [this] { ++projectChanges; });
    form->show();
    // The window must be exposed before mouse events are sent to it. EXPECT is used here because
    // the ASSERT macros need a function that returns void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(form->ShowReport());
    return form;
  }
  // Sends real mouse events instead of calling the handler, so a hidden or disabled button would
  // not react and the expectation after the click would fail.
  void Click(TPrintPreviewForm& form, const char* button) { QTest::mouseClick(form.Button(button), Qt::LeftButton); }
  QString Folder() const { return QString::fromStdString(temp.temp.Path().string()); }

  TProjectData project;
  test::TempRegistry temp;
  test::ScriptedSink sink;
  int runs = 0;
  int projectChanges = 0;
};

TEST_F(PrintFormsTest, NavigationButtonsAndThePageFieldMoveTheStatusLine) {
  auto form = Preview();
  EXPECT_EQ(form->windowTitle(), "Druckvorschau");
  EXPECT_EQ(form->StatusBar()->text(), "Seite 1 von 3");
  EXPECT_EQ(form->PageField()->text(), "1");
  EXPECT_EQ(form->Button("spbPreviewNext")->toolTip(), QString::fromUtf8("Nächste"));
  struct Step {
    const char* button;
    const char* status;
  };
  // Each step starts from the page the one before it left: 1, 2, 3, 3, 2, 1, 1. The second "Next"
  // and the second "Prior" press against the ends, where the page number has to stay as it is
  // instead of wrapping round.
  const Step steps[] = {{"spbPreviewNext", "Seite 2 von 3"},  {"spbPreviewLast", "Seite 3 von 3"},
                        {"spbPreviewNext", "Seite 3 von 3"},  {"spbPreviewPrior", "Seite 2 von 3"},
                        {"spbPreviewFirst", "Seite 1 von 3"}, {"spbPreviewPrior", "Seite 1 von 3"}};
  for (const Step& step : steps) {
    Click(*form, step.button);
    EXPECT_EQ(form->StatusBar()->text(), step.status) << step.button;
  }
  form->PageField()->setFocus();
  // Selecting the old text makes the typed digit replace it. Without this the "2" would be added
  // to the "1" already in the field and ask for a page such as 12.
  form->PageField()->selectAll();
  QTest::keyClicks(form->PageField(), "2");
  QTest::keyClick(form->PageField(), Qt::Key_Return);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");
  QTest::keyClick(form->PageField(), Qt::Key_End);  // the form's keys work in the fields too
  EXPECT_EQ(form->StatusBar()->text(), "Seite 3 von 3");
  QTest::keyClick(form.get(), Qt::Key_PageUp);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");
  Screenshot(*form, "print_preview");
}

TEST_F(PrintFormsTest, ZoomButtonsAreExclusiveAndThePagePictureFollowsTheZoom) {
  auto form = Preview();
  for (const char* name : {"spbPreviewWhole", "spbPreviewWidth", "spbPreview100Percent"}) {
    EXPECT_FALSE(form->Button(name)->isChecked()) << name;  // a free 100 % at the start
  }
  EXPECT_EQ(form->PercentField()->text(), "100 %");
  Click(*form, "spbPreviewWhole");
  EXPECT_TRUE(form->Button("spbPreviewWhole")->isChecked());
  EXPECT_FALSE(form->Button("spbPreviewWidth")->isChecked());
  // The percentage depends on the window's size, so it is only bounded from above here and then
  // compared with what the field shows.
  const int whole = form->Presenter().State().zoomPercent;
  EXPECT_LT(whole, 60);
  EXPECT_EQ(form->PercentField()->text(), QString("%1 %").arg(whole));
  // The whole page fits the page area.
  QWidget* canvas = form->Viewer()->widget();
  EXPECT_LE(canvas->height(), form->Viewer()->viewport()->height());
  Screenshot(*form, "print_preview_whole_page");

  Click(*form, "spbPreviewWidth");
  EXPECT_TRUE(form->Button("spbPreviewWidth")->isChecked());
  EXPECT_FALSE(form->Button("spbPreviewWhole")->isChecked());
  EXPECT_GT(form->Presenter().State().zoomPercent, 90);

  Click(*form, "spbPreview100Percent");
  EXPECT_TRUE(form->Button("spbPreview100Percent")->isChecked());
  // At 96 dpi this is about 3.78 pixels per mm, so an A4 page 210 mm wide takes about 794 pixels.
  // The 20 added below is a margin of 10 pixels on both sides, which does not grow with the zoom:
  // at 50 % the canvas is about 397 + 20 pixels wide.
  const double pixelsPerMm = form->logicalDpiX() / 25.4;
  EXPECT_NEAR(canvas->width(), 210 * pixelsPerMm + 20, 1.0);

  form->PercentField()->setFocus();
  form->PercentField()->selectAll();
  QTest::keyClicks(form->PercentField(), "50");
  QTest::keyClick(form->PercentField(), Qt::Key_Return);
  EXPECT_EQ(form->Presenter().State().zoomPercent, 50);
  // A typed percentage is a free zoom, so it has to release the 100 % button that was still down
  // from the click before.
  for (const char* name : {"spbPreviewWhole", "spbPreviewWidth", "spbPreview100Percent"}) {
    EXPECT_FALSE(form->Button(name)->isChecked()) << name;
  }
  EXPECT_EQ(form->PercentField()->text(), "50 %");
  EXPECT_NEAR(canvas->width(), 210 * pixelsPerMm / 2 + 20, 1.0);

  // The drawn page: the black block at (40..60, 60..70) mm, white paper beside it.
  const QImage shot = canvas->grab().toImage();
  // Turns a point on the page into a pixel of the grabbed picture: the scale at the current zoom,
  // plus the 10 pixel margin, times the device pixel ratio because the grab is in physical pixels.
  // At 96 dpi and 50 % the point x = 50 mm lies at 10 + 50 * 1.89, about pixel 104.
  auto pixel = [&](double xMm, double yMm) {
    return QColor(shot.pixel(qRound((10 + xMm * form->Presenter().PixelsPerMm()) * shot.devicePixelRatio()),
                             qRound((10 + yMm * form->Presenter().PixelsPerMm()) * shot.devicePixelRatio())));
  };
  EXPECT_LT(pixel(50, 65).lightness(), 60);
  EXPECT_GT(pixel(100, 120).lightness(), 240);
}

TEST_F(PrintFormsTest, TheWheelDoesNothingInWholePageZoomAndTurnsPagesOtherwise) {
  auto form = Preview();
  // Starts on the middle page, so that a turn in either direction would change the status line.
  Click(*form, "spbPreviewNext");
  Click(*form, "spbPreviewWhole");
  QWidget* viewport = form->Viewer()->viewport();
  // Sends one wheel event to the middle of the viewport. A delta of 120 is one notch, and a
  // negative one moves towards the end of the report. sendEvent returns after the event was
  // handled, so the result can be checked at once.
  auto wheel = [&](int delta) {
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  // The notches are uneven on purpose of the check: if they turned pages, the way would be 2, 3,
  // 3, 2, 1, 1 and end on page 1, not back on page 2.
  for (int delta : {-120, -120, 120, 120, 120}) wheel(delta);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");

  Click(*form, "spbPreview100Percent");
  QScrollBar* vertical = form->Viewer()->verticalScrollBar();
  // The page has to be taller than the viewport. Without a scroll range the first notch would
  // already be at the bottom and could not show plain scrolling.
  ASSERT_GT(vertical->maximum(), 0);
  wheel(-120);
  EXPECT_EQ(vertical->value(), 50);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");
  // At the bottom a further notch turns to the next page and starts it at the top. The notch back
  // from there returns to the previous page at its bottom, so reading goes on without a jump in
  // both directions.
  vertical->setValue(vertical->maximum());
  wheel(-120);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 3 von 3");
  EXPECT_EQ(vertical->value(), 0);
  wheel(120);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");
  EXPECT_EQ(vertical->value(), vertical->maximum());
}

TEST_F(PrintFormsTest, OptionsRebuildOnlyWhenTheProjectChanged) {
  auto form = Preview();
  Click(*form, "spbPreviewNext");
  // Stays empty until the callback runs, so the assertion below proves that the button asked for
  // the options even though nothing was rebuilt.
  std::optional<PrintOptionsChoice> opened;
  // The replaced callback answers in place of the dialog. Returning the start values unchanged
  // counts as no change, so runs stays at 1 from Preview().
  form->runOptionsDialog = [&](const PrintOptionsChoice& start) {
    opened = start;
    return start;
  };
  Click(*form, "spbOptions");
  ASSERT_TRUE(opened);
  EXPECT_EQ(runs, 1);
  form->runOptionsDialog = [&](PrintOptionsChoice start) {
    start.paperIndex = 1;  // A3
    return start;
  };
  Click(*form, "spbOptions");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(projectChanges, 1);
  EXPECT_EQ(form->StatusBar()->text(), "Seite 2 von 3");  // back on the page shown
  // The choice must also have reached the project's own data, not just the report that was
  // rebuilt.
  EXPECT_EQ(TPaperSize::GetName(GetPaperSizeConstruction(project.GetProjectInfos())), "A3");
}

TEST_F(PrintFormsTest, TheOptionsDialogShowsAndReturnsTheChoice) {
  // The values are the long printout, saving as default and the paper's index. Index 3 is A1 in a
  // list that ends with A0 at index 4, and index 1 is A3.
  TPrintOptionsForm options({true, false, 3});
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  EXPECT_EQ(options.windowTitle(), "Optionen");
  EXPECT_TRUE(options.rbAusdruckLang()->isChecked());
  EXPECT_EQ(options.cbbPapiergroesse()->count(), 5);
  EXPECT_EQ(options.cbbPapiergroesse()->currentText(), "A1 (594 x 841 mm)");
  EXPECT_EQ(options.cbbPapiergroesse()->itemText(4), "A0 (841 x 1189 mm)");
  EXPECT_EQ(options.chkAlsStandard()->text(), QString::fromUtf8("als zukünftigen Standard speichern"));
  Screenshot(options, "print_options");
  QTest::mouseClick(options.rbAusdruckStandard(), Qt::LeftButton);
  QTest::mouseClick(options.chkAlsStandard(), Qt::LeftButton);
  options.cbbPapiergroesse()->setCurrentIndex(1);
  QTest::mouseClick(options.btnOK(), Qt::LeftButton);
  EXPECT_EQ(options.result(), QDialog::Accepted);
  // Choice() is read after the dialog has closed. That works because the form lives on the stack
  // and keeps its controls until the test ends.
  const PrintOptionsChoice choice = options.Choice();
  EXPECT_FALSE(choice.longPrintout);
  EXPECT_TRUE(choice.saveAsDefault);
  EXPECT_EQ(choice.paperIndex, 1);
}

TEST_F(PrintFormsTest, ThePrintDialogStaysOpenWithoutPagesOrPrinters) {
  // Builds a dialog that owns its presenter; all of them report to the fixture's sink. The 8 is
  // the last page of the report, which cuts typed ranges.
  auto make = [&](std::vector<PrinterEntry> printers) {
    return std::make_unique<TppPrintDialog2009>(std::make_unique<PrintDialogPresenter>(
        std::move(printers), "Laser", PrinterChoice{}, PageRequest{}, 2, 8, sink, [](const std::string&) { return true; }));
  };
  auto dialog = make({{"Laser", "Laser 5000", "Flur", false}, {"Farbe", "Tinte 2", "Büro", true}});
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  EXPECT_EQ(dialog->windowTitle(), "Drucken");
  EXPECT_EQ(dialog->cbxPrinters()->currentText(), "Laser");
  EXPECT_EQ(dialog->findChild<QLabel*>("lblPrinterTypeDesc")->text(), "Laser 5000");
  // Clicking into the range field is enough to select the "pages" choice. With the field still
  // empty, OK must give a message and keep the dialog open.
  QTest::mouseClick(dialog->edtPageRange(), Qt::LeftButton);
  EXPECT_TRUE(dialog->rdbPages()->isChecked());
  QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "Keine Seiten eingegeben.");
  QTest::keyClicks(dialog->edtPageRange(), "1,3,5-12");
  Screenshot(*dialog, "print_dialog");
  QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_TRUE(dialog->Job());
  // The typed "1,3,5-12" keeps 1 and 3, and the range ends at page 8, the limit given to the
  // presenter.
  EXPECT_EQ(dialog->Job()->pages, (std::vector<int>{1, 3, 5, 6, 7, 8}));

  auto none = make({});
  none->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(none.get()));
  EXPECT_TRUE(none->lblNoPrintersInstalled()->isVisible());
  EXPECT_FALSE(none->cbxPrinters()->isVisible());
  EXPECT_EQ(none->lblNoPrintersInstalled()->text(), "Es sind keine Drucker an Ihrem Computer angeschlossen.");
  QTest::mouseClick(none->btnOK(), Qt::LeftButton);
  EXPECT_TRUE(none->isVisible());
  // The sink still holds the message of the first dialog, so the newest one is looked at.
  EXPECT_EQ(sink.Shown().back().Text, "Es sind keine Drucker an Ihrem Computer angeschlossen.");
}

TEST_F(PrintFormsTest, PrintingToAPdfPrinterGivesTheChosenPagesOnTheirPaper) {
  const rr::PageList report = MadeReport();
  const QString path = Folder() + "/gedruckt.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrintJob job;
  job.pages = {1, 3};
  QString error;
  ASSERT_TRUE(PrintReportPages(report, printer, job, &error)) << error.toStdString();
  // With a page range pdfinfo prints a size line for each page, "Page 1 size" and so on. Without
  // it there would be a single "Page size" line and the A3 sheet could not be told apart.
  const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "2", path});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  // A4 is 210 / 25.4 * 72 = 595.3 by 841.9 points, and A3 below is 841.9 by 1190.6. The patterns
  // accept the value rounded either way, with or without decimals.
  EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 119[01](\\.\\d+)? pts"))) << info.toStdString();
  const QString text = RunTool("pdftotext", {"-layout", path, "-"});
  EXPECT_TRUE(text.contains("Seite 1"));
  EXPECT_FALSE(text.contains("Seite 2"));
  EXPECT_TRUE(text.contains("Seite 3"));

  // Two collated copies on a printer that cannot copy by itself: 1 3 1 3.
  EXPECT_EQ(PrintSequence({1, 3}, 2, true), (std::vector<int>{1, 3, 1, 3}));
  // Without collating, the copies of a page follow one another.
  EXPECT_EQ(PrintSequence({1, 3}, 2, false), (std::vector<int>{1, 1, 3, 3}));
}

TEST_F(PrintFormsTest, PdfExportWritesTheOutlineAndACancelWritesNothing) {
  auto form = Preview();
  const QString path = Folder() + "/bericht.pdf";
  int asked = 0;
  // The first call answers like a cancelled file dialog and the second gives the path, so one form
  // goes through both ways.
  form->askPdfFileName = [&]() -> std::optional<std::string> {
    return ++asked == 1 ? std::nullopt : std::optional<std::string>(path.toStdString());
  };
  Click(*form, "spbPDF");
  EXPECT_FALSE(QFile::exists(path));
  Click(*form, "spbPDF");
  ASSERT_TRUE(QFile::exists(path));
  // Neither the cancel nor the successful export may show a message.
  EXPECT_TRUE(sink.Shown().empty());
  EXPECT_TRUE(RunTool("qpdf", {"--check", path}).contains("No syntax or stream encoding errors"));
  EXPECT_TRUE(RunTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3\\n")));
  const QString outline = RunTool("qpdf", {"--json", "--json-key=outlines", path});
  EXPECT_TRUE(outline.contains("\"title\": \"Seite 1\"")) << outline.toStdString();
  EXPECT_TRUE(outline.contains("\"title\": \"Seite 3\"")) << outline.toStdString();
}

}  // namespace
}  // namespace planner::ui
