#pragma once
// The text kinds 0-7: a text of any length (0) and of fixed maximum lengths
// (1-7). The long class carries the value and serves as the definition; the
// short class carries the value only.

#include <cstdint>
#include <string>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"

// ===========================================================================
// Text family

// The text payload shared by the long and short text kinds: the value as a
// store string, then AuxWord (from version 11; older streams give -1).
namespace textpayload {
void Write(TMemoryStream& stream, int version, const std::string& value, int16_t auxWord);
void Read(TMemoryStream& stream, int version, std::string& value, int16_t& auxWord);
// The first maxLength characters of a UTF-8 text (empty for maxLength below 1).
std::string CutToLength(const std::string& text, int32_t maxLength);
}  // namespace textpayload

class TPr_Text : public TPropertyObject {
 public:
  TPr_Text(TUniversalObject* owner, int32_t id, const std::string& name) : TPr_Text(owner, id, name, pkText) {}

  int16_t AuxWord = -1;  // carried

  const std::string& GetValue() const { return value_; }
  // Stores the text and marks the property Modified (CharN cuts it first).
  virtual void SetValue(const std::string& text);

  // Value and AuxWord, then the header.
  void Assign(const TPropertyObject& other) override;
  // Takes the text of any long or short text kind (text, CharN, link).
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TPr_Text(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind);
  std::string KindText() const override { return value_; }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

  std::string value_;
};

class TPr_CharN : public TPr_Text {
 public:
  int32_t MaxLength;

  // Keeps the first MaxLength characters.
  void SetValue(const std::string& text) override;
  void Assign(const TPropertyObject& other) override;

 protected:
  // MaxLength is the character limit of the kind.
  TPr_CharN(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind);
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

// The fixed-length text kinds 1-7: one class per kind, so the factory and the
// records tell them apart by type.
template <uint8_t FixedKind>
class TPr_CharFixed : public TPr_CharN {
 public:
  TPr_CharFixed(TUniversalObject* owner, int32_t id, const std::string& name) : TPr_CharN(owner, id, name, FixedKind) {}
};
using TPr_Char5 = TPr_CharFixed<pkChar5>;
using TPr_Char10 = TPr_CharFixed<pkChar10>;
using TPr_Char20 = TPr_CharFixed<pkChar20>;
using TPr_Char35 = TPr_CharFixed<pkChar35>;
using TPr_Char50 = TPr_CharFixed<pkChar50>;
using TPr_Char75 = TPr_CharFixed<pkChar75>;
using TPr_Char100 = TPr_CharFixed<pkChar100>;

class TPr_Text_Short : public TPropertyObject_Short {
 public:
  TPr_Text_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPr_Text_Short(owner, definition, pkText) {}

  int16_t AuxWord = -1;

  const std::string& GetValue() const { return value_; }
  virtual void SetValue(const std::string& text);

  // Value and AuxWord of a long text definition.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  // Locale comparison with any short text kind.
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  TPr_Text_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind);
  std::string KindText() const override { return value_; }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

  std::string value_;
};

// One class for the short forms of kinds 1-7; MaxLength follows the kind.
class TPr_CharN_Short : public TPr_Text_Short {
 public:
  TPr_CharN_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind);

  int32_t MaxLength;

  void SetValue(const std::string& text) override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};
