/*
 * Sets, range-checks, copies, compares and streams number properties, through templates for the
 * signed, byte and real kinds and by hand for the unsigned 32-bit one. A single number given as
 * int32 or double is first tested against the stored type, then handed to the typed setter, which
 * tests the range, stores the value and marks the object modified. Short objects look up limits
 * and default in their definition at the time of the call and keep no copy of them. Assign copies
 * between objects of one kind, while AssignValue carries a number across kinds through the common
 * getters. Payload readers set fields directly and must follow the order of the writers.
 */
#include "objectstore/NumberProperties.h"

#include <cmath>
#include <limits>

#include "objectstore/PropertyCast.h"
#include "objectstore/PropertyRange.h"
#include "objectstore/StoreStream.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace {

using propertyrange::ShowLimitError;
using propertyrange::WithinRange;

// Whether an int32 argument fits the value type of an integer kind.
template <class T>
bool FitsIn(int32_t x) {
  // A 32-bit T holds any int32, so the comparison is compiled only for the narrower types. For
  // uint8_t, 255 passes while 256 and -1 fail.
  if constexpr (sizeof(T) >= sizeof(int32_t)) {
    return true;
  } else {
    return x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max();
  }
}

// The sources AssignValue accepts.
bool IntegerSource(const TCustomPropertyObject& source, int32_t& value) {
  // Long and short integers have separate bases, so both must be tried. A Cardinal derives from
  // neither and is not accepted; its values may exceed what int32 can hold.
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

// Reals are tried first, in both forms, and integers serve as a fallback. An int32 converts to
// double exactly, so nothing is lost on that path. On false, value keeps what the caller put
// there.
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

}  // namespace

// ===========================================================================
// Integer kinds

template <class T>
TLongIntegerKind<T>::TLongIntegerKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                                      T minimum, T maximum)
    : TPr_CustomNumInteger(owner, id, kind, name), min_(minimum), max_(maximum) {}

// A refused value leaves both the old value and the modified state as they were. Since nothing is
// returned, SetAsInteger finds out about a refusal by reading the value back.
template <class T>
void TLongIntegerKind<T>::SetValue(T x) {
  if (!WithinRange(0, x, min_, max_)) return;
  value_ = x;
  SetModified(true);
}

// Comparing with the value alone is enough to keep the range in order: while value_ is not above
// max_, a minimum that is not above value_ cannot pass max_ either. With value 5 in 0..10, a
// minimum of 5 is taken and 6 is refused.
template <class T>
void TLongIntegerKind<T>::SetMinValue(T m) {
  if (m > value_) {
    ShowLimitError(propmsg::MinimumAboveValue);
    return;
  }
  min_ = m;
  SetModified(true);
}

// Mirror of SetMinValue: a limit that is not below the value cannot fall below the minimum while
// the value is in range. A limit equal to the value is allowed.
template <class T>
void TLongIntegerKind<T>::SetMaxValue(T m) {
  if (m < value_) {
    ShowLimitError(propmsg::MaximumBelowValue);
    return;
  }
  max_ = m;
  SetModified(true);
}

// Replaces all three numbers or none, as every test comes before the first store. This allows
// moves the single setters refuse: going from 0 in 0..10 to 50 in 40..60, SetMinValue(40) would
// fail because 40 is above the old value 0.
template <class T>
bool TLongIntegerKind<T>::SetValueAndRange(int32_t value, int32_t minimum, int32_t maximum) {
  // Must come before the casts below, which would otherwise wrap a number too large for T. This
  // refusal shows no message here, unlike the one for swapped limits.
  if (!FitsIn<T>(value) || !FitsIn<T>(minimum) || !FitsIn<T>(maximum)) return false;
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

// The answer comes from comparing the stored value with x after the attempt. With a Byte at 5 and
// a maximum of 100, 150 fits the type but is refused by SetValue, so 5 == 150 gives false. 300 is
// turned away before the cast, which would have made it 44.
template <class T>
bool TLongIntegerKind<T>::SetAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetValue(static_cast<T>(x));
  return value_ == x;
}

