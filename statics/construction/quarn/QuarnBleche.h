#pragma once
// The sheet-metal covering of a Quarn module field: field sheets in columns
// down the slope, top, bottom, left and right sheets, corner sheets, step aid,
// hammer, compression tape, sealings and fillers, with the sheet screws and
// calottes. Every sheet piece goes into the plan's "BlechList" with its
// position; the matching lines go into the parts list.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// The adapter screws of the configuration, which the sheets do not need
// again: the middle term is the number of middle adapters when they have no
// screw; the top and bottom terms are 0 without a screw.
struct TQuarnAdapterSchrauben {
  int32_t Mitte = 0;
  int32_t Oben = 0;
  int32_t Unten = 0;
};

// Side overlap of the field-sheet columns by country code, mm.
double GetFeldblechSeitenueberlappung(int32_t land);

// Lays the covering of the configuration's module field. neigungGrad is the
// face pitch, sprache the language of the lines, land the country code.
void BestimmeQuarnBleche(TUniversalObject* konfiguration, const TUniversalList* bleche,
                         const TUniversalList* holzschrauben, const TUniversalList* muttern, double neigungGrad,
                         uint8_t sprache, int32_t land, const TQuarnAdapterSchrauben& adapterSchrauben);

}  // namespace statics
