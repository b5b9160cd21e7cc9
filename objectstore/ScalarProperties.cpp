/*
 * Implements the scalar properties of an object store: text, integer, real, unsigned, date/time
 * and truth values, each in a long form that holds its own limits and a short form that leans on a
 * definition for limits and defaults. A new value passes a range check, is stored and sets the
 * modified flag, while a refused one leaves the object as it was. Copying takes two paths: Assign
 * needs a matching class or kind and also carries the header, while AssignValue takes the bare
 * value from a related kind. Payload readers fill the fields directly and must mirror their
 * writer's field order.
 */
#include "objectstore/ScalarProperties.h"

#include <cmath>
#include <limits>

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace {

// The error message of a refused limit, while ShowRangeMessages is on.
void ShowLimitError(const char* text) {
  // The flag silences the message only. Callers refuse the limit and return whether or not it is
  // shown.
  if (ShowRangeMessages) ShowStoreMessage(text, platform::DialogType::Error, platform::ButtonOK);
}

// The range check of a value: the minimum first, then the maximum.
bool WithinRange(int formatKind, double value, double minimum, double maximum) {
  // The && stops at a failed minimum, so CheckMaximum is not called for such a value. Numeric
  // kinds pass 0 as formatKind and date kinds pass their RangeFormatKind().
  return CheckMinimum(formatKind, value, minimum) && CheckMaximum(formatKind, value, maximum);
}

// Whether an int32 argument fits the value type of an integer kind.
template <class T>
bool FitsIn(int32_t x) {
  if constexpr (sizeof(T) >= sizeof(int32_t)) {
    return true;
  } else {
    // Without this test a later static_cast would wrap: for uint8_t, 256 would become 0. Here 256
    // <= 255 fails and the caller refuses the number.
    return x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max();
  }
}

// The sources AssignValue accepts, by family.
bool IntegerSource(const TCustomPropertyObject& source, int32_t& value) {
  // Long and short integer properties have separate base classes, so each needs its own cast. When
  // neither matches, value is left untouched and the caller must not use it.
  if (const auto* p = dynamic_cast<const TPr_CustomNumInteger*>(&source)) {
    value = p->GetAsInteger();
    return true;
  }
  if (const auto* p = dynamic_cast<const TPr_CustomNumInteger_Short*>(&source)) {
    value = p->GetAsInteger();
    return true;
  }
  return false;
}

// Tries the real kinds first and then falls back to the integer ones, since a double holds every
// int32 exactly. The way is one-directional: IntegerSource has no branch for reals, so an integer
// target refuses a real source.
bool RealSource(const TCustomPropertyObject& source, double& value) {
  if (const auto* p = dynamic_cast<const TPr_CustomNumReal*>(&source)) {
    value = p->GetAsFloat();
    return true;
  }
  if (const auto* p = dynamic_cast<const TPr_CustomNumReal_Short*>(&source)) {
    value = p->GetAsFloat();
    return true;
  }
  int32_t integer = 0;
  if (!IntegerSource(source, integer)) return false;
  value = integer;
  return true;
}

// Length-limited text is accepted as well, because TPr_CharN and TPr_CharN_Short derive from the
// two classes tested here.
bool TextSource(const TCustomPropertyObject& source, std::string& value) {
  if (const auto* p = dynamic_cast<const TPr_Text*>(&source)) {
    value = p->GetValue();
    return true;
  }
  if (const auto* p = dynamic_cast<const TPr_Text_Short*>(&source)) {
    value = p->GetValue();
    return true;
  }
  return false;
}

// Lets booleans and conditions feed each other, in long and short form.
// TShortTruthValue::TakeDefaultValue also reads its definition through this function.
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

// The time of day of a date-time value.
double TimeOfDay(double dateTime) {
  // Rebuilding the time from its decoded parts leaves out the date and anything finer than a
  // millisecond.
  const platform::DateParts p = platform::DecodeDateTime(dateTime);
  return platform::EncodeTime(p.hour, p.minute, p.second, p.millisecond);
}

// The value a date, time or date-time target takes from a source: a date
// takes the date part of a date-time, a time its time of day.
bool DateSource(uint8_t targetKind, const TCustomPropertyObject& source, double& value) {
  // With a date-time source of 45000.75, a date target gets 45000 and a time target gets 0.75,
  // which is 18:00. A date target refuses a time and a time target refuses a date. The value is
  // written before the kinds are compared, so it means nothing when the result is false.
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
  switch (targetKind) {
    case pkDate:
      if (sourceKind == pkDateTime) {
        // Truncation goes toward zero, so a value before day 0 such as -1.25 gives -1, where
        // rounding down would give -2.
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
    // Taken unchanged from any of the three kinds: a plain date becomes midnight of that day, and
    // a plain time of 0.5 becomes noon of day 0.
    case pkDateTime:
      return true;
    default:
      return false;
  }
}

// Gives the clock time without milliseconds, as the starting value of newly built time properties.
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

// Dates are day counts from 1899-12-30 with the time of day as the fraction. 1753-01-01 lies 53688
// days before that day, hence the negative minimum.
constexpr double kMinimumDate = -53688.0;   // 1753-01-01
constexpr double kMaximumDate = 2958465.0;  // 9999-12-31
// Just under 1.0, which would already be the next midnight. The last millisecond of a day,
// 23:59:59.999, is about 0.999999988 and still fits below this limit.
constexpr double kMaximumTime = 0.99999999;

}  // namespace

// ===========================================================================
// Text family

void textpayload::Write(TMemoryStream& stream, int version, const std::string& value, int16_t auxWord) {
  WriteStoreString(stream, value, version);
  stream.WriteI16(auxWord);
}

void textpayload::Read(TMemoryStream& stream, int version, std::string& value, int16_t& auxWord) {
  ReadStoreString(stream, value, version);
  // Below version 11 nothing is read for this word and it becomes -1, so the stream stays
  // positioned right after the string.
  auxWord = version >= 11 ? stream.ReadI16() : -1;
}

// Cuts by UTF-8 characters, not bytes, and never splits one. With maxLength 2, the bytes 61 C3 A9
// 62 count as three characters. The count passes 2 at index 3, so the first three bytes are
// returned. A limit below 1 gives an empty string, and text within the limit comes back whole.
std::string textpayload::CutToLength(const std::string& text, int32_t maxLength) {
  if (maxLength < 1) return std::string();
  int32_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes have the bit pattern 10xxxxxx. Every other byte begins a character and is
    // counted.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The counter rises only on a starting byte, thanks to the short-circuit, so the cut always
    // falls right before a whole character.
    if (startsCharacter && ++characters > maxLength) return text.substr(0, i);
  }
  return text;
}

