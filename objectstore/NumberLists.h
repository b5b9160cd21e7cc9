#pragma once
// The growable number lists of the store: integers, doubles, key/value pairs
// and the two-dimensional integer and double tables. Properties hold them as
// values and side tables; other subsystems use them as plain containers. Each
// can keep itself sorted and refuse duplicates, and each writes and reads its
// own stream record behind a marker byte.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "objectstore/StoreBase.h"

class TMemoryStream;

// Markers of the number-list records. The list writes its marker; the holder
// reads it before it calls LoadFromStream.
constexpr uint8_t kIntegerListMarker = 21;
constexpr uint8_t kIntegerList2DMarker = 22;
constexpr uint8_t kIntegerDoubleListMarker = 23;
constexpr uint8_t kDoubleListMarker = 24;
constexpr uint8_t kDoubleList2DMarker = 25;

class TCustomNumberList {
 public:
  TCustomNumberList() = default;
  virtual ~TCustomNumberList() = default;
  TCustomNumberList(const TCustomNumberList&) = delete;
  TCustomNumberList& operator=(const TCustomNumberList&) = delete;

  bool Sorted() const { return sorted_; }
  bool AllowDuplicates() const { return allowDuplicates_; }
  // Stores the flag; switching it on sorts the list.
  void SetSorted(bool on);
  // Stores the flag; switching it off removes the duplicates.
  void SetAllowDuplicates(bool on);

  virtual int32_t Count() const = 0;
  // Ascending Shell sort (by value, by key, or by column 0 of the rows).
  virtual void Sort() = 0;
  // Deletes every element equal to an element at a lower index.
  virtual void RemoveDuplicates() = 0;
  virtual void Clear() = 0;
  // Makes room for n more elements; false for n below 1 or a growth failure.
  virtual bool Reserve(int32_t n) = 0;

  // An estimate of the record's size, for pre-sizing a stream.
  virtual int32_t GetStreamSize() const = 0;
  // Writes the marker and the record. With grow, room for GetStreamSize more
  // bytes is made in the stream first (the written bytes are the same).
  virtual void SaveToStream(TMemoryStream& stream, bool grow = false) const = 0;
  // Reads the record whose marker the caller has consumed. A failure empties
  // the list and is reported (see RethrowReadFailure).
  virtual void LoadFromStream(TMemoryStream& stream) = 0;

 protected:
  bool sorted_ = false;
  bool allowDuplicates_ = true;
};

// Storage and editing of the one-dimensional lists.
template <class T>
class TNumberSequence : public TCustomNumberList {
 public:
  using value_type = T;

  int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(items_.capacity()); }
  const std::vector<T>& Items() const { return items_; }

  // Appends x unless duplicates are refused and an equal element exists; a
  // sorted list then moves it in front of the first greater element.
  bool Add(const T& x);
  bool Delete(int32_t index);
  void Move(int32_t from, int32_t to);
  bool Reserve(int32_t n) override;
  void Clear() override;
  void Sort() override;
  void RemoveDuplicates() override;

 protected:
  // Equality for duplicates and searches; order for sorting.
  virtual bool Same(const T& a, const T& b) const = 0;
  virtual bool Greater(const T& a, const T& b) const = 0;
  // The pair list releases its whole array on Clear; the others keep 4 slots.
  virtual bool ReleaseOnClear() const { return false; }
  // Event points of the integer list.
  virtual void Changed() {}
  virtual void Added(int32_t /*index*/) {}
  virtual bool MayDelete(int32_t /*index*/) { return true; }
  virtual void Clearing() {}

  int32_t FindSame(const T& x) const;
  // The element at index, or a zero element after an index error.
  T ItemAt(int32_t index) const;
  void ShellSort(const std::function<bool(const T&, const T&)>& mustExchange);
  void ReadElements(TMemoryStream& stream, size_t storedSize, const std::function<T(TMemoryStream&)>& readOne);

  std::vector<T> items_;
};

class TIntegerList : public TNumberSequence<int32_t> {
 public:
  // State byte values.
  static constexpr uint8_t kStateNormal = 0;
  static constexpr uint8_t kStateFilling = 2;
  static constexpr uint8_t kStateDestroying = 4;
  static constexpr uint8_t kStateConstructing = 5;

  using TChangeEvent = std::function<void(TIntegerList& sender)>;
  using TAddEvent = std::function<void(TIntegerList& sender, int32_t index)>;
  using TDeleteEvent = std::function<void(TIntegerList& sender, int32_t index, bool& allow)>;

  TIntegerList();
  ~TIntegerList() override;

  // After every change by Add, Delete, Move and SetItem, while the state is normal.
  TChangeEvent OnChange;
  // After an element was added (also while filling).
  TAddEvent OnAdd;
  // Before an element is deleted; setting allow to false keeps it. Clear asks
  // for every element and ignores the answer.
  TDeleteEvent OnDelete;

