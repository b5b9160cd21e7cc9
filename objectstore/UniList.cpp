/*
 * Keeps an ordered list of owned objects and ties lists into a tree, where a list points to its
 * owner object and that object points to the list holding it. New and copied objects pass through
 * InsertItem, which sets the back pointer and the cached position and drops the remembered lowest
 * ids up the tree. Automatic ids come from GetNextFreeId, and NoteIdTaken renews the memory after
 * the insert. Whatever moves items must also correct their CachedIndex, since IndexOf tries that
 * position first. Assign and MergeList build on AddCopy, one item at a time.
 */
#include "objectstore/UniList.h"

#include <algorithm>
#include <new>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "platform/CodePage.h"
#include "platform/Locale.h"

TUniversalList::TUniversalList(TUniversalObject* owner) : Owner(owner) {}

TUniversalList::~TUniversalList() {
  // Set before the items go, so code that runs while they are destroyed can see the state.
  // Clearing here also means the list's other members still exist at that moment.
  BusyState = kListDestroying;
  items_.clear();
}

void TUniversalList::Clear() {
  // Emptying first lets the shrink_to_fit in ResetStorage release the buffer, because that call
  // runs before ResetStorage's own clear.
  items_.clear();
  ResetStorage();
}

// Puts the header values back to their defaults but keeps Owner, FileName, OnAfterPack and
// BusyState. A reported capacity above 4 falls to 4; a smaller one stays.
void TUniversalList::ResetStorage() {
  InvalidateIdCache();
  if (capacity_ > 4) {
    items_.shrink_to_fit();
    capacity_ = 4;
  }
  items_.clear();
  DateStamp = 36526.0;
  InfoWord = 0;
  Tag = 0;
  Mark = 0;
}

int32_t TUniversalList::GetOwnerId() const { return Owner ? Owner->Id : 0; }
uint8_t TUniversalList::GetOwnerIdHigh() const { return Owner ? Owner->IdHigh : 0; }

// Called when the list is full. With counts 0, 4, 8, 12 and 16 the reported capacity becomes 4, 8,
// 12, 16 and 24, while the storage, if reserve grants exactly what is asked, goes 4, 8, 16, 16 and
// 32.
void TUniversalList::Grow() {
  const int32_t count = Count();
  capacity_ = count + (count > 15 ? 8 : 4);
  if (items_.capacity() < static_cast<size_t>(capacity_)) {
    items_.reserve(std::max(static_cast<size_t>(capacity_), items_.capacity() * 2));
  }
}

TUniversalObject* TUniversalList::InsertItem(std::unique_ptr<TUniversalObject> object) {
  try {
    if (Count() >= capacity_) Grow();
    object->Owner = this;
    // Before the push, Count() is the position the object is about to take.
    object->CachedIndex = Count();
    items_.push_back(std::move(object));
    // The new object may hold a lower id or a higher band than the remembered one. As this wipes
    // the memory, NoteIdTaken has to be called after the insert, not before.
    InvalidateIdCache();
    return items_.back().get();
  } catch (const std::bad_alloc& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return nullptr;
  }
}

// Here n is the number of further items, not the total. With capacity 8 and 5 items, n = 3 changes
// nothing and n = 4 raises the capacity to 9. Values below 1 answer false without a report.
bool TUniversalList::Reserve(int32_t n) {
  if (n < 1) return false;
  try {
    if (capacity_ - Count() < n) {
      capacity_ = Count() + n;
      items_.reserve(static_cast<size_t>(capacity_));
    }
    return true;
  } catch (const std::bad_alloc& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return false;
  } catch (const std::length_error& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return false;
  }
}

TUniversalObject* TUniversalList::AddNew(int32_t id, uint8_t idHigh, int32_t key, const std::string& name) {
  return InsertItem(std::make_unique<TUniversalObject>(id, idHigh, key, GetOwnerId(), GetOwnerIdHigh(), name, this));
}

// Takes the number from the tree of idRoot, or from this list's own tree when it is null. The id
// is remembered only if the object was really added and this list hangs below that root; otherwise
// root's tree does not hold it. With a lowest id of -5 the new object gets -6, and the next Add
// continues from there without a scan.
TUniversalObject* TUniversalList::Add(TUniversalList* idRoot, int32_t key, const std::string& name) {
  int32_t id = 0;
  uint8_t idHigh = 0;
  TUniversalList* root = idRoot ? idRoot : GetRootList();
  GetNextFreeId(root, id, idHigh);
  TUniversalObject* added = AddNew(id, idHigh, key, name);
  if (added && IsInTreeOf(root)) root->NoteIdTaken(id, idHigh);
  return added;
}

