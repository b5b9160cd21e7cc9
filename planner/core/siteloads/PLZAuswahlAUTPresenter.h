#pragma once
// The Austrian town search window without widgets (TSearchPLZFormAUT): one
// line per town of the town list with its federal state, in list order,
// narrowed while the planner types (the text, ignoring case, in the town or
// in the federal state), and the chosen town handed back.

#include <optional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"

class TPLZListAUT;

namespace planner {

class PLZAuswahlAUTPresenter {
 public:
  struct Zeile {
    std::string stadt;
    std::string bundesland;
    bool sichtbar = true;
  };

  static std::vector<Caption> Captions();
  // The column headings, the same in every language.
  static constexpr const char* kSpalteStadt = "Stadt";
  static constexpr const char* kSpalteBundesland = "Bundesland";

  // One line per entry of the list (not owned; none: no line).
  void SetOrtsliste(const TPLZListAUT* orte);
  // Shows the lines whose town or federal state holds the text; an empty
  // text shows all.
  void SuchtextGeaendert(const std::string& text);

  // OK takes the first selected line, else the first visible one, else
  // nothing; it always closes the window with OK (the town is then empty).
  std::string OkGeklickt(std::optional<int> ausgewaehlt) const;
  // Enter in the search field: the first visible line's town, closing with
  // OK; nothing (the window stays open) without a visible line.
  std::optional<std::string> EnterImSuchfeld() const;
  // Enter or a double click in the table: the selected line's town, closing
  // with OK; nothing without a selection.
  std::optional<std::string> EnterInListe(std::optional<int> ausgewaehlt) const;
  // The down arrow in the search field: the line to select (the first visible).
  std::optional<int> PfeilRunter() const { return ErsteSichtbare(); }

  const std::vector<Zeile>& Zeilen() const { return zeilen_; }
  std::optional<int> ErsteSichtbare() const;

 private:
  std::optional<std::string> StadtDer(std::optional<int> zeile) const;

  std::vector<Zeile> zeilen_;
};

}  // namespace planner
