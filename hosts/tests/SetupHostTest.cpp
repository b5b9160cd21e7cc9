// SetupHost as the user runs it: the window creates the setup control
// through the class registry and runs an update of the demo tree (signed with
// the build's key) from a server on loopback: the licence is accepted, the
// download size confirmed, and the run ends on the success form with the file
// installed. With ROOFPLAN_SCREENSHOT_DIR set, every step form and dialog is
// saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "hosts/SetupHostForm.h"
#include "platform/com/ComRegistration.h"
#include "platform/tests/TestSupport.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;

void Screenshot(QWidget* widget, const QString& name) {
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) widget->grab().save(QString(folder) + "/" + name + ".png");
}

TEST(SetupHostTest, AGoodUpdateRunsToTheSuccessForm) {
#ifndef ROOFPLAN_DEMO_UPDATE_TREE
  GTEST_SKIP() << "the build signs no demo update tree (a publisher's key is configured)";
#else
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  platform::Registry registry = platform::Registry::ForThisProcess();
  platform::com::RegisterInprocServer(
      registry, {{0x34DA9257, 0x1C0D, 0x4F3E, {0x85, 0x73, 0x80, 0x4D, 0x31, 0x76, 0x9E, 0xF5}},
                 "SetupCenter.SetupCenterX", "SetupCenterX", ROOFPLAN_SETUPCENTER_PATH});
  setupcenter::tools::StaticFileServer server(ROOFPLAN_DEMO_UPDATE_TREE);
  ASSERT_TRUE(server.Start());
  const fs::path install = temp.Path() / "install";
  fs::create_directories(install);
  registry.WriteString(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Installdir", install.string());
  registry.WriteString(RegistryHive::LocalMachine, "Software\\Trelmar Calc", "UpdateServer", server.BaseURL());

  std::set<QString> seen;
  QStringList dialogs;
  bool done = false;
  TfrmSetupHost* hostWindow = nullptr;
  QTimer watcher;
  watcher.setInterval(20);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      if (modal->objectName() == "LicenseDlg") {
        Screenshot(modal, "setup-licence");
        dialogs << "licence";
        modal->findChild<QCheckBox*>("ckbOK")->setChecked(true);
        QTest::mouseClick(modal->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Screenshot(box, "setup-question");
        dialogs << box->text();
        QPushButton* yes = box->findChild<QPushButton*>("button0");
        if (yes) QTest::mouseClick(yes, Qt::LeftButton);
        else box->done(2);
      }
      return;
    }
    if (!hostWindow || !hostWindow->ControlWidget()) return;
    QWidget* panel = hostWindow->ControlWidget()->findChild<QWidget*>("PanelClientClient");
    for (QWidget* form : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!form->isVisible() || seen.count(form->objectName())) continue;
      seen.insert(form->objectName());
      QTimer::singleShot(150, hostWindow, [&, name = form->objectName()] { Screenshot(hostWindow, "setup-" + name); });
      if (form->objectName() == "frmVUREFinal") done = true;
    }
  });
  watcher.start();
  TfrmSetupHost host(registry);
  hostWindow = &host;
  ASSERT_TRUE(host.StartError().isEmpty()) << host.StartError().toStdString();
  host.show();
  EXPECT_EQ(host.windowTitle(), "Updater");
  EXPECT_EQ(host.size(), QSize(643, 348));
  for (int i = 0; i < 600 && !done; ++i) QTest::qWait(50);
  QTest::qWait(400);
  watcher.stop();
  ASSERT_TRUE(done) << "no final form; seen " << seen.size();
  auto* final = host.ControlWidget()->findChild<QLabel*>("lblFinal");
  ASSERT_NE(final, nullptr);
  EXPECT_EQ(final->text(), "ENDE");
  EXPECT_TRUE(seen.count("frmConnection"));
  EXPECT_TRUE(seen.count("frmVUREDownload"));
  EXPECT_TRUE(seen.count("frmVUREInstall"));
  ASSERT_EQ(dialogs.size(), 2);
  EXPECT_EQ(dialogs[0], "licence");
  EXPECT_TRUE(dialogs[1].startsWith(QString::fromUtf8("Die Downloadgröße"))) << dialogs[1].toStdString();
  EXPECT_TRUE(fs::exists(install / "Liesmich.txt"));
#endif
}

}  // namespace
}  // namespace hosts
