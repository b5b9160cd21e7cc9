/*
 * Gives null-tolerant access by id to the short properties of an object. The scalar readers share
 * one template that starts from a zero value and lets the typed getter fill it, while the writers
 * do nothing on a null object. Points are built from three double calls, so they follow the same
 * rules. Of the readers, only the converting one may change the object.
 */
#include "statics/model/ShortValues.h"

#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniObject.h"

namespace statics {

namespace {
// The getter's own result is dropped: value-initialisation supplies the 0, false or empty text
// that stands when nothing is found.
template <class V, class Getter>
V Read(const TUniversalObject* object, Getter getter) {
  V value{};
  if (object) getter(*object, value);
  return value;
}
}  // namespace

double ReadShortDouble(const TUniversalObject* object, int32_t id) {
  return Read<double>(object, [id](const TUniversalObject& o, double& v) { o.GetShortDouble(id, v); });
}

int32_t ReadShortLongInt(const TUniversalObject* object, int32_t id) {
  return Read<int32_t>(object, [id](const TUniversalObject& o, int32_t& v) { o.GetShortLongInt(id, v); });
}

bool ReadShortBoolean(const TUniversalObject* object, int32_t id) {
  return Read<bool>(object, [id](const TUniversalObject& o, bool& v) { o.GetShortBoolean(id, v); });
}

std::string ReadShortText(const TUniversalObject* object, int32_t id) {
  return Read<std::string>(object, [id](const TUniversalObject& o, std::string& v) { o.GetShortText(id, v); });
}

uint8_t ReadShortByte(const TUniversalObject* object, int32_t id) {
  return Read<uint8_t>(object, [id](const TUniversalObject& o, uint8_t& v) { o.GetShortByte(id, v); });
}

int16_t ReadShortSmallInt(const TUniversalObject* object, int32_t id) {
  return Read<int16_t>(object, [id](const TUniversalObject& o, int16_t& v) { o.GetShortSmallInt(id, v); });
}

// Tries the double first, so an object already converted returns at once. An integer 300 becomes
// the double 300.0 on the first call, and the next call finds that double.
double ReadShortDoubleConverting(TUniversalObject* object, int32_t id) {
  if (!object) return 0.0;
  double value = 0.0;
  if (object->GetShortDouble(id, value)) return value;
  int32_t ganzzahl = 0;
  if (TPr_LongInt_Short* alt = object->GetShortLongInt(id, ganzzahl)) {
    // The integer property goes before the double is written, so the id is not held by two kinds.
    // Its value is already copied into ganzzahl.
    FreeShortProperty(alt);
    object->SetShortDouble(static_cast<double>(ganzzahl), id);
    return static_cast<double>(ganzzahl);
  }
  return 0.0;
}

// Tells a stored 0 or false from a missing property, which the readers above return alike.
bool HasShortValue(const TUniversalObject* object, int32_t id) {
  return object && object->FindShortProperty(id) != nullptr;
}

void WriteShortDouble(TUniversalObject* object, int32_t id, double value) {
  if (object) object->SetShortDouble(value, id);
}

void WriteShortLongInt(TUniversalObject* object, int32_t id, int32_t value) {
  if (object) object->SetShortLongInt(value, id);
}

void WriteShortBoolean(TUniversalObject* object, int32_t id, bool value) {
  if (object) object->SetShortBoolean(value, id);
}

void WriteShortText(TUniversalObject* object, int32_t id, const std::string& value) {
  if (object) object->SetShortText(value, id);
}

void WriteShortByte(TUniversalObject* object, int32_t id, uint8_t value) {
  if (object) object->SetShortByte(value, id);
}

// Each coordinate is read on its own: a missing one gives 0 and leaves the other two intact.
cad::TPoint3D ReadShortPoint(const TUniversalObject* object, int32_t firstId) {
  return {ReadShortDouble(object, firstId), ReadShortDouble(object, firstId + 1),
          ReadShortDouble(object, firstId + 2)};
}

void WriteShortPoint(TUniversalObject* object, int32_t firstId, const cad::TPoint3D& point) {
  WriteShortDouble(object, firstId, point.X);
  WriteShortDouble(object, firstId + 1, point.Y);
  WriteShortDouble(object, firstId + 2, point.Z);
}

}  // namespace statics
