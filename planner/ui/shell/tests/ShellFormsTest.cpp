// The shell's forms as a user meets them: the message dialog, the main
// window's tabs, actions, quick-edit boxes and log viewer, the number field
// and the bevel panel.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "statics/model/LogUtils.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/LogViewer.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/shell/TrelmarDialog.h"
#include "platform/Locale.h"
#include "statics/model/HausParameterList.h"

namespace planner::ui {
namespace {

class GermanTexts : public ::testing::Test {
 protected:
  GermanTexts() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) { test::FillDictionary(true, 0); }
  ~GermanTexts() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }
  platform::LocaleSettings previous_;
};

// Runs `action` on the modal dialog once it is shown.
void WhenModal(std::function<void(QWidget*)> action) {
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return WhenModal(action);
    action(modal);
  });
}

using TrelmarDialogTest = GermanTexts;

TEST_F(TrelmarDialogTest, ConfirmationAsksWithYesAndNo) {
  TTrelmarDialogForm dialog("", false, kButtonsYesNo, kMessageConfirmation, "Projekt speichern?", "");
  EXPECT_EQ(dialog.windowTitle(), "Bestätigung");
  QStringList captions;
  for (QPushButton* b : dialog.Buttons()) captions << b->text();
  EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein"}));
  EXPECT_TRUE(dialog.PanelLeft()->isVisibleTo(&dialog));
  WhenModal([](QWidget* modal) {
    EXPECT_EQ(modal->focusWidget() ? modal->focusWidget()->objectName() : QString(), "button0");
    QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
  });
  EXPECT_EQ(dialog.exec(), kResultYes);
}

TEST_F(TrelmarDialogTest, EscapeCancelsAndButtonsStandInBitOrder) {
  WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  Message message{platform::DialogType::Confirmation, kButtonsYesNoCancel, "", "Speichern?"};
  EXPECT_EQ(ExecuteTrelmarDialog(message), kResultCancel);
  TTrelmarDialogForm dialog("", false, kButtonsYesNoCancel, kMessageConfirmation, "x", "");
  dialog.show();
  QList<QPushButton*> buttons = dialog.Buttons();
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  QStringList captions;
  for (QPushButton* b : buttons) captions << b->text();
  EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

TEST_F(TrelmarDialogTest, PlainKindHasNoIconAndLongTextsMakeItTaller) {
  TTrelmarDialogForm plain("Druckvorschau", true, 0, kMessagePlain, "Druckvorschau wird vorbereitet", "");
  EXPECT_FALSE(plain.PanelLeft()->isVisibleTo(&plain));
  EXPECT_EQ(plain.windowTitle(), "Druckvorschau");
  EXPECT_TRUE(plain.ProgressBar1()->isVisibleTo(&plain));
  TTrelmarDialogForm one("", false, kButtonsOK, kMessageError, "Eine Zeile", "");
  TTrelmarDialogForm many("", false, kButtonsOK, kMessageError, "1\n2\n3\n4\n5\n6\n7\n8", "");
  const int line = QFontMetrics(many.MessageMemo()->font()).height() + 4;
  EXPECT_GE(one.height(), 54 + 47);
  EXPECT_EQ(many.height(), 8 * line + 22 + 47);
}

TEST_F(TrelmarDialogTest, ThePlatformHookShowsEngineMessagesInTheDialog) {
  MessageHookInstallation hook;
  WhenModal([](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "TrelmarDialogForm");
    auto* memo = modal->findChild<QPlainTextEdit*>("MessageMemo");
    EXPECT_EQ(memo->toPlainText(), "Die Datei >a.vxp< wurde nicht gefunden!");
    EXPECT_EQ(modal->windowTitle(), "Fehler");
    QTest::keyClick(modal, Qt::Key_Return);
  });
  EXPECT_EQ(platform::ShowUserMessage("Die Datei >a.vxp< wurde nicht gefunden!", platform::DialogType::Error,
                                      platform::ButtonOK),
            kResultOK);
}

// A page with a widget, as the later pages register.
class LabelPage final : public PlannerPage, public PageWidget {
 public:
  LabelPage() : label_(new QLabel("Projektseite")) { label_->setObjectName("ProjectInfoPage"); }
  ~LabelPage() override { delete label_; }
  QWidget* Widget() override { return label_; }

 private:
  QLabel* label_;
};

