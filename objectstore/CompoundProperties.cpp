/*
 * Implements copying, comparing and streaming for the composite property kinds: links, images,
 * tables, choices, byte streams, multi-lists, errors and graphic links. Apart from the error kind,
 * each has a long form and a short form, and several short forms can take their default from the
 * long one returned by Definition(). WritePayload and ReadPayload must handle the fields in the
 * same order; the version tells the reader which fields an older stream lacks, and those get fixed
 * defaults. PayloadSize has to be kept in step with what is written.
 */
#include "objectstore/CompoundProperties.h"

#include <exception>
#include <stdexcept>

#include "objectstore/ListGrowth.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/Locale.h"

namespace {

// Nine bytes: one for LinkKind and four for each id. Both link PayloadSize methods add this 9.
void WriteLinkFields(TMemoryStream& stream, const TLinkFields& fields) {
  stream.WriteU8(fields.LinkKind);
  stream.WriteI32(fields.LinkId);
  stream.WriteI32(fields.LinkId2);
}

// Version 5 and older consume nothing here, version 6 consumes five bytes and version 7 onwards
// all nine. Every field is set in each case, so nothing from before the load remains.
void ReadLinkFields(TMemoryStream& stream, int version, TLinkFields& fields) {
  if (version >= 6) {
    fields.LinkKind = stream.ReadU8();
    fields.LinkId = stream.ReadI32();
  } else {
    fields.LinkKind = 1;
    fields.LinkId = 0;
  }
  fields.LinkId2 = version >= 7 ? stream.ReadI32() : 0;
}

// The link and text of a long or short link.
bool LinkSource(const TCustomPropertyObject& source, TLinkFields& fields, std::string& value) {
  // The assignment copies just the TLinkFields base of the link. When the source is no link, both
  // outputs stay as they were.
  if (const auto* link = dynamic_cast<const TPr_Link*>(&source)) {
    fields = *link;
    value = link->GetValue();
    return true;
  }
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&source)) {
    fields = *link;
    value = link->GetValue();
    return true;
  }
  return false;
}

// Adds a value read from a stream without announcing a change: reading never
// marks the property that owns the list.
void AddWithoutNotice(TIntegerList& list, int32_t value) {
  // The handler is set aside while the value is added and put back on both exits; without the
  // restore in the catch block, later edits would no longer mark the owner. Moving alone does not
  // guarantee an empty handler, hence the explicit nullptr.
  TIntegerList::TChangeEvent handler = std::move(list.OnChange);
  list.OnChange = nullptr;
  try {
    list.Add(value);
  } catch (...) {
    list.OnChange = std::move(handler);
    throw;
  }
  list.OnChange = std::move(handler);
}

// Choices up to version 10 are one int32; later an integer-list record.
void ReadChoices(TMemoryStream& stream, int version, TIntegerList& choices) {
  choices.Clear();
  if (version >= 11) {
    // LoadFromStream starts after the marker, so it is consumed here; its value is not tested.
    stream.ReadU8();  // marker 21
    choices.LoadFromStream(stream);
  } else {
    AddWithoutNotice(choices, stream.ReadI32());
  }
}

// Lets long and short choices serve as a source alike. Null means the source is neither; otherwise
// the pointer refers into the source and lives no longer than it.
const TIntegerList* ChoicesOf(const TCustomPropertyObject& source) {
  if (const auto* choice = dynamic_cast<const TPr_Choose*>(&source)) return &choice->Choices();
  if (const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&source)) return &choice->Choices();
  return nullptr;
}

// Never returns null: a missing picture becomes a new default one.
std::unique_ptr<TStorePicture> CopyOfPicture(const TStorePicture* picture) {
  return picture ? std::make_unique<TStorePicture>(*picture) : std::make_unique<TStorePicture>();
}

// Unlike the picture copy, a missing stream stays missing, so callers can still tell it from an
// empty one.
std::unique_ptr<TMemoryStream> CopyOfStream(const TMemoryStream* stream) {
  return stream ? std::make_unique<TMemoryStream>(stream->Bytes()) : nullptr;
}

