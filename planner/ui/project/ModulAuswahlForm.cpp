/*
 * Runs a dialog that offers the presenter's Hersteller and Typ lists next to a choice of size and
 * some options. The constructor makes the presenter, then the widgets, and only after FormCreate
 * fills the lists and sets the captions. A choice in a list or in the module table goes to the
 * presenter first, and ShowLists then reads the lists back. The five size editors share one event
 * filter, which keeps the radio buttons in step with the editor in use. Closing the dialog ends in
 * done, which tells the presenter whether it was accepted.
 */
#include "planner/ui/project/ModulAuswahlForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/project/ModulTableForm.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::ui {

namespace {

// Makes a numeric editor that starts at 0 and has 0 as its minimum. Laenge, Breite and Rand use
// two decimals, the column and row counts none.
NumericEdit* SizeEdit(QWidget* parent, const char* name, int decimals) {
  NumericEditSettings settings;
  settings.hasMinimum = true;
  settings.minimum = 0;
  settings.decimals = decimals;
  auto* edit = new NumericEdit(parent, settings);
  edit->setObjectName(name);
  edit->SetValue(0);
  return edit;
}

}  // namespace

TModulAuswahlForm::TModulAuswahlForm(QWidget* owner, bool local, uint8_t productLine, TUniversalObject* current,
                                     platform::Registry registry, ModulKatalogEnv env)
    : QDialog(owner), env_(std::move(env)) {
  setObjectName("TModulAuswahlForm");
  presenter_ = std::make_unique<ModulAuswahlPresenter>(local, productLine, current, std::move(registry), env_);
  // The button's handler reads this member at each click, so another function put here later is
  // the one that runs.
  RunModuleTable = [this](bool isLocal) { return RunTableDialog(isLocal); };
  Build();
  // The create handler: catalogue, lists, captions.
  presenter_->FormCreate();
  ShowLists();
  const TextSource texts = [this](int32_t id) { return env_.Text(id); };
  ApplyCaptions(this, presenter_->Captions(), texts);
  // The settings are read, changed and written back whole, so that the minimum and decimals from
  // SizeEdit stay as they are.
  NumericEditSettings columns = editSpaltenanzahl->Settings();
  columns.suffix = presenter_->SpaltenSuffix();
  editSpaltenanzahl->SetSettings(columns);
  NumericEditSettings rows = editZeilenanzahl->Settings();
  rows.suffix = presenter_->ZeilenSuffix();
  editZeilenanzahl->SetSettings(rows);
  editSpaltenanzahl->SetValue(0);
  editZeilenanzahl->SetValue(0);
  // Build checks the first box by default; both are cleared before the group is hidden, so that no
  // invisible option stays on.
  if (!presenter_->SchienenVisible()) {
    chkKragarmeVerlaengern->setChecked(false);
    chkTeleskopstueckeVerwenden->setChecked(false);
    grpSchienen->hide();
  }
  // Comes last, since captions, suffixes and a hidden group change the room the layout needs.
  adjustSize();
}

TModulAuswahlForm::~TModulAuswahlForm() = default;

