// The About box and the settings dialog as a user meets them, and how the
// main window's settings action hands their outcome to the project.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/AboutForm.h"
#include "planner/ui/shell/ConfigForm.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/ShellDialogActions.h"

namespace planner::ui {
namespace {

using platform::RegistryHive;

// Does nothing unless the environment variable names a folder, so ordinary runs leave no pictures
// behind.
void Screenshot(QWidget* widget, const QString& name) {
  if (const char* folder = std::getenv("ROOFPLAN_SCREENSHOT_DIR")) widget->grab().save(QString(folder) + "/" + name + ".png");
}

// Runs `action` on the modal dialog named `name` once it is shown.
void WhenModal(const QString& name, std::function<void(QWidget*)> action) {
  // Must be called before exec(), which blocks: the timer then fires inside the dialog's own event
  // loop. A try that finds another dialog, or none, starts a new 10 ms timer, and there is no
  // limit on the tries.
  QTimer::singleShot(10, [name, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != name || !modal->isVisible()) return WhenModal(name, action);
    action(modal);
  });
}

// Gives each test a filled dictionary and its own temporary registry. The dictionary is shared by
// the process, so it is cleared afterwards to keep one test's texts out of the next.
class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() { test::FillDictionary(true, 0); }
  ~DialogsTest() override { LangList().Clear(); }
  // Reads the registry rather than the form, so it shows what was really stored.
  std::optional<int32_t> Stored(const char* name) {
    return temp.registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, name);
  }
  test::TempRegistry temp;
};

using AboutFormTest = DialogsTest;

TEST_F(AboutFormTest, ShowsTheMakerTheLibrariesTheLicenceAndOpensOnlyTheWebAddress) {
  TAboutFormVX about(AboutBoxContent("1.0.0.1"));
  about.LoadLicenceText(TAboutFormVX::ProgramLicenceText());
  std::vector<QUrl> opened;
  // Replaces the opening of addresses with a recorder, so the clicks start no browser and can be
  // counted.
  about.OpenUrl = [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  };
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.windowTitle(), "Information");
  EXPECT_EQ(about.memoCustomer()->toPlainText(), "Trelmar GmbH\nGewerbering 14\nD-12345 Musterstadt");
  EXPECT_TRUE(about.memoGeneral()->toPlainText().startsWith("This program contains:\n- Qt source code"));
  EXPECT_TRUE(about.redtLizenzText()->toPlainText().contains("RoofPlan"));
  EXPECT_TRUE(about.redtLizenzText()->isReadOnly());
  EXPECT_EQ(about.lblVersion()->text(), "Version: 1.0.0.1");
  EXPECT_EQ(about.size(), QSize(528, 533));
  Screenshot(&about, "about-box");

  QTest::mouseClick(about.lblWebsiteCustomer(), Qt::LeftButton);
  QTest::mouseClick(about.imgCustomer(), Qt::LeftButton);
  // Stops the test on a wrong count, because the next lines read both elements.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toString(), "http://www.trelmar.example");
  EXPECT_EQ(opened[0], opened[1]);

  // A web address that is no plain http(s) address opens nothing.
  AboutBoxTexts bad = AboutBoxContent("");
  bad.website = "file:///etc/passwd";
  TAboutFormVX refused(bad);
  // Shares the recorder of the first form, so an address opened by mistake would raise the count
  // to 3.
  refused.OpenUrl = about.OpenUrl;
  refused.show();
  QTest::mouseClick(refused.lblWebsiteCustomer(), Qt::LeftButton);
  EXPECT_EQ(opened.size(), 2u);

  refused.hide();
  about.hide();  // shown anew as a modal window
  // Planned before exec(), which returns only after the click on the close button has ended the
  // dialog.
  WhenModal("AboutFormVX", [](QWidget* modal) {
    QTest::mouseClick(modal->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  EXPECT_EQ(about.exec(), 11);
}

using ConfigFormTest = DialogsTest;

// The second argument is the unit system: 0 checks the metric button. Both unit buttons are
// disabled here, so the dialog shows the system without letting the user change it.
TEST_F(ConfigFormTest, AnEmptyRegistryShowsTheRecommendedChoices) {
  TConfigurationsForm settings(temp.registry, 0);
  settings.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
  EXPECT_EQ(settings.windowTitle(), "Einstellungen");
  EXPECT_TRUE(settings.rbRemindUpdate()->isChecked());
  EXPECT_EQ(settings.rbRemindUpdate()->text(), "Ich möchte erinnert werden (empfohlen)");
  EXPECT_TRUE(settings.rbAutoUpdateYes()->isChecked());
  EXPECT_EQ(settings.rbAutoUpdateYes()->text(), "automatisches Suchen (empfohlen)");
  EXPECT_TRUE(settings.rbAusdruckStandard()->isChecked());
  EXPECT_EQ(settings.rbAusdruckStandard()->text(), "Standard");
  EXPECT_EQ(settings.cbbPapiergroesse()->currentText(), "A4 (210 x 297 mm)");
  EXPECT_EQ(settings.cbbPapiergroesse()->count(), 5);
  EXPECT_TRUE(settings.rbMetrischesSystem()->isChecked());
  EXPECT_FALSE(settings.rbMetrischesSystem()->isEnabled());
  EXPECT_FALSE(settings.rbAngloamerikanischesSystem()->isEnabled());
  EXPECT_EQ(settings.size(), QSize(470, 567));
  Screenshot(&settings, "settings-dialog");
}

TEST_F(ConfigFormTest, ChoicesAreStoredAtOnceWhicheverWayTheDialogCloses) {
  {
    // This form is destroyed at the end of the block, so the one opened later can take its choices
    // only from the registry.
    TConfigurationsForm settings(temp.registry, 0);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    for (QRadioButton* choice : {settings.rbAusdruckLang(), settings.rbNotRemindUpdate()}) {
      // A radio button reacts only on its circle and text. The centre of a wide one can lie beyond
      // the text, where a click would change nothing.
      QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));  // on the circle
    }
    // Checked while the dialog is still open, which proves that storing does not wait for closing.
    EXPECT_EQ(Stored("PrintLangausdruck"), 1);
    EXPECT_EQ(Stored("RemindUpdate"), 0);
    settings.cbbPapiergroesse()->setFocus();
    QTest::keyClick(settings.cbbPapiergroesse(), Qt::Key_End);  // the keyboard chooses the last entry
    EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A0");
    settings.hide();
    WhenModal("ConfigurationsForm", [](QWidget* modal) { modal->close(); });  // the window's close box
    // The close box gives a result other than kSettingsClosed, yet the values checked below remain
    // stored.
    EXPECT_NE(settings.exec(), kSettingsClosed);
  }
  EXPECT_EQ(Stored("PrintLangausdruck"), 1);
  EXPECT_EQ(Stored("RemindUpdate"), 0);
  // System 1 checks the other unit button, while the remaining choices come from what the first
  // dialog stored.
  TConfigurationsForm reopened(temp.registry, 1);
  EXPECT_TRUE(reopened.rbAusdruckLang()->isChecked());
  EXPECT_TRUE(reopened.rbNotRemindUpdate()->isChecked());
  EXPECT_TRUE(reopened.rbAngloamerikanischesSystem()->isChecked());
  EXPECT_EQ(reopened.cbbPapiergroesse()->currentText(), "A0 (841 x 1189 mm)");
}

