#pragma once
// One drop-down list of a parameter form: the texts shown and, per entry, the
// article it stands for (nil for the entry "none" and for plain choices).

#include <cstdint>
#include <string>
#include <vector>

class TUniversalObject;

namespace planner::planning {

// The entry "none" of the article combos.
inline constexpr int32_t kTextKeins = 1000086;

struct ParameterAuswahl {
  std::vector<std::string> texte;
  std::vector<const TUniversalObject*> artikel;
  int index = -1;  // -1: nothing selected
  bool enabled = true;

  void Add(std::string text, const TUniversalObject* item) {
    texte.push_back(std::move(text));
    artikel.push_back(item);
  }
  int Count() const { return static_cast<int>(texte.size()); }
  // The article of the selected entry, nil for "none" or no selection.
  const TUniversalObject* Gewaehlt() const {
    return index >= 0 && index < Count() ? artikel[static_cast<size_t>(index)] : nullptr;
  }
  std::string GewaehlterText() const {
    return index >= 0 && index < Count() ? texte[static_cast<size_t>(index)] : std::string();
  }
  // Selects the first entry with the text; false (selection kept) when none has it.
  bool WaehleText(const std::string& text) {
    for (int i = 0; i < Count(); ++i) {
      if (texte[static_cast<size_t>(i)] == text) {
        index = i;
        return true;
      }
    }
    return false;
  }
};

}  // namespace planner::planning