// Sixteen bytes of fixed fields (4 + 4 + 1 + 1 + 1 + 4 + 1) come before the list record. LinkByte3
// stands before LinkInt3 and LinkByte4 after it, and the reader relies on that order.
void WriteGraphicLink(TMemoryStream& stream, const TGraphicLinkFields& fields, const TIntegerList& links) {
  stream.WriteI32(fields.LinkInt1);
  stream.WriteI32(fields.LinkInt2);
  stream.WriteU8(fields.LinkByte1);
  stream.WriteU8(fields.LinkByte2);
  stream.WriteU8(fields.LinkByte3);
  stream.WriteI32(fields.LinkInt3);
  stream.WriteU8(fields.LinkByte4);
  links.SaveToStream(stream);
}

// Version 8 takes 10 bytes: the single link, LinkInt1 and two bytes. Versions 9 and 10 take 14, as
// LinkInt2 is added. From version 11 the links move to the end as a list record, and the remaining
// fields are stored too.
void ReadGraphicLink(TMemoryStream& stream, int version, TGraphicLinkFields& fields, TIntegerList& links) {
  links.Clear();
  // Up to version 10 a single link stood first.
  if (version <= 10) AddWithoutNotice(links, stream.ReadI32());
  fields.LinkInt1 = stream.ReadI32();
  fields.LinkInt2 = version >= 9 ? stream.ReadI32() : 0;
  fields.LinkByte1 = stream.ReadU8();
  fields.LinkByte2 = stream.ReadU8();
  if (version >= 11) {
    fields.LinkByte3 = stream.ReadU8();
    fields.LinkInt3 = stream.ReadI32();
    fields.LinkByte4 = stream.ReadU8();
    stream.ReadU8();  // marker 21
    links.LoadFromStream(stream);
  } else {
    // Fields the older layouts lack are zeroed so that loading into a used object leaves no old
    // values behind.
    fields.LinkByte3 = 0;
    fields.LinkInt3 = 0;
    fields.LinkByte4 = 0;
  }
}

}  // namespace

// ===========================================================================
// Link

TPr_Link::TPr_Link(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPr_Text(owner, id, name, pkLink) {}

// Only a long link supplies link fields; the text part is assigned from whatever source is given.
void TPr_Link::Assign(const TPropertyObject& other) {
  if (const auto* link = dynamic_cast<const TPr_Link*>(&other)) static_cast<TLinkFields&>(*this) = *link;
  TPr_Text::Assign(other);
}

// Takes link and text from a long or short link. The locals are filled first, so a source of
// another kind leaves this property untouched.
bool TPr_Link::AssignValue(const TCustomPropertyObject& other) {
  TLinkFields fields;
  std::string value;
  if (!LinkSource(other, fields, value)) return false;
  static_cast<TLinkFields&>(*this) = fields;
  value_ = value;
  return true;
}

// The text comes first and the link fields follow it; ReadPayload depends on this order.
void TPr_Link::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text::WritePayload(stream, version);
  WriteLinkFields(stream, *this);
}

void TPr_Link::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text::ReadPayload(stream, version);
  ReadLinkFields(stream, version, *this);
}

int32_t TPr_Link::PayloadSize() const { return TPr_Text::PayloadSize() + 9; }

TPr_Link_Short::TPr_Link_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPr_Text_Short(owner, definition, pkLink) {}

// Without a link definition the present value stays. The text goes through SetValue here, whereas
// AssignValue writes value_ directly.
void TPr_Link_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_Link*>(Definition());
  if (!definition) return;
  SetValue(definition->GetValue());
  static_cast<TLinkFields&>(*this) = *definition;
}

void TPr_Link_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&other)) static_cast<TLinkFields&>(*this) = *link;
  TPr_Text_Short::Assign(other);
}

// This object's LinkKind picks the comparison. Kinds 1 and 5 compare the texts by locale; the
// other kinds compare both ids and give only 0 or -1, so ids (7, 0) against (7, 3) give -1 with no
// ordering implied. Anything but a short link falls back to the text comparison.
int TPr_Link_Short::Compare(const TCustomPropertyObject& other) const {
  if (const auto* link = dynamic_cast<const TPr_Link_Short*>(&other)) {
    if (LinkKind == 1 || LinkKind == 5) return platform::CompareLocaleText(value_, link->GetValue());
    return (LinkId == link->LinkId && LinkId2 == link->LinkId2) ? 0 : -1;
  }
  return TPr_Text_Short::Compare(other);
}

bool TPr_Link_Short::AssignValue(const TCustomPropertyObject& other) {
  TLinkFields fields;
  std::string value;
  if (!LinkSource(other, fields, value)) return false;
  static_cast<TLinkFields&>(*this) = fields;
  value_ = value;
  return true;
}

