#pragma once
// TUniversalObject: the node of the object store. A named record with a
// two-part identity, a key that says what kind of record it is, bookkeeping
// fields that travel with it through every file and Variant, and up to four
// owned lists: children, long properties, short properties and an extra list
// of short properties. All planning data of the system are such objects,
// addressed by numeric property ids.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "objectstore/PropertyShort.h"
#include "objectstore/StoreBase.h"

class TMemoryStream;
class TUniversalList;
class TCustomPropertyObject;
class TPropertyObject;
class TPropertyList;
class TPropertyObject_Short;
class TPropertyList_Short;
class TPr_Text;
class TPr_SmallInt;
class TPr_Double;
class TPr_Boolean;
class TPr_Text_Short;
class TPr_Byte_Short;
class TPr_SmallInt_Short;
class TPr_LongInt_Short;
class TPr_Single_Short;
class TPr_Double_Short;
class TPr_Boolean_Short;

// Object flag bits.
constexpr int kObjectFlagMerged = 1;    // set on copies made by MergeList
constexpr int kObjectFlagModified = 3;
constexpr int kObjectFlag4 = 4;
constexpr int kObjectFlag5 = 5;
constexpr int kObjectFlag8 = 8;
constexpr int kObjectFlag9 = 9;

class TUniversalObject {
 public:
  TUniversalObject(int32_t id, uint8_t idHigh, int32_t key, int32_t parentId, uint8_t parentIdHigh,
                   const std::string& name, TUniversalList* owner);
  virtual ~TUniversalObject();

  TUniversalObject(const TUniversalObject&) = delete;
  TUniversalObject& operator=(const TUniversalObject&) = delete;

  // Fields, stored in the object record unless said otherwise.
  std::string Name;
  // Writing Id or IdHigh of an object in a list: call Owner->InvalidateIdCache()
  // unless the id came from GetNextFreeId, so automatic ids stay exact.
  int32_t Id = 0;
  uint8_t IdHigh = 0;
  int32_t ParentId = 0;
  uint8_t ParentIdHigh = 0;
  int32_t Key = 0;
  int32_t Tag = 0;
  TUniversalList* Owner = nullptr;  // not owned
  int32_t Flags = 0;
  uint8_t Mark = 0;
  uint16_t InfoWord1 = 0;
  uint16_t InfoWord2 = 0;
  double DateStamp = 36526.0;
  uint16_t StampWord = 0;
  int32_t RuntimeTag = 0;  // copied, never stored
  int32_t ObjectTypes = 0;
  int32_t SortIndex = 0;
  int32_t Options = 0;
  int32_t CachedIndex = 0;  // position in Owner, kept by the list

  TUniversalList* Children() const { return children_.get(); }
  TPropertyList* Properties() const { return properties_.get(); }
  TPropertyList_Short* ShortProperties() const {
    return shortProperties_ ? const_cast<TPropertyList_Short*>(&*shortProperties_) : nullptr;
  }
  TPropertyList_Short* ExtraProperties() const { return extraProperties_.get(); }

  // Identity and flags.
  void SetName(const std::string& name);
  void SetKey(int32_t key);
  void SetObjectTypes(int32_t types);
  void SetSortIndex(int32_t index);
  void SetModified(bool on);
  bool GetModified() const { return IsBitSet(Flags, kObjectFlagModified); }
  void SetFlag4(bool on);
  void SetFlag5(bool on);
  void SetFlag8(bool on);
  void SetFlag9(bool on);
  void ResetFlags(bool withProperties);
  // Removes the object from its owner list and destroys it.
  void FreeAndRemove();

  // Lists on demand.
  TUniversalList* ProvideChildren();
  TPropertyList* ProvidePropertyList();
  TPropertyList_Short* ProvideShortPropertyList();
  TPropertyList_Short* ProvideExtraPropertyList();
  void FreeExtraProperties();
  bool HasChildren() const;
  bool HasProperties() const;
  bool HasShortProperties() const;
  bool HasExtraProperties() const;
  bool HasChildrenOfType(int type) const;

