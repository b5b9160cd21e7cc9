// A planning run as a user saves and reopens it: the values typed into the
// pages are saved through the real file dialog, the run ends, a new run opens
// the file through the toolbar and every page shows the same values again. A
// damaged and a truncated file opened the same way are refused with a message
// in the planner's dialog and leave the open project as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "hosts/AppHostForm.h"
#include "platform/com/ComRegistration.h"
#include "testing/HermeticRoot.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<QString, QString>;

// Polls for a modal window for which `match` holds and runs `action` on it.
void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action) {
  QTimer::singleShot(20, [match, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !match(modal)) return WhenModal(match, action);
    action(modal);
  });
}
bool IsFileDialog(QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }
bool IsMessageBox(QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }
bool Named(QWidget* w, const char* name) { return w->objectName() == name; }

// Types `path` into the file dialog's name field and accepts it.
void ChooseFile(const fs::path& path) {
  WhenModal(IsFileDialog, [path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
      name->setText(QString::fromStdString(path.string()));
    } else {
      dialog->selectFile(QString::fromStdString(path.string()));
    }
    QMetaObject::invokeMethod(dialog, "accept");  // what its Open or Save button does
  });
}

// Every value a page shows: edits, memos, combo boxes, checkable buttons and
// spin boxes of every tab, keyed by tab and control name.
Snapshot PageValues(QWidget* main) {
  Snapshot values;
  auto* tabs = main->findChild<QTabWidget*>("PageControl");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    int unnamed = 0;
    for (QWidget* w : tabs->widget(tab)->findChildren<QWidget*>()) {
      QString value;
      bool input = true;
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        value = combo->currentText();
      } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        value = spin->text();
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        value = edit->text();
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        value = memo->toPlainText();
      } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        value = rich->toPlainText();
      } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
        value = button->isChecked() ? "checked" : "unchecked";
      } else {
        input = false;
      }
      if (!input) continue;
      const QString name = w->objectName().isEmpty()
                               ? QString("%1#%2").arg(w->metaObject()->className()).arg(unnamed++)
                               : w->objectName();
      values[QString("%1/%2").arg(tab).arg(name)] = value;
    }
  }
  return values;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ProjectRoundTripTest : public ::testing::Test {
 protected:
  ProjectRoundTripTest() : registry(platform::Registry::ForThisProcess()) {
    // Not the first start: no update question while these tests run.
    registry.WriteBool(platform::RegistryHive::CurrentUser, "Software\\Trelmar Calc", "FirstRun", false);
    using platform::com::RegisterInprocServer;
    RegisterInprocServer(registry, {{0xD83EE31A, 0x1B99, 0x443F, {0x90, 0x16, 0x7A, 0x19, 0xEC, 0x33, 0x3A, 0xA4}},
                                    "XMainForm.CoXForm", "CoXForm", ROOFPLAN_FORM_PATH});
    RegisterInprocServer(registry, {{0xC142F5EC, 0x21AB, 0x484B, {0xBA, 0x96, 0xC3, 0x9E, 0xC3, 0x4B, 0x31, 0x5B}},
                                    "LanguagePackLib.CoLanguages", "CoLanguages", ROOFPLAN_LANGUAGEPACK_PATH});
    // The shared data folder of an installation: the German load page reads its postcode table there.
    root.CreateDataFolder();
    std::filesystem::copy_file(ROOFPLAN_DEMO_POSTCODES, root.DataFolder() / "cplz.cdb");
  }

  // Runs `inRun` in the main window of a Pendix run started from the host.
  void PendixRun(TNewAppHostForm& host, std::function<void(QWidget* main)> inRun) {
    bool ran = false;
    WhenModal([](QWidget* w) { return Named(w, "MainAppForm"); }, [&](QWidget* main) {
      // The fields store what was typed when they lose the focus, and a window that is not yet
      // active gets no focus events: on a loaded machine activation can take longer than a fixed wait.
      main->activateWindow();
      if (!QTest::qWaitForWindowActive(main)) ADD_FAILURE() << "the main window never became active";
      inRun(main);
      ran = true;
      main->close();
    });
    QTest::mouseClick(host.ControlWidget()->findChild<QPushButton*>("btnPendixStart"), Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(host.isVisible());
  }

  testsupport::HermeticRoot root;
  platform::Registry registry;
};

void Type(QWidget* field, const QString& text) {
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QWidget* target = field;
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) target = combo->lineEdit();
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(target, Qt::Key_Return);
    for (const QChar c : lines[i]) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(target, c.toLatin1());
      } else {  // umlauts: a key event that only carries the text
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }
}

