/*
 * Keeps up to six optional lists for one property and copies, resets, sizes, writes and reads them
 * as a unit. Two property classes with different bases inherit this content and forward their
 * payload calls to it. A list counts as present once its pointer is set, even when it is empty,
 * and presence alone decides whether it is written. WriteLists and ReadLists share one fixed
 * order, so a change to either must be made in both.
 */
#include "objectstore/MultiListProperties.h"

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"

// ===========================================================================
// Multi-list

namespace {
constexpr uint8_t kObjectListMarker = 1;
// Has to differ from every list marker, because ReadLists compares this byte with the markers of
// the lists it has not read yet.
constexpr uint8_t kMultiListEnd = 26;
}  // namespace

TMultiListContent::TMultiListContent() = default;
TMultiListContent::~TMultiListContent() = default;

TUniversalList* TMultiListContent::ProvideObjects() {
  if (!objects_) objects_ = std::make_unique<TUniversalList>(nullptr);
  return objects_.get();
}

TIntegerList* TMultiListContent::ProvideIntegers() {
  if (!integers_) integers_ = std::make_unique<TIntegerList>();
  return integers_.get();
}

TIntegerList2D* TMultiListContent::ProvideIntegers2D(int32_t columns) {
  if (!integers2D_) integers2D_ = std::make_unique<TIntegerList2D>(columns);
  return integers2D_.get();
}

TDoubleList* TMultiListContent::ProvideDoubles() {
  if (!doubles_) doubles_ = std::make_unique<TDoubleList>();
  return doubles_.get();
}

TDoubleList2D* TMultiListContent::ProvideDoubles2D(int32_t columns) {
  if (!doubles2D_) doubles2D_ = std::make_unique<TDoubleList2D>(columns);
  return doubles2D_.get();
}

TIntegerDoubleList* TMultiListContent::ProvideIntegerDoubles() {
  if (!integerDoubles_) integerDoubles_ = std::make_unique<TIntegerDoubleList>();
  return integerDoubles_.get();
}

void TMultiListContent::AssignLists(const TMultiListContent& source) {
  if (&source == this) return;
  // The lists are emptied, not dropped, so pointers handed out earlier stay valid. A list the
  // source lacks therefore stays present here and is still written, without elements.
  if (objects_) objects_->Clear();
  if (integers_) integers_->Clear();
  if (integers2D_) integers2D_->Clear();
  if (doubles_) doubles_->Clear();
  if (doubles2D_) doubles2D_->Clear();
  if (integerDoubles_) integerDoubles_->Clear();
  if (source.objects_) {
    ProvideObjects()->Assign(source.objects_.get(), /*noChildren=*/false, /*withProperties=*/true, /*depth=*/0,
                             /*keepExisting=*/false);
  }
  if (source.integers_) ProvideIntegers()->Assign(*source.integers_);
  // An existing table keeps its own column count through ProvideIntegers2D; the Assign that
  // follows takes over the source's count.
  if (source.integers2D_) ProvideIntegers2D(source.integers2D_->Columns())->Assign(*source.integers2D_);
  if (source.doubles_) ProvideDoubles()->Assign(*source.doubles_);
  if (source.doubles2D_) ProvideDoubles2D(source.doubles2D_->Columns())->Assign(*source.doubles2D_);
  if (source.integerDoubles_) ProvideIntegerDoubles()->Assign(*source.integerDoubles_);
}

void TMultiListContent::ResetObjectFlags() {
  if (!objects_) return;
  for (int32_t i = 0; i < objects_->Count(); ++i) objects_->At(i)->ResetFlags(true);
}

int32_t TMultiListContent::ListsStreamSize() const {
  // Starts at 1 for the end byte. The sum is kept in 64 bits so that adding the sizes does not
  // overflow before it is narrowed.
  int64_t size = 1;
  if (objects_) size += objects_->GetStreamSize();
  if (integers_) size += integers_->GetStreamSize();
  if (integers2D_) size += integers2D_->GetStreamSize();
  if (doubles_) size += doubles_->GetStreamSize();
  if (doubles2D_) size += doubles2D_->GetStreamSize();
  if (integerDoubles_) size += integerDoubles_->GetStreamSize();
  return ClampStreamSize(size);
}

void TMultiListContent::WriteLists(TMemoryStream& stream, int version) const {
  // The number lists put their own marker byte first, so none is added here. With only integers
  // {7} and doubles {0.5} held, the payload is 21, count 1, 7, then 24, count 1, 0.5, then 26.
  if (objects_) objects_->SaveToStream(stream, version);
  if (integers_) integers_->SaveToStream(stream);
  if (integers2D_) integers2D_->SaveToStream(stream);
  if (doubles_) doubles_->SaveToStream(stream);
  if (doubles2D_) doubles2D_->SaveToStream(stream);
  if (integerDoubles_) integerDoubles_->SaveToStream(stream);
  stream.WriteU8(kMultiListEnd);
}

void TMultiListContent::ReadLists(TMemoryStream& stream, int version) {
  // The present lists follow in a fixed order; the byte after the last one
  // is the end byte, whose value is not tested.
  uint8_t marker = stream.ReadU8();
  if (marker == kObjectListMarker) {
    ProvideObjects()->LoadFromStream(stream, version);
    marker = stream.ReadU8();
  }
  // Each marker is tested once, in writing order, which is not numeric: 24 and 25 come before 23.
  // A 21 arriving after the doubles would match no later test, and reading would stop in front of
  // that list's body.
  if (marker == kIntegerListMarker) {
    ProvideIntegers()->LoadFromStream(stream);
    marker = stream.ReadU8();
  }
  if (marker == kIntegerList2DMarker) {
    // The 1 is only a starting column count; reading the record replaces it with the stored one.
    ProvideIntegers2D(1)->LoadFromStream(stream);
    marker = stream.ReadU8();
  }
  if (marker == kDoubleListMarker) {
    ProvideDoubles()->LoadFromStream(stream);
    marker = stream.ReadU8();
  }
  if (marker == kDoubleList2DMarker) {
    ProvideDoubles2D(1)->LoadFromStream(stream);
    marker = stream.ReadU8();
  }
  if (marker == kIntegerDoubleListMarker) {
    ProvideIntegerDoubles()->LoadFromStream(stream);
    stream.ReadU8();
  }
}

void TPr_MultiList::Assign(const TPropertyObject& other) {
  // A property of another kind fails the cast: AssignHeader still runs for it, while the lists
  // here stay as they are.
  if (const auto* multi = dynamic_cast<const TPr_MultiList*>(&other)) AssignLists(*multi);
  AssignHeader(other);
}

void TPr_MultiList::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject::ResetFlags(keepParts, withHeldObjects);
  if (withHeldObjects) ResetObjectFlags();
}

std::string TPr_MultiList::KindText() const { return propmsg::MultiListText; }

void TPr_MultiList_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* multi = dynamic_cast<const TPr_MultiList_Short*>(&other)) AssignLists(*multi);
  AssignBase(other);
}

void TPr_MultiList_Short::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject_Short::ResetFlags(keepParts, withHeldObjects);
  if (withHeldObjects) ResetObjectFlags();
}

std::string TPr_MultiList_Short::KindText() const { return propmsg::MultiListText; }
