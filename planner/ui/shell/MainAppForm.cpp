/*
 * Turns the presenter's state into widgets and the user's input into presenter calls. StateChanged
 * copies the whole state to title, tabs, actions and labels, while triggered actions, tab changes,
 * finished quick edits, wheel turns, shows and closes go the other way. The syncing_ flag keeps
 * tab changes made by that copying from coming back as user choices. The constructor depends on
 * its order: presenter, actions, layout, then the first full StateChanged. Page widgets are only
 * put into and taken out of their tab's layout here.
 */
#include "planner/ui/shell/MainAppForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "planner/ui/shell/LogViewer.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/shell/ShellPictures.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The table holds the actions with a stock Qt picture; every other name falls through to
// ActionFlag, which StateChanged also uses for the two menu buttons. The string_view makes this a
// comparison of characters, where two bare const char* would compare addresses.
QIcon StandardIcon(const char* action) {
  QStyle* style = QApplication::style();
  const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
      {"actNewProject", QStyle::SP_FileIcon},          {"actOpenProject", QStyle::SP_DialogOpenButton},
      {"actSaveProject", QStyle::SP_DialogSaveButton}, {"actPrint", QStyle::SP_FileDialogDetailedView},
      {"actCalc", QStyle::SP_MediaPlay},               {"actAbout", QStyle::SP_MessageBoxInformation},
      {"actConfiguration", QStyle::SP_FileDialogListView}, {"actExit", QStyle::SP_DialogCloseButton},
      {"actPrevTab", QStyle::SP_ArrowBack},            {"actNextTab", QStyle::SP_ArrowForward},
  };
  for (const auto& [name, pixmap] : icons) {
    if (std::string_view(action) == name) return style->standardIcon(pixmap);
  }
  return ActionFlag(action);
}

}  // namespace

TMainAppForm::TMainAppForm(MessageSink& messages, const PageRegistry& pages, platform::Registry& registry,
                           MainPresenter::LanguageLoader loadLanguage, QWidget* parent)
    : QDialog(parent) {
  setObjectName("MainAppForm");
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowIcon(WindowIcon());
  resize(1008, 732);
  // The presenter gets this window before its widgets exist. Should it call StateChanged that
  // early, pageControl_ is still null and the call returns at once.
  presenter_ = std::make_unique<MainPresenter>(*this, messages, pages, registry, std::move(loadLanguage));
  // Actions come before the layout, because BuildLayout looks them up by name for the toolbar, the
  // menus and the tab buttons.
  BuildActions();
  BuildLayout();
  // A small screen opens the window maximised.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QSize size = screen->size();
    // Both sides must be within the limit: 1024 x 768 opens maximised, 1280 x 720 does not because
    // of its width.
    if (size.width() <= 1024 && size.height() <= 768) setWindowState(windowState() | Qt::WindowMaximized);
  }
  const double maxima[] = {1000, 10000, 10000};
  for (int i = 0; i < 3; ++i) {
    NumericEditSettings settings;
    settings.hasMinimum = settings.hasMaximum = true;
    settings.maximum = maxima[i];
    auto* box = new NumericEdit(this, settings);
    box->setObjectName(QString("FloatEdit%1").arg(i + 1));
    box->setGeometry(0, 0, 40, 21);
    box->hide();
    // The field connected its own FinishEditing in its constructor, and Qt calls slots in the
    // order of connection. QuickEditEnded therefore reads a text that is already finished, or put
    // back to the previous one after a refusal.
    connect(box, &QLineEdit::editingFinished, this, [this, i] { QuickEditEnded(i); });
    connect(box, &QLineEdit::returnPressed, this, [this] { toolBar_->setFocus(); });  // FloatEditKeyDown
    quickEdits_[i] = box;
  }
  StateChanged();
}

// Setting destroyed_ first turns any StateChanged during Destroy() into a no-op. PageFreeing has
// no such check, but still finds its layouts, since the child widgets go only later, in the base
// class destructor.
TMainAppForm::~TMainAppForm() {
  destroyed_ = true;
  // The override cursor belongs to the whole application, so a wait cursor left on its stack would
  // outlive this window.
  if (busyCursor_) QApplication::restoreOverrideCursor();
  presenter_->Destroy();
}

void TMainAppForm::BuildActions() {
  for (const ActionRow& row : Actions()) {
    auto* action = new QAction(this);
    action->setObjectName(row.name);
    action->setIcon(StandardIcon(row.name));
    if (*row.shortcut) {
      action->setShortcut(QKeySequence(row.shortcut));
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);  // reachable while invisible
    }
    const std::string name = row.name;
    connect(action, &QAction::triggered, this, [this, name] { presenter_->Execute(name); });
    actions_[row.name] = action;
  }
}

