/*
 * Copies, compares and streams link and graphic link properties, each in a long form that can act
 * as a definition and a short form that takes its defaults from one. Both forms go through the
 * same local helpers, so they share one byte layout. A link's payload is its text part followed by
 * the link fields; a graphic link's is its fixed fields followed by the list. The stream version
 * decides which fields are read, and fields that an older stream lacks are reset. Changes
 * announced by a graphic link's list mark the owning property as modified.
 */
#include "objectstore/LinkProperties.h"

#include "objectstore/IntegerListReading.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"
#include "platform/Locale.h"

namespace {

using integerlistreading::AddWithoutNotice;

// One byte and two 32-bit integers make the 9 bytes that both PayloadSize methods of the links add
// to the text size, so a new field here must change those too.
void WriteLinkFields(TMemoryStream& stream, const TLinkFields& fields) {
  stream.WriteU8(fields.LinkKind);
  stream.WriteI32(fields.LinkId);
  stream.WriteI32(fields.LinkId2);
}

// Version 5 reads nothing, version 6 reads 5 bytes and version 7 reads all 9. Absent fields are
// still set, so an object that is read again keeps no old ids.
void ReadLinkFields(TMemoryStream& stream, int version, TLinkFields& fields) {
  if (version >= 6) {
    fields.LinkKind = stream.ReadU8();
    fields.LinkId = stream.ReadI32();
  } else {
    fields.LinkKind = 1;
    fields.LinkId = 0;
  }
  fields.LinkId2 = version >= 7 ? stream.ReadI32() : 0;
}

// The link and text of a long or short link.
bool LinkSource(const TCustomPropertyObject& source, TLinkFields& fields, std::string& value) {
  if (const auto* link = dynamic_cast<const TPr_Link*>(&source)) {
    fields = *link;
    value = link->GetValue();
    return true;
  }
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&source)) {
    fields = *link;
    value = link->GetValue();
    return true;
  }
  return false;
}

// The fixed fields take 4+4+1+1+1+4+1 = 16 bytes, the constant in the graphic links' PayloadSize;
// the list adds its own stream size.
void WriteGraphicLink(TMemoryStream& stream, const TGraphicLinkFields& fields, const TIntegerList& links) {
  stream.WriteI32(fields.LinkInt1);
  stream.WriteI32(fields.LinkInt2);
  stream.WriteU8(fields.LinkByte1);
  stream.WriteU8(fields.LinkByte2);
  stream.WriteU8(fields.LinkByte3);
  stream.WriteI32(fields.LinkInt3);
  stream.WriteU8(fields.LinkByte4);
  links.SaveToStream(stream);
}

// A version 8 stream holds the single link, LinkInt1 and two bytes; version 9 adds LinkInt2 after
// LinkInt1. From version 11 the list comes last.
void ReadGraphicLink(TMemoryStream& stream, int version, TGraphicLinkFields& fields, TIntegerList& links) {
  // The single link of older streams is appended, so without this the earlier entries would stay
  // in front of it.
  links.Clear();
  // Up to version 10 a single link stood first.
  if (version <= 10) AddWithoutNotice(links, stream.ReadI32());
  fields.LinkInt1 = stream.ReadI32();
  fields.LinkInt2 = version >= 9 ? stream.ReadI32() : 0;
  fields.LinkByte1 = stream.ReadU8();
  fields.LinkByte2 = stream.ReadU8();
  if (version >= 11) {
    fields.LinkByte3 = stream.ReadU8();
    fields.LinkInt3 = stream.ReadI32();
    fields.LinkByte4 = stream.ReadU8();
    stream.ReadU8();  // marker 21
    links.LoadFromStream(stream);
  } else {
    fields.LinkByte3 = 0;
    fields.LinkInt3 = 0;
    fields.LinkByte4 = 0;
  }
}

}  // namespace

// ===========================================================================
// Link

TPr_Link::TPr_Link(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPr_Text(owner, id, name, pkLink) {}

void TPr_Link::Assign(const TPropertyObject& other) {
  // The cast limits the copy to the link fields; the text class copies the rest, also when the
  // source is no link.
  if (const auto* link = dynamic_cast<const TPr_Link*>(&other)) static_cast<TLinkFields&>(*this) = *link;
  TPr_Text::Assign(other);
}

bool TPr_Link::AssignValue(const TCustomPropertyObject& other) {
  TLinkFields fields;
  std::string value;
  // The source is read into locals first, so a source of another kind returns false and leaves
  // this link as it was.
  if (!LinkSource(other, fields, value)) return false;
  static_cast<TLinkFields&>(*this) = fields;
  value_ = value;
  return true;
}

void TPr_Link::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text::WritePayload(stream, version);
  WriteLinkFields(stream, *this);
}

