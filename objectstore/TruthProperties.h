/*
 * Stores yes/no values as properties of an object, in a full form with id and name and in a short
 * form built on a definition property. Each concrete class fixes its kind code in the constructor
 * and leaves the rest to its base. The text form goes through BooleanToJaNein in both forms. For
 * storage, PayloadSize, WritePayload and ReadPayload belong together: a field added to the payload
 * has to appear in all three, or the stored size no longer fits the bytes.
 */
#pragma once
// The truth kinds Boolean (16) and Condition (28).

#include <cstdint>
#include <string>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"

// ===========================================================================
// Truth kinds: Boolean (16), Condition (28)

class TPr_Boolean : public TPropertyObject {
 public:
  TPr_Boolean(TUniversalObject* owner, int32_t id, const std::string& name)
      : TPropertyObject(owner, id, pkBoolean, name) {}

  bool GetValue() const { return value_; }
  void SetValue(bool on);

  void Assign(const TPropertyObject& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  std::string KindText() const override { return BooleanToJaNein(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 1; }

 private:
  bool value_ = false;
};

class TPr_Condition : public TPropertyObject {
 public:
  TPr_Condition(TUniversalObject* owner, int32_t id, const std::string& name)
      : TPropertyObject(owner, id, pkCondition, name) {}

  // Public and plain data: no other member declared inline here reads it, and the text form
  // ignores it.
  uint8_t ConditionInfo1 = 1;  // carried
  int32_t ConditionInfo2 = 0;  // carried

  bool GetValue() const { return value_; }
  void SetValue(bool on);

  void Assign(const TPropertyObject& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  std::string KindText() const override { return BooleanToJaNein(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  // Six bytes: one for the value, one for ConditionInfo1 and four for ConditionInfo2. The Boolean
  // kind has the value alone and so answers 1.
  int32_t PayloadSize() const override { return 6; }

 private:
  bool value_ = false;
};

// The short truth kinds hold the value only.
class TShortTruthValue : public TPropertyObject_Short {
 public:
  bool GetValue() const { return value_; }
  void SetValue(bool on);

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  // Only with the same short class: 0 equal, 1 when this one is true, else -1.
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  using TPropertyObject_Short::TPropertyObject_Short;
  std::string KindText() const override { return BooleanToJaNein(value_); }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 1; }

  // Starts as false; protected rather than private, so the two short classes below can reach it.
  bool value_ = false;
};

// Adds nothing but the kind code pkBoolean; value, comparison and storage are those of
// TShortTruthValue.
class TPr_Boolean_Short : public TShortTruthValue {
 public:
  TPr_Boolean_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortTruthValue(owner, definition, pkBoolean) {}
};

class TPr_Condition_Short : public TShortTruthValue {
 public:
  TPr_Condition_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TShortTruthValue(owner, definition, pkCondition) {}
};
