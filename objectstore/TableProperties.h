#pragma once
// The table kind (19): the long form holds the column definitions, the short
// form the rows; rows are freed with the property.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"

// ===========================================================================
// Table (19): the long form holds the column definitions, the short form the rows.

class TPr_Table : public TPropertyObject {
 public:
  TPr_Table(TUniversalObject* owner, int32_t id, const std::string& name);

  int32_t TableOptions = 30;  // bits 1 to 4 set
  int32_t TableInfo1 = 24;    // carried
  int32_t TableInfo2 = 64;
  int32_t TableInfo3 = 24;
  int16_t AuxWord = -1;

  // The column definitions; their owner is the table's owner.
  TPropertyList& Columns() { return columns_; }
  const TPropertyList& Columns() const { return columns_; }
  TIntegerList& ColumnInts1() { return columnInts1_; }
  const TIntegerList& ColumnInts1() const { return columnInts1_; }
  TIntegerList& ColumnInts2() { return columnInts2_; }
  const TIntegerList& ColumnInts2() const { return columnInts2_; }

  // Nil (after the index error) for an index outside the columns.
  TPropertyObject* GetColumn(int32_t index) const { return columns_.GetItem(index); }
  int32_t GetColumnCount() const { return columns_.Count(); }
  void SetTableFlag1(bool on) { SetBit(TableOptions, 1, on); }
  void SetTableFlag2(bool on) { SetBit(TableOptions, 2, on); }
  void SetTableFlag3(bool on) { SetBit(TableOptions, 3, on); }
  void SetTableFlag4(bool on) { SetBit(TableOptions, 4, on); }
  void ResetColumnFlags();

  void Assign(const TPropertyObject& other) override;
  void ResetFlags(bool keepParts, bool withHeldObjects) override;
  bool HasMark(int32_t mask) const override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  TPropertyList columns_;
  TIntegerList columnInts1_;
  TIntegerList columnInts2_;
};

class TPr_Table_Short : public TPropertyObject_Short {
 public:
  TPr_Table_Short(TUniversalObject* owner, TPropertyObject* definition);
  ~TPr_Table_Short() override;

  int16_t AuxWord = -1;

  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  // Empties and frees every row, the last row first.
  void ClearRows();
  // Nil (after the index error) for an index outside the rows.
  TRowPropertyList_Short* GetRow(int32_t index) const;
  TRowPropertyList_Short* FindRowById(int32_t id) const;
  // The largest RowNumber of all rows, 0 for none.
  int16_t GetMaxRowNumber() const;
  // Appends a row; with assignId it takes GetFreeRowId(startId). Its
  // RowNumber is the largest in the table plus 1.
  TRowPropertyList_Short* AddRow(bool assignId, int32_t startId);
  // The first id from startId (when below -1, else from -1) downward that no row has.
  int32_t GetFreeRowId(int32_t startId) const;
  void ResetRowFlags();

  // Copies the rows and AuxWord of another short table; any other source
  // leaves the table empty and answers false.
  bool AssignValue(const TCustomPropertyObject& other) override;
  void Assign(const TPropertyObject_Short& other) override;
  void ResetFlags(bool keepParts, bool withHeldObjects) override;
  bool HasMark(int32_t mask) const override;
  // The property's own bits, then every row.
  bool HasChanges(int code) const override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  std::vector<std::unique_ptr<TRowPropertyList_Short>> rows_;
};
