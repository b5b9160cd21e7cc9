/*
 * Keeps the values of date, time and date-time properties: the long classes carry their own range,
 * the short ones only a value. A short value finds its limits through RangeDefinition, which looks
 * up the linked long property, so its range check and default depend on that link. A value from
 * another property first goes through DateSource, which fits it to the target's kind, then through
 * SetValue, where the range may refuse it. Loading and the short Assign write the value directly,
 * without a range check.
 */
#include "objectstore/DateProperties.h"

#include <cmath>

#include "objectstore/PropertyRange.h"
#include "objectstore/StoreStream.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace {

using propertyrange::ShowLimitError;
using propertyrange::WithinRange;

// The time of day of a date-time value.
double TimeOfDay(double dateTime) {
  // Rebuilding the time from its parts drops the day and whatever is finer than a millisecond.
  const platform::DateParts p = platform::DecodeDateTime(dateTime);
  return platform::EncodeTime(p.hour, p.minute, p.second, p.millisecond);
}

// The value a date, time or date-time target takes from a source: a date
// takes the date part of a date-time, a time its time of day.
bool DateSource(uint8_t targetKind, const TCustomPropertyObject& source, double& value) {
  uint8_t sourceKind = 0;
  if (const auto* p = dynamic_cast<const TLongDateValue*>(&source)) {
    value = p->GetValue();
    sourceKind = p->Kind();
  } else if (const auto* p = dynamic_cast<const TShortDateValue*>(&source)) {
    value = p->GetValue();
    sourceKind = p->Kind();
  } else {
    return false;
  }
  // A date and a time never convert into each other. On false, value may already hold the source's
  // number, so callers must use it only on true.
  switch (targetKind) {
    case pkDate:
      if (sourceKind == pkDateTime) {
        // Cuts toward zero: 45000.75 becomes 45000 and -1.25 becomes -1, where floor would give
        // -2.
        value = std::trunc(value);
        return true;
      }
      return sourceKind == pkDate;
    case pkTime:
      if (sourceKind == pkDateTime) {
        value = TimeOfDay(value);
        return true;
      }
      return sourceKind == pkTime;
    case pkDateTime:
      // Every source kind fits and is taken unchanged, so a time of 0.5 becomes noon of day 0.
      return true;
    default:
      return false;
  }
}

double CurrentTimeOfDay() {
  double t = platform::TimeOfDayNow();
  ClearMilliseconds(t);
  return t;
}

double CurrentDateTime() {
  double t = platform::Now();
  ClearMillisecondsOfDateTime(t);
  return t;
}

constexpr double kMinimumDate = -53688.0;   // 1753-01-01
constexpr double kMaximumDate = 2958465.0;  // 9999-12-31
// Just below 1.0, which would be a full day. 23:59:59.999 is about 0.999999988 and still fits.
constexpr double kMaximumTime = 0.99999999;

}  // namespace

// ===========================================================================
// Dates and times

TLongDateValue::TLongDateValue(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                               double value, double minimum, double maximum)
    : TPr_CustomNum(owner, id, kind, name), value_(value), min_(minimum), max_(maximum) {}

void TLongDateValue::SetValue(double x) {
  if (ChecksOnSetValue() && !WithinRange(RangeFormatKind(), x, min_, max_)) return;
  value_ = x;
  SetModified(true);
}

// Checks everything before the first write, so a refusal leaves value, minimum and maximum as they
// were. Equal limits are accepted. Unlike SetValue it does not ask ChecksOnSetValue, so a
// date-time is tested here whatever its DateTimeKind.
bool TLongDateValue::SetValueAndRange(double value, double minimum, double maximum) {
  if (maximum < minimum) {
    ShowLimitError(propmsg::MaximumBelowMinimum);
    return false;
  }
  if (!WithinRange(RangeFormatKind(), value, minimum, maximum)) return false;
  value_ = value;
  min_ = minimum;
  max_ = maximum;
  SetModified(true);
  return true;
}

void TLongDateValue::Assign(const TPropertyObject& other) {
  const auto* date = dynamic_cast<const TLongDateValue*>(&other);
  // The kinds must match, not just the class: a date must not take over the range of a time, and
  // the cast in TPr_DateTime::AssignKindFields relies on it. The header is copied even when they
  // differ.
  if (date && date->Kind() == Kind()) {
    SetValueAndRange(date->value_, date->min_, date->max_);
    AssignKindFields(*date);
    NumInfo1 = date->NumInfo1;
    NumInfo2 = date->NumInfo2;
  }
  AssignHeader(other);
}

// The result tells whether the source kind fits, not whether SetValue kept the value.
bool TLongDateValue::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!DateSource(Kind(), other, value)) return false;
  SetValue(value);
  return true;
}

// Two int32 and three doubles make the 32 bytes that PayloadSize reports. ReadPayload must follow
// the same order.
void TLongDateValue::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteF64(value_);
  stream.WriteF64(min_);
  stream.WriteF64(max_);
}

void TLongDateValue::ReadPayload(TMemoryStream& stream, int /*version*/) {
  NumInfo1 = stream.ReadI32();
  NumInfo2 = stream.ReadI32();
  value_ = stream.ReadF64();
  min_ = stream.ReadF64();
  max_ = stream.ReadF64();
}

TPr_Date::TPr_Date(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkDate, platform::Today(), kMinimumDate, kMaximumDate) {}

std::string TPr_Date::KindText() const { return platform::FormatShortDate(value_); }

TPr_Time::TPr_Time(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkTime, CurrentTimeOfDay(), 0.0, kMaximumTime) {}