TPr_Text::TPr_Text(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind)
    : TPropertyObject(owner, id, kind, name) {}

void TPr_Text::SetValue(const std::string& text) {
  value_ = text;
  SetModified(true);
}

// Copies text and auxiliary word straight into the fields, and only from another TPr_Text or a
// class derived from it. With any other source just the header is taken over, and the other Assign
// methods of the long kinds follow the same pattern.
void TPr_Text::Assign(const TPropertyObject& other) {
  if (const auto* text = dynamic_cast<const TPr_Text*>(&other)) {
    value_ = text->value_;
    AuxWord = text->AuxWord;
  }
  AssignHeader(other);
}

// Takes only the text, from a long or a short source. The header and the auxiliary word stay as
// they are, and false means that the source was not a text kind.
bool TPr_Text::AssignValue(const TCustomPropertyObject& other) {
  std::string text;
  if (!TextSource(other, text)) return false;
  SetValue(text);
  return true;
}

void TPr_Text::WritePayload(TMemoryStream& stream, int version) const {
  textpayload::Write(stream, version, value_, AuxWord);
}

void TPr_Text::ReadPayload(TMemoryStream& stream, int version) { textpayload::Read(stream, version, value_, AuxWord); }

// The text counts in bytes here, not in characters, so accented letters weigh more than one.
int32_t TPr_Text::PayloadSize() const { return static_cast<int32_t>(value_.size()) + 6; }

// The limit starts out as the length that belongs to the kind. Assign and ReadPayload can replace
// it later.
TPr_CharN::TPr_CharN(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind)
    : TPr_Text(owner, id, name, kind), MaxLength(PropertyKindLength(kind)) {}

// Text that is too long is shortened without a message, so a caller who needs to know must compare
// GetValue() with what was passed in.
void TPr_CharN::SetValue(const std::string& text) { TPr_Text::SetValue(textpayload::CutToLength(text, MaxLength)); }

// The limit travels with the text because the base copies the text without cutting it. Value and
// MaxLength of a length-limited source thus stay a matching pair.
void TPr_CharN::Assign(const TPropertyObject& other) {
  if (const auto* chars = dynamic_cast<const TPr_CharN*>(&other)) MaxLength = chars->MaxLength;
  TPr_Text::Assign(other);
}

void TPr_CharN::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text::WritePayload(stream, version);
  // The limit follows the text payload from version 16 on. ReadPayload tests the same version, and
  // the two conditions must change together or every later field is read from the wrong place.
  if (version >= 16) stream.WriteI32(MaxLength);
}