class MainAppFormTest : public GermanTexts {
 protected:
  MainAppFormTest() {
    pages.Register(PageKind::ProjectInfo, [](const PageContext&) { return std::make_unique<LabelPage>(); });
  }
  std::unique_ptr<TMainAppForm> Open(bool local = true) {
    auto form = std::make_unique<TMainAppForm>(sink, pages, temp.registry, test::FillDictionary);
    form->Presenter().SetLocalMode(local);
    form->Presenter().Params().AddParam("FixingSystem", int32_t{0});
    form->Presenter().ApplyHostParameters();
    form->Presenter().StartUp();
    form->show();
    return form;
  }
  test::TempRegistry temp;
  test::ScriptedSink sink;
  PageRegistry pages;
};

TEST_F(MainAppFormTest, EightTabsWithCaptionsIconsAndTheRegisteredPage) {
  auto form = Open();
  QTabWidget* tabs = form->PageControl();
  ASSERT_EQ(tabs->count(), 8);
  EXPECT_EQ(tabs->tabText(0), "Projektinformationen");
  EXPECT_EQ(tabs->tabText(7), "Stückliste");
  EXPECT_FALSE(tabs->isTabVisible(3));
  EXPECT_FALSE(tabs->tabIcon(2).isNull());
  EXPECT_EQ(form->windowTitle(), "Trelmar - Pendix Bemessung - Unbennant.vxp");
  EXPECT_NE(tabs->widget(0)->findChild<QLabel*>("ProjectInfoPage"), nullptr);
  EXPECT_EQ(tabs->widget(1)->findChildren<QWidget*>().size(), 0);  // no house page yet: an empty tab
  EXPECT_TRUE(form->findChild<QWidget*>("tbnConfig")->isVisible());
  QTest::mouseClick(form->findChild<QToolButton*>("btnNextTab"), Qt::LeftButton);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_FALSE(form->findChild<QLabel*>("labelInfoCenter")->text().isEmpty());  // the roof area
}

TEST_F(MainAppFormTest, OnlineModeHidesTheSettingsButton) {
  auto form = Open(false);
  EXPECT_FALSE(form->findChild<QWidget*>("tbnConfig")->isVisible());
  EXPECT_TRUE(form->findChild<QWidget*>("tbnExit")->isVisible());
}

TEST_F(MainAppFormTest, QuickEditStoresTheTypedValueOnEnter) {
  auto form = Open();
  NumericEdit* box = form->QuickEditBox(1);
  form->BindQuickEdit(1, QuickEdit::Laenge);
  box->show();
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, "9,5");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(statics::GetGebaeudelaenge(form->Presenter().Project().GetHausparameter()), 9500);
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainAppFormTest, ShortcutShowsTheCalculationLog) {
  auto form = Open(true);
  WriteCalcLog("Schneelast s = 0,68 kN/m²");
  WhenModal([](QWidget* modal) {
    auto* log = modal->findChild<QPlainTextEdit*>("mmoLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(modal->windowTitle(), "SuperVisor-Log");
    EXPECT_EQ(log->toPlainText().trimmed(), "Schneelast s = 0,68 kN/m²");
    EXPECT_EQ(modal->findChild<QPushButton*>("btnClose")->text(), "Schliessen");
    QTest::mouseClick(modal->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  form->activateWindow();
  form->Action("actShowCalculationLog")->trigger();
  form->Presenter().Closing();
}

TEST(NumericEditTest, TypingFinishingAndColouring) {
  platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  NumericEditSettings settings;
  settings.hasMinimum = settings.hasMaximum = true;
  settings.maximum = 100;
  settings.decimals = 1;
  settings.criticalAbove = 50.0;
  NumericEdit edit(nullptr, settings);
  edit.show();
  edit.setFocus();
  QTest::keyClicks(&edit, "7a5,25");  // "a" and the second decimal are refused
  EXPECT_EQ(edit.text(), "75,2");
  EXPECT_EQ(edit.palette().color(QPalette::Text), edit.colorAbove);
  edit.clear();
  QTest::keyClicks(&edit, "250");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text(), "100,0");
  platform::SetCurrentLocale(previous);
}

TEST(PanelWithBevelTest, HeightFollowsTheCaptionFont) {
  TPanelWithBevel panel(nullptr, "Gebäude");
  QFont font = panel.Label()->font();
  font.setPixelSize(13);
  panel.setFont(font);
  panel.resize(300, 40);
  panel.show();
  EXPECT_EQ(panel.height(), panel.Label()->fontMetrics().height() + 4);
  EXPECT_EQ(panel.Text(), "Gebäude");
  EXPECT_GT(panel.Bevel()->x(), panel.Label()->x() + panel.Label()->width());
}

}  // namespace
}  // namespace planner::ui
