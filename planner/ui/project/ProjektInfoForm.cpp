/*
 * Builds the project info page from the presenter's field table and carries text both ways.
 * Leaving a field or picking a name passes the input to the presenter; the presenter's OnDisplay
 * callback makes ShowDisplay write the presenter's texts back into the controls. Both directions
 * share showing_: while it is set, the field watchers and the name boxes pass nothing on, so the
 * page's own writing is not taken for input. Build must run before OnDisplay or Initialize is
 * used, because they rely on the control map and the two name boxes. The address editors work
 * directly on the presenter's lists, and the presenter is told after each one closes.
 */
#include "planner/ui/project/ProjektInfoForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "planner/ui/project/AddressListForm.h"
#include "planner/ui/project/FormSupport.h"

namespace planner::ui {

namespace {

using F = ProjektInfoField;

// The icon comes from the parent's style, so `parent` must not be null.
QToolButton* PictureButton(const char* name, QStyle::StandardPixmap pixmap, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(parent->style()->standardIcon(pixmap));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TProjektInfoForm::TProjektInfoForm(MessageSink& sink, TextSource texts, QWidget* parent)
    : TProjektInfoForm(std::make_unique<ProjektInfoPresenter>(), sink, std::move(texts), parent) {}

TProjektInfoForm::TProjektInfoForm(std::unique_ptr<ProjektInfoPresenter> presenter, MessageSink& sink,
                                   TextSource texts, QWidget* parent)
    : QWidget(parent), presenter_(std::move(presenter)), sink_(sink), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("TProjektInfoForm"));
  Build();
  // Set after Build, because ShowDisplay looks controls up with at(), which throws for a field
  // that has none yet.
  presenter_->OnDisplay = [this] { ShowDisplay(); };
}

TProjektInfoForm::~TProjektInfoForm() {
  // Deleting a field that has the focus sends it a last focus-out, and the
  // watchers' callbacks use the presenter and the control map. So the page's
  // fields go first, while both still live, and no change from here on counts
  // as the user's.
  showing_ = true;
  // The QPointer is null if a tab sheet has already deleted the panel, and deleting null does
  // nothing.
  delete parentPanel_.data();
}

void TProjektInfoForm::Build() {
  // A widget of its own, so that Initialize can move the whole page into a tab sheet while this
  // form keeps the logic.
  parentPanel_ = new QWidget(this);
  parentPanel_->setObjectName(QStringLiteral("parentPanel"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(parentPanel_);

  // One control per field, named as the page names it.
  auto makeControl = [this](F field) -> QWidget* {
    const ProjektInfoFieldInfo& info = FieldInfo(field);
    QWidget* control;
    if (field == F::Aufsteller || field == F::Auftraggeber) {
      auto* combo = new QComboBox(parentPanel_);
      combo->setEditable(true);
      // Without NoInsert, Enter would add the typed text to the list, which is meant to mirror the
      // presenter's names.
      combo->setInsertPolicy(QComboBox::NoInsert);
      control = combo;
    } else if (info.multiLine) {
      auto* memo = new QPlainTextEdit(parentPanel_);
      // Tab moves on to the next field instead of typing a tab character into the memo.
      memo->setTabChangesFocus(true);
      // Addresses take a few lines; the notes take the room that is left.
      if (field == F::Projektbemerkungen) {
        memo->setMinimumHeight(90);
      } else {
        memo->setFixedHeight(80);
      }
      control = memo;
    } else {
      control = new QLineEdit(parentPanel_);
    }
    control->setObjectName(QLatin1String(info.control));
    controls_[field] = control;
    // The text is read when the watcher calls, not when it is made. A memo's text goes through
    // StoredMemoText first, so its line breaks reach the presenter in stored form.
    new FieldWatcher(control, [this, field] {
      if (!showing_) presenter_->LeaveField(field, FieldInfo(field).multiLine ? StoredMemoText(FieldText(field))
                                                                            : S(FieldText(field)));
    });
    return control;
  };
  auto label = [this](F field) {
    auto* l = new QLabel(parentPanel_);
    l->setObjectName(QLatin1String(FieldInfo(field).label));
    return l;
  };
  auto group = [this](const char* name) {
    auto* g = new QGroupBox(parentPanel_);
    g->setObjectName(QLatin1String(name));
    return g;
  };

  auto* gbProjektdaten = group("gbProjektdaten");
  auto* projekt = new QFormLayout(gbProjektdaten);
  for (F field : {F::ProjektBezeichnung, F::Projektnummer, F::ProjektAdresse, F::Ersteller}) {
    // Label and control start as children of the panel; the group's layout makes them children of
    // the group box.
    projekt->addRow(label(field), makeControl(field));
  }
  auto* gbBemerkungen = group("gbProjektBemerkungen");
  (new QVBoxLayout(gbBemerkungen))->addWidget(makeControl(F::Projektbemerkungen));

  // Customer and installer: a name box with its editor button, then four fields.
  auto party = [&](const char* groupName, F first, const char* buttonName, QComboBox*& combo) {
    auto* box = group(groupName);
    auto* form = new QFormLayout(box);
    auto* nameRow = new QHBoxLayout;
    // The cast holds because makeControl builds a combo box for Auftraggeber and Aufsteller, the
    // two values passed as `first`.
    combo = static_cast<QComboBox*>(makeControl(first));
    nameRow->addWidget(combo, 1);
    auto* button = PictureButton(buttonName, QStyle::SP_FileDialogDetailedView, parentPanel_);
    nameRow->addWidget(button);
    form->addRow(label(first), nameRow);
    // Relies on the enum order: the party's four other fields must directly follow `first`, at
    // first + 1 to first + 4. A value inserted between them would put a wrong field into the
    // group.
    for (int i = 1; i < 5; ++i) {
      const F field = static_cast<F>(static_cast<int>(first) + i);
      form->addRow(label(field), makeControl(field));
    }
    return std::pair{box, button};
  };
  auto [gbAuftraggeber, btnKontakt] = party("gbAuftraggeber", F::Auftraggeber, "btnKontakt", cbAuftraggeber_);
  auto [gbAufsteller, btnErstellerListe] = party("gbAufsteller", F::Aufsteller, "btnErstellerListe", cbAufsteller_);

  auto* columns = new QHBoxLayout(parentPanel_);
  auto* left = new QVBoxLayout;
  left->addWidget(gbProjektdaten);
  left->addWidget(gbBemerkungen, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(gbAuftraggeber);
  right->addWidget(gbAufsteller);
  // Takes the spare height, so both party groups stay at the top of their column.
  right->addStretch(1);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // Unlike currentIndexChanged, activated comes from the user's pick and not from setCurrentIndex
  // or a refill of the list.
  connect(cbAufsteller_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!showing_) presenter_->SelectInstaller(index);
  });
  connect(cbAuftraggeber_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!showing_) presenter_->SelectCustomer(index);
  });
  connect(btnErstellerListe, &QToolButton::clicked, this, [this] { EditCreators(); });
  connect(btnKontakt, &QToolButton::clicked, this, [this] { EditContacts(); });
}

