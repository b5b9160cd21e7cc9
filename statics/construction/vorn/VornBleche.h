#pragma once
// The sheet-metal covers of a Vorn module field, laid as sheet pieces
// ("Blech") in the plan's BlechList where the drawings find them: along the
// ridge pieces (top cover sheet, compression tape, a foam filler), along the
// eave pieces (sealing tape), up the slope at the free sides of the module
// strands (side cover sheet) and between neighbouring strands (middle cover
// sheet, the other foam filler).
//
// Each piece keeps a copy of its sheet article in which the run length
// replaces the width (runs along the eave) or the length (runs up the slope).
// Runs longer than the article are cut into article lengths that overlap.
// Each routine returns the count to list and gives the screws it needs, one
// per 300 mm of each run, rounded up. Pitches are in degrees.

#include <cstdint>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace statics {

// Sides of a module strand for ModulNebenStrang.
inline constexpr int kSeiteLinks = 3;
inline constexpr int kSeiteRechts = 4;

// Lays the sheet article along the ridge pieces: one run per pair of
// neighbouring ridge pieces reaching 200 mm past both, joined where runs
// overlap, cut with an overlap of 200 mm when `ueberlappung` is set (else 0).
// Returns the pieces laid.
int32_t ErstelleVornFirstBleche(TUniversalObject* plan, TUniversalObject* haus, bool ueberlappung,
                                const TUniversalObject* artikel, double neigung, int32_t& schrauben);
// The top cover sheet (BlechOben) along the ridge, with overlap.
int32_t ErstelleVornBlecheOben(TUniversalObject* plan, TUniversalObject* haus, double neigung, int32_t& schrauben);

// Lays the sheet article along the eave pieces in runs of the given piece
// length (overlap 200 mm). Returns ceil(total run length / piece length), 0
// for a piece length that is not positive.
int32_t ErstelleVornTraufBleche(TUniversalObject* plan, bool ueberlappung, TUniversalObject* haus,
                                const TUniversalObject* artikel, double stuecklaenge, double neigung,
                                int32_t& schrauben);

// The middle cover sheet (article 20034) between neighbouring strands and at
// strand ends beside a module, 300 mm wide. Returns the pieces laid.
int32_t ErstelleVornMittelbleche(TUniversalObject* plan, TUniversalObject* haus, double neigung, int32_t& schrauben);

// The side cover sheet (BlechLinks) at the open ends of the module strands;
// with `mitMittelblechen` pieces that fall on a middle cover sheet are left
// out. Returns the pieces laid.
int32_t ErstelleVornSeitenbleche(TUniversalObject* plan, TUniversalObject* haus, bool mitMittelblechen,
                                 double neigung, int32_t& schrauben);

// A foam filler at the open ends of the module strands, left out where a
// middle cover sheet lies. Ends with a module beside them get one as well when
// one piece of the article covers an end (H + 400 mm). Returns the pieces laid.
int32_t ErstelleVornSchaumfueller(TUniversalObject* plan, TUniversalObject* haus, bool ueberlappung,
                                  const TUniversalObject* artikel, double neigung, int32_t& schrauben);

// Whether the point lies in the box of a module of any module strand (bounds
// inclusive on all three axes).
bool PunktInModul(const TUniversalObject* plan, const cad::TPoint3D& punkt);

// Whether a module lies diagonally beside the end module, half a module
// height above or below it, on the side (kSeiteLinks or kSeiteRechts).
bool ModulNebenStrang(const TUniversalObject* modul, int seite, const TUniversalObject* plan, double neigung);

}  // namespace statics
