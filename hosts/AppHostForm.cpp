/*
 * Builds the planner's host window, embeds the planner control in it and starts the updater when
 * the user wants one. The constructor lays out the button panel and then runs FormCreate, which
 * goes through recovery, language, control, project file, embedding and update decision in that
 * order. From the creation of the control onwards, a step that throws leaves its text in
 * startError_, and the window opens with that text. Decisions made during construction are only
 * stored; showEvent acts on them when the window first appears.
 */
#include "hosts/AppHostForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>
#include <QProcess>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>

#include "hosts/HostUpdateCheck.h"
#include "planner/core/common/Version.h"
#include "planner/core/shell/ControlPresenter.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/Log.h"
#include "platform/com/ClassRegistry.h"
#include "setupcenter/core/InstallJournal.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/ui/MyDialogs.h"

namespace hosts {

using platform::RegistryHive;
using namespace platform::com;

QString HostTitle(int32_t language) {
  return language >= 0 && language <= 4 ? QStringLiteral("Trelmar Raftplan") : QStringLiteral("NewAppHostForm");
}

TNewAppHostForm::TNewAppHostForm(platform::Registry& registry, const QStringList& arguments, Question ask)
    : QWidget(nullptr), registry_(&registry), ask_(std::move(ask)) {
  setObjectName("NewAppHostForm");
  setWindowTitle("NewAppHostForm");
  // The fixed height of 557 less the panel's 47 leaves 510 for the control, because the layout has
  // neither margins nor spacing.
  setFixedSize(800, 557);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(244, 248, 252));  // 16578548
  setPalette(background);
  QFont font("Tahoma", 8);
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(47);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(0, 11, 16, 11);
  panelLayout->addStretch();
  update_ = new QPushButton(panel);
  update_->setObjectName("btnUpdate");
  update_->setFixedSize(90, 23);
  panelLayout->addWidget(update_);
  // The spacer fills the area above the panel until a widget is inserted at index 0. It then sits
  // at index 1 and has its stretch set to 0, so the inserted widget gets the whole area.
  layout->addStretch(1);
  layout->addWidget(panel);
  QObject::connect(update_, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
  FormCreate(registry, arguments);
  if (!startError_.isEmpty()) ShowStartErrorInWindow();
}

void TNewAppHostForm::ShowStartErrorInWindow() {
  errorLabel_ = new QLabel(startError_, this);
  errorLabel_->setObjectName("lblStartError");
  errorLabel_->setWordWrap(true);
  errorLabel_->setAlignment(Qt::AlignCenter);
  errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorLabel_->setContentsMargins(24, 24, 24, 24);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, errorLabel_, 1);
  // Index 1 now holds the spacer, or the control if the start failed after embedding it; without
  // stretch it leaves the free height to the label.
  static_cast<QVBoxLayout*>(layout())->setStretch(1, 0);
  quit_ = new QPushButton(language_ == 0 ? QStringLiteral("Beenden") : QStringLiteral("Exit"), update_->parentWidget());
  quit_->setObjectName("btnQuit");
  quit_->setFixedSize(90, 23);
  // Index 0 is the panel's leading stretch, so this button lands left of Update and both stay at
  // the right edge.
  static_cast<QHBoxLayout*>(update_->parentWidget()->layout())->insertWidget(1, quit_);
  QObject::connect(quit_, &QPushButton::clicked, this, [this] { close(); });
}

void TNewAppHostForm::ShowStartErrorBox(int attemptsLeft) {
  // A box opened over a window that was never drawn shows up empty on some
  // displays; it waits until the window is on the screen and painted.
  if (!isVisible()) return;
  // Checks again every 20 ms. Starting from 100 attempts that is about two seconds, after which
  // the box opens even if the window is still not exposed.
  if (attemptsLeft > 0 && !(windowHandle() && windowHandle()->isExposed())) {
    QTimer::singleShot(20, this, [this, attemptsLeft] { ShowStartErrorBox(attemptsLeft - 1); });
    return;
  }
  // Draws immediately; update() would only queue the painting until after the box has started.
  repaint();
  QMessageBox::critical(this, windowTitle(), startError_);
}

bool TNewAppHostForm::Ask(const std::string& text) {
  if (ask_) return ask_(text);
  using setupcenter::TMsgDlgBtn;
  return setupcenter::MessageDlg(QString::fromStdString(text), setupcenter::TMsgDlgType::mtConfirmation,
                                 TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, 0) == 6;
}

void TNewAppHostForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window that is hidden and shown again gets here again; the error box and the automatic
  // update belong to the first showing only.
  if (shownOnce_) return;
  shownOnce_ = true;
  // The zero timers wait for the event loop: main shows the form before app.exec(), and quitting
  // before the loop runs has no effect. At most one of the two conditions holds, since
  // updateWanted_ is assigned in the last step of FormCreate that can fail.
  if (!startError_.isEmpty()) QTimer::singleShot(0, this, [this] { ShowStartErrorBox(100); });
  if (updateWanted_) QTimer::singleShot(0, this, [this] { btnUpdateClick(); });
}

bool TNewAppHostForm::btnUpdateClick(const QString& programFolder) {
  const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
  const std::string program = SetupHostPath(folder.toStdString());
  if (program.empty() || !QProcess::startDetached(QString::fromStdString(program), {})) {
    setupcenter::ShowMessage(QString::fromUtf8(kNoUpdaterMessage));
    return false;
  }
  // Stored only after SetupHost has started, so a failed start does not push the next reminder
  // back by 30 days.
  THostUpdateCheck(*registry_).RememberReminder();
  QCoreApplication::processEvents();
  close();
  return true;
}

void TNewAppHostForm::FormCreate(platform::Registry& registry, const QStringList& arguments) {
  // An update that an ended run left half installed is finished or undone
  // before any program file is loaded.
  setupcenter::RecoverInterruptedInstalls(setupcenter::ConfiguredInstallRoots(registry),
                                          [](const std::string& line) { platform::LogLine(line); });
  try {
    // A missing value and a failed read both end in language 0.
    language_ = registry.ReadInteger(RegistryHive::CurrentUser, planner::kSettingsKey, "Language").value_or(0);
  } catch (const std::exception&) {
    language_ = 0;
  }
  // The start-up questions come before the planner is loaded: their buttons
  // speak the language of the question text.
  setupcenter::SetupLanguage().SetLanguage(language_);
  try {
    control_ = ClassRegistry(registry).Create<planner::ICoXForm>(planner::CLASS_CoXForm);
    CheckResult(control_->setLanguage(language_), control_.Get());
    // Entry 0 is the program itself, so a project file needs at least two entries. An argument
    // with any other extension is ignored without a message.
    if (arguments.size() > 1) {
      const std::string argument = arguments[1].toStdString();
      try {
        if (planner::HasProjectExtension(argument, ".vxp") || planner::HasProjectExtension(argument, ".vxq")) {
          CheckResult(control_->setParamFile(argument), control_.Get());
        }
      } catch (const std::exception&) {
        // A project file the control refuses starts the planner without it.
      }
    }
    ComPtr<planner::IQtControl> site = control_.As<planner::IQtControl>();
    if (!site || !site->Widget()) throw ComError(E_NOINTERFACE, "Das Planungsfenster lässt sich nicht einbetten.");
    controlWidget_ = site->Widget();
    controlWidget_->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, controlWidget_, 1);
    static_cast<QVBoxLayout*>(layout())->setStretch(1, 0);
    // The host's window id, written through the dispatch interface.
    SetProperty(*control_.Get(), "ParentHandle", platform::Variant(static_cast<int32_t>(winId())));
    controlWidget_->setFocus();
    setWindowTitle(HostTitle(language_));
    update_->setText(" Update");
    // Whether to update: newer catalogue, 30-day reminder, first run.
    THostUpdateCheck check(registry);
    check.Ask = [this](const std::string& text) { return Ask(text); };
    // The questions are asked while the window is still hidden. A Yes is kept for showEvent,
    // because the window cannot usefully close before it has been shown.
    updateWanted_ = check.Decide(language_);
  } catch (const std::exception& error) {
    // The window still opens; the steps after the failing one do not run.
    startError_ = QString::fromUtf8(error.what());
  }
}

// Qt deletes the children a widget still has when it is destroyed. Detaching the control's widget
// first leaves its lifetime to the control object, whose reference is released afterwards.
TNewAppHostForm::~TNewAppHostForm() {
  // The control's window is the control object's; it leaves before the object goes.
  if (controlWidget_) controlWidget_->setParent(nullptr);
  control_.Reset();
}

}  // namespace hosts
