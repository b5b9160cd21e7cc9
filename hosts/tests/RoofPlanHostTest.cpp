// RoofPlanHost as the user starts it: the host window creates the planner
// control through the class registry, the Pendix button opens the main window
// over the default project while the host window hides, and closing it brings
// the host window back. With ROOFPLAN_SCREENSHOT_DIR set, the start page and
// the main window are saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "hosts/AppHostForm.h"
#include "platform/UiHook.h"
#include "platform/com/ComRegistration.h"
#include "setupcenter/core/InstallJournal.h"
#include "testing/HermeticRoot.h"

namespace hosts {
namespace {

using platform::RegistryHive;

// Gives each test an installation of its own: a root folder, a registry with both COM classes
// entered, and the shared data folder. A test changes registry values before it builds the host,
// since the constructor already acts on them.
class RoofPlanHostTest : public ::testing::Test {
 protected:
  RoofPlanHostTest() : registry(platform::Registry::ForThisProcess()) {
    // Not the first start: no update question while these tests run.
    registry.WriteBool(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "FirstRun", false);
    using platform::com::RegisterInprocServer;
    // These numbers spell the class id {D83EE31A-1B99-443F-9016-7A19EC333AA4}. The test without a
    // registered control deletes the CLSID key of that name, so the two must stay the same.
    RegisterInprocServer(registry, {{0xD83EE31A, 0x1B99, 0x443F, {0x90, 0x16, 0x7A, 0x19, 0xEC, 0x33, 0x3A, 0xA4}},
                                    "XMainForm.CoXForm", "CoXForm", ROOFPLAN_FORM_PATH});
    RegisterInprocServer(registry, {{0xC142F5EC, 0x21AB, 0x484B, {0xBA, 0x96, 0xC3, 0x9E, 0xC3, 0x4B, 0x31, 0x5B}},
                                    "LanguagePackLib.CoLanguages", "CoLanguages", ROOFPLAN_LANGUAGEPACK_PATH});
    // The shared data folder of an installation: the German load page reads its postcode table there.
    root.CreateDataFolder();
    // The copy needs the folder made just before it; copy_file does not create one.
    std::filesystem::copy_file(ROOFPLAN_DEMO_POSTCODES, root.DataFolder() / "cplz.cdb");
  }

  // Does nothing unless ROOFPLAN_SCREENSHOT_DIR is set, so the tests do not depend on the
  // pictures.
  void Screenshot(QWidget* widget, const QString& name) {
    if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) {
      widget->grab().save(QString(folder) + "/" + name + ".png");
    }
  }

  // Pixels dark enough to be text on the light window background.
  static int DarkPixels(const QImage& image) {
    int dark = 0;
    // Grey runs from 0 for black to 255 for white; values below 100 count. An area painted only in
    // a light background therefore gives 0, which is how the error tests notice text that was not
    // drawn.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
  }

