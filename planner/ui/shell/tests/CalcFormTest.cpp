// Calculating from the main window as a user does: "Berechnen" (the next
// button of the planning page) on the complete demo roof runs the in-process
// calculation service, the progress window counts the checked configurations
// and the configurations page opens; Escape in the progress window stops the
// check and keeps what was there.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <thread>

#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/CalcActionInstall.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/ProgressForm.h"
#include "platform/Locale.h"
#include "platform/com/ComRegistration.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation.h"
#include "testing/planner/DemoProject.h"
#include "testing/planner/FakeCalculation.h"

namespace planner::ui {
namespace {

namespace fs = std::filesystem;

// What the progress window showed while it was open.
struct Seen {
  // Doubles as the once-flag for `onShown`: it stays true after the first poll that finds the
  // window.
  bool visible = false;
  bool modal = false;
  QString title;
  // Stays at -1 when the window was never found, so the comparison with the configuration count
  // then fails.
  int maximum = -1;
  QString lastLabel;
  QSize size;
};

// Polls for the progress window while the calculation runs (the window lets
// events run between configurations) and runs `onShown` once on it.
void WatchProgress(QWidget* main, Seen& seen, std::function<void(TProgressForm*)> onShown = {}) {
  // The timer fires only while events are processed, which during a run means from inside the
  // calculation. With `main` as context object Qt drops a pending shot once the main window is
  // destroyed.
  QTimer::singleShot(5, main, [main, &seen, onShown] {
    auto* form = main->findChild<TProgressForm*>("ProgressForm");
    if (form && form->isVisible()) {
      // Has to stand before the flag is set; the other way round the callback would never run.
      if (!seen.visible && onShown) onShown(form);
      seen.visible = true;
      seen.modal = form->isModal() || form->windowModality() != Qt::NonModal;
      seen.title = form->windowTitle();
      seen.maximum = form->Bar()->maximum();
      // Each poll overwrites the text, so what remains is the last one caught before the window
      // went away.
      seen.lastLabel = form->Label()->text();
      seen.size = form->size();
    }
    // Polls again while the window does not exist yet or is still open; a window found hidden ends
    // the chain.
    if (!form || form->isVisible()) WatchProgress(main, seen, onShown);
  });
}

class CalcFormTest : public ::testing::Test {
 protected:
  CalcFormTest() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    test::FillDictionary(true, 0);
    platform::Registry registry = platform::Registry::ForThisProcess();
    platform::com::RegisterInprocServer(registry, {statics::CLASS_Calculation, statics::kCalculationProgId,
                                                   "Calculation", ROOFPLAN_STATICSENGINE_PATH});
    const fs::path data = temp.temp.Path() / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    fs::create_directories(data);
    // copy_file throws for a subdirectory or a name that is already there, so the source folder
    // may hold regular files only.
    for (const fs::directory_entry& file : fs::directory_iterator(ROOFPLAN_DEMO_DATA_DIR)) {
      fs::copy_file(file.path(), data / file.path().filename());
    }
  }
  ~CalcFormTest() override {
    // The action was installed on the form and goes first; both go before the texts are cleared
    // and the locale they ran under is put back.
    calc.reset();
    form.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // Host parameters are added before they are applied, and the demo roof replaces the project
  // after the start-up. The reference stays valid until the destructor, as the fixture owns the
  // form.
  TMainAppForm& Open(CalculationFactory services) {
    form = std::make_unique<TMainAppForm>(sink, pages, temp.registry, test::FillDictionary);
    MainPresenter& main = form->Presenter();
    main.SetLocalMode(true);
    main.Params().AddParam("FixingSystem", int32_t{0});
    main.ApplyHostParameters();
    main.StartUp();
    main.ReplaceProject(testing_support::DemoProject(), false);
    // The thread count is fixed at 2 so that it does not depend on the machine; the first test
    // finds it again in the check.
    calc = InstallCalculation(*form, sink, std::move(services), [] { return 2u; });
    form->show();
    form->activateWindow();
    return *form;
  }
  const TUniversalList& Configurations() { return *form->Presenter().Project().GetKonfigurationen(); }

  test::TempRegistry temp;
  test::ScriptedSink sink;
  PageRegistry pages;
  std::unique_ptr<TMainAppForm> form;
  std::unique_ptr<CalcAction> calc;
  platform::LocaleSettings previous_;
};

TEST_F(CalcFormTest, CalculateOnTheDemoRoofFillsTheConfigurationsWithTheProgressWindowShown) {
  TMainAppForm& main = Open(StandardCalculationFactory());
  ASSERT_EQ(Configurations().Count(), 0);
  main.PageControl()->setCurrentIndex(kPagePlanung);
  auto* button = main.findChild<QToolButton*>("btnNextTab");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Berechnen");
  Seen seen;
  // Has to be started before the click, which returns after the whole run is over.
  WatchProgress(&main, seen);
  QTest::mouseClick(button, Qt::LeftButton);

  ASSERT_TRUE(sink.Shown().empty()) << sink.Shown()[0].Text;
  const int n = Configurations().Count();
  ASSERT_GT(n, 1);
  EXPECT_EQ(calc->Last().check.threads, 2);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.title, "Fortschritt");
  EXPECT_EQ(seen.maximum, n);
  // One arg call fills both markers: 12 configurations give "Konfiguration 12 von 12 berechnet."
  EXPECT_EQ(seen.lastLabel, QString("Konfiguration %1 von %1 berechnet.").arg(n));
  EXPECT_EQ(seen.size, QSize(417, 66));
  EXPECT_FALSE(main.findChild<TProgressForm*>("ProgressForm"));  // released after the run
  EXPECT_EQ(main.PageControl()->currentIndex(), kPageKonfigurationen);
}

TEST_F(CalcFormTest, EscapeInTheProgressWindowStopsTheCheck) {
  testing_support::FakeCalculation fake;
  fake.configurations = 6;
  // Forty milliseconds per call against a poll every five leave time to find the window and press
  // Escape before the sixth configuration.
  fake.beforeCheck = [](int32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(40)); };
  TMainAppForm& main = Open(fake.Factory());
  main.PageControl()->setCurrentIndex(kPagePlanung);
  EXPECT_EQ(main.Presenter().State().activePage, kPagePlanung);
  Seen seen;
  WatchProgress(&main, seen, [](TProgressForm* progress) {
    EXPECT_EQ(progress->CancelButton()->text(), "Abbrechen");
    QTest::keyClick(progress, Qt::Key_Escape);
  });
  QTest::mouseClick(main.findChild<QToolButton*>("btnNextTab"), Qt::LeftButton);

  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(calc->Last().check.cancelled);
  EXPECT_LT(fake.CallsOf("CalcSingleConfiguration"), 6);
  EXPECT_EQ(Configurations().Count(), 0);  // nothing was there before, nothing is stored
  EXPECT_TRUE(sink.Shown().empty());
  // A cancelled run stays on the planning page, where a completed one moves on to the
  // configurations.
  EXPECT_EQ(main.PageControl()->currentIndex(), kPagePlanung);
  EXPECT_TRUE(main.Action("actNextTab")->isEnabled());  // "Weiter" can start it again
}

}  // namespace
}  // namespace planner::ui