class MainWindowDialogsTest : public DialogsTest {
 protected:
  // Brings up a main window with the two dialog actions installed. The parameter is added before
  // ApplyHostParameters so that it takes part, and StartUp runs before the window is shown.
  std::unique_ptr<TMainAppForm> Open(bool local) {
    auto form = std::make_unique<TMainAppForm>(sink, pages, temp.registry, test::FillDictionary);
    InstallAboutAndSettings(*form, temp.registry);
    form->Presenter().SetLocalMode(local);
    form->Presenter().Params().AddParam("FixingSystem", int32_t{0});
    form->Presenter().ApplyHostParameters();
    form->Presenter().StartUp();
    form->show();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns the form.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  // Asks the open project, whose paper size can differ from the one in the registry; the test
  // below depends on that difference.
  std::string ProjectPaper(TMainAppForm& form) {
    return TPaperSize::GetName(GetPaperSizeConstruction(form.Presenter().Project().GetProjectInfos()));
  }
  test::ScriptedSink sink;
  PageRegistry pages;
};

TEST_F(MainWindowDialogsTest, TheSettingsButtonHandsThePaperSizeToTheProjectOnlyThroughTheCloseButton) {
  auto form = Open(true);
  auto chooseA3 = [](QWidget* modal) {
    auto* paper = modal->findChild<QComboBox*>("cbbPapiergroesse");
    paper->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends for a choice by the
    // user, so the test emits it itself.
    emit paper->activated(1);
  };
  // First round: A3 is chosen and the dialog is left through the close box. The registry then
  // holds A3 while the project stays at A4.
  WhenModal("ConfigurationsForm", [chooseA3](QWidget* modal) {
    chooseA3(modal);
    modal->close();
  });
  // The click returns only when the modal dialog has closed, so the checks after it see the final
  // state.
  QTest::mouseClick(form->findChild<QWidget*>("tbnConfig"), Qt::LeftButton);
  EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A3");
  EXPECT_EQ(ProjectPaper(*form), "A4");

  // Second round: the dialog opens with the stored A3 and nothing is changed. Leaving through the
  // close button is enough to bring the project to A3.
  WhenModal("ConfigurationsForm", [](QWidget* modal) {
    EXPECT_EQ(modal->findChild<QComboBox*>("cbbPapiergroesse")->currentText(), "A3 (297 x 420 mm)");
    QTest::mouseClick(modal->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  QTest::mouseClick(form->findChild<QWidget*>("tbnConfig"), Qt::LeftButton);
  EXPECT_EQ(ProjectPaper(*form), "A3");
  // The unit system passes through the same outcome and stays at 0.
  EXPECT_EQ(form->Presenter().MeasurementSystem(), 0);

  WhenModal("AboutFormVX", [](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Information");
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::mouseClick(form->findChild<QWidget*>("tbnAbout"), Qt::LeftButton);
  form->Presenter().Closing();
}

TEST_F(MainWindowDialogsTest, OnlineTheExitButtonTakesTheSettingsButtonsPlace) {
  // Both windows stay open together, so their button positions are compared under the same style
  // and font.
  auto local = Open(true);
  const QRect settingsPlace = local->findChild<QWidget*>("tbnConfig")->geometry();
  const QRect localExit = local->findChild<QWidget*>("tbnExit")->geometry();
  auto online = Open(false);
  EXPECT_FALSE(online->findChild<QWidget*>("tbnConfig")->isVisible());
  EXPECT_TRUE(online->findChild<QWidget*>("tbnExit")->isVisible());
  // The exit button moves to the corner the settings button has in local mode, and therefore lies
  // further left than the local exit button.
  EXPECT_EQ(online->findChild<QWidget*>("tbnExit")->geometry().topLeft(), settingsPlace.topLeft());
  EXPECT_LT(online->findChild<QWidget*>("tbnExit")->x(), localExit.x());
  local->Presenter().Closing();
  online->Presenter().Closing();
}

}  // namespace
}  // namespace planner::ui
