#pragma once
// The legend of the technical drawing worked out without a document: which
// rows a configuration's legend has by product line, in order, each with its
// symbol or letter, its explanation in the planner's language and its place
// down the slope; and the corner of the roof it hangs from.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilities.h"

namespace planner::views {

enum class LegendenSymbol : std::uint8_t {
  Keins,
  Haken,       // roof hook cross
  Verbinder,   // rail splice
  Teleskop,    // a short rail piece with its axis
  Stueck3,     // ridge piece: three-cornered
  Stueck4,     // eave piece: four-cornered
};

struct LegendenZeile {
  double abstand = 0.0;  // below the first row point, in standard text heights
  LegendenSymbol symbol = LegendenSymbol::Keins;
  std::string buchstabe;  // written at the row point; empty: none
  std::int32_t textId = 0;  // 0 for a label row
  std::string text;         // the explanation as shown
};

struct LegendenBeschriftung {
  std::string text;
  std::int32_t lage = 0;  // 0 upper, 1 lower layer
};

struct LegendenEingabe {
  int produktlinie = 0;
  // Pendix
  bool auswahlJeBasisschiene = false;
  bool kreuzschiene = false;  // a cross-rail article is chosen
  std::vector<LegendenBeschriftung> beschriftungen;
  // Quarn: short-side clamping holds (chosen and allowed) and the orientation is 0 or 1.
  bool kurzeSeiteGeklemmt = false;
  // Vorn
  bool flag5061 = false;
  bool blechOben = false, blechMitte = false, blechLinks = false, abdichtungUnten = false;
};

// The rows in drawing order. Texts come from the text dictionary; a label's
// letter from Buchstabe (its index in the configuration's label list).
std::vector<LegendenZeile> LegendenZeilen(const LegendenEingabe& e,
                                          const std::function<std::string(std::int32_t index)>& buchstabe);

// The corner the legend hangs from by roof form (corners c0 .. c9 in mm);
// the origin for a form outside 1 to 5.
cad::TPoint3D LegendenAnker(int dachform, const cad::TPoint3DList& ecken);

}  // namespace planner::views
