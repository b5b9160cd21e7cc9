/*
 * Gives the US load section its accessors, nearly all generated by three macros for numbers, flags
 * and categories. The German ones cannot serve here, since the same id can hold another kind:
 * 80007 is a flag in the usa table and a pressure in the deu table. UpdateGueltigkeit turns the
 * stored wind speed and roof snow load into the two validity flags, so it belongs after both have
 * been written.
 */
#include "statics/model/LastParameterListUSA_CBC.h"

#include "platform/NumberFormat.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics::LastParameterListUSA_CBC {

namespace ids = lastparameter::usa;

#define STATICS_USA_DOUBLE(Name)                                                                          \
  double Get##Name(const TUniversalObject* lasten) { return ReadShortDouble(lasten, ids::k##Name); }      \
  void Set##Name(TUniversalObject* lasten, double wert) { WriteShortDouble(lasten, ids::k##Name, wert); }
#define STATICS_USA_FLAG(Name)                                                                            \
  bool Get##Name(const TUniversalObject* lasten) { return ReadShortBoolean(lasten, ids::k##Name); }       \
  void Set##Name(TUniversalObject* lasten, bool wert) { WriteShortBoolean(lasten, ids::k##Name, wert); }
// The setter stores the whole integer while the getter cuts it to eight bits, so a stored 258
// reads back as 2.
#define STATICS_USA_CATEGORY(Name)                                                                        \
  uint8_t Get##Name(const TUniversalObject* lasten) {                                                     \
    return static_cast<uint8_t>(ReadShortLongInt(lasten, ids::k##Name) & 0xFF);                          \
  }                                                                                                       \
  void Set##Name(TUniversalObject* lasten, int32_t wert) { WriteShortLongInt(lasten, ids::k##Name, wert); }

// The macro chosen for a name fixes the kind its property is written and read as; it has to agree
// with the usa table and with the declarations in the header.
STATICS_USA_DOUBLE(Gelaendehoehe)
STATICS_USA_DOUBLE(Grundschneelast)
STATICS_USA_DOUBLE(Windgeschwindigkeit)
STATICS_USA_DOUBLE(Schneelast)
STATICS_USA_DOUBLE(Eislast)
STATICS_USA_FLAG(SchneelastGueltig)
STATICS_USA_FLAG(WindlastGueltig)
STATICS_USA_CATEGORY(Gelaendekategorie)
STATICS_USA_CATEGORY(Umgebung)
STATICS_USA_CATEGORY(ImportanceLevel)
STATICS_USA_CATEGORY(ThermalCondition)
STATICS_USA_CATEGORY(Surface)
STATICS_USA_FLAG(HurricaneProne)
STATICS_USA_DOUBLE(RValue)
STATICS_USA_FLAG(IsVentilated)

#undef STATICS_USA_DOUBLE
#undef STATICS_USA_FLAG
#undef STATICS_USA_CATEGORY

void ResetLastParameter(TUniversalObject* lasten) { LastParameterList::ResetLastParameter(lasten); }

// Wind is judged by speed, not pressure: a missing speed reads as 0 and is invalid, while -10
// counts as valid. Snow needs a load above 0, so 0 and -1 both clear its flag.
void UpdateGueltigkeit(TUniversalObject* lasten) {
  SetWindlastGueltig(lasten, !platform::SameValue(GetWindgeschwindigkeit(lasten), 0.0));
  SetSchneelastGueltig(lasten, GetSchneelast(lasten) > 0.0);
}

}  // namespace statics::LastParameterListUSA_CBC
