#pragma once
// The print options dialog (TPrintOptionsForm): standard or long printout,
// "als zukünftigen Standard speichern" and the paper size of the construction
// drawing. It only shows a PrintOptionsChoice and hands back the edited one;
// the preview applies it (PrintOptionsPresenter.h).

#include <QDialog>

#include "planner/core/report/PrintOptionsPresenter.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace planner::ui {

using report::PrintOptionsChoice;
using report::PrintOptionsTexts;
using report::PrintOptionsCaptions;

class TPrintOptionsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintOptionsForm(const PrintOptionsChoice& start, QWidget* parent = nullptr);

  // The choice as the controls show it now.
  PrintOptionsChoice Choice() const;

  QRadioButton* rbAusdruckStandard() const { return standard_; }
  QRadioButton* rbAusdruckLang() const { return long_; }
  QCheckBox* chkAlsStandard() const { return asDefault_; }
  QComboBox* cbbPapiergroesse() const { return paper_; }
  QPushButton* btnOK() const { return ok_; }
  QPushButton* btnCancel() const { return cancel_; }

 private:
  QRadioButton* standard_ = nullptr;
  QRadioButton* long_ = nullptr;
  QCheckBox* asDefault_ = nullptr;
  QComboBox* paper_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace planner::ui
