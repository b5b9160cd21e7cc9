/*
 * Holds what all properties have in common, the state bits, the table of extra values and the
 * stored header, and the list that owns long properties. A record is written as common header,
 * long header and payload, and is read back in the same order, with `version` deciding which
 * fields an older stream has. TPropertyList reads marker and kind itself, creates the matching
 * object through CreateLongProperty and lets that object read the rest. The write and read methods
 * must therefore change together, field by field.
 */
#include "objectstore/PropertyObject.h"

#include <exception>
#include <stdexcept>

#include "objectstore/ListGrowth.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreReading.h"
#include "objectstore/StoreStream.h"

// ---------------------------------------------------------------------------
// TCustomPropertyObject

TCustomPropertyObject::TCustomPropertyObject(TUniversalObject* owner, int32_t id, uint8_t kind)
    : kind_(kind), id_(id), owner_(owner) {}

TCustomPropertyObject::~TCustomPropertyObject() = default;

void TCustomPropertyObject::SetId(int32_t id) {
  id_ = id;
  SetModified(true);
}

void TCustomPropertyObject::SetModified(bool on) { SetByteBit(state_, kStateModified, on); }
bool TCustomPropertyObject::GetModified() const { return IsByteBitSet(state_, kStateModified); }

// Setting this bit also marks the property as modified; clearing it leaves the modified bit as it
// is.
void TCustomPropertyObject::SetStateBit1(bool on) {
  SetByteBit(state_, kStateBit1, on);
  if (on) SetModified(true);
}
bool TCustomPropertyObject::GetStateBit1() const { return IsByteBitSet(state_, kStateBit1); }

void TCustomPropertyObject::SetNew(bool on) { SetByteBit(state_, kStateNew, on); }
bool TCustomPropertyObject::GetNew() const { return IsByteBitSet(state_, kStateNew); }

// Each row holds its key in column 0 and its values in the other columns. A zero never creates a
// table or a row, so an absent row and zeros mean the same; in an existing row the zero is written
// and replaces the old value. `columnCount` matters only for the call that creates the table.
void TCustomPropertyObject::SetExtraValue(int32_t key, int32_t column, int32_t columnCount, int32_t value) {
  if (!extraValues_ && value == 0) return;
  if (!extraValues_) {
    extraValues_ = std::make_unique<TIntegerList2D>(columnCount);
    extraValues_->Reserve(2);
  }
  TIntegerList* row = nullptr;
  const int32_t index = extraValues_->IndexOfValue(key, 0);
  if (index >= 0) {
    row = extraValues_->GetRow(index);
  } else {
    // Leaves before the modified bit is set, since storing a zero under an unknown key changes
    // nothing.
    if (value == 0) return;
    row = extraValues_->AddRow();
    if (!row) return;
    row->SetItem(0, key);
  }
  row->SetItem(column, value);
  SetModified(true);
}

// Clears just these three bits; any other bits of the state byte stay. Both parameters are unused
// at this level.
void TCustomPropertyObject::ResetFlags(bool /*keepParts*/, bool /*withHeldObjects*/) {
  SetByteBit(state_, kStateModified, false);
  SetByteBit(state_, kStateBit1, false);
  SetByteBit(state_, kStateNew, false);
}

// Mark is a bit number and the mask has 32 bits, so a Mark above 31 matches no mask. Mark 3
// matches a mask that contains 8.
bool TCustomPropertyObject::HasMark(int32_t mask) const { return Mark <= 31 && IsBitSet(mask, Mark); }

int TCustomPropertyObject::Compare(const TCustomPropertyObject& /*other*/) const { return -2; }

bool TCustomPropertyObject::AssignValue(const TCustomPropertyObject& /*other*/) { return false; }

std::string TCustomPropertyObject::GetAsText() const {
  std::string text = KindText();
  if (OnGetText) OnGetText(*this, text);
  return text;
}

// kind_ and owner_ stay those of this object. The state byte is copied whole, so the modified bit
// afterwards is that of the source and is not set by the copying. The extra values are copied into
// a table of their own, so later changes to one property do not reach the other.
void TCustomPropertyObject::AssignBase(const TCustomPropertyObject& other) {
  if (&other == this) return;
  id_ = other.id_;
  Mark = other.Mark;
  StampWord = other.StampWord;
  DateStamp = other.DateStamp;
  Options = other.Options;
  state_ = other.state_;
  if (other.extraValues_) {
    auto copy = std::make_unique<TIntegerList2D>(0);
    copy->CopyFrom(*other.extraValues_);
    extraValues_ = std::move(copy);
  } else {
    extraValues_.reset();
  }
}