  // Declared before the registry so that the root is in place when the registry is opened, and is
  // taken down after it.
  testsupport::HermeticRoot root;
  platform::Registry registry;
};

TEST_F(RoofPlanHostTest, PendixButtonOpensTheMainWindowWhileTheHostHides) {
  TNewAppHostForm host(registry, {"RoofPlanHost"});
  ASSERT_TRUE(host.StartError().isEmpty()) << host.StartError().toStdString();
  host.show();
  // The window must be on screen before it is pictured and its button clicked.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(host.windowTitle(), "Trelmar Raftplan");
  EXPECT_EQ(host.btnUpdate()->text(), " Update");
  QWidget* control = host.ControlWidget();
  ASSERT_NE(control, nullptr);
  // The control is a child of the host window, not a window of its own.
  EXPECT_EQ(control->parentWidget(), &host);
  auto* pendix = control->findChild<QPushButton*>("btnPendixStart");
  ASSERT_NE(pendix, nullptr);
  EXPECT_EQ(control->findChild<QLabel*>("labelVersion")->text(), "Version: " ROOFPLAN_FORM_VERSION);
  Screenshot(&host, "start-page");

  // Set inside the callback. If the main window never came up, the expectations in there would not
  // run, and this flag is what makes the test fail.
  bool checked = false;
  // Polls every 20 ms for the visible main window. It runs inside the click on the Pendix button,
  // which returns only after the main window has closed.
  std::function<void()> whenShown = [&] {
    QWidget* main = QApplication::activeModalWidget();
    if (!main || main->objectName() != "MainAppForm" || !main->isVisible()) {
      QTimer::singleShot(20, whenShown);
      return;
    }
    // The host may hide a little after the main window appears, so this waits up to 5 seconds
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.isVisible(); }, 5000));
    auto* tabs = main->findChild<QTabWidget*>("PageControl");
    EXPECT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(1), "Gebäudedaten");
    EXPECT_EQ(main->windowTitle(), "Trelmar - Pendix Bemessung - Unbennant.vxp");
    Screenshot(main, "main-window");
    checked = true;
    // The fresh project counts as changed: closing asks whether to save; No closes.
    std::function<void()> answerNo = [&] {
      // While the question is not up yet, the active modal window is still the main window, so the
      // object name decides and not merely that some window is modal.
      QWidget* question = QApplication::activeModalWidget();
      if (!question || question->objectName() != "TrelmarDialogForm") {
        QTimer::singleShot(20, answerNo);
        return;
      }
      EXPECT_EQ(question->findChild<QLabel*>("MainInstructionLabel")->text(), "Änderungen speichern");
      for (QPushButton* button : question->findChildren<QPushButton*>()) {
        // Finds the No button by its result value 7 and not by its caption, which depends on the
        // language.
        if (button->property("modalResult").toInt() == 7) return QTest::mouseClick(button, Qt::LeftButton);
      }
      ADD_FAILURE() << "no No button";
    };
    // The timer has to be set before close(), which waits for the answer. That wait also keeps
    // `answerNo`, a local function, alive while its timers refer to it.
    QTimer::singleShot(0, answerNo);
    main->close();
  };
  // Must come before the click, for nothing after the click runs until the main window is gone.
  QTimer::singleShot(0, whenShown);
  QTest::mouseClick(pendix, Qt::LeftButton);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(host.isVisible());
  // The run stored the language it ended with.
  EXPECT_EQ(registry.ReadInteger(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Language"), 0);
}

TEST_F(RoofPlanHostTest, WhileThePlannerRunsTheServersProgressWindowIsAWindow) {
  // Looks among the top-level widgets only, so a progress form embedded in another window would
  // not count.
  auto shownProgress = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "ProgressForm" && top->isVisible()) return top;
    // The cast gives both return statements the same type, which the lambda's deduced return type
    // requires.
    return static_cast<QWidget*>(nullptr);
  };
  {
    // The enclosing block ends the host, and the control with it, before the last lines of the
    // test.
    TNewAppHostForm host(registry, {"RoofPlanHost"});
    ASSERT_TRUE(host.StartError().isEmpty()) << host.StartError().toStdString();
    // What the Quarn and Vorn roads do in local mode.
    std::unique_ptr<platform::ProgressWindow> window = platform::OpenProgressWindow();
    window->SetCaption("Fortschritt");
    window->SetLabel("Berechne Konfiguration 1 von 1");
    window->ProcessMessages();
    QWidget* shown = shownProgress();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Fortschritt");
    // Giving up the object takes the window off the screen; no separate call to close it is
    // needed.
    window.reset();
    EXPECT_EQ(shownProgress(), nullptr);
  }
  // The factory leaves with the control.
  platform::OpenProgressWindow()->SetCaption("Fortschritt");
  EXPECT_EQ(shownProgress(), nullptr);
}