// Goes through SetMaxValue, so a maximum below the current value is refused and shows as max_
// differing from x.
template <class T>
bool TLongIntegerKind<T>::SetMaxAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetMaxValue(static_cast<T>(x));
  return max_ == x;
}

// Goes through SetMinValue, so a minimum above the current value is refused and shows as min_
// differing from x.
template <class T>
bool TLongIntegerKind<T>::SetMinAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetMinValue(static_cast<T>(x));
  return min_ == x;
}

// T differs between the integer kinds, so the cast matches only an object of the same kind. The
// source's range comes along with its value, and the value is tested against that range, not
// against the one this object had. The header part is taken over whatever the kind of the source.
template <class T>
void TLongIntegerKind<T>::Assign(const TPropertyObject& other) {
  if (const auto* number = dynamic_cast<const TLongIntegerKind<T>*>(&other)) {
    SetValueAndRange(number->value_, number->min_, number->max_);
    NumInfo1 = number->NumInfo1;
    NumInfo2 = number->NumInfo2;
  }
  AssignHeader(other);
}

// The answer says whether the source was of a usable type, not whether its number was taken. A
// Byte given a LongInt of 300 keeps its old value and still returns true.
template <class T>
bool TLongIntegerKind<T>::AssignValue(const TCustomPropertyObject& other) {
  int32_t value = 0;
  if (!IntegerSource(other, value)) return false;
  SetAsInteger(value);
  return true;
}

// The order and widths here form the stored layout: ReadPayload must mirror them, and PayloadSize
// must give their total.
template <class T>
void TLongIntegerKind<T>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteValue<T>(value_);
  stream.WriteValue<T>(min_);
  stream.WriteValue<T>(max_);
}

// Fields are filled directly and not through the setters. The setters would test each number
// against a state that is only half loaded, for example a new minimum against the old value.
template <class T>
void TLongIntegerKind<T>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  NumInfo1 = stream.ReadI32();
  NumInfo2 = stream.ReadI32();
  value_ = stream.ReadValue<T>();
  min_ = stream.ReadValue<T>();
  max_ = stream.ReadValue<T>();
}

// The member bodies live in this source file, so other source files can link only against the
// types instantiated here. A further integer width needs its own line.
template class TLongIntegerKind<uint8_t>;
template class TLongIntegerKind<int16_t>;
template class TLongIntegerKind<int32_t>;

// The default limits are the full range of uint8_t, so until they are narrowed the type test in
// SetAsInteger is the stricter one.
TPr_Byte::TPr_Byte(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<uint8_t>(owner, id, name, pkByte, 0, 255) {}

TPr_SmallInt::TPr_SmallInt(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<int16_t>(owner, id, name, pkSmallInt, -32768, 32767) {}

// The default minimum is one above the lowest int32. -2147483648 therefore passes the type test
// but lies outside the default range.
TPr_LongInt::TPr_LongInt(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongIntegerKind<int32_t>(owner, id, name, pkLongInt, -2147483647, 2147483647) {}

// The range test needs both the switch and a definition of the matching long class. With no
// definition, or one of another kind, the cast gives null and the value is stored untested.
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

// Reads the value back as the long class does, so a refusal by the definition's range also answers
// false.
template <class T, class LongKind>
bool TShortIntegerKind<T, LongKind>::SetAsInteger(int32_t x) {
  if (!FitsIn<T>(x)) return false;
  SetValue(static_cast<T>(x));
  return value_ == x;
}

// The default is whatever value the definition holds at this moment; later changes to the
// definition do not reach this object by themselves. Without a matching definition the old value
// stays and the object is not marked modified.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const LongKind*>(Definition());
  if (!definition) return;
  value_ = definition->GetValue();
  SetModified(true);
}

// The value is stored without a range test, even with CheckRange on. AssignBase runs whether or
// not the source matched.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::Assign(const TPropertyObject_Short& other) {
  if (const auto* number = propertycast::AsClassOf<TShortIntegerKind>(*this, other)) value_ = number->value_;
  AssignBase(other);
}

// -2 stands for an object of another class; the long class of the same kind counts as another
// class too.
template <class T, class LongKind>
int TShortIntegerKind<T, LongKind>::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TShortIntegerKind*>(&other);
  if (!number) return -2;
  return CompareFloat(value_, number->value_);
}

