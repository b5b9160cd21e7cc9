/*
 * Supplies the dead-area dialog's captions, keeps typed sizes within their limits and passes OK
 * and Delete on to the assigned handlers.
 */
#include "planner/core/planning/InsertToteBereiche.h"

#include <algorithm>

#include "languages/LangList.h"

namespace planner::planning {

TInsertToteBereicheTexte InsertToteBereicheTexte(const languages::TLangList& t) {
  // Fills the struct by position, so the order of the ids must follow the order of its members.
  return {t.GetText(102011), t.GetText(107007), t.GetText(107006),  t.GetText(108001),
          t.GetText(108000), t.GetText(118027), t.GetText(118028),  t.GetText(118029),
          t.GetText(112157), t.GetText(1100006), t.GetText(108005), t.GetText(1100007)};
}

void TInsertToteBereichePresenter::Ok() {
  // The handlers may release the dialog and with it this presenter's owner.
  const auto insert = OnInsert;
  // Copied before the first call too, because insert may already destroy the members.
  const auto apply = OnApply;
  if (insert) insert(this);
  if (apply) apply(this);
}

bool TInsertToteBereichePresenter::Loeschen() {
  const auto loeschen = OnDelete;
  if (!loeschen) return true;
  loeschen(this);
  return false;
}

// std::clamp needs a lower limit no greater than the upper; if MaxBreite is below MinBreite, the
// minimum is used.
void TInsertToteBereichePresenter::SetzeBreite(double m) { Breite = std::clamp(m, MinBreite, std::max(MinBreite, MaxBreite)); }
void TInsertToteBereichePresenter::SetzeLaenge(double m) { Laenge = std::clamp(m, MinLaenge, std::max(MinLaenge, MaxLaenge)); }

}  // namespace planner::planning
