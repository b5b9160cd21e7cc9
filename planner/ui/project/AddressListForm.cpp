/*
 * Shows one entry of an address list at a time and passes edits to the presenter, which keeps the
 * data. Build creates and connects the widgets, then starts the presenter. From there a text goes
 * to the presenter when its field loses the focus, and OnDisplay brings the current entry back
 * through ShowDisplay. showing_ is set during that refill so that signals it raises are not taken
 * for user input. OK, a new entry and the vCard import first call CommitFields, because the field
 * in use may not have lost the focus yet.
 */
#include "planner/ui/project/AddressListForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "planner/core/project/VCardImportPresenter.h"
#include "planner/ui/project/FormSupport.h"
#include "planner/ui/project/VCardImportForm.h"
#include "planner/ui/shell/FileDialogs.h"

namespace planner::ui {

// The two constructors differ only in the list given to the presenter; Build asks the presenter
// which editor this is. sink is kept as a reference and must outlive the dialog.
TAddressListForm::TAddressListForm(TErstellerList& creators, MessageSink& sink, TextSource texts, QWidget* parent)
    : QDialog(parent), presenter_(creators), sink_(sink), texts_(std::move(texts)) {
  Build();
}

TAddressListForm::TAddressListForm(TKontaktList& contacts, MessageSink& sink, TextSource texts, QWidget* parent)
    : QDialog(parent), presenter_(contacts), sink_(sink), texts_(std::move(texts)) {
  Build();
}

void TAddressListForm::Build() {
  setObjectName(QLatin1String(presenter_.FormName()));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto toolButton = [this](const char* name, QStyle::StandardPixmap pixmap) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setIcon(style()->standardIcon(pixmap));
    b->setAutoRaise(true);
    return b;
  };

  cbName_ = new QComboBox(this);
  cbName_->setObjectName(QStringLiteral("cbName"));
  cbName_->setEditable(true);
  // Enter in an editable combo would otherwise add the typed text as an item; the items come only
  // from ShowDisplay.
  cbName_->setInsertPolicy(QComboBox::NoInsert);
  cbName_->setMinimumWidth(260);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(cbName_, 1);
  auto* btnNew = toolButton("btnNew", QStyle::SP_FileIcon);
  auto* btnDelete = toolButton("btnDelete", QStyle::SP_TrashIcon);
  nameRow->addWidget(btnNew);
  nameRow->addWidget(btnDelete);
  if (!presenter_.IsCreatorEditor()) {
    auto* btnImport = toolButton("btnVCardImport", QStyle::SP_DialogOpenButton);
    nameRow->addWidget(btnImport);
    connect(btnImport, &QToolButton::clicked, this, [this] { ImportVCards(); });
  }
  form->addRow(label("labelName"), nameRow);
  new FieldWatcher(cbName_, [this] {
    if (!showing_) presenter_.LeaveName(S(cbName_->currentText()));
  });
  // activated is emitted for a choice by the user, not when ShowDisplay sets the index.
  connect(cbName_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!showing_) presenter_.SelectName(index);
  });

  for (const AddressFieldInfo& info : kAddressFields) {
    QWidget* control;
    if (info.field == AddressField::Adresse) {
      auto* memo = new QPlainTextEdit(this);
      // Tab moves on to the next field instead of putting a tab character into the address.
      memo->setTabChangesFocus(true);
      memo->setFixedHeight(72);
      control = memo;
    } else {
      control = new QLineEdit(this);
    }
    control->setObjectName(QLatin1String(info.control));
    fields_[info.field] = control;
    // The lambda runs long after this loop, so it takes copies of the field and the pointer, not
    // the loop's reference.
    const AddressField field = info.field;
    new FieldWatcher(control, [this, field, control] {
      if (showing_) return;
      if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        presenter_.LeaveField(field, StoredMemoText(memo->toPlainText()));
      } else {
        presenter_.LeaveField(field, S(static_cast<QLineEdit*>(control)->text()));
      }
    });
    form->addRow(label(info.label), control);
  }

  if (presenter_.IsCreatorEditor()) {
    cbDefault_ = new QCheckBox(this);
    cbDefault_->setObjectName(QStringLiteral("cbDefault"));
    form->addRow(QString(), cbDefault_);
    // toggled also fires when ShowDisplay sets the box; without the showing_ test a refill would
    // write the default back to the presenter.
    connect(cbDefault_, &QCheckBox::toggled, this, [this](bool on) {
      if (!showing_) presenter_.SetDefault(on);
    });
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  auto* btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNew, &QToolButton::clicked, this, [this] {
    // A tool button does not take the focus on a click, so the text being typed has to be handed
    // over before New is called.
    CommitFields();
    presenter_.New();
  });
  connect(btnDelete, &QToolButton::clicked, this, [this] { presenter_.Delete(); });

  // Set before Initialize, so that a display the presenter asks for there already reaches the
  // widgets.
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  UpdateCaptions();
  presenter_.Initialize();
}