TEST_F(ProjectRoundTripTest, SavedValuesComeBackOnEveryPageAndBrokenFilesChangeNothing) {
  TNewAppHostForm host(registry, {"RoofPlanHost"});
  ASSERT_TRUE(host.StartError().isEmpty()) << host.StartError().toStdString();
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  const fs::path project = root.Root() / "Demo.Halle.vxp";
  Snapshot saved;

  PendixRun(host, [&](QWidget* main) {
    const std::pair<const char*, QString> entries[] = {
        {"editProjektBezeichnung", "Demoprojekt Halle S\xfc" "d"},
        {"editProjektnummer", "2026-117"},
        {"editProjektAdresse", "Hauptstra\xdf" "e 5\n12345 Musterstadt"},
        {"editErsteller", "M. Beispiel"},
        {"cbAuftraggeber", "Gr\xfcne Energie GmbH"},
        {"editAuftraggeberTelefon", "+49 30 1234567"},
        {"editAuftraggeberEmail", "info@gruene-energie.example"},
        {"cbAufsteller", "Solarbau Nord"},
        {"editAufstellerAdresse", "Werkstra\xdf" "e 2\n24103 Kiel"},
    };
    for (const auto& [name, text] : entries) Type(main->findChild<QWidget*>(name), text);
    saved = PageValues(main);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved["0/editProjektAdresse"], "Hauptstra\xdf" "e 5\n12345 Musterstadt");
    EXPECT_EQ(saved["0/cbAuftraggeber"], "Gr\xfcne Energie GmbH");

    ChooseFile(project);
    QTest::mouseClick(main->findChild<QWidget*>("tbnSave"), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(project));
    EXPECT_EQ(main->windowTitle(), "Trelmar - Pendix Bemessung - Demo.Halle.vxp");
    // Saved and unchanged: closing asks nothing.
  });

  // Broken copies of the saved file.
  const std::string bytes = ReadBytes(project);
  const fs::path truncated = root.Root() / "abgeschnitten.vxp";
  const fs::path damaged = root.Root() / "beschaedigt.vxp";
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::string garbage = bytes;
  for (size_t i = 16; i < garbage.size(); i += 7) garbage[i] = static_cast<char>(garbage[i] ^ 0x5A);
  std::ofstream(damaged, std::ios::binary) << garbage;

  PendixRun(host, [&](QWidget* main) {
    EXPECT_NE(PageValues(main), saved);
    // The fresh project counts as changed: the standard question first; No opens.
    WhenModal(IsMessageBox, [](QWidget* modal) {
      QTest::mouseClick(qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No), Qt::LeftButton);
    });
    ChooseFile(project);
    QTest::mouseClick(main->findChild<QWidget*>("tbnOpen"), Qt::LeftButton);
    EXPECT_EQ(main->windowTitle(), "Trelmar - Pendix Bemessung - Demo.Halle.vxp");
    const Snapshot reopened = PageValues(main);
    for (const auto& [control, value] : saved) {
      EXPECT_EQ(reopened.count(control) ? reopened.at(control) : QString("<missing>"), value) << control.toStdString();
    }
    EXPECT_EQ(reopened.size(), saved.size());

    for (const fs::path& broken : {truncated, damaged}) {
      SCOPED_TRACE(broken.filename().string());
      bool reported = false;
      WhenModal([](QWidget* w) { return Named(w, "TrelmarDialogForm"); }, [&](QWidget* modal) {
        reported = true;
        QTest::keyClick(modal, Qt::Key_Return);
      });
      ChooseFile(broken);
      QTest::mouseClick(main->findChild<QWidget*>("tbnOpen"), Qt::LeftButton);
      EXPECT_TRUE(reported);
      EXPECT_EQ(main->windowTitle(), "Trelmar - Pendix Bemessung - Demo.Halle.vxp");
      EXPECT_EQ(PageValues(main), reopened);
    }
    // Opened and unchanged: closing asks nothing.
  });
  EXPECT_EQ(ReadBytes(project), bytes);
}

}  // namespace
}  // namespace hosts
