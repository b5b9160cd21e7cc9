/*
 * Implements the text properties, unlimited and length-limited, in long and short forms that share
 * one payload layout. Values set through SetValue or AssignValue pass the virtual SetValue, where
 * the limited classes cut the text before the base stores it and marks the property modified.
 * Assign and ReadPayload write value_ directly and so bypass both the cut and that mark. The
 * limited classes append their own length to the payload in newer stream versions.
 */
#include "objectstore/TextProperties.h"

#include "objectstore/PropertyCast.h"
#include "objectstore/StoreStream.h"
#include "platform/Locale.h"

namespace {

// The casts also match derived classes, so length-limited texts are covered without cases of their
// own. On false, value is left untouched.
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

}  // namespace

// ===========================================================================
// Text family

void textpayload::Write(TMemoryStream& stream, int version, const std::string& value, int16_t auxWord) {
  WriteStoreString(stream, value, version);
  stream.WriteI16(auxWord);
}

void textpayload::Read(TMemoryStream& stream, int version, std::string& value, int16_t& auxWord) {
  ReadStoreString(stream, value, version);
  auxWord = version >= 11 ? stream.ReadI16() : -1;
}

std::string textpayload::CutToLength(const std::string& text, int32_t maxLength) {
  if (maxLength < 1) return std::string();
  int32_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and start no character. For "aéb" with
    // maxLength 2 the count reaches 3 at the b, byte 3, so the cut keeps "aé" whole in 3 bytes.
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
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

void TPr_Text::Assign(const TPropertyObject& other) {
  if (const auto* text = dynamic_cast<const TPr_Text*>(&other)) {
    value_ = text->value_;
    AuxWord = text->AuxWord;
  }
  AssignHeader(other);
}

bool TPr_Text::AssignValue(const TCustomPropertyObject& other) {
  std::string text;
  if (!TextSource(other, text)) return false;
  // The virtual call lets a length-limited target cut the text to its own MaxLength.
  SetValue(text);
  return true;
}

void TPr_Text::WritePayload(TMemoryStream& stream, int version) const {
  textpayload::Write(stream, version, value_, AuxWord);
}

void TPr_Text::ReadPayload(TMemoryStream& stream, int version) { textpayload::Read(stream, version, value_, AuxWord); }

// Counts bytes, not characters: "é" takes 2 bytes and gives 8.
int32_t TPr_Text::PayloadSize() const { return static_cast<int32_t>(value_.size()) + 6; }

TPr_CharN::TPr_CharN(TUniversalObject* owner, int32_t id, const std::string& name, uint8_t kind)
    : TPr_Text(owner, id, name, kind), MaxLength(PropertyKindLength(kind)) {}

void TPr_CharN::SetValue(const std::string& text) { TPr_Text::SetValue(textpayload::CutToLength(text, MaxLength)); }

void TPr_CharN::Assign(const TPropertyObject& other) {
  // The limit travels with the value, because the base Assign copies the text without cutting it.
  if (const auto* chars = dynamic_cast<const TPr_CharN*>(&other)) MaxLength = chars->MaxLength;
  TPr_Text::Assign(other);
}

void TPr_CharN::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text::WritePayload(stream, version);
  // MaxLength follows the base payload, so the reader must also finish the base part first.
  if (version >= 16) stream.WriteI32(MaxLength);
}

void TPr_CharN::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text::ReadPayload(stream, version);
  // Streams before version 16 carry no limit, so it is derived from the kind again; reading it
  // anyway would consume bytes of whatever follows.
  MaxLength = version >= 16 ? stream.ReadI32() : PropertyKindLength(Kind());
}

int32_t TPr_CharN::PayloadSize() const { return TPr_Text::PayloadSize() + 4; }

TPr_Text_Short::TPr_Text_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
    : TPropertyObject_Short(owner, definition, kind) {}

void TPr_Text_Short::SetValue(const std::string& text) {
  value_ = text;
  SetModified(true);
}

void TPr_Text_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_Text*>(Definition());
  // Without a long text definition the current value stays and the property is not marked
  // modified.
  if (!definition) return;
  // In the limited short class this cuts the default to that object's own MaxLength, even where
  // the definition holds a longer text.
  SetValue(definition->GetValue());
  AuxWord = definition->AuxWord;
}

void TPr_Text_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* text = propertycast::AsClassOf<TPr_Text_Short>(*this, other)) {
    value_ = text->value_;
    AuxWord = text->AuxWord;
  }
  AssignBase(other);
}

int TPr_Text_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* text = dynamic_cast<const TPr_Text_Short*>(&other);
  // -2 says that the other property is not a short text, so no comparison took place.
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

void TPr_CharN_Short::SetValue(const std::string& text) {
  // The qualified call is needed: a plain SetValue would call this override again without end.
  TPr_Text_Short::SetValue(textpayload::CutToLength(text, MaxLength));
}

void TPr_CharN_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* chars = dynamic_cast<const TPr_CharN_Short*>(&other)) MaxLength = chars->MaxLength;
  TPr_Text_Short::Assign(other);
}

void TPr_CharN_Short::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text_Short::WritePayload(stream, version);
  if (version >= 16) stream.WriteI32(MaxLength);
}

void TPr_CharN_Short::ReadPayload(TMemoryStream& stream, int version) {
  // Value and AuxWord are read first, leaving the stream at the limit.
  TPr_Text_Short::ReadPayload(stream, version);
  MaxLength = version >= 16 ? stream.ReadI32() : PropertyKindLength(Kind());
}

int32_t TPr_CharN_Short::PayloadSize() const { return TPr_Text_Short::PayloadSize() + 4; }