  // Siblings in the owner list; nil or -1 without owner.
  TUniversalObject* GetNextSibling() const;
  TUniversalObject* GetPreviousSibling() const;
  int32_t GetIndex() const;

  // Copies Source into this object. A nil Source removes and destroys this
  // object (do not touch it afterwards).
  void Assign(const TUniversalObject* source, bool withProperties, bool withChildren, int depth);

  int32_t GetStreamSize() const;
  // The object record, from its marker 3 to its end byte 4.
  void SaveToStream(TMemoryStream& stream, int version) const;
  // Reads an object record whose marker 3 the caller has consumed.
  void LoadFromStream(TMemoryStream& stream, int version);

  // Long properties by id.
  TPr_Text* AddPropertyText(const std::string& name, const std::string& text, int32_t id);
  TPr_SmallInt* AddPropertySmallInt(const std::string& name, int16_t value, int32_t id);
  TPr_Double* AddPropertyDouble(const std::string& name, double value, int32_t id);
  TPr_Boolean* AddPropertyBoolean(const std::string& name, bool value, int32_t id);
  TPropertyObject* ProvideProperty(uint8_t kind, int32_t id);
  TPr_Text* SetPropertyText(const std::string& text, int32_t id);
  TPr_SmallInt* SetPropertySmallInt(int16_t value, int32_t id);
  TPr_Double* SetPropertyDouble(double value, int32_t id);
  TPropertyObject* FindProperty(int32_t id) const;
  TPr_Text* GetPropertyText(int32_t id, std::string& text) const;
  TPr_SmallInt* GetPropertySmallInt(int32_t id, int16_t& value) const;
  TPr_Double* GetPropertyDouble(int32_t id, double& value) const;

  // Short properties by id.
  TPropertyObject_Short* ProvideShortProperty(uint8_t kind, int32_t id);
  TPr_Text_Short* SetShortText(const std::string& text, int32_t id);
  TPr_Byte_Short* SetShortByte(uint8_t value, int32_t id);
  TPr_SmallInt_Short* SetShortSmallInt(int16_t value, int32_t id);
  TPr_LongInt_Short* SetShortLongInt(int32_t value, int32_t id);
  TPr_Single_Short* SetShortSingle(float value, int32_t id);
  TPr_Double_Short* SetShortDouble(double value, int32_t id);
  TPr_Boolean_Short* SetShortBoolean(bool value, int32_t id);
  TPropertyObject_Short* FindShortProperty(int32_t id) const;
  TPr_Text_Short* GetShortText(int32_t id, std::string& text) const;
  TPr_Byte_Short* GetShortByte(int32_t id, uint8_t& value) const;
  TPr_SmallInt_Short* GetShortSmallInt(int32_t id, int16_t& value) const;
  TPr_LongInt_Short* GetShortLongInt(int32_t id, int32_t& value) const;
  TPr_Single_Short* GetShortSingle(int32_t id, float& value) const;
  TPr_Double_Short* GetShortDouble(int32_t id, double& value) const;
  TPr_Boolean_Short* GetShortBoolean(int32_t id, bool& value) const;

 private:
  template <class T, class V>
  T* SetLong(int32_t id, uint8_t kind, const V& value);
  template <class T, class V>
  T* SetShort(int32_t id, uint8_t kind, const V& value);
  template <class T, class V>
  T* GetLong(int32_t id, V& value) const;
  template <class T, class V>
  T* GetShort(int32_t id, V& value) const;

  // The fields between the name and the first section, as written.
  static constexpr size_t kFixedRecordSize = 49;
  // Those fields in the current layout, all present.
  void ReadFixedFields(TMemoryStream& stream);
  // Those fields by the version gates, one by one, so that a cut stream fails
  // where it always did.
  void ReadFixedFieldsByVersion(TMemoryStream& stream, int version);

  std::unique_ptr<TUniversalList> children_;
  std::unique_ptr<TPropertyList> properties_;
  // Nearly every object has short properties: their list lives in the object.
  std::optional<TPropertyList_Short> shortProperties_;
  std::unique_ptr<TPropertyList_Short> extraProperties_;
};
