// The parts list page's toolbar through the real widgets: the file dialogs
// are answered by the test as a user would, the workbooks are read back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <cstdlib>
#include <functional>

#include "planner/core/results/tests/ResultFixtures.h"
#include "planner/core/sheets/XlsxReader.h"
#include "planner/core/sheets/tests/SheetTestSupport.h"
#include "planner/ui/results/StuecklisteForm.h"
#include "planner/ui/results/StuecklisteSheetActions.h"
#include "planner/ui/shell/TrelmarDialog.h"
#include "testing/HermeticRoot.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::ui {
namespace {

using namespace results_test;

// Ids without a case come back as "#" and the number, which is what the tool tip and template
// checks compare against.
std::string Texts(int32_t id) {
  switch (id) {
    case 122025: return "Artikel-Nr";
    case 122026: return "Artikel-Beschreibung";
    case 122027: return "Einzelpreis";
    case 122028: return "Gewicht";
    case 122029: return "Anzahl";
    case 1000233: return "zusätzliche Artikel";
    case 1000234: return "Artikelsumme";
    case 122030: return "Preis";
    case 112143: return "Summe";
    case 112284: return "Zwischensumme";
    case 112285: return "Rabatt";
    case 112283: return "Artikel für die neue Preise importiert  wurden: ";
    default: return "#" + std::to_string(id);
  }
}

// Runs `action` on the next modal dialog that `match` accepts, as soon as it shows.
void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action) {
  // A modal dialog blocks its caller but runs an event loop, and the timer fires inside that loop.
  // The answer must therefore be set up before the click that opens the dialog.
  QTimer::singleShot(20, [match, action] {
    QWidget* modal = QApplication::activeModalWidget();
    // With no matching dialog on screen the function sets itself up again and looks 20 ms later.
    // There is no limit on the tries, so each prepared answer needs a dialog that really opens.
    if (!modal || !modal->isVisible() || !match(modal)) return WhenModal(match, action);
    action(modal);
  });
}

// Types the path into the file dialog's name field and accepts it, or cancels.
void AnswerFileDialog(const char* name, std::optional<std::string> path) {
  // Matching the object name as well as the type keeps an answer meant for saving from being given
  // to the open dialog. The name is held as a bare pointer across the wait, so it has to be a
  // string literal or live as long.
  WhenModal([name](QWidget* w) { return qobject_cast<QFileDialog*>(w) && w->objectName() == name; },
            [path](QWidget* modal) {
              auto* dialog = qobject_cast<QFileDialog*>(modal);
              if (!path) return dialog->reject();
              // The name field exists in Qt's own file dialog; a dialog without it gets the path
              // through selectFile.
              if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                edit->setText(QString::fromStdString(*path));
              } else {
                dialog->selectFile(QString::fromStdString(*path));
              }
              // QFileDialog::accept is protected, so it is invoked by name through the meta
              // object.
              QMetaObject::invokeMethod(dialog, "accept");
            });
}

void Screenshot(QWidget& widget, const char* name) {
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    widget.grab().save(QString(folder) + "/" + name + ".png");
  }
}

// Replaces the global message sink for the length of a test and holds one chosen configuration
// with two articles.
class SheetActionsTest : public ::testing::Test {
 protected:
  SheetActionsTest() {
    // The earlier sink is kept and put back in the destructor, whose body runs before messages_ is
    // destroyed, so the global pointer does not outlive its target.
    previous_ = SetMessageSink(&messages_);
    TUniversalObject* k = list_.AddKonfiguration();
    WriteShortBoolean(k, statics::kKonfigurationAusgewaehlt, true);
    // 12 counted and 2 additional pieces make the 14 used in the expected sums.
    AddItem(k, "633-100", 12, 2, 850.0);
    AddItem(k, "633-200", 40, 0, 120.0);
    std::filesystem::create_directories(folder_.Path() / "Trelmar");
  }
  ~SheetActionsTest() override { SetMessageSink(previous_); }

