// The calculation server's progress window as the planner shows it: the
// server asks the platform for a window and drives it; with the planner's
// factory installed that is a real, visible window that follows the calls and
// closes when released.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "planner/ui/shell/ServerProgressForm.h"

namespace planner::ui {
namespace {

TServerProgressForm* ShownProgressForm() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TServerProgressForm*>(top); form && form->isVisible()) return form;
  }
  return nullptr;
}

TEST(ServerProgressFormTest, TheServersWindowIsShownAndFollowsTheRoad) {
  {
    ProgressHookInstallation hook;
    std::unique_ptr<platform::ProgressWindow> window = platform::OpenProgressWindow();
    // The calls of a road over three configurations.
    window->SetCaption("Fortschritt");
    window->SetPosition(0);
    window->SetRange(0, 3);
    window->SetLabel("Berechne Konfiguration 1 von 3");
    window->ProcessMessages();
    TServerProgressForm* form = ShownProgressForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), "Fortschritt");
    EXPECT_EQ(form->size(), QSize(417, 66));
    EXPECT_EQ(form->Label1()->text(), "Berechne Konfiguration 1 von 3");
    EXPECT_EQ(form->ProgressBar()->maximum(), 3);
    EXPECT_EQ(form->ProgressBar()->height(), 17);
    EXPECT_EQ(form->ProgressBar()->geometry().bottom(), 66 - 11 - 1);
    window->SetLabel("Berechne Konfiguration 3 von 3");
    window->SetPosition(window->Position() + 2);
    window->Pause(0);
    EXPECT_EQ(form->ProgressBar()->value(), 2);
    EXPECT_EQ(form->Label1()->text(), "Berechne Konfiguration 3 von 3");
    // Escape does not close it: the roads cannot be cancelled.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    window.reset();
    EXPECT_EQ(ShownProgressForm(), nullptr);
  }
  // Without the planner the server's window is the headless one.
  platform::OpenProgressWindow()->SetCaption("Fortschritt");
  EXPECT_EQ(ShownProgressForm(), nullptr);
}

}  // namespace
}  // namespace planner::ui