void TPr_CharN::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text::ReadPayload(stream, version);
  // Streams before version 16 carry no limit, so it is derived from the kind again, as in the
  // constructor.
  MaxLength = version >= 16 ? stream.ReadI32() : PropertyKindLength(Kind());
}

// The extra 4 bytes are the int32 MaxLength that WritePayload appends.
int32_t TPr_CharN::PayloadSize() const { return TPr_Text::PayloadSize() + 4; }

TPr_Text_Short::TPr_Text_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
    : TPropertyObject_Short(owner, definition, kind) {}

void TPr_Text_Short::SetValue(const std::string& text) {
  value_ = text;
  SetModified(true);
}

// Copies the text and auxiliary word of the definition. Without a definition, or with one that is
// not text, the current value and the modified flag stay untouched.
void TPr_Text_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_Text*>(Definition());
  if (!definition) return;
  SetValue(definition->GetValue());
  AuxWord = definition->AuxWord;
}

void TPr_Text_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* text = dynamic_cast<const TPr_Text_Short*>(&other)) {
    value_ = text->value_;
    AuxWord = text->AuxWord;
  }
  AssignBase(other);
}

// The result -2 means that the other property is no short text and cannot be ordered against this
// one. The remaining Compare methods use the same code for a mismatch. Text is ordered by locale
// rules, not by byte values.
int TPr_Text_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* text = dynamic_cast<const TPr_Text_Short*>(&other);
  if (!text) return -2;
  return platform::CompareLocaleText(value_, text->value_);
}

bool TPr_Text_Short::AssignValue(const TCustomPropertyObject& other) {
  std::string text;
  if (!TextSource(other, text)) return false;
  SetValue(text);
  return true;
}

void TPr_Text_Short::WritePayload(TMemoryStream& stream, int version) const {
  textpayload::Write(stream, version, value_, AuxWord);
}

void TPr_Text_Short::ReadPayload(TMemoryStream& stream, int version) {
  textpayload::Read(stream, version, value_, AuxWord);
}

int32_t TPr_Text_Short::PayloadSize() const { return static_cast<int32_t>(value_.size()) + 6; }

TPr_CharN_Short::TPr_CharN_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
    : TPr_Text_Short(owner, definition, kind), MaxLength(PropertyKindLength(kind)) {}

// Same silent cut as in the long form, but against this object's own MaxLength. The definition is
// not consulted.
void TPr_CharN_Short::SetValue(const std::string& text) {
  TPr_Text_Short::SetValue(textpayload::CutToLength(text, MaxLength));
}

void TPr_CharN_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* chars = dynamic_cast<const TPr_CharN_Short*>(&other)) MaxLength = chars->MaxLength;
  TPr_Text_Short::Assign(other);
}

// Same layout and version rule as TPr_CharN: text payload first, then the limit from version 16
// on.
void TPr_CharN_Short::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text_Short::WritePayload(stream, version);
  if (version >= 16) stream.WriteI32(MaxLength);
}

void TPr_CharN_Short::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text_Short::ReadPayload(stream, version);
  MaxLength = version >= 16 ? stream.ReadI32() : PropertyKindLength(Kind());
}

int32_t TPr_CharN_Short::PayloadSize() const { return TPr_Text_Short::PayloadSize() + 4; }

// ===========================================================================
// Integer kinds

template <class T>
TLongIntegerKind<T>::TLongIntegerKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                                      T minimum, T maximum)
    : TPr_CustomNumInteger(owner, id, kind, name), min_(minimum), max_(maximum) {}

// A refused number leaves both the value and the modified flag alone and nothing is returned.
// SetAsInteger therefore finds out by comparing the stored value afterwards.
template <class T>
void TLongIntegerKind<T>::SetValue(T x) {
  if (!WithinRange(0, x, min_, max_)) return;
  value_ = x;
  SetModified(true);
}

// A new minimum is tested against the current value only. While the value lies within its range,
// that also keeps the minimum at or below the maximum. With a value of 10, a minimum of 10 is
// accepted and 11 is refused.
template <class T>
void TLongIntegerKind<T>::SetMinValue(T m) {
  if (m > value_) {
    ShowLimitError(propmsg::MinimumAboveValue);
    return;
  }
  min_ = m;
  SetModified(true);
}

template <class T>
void TLongIntegerKind<T>::SetMaxValue(T m) {
  if (m < value_) {
    ShowLimitError(propmsg::MaximumBelowValue);
    return;
  }
  max_ = m;
  SetModified(true);
}

