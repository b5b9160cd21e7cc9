#pragma once
// TUniversalList: the ordered, owning list of TUniversalObject items. A list
// either stands alone (a project, an article list, a request) or is the child
// list of an object, so lists and objects form a tree. The list is the unit of
// storage and exchange: it is saved to and loaded from streams, files and
// Variant byte arrays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/StoreBase.h"
#include "objectstore/UniObject.h"
#include "platform/Variant.h"

class TMemoryStream;

// BusyState values.
constexpr uint8_t kListIdle = 0;
constexpr uint8_t kListWriting = 1;
constexpr uint8_t kListReading = 2;
constexpr uint8_t kListDestroying = 4;

// Load result codes.
constexpr int32_t kLoadOk = 0;
constexpr int32_t kLoadVersionTooNew = -2;
constexpr int32_t kLoadVersionTooOld = -3;
constexpr int32_t kLoadNoListSection = -4;
constexpr int32_t kLoadReadFailed = -5;
constexpr int32_t kLoadNotAList = -6;
constexpr int32_t kLoadWrongPassword = -7;

// The header magic of a serialised list.
constexpr uint32_t kListMagic = 0x4EF4AD45;

class TUniversalList {
 public:
  explicit TUniversalList(TUniversalObject* owner = nullptr);
  virtual ~TUniversalList();

  TUniversalList(const TUniversalList&) = delete;
  TUniversalList& operator=(const TUniversalList&) = delete;

