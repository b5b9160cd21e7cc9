#pragma once
// What the site-load widget tests share: answering the next modal dialog,
// finding named children, typing into a field and clicking as a user does,
// and saving screenshots.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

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

}  // namespace planner::ui