void TPr_Link_Short::WritePayload(TMemoryStream& stream, int version) const {
  TPr_Text_Short::WritePayload(stream, version);
  WriteLinkFields(stream, *this);
}

void TPr_Link_Short::ReadPayload(TMemoryStream& stream, int version) {
  TPr_Text_Short::ReadPayload(stream, version);
  ReadLinkFields(stream, version, *this);
}

// The 9 is the size of the record from WriteLinkFields.
int32_t TPr_Link_Short::PayloadSize() const { return TPr_Text_Short::PayloadSize() + 9; }

// ===========================================================================
// Image

TPr_Image::TPr_Image(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkImage, name) {}

// The picture is copied, not shared, so the two properties can change independently. The copy is
// complete before the old picture is released, which keeps assigning a property to itself
// harmless.
void TPr_Image::Assign(const TPropertyObject& other) {
  if (const auto* image = dynamic_cast<const TPr_Image*>(&other)) {
    picture_ = CopyOfPicture(image->picture_.get());
    ImageInfo = image->ImageInfo;
    DisplayWidth = image->DisplayWidth;
    DisplayHeight = image->DisplayHeight;
  }
  AssignHeader(other);
}

std::string TPr_Image::KindText() const { return propmsg::ImageText; }

// ImageInfo and the two display sizes add 4 + 2 + 2 = 8 bytes after the picture record.
void TPr_Image::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WritePicture(stream, picture_.get());
  stream.WriteI32(ImageInfo);
  stream.WriteU16(DisplayWidth);
  stream.WriteU16(DisplayHeight);
}

void TPr_Image::ReadPayload(TMemoryStream& stream, int version) {
  ReadPicture(stream, picture_);
  ImageInfo = stream.ReadI32();
  if (version >= 11) {
    DisplayWidth = stream.ReadU16();
    DisplayHeight = stream.ReadU16();
  } else {
    // Streams before version 11 hold no display size, so these fixed values take its place.
    DisplayWidth = 35;
    DisplayHeight = 45;
  }
}

// Stores a copy, so the caller keeps its own picture. Null is allowed and stores a default
// picture; the property is marked Modified in either case.
void TPr_Image_Short::SetPicture(const TStorePicture* picture) {
  picture_ = CopyOfPicture(picture);
  SetModified(true);
}

// Goes through SetPicture, so taking the default also marks the property Modified.
void TPr_Image_Short::TakeDefaultValue() {
  if (const auto* definition = dynamic_cast<const TPr_Image*>(Definition())) SetPicture(definition->GetPicture());
}

// Sets picture_ directly instead of calling SetPicture, so copying the picture does not itself
// mark the property; AssignBase handles the common part for any source.
void TPr_Image_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* image = dynamic_cast<const TPr_Image_Short*>(&other)) picture_ = CopyOfPicture(image->picture_.get());
  AssignBase(other);
}

std::string TPr_Image_Short::KindText() const { return propmsg::ImageText; }

void TPr_Image_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WritePicture(stream, picture_.get());
}

void TPr_Image_Short::ReadPayload(TMemoryStream& stream, int /*version*/) { ReadPicture(stream, picture_); }

// ===========================================================================
// Long table

TPr_Table::TPr_Table(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkTable, name), columns_(owner) {}

// Passes the reset on to each column definition, including its own parts.
void TPr_Table::ResetColumnFlags() {
  for (int32_t i = 0; i < columns_.Count(); ++i) columns_.GetItem(i)->ResetFlags(false, false);
}

void TPr_Table::Assign(const TPropertyObject& other) {
  columns_.Clear();
  columnInts1_.Clear();
  columnInts2_.Clear();
  if (const auto* table = dynamic_cast<const TPr_Table*>(&other); table && table != this) {
    // The column definitions and both integer lists are copied as a set, because the stream also
    // stores them together.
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

// keepParts limits the reset to the table itself; otherwise the columns are reset as well.
void TPr_Table::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject::ResetFlags(keepParts, withHeldObjects);
  if (!keepParts) ResetColumnFlags();
}

// A mark on a column definition counts as a mark on the table.
bool TPr_Table::HasMark(int32_t mask) const { return TPropertyObject::HasMark(mask) || columns_.HasMark(mask); }

std::string TPr_Table::KindText() const { return propmsg::TableText; }

// The fixed fields take 4 + 3 * 4 + 2 = 18 bytes, the constant in PayloadSize; the three lists
// make up the rest.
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
  // Each list's marker is consumed before its LoadFromStream call, and none of the markers is
  // tested.
  stream.ReadU8();  // marker 5 of the column list
  columns_.LoadFromStream(stream, version);
  columnInts1_.Clear();
  stream.ReadU8();  // marker 21
  columnInts1_.LoadFromStream(stream);
  // Clearing matters for the older layout below, where Add would otherwise append to the previous
  // entries.
  columnInts2_.Clear();
  // The second integer list is stored from version 13. A version 12 stream with three columns
  // yields {0, 0, 0}, and the columns must already be loaded for that count.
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
  // AuxWord is absent before version 11, and -1 stands for the missing value.
  AuxWord = version >= 11 ? stream.ReadI16() : -1;
}

