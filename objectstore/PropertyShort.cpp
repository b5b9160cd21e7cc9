/*
 * Implements short properties and the lists that own them: copying, change and mark queries, and
 * the stream format. A list frames its records with a start marker, a count and an end byte, and a
 * table row adds a header of its own behind that frame. On loading, the list reads marker and
 * kind, creates the item through Add and lets the item read the rest of its record. Items belong
 * to their list, while owner, definition and table are plain pointers that nothing here frees.
 * Copies go through AddCopy, which keeps the link to the source's definition but gives the copy
 * the owner of the receiving list.
 */
#include "objectstore/PropertyShort.h"

#include <exception>
#include <stdexcept>

#include "objectstore/ListGrowth.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreReading.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniObject.h"

// ---------------------------------------------------------------------------
// TPropertyObject_Short

TPropertyObject_Short::TPropertyObject_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind)
    : TCustomPropertyObject(owner, definition ? definition->Id() : 0, kind) {
  // The id was copied from the definition above, so a later change of the definition's id does not
  // reach this property.
  SetDefinition(definition);
}

void TPropertyObject_Short::TakeDefaultValue() {}

void TPropertyObject_Short::Assign(const TPropertyObject_Short& other) { AssignBase(other); }

// The bits are tested independently. A fresh state has New and Modified set, so codes 0, 10 and 11
// answer true and code 12 false. Row codes such as 9 or 30 fall to the default and give false.
bool PropertyStateHasChanges(uint8_t state, int code) {
  const bool isNew = IsByteBitSet(state, kStateNew);
  const bool modified = IsByteBitSet(state, kStateModified);
  const bool bit1 = IsByteBitSet(state, kStateBit1);
  switch (code) {
    case 0:
    case 5:
    case 13:
    case 21:
      return isNew || modified || bit1;
    case 10:
    case 18:
      return isNew;
    case 11:
    case 19:
      return modified;
    case 12:
    case 20:
      return bit1;
    case 33:
      return true;
    default:
      return false;
  }
}

bool TPropertyObject_Short::HasChanges(int code) const { return PropertyStateHasChanges(State(), code); }

std::string TPropertyObject_Short::KindText() const { return std::string(); }

int32_t TPropertyObject_Short::GetStreamSize() const {
  // Summed in 64 bits, so that the total cannot overflow before it is clamped.
  return ClampStreamSize(int64_t{TCustomPropertyObject::GetStreamSize()} + 1 + PayloadSize());
}

void TPropertyObject_Short::SaveToStream(TMemoryStream& stream, int version) const {
  WriteCommonHeader(stream, kShortPropertyMarker);
  WritePayload(stream, version);
}

// The version extras lie between the common header and the payload, so they must be consumed here
// even if nobody uses them; otherwise the payload would start four bytes early.
void TPropertyObject_Short::ReadShortHeader(TMemoryStream& stream, int version) {
  ReadCommonHeader(stream, version);
  // Two fields of single older versions, never written again.
  if (version == 3) Options = stream.ReadI32();
  // Stored without a key of its own, the value goes into the row of key 1.
  if (version == 14) SetExtraValue1(1, stream.ReadI32());
}

void TPropertyObject_Short::LoadFromStream(TMemoryStream& stream, int version) {
  ReadShortHeader(stream, version);
  ReadPayload(stream, version);
}

// ---------------------------------------------------------------------------
// TPropertyList_Short

TPropertyList_Short::TPropertyList_Short(TUniversalObject* owner) : owner_(owner) {}

TPropertyList_Short::~TPropertyList_Short() = default;

TPropertyObject_Short* TPropertyList_Short::GetItem(int32_t index) const {
  // For an empty list the upper limit is -1, so no index passes.
  if (!CheckIndex(index, Count() - 1)) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

TPropertyObject_Short* TPropertyList_Short::FindById(int32_t id) const {
  const int32_t index = IndexOfId(id);
  return index >= 0 ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Linear search. Add does not refuse a repeated id, so with duplicates the earliest item wins.
int32_t TPropertyList_Short::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Id() == id) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TPropertyList_Short::IndexOf(const TPropertyObject_Short* property) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == property) return static_cast<int32_t>(i);
  }
  return -1;
}

