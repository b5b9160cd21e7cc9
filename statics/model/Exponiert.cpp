#include "statics/model/Exponiert.h"

#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

double GetTopographieBeiwert(const TUniversalObject* exponiert) {
  return ReadShortDouble(exponiert, exponiertelage::kTopographieBeiwert);
}

void SetTopographieBeiwert(TUniversalObject* exponiert, double wert) {
  WriteShortDouble(exponiert, exponiertelage::kTopographieBeiwert, wert);
}

}  // namespace statics
