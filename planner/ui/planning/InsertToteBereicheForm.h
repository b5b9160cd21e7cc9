#pragma once
// The dead-area dialog (TInsertToteBereicheForm) over its presenter: kind
// radio buttons, width and length in metres, OK, Delete and Cancel. It shows
// the presenter's values and limits, writes the controls back before OK or
// Delete, and leaves what they do to the presenter's handlers.

#include <QDialog>

#include "planner/core/planning/InsertToteBereiche.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace planner::ui {

class NumericEdit;

class TInsertToteBereicheForm : public QDialog {
 public:
  TInsertToteBereicheForm(planning::TInsertToteBereichePresenter& presenter,
                          const planning::TInsertToteBereicheTexte& texte, QWidget* parent = nullptr);

  // The presenter's kind, sizes and limits into the controls.
  void ShowValues();
  // The controls into the presenter.
  void TakeValues();

  QLabel* labelTyp = nullptr;
  QLabel* labelMasse = nullptr;
  QLabel* labelBreite = nullptr;
  QLabel* labelHoehe = nullptr;
  QRadioButton* rbDachfenster = nullptr;
  QRadioButton* rbSchornstein = nullptr;
  QRadioButton* rbGaube = nullptr;
  QRadioButton* rbCustom = nullptr;
  NumericEdit* editBreite = nullptr;
  NumericEdit* editLaenge = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ok();
  void Delete();

  planning::TInsertToteBereichePresenter& presenter_;
};

// The factory the roof view calls for each insert or edit: the dialog is
// centred on Owner's window (or placed at the mouse cursor when editing) and
// released through the event loop when the view lets it go.
planning::TToterBereichDialogFabrik ToterBereichDialogFabrik(QWidget* owner);

}  // namespace planner::ui
