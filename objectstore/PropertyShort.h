#pragma once
// Short properties: the value without a name or range, optionally linked to a
// long property as its definition, which then supplies a default value and,
// for numbers, dates and times, the range the value must respect. Objects keep
// nearly all their data in short property lists. This unit also holds the
// table row (a short list with a row header, the element of a short table)
// and the change queries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/PropertyObject.h"

class TPr_Table_Short;

class TPropertyObject_Short : public TCustomPropertyObject {
 public:
  // The id is taken from the definition when one is given, else 0.
  TPropertyObject_Short(TUniversalObject* owner, TPropertyObject* definition, uint8_t kind);

  // Takes the value of the linked definition (nothing without one).
  virtual void TakeDefaultValue();
  // Copies the value (kinds) and the common header (AssignBase).
  virtual void Assign(const TPropertyObject_Short& other);
  // The change query of the code (see the change codes below).
  virtual bool HasChanges(int code) const;

  // The extra value of version 14: column 1 of a two-column table.
  void SetExtraValue1(int32_t key, int32_t value) { SetExtraValue(key, 1, 2, value); }

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, int version) const final;
  void LoadFromStream(TMemoryStream& stream, int version) final;

 protected:
  std::string KindText() const override;

 private:
  friend void SkipLegacyShortProperty(TMemoryStream& stream, int version);
  // Reads the common header and the two version extras.
  void ReadShortHeader(TMemoryStream& stream, int version);
};

// Change codes of HasChanges: which state bits a query asks for.
//   0, 5, 13, 21: New, Modified or state bit 1    10, 18: New
//   11, 19: Modified    12, 20: state bit 1    33: always
//   9, 30, 31, 32: rows of short tables only (any change, New, Modified, bit 1)
bool PropertyStateHasChanges(uint8_t state, int code);

class TPropertyList_Short {
 public:
  explicit TPropertyList_Short(TUniversalObject* owner);
  virtual ~TPropertyList_Short();
  TPropertyList_Short(const TPropertyList_Short&) = delete;
  TPropertyList_Short& operator=(const TPropertyList_Short&) = delete;

  TUniversalObject* Owner() const { return owner_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(items_.capacity()); }

  // Nil (after the index error of CheckIndex) for an index outside the list.
  TPropertyObject_Short* GetItem(int32_t index) const;
  TPropertyObject_Short* FindById(int32_t id) const;
  int32_t IndexOfId(int32_t id) const;
  // By identity.
  int32_t IndexOf(const TPropertyObject_Short* property) const;

  // Creates a property of the kind linked to the definition and appends it.
  // Nil for a kind without a class and for a failed creation (reported).
  TPropertyObject_Short* Add(TPropertyObject* definition, uint8_t kind);
  // Appends a new property of the source's kind, linked to the source's
  // definition, and copies the source into it.
  TPropertyObject_Short* AddCopy(const TPropertyObject_Short* source);
  // Assign of target from source; with resetState then ResetFlags(false, false).
  static void AssignItem(TPropertyObject_Short& target, const TPropertyObject_Short& source, bool resetState);
  // Removes the item at index. Without freeIt the property goes to *released
  // (freed when no holder is given).
  bool Delete(int32_t index, bool freeIt = true, std::unique_ptr<TPropertyObject_Short>* released = nullptr);
  // Index of the removed property, or -1 when the list does not hold it.
  int32_t Remove(TPropertyObject_Short* property, bool freeIt = true,
                 std::unique_ptr<TPropertyObject_Short>* released = nullptr);
  void Clear();
  bool Reserve(int32_t n);

  virtual int32_t GetStreamSize() const;
  // The list section, from its marker 9 to its end byte 10.
  virtual void SaveToStream(TMemoryStream& stream, int version) const;
  // Reads a list section whose marker 9 the caller has consumed and appends
  // its properties. On a failure the list is emptied and the failure reported
  // (see RethrowReadFailure).
  virtual void LoadFromStream(TMemoryStream& stream, int version);
  // Clear, then a copy of every property of other (each reset with resetState).
  virtual void Assign(const TPropertyList_Short& other, bool resetState);
  // ResetFlags(false, false) of every property.
  virtual void ResetFlags();
  virtual bool HasChanges(int code) const;
  virtual bool HasMark(int32_t mask) const;

 protected:
  void CopyItems(const TPropertyList_Short& other, bool resetState);

  std::vector<std::unique_ptr<TPropertyObject_Short>> items_;

 private:
  TUniversalObject* owner_;
};

// A row of a short table: its cells are the list's properties.
class TRowPropertyList_Short : public TPropertyList_Short {
 public:
  TRowPropertyList_Short(TUniversalObject* owner, TPr_Table_Short* table);

  int32_t RowId() const { return rowId_; }
  // Sets the row id and marks the row Modified.
  void SetRowId(int32_t id);
  TPr_Table_Short* Table() const { return table_; }
  uint8_t State() const { return state_; }

  int32_t RowTag = -1;  // carried
  int16_t RowNumber = 0;  // running number within the table
  uint8_t Mark = 0;  // category 0-31
  double DateStamp = kDefaultDateStamp;  // carried
  uint16_t StampWord = 0;  // carried

  void SetModified(bool on);
  bool GetModified() const;
  void SetStateBit1(bool on);
  bool GetStateBit1() const;
  void SetNew(bool on);
  bool GetNew() const;

  bool HasOwnMark(int32_t mask) const;
  // The row's own change test (codes 0, 5, 9, 30, 31, 32).
  bool HasRowChanges(int code) const;

  int32_t GetStreamSize() const override;
  // The cells as a short list section, then the row header.
  void SaveToStream(TMemoryStream& stream, int version) const override;
  // Reads the cells (marker 9 consumed by the table) and the row header.
  void LoadFromStream(TMemoryStream& stream, int version) override;
  // Empties the row; copies the row header from a row (else the defaults),
  // then the cells.
  void Assign(const TPropertyList_Short& other, bool resetState) override;
  // Clears the row's own bits, then resets every cell.
  void ResetFlags() override;
  bool HasChanges(int code) const override;
  bool HasMark(int32_t mask) const override;

 private:
  int32_t rowId_ = 0;
  TPr_Table_Short* table_;
  uint8_t state_ = kStateNewAndModified;
};

// The short factory: the short class of a kind linked to the definition. Nil
// for a kind without a class; raises std::runtime_error for kinds 22 and 31.
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(uint8_t kind, TUniversalObject* owner,
                                                           TPropertyObject* definition);

// Removes the property from its owner's short property list and frees it.
// Nothing happens when that list does not hold it (a property of the extra
// list or of a table row stays with its holder).
void FreeShortProperty(TPropertyObject_Short* property);

// The smallest stored table row: marker, count, end byte, row id and tag.
constexpr size_t kMinRowRecordSize = 14;
