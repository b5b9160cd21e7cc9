/*
 * Shows a calculation's progress in a modeless window that first appears with the first caption or
 * the first ProcessMessages call, as both go through ShowOnce. Changing the label, range or
 * position does not show it; ProcessMessages and Pause let pending paint events through.
 * ProgressHookInstallation registers the factory for this window and puts the former factory back
 * when it is destroyed.
 */
#include "planner/ui/shell/ServerProgressForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace planner::ui {

TServerProgressForm::TServerProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName("ProgressForm");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(417, 66);
  QFont font("Tahoma");
  font.setPixelSize(11);
  setFont(font);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(0);
  label_ = new QLabel(this);
  label_->setObjectName("Label1");
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(label_, 1);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setFixedHeight(17);
  bar_->setTextVisible(false);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  layout->addWidget(bar_);
}

void TServerProgressForm::ShowOnce() {
  if (shown_) return;
  shown_ = true;
  // Centres on the owner's client area: an owner 1001 pixels wide puts the left edge 500 - 208 =
  // 292 pixels from its own.
  if (const QWidget* owner = parentWidget()) move(owner->mapToGlobal(owner->rect().center()) - rect().center());
  show();
  raise();
}

void TServerProgressForm::SetCaption(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
  ShowOnce();
}

void TServerProgressForm::SetLabel(const std::string& text) { label_->setText(QString::fromStdString(text)); }

void TServerProgressForm::SetRange(int minimum, int maximum) { bar_->setRange(minimum, maximum); }

void TServerProgressForm::SetPosition(int position) { bar_->setValue(position); }

int TServerProgressForm::Position() const { return bar_->value(); }

void TServerProgressForm::ProcessMessages() {
  ShowOnce();
  // Mouse and key input stays queued, so no planner action can start while the calculation is
  // still running further up the call stack.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TServerProgressForm::Pause(int milliseconds) {
  repaint();
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < milliseconds) {
    // Each round handles events for up to 20 ms, and the sleep keeps the wait from loading the
    // processor.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(10);
  }
}

ProgressHookInstallation::ProgressHookInstallation()
    : previous_(platform::SetProgressFactory([]() -> std::unique_ptr<platform::ProgressWindow> {
        QCoreApplication* app = QCoreApplication::instance();
        // Widgets may be created only on the application's own thread and need a QApplication, so
        // other callers get null.
        if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread()) return nullptr;
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner) owner = QApplication::activeWindow();
        return std::make_unique<TServerProgressForm>(owner);
      })) {}

ProgressHookInstallation::~ProgressHookInstallation() { platform::SetProgressFactory(std::move(previous_)); }

}  // namespace planner::ui