void TPr_Link::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text::ReadPayload(stream, version);
  ReadLinkFields(stream, version, *this);
}

int32_t TPr_Link::PayloadSize() const { return TPr_Text::PayloadSize() + 9; }

TPr_Link_Short::TPr_Link_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPr_Text_Short(owner, definition, pkLink) {}

void TPr_Link_Short::TakeDefaultValue() {
  // A missing definition also gives null here, and the current value then stays.
  const auto* definition = dynamic_cast<const TPr_Link*>(Definition());
  if (!definition) return;
  SetValue(definition->GetValue());
  static_cast<TLinkFields&>(*this) = *definition;
}

void TPr_Link_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&other)) static_cast<TLinkFields&>(*this) = *link;
  TPr_Text_Short::Assign(other);
}

// This link's own LinkKind picks the rule. By ids, -1 means just different, not smaller: ids 7/2
// and 7/3 give -1 in both directions, so the result can't serve as a sort order.
int TPr_Link_Short::Compare(const TCustomPropertyObject& other) const {
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&other)) {
    if (LinkKind == 1 || LinkKind == 5) return platform::CompareLocaleText(value_, link->GetValue());
    return (LinkId == link->LinkId && LinkId2 == link->LinkId2) ? 0 : -1;
  }
  return TPr_Text_Short::Compare(other);
}

bool TPr_Link_Short::AssignValue(const TCustomPropertyObject& other) {
  TLinkFields fields;
  std::string value;
  if (!LinkSource(other, fields, value)) return false;
  static_cast<TLinkFields&>(*this) = fields;
  // Written straight to the field, not through SetValue as in TakeDefaultValue.
  value_ = value;
  return true;
}

void TPr_Link_Short::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text_Short::WritePayload(stream, version);
  WriteLinkFields(stream, *this);
}

void TPr_Link_Short::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text_Short::ReadPayload(stream, version);
  ReadLinkFields(stream, version, *this);
}

int32_t TPr_Link_Short::PayloadSize() const { return TPr_Text_Short::PayloadSize() + 9; }

// ===========================================================================
// Graphic link

TPr_GraphicLink::TPr_GraphicLink(TUniversalObject* owner, int32_t id)
    : TPropertyObject(owner, id, pkGraphicLink, std::string()) {
  // The handler captures this object's address, so it must not outlive the object or serve another
  // one's list.
  links_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

void TPr_GraphicLink::Assign(const TPropertyObject& other) {
  if (const auto* link = dynamic_cast<const TPr_GraphicLink*>(&other); link && link != this) {
    links_.Assign(link->links_);
    static_cast<TGraphicLinkFields&>(*this) = *link;
  }
  AssignHeader(other);
}

std::string TPr_GraphicLink::KindText() const { return propmsg::GraphicLinkText; }

void TPr_GraphicLink::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteGraphicLink(stream, *this, links_);
}

void TPr_GraphicLink::ReadPayload(TMemoryStream& stream, int version) {
  ReadGraphicLink(stream, version, *this, links_);
}

TPr_GraphicLink_Short::TPr_GraphicLink_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkGraphicLink) {
  links_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

void TPr_GraphicLink_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_GraphicLink*>(Definition());
  if (!definition) return;
  links_.Assign(definition->Links());
  static_cast<TGraphicLinkFields&>(*this) = *definition;
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short& other) {
  // With another kind of source, or the object itself, the list and fields stay untouched and just
  // the base part is assigned.
  if (const auto* link = dynamic_cast<const TPr_GraphicLink_Short*>(&other); link && link != this) {
    links_.Assign(link->links_);
    static_cast<TGraphicLinkFields&>(*this) = *link;
  }
  AssignBase(other);
}

std::string TPr_GraphicLink_Short::KindText() const { return propmsg::GraphicLinkText; }

void TPr_GraphicLink_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteGraphicLink(stream, *this, links_);
}

// Reading replaces the list and all seven fields, whatever the version.
void TPr_GraphicLink_Short::ReadPayload(TMemoryStream& stream, int version) {
  ReadGraphicLink(stream, version, *this, links_);
}
