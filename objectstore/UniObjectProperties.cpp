// The accessors of TUniversalObject by property id.
#include "objectstore/PropertyCast.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniObject.h"

// Finds the property or adds one with an empty name, then writes through the typed pointer. If an
// existing property does not cast to T, it keeps its value and the caller gets null. The template
// is defined here and not in the header, so a use from another source file would not link.
template <class T, class V>
T* TUniversalObject::SetLong(int32_t id, uint8_t kind, const V& value) {
  TPropertyObject* found = FindProperty(id);
  if (!found) found = ProvidePropertyList()->Add(id, std::string(), kind);
  auto* typed = propertycast::As<T>(found);
  if (typed) typed->SetValue(value);
  return typed;
}

// Works like SetLong, but on the short list, whose Add takes no id.
template <class T, class V>
T* TUniversalObject::SetShort(int32_t id, uint8_t kind, const V& value) {
  TPropertyObject_Short* found = FindShortProperty(id);
  if (!found) {
    found = ProvideShortPropertyList()->Add(nullptr, kind);
    // The id has to be set right after adding, or the next lookup by this id would miss the entry
    // and add another.
    if (found) found->SetId(id);
  }
  auto* typed = propertycast::As<T>(found);
  if (typed) typed->SetValue(value);
  return typed;
}

// The result tells whether a value was found: null means that the id is absent or its property
// does not cast to T. A stored 0 gives 0 with a non-null result. The lookup result goes into As
// unchecked, so As has to accept null.
template <class T, class V>
T* TUniversalObject::GetLong(int32_t id, V& value) const {
  // Whatever the caller had in the variable is lost, even when nothing is found.
  value = V{};
  auto* typed = propertycast::As<T>(FindProperty(id));
  if (typed) value = typed->GetValue();
  return typed;
}

template <class T, class V>
T* TUniversalObject::GetShort(int32_t id, V& value) const {
  value = V{};
  auto* typed = propertycast::As<T>(FindShortProperty(id));
  if (typed) value = typed->GetValue();
  return typed;
}

namespace {
// Calls Add without looking for the id first, unlike SetLong, so use it where the id is known to
// be new or a name is needed.
template <class T, class V>
T* AddLong(TPropertyList* list, const std::string& name, int32_t id, uint8_t kind, const V& value) {
  auto* typed = dynamic_cast<T*>(list->Add(id, name, kind));
  if (typed) typed->SetValue(value);
  return typed;
}
}  // namespace

TPr_Text* TUniversalObject::AddPropertyText(const std::string& name, const std::string& text, int32_t id) {
  return AddLong<TPr_Text>(ProvidePropertyList(), name, id, pkText, text);
}

TPr_SmallInt* TUniversalObject::AddPropertySmallInt(const std::string& name, int16_t value, int32_t id) {
  return AddLong<TPr_SmallInt>(ProvidePropertyList(), name, id, pkSmallInt, value);
}

TPr_Double* TUniversalObject::AddPropertyDouble(const std::string& name, double value, int32_t id) {
  return AddLong<TPr_Double>(ProvidePropertyList(), name, id, pkDouble, value);
}

TPr_Boolean* TUniversalObject::AddPropertyBoolean(const std::string& name, bool value, int32_t id) {
  return AddLong<TPr_Boolean>(ProvidePropertyList(), name, id, pkBoolean, value);
}

// An existing property of another kind is neither replaced nor converted. If id 700 holds a small
// integer, asking for pkText gives null and the integer stays.
TPropertyObject* TUniversalObject::ProvideProperty(uint8_t kind, int32_t id) {
  TPropertyObject* found = FindProperty(id);
  if (!found) return ProvidePropertyList()->Add(id, std::string(), kind);
  return found->Kind() == kind ? found : nullptr;
}

TPr_Text* TUniversalObject::SetPropertyText(const std::string& text, int32_t id) {
  return SetLong<TPr_Text>(id, pkText, text);
}

// The parameter is 16 bits wide, so a larger number is cut at the call: 40000 arrives as -25536.
TPr_SmallInt* TUniversalObject::SetPropertySmallInt(int16_t value, int32_t id) {
  return SetLong<TPr_SmallInt>(id, pkSmallInt, value);
}