// Ownership passes to the list, and the returned pointer is valid only while the item stays there.
// A kind without a class gives nil without a report, whereas an exception is reported first; in
// both cases no item is appended.
TPropertyObject_Short* TPropertyList_Short::Add(TPropertyObject* definition, uint8_t kind) {
  std::unique_ptr<TPropertyObject_Short> property;
  try {
    // Done inside the try and ahead of the creation, so that a failure to get memory for the list
    // is reported like a failed creation.
    listgrowth::GrowForAppend(items_);
    property = CreateShortProperty(kind, owner_, definition);
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetError>(
        ShowStoreErrors, JoinLines(e.what(), StoreFormat(propmsg::CreateValueFailed, {PropertyKindName(kind)})));
    return nullptr;
  }
  if (!property) return nullptr;
  items_.push_back(std::move(property));
  return items_.back().get();
}

TPropertyObject_Short* TPropertyList_Short::AddCopy(const TPropertyObject_Short* source) {
  if (!source) return nullptr;
  TPropertyObject_Short* copy = Add(source->Definition(), source->Kind());
  // Assign must follow Add: the new item starts with the definition's id and a New and Modified
  // state, and both are replaced by the source's.
  if (copy) copy->Assign(*source);
  return copy;
}

void TPropertyList_Short::AssignItem(TPropertyObject_Short& target, const TPropertyObject_Short& source,
                                     bool resetState) {
  target.Assign(source);
  if (resetState) target.ResetFlags(false, false);
}

bool TPropertyList_Short::Delete(int32_t index, bool freeIt, std::unique_ptr<TPropertyObject_Short>* released) {
  if (!CheckIndex(index, Count() - 1)) return false;
  // Taken out before the erase, so the list is already consistent when the property is destroyed
  // at the end of the function or handed to the holder.
  std::unique_ptr<TPropertyObject_Short> property = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  if (!freeIt && released) *released = std::move(property);
  return true;
}

int32_t TPropertyList_Short::Remove(TPropertyObject_Short* property, bool freeIt,
                                    std::unique_ptr<TPropertyObject_Short>* released) {
  const int32_t index = IndexOf(property);
  if (index < 0) return -1;
  Delete(index, freeIt, released);
  // The index the property had before its removal; later items have since moved down by one.
  return index;
}

void TPropertyList_Short::Clear() { listgrowth::ClearKeepingFour(items_); }

bool TPropertyList_Short::Reserve(int32_t n) {
  // Also the way out for an empty source or a stored count of 0; nothing is reported, and the
  // callers here ignore the result.
  if (n < 1) return false;
  try {
    listgrowth::ReserveMore(items_, static_cast<size_t>(n));
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, e.what());
    return false;
  }
  return true;
}

int32_t TPropertyList_Short::GetStreamSize() const {
  // Marker (1), count (4) and end byte (1).
  int64_t size = 6;
  for (const auto& property : items_) size += property->GetStreamSize();
  return ClampStreamSize(size);
}

void TPropertyList_Short::SaveToStream(TMemoryStream& stream, int version) const {
  stream.WriteU8(kShortListStart);
  stream.WriteI32(Count());
  for (const auto& property : items_) property->SaveToStream(stream, version);
  stream.WriteU8(kShortListEnd);
}

