// SetupHost: runs one update in a window that hosts the setup control.

#include <QApplication>
#include <QMessageBox>

#include "hosts/SetupHostForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::Registry registry = platform::Registry::ForThisProcess();
  hosts::TfrmSetupHost form(registry);
  form.show();
  if (!form.StartError().isEmpty()) QMessageBox::critical(&form, form.windowTitle(), form.StartError());
  return app.exec();
}