// Moves value and limits in one step and stores nothing until all tests have passed. Going from 5
// in 0..10 to 150 in 100..200 works here, whereas calling SetMinValue(100) first would be refused
// because 100 is above 5.
template <class T>
bool TLongIntegerKind<T>::SetValueAndRange(int32_t value, int32_t minimum, int32_t maximum) {
  if (!FitsIn<T>(value) || !FitsIn<T>(minimum) || !FitsIn<T>(maximum)) return false;
  // Equal limits are allowed and pin the value to that one number.
  if (maximum < minimum) {
    ShowLimitError(propmsg::MaximumBelowMinimum);
    return false;
  }
  if (!WithinRange(0, value, minimum, maximum)) return false;
  value_ = static_cast<T>(value);
  min_ = static_cast<T>(minimum);
  max_ = static_cast<T>(maximum);
  SetModified(true);
  return true;
}

// Returns whether the property now holds x. For a byte limited to 0..100, 300 fails the fit test,
// while 200 fits but is turned down by SetValue, so the old value differs from x and the result is
// again false.
template <class T>
bool TLongIntegerKind<T>::SetAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetValue(static_cast<T>(x));
  return value_ == x;
}

// As with the value, a limit refused by SetMaxValue shows up as max_ still differing from x.
template <class T>
bool TLongIntegerKind<T>::SetMaxAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetMaxValue(static_cast<T>(x));
  return max_ == x;
}

template <class T>
bool TLongIntegerKind<T>::SetMinAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetMinValue(static_cast<T>(x));
  return min_ == x;
}

// Needs a source of the same T; a smallint source gives a longint target only its header. Value
// and limits go through SetValueAndRange together, so the source's number is checked against the
// source's own limits and not against those held here.
template <class T>
void TLongIntegerKind<T>::Assign(const TPropertyObject& other) {
  if (const auto* number = dynamic_cast<const TLongIntegerKind<T>*>(&other)) {
    SetValueAndRange(number->value_, number->min_, number->max_);
    NumInfo1 = number->NumInfo1;
    NumInfo2 = number->NumInfo2;
  }
  AssignHeader(other);
}

// Accepts integer properties of any width. True says that the source was an integer kind, not that
// its number was stored: SetAsInteger may still refuse it for its size or the limits, and then the
// old value remains.
template <class T>
bool TLongIntegerKind<T>::AssignValue(const TCustomPropertyObject& other) {
  int32_t value = 0;
  if (!IntegerSource(other, value)) return false;
  SetAsInteger(value);
  return true;
}

// The three numbers take the width of T, so 1, 2 or 4 bytes each, in the order value, minimum,
// maximum. The layout is the same for every version.
template <class T>
void TLongIntegerKind<T>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteValue<T>(value_);
  stream.WriteValue<T>(min_);
  stream.WriteValue<T>(max_);
}

// Stores what the stream holds without a range check and without setting the modified flag.
template <class T>
void TLongIntegerKind<T>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  NumInfo1 = stream.ReadI32();
  NumInfo2 = stream.ReadI32();
  value_ = stream.ReadValue<T>();
  min_ = stream.ReadValue<T>();
  max_ = stream.ReadValue<T>();
}

// The template bodies live in this source file, so other files can link only against the
// instantiations listed here. A new value type needs its own line.
template class TLongIntegerKind<uint8_t>;
template class TLongIntegerKind<int16_t>;
template class TLongIntegerKind<int32_t>;

TPr_Byte::TPr_Byte(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<uint8_t>(owner, id, name, pkByte, 0, 255) {}

TPr_SmallInt::TPr_SmallInt(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<int16_t>(owner, id, name, pkSmallInt, -32768, 32767) {}

// The default minimum is one above the lowest int32. -2147483648 therefore fits the type but is
// refused until the range is changed.
TPr_LongInt::TPr_LongInt(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<int32_t>(owner, id, name, pkLongInt, -2147483647, 2147483647) {}

// A short integer stores no limits and borrows those of its definition. The check runs only while
// CheckRange is on and the definition is of the matching long kind; otherwise any T is stored.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::SetValue(T x) {
  if (CheckRange) {
    if (const auto* definition = dynamic_cast<const LongKind*>(Definition())) {
      if (!WithinRange(0, x, definition->GetMinValue(), definition->GetMaxValue())) return;
    }
  }
  value_ = x;
  SetModified(true);
}

template <class T, class LongKind>
bool TShortIntegerKind<T, LongKind>::SetAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetValue(static_cast<T>(x));
  return value_ == x;
}

// Writes the field directly instead of going through SetValue, so no range check or message can
// get in the way of the default.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const LongKind*>(Definition());
  if (!definition) return;
  value_ = definition->GetValue();
  SetModified(true);
}

template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::Assign(const TPropertyObject_Short& other) {
  if (const auto* number = dynamic_cast<const TShortIntegerKind*>(&other)) value_ = number->value_;
  AssignBase(other);
}

