#pragma once
// The load section as the US rules (country codes 7 and 8) use it; ids in
// LastParameterList_Const.h (namespace usa). A missing property reads as 0.

#include <cstdint>

class TUniversalObject;

namespace statics::LastParameterListUSA_CBC {

double GetGelaendehoehe(const TUniversalObject* lasten);        // m
double GetWindgeschwindigkeit(const TUniversalObject* lasten);  // basic wind speed, m/s
double GetSchneelast(const TUniversalObject* lasten);           // design roof snow load, kN/m2
double GetEislast(const TUniversalObject* lasten);              // kN/m2
// 1 B urban and suburban, 2 C open terrain, 3 D flat and unobstructed.
int32_t GetGelaendekategorie(const TUniversalObject* lasten);
int32_t GetOccupancyCategory(const TUniversalObject* lasten);   // 1..4
bool GetHurricaneProne(const TUniversalObject* lasten);

void SetGelaendehoehe(TUniversalObject* lasten, double meter);
void SetWindgeschwindigkeit(TUniversalObject* lasten, double meterProSekunde);
void SetSchneelast(TUniversalObject* lasten, double wert);
void SetEislast(TUniversalObject* lasten, double wert);
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie);
void SetOccupancyCategory(TUniversalObject* lasten, int32_t kategorie);
void SetHurricaneProne(TUniversalObject* lasten, bool ja);

}  // namespace statics::LastParameterListUSA_CBC
