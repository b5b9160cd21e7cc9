#pragma once
// Cross-rail connectors of the Pendix line, one at every crossing of a module
// rail with a cross rail, and the trimming of vertical cross rails to their
// outermost fastener or connector.

#include <cstdint>

class TUniversalObject;

namespace statics {

// An integer rectangle; top is the smaller y.
struct TGanzRechteck {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// The intersection of a and b; an empty one (right <= left or bottom <= top)
// gives all zeros and false.
bool SchnittRechteck(TGanzRechteck& ergebnis, const TGanzRechteck& a, const TGanzRechteck& b);

// The band a strand covers, 20 mm wide: to the right of a vertical strand,
// below (down the slope of) any other.
TGanzRechteck StrangBand(const TUniversalObject* strang, double cosA);

// Appends a connector position to a rail strand's fasteners for every cross
// rail whose band meets the rail's band. The rails' lists are not emptied
// first.
void ErstellePavrocks(TUniversalObject* plan, TUniversalObject* haus);

// Shortens every vertical cross rail (none in the FirstSolar case) to half a
// member width beyond its outermost fastener or connector.
void KuerzeKreuzschienen(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
