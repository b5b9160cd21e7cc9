// RoofPlanHost: the program the planner starts. One window hosting the
// planner control; the first command-line argument may name a project file.

#include <QApplication>
#include <QMessageBox>

#include "hosts/AppHostForm.h"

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  platform::Registry registry = platform::Registry::ForThisProcess();
  hosts::TNewAppHostForm form(registry, QApplication::arguments());
  QuitOnClose quitOnClose;
  form.installEventFilter(&quitOnClose);
  form.show();
  if (!form.StartError().isEmpty()) QMessageBox::critical(&form, form.windowTitle(), form.StartError());
  return app.exec();
}
