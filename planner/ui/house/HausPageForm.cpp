/*
 * Builds the house page's widgets in code and links them to the presenter in a loop: a user action
 * goes out as a presenter call, and the presenter's OnDisplay brings ShowState, which writes the
 * state back into the controls. The object name is the link, so a control renamed here drops out
 * of the state that addresses it. Build must run before InitPage, because InitPage moves the panel
 * that Build creates. The flags showing_ and typed_, together with signal blockers, keep values
 * written by ShowState from coming back as user input.
 */
#include "planner/ui/house/HausPageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "title |text | picture" becomes a tool tip with the title in bold; any
// other hint stands as it is.
QString ToolTip(const std::string& hint) {
  const QStringList parts = Q(hint).split('|');
  // Exactly two bars make a title hint: "Zoom |Show all | 5" gives a bold "Zoom" above "Show all",
  // and the third part is dropped. With one bar or three the hint is returned whole, bars
  // included.
  if (parts.size() != 3) return Q(hint);
  // The result is rich text, so both parts are escaped; otherwise a "<" in a hint would be read as
  // markup.
  return "<b>" + parts[0].trimmed().toHtmlEscaped() + "</b><br>" + parts[1].trimmed().toHtmlEscaped();
}

// The object name is the key by which ShowState finds the label and sets its text; until then the
// label is blank.
QLabel* AddLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

TPanelWithBevel* AddHeader(QWidget* parent, const char* name) {
  auto* header = new TPanelWithBevel(parent);
  header->setObjectName(name);
  return header;
}

QToolButton* AddToolButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(true);
  button->setMinimumSize(28, 26);
  return button;
}

}  // namespace

// The presenter is a member of the derived form, not yet built here: only
// its reference is kept until Build.
THausPageForm::THausPageForm(HausPagePresenter& presenter, QWidget* parent) : QWidget(parent), presenter_(presenter) {}

// The presenter (of the derived form) is gone by now: nothing that the
// controls do while Qt destroys them (a focused field losing its focus) may
// reach it or this form's members.
THausPageForm::~THausPageForm() {
  // Still null if the derived form never called Build; then there is nothing to detach.
  if (!parentPanel_) return;
  // The search is recursive, so it also reaches the controls of the page's own fixing section.
  // Removing the filter stops eventFilter, and the disconnect drops the lambdas that were
  // connected with this form as context.
  for (QObject* child : parentPanel_->findChildren<QObject*>()) {
    child->removeEventFilter(this);
    disconnect(child, nullptr, this, nullptr);
  }
  // The timer is a child of the form and not of the panel, so the loop above does not reach it.
  if (timerBtn_) {
    timerBtn_->stop();
    disconnect(timerBtn_, nullptr, this, nullptr);
  }
  // A panel moved into a tab sheet goes with its page.
  if (parentPanel_->parent() != this) delete parentPanel_;
}

