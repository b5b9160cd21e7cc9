// The main window keeps the size the user gave it: a page that needs more
// room after the window was shown (the results of a calculation fill their
// filters and lists) does not make the window grow.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/PageWidget.h"

namespace planner::ui {
namespace {

class GrowingPage final : public PlannerPage, public PageWidget {
 public:
  GrowingPage() : label_(new QLabel("Konfigurationen")) {}
  ~GrowingPage() override { delete label_; }
  QWidget* Widget() override { return label_; }
  QLabel* label_;
};

TEST(MainWindowSizeTest, APageThatGrowsAfterTheWindowShowsDoesNotWidenIt) {
  test::FillDictionary(true, 0);
  test::TempRegistry temp;
  test::ScriptedSink sink;
  PageRegistry pages;
  GrowingPage* page = nullptr;
  pages.Register(PageKind::ProjectInfo, [&](const PageContext&) {
    auto made = std::make_unique<GrowingPage>();
    page = made.get();
    return made;
  });
  TMainAppForm form(sink, pages, temp.registry, test::FillDictionary);
  form.Presenter().SetLocalMode(true);
  form.Presenter().Params().AddParam("FixingSystem", int32_t{0});
  form.Presenter().ApplyHostParameters();
  form.Presenter().StartUp();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_NE(page, nullptr);
  form.resize(760, 600);
  QTest::qWait(0);
  const QSize chosen = form.size();
  EXPECT_EQ(chosen, QSize(760, 600));

  // The page now wants more room than the window has: long filter texts, wide lists.
  page->label_->setMinimumSize(1400, 900);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(form.size(), chosen);
  LangList().Clear();
}

}  // namespace
}  // namespace planner::ui