// Both sides must be the same kind: a short byte against a short smallint gives -2 even when the
// numbers are equal.
template <class T, class LongKind>
int TShortIntegerKind<T, LongKind>::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TShortIntegerKind*>(&other);
  if (!number) return -2;
  return CompareFloat(value_, number->value_);
}

template <class T, class LongKind>
bool TShortIntegerKind<T, LongKind>::AssignValue(const TCustomPropertyObject& other) {
  int32_t value = 0;
  if (!IntegerSource(other, value)) return false;
  SetAsInteger(value);
  return true;
}

template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteValue<T>(value_);
}

template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  value_ = stream.ReadValue<T>();
}

// Each value type is paired with the long kind of the same width, because TakeDefaultValue assigns
// the definition's value to a T without a fit test.
template class TShortIntegerKind<uint8_t, TPr_Byte>;
template class TShortIntegerKind<int16_t, TPr_SmallInt>;
template class TShortIntegerKind<int32_t, TPr_LongInt>;

// ===========================================================================
// Real kinds

TMoneyStorage::T TMoneyStorage::FromFloat(double x) { return platform::AmountToMoney(x); }
// Money is stored as an integer count of ten-thousandths. A double cannot tell all of them apart
// at large amounts: near 1000000000000 neighbouring doubles are about 0.00012 apart. Code that
// must keep every digit has to copy the stored integer.
double TMoneyStorage::ToFloat(T v) { return platform::MoneyToAmount(v); }

template <class Storage>
TLongRealKind<Storage>::TLongRealKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                                      T minimum, T maximum)
    : TPr_CustomNumReal(owner, id, kind, name), min_(minimum), max_(maximum) {}

// Limits are checked on doubles, but the value is stored in its own type, so a money value set
// here is not rounded by the check.
template <class Storage>
void TLongRealKind<Storage>::SetValue(T x) {
  if (!WithinRange(0, Storage::ToFloat(x), Storage::ToFloat(min_), Storage::ToFloat(max_))) return;
  value_ = x;
  SetModified(true);
}

// Compares in the stored type, unlike SetValue, so money limits are tested to the last
// ten-thousandth.
template <class Storage>
void TLongRealKind<Storage>::SetMinValue(T m) {
  if (m > value_) {
    ShowLimitError(propmsg::MinimumAboveValue);
    return;
  }
  min_ = m;
  SetModified(true);
}

template <class Storage>
void TLongRealKind<Storage>::SetMaxValue(T m) {
  if (m < value_) {
    ShowLimitError(propmsg::MaximumBelowValue);
    return;
  }
  max_ = m;
  SetModified(true);
}

// Takes each number twice: as a double for the checks and in stored form for the fields.
// SetValueAndRange passes the caller's doubles and Assign passes the source's stored numbers. As
// in the integer kinds, nothing changes unless both checks pass.
template <class Storage>
bool TLongRealKind<Storage>::StoreValueAndRange(T value, T minimum, T maximum, double valueF, double minimumF,
                                                double maximumF) {
  if (maximumF < minimumF) {
    ShowLimitError(propmsg::MaximumBelowMinimum);
    return false;
  }
  if (!WithinRange(0, valueF, minimumF, maximumF)) return false;
  value_ = value;
  min_ = minimum;
  max_ = maximum;
  SetModified(true);
  return true;
}

template <class Storage>
bool TLongRealKind<Storage>::SetValueAndRange(double value, double minimum, double maximum) {
  // InRange has to come before FromFloat, so that only doubles the storage type accepts are
  // converted.
  if (!Storage::InRange(value) || !Storage::InRange(minimum) || !Storage::InRange(maximum)) return false;
  return StoreValueAndRange(Storage::FromFloat(value), Storage::FromFloat(minimum), Storage::FromFloat(maximum), value,
                            minimum, maximum);
}

// The comparison is exact, so false can also mean that x was stored in rounded form. Money cannot
// hold 0.00001, for example: the nearest amounts are 0.0000 and 0.0001, and neither equals x.
template <class Storage>
bool TLongRealKind<Storage>::SetAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetValue(Storage::FromFloat(x));
  return Storage::ToFloat(value_) == x;
}

template <class Storage>
bool TLongRealKind<Storage>::SetMaxAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetMaxValue(Storage::FromFloat(x));
  return Storage::ToFloat(max_) == x;
}

template <class Storage>
bool TLongRealKind<Storage>::SetMinAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetMinValue(Storage::FromFloat(x));
  return Storage::ToFloat(min_) == x;
}