void TAddressListForm::UpdateCaptions() { ApplyCaptions(this, presenter_.Captions(), texts_); }

void TAddressListForm::ShowDisplay() {
  showing_ = true;
  cbName_->clear();
  for (const std::string& name : presenter_.Names()) cbName_->addItem(Q(name));
  // Adding to an empty combo makes the first item current, so the presenter's index is set after
  // the loop; -1 selects nothing.
  cbName_->setCurrentIndex(presenter_.Current());
  if (presenter_.Current() < 0) cbName_->setEditText(QString());
  for (const AddressFieldInfo& info : kAddressFields) {
    const std::string& text = presenter_.FieldText(info.field);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(fields_.at(info.field))) {
      memo->setPlainText(MemoText(text));
    } else {
      static_cast<QLineEdit*>(fields_.at(info.field))->setText(Q(text));
    }
  }
  if (cbDefault_) cbDefault_->setChecked(presenter_.DefaultChecked());
  showing_ = false;
}

// What is typed into the focused field counts as left when the dialog is
// closed with the keyboard or a new entry is made.
void TAddressListForm::CommitFields() {
  presenter_.LeaveName(S(cbName_->currentText()));
  for (const auto& [field, control] : fields_) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      presenter_.LeaveField(field, StoredMemoText(memo->toPlainText()));
    } else {
      presenter_.LeaveField(field, S(static_cast<QLineEdit*>(control)->text()));
    }
  }
}

void TAddressListForm::done(int result) {
  // OK, Cancel, Escape and the window's close button all end here. Only OK commits the fields and
  // asks the presenter to close; a false from Close leaves the dialog open, because QDialog::done
  // is not reached.
  if (result == QDialog::Accepted) {
    CommitFields();
    if (!presenter_.Close(true)) return;  // the store said why; the dialog stays
  }
  QDialog::done(result);
}

void TAddressListForm::ImportVCards() {
  CommitFields();
  const QString path = ChooseVCardFile ? ChooseVCardFile(this)
                                       : QFileDialog::getOpenFileName(this, QStringLiteral("vCard-Datei"), FileDialogFolder(),
                                                                      QStringLiteral("vCard (*.vcf *.vcard)"));
  if (path.isEmpty()) return;
  RememberFileDialogFolder(path);
  VCardImportPresenter import(sink_);
  if (!import.LoadFile(S(path))) return;
  // Declared outside the block because the dialog is destroyed before ImportContacts runs; a
  // cancelled dialog passes on an empty list.
  std::vector<VCardContact> chosen;
  {
    TVCardImportForm dialog(import, texts_, this);
    if (dialog.exec() == QDialog::Accepted) chosen = import.Chosen(dialog.SelectedRows());
  }
  presenter_.ImportContacts(chosen);
}

}  // namespace planner::ui
