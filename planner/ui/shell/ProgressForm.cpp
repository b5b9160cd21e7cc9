/*
 * Shows a small progress window that its caller drives by hand: Open, then SetPosition and
 * ProcessEvents during the work, then Close. Cancelling only sets a flag and leaves the window
 * open, so the work itself has to look at that flag and stop.
 */
#include "planner/ui/shell/ProgressForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include "planner/core/common/Dictionary.h"

namespace planner::ui {

namespace {

constexpr int32_t kTextAbbrechen = 1100007;

}  // namespace

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName("ProgressForm");
  setFixedSize(417, 66);
  setWindowModality(Qt::ApplicationModal);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  label_ = new QLabel(this);
  label_->setObjectName("Label1");
  label_->setGeometry(8, 8, 401, 18);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setGeometry(8, 34, 313, 22);
  bar_->setTextVisible(false);
  cancel_ = new QPushButton(QString::fromStdString(GetText(kTextAbbrechen)), this);
  cancel_->setObjectName("btnCancel");
  cancel_->setGeometry(329, 32, 80, 26);
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void TProgressForm::Open(const std::string& title, int maximum, const std::string& label) {
  setWindowTitle(QString::fromStdString(title));
  bar_->setRange(0, maximum);
  bar_->setValue(0);
  label_->setText(QString::fromStdString(label));
  if (const QWidget* owner = parentWidget()) {
    // Moves by the top left corner, hence the subtraction: the centre of 417 x 66 is (208, 32), so
    // an owner centred at (800, 500) gives (592, 468).
    move(owner->mapToGlobal(owner->rect().center()) - rect().center());
  }
  show();
  raise();
  cancel_->setFocus();
}

void TProgressForm::SetPosition(int position, const std::string& label) {
  bar_->setValue(position);
  label_->setText(QString::fromStdString(label));
}

void TProgressForm::ProcessEvents() { QApplication::processEvents(QEventLoop::AllEvents, 20); }

// Cancel button, Escape and the title bar's close button all end here. The base reject() is not
// called, as it would hide the window.
void TProgressForm::reject() {
  if (closing_) return;
  cancelled_ = true;
  cancel_->setEnabled(false);
}

// Keeps the last state readable for pauseMs while events still run; with 0 the loop is skipped.
void TProgressForm::Close(int pauseMs) {
  repaint();
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < pauseMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  QApplication::processEvents();
  closing_ = true;
  hide();
}

}  // namespace planner::ui
