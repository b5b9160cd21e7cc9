// The main window's print button opens the print preview of the open project:
// the report module runs its print flow, the layout gives the pages, and the
// preview shows page 1 of them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTest>
#include <cstdlib>

#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/report/PrintAction.h"
#include "planner/ui/report/PrintPreviewForm.h"
#include "planner/ui/shell/MainAppForm.h"

namespace planner::ui {
namespace {

// Runs `action` on the modal window of that name once it shows.
void WhenModal(const QString& name, std::function<void(QWidget*)> action) {
  QTimer::singleShot(10, [name, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != name || !modal->isVisible()) return WhenModal(name, action);
    action(modal);
  });
}

class PrintActionTest : public ::testing::Test {
 protected:
  PrintActionTest() {
    test::FillDictionary(true, 0);
    previousSink = SetMessageSink(&sink);
  }
  ~PrintActionTest() override {
    SetMessageSink(previousSink);
    LangList().Clear();
  }
  test::TempRegistry temp;
  test::ScriptedSink sink;
  MessageSink* previousSink = nullptr;
  PageRegistry pages;
};

TEST_F(PrintActionTest, ThePrintButtonOpensThePreviewOnPageOneOfTheReport) {
  TMainAppForm form(sink, pages, temp.registry, test::FillDictionary);
  InstallPrintAction(form, temp.registry);
  form.Presenter().SetLocalMode(true);
  form.Presenter().Params().AddParam("FixingSystem", int32_t{0});
  form.Presenter().ApplyHostParameters();
  form.Presenter().StartUp();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  int pageCount = 0;
  QString status;
  WhenModal("PrintPreviewForm", [&](QWidget* modal) {
    auto* preview = static_cast<TPrintPreviewForm*>(modal);
    pageCount = preview->Presenter().State().pageCount;
    status = preview->StatusBar()->text();
    EXPECT_EQ(preview->windowTitle(), "Druckvorschau");
    if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
      preview->grab().save(QString(folder) + "/print_preview_report.png");
    }
    preview->close();
  });
  QTest::mouseClick(form.findChild<QWidget*>("tbnPrint"), Qt::LeftButton);
  EXPECT_GE(pageCount, 1);
  EXPECT_EQ(status, QString("Seite 1 von %1").arg(pageCount));
  for (const Message& shown : sink.Shown()) ADD_FAILURE() << shown.Text;
  form.Presenter().Closing();
}

}  // namespace
}  // namespace planner::ui
