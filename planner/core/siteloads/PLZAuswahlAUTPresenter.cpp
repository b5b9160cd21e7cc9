/*
 * Holds the towns as lines with a visibility flag and answers which town a key or button picks.
 * Searching changes only the flags, so line numbers stay those of the full list. The three ways of
 * choosing all end in StadtDer and differ in what they fall back on.
 */
#include "planner/core/siteloads/PLZAuswahlAUTPresenter.h"

#include "platform/Locale.h"
#include "productstore/DBWlzSlzAUT_.h"

namespace planner {

std::vector<Caption> PLZAuswahlAUTPresenter::Captions() {
  return {
      {"TSearchPLZFormAUT", 112100},
      {"labelSuchkriterium", 112099},
      {"btnOk", 1100006},
      {"btnCancel", 1100007},
  };
}

// Copies the texts, so the list is not needed afterwards. All lines start visible; an earlier
// search text is not applied again.
void PLZAuswahlAUTPresenter::SetOrtsliste(const TPLZListAUT* orte) {
  zeilen_.clear();
  if (!orte) return;
  zeilen_.reserve(static_cast<size_t>(orte->Count()));
  for (int32_t i = 0; i < orte->Count(); ++i) {
    const TUniversalObject* ort = orte->At(i);
    zeilen_.push_back({TPLZListAUT::GetStadt(ort), TPLZListAUT::GetBL(ort), true});
  }
}

void PLZAuswahlAUTPresenter::SuchtextGeaendert(const std::string& text) {
  // Lower case of the locale, so "ÖSTER" finds "Niederösterreich".
  const std::string gesucht = platform::LocaleLowerCase(text);
  // Every line is tested afresh, so shortening the text brings lines back.
  for (Zeile& zeile : zeilen_) {
    zeile.sichtbar = gesucht.empty() ||
                     platform::LocaleLowerCase(zeile.stadt).find(gesucht) != std::string::npos ||
                     platform::LocaleLowerCase(zeile.bundesland).find(gesucht) != std::string::npos;
  }
}

std::optional<int> PLZAuswahlAUTPresenter::ErsteSichtbare() const {
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    if (zeilen_[i].sichtbar) return static_cast<int>(i);
  }
  return std::nullopt;
}

// The number counts hidden lines too. No number, or one outside the list such as -1, gives no
// town.
std::optional<std::string> PLZAuswahlAUTPresenter::StadtDer(std::optional<int> zeile) const {
  if (!zeile || *zeile < 0 || *zeile >= static_cast<int>(zeilen_.size())) return std::nullopt;
  return zeilen_[static_cast<size_t>(*zeile)].stadt;
}

std::string PLZAuswahlAUTPresenter::OkGeklickt(std::optional<int> ausgewaehlt) const {
  if (std::optional<std::string> stadt = StadtDer(ausgewaehlt)) return *stadt;
  return StadtDer(ErsteSichtbare()).value_or(std::string());
}

std::optional<std::string> PLZAuswahlAUTPresenter::EnterImSuchfeld() const { return StadtDer(ErsteSichtbare()); }

std::optional<std::string> PLZAuswahlAUTPresenter::EnterInListe(std::optional<int> ausgewaehlt) const {
  return StadtDer(ausgewaehlt);
}

}  // namespace planner
