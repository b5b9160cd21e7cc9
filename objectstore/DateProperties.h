#pragma once
// The date and time kinds Date (8), Time (9) and DateTime (27): days since
// 1899-12-30 as a double, with a range on the long class.

#include <cstdint>
#include <string>

#include "objectstore/NumberProperties.h"

// ===========================================================================
// Date (8), Time (9), DateTime (27)

// Value, minimum and maximum of the long date and time kinds.
class TLongDateValue : public TPr_CustomNum {
 public:
  double GetValue() const { return value_; }
  double GetMinValue() const { return min_; }
  double GetMaxValue() const { return max_; }
  // Checked against the range (DateTime only with DateTimeKind 4).
  void SetValue(double x);
  bool SetValueAndRange(double value, double minimum, double maximum);

  void Assign(const TPropertyObject& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TLongDateValue(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind, double value,
                 double minimum, double maximum);
  // The format kind of the range texts: 1 date, 2 time, DateTime its DateTimeKind.
  virtual int RangeFormatKind() const = 0;
  // Whether SetValue checks the range.
  virtual bool ChecksOnSetValue() const { return true; }
  // Assign: copies what a kind adds to value and range.
  virtual void AssignKindFields(const TLongDateValue& /*other*/) {}
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 8 + 24; }

  double value_;
  double min_;
  double max_;
};

class TPr_Date : public TLongDateValue {
 public:
  // Today, within 1753-01-01 .. 9999-12-31.
  TPr_Date(TUniversalObject* owner, int32_t id, const std::string& name);

 protected:
  int RangeFormatKind() const override { return 1; }
  std::string KindText() const override;
};

class TPr_Time : public TLongDateValue {
 public:
  // The current time of day without milliseconds, within 0 .. 0.99999999.
  TPr_Time(TUniversalObject* owner, int32_t id, const std::string& name);

 protected:
  int RangeFormatKind() const override { return 2; }
  std::string KindText() const override;
};

class TPr_DateTime : public TLongDateValue {
 public:
  // Now without milliseconds, within 1753-01-01 .. 9999-12-31.
  TPr_DateTime(TUniversalObject* owner, int32_t id, const std::string& name);

  // 1 date only, 2 time only, 3 date and time, 4 value tested by SetValue.
  uint8_t DateTimeKind = 0;

 protected:
  void AssignKindFields(const TLongDateValue& other) override;
  int RangeFormatKind() const override { return DateTimeKind; }
  bool ChecksOnSetValue() const override { return DateTimeKind == 4; }
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 8 + 25; }
};

// The value of the short date and time kinds.
class TShortDateValue : public TPr_CustomNum_Short {
 public:
  double GetValue() const { return value_; }
  // With CheckRange on and a definition linked: refused outside its range.
  void SetValue(double x);

  // Copies the definition's value, or (option bit 3 of the definition) the
  // current date or time clamped to the definition's range.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TShortDateValue(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind, double value);
  // The linked definition of the matching long class, or nil.
  virtual const TLongDateValue* RangeDefinition() const = 0;
  // The format kind of the range texts.
  virtual int RangeFormatKind() const = 0;
  // The current date or time a definition with option bit 3 asks for.
  virtual double CurrentDefault() const = 0;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 8; }

  double value_;
};

class TPr_Date_Short : public TShortDateValue {
 public:
  TPr_Date_Short(TUniversalObject* owner, TPropertyObject* definition);

 protected:
  const TLongDateValue* RangeDefinition() const override;
  int RangeFormatKind() const override { return 1; }
  double CurrentDefault() const override;
  std::string KindText() const override;
};

class TPr_Time_Short : public TShortDateValue {
 public:
  TPr_Time_Short(TUniversalObject* owner, TPropertyObject* definition);

 protected:
  const TLongDateValue* RangeDefinition() const override;
  int RangeFormatKind() const override { return 2; }
  double CurrentDefault() const override;
  std::string KindText() const override;
};

class TPr_DateTime_Short : public TShortDateValue {
 public:
  TPr_DateTime_Short(TUniversalObject* owner, TPropertyObject* definition);

 protected:
  const TLongDateValue* RangeDefinition() const override;
  int RangeFormatKind() const override;
  double CurrentDefault() const override;
  std::string KindText() const override;
};