void TPropertyList_Short::LoadFromStream(TMemoryStream& stream, int version) {
  try {
    TReadNestingGuard nesting;
    // The records run to the end byte; their number must be the stored count,
    // the only check a damaged file meets here.
    const int32_t count = stream.ReadI32();
    // Refuses an implausible count before memory is reserved for it: a count of 1000 needs at
    // least 9000 bytes left in the stream.
    stream.RequireItems(count, kMinShortRecordSize);
    Reserve(count);
    for (int32_t records = 0;; ++records) {
      const uint8_t marker = stream.ReadU8();
      if (marker == kShortListEnd) {
        // With a count of 2, two records bring the counter to 2 and the end byte is accepted; an
        // end byte after one record fails.
        if (records != count) throw std::runtime_error(propmsg::RecordCountDiffers);
        break;
      }
      if (marker != kShortPropertyMarker) {
        // An unexpected byte is stepped over and is no record, so this cancels the loop's
        // increment.
        --records;
        continue;
      }
      const uint8_t kind = stream.ReadU8();
      // Tested ahead of Add, so that the failure carries this message and not the general one
      // below.
      if (kind == pkMultiBit) throw std::runtime_error(propmsg::CalcLevelRetired);
      if (kind == pkRetired26) {
        SkipLegacyShortProperty(stream, version);
        // The skipped record still counts, since the stored count includes it: a count of 3 with
        // one such record leaves two items.
        continue;
      }
      // No definition is linked while loading; the id stays 0 until the header is read.
      TPropertyObject_Short* property = Add(nullptr, kind);
      if (!property) throw std::runtime_error(propmsg::KindWithoutClass);
      property->LoadFromStream(stream, version);
    }
  } catch (...) {
    // Also drops a half-read item, which Add had already appended, and anything the list held
    // before the load.
    Clear();
    RethrowReadFailure(propmsg::ShortListFailed);
  }
}

void TPropertyList_Short::CopyItems(const TPropertyList_Short& other, bool resetState) {
  Reserve(other.Count());
  for (const auto& property : other.items_) {
    TPropertyObject_Short* copy = AddCopy(property.get());
    // Needed after the copy, because Assign brings the source's state bits along. A copy that
    // could not be created is left out, so the result may be shorter than the source.
    if (copy && resetState) copy->ResetFlags(false, false);
  }
}

void TPropertyList_Short::Assign(const TPropertyList_Short& other, bool resetState) {
  // Clear would otherwise destroy the items about to be copied.
  if (&other == this) return;
  Clear();
  CopyItems(other, resetState);
}

void TPropertyList_Short::ResetFlags() {
  for (const auto& property : items_) property->ResetFlags(false, false);
}

// An empty list answers false for every code, even 33.
bool TPropertyList_Short::HasChanges(int code) const {
  for (const auto& property : items_) {
    if (property->HasChanges(code)) return true;
  }
  return false;
}

