/*
 * Gives number properties of different widths a common int32 or double interface, while each
 * object keeps its value in its own type. Abstract bases declare that interface, templates
 * implement it, and small classes fix the type, kind code and default limits. A short object
 * consults its linked long object when a value is set or a default taken, so changed limits affect
 * later calls and not values already held. The real templates leave storage to a struct whose
 * InRange must be asked before FromFloat. The unsigned kind stays outside the int32 interface, as
 * its upper half does not fit there.
 */
#pragma once
// The number kinds: integers Byte (10), SmallInt (11), LongInt (12) and
// Cardinal (29), reals Single (13), Double (14) and Money (15), on their
// common numeric bases. Each has a long class, which carries the value with
// its range and serves as a definition, and a short class, which carries the
// value only and checks it against the range of its linked definition.

#include <cstdint>
#include <string>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"

// ===========================================================================
// Numeric bases

class TPr_CustomNum : public TPropertyObject {
 public:
  int32_t NumInfo1 = 0;  // carried, written first in the payload
  // Both numbers travel with the long object: Assign copies them from a source of the same kind.
  // They account for the 8 in each PayloadSize of the long classes.
  int32_t NumInfo2 = 0;

 protected:
  using TPropertyObject::TPropertyObject;
};

// Lets callers handle integer properties without knowing their width. The setters take int32 even
// for a Byte, so an implementation must test the number before narrowing it.
class TPr_CustomNumInteger : public TPr_CustomNum {
 public:
  virtual int32_t GetAsInteger() const = 0;
  // These answer true when the value, maximum or minimum that was set equals x.
  virtual bool SetAsInteger(int32_t x) = 0;
  virtual int32_t GetMaxAsInteger() const = 0;
  virtual bool SetMaxAsInteger(int32_t x) = 0;
  virtual int32_t GetMinAsInteger() const = 0;
  virtual bool SetMinAsInteger(int32_t x) = 0;
  // Returns false and keeps the old three numbers if any of the new ones does not fit the type,
  // the limits are swapped or the value lies outside them.
  virtual bool SetValueAndRange(int32_t value, int32_t minimum, int32_t maximum) = 0;

 protected:
  using TPr_CustomNum::TPr_CustomNum;
};

// The counterpart for reals, with double as the common type. Float values widen exactly, but large
// money values may round when read this way.
class TPr_CustomNumReal : public TPr_CustomNum {
 public:
  // Money answers these in amounts.
  virtual double GetAsFloat() const = 0;
  // Equality is tested after storing, so a number the storage had to round answers false although
  // it was taken.
  virtual bool SetAsFloat(double x) = 0;
  virtual double GetMaxAsFloat() const = 0;
  virtual bool SetMaxAsFloat(double x) = 0;
  virtual double GetMinAsFloat() const = 0;
  virtual bool SetMinAsFloat(double x) = 0;
  // Unlike the single setters, true here means the numbers were accepted, even if the storage
  // rounded them.
  virtual bool SetValueAndRange(double value, double minimum, double maximum) = 0;

 protected:
  using TPr_CustomNum::TPr_CustomNum;
};

class TPr_CustomNum_Short : public TPropertyObject_Short {
 public:
  // The value is tested against its definition only while this is on.
  bool CheckRange = true;

 protected:
  using TPropertyObject_Short::TPropertyObject_Short;
};

// Offers no limits, since a short object has none of its own; callers who need them must ask the
// definition.
class TPr_CustomNumInteger_Short : public TPr_CustomNum_Short {
 public:
  virtual int32_t GetAsInteger() const = 0;
  virtual bool SetAsInteger(int32_t x) = 0;

 protected:
  using TPr_CustomNum_Short::TPr_CustomNum_Short;
};

// AssignValue recognises short reals by this base, whatever their storage, so a new real kind must
// derive from it to serve as a source.
class TPr_CustomNumReal_Short : public TPr_CustomNum_Short {
 public:
  virtual double GetAsFloat() const = 0;
  virtual bool SetAsFloat(double x) = 0;

 protected:
  using TPr_CustomNum_Short::TPr_CustomNum_Short;
};

// ===========================================================================
// Integer kinds: Byte (10), SmallInt (11), LongInt (12)

template <class T>
class TLongIntegerKind : public TPr_CustomNumInteger {
 public:
  T GetValue() const { return value_; }
  T GetMinValue() const { return min_; }
  T GetMaxValue() const { return max_; }
  // Refused (with the range warning) outside the minimum and maximum.
  void SetValue(T x);
  // Refused (with an error message) above the current value.
  void SetMinValue(T m);
  // Refused (with an error message) below the current value.
  void SetMaxValue(T m);
  bool SetValueAndRange(int32_t value, int32_t minimum, int32_t maximum) override;

  // Widening to int32 loses nothing for the integer types used here.
  int32_t GetAsInteger() const override { return value_; }
  bool SetAsInteger(int32_t x) override;
  int32_t GetMaxAsInteger() const override { return max_; }
  bool SetMaxAsInteger(int32_t x) override;
  int32_t GetMinAsInteger() const override { return min_; }
  bool SetMinAsInteger(int32_t x) override;