template <class Storage>
void TLongRealKind<Storage>::Assign(const TPropertyObject& other) {
  if (const auto* number = dynamic_cast<const TLongRealKind<Storage>*>(&other)) {
    // Copied as stored, so money keeps every digit.
    StoreValueAndRange(number->value_, number->min_, number->max_, Storage::ToFloat(number->value_),
                       Storage::ToFloat(number->min_), Storage::ToFloat(number->max_));
    NumInfo1 = number->NumInfo1;
    NumInfo2 = number->NumInfo2;
  }
  AssignHeader(other);
}

// Accepts real and integer sources. The result of SetAsFloat is dropped, so true again tells only
// that the source was numeric and not that the value was taken.
template <class Storage>
bool TLongRealKind<Storage>::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!RealSource(other, value)) return false;
  SetAsFloat(value);
  return true;
}

template <class Storage>
std::string TLongRealKind<Storage>::KindText() const {
  return platform::FloatToStrLocale(Storage::ToFloat(value_));
}

template <class Storage>
void TLongRealKind<Storage>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteValue<T>(value_);
  stream.WriteValue<T>(min_);
  stream.WriteValue<T>(max_);
}

// Reads in the order WritePayload uses, with each number in the width of T, and trusts the limits
// from the stream as they are.
template <class Storage>
void TLongRealKind<Storage>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  NumInfo1 = stream.ReadI32();
  NumInfo2 = stream.ReadI32();
  value_ = stream.ReadValue<T>();
  min_ = stream.ReadValue<T>();
  max_ = stream.ReadValue<T>();
}

template class TLongRealKind<TSingleStorage>;
template class TLongRealKind<TDoubleStorage>;
template class TLongRealKind<TMoneyStorage>;

// The default limits are narrower than a float's own range of about 3.4e38 and differ by sign, so
// 1e38 is refused until the range is widened.
TPr_Single::TPr_Single(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TSingleStorage>(owner, id, name, pkSingle, -3.3e37f, 3.4e37f) {}

TPr_Double::TPr_Double(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TDoubleStorage>(owner, id, name, pkDouble, -1.6e307, 1.7e307) {}

// Money's range: -910000000000000.0000 .. 910000000000000.0000.
TPr_Money::TPr_Money(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TMoneyStorage>(owner, id, name, pkMoney, -9100000000000000000LL, 9100000000000000000LL) {}

// Works like the short integer: limits come from the definition, and without CheckRange or a
// matching definition the value is stored as given.
template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::SetValue(T x) {
  if (CheckRange) {
    if (const auto* definition = dynamic_cast<const LongKind*>(Definition())) {
      if (!WithinRange(0, Storage::ToFloat(x), Storage::ToFloat(definition->GetMinValue()),
                       Storage::ToFloat(definition->GetMaxValue()))) {
        return;
      }
    }
  }
  value_ = x;
  SetModified(true);
}

template <class Storage, class LongKind>
bool TShortRealKind<Storage, LongKind>::SetAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetValue(Storage::FromFloat(x));
  return Storage::ToFloat(value_) == x;
}

// Copies the stored form directly, so a money default keeps all its digits and skips the range
// check.
template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const LongKind*>(Definition());
  if (!definition) return;
  value_ = definition->GetValue();
  SetModified(true);
}

template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::Assign(const TPropertyObject_Short& other) {
  if (const auto* number = dynamic_cast<const TShortRealKind*>(&other)) value_ = number->value_;
  AssignBase(other);
}

template <class Storage, class LongKind>
int TShortRealKind<Storage, LongKind>::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TShortRealKind*>(&other);
  if (!number) return -2;
  return CompareFloat(Storage::ToFloat(value_), Storage::ToFloat(number->value_));
}

// An integer property can feed a real one here, because RealSource falls back to the integer
// kinds.
template <class Storage, class LongKind>
bool TShortRealKind<Storage, LongKind>::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!RealSource(other, value)) return false;
  SetAsFloat(value);
  return true;
}

template <class Storage, class LongKind>
std::string TShortRealKind<Storage, LongKind>::KindText() const {
  return platform::FloatToStrLocale(Storage::ToFloat(value_));
}

template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteValue<T>(value_);
}

template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  value_ = stream.ReadValue<T>();
}

template class TShortRealKind<TSingleStorage, TPr_Single>;
template class TShortRealKind<TDoubleStorage, TPr_Double>;
template class TShortRealKind<TMoneyStorage, TPr_Money>;

// ===========================================================================
// Cardinal

