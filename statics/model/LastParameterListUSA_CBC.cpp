#include "statics/model/LastParameterListUSA_CBC.h"

#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListUSA_CBC {

namespace ids = lastparameter::usa;

double GetGelaendehoehe(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::kGelaendehoehe); }
double GetWindgeschwindigkeit(const TUniversalObject* lasten) {
  return ReadShortDouble(lasten, ids::kWindgeschwindigkeit);
}
double GetSchneelast(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::kSchneelast); }
double GetEislast(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::kEislast); }
int32_t GetGelaendekategorie(const TUniversalObject* lasten) {
  return ReadShortLongInt(lasten, ids::kGelaendekategorie);
}
int32_t GetOccupancyCategory(const TUniversalObject* lasten) {
  return ReadShortLongInt(lasten, ids::kOccupancyCategory);
}
bool GetHurricaneProne(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, ids::kHurricaneProne); }

void SetGelaendehoehe(TUniversalObject* lasten, double meter) {
  WriteShortDouble(lasten, ids::kGelaendehoehe, meter);
}
void SetWindgeschwindigkeit(TUniversalObject* lasten, double meterProSekunde) {
  WriteShortDouble(lasten, ids::kWindgeschwindigkeit, meterProSekunde);
}
void SetSchneelast(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::kSchneelast, wert); }
void SetEislast(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::kEislast, wert); }
void SetGelaendekategorie(TUniversalObject* lasten, int32_t kategorie) {
  WriteShortLongInt(lasten, ids::kGelaendekategorie, kategorie);
}
void SetOccupancyCategory(TUniversalObject* lasten, int32_t kategorie) {
  WriteShortLongInt(lasten, ids::kOccupancyCategory, kategorie);
}
void SetHurricaneProne(TUniversalObject* lasten, bool ja) { WriteShortBoolean(lasten, ids::kHurricaneProne, ja); }

}  // namespace statics::LastParameterListUSA_CBC
