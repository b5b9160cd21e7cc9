/*
 * Keeps the postcode lines in memory, sorts and filters them, and turns a line index into the
 * postcode handed back. SetPLZList either shows a waiting line and starts the timer, or builds,
 * sorts and filters the lines; TimerTick calls it again once the table has loaded. Filtering only
 * sets a flag on a line and removes none, so the indices used here count hidden lines too. Until
 * ready_ is set, search text and sort clicks are merely remembered and no choice succeeds.
 */
#include "planner/core/siteloads/PLZAuswahlPresenter.h"

#include <algorithm>
#include <cctype>

#include "productstore/DBWlzSlz_.h"

namespace planner {

namespace {

// Works byte by byte; the unsigned char parameter matters because tolower is undefined for
// negative values, which bytes above 127 can be as plain char.
std::string Klein(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

const char* PLZAuswahlPresenter::HinweisText() {
  return "Bitte überprüfen Sie im Anschluss die automatisch ermittelten Daten für Schnee- und Windlast!\n\n"
         "Für die Anwendung der Norm bei der Ermittlung der Lasten für die Windsogsicherung von kleinformatigen, "
         "überlappend verlegten Bauteilen (z. B. Dachziegel oder Dachsteine) können abweichende Regelungen "
         "maßgebend sein.\n\n"
         "Die verwendete Windnorm enthält Regeln und Verfahren für die Berechnung von Windlasten auf Bauwerke bis "
         "zu einer Höhe von 300 m sowie auf deren einzelne Bauteile und Anbauten.\n\n"
         "Die verwendete Schneenorm gilt in der Regel nicht für Orte, die höher als 1 500 m über NN liegen. Für "
         "diese müssen in jedem Einzelfall von der zuständigen Behörde entsprechende Rechenwerte festgelegt "
         "werden.\n\n"
         "Die Schneelasten gelten ausschließlich für natürliche Schneelastverteilungen. Falls mit künstlichen "
         "Anhäufungen (z. B. durch Abräumen oder Umverteilen) zu rechnen ist, sind diese gesondert zu "
         "berücksichtigen.\n\n"
         "Lastmindernde Effekte infolge Wärmedurchgang durch die Dachhaut werden in der Schneenorm nicht "
         "berücksichtigt.";
}

std::vector<Caption> PLZAuswahlPresenter::Captions() {
  return {
      {"TSearchPLZForm", 112100},
      {"jvgrphdrHinweis", 112288},
      {"lblHinweis", 0, HinweisText()},
      {"labelSuchkriterium", 112099},
      {"btnOk", 1100006},
      {"btnCancel", 1100007},
  };
}

void PLZAuswahlPresenter::SetPLZList(const TPLZList* list) {
  ready_ = false;
  list_ = list;
  zeilen_.clear();
  if (list == nullptr || !list->Loaded()) {
    zeilen_.push_back({"", kWarteText, true});
    // Without a table there is nothing to wait for, so the timer runs only for one that is still
    // loading.
    timer_ = list != nullptr;
    Anzeigen();
    return;
  }
  timer_ = false;
  zeilen_.reserve(static_cast<size_t>(list->Count()));
  for (int32_t i = 0; i < list->Count(); ++i) {
    const TUniversalObject* item = list->At(i);
    zeilen_.push_back({TPLZList::GetPLZ(item), TPLZList::GetStadt(item), true});
  }
  Sortieren();
  ready_ = true;
  // Applies the text typed during loading and triggers the display; ready_ must already be true or
  // this returns before filtering.
  SuchtextGeaendert(suchtext_);
}

void PLZAuswahlPresenter::TimerTick() {
  if (list_ == nullptr) {
    timer_ = false;
    return;
  }
  if (list_->Loaded()) {
    timer_ = false;
    SetPLZList(list_);
  }
}

bool PLZAuswahlPresenter::SuchtextErlaubt(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void PLZAuswahlPresenter::SuchtextGeaendert(const std::string& text) {
  suchtext_ = text;
  if (!ready_) return;
  const std::string klein = Klein(text);
  for (Zeile& zeile : zeilen_) {
    // rfind from position 0 can match only at the start: "80" finds 80331 but not 18055. The town
    // may hold the text anywhere.
    zeile.sichtbar = text.empty() || zeile.plz.rfind(text, 0) == 0 || Klein(zeile.stadt).find(klein) != std::string::npos;
  }
  Anzeigen();
}

void PLZAuswahlPresenter::SpalteGeklickt(int spalte) {
  if (spalte != 0 && spalte != 1) return;
  // Must run before sortSpalte_ is overwritten. From column 0 ascending, a click on 0 gives
  // descending, another on 0 ascending.
  aufsteigend_ = !(spalte == sortSpalte_ && aufsteigend_);
  sortSpalte_ = spalte;
  if (!ready_) return;
  Sortieren();
  Anzeigen();
}

void PLZAuswahlPresenter::Sortieren() {
  const int spalte = sortSpalte_;
  const bool auf = aufsteigend_;
  // Stable, so sorting by postcode and then by town leaves equal towns in postcode order.
  // Visibility travels with its line, so no new filtering is needed.
  std::stable_sort(zeilen_.begin(), zeilen_.end(), [spalte, auf](const Zeile& a, const Zeile& b) {
    const std::string& x = spalte == 0 ? a.plz : a.stadt;
    const std::string& y = spalte == 0 ? b.plz : b.stadt;
    return auf ? x < y : y < x;
  });
}

std::optional<int> PLZAuswahlPresenter::ErsteSichtbare() const {
  for (size_t i = 0; i < zeilen_.size(); ++i) {
    if (zeilen_[i].sichtbar) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<std::string> PLZAuswahlPresenter::Waehle(std::optional<int> zeile) {
  if (!ready_ || !zeile || *zeile < 0 || *zeile >= static_cast<int>(zeilen_.size())) return std::nullopt;
  selectedPLZ_ = zeilen_[static_cast<size_t>(*zeile)].plz;
  return selectedPLZ_;
}

std::optional<std::string> PLZAuswahlPresenter::EnterImSuchfeld() { return Waehle(ErsteSichtbare()); }

std::optional<std::string> PLZAuswahlPresenter::EnterInListe(std::optional<int> ausgewaehlt) {
  return Waehle(ausgewaehlt);
}

std::optional<std::string> PLZAuswahlPresenter::OkGeklickt(std::optional<int> ausgewaehlt) {
  return Waehle(ausgewaehlt ? ausgewaehlt : ErsteSichtbare());
}

std::optional<int> PLZAuswahlPresenter::PfeilRunter() const {
  // The waiting line counts as visible, so without this check it would be offered for selection.
  if (!ready_) return std::nullopt;
  return ErsteSichtbare();
}

void PLZAuswahlPresenter::Anzeigen() {
  if (OnDisplay) OnDisplay();
}

}  // namespace planner