int32_t TCustomPropertyObject::GetStreamSize() const {
  // Added up in 64 bits so that a large table cannot overflow the sum before it is clamped.
  return ClampStreamSize(30 + int64_t{extraValues_ ? extraValues_->GetStreamSize() : 0});
}

void TCustomPropertyObject::WritePayload(TMemoryStream& /*stream*/, int /*version*/) const {}
void TCustomPropertyObject::ReadPayload(TMemoryStream& /*stream*/, int /*version*/) {}
int32_t TCustomPropertyObject::PayloadSize() const { return 0; }

// The order and widths here are what ReadCommonHeader expects. The last fixed byte tells whether a
// table of extra values follows.
void TCustomPropertyObject::WriteCommonHeader(TMemoryStream& stream, uint8_t marker) const {
  uint8_t* at = stream.Claim(1 + kCommonHeaderSize);
  at = PutValue(at, marker);
  at = PutValue(at, kind_);
  at = PutValue(at, id_);
  at = PutValue(at, state_);
  at = PutValue(at, Mark);
  at = PutValue(at, DateStamp);
  at = PutValue(at, StampWord);
  at = PutValue(at, Options);
  PutValue(at, static_cast<uint8_t>(extraValues_ ? 1 : 0));
  if (extraValues_) extraValues_->SaveToStream(stream);
}

void TCustomPropertyObject::ReadCommonHeader(TMemoryStream& stream, int version) {
  // The current layout in one piece when all of it is there; otherwise field
  // by field, so that a cut stream fails where it always did.
  if (version >= 15 && stream.Remaining() >= kCommonHeaderSize - 1) {
    // Marker and kind have been consumed by the caller, so this starts at the id: 4 + 1 + 1 + 8 +
    // 2 + 4 + 1 = 21 bytes up to and including the table flag.
    const uint8_t* at = stream.Consume(kCommonHeaderSize - 1);
    id_ = TakeValue<int32_t>(at);
    state_ = TakeValue<uint8_t>(at);
    Mark = TakeValue<uint8_t>(at);
    DateStamp = TakeValue<double>(at);
    StampWord = TakeValue<uint16_t>(at);
    Options = TakeValue<int32_t>(at);
    if (TakeValue<uint8_t>(at) == 1) {
      ReadExtraValues(stream);
    } else {
      extraValues_.reset();
    }
    return;
  }
  // Fields that a version lacks get defaults, so an object that is read again keeps no old values.
  // A version 5 header, for instance, has 4 + 1 + 1 + 8 + 2 bytes and then Options as a single
  // byte, 17 in all.
  id_ = stream.ReadI32();
  state_ = stream.ReadU8();
  Mark = stream.ReadU8();
  if (version >= 3) {
    DateStamp = stream.ReadF64();
    StampWord = stream.ReadU16();
  } else {
    DateStamp = kDefaultDateStamp;
    StampWord = 0;
  }
  if (version >= 11) {
    Options = stream.ReadI32();
  } else if (version >= 4) {
    Options = stream.ReadU8();
  } else {
    Options = 0;
  }
  bool hasTable = false;
  if (version >= 15) hasTable = stream.ReadU8() == 1;
  if (!hasTable) {
    extraValues_.reset();
    return;
  }
  ReadExtraValues(stream);
}

void TCustomPropertyObject::ReadExtraValues(TMemoryStream& stream) {
  stream.ReadU8();  // the table's marker 22
  // Read into a local table first, so that a failing read leaves the previous extra values in
  // place.
  auto table = std::make_unique<TIntegerList2D>(0);
  table->LoadFromStream(stream);
  extraValues_ = std::move(table);
}

// ---------------------------------------------------------------------------
// TPropertyObject

TPropertyObject::TPropertyObject(TUniversalObject* owner, int32_t id, uint8_t kind, const std::string& name)
    : TCustomPropertyObject(owner, id, kind), Name(name) {}

void TPropertyObject::SetTag(int32_t tag) {
  tag_ = tag;
  SetModified(true);
}

void TPropertyObject::AssignHeader(const TPropertyObject& other) {
  AssignBase(other);
  Name = other.Name;
  InfoWord = other.InfoWord;
  Info1 = other.Info1;
  Info2 = other.Info2;
  tag_ = other.tag_;
  Info4 = other.Info4;
}

