/*
 * Builds a message dialog of fixed width whose height follows from its measured text, and shows it
 * modally. The constructor does the whole layout: it creates the panels, passes the measured sizes
 * to ComputeDialogGeometry, adds the buttons chosen by the bit mask and finally limits the height
 * to the screen. ExecuteTrelmarDialog runs one such dialog per message, and QtMessageSink brings
 * that call onto the application's thread. MessageHookInstallation registers one sink with both
 * the planner and the platform, and puts back the former ones when it is destroyed.
 */
#include "planner/ui/shell/TrelmarDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>
#include <QVBoxLayout>

#include "planner/core/shell/DialogLayout.h"
#include "platform/UiHook.h"

namespace planner::ui {

namespace {

constexpr int kClientWidth = 488;
// Pixels the text box needs beyond its lines (the plain-text layout's cursor line).
constexpr int kMemoSlack = 4;

QIcon KindIcon(uint8_t kind) {
  QStyle* style = QApplication::style();
  switch (kind) {
    case kMessageWarning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case kMessageError: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case kMessageInformation: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case kMessageConfirmation: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    default: return {};
  }
}

// Lines the memo shows for the text at its width, wrapped lines included,
// laid out as the plain-text box lays out each paragraph.
int ShownLines(const QString& text, const QFont& font, int width) {
  // Has to match the memo's own wrapping, breaking inside a word when it is wider than the line;
  // otherwise the count and the height derived from it would be off.
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  int lines = 0;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides how much text the line takes, so it must be set before the next
      // createLine, which returns an invalid line once the paragraph is used up.
      line.setLineWidth(width);
      ++count;
    }
    layout.endLayout();
    // An empty paragraph still takes a row: "a", a blank line and "b" count as 3.
    lines += std::max(1, count);
  }
  return std::max(1, lines);
}

}  // namespace

