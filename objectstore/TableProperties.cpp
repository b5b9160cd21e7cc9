/*
 * Stores a table in two halves: the long property describes the columns, the short one owns the
 * rows. Copying, flag resets and mark queries pass from the property down to its columns or rows.
 * Loading replaces the old contents and reads the fields in the order WritePayload wrote them,
 * with the version deciding which late additions are present. Rows enter the short table through
 * AddRow, whether they are new, copied or loaded.
 */
#include "objectstore/TableProperties.h"

#include <exception>
#include <stdexcept>

#include "objectstore/ListGrowth.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"

// ===========================================================================
// Long table

TPr_Table::TPr_Table(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkTable, name), columns_(owner) {}

void TPr_Table::ResetColumnFlags() {
  for (int32_t i = 0; i < columns_.Count(); ++i) columns_.GetItem(i)->ResetFlags(false, false);
}

void TPr_Table::Assign(const TPropertyObject& other) {
  // The lists are emptied before the type test, so a source of another class leaves no columns,
  // while the option and info fields keep their values.
  columns_.Clear();
  columnInts1_.Clear();
  columnInts2_.Clear();
  if (const auto* table = dynamic_cast<const TPr_Table*>(&other); table && table != this) {
    columns_.Assign(table->columns_);
    columnInts1_.Assign(table->columnInts1_);
    columnInts2_.Assign(table->columnInts2_);
    TableOptions = table->TableOptions;
    TableInfo1 = table->TableInfo1;
    TableInfo2 = table->TableInfo2;
    TableInfo3 = table->TableInfo3;
    AuxWord = table->AuxWord;
  }
  AssignHeader(other);
}

void TPr_Table::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject::ResetFlags(keepParts, withHeldObjects);
  // keepParts limits the reset to the table's own flags; the columns are then left alone.
  if (!keepParts) ResetColumnFlags();
}

bool TPr_Table::HasMark(int32_t mask) const { return TPropertyObject::HasMark(mask) || columns_.HasMark(mask); }

std::string TPr_Table::KindText() const { return propmsg::TableText; }

void TPr_Table::WritePayload(TMemoryStream& stream, int version) const {
  stream.WriteI32(TableOptions);
  columns_.SaveToStream(stream, version);
  columnInts1_.SaveToStream(stream);
  columnInts2_.SaveToStream(stream);
  stream.WriteI32(TableInfo1);
  stream.WriteI32(TableInfo2);
  stream.WriteI32(TableInfo3);
  stream.WriteI16(AuxWord);
}

void TPr_Table::ReadPayload(TMemoryStream& stream, int version) {
  TableOptions = stream.ReadI32();
  columns_.Clear();
  // The marker is consumed here because LoadFromStream expects to start after it.
  stream.ReadU8();  // marker 5 of the column list
  columns_.LoadFromStream(stream, version);
  columnInts1_.Clear();
  stream.ReadU8();  // marker 21
  columnInts1_.LoadFromStream(stream);
  columnInts2_.Clear();
  if (version >= 13) {
    stream.ReadU8();  // marker 21
    columnInts2_.LoadFromStream(stream);
  } else {
    // Older streams keep one 0 per column definition.
    for (int32_t i = 0; i < columns_.Count(); ++i) columnInts2_.Add(0);
  }
  TableInfo1 = stream.ReadI32();
  TableInfo2 = stream.ReadI32();
  TableInfo3 = stream.ReadI32();
  AuxWord = version >= 11 ? stream.ReadI16() : -1;
}

int32_t TPr_Table::PayloadSize() const {
  // The 18 covers four 32-bit fields and the 16-bit AuxWord. Summing in 64 bits keeps large lists
  // from overflowing before the clamp.
  return ClampStreamSize(int64_t{columns_.GetStreamSize()} + columnInts1_.GetStreamSize() +
                         columnInts2_.GetStreamSize() + 18);
}

// ===========================================================================
// Short table

TPr_Table_Short::TPr_Table_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkTable) {}

TPr_Table_Short::~TPr_Table_Short() { ClearRows(); }

void TPr_Table_Short::ClearRows() {
  while (!rows_.empty()) rows_.pop_back();
}

TRowPropertyList_Short* TPr_Table_Short::GetRow(int32_t index) const {
  // The second argument is the highest valid index, which is -1 for an empty table.
  if (!CheckIndex(index, RowCount() - 1)) return nullptr;
  return rows_[static_cast<size_t>(index)].get();
}

