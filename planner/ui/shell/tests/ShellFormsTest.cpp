// The shell's forms as a user meets them: the message dialog, the main
// window's tabs, actions, quick-edit boxes and log viewer, the number field
// and the bevel panel.

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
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

#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/shell/LogViewer.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/shell/TrelmarDialog.h"
#include "platform/Locale.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LogUtils.h"

namespace planner::ui {
namespace {

// Gives a test German number formats and a filled text dictionary. The constructor switches the
// locale before it fills the dictionary, and the destructor undoes both in reverse order, so the
// next test starts from the locale that was there before.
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
  // Must be armed before the call that opens the dialog, because that call blocks. The zero timer
  // then fires inside the dialog's own event loop, so the action has to close the dialog or the
  // blocked call does not return.
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    // No dialog is up yet: try again on the next pass of the event loop.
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
  // The ampersand marks the shortcut letter and is part of the caption text, so it belongs in the
  // comparison.
  EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein"}));
  EXPECT_TRUE(dialog.PanelLeft()->isVisibleTo(&dialog));
  WhenModal([](QWidget* modal) {
    // The first button must hold the focus on opening, because the Space key below presses
    // whichever button is focused, and the result is expected to be Yes.
    EXPECT_EQ(modal->focusWidget() ? modal->focusWidget()->objectName() : QString(), "button0");
    QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
  });
  EXPECT_EQ(dialog.exec(), kResultYes);
}

TEST_F(TrelmarDialogTest, EscapeCancelsAndButtonsStandInBitOrder) {
  WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  Message message{platform::DialogType::Confirmation, kButtonsYesNoCancel, "", "Speichern?"};
  // The box is answered by the Escape armed above; with a cancel button present the key counts as
  // Cancel.
  EXPECT_EQ(ExecuteTrelmarDialog(message), kResultCancel);
  TTrelmarDialogForm dialog("", false, kButtonsYesNoCancel, kMessageConfirmation, "x", "");
  dialog.show();
  QList<QPushButton*> buttons = dialog.Buttons();
  // Sorting by x compares the places on screen, whatever order Buttons() returns. The dialog is
  // shown first so that the layout has given the buttons their positions.
  std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  QStringList captions;
  for (QPushButton* b : buttons) captions << b->text();
  EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
}

TEST_F(TrelmarDialogTest, PlainKindHasNoIconAndLongTextsMakeItTaller) {
  // A button mask of 0 makes a box without buttons; the progress bar is checked here as well, as
  // the second argument is true only in this box.
  TTrelmarDialogForm plain("Druckvorschau", true, 0, kMessagePlain, "Druckvorschau wird vorbereitet", "");
  EXPECT_FALSE(plain.PanelLeft()->isVisibleTo(&plain));
  EXPECT_EQ(plain.windowTitle(), "Druckvorschau");
  EXPECT_TRUE(plain.ProgressBar1()->isVisibleTo(&plain));
  TTrelmarDialogForm one("", false, kButtonsOK, kMessageError, "Eine Zeile", "");
  TTrelmarDialogForm many("", false, kButtonsOK, kMessageError, "1\n2\n3\n4\n5\n6\n7\n8", "");
  // One text line counts as font height plus 4. With a font 15 pixels high that is 19, so the
  // eight lines below need 8 * 19 + 22 + 47 = 221 pixels.
  const int line = QFontMetrics(many.MessageMemo()->font()).height() + 4;
  // A single line has a floor: with the same 15 pixel font 19 + 22 = 41 would be less than 54, so
  // the box must still reach 54 + 47 = 101.
  EXPECT_GE(one.height(), 54 + 47);
  EXPECT_EQ(many.height(), 8 * line + 22 + 47);
}

// Dark pixels of a part of the screen as the X server shows it: painted text.
int DarkPixels(const QRect& onScreen) {
  // Window id 0 grabs from the whole screen, so the rectangle is in screen coordinates and shows
  // what is really displayed, including anything that covers the widget.
  const QImage shot = QApplication::primaryScreen()
                          ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                          .toImage();
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y) {
    // qGray runs from 0 for black to 255 for white; below 96 counts as text, while light
    // backgrounds and mid greys do not.
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
  }
  return dark;
}

// The X server shows a window's pixels a little after Qt has painted it, later
// still on a busy machine: the count is taken again until it exceeds
// `moreThan` or five seconds have passed.
int DarkPixelsOnceShown(const QRect& onScreen, int moreThan) {
  QDeadlineTimer deadline(5000);
  int dark = DarkPixels(onScreen);
  // The count is taken at least once, and on a timeout the last one is returned as it is, so the
  // caller's own comparison decides whether the test fails.
  while (dark <= moreThan && !deadline.hasExpired()) {
    // qWait processes events while it waits, so painting that is still due can happen between two
    // counts.
    QTest::qWait(20);
    dark = DarkPixels(onScreen);
  }
  return dark;
}

// Size and top left corner of the widget in screen coordinates, as DarkPixels needs them.
QRect OnScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