TTrelmarDialogForm::TTrelmarDialogForm(const QString& caption, bool progress, uint16_t buttons, uint8_t kind,
                                       const QString& text, const QString& instruction)
    : QDialog(nullptr) {
  setObjectName("TrelmarDialogForm");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFont(QApplication::font());
  setSizeGripEnabled(false);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* client = new QWidget(this);
  client->setObjectName("clientPanel");
  client->setAutoFillBackground(true);
  QPalette white = client->palette();
  white.setColor(QPalette::Window, Qt::white);
  client->setPalette(white);
  auto* clientLayout = new QHBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);
  outer->addWidget(client, 1);

  const bool icon = DialogHasIcon(kind);
  panelLeft_ = new QWidget(client);
  panelLeft_->setObjectName("panelLeft");
  panelLeft_->setFixedWidth(kDialogIconPanelWidth);
  auto* leftLayout = new QVBoxLayout(panelLeft_);
  leftLayout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  auto* mainIcon = new QLabel(panelLeft_);
  mainIcon->setObjectName("MainIcon");
  mainIcon->setFixedSize(kDialogIconSize, kDialogIconSize);
  if (icon) mainIcon->setPixmap(KindIcon(kind).pixmap(kDialogIconSize, kDialogIconSize));
  leftLayout->addWidget(mainIcon, 0, Qt::AlignTop);
  leftLayout->addStretch();
  clientLayout->addWidget(panelLeft_);
  // The panel exists for each kind, so PanelLeft() is never null. Hidden, it takes no room in the
  // layout and the message gets the full width.
  panelLeft_->setVisible(icon);

  auto* message = new QWidget(client);
  message->setObjectName("panelMessage");
  auto* messageLayout = new QVBoxLayout(message);
  messageLayout->setContentsMargins(0, 0, 0, 0);
  messageLayout->setSpacing(0);
  clientLayout->addWidget(message, 1);

  instruction_ = new QLabel(instruction, message);
  instruction_->setObjectName("MainInstructionLabel");
  QFont instructionFont = font();
  instructionFont.setPointSize(12);
  instruction_->setFont(instructionFont);
  QPalette blue = instruction_->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 51, 153));
  instruction_->setPalette(blue);
  instruction_->setWordWrap(true);
  instruction_->setContentsMargins(0, kDialogMargin, kDialogMargin, 0);
  instruction_->setVisible(!instruction.isEmpty());
  messageLayout->addWidget(instruction_);

  memo_ = new QPlainTextEdit(message);
  memo_->setObjectName("MessageMemo");
  memo_->setReadOnly(true);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->viewport()->setAutoFillBackground(false);
  memo_->setStyleSheet("QPlainTextEdit { background: transparent; }");
  // Without the document's own margin the text has the full width of the box, which the line count
  // relies on.
  memo_->document()->setDocumentMargin(0);
  QFont memoFont = font();
  memoFont.setPointSize(9);
  memo_->setFont(memoFont);
  memo_->setPlainText(text);
  messageLayout->addWidget(memo_, 1);

  progress_ = new QProgressBar(message);
  progress_->setObjectName("ProgressBar1");
  progress_->setFixedHeight(kDialogProgressHeight);
  progress_->setTextVisible(false);
  progress_->setVisible(progress);
  messageLayout->addWidget(progress_);

  // Geometry from the measured text.
  const int leftMargin = icon ? 0 : kDialogMargin;
  // With an icon, the icon panel already provides the gap on the left; without one, a margin is
  // taken off there as well as on the right.
  const int memoWidth = kClientWidth - (icon ? kDialogIconPanelWidth : 0) - leftMargin - kDialogMargin;
  DialogMeasure measure;
  measure.icon = icon;
  measure.instruction = !instruction.isEmpty();
  measure.instructionHeight = measure.instruction ? QFontMetrics(instructionFont).boundingRect(
                                                        QRect(0, 0, memoWidth, 1000), Qt::TextWordWrap, instruction)
                                                        .height()
                                                  : 0;
  // Lines counted at the width left beside a scroll bar: never fewer than the text box shows.
  const int scrollBarWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  measure.lines = ShownLines(text, memoFont, memoWidth - scrollBarWidth);
  measure.fontHeight = QFontMetrics(memoFont).height();
  measure.progress = progress;
  const DialogGeometry geometry = ComputeDialogGeometry(measure);
  memo_->setContentsMargins(0, 0, 0, 0);
  message->setContentsMargins(geometry.memoLeftMargin, 0, 0, 0);
  // Index 1 lies between the instruction at 0 and the memo, which moves on to index 2.
  messageLayout->insertSpacing(1, geometry.memoTopMargin);
  messageLayout->addSpacing(kDialogMargin);
  progress_->setContentsMargins(0, 0, kDialogMargin, kDialogMargin);

  bottom_ = new QWidget(this);
  bottom_->setObjectName("bottomPanel");
  bottom_->setFixedHeight(kDialogBottomPanelHeight);
  auto* buttonLayout = new QHBoxLayout(bottom_);
  buttonLayout->setContentsMargins(0, kDialogMargin, kDialogMargin, kDialogMargin);
  buttonLayout->setSpacing(kDialogMargin);
  buttonLayout->addStretch();
  const int focusBit = DialogDefaultBit(buttons);
  for (const DialogButton& entry : DialogButtons(buttons)) {
    auto* button = new QPushButton(QString::fromStdString(entry.caption), bottom_);
    button->setObjectName(QString("button%1").arg(entry.bit));
    button->setProperty("modalResult", entry.result);
    // A copy, because the entry belongs to the loop and is gone by the time the button is clicked.
    const int result = entry.result;
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttonLayout->addWidget(button);
    if (static_cast<int>(entry.bit) == focusBit) {
      button->setDefault(true);
      button->setFocus();
    }
  }
  outer->addWidget(bottom_);

  const QString title = QString::fromStdString(DialogCaption(caption.toStdString(), kind));
  setWindowTitle(title.isEmpty() && !DialogHasIcon(kind) ? QStringLiteral("Trelmar") : title);

  // The heading and every line of the text stand in full: the measured
  // height grows by what the style's margins, frames and line spacing need,
  // up to most of the screen (a longer text scrolls).
  const int textWidth = memoWidth - instruction_->contentsMargins().left() - instruction_->contentsMargins().right();
  if (measure.instruction) {
    instruction_->setMinimumHeight(instruction_->contentsMargins().top() +
                                   QFontMetrics(instructionFont)
                                       .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, instruction)
                                       .height());
  }
  const QMargins frame = memo_->contentsMargins();
  // With frame and margins at 0, three lines at a spacing of 15 give 3 * 15 + 4 = 49 pixels.
  memo_->setMinimumHeight(measure.lines * QFontMetrics(memoFont).lineSpacing() + 2 * memo_->frameWidth() +
                          frame.top() + frame.bottom() + kMemoSlack);
  // The layout's minimum includes the two heights just set as well as the button row, so the
  // larger value fits both.
  const int needed = std::max(geometry.clientHeight, outer->totalMinimumSize().height());
  int height = needed;
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // On a screen with 1000 usable pixels the limit is 800: a dialog needing 900 is cut to 800 and
    // its memo scrolls, while one needing 300 keeps its height.
    height = std::min(height, screen->availableGeometry().height() * 4 / 5);
  }
  // A scroll bar only for a text taller than the screen allows: one shown
  // while the box takes its size would narrow the text and stay.
  memo_->setVerticalScrollBarPolicy(height < needed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // The memo gives up its minimum so that it absorbs the shortage instead of squeezing the heading
  // or the buttons.
  if (height < needed) memo_->setMinimumHeight(0);
  setFixedSize(kClientWidth, height);
}