TPr_Cardinal::TPr_Cardinal(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPr_CustomNum(owner, id, pkCardinal, name) {}

// The arguments are already uint32, so no fit test is needed first, and the doubles inside
// WithinRange hold every uint32 exactly.
bool TPr_Cardinal::SetValueAndRange(uint32_t value, uint32_t minimum, uint32_t maximum) {
  if (maximum < minimum) {
    ShowLimitError(propmsg::MaximumBelowMinimum);
    return false;
  }
  if (!WithinRange(0, value, minimum, maximum)) return false;
  value_ = value;
  min_ = minimum;
  max_ = maximum;
  SetModified(true);
  return true;
}

void TPr_Cardinal::Assign(const TPropertyObject& other) {
  if (const auto* number = dynamic_cast<const TPr_Cardinal*>(&other)) {
    SetValueAndRange(number->value_, number->min_, number->max_);
    NumInfo1 = number->NumInfo1;
    NumInfo2 = number->NumInfo2;
  }
  AssignHeader(other);
}

// Same field order as the integer kinds, with the three numbers as unsigned 32-bit values.
void TPr_Cardinal::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteU32(value_);
  stream.WriteU32(min_);
  stream.WriteU32(max_);
}

void TPr_Cardinal::ReadPayload(TMemoryStream& stream, int /*version*/) {
  NumInfo1 = stream.ReadI32();
  NumInfo2 = stream.ReadI32();
  value_ = stream.ReadU32();
  min_ = stream.ReadU32();
  max_ = stream.ReadU32();
}

// Only a TPr_Cardinal definition supplies a default. It is written to the field directly, without
// a range check.
void TPr_Cardinal_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_Cardinal*>(Definition());
  if (!definition) return;
  value_ = definition->GetValue();
  SetModified(true);
}

void TPr_Cardinal_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* number = dynamic_cast<const TPr_Cardinal_Short*>(&other)) value_ = number->value_;
  AssignBase(other);
}

int TPr_Cardinal_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TPr_Cardinal_Short*>(&other);
  if (!number) return -2;
  return CompareFloat(value_, number->value_);
}

void TPr_Cardinal_Short::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteU32(value_); }

void TPr_Cardinal_Short::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU32(); }

// ===========================================================================
// Dates and times

TLongDateValue::TLongDateValue(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                               double value, double minimum, double maximum)
    : TPr_CustomNum(owner, id, kind, name), value_(value), min_(minimum), max_(maximum) {}

// The derived kind decides through ChecksOnSetValue() whether limits apply here. When it says no,
// any double is stored, while SetValueAndRange checks in either case.
void TLongDateValue::SetValue(double x) {
  if (ChecksOnSetValue() && !WithinRange(RangeFormatKind(), x, min_, max_)) return;
  value_ = x;
  SetModified(true);
}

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
  // Date, time and date-time share this base class, so the cast alone would let a time overwrite a
  // date. The kind test prevents that, and AssignKindFields depends on it for its static_cast.
  if (date && date->Kind() == Kind()) {
    SetValueAndRange(date->value_, date->min_, date->max_);
    AssignKindFields(*date);
    NumInfo1 = date->NumInfo1;
    NumInfo2 = date->NumInfo2;
  }
  AssignHeader(other);
}

// Unlike Assign, this converts between kinds through DateSource, so a date property can take the
// day of a date-time. SetValue may still refuse the converted value.
bool TLongDateValue::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!DateSource(Kind(), other, value)) return false;
  SetValue(value);
  return true;
}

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

// The starting value is the day on which the object is built, not a fixed date.
TPr_Date::TPr_Date(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkDate, platform::Today(), kMinimumDate, kMaximumDate) {}

std::string TPr_Date::KindText() const { return platform::FormatShortDate(value_); }

TPr_Time::TPr_Time(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkTime, CurrentTimeOfDay(), 0.0, kMaximumTime) {}

std::string TPr_Time::KindText() const { return platform::FormatLongTime(value_); }