// The first operand is widened to 64 bits, so the whole sum is formed without int32 overflow
// before it is clamped.
int32_t TPr_Table::PayloadSize() const {
  return ClampStreamSize(int64_t{columns_.GetStreamSize()} + columnInts1_.GetStreamSize() +
                         columnInts2_.GetStreamSize() + 18);
}

// ===========================================================================
// Short table

TPr_Table_Short::TPr_Table_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkTable) {}

// The rows are created with a pointer to this table, so they are destroyed here, while its members
// still exist.
TPr_Table_Short::~TPr_Table_Short() { ClearRows(); }

// Removes rows from last to first; vector::clear would not promise that order.
void TPr_Table_Short::ClearRows() {
  while (!rows_.empty()) rows_.pop_back();
}

// Null for an index outside the table; with no rows the upper limit is -1. The table keeps
// ownership of the row.
TRowPropertyList_Short* TPr_Table_Short::GetRow(int32_t index) const {
  if (!CheckIndex(index, RowCount() - 1)) return nullptr;
  return rows_[static_cast<size_t>(index)].get();
}

// Searches in row order and returns the first match, or null when no row has the id.
TRowPropertyList_Short* TPr_Table_Short::FindRowById(int32_t id) const {
  for (const auto& row : rows_) {
    if (row->RowId() == id) return row.get();
  }
  return nullptr;
}

// Starts from 0, so an empty table, or one without positive row numbers, gives 0.
int16_t TPr_Table_Short::GetMaxRowNumber() const {
  int16_t largest = 0;
  for (const auto& row : rows_) {
    if (row->RowNumber > largest) largest = row->RowNumber;
  }
  return largest;
}

// Appends a row owned by the table and returns a plain pointer to it. A failure to grow or
// construct is caught and reported here, so callers must be ready for null.
TRowPropertyList_Short* TPr_Table_Short::AddRow(bool assignId, int32_t startId) {
  try {
    listgrowth::GrowForAppend(rows_);
    rows_.push_back(std::make_unique<TRowPropertyList_Short>(Owner(), this));
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetError>(ShowStoreErrors, e.what());
    return nullptr;
  }
  TRowPropertyList_Short* row = rows_.back().get();
  // Loading and copying pass false here and then fill the row from its source.
  if (assignId) row->SetRowId(GetFreeRowId(startId));
  // The new row gets the number after the largest one: after rows 1, 2 and 5 it becomes 6, so gaps
  // are not filled.
  row->RowNumber = static_cast<int16_t>(GetMaxRowNumber() + 1);
  return row;
}

// Free ids are negative and searched downwards from -1, or from startId if that is lower. With -1
// and -2 taken, startId 0 gives -3, while startId -10 gives -10 if it is free. The step is done in
// unsigned arithmetic because subtracting from the smallest int32 would be undefined.
int32_t TPr_Table_Short::GetFreeRowId(int32_t startId) const {
  int32_t id = startId < -1 ? startId : -1;
  while (FindRowById(id)) id = static_cast<int32_t>(static_cast<uint32_t>(id) - 1u);
  return id;
}

void TPr_Table_Short::ResetRowFlags() {
  for (const auto& row : rows_) row->ResetFlags();
}

bool TPr_Table_Short::AssignValue(const TCustomPropertyObject& other) {
  // Must come before ClearRows, which would otherwise destroy the rows about to be copied.
  if (&other == this) return true;
  ClearRows();
  const auto* table = dynamic_cast<const TPr_Table_Short*>(&other);
  if (!table) return false;
  // Rows are recreated under this table rather than shared, so each copy has this table as its
  // parent.
  for (const auto& source : table->rows_) {
    TRowPropertyList_Short* row = AddRow(false, -1);
    if (row) row->Assign(*source, false);
  }
  AuxWord = table->AuxWord;
  return true;
}