  void Assign(const TPropertyObject& other) override;
  // Copies just the number from another integer property, keeping this object's own limits.
  // Assign, by contrast, takes over the limits too.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  // Protected, so objects are created through the classes that fix kind code and limits. The
  // limits should include 0, because the value starts there.
  TLongIntegerKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind, T minimum,
                   T maximum);
  // A uint8_t is promoted to int in this call, so 65 gives "65" and not a letter.
  std::string KindText() const override { return std::to_string(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // 8 bytes for the two info numbers plus value, minimum and maximum: 11 for Byte, 14 for
  // SmallInt, 20 for LongInt. Any change to WritePayload must be matched here.
  int32_t PayloadSize() const override { return 8 + 3 * static_cast<int32_t>(sizeof(T)); }

  T value_{};
  // The limits have no initial value here; the constructor sets them.
  T min_;
  T max_;
};

class TPr_Byte : public TLongIntegerKind<uint8_t> {
 public:
  TPr_Byte(TUniversalObject* owner, int32_t id, const std::string& name);
};
class TPr_SmallInt : public TLongIntegerKind<int16_t> {
 public:
  TPr_SmallInt(TUniversalObject* owner, int32_t id, const std::string& name);
};
class TPr_LongInt : public TLongIntegerKind<int32_t> {
 public:
  TPr_LongInt(TUniversalObject* owner, int32_t id, const std::string& name);
};

// LongKind is the class the linked definition must have for its limits and default to count.
template <class T, class LongKind>
class TShortIntegerKind : public TPr_CustomNumInteger_Short {
 public:
  T GetValue() const { return value_; }
  // With CheckRange on and a definition linked: refused outside its range.
  void SetValue(T x);
  int32_t GetAsInteger() const override { return value_; }
  bool SetAsInteger(int32_t x) override;

  void TakeDefaultValue() override;
  // Copies the value as it is, without consulting the definition; use AssignValue or SetAsInteger
  // when the limits must hold.
  void Assign(const TPropertyObject_Short& other) override;
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  // Here the definition takes the place of the id and name that a long object is given.
  TShortIntegerKind(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
      : TPr_CustomNumInteger_Short(owner, definition, kind) {}
  std::string KindText() const override { return std::to_string(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // Just the value: 1, 2 or 4 bytes.
  int32_t PayloadSize() const override { return static_cast<int32_t>(sizeof(T)); }

  T value_{};
};

// Long and short class share one kind code, so the code alone does not tell which of the two an
// object is.
class TPr_Byte_Short : public TShortIntegerKind<uint8_t, TPr_Byte> {
 public:
  TPr_Byte_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortIntegerKind(owner, definition, pkByte) {}
};
class TPr_SmallInt_Short : public TShortIntegerKind<int16_t, TPr_SmallInt> {
 public:
  TPr_SmallInt_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortIntegerKind(owner, definition, pkSmallInt) {}
};
class TPr_LongInt_Short : public TShortIntegerKind<int32_t, TPr_LongInt> {
 public:
  TPr_LongInt_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortIntegerKind(owner, definition, pkLongInt) {}
};

// ===========================================================================
// Real kinds: Single (13), Double (14), Money (15)

// How a real kind stores its value and how amounts map to it.
struct TSingleStorage {
  using T = float;
  // Must be asked before FromFloat, because converting a double beyond the range of float is
  // undefined in C++.
  static bool InRange(double x) { return IsSingleValue(x); }
  static T FromFloat(double x) { return static_cast<float>(x); }
  static double ToFloat(T v) { return v; }
};
struct TDoubleStorage {
  using T = double;
  // Storage and interface type are the same, so there is nothing to refuse and SetAsFloat never
  // rounds.
  static bool InRange(double) { return true; }
  static T FromFloat(double x) { return x; }
  static double ToFloat(T v) { return v; }
};
// Money: the amount times 10000 as int64, rounded half to even.
struct TMoneyStorage {
  using T = int64_t;
  // Guards the conversion to int64, which can hold amounts only up to about 922 trillion once they
  // are multiplied by 10000.
  static bool InRange(double x) { return IsMoneyValue(x); }
  static T FromFloat(double x);
  static double ToFloat(T v);
};

// Storage decides both the stored type and its conversions. Members taking T work on stored values
// and those taking double work on amounts; for money the two differ by a factor of 10000.
template <class Storage>
class TLongRealKind : public TPr_CustomNumReal {
 public:
  using T = typename Storage::T;

  // Money: the fixed-point value (amount times 10000).
  T GetValue() const { return value_; }
  T GetMinValue() const { return min_; }
  T GetMaxValue() const { return max_; }
  // Expects the stored form: for money, SetValue(5) sets 0.0005, while SetAsFloat(5) sets 5.
  void SetValue(T x);
  void SetMinValue(T m);
  void SetMaxValue(T m);
  bool SetValueAndRange(double value, double minimum, double maximum) override;

  double GetAsFloat() const override { return Storage::ToFloat(value_); }
  bool SetAsFloat(double x) override;
  double GetMaxAsFloat() const override { return Storage::ToFloat(max_); }
  bool SetMaxAsFloat(double x) override;
  double GetMinAsFloat() const override { return Storage::ToFloat(min_); }
  bool SetMinAsFloat(double x) override;

  // Moves stored values between objects of one kind, without the rounding that GetAsFloat and
  // SetAsFloat could bring.
  void Assign(const TPropertyObject& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TLongRealKind(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind, T minimum, T maximum);
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // 20 bytes for Single, 32 for Double and for Money, whose stored types are both 8 bytes wide.
  int32_t PayloadSize() const override { return 8 + 3 * static_cast<int32_t>(sizeof(T)); }
  // Steps 2 to 4 of SetValueAndRange on stored values.
  bool StoreValueAndRange(T value, T minimum, T maximum, double valueF, double minimumF, double maximumF);

  // Zero means the amount zero in all three storages, so a new object starts inside the default
  // limits.
  T value_{};
  T min_;
  T max_;
};

class TPr_Single : public TLongRealKind<TSingleStorage> {
 public:
  TPr_Single(TUniversalObject* owner, int32_t id, const std::string& name);
};
class TPr_Double : public TLongRealKind<TDoubleStorage> {
 public:
  TPr_Double(TUniversalObject* owner, int32_t id, const std::string& name);
};
class TPr_Money : public TLongRealKind<TMoneyStorage> {
 public:
  TPr_Money(TUniversalObject* owner, int32_t id, const std::string& name);
};

// Storage must be the one LongKind is built on, because TakeDefaultValue copies the definition's
// stored value without converting it.
template <class Storage, class LongKind>
class TShortRealKind : public TPr_CustomNumReal_Short {
 public:
  using T = typename Storage::T;

  T GetValue() const { return value_; }
  // Takes the stored form, as in the long class. The limits count only while CheckRange is on and
  // the definition is a LongKind.
  void SetValue(T x);
  double GetAsFloat() const override { return Storage::ToFloat(value_); }
  bool SetAsFloat(double x) override;

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  int Compare(const TCustomPropertyObject& other) const override;
  // Passes through SetAsFloat, so limits apply and the number may be rounded to the storage; the
  // result only tells whether the source was a number it can read.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TShortRealKind(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
      : TPr_CustomNumReal_Short(owner, definition, kind) {}
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // 4 bytes for Single, 8 for Double and Money.
  int32_t PayloadSize() const override { return static_cast<int32_t>(sizeof(T)); }

  T value_{};
};

class TPr_Single_Short : public TShortRealKind<TSingleStorage, TPr_Single> {
 public:
  TPr_Single_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortRealKind(owner, definition, pkSingle) {}
};
class TPr_Double_Short : public TShortRealKind<TDoubleStorage, TPr_Double> {
 public:
  TPr_Double_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortRealKind(owner, definition, pkDouble) {}
};
class TPr_Money_Short : public TShortRealKind<TMoneyStorage, TPr_Money> {
 public:
  TPr_Money_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortRealKind(owner, definition, pkMoney) {}
};

// ===========================================================================
// Cardinal (29)

class TPr_Cardinal : public TPr_CustomNum {
 public:
  TPr_Cardinal(TUniversalObject* owner, int32_t id, const std::string& name);

  uint32_t GetValue() const { return value_; }
  uint32_t GetMinValue() const { return min_; }
  uint32_t GetMaxValue() const { return max_; }
  // The three compared as unsigned numbers.
  bool SetValueAndRange(uint32_t value, uint32_t minimum, uint32_t maximum);

  // Takes value, limits and info numbers from another cardinal only; other sources contribute just
  // their header.
  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override { return std::to_string(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // Two info numbers, then three unsigned numbers of 4 bytes each.
  int32_t PayloadSize() const override { return 8 + 12; }

 private:
  uint32_t value_ = 0;
  uint32_t min_ = 0;
  // The highest uint32, so a new cardinal's limits span the whole type.
  uint32_t max_ = 4294967295u;
};

// Has no setter by number: the value comes from the definition, from another short cardinal or
// from the stream.
class TPr_Cardinal_Short : public TPr_CustomNum_Short {
 public:
  TPr_Cardinal_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPr_CustomNum_Short(owner, definition, pkCardinal) {}

  uint32_t GetValue() const { return value_; }

  // Needs a TPr_Cardinal as definition; a definition of any other kind leaves the value alone.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  int Compare(const TCustomPropertyObject& other) const override;

 protected:
  std::string KindText() const override { return std::to_string(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // The value alone, as one uint32.
  int32_t PayloadSize() const override { return 4; }

 private:
  uint32_t value_ = 0;
};
