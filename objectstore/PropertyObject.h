#pragma once
// Properties: the typed values that objects of the store carry, found by an
// integer id. Every property has a kind number, a small change state and the
// value of its kind. The long form (TPropertyObject and its kind classes) is
// self-describing, with a name and, for numbers, dates and times, a range; it
// also serves as the definition of a short value (PropertyShort.h).
//
// This unit holds the common base, the long base, the long property list, the
// common property header and the long records of the stream format.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/StoreBase.h"

class TMemoryStream;
class TUniversalObject;
class TPropertyObject;

// Markers of the property records and lists.
constexpr uint8_t kLongListStart = 5;
constexpr uint8_t kLongListEnd = 6;
constexpr uint8_t kLongPropertyMarker = 7;
constexpr uint8_t kLongHeaderEnd = 8;
constexpr uint8_t kShortListStart = 9;
constexpr uint8_t kShortListEnd = 10;
constexpr uint8_t kShortPropertyMarker = 11;
constexpr uint8_t kLegacyBlockMarker = 20;

// Bits of a property's State.
constexpr int kStateModified = 0;
constexpr int kStateBit1 = 1;
constexpr int kStateNew = 3;
// The state of a new property: New and Modified.
constexpr uint8_t kStateNewAndModified = (1u << kStateNew) | (1u << kStateModified);

// Defaults of the carried date stamp (2000-01-01).
constexpr double kDefaultDateStamp = 36526.0;

class TCustomPropertyObject;

// The handler that may replace a property's text form. Few properties get
// one, so it is kept behind a single pointer: a property of the many that
// every object carries stays small.
class TGetTextHandler {
 public:
  using Function = std::function<void(const TCustomPropertyObject& sender, std::string& text)>;
  TGetTextHandler() = default;
  template <class F>
  TGetTextHandler& operator=(F&& f) {
    Function function(std::forward<F>(f));
    function_ = function ? std::make_unique<Function>(std::move(function)) : nullptr;
    return *this;
  }
  explicit operator bool() const { return function_ != nullptr; }
  void operator()(const TCustomPropertyObject& sender, std::string& text) const { (*function_)(sender, text); }

 private:
  std::unique_ptr<Function> function_;
};

class TCustomPropertyObject {
 public:
  TCustomPropertyObject(TUniversalObject* owner, int32_t id, uint8_t kind);
  virtual ~TCustomPropertyObject();
  TCustomPropertyObject(const TCustomPropertyObject&) = delete;
  TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;

  // The object that holds the property; not owned.
  TUniversalObject* Owner() const { return owner_; }
  // For a short property the long property that defines it; not owned.
  TPropertyObject* Definition() const { return definition_; }
  int32_t Id() const { return id_; }
  // Sets the id and marks the property Modified.
  void SetId(int32_t id);
  uint8_t Kind() const { return kind_; }
  uint8_t State() const { return state_; }

  // Carried fields: copied, stored and read; the store does not interpret them.
  // (Ordered with the private fields below so that no padding is left.)
  double DateStamp = kDefaultDateStamp;
  int32_t Options = 0;  // options of a definition; bit 3: default to the current date or time
  uint16_t StampWord = 0;
  uint8_t Mark = 0;  // category 0-31 tested by HasMark

  // Lets a caller replace the text form.
  TGetTextHandler OnGetText;

  void SetModified(bool on);
  bool GetModified() const;
  // Setting state bit 1 also marks the property Modified.
  void SetStateBit1(bool on);
  bool GetStateBit1() const;
  void SetNew(bool on);
  bool GetNew() const;
  // Bit n of Options.
  bool HasFlag(int n) const { return IsBitSet(Options, n); }

  // Rows of int32 values whose column 0 holds a key; nil until the first
  // non-zero write or a stored table.
  TIntegerList2D* ExtraValues() const { return extraValues_.get(); }
  // Puts value into the row of key (created when missing, unless value is 0).
  void SetExtraValue(int32_t key, int32_t column, int32_t columnCount, int32_t value);

  // Clears New, Modified and state bit 1. Unless keepParts is set, a table
  // also resets its column definitions or rows; with withHeldObjects a
  // multi-list also resets its held objects.
  virtual void ResetFlags(bool keepParts, bool withHeldObjects);
  // Mark at most 31 and bit Mark of mask set (tables also ask their parts).
  virtual bool HasMark(int32_t mask) const;
  // -1, 0 or 1, or -2 when the two are not comparable.
  virtual int Compare(const TCustomPropertyObject& other) const;
  // Takes the value (never the header) of a property of a compatible kind.
  virtual bool AssignValue(const TCustomPropertyObject& other);
  // The kind's text form, passed through OnGetText.
  std::string GetAsText() const;

  // Copies Id, Mark, StampWord, DateStamp, Options, State and ExtraValues.
  void AssignBase(const TCustomPropertyObject& other);

  // An estimate of the record's size, for pre-sizing a stream.
  virtual int32_t GetStreamSize() const;
  // Writes the whole record from its marker.
  virtual void SaveToStream(TMemoryStream& stream, int version) const = 0;
  // Reads the record from the id on (marker and kind were read by the list).
  virtual void LoadFromStream(TMemoryStream& stream, int version) = 0;

