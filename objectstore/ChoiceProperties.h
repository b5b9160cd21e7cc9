#pragma once
// The choice kind (20): a list of integers; editing it marks the property
// Modified.

#include <cstdint>
#include <string>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"

// ===========================================================================
// Choice (20): a list of integers; editing it marks the property Modified.

class TPr_Choose : public TPropertyObject {
 public:
  TPr_Choose(TUniversalObject* owner, int32_t id, const std::string& name);

  int32_t ChoiceInfo = 0;   // stored and carried
  int32_t ChoiceInfo2 = 0;  // not stored; copied by Assign

  TIntegerList& Choices() { return choices_; }
  const TIntegerList& Choices() const { return choices_; }

  // The header, then ChoiceInfo, ChoiceInfo2 and Choices.
  void Assign(const TPropertyObject& other) override;
  // Copies the Choices of a long or short choice.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return choices_.GetStreamSize() + 4; }

 private:
  TIntegerList choices_;
};

class TPr_Choose_Short : public TPropertyObject_Short {
 public:
  TPr_Choose_Short(TUniversalObject* owner, TPropertyObject* definition);

  int32_t ChoiceInfo2 = 0;  // not stored, not copied

  TIntegerList& Choices() { return choices_; }
  const TIntegerList& Choices() const { return choices_; }

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;
  // Another short choice: 0 when both hold the same values in the same order, else -1.
  int Compare(const TCustomPropertyObject& other) const override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return choices_.GetStreamSize(); }

 private:
  TIntegerList choices_;
};
