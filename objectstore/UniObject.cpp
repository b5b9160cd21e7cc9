/*
 * Builds, copies, frees, saves and loads one node of a tree whose four lists are created on first
 * demand by the Provide methods. The constructor and several setters raise the modified bit in
 * Flags, and ResetFlags lowers it. A saved record is a start marker, the name, a block of fixed
 * fields, the lists that exist and an end marker. LoadFromStream picks up after the start marker
 * and expects the same order, so both sides have to change together. When Assign or a load
 * replaces the id of an object that has an owner, the owner's id cache is invalidated straight
 * away.
 */
#include "objectstore/UniObject.h"

#include <algorithm>
#include <climits>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniList.h"

namespace {

// Section markers of the object record.
constexpr uint8_t kMarkObject = 3;
constexpr uint8_t kMarkObjectEnd = 4;
constexpr uint8_t kMarkChildren = 1;
constexpr uint8_t kMarkLongList = 5;
constexpr uint8_t kMarkShortList = 9;
// This marker and kMarkToDo are known to the read side only, which stops with an error on either.
constexpr uint8_t kMarkTermin = 12;
constexpr uint8_t kMarkToDo = 15;
// Written in front of the extra list's own start marker. Both lists are TPropertyList_Short, so
// this byte is what tells the extra list from the ordinary short one.
constexpr uint8_t kMarkExtraList = 18;
// Read side only: LoadFromStream skips such a block and SaveToStream does not write one.
constexpr uint8_t kMarkLegacyBlock = 20;

}  // namespace

// Stores the owner pointer but does not enter the object in that list; the caller has to do that.
// A new object counts as modified from the start.
TUniversalObject::TUniversalObject(int32_t id, uint8_t idHigh, int32_t key, int32_t parentId, uint8_t parentIdHigh,
                                   const std::string& name, TUniversalList* owner)
    : Name(name), Id(id), IdHigh(idHigh), ParentId(parentId), ParentIdHigh(parentIdHigh), Key(key), Owner(owner) {
  SetBit(Flags, kObjectFlagModified, true);
}

// The resets fix the order of release: long, extra, children, short. Left to the language, members
// would go in reverse order of declaration, with the children last. The body also has to stay
// where the list types are complete, since the header only forward-declares them.
TUniversalObject::~TUniversalObject() {
  properties_.reset();
  extraProperties_.reset();
  children_.reset();
  shortProperties_.reset();
}

void TUniversalObject::SetName(const std::string& name) {
  Name = name;
  SetModified(true);
}

void TUniversalObject::SetKey(int32_t key) {
  Key = key;
  SetModified(true);
}

void TUniversalObject::SetObjectTypes(int32_t types) {
  ObjectTypes = types;
  SetModified(true);
}

void TUniversalObject::SetSortIndex(int32_t index) {
  // An unchanged index must not mark the object as modified, so renumbering a list touches only
  // the objects that really move.
  if (SortIndex == index) return;
  SortIndex = index;
  SetModified(true);
}

void TUniversalObject::SetModified(bool on) { SetBit(Flags, kObjectFlagModified, on); }

void TUniversalObject::SetFlag4(bool on) {
  SetBit(Flags, kObjectFlag4, on);
  // Raising the flag counts as a change; lowering it leaves the modified bit as it was.
  if (on) SetModified(true);
}

void TUniversalObject::SetFlag5(bool on) { SetBit(Flags, kObjectFlag5, on); }
void TUniversalObject::SetFlag8(bool on) { SetBit(Flags, kObjectFlag8, on); }
void TUniversalObject::SetFlag9(bool on) { SetBit(Flags, kObjectFlag9, on); }

