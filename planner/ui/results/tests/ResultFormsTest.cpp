/*
 * Drives the configuration page and the parts list page through their widgets, with simulated
 * clicks and keys, and checks the models, the stored objects and single painted pixels. A test
 * fills the fixture's configuration list and price list, hands both to a form in a setup struct,
 * shows the form and waits until its window is exposed; row rectangles and clicks depend on that
 * order. Forms work on the fixture's objects by pointer, so a test can look for the effect of a
 * click or an edit in the list itself. The picture test needs no setup, as it calls the form
 * directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeView>
#include <cstdlib>

#include "planner/core/results/tests/ResultFixtures.h"
#include "planner/ui/results/KonfigurationenForm.h"
#include "planner/ui/results/StuecklisteForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::ui {
namespace {

using namespace results_test;

// Saves a picture of the widget when ROOFPLAN_SCREENSHOT_DIR is set.
void Screenshot(QWidget& widget, const char* name) {
  // Without the variable nothing is grabbed, and the result of the save is not looked at, so
  // pictures never decide whether a test passes.
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
    widget.grab().save(QString(folder) + "/" + name + ".png");
  }
}

// Stands in for the program's text lookup. An id without a case comes back as its number, so
// 112105 gives "#112105" and a test can recognise a text by its id alone.
std::string Texts(int32_t id) {
  switch (id) {
    case 122021: return "Material";
    case 122022: return "Bezeichnung";
    case 122023: return "max. Auslastung";
    case 122024: return "Preis";
    case 112143: return "Summe";
    case 112284: return "Zwischensumme";
    case 112285: return "Rabatt";
    case 112109: return "Befestiger";
    case 1000058: return "Schiene";
    case 1000061: return "Dachhaken";
    case 112197: return "nachgewiesen";
    case 112198: return "nicht nachgewiesen, aber unbenutzt";
    case 112199: return "nicht nachgewiesen";
    default: return "#" + std::to_string(id);
  }
}

// Each test gets a new fixture object, so lists, prices and recorded messages start afresh. The
// forms are locals of the tests and are gone before the members they point to.
class ResultFormsTest : public ::testing::Test {
 protected:
  // Adds one configuration with a rail, a hook, zone V1 and two articles, and returns it so that a
  // test can alter it further or compare it with the chosen one.
  TUniversalObject* Add(const std::string& rail, const std::string& hook, int32_t status) {
    TUniversalObject* k = list_.AddKonfiguration();
    WriteShortLongInt(k, 5021, status);
    AddArticle(k, 2001, rail);
    AddArticle(k, 20008, "", hook);
    // The value follows the status: 2 stores 0.61, any other status 1.2.
    WriteShortDouble(k, 10061, status == 2 ? 0.61 : 1.2);
    AddZone(k, "V1");
    // The arguments after the number are the count, the additional count and the weight in grams;
    // 850.0 shows up as 0.85 kg in the weight sum.
    AddItem(k, "633-100", 12, 0, 850.0);
    AddItem(k, "633-200", 40, 0, 120.0);
    return k;
  }
  // Declared first, so it is constructed before the other members and destroyed after them. The
  // expected texts, such as "104.00 €", rely on a decimal point.
  PointLocale locale_;
  statics::TKonfigurationen list_;
  TPreisListe prices_{"/nonexistent/cprices.cdb"};
  testing_support::ScriptedMessageSink messages_;
};

TEST_F(ResultFormsTest, ClickingAConfigurationChoosesItAndFiresTheEventOnce) {
  Add("Profil 40/40", "Dachhaken Standard", 2);
  TUniversalObject* second = Add("Profil 100/45", "Dachhaken Flach", 0);
  AddPrice(prices_, "633-100", 4.5);
  TKonfigurationenForm form(messages_, Texts);
  int events = 0;
  // Counts the notifications, so the test can tell one event per change from one event per click.
  form.Presenter().onKonfigurationChanged = [&] { ++events; };
  KonfigPageSetup setup;
  setup.konfigurationen = &list_;
  setup.preise = &prices_;
  setup.roofForm = 3;
  form.Initialize(setup);
  form.resize(1100, 420);
  form.show();
  // Row rectangles and clicks mean something only after the window has been laid out and shown,
  // hence an assertion that ends the test here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeView* tree = form.KonfigTree();
  ASSERT_EQ(tree->model()->rowCount(), 2);
  EXPECT_EQ(tree->model()->headerData(2, Qt::Horizontal).toString(), "max. Auslastung");

  const QRect row = tree->visualRect(tree->model()->index(1, 1));
  // The click goes to the viewport, since an item view takes its mouse events there and visualRect
  // answers in viewport coordinates.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(events, 1);
  EXPECT_EQ(statics::FindAusgewaehlteKonfiguration(list_), second);
  // Choosing a configuration also opens its row and fills the roof tree.
  EXPECT_TRUE(tree->isExpanded(tree->model()->index(1, 0)));
  EXPECT_GT(form.DachTree()->model()->rowCount(), 0);
  // Clicking the configuration that is already chosen must not notify again, so the count stays at
  // 1.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(1, 1)).center());
  EXPECT_EQ(events, 1);
  // a detail row of the first configuration keeps the choice
  const QModelIndex firstRow = tree->model()->index(0, 0);
  // A child of a collapsed row has no rectangle to click, so the first configuration is opened
  // beforehand.
  tree->expand(firstRow);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0, firstRow)).center());
  EXPECT_EQ(events, 1);
  EXPECT_EQ(statics::FindAusgewaehlteKonfiguration(list_), second);
  // The current row moves to the configuration only after the click has been handled, so pending
  // events have to run before the checks.
  QApplication::processEvents();
  // The highlighted row and the chosen configuration are two separate things: row 0 is now current
  // while the second configuration stays chosen.
  EXPECT_EQ(tree->currentIndex(), tree->model()->index(0, 0));
  EXPECT_TRUE(tree->selectionModel()->isRowSelected(0, QModelIndex()));
  Screenshot(form, "konfigurationen");
}

TEST_F(ResultFormsTest, EditingAnAdditionalCountUpdatesTheSums) {
  TUniversalObject* k = Add("Profil 40/40", "Dachhaken Standard", 2);
  WriteShortBoolean(k, statics::kKonfigurationAusgewaehlt, true);
  AddPrice(prices_, "633-100", 4.5);
  AddPrice(prices_, "633-200", 1.25);
  TStueckListenForm form(Texts);
  int edits = 0;
  form.onEdited = [&] { ++edits; };
  StueckPageSetup setup;
  setup.konfigurationen = &list_;
  setup.preise = &prices_;
  form.Initialize(setup);
  form.resize(1000, 300);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeView* tree = form.Tree();
  QAbstractItemModel* model = tree->model();
  // Two articles plus the three closing rows for subtotal, discount and total, which makes row 4
  // the total.
  ASSERT_EQ(model->rowCount(), 5);
  EXPECT_EQ(model->index(4, 7).data().toString(), "104.00 €");  // 12 x 4.5 + 40 x 1.25

  tree->setCurrentIndex(model->index(0, 5));  // the focus on the cell starts the editor
  auto* edit = tree->findChild<NumericEdit*>("ArticleEdit");
  ASSERT_NE(edit, nullptr);
  // The additional count can take away no more than the 12 pieces already counted: 12 - 12 leaves
  // 0.
  EXPECT_EQ(edit->Settings().minimum, -12.0);
  // Selecting the old text lets the typed 4 replace it instead of being added to it.
  edit->selectAll();
  QTest::keyClicks(edit, "4");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();  // the view commits the editor queued
  EXPECT_EQ(edits, 1);
  // 12 counted plus 4 additional pieces give 16, the row's price becomes 16 x 4.5 = 72, and the
  // total 72 + 40 x 1.25 = 122.
  EXPECT_EQ(model->index(0, 6).data().toString(), "16");
  EXPECT_EQ(model->index(0, 7).data().toString(), "72.00 €");
  EXPECT_EQ(model->index(4, 7).data().toString(), "122.00 €");
  EXPECT_EQ(model->index(4, 3).data().toString(), "18.400 kg");  // 16 x 0.85 + 40 x 0.12
  // The edit has to reach the configuration object as well as the view: the first article below
  // 11000 now holds 4 under 11009.
  EXPECT_EQ(statics::ReadShortLongInt(k->Children()->FindByKey(11000, true)->Children()->GetItem(0), 11009), 4);
  // the total row is painted on its colour
  tree->setCurrentIndex(QModelIndex());
  QApplication::processEvents();
  // Pixels are looked up with view coordinates, which match the image when the device pixel ratio
  // is 1.
  const QImage picture = tree->viewport()->grab().toImage();
  const QRect totalCell = tree->visualRect(model->index(4, 1));
  // The point lies 40 pixels right of the cell's centre. It must fall on bare background, as a
  // glyph painted there would change the colour read.
  EXPECT_EQ(picture.pixelColor(totalCell.center() + QPoint(40, 0)), QColor(156, 184, 228));
  Screenshot(form, "stueckliste");
}

TEST_F(ResultFormsTest, AnExpandedConfigurationIsOneFramedWhitePanelWithTheCantileverButton) {
  TUniversalObject* k = Add("Profil 40/40", "Dachhaken Standard", 2);
  // A zone whose rail cantilever failed: the cantilever row offers the notice.
  WriteShortBoolean(AddZone(k, "V2"), 5027, false);
  TKonfigurationenForm form(messages_, Texts);
  KonfigPageSetup setup;
  setup.konfigurationen = &list_;
  setup.preise = &prices_;
  setup.roofForm = 3;
  form.Initialize(setup);
  form.resize(1100, 560);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeView* tree = form.KonfigTree();
  QAbstractItemModel* model = tree->model();
  // One click has to open both levels, the configuration and its rail group; the two assertions
  // below depend on it.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(model->index(0, 1)).center());
  const QModelIndex top = model->index(0, 0);
  ASSERT_TRUE(tree->isExpanded(top));
  const QModelIndex rail = model->index(1, 0, top);  // fastener group first, then the rail group
  ASSERT_TRUE(tree->isExpanded(rail));
  ASSERT_GE(model->rowCount(rail), 3);
  tree->setCurrentIndex(QModelIndex());
  // The current cell was just cleared; the repaint must be done before the grab, or its marking
  // could end up in the sampled pixels.
  QApplication::processEvents();
  const QImage picture = tree->viewport()->grab().toImage();
  const QColor white(Qt::white);
  // Taken from the palette instead of a fixed colour, so the check holds under other themes.
  const QColor frame = tree->palette().color(QPalette::Highlight);

  // Inside the panel: white cells, and no line between neighbouring cells.
  const QRect stress = tree->visualRect(model->index(0, 1, rail));
  const QRect deflection = tree->visualRect(model->index(1, 1, rail));
  // Left edge of column 2. The pixels at this x and at x - 1 lie on either side of the column
  // boundary, where a grid line would show.
  const int column2 = tree->header()->sectionViewportPosition(2);
  EXPECT_EQ(picture.pixelColor(stress.center()), white);
  EXPECT_EQ(picture.pixelColor(column2, stress.center().y()), white);
  EXPECT_EQ(picture.pixelColor(column2 - 1, stress.center().y()), white);
  // QRect::bottom is the last pixel row inside the cell, so this and the next check cover the two
  // touching pixel rows between neighbours.
  EXPECT_EQ(picture.pixelColor(stress.center().x(), stress.bottom()), white);
  EXPECT_EQ(picture.pixelColor(stress.center().x(), deflection.top()), white);
  // Its outer sides: the left edge lines up with the first level for the
  // second level's rows too, and the last row closes the panel.
  const int left = tree->visualRect(rail).left();
  EXPECT_EQ(picture.pixelColor(left, stress.center().y()), frame);
  const QModelIndex last = model->index(model->rowCount(top) - 1, 1, top);
  QModelIndex bottom = last;
  // Follows the last child downwards while it is open, to find the lowest visible row of the
  // panel. Children hang on column 0, so each step goes through that sibling before returning to
  // column 1. If the last group is open with 4 rows, the walk goes on from its row 3.
  while (tree->isExpanded(bottom.siblingAtColumn(0)) && model->rowCount(bottom.siblingAtColumn(0)) > 0)
    bottom = model->index(model->rowCount(bottom.siblingAtColumn(0)) - 1, 1, bottom.siblingAtColumn(0));
  const QRect bottomRect = tree->visualRect(bottom);
  EXPECT_EQ(picture.pixelColor(bottomRect.center().x(), bottomRect.bottom()), frame);

  // The cantilever row draws its button before the text; a click shows the notice.
  int cantilever = -1;
  // The row is found by its text, not by a fixed position; -1 remains if no row matches.
  for (int r = 0; r < model->rowCount(rail); ++r)
    if (model->index(r, 0, rail).data().toString() == "#112105") cantilever = r;
  ASSERT_GE(cantilever, 0);
  const QRect cell = tree->visualRect(model->index(cantilever, 0, rail));
  // A 16 x 16 square, 2 pixels from the left and centred vertically: in a cell 20 pixels high it
  // starts 2 pixels below the top.
  const QRect button(cell.left() + 2, cell.top() + (cell.height() - 16) / 2, 16, 16);
  // The exact picture does not matter; one pixel that differs from the white panel proves that
  // something is drawn there.
  int notWhite = 0;
  for (int y = button.top(); y <= button.bottom(); ++y)
    for (int x = button.left(); x <= button.right(); ++x) notWhite += picture.pixelColor(x, y) != white;
  EXPECT_GT(notWhite, 0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, button.center());
  // The notice goes to the scripted sink given to the form, so the test reads it back as a record.
  ASSERT_EQ(messages_.Shown().size(), 1u);
  EXPECT_EQ(messages_.Shown()[0].Instruction, "#112105");
  EXPECT_EQ(messages_.Shown()[0].Text, "#112306");
  QApplication::processEvents();  // the click on a detail row selects its configuration row afterwards
  Screenshot(form, "konfigurationen_panel");
}

TEST_F(ResultFormsTest, HeaderClicksSortThePartsListKeepingTheSumsLast) {
  TUniversalObject* k = list_.AddKonfiguration();
  WriteShortBoolean(k, statics::kKonfigurationAusgewaehlt, true);
  // Added out of order and with equal counts of 1, so neither the insertion order nor the counts
  // can produce the expected sequence.
  for (const char* nr : {"633-200", "100-900", "633-100"}) AddItem(k, nr, 1);
  AddPrice(prices_, "633-100", 1.0);
  TStueckListenForm form(Texts);
  StueckPageSetup setup;
  setup.konfigurationen = &list_;
  setup.preise = &prices_;
  form.Initialize(setup);
  form.resize(1000, 300);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTreeView* tree = form.Tree();
  QHeaderView* header = tree->header();
  // Reads the first column from top to bottom at the time of the call, so it can be used again
  // after each sort.
  auto column0 = [&] {
    QStringList texts;
    for (int r = 0; r < tree->model()->rowCount(); ++r) texts << tree->model()->index(r, 0).data().toString();
    return texts.join(" ");
  };
  EXPECT_FALSE(header->isSortIndicatorShown());
  // The point lies 10 pixels inside section 4, while the order is checked on the article numbers
  // in column 0.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(4) + 10, header->height() / 2));
  EXPECT_EQ(column0(), "100-900 633-100 633-200 Zwischensumme Rabatt Summe");
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(4) + 10, header->height() / 2));
  // A second click on the same section reverses the articles, but the three closing rows keep both
  // their place and their own order.
  EXPECT_EQ(column0(), "633-200 633-100 100-900 Zwischensumme Rabatt Summe");
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ResultFormsTest, PicturesDecodeWithinTheLimitsAndBadFilesGiveNone) {
  TStueckListenForm form(Texts);
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // folder.
  const QString folder = QDir::tempPath() + "/res-forms-" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(folder);
  QImage image(50, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(folder + "/good.png"));
  QFile bad(folder + "/bad.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a picture");
  // Closing writes out the buffered bytes, so the form finds a file that exists but cannot be
  // decoded.
  bad.close();
  EXPECT_EQ(form.AddPicture(folder + "/good.png"), 0);
  ASSERT_EQ(form.Pictures().size(), 1u);
  // The 50 x 30 source ends up as 200 x 200. The centre is checked because the source covers it
  // whether it is stretched or fitted in as 200 x 120.
  EXPECT_EQ(form.Pictures()[0].size(), QSize(200, 200));
  EXPECT_EQ(form.Pictures()[0].pixelColor(100, 100), QColor(Qt::red));
  // An undecodable file and a missing one give the same answer, -1, whereas a success returned the
  // picture's index, 0.
  EXPECT_EQ(form.AddPicture(folder + "/bad.png"), -1);
  EXPECT_EQ(form.AddPicture(folder + "/missing.png"), -1);
  QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace planner::ui
