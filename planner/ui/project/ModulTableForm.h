#pragma once
// The module table (TModulTableForm): a modal dialog with a toolbar and the
// grid VSTModule, a QTableView over a model of ModulTablePresenter's rows,
// a sort proxy that asks the presenter how rows compare, and a delegate whose
// editors follow the presenter's per-column ranges. Only the user's own
// modules take the focus and open editors. The small dialog TfrmModulDetail
// edits a module's clamping distances.
//
// The dialog closes with Accepted for "Close" (saved or unchanged) and with
// Rejected for "Cancel" (unsaved changes discarded).

#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <functional>
#include <memory>

#include "planner/core/project/ModulTablePresenter.h"

class QAction;
class QToolBar;

namespace planner::ui {

class NumericEdit;

class ModulTableModel : public QAbstractTableModel {
 public:
  explicit ModulTableModel(ModulTablePresenter& presenter, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void Reset();
  void RowChanged(int row);

 private:
  ModulTablePresenter& presenter_;
};

class ModulSortProxy : public QSortFilterProxyModel {
 public:
  ModulSortProxy(ModulTablePresenter& presenter, QObject* parent) : QSortFilterProxyModel(parent), presenter_(presenter) {}

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  ModulTablePresenter& presenter_;
};

// The grid: refuses the focus on catalogue rows and opens the editor of a
// user module's cell as soon as it gets the focus.
class ModulGrid : public QTableView {
 public:
  ModulGrid(ModulTablePresenter& presenter, QWidget* parent);
  int SourceRow(const QModelIndex& index) const;
  // Focuses a cell (view coordinates) and opens its editor when it should.
  void FocusCell(int viewRow, int column);
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // After the focus moved to another row (the buttons follow it).
  std::function<void()> OnFocusChanged;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  ModulTablePresenter& presenter_;
  bool reverting_ = false;
};

class TModulTableForm : public QDialog {
 public:
  // `files` chooses export and import files (Qt's file dialogs when null).
  TModulTableForm(ModulKatalogEnv env, ProjectFileDialogs* files = nullptr, QWidget* parent = nullptr);
  ~TModulTableForm() override;

  void Initialize(bool local);
  ModulTablePresenter& Presenter() { return *presenter_; }
  ModulGrid* Grid() const { return grid_; }
  QAction* Action(const char* name) const;
  // The module of the first ticked row (in the order shown), nil when none.
  TUniversalObject* CheckedModul() const { return presenter_->CheckedModul(); }

  // Runs the details dialog on the chosen module (replaceable in tests).
  void EditDetails();

  void reject() override;  // Escape and the close button ask about unsaved changes

 private:
  void Build();
  void Refilled();
  void UpdateActions();
  std::vector<int> DisplayOrder() const;

  std::unique_ptr<ProjectFileDialogs> ownFiles_;
  ModulKatalogEnv env_;
  std::unique_ptr<ModulTablePresenter> presenter_;
  ModulTableModel* model_ = nullptr;
  ModulSortProxy* proxy_ = nullptr;
  ModulGrid* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
};

// The clamping details of one module: A and B, Delta A and Delta B in mm.
class TfrmModulDetail : public QDialog {
 public:
  TfrmModulDetail(const std::string& caption, const ModulTablePresenter::Details& details, const TextSource& texts,
                  QWidget* parent = nullptr);
  ModulTablePresenter::Details Values() const;

 private:
  NumericEdit* edtA_ = nullptr;
  NumericEdit* edtB_ = nullptr;
  NumericEdit* edtDeltaA_ = nullptr;
  NumericEdit* edtDeltaB_ = nullptr;
  ModulTablePresenter::Details details_;
};

}  // namespace planner::ui
