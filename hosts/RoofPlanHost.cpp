// RoofPlanHost: the program the planner starts. One window hosting the
// planner control; the first command-line argument may name a project file.
// Only one runs per user: a second start brings the first to the front.

#include <QApplication>

#include "hosts/AppHostForm.h"
#include "hosts/AppInstance.h"

namespace {

// The program ends when its own window is closed; the window hides while a
// planning run shows the planner's main window, which must not end it.
class QuitOnClose final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) QCoreApplication::quit();
    return false;
  }
};

// The running program's window: the host window, or while the planner's
// main window hides it, that window.
void BringToFront(QWidget& host) {
  QWidget* window = host.isVisible() ? &host : nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (!window && top->isWindow() && top->isVisible() && !top->isModal() && top->windowType() == Qt::Window) window = top;
  if (QWidget* modal = QApplication::activeModalWidget()) window = modal;
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  platform::Registry registry = platform::Registry::ForThisProcess();
  hosts::TAppInstance instance(hosts::UserRuntimeFolder(), hosts::HostInstanceKey(registry));
  if (!instance.Claim()) return 0;
  hosts::TNewAppHostForm form(registry, QApplication::arguments());
  instance.OnActivate = [&form] { BringToFront(form); };
  QuitOnClose quitOnClose;
  form.installEventFilter(&quitOnClose);
  // A failed start shows its error in the window and, once it is painted, in an error box.
  form.show();
  return app.exec();
}