TPr_DateTime::TPr_DateTime(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongDateValue(owner, id, name, pkDateTime, CurrentDateTime(), kMinimumDate, kMaximumDate) {}

// The static_cast is valid only because Assign compares the kinds first. Calling this with another
// kind of date would be undefined behaviour.
void TPr_DateTime::AssignKindFields(const TLongDateValue& other) {
  DateTimeKind = static_cast<const TPr_DateTime&>(other).DateTimeKind;
}

std::string TPr_DateTime::KindText() const { return platform::FormatDateTime(value_); }

void TPr_DateTime::WritePayload(TMemoryStream& stream, int version) const {
  TLongDateValue::WritePayload(stream, version);
  stream.WriteU8(DateTimeKind);
}

void TPr_DateTime::ReadPayload(TMemoryStream& stream, int version) {
  TLongDateValue::ReadPayload(stream, version);
  // From version 11 on the kind takes one byte, before that four. Reading the wrong width would
  // shift everything that follows in the stream.
  if (version >= 11) {
    DateTimeKind = stream.ReadU8();
  } else {
    // Older streams hold an int32 here.
    const int32_t kind = stream.ReadI32();
    // Numbers that do not fit a byte become 0 instead of being wrapped: 300 gives 0, not 44.
    DateTimeKind = (kind >= 0 && kind <= 255) ? static_cast<uint8_t>(kind) : 0;
  }
}

TShortDateValue::TShortDateValue(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind, double value)
    : TPr_CustomNum_Short(owner, definition, kind), value_(value) {}

// RangeDefinition() returns null unless the definition is of the same date kind, and in that case
// the value is stored unchecked.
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
  if (!definition) return;
  double value = definition->GetValue();
  // With flag 3 set on the definition, its stored default gives way to the current date or time,
  // held within the definition's limits. If today is day 45000 and the maximum is 40000, the
  // default becomes 40000.
  if (definition->HasFlag(3)) {
    value = CurrentDefault();
    if (value > definition->GetMaxValue()) value = definition->GetMaxValue();
    if (value < definition->GetMinValue()) value = definition->GetMinValue();
    // Needed for the time kind because its CurrentDefault() returns the clock time with
    // milliseconds.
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

// Two date properties of different kinds also give -2, since a day count and a time of day have no
// common order.
int TShortDateValue::Compare(const TCustomPropertyObject& other) const {
  const auto* date = dynamic_cast<const TShortDateValue*>(&other);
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

// The cast to TPr_Date, not to the shared base, makes a definition of another date kind count as
// none. Range checks are then skipped and TakeDefaultValue does nothing.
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

// The definition's DateTimeKind is handed to the range check as its format kind, with 0 when there
// is no date-time definition.
int TPr_DateTime_Short::RangeFormatKind() const {
  const auto* definition = dynamic_cast<const TPr_DateTime*>(Definition());
  return definition ? definition->DateTimeKind : 0;
}

// The definition's kind chooses what "now" means: 1 gives today's date, 2 the time of day alone,
// and everything else the full date and time without milliseconds.
double TPr_DateTime_Short::CurrentDefault() const {
  const auto* definition = dynamic_cast<const TPr_DateTime*>(Definition());
  const uint8_t kind = definition ? definition->DateTimeKind : 0;
  if (kind == 1) return platform::Today();
  if (kind == 2) return platform::TimeOfDayNow();
  return CurrentDateTime();
}

std::string TPr_DateTime_Short::KindText() const { return platform::FormatDateTime(value_); }

// ===========================================================================
// Truth kinds

void TPr_Boolean::SetValue(bool on) {
  value_ = on;
  SetModified(true);
}

// Copies the value from another TPr_Boolean only. A condition passes on its truth value through
// AssignValue instead.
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

// Any nonzero byte reads as true, although the writer produces only 0 and 1.
void TPr_Boolean::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU8() != 0; }

void TPr_Condition::SetValue(bool on) {
  value_ = on;
  SetModified(true);
}

// Value and both info fields are copied together from another condition; other sources supply only
// the header.
void TPr_Condition::Assign(const TPropertyObject& other) {
  if (const auto* condition = dynamic_cast<const TPr_Condition*>(&other)) {
    value_ = condition->value_;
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

// Six bytes in fixed order: the truth value, a one-byte info field and an int32. ReadPayload has
// to follow the same order.
void TPr_Condition::WritePayload(TMemoryStream& stream, int /*version*/) const {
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
  // The null test must come first because the definition is dereferenced right after it. Going
  // through TruthSource lets a boolean or a condition serve as definition.
  if (!Definition() || !TruthSource(*Definition(), value)) return;
  SetValue(value);
}

void TShortTruthValue::Assign(const TPropertyObject_Short& other) {
  if (const auto* truth = dynamic_cast<const TShortTruthValue*>(&other)) value_ = truth->value_;
  AssignBase(other);
}

// False sorts before true. The class covers more than one kind, so the kinds are compared as well,
// and a mismatch gives -2.
int TShortTruthValue::Compare(const TCustomPropertyObject& other) const {
  const auto* truth = dynamic_cast<const TShortTruthValue*>(&other);
  if (!truth || truth->Kind() != Kind()) return -2;
  if (value_ == truth->value_) return 0;
  return value_ ? 1 : -1;
}

// Takes the truth value from long or short sources alike. There is no range to check, so true here
// does mean that the value was stored.
bool TShortTruthValue::AssignValue(const TCustomPropertyObject& other) {
  bool value = false;
  if (!TruthSource(other, value)) return false;
  SetValue(value);
  return true;
}

void TShortTruthValue::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteU8(value_ ? 1 : 0); }

void TShortTruthValue::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU8() != 0; }