// The result of AssignValue is not needed: the base part is copied whether or not the source was a
// short table.
void TPr_Table_Short::Assign(const TPropertyObject_Short& other) {
  AssignValue(other);
  AssignBase(other);
}

// The rows count as parts of the table and are reset only when keepParts is false.
void TPr_Table_Short::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject_Short::ResetFlags(keepParts, withHeldObjects);
  if (!keepParts) ResetRowFlags();
}

// True if the table or at least one of its rows carries the mark; the search stops at the first
// hit.
bool TPr_Table_Short::HasMark(int32_t mask) const {
  if (TPropertyObject_Short::HasMark(mask)) return true;
  for (const auto& row : rows_) {
    if (row->HasMark(mask)) return true;
  }
  return false;
}

// An edit inside a row counts as a change of the table, even when the table's own state is
// unchanged.
bool TPr_Table_Short::HasChanges(int code) const {
  if (TPropertyObject_Short::HasChanges(code)) return true;
  for (const auto& row : rows_) {
    if (row->HasChanges(code)) return true;
  }
  return false;
}

std::string TPr_Table_Short::KindText() const { return propmsg::TableText; }

// The row count has to come first, as ReadPayload uses it to know how many records follow.
void TPr_Table_Short::WritePayload(TMemoryStream& stream, int version) const {
  stream.WriteI32(RowCount());
  for (const auto& row : rows_) row->SaveToStream(stream, version);
  stream.WriteI16(AuxWord);
}

void TPr_Table_Short::ReadPayload(TMemoryStream& stream, int version) {
  ClearRows();
  const int32_t count = stream.ReadI32();
  // The count comes straight from the stream, so it is checked against the smallest row record
  // before memory is reserved for it.
  stream.RequireItems(count, kMinRowRecordSize);
  if (count > 0) listgrowth::ReserveMore(rows_, static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    stream.ReadU8();  // the row's start marker 9
    TRowPropertyList_Short* row = AddRow(false, -1);
    // Skipping a row that could not be added would leave its record unread and everything after it
    // out of step, so the load stops instead.
    if (!row) throw std::runtime_error("table row not added");
    row->LoadFromStream(stream, version);
  }
  AuxWord = version >= 11 ? stream.ReadI16() : -1;
}

// The 6 is the int32 row count plus the int16 AuxWord, and is the result for an empty table. The
// empty test also guards front(), which needs at least one row. The product is formed in 64 bits
// and then clamped.
int32_t TPr_Table_Short::PayloadSize() const {
  return ClampStreamSize(6 + (rows_.empty() ? 0 : int64_t{RowCount()} * rows_.front()->GetStreamSize()));
}

// ===========================================================================
// Choice

TPr_Choose::TPr_Choose(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkChoose, name) {
  // The handler captures this and therefore belongs to this object alone.
  choices_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

// ChoiceInfo2 is copied between objects although the stream does not hold it.
void TPr_Choose::Assign(const TPropertyObject& other) {
  AssignHeader(other);
  if (const auto* choice = dynamic_cast<const TPr_Choose*>(&other)) {
    ChoiceInfo = choice->ChoiceInfo;
    ChoiceInfo2 = choice->ChoiceInfo2;
    choices_.Assign(choice->choices_);
  }
}

// Accepts both forms but copies only the list, leaving ChoiceInfo as it is.
bool TPr_Choose::AssignValue(const TCustomPropertyObject& other) {
  const TIntegerList* choices = ChoicesOf(other);
  if (!choices) return false;
  choices_.Assign(*choices);
  return true;
}

std::string TPr_Choose::KindText() const { return propmsg::ChoiceText; }

void TPr_Choose::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(ChoiceInfo);
  choices_.SaveToStream(stream);
}

void TPr_Choose::ReadPayload(TMemoryStream& stream, int version) {
  choices_.Clear();
  ChoiceInfo = stream.ReadI32();
  ReadChoices(stream, version, choices_);
  // Reset because the stream has no value for it.
  ChoiceInfo2 = 0;
}

