// SetupHost as the user runs it: the window creates the setup control
// through the class registry and runs an update of the demo tree (signed with
// the build's key) from a server on loopback: the licence is accepted, the
// installation type chosen, the download size confirmed, and the run ends on
// the success form with the files installed. With ROOFPLAN_SCREENSHOT_DIR set,
// every step form and dialog is saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

#ifdef ROOFPLAN_DEMO_UPDATE_TREE
// One update run of the demo tree in a hermetic root, answered by the test:
// the licence is accepted and the download size confirmed; the folder dialog,
// the installation-type form and the optional-files dialog go to the
// handlers a test sets.
class SetupHostRun : public ::testing::Test {
 protected:
  SetupHostRun() : registry(platform::Registry::ForThisProcess()), server(ROOFPLAN_DEMO_UPDATE_TREE) {
    platform::com::RegisterInprocServer(
        registry, {{0x34DA9257, 0x1C0D, 0x4F3E, {0x85, 0x73, 0x80, 0x4D, 0x31, 0x76, 0x9E, 0xF5}},
                   "SetupCenter.SetupCenterX", "SetupCenterX", ROOFPLAN_SETUPCENTER_PATH});
  }
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    registry.WriteString(RegistryHive::LocalMachine, "Software\\Trelmar Calc", "UpdateServer", server.BaseURL());
  }

  // Runs until the final form shows (or 30 s pass).
  void Run() {
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] { Watch(); });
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
    finalText = final->text();
    hostWindow = nullptr;
  }

  void Watch() {
    if (busy) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      if (handled.count(modal)) return;
      handled.insert(modal);
      const QString name = modal->objectName();
      if (name == "LicenseDlg") {
        Screenshot(modal, "setup-licence");
        dialogs << "licence";
        modal->findChild<QCheckBox*>("ckbOK")->setChecked(true);
        QTest::mouseClick(modal->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
      } else if (name == "frmFolderDlg" || name == "frmVUREOptionalFilesDlg") {
        dialogs << name;
        // Answered later, from outside this timer's call.
        QTimer::singleShot(100, modal, [this, modal, name] {
          Screenshot(modal, name == "frmFolderDlg" ? "setup-folder" : "setup-optional-files");
          (name == "frmFolderDlg" ? OnFolderDialog : OnOptionalFiles)(modal);
        });
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Screenshot(box, questionShot + (dialogs.size() > 1 ? QString::number(dialogs.size()) : QString()));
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
      const QString name = form->objectName();
      if (name == "frmInfoDL") {
        // The user looks at the choices, then decides (outside this call: a dialog may open).
        busy = true;
        QTimer::singleShot(300, hostWindow, [this, form] {
          Screenshot(hostWindow, "setup-frmInfoDL-start");
          OnInstallType(form);
          busy = false;
        });
        continue;
      }
      QTimer::singleShot(150, hostWindow, [this, name] {
        if (hostWindow) Screenshot(hostWindow, "setup-" + name);
      });
      if (name == "frmVUREFinal") done = true;
    }
  }

  // Clicks the choice `index` of the installation-type form.
  static void Choose(QWidget* form, int index) {
    auto* group = form->findChild<QWidget*>("rgrInstall");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->isEnabled());
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    ASSERT_GT(buttons.size(), index);
    QTest::mouseClick(buttons[index], Qt::LeftButton, {}, QPoint(6, buttons[index]->height() / 2));
  }
  static QString Text(QWidget* form, const char* label) { return form->findChild<QLabel*>(label)->text(); }

  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  platform::Registry registry;
  setupcenter::tools::StaticFileServer server;
  std::function<void(QWidget*)> OnInstallType, OnFolderDialog, OnOptionalFiles;
  TfrmSetupHost* hostWindow = nullptr;
  std::set<QString> seen;
  std::set<QWidget*> handled;
  QStringList dialogs;
  QString finalText;
  QString questionShot = "setup-question";
  bool done = false, busy = false;
};

