#pragma once
// The postcode search window without widgets (TSearchPLZForm): every postcode
// of the page's table with its town, narrowed while the planner types, sorted
// by a header click, and the chosen postcode handed back. While the table is
// still loading it shows one waiting line and ignores every search, key and
// button until a tick of its timer finds the table loaded.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"

class TPLZList;

namespace planner {

class PLZAuswahlPresenter {
 public:
  struct Zeile {
    std::string plz;
    std::string stadt;
    bool sichtbar = true;
  };

  static constexpr const char* kWarteText = "Bitte warten Sie bis die Datenbank vollständig geladen ist.";
  // The notes of the window, German in every language.
  static const char* HinweisText();
  static std::vector<Caption> Captions();

  // Takes the table (not owned): without a loaded table one waiting line and
  // the timer on; otherwise one line per item in table order, then sorted by
  // the current column and direction, and Ready.
  void SetPLZList(const TPLZList* list);
  // The timer's tick: stops without a table; with a loaded one stops and
  // builds the lines.
  void TimerTick();
  bool TimerAktiv() const { return timer_; }
  bool Ready() const { return ready_; }

  // The search field accepts only the digits 0 to 9 (and may be empty).
  static bool SuchtextErlaubt(const std::string& text);
  // Shows the lines whose postcode starts with the text or whose town holds it
  // (ignoring case); an empty text shows all.
  void SuchtextGeaendert(const std::string& text);

  // A header click: the column already sorted ascending turns descending,
  // every other click sorts ascending (ordinal, case-sensitive).
  void SpalteGeklickt(int spalte);
  int SortSpalte() const { return sortSpalte_; }
  bool Aufsteigend() const { return aufsteigend_; }

  // The choices; each gives the postcode and closes the window with OK, or
  // nothing (the window stays open). `ausgewaehlt` is the first selected line.
  std::optional<std::string> EnterImSuchfeld();
  std::optional<std::string> EnterInListe(std::optional<int> ausgewaehlt);
  std::optional<std::string> OkGeklickt(std::optional<int> ausgewaehlt);
  // The down arrow in the search field: the line to select (the first visible).
  std::optional<int> PfeilRunter() const;

  const std::vector<Zeile>& Zeilen() const { return zeilen_; }
  std::optional<int> ErsteSichtbare() const;
  const std::string& SelectedPLZ() const { return selectedPLZ_; }

  // Set by the form: the lines (or their visibility, or the timer) changed.
  std::function<void()> OnDisplay;

 private:
  void Sortieren();
  std::optional<std::string> Waehle(std::optional<int> zeile);
  void Anzeigen();

  const TPLZList* list_ = nullptr;
  bool ready_ = false;
  bool timer_ = false;
  int sortSpalte_ = 0;
  bool aufsteigend_ = true;
  std::string suchtext_;
  std::vector<Zeile> zeilen_;
  std::string selectedPLZ_;
};

}  // namespace planner