TPr_Choose_Short::TPr_Choose_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkChoose) {
  // As in the long form, edits made through Choices() reach SetModified by this handler.
  choices_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

// Without a choice definition the present list stays as it is.
void TPr_Choose_Short::TakeDefaultValue() {
  if (const auto* definition = dynamic_cast<const TPr_Choose*>(Definition())) choices_.Assign(definition->Choices());
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short& other) {
  AssignBase(other);
  if (const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&other)) choices_.Assign(choice->choices_);
}

bool TPr_Choose_Short::AssignValue(const TCustomPropertyObject& other) {
  const TIntegerList* choices = ChoicesOf(other);
  if (!choices) return false;
  choices_.Assign(*choices);
  return true;
}

// Gives -2 when the other property is no short choice, -1 for different lists and 0 for equal
// ones. Order counts: {1, 2} against {2, 1} gives -1.
int TPr_Choose_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&other);
  if (!choice) return -2;
  return choices_.Equals(choice->choices_) ? 0 : -1;
}

std::string TPr_Choose_Short::KindText() const { return propmsg::ChoiceText; }

void TPr_Choose_Short::WritePayload(TMemoryStream& stream, int /*version*/) const { choices_.SaveToStream(stream); }

void TPr_Choose_Short::ReadPayload(TMemoryStream& stream, int version) {
  ReadChoices(stream, version, choices_);
  ChoiceInfo2 = 0;
}

// ===========================================================================
// Stream

void TPr_Stream::Assign(const TPropertyObject& other) {
  // Copies the bytes, so the two properties do not share a stream. A source without a stream
  // removes the one held here.
  if (const auto* source = dynamic_cast<const TPr_Stream*>(&other); source && source != this) {
    stream_ = CopyOfStream(source->stream_.get());
  }
  AssignHeader(other);
}

std::string TPr_Stream::KindText() const { return propmsg::StreamText; }

void TPr_Stream::WritePayload(TMemoryStream& stream, int /*version*/) const { WriteSubStream(stream, stream_.get()); }

void TPr_Stream::ReadPayload(TMemoryStream& stream, int /*version*/) {
  std::unique_ptr<TMemoryStream> bytes;
  const int32_t size = ReadSubStream(stream, bytes);
  // A negative size means no stream at all, while size 0 gives an empty stream object, so the long
  // form keeps the two apart.
  if (size < 0) {
    stream_.reset();
  } else {
    stream_ = bytes ? std::move(bytes) : std::make_unique<TMemoryStream>();
  }
}

// Four bytes for the length, which is written even when there is no stream, plus the bytes
// themselves.
int32_t TPr_Stream::PayloadSize() const { return 4 + (stream_ ? static_cast<int32_t>(stream_->Size()) : 0); }

// Keeps a copy, so the caller retains its stream. Null removes the value, and this too marks the
// property Modified.
void TPr_Stream_Short::SetStream(const TMemoryStream* stream) {
  stream_ = CopyOfStream(stream);
  SetModified(true);
}

// Goes through SetStream: a definition without a stream clears the value, and the property ends up
// Modified.
void TPr_Stream_Short::TakeDefaultValue() {
  if (const auto* definition = dynamic_cast<const TPr_Stream*>(Definition())) SetStream(definition->GetStream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* source = dynamic_cast<const TPr_Stream_Short*>(&other); source && source != this) {
    stream_ = CopyOfStream(source->stream_.get());
  }
  AssignBase(other);
}

std::string TPr_Stream_Short::KindText() const { return propmsg::StreamText; }

void TPr_Stream_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteSubStream(stream, stream_.get());
}

void TPr_Stream_Short::ReadPayload(TMemoryStream& stream, int /*version*/) {
  std::unique_ptr<TMemoryStream> bytes;
  const int32_t size = ReadSubStream(stream, bytes);
  // Here size 0 also means no stream, unlike in the long form, which would hold an empty stream
  // object.
  if (size < 1) {
    stream_.reset();
  } else {
    stream_ = std::move(bytes);
  }
}

int32_t TPr_Stream_Short::PayloadSize() const { return 4 + (stream_ ? static_cast<int32_t>(stream_->Size()) : 0); }

// ===========================================================================
// Multi-list

namespace {
constexpr uint8_t kObjectListMarker = 1;
// Closes the lists when writing; the reader consumes this byte without comparing it.
constexpr uint8_t kMultiListEnd = 26;
}  // namespace

// Defaulted here, where UniList.h is included, because unique_ptr needs the complete list type to
// delete it.
TMultiListContent::TMultiListContent() = default;
TMultiListContent::~TMultiListContent() = default;