TRowPropertyList_Short* TPr_Table_Short::FindRowById(int32_t id) const {
  for (const auto& row : rows_) {
    if (row->RowId() == id) return row.get();
  }
  return nullptr;
}

int16_t TPr_Table_Short::GetMaxRowNumber() const {
  // Starting at 0 means negative row numbers never count.
  int16_t largest = 0;
  for (const auto& row : rows_) {
    if (row->RowNumber > largest) largest = row->RowNumber;
  }
  return largest;
}

// A failed append is reported and answered with null, so callers must test the result before using
// the row.
TRowPropertyList_Short* TPr_Table_Short::AddRow(bool assignId, int32_t startId) {
  try {
    listgrowth::GrowForAppend(rows_);
    rows_.push_back(std::make_unique<TRowPropertyList_Short>(Owner(), this));
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return nullptr;
  }
  TRowPropertyList_Short* row = rows_.back().get();
  // The row is already in rows_ at this point, so its own initial id and number take part in both
  // searches.
  if (assignId) row->SetRowId(GetFreeRowId(startId));
  row->RowNumber = static_cast<int16_t>(GetMaxRowNumber() + 1);
  return row;
}

int32_t TPr_Table_Short::GetFreeRowId(int32_t startId) const {
  // With startId -5 and rows -5 and -6 present the answer is -7; a startId of 3 begins at -1. The
  // unsigned subtraction in the loop makes the step below the smallest int32_t wrap instead of
  // being undefined.
  int32_t id = startId < -1 ? startId : -1;
  while (FindRowById(id)) id = static_cast<int32_t>(static_cast<uint32_t>(id) - 1u);
  return id;
}

void TPr_Table_Short::ResetRowFlags() {
  for (const auto& row : rows_) row->ResetFlags();
}

bool TPr_Table_Short::AssignValue(const TCustomPropertyObject& other) {
  // This test must precede ClearRows, which would otherwise destroy the rows about to be copied.
  if (&other == this) return true;
  ClearRows();
  const auto* table = dynamic_cast<const TPr_Table_Short*>(&other);
  if (!table) return false;
  for (const auto& source : table->rows_) {
    // No id is assigned, as the row's contents are copied from the source next.
    TRowPropertyList_Short* row = AddRow(false, -1);
    if (row) row->Assign(*source, false);
  }
  AuxWord = table->AuxWord;
  return true;
}

void TPr_Table_Short::Assign(const TPropertyObject_Short& other) {
  AssignValue(other);
  AssignBase(other);
}

void TPr_Table_Short::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject_Short::ResetFlags(keepParts, withHeldObjects);
  if (!keepParts) ResetRowFlags();
}

bool TPr_Table_Short::HasMark(int32_t mask) const {
  if (TPropertyObject_Short::HasMark(mask)) return true;
  // A mark on a single row is enough for the whole table to answer true.
  for (const auto& row : rows_) {
    if (row->HasMark(mask)) return true;
  }
  return false;
}

bool TPr_Table_Short::HasChanges(int code) const {
  if (TPropertyObject_Short::HasChanges(code)) return true;
  for (const auto& row : rows_) {
    if (row->HasChanges(code)) return true;
  }
  return false;
}

std::string TPr_Table_Short::KindText() const { return propmsg::TableText; }

void TPr_Table_Short::WritePayload(TMemoryStream& stream, int version) const {
  stream.WriteI32(RowCount());
  for (const auto& row : rows_) row->SaveToStream(stream, version);
  stream.WriteI16(AuxWord);
}

void TPr_Table_Short::ReadPayload(TMemoryStream& stream, int version) {
  ClearRows();
  const int32_t count = stream.ReadI32();
  // The count comes straight from the stream, so it is checked before it sets the size of the
  // reservation.
  stream.RequireItems(count, kMinRowRecordSize);
  if (count > 0) listgrowth::ReserveMore(rows_, static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    stream.ReadU8();  // the row's start marker 9
    TRowPropertyList_Short* row = AddRow(false, -1);
    // Skipping the row is no option: its bytes would stay unread and the following reads would
    // start in the wrong place.
    if (!row) throw std::runtime_error("table row not added");
    row->LoadFromStream(stream, version);
  }
  AuxWord = version >= 11 ? stream.ReadI16() : -1;
}

int32_t TPr_Table_Short::PayloadSize() const {
  return ClampStreamSize(6 + (rows_.empty() ? 0 : int64_t{RowCount()} * rows_.front()->GetStreamSize()));
}