bool TPropertyList_Short::HasMark(int32_t mask) const {
  for (const auto& property : items_) {
    if (property->HasMark(mask)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TRowPropertyList_Short

TRowPropertyList_Short::TRowPropertyList_Short(TUniversalObject* owner, TPr_Table_Short* table)
    : TPropertyList_Short(owner), table_(table) {}

void TRowPropertyList_Short::SetRowId(int32_t id) {
  rowId_ = id;
  SetModified(true);
}

void TRowPropertyList_Short::SetModified(bool on) { SetByteBit(state_, kStateModified, on); }
bool TRowPropertyList_Short::GetModified() const { return IsByteBitSet(state_, kStateModified); }
void TRowPropertyList_Short::SetStateBit1(bool on) {
  SetByteBit(state_, kStateBit1, on);
  // One-way: switching bit 1 off leaves Modified as it is.
  if (on) SetModified(true);
}
bool TRowPropertyList_Short::GetStateBit1() const { return IsByteBitSet(state_, kStateBit1); }
void TRowPropertyList_Short::SetNew(bool on) { SetByteBit(state_, kStateNew, on); }
bool TRowPropertyList_Short::GetNew() const { return IsByteBitSet(state_, kStateNew); }

// The limit keeps the bit number within the 32 bits of the mask. A Mark of 3 matches a mask of 8.
bool TRowPropertyList_Short::HasOwnMark(int32_t mask) const { return Mark <= 31 && IsBitSet(mask, Mark); }

// Codes 0 and 5 are shared with the cells; 9 and 30 to 32 ask about the row itself. Other codes,
// 33 included, depend on the cells alone.
bool TRowPropertyList_Short::HasRowChanges(int code) const {
  const bool isNew = GetNew();
  const bool modified = GetModified();
  const bool bit1 = GetStateBit1();
  switch (code) {
    case 0:
    case 5:
    case 9:
      return isNew || modified || bit1;
    case 30:
      return isNew;
    case 31:
      return modified;
    case 32:
      return bit1;
    default:
      return false;
  }
}

int32_t TRowPropertyList_Short::GetStreamSize() const {
  return ClampStreamSize(int64_t{TPropertyList_Short::GetStreamSize()} + 30);
}

// All header fields are written whatever the version, so the result reads back only under version
// 5 or later. The order must match LoadFromStream, as no field is tagged.
void TRowPropertyList_Short::SaveToStream(TMemoryStream& stream, int version) const {
  TPropertyList_Short::SaveToStream(stream, version);
  stream.WriteI16(RowNumber);
  stream.WriteU8(state_);
  stream.WriteU8(Mark);
  stream.WriteF64(DateStamp);
  stream.WriteU16(StampWord);
  stream.WriteI32(rowId_);
  stream.WriteI32(RowTag);
}

void TRowPropertyList_Short::LoadFromStream(TMemoryStream& stream, int version) {
  TPropertyList_Short::LoadFromStream(stream, version);
  // The header grew with the versions: row id and tag alone take 8 bytes before version 3, the row
  // number makes it 10, and from version 5 on it is 22.
  RowNumber = version >= 3 ? stream.ReadI16() : 0;
  if (version >= 5) {
    state_ = stream.ReadU8();
    Mark = stream.ReadU8();
    DateStamp = stream.ReadF64();
    StampWord = stream.ReadU16();
  } else {
    state_ = kStateNewAndModified;
    Mark = 0;
    DateStamp = kDefaultDateStamp;
    StampWord = 0;
  }
  rowId_ = stream.ReadI32();
  RowTag = stream.ReadI32();
}

void TRowPropertyList_Short::Assign(const TPropertyList_Short& other, bool resetState) {
  if (&other == this) return;
  Clear();
  if (const auto* row = dynamic_cast<const TRowPropertyList_Short*>(&other)) {
    // Written directly and not through SetRowId, which would mark the row Modified; the state
    // comes from the source instead.
    rowId_ = row->rowId_;
    RowTag = row->RowTag;
    RowNumber = row->RowNumber;
    state_ = row->state_;
    Mark = row->Mark;
    DateStamp = row->DateStamp;
    StampWord = row->StampWord;
  } else {
    rowId_ = 0;
    RowTag = -1;
    RowNumber = 0;
    state_ = kStateNewAndModified;
    Mark = 0;
    DateStamp = kDefaultDateStamp;
    StampWord = 0;
  }
  // resetState affects only the cells; the row keeps the state set above.
  CopyItems(other, resetState);
}

void TRowPropertyList_Short::ResetFlags() {
  SetByteBit(state_, kStateModified, false);
  SetByteBit(state_, kStateNew, false);
  SetByteBit(state_, kStateBit1, false);
  TPropertyList_Short::ResetFlags();
}

bool TRowPropertyList_Short::HasChanges(int code) const {
  return TPropertyList_Short::HasChanges(code) || HasRowChanges(code);
}

bool TRowPropertyList_Short::HasMark(int32_t mask) const {
  return TPropertyList_Short::HasMark(mask) || HasOwnMark(mask);
}

// ---------------------------------------------------------------------------

void FreeShortProperty(TPropertyObject_Short* property) {
  if (!property || !property->Owner()) return;
  TPropertyList_Short* list = property->Owner()->ShortProperties();
  if (!list) return;
  // Found by identity, not by id. After a successful removal the caller's pointer is no longer
  // valid.
  list->Remove(property, true);
}