 protected:
  // The kind's text form before OnGetText.
  virtual std::string KindText() const = 0;
  // The kind's payload behind the header, and its size estimate.
  virtual void WritePayload(TMemoryStream& stream, int version) const;
  virtual void ReadPayload(TMemoryStream& stream, int version);
  virtual int32_t PayloadSize() const;

  // The record's marker, then the common header: kind, id, state, mark, date
  // stamp, stamp word, options, extra-values flag and table.
  void WriteCommonHeader(TMemoryStream& stream, uint8_t marker) const;
  // Reads the common header from the id on, by the version gates.
  void ReadCommonHeader(TMemoryStream& stream, int version);
  // The bytes of the common header behind the marker, without an extra-value
  // table.
  static constexpr size_t kCommonHeaderSize = 22;

  void SetDefinition(TPropertyObject* definition) { definition_ = definition; }
  void SetState(uint8_t state) { state_ = state; }

 private:
  // Reads the extra-value table behind a header that announces one.
  void ReadExtraValues(TMemoryStream& stream);

  uint8_t kind_;
  uint8_t state_ = kStateNewAndModified;
  int32_t id_;
  TUniversalObject* owner_;
  TPropertyObject* definition_ = nullptr;
  std::unique_ptr<TIntegerList2D> extraValues_;
};

class TPropertyObject : public TCustomPropertyObject {
 public:
  TPropertyObject(TUniversalObject* owner, int32_t id, uint8_t kind, const std::string& name);

  std::string Name;
  // Carried fields.
  int16_t InfoWord = 0;
  int32_t Info1 = 0;
  int32_t Info2 = 0;
  int32_t Info4 = 0;

  int32_t Tag() const { return tag_; }
  // Sets the tag and marks the property Modified.
  void SetTag(int32_t tag);

  // Copies the header (AssignBase, then Name, InfoWord, Info1, Info2, Tag,
  // Info4); the kinds add their value.
  virtual void Assign(const TPropertyObject& other);

  // Legacy values of versions 12 to 14: columns 1 to 4 of a five-column table.
  void SetExtraValue1(int32_t key, int32_t value) { SetExtraValue(key, 1, 5, value); }
  void SetExtraValue2(int32_t key, int32_t value) { SetExtraValue(key, 2, 5, value); }
  void SetExtraValue3(int32_t key, int32_t value) { SetExtraValue(key, 3, 5, value); }
  void SetExtraValue4(int32_t key, int32_t value) { SetExtraValue(key, 4, 5, value); }

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, int version) const final;
  void LoadFromStream(TMemoryStream& stream, int version) final;

 protected:
  std::string KindText() const override;
  // Copies the fields of the long header.
  void AssignHeader(const TPropertyObject& other);

 private:
  friend void SkipLegacyProperty(TMemoryStream& stream, int version);
  // Reads the long header from the id on, up to its end byte.
  void ReadLongHeader(TMemoryStream& stream, int version);

  int32_t tag_ = 0;
};

// The long property list of an object: the list section 5 ... 6.
class TPropertyList {
 public:
  explicit TPropertyList(TUniversalObject* owner);
  ~TPropertyList();
  TPropertyList(const TPropertyList&) = delete;
  TPropertyList& operator=(const TPropertyList&) = delete;

  TUniversalObject* Owner() const { return owner_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(items_.capacity()); }

  // Nil (after the index error of CheckIndex) for an index outside the list.
  TPropertyObject* GetItem(int32_t index) const;
  // The first property with the id, or nil / -1.
  TPropertyObject* FindById(int32_t id) const;
  int32_t IndexOfId(int32_t id) const;

  // Creates a property of the kind and appends it. Nil for a kind without a
  // class (24, 25, 26, above 31) and for a failed creation (reported).
  TPropertyObject* Add(int32_t id, const std::string& name, uint8_t kind);
  // Appends a new property of the source's kind and copies the source into it.
  TPropertyObject* AddCopy(const TPropertyObject* source);
  void Clear();
  bool Reserve(int32_t n);
  // Clear, then a copy of every property of other.
  void Assign(const TPropertyList& other);
  bool HasMark(int32_t mask) const;

  int32_t GetStreamSize() const;
  // The list section, from its marker 5 to its end byte 6.
  void SaveToStream(TMemoryStream& stream, int version) const;
  // Reads a list section whose marker 5 the caller has consumed and appends
  // its properties. On a failure the list is emptied and the failure reported
  // (see RethrowReadFailure).
  void LoadFromStream(TMemoryStream& stream, int version);

 private:
  TUniversalObject* owner_;
  std::vector<std::unique_ptr<TPropertyObject>> items_;
};

// The long factory: the class of a kind, with the owner, id and name. Nil for
// a kind without a class; raises std::runtime_error for kind 31.
std::unique_ptr<TPropertyObject> CreateLongProperty(uint8_t kind, TUniversalObject* owner, int32_t id,
                                                    const std::string& name);

// Skip a record of the retired kind 26 (from the id on): the long form is a
// long header, two int32, a string and a byte; the short form a short header
// and a string.
void SkipLegacyProperty(TMemoryStream& stream, int version);
void SkipLegacyShortProperty(TMemoryStream& stream, int version);

// The smallest stored record of a long or short property, for checking a
// stored count against the bytes left.
constexpr size_t kMinLongRecordSize = 21;
constexpr size_t kMinShortRecordSize = 9;
