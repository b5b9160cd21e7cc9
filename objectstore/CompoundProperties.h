#pragma once
// The compound property kinds: link (17), picture (18), table (19), choice of
// integers (20), embedded byte stream (21), error record (22, long only),
// graphic link (23) and the multi-list of held number lists and objects (30).
// Each has a long and a short class on the bases of PropertyObject.h and
// PropertyShort.h; owned parts are freed with the property.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/StoreStream.h"

class TUniversalList;

// ===========================================================================
// Link (17): a text naming the link target, with the link's kind and ids.

struct TLinkFields {
  uint8_t LinkKind = 1;
  int32_t LinkId = 0;
  int32_t LinkId2 = 0;
};

class TPr_Link : public TPr_Text, public TLinkFields {
 public:
  TPr_Link(TUniversalObject* owner, int32_t id, const std::string& name);

  // LinkKind, LinkId, LinkId2, then the text part and the header.
  void Assign(const TPropertyObject& other) override;
  // Takes the link of a long or short link without marking Modified.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

class TPr_Link_Short : public TPr_Text_Short, public TLinkFields {
 public:
  TPr_Link_Short(TUniversalObject* owner, TPropertyObject* definition);

  // Value, LinkKind, LinkId and LinkId2 of a long link definition.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  // Another short link: by text for LinkKind 1 and 5, else 0 when both ids
  // are equal and -1 otherwise. Another short text: by text.
  int Compare(const TCustomPropertyObject& other) const override;
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

// ===========================================================================
// Image (18): the picture's bytes and type, not decoded.

class TPr_Image : public TPropertyObject {
 public:
  TPr_Image(TUniversalObject* owner, int32_t id, const std::string& name);

  int32_t ImageInfo = 0;  // carried
  uint16_t DisplayWidth = 35;
  uint16_t DisplayHeight = 45;

  TStorePicture* GetPicture() const { return picture_.get(); }

  // A new copy of the source's picture (an empty one when it has none), the
  // image fields, then the header.
  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 12; }

 private:
  std::unique_ptr<TStorePicture> picture_;
};

class TPr_Image_Short : public TPropertyObject_Short {
 public:
  TPr_Image_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPropertyObject_Short(owner, definition, pkImage) {}

  TStorePicture* GetPicture() const { return picture_.get(); }
  // Holds a new copy of the picture (an empty one for nil); marks Modified.
  void SetPicture(const TStorePicture* picture);

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 4; }

 private:
  std::unique_ptr<TStorePicture> picture_;
};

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

// ===========================================================================
// Choice (20): a list of integers; editing it marks the property Modified.

class TPr_Choose : public TPropertyObject {
 public:
  TPr_Choose(TUniversalObject* owner, int32_t id, const std::string& name);

  int32_t ChoiceInfo = 0;   // stored and carried
  int32_t ChoiceInfo2 = 0;  // not stored; copied by Assign

  TIntegerList& Choices() { return choices_; }
  const TIntegerList& Choices() const { return choices_; }

  // The header, then ChoiceInfo, ChoiceInfo2 and Choices.
  void Assign(const TPropertyObject& other) override;
  // Copies the Choices of a long or short choice.
  bool AssignValue(const TCustomPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return choices_.GetStreamSize() + 4; }

 private:
  TIntegerList choices_;
};

class TPr_Choose_Short : public TPropertyObject_Short {
 public:
  TPr_Choose_Short(TUniversalObject* owner, TPropertyObject* definition);

  int32_t ChoiceInfo2 = 0;  // not stored, not copied

  TIntegerList& Choices() { return choices_; }
  const TIntegerList& Choices() const { return choices_; }

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;
  bool AssignValue(const TCustomPropertyObject& other) override;
  // Another short choice: 0 when both hold the same values in the same order, else -1.
  int Compare(const TCustomPropertyObject& other) const override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return choices_.GetStreamSize(); }

 private:
  TIntegerList choices_;
};

// ===========================================================================
// Stream (21): an embedded memory stream.

class TPr_Stream : public TPropertyObject {
 public:
  TPr_Stream(TUniversalObject* owner, int32_t id, const std::string& name)
      : TPropertyObject(owner, id, pkStream, name) {}

  TMemoryStream* GetStream() const { return stream_.get(); }
  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  // Size -1 drops the stream, 0 keeps an empty one.
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  std::unique_ptr<TMemoryStream> stream_;
};

class TPr_Stream_Short : public TPropertyObject_Short {
 public:
  TPr_Stream_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPropertyObject_Short(owner, definition, pkStream) {}

  TMemoryStream* GetStream() const { return stream_.get(); }
  // Drops the own stream and holds a copy of the given one's bytes; marks Modified.
  void SetStream(const TMemoryStream* stream);

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  // Every size below 1 drops the stream.
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  std::unique_ptr<TMemoryStream> stream_;
};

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

// ===========================================================================
// Error (22, long only): an error record, always created as id 999 "Fehler".

class TPr_Error : public TPropertyObject {
 public:
  explicit TPr_Error(TUniversalObject* owner);

  int32_t ErrorInt1 = 0;
  uint8_t ErrorByte1 = 0;
  std::string ErrorText1;
  uint8_t ErrorByte2 = 0;
  int32_t ErrorInt2 = 0;
  std::string ErrorMessage;
  std::string ErrorText2;

  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override { return ErrorMessage; }
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;
};

// ===========================================================================
// Graphic link (23): a list of linked integers and seven carried fields.

struct TGraphicLinkFields {
  int32_t LinkInt1 = 0;
  int32_t LinkInt2 = 0;
  uint8_t LinkByte1 = 0;
  uint8_t LinkByte2 = 0;
  uint8_t LinkByte3 = 0;
  int32_t LinkInt3 = 0;
  uint8_t LinkByte4 = 0;
};

class TPr_GraphicLink : public TPropertyObject, public TGraphicLinkFields {
 public:
  // Created without a name.
  TPr_GraphicLink(TUniversalObject* owner, int32_t id);

  TIntegerList& Links() { return links_; }
  const TIntegerList& Links() const { return links_; }

  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return links_.GetStreamSize() + 16; }

 private:
  TIntegerList links_;
};

class TPr_GraphicLink_Short : public TPropertyObject_Short, public TGraphicLinkFields {
 public:
  TPr_GraphicLink_Short(TUniversalObject* owner, TPropertyObject* definition);

  TIntegerList& Links() { return links_; }
  const TIntegerList& Links() const { return links_; }

  // Links and the seven fields of a long graphic link definition.
  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return links_.GetStreamSize() + 16; }

 private:
  TIntegerList links_;
};
