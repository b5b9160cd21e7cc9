/*
 * Builds two parameter dialogs from presenter state and copies the edited state back. The
 * constructors fill combos and check boxes from the presenter, and TakeValues is the way back,
 * normally run by the OK button just before the dialog is accepted. The Zeigen functions run a
 * form modally on the stack. They differ in what dismissal means: the Quarn form is stored anyway,
 * while the Vorn form reports false to its caller.
 */
#include "planner/ui/planning/ParameterForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace planner::ui {

namespace {

using planning::ParameterAuswahl;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Adding the first item to an empty combo selects it, so the index is set after filling. An index
// of -1 leaves nothing selected, and TakeValues would read the same -1 back.
QComboBox* Combo(const ParameterAuswahl& auswahl, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  for (const std::string& text : auswahl.texte) combo->addItem(Q(text));
  combo->setCurrentIndex(auswahl.index);
  combo->setEnabled(auswahl.enabled);
  return combo;
}

QCheckBox* Box(const std::string& text, bool an, QWidget* parent) {
  auto* box = new QCheckBox(Q(text), parent);
  box->setChecked(an);
  return box;
}

// Besides returning the box, this points the caller's form at the new box's layout. The addRow
// calls that follow therefore land in this group until the next Gruppe call moves the pointer on.
QGroupBox* Gruppe(const std::string& titel, QWidget* parent, QFormLayout*& form) {
  auto* gruppe = new QGroupBox(Q(titel), parent);
  form = new QFormLayout(gruppe);
  return gruppe;
}

}  // namespace

TQuarnParameterForm::TQuarnParameterForm(planning::QuarnParameterPresenter& p, const TextSource& t, QWidget* parent)
    : QDialog(parent), presenter_(p) {
  // An empty text source gives empty captions instead of a call on an empty function. The lambda
  // refers to the caller's t, so it must not be kept beyond the constructor.
  const auto text = [&t](int32_t id) { return t ? t(id) : std::string(); };
  setWindowTitle(Q(text(112297)));
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = nullptr;

  layout->addWidget(Gruppe(text(1000089), this, form));
  // The assignment inside the call keeps the pointer for TakeValues while the layout receives the
  // widget. Adding the row also moves the combo from the dialog to the group box as its parent.
  form->addRow(Q(text(112304)), cbObereAbdeckung = Combo(p.obereAbdeckung, this));
  form->addRow(Q(text(1000095)), cbObereAbdichtung = Combo(p.obereAbdichtung, this));

  layout->addWidget(Gruppe(text(1000087), this, form));
  form->addRow(Q(text(112299)), cbObereAdapter = Combo(p.obereAdapter, this));
  form->addRow(Q(text(112300)), cbMittlereAdapter = Combo(p.mittlereAdapter, this));
  form->addRow(Q(text(112301)), cbUntereAdapter = Combo(p.untereAdapter, this));
  form->addRow(Q(text(1000107)), cbWellblecheAntiKondens = Box(text(1000097), p.wellblecheAntiKondens, this));

  layout->addWidget(Gruppe(text(1000090), this, form));
  form->addRow(Q(text(1000098)), cbLinkeAbdeckung = Combo(p.linkeAbdeckung, this));
  form->addRow(Q(text(1000099)), cbRechteAbdeckung = Combo(p.rechteAbdeckung, this));
  form->addRow(Q(text(1000101)), cbSeitlicheAbdichtung = Combo(p.seitlicheAbdichtung, this));

  layout->addWidget(Gruppe(text(1000088), this, form));
  form->addRow(Q(text(112303)), cbUntereAbdeckung = Combo(p.untereAbdeckung, this));
  form->addRow(Q(text(1000103)), cbWellblechfueller = Combo(p.wellblechfueller, this));

  layout->addWidget(Gruppe(text(1000091), this, form));
  // These boxes carry their own caption, so the row has no label and spans both columns.
  form->addRow(cbTritthilfe = Box(text(1000092), p.tritthilfe, this));
  form->addRow(cbEckbleche = Box(text(1000093), p.eckbleche, this));
  form->addRow(cbKompriband = Box(text(1000094), p.kompriband, this));
  form->addRow(cbBraskoHammer = Box(text(1000104), p.braskoHammer, this));

  btnOK = new QPushButton(Q(text(1100006)), this);
  btnOK->setDefault(true);
  layout->addWidget(btnOK, 0, Qt::AlignRight);
  // The values are stored before accept, because Zeigen does not call TakeValues for an accepted
  // form.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    TakeValues();
    accept();
  });
}

// Indices are stored, not texts, so they are valid only against the lists the combos were filled
// from. Disabled combos are read too and hand back the index they show.
void TQuarnParameterForm::TakeValues() {
  planning::QuarnParameterPresenter& p = presenter_;
  p.obereAdapter.index = cbObereAdapter->currentIndex();
  p.mittlereAdapter.index = cbMittlereAdapter->currentIndex();
  p.untereAdapter.index = cbUntereAdapter->currentIndex();
  p.obereAbdeckung.index = cbObereAbdeckung->currentIndex();
  p.untereAbdeckung.index = cbUntereAbdeckung->currentIndex();
  p.linkeAbdeckung.index = cbLinkeAbdeckung->currentIndex();
  p.rechteAbdeckung.index = cbRechteAbdeckung->currentIndex();
  p.obereAbdichtung.index = cbObereAbdichtung->currentIndex();
  p.seitlicheAbdichtung.index = cbSeitlicheAbdichtung->currentIndex();
  p.wellblechfueller.index = cbWellblechfueller->currentIndex();
  p.wellblecheAntiKondens = cbWellblecheAntiKondens->isChecked();
  p.tritthilfe = cbTritthilfe->isChecked();
  p.eckbleche = cbEckbleche->isChecked();
  p.kompriband = cbKompriband->isChecked();
  p.braskoHammer = cbBraskoHammer->isChecked();
}