// Registers the field in edits_, where ShowState looks it up by name, and in typed_, which decides
// whether a commit counts. Names must be unique on the page, since a second field of the same name
// would replace the first in edits_.
NumericEdit* THausPageForm::AddEdit(QWidget* parent, const char* name,
                                    std::function<void(const std::string&)> entered) {
  auto* edit = new NumericEdit(parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(90);
  edits_[name] = edit;
  typed_[edit] = false;
  // QLineEdit emits textEdited for changes by the user but not for setText, so text set by the
  // program does not raise the flag.
  connect(edit, &QLineEdit::textEdited, this, [this, edit] { typed_[edit] = true; });
  // Only what the user typed is entered: re-showing or merely leaving a
  // field stores nothing.
  connect(edit, &NumericEdit::ValueCommitted, this, [this, edit, entered = std::move(entered)](double) {
    if (showing_ || !typed_[edit]) return;
    // Cleared before the call, so a further commit without new typing does not enter the same text
    // twice, even if it comes while the presenter is still working.
    typed_[edit] = false;
    // The text goes out, not the signal's number, so reading the input is left to the presenter.
    entered(edit->text().toStdString());
  });
  edit->installEventFilter(this);
  return edit;
}

// Runs once per form, since it sets the form's layout. The panel must exist before BuildInputs and
// BuildPreview, which use it as parent.
void THausPageForm::Build(QWidget* fixing) {
  presenter_.OnDisplay = [this] { ShowState(); };
  parentPanel_ = new QWidget(this);
  parentPanel_->setObjectName("parentPanel");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(parentPanel_);
  auto* row = new QHBoxLayout(parentPanel_);
  row->addWidget(BuildInputs(fixing));
  row->addWidget(BuildPreview(), 1);
  timerBtn_ = new QTimer(this);
  timerBtn_->setObjectName("timerBtn");
  timerBtn_->setInterval(10);
  connect(timerBtn_, &QTimer::timeout, this, [this] { presenter_.RotationTick(); });
}

QWidget* THausPageForm::BuildInputs(QWidget* fixing) {
  auto* inputs = new QWidget(parentPanel_);
  inputs->setObjectName("panelEingaben");
  inputs->setFixedWidth(330);
  auto* column = new QVBoxLayout(inputs);
  column->setContentsMargins(6, 6, 6, 6);

  column->addWidget(AddHeader(inputs, "labDachtyp"));
  cbDachtyp_ = new QComboBox(inputs);
  cbDachtyp_->setObjectName("cbDachtyp");
  // QComboBox emits activated only when the user picks an entry, so a selection set by ShowState
  // does not come back as a choice.
  connect(cbDachtyp_, &QComboBox::activated, this, [this](int index) { presenter_.SelectDachform(index); });
  cbDachtyp_->installEventFilter(this);
  column->addWidget(cbDachtyp_);

  column->addWidget(AddHeader(inputs, "labDachwinkel"));
  auto* pitches = new QGridLayout();
  pitches->addWidget(AddLabel(inputs, "labDachneigung"), 0, 0);
  pitches->addWidget(AddEdit(inputs, "editDachneigung", [this](const std::string& t) { presenter_.TraufwinkelEntered(t); }),
                     0, 1);
  column->addLayout(pitches);
  // Label and field sit in a widget of their own, so that the state can show or hide both through
  // one name.
  auto* gable = new QWidget(inputs);
  gable->setObjectName("panelGiebelNeigung");
  auto* gableRow = new QGridLayout(gable);
  gableRow->setContentsMargins(0, 0, 0, 0);
  gableRow->addWidget(AddLabel(gable, "labGiebelneigung"), 0, 0);
  gableRow->addWidget(
      AddEdit(gable, "editGiebelneigung", [this](const std::string& t) { presenter_.GiebelwinkelEntered(t); }), 0, 1);
  column->addWidget(gable);

  column->addWidget(AddHeader(inputs, "labDachdeckung"));
  cbDachdeckung_ = new QComboBox(inputs);
  cbDachdeckung_->setObjectName("cbDachdeckung");
  connect(cbDachdeckung_, &QComboBox::activated, this, [this](int index) { presenter_.SelectDeckung(index); });
  cbDachdeckung_->installEventFilter(this);
  column->addWidget(cbDachdeckung_);

  column->addWidget(AddHeader(inputs, "pnlwthbvlUnterkonstruktion"));
  imgUnterkonstruktion_ = new QComboBox(inputs);
  imgUnterkonstruktion_->setObjectName("imgUnterkonstruktion");
  connect(imgUnterkonstruktion_, &QComboBox::activated, this,
          [this](int index) { presenter_.SelectUnterkonstruktion(index); });
  imgUnterkonstruktion_->installEventFilter(this);
  column->addWidget(imgUnterkonstruktion_);
  auto* notice = AddLabel(inputs, "lblUnterkonstruktion");
  notice->setWordWrap(true);
  column->addWidget(notice);

  // The section becomes part of the panel: it is destroyed with it, and ShowState finds its
  // controls by name like the shared ones. It must not be null.
  fixing->setParent(inputs);
  column->addWidget(fixing);

  // Building size and overhangs.
  column->addSpacing(8);
  auto* sizes = new QGridLayout();
  struct Row {
    const char* label;
    const char* edit;
    HausLaenge laenge;
  };
  const Row rows[] = {{"labLaenge", "editLaenge", HausLaenge::Laenge},
                      {"labBreite", "editBreite", HausLaenge::Breite},
                      {"labHoehe", "editHoehe", HausLaenge::Hoehe},
                      {"labUeberhangOrt", "editUEOrt", HausLaenge::UeberhangOrt},
                      {"labUeberhangTraufe", "editUETraufe", HausLaenge::UeberhangTraufe},
                      {"labUeberhangFirst", "editUEFirst", HausLaenge::UeberhangFirst}};
  int line = 0;
  for (const Row& r : rows) {
    // Leaves a gap between sizes and overhangs. The three sizes take grid rows 0 to 2, the spacer
    // takes row 3 and moves the counter on, and the overhangs take rows 4 to 6.
    if (line == 3) sizes->addItem(new QSpacerItem(1, 8), line++, 0);
    sizes->addWidget(AddLabel(inputs, r.label), line, 0);
    // Copied for the lambda, which outlives the local table that r refers to.
    const HausLaenge laenge = r.laenge;
    sizes->addWidget(
        AddEdit(inputs, r.edit, [this, laenge](const std::string& t) { presenter_.LengthEntered(laenge, t); }), line, 1);
    ++line;
  }
  column->addLayout(sizes);
  column->addStretch(1);
  return inputs;
}

QWidget* THausPageForm::BuildPreview() {
  auto* preview = new QWidget(parentPanel_);
  preview->setObjectName("panelVorschau");
  auto* column = new QVBoxLayout(preview);
  column->setContentsMargins(0, 6, 6, 6);
  previewPanel_ = new QFrame(preview);
  previewPanel_->setObjectName("PanelCADHausansicht");
  previewPanel_->setFrameShape(QFrame::StyledPanel);
  previewPanel_->setFrameShadow(QFrame::Sunken);
  previewPanel_->setAutoFillBackground(true);
  QPalette white = previewPanel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  previewPanel_->setPalette(white);
  previewPanel_->setMinimumSize(300, 240);
  previewPanel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(previewPanel_, 1);

  auto* controls = new QWidget(preview);
  controls->setObjectName("panelVorschauSteuerung");
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  auto* zoomAll = AddToolButton(controls, "btnZoomAll", QString::fromUtf8("\u2922"));
  auto* zoomIn = AddToolButton(controls, "btnZoomIn", "+");
  auto* zoomOut = AddToolButton(controls, "btnZoomOut", QString::fromUtf8("\u2212"));
  auto* left = AddToolButton(controls, "btnRotZLeft", QString::fromUtf8("\u27F2"));
  auto* right = AddToolButton(controls, "btnRotZRight", QString::fromUtf8("\u27F3"));
  for (QToolButton* b : {zoomAll, zoomIn, zoomOut, left, right}) row->addWidget(b);
  connect(zoomAll, &QToolButton::clicked, this, [this] { presenter_.ZoomAll(); });
  connect(zoomIn, &QToolButton::clicked, this, [this] { presenter_.ZoomIn(); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { presenter_.ZoomOut(); });
  for (auto [button, isRight] : {std::pair{left, false}, std::pair{right, true}}) {
    // Pressed and released are used instead of clicked because the rotation lasts as long as the
    // button is held. The first tick comes one timer interval after the press.
    connect(button, &QToolButton::pressed, this, [this, isRight = isRight] {
      presenter_.RotationButton(isRight, true);
      timerBtn_->start();
    });
    connect(button, &QToolButton::released, this, [this, isRight = isRight] {
      presenter_.RotationButton(isRight, false);
      // The presenter decides when the ticks end: the timer goes on as long as it still reports a
      // rotation after this release.
      if (!presenter_.RotationRunning()) timerBtn_->stop();
    });
  }
  row->addSpacing(12);
  checkBshowDachflaechen_ = new QCheckBox(controls);
  checkBshowDachflaechen_->setObjectName("checkBshowDachflaechen");
  // Unlike toggled, clicked is not emitted by setChecked, so only the user's click reaches the
  // presenter.
  connect(checkBshowDachflaechen_, &QCheckBox::clicked, this,
          [this](bool checked) { presenter_.DachflaechenClicked(checked); });
  checkBshowDachflaechen_->installEventFilter(this);
  row->addWidget(checkBshowDachflaechen_);
  row->addStretch(1);
  column->addWidget(controls);
  return preview;
}

// Moves the panel first, so the presenter starts with the controls already in their final place.
// The tab sheet then owns the panel; a layout it already has is reused. Build must have run.
void THausPageForm::InitPage(QWidget* tabSheet, TUniversalObject* haus, TUniversalList* konfigurationen,
                             HausVorschau* vorschau) {
  if (tabSheet) {
    parentPanel_->setParent(tabSheet);
    if (!tabSheet->layout()) {
      auto* layout = new QVBoxLayout(tabSheet);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    tabSheet->layout()->addWidget(parentPanel_);
  }
  presenter_.InitPage(haus, konfigurationen, vorschau);
}

void THausPageForm::FillCombo(QComboBox* box, const std::vector<HausListItem>& items, int index) {
  const QSignalBlocker block(box);
  box->clear();
  for (const HausListItem& item : items) box->addItem(Q(item.text), item.value);
  // An index past the end selects nothing: with three items, 2 stays and 3 becomes -1. An empty
  // list also gives -1, and a negative index passes through unchanged.
  box->setCurrentIndex(index < static_cast<int>(items.size()) ? index : -1);
}

void THausPageForm::ShowState() {
  if (!parentPanel_) return;
  // While this is set, the commit handlers of the number fields ignore what they receive.
  showing_ = true;
  const HausPageState& s = presenter_.State();
  for (const auto& [name, text] : s.texts) {
    // A name without a widget on this page gives null; the casts below then give null too, and the
    // entry is skipped.
    QWidget* w = parentPanel_->findChild<QWidget*>(Q(name));
    if (auto* header = qobject_cast<TPanelWithBevel*>(w)) {
      header->SetText(Q(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      label->setText(Q(text).replace("\r\n", "\n"));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(Q(text));
    }
  }
  for (const auto& [name, hint] : s.hints) {
    if (QWidget* w = parentPanel_->findChild<QWidget*>(Q(name))) w->setToolTip(ToolTip(hint));
  }
  FillCombo(cbDachtyp_, s.dachformen, s.dachformIndex);
  FillCombo(cbDachdeckung_, s.deckungen, s.deckungIndex);
  FillCombo(imgUnterkonstruktion_, s.unterkonstruktionen, s.unterkonstruktionIndex);
  for (const auto& [name, edit] : s.edits) {
    const auto found = edits_.find(name);
    if (found == edits_.end()) continue;
    NumericEdit* field = found->second;
    // Keeps the new value from being reported as a commit or an edit.
    const QSignalBlocker block(field);
    field->SetSettings(edit.settings);
    field->SetValue(edit.value);
    // The field now shows the presenter's value, so typing not yet entered is forgotten. If the
    // user typed 9000 and the state puts 8000 back, leaving the field enters nothing.
    typed_[field] = false;
  }
  for (const auto& [name, visible] : s.visible) {
    if (QWidget* w = parentPanel_->findChild<QWidget*>(Q(name))) w->setVisible(visible);
  }
  for (const auto& [name, enabled] : s.enabled) {
    if (QWidget* w = parentPanel_->findChild<QWidget*>(Q(name))) w->setEnabled(enabled);
  }
  for (const auto& [name, checked] : s.checked) {
    if (auto* button = parentPanel_->findChild<QAbstractButton*>(Q(name))) {
      const QSignalBlocker block(button);
      button->setChecked(checked);
    }
  }
  showing_ = false;
}

// Asks the presenter for the control that follows; if it names none, or one that is absent, hidden
// or disabled, the tab order decides.
void THausPageForm::MoveFocusOn(QWidget* from) {
  const std::string target = presenter_.EnterTarget(from->objectName().toStdString());
  QWidget* next = target.empty() ? nullptr : parentPanel_->findChild<QWidget*>(Q(target));
  if (next && next->isVisible() && next->isEnabled()) {
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  // The next control in tab order.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    // Controls that take focus by click alone are passed over. The focus chain is a ring, so the
    // loop ends back at the starting control, and the focus stays there if no other qualifies.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(parentPanel_) && w->isEnabled()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool THausPageForm::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QWidget::eventFilter(watched, event);
  const std::string name = widget->objectName().toStdString();
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      MoveFocusOn(widget);
      // The control itself never sees Enter; what it notices is the loss of focus when another
      // control takes it.
      return true;  // swallowed
    }
    if (key->key() == Qt::Key_Down && widget == cbDachdeckung_) {
      // Opens the list instead of letting the combo box step to the next entry, which would count
      // as a choice at once. The other combo boxes keep Qt's behaviour.
      cbDachdeckung_->showPopup();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    for (HausLaenge laenge : {HausLaenge::Laenge, HausLaenge::Breite, HausLaenge::Hoehe, HausLaenge::UeberhangOrt,
                              HausLaenge::UeberhangTraufe, HausLaenge::UeberhangFirst}) {
      if (name != LaengenEditName(laenge)) continue;
      if (event->type() == QEvent::FocusIn) {
        presenter_.EnterLengthEdit(laenge);
      } else {
        presenter_.LeaveLengthEdit();
      }
      // The event is passed on, so the field still does its own focus handling. Returning here
      // also keeps length fields out of the select-all below.
      return QWidget::eventFilter(watched, event);
    }
    // A click into a pitch or member field selects its whole text.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      // Delayed until the event loop runs again, because the mouse press that gave the focus is
      // handled after this event and would clear the selection. With the field as context, the
      // call is dropped if the field is destroyed first.
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
