#pragma once
// The exposed-site section (key 70000, request object "Exponiert"): the shape
// of the terrain around a building on a hill, ridge or cliff, and the
// orography (topography) coefficient co that raises the wind load there.
// Lengths are whole metres; a missing property reads as 0 or false.

#include <cstdint>

class TUniversalObject;

namespace statics {

double GetTopographieBeiwert(const TUniversalObject* exponiert);  // 70006, 0 when missing
void SetTopographieBeiwert(TUniversalObject* exponiert, double wert);

// Horizontal distance x of the building from the crest, negative on the
// windward side (70001).
int32_t GetHorizontalerAbstand(const TUniversalObject* exponiert);
void SetHorizontalerAbstand(TUniversalObject* exponiert, int32_t meter);
// Actual lengths of the leeward (70003) and windward (70004) slopes.
int32_t GetLaengeLee(const TUniversalObject* exponiert);
void SetLaengeLee(TUniversalObject* exponiert, int32_t meter);
int32_t GetLaengeLuv(const TUniversalObject* exponiert);
void SetLaengeLuv(TUniversalObject* exponiert, int32_t meter);
// Effective height H of the hill or cliff (70007).
int32_t GetEffektiveHoehe(const TUniversalObject* exponiert);
void SetEffektiveHoehe(TUniversalObject* exponiert, int32_t meter);

enum ExponierteLageArt : int32_t { kKuppenUndKaemme = 0, kKlippenUndSpruenge = 1 };
// 1 only for a stored 1, otherwise 0; the setter stores 1 for 1, else 0.
int32_t GetExponierteLageArt(const TUniversalObject* exponiert);
void SetExponierteLageArt(TUniversalObject* exponiert, int32_t art);

// The coefficient raises the wind (co > 1) (70008).
bool GetExponiert(const TUniversalObject* exponiert);
void SetExponiert(TUniversalObject* exponiert, bool wert);

// Orography coefficient co for one wind direction by the rules for hills and
// ridges (art 0) or cliffs and escarpments (art 1): z the height above ground
// at which it is taken, x the distance from the crest (negative upwind), lu
// and ld the actual lengths of the upwind and downwind slopes, h the
// effective height; all in metres. 1 where the terrain raises nothing.
double CalcTopographieBeiwert(int32_t art, double z, double x, double lu, double ld, double h);

// The coefficient of the site: for hills and ridges the larger of the two
// wind directions (the second with the slopes exchanged and x mirrored), for
// cliffs the direction as entered. z in metres, the rest as stored.
double TopographieBeiwertDesStandorts(const TUniversalObject* exponiert, double z);

}  // namespace statics
