/*
 * Lets the user enter kind, width and length of a dead area on the roof and passes them to a
 * presenter. ShowValues copies the presenter's state into the widgets and TakeValues copies it
 * back, which Ok and Delete do before they call the presenter. The factory at the end wraps each
 * form in a QtToterBereichDialog, through which the roof view shows and hides it. The form holds a
 * reference to the presenter, so the presenter must outlive its use.
 */
#include "planner/ui/planning/InsertToteBereicheForm.h"

#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "planner/core/common/Dictionary.h"
#include "planner/ui/shell/NumericEdit.h"

namespace planner::ui {

using planning::TInsertToteBereichePresenter;

namespace {

QLabel* Ueberschrift(const std::string& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

// Both limits are switched on, so Meter(0, 0) admits nothing but 0. The constructor uses that as a
// placeholder until ShowValues sets the real range.
NumericEditSettings Meter(double minimum, double maximum) {
  NumericEditSettings s;
  s.decimals = TInsertToteBereichePresenter::kNachkommastellen;
  s.suffix = TInsertToteBereichePresenter::kEinheit;
  s.hasMinimum = true;
  s.minimum = minimum;
  s.hasMaximum = true;
  s.maximum = maximum;
  return s;
}

}  // namespace

TInsertToteBereicheForm::TInsertToteBereicheForm(TInsertToteBereichePresenter& presenter,
                                                 const planning::TInsertToteBereicheTexte& t, QWidget* parent)
    : QDialog(parent), presenter_(presenter) {
  setObjectName("TInsertToteBereicheForm");
  setWindowTitle(QString::fromStdString(t.Caption));
  setFixedSize(304, 270);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  labelTyp = Ueberschrift(t.Typ, "labelTyp", this);
  layout->addWidget(labelTyp);
  // The radio buttons share the dialog as parent, which makes them exclude one another without a
  // button group.
  auto radio = [&](const std::string& text, const char* name) {
    auto* rb = new QRadioButton(QString::fromStdString(text), this);
    rb->setObjectName(name);
    layout->addWidget(rb);
    return rb;
  };
  rbDachfenster = radio(t.Dachfenster, "rbDachfenster");
  rbSchornstein = radio(t.Schornstein, "rbSchornstein");
  rbGaube = radio(t.Gaube, "rbGaube");
  rbCustom = radio(t.Custom, "rbCustom");
  rbDachfenster->setChecked(true);

  labelMasse = Ueberschrift(t.Masse, "labelMasse", this);
  layout->addWidget(labelMasse);
  auto* grid = new QGridLayout;
  labelBreite = new QLabel(QString::fromStdString(t.Breite), this);
  labelBreite->setObjectName("labelBreite");
  labelHoehe = new QLabel(QString::fromStdString(t.Hoehe), this);
  labelHoehe->setObjectName("labelHoehe");
  editBreite = new NumericEdit(this, Meter(0, 0));
  editBreite->setObjectName("editBreite");
  editLaenge = new NumericEdit(this, Meter(0, 0));
  editLaenge->setObjectName("editLaenge");
  grid->addWidget(labelBreite, 0, 0);
  grid->addWidget(editBreite, 0, 1);
  grid->addWidget(labelHoehe, 1, 0);
  grid->addWidget(editLaenge, 1, 1);
  layout->addLayout(grid);
  layout->addStretch();

  auto* fuss = new QHBoxLayout;
  fuss->addStretch();
  auto knopf = [&](const std::string& text, const char* name) {
    auto* b = new QPushButton(QString::fromStdString(text), this);
    b->setObjectName(name);
    b->setFixedSize(75, 25);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter
    // leads from field to field instead.
    b->setAutoDefault(false);
    fuss->addWidget(b);
    return b;
  };
  btnOk = knopf(t.Ok, "btnOk");
  btnDelete = knopf(t.Loeschen, "btnDelete");
  btnCancel = knopf(t.Abbrechen, "btnCancel");
  layout->addLayout(fuss);

  connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { Delete(); });
  // Cancel closes without TakeValues, so the presenter keeps its state and the typed values are
  // dropped at the next ShowValues.
  connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
  editBreite->installEventFilter(this);
  editLaenge->installEventFilter(this);
  ShowValues();
}

void TInsertToteBereicheForm::ShowValues() {
  // The limits are set before the values, so that each value meets its own range and not that of
  // the constructor or of an earlier showing.
  editBreite->SetSettings(Meter(presenter_.MinBreite, presenter_.MaxBreite));
  editLaenge->SetSettings(Meter(presenter_.MinLaenge, presenter_.MaxLaenge));
  editBreite->SetValue(presenter_.Breite);
  editLaenge->SetValue(presenter_.Laenge);
  // The order follows the numbers of Art, which start at 1: Art 3 picks knoepfe[2], rbDachfenster.
  // TakeValues holds the same mapping in reverse, and the two must change together.
  QRadioButton* const knoepfe[] = {rbCustom, rbGaube, rbDachfenster, rbSchornstein};
  if (presenter_.Art >= 1 && presenter_.Art <= 4) {
    knoepfe[presenter_.Art - 1]->setChecked(true);
  } else {
    // No kind of the four: none checked.
    for (QRadioButton* rb : knoepfe) {
      // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
      // lifted for the moment.
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
    }
  }
}

// A field without a value leaves the presenter's number as it was, and with no radio button
// checked Art keeps its old value too.
void TInsertToteBereicheForm::TakeValues() {
  if (const auto v = editBreite->Value()) presenter_.SetzeBreite(*v);
  if (const auto v = editLaenge->Value()) presenter_.SetzeLaenge(*v);
  if (rbCustom->isChecked()) presenter_.Art = 1;
  if (rbGaube->isChecked()) presenter_.Art = 2;
  if (rbDachfenster->isChecked()) presenter_.Art = 3;
  if (rbSchornstein->isChecked()) presenter_.Art = 4;
}

// Does not close the form itself, unlike Delete after a successful deletion.
void TInsertToteBereicheForm::Ok() {
  TakeValues();
  presenter_.Ok();
}

void TInsertToteBereicheForm::Delete() {
  TakeValues();
  // The form stays open when the presenter returns false. The call may also release the dialog
  // object; close() still works then, because its destructor defers deleting the form.
  if (presenter_.Loeschen()) close();
}

// Handles the keys and clicks of the two edits. Returning true consumes a key, so neither the edit
// nor the dialog sees it; other events go on to QDialog.
bool TInsertToteBereicheForm::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
    // A click into an edit selects its text (after the edit has placed its cursor).
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == editBreite) {
      editLaenge->setFocus(Qt::TabFocusReason);
      return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == editLaenge) {
      btnOk->setFocus(Qt::TabFocusReason);
      return true;
    }
    // Left returns to the width wherever the cursor stands in the length field.
    if (key == Qt::Key_Left && watched == editLaenge) {
      editBreite->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

// Connects the view's dialog interface to the Qt form. The form is a Qt child of the owner and may
// be deleted with it, so both are held by QPointer and checked before use.
class QtToterBereichDialog : public planning::TToterBereichDialog {
 public:
  QtToterBereichDialog(TInsertToteBereicheForm* form, QWidget* owner) : form_(form), owner_(owner) {}
  ~QtToterBereichDialog() override {
    // The view may let the dialog go from inside one of its own buttons.
    if (form_) {
      form_->hide();
      form_->deleteLater();
    }
  }
  void Zeige(bool amMauszeiger) override {
    if (!form_) return;
    // Reloads the presenter's state at each showing, since the form is reused and may still hold
    // abandoned input.
    form_->ShowValues();
    if (amMauszeiger) {
      form_->move(QCursor::pos());
    } else if (owner_) {
      const QWidget* fenster = owner_->window();
      // Centres the form on the owner's window. For a window of 1000 by 640 at 0, 0 the centre is
      // 499, 319; less half of 304 by 270 the form lands at 347, 184.
      form_->move(fenster->geometry().center() - QPoint(form_->width() / 2, form_->height() / 2));
    }
    form_->show();
    form_->raise();
    form_->activateWindow();
    form_->editBreite->setFocus(Qt::OtherFocusReason);
  }
  void Verberge() override {
    if (form_) form_->hide();
  }

 private:
  QPointer<TInsertToteBereicheForm> form_;
  QPointer<QWidget> owner_;
};

}  // namespace

// The owner is held weakly, as the factory may outlast it; a form made after that simply has no
// parent. Texts are read from LangList() at each call, so a new dialog uses the language loaded at
// that time.
planning::TToterBereichDialogFabrik ToterBereichDialogFabrik(QWidget* owner) {
  return [owner = QPointer<QWidget>(owner)](TInsertToteBereichePresenter& presenter) {
    auto* form = new TInsertToteBereicheForm(presenter, planning::InsertToteBereicheTexte(LangList()), owner);
    // A window of its own above the page, not a child drawn into it.
    form->setWindowFlag(Qt::Dialog);
    return std::make_unique<QtToterBereichDialog>(form, owner);
  };
}

}  // namespace planner::ui