// Accepts long and short integers of any width, then goes through SetAsInteger, so the
// definition's range applies here, unlike in Assign. True means the source type was usable, even
// if the number was refused.
template <class T, class LongKind>
bool TShortIntegerKind<T, LongKind>::AssignValue(const TCustomPropertyObject& other) {
  int32_t value = 0;
  if (!IntegerSource(other, value)) return false;
  SetAsInteger(value);
  return true;
}

// Only the value is written, because the limits belong to the definition.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteValue<T>(value_);
}

// Reads directly, so loading does not depend on the definition being linked already.
template <class T, class LongKind>
void TShortIntegerKind<T, LongKind>::ReadPayload(TMemoryStream& stream, int /*version*/) {
  value_ = stream.ReadValue<T>();
}

// Each stored type is paired with the long class whose limits and default it uses; the pairs must
// agree with the base classes named in the header.
template class TShortIntegerKind<uint8_t, TPr_Byte>;
template class TShortIntegerKind<int16_t, TPr_SmallInt>;
template class TShortIntegerKind<int32_t, TPr_LongInt>;

// ===========================================================================
// Real kinds

TMoneyStorage::T TMoneyStorage::FromFloat(double x) { return platform::AmountToMoney(x); }
// Turns the fixed-point number back into an amount: 125000 gives 12.5.
double TMoneyStorage::ToFloat(T v) { return platform::MoneyToAmount(v); }

// The limits are given in stored form, so for money they are amounts times 10000 and not amounts.
template <class Storage>
TLongRealKind<Storage>::TLongRealKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind,
                                      T minimum, T maximum)
    : TPr_CustomNumReal(owner, id, kind, name), min_(minimum), max_(maximum) {}

// x is in stored form, but the range is tested on the converted doubles, so one check serves
// float, double and fixed-point storage.
template <class Storage>
void TLongRealKind<Storage>::SetValue(T x) {
  if (!WithinRange(0, Storage::ToFloat(x), Storage::ToFloat(min_), Storage::ToFloat(max_))) return;
  value_ = x;
  SetModified(true);
}

// Compares stored forms directly, which for money is an exact integer comparison. With an amount
// of 2.5, stored as 25000, a minimum of 30000 is refused.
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

// Takes every number twice: the doubles are used for the tests, the stored forms are what is kept.
// That lets Assign pass stored values through without a conversion back. The caller must make sure
// both forms describe the same numbers.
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

// InRange must pass for all three before FromFloat runs, as a number outside the storage type has
// no valid conversion. The range is then tested on the doubles as given, before any rounding by
// the storage.
template <class Storage>
bool TLongRealKind<Storage>::SetValueAndRange(double value, double minimum, double maximum) {
  if (!Storage::InRange(value) || !Storage::InRange(minimum) || !Storage::InRange(maximum)) return false;
  return StoreValueAndRange(Storage::FromFloat(value), Storage::FromFloat(minimum), Storage::FromFloat(maximum), value,
                            minimum, maximum);
}

// False can mean refused or merely rounded. A Single given 0.5 answers true, but 0.1 has no exact
// float, so it is stored rounded and the answer is false. Money given 1.23456 keeps 12346, reads
// back 1.2346 and also answers false.
template <class Storage>
bool TLongRealKind<Storage>::SetAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetValue(Storage::FromFloat(x));
  return Storage::ToFloat(value_) == x;
}

// As with the value, a maximum that had to be rounded is stored but answers false.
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

// A double is exact for whole numbers only up to 2^53, about 9.007e15, while fixed-point money
// goes up to 9.1e18. Larger amounts could change in a round trip, so the doubles passed here serve
// the range test only.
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

