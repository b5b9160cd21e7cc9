#pragma once
// The multi-list kind (30): up to six held lists (objects and number lists),
// each absent until provided and freed with the property.

#include <cstdint>
#include <memory>
#include <string>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"

class TUniversalList;

// ===========================================================================
// Multi-list (30): up to six held lists, each absent until provided.

class TMultiListContent {
 public:
  TMultiListContent();
  ~TMultiListContent();
  TMultiListContent(const TMultiListContent&) = delete;
  TMultiListContent& operator=(const TMultiListContent&) = delete;

  TUniversalList* Objects() const { return objects_.get(); }
  TIntegerList* Integers() const { return integers_.get(); }
  TIntegerList2D* Integers2D() const { return integers2D_.get(); }
  TDoubleList* Doubles() const { return doubles_.get(); }
  TDoubleList2D* Doubles2D() const { return doubles2D_.get(); }
  TIntegerDoubleList* IntegerDoubles() const { return integerDoubles_.get(); }

  // The held list, created on first request (an object list without owner;
  // a 2-D list with the given columns, ignored when the list exists).
  TUniversalList* ProvideObjects();
  TIntegerList* ProvideIntegers();
  TIntegerList2D* ProvideIntegers2D(int32_t columns);
  TDoubleList* ProvideDoubles();
  TDoubleList2D* ProvideDoubles2D(int32_t columns);
  TIntegerDoubleList* ProvideIntegerDoubles();

  // Empties the present lists, then copies every list of the source.
  void AssignLists(const TMultiListContent& source);
  // The object-level reset with properties of every held object.
  void ResetObjectFlags();

  // The payload: each present list in a fixed order, then the end byte 26.
  int32_t ListsStreamSize() const;
  void WriteLists(TMemoryStream& stream, int version) const;
  void ReadLists(TMemoryStream& stream, int version);

 private:
  std::unique_ptr<TUniversalList> objects_;
  std::unique_ptr<TIntegerList> integers_;
  std::unique_ptr<TIntegerList2D> integers2D_;
  std::unique_ptr<TDoubleList> doubles_;
  std::unique_ptr<TDoubleList2D> doubles2D_;
  std::unique_ptr<TIntegerDoubleList> integerDoubles_;
};

class TPr_MultiList : public TPropertyObject, public TMultiListContent {
 public:
  TPr_MultiList(TUniversalObject* owner, int32_t id, const std::string& name)
      : TPropertyObject(owner, id, pkMultiList, name) {}

  void Assign(const TPropertyObject& other) override;
  void ResetFlags(bool keepParts, bool withHeldObjects) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override { WriteLists(stream, version); }
  void ReadPayload(TMemoryStream& stream, int version) override { ReadLists(stream, version); }
  int32_t PayloadSize() const override { return ListsStreamSize(); }
};

class TPr_MultiList_Short : public TPropertyObject_Short, public TMultiListContent {
 public:
  TPr_MultiList_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPropertyObject_Short(owner, definition, pkMultiList) {}

  void Assign(const TPropertyObject_Short& other) override;
  void ResetFlags(bool keepParts, bool withHeldObjects) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override { WriteLists(stream, version); }
  void ReadPayload(TMemoryStream& stream, int version) override { ReadLists(stream, version); }
  int32_t PayloadSize() const override { return ListsStreamSize(); }
};