// The merged bit is not in the list and survives. Children are not visited, so a whole tree needs
// a call for each node.
void TUniversalObject::ResetFlags(bool withProperties) {
  for (int bit : {kObjectFlagModified, kObjectFlag4, kObjectFlag5, kObjectFlag9, kObjectFlag8}) {
    SetBit(Flags, bit, false);
  }
  if (!withProperties) return;
  if (properties_) {
    for (int32_t i = 0; i < properties_->Count(); ++i) properties_->GetItem(i)->ResetFlags(false, false);
  }
  for (TPropertyList_Short* list : {ShortProperties(), extraProperties_.get()}) {
    if (!list) continue;
    for (int32_t i = 0; i < list->Count(); ++i) list->GetItem(i)->ResetFlags(false, false);
  }
}

// The object must come from new, as both ways out end in its destruction. Callers may not use it
// afterwards.
void TUniversalObject::FreeAndRemove() {
  if (Owner) {
    std::unique_ptr<TUniversalObject> self;
    Owner->Remove(this, false, &self);
    // The list handed over ownership, so leaving this block destroys the object. Falling through
    // to the delete below would free it twice.
    if (self) return;  // freed by `self`
  }
  delete this;
}

TUniversalList* TUniversalObject::ProvideChildren() {
  if (!children_) children_ = std::make_unique<TUniversalList>(this);
  return children_.get();
}

TPropertyList* TUniversalObject::ProvidePropertyList() {
  if (!properties_) properties_ = std::make_unique<TPropertyList>(this);
  return properties_.get();
}

// The list sits inside the object, so the returned pointer is good only as long as the object
// lives and needs no separate release.
TPropertyList_Short* TUniversalObject::ProvideShortPropertyList() {
  if (!shortProperties_) shortProperties_.emplace(this);
  return &*shortProperties_;
}

TPropertyList_Short* TUniversalObject::ProvideExtraPropertyList() {
  if (!extraProperties_) extraProperties_ = std::make_unique<TPropertyList_Short>(this);
  return extraProperties_.get();
}

void TUniversalObject::FreeExtraProperties() { extraProperties_.reset(); }

bool TUniversalObject::HasChildren() const { return children_ && children_->Count() > 0; }
bool TUniversalObject::HasProperties() const { return properties_ && properties_->Count() > 0; }
bool TUniversalObject::HasShortProperties() const { return shortProperties_ && shortProperties_->Count() > 0; }
bool TUniversalObject::HasExtraProperties() const { return extraProperties_ && extraProperties_->Count() > 0; }

// Looks at direct children only. Type 8 accepts a child of whatever type, so a non-empty list is
// enough.
bool TUniversalObject::HasChildrenOfType(int type) const {
  if (!children_) return false;
  if (type == 8) return children_->Count() > 0;
  for (int32_t i = 0; i < children_->Count(); ++i) {
    if (IsObjectTypeAllowed(type, children_->At(i)->ObjectTypes)) return true;
  }
  return false;
}

TUniversalObject* TUniversalObject::GetNextSibling() const {
  const int32_t index = GetIndex();
  // GetIndex gives -1 without an owner, so the first test also guards the use of Owner. In a list
  // of 3, index 2 gives 2 + 1 >= 3 and there is no next sibling.
  if (index < 0 || index + 1 >= Owner->Count()) return nullptr;
  return Owner->At(index + 1);
}

TUniversalObject* TUniversalObject::GetPreviousSibling() const {
  const int32_t index = GetIndex();
  if (index <= 0) return nullptr;
  return Owner->At(index - 1);
}

int32_t TUniversalObject::GetIndex() const { return Owner ? Owner->IndexOf(this) : -1; }