// The planner's boxes as the user meets them: the save question of the close
// query, a refused number, a refused project file. The heading and every line
// of the text stand in full without a scroll bar, and each box has painted
// its heading, its text and its button captions the first time it shows.
TEST_F(TrelmarDialogTest, HeadingAndTextStandInFullAndArePaintedOnFirstShow) {
  struct Box {
    Message message;
    // Lower bound for the laid-out lines, wrapped ones included, so a different font may need more
    // without failing the test.
    int leastLines;
    const char* picture;
  };
  const Box boxes[] = {
      {{platform::DialogType::Confirmation, kButtonsYesNoCancel, GetText(113017), GetText(113006)},
       2,
       "message-save-changes"},
      {{platform::DialogType::Error, kButtonsOK, GetText(1144024), "'9,33'\n0 mm … 10000 mm"}, 2, "message-number-refused"},
      {{platform::DialogType::Error, kButtonsOK, "Datei : /home/dach/artikel.vxp ist nicht zu öffnen.",
        "Die Datei enthält kein vollständiges Projekt; es fehlt: ProjectInfos, ExponierteLage, Lastparameter, "
        "Hausparameter, Planungsparameter, Stuecklistenparameter, Konfigurationen.\nDas geöffnete Projekt bleibt "
        "unverändert."},
       3,
       "message-no-project"},
  };
  // Confirms that the heading really came from the German dictionary before any box is opened and
  // measured.
  ASSERT_EQ(boxes[0].message.Instruction, "Änderungen speichern");
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.picture);
    // Shows that the callback ran at all; without it a box that closed early would skip every
    // check unnoticed.
    bool seen = false;
    // Capturing by reference works because ExecuteTrelmarDialog below returns after the callback
    // has run, while `box` and `seen` still exist.
    WhenModal([&](QWidget* modal) {
      seen = true;
      auto* dialog = dynamic_cast<TTrelmarDialogForm*>(modal);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
      QApplication::processEvents();
      QLabel* label = dialog->MainInstructionLabel();
      QPlainTextEdit* memo = dialog->MessageMemo();
      EXPECT_FALSE(memo->verticalScrollBar()->isVisible()) << "the body needs no scroll bar";
      int lines = 0;  // as the text box has laid them out
      for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        // A block is one paragraph, and lineCount gives the lines it wraps into. The third box has
        // a single line break, so two blocks, but must reach three lines because its long first
        // paragraph wraps.
        lines += block.layout()->lineCount();
      }
      EXPECT_GE(lines, box.leastLines);
      EXPECT_GE(memo->viewport()->height(), lines * QFontMetrics(memo->font()).lineSpacing());
      // heightForWidth is the height the wrapped heading needs at its present width; a smaller
      // label would cut off its last line.
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the heading is not cut";
      EXPECT_GT(DarkPixelsOnceShown(OnScreen(label), 50), 50) << "the heading is painted";
      EXPECT_GT(DarkPixelsOnceShown(OnScreen(memo->viewport()), 50), 50) << "the text is painted";
      for (QPushButton* button : dialog->Buttons()) {
        // The margins leave out the button's frame, which could otherwise count as dark text: a
        // button of 80 by 24 is measured on its inner 68 by 16.
        EXPECT_GT(DarkPixelsOnceShown(OnScreen(button).adjusted(6, 4, -6, -4), 10), 10)
            << button->text().toStdString();
      }
      const QByteArray dir = qgetenv("ROOFPLAN_SCREENSHOT_DIR");
      // Pictures are saved only when the variable names a folder; unset and empty both come back
      // as an empty array and skip this step.
      if (!dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QApplication::primaryScreen()
            ->grabWindow(0, dialog->x(), dialog->y(), dialog->frameGeometry().width(),
                         dialog->frameGeometry().height())
            .save(QString::fromLocal8Bit(dir) + "/" + box.picture + ".png");
      }
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Escape yields Cancel even for the two boxes that have nothing but an OK button.
    EXPECT_EQ(ExecuteTrelmarDialog(box.message), kResultCancel);
    EXPECT_TRUE(seen);
  }
}