// Returns null for an unknown name.
QAction* TMainAppForm::Action(const QString& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

void TMainAppForm::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* top = new QWidget(this);
  top->setObjectName("pnlTop");
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel(top);
  picture->setObjectName("imgTop");
  picture->setPixmap(Banner(180, 40));
  topLayout->addWidget(picture);
  toolBar_ = new QToolBar(top);
  toolBar_->setObjectName("toolBarTopMenu");
  toolBar_->setIconSize(QSize(24, 24));
  // A toolbar takes no focus by default. The quick-edit boxes hand it the focus on Enter, so it
  // must accept it.
  toolBar_->setFocusPolicy(Qt::StrongFocus);
  auto add = [&](const char* action, const char* button) {
    toolBar_->addAction(Action(action));
    // The toolbar makes its own button for an action, and the object name goes on that button, not
    // on the action.
    if (QWidget* widget = toolBar_->widgetForAction(Action(action))) widget->setObjectName(button);
  };
  add("actNewProject", "tbnNew");
  add("actOpenProject", "tbnOpen");
  add("actSaveProject", "tbnSave");
  add("actPrint", "tbnPrint");
  toolBar_->addSeparator();
  auto menuButton = [&](const char* name, ActionCategory category) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    if (category == ActionCategory::Land) {
      for (const CountryRow& row : Countries()) menu->addAction(Action(row.actionName));
    } else {
      for (const LanguageRow& row : Languages()) menu->addAction(Action(row.actionName));
    }
    button->setMenu(menu);
    toolBar_->addWidget(button);
    return button;
  };
  landButton_ = menuButton("tbnLand", ActionCategory::Land);
  languageButton_ = menuButton("tbnLanguage", ActionCategory::Language);
  toolBar_->addSeparator();
  add("actAbout", "tbnAbout");
  add("actConfiguration", "tbnConfig");
  add("actExit", "tbnExit");
  topLayout->addWidget(toolBar_, 1);
  outer->addWidget(top);

  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName("PageControl");
  for (const PageRow& row : Pages()) {
    auto* sheet = new QWidget(pageControl_);
    sheet->setObjectName(row.tabName);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // The position in tabLayouts_ is the tab index, so PageCreated and PageFreeing can index it
    // directly.
    tabLayouts_.push_back(layout);
    pageControl_->addTab(sheet, TabIcon(kIconIncomplete), QString());
  }
  // Connected after the loop because adding the first tab already emits currentChanged, which
  // would reach the presenter as a page change.
  connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!syncing_) presenter_->PageControlChange(index);
  });
  outer->addWidget(pageControl_, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName("pnlBottom");
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(8, 4, 8, 4);
  auto* prev = new QToolButton(bottom);
  prev->setObjectName("btnPrevTab");
  // With a default action the button follows that action's text, icon and enabled state, so
  // StateChanged need not touch it.
  prev->setDefaultAction(Action("actPrevTab"));
  prev->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bottomLayout->addWidget(prev);
  for (QLabel** label : {&infoLeft_, &infoCenter_, &infoRight_}) {
    *label = new QLabel(bottom);
    (*label)->setMinimumHeight(32);
    bottomLayout->addWidget(*label, 1);
  }
  infoLeft_->setObjectName("labelInfoLeft");
  infoCenter_->setObjectName("labelInfoCenter");
  infoRight_->setObjectName("labelInfoRight");
  auto* next = new QToolButton(bottom);
  next->setObjectName("btnNextTab");
  next->setDefaultAction(Action("actNextTab"));
  next->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Right-to-left layout puts the arrow after the text, mirroring the previous button.
  next->setLayoutDirection(Qt::RightToLeft);
  bottomLayout->addWidget(next);
  outer->addWidget(bottom);
}

NumericEdit* TMainAppForm::QuickEditBox(int index) const { return index >= 0 && index < 3 ? quickEdits_[index] : nullptr; }

void TMainAppForm::BindQuickEdit(int index, QuickEdit which) {
  if (index >= 0 && index < 3) quickTargets_[index] = which;
}

// Passes the text to the target bound to this box, then hides the box. The target is read at the
// end of editing, so BindQuickEdit has to be called before that.
void TMainAppForm::QuickEditEnded(int index) {
  NumericEdit* box = quickEdits_[index];
  // One Enter can end the editing twice: moving the focus to the toolbar emits editingFinished,
  // and the key's own editingFinished follows. The second call finds the box hidden and stops, so
  // the value is delivered once.
  if (!box->isVisible()) return;
  presenter_->QuickEditExit(quickTargets_[index], box->text().toStdString());
  // Every exit hides the first box and gives the focus to the box's parent.
  quickEdits_[0]->hide();
  box->hide();
  if (QWidget* parent = box->parentWidget()) parent->setFocus();
}