TUniversalObject* TUniversalList::AddCopy(const TUniversalObject* source, bool withProperties, bool withChildren,
                                          int depth) {
  if (!source) return nullptr;
  // The fixed numbers merely start the object; Assign fills it afterwards. By then it is already
  // in the list with its owner and position set.
  TUniversalObject* copy = AddNew(-88, 88, -88, std::string());
  if (copy) copy->Assign(source, withProperties, withChildren, depth);
  return copy;
}

void TUniversalList::Renumber(int32_t from) {
  for (int32_t i = from; i < Count(); ++i) items_[static_cast<size_t>(i)]->CachedIndex = i;
}

// The object is moved out first, so erase removes an empty pointer and the object outlives the
// change. Deleting index 2 of 5 renumbers the new positions 2 and 3. If the object is not handed
// over, it is freed on return, when the list is consistent again.
bool TUniversalList::Delete(int32_t index, bool freeIt, std::unique_ptr<TUniversalObject>* released) {
  if (!CheckIndex(index, Count() - 1)) return false;
  std::unique_ptr<TUniversalObject> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  Renumber(index);
  InvalidateIdCache();
  // A released object keeps its old CachedIndex. That does no harm in IndexOf, which compares the
  // pointer found at that position.
  item->Owner = nullptr;
  if (!freeIt && released) *released = std::move(item);
  return true;
}

// Answers the position the object had, or -1 if it is not directly in this list; child lists are
// not searched.
int32_t TUniversalList::Remove(TUniversalObject* object, bool freeIt, std::unique_ptr<TUniversalObject>* released) {
  const int32_t index = IndexOf(object);
  if (index < 0) return -1;
  Delete(index, freeIt, released);
  return index;
}

TUniversalObject* TUniversalList::GetItem(int32_t index) const {
  if (!CheckIndex(index, Count() - 1)) return nullptr;
  return At(index);
}

int32_t TUniversalList::IndexOf(const TUniversalObject* object) const {
  if (!object) return -1;
  const int32_t cached = object->CachedIndex;
  // The cached position counts only if this list holds that very object there. An object of
  // another list therefore falls through to the scan and ends with -1.
  if (cached >= 0 && cached < Count() && At(cached) == object) return cached;
  // A pure read: every change of the list renumbers the cached positions, and
  // readers on several threads (the report's workers) may ask at once, so a
  // stale position is only scanned past, never written here.
  return IndexOfScan(object);
}

int32_t TUniversalList::IndexOfScan(const TUniversalObject* object) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (At(i) == object) return i;
  }
  return -1;
}

// Searches depth first: an item, then its whole subtree, then the next item. The first match wins.
TUniversalObject* TUniversalList::FindById(int32_t id, uint8_t idHigh, bool noRecursion) const {
  for (const auto& item : items_) {
    if (item->Id == id && item->IdHigh == idHigh) return item.get();
    if (!noRecursion && item->Children()) {
      if (TUniversalObject* found = item->Children()->FindById(id, idHigh, false)) return found;
    }
  }
  return nullptr;
}

TUniversalObject* TUniversalList::FindByKey(int32_t key, bool noRecursion) const {
  for (const auto& item : items_) {
    if (item->Key == key) return item.get();
    if (!noRecursion && item->Children()) {
      if (TUniversalObject* found = item->Children()->FindByKey(key, false)) return found;
    }
  }
  return nullptr;
}

// Climbs from list to owner object to the list holding that object. It stops at a list without an
// owner, or at the child list of an object that is in no list.
TUniversalList* TUniversalList::GetRootList() {
  TUniversalList* list = this;
  while (list->Owner && list->Owner->Owner) list = list->Owner->Owner;
  return list;
}

const TUniversalList* TUniversalList::GetRootList() const {
  const TUniversalList* list = this;
  while (list->Owner && list->Owner->Owner) list = list->Owner->Owner;
  return list;
}

TUniversalObject* TUniversalList::GetRootFirst() {
  TUniversalList* root = GetRootList();
  return root->Count() > 0 ? root->At(0) : nullptr;
}

TUniversalObject* TUniversalList::GetLast() const { return Count() > 0 ? At(Count() - 1) : nullptr; }