TVornParameterForm::TVornParameterForm(planning::VornParameterPresenter& p, const TextSource& t, QWidget* parent)
    : QDialog(parent), presenter_(p) {
  const auto text = [&t](int32_t id) { return t ? t(id) : std::string(); };
  setWindowTitle(Q(text(1000115)));
  auto* layout = new QVBoxLayout(this);
  QFormLayout* form = nullptr;

  layout->addWidget(Gruppe(text(112302), this, form));
  form->addRow(Q(text(1000096)), cbbAbdeckblechOben = Combo(p.abdeckblechOben, this));
  form->addRow(Q(text(1000100)), cbbAbdeckblechSeite = Combo(p.abdeckblechSeite, this));
  form->addRow(Q(text(1000102)), cbbAbdeckblechMitte = Combo(p.abdeckblechMitte, this));

  layout->addWidget(Gruppe(text(1000116), this, form));
  form->addRow(Q(text(1000117)), cbbDichtungsband = Combo(p.dichtungsband, this));

  layout->addWidget(Gruppe(text(1000118), this, form));
  form->addRow(Q(text(1000119)), cbbSogSicherung = Combo(p.sogSicherung, this));
  form->addRow(chkSchwarzEloxiert = Box(text(1000125), p.schwarzEloxiert, this));
  // Only whether the box can be changed depends on the presenter's flag; its check mark stays as
  // set above.
  chkSchwarzEloxiert->setEnabled(p.schwarzEloxiertEnabled);

  layout->addWidget(Gruppe(text(1000091), this, form));
  form->addRow(chkBaumSchaumfueller = Box(text(1000120), p.baumSchaumfueller, this));
  form->addRow(chkDreiecksSchaumfueller = Box(text(1000121), p.dreiecksSchaumfueller, this));
  form->addRow(chkKompriband = Box(text(1000094), p.kompriband, this));

  btnOk = new QPushButton(Q(text(1100006)), this);
  layout->addWidget(btnOk, 0, Qt::AlignRight);
  connect(btnOk, &QPushButton::clicked, this, [this] {
    TakeValues();
    accept();
  });
  // Connected after the combo has its initial index, so building the form does not trigger it. A
  // later change reaches the presenter at once, which then says whether the check box is usable.
  // That choice is therefore passed on even if the form is dismissed without OK.
  connect(cbbSogSicherung, &QComboBox::currentIndexChanged, this, [this](int index) {
    presenter_.SogSicherungGewaehlt(index);
    chkSchwarzEloxiert->setEnabled(presenter_.schwarzEloxiertEnabled);
  });
  // Watching the combos lets the form see their key presses before they handle them.
  for (QComboBox* combo : {cbbAbdeckblechOben, cbbAbdeckblechSeite, cbbAbdeckblechMitte, cbbDichtungsband,
                           cbbSogSicherung}) {
    combo->installEventFilter(this);
  }
  cbbAbdeckblechOben->setFocus();
}

bool TVornParameterForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter in any combo confirms the form.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Clicking the button takes the same path as the mouse: TakeValues, then accept. Returning
      // true ends the handling of the key here, so neither the combo nor the dialog acts on it
      // again.
      btnOk->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TVornParameterForm::TakeValues() {
  planning::VornParameterPresenter& p = presenter_;
  p.abdeckblechOben.index = cbbAbdeckblechOben->currentIndex();
  p.abdeckblechSeite.index = cbbAbdeckblechSeite->currentIndex();
  p.abdeckblechMitte.index = cbbAbdeckblechMitte->currentIndex();
  p.dichtungsband.index = cbbDichtungsband->currentIndex();
  // This choice goes through the presenter's method instead of a plain index write. The check box
  // is stored after it, so the state shown in the form is the last one written.
  p.SogSicherungGewaehlt(cbbSogSicherung->currentIndex());
  p.schwarzEloxiert = chkSchwarzEloxiert->isChecked();
  p.baumSchaumfueller = chkBaumSchaumfueller->isChecked();
  p.dreiecksSchaumfueller = chkDreiecksSchaumfueller->isChecked();
  p.kompriband = chkKompriband->isChecked();
}

// After OK the values are already stored, so only the other outcomes need TakeValues here. The
// form lives on the stack and closing merely hides it, so its widgets can still be read after
// exec.
void QuarnParameterDialogQt::Zeigen(planning::QuarnParameterPresenter& presenter) {
  TQuarnParameterForm form(presenter, texte_, owner_);
  // Closing the window counts like OK: the step stores what the form shows.
  if (form.exec() != QDialog::Accepted) form.TakeValues();
}

// On false TakeValues has not run, but a changed cbbSogSicherung has already reached the presenter
// through its signal.
bool VornParameterDialogQt::Zeigen(planning::VornParameterPresenter& presenter) {
  TVornParameterForm form(presenter, texte_, owner_);
  return form.exec() == QDialog::Accepted;
}

}  // namespace planner::ui
