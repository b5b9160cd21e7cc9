#pragma once
// TSearchPLZFormAUT: the Austrian town search window over
// PLZAuswahlAUTPresenter. The Austrian load page creates it, hands it the
// town list and shows it modally; after OK the chosen town is ChosenTown().

#include <QDialog>
#include <optional>
#include <string>

#include "planner/core/siteloads/PLZAuswahlAUTPresenter.h"

class QLineEdit;
class QTreeWidget;

namespace planner::ui {

class TSearchPLZFormAUT : public QDialog {
 public:
  TSearchPLZFormAUT(const TextSource& texts, QWidget* owner);

  void SetOrtsliste(const TPLZListAUT* orte);
  const std::string& ChosenTown() const { return gewaehlt_; }

  // Shows the window modally, centred on the window of `owner`: the chosen
  // town after OK (possibly empty), nothing after Cancel.
  static std::optional<std::string> Choose(const TPLZListAUT& orte, const TextSource& texts, QWidget* owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void ShowLines();
  std::optional<int> SelectedLine() const;
  void Take(const std::optional<std::string>& stadt);

  PLZAuswahlAUTPresenter presenter_;
  QLineEdit* editSearch_ = nullptr;
  QTreeWidget* list_ = nullptr;
  std::string gewaehlt_;
};

}  // namespace planner::ui