namespace {
// Carries the best pair found so far through the tree. A higher band wins whatever its id; within
// a band the lower id wins. From (band 0, -50), meeting (band 1, -3) gives (band 1, -3), and a
// later (band 0, -90) is ignored.
void VisitIds(const TUniversalList& list, int32_t& id, uint8_t& idHigh) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TUniversalObject* item = list.At(i);
    if (item->IdHigh == idHigh) {
      if (item->Id < id) id = item->Id;
    } else if (item->IdHigh > idHigh) {
      id = item->Id;
      idHigh = item->IdHigh;
    }
    if (item->Children()) VisitIds(*item->Children(), id, idHigh);
  }
}
}  // namespace

// Reserves nothing: two calls without an insert between them give the same id. A tree without
// negative ids in band 0, and with no higher band, starts from -1 and so answers -2.
void TUniversalList::GetNextFreeId(TUniversalList* idRoot, int32_t& id, uint8_t& idHigh) {
  TUniversalList* root = idRoot ? idRoot : GetRootList();
  if (root->idCacheValid_) {
    id = root->idCacheId_;
    idHigh = root->idCacheIdHigh_;
  } else {
    id = -1;
    idHigh = 0;
    VisitIds(*root, id, idHigh);
    root->idCacheId_ = id;
    root->idCacheIdHigh_ = idHigh;
    root->idCacheValid_ = true;
  }
  // Decrement without overflow: the lowest id of a band wraps into the next band.
  const int64_t next = static_cast<int64_t>(id) - 1;
  // From -2147483646 the step down gives -2147483647, so the answer is -1 in the next band. From
  // -2147483645 it is still -2147483646 in the same band.
  if (next <= -2147483647) {
    ++idHigh;
    id = -1;
  } else {
    id = static_cast<int32_t>(next);
  }
}

// Walks upward because any list can serve as idRoot and then keeps a memory of its own subtree.
// Clearing only the top list would leave the ones between stale.
void TUniversalList::InvalidateIdCache() {
  for (TUniversalList* list = this; list; list = list->Owner ? list->Owner->Owner : nullptr) {
    list->idCacheValid_ = false;
  }
}

bool TUniversalList::IsInTreeOf(const TUniversalList* root) const {
  for (const TUniversalList* list = this; list; list = list->Owner ? list->Owner->Owner : nullptr) {
    if (list == root) return true;
  }
  return false;
}

// The id GetNextFreeId answered is one step below the remembered lowest id, so
// once an object of the tree holds it, it is the tree's new lowest id.
void TUniversalList::NoteIdTaken(int32_t id, uint8_t idHigh) {
  idCacheId_ = id;
  idCacheIdHigh_ = idHigh;
  idCacheValid_ = true;
}

// Appends copies, after emptying the list unless keepExisting is set. The source's DateStamp,
// InfoWord, Tag and Mark are not taken over. A depth of 0 sets no limit and is passed on as 0; 1
// copies the items without children; 3 passes 2 to the next level.
void TUniversalList::Assign(const TUniversalList* source, bool noChildren, bool withProperties, int depth,
                            bool keepExisting) {
  if (!keepExisting) Clear();
  if (!source || source->Count() == 0 || source == this) return;
  if (capacity_ < source->Count()) Reserve(source->Count());
  const bool withChildren = !noChildren && depth != 1;
  const int nextDepth = depth >= 2 ? depth - 1 : 0;
  for (int32_t i = 0; i < source->Count(); ++i) AddCopy(source->At(i), withProperties, withChildren, nextDepth);
}

// A Shell sort, with child lists sorted first by the same comparator. For 10 items the gaps are 4,
// 2 and 1. Equal items may change their order, so a caller that needs a fixed order must settle
// ties in the comparator.
void TUniversalList::SortObjects(const TObjectComparator& comparator, bool noRecursion, void* data) {
  if (!noRecursion) {
    for (auto& item : items_) {
      if (item->Children() && item->Children()->Count() > 0) item->Children()->SortObjects(comparator, false, data);
    }
  }
  const int32_t count = Count();
  if (count < 2) return;
  // For two items the formula would give (2 - 1) / 2 = 0 and the loop would never run, hence the
  // special case.
  int32_t gap = count == 2 ? 1 : (count - 1) / 2;
  while (gap > 0) {
    for (int32_t i = 0; i <= count - 1 - gap; ++i) {
      for (int32_t j = i; j >= 0 && comparator(At(j), At(j + gap), data); j -= gap) {
        std::swap(items_[static_cast<size_t>(j)], items_[static_cast<size_t>(j + gap)]);
      }
    }
    gap /= 2;
  }
  // The swaps moved the pointers without touching CachedIndex.
  Renumber(0);
}