// Copies the header only, as this class has no value of its own; the kind stays, so the target
// should already be of the source's kind, as AddCopy arranges.
void TPropertyObject::Assign(const TPropertyObject& other) { AssignHeader(other); }

std::string TPropertyObject::KindText() const { return std::string(); }

int32_t TPropertyObject::GetStreamSize() const {
  return ClampStreamSize(int64_t{TCustomPropertyObject::GetStreamSize()} + 23 + static_cast<int64_t>(Name.size()) +
                         PayloadSize());
}

void TPropertyObject::SaveToStream(TMemoryStream& stream, int version) const {
  WriteCommonHeader(stream, kLongPropertyMarker);
  stream.WriteI16(InfoWord);
  WriteStoreString(stream, Name, version);
  stream.WriteI32(Info1);
  stream.WriteI32(Info2);
  stream.WriteI32(tag_);
  stream.WriteI32(Info4);
  stream.WriteU8(kLongHeaderEnd);
  WritePayload(stream, version);
}

// Expects marker and kind to be consumed already and stops right before the payload.
void TPropertyObject::ReadLongHeader(TMemoryStream& stream, int version) {
  ReadCommonHeader(stream, version);
  InfoWord = version >= 3 ? stream.ReadI16() : 0;
  ReadStoreString(stream, Name, version);
  Info1 = stream.ReadI32();
  Info2 = stream.ReadI32();
  if (version >= 11) {
    tag_ = stream.ReadI32();
    Info4 = stream.ReadI32();
  } else {
    tag_ = 0;
    Info4 = 0;
  }
  if (version >= 12 && version <= 14) {
    // Values of a retired layout; kept in the extra-value table, row key 1.
    const int32_t legacy1 = stream.ReadI32();
    const int32_t legacy2 = stream.ReadU8();
    // These bytes have to be consumed exactly, or the end byte is looked for in the wrong place:
    // the block takes 5 bytes in version 12, 6 in version 13 and 10 in version 14.
    const int32_t legacy3 = version >= 13 ? stream.ReadU8() : 0;
    const int32_t legacy4 = version >= 14 ? stream.ReadI32() : 0;
    // Versions below 15 have no stored table and ReadCommonHeader has dropped any earlier one, so
    // these values start from an empty table.
    SetExtraValue1(1, legacy1);
    SetExtraValue2(1, legacy2);
    SetExtraValue3(1, legacy3);
    SetExtraValue4(1, legacy4);
  }
  // The end of the header; its value is not tested, except that a retired
  // block (marker 20) may stand before it.
  if (stream.ReadU8() == kLegacyBlockMarker) {
    SkipLegacyBlock(stream, version);
    stream.ReadU8();
  }
}

void TPropertyObject::LoadFromStream(TMemoryStream& stream, int version) {
  ReadLongHeader(stream, version);
  ReadPayload(stream, version);
}

// ---------------------------------------------------------------------------
// TPropertyList

TPropertyList::TPropertyList(TUniversalObject* owner) : owner_(owner) {}

TPropertyList::~TPropertyList() = default;

TPropertyObject* TPropertyList::GetItem(int32_t index) const {
  // For an empty list the upper bound is -1, so no index passes.
  if (!CheckIndex(index, Count() - 1)) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

TPropertyObject* TPropertyList::FindById(int32_t id) const {
  const int32_t index = IndexOfId(id);
  return index >= 0 ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Searches from the front, so among properties with the same id the first one added is found. Add
// does not check for duplicates.
int32_t TPropertyList::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Id() == id) return static_cast<int32_t>(i);
  }
  return -1;
}

// The list owns the new property; the returned pointer survives later additions, because the
// vector moves only the unique_ptr, but not Clear. Null means either a failure, which has been
// reported, or a kind without a class, which has not.
TPropertyObject* TPropertyList::Add(int32_t id, const std::string& name, uint8_t kind) {
  std::unique_ptr<TPropertyObject> property;
  try {
    listgrowth::GrowForAppend(items_);
    property = CreateLongProperty(kind, owner_, id, name);
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetError>(
        ShowStoreErrors, JoinLines(e.what(), StoreFormat(propmsg::CreatePropertyFailed, {PropertyKindName(kind)})));
    return nullptr;
  }
  if (!property) return nullptr;
  items_.push_back(std::move(property));
  return items_.back().get();
}

