#pragma once
// The construction steps of the Vorn line that follow the rail layout
// (VornSchienen.h). The construction driver runs them in this order:
//   VerschiebeStraengeAnTotenBereichen, ErstelleTraufStuecke,
//   ErstelleZusatzschienen, ErstelleVornHaken, ErstelleVornSogsicherungen,
//   ErstelleFirstStuecke.
//
// A Vorn strand runs at one x from its upper end P1 to its lower end P2 and
// stands for a profile 105 mm wide (x to x + 105). Lengths are mm in the
// roof-face frame; the pitch is the face pitch of the house.

#include <cstdint>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace statics {

// Width of the Vorn rail profile, mm.
inline constexpr double kVornProfilbreite = 105.0;

// The module's tilt against the slope in degrees: asin(13 / (V + 60)) with V
// the module's extent up the slope.
double VornModulneigung(const TUniversalObject* plan);

// Moves the strands beside each dead area onto the neighbour strands of the
// area, adds the strands that then become due, and sorts "Schienen" row by row
// from the lowest and from left to right. Does nothing without dead areas.
void VerschiebeStraengeAnTotenBereichen(TUniversalObject* plan, TUniversalObject* haus);

// Refills "TraufStuecke": a piece below every strand of the lowest row and
// below every other strand that no strand continues downward.
void ErstelleTraufStuecke(TUniversalObject* plan, TUniversalObject* haus);

// The index of the strand under the module (of a pair with the next strand),
// or -1: needs fastening variant 2 and at least two strands.
int32_t FindeStrangUnterModul(TUniversalObject* plan, TUniversalObject* haus, const TUniversalObject* modul);

// Modules wider than 750 mm get an extra strand a third into the module;
// the eave pieces are made again afterwards.
void ErstelleZusatzschienen(TUniversalObject* plan, TUniversalObject* haus);

// Refills the fastener positions of every strand: 30 mm below its upper end,
// at half a module below that with the plan's flag 5061, 30 mm above its lower end.
void ErstelleVornHaken(TUniversalObject* plan, TUniversalObject* haus);

// Whether the point lies on a strand's profile (x within the 105 mm, y and z
// between the two ends).
bool LiegtAufSchiene(const TUniversalObject* plan, const cad::TPoint3D& punkt);

// Refills the side and middle suction-guard positions of every module strand,
// by the plan's attachment system.
void ErstelleVornSogsicherungen(TUniversalObject* plan, TUniversalObject* haus);

// Refills "FirstStuecke": a piece above every strand of the highest row and
// above every other strand that no strand continues upward.
void ErstelleFirstStuecke(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
