/*
 * Fills the batten captions and fields of the shared page state and stores what the user types
 * into them. One table row per field ties a control name to its limits and its accessors in the
 * house section, so ShowPageValues and BattenEntered work on the same property. A stored entry
 * ends in RefreshHaus, which shows the page again. EnterTarget reads the state alone and needs no
 * house.
 */
#include "planner/core/house/HausParameterLumoraPresenter.h"

#include <cmath>

#include "statics/model/HausParameterList.h"

namespace planner {

namespace {

using namespace statics;

// Limits are in mm, the unit in which the fields show the values and the accessors take them.
struct LattenRow {
  const char* edit;
  double minimum;
  double maximum;
  double (*get)(const TUniversalObject*);
  void (*set)(TUniversalObject*, double);
};

// The enum value is the row index, so the rows must keep the order of HausLatte.
const LattenRow& Row(HausLatte latte) {
  static const LattenRow kRows[] = {
      {"editLattenabstand", 100, 1000, GetLattenabstand, SetLattenabstand},
      {"editLattenBreite", 20, 60, GetLattenbreite, SetLattenbreite},
      {"editLattenHoehe", 20, 60, GetLattenhoehe, SetLattenhoehe},
  };
  return kRows[static_cast<int>(latte)];
}

}  // namespace

void HausParameterLumoraPresenter::SetPageCaptions() {
  auto& t = state_.texts;
  t["labDachlatten"] = Text(112164);
  t["labLattenmasse"] = Text(112163);
  t["labLattenAbstand"] = Text(112162);
  state_.hints["editLattenabstand"] = Text(105002);
  // The line without a substructure choice hides it for good.
  if (productLine_ == 2) {
    state_.visible["imgUnterkonstruktion"] = false;
    state_.visible["pnlwthbvlUnterkonstruktion"] = false;
  }
}

void HausParameterLumoraPresenter::ShowPageValues() {
  // The minima hold only while the substructure is wood.
  const bool holz = GetUnterkonstruktion(haus_) == kUnterkonstruktionHolz;
  for (HausLatte latte : {HausLatte::Abstand, HausLatte::Breite, HausLatte::Hoehe}) {
    const LattenRow& row = Row(latte);
    NumericEditSettings s;
    s.decimals = 0;
    s.suffix = " mm";
    s.hasMinimum = holz;
    s.minimum = row.minimum;
    s.hasMaximum = true;
    s.maximum = row.maximum;
    SetEdit(row.edit, s, row.get(haus_));
  }
}

void HausParameterLumoraPresenter::BattenEntered(HausLatte latte, const std::string& text) {
  if (!haus_) return;
  const LattenRow& row = Row(latte);
  const std::optional<double> mm = ValueOf(row.edit, text);
  if (!mm) return;
  // Rounding comes before the comparison: 330.4 becomes 330, and if 330 is stored the method ends
  // without a refresh.
  const double whole = std::round(*mm);
  if (whole == row.get(haus_)) return;
  // A spacing of zero or less would leave the battens without a grid.
  if (latte == HausLatte::Abstand && !(whole > 0)) return ShowValues();
  row.set(haus_, whole);
  RefreshHaus();
}

std::string HausParameterLumoraPresenter::EnterTarget(const std::string& control) const {
  if (control == "cbDachtyp") return "editDachneigung";
  // A gable panel without an entry in the state counts as hidden, so Enter skips its field and
  // goes on to the covering list.
  if (control == "editDachneigung") {
    const auto panel = state_.visible.find("panelGiebelNeigung");
    return panel != state_.visible.end() && panel->second ? "editGiebelneigung" : "cbDachdeckung";
  }
  static const std::pair<const char*, const char*> kPaths[] = {
      {"editGiebelneigung", "cbDachdeckung"},  {"cbDachdeckung", "editLattenabstand"},
      {"editLattenabstand", "editLattenBreite"}, {"editLattenBreite", "editLattenHoehe"},
      {"editLattenHoehe", "checkBshowDachflaechen"}, {"editLaenge", "editBreite"},
      {"editBreite", "editHoehe"},              {"editHoehe", "editUEOrt"},
      {"editUEOrt", "editUETraufe"},            {"editUETraufe", "editUEFirst"},
      {"editUEFirst", "editDachneigung"},
  };
  for (const auto& [from, to] : kPaths) {
    if (control == from) return to;
  }
  return "";
}

}  // namespace planner