  uint8_t State() const { return state_; }
  int32_t GetItem(int32_t index) const { return ItemAt(index); }
  void SetItem(int32_t index, int32_t value);
  int32_t IndexOf(int32_t value) const { return FindSame(value); }
  bool Equals(const TIntegerList& other) const { return items_ == other.items_; }
  // The Shell sort with a comparator that answers true when the first element
  // must be exchanged with the second.
  void SortWith(const std::function<bool(int32_t first, int32_t second)>& mustExchange);
  // Clears, then adds every element of source with Add (this list's flags apply).
  void Assign(const TIntegerList& source);

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, bool grow = false) const override;
  void LoadFromStream(TMemoryStream& stream) override;
  // The record body without failure handling, for holders that handle it.
  void ReadBody(TMemoryStream& stream);

 protected:
  bool Same(const int32_t& a, const int32_t& b) const override { return a == b; }
  bool Greater(const int32_t& a, const int32_t& b) const override { return a > b; }
  void Changed() override;
  void Added(int32_t index) override;
  bool MayDelete(int32_t index) override;
  void Clearing() override;

 private:
  uint8_t state_ = kStateConstructing;
};

class TDoubleList : public TNumberSequence<double> {
 public:
  double GetItem(int32_t index) const { return ItemAt(index); }
  int32_t IndexOf(double value) const { return FindSame(value); }
  void Assign(const TDoubleList& source);

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, bool grow = false) const override;
  void LoadFromStream(TMemoryStream& stream) override;
  void ReadBody(TMemoryStream& stream);

 protected:
  bool Same(const double& a, const double& b) const override { return a == b; }
  bool Greater(const double& a, const double& b) const override { return a > b; }
};

// A pair of the key/value list.
struct TIntDbl {
  int32_t Key = 0;
  double Value = 0.0;
  bool operator==(const TIntDbl&) const = default;
};

class TIntegerDoubleList : public TNumberSequence<TIntDbl> {
 public:
  using TNumberSequence<TIntDbl>::Add;
  bool Add(int32_t key, double value) { return Add(TIntDbl{key, value}); }
  TIntDbl GetItem(int32_t index) const { return ItemAt(index); }
  int32_t IndexOfKey(int32_t key) const { return FindSame(TIntDbl{key, 0.0}); }
  void Assign(const TIntegerDoubleList& source);

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, bool grow = false) const override;
  void LoadFromStream(TMemoryStream& stream) override;

 protected:
  bool Same(const TIntDbl& a, const TIntDbl& b) const override { return a.Key == b.Key; }
  bool Greater(const TIntDbl& a, const TIntDbl& b) const override { return a.Key > b.Key; }
  bool ReleaseOnClear() const override { return true; }
};

// Storage and editing of the two-dimensional lists: owned rows of Columns values.
template <class Row>
class TNumberTable : public TCustomNumberList {
 public:
  explicit TNumberTable(int32_t columns) : columns_(columns) {}

  int32_t Columns() const { return columns_; }
  int32_t Count() const override { return static_cast<int32_t>(rows_.size()); }
  int32_t Capacity() const { return static_cast<int32_t>(rows_.capacity()); }

  // True when the row exists and has exactly Columns values; otherwise the
  // row-length message (while ShowRangeMessages is on) and false.
  bool CheckRow(const Row* row) const;
  // Appends a copy of the row; nil for a wrong row or a refused duplicate.
  Row* Add(const Row* row);
  Row* GetRow(int32_t index) const;
  Row* GetItem(int32_t index) const { return GetRow(index); }
  // The first row equal in every column; -1 (and for a wrong row).
  int32_t IndexOf(const Row* row) const;
  // Deletes the row at index. Without freeIt the row goes to *released (freed
  // when no holder is given).
  bool Delete(int32_t index, bool freeIt = true, std::unique_ptr<Row>* released = nullptr);
  void Move(int32_t from, int32_t to);
  bool Reserve(int32_t n) override;
  void Clear() override;
  void Sort() override { SortByColumn(0); }
  // Sorts the rows by the value in the column; nothing for a column outside the rows.
  void SortByColumn(int32_t column);
  void RemoveDuplicates() override;
  // Takes the source's Columns, clears, and adds a copy of every source row.
  void Assign(const TNumberTable& source);
  // An exact copy: columns, flags and rows as they stand, without the checks of Add.
  void CopyFrom(const TNumberTable& source);

  int32_t GetStreamSize() const override;
  void SaveToStream(TMemoryStream& stream, bool grow = false) const override;
  void LoadFromStream(TMemoryStream& stream) override;
  void ReadBody(TMemoryStream& stream);

 protected:
  // Marker and failure text of the concrete table.
  virtual uint8_t Marker() const = 0;
  virtual const char* ReadFailureText() const = 0;

  Row* AppendZeroRow();
  // Appends a row of Columns values copied from `values` (zeros without).
  Row* AppendRow(const Row* values);
  bool SameRow(const Row& a, const Row& b) const;
  int32_t FindSameRow(const Row& row) const;

  int32_t columns_;
  std::vector<std::unique_ptr<Row>> rows_;
};

class TIntegerList2D : public TNumberTable<TIntegerList> {
 public:
  explicit TIntegerList2D(int32_t columns) : TNumberTable<TIntegerList>(columns) {}
  // Appends a row of Columns zeros.
  TIntegerList* AddRow();
  // The first row whose value in the column equals value; -1 (also for a bad column).
  int32_t IndexOfValue(int32_t value, int32_t column) const;

 protected:
  uint8_t Marker() const override { return kIntegerList2DMarker; }
  const char* ReadFailureText() const override;
};

class TDoubleList2D : public TNumberTable<TDoubleList> {
 public:
  explicit TDoubleList2D(int32_t columns) : TNumberTable<TDoubleList>(columns) {}

 protected:
  uint8_t Marker() const override { return kDoubleList2DMarker; }
  const char* ReadFailureText() const override;
};