void TProjektInfoForm::Initialize(QWidget* tabSheet, TUniversalObject* info) {
  if (tabSheet) {
    // Adding the panel to the tab sheet's layout also makes the tab sheet its parent, hence its
    // owner.
    if (!tabSheet->layout()) new QVBoxLayout(tabSheet);
    tabSheet->layout()->addWidget(parentPanel_);
  }
  UpdateCaptions();
  presenter_->Initialize(info);
}

// Starts at the panel, not at the form, since the panel may sit in a tab sheet outside the form.
void TProjektInfoForm::UpdateCaptions() { ApplyCaptions(parentPanel_, ProjektInfoPresenter::Captions(), texts_); }

QString TProjektInfoForm::FieldText(F field) const {
  QWidget* control = controls_.at(field);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  // makeControl creates just three kinds of control, so what is neither combo box nor memo is a
  // line edit.
  return static_cast<QLineEdit*>(control)->text();
}

void TProjektInfoForm::ShowDisplay() {
  showing_ = true;
  auto fill = [](QComboBox* combo, const std::vector<std::string>& names) {
    QStringList items;
    for (const std::string& name : names) items << Q(name);
    // An unchanged list is left alone; the comparison stops at the first difference.
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = combo->itemText(i) == items[i];
    if (same) return;
    // clear() empties the edit text, and adding items to an empty box selects the first one. With
    // "C" typed and the new names A and B, the box would show A, so the text is put back
    // afterwards.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
  };
  fill(cbAufsteller_, presenter_->InstallerNames());
  fill(cbAuftraggeber_, presenter_->CustomerNames());
  for (const ProjektInfoFieldInfo& info : kProjektInfoFields) {
    const std::string& text = presenter_->Text(info.field);
    QWidget* control = controls_.at(info.field);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      // Written only if different, here and below, because setting a text again would move the
      // cursor and drop the undo history.
      if (combo->currentText() != Q(text)) combo->setEditText(Q(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      if (memo->toPlainText() != MemoText(text)) memo->setPlainText(MemoText(text));
    } else if (auto* edit = static_cast<QLineEdit*>(control); edit->text() != Q(text)) {
      edit->setText(Q(text));
    }
  }
  showing_ = false;
}

void TProjektInfoForm::EditCreators() {
  {
    // The result of exec is not looked at: the editor changes the presenter's own list, so the
    // page has to follow even after Cancel. The block destroys the editor before the presenter
    // reacts.
    TAddressListForm editor(presenter_->Creators(), sink_, texts_, this);
    editor.exec();
  }
  presenter_->CreatorsEdited();
}

void TProjektInfoForm::EditContacts() {
  {
    TAddressListForm editor(presenter_->Contacts(), sink_, texts_, this);
    // An empty function leaves the editor's own way of choosing a file in place.
    if (ChooseVCardFile) editor.ChooseVCardFile = ChooseVCardFile;
    editor.exec();
  }
  presenter_->ContactsEdited();
}

}  // namespace planner::ui