// Overwrites the stored fields and RuntimeTag, but leaves Owner and CachedIndex alone because they
// describe this object's own place. With withProperties or withChildren false, the lists concerned
// keep their present content.
void TUniversalObject::Assign(const TUniversalObject* source, bool withProperties, bool withChildren, int depth) {
  if (!source) {
    FreeAndRemove();
    return;
  }
  if (source == this) return;
  Name = source->Name;
  Id = source->Id;
  IdHigh = source->IdHigh;
  if (Owner) Owner->InvalidateIdCache();
  ParentId = source->ParentId;
  ParentIdHigh = source->ParentIdHigh;
  Key = source->Key;
  Tag = source->Tag;
  ObjectTypes = source->ObjectTypes;
  DateStamp = source->DateStamp;
  StampWord = source->StampWord;
  RuntimeTag = source->RuntimeTag;
  Flags = source->Flags;
  Mark = source->Mark;
  SortIndex = source->SortIndex;
  Options = source->Options;
  InfoWord2 = source->InfoWord2;
  InfoWord1 = source->InfoWord1;

  if (withProperties) {
    // Clearing first matters when the source has no properties: the Assign is then skipped, and
    // old entries would otherwise stay.
    if (properties_) properties_->Clear();
    if (source->HasProperties()) ProvidePropertyList()->Assign(*source->properties_);
    if (shortProperties_) shortProperties_->Clear();
    if (source->HasShortProperties()) ProvideShortPropertyList()->Assign(*source->shortProperties_, false);
  }
  // The extra list follows the source in every copy, even when withProperties is false.
  extraProperties_.reset();
  if (source->HasExtraProperties()) ProvideExtraPropertyList()->Assign(*source->extraProperties_, false);

  if (withChildren) {
    if (children_) children_->Clear();
    if (source->HasChildren()) ProvideChildren()->Assign(source->children_.get(), false, withProperties, depth, false);
  }
}