TEST_F(RoofPlanHostTest, AProjectArgumentHidesTwoStartButtonsUntilTheTimerStarts) {
  // Written before the host is built, which takes its language from here; Language() below returns
  // the same 1.
  registry.WriteInteger(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Language", 1);
  TNewAppHostForm host(registry, {"RoofPlanHost", "plan.vxv"});  // Vorn projects are not passed
  host.show();
  QWidget* control = host.ControlWidget();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->findChild<QPushButton*>("btnPendixStart")->isVisible());
  EXPECT_EQ(host.Language(), 1);
  // The .vxq argument hides the Pendix and Lumora buttons and leaves Vorn, whereas the .vxv
  // argument above left Pendix visible. The test does not create the file, so the argument alone
  // decides.
  TNewAppHostForm withFile(registry, {"RoofPlanHost", (root.Root() / "fehlt.vxq").c_str()});
  withFile.show();
  // Checked right after show(), before the test hands control back to the event loop where a timer
  // could act.
  EXPECT_FALSE(withFile.ControlWidget()->findChild<QPushButton*>("btnPendixStart")->isVisible());
  EXPECT_FALSE(withFile.ControlWidget()->findChild<QPushButton*>("btnLumoraStart")->isVisible());
  EXPECT_TRUE(withFile.ControlWidget()->findChild<QPushButton*>("btnVorn")->isVisible());
}

// The first start asks before the planner is loaded; the question's buttons
// speak the language the question is asked in, not the toolkit's English.
TEST_F(RoofPlanHostTest, TheFirstStartQuestionsButtonsSpeakTheUsersLanguage) {
  // The captions include the ampersand that marks the shortcut key, because text() returns it as
  // well. The numbers are those stored as Language, so 4 expects the Italian pair.
  const struct {
    int language;
    const char* yes;
    const char* no;
  } cases[] = {{0, "&Ja", "&Nein"}, {4, "&S\u00ec", "&No"}, {1, "&Yes", "&No"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Set again for each language, since asking the first-run question clears the flag.
    registry.WriteBool(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "FirstRun", true);
    registry.WriteInteger(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Language", c.language);
    QStringList captions;
    bool stop = false;
    // The question is asked inside the host's constructor, so it can only be answered from a timer
    // set beforehand. After a click the function posts itself again, so that a further box is
    // answered too.
    std::function<void()> answerNo = [&] {
      if (stop) return;
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return QTimer::singleShot(20, answerNo);
      QAbstractButton* no = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        captions << button->text();
        if (button->text() == QString::fromUtf8(c.no)) no = button;
      }
      // Without the expected caption the last button is clicked, so the constructor still returns
      // and the wrong caption is reported below instead of the test hanging.
      if (!no) no = box->buttons().last();
      QTest::mouseClick(no, Qt::LeftButton);
      QTimer::singleShot(20, answerNo);
    };
    QTimer::singleShot(0, answerNo);
    TNewAppHostForm host(registry, {"RoofPlanHost"});
    stop = true;
    // Guards the two index accesses that follow. Captions of later boxes are appended, so the
    // first two belong to the first question and the list may be longer.
    ASSERT_GE(captions.size(), 2) << "a question with two buttons was asked";
    EXPECT_EQ(captions[0].toStdString(), c.yes);
    EXPECT_EQ(captions[1].toStdString(), c.no);
    EXPECT_FALSE(host.UpdateWanted());
  }
}

TEST_F(RoofPlanHostTest, WithoutTheControlRegisteredTheWindowStillOpensAndSaysWhy) {
  // Removes the entry the fixture made for the planner control, so the host cannot create it; the
  // language pack stays registered.
  registry.DeleteKeyTree(RegistryHive::ClassesRoot, "CLSID\\{D83EE31A-1B99-443F-9016-7A19EC333AA4}");
  TNewAppHostForm host(registry, {"RoofPlanHost"});
  EXPECT_FALSE(host.StartError().isEmpty());
  EXPECT_EQ(host.ControlWidget(), nullptr);
  // Without the control the title is the form's name, not the "Trelmar Raftplan" of a normal
  // start.
  EXPECT_EQ(host.windowTitle(), "NewAppHostForm");

  // The window says it itself, painted before the error box comes up over it.
  host.show();
  bool boxChecked = false;
  // Runs while the error box is open, so the window and the box can be examined together.
  std::function<void()> checkBox = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return QTimer::singleShot(20, checkBox);
    // Checked with the box already up: an exposed window at this point shows that the box did not
    // come before the window was on screen.
    EXPECT_TRUE(host.windowHandle()->isExposed());
    EXPECT_TRUE(host.lblStartError()->isVisible());
    // Being visible does not prove that anything was painted, so the label is drawn into a picture
    // and its dark pixels are counted.
    EXPECT_GT(DarkPixels(host.lblStartError()->grab().toImage()), 50) << "the window's error text is drawn";
    Screenshot(&host, "start-error-window");
    EXPECT_EQ(box->windowTitle(), host.windowTitle());
    EXPECT_EQ(box->text(), host.StartError());
    EXPECT_EQ(box->buttons().size(), 1);
    // The box may be modal before it is on screen; waiting here comes before its picture is taken.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    // This is the object name Qt gives the text label of a message box.
    auto* text = box->findChild<QLabel*>("qt_msgbox_label");
    EXPECT_TRUE(text && DarkPixels(text->grab().toImage()) > 50) << "the box's text is drawn";
    Screenshot(box, "start-error-box");
    for (QAbstractButton* button : box->buttons()) {
      EXPECT_FALSE(button->text().isEmpty());
      // A caption is much shorter than the error text, hence the limit of 10 instead of 50.
      EXPECT_GT(DarkPixels(button->grab().toImage()), 10) << "the button's caption is drawn";
      // Clicking the only button ends the box, so the start can go on.
      QTest::mouseClick(button, Qt::LeftButton);
    }
    boxChecked = true;
  };
  QTimer::singleShot(0, checkBox);
  // Runs the event loop in which the box opens and the polling works, for at most 10 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxChecked; }, 10000));
  ASSERT_NE(host.lblStartError(), nullptr);
  EXPECT_EQ(host.lblStartError()->text(), host.StartError());

  // A way out: the window's own button ends it.
  ASSERT_NE(host.btnQuit(), nullptr);
  EXPECT_FALSE(host.btnQuit()->text().isEmpty());
  // Here the host window itself must close, not just the box.
  QTest::mouseClick(host.btnQuit(), Qt::LeftButton);
  EXPECT_FALSE(host.isVisible());
}

