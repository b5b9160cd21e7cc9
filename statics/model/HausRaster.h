#pragma once
// The batten, purlin and rafter grids of the house as values: the routines of
// the house model search them, and the planning model counts the members under
// a rail strand with them.

#include <cstdint>

#include "statics/model/HausDachpunkte.h"

class TUniversalObject;

namespace statics {

// Lines p(i) = Start + i * Schritt (the step is negative for lines that run
// down the slope), i = 0 .. Anzahl - 1 in the ordinary case.
struct TRaster {
  double Start = 0.0;
  double Schritt = 0.0;
  int64_t Anzahl = 0;
  double Restmass = 0.0;
  TDachpunkte D{};  // the roof points with overhangs
  TDachAusdehnung Ausdehnung{};

  double Linie(int64_t i) const;
};

// Batten lines: Start = D3.y - R, Schritt = -cos(a) * spacing.
TRaster LattenRaster(const TUniversalObject* haus);
// Purlin lines: Start = U3.y (without overhang), Schritt = -cos(a) * spacing.
TRaster PfettenRaster(const TUniversalObject* haus);
// Rafter positions: Start = x0 + RS, Schritt = spacing. Reads the member width
// through GetSparrenbreite, which may upgrade it.
TRaster SparrenRaster(TUniversalObject* haus);

// cos of the face pitch that steps the grids: the gable pitch for the hip end
// face (form 5), the eave pitch otherwise.
double RasterCos(const TUniversalObject* haus);

}  // namespace statics