// Creates the list on first use and keeps ownership. A null member means the list is absent and is
// left out of the stream, so merely calling this makes an empty list part of the stored record.
// The other Provide methods follow the same rule.
TUniversalList* TMultiListContent::ProvideObjects() {
  if (!objects_) objects_ = std::make_unique<TUniversalList>(nullptr);
  return objects_.get();
}

TIntegerList* TMultiListContent::ProvideIntegers() {
  if (!integers_) integers_ = std::make_unique<TIntegerList>();
  return integers_.get();
}

// The column count matters only when the list is created: after a first call with 3, a call with 5
// still returns the list made for 3.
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

// Lists already present are emptied but not deleted, so one the source lacks remains as an empty
// list and is still written. Lists the source has are created on demand and filled with copies.
void TMultiListContent::AssignLists(const TMultiListContent& source) {
  // Needed because the clearing below would otherwise empty the source as well.
  if (&source == this) return;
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
  if (source.integers2D_) ProvideIntegers2D(source.integers2D_->Columns())->Assign(*source.integers2D_);
  if (source.doubles_) ProvideDoubles()->Assign(*source.doubles_);
  if (source.doubles2D_) ProvideDoubles2D(source.doubles2D_->Columns())->Assign(*source.doubles2D_);
  if (source.integerDoubles_) ProvideIntegerDoubles()->Assign(*source.integerDoubles_);
}

// Only the object list holds items with flags of their own, so the number lists need no reset.
void TMultiListContent::ResetObjectFlags() {
  if (!objects_) return;
  for (int32_t i = 0; i < objects_->Count(); ++i) objects_->At(i)->ResetFlags(true);
}

int32_t TMultiListContent::ListsStreamSize() const {
  // Starts at 1 for the end byte, so content without lists still takes one byte. The sum runs in
  // 64 bits and is clamped at the end.
  int64_t size = 1;
  if (objects_) size += objects_->GetStreamSize();
  if (integers_) size += integers_->GetStreamSize();
  if (integers2D_) size += integers2D_->GetStreamSize();
  if (doubles_) size += doubles_->GetStreamSize();
  if (doubles2D_) size += doubles2D_->GetStreamSize();
  if (integerDoubles_) size += integerDoubles_->GetStreamSize();
  return ClampStreamSize(size);
}

// Absent lists leave no trace in the stream. The order must match ReadLists, which tests for each
// list once and does not go back.
void TMultiListContent::WriteLists(TMemoryStream& stream, int version) const {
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
  // Each block that matches loads its list and fetches the next marker; one that does not match
  // passes the marker on. With integers and doubles only, the integer marker skips the first test,
  // the double marker skips the 2D integer test, and the end byte then matches neither remaining
  // block.
  if (marker == kObjectListMarker) {
    ProvideObjects()->LoadFromStream(stream, version);
    marker = stream.ReadU8();
  }
  if (marker == kIntegerListMarker) {
    ProvideIntegers()->LoadFromStream(stream);
    marker = stream.ReadU8();
  }
  if (marker == kIntegerList2DMarker) {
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
    // No list can follow this one, so the byte read here is the end byte and is dropped.
    stream.ReadU8();
  }
}

// The lists are copied only from another long multi-list; the header is assigned from any source.
void TPr_MultiList::Assign(const TPropertyObject& other) {
  if (const auto* multi = dynamic_cast<const TPr_MultiList*>(&other)) AssignLists(*multi);
  AssignHeader(other);
}

// The held objects are reset only on withHeldObjects; keepParts, which decides for tables, plays
// no part in that here.
void TPr_MultiList::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject::ResetFlags(keepParts, withHeldObjects);
  if (withHeldObjects) ResetObjectFlags();
}

std::string TPr_MultiList::KindText() const { return propmsg::MultiListText; }

void TPr_MultiList_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* multi = dynamic_cast<const TPr_MultiList_Short*>(&other)) AssignLists(*multi);
  AssignBase(other);
}

// Same rule as the long form: withHeldObjects alone decides whether the objects in the list are
// reset.
void TPr_MultiList_Short::ResetFlags(bool keepParts, bool withHeldObjects) {
  TPropertyObject_Short::ResetFlags(keepParts, withHeldObjects);
  if (withHeldObjects) ResetObjectFlags();
}

std::string TPr_MultiList_Short::KindText() const { return propmsg::MultiListText; }