TEST_F(RoofPlanHostTest, AnUpdateKilledHalfwayIsPutBackWhenTheHostStarts) {
  namespace fs = std::filesystem;
  const fs::path install = root.Root() / "install";
  // Tells the host which folder to look at for an interrupted update, so it must be stored before
  // the host is built.
  registry.WriteString(RegistryHive::CurrentUser, "Software\\Trelmar Calc", "Installdir", install.string());
  // A run that ended (its process is gone) after moving the new a.txt in and
  // before its commit was complete.
  const pid_t ended = ::fork();
  // The child leaves through _exit, so it runs none of the exit handlers and destructors inherited
  // from the test program. Once the parent has waited for it, its process id belongs to no running
  // process.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  // The folder's name ends in the process id of the run that made it, here that of the ended
  // child.
  const fs::path staging = install / (setupcenter::kStagingFolderPrefix + std::to_string(ended));
  fs::create_directories(staging);
  auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
  // The state in between: a.txt is already the new file with its predecessor kept as
  // 0.file.replaced, while the new b.txt still waits in staging as 1.file.
  write(install / "a.txt", "new a");
  write(staging / "0.file.replaced", "old a");
  write(staging / "1.file", "new b, not yet moved");
  setupcenter::TInstallJournal journal;
  // Each move names the install folder, the target, the staged file and the place of the replaced
  // file. The last is empty for b.txt, which had no earlier version.
  journal.moves = {{install, install / "a.txt", staging / "0.file", staging / "0.file.replaced"},
                   {install, install / "b.txt", staging / "1.file", {}}};
  ASSERT_TRUE(setupcenter::WriteInstallJournal(staging, journal));

  // Building the host is enough to undo the update; the window is never shown.
  TNewAppHostForm host(registry, {"RoofPlanHost"});
  std::ifstream in(install / "a.txt");
  // Put back means that a.txt has its old content, b.txt was not installed although its new file
  // lay ready, and the staging folder is gone.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old a");
  EXPECT_FALSE(fs::exists(install / "b.txt"));
  EXPECT_FALSE(fs::exists(staging));
}

}  // namespace
}  // namespace hosts
