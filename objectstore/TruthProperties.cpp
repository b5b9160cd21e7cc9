/*
 * Implements the properties that hold a yes or no value: two long classes and one short class.
 * TruthSource lets values pass between them whatever the class, while Assign copies the further
 * fields only from a matching class. SetValue marks the property modified; loading sets the value
 * without doing so.
 */
#include "objectstore/TruthProperties.h"

#include "objectstore/PropertyCast.h"
#include "objectstore/StoreStream.h"

namespace {

// Answers false for a source that holds no truth value and leaves value alone, so callers can stop
// before changing anything.
bool TruthSource(const TCustomPropertyObject& source, bool& value) {
  if (const auto* p = dynamic_cast<const TPr_Boolean*>(&source)) {
    value = p->GetValue();
    return true;
  }
  if (const auto* p = dynamic_cast<const TPr_Condition*>(&source)) {
    value = p->GetValue();
    return true;
  }
  if (const auto* p = dynamic_cast<const TShortTruthValue*>(&source)) {
    value = p->GetValue();
    return true;
  }
  return false;
}

}  // namespace

// ===========================================================================
// Truth kinds

void TPr_Boolean::SetValue(bool on) {
  value_ = on;
  SetModified(true);
}

void TPr_Boolean::Assign(const TPropertyObject& other) {
  if (const auto* truth = dynamic_cast<const TPr_Boolean*>(&other)) value_ = truth->value_;
  AssignHeader(other);
}

bool TPr_Boolean::AssignValue(const TCustomPropertyObject& other) {
  bool value = false;
  if (!TruthSource(other, value)) return false;
  SetValue(value);
  return true;
}

void TPr_Boolean::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteU8(value_ ? 1 : 0); }

// Any nonzero byte loads as true; a stored 7 is therefore written back as 1.
void TPr_Boolean::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU8() != 0; }

void TPr_Condition::SetValue(bool on) {
  value_ = on;
  SetModified(true);
}

void TPr_Condition::Assign(const TPropertyObject& other) {
  if (const auto* condition = dynamic_cast<const TPr_Condition*>(&other)) {
    value_ = condition->value_;
    // The two info fields move only between conditions; AssignValue transfers the truth value
    // alone.
    ConditionInfo1 = condition->ConditionInfo1;
    ConditionInfo2 = condition->ConditionInfo2;
  }
  AssignHeader(other);
}

bool TPr_Condition::AssignValue(const TCustomPropertyObject& other) {
  bool value = false;
  if (!TruthSource(other, value)) return false;
  SetValue(value);
  return true;
}

void TPr_Condition::WritePayload(TMemoryStream& stream, int /*version*/) const {
  // The payload is 6 bytes: two single bytes, then a 32-bit integer. ReadPayload relies on this
  // order.
  stream.WriteU8(value_ ? 1 : 0);
  stream.WriteU8(ConditionInfo1);
  stream.WriteI32(ConditionInfo2);
}

void TPr_Condition::ReadPayload(TMemoryStream& stream, int /*version*/) {
  value_ = stream.ReadU8() != 0;
  ConditionInfo1 = stream.ReadU8();
  ConditionInfo2 = stream.ReadI32();
}

void TShortTruthValue::SetValue(bool on) {
  value_ = on;
  SetModified(true);
}

void TShortTruthValue::TakeDefaultValue() {
  bool value = false;
  // The null test must come first, since the definition is dereferenced for the lookup.
  if (!Definition() || !TruthSource(*Definition(), value)) return;
  SetValue(value);
}

void TShortTruthValue::Assign(const TPropertyObject_Short& other) {
  if (const auto* truth = propertycast::AsClassOf<TShortTruthValue>(*this, other)) value_ = truth->value_;
  AssignBase(other);
}

int TShortTruthValue::Compare(const TCustomPropertyObject& other) const {
  const auto* truth = dynamic_cast<const TShortTruthValue*>(&other);
  // Matching classes are not enough: the kinds must agree too, or the answer is -2 for not
  // comparable.
  if (!truth || truth->Kind() != Kind()) return -2;
  if (value_ == truth->value_) return 0;
  // False sorts before true, so true against false gives 1.
  return value_ ? 1 : -1;
}

bool TShortTruthValue::AssignValue(const TCustomPropertyObject& other) {
  bool value = false;
  if (!TruthSource(other, value)) return false;
  SetValue(value);
  return true;
}

void TShortTruthValue::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteU8(value_ ? 1 : 0); }

// Writes value_ directly, so loading does not go through SetModified.
void TShortTruthValue::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU8() != 0; }