int32_t TUniversalObject::GetStreamSize() const {
  // The 55 covers the 49 fixed bytes and the start and end markers, which leaves 4 on top of the
  // characters of the name. The sum runs in 64 bits, so large lists cannot wrap it before it is
  // capped at INT32_MAX.
  int64_t size = static_cast<int64_t>(Name.size()) + 55;
  if (extraProperties_) size += 1 + extraProperties_->GetStreamSize();
  if (children_) size += children_->GetStreamSize();
  if (properties_) size += properties_->GetStreamSize();
  if (shortProperties_) size += shortProperties_->GetStreamSize();
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

void TUniversalObject::SaveToStream(TMemoryStream& stream, int version) const {
  stream.WriteU8(kMarkObject);
  WriteStoreString(stream, Name, version);
  // The puts below must fill exactly the claimed 49 bytes: seven 4-byte integers (28), three words
  // (6), one double (8) and three single bytes (3) make 45, and Flags adds the last 4.
  uint8_t* at = stream.Claim(kFixedRecordSize);
  at = PutValue(at, Id);
  at = PutValue(at, IdHigh);
  at = PutValue(at, Key);
  at = PutValue(at, SortIndex);
  at = PutValue(at, Options);
  at = PutValue(at, InfoWord1);
  at = PutValue(at, InfoWord2);
  at = PutValue(at, DateStamp);
  at = PutValue(at, StampWord);
  at = PutValue(at, ObjectTypes);
  at = PutValue(at, Tag);
  at = PutValue(at, Flags);
  at = PutValue(at, ParentId);
  at = PutValue(at, ParentIdHigh);
  PutValue(at, Mark);
  // Tests for the list itself, not for entries, so an existing empty list still gets its marker;
  // GetStreamSize counts by the same rule.
  if (extraProperties_) {
    stream.WriteU8(kMarkExtraList);
    extraProperties_->SaveToStream(stream, version);
  }
  if (children_) children_->SaveToStream(stream, version);
  if (properties_) properties_->SaveToStream(stream, version);
  if (shortProperties_) shortProperties_->SaveToStream(stream, version);
  stream.WriteU8(kMarkObjectEnd);
}

void TUniversalObject::LoadFromStream(TMemoryStream& stream, int version) {
  try {
    Name.clear();
    ReadStoreString(stream, Name, version);
    // The block read needs all 49 bytes at hand. Older versions and shorter streams go field by
    // field instead.
    if (version >= 15 && stream.Remaining() >= kFixedRecordSize) {
      ReadFixedFields(stream);
    } else {
      ReadFixedFieldsByVersion(stream, version);
    }

    // One marker is held in hand, and each section found replaces it with the byte that follows.
    // With short properties only, 9 fails the tests for 18, 1 and 5, matches the fourth, and the
    // next byte is fetched. The tests must therefore keep the order in which SaveToStream writes.
    uint8_t marker = stream.ReadU8();
    if (marker == kMarkExtraList) {
      stream.ReadU8();  // the short list's own start marker
      ProvideExtraPropertyList()->LoadFromStream(stream, version);
      marker = stream.ReadU8();
    }
    if (marker == kMarkChildren) {
      ProvideChildren()->LoadFromStream(stream, version);
      marker = stream.ReadU8();
    }
    if (marker == kMarkLongList) {
      ProvidePropertyList()->LoadFromStream(stream, version);
      marker = stream.ReadU8();
    }
    if (marker == kMarkShortList) {
      ProvideShortPropertyList()->LoadFromStream(stream, version);
      marker = stream.ReadU8();
    }
    if (marker == kMarkToDo) throw EKellsetReadError(storemsg::ToDoRetired);
    if (marker == kMarkTermin) throw EKellsetReadError(storemsg::TerminRetired);
    if (marker == kMarkLegacyBlock) {
      SkipLegacyBlock(stream, version);
      marker = stream.ReadU8();
    }
    // The byte in hand is the end marker; it is not tested.
  } catch (const EKellsetReported&) {
    // A failure that was already reported passes unchanged, so it does not go through
    // ReportReadFailure again here.
    throw;
  } catch (const EKellsetError& e) {
    ReportReadFailure(e.what());
  } catch (const std::exception&) {
    ReportReadFailure(storemsg::ObjectRecordFailed);
  }
}

void TUniversalObject::ReadFixedFields(TMemoryStream& stream) {
  // Moves the stream past the whole block at once, so the takes below must match SaveToStream in
  // order and width; a wrong width shifts every later field.
  const uint8_t* at = stream.Consume(kFixedRecordSize);
  Id = TakeValue<int32_t>(at);
  IdHigh = TakeValue<uint8_t>(at);
  if (Owner) Owner->InvalidateIdCache();
  Key = TakeValue<int32_t>(at);
  SortIndex = TakeValue<int32_t>(at);
  Options = TakeValue<int32_t>(at);
  InfoWord1 = TakeValue<uint16_t>(at);
  InfoWord2 = TakeValue<uint16_t>(at);
  DateStamp = TakeValue<double>(at);
  StampWord = TakeValue<uint16_t>(at);
  ObjectTypes = TakeValue<int32_t>(at);
  Tag = TakeValue<int32_t>(at);
  Flags = TakeValue<int32_t>(at);
  ParentId = TakeValue<int32_t>(at);
  ParentIdHigh = TakeValue<uint8_t>(at);
  Mark = TakeValue<uint8_t>(at);
}

// Fields a version lacks become 0. The block takes 38 bytes below version 3, 42 from 3, 46 from 9
// and 49 from 15.
void TUniversalObject::ReadFixedFieldsByVersion(TMemoryStream& stream, int version) {
  Id = stream.ReadI32();
  IdHigh = stream.ReadU8();
  if (Owner) Owner->InvalidateIdCache();
  Key = stream.ReadI32();
  SortIndex = version >= 3 ? stream.ReadI32() : 0;
  Options = version >= 9 ? stream.ReadI32() : 0;
  InfoWord1 = stream.ReadU16();
  InfoWord2 = stream.ReadU16();
  DateStamp = stream.ReadF64();
  StampWord = stream.ReadU16();
  ObjectTypes = stream.ReadI32();
  Tag = stream.ReadI32();
  // Before version 15 the flags took one byte, so only the low eight bits can be set from such a
  // record.
  Flags = version >= 15 ? stream.ReadI32() : static_cast<int32_t>(stream.ReadU8());
  ParentId = stream.ReadI32();
  ParentIdHigh = stream.ReadU8();
  Mark = stream.ReadU8();
}
