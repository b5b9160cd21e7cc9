#pragma once
// TSearchPLZForm: the postcode search window over PLZAuswahlPresenter. The
// load page creates it with itself as owner, hands it the postcode table and
// shows it modally; after OK the chosen postcode is SelectedPLZ().

#include <optional>

#include "planner/core/siteloads/PLZAuswahlPresenter.h"
#include "planner/ui/siteloads/SearchListDialog.h"

class QTimer;

namespace planner::ui {

class TSearchPLZForm : public TSearchListDialog {
 public:
  TSearchPLZForm(TextSource texts, QWidget* owner);

  void SetPLZList(const TPLZList* list);
  std::string SelectedPLZ() const { return presenter_.SelectedPLZ(); }
  PLZAuswahlPresenter& Presenter() { return presenter_; }

 protected:
  std::optional<std::string> EnterInSearch() override { return presenter_.EnterImSuchfeld(); }
  std::optional<int> LineBelowSearch() const override { return presenter_.PfeilRunter(); }
  std::optional<std::string> EnterInList(std::optional<int> line) override { return presenter_.EnterInListe(line); }
  std::optional<std::string> OkClicked(std::optional<int> line) override { return presenter_.OkGeklickt(line); }

 private:
  void Build();
  void ShowLines();

  PLZAuswahlPresenter presenter_;
  TextSource texts_;
  QTimer* timer_ = nullptr;
};

}  // namespace planner::ui