  // Header values, stored in the list section.
  TUniversalObject* Owner = nullptr;  // not owned
  double DateStamp = 36526.0;
  uint16_t InfoWord = 0;
  int32_t Tag = 0;
  uint8_t Mark = 0;
  std::string FileName;
  mutable uint8_t BusyState = kListIdle;
  // Called by SaveToFile after the envelope, before the bytes go to disk.
  std::function<void(TUniversalList*)> OnAfterPack;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }

  // Construction and clearing.
  void Clear();
  void ResetStorage();
  int32_t GetOwnerId() const;
  uint8_t GetOwnerIdHigh() const;

  // Adding.
  TUniversalObject* AddNew(int32_t id, uint8_t idHigh, int32_t key, const std::string& name);
  TUniversalObject* Add(TUniversalList* idRoot, int32_t key, const std::string& name);
  TUniversalObject* AddCopy(const TUniversalObject* source, bool withProperties, bool withChildren, int depth);
  // Appends an object created elsewhere; the list takes ownership. Nil on a
  // growth failure (reported), in which case the object is freed.
  TUniversalObject* InsertItem(std::unique_ptr<TUniversalObject> object);
  bool Reserve(int32_t n);

  // Removing.
  // Deletes the item at index; without freeIt the caller receives ownership
  // through `released` (the item is freed when no holder is given).
  bool Delete(int32_t index, bool freeIt, std::unique_ptr<TUniversalObject>* released = nullptr);
  int32_t Remove(TUniversalObject* object, bool freeIt, std::unique_ptr<TUniversalObject>* released = nullptr);

  // Reading.
  TUniversalObject* GetItem(int32_t index) const;
  // The item without an index check; only for loops over 0..Count-1.
  TUniversalObject* At(int32_t index) const { return items_[static_cast<size_t>(index)].get(); }
  int32_t IndexOf(const TUniversalObject* object) const;
  int32_t IndexOfScan(const TUniversalObject* object) const;
  TUniversalObject* FindById(int32_t id, uint8_t idHigh, bool noRecursion) const;
  TUniversalObject* FindByKey(int32_t key, bool noRecursion) const;
  TUniversalList* GetRootList();
  const TUniversalList* GetRootList() const;
  TUniversalObject* GetRootFirst();
  TUniversalObject* GetLast() const;

  // Automatic ids: the next free negative id of the tree of idRoot (this
  // list's root list when idRoot is nil).
  void GetNextFreeId(TUniversalList* idRoot, int32_t& id, uint8_t& idHigh);
  // Forgets the remembered lowest id of this list's tree and of every list
  // above it; called whenever an object enters or leaves the tree or an id in
  // it changes, so automatic ids stay those of a full scan.
  void InvalidateIdCache();

  // Copying.
  void Assign(const TUniversalList* source, bool noChildren, bool withProperties, int depth, bool keepExisting);

  // Sorting. The comparator answers true when the two items must be exchanged.
  using TObjectComparator = std::function<bool(const TUniversalObject* a, const TUniversalObject* b, void* data)>;
  void SortObjects(const TObjectComparator& comparator, bool noRecursion, void* data);
  void SortBySortIndex(bool noRecursion, bool ascending);

  // Swapping, names and merging.
  bool SwapItems(int32_t index1, int32_t index2);
  bool SwapObjects(TUniversalObject* a, TUniversalObject* b);
  TUniversalObject* FindByName(const std::string& name, bool noRecursion, bool ignoreCase) const;
  void MakeUniqueName(const std::string& baseName, bool noRecursion, bool ignoreCase, bool alwaysNumber,
                      std::string& name) const;
  TUniversalObject* MergeOrAdd(const TUniversalObject* source, bool withProperties, bool byKey, bool resetState);
  // A status line and a progress bar that MergeList drives; both optional.
  struct MergeProgress {
    std::function<void(const std::string& text)> SetStatusText;
    std::function<void()> StepProgress;
  };
  void MergeList(const TUniversalList* source, bool copyProperties, bool recurse, bool newIds, bool newPropertyIds,
                 bool uniqueNames, bool keepPropertyIds, const MergeProgress* progress, TUniversalList* idRoot);

  // ---- Stream and file format ----
  void WriteHeader(TMemoryStream& stream, const std::string& password, int version) const;
  int32_t CheckHeader(TMemoryStream& stream, const std::string& password) const;
  // The list section, marker 1 to end byte 2.
  void SaveToStream(TMemoryStream& stream, int version) const;
  // Reads a list section whose marker 1 the caller has consumed; appends.
  void LoadFromStream(TMemoryStream& stream, int version);
  int32_t ReadVersionAndList(TMemoryStream& stream, int32_t& version);
  int32_t GetStreamSize() const;

  bool SaveToFile(const std::string& fileName, bool compress, const std::string& password, bool rememberName,
                  int32_t version);
  bool LoadFromFileVersion(const std::string& fileName, const std::string& password, bool rememberName,
                           int32_t& version);
  bool LoadFromFile(const std::string& fileName, const std::string& password, bool rememberName);

  // Refused saves answer an empty Variant (and report the error).
  platform::Variant SaveToVariant(bool compress, const std::string& password, int32_t version);
  bool WriteToVariant(platform::Variant& target, bool compress, const std::string& password, int32_t version);
  int32_t LoadFromVariant(const platform::Variant& source, const std::string& password);

  // The serialised bytes (header, list section, tail) before the envelope.
  std::vector<uint8_t> SerializeForSave(const std::string& password, int32_t version);

 private:
  void Grow();
  // Whether this list lies in the tree of `root` (is it or hangs below it).
  bool IsInTreeOf(const TUniversalList* root) const;
  // Records that an object of this tree now holds the id GetNextFreeId gave.
  void NoteIdTaken(int32_t id, uint8_t idHigh);
  void WriteSection(TMemoryStream& stream, int version) const;
  void Renumber(int32_t from);
  // Unpacks source into stream (which may hold source itself) and reads it.
  void LoadFromBytes(const std::vector<uint8_t>& source, TMemoryStream& stream, const std::string& password,
                     int32_t& result, int32_t& version);

  std::vector<std::unique_ptr<TUniversalObject>> items_;
  // The reported capacity follows the store's growth steps; the storage below
  // it grows geometrically so that appending stays linear.
  int32_t capacity_ = 0;
  // The lowest id (in the highest band) of this list's tree as of the last
  // scan, kept while only automatic ids were added.
  bool idCacheValid_ = false;
  int32_t idCacheId_ = 0;
  uint8_t idCacheIdHigh_ = 0;
};

// The password verifier of the list header: the sum over the password's UTF-16
// code units of (1-based position x code unit), in 32-bit arithmetic.
int32_t PasswordVerifier(const std::string& password);