void TUniversalList::SortBySortIndex(bool noRecursion, bool ascending) {
  if (ascending) {
    SortObjects([](const TUniversalObject* a, const TUniversalObject* b, void*) { return a->SortIndex > b->SortIndex; },
                noRecursion, nullptr);
  } else {
    // This comparator also answers true for equal items. The sort still ends, because j falls by
    // gap on each exchange.
    SortObjects(
        [](const TUniversalObject* a, const TUniversalObject* b, void*) { return !(a->SortIndex > b->SortIndex); },
        noRecursion, nullptr);
  }
}

// Only the two moved items need a new cached position. The set of ids stays the same, so the
// remembered lowest id remains valid.
bool TUniversalList::SwapItems(int32_t index1, int32_t index2) {
  if (!CheckIndex(index1, Count() - 1) || !CheckIndex(index2, Count() - 1)) return false;
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  At(index1)->CachedIndex = index1;
  At(index2)->CachedIndex = index2;
  return true;
}

bool TUniversalList::SwapObjects(TUniversalObject* a, TUniversalObject* b) {
  const int32_t ia = IndexOf(a);
  const int32_t ib = IndexOf(b);
  if (ia < 0 || ib < 0) return false;
  return SwapItems(ia, ib);
}

namespace {
// With ignoreCase, wanted must already be in lower case; FindByName converts it once so that only
// the item names are converted during the walk.
TUniversalObject* FindNameIn(const TUniversalList& list, const std::string& wanted, bool noRecursion,
                             bool ignoreCase) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    TUniversalObject* item = list.At(i);
    const bool equal = ignoreCase ? platform::LocaleLowerCase(item->Name) == wanted : item->Name == wanted;
    if (equal) return item;
    if (!noRecursion && item->Children()) {
      if (TUniversalObject* found = FindNameIn(*item->Children(), wanted, false, ignoreCase)) return found;
    }
  }
  return nullptr;
}
}  // namespace

TUniversalObject* TUniversalList::FindByName(const std::string& name, bool noRecursion, bool ignoreCase) const {
  return FindNameIn(*this, ignoreCase ? platform::LocaleLowerCase(name) : name, noRecursion, ignoreCase);
}

// Tries the plain name, then adds rising numbers: with "Text" and "Text1" taken the answer is
// "Text2". With alwaysNumber the first try is "Text1". An empty base gives an empty name. The
// result is cleared first, so it must be a different string from baseName.
void TUniversalList::MakeUniqueName(const std::string& baseName, bool noRecursion, bool ignoreCase,
                                    bool alwaysNumber, std::string& name) const {
  name.clear();
  if (baseName.empty()) return;
  int64_t counter = alwaysNumber ? 1 : 0;
  std::string candidate = alwaysNumber ? baseName + "1" : baseName;
  while (FindByName(candidate, noRecursion, ignoreCase)) {
    ++counter;
    candidate = baseName + std::to_string(counter);
  }
  name = candidate;
}

// Looks for a match among the direct items alone, by Key or by the id pair, and takes the first. A
// match is overwritten in place and keeps its position; otherwise a copy is appended. Children are
// not copied in either case.
TUniversalObject* TUniversalList::MergeOrAdd(const TUniversalObject* source, bool withProperties, bool byKey,
                                             bool resetState) {
  if (!source) return nullptr;
  TUniversalObject* target = nullptr;
  for (int32_t i = 0; i < Count() && !target; ++i) {
    TUniversalObject* item = At(i);
    if (byKey ? item->Key == source->Key : (item->Id == source->Id && item->IdHigh == source->IdHigh)) target = item;
  }
  if (target) {
    target->Assign(source, withProperties, false, 0);
  } else {
    target = AddCopy(source, withProperties, false, 0);
  }
  if (!target) return nullptr;
  if (withProperties && resetState) target->ResetFlags(true);
  if (resetState) target->ResetFlags(false);
  return target;
}

namespace {
// The state a property copied by MergeList starts with.
template <class P>
void ResetMergedPropertyState(P& property) {
  // A template, because MergeList applies the same reset to full and to short properties.
  property.Mark = 0;
  property.SetStateBit1(false);
  property.SetModified(true);
  property.SetNew(true);
  property.StampWord = 0;
  property.DateStamp = 36526.0;
}
}  // namespace

