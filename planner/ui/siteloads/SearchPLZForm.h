#pragma once
// TSearchPLZForm: the postcode search window over PLZAuswahlPresenter. The
// load page creates it with itself as owner, hands it the postcode table and
// shows it modally; after OK the chosen postcode is SelectedPLZ().

#include <QDialog>
#include <optional>

#include "planner/core/siteloads/PLZAuswahlPresenter.h"

class QLineEdit;
class QTimer;
class QTreeWidget;
class QPushButton;

namespace planner::ui {

class TSearchPLZForm : public QDialog {
 public:
  TSearchPLZForm(TextSource texts, QWidget* owner);

  void SetPLZList(const TPLZList* list);
  std::string SelectedPLZ() const { return presenter_.SelectedPLZ(); }
  PLZAuswahlPresenter& Presenter() { return presenter_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void ShowLines();
  std::optional<int> SelectedLine() const;
  void Choose(const std::optional<std::string>& plz);

  PLZAuswahlPresenter presenter_;
  TextSource texts_;
  QLineEdit* editSearch_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace planner::ui