void TModulAuswahlForm::Build() {
  auto* layout = new QVBoxLayout(this);

  auto* gbTyp = new QGroupBox(this);
  gbTyp->setObjectName("gbTyp");
  auto* typLayout = new QGridLayout(gbTyp);
  auto* labelHersteller = new QLabel(gbTyp);
  labelHersteller->setObjectName("labelHersteller");
  cbHersteller = new QComboBox(gbTyp);
  cbHersteller->setObjectName("cbHersteller");
  cbHersteller->setMinimumWidth(220);
  auto* labelTyp = new QLabel(gbTyp);
  labelTyp->setObjectName("labelTyp");
  cbTyp = new QComboBox(gbTyp);
  cbTyp->setObjectName("cbTyp");
  btnModuleTable = new QPushButton("...", gbTyp);
  btnModuleTable->setObjectName("btnModuleTable");
  btnModuleTable->setFixedWidth(32);
  // A push button in a dialog is auto-default and would take over from OK as the default button
  // while it has the focus.
  btnModuleTable->setAutoDefault(false);
  chkKlemmungKurzeSeite = new QCheckBox(gbTyp);
  chkKlemmungKurzeSeite->setObjectName("chkKlemmungKurzeSeite");
  typLayout->addWidget(labelHersteller, 0, 0);
  typLayout->addWidget(cbHersteller, 0, 1);
  typLayout->addWidget(btnModuleTable, 0, 2);
  typLayout->addWidget(labelTyp, 1, 0);
  typLayout->addWidget(cbTyp, 1, 1, 1, 2);
  typLayout->addWidget(chkKlemmungKurzeSeite, 2, 0, 1, 3);
  layout->addWidget(gbTyp);

  auto* gbSize = new QGroupBox(this);
  gbSize->setObjectName("gbSize");
  auto* sizeLayout = new QGridLayout(gbSize);
  // The three radio buttons exclude each other because they share gbSize as parent; under
  // different parents several could be checked at once.
  rbCustom = new QRadioButton(gbSize);
  rbCustom->setObjectName("rbCustom");
  editLaenge = SizeEdit(gbSize, "editLaenge", 2);
  editBreite = SizeEdit(gbSize, "editBreite", 2);
  rbColsRows = new QRadioButton(gbSize);
  rbColsRows->setObjectName("rbColsRows");
  editSpaltenanzahl = SizeEdit(gbSize, "editSpaltenanzahl", 0);
  editZeilenanzahl = SizeEdit(gbSize, "editZeilenanzahl", 0);
  rbFullSize = new QRadioButton(gbSize);
  rbFullSize->setObjectName("rbFullSize");
  rbFullSize->setChecked(true);
  editRand = SizeEdit(gbSize, "editRand", 2);
  sizeLayout->addWidget(rbCustom, 0, 0);
  sizeLayout->addWidget(editLaenge, 0, 1);
  sizeLayout->addWidget(new QLabel("x", gbSize), 0, 2);
  sizeLayout->addWidget(editBreite, 0, 3);
  sizeLayout->addWidget(rbColsRows, 1, 0);
  sizeLayout->addWidget(editSpaltenanzahl, 1, 1);
  sizeLayout->addWidget(new QLabel("x", gbSize), 1, 2);
  sizeLayout->addWidget(editZeilenanzahl, 1, 3);
  sizeLayout->addWidget(rbFullSize, 2, 0);
  sizeLayout->addWidget(editRand, 2, 1);
  layout->addWidget(gbSize);
  for (NumericEdit* edit : {editLaenge, editBreite, editRand, editSpaltenanzahl, editZeilenanzahl}) {
    edit->installEventFilter(this);
  }

  chkMindestAbstandBeachten = new QCheckBox(this);
  chkMindestAbstandBeachten->setObjectName("chkMindestAbstandBeachten");
  // Checked before toggled is connected further down, so this starting state does not reach
  // MindestAbstandChanged.
  chkMindestAbstandBeachten->setChecked(true);
  layout->addWidget(chkMindestAbstandBeachten);

  grpSchienen = new QGroupBox(this);
  grpSchienen->setObjectName("grpSchienen");
  auto* railLayout = new QVBoxLayout(grpSchienen);
  chkKragarmeVerlaengern = new QCheckBox(grpSchienen);
  chkKragarmeVerlaengern->setObjectName("chkKragarmeVerlaengern");
  chkKragarmeVerlaengern->setChecked(true);
  chkTeleskopstueckeVerwenden = new QCheckBox(grpSchienen);
  chkTeleskopstueckeVerwenden->setObjectName("chkTeleskopstueckeVerwenden");
  railLayout->addWidget(chkKragarmeVerlaengern);
  railLayout->addWidget(chkTeleskopstueckeVerwenden);
  layout->addWidget(grpSchienen);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // activated comes from the user only, so the refill in ShowLists does not call back into these
  // handlers.
  connect(cbHersteller, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    presenter_->ChooseHersteller(index);
    ShowLists();
  });
  connect(cbTyp, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    presenter_->SelectTyp(index);
    ShowLists();
  });
  connect(btnModuleTable, &QPushButton::clicked, this, [this] {
    presenter_->OpenModuleTable(RunModuleTable);
    ShowLists();
  });
  connect(chkMindestAbstandBeachten, &QCheckBox::toggled, this,
          [this](bool checked) { presenter_->MindestAbstandChanged(checked, isVisible()); });
}

