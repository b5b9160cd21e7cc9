#pragma once
// The module choice dialog (TModulAuswahlForm) over ModulAuswahlPresenter:
// manufacturer and type, the size of the module field (free size, columns and
// rows, or the whole roof with an edge distance), the laying options, and the
// "..." button that opens the module table. The caller sets up the size
// editors before showing it and reads Modul() and the controls afterwards.

#include <QDialog>
#include <functional>
#include <memory>

#include "planner/core/project/ModulAuswahlPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace planner::ui {

class NumericEdit;

class TModulAuswahlForm : public QDialog {
 public:
  TModulAuswahlForm(QWidget* owner, bool local, uint8_t productLine, TUniversalObject* current,
                    platform::Registry registry, ModulKatalogEnv env = {});
  ~TModulAuswahlForm() override;

  ModulAuswahlPresenter& Presenter() { return *presenter_; }
  TUniversalObject* Modul() const { return presenter_->Modul(); }
  ModulSizeChoice SizeChoice() const;

  NumericEdit* editLaenge = nullptr;
  NumericEdit* editBreite = nullptr;
  NumericEdit* editRand = nullptr;
  NumericEdit* editSpaltenanzahl = nullptr;
  NumericEdit* editZeilenanzahl = nullptr;
  QComboBox* cbHersteller = nullptr;
  QComboBox* cbTyp = nullptr;
  QCheckBox* chkKlemmungKurzeSeite = nullptr;
  QCheckBox* chkMindestAbstandBeachten = nullptr;
  QCheckBox* chkKragarmeVerlaengern = nullptr;
  QCheckBox* chkTeleskopstueckeVerwenden = nullptr;
  QGroupBox* grpSchienen = nullptr;
  QRadioButton* rbCustom = nullptr;
  QRadioButton* rbColsRows = nullptr;
  QRadioButton* rbFullSize = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnModuleTable = nullptr;

  // How the module table runs (modally, with the dialog's local flag).
  std::function<ModulTableOutcome(bool local)> RunModuleTable;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void ShowLists();
  ModulTableOutcome RunTableDialog(bool local);

  ModulKatalogEnv env_;
  std::unique_ptr<ModulAuswahlPresenter> presenter_;
  bool filling_ = false;
};

}  // namespace planner::ui
