/*
 * Reads and writes the topography coefficient of an object under one shared key, so the getter
 * finds what the setter stored.
 */
#include "statics/Exponiert.h"

#include "statics/LastParameterList_Const.h"
#include "statics/ShortValues.h"

namespace statics {

double GetTopographieBeiwert(const TUniversalObject* exponiert) {
  return ReadShortDouble(exponiert, exponiertelage::kTopographieBeiwert);
}

void SetTopographieBeiwert(TUniversalObject* exponiert, double wert) {
  WriteShortDouble(exponiert, exponiertelage::kTopographieBeiwert, wert);
}

}  // namespace statics
