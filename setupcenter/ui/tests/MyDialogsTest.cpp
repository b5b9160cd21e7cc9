// The message dialogs: captions from the language, button order, default and
// Escape buttons, as the user sees and presses them.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "setupcenter/core/SetupLang.h"
#include "setupcenter/ui/MyDialogs.h"

namespace setupcenter {
namespace {

using B = TMsgDlgBtn;

QStringList ButtonTexts(QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* b : box.buttons()) texts << b->text();
  // The order of buttons() is not what is tested, so the texts are sorted and the expected lists
  // are alphabetical.
  texts.sort();
  return texts;
}

class MessageDialogs : public ::testing::Test {
 protected:
  // The caption tables are shared by the whole process and SetLanguage changes them, so each test
  // puts back what it found.
  void SetUp() override { saved_ = DialogCaptions(); }
  void TearDown() override { DialogCaptions() = saved_; }
  TDialogCaptionTables saved_;
};

TEST_F(MessageDialogs, CaptionsFollowTheSetupLanguageAndStayGermanInTheHost) {
  DialogCaptions() = DefaultDialogCaptions();  // the planner host never sets a language
  auto host = CreateMessageDialog("Frage?", TMsgDlgType::mtConfirmation, B::mbYes | B::mbNo);
  EXPECT_EQ(host->windowTitle(), "Bestätigen");
  EXPECT_EQ(ButtonTexts(*host), (QStringList{"&Ja", "&Nein"}));

  TSetupLang english;
  english.SetLanguage(1);
  auto setup = CreateMessageDialog("Question?", TMsgDlgType::mtConfirmation, B::mbYes | B::mbNo);
  EXPECT_EQ(setup->windowTitle(), "Confirm");
  EXPECT_EQ(ButtonTexts(*setup), (QStringList{"&No", "&Yes"}));
  EXPECT_EQ(setup->defaultButton()->text(), "&Yes");
  // 7 is also what MessageDlg returns for "No" in the Escape test below.
  EXPECT_EQ(setup->escapeButton()->property("modalResult").toInt(), 7);

  // English is still set at this point, yet the Close caption is expected in German.
  auto close = CreateMessageDialog("x", TMsgDlgType::mtInformation, Buttons(B::mbClose));
  EXPECT_EQ(ButtonTexts(*close), QStringList{"S&chließen"});
}

struct EscapeCase {
  TMsgDlgButtons buttons;
  int result;
};

TEST_F(MessageDialogs, EscapePressesTheEscapeButton) {
  // Escape picks No (7) beside Yes, Cancel (2) when there is one, and a lone OK (1).
  const EscapeCase cases[] = {{B::mbYes | B::mbNo, 7}, {B::mbYes | B::mbCancel, 2}, {Buttons(B::mbOK), 1}};
  for (const auto& c : cases) {
    // MessageDlg blocks until the dialog closes, so the key press is scheduled beforehand and
    // arrives inside the dialog's own event loop.
    QTimer::singleShot(50, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageDlg("Escape?", TMsgDlgType::mtConfirmation, c.buttons, 0), c.result);
  }
  QTimer::singleShot(50, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Return);
  });
  // Return presses the default button; with Yes, No and OK together the expected result is 1, the
  // value a lone OK gives above.
  EXPECT_EQ(MessageDlg("Enter?", TMsgDlgType::mtWarning, B::mbYes | B::mbNo | B::mbOK, 0), 1);
}

TEST_F(MessageDialogs, Screenshot) {
  TSetupLang german;
  german.SetLanguage(0);
  auto box = CreateMessageDialog("Möchten Sie den Fehler ignorieren und die Installation fortsetzen?",
                                 TMsgDlgType::mtError, B::mbAbort | B::mbRetry | B::mbIgnore);
  box->show();
  // The window has to be on screen and laid out before it is grabbed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  const char* out = std::getenv("SETUP_DIALOG_SCREENSHOT");
  // The picture is saved only when the variable names a file; the check of the default button,
  // Retry, runs either way.
  if (out) box->grab().save(out);
  EXPECT_EQ(box->defaultButton()->text(), "&Wiederholen");
}

}  // namespace
}  // namespace setupcenter

int main(int argc, char** argv) {
  // Without a display (test discovery, a plain ctest run) the dialogs render offscreen.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt reads QT_QPA_PLATFORM when the application object is built, so the variable is set before
  // this line. The final 0 in setenv keeps a platform the caller has already chosen. Widgets need
  // this object, so it is created before the tests run.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