// This user has received a later release of the program set than the demo
// tree the server now offers: the run stops with the message after the
// licence and installs nothing.
TEST_F(SetupHostRun, AnOlderReleaseThanOneReceivedIsRefusedWithAMessage) {
  const fs::path install = temp.Path() / "install";
  fs::create_directories(install);
  registry.WriteString(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Installdir", install.string());
  registry.WriteString(RegistryHive::CurrentUser, "Software\\Trelmar Calc\\Releases", "RPUpdate", "99999999999");
  questionShot = "setup-older-release";
  Run();
  ASSERT_GE(dialogs.size(), 2);
  EXPECT_EQ(dialogs[0], "licence");
  EXPECT_EQ(dialogs[1], QString::fromUtf8("Der Server bietet einen älteren Stand an als den bereits erhaltenen. Er wird "
                                          "nicht installiert."));
  EXPECT_FALSE(seen.count("frmInfoDL"));
  EXPECT_EQ(finalText, "ABBRUCH");
  EXPECT_TRUE(fs::is_empty(install));
}

TEST_F(SetupHostRun, AFullInstallationRunsToTheSuccessForm) {
  const fs::path install = temp.Path() / "install";
  fs::create_directories(install);
  registry.WriteString(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Installdir", install.string());
  QString before, full;
  OnInstallType = [&](QWidget* form) {
    before = Text(form, "lblPackedSize");
    EXPECT_FALSE(form->findChild<QPushButton*>("btnInstall")->isEnabled());
    Choose(form, 0);
    full = Text(form, "lblDescription");
    EXPECT_FALSE(form->findChild<QPushButton*>("btnDetails")->isVisible());
    QTest::mouseClick(form->findChild<QPushButton*>("btnInstall"), Qt::LeftButton);
  };
  Run();
  EXPECT_EQ(finalText, "ENDE");
  EXPECT_EQ(before, "---");
  EXPECT_EQ(full, QString::fromUtf8("Es werden alle notwendingen und optionalen Dateien installiert!")) << full.toStdString();
  EXPECT_TRUE(seen.count("frmConnection"));
  EXPECT_TRUE(seen.count("frmInfoDL"));
  EXPECT_TRUE(seen.count("frmVUREDownload"));
  EXPECT_TRUE(seen.count("frmVUREInstall"));
  ASSERT_EQ(dialogs.size(), 2);
  EXPECT_EQ(dialogs[0], "licence");
  EXPECT_TRUE(dialogs[1].startsWith(QString::fromUtf8("Die Downloadgröße"))) << dialogs[1].toStdString();
  EXPECT_TRUE(fs::exists(install / "Liesmich.txt"));
  EXPECT_TRUE(fs::exists(install / "Handbuch.txt"));
  EXPECT_TRUE(fs::exists(install / "Beispiele" / "Hinweise.txt"));
}

// No install folder is known: the run asks for one; the user then picks one
// of the two optional files.
TEST_F(SetupHostRun, TheUserChoosesTheFolderAndTheOptionalFiles) {
  const fs::path chosen = temp.Path() / "Eigene Programme" / "Trelmar";
  QString proposal, description;
  OnFolderDialog = [&](QWidget* dialog) {
    auto* folder = dialog->findChild<QLineEdit*>("edtFolder");
    proposal = folder->text();
    description = Text(dialog, "lblDescription");
    folder->setText(QString::fromStdString(chosen.string()));
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  };
  QString minimum, userDefined, afterChoice, status;
  QStringList listed;
  OnInstallType = [&](QWidget* form) {
    Choose(form, 1);
    minimum = Text(form, "lblPackedSize");
    Choose(form, 2);
    ASSERT_TRUE(form->findChild<QPushButton*>("btnDetails")->isVisible());
    userDefined = Text(form, "lblPackedSize");
    Screenshot(hostWindow, "setup-frmInfoDL");
    // The details dialog runs modally; the form goes on once it closes.
    QTimer::singleShot(0, form, [&, form] {
      QTest::mouseClick(form->findChild<QPushButton*>("btnDetails"), Qt::LeftButton);
      afterChoice = Text(form, "lblPackedSize");
      Screenshot(hostWindow, "setup-frmInfoDL-chosen");
      QTest::mouseClick(form->findChild<QPushButton*>("btnInstall"), Qt::LeftButton);
    });
  };
  OnOptionalFiles = [&](QWidget* dialog) {
    auto* list = dialog->findChild<QListWidget*>("clbOptionalFiles");
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    // The user highlights the example notes, unticks them and keeps the guide.
    const QList<QListWidgetItem*> notes = list->findItems("Hinweise.txt", Qt::MatchExactly);
    ASSERT_EQ(notes.size(), 1);
    list->setCurrentItem(notes[0]);
    notes[0]->setCheckState(Qt::Unchecked);
    status = dialog->findChild<QStatusBar*>()->currentMessage();
    Screenshot(dialog, "setup-optional-files-chosen");
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  };
  Run();
  EXPECT_EQ(finalText, "ENDE");
  EXPECT_TRUE(proposal.endsWith("Trelmar")) << proposal.toStdString();
  EXPECT_FALSE(description.isEmpty());
  EXPECT_EQ(listed.join(","), "Handbuch.txt,Hinweise.txt");
  EXPECT_EQ(status, QString::fromStdString("Ziel: " + (chosen / "Beispiele").string())) << status.toStdString();
  // Minimum < user defined with one optional file < with both.
  EXPECT_NE(minimum, userDefined);
  EXPECT_NE(afterChoice, userDefined);
  EXPECT_NE(afterChoice, minimum);
  ASSERT_GE(dialogs.size(), 4);
  EXPECT_EQ(dialogs[0], "licence");
  EXPECT_EQ(dialogs[1], "frmFolderDlg");
  EXPECT_EQ(dialogs[2], "frmVUREOptionalFilesDlg");
  EXPECT_TRUE(fs::exists(chosen / "Liesmich.txt"));
  EXPECT_TRUE(fs::exists(chosen / "Handbuch.txt"));
  EXPECT_FALSE(fs::exists(chosen / "Beispiele" / "Hinweise.txt"));
}
#else
TEST(SetupHostRun, NeedsTheDemoTree) { GTEST_SKIP() << "the build signs no demo update tree (a publisher's key is configured)"; }
#endif

}  // namespace
}  // namespace hosts