TPr_Double* TUniversalObject::SetPropertyDouble(double value, int32_t id) {
  return SetLong<TPr_Double>(id, pkDouble, value);
}

// A missing list means not found and is not created here, so reading leaves the object as it was.
TPropertyObject* TUniversalObject::FindProperty(int32_t id) const {
  return properties_ ? properties_->FindById(id) : nullptr;
}

TPr_Text* TUniversalObject::GetPropertyText(int32_t id, std::string& text) const {
  return GetLong<TPr_Text>(id, text);
}

TPr_SmallInt* TUniversalObject::GetPropertySmallInt(int32_t id, int16_t& value) const {
  return GetLong<TPr_SmallInt>(id, value);
}

TPr_Double* TUniversalObject::GetPropertyDouble(int32_t id, double& value) const {
  return GetLong<TPr_Double>(id, value);
}

// Follows the same kind rule as ProvideProperty. A fresh entry has its id but no value set here.
TPropertyObject_Short* TUniversalObject::ProvideShortProperty(uint8_t kind, int32_t id) {
  TPropertyObject_Short* found = FindShortProperty(id);
  if (!found) {
    found = ProvideShortPropertyList()->Add(nullptr, kind);
    if (found) found->SetId(id);
    return found;
  }
  return found->Kind() == kind ? found : nullptr;
}

TPr_Text_Short* TUniversalObject::SetShortText(const std::string& text, int32_t id) {
  return SetShort<TPr_Text_Short>(id, pkText, text);
}

TPr_Byte_Short* TUniversalObject::SetShortByte(uint8_t value, int32_t id) {
  return SetShort<TPr_Byte_Short>(id, pkByte, value);
}

TPr_SmallInt_Short* TUniversalObject::SetShortSmallInt(int16_t value, int32_t id) {
  return SetShort<TPr_SmallInt_Short>(id, pkSmallInt, value);
}

TPr_LongInt_Short* TUniversalObject::SetShortLongInt(int32_t value, int32_t id) {
  return SetShort<TPr_LongInt_Short>(id, pkLongInt, value);
}

// A double argument is rounded to float at the call: 16777217 is stored as 16777216.
TPr_Single_Short* TUniversalObject::SetShortSingle(float value, int32_t id) {
  return SetShort<TPr_Single_Short>(id, pkSingle, value);
}

TPr_Double_Short* TUniversalObject::SetShortDouble(double value, int32_t id) {
  return SetShort<TPr_Double_Short>(id, pkDouble, value);
}

TPr_Boolean_Short* TUniversalObject::SetShortBoolean(bool value, int32_t id) {
  return SetShort<TPr_Boolean_Short>(id, pkBoolean, value);
}

// Searches the ordinary short list only. Neither the extra list nor the long properties are
// consulted, so one id can stand for separate values in each.
TPropertyObject_Short* TUniversalObject::FindShortProperty(int32_t id) const {
  if (!shortProperties_ || shortProperties_->Count() == 0) return nullptr;
  return shortProperties_->FindById(id);
}

TPr_Text_Short* TUniversalObject::GetShortText(int32_t id, std::string& text) const {
  return GetShort<TPr_Text_Short>(id, text);
}

TPr_Byte_Short* TUniversalObject::GetShortByte(int32_t id, uint8_t& value) const {
  return GetShort<TPr_Byte_Short>(id, value);
}

TPr_SmallInt_Short* TUniversalObject::GetShortSmallInt(int32_t id, int16_t& value) const {
  return GetShort<TPr_SmallInt_Short>(id, value);
}

TPr_LongInt_Short* TUniversalObject::GetShortLongInt(int32_t id, int32_t& value) const {
  return GetShort<TPr_LongInt_Short>(id, value);
}

TPr_Single_Short* TUniversalObject::GetShortSingle(int32_t id, float& value) const {
  return GetShort<TPr_Single_Short>(id, value);
}

TPr_Double_Short* TUniversalObject::GetShortDouble(int32_t id, double& value) const {
  return GetShort<TPr_Double_Short>(id, value);
}

// To use true as the default, test the result for null after the call; presetting the variable has
// no effect.
TPr_Boolean_Short* TUniversalObject::GetShortBoolean(int32_t id, bool& value) const {
  return GetShort<TPr_Boolean_Short>(id, value);
}