TPropertyObject* TPropertyList::AddCopy(const TPropertyObject* source) {
  if (!source) return nullptr;
  // Going through the factory gives the copy the class of the source's kind and the owner of this
  // list; Assign then fills it.
  TPropertyObject* copy = Add(source->Id(), source->Name, source->Kind());
  if (copy) copy->Assign(*source);
  return copy;
}

void TPropertyList::Clear() { listgrowth::ClearKeepingFour(items_); }

// `n` counts the items to come in addition to those present. A value below 1 returns false without
// a report.
bool TPropertyList::Reserve(int32_t n) {
  if (n < 1) return false;
  try {
    listgrowth::ReserveMore(items_, static_cast<size_t>(n));
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return false;
  }
  return true;
}

void TPropertyList::Assign(const TPropertyList& other) {
  // Without this test, Clear would destroy the very properties that are to be copied.
  if (&other == this) return;
  Clear();
  Reserve(other.Count());
  for (const auto& property : other.items_) AddCopy(property.get());
}

bool TPropertyList::HasMark(int32_t mask) const {
  for (const auto& property : items_) {
    if (property->HasMark(mask)) return true;
  }
  return false;
}

int32_t TPropertyList::GetStreamSize() const {
  int64_t size = 5;
  for (const auto& property : items_) size += property->GetStreamSize();
  return ClampStreamSize(size);
}

// LoadFromStream begins at the count, so whoever reads the list back must consume the start byte
// first.
void TPropertyList::SaveToStream(TMemoryStream& stream, int version) const {
  stream.WriteU8(kLongListStart);
  stream.WriteI32(Count());
  for (const auto& property : items_) property->SaveToStream(stream, version);
  stream.WriteU8(kLongListEnd);
}

void TPropertyList::LoadFromStream(TMemoryStream& stream, int version) {
  try {
    TReadNestingGuard nesting;
    // The records run to the end byte; their number must be the stored count,
    // the only check a damaged file meets here.
    const int32_t count = stream.ReadI32();
    // Must precede Reserve, so that a damaged count is tested against the smallest possible record
    // before memory is set aside for it.
    stream.RequireItems(count, kMinLongRecordSize);
    Reserve(count);
    for (int32_t records = 0;; ++records) {
      const uint8_t marker = stream.ReadU8();
      if (marker == kLongListEnd) {
        if (records != count) throw std::runtime_error(propmsg::RecordCountDiffers);
        break;
      }
      if (marker != kLongPropertyMarker) {
        // Undoes the loop's increment, so that a byte which starts no record is passed over
        // without being counted.
        --records;
        continue;
      }
      const uint8_t kind = stream.ReadU8();
      if (kind == pkMovoUser) throw std::runtime_error(propmsg::CalcInternRetired);
      if (kind == pkMultiBit) throw std::runtime_error(propmsg::CalcLevelRetired);
      if (kind == pkRetired26) {
        // The skipped record still counts, because the stored count includes it: a count of 3 with
        // one such record gives 2 properties.
        SkipLegacyProperty(stream, version);
        continue;
      }
      TPropertyObject* property = Add(0, std::string(), kind);
      if (!property) throw std::runtime_error(propmsg::KindWithoutClass);
      // The property is already in the list while it is being read; if this throws, the Clear
      // below removes it too.
      property->LoadFromStream(stream, version);
    }
  } catch (...) {
    // A failed read leaves the list empty rather than half filled, and this has to happen before
    // the exception goes on to the caller.
    Clear();
    RethrowReadFailure(propmsg::PropertyListFailed);
  }
}

// ---------------------------------------------------------------------------
// Retired kind 26

void SkipLegacyProperty(TMemoryStream& stream, int version) {
  // A throwaway object without an owner reads the header, so that version differences are handled
  // in one place. The reads after it only move the stream past the value, two integers, a text and
  // one byte, to the next record.
  TPropertyObject header(nullptr, 0, pkRetired26, std::string());
  header.ReadLongHeader(stream, version);
  stream.ReadI32();
  stream.ReadI32();
  std::string text;
  ReadStoreString(stream, text, version);
  stream.ReadU8();
}

void SkipLegacyShortProperty(TMemoryStream& stream, int version) {
  // The same for the short form, whose value is just one text after the header.
  TPropertyObject_Short header(nullptr, nullptr, pkRetired26);
  header.ReadShortHeader(stream, version);
  std::string text;
  ReadStoreString(stream, text, version);
}
