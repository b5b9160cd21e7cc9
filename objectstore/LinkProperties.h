#pragma once
// The link kinds: Link (17), a text naming the link target with the link's
// kind and ids, and Graphic link (23), a list of linked integers with seven
// carried fields.

#include <cstdint>
#include <string>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/TextProperties.h"

// ===========================================================================
// Link (17): a text naming the link target, with the link's kind and ids.

struct TLinkFields {
  uint8_t LinkKind = 1;
  int32_t LinkId = 0;
  int32_t LinkId2 = 0;
};

class TPr_Link : public TPr_Text, public TLinkFields {
 public:
  TPr_Link(TUniversalObject* owner, int32_t id, const std::string& name);

  // LinkKind, LinkId, LinkId2, then the text part and the header.
  void Assign(const TPropertyObject& other) override;
  // Takes the link of a long or short link without marking Modified.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

class TPr_Link_Short : public TPr_Text_Short, public TLinkFields {
 public:
  TPr_Link_Short(TUniversalObject* owner, TPropertyObject* definition);

  // Value, LinkKind, LinkId and LinkId2 of a long link definition.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  // Another short link: by text for LinkKind 1 and 5, else 0 when both ids
  // are equal and -1 otherwise. Another short text: by text.
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

// ===========================================================================
// Graphic link (23): a list of linked integers and seven carried fields.

struct TGraphicLinkFields {
  int32_t LinkInt1 = 0;
  int32_t LinkInt2 = 0;
  uint8_t LinkByte1 = 0;
  uint8_t LinkByte2 = 0;
  uint8_t LinkByte3 = 0;
  int32_t LinkInt3 = 0;
  uint8_t LinkByte4 = 0;
};

class TPr_GraphicLink : public TPropertyObject, public TGraphicLinkFields {
 public:
  // Created without a name.
  TPr_GraphicLink(TUniversalObject* owner, int32_t id);

  TIntegerList& Links() { return links_; }
  const TIntegerList& Links() const { return links_; }

  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return links_.GetStreamSize() + 16; }

 private:
  TIntegerList links_;
};

class TPr_GraphicLink_Short : public TPropertyObject_Short, public TGraphicLinkFields {
 public:
  TPr_GraphicLink_Short(TUniversalObject* owner, TPropertyObject* definition);

  TIntegerList& Links() { return links_; }
  const TIntegerList& Links() const { return links_; }

  // Links and the seven fields of a long graphic link definition.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return links_.GetStreamSize() + 16; }

 private:
  TIntegerList links_;
};
