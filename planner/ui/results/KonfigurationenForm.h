#pragma once
// The configurations page: the tree of configurations with the rail and
// holder filters and the valid-only box on the left, the zone details of the
// chosen configuration on the right, the legend of the marks below. The form
// only forwards to the presenter and shows what it answers.

#include <QWidget>
#include <memory>

#include "planner/core/results/KonfigurationenPresenter.h"

class QCheckBox;
class QLabel;
class QTreeView;

namespace planner::ui {

class CheckedFilter;
class KonfigTreeModel;

class TKonfigurationenForm : public QWidget {
  Q_OBJECT
 public:
  TKonfigurationenForm(MessageSink& messages, TextSource texts, QWidget* parent = nullptr);
  ~TKonfigurationenForm() override;

  KonfigurationenPresenter& Presenter() { return presenter_; }
  void Initialize(const KonfigPageSetup& setup);
  void RefreshKonfigurationen();
  void UpdateCaptions();

  QTreeView* KonfigTree() const { return konfigurationen_; }
  QTreeView* DachTree() const { return dach_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void ShowDach();
  void ShowFilters();
  void CurrentChanged(const QModelIndex& current);

  KonfigurationenPresenter presenter_;
  TextSource texts_;
  QTreeView* konfigurationen_;
  QTreeView* dach_;
  KonfigTreeModel* konfigModel_;
  KonfigTreeModel* dachModel_;
  QWidget* panelRailFilter_;
  QLabel* labelSchienenfilter_;
  QLabel* labelHalterfilter_;
  CheckedFilter* cbRails_;
  CheckedFilter* cbHalter_;
  QCheckBox* cbValidOnly_;
  QLabel* labelOK_;
  QLabel* labelAchtung_;
  QLabel* labelNotOK_;
  bool moving_ = false;
};

}  // namespace planner::ui