// Takes reals and integers of any kind, always by way of a double, so even money to money is
// converted here, unlike in Assign. The answer reports a usable source, not a stored value.
template <class Storage>
bool TLongRealKind<Storage>::AssignValue(const TCustomPropertyObject& other) {
  double value = 0.0;
  if (!RealSource(other, value)) return false;
  SetAsFloat(value);
  return true;
}

// Money appears as an amount and not as its fixed-point number.
template <class Storage>
std::string TLongRealKind<Storage>::KindText() const {
  return platform::FloatToStrLocale(Storage::ToFloat(value_));
}

// Values go out in stored form, money as its int64, so no rounding happens on the way to the
// stream or back.
template <class Storage>
void TLongRealKind<Storage>::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(NumInfo1);
  stream.WriteI32(NumInfo2);
  stream.WriteValue<T>(value_);
  stream.WriteValue<T>(min_);
  stream.WriteValue<T>(max_);
}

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

TPr_Single::TPr_Single(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TSingleStorage>(owner, id, name, pkSingle, -3.3e37f, 3.4e37f) {}

TPr_Double::TPr_Double(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TDoubleStorage>(owner, id, name, pkDouble, -1.6e307, 1.7e307) {}

// Money's range: -910000000000000.0000 .. 910000000000000.0000.
TPr_Money::TPr_Money(TUniversalObject* owner, int32_t id, const std::string& name)
    : TLongRealKind<TMoneyStorage>(owner, id, name, pkMoney, -9100000000000000000LL, 9100000000000000000LL) {}

// Both sides of the test are converted to double, and the definition's limits are read afresh for
// each call, so a changed limit takes effect at the next set.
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

// Like the long class, it answers false for a rounded value as well as for a refused one.
template <class Storage, class LongKind>
bool TShortRealKind<Storage, LongKind>::SetAsFloat(double x) {
  if (!Storage::InRange(x)) return false;
  SetValue(Storage::FromFloat(x));
  return Storage::ToFloat(value_) == x;
}

// Copies the stored form, so a money default arrives exactly and with no range test.
template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const LongKind*>(Definition());
  if (!definition) return;
  value_ = definition->GetValue();
  SetModified(true);
}

template <class Storage, class LongKind>
void TShortRealKind<Storage, LongKind>::Assign(const TPropertyObject_Short& other) {
  if (const auto* number = propertycast::AsClassOf<TShortRealKind>(*this, other)) value_ = number->value_;
  AssignBase(other);
}

// Compares by double, so two large money values that differ only in the last places may convert to
// the same number.
template <class Storage, class LongKind>
int TShortRealKind<Storage, LongKind>::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TShortRealKind*>(&other);
  if (!number) return -2;
  return CompareFloat(Storage::ToFloat(value_), Storage::ToFloat(number->value_));
}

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

// This is the way to change a cardinal's value after construction; there is no separate value
// setter, so callers pass the limits again. All tests precede the stores, so a refusal changes
// nothing.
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

// Range and value are replaced together, because the source's value might lie outside this
// object's old limits.
void TPr_Cardinal::Assign(const TPropertyObject& other) {
  if (const auto* number = dynamic_cast<const TPr_Cardinal*>(&other)) {
    SetValueAndRange(number->value_, number->min_, number->max_);
    NumInfo1 = number->NumInfo1;
    NumInfo2 = number->NumInfo2;
  }
  AssignHeader(other);
}

// Value and limits are written unsigned, so numbers above 2147483647 keep their meaning.
// ReadPayload expects the same order.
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

// Takes the definition's present value as it stands; without a cardinal definition nothing
// changes.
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

// Only another short cardinal is comparable; anything else gives -2.
int TPr_Cardinal_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* number = dynamic_cast<const TPr_Cardinal_Short*>(&other);
  if (!number) return -2;
  return CompareFloat(value_, number->value_);
}

void TPr_Cardinal_Short::WritePayload(TMemoryStream& stream, int /*version*/) const { stream.WriteU32(value_); }

void TPr_Cardinal_Short::ReadPayload(TMemoryStream& stream, int /*version*/) { value_ = stream.ReadU32(); }