// The buttons come in the order they were created, which is the order DialogButtons returned them
// in.
QList<QPushButton*> TTrelmarDialogForm::Buttons() const { return bottom_->findChildren<QPushButton*>(); }

// QDialog's own reject would return 0. This gives the cancel result even when the dialog has no
// cancel button.
void TTrelmarDialogForm::reject() { done(kResultCancel); }

int ExecuteTrelmarDialog(const Message& message) {
  TTrelmarDialogForm dialog(QString::fromStdString(message.Caption), false, static_cast<uint16_t>(message.Buttons),
                            static_cast<uint8_t>(message.Kind), QString::fromStdString(message.Text),
                            QString::fromStdString(message.Instruction));
  return dialog.exec();
}

int QtMessageSink::ShowMessage(const Message& message) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application no dialog can be shown, so the caller gets the default answer for its
  // buttons.
  if (!app) return DefaultAnswer(static_cast<uint16_t>(message.Buttons));
  // A blocking queued call to the caller's own thread would deadlock, so this case runs the dialog
  // directly.
  if (QThread::currentThread() == app->thread()) return ExecuteTrelmarDialog(message);
  int result = DefaultAnswer(static_cast<uint16_t>(message.Buttons));
  // The lambda may use the caller's locals by reference because this thread waits until it has
  // finished. The application's thread must be running its event loop and must not itself be
  // waiting for the calling thread, or both would stop.
  QMetaObject::invokeMethod(
      app, [&] { result = ExecuteTrelmarDialog(message); }, Qt::BlockingQueuedConnection);
  return result;
}

// Both hooks keep the address of this sink, so it must live until they have been replaced.
struct MessageHookInstallation::Saved {
  QtMessageSink sink;
  MessageSink* previousSink = nullptr;
  platform::MessageHandler previousHandler;
};

MessageHookInstallation::MessageHookInstallation() : saved_(std::make_unique<Saved>()) {
  saved_->previousSink = SetMessageSink(&saved_->sink);
  QtMessageSink* sink = &saved_->sink;
  saved_->previousHandler =
      platform::SetMessageHandler([sink](const std::string& text, platform::DialogType type, unsigned buttons, int) {
        return sink->ShowMessage(Message{type, buttons, "", text});
      });
}

// Runs before saved_ is destroyed, so neither hook still refers to the sink when it goes. Nested
// installations must end in reverse order; otherwise a later one would put back a sink that no
// longer exists.
MessageHookInstallation::~MessageHookInstallation() {
  platform::SetMessageHandler(saved_->previousHandler);
  SetMessageSink(saved_->previousSink);
}

}  // namespace planner::ui