std::string TPr_Time::KindText() const { return platform::FormatLongTime(value_); }

TPr_DateTime::TPr_DateTime(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkDateTime, CurrentDateTime(), kMinimumDate, kMaximumDate) {}

void TPr_DateTime::AssignKindFields(const TLongDateValue& other) {
  DateTimeKind = static_cast<const TPr_DateTime&>(other).DateTimeKind;
}

std::string TPr_DateTime::KindText() const { return platform::FormatDateTime(value_); }

void TPr_DateTime::WritePayload(TMemoryStream& stream, int version) const {
  // The common part goes first and the kind byte last, 33 bytes in all; ReadPayload relies on this
  // order.
  TLongDateValue::WritePayload(stream, version);
  stream.WriteU8(DateTimeKind);
}

void TPr_DateTime::ReadPayload(TMemoryStream& stream, int version) {
  TLongDateValue::ReadPayload(stream, version);
  if (version >= 11) {
    DateTimeKind = stream.ReadU8();
  } else {
    // Older streams hold an int32 here.
    const int32_t kind = stream.ReadI32();
    // A number that does not fit the byte becomes 0 instead of being cut: 300 gives 0, not 44. All
    // four bytes are consumed either way, so the stream stays in step.
    DateTimeKind = (kind >= 0 && kind <= 255) ? static_cast<uint8_t>(kind) : 0;
  }
}

TShortDateValue::TShortDateValue(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind, double value)
    : TPr_CustomNum_Short(owner, definition, kind), value_(value) {}

void TShortDateValue::SetValue(double x) {
  if (CheckRange) {
    if (const TLongDateValue* definition = RangeDefinition()) {
      if (!WithinRange(RangeFormatKind(), x, definition->GetMinValue(), definition->GetMaxValue())) return;
    }
  }
  value_ = x;
  SetModified(true);
}

void TShortDateValue::TakeDefaultValue() {
  const TLongDateValue* definition = RangeDefinition();
  // Without a matching definition the current value stays and the property is not marked as
  // modified.
  if (!definition) return;
  double value = definition->GetValue();
  if (definition->HasFlag(3)) {
    value = CurrentDefault();
    // With a maximum of 45000, a current date of 45010 becomes 45000. The result is stored
    // directly, so this clamp applies even when CheckRange is off.
    if (value > definition->GetMaxValue()) value = definition->GetMaxValue();
    if (value < definition->GetMinValue()) value = definition->GetMinValue();
    // TPr_Time_Short::CurrentDefault returns the time with its milliseconds, which the
    // constructor's start value does not have, so they are removed here.
    if (Kind() == pkTime) ClearMilliseconds(value);
  }
  value_ = value;
  SetModified(true);
}

void TShortDateValue::Assign(const TPropertyObject_Short& other) {
  const auto* date = dynamic_cast<const TShortDateValue*>(&other);
  if (date && date->Kind() == Kind()) value_ = date->value_;
  AssignBase(other);
}

int TShortDateValue::Compare(const TCustomPropertyObject& other) const {
  const auto* date = dynamic_cast<const TShortDateValue*>(&other);
  // -2 means not comparable. A long date property also ends here, since only short ones pass the
  // cast.
  if (!date || date->Kind() != Kind()) return -2;
  return CompareFloat(value_, date->value_);
}

bool TShortDateValue::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!DateSource(Kind(), other, value)) return false;
  SetValue(value);
  return true;
}

void TShortDateValue::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteF64(value_); }

void TShortDateValue::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadF64(); }

TPr_Date_Short::TPr_Date_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TShortDateValue(owner, definition, pkDate, platform::Today()) {}

// The cast gives null when nothing is linked or the definition is of another class; SetValue then
// applies no limits and TakeDefaultValue does nothing.
const TLongDateValue* TPr_Date_Short::RangeDefinition() const { return dynamic_cast<const TPr_Date*>(Definition()); }

double TPr_Date_Short::CurrentDefault() const { return platform::Today(); }

std::string TPr_Date_Short::KindText() const { return platform::FormatShortDate(value_); }

TPr_Time_Short::TPr_Time_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TShortDateValue(owner, definition, pkTime, CurrentTimeOfDay()) {}

const TLongDateValue* TPr_Time_Short::RangeDefinition() const { return dynamic_cast<const TPr_Time*>(Definition()); }

double TPr_Time_Short::CurrentDefault() const { return platform::TimeOfDayNow(); }

std::string TPr_Time_Short::KindText() const { return platform::FormatLongTime(value_); }

TPr_DateTime_Short::TPr_DateTime_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TShortDateValue(owner, definition, pkDateTime, CurrentDateTime()) {}

const TLongDateValue* TPr_DateTime_Short::RangeDefinition() const {
  return dynamic_cast<const TPr_DateTime*>(Definition());
}

int TPr_DateTime_Short::RangeFormatKind() const {
  const auto* definition = dynamic_cast<const TPr_DateTime*>(Definition());
  return definition ? definition->DateTimeKind : 0;
}

// The definition's DateTimeKind picks the parts: 1 gives a whole day, 2 a fraction without a day,
// anything else, or no definition, both.
double TPr_DateTime_Short::CurrentDefault() const {
  const auto* definition = dynamic_cast<const TPr_DateTime*>(Definition());
  const uint8_t kind = definition ? definition->DateTimeKind : 0;
  if (kind == 1) return platform::Today();
  if (kind == 2) return platform::TimeOfDayNow();
  return CurrentDateTime();
}

std::string TPr_DateTime_Short::KindText() const { return platform::FormatDateTime(value_); }
