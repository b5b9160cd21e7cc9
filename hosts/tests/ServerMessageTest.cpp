// A server library that the planner loads in-process during a planning run
// asks the user through the platform's message hook: the question appears in
// the planner's own message dialog, and the button the user presses is what
// the server gets back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "hosts/AppHostForm.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/tests/testserver/TestCalc.h"
#include "testing/HermeticRoot.h"

namespace hosts {
namespace {

using namespace platform::com;
using platform::Variant;

// Polls for a modal window named `name` and runs `action` on it.
void WhenModal(const QString& name, std::function<void(QWidget*)> action) {
  QTimer::singleShot(20, [name, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != name || !modal->isVisible()) return WhenModal(name, action);
    action(modal);
  });
}

class ServerMessageTest : public ::testing::Test {
 protected:
  ServerMessageTest() : registry(platform::Registry::ForThisProcess()) {
    // Not the first start: no update question while these tests run.
    registry.WriteBool(platform::RegistryHive::CurrentUser, "Software\\Trelmar Calc", "FirstRun", false);
    RegisterInprocServer(registry, {{0xD83EE31A, 0x1B99, 0x443F, {0x90, 0x16, 0x7A, 0x19, 0xEC, 0x33, 0x3A, 0xA4}},
                                    "XMainForm.CoXForm", "CoXForm", ROOFPLAN_FORM_PATH});
    RegisterInprocServer(registry, {{0xC142F5EC, 0x21AB, 0x484B, {0xBA, 0x96, 0xC3, 0x9E, 0xC3, 0x4B, 0x31, 0x5B}},
                                    "LanguagePackLib.CoLanguages", "CoLanguages", ROOFPLAN_LANGUAGEPACK_PATH});
    // The shared data folder of an installation: the German load page reads its postcode table there.
    root.CreateDataFolder();
    std::filesystem::copy_file(ROOFPLAN_DEMO_POSTCODES, root.DataFolder() / "cplz.cdb");
    RegisterInprocServer(registry, {testserver::kCalcClsid, testserver::kCalcProgId, "test server",
                                    ROOFPLAN_TEST_SERVER_PATH});
  }
  testsupport::HermeticRoot root;
  platform::Registry registry;
};

TEST_F(ServerMessageTest, AServersQuestionAppearsInThePlannersDialogAndGetsTheUsersAnswer) {
  TNewAppHostForm host(registry, {"RoofPlanHost"});
  ASSERT_TRUE(host.StartError().isEmpty()) << host.StartError().toStdString();
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  Variant answer;
  bool asked = false;
  WhenModal("MainAppForm", [&](QWidget* main) {
    // The run's server, created through the class registry as the planner creates its servers.
    ComPtr<IDispatch> calc = CreateComObject<IDispatch>(testserver::kCalcClsid);
    WhenModal("TrelmarDialogForm", [&](QWidget* question) {
      asked = true;
      EXPECT_EQ(question->windowTitle(), "Bestätigung");
      EXPECT_EQ(question->findChild<QPlainTextEdit*>("MessageMemo")->toPlainText(),
                "Dachneigung über 60°: fortfahren?");
      QStringList captions;
      QPushButton* no = nullptr;
      for (QPushButton* button : question->findChildren<QPushButton*>()) {
        captions << button->text();
        if (button->text() == "&Nein") no = button;
      }
      captions.sort();
      EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein"}));
      ASSERT_NE(no, nullptr);
      QTest::mouseClick(no, Qt::LeftButton);
    });
    answer = InvokeByName(*calc, "Ask", {Variant("Dachneigung über 60°: fortfahren?")}).result;
    // End the run: the fresh project asks whether to save; No closes.
    WhenModal("TrelmarDialogForm", [](QWidget* question) {
      for (QPushButton* button : question->findChildren<QPushButton*>()) {
        if (button->property("modalResult").toInt() == 7) return QTest::mouseClick(button, Qt::LeftButton);
      }
    });
    main->close();
  });
  QTest::mouseClick(host.ControlWidget()->findChild<QPushButton*>("btnPendixStart"), Qt::LeftButton);
  EXPECT_TRUE(asked);
  EXPECT_EQ(answer, Variant(7));  // "Nein"; the headless default would have said Yes
}

}  // namespace
}  // namespace hosts
