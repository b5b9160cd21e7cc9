/*
 * Stores the wind-load zones of a roof face and their outline points as nested list objects, with
 * each value addressed by a numeric property id. A zone has to come from AddBereich before its
 * values or points are written, because that call gives it the property list and the child list.
 * Corner points then go through GetPunktliste into AddPunkt and come back by index through
 * GetPunkt.
 */
#include "statics/model/LastenList.h"

#include "statics/model/LastenList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

TUniversalObject* TUDachLasten::AddBereich() {
  TUniversalObject* zone = Add(this, lasten::kBereich, "Bereich");
  if (!zone) return nullptr;
  zone->ProvideShortPropertyList();
  zone->ProvideChildren();
  return zone;
}

std::string GetBereichName(const TUniversalObject* zone) { return ReadShortText(zone, lasten::kName); }
void SetBereichName(TUniversalObject* zone, const std::string& name) { WriteShortText(zone, lasten::kName, name); }

// Generates one getter and setter pair per property id. The header uses a macro of the same name
// with one parameter and undefines it at its end, which is what allows this two-parameter form.
#define STATICS_ZONE_DOUBLE(Name, Id)                                                              \
  double GetBereich##Name(const TUniversalObject* zone) { return ReadShortDouble(zone, Id); }       \
  void SetBereich##Name(TUniversalObject* zone, double wert) { WriteShortDouble(zone, Id, wert); }

STATICS_ZONE_DOUBLE(CpeMax, lasten::kCpeMax)
STATICS_ZONE_DOUBLE(DruckK, lasten::kDruckK)
STATICS_ZONE_DOUBLE(SchubK, lasten::kSchubK)
STATICS_ZONE_DOUBLE(SogK, lasten::kSogK)
STATICS_ZONE_DOUBLE(SogSchubK, lasten::kSogSchubK)
STATICS_ZONE_DOUBLE(DruckD, lasten::kDruckD)
STATICS_ZONE_DOUBLE(SchubD, lasten::kSchubD)
STATICS_ZONE_DOUBLE(SogD, lasten::kSogD)
STATICS_ZONE_DOUBLE(SogSchubD, lasten::kSogSchubD)
STATICS_ZONE_DOUBLE(CpeMin, lasten::kCpeMin)
STATICS_ZONE_DOUBLE(WindDruck, lasten::kWindDruck)
STATICS_ZONE_DOUBLE(WindSog, lasten::kWindSog)

#undef STATICS_ZONE_DOUBLE

TUniversalList* GetPunktliste(const TUniversalObject* zone) { return zone ? zone->Children() : nullptr; }

void AddPunkt(TUniversalList& punktliste, double x, double y, double z) {
  // With nullptr the id is not drawn from the point list itself, so points of different zones do
  // not each start their own numbering.
  TUniversalObject* punkt = punktliste.Add(nullptr, lasten::kPunkt, "Punktlist");
  WriteShortDouble(punkt, lasten::kX, x);
  WriteShortDouble(punkt, lasten::kY, y);
  WriteShortDouble(punkt, lasten::kZ, z);
}

cad::TPoint3D GetPunkt(const TUniversalList& punktliste, int32_t index) {
  const TUniversalObject* punkt = punktliste.GetItem(index);
  return {ReadShortDouble(punkt, lasten::kX), ReadShortDouble(punkt, lasten::kY), ReadShortDouble(punkt, lasten::kZ)};
}

}  // namespace statics
