/*
 * Ties two Qt dialogs to the dialog interfaces of the planning core, so that the core can ask for
 * parameters without knowing Qt widgets. The forms edit a presenter they only refer to, and the
 * dialog classes keep the parent window and text source from which a form is built for each call.
 */
#pragma once
// The Quarn and Vorn parameter forms over their presenters: combos and check
// boxes show the presenter's lists and states, OK writes them back. The
// Dialog classes run a form modally for the planning page's steps.

#include <QDialog>

#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/VornParameter.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace planner::ui {

class TQuarnParameterForm : public QDialog {
 public:
  TQuarnParameterForm(planning::QuarnParameterPresenter& presenter, const TextSource& texte, QWidget* parent = nullptr);
  // Public because QuarnParameterDialogQt also calls it after a form closed without OK.
  void TakeValues();

  // Set in the constructor, with no value before that; Qt's parent chain deletes the widgets, not
  // this class.
  QComboBox *cbObereAdapter, *cbMittlereAdapter, *cbUntereAdapter, *cbObereAbdeckung, *cbUntereAbdeckung,
      *cbLinkeAbdeckung, *cbRechteAbdeckung, *cbObereAbdichtung, *cbSeitlicheAbdichtung, *cbWellblechfueller;
  QCheckBox *cbWellblecheAntiKondens, *cbTritthilfe, *cbEckbleche, *cbKompriband, *cbBraskoHammer;
  QPushButton* btnOK;

 private:
  planning::QuarnParameterPresenter& presenter_;
};

class TVornParameterForm : public QDialog {
 public:
  TVornParameterForm(planning::VornParameterPresenter& presenter, const TextSource& texte, QWidget* parent = nullptr);
  void TakeValues();

  QComboBox *cbbAbdeckblechOben, *cbbAbdeckblechSeite, *cbbAbdeckblechMitte, *cbbDichtungsband, *cbbSogSicherung;
  QCheckBox *chkSchwarzEloxiert, *chkBaumSchaumfueller, *chkDreiecksSchaumfueller, *chkKompriband;
  QPushButton* btnOk;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Borrowed, and used by signal handlers while the form is open, so the presenter must outlive
  // it.
  planning::VornParameterPresenter& presenter_;
};

class QuarnParameterDialogQt : public planning::QuarnParameterDialog {
 public:
  QuarnParameterDialogQt(QWidget* owner, TextSource texte) : owner_(owner), texte_(std::move(texte)) {}
  void Zeigen(planning::QuarnParameterPresenter& presenter) override;

 private:
  // Not owned; it becomes the parent of each form and must still exist when Zeigen runs.
  QWidget* owner_;
  TextSource texte_;
};

class VornParameterDialogQt : public planning::VornParameterDialog {
 public:
  VornParameterDialogQt(QWidget* owner, TextSource texte) : owner_(owner), texte_(std::move(texte)) {}
  bool Zeigen(planning::VornParameterPresenter& presenter) override;

 private:
  QWidget* owner_;
  TextSource texte_;
};

}  // namespace planner::ui
