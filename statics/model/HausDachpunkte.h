#pragma once
// The ten roof points as values, for the routines of the house model that
// compute with them, and the trigonometry in degrees that they share.

#include <array>
#include <numbers>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace statics {

using TDachpunkte = std::array<cad::TPoint3D, 10>;

inline double Bogenmass(double grad) { return grad * std::numbers::pi / 180.0; }

// Without overhangs (BerechneDachumriss).
TDachpunkte Dachumriss(const TUniversalObject* haus);
// With overhangs (GetDachEckpunkte).
TDachpunkte DachEckpunkte(const TUniversalObject* haus);

// The extent of the roof points P0..P5 in x and y.
struct TDachAusdehnung {
  double MinX = 0.0;
  double MaxX = 0.0;
  double MinY = 0.0;
  double MaxY = 0.0;
};
TDachAusdehnung Ausdehnung(const TDachpunkte& punkte);

}  // namespace statics
