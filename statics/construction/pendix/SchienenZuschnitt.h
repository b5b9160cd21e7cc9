#pragma once
// Cutting the rail and cross-rail strands of a Pendix configuration into stock
// rails of their base rail: the rails, telescope rails, rail caps and splices
// of the parts list, a splice position at every joint between two stock rails,
// a label in the middle of every stock rail and the cutting text of each rail
// strand. The helpers here are shared with the cutting by pairs.

#include <cstdint>

#include "cad/geom/CADUtilities.h"

class TUniversalList;
class TUniversalObject;

namespace statics {

// Strands longer than this (mm), or not finite, are not cut: no sensible roof
// has them, and cutting them would place a runaway number of pieces.
inline constexpr double kMaxZuschnittLaenge = 1.0e6;

// A strand length as the cutting uses it: rounded to a micrometre, so that
// the rounding noise of lengths measured between coordinates (8 399.999999...
// for an exact 8 400) neither loses a stock rail to the truncation nor adds
// one to the rounding up.
double ZuschnittLaenge(double mm);

// Placement codes of the label positions.
inline constexpr uint8_t kBeschriftungEntlangTraufe = 8;
inline constexpr uint8_t kBeschriftungHangaufwaerts = 6;

// The direction in which a strand is walked from its start P1: along the eave
// (+x) or up the slope (down from the ridge: -cos α in y, -sin α in z).
struct TZuschnittRichtung {
  bool Hangaufwaerts = false;
  double CosA = 1.0;
  double SinA = 0.0;

  // The point a distance (mm) further along the strand.
  cad::TPoint3D Weiter(const cad::TPoint3D& p, double mm) const;
  // A joint on the strand that starts at anfang: its coordinate along the
  // strand taken from the cursor, the others from the strand's start.
  cad::TPoint3D Stoss(const cad::TPoint3D& anfang, const cad::TPoint3D& cursor) const;
  uint8_t Code() const { return Hangaufwaerts ? kBeschriftungHangaufwaerts : kBeschriftungEntlangTraufe; }
  int32_t Lage() const { return Hangaufwaerts ? 1 : 0; }
};

// The rails of the configuration run up the slope: the Pendix direction rule,
// and with a FirstSolar module type only when rail strand 0 is vertical.
bool RailsUpTheSlopeFS(const TUniversalObject* konfiguration);
// Rail strands in that direction, cross rails by Schienenausrichtung (5015:
// 1 up the slope, else along the eave); pitch in degrees.
TZuschnittRichtung SchienenRichtung(const TUniversalObject* konfiguration, double neigungGrad);
TZuschnittRichtung KreuzschienenRichtung(const TUniversalObject* konfiguration, double neigungGrad);

// One cap per strand end: anzahl caps covered by packs of every cap article
// (from the last to the first), a rest by one piece of the first article.
void BestimmeEndkappen(int32_t anzahl, uint8_t sprache, const TUniversalList* endkappen,
                       TUniversalObject* konfiguration);
// The length (mm) of rail strand `index`, 0 when there is none.
double SchienenstrangLaenge(const TUniversalObject* konfiguration, int32_t index, double neigungGrad);
// The length (mm) of cross-rail strand `index`: |dx| when Schienenausrichtung
// is 0, |dy| / cos α when it is 1, else 0.
double KreuzschienenLaenge(const TUniversalObject* konfiguration, int32_t index, double neigungGrad);
// A line of ceil(anzahl / pieces) for every single article ("Einzelartikel")
// of the list; nothing for a count of 0 or less.
void AddEinzelartikel(int32_t anzahl, const TUniversalList* artikel, TUniversalObject* konfiguration,
                      uint8_t sprache);

// The label of a stock rail (looked up by the rail's description in the
// language), created when missing with "<RailName> <length in m, 1 decimal> m".
// railName comes from the configuration's rail or cross-rail article.
TUniversalObject* SchienenBeschriftung(TUniversalObject* konfiguration, const TUniversalObject* schiene,
                                       uint8_t sprache, bool kreuzschiene);

// Covers every rail strand and cross-rail strand with stock rails, longest
// first, and the rest with a telescope rail; each telescope rail is listed as
// the article chosen for its strand. Absent cross-rail lists (no cross-rail
// article) leave the cross-rail strands uncut.
void BestimmeSchienenlaengen(TUniversalObject* konfiguration, const TUniversalList* schienen,
                             const TUniversalList* kreuzschienen, const TUniversalList* endkappen, uint8_t sprache,
                             double neigungGrad, const TUniversalList* kreuzVerbinder,
                             const TUniversalList* kreuzTeleskope, const TUniversalList* verbinder,
                             const TUniversalList* teleskope);

}  // namespace statics