// Appends a copy of each source item, even if an equal one is already here, and with recurse does
// the same for its children. A null or empty source changes nothing.
void TUniversalList::MergeList(const TUniversalList* source, bool copyProperties, bool recurse, bool newIds,
                               bool newPropertyIds, bool uniqueNames, bool keepPropertyIds,
                               const MergeProgress* progress, TUniversalList* idRoot) {
  if (!source || source->Count() == 0) return;
  TUniversalList* root = idRoot ? idRoot : GetRootList();
  Reserve(source->Count());
  // Bit 0 of the owner's options is passed to each copy. In the recursion the copy is the owner,
  // so the bit runs down the whole merged subtree; a list without an owner clears it.
  const bool inherited = Owner && IsBitSet(Owner->Options, 0);
  for (int32_t s = 0; s < source->Count(); ++s) {
    const TUniversalObject* item = source->At(s);
    if (progress) {
      if (progress->SetStatusText) progress->SetStatusText("Bearbeite: " + item->Name);
      if (progress->StepProgress) progress->StepProgress();
    }
    int32_t newId = 0;
    uint8_t newIdHigh = 0;
    // Fetched before AddCopy, since the copy first enters the tree with other ids and a scan after
    // that would count them.
    if (newIds) GetNextFreeId(root, newId, newIdHigh);
    TUniversalObject* copy = AddCopy(item, false, false, 0);
    if (!copy) continue;
    if (newIds) {
      copy->Id = newId;
      copy->IdHigh = newIdHigh;
      // AddCopy wiped the remembered id; setting it here spares a full scan for the next item.
      if (IsInTreeOf(root)) root->NoteIdTaken(newId, newIdHigh);
    }
    if (uniqueNames) {
      std::string unique;
      MakeUniqueName(copy->Name, false, false, false, unique);
      copy->Name = unique;
    }
    copy->ParentId = GetOwnerId();
    copy->ParentIdHigh = GetOwnerIdHigh();
    copy->Mark = 0;
    copy->ResetFlags(false);
    copy->SetModified(true);
    SetBit(copy->Flags, kObjectFlagMerged, true);
    SetBit(copy->Options, 0, inherited);
    copy->StampWord = 0;
    copy->DateStamp = 36526.0;

    if (copyProperties && item->HasProperties()) {
      // Properties are copied one by one, not by AddCopy above, because each needs its own id and
      // state.
      TPropertyList* target = copy->ProvidePropertyList();
      const TPropertyList* from = item->Properties();
      for (int32_t p = 0; p < from->Count(); ++p) {
        TPropertyObject* property = target->AddCopy(from->GetItem(p));
        if (!property) continue;
        // Three cases: the copied id stays, it becomes 0, or it is searched downward from -1 until
        // target has no property with that id. With -1 and -2 in use the result is -3.
        if (!keepPropertyIds) {
          int32_t id = 0;
          if (newPropertyIds) {
            id = -1;
            while (target->IndexOfId(id) >= 0) --id;
          }
          property->SetId(id);
        }
        ResetMergedPropertyState(*property);
      }
    }
    if (copyProperties && item->HasShortProperties()) {
      TPropertyList_Short* target = copy->ProvideShortPropertyList();
      const TPropertyList_Short* from = item->ShortProperties();
      for (int32_t p = 0; p < from->Count(); ++p) {
        TPropertyObject_Short* property = target->AddCopy(from->GetItem(p));
        if (property) ResetMergedPropertyState(*property);
      }
    }
    if (recurse) {
      TUniversalList* children = copy->ProvideChildren();
      // The original idRoot is passed on. If it is null, the child list climbs to the same root by
      // itself, as the copy already hangs in the tree.
      children->MergeList(item->Children(), copyProperties, recurse, newIds, newPropertyIds, uniqueNames,
                          keepPropertyIds, progress, idRoot);
    }
  }
}

// For "ab" this is 1 x 97 + 2 x 98 = 293, for "ba" 292, so the order counts. The sum is unsigned,
// so that a long password wraps in a defined way.
int32_t PasswordVerifier(const std::string& password) {
  const std::u16string wide = platform::Utf8ToUtf16(password);
  uint32_t sum = 0;
  for (size_t i = 0; i < wide.size(); ++i) sum += static_cast<uint32_t>(i + 1) * wide[i];
  return static_cast<int32_t>(sum);
}