// ===========================================================================
// Error

TPr_Error::TPr_Error(TUniversalObject* owner) : TPropertyObject(owner, 999, pkError, propmsg::ErrorPropertyName) {}

void TPr_Error::Assign(const TPropertyObject& other) {
  if (const auto* error = dynamic_cast<const TPr_Error*>(&other)) {
    ErrorInt1 = error->ErrorInt1;
    ErrorByte1 = error->ErrorByte1;
    ErrorText1 = error->ErrorText1;
    ErrorByte2 = error->ErrorByte2;
    ErrorInt2 = error->ErrorInt2;
    ErrorMessage = error->ErrorMessage;
    ErrorText2 = error->ErrorText2;
  }
  AssignHeader(other);
}

// Three strings stand between and after the fixed fields, so a change of order here must be
// repeated in ReadPayload.
void TPr_Error::WritePayload(TMemoryStream& stream, int version) const {
  stream.WriteI32(ErrorInt1);
  stream.WriteU8(ErrorByte1);
  WriteStoreString(stream, ErrorText1, version);
  stream.WriteU8(ErrorByte2);
  stream.WriteI32(ErrorInt2);
  WriteStoreString(stream, ErrorMessage, version);
  WriteStoreString(stream, ErrorText2, version);
}

void TPr_Error::ReadPayload(TMemoryStream& stream, int version) {
  ErrorInt1 = stream.ReadI32();
  ErrorByte1 = stream.ReadU8();
  ReadStoreString(stream, ErrorText1, version);
  ErrorByte2 = stream.ReadU8();
  ErrorInt2 = stream.ReadI32();
  ReadStoreString(stream, ErrorMessage, version);
  ReadStoreString(stream, ErrorText2, version);
}

// The fixed fields take 4 + 1 + 1 + 4 = 10 bytes, and the other 12 allow four per string beside
// its characters. Texts of 3, 5 and 0 bytes give 30.
int32_t TPr_Error::PayloadSize() const {
  return 22 + static_cast<int32_t>(ErrorText1.size() + ErrorMessage.size() + ErrorText2.size());
}

// ===========================================================================
// Graphic link

TPr_GraphicLink::TPr_GraphicLink(TUniversalObject* owner, int32_t id)
    : TPropertyObject(owner, id, pkGraphicLink, std::string()) {
  // Edits to the links mark this property; the reader avoids that for a single old-style link by
  // using AddWithoutNotice.
  links_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

void TPr_GraphicLink::Assign(const TPropertyObject& other) {
  // Assigning to itself skips the list copy but still runs AssignHeader.
  if (const auto* link = dynamic_cast<const TPr_GraphicLink*>(&other); link && link != this) {
    links_.Assign(link->links_);
    static_cast<TGraphicLinkFields&>(*this) = *link;
  }
  AssignHeader(other);
}

std::string TPr_GraphicLink::KindText() const { return propmsg::GraphicLinkText; }

void TPr_GraphicLink::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteGraphicLink(stream, *this, links_);
}

// The property passes itself as the field record, so the long and short forms share one layout.
void TPr_GraphicLink::ReadPayload(TMemoryStream& stream, int version) {
  ReadGraphicLink(stream, version, *this, links_);
}

TPr_GraphicLink_Short::TPr_GraphicLink_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkGraphicLink) {
  links_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

// Takes both the links and the fixed fields; without a graphic link definition nothing changes.
void TPr_GraphicLink_Short::TakeDefaultValue() {
  const auto* definition = dynamic_cast<const TPr_GraphicLink*>(Definition());
  if (!definition) return;
  links_.Assign(definition->Links());
  static_cast<TGraphicLinkFields&>(*this) = *definition;
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short& other) {
  // Only another short graphic link supplies links and fields; a long one contributes through
  // TakeDefaultValue.
  if (const auto* link = dynamic_cast<const TPr_GraphicLink_Short*>(&other); link && link != this) {
    links_.Assign(link->links_);
    static_cast<TGraphicLinkFields&>(*this) = *link;
  }
  AssignBase(other);
}

std::string TPr_GraphicLink_Short::KindText() const { return propmsg::GraphicLinkText; }

void TPr_GraphicLink_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteGraphicLink(stream, *this, links_);
}

void TPr_GraphicLink_Short::ReadPayload(TMemoryStream& stream, int version) {
  ReadGraphicLink(stream, version, *this, links_);
}
