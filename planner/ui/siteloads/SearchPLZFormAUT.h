#pragma once
// TSearchPLZFormAUT: the Austrian town search window over
// PLZAuswahlAUTPresenter. The Austrian load page creates it, hands it the
// town list and shows it modally; after OK the chosen town is ChosenTown().

#include <optional>
#include <string>

#include "planner/core/siteloads/PLZAuswahlAUTPresenter.h"
#include "planner/ui/siteloads/SearchListDialog.h"

namespace planner::ui {

class TSearchPLZFormAUT : public TSearchListDialog {
 public:
  TSearchPLZFormAUT(const TextSource& texts, QWidget* owner);

  void SetOrtsliste(const TPLZListAUT* orte);
  const std::string& ChosenTown() const { return gewaehlt_; }

  // Shows the window modally, centred on the window of `owner`: the chosen
  // town after OK (possibly empty), nothing after Cancel.
  static std::optional<std::string> Choose(const TPLZListAUT& orte, const TextSource& texts, QWidget* owner);

 protected:
  std::optional<std::string> EnterInSearch() override { return presenter_.EnterImSuchfeld(); }
  std::optional<int> LineBelowSearch() const override { return presenter_.PfeilRunter(); }
  std::optional<std::string> EnterInList(std::optional<int> line) override { return presenter_.EnterInListe(line); }
  std::optional<std::string> OkClicked(std::optional<int> line) override { return presenter_.OkGeklickt(line); }
  void Chosen(const std::string& stadt) override { gewaehlt_ = stadt; }

 private:
  void Build();
  void ShowLines();

  PLZAuswahlAUTPresenter presenter_;
  std::string gewaehlt_;
};

}  // namespace planner::ui
