#pragma once
// Helpers of the planning page's GUI tests: pictures for the reviewer, the
// modal module dialog answered from a timer, waiting for a condition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "planner/ui/project/ModulAuswahlForm.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::ui::planungtest {

// ROOFPLAN_SCREENSHOT_DIR, when set, receives the widget as <name>.png.
inline void SaveScreenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  widget->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Runs `act` on the next modal dialog once it shows.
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

// Chooses the module in the open module dialog, a field of c x n modules, OK.
inline void WaehleModul(QWidget* modal, const QString& hersteller, const QString& typ, int c, int n) {
  auto* dialog = dynamic_cast<TModulAuswahlForm*>(modal);
  ASSERT_NE(dialog, nullptr);
  const int h = dialog->cbHersteller->findText(hersteller);
  ASSERT_GE(h, 0) << hersteller.toStdString();
  dialog->cbHersteller->setCurrentIndex(h);
  emit dialog->cbHersteller->activated(h);
  const int t = dialog->cbTyp->findText(typ);
  ASSERT_GE(t, 0) << typ.toStdString();
  dialog->cbTyp->setCurrentIndex(t);
  emit dialog->cbTyp->activated(t);
  dialog->rbColsRows->setChecked(true);
  dialog->editSpaltenanzahl->SetValue(c);
  dialog->editZeilenanzahl->SetValue(n);
  SaveScreenshot(dialog, "module-dialog-from-page");
  QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
}

// Lets events run until `done` holds; generous, so a loaded machine passes.
inline bool WarteBis(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

}  // namespace planner::ui::planungtest
