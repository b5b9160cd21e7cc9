#pragma once
// The planner's house functions beyond the shared house model
// (statics/HausParameterList.h): the roof face's area and verge length and the
// plausibility checks of a new width, height or eave overhang. Free
// functions of the house object; lengths in mm, angles in degrees.

#include "objectstore/UniObject.h"

namespace planner {

// Area of the planned roof face in m², by roof form; 0 for a form outside 1 to 5.
double GetDachflaeche(const TUniversalObject* haus);
// Verge length of the roof face in mm, overhangs included; 0 outside forms 1 to 5.
double GetOrtganglaenge(const TUniversalObject* haus);
// Writes the building width that gives the verge length `mm`; nothing for
// other forms.
void SetOrtganglaenge(TUniversalObject* haus, double mm);

// True when the candidate may replace the stored value: the outer eave stays
// at or above the ground and, for a hipped roof's main face, the hip fits
// into the building length. Forms other than 1 to 4 accept every value.
bool IstBreiteGueltig(const TUniversalObject* haus, double breite);
bool IstHoeheGueltig(const TUniversalObject* haus, double hoehe);
bool IstTraufueberhangGueltig(const TUniversalObject* haus, double ueberhang);

}  // namespace planner
