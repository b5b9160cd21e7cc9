#pragma once
// What the site-load widget tests share: answering the next modal dialog,
// finding named children, typing into a field and clicking as a user does,
// choosing in pickers and zone lists, reading the validity icons, and saving
// screenshots.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "planner/core/shell/PlannerPage.h"

namespace planner::ui {

// Runs `act` on the next modal dialog as soon as it is shown.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      act(modal);
    } else {
      QTimer::singleShot(10, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
}

template <class T>
T* Child(QWidget* root, const char* name) {
  T* child = root->findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Types into a field key by key and leaves it with Tab, as a user does.
inline void Type(QWidget* root, const char* name, const QString& text) {
  auto* field = Child<QLineEdit>(root, name);
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &leave);
}

inline void Click(QWidget* root, const char* name) {
  auto* button = Child<QAbstractButton>(root, name);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Saves the widget's picture when ROOFPLAN_SCREENSHOT_DIR names a folder.
inline void Screenshot(QWidget* widget, const char* name) {
  const QString folder = qEnvironmentVariable("ROOFPLAN_SCREENSHOT_DIR");
  if (!folder.isEmpty()) widget->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

// Shows the form as the active window, so the focus moves as a user moves it.
template <class Form>
void ShowActive(Form& form) {
  form.resize(1000, 680);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  static_cast<void>(QTest::qWaitForWindowActive(&form));  // without a window manager it may stay inactive
}

// Gives the picker field the focus from the keyboard and lets `act` answer
// the picker that opens; false when no picker of that name came.
inline bool PickWithKeyboard(QWidget* form, const char* field, const char* picker, std::function<void(QWidget*)> act) {
  bool came = false;
  bool done = false;
  WhenModal([&](QWidget* window) {
    came = window->objectName() == QLatin1String(picker);
    QApplication::setActiveWindow(window);
    act(window);
    done = true;
  });
  // Without a window manager the form is not made active again after a picker closed.
  QApplication::setActiveWindow(form->window());
  Child<QWidget>(form, field)->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  QTest::qWait(20);  // the picker's modal loop ends
  return came;
}

// Chooses a line of a zone list with the keyboard: Down opens the list, then
// Down to the line and Enter.
inline void ChooseLine(QWidget* form, const char* name, int line) {
  auto* list = Child<QComboBox>(form, name);
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Down);  // opens the list
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 3000));
  QWidget* popup = list->view();
  list->view()->setCurrentIndex(list->model()->index(0, 0));
  for (int i = 0; i < line; ++i) QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }, 3000));
}

inline bool Valid(QWidget* form, const char* icon) { return Child<QLabel>(form, icon)->property("valid").toBool(); }

// A main window that counts the load changes its pages report.
class CountingHost final : public PageHost {
 public:
  void ProjektInfoChanged() override {}
  void ExponiertChanged() override {}
  void HausChanged() override {}
  void LastenChanged() override { ++lasten; }
  void PlanungChanged() override {}
  void StuecklisteChanged() override {}
  void KonfigurationChanged() override {}
  void BeginBusy() override {}
  void EndBusy() override {}
  int lasten = 0;
};

}  // namespace planner::ui