  // An assertion here leaves only this helper; the calling test goes on.
  void Show(TStueckListenForm& form) {
    StueckPageSetup setup;
    setup.konfigurationen = &list_;
    setup.preise = &prices_;
    form.Initialize(setup);
    // The toolbar actions hold their own pointer to the price list, apart from the one in the
    // setup. Both must name the same list, or an import would not show in the table.
    form.SheetActions().preise = &prices_;
    form.resize(1000, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  static std::string Cell(const sheets::XlsxSheet& sheet, uint32_t row, uint32_t column) {
    const sheets::XlsxCell* cell = sheet.At(row, column);
    // An absent cell gives a null pointer; "(none)" keeps it apart from a cell whose text is
    // empty.
    return cell ? cell->text : "(none)";
  }

  PointLocale locale_;
  // Must stay above prices_, whose initialiser builds its path from this folder.
  sheettest::TempFolder folder_;
  statics::TKonfigurationen list_;
  TPreisListe prices_{folder_ / "Trelmar/cprices.cdb"};
  testing_support::ScriptedMessageSink messages_;
  MessageSink* previous_ = nullptr;
};

TEST_F(SheetActionsTest, ExportThroughTheToolbarWritesTheChosenFile) {
  AddPrice(prices_, "633-100", 4.5);
  TStueckListenForm form(Texts);
  Show(form);
  auto* toolbar = form.findChild<QToolBar*>("toolbarCadSteuerung");
  ASSERT_NE(toolbar, nullptr);
  EXPECT_LT(toolbar->geometry().right(), form.Tree()->geometry().left()) << "the toolbar stands left of the list";
  QWidget* button = form.findChild<QWidget*>("btnSaveXLS");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(form.SheetActions().SaveToXls()->toolTip(), "#112309");
  Screenshot(form, "stueckliste-toolbar");

  const std::string path = folder_ / "Stückliste";  // the dialog adds ".xlsx"
  AnswerFileDialog("SaveDialogXLS", path);
  QTest::mouseClick(button, Qt::LeftButton);
  // The workbook is read straight after the click, so the export has to be complete when
  // mouseClick returns.
  const sheets::XlsxSheet sheet = sheets::ReadFirstSheetFile(path + ".xlsx");
  if (const char* shots = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(path + ".xlsx", std::string(shots) + "/stueckliste-export.xlsx",
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(Cell(sheet, 7, 1), "Artikel-Nr");
  EXPECT_EQ(Cell(sheet, 7, 8), "Preis");
  EXPECT_EQ(Cell(sheet, 8, 1), "633-100");
  EXPECT_EQ(sheet.At(8, 8)->number, 63.0) << "14 x 4.50";
  EXPECT_EQ(sheet.At(8, 4)->number, 0.85) << "kilograms";
  // The headers stand in row 7 and the two articles in rows 8 and 9; the three closing rows
  // follow, with the total last in row 12.
  EXPECT_EQ(Cell(sheet, 12, 1), "Summe");
  EXPECT_TRUE(messages_.Shown().empty());

  // A cancelled dialog writes nothing.
  AnswerFileDialog("SaveDialogXLS", std::nullopt);
  form.SheetActions().SaveToXls()->trigger();
  // The two entries are the Trelmar folder made by the fixture and the workbook exported above; a
  // third would mean that the cancelled dialog still wrote a file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 2);
}

TEST_F(SheetActionsTest, PriceTemplateThroughTheToolbar) {
  testsupport::HermeticRoot root;  // an empty shared data folder: the title and headers only
  TStueckListenForm form(Texts);
  Show(form);
  form.SheetActions().templateSetup.productLine = 2;
  // This path already ends in ".xlsx" and is read back under the same name, so the suffix must not
  // be added twice.
  const std::string path = folder_ / "Vorlage.xlsx";
  AnswerFileDialog("SaveDialogXLS", path);
  QTest::mouseClick(form.findChild<QWidget*>("btnExportPrices"), Qt::LeftButton);
  const sheets::XlsxSheet sheet = sheets::ReadFirstSheetFile(path);
  EXPECT_EQ(Cell(sheet, 1, 3), "#1000238 Vorn");
  EXPECT_EQ(Cell(sheet, 2, 2), "#1000000");
  // Nothing follows the headers in row 2, as there are no articles to list.
  EXPECT_EQ(sheet.At(3, 2), nullptr);
  EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(SheetActionsTest, ImportShowsPricesOrLeavesThemOnFailure) {
  TStueckListenForm form(Texts);
  Show(form);
  // Without prices the price column is hidden; the import has to bring it back.
  EXPECT_TRUE(form.Tree()->isColumnHidden(7));
  const std::string good = folder_ / "preise.xlsx";
  // The rows start at 3, with the article number in column B and its price in column D.
  sheettest::WriteBytes(good, sheettest::MakeWorkbook(
                                  R"(<row r="3"><c r="B3" t="inlineStr"><is><t>633-100</t></is></c><c r="D3"><v>4.5</v></c></row>)"
                                  R"(<row r="4"><c r="B4" t="inlineStr"><is><t>633-200</t></is></c><c r="D4"><v>1.25</v></c></row>)"));
  AnswerFileDialog("OpenDialogPreise", good);
  QTest::mouseClick(form.findChild<QWidget*>("btnImportPrices"), Qt::LeftButton);
  ASSERT_EQ(messages_.Shown().size(), 1u);
  EXPECT_EQ(messages_.Shown()[0].Text, "Artikel für die neue Preise importiert  wurden: 2");
  EXPECT_EQ(prices_.Count(), 2);
  EXPECT_FALSE(form.Tree()->isColumnHidden(7));
  // Row 4 is the total: 63 for the first article and 50 for the second.
  EXPECT_EQ(form.Tree()->model()->index(4, 7).data().toString(), "113.00 €") << "14 x 4.5 + 40 x 1.25";
  // Lets pending events run before the visible windows are inspected.
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<TTrelmarDialogForm*>(w) && w->isVisible()) << "the progress window is closed";
  }

  const std::string bad = folder_ / "kaputt.xlsx";
  // These bytes are no zip archive, so the import fails on opening the workbook. The prices loaded
  // before must survive, which the count of 2 and the visible column confirm.
  sheettest::WriteBytes(bad, {'k', 'e', 'i', 'n', ' ', 'z', 'i', 'p'});
  AnswerFileDialog("OpenDialogPreise", bad);
  form.SheetActions().LoadPriceFile()->trigger();
  ASSERT_EQ(messages_.Shown().size(), 2u);
  EXPECT_EQ(messages_.Shown()[1].Kind, platform::DialogType::Error);
  EXPECT_EQ(prices_.Count(), 2);
  EXPECT_FALSE(form.Tree()->isColumnHidden(7));

  // A workbook whose B3 is empty empties the list, and the price columns go.
  const std::string empty = folder_ / "leer.xlsx";
  sheettest::WriteBytes(empty, sheettest::MakeWorkbook(""));
  AnswerFileDialog("OpenDialogPreise", empty);
  form.SheetActions().LoadPriceFile()->trigger();
  ASSERT_EQ(messages_.Shown().size(), 3u);
  // An empty workbook counts as a successful import of 0 articles: it is reported like the first
  // one and not as an error.
  EXPECT_EQ(messages_.Shown()[2].Text, "Artikel für die neue Preise importiert  wurden: 0");
  EXPECT_EQ(prices_.Count(), 0);
  EXPECT_TRUE(form.Tree()->isColumnHidden(2));
  EXPECT_TRUE(form.Tree()->isColumnHidden(7));
}

}  // namespace
}  // namespace planner::ui