TEST_F(TrelmarDialogTest, ThePlatformHookShowsEngineMessagesInTheDialog) {
  // While this object lives, messages sent through the platform layer open in the dialog; it has
  // to exist before ShowUserMessage is called.
  MessageHookInstallation hook;
  WhenModal([](QWidget* modal) {
    EXPECT_EQ(modal->objectName(), "TrelmarDialogForm");
    auto* memo = modal->findChild<QPlainTextEdit*>("MessageMemo");
    EXPECT_EQ(memo->toPlainText(), "Die Datei >a.vxp< wurde nicht gefunden!");
    EXPECT_EQ(modal->windowTitle(), "Fehler");
    // Return presses OK without the focus being moved first, and the result travels back through
    // the hook to the caller.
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
  // The page owns the label even while it sits in a tab. Deleting a child widget takes it out of
  // its Qt parent, so the page has to be destroyed before the parent that holds the label.
  ~LabelPage() override { delete label_; }
  QWidget* Widget() override { return label_; }

 private:
  QLabel* label_;
};

class MainAppFormTest : public GermanTexts {
 protected:
  MainAppFormTest() {
    // Registered in the constructor so that the page is known before Open builds the form from the
    // registry; each call of the factory makes a new page.
    pages.Register(PageKind::ProjectInfo, [](const PageContext&) { return std::make_unique<LabelPage>(); });
  }
  // The caller owns the form, so it is destroyed at the end of the test body, before the sink,
  // pages and registry that it was built with.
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
  // A hidden tab keeps its index and is still counted among the eight.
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
  // isVisible is true only when the window itself is shown, so this also proves that the settings
  // button above is hidden by the mode and not by an unshown form.
  EXPECT_TRUE(form->findChild<QWidget*>("tbnExit")->isVisible());
}

TEST_F(MainAppFormTest, QuickEditStoresTheTypedValueOnEnter) {
  auto form = Open();
  NumericEdit* box = form->QuickEditBox(1);
  // The binding decides which value of the house the box writes, so it is made before anything is
  // typed.
  form->BindQuickEdit(1, QuickEdit::Laenge);
  box->show();
  box->setFocus();
  box->clear();
  QTest::keyClicks(box, "9,5");
  QTest::keyClick(box, Qt::Key_Return);
  // The entry is read with the German decimal comma and stored a thousand times larger: "9,5"
  // becomes 9500.
  EXPECT_DOUBLE_EQ(statics::GetGebaeudelaenge(form->Presenter().Project().GetHausparameter()), 9500);
  EXPECT_FALSE(box->isVisible());
}

TEST_F(MainAppFormTest, ShortcutShowsTheCalculationLog) {
  auto form = Open(true);
  WriteCalcLog("Schneelast s = 0,68 kN/m²");
  // Armed before the action is triggered, since the log window is modal and trigger returns after
  // the close button was clicked.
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
  // This test has no fixture, so it keeps the previous locale and message sink itself and puts
  // both back at its end.
  platform::LocaleSettings previous = platform::SetCurrentLocale(platform::GermanLocale());
  test::FillDictionary(true, 0);
  test::ScriptedSink sink;
  MessageSink* previousSink = SetMessageSink(&sink);
  NumericEditSettings settings;
  // The minimum keeps its default, which the refusal text further down shows as 0,0.
  settings.hasMinimum = settings.hasMaximum = true;
  settings.maximum = 100;
  // One decimal place shapes the range in the refusal text, but does not round an entry: 75.25
  // keeps both its places.
  settings.decimals = 1;
  settings.criticalAbove = 50.0;
  NumericEdit edit(nullptr, settings);
  edit.SetValue(20);
  edit.show();
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, "7a5.25");  // "a" is no part of a number; the typed places stay
  EXPECT_EQ(edit.text(), "75.25");
  // 75.25 lies above the critical 50, and the colour already changes while typing, before Return
  // finishes the entry.
  EXPECT_EQ(edit.palette().color(QPalette::Text), edit.colorAbove);
  QTest::keyClick(&edit, Qt::Key_Return);
  // Finishing rewrites the typed point as the comma of the German locale.
  EXPECT_EQ(edit.text(), "75,25");
  EXPECT_TRUE(sink.Shown().empty());
  // Beyond the maximum: refused with the range, the field keeps its value.
  edit.selectAll();
  QTest::keyClicks(&edit, "250");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text(), "75,25");
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Ungültiger Wert");
  // The text quotes the refused entry as typed and gives the permitted range with one decimal.
  EXPECT_EQ(sink.Shown()[0].Text, "'250'\n0,0 … 100,0");
  // A text the program put in is what a refused entry goes back to.
  edit.setText("12,5");
  edit.selectAll();
  // Two points make no number, so the refusal carries a different text from the one for a number
  // out of range.
  QTest::keyClicks(&edit, "1.2.3");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text(), "12,5");
  ASSERT_EQ(sink.Shown().size(), 2u);
  EXPECT_EQ(sink.Shown()[1].Text, "'1.2.3' ist keine gültige Zahl.\n0,0 … 100,0");
  SetMessageSink(previousSink);
  LangList().Clear();
  platform::SetCurrentLocale(previous);
}

TEST(PanelWithBevelTest, HeightFollowsTheCaptionFont) {
  TPanelWithBevel panel(nullptr, "Gebäude");
  QFont font = panel.Label()->font();
  font.setPixelSize(13);
  panel.setFont(font);
  panel.resize(300, 40);
  panel.show();
  // The panel sets its own height and overrides the 40 asked for above: a caption font 15 pixels
  // high gives 19.
  EXPECT_EQ(panel.height(), panel.Label()->fontMetrics().height() + 4);
  EXPECT_EQ(panel.Text(), "Gebäude");
  // The bevel line starts to the right of the caption and does not run through it.
  EXPECT_GT(panel.Bevel()->x(), panel.Label()->x() + panel.Label()->width());
}

}  // namespace
}  // namespace planner::ui
