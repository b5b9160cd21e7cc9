#pragma once
// Reading and writing the short properties of planning objects by id. A nil
// object, a missing property or one of another kind reads as 0, false or the
// empty text; writing creates the property when it is missing.

#include <cstdint>
#include <string>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace statics {

double ReadShortDouble(const TUniversalObject* object, int32_t id);
int32_t ReadShortLongInt(const TUniversalObject* object, int32_t id);
bool ReadShortBoolean(const TUniversalObject* object, int32_t id);
std::string ReadShortText(const TUniversalObject* object, int32_t id);
uint8_t ReadShortByte(const TUniversalObject* object, int32_t id);
int16_t ReadShortSmallInt(const TUniversalObject* object, int32_t id);
// A double that older files kept as a whole number: an integer property of
// the id is replaced in place by the double of its value, which is returned.
// Neither kind present reads as 0.
double ReadShortDoubleConverting(TUniversalObject* object, int32_t id);
// True when the object holds a short property of the id, of whatever kind.
bool HasShortValue(const TUniversalObject* object, int32_t id);

void WriteShortDouble(TUniversalObject* object, int32_t id, double value);
void WriteShortLongInt(TUniversalObject* object, int32_t id, int32_t value);
void WriteShortBoolean(TUniversalObject* object, int32_t id, bool value);
void WriteShortText(TUniversalObject* object, int32_t id, const std::string& value);
void WriteShortByte(TUniversalObject* object, int32_t id, uint8_t value);

// A point kept as three short doubles under firstId, firstId + 1, firstId + 2.
cad::TPoint3D ReadShortPoint(const TUniversalObject* object, int32_t firstId);
void WriteShortPoint(TUniversalObject* object, int32_t firstId, const cad::TPoint3D& point);

}  // namespace statics