// Rebuilds both combo boxes from the presenter. Each index is set after its items, because the
// first item added to an empty combo becomes current by itself; an empty list leaves its box
// disabled.
void TModulAuswahlForm::ShowLists() {
  filling_ = true;
  cbHersteller->clear();
  for (const std::string& name : presenter_->Hersteller()) cbHersteller->addItem(Q(name));
  cbHersteller->setCurrentIndex(presenter_->HerstellerIndex());
  cbTyp->clear();
  for (const std::string& name : presenter_->Typen()) cbTyp->addItem(Q(name));
  cbTyp->setCurrentIndex(presenter_->TypIndex());
  chkKlemmungKurzeSeite->setEnabled(presenter_->KlemmungKurzeSeiteEnabled());
  cbHersteller->setEnabled(cbHersteller->count() > 0);
  cbTyp->setEnabled(cbTyp->count() > 0);
  filling_ = false;
}

ModulSizeChoice TModulAuswahlForm::SizeChoice() const {
  if (rbCustom->isChecked()) return ModulSizeChoice::Custom;
  if (rbColsRows->isChecked()) return ModulSizeChoice::ColsRows;
  return ModulSizeChoice::FullSize;
}

ModulTableOutcome TModulAuswahlForm::RunTableDialog(bool local) {
  TModulTableForm table(env_, nullptr, this);
  table.Initialize(local);
  ModulTableOutcome outcome;
  outcome.result = table.exec() == QDialog::Accepted ? ModulTableResult::Close : ModulTableResult::Cancel;
  // Read while the table still exists, and on Cancel as well, so the caller learns of the checked
  // module in both cases. With none checked, outcome.checked keeps its default.
  if (TUniversalObject* checked = table.CheckedModul()) {
    outcome.checked = platform::com::TryParseGuid(article::ReadText(checked, TModulListe::IdGUID));
  }
  return outcome;
}

void TModulAuswahlForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // InitialFocus gives an object name; if no widget has it, the focus stays where Qt put it. This
  // runs each time the dialog is shown.
  if (auto* target = findChild<QWidget*>(QLatin1String(presenter_->InitialFocus()))) target->setFocus();
}

bool TModulAuswahlForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<NumericEdit*>(watched);
  if (edit == nullptr) return QDialog::eventFilter(watched, event);
  // Rand is the starting value, so editRand needs no comparison of its own; a further size editor
  // would count as Rand until it is added here.
  ModulSizeEditor editor = ModulSizeEditor::Rand;
  if (edit == editLaenge) editor = ModulSizeEditor::Laenge;
  if (edit == editBreite) editor = ModulSizeEditor::Breite;
  if (edit == editSpaltenanzahl) editor = ModulSizeEditor::Spalten;
  if (edit == editZeilenanzahl) editor = ModulSizeEditor::Zeilen;
  const auto selectRadio = [this, editor] {
    switch (ModulAuswahlPresenter::ChoiceOf(editor)) {
      case ModulSizeChoice::Custom: rbCustom->setChecked(true); break;
      case ModulSizeChoice::ColsRows: rbColsRows->setChecked(true); break;
      case ModulSizeChoice::FullSize: rbFullSize->setChecked(true); break;
    }
  };
  if (event->type() == QEvent::MouseButtonPress) {
    selectRadio();
    // Runs after the press has been handled, since the click places the cursor and would undo a
    // selection made now.
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    selectRadio();
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (auto* target = findChild<QWidget*>(QLatin1String(ModulAuswahlPresenter::EnterTarget(editor)))) {
        target->setFocus();
      }
      // Swallowed even if no target was found: passed on, Enter would reach the dialog and press
      // OK, its default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TModulAuswahlForm::done(int result) {
  // Sits here and not in the button handlers, so that Escape and the window's close button, which
  // QDialog sends through reject, also reach the presenter.
  presenter_->Close(result == QDialog::Accepted);
  QDialog::done(result);
}

}  // namespace planner::ui