void TMainAppForm::StateChanged() {
  if (destroyed_ || !pageControl_) return;
  const MainViewState& state = presenter_->State();
  // Hiding tabs or setting the current index can emit currentChanged; the flag keeps that signal
  // from the presenter.
  syncing_ = true;
  setWindowTitle(Q(state.title));
  for (int tab = 0; tab < kPageCount; ++tab) {
    pageControl_->setTabText(tab, Q(state.tabs[tab].caption));
    pageControl_->setTabIcon(tab, TabIcon(state.tabs[tab].icon));
    pageControl_->setTabVisible(tab, state.tabs[tab].visible);
  }
  if (pageControl_->currentIndex() != state.activePage) pageControl_->setCurrentIndex(state.activePage);
  for (const auto& [name, action] : actions_) {
    const auto found = state.actions.find(name.toStdString());
    // An action the state does not mention keeps its present text and flags.
    if (found == state.actions.end()) continue;
    const ActionState& a = found->second;
    action->setText(Q(a.caption));
    action->setToolTip(Q(a.hint.empty() ? a.caption : a.hint));
    action->setEnabled(a.enabled);
    action->setVisible(a.visible);
  }
  // The two menu buttons are no QActions, so the loop above misses them; their hints are stored
  // under the button names.
  if (const auto hint = state.actions.find("tbnLanguage"); hint != state.actions.end()) {
    languageButton_->setToolTip(Q(hint->second.hint));
  }
  if (const auto hint = state.actions.find("tbnLand"); hint != state.actions.end()) {
    landButton_->setToolTip(Q(hint->second.hint));
  }
  languageButton_->setIcon(ActionFlag(Q(state.languageButtonAction)));
  landButton_->setIcon(ActionFlag(Q(state.countryButtonAction)));
  infoLeft_->setText(Q(state.info.left));
  infoCenter_->setText(Q(state.info.center));
  infoRight_->setText(Q(state.info.right));
  // Qt stacks override cursors, so only a change of busy may push or pop. Two busy updates in a
  // row push once, and the first idle one pops once.
  if (state.busy != busyCursor_) {
    busyCursor_ = state.busy;
    if (busyCursor_) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }
  syncing_ = false;
}

// The cast goes sideways from PlannerPage to PageWidget; a page that is not both, or has no widget
// yet, is skipped.
void TMainAppForm::PageCreated(int tab, PlannerPage& page) {
  auto* widget = dynamic_cast<PageWidget*>(&page);
  if (!widget || tab < 0 || tab >= kPageCount || !widget->Widget()) return;
  tabLayouts_[tab]->addWidget(widget->Widget());
  // A widget added to a parent that is already visible stays hidden until it is shown explicitly.
  widget->Widget()->show();
}

void TMainAppForm::PageFreeing(int tab, PlannerPage& page) {
  auto* widget = dynamic_cast<PageWidget*>(&page);
  if (!widget || tab < 0 || tab >= kPageCount || !widget->Widget()) return;
  // This only takes the widget out of the layout; deleting it is left to the page.
  tabLayouts_[tab]->removeWidget(widget->Widget());
}

// Handlers for waiting user input can run inside this call, so callers must expect the state to
// have changed on return.
void TMainAppForm::ProcessPendingEvents() { QApplication::processEvents(); }

void TMainAppForm::CloseWindow() { close(); }

void TMainAppForm::ShowLogViewer(const std::string& caption, const std::string& closeCaption,
                                 const std::string& text) {
  TfrmLog log(this);
  log.setWindowTitle(Q(caption));
  log.btnClose()->setText(Q(closeCaption));
  log.mmoLog()->setPlainText(Q(text));
  log.exec();
}

void TMainAppForm::showEvent(QShowEvent* event) {
  // The window's smallest size is fixed when it first shows. Otherwise every
  // page made or filled later (the results after a calculation, the info
  // line's texts) moves the minimum, and a window that is smaller than that
  // (the user's choice) grows by itself.
  if (!minimumFixed_) {
    minimumFixed_ = true;
    // The explicit minimum is taken while the layout still computes it; the next line then stops
    // the layout from setting its own.
    setMinimumSize(minimumSizeHint());
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
  }
  QDialog::showEvent(event);
  // Runs on every show, unlike the block above.
  presenter_->FormShow();
}

void TMainAppForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Resizes before the window is visible are not passed on.
  if (isVisible()) presenter_->UpdateActivePage();
}

void TMainAppForm::closeEvent(QCloseEvent* event) {
  // A refused query keeps the window open and leaves the presenter untouched, as Closing() comes
  // only after consent.
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  presenter_->Closing();
  event->accept();
  // The base closeEvent is not called: it can call reject(), which here leads back to close().
  done(QDialog::Accepted);  // ends the modal loop
}

// Routes a dialog rejection through closeEvent, so the close query is asked here too.
void TMainAppForm::reject() { close(); }

void TMainAppForm::keyPressEvent(QKeyEvent* event) {
  // Escape does not end a planning run; Enter belongs to the pages.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TMainAppForm::wheelEvent(QWheelEvent* event) {
  QWidget* sheet = pageControl_->currentWidget();
  const QPoint at = sheet ? sheet->mapFromGlobal(event->globalPosition().toPoint()) : QPoint();
  // A delta of -120 passes true and +120 false, with the position in the current tab's
  // coordinates. If the presenter declines, the base class gets the event.
  if (presenter_->MouseWheel(event->angleDelta().y() < 0, at.x(), at.y())) {
    event->accept();
    return;
  }
  QDialog::wheelEvent(event);
}

}  // namespace planner::ui
