/*
 * Implements growable lists of integers, doubles and key/value pairs, plus tables whose rows are
 * such lists, together with their stream records. Shared template code does the editing and calls
 * virtual hooks for equality, order and events; of the lists here, the integer list is the one
 * that fills in the event hooks. The sorted and duplicate flags act when they are switched and in
 * Add, while Move and direct value changes do not restore the order. Saving writes a marker byte
 * first, which the caller must consume before loading. A failed load empties the list before the
 * failure is reported.
 */
#include "objectstore/NumberLists.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "objectstore/ListGrowth.h"
#include "objectstore/StoreReading.h"
#include "objectstore/StoreStream.h"

namespace {

constexpr const char* kIntegerListFailed =
    "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.";
constexpr const char* kDoubleListFailed = "Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten.";
constexpr const char* kIntegerDoubleListFailed =
    "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten.";
constexpr const char* kIntegerList2DFailed =
    "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten.";
constexpr const char* kDoubleList2DFailed =
    "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten.";

// A growth failure: reported as a store error (shown, or raised as EKellsetError).
void ReportGrowthFailure(const std::exception& e) { ReportStoreError<EKellsetError>(ShowStoreErrors, e.what()); }

// The store's Shell sort. Gaps start at (n - 1) div 2 (1 for two elements) and
// halve; each pass exchanges j and j + gap downward while they are out of order.
template <class Seq, class MustExchange>
void ShellSortItems(Seq& items, const MustExchange& mustExchange) {
  const int32_t n = static_cast<int32_t>(items.size());
  if (n < 2) return;
  // With n = 5 the gaps are 2 and 1; with n = 2 the division gives 0, so 1 is forced. Halving
  // always ends with a pass at gap 1, and that pass is what guarantees the final order.
  int32_t gap = (n - 1) / 2;
  if (gap == 0) gap = 1;
  while (gap > 0) {
    for (int32_t i = 0; i <= n - 1 - gap; ++i) {
      // j >= 0 has to be tested before the items are read, since j falls by gap. For {3, 1, 2}
      // with gap 1, i = 0 gives {1, 3, 2}; i = 1 swaps 3 and 2, then compares 1 with 2 and stops
      // at {1, 2, 3}.
      for (int32_t j = i; j >= 0 && mustExchange(items[static_cast<size_t>(j)], items[static_cast<size_t>(j + gap)]);
           j -= gap) {
        std::swap(items[static_cast<size_t>(j)], items[static_cast<size_t>(j + gap)]);
      }
    }
    gap /= 2;
  }
}

// Moves the element at `from` to `to`, shifting the others.
template <class Vector>
void MoveItem(Vector& items, int32_t from, int32_t to) {
  // `to` is the final index, counted after the element was taken out: moving 0 to 2 in {a, b, c}
  // gives {b, c, a}. Moving instead of copying lets this work for the owned rows of the tables
  // too.
  auto item = std::move(items[static_cast<size_t>(from)]);
  items.erase(items.begin() + from);
  items.insert(items.begin() + to, std::move(item));
}

// A value of a row, 0 where the row is shorter (rows edited by a caller).
template <class Row>
typename Row::value_type ValueOf(const Row& row, int32_t column) {
  const auto& items = row.Items();
  if (column < 0 || static_cast<size_t>(column) >= items.size()) return typename Row::value_type{};
  return items[static_cast<size_t>(column)];
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomNumberList

void TCustomNumberList::SetSorted(bool on) {
  sorted_ = on;
  if (on) Sort();
}

void TCustomNumberList::SetAllowDuplicates(bool on) {
  allowDuplicates_ = on;
  // In the one-dimensional lists this goes through Delete, so an OnDelete handler of an integer
  // list can veto it and leave a duplicate behind.
  if (!on) RemoveDuplicates();
}

// ---------------------------------------------------------------------------
// TNumberSequence

template <class T>
bool TNumberSequence<T>::Add(const T& x) {
  if (!allowDuplicates_ && FindSame(x) >= 0) return false;
  try {
    listgrowth::GrowForAppend(items_);
  } catch (const std::exception& e) {
    ReportGrowthFailure(e);
    return false;
  }
  // The change is announced with the value stored but not yet counted.
  Changed();
  // Changed has run before this append, so a handler that asks for Count still gets the old
  // number; Added runs at the end with the final index.
  items_.push_back(x);
  int32_t index = Count() - 1;
  if (sorted_ && items_.size() >= 2) {
    // Takes for granted that the older elements are already ascending. Adding 3 to {1, 3, 5} puts
    // it at index 3; the 5 at k = 2 is the first greater one, so the result is {1, 3, 3, 5} and
    // Added gets 2. Equal elements thus keep their order of arrival.
    for (int32_t k = 0; k < index; ++k) {
      if (Greater(items_[static_cast<size_t>(k)], x)) {
        MoveItem(items_, index, k);
        index = k;
        break;
      }
    }
  }
  Added(index);
  return true;
}

template <class T>
bool TNumberSequence<T>::Delete(int32_t index) {
  if (!CheckIndex(index, Count() - 1)) return false;
  if (!MayDelete(index)) return false;
  items_.erase(items_.begin() + index);
  Changed();
  return true;
}

template <class T>
void TNumberSequence<T>::Move(int32_t from, int32_t to) {
  if (!CheckIndex(from, Count() - 1) || !CheckIndex(to, Count() - 1)) return;
  if (from == to) return;
  MoveItem(items_, from, to);
  Changed();
}

template <class T>
bool TNumberSequence<T>::Reserve(int32_t n) {
  if (n < 1) return false;
  try {
    listgrowth::ReserveMore(items_, static_cast<size_t>(n));
  } catch (const std::exception& e) {
    ReportGrowthFailure(e);
    return false;
  }
  return true;
}

template <class T>
void TNumberSequence<T>::Clear() {
  // Has to run first, while the elements are still there for the delete events. Changed is not
  // called, so emptying a list raises no OnChange.
  Clearing();
  if (ReleaseOnClear()) {
    listgrowth::ClearReleasing(items_);
  } else {
    listgrowth::ClearKeepingFour(items_);
  }
}

template <class T>
void TNumberSequence<T>::Sort() {
  ShellSort([this](const T& a, const T& b) { return Greater(a, b); });
}

template <class T>
void TNumberSequence<T>::RemoveDuplicates() {
  // Runs from the end so that a deletion shifts only elements already examined. In {7, 4, 7},
  // index 2 finds its equal at 0 and goes; index 1 finds itself and stays.
  for (int32_t i = Count() - 1; i > 0; --i) {
    if (FindSame(items_[static_cast<size_t>(i)]) < i) Delete(i);
  }
}

template <class T>
int32_t TNumberSequence<T>::FindSame(const T& x) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (Same(items_[i], x)) return static_cast<int32_t>(i);
  }
  return -1;
}

template <class T>
T TNumberSequence<T>::ItemAt(int32_t index) const {
  if (!CheckIndex(index, Count() - 1)) return T{};
  return items_[static_cast<size_t>(index)];
}

template <class T>
void TNumberSequence<T>::ShellSort(const std::function<bool(const T&, const T&)>& mustExchange) {
  ShellSortItems(items_, mustExchange);
}

template <class T>
void TNumberSequence<T>::ReadElements(TMemoryStream& stream, size_t storedSize,
                                      const std::function<T(TMemoryStream&)>& readOne) {
  const int32_t count = stream.ReadI32();
  // The count comes from the stream, so it is checked against the stored size per element before
  // Reserve uses it.
  stream.RequireItems(count, storedSize);
  Reserve(count);
  // Add applies this list's own flags: when it is sorted or refuses duplicates, the result can
  // differ from the stored sequence.
  for (int32_t i = 0; i < count; ++i) Add(readOne(stream));
}

// The template bodies live in this source file, so each element type needs an instantiation here;
// a new one without it would fail to link.
template class TNumberSequence<int32_t>;
template class TNumberSequence<double>;
template class TNumberSequence<TIntDbl>;

// ---------------------------------------------------------------------------
// TIntegerList

namespace {
// Sets the state byte of an integer list for a scope and restores it after.
class TFillingScope {
 public:
  // Remembers the previous state for the destructor, so the state is also put back when a read
  // throws halfway.
  TFillingScope(uint8_t& state, uint8_t during) : state_(state), before_(state) { state_ = during; }
  ~TFillingScope() { state_ = before_; }
  TFillingScope(const TFillingScope&) = delete;
  TFillingScope& operator=(const TFillingScope&) = delete;

 private:
  uint8_t& state_;
  uint8_t before_;
};
}  // namespace

TIntegerList::TIntegerList() { state_ = kStateNormal; }

TIntegerList::~TIntegerList() {
  // Clear has to be called here and not in a base destructor: OnDelete still exists at this point,
  // and the virtual call to Clearing still reaches this class.
  state_ = kStateDestroying;
  Clear();
}

void TIntegerList::Changed() {
  // Assign and ReadBody set the filling state, so a bulk load raises no OnChange, although Added
  // still reports each element.
  if (state_ == kStateNormal && OnChange) OnChange(*this);
}

void TIntegerList::Added(int32_t index) {
  if (OnAdd) OnAdd(*this, index);
}

bool TIntegerList::MayDelete(int32_t index) {
  bool allow = true;
  if (OnDelete) OnDelete(*this, index, allow);
  return allow;
}

void TIntegerList::Clearing() {
  if (!OnDelete) return;
  for (int32_t i = 0; i < Count(); ++i) {
    bool allow = true;
    OnDelete(*this, i, allow);
  }
}

void TIntegerList::SetItem(int32_t index, int32_t value) {
  if (!CheckIndex(index, Count() - 1)) return;
  int32_t& slot = items_[static_cast<size_t>(index)];
  if (slot == value) return;
  slot = value;
  Changed();
}

void TIntegerList::SortWith(const std::function<bool(int32_t first, int32_t second)>& mustExchange) {
  // Sorts whatever the sorted flag says and raises no event. A comparator that returns first <
  // second gives descending order.
  ShellSortItems(items_, mustExchange);
}

void TIntegerList::Assign(const TIntegerList& source) {
  // Without this test, Clear would empty the source before it is copied.
  if (&source == this) return;
  TFillingScope filling(state_, kStateFilling);
  Clear();
  Reserve(source.Count());
  for (int32_t v : source.items_) Add(v);
}

// One marker byte, 4 for the count and 4 per value: three integers need 17 bytes.
int32_t TIntegerList::GetStreamSize() const { return Count() * 4 + 5; }

void TIntegerList::SaveToStream(TMemoryStream& stream, bool grow) const {
  if (grow) stream.Reserve(stream.Size() + static_cast<size_t>(GetStreamSize()));
  stream.WriteU8(kIntegerListMarker);
  stream.WriteI32(Count());
  for (int32_t v : items_) stream.WriteI32(v);
}

void TIntegerList::ReadBody(TMemoryStream& stream) {
  TFillingScope filling(state_, kStateFilling);
  ReadElements(stream, 4, [](TMemoryStream& s) { return s.ReadI32(); });
}

void TIntegerList::LoadFromStream(TMemoryStream& stream) {
  try {
    ReadBody(stream);
  } catch (...) {
    // Unwinding has already ended the filling scope when this handler starts. Clear comes before
    // the rethrow, so the list is empty by the time the failure is passed on.
    Clear();
    state_ = kStateNormal;
    RethrowReadFailure(kIntegerListFailed);
  }
}

// ---------------------------------------------------------------------------
// TDoubleList

void TDoubleList::Assign(const TDoubleList& source) {
  if (&source == this) return;
  Clear();
  Reserve(source.Count());
  for (double v : source.items_) Add(v);
}

int32_t TDoubleList::GetStreamSize() const { return Count() * 8 + 5; }

void TDoubleList::SaveToStream(TMemoryStream& stream, bool grow) const {
  if (grow) stream.Reserve(stream.Size() + static_cast<size_t>(GetStreamSize()));
  stream.WriteU8(kDoubleListMarker);
  stream.WriteI32(Count());
  for (double v : items_) stream.WriteF64(v);
}

void TDoubleList::ReadBody(TMemoryStream& stream) {
  ReadElements(stream, 8, [](TMemoryStream& s) { return s.ReadF64(); });
}

void TDoubleList::LoadFromStream(TMemoryStream& stream) {
  try {
    ReadBody(stream);
  } catch (...) {
    Clear();
    RethrowReadFailure(kDoubleListFailed);
  }
}

// ---------------------------------------------------------------------------
// TIntegerDoubleList

void TIntegerDoubleList::Assign(const TIntegerDoubleList& source) {
  if (&source == this) return;
  Clear();
  Reserve(source.Count());
  for (const TIntDbl& v : source.items_) Add(v);
}

int32_t TIntegerDoubleList::GetStreamSize() const { return Count() * 12 + 5; }

void TIntegerDoubleList::SaveToStream(TMemoryStream& stream, bool grow) const {
  if (grow) stream.Reserve(stream.Size() + static_cast<size_t>(GetStreamSize()));
  stream.WriteU8(kIntegerDoubleListMarker);
  stream.WriteI32(Count());
  for (const TIntDbl& v : items_) {
    // Each pair takes 16 bytes: the key, 4 bytes of alignment, the value.
    stream.WriteI32(v.Key);
    stream.WriteI32(0);
    stream.WriteF64(v.Value);
  }
}

void TIntegerDoubleList::LoadFromStream(TMemoryStream& stream) {
  try {
    // Each call must consume 16 bytes, 4 + 4 + 8, to match SaveToStream; leaving out the middle
    // read would shift every later value.
    ReadElements(stream, 16, [](TMemoryStream& s) {
      TIntDbl pair;
      pair.Key = s.ReadI32();
      s.ReadI32();  // alignment, without meaning
      pair.Value = s.ReadF64();
      return pair;
    });
  } catch (...) {
    Clear();
    RethrowReadFailure(kIntegerDoubleListFailed);
  }
}

// ---------------------------------------------------------------------------
// TNumberTable

template <class Row>
bool TNumberTable<Row>::CheckRow(const Row* row) const {
  if (row && row->Count() == columns_) return true;
  if (ShowRangeMessages) {
    ShowStoreMessage(StoreFormat(storemsg::RowLength, {std::to_string(columns_)}), platform::DialogType::Error,
                     platform::ButtonOK);
  }
  return false;
}

template <class Row>
Row* TNumberTable<Row>::AppendZeroRow() {
  // Goes straight to the end, past the duplicate test and the ordering step of Add.
  return AppendRow(nullptr);
}

template <class Row>
Row* TNumberTable<Row>::AppendRow(const Row* values) {
  try {
    listgrowth::GrowForAppend(rows_);
    // A fresh row is unsorted and accepts duplicates, so its Add keeps each value in its column; a
    // sorted row would shuffle the columns. Until push_back the row belongs to this local pointer,
    // so an exception frees it.
    auto row = std::make_unique<Row>();
    if (columns_ > 0) row->Reserve(columns_);
    for (int32_t c = 0; c < columns_; ++c) row->Add(values ? ValueOf(*values, c) : typename Row::value_type{});
    rows_.push_back(std::move(row));
  } catch (const std::exception& e) {
    ReportGrowthFailure(e);
    return nullptr;
  }
  return rows_.back().get();
}

template <class Row>
Row* TNumberTable<Row>::Add(const Row* row) {
  if (!CheckRow(row)) return nullptr;
  if (!allowDuplicates_ && FindSameRow(*row) >= 0) return nullptr;
  // The list keeps its own copy of the values.
  Row* added = AppendRow(row);
  if (!added) return nullptr;
  const int32_t last = Count() - 1;
  if (sorted_ && last >= 1) {
    // Only column 0 decides the place. With rows {1, 9} and {4, 2}, adding {2, 5} finds 4 > 2 at k
    // = 1 and moves the new row between them. The returned pointer stays valid, since MoveItem
    // shifts the owning pointers and not the rows.
    const auto key = ValueOf(*added, 0);
    for (int32_t k = 0; k < last; ++k) {
      if (ValueOf(*rows_[static_cast<size_t>(k)], 0) > key) {
        MoveItem(rows_, last, k);
        break;
      }
    }
  }
  return added;
}

template <class Row>
Row* TNumberTable<Row>::GetRow(int32_t index) const {
  if (!CheckIndex(index, Count() - 1)) return nullptr;
  return rows_[static_cast<size_t>(index)].get();
}

template <class Row>
bool TNumberTable<Row>::SameRow(const Row& a, const Row& b) const {
  return a.Items() == b.Items();
}

template <class Row>
int32_t TNumberTable<Row>::FindSameRow(const Row& row) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (SameRow(*rows_[i], row)) return static_cast<int32_t>(i);
  }
  return -1;
}

template <class Row>
int32_t TNumberTable<Row>::IndexOf(const Row* row) const {
  if (!CheckRow(row)) return -1;
  return FindSameRow(*row);
}

template <class Row>
bool TNumberTable<Row>::Delete(int32_t index, bool freeIt, std::unique_ptr<Row>* released) {
  if (!CheckIndex(index, Count() - 1)) return false;
  std::unique_ptr<Row> row = std::move(rows_[static_cast<size_t>(index)]);
  rows_.erase(rows_.begin() + index);
  if (!freeIt && released) *released = std::move(row);
  return true;
}

template <class Row>
void TNumberTable<Row>::Move(int32_t from, int32_t to) {
  if (!CheckIndex(from, Count() - 1) || !CheckIndex(to, Count() - 1)) return;
  if (from == to) return;
  MoveItem(rows_, from, to);
}

template <class Row>
bool TNumberTable<Row>::Reserve(int32_t n) {
  if (n < 1) return false;
  try {
    listgrowth::ReserveMore(rows_, static_cast<size_t>(n));
  } catch (const std::exception& e) {
    ReportGrowthFailure(e);
    return false;
  }
  return true;
}

template <class Row>
void TNumberTable<Row>::Clear() {
  listgrowth::ClearReleasing(rows_);
}

template <class Row>
void TNumberTable<Row>::SortByColumn(int32_t column) {
  if (column < 0 || column >= columns_) return;
  // Exchanges the owning pointers, so row addresses held by callers survive the sort; only the
  // indexes change.
  ShellSortItems(rows_, [column](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    return ValueOf(*a, column) > ValueOf(*b, column);
  });
}

template <class Row>
void TNumberTable<Row>::RemoveDuplicates() {
  for (int32_t i = Count() - 1; i > 0; --i) {
    if (FindSameRow(*rows_[static_cast<size_t>(i)]) < i) Delete(i);
  }
}

template <class Row>
void TNumberTable<Row>::Assign(const TNumberTable& source) {
  if (&source == this) return;
  // Has to precede the Add calls, because CheckRow compares each row with columns_. This table's
  // own flags apply, so it may end up with fewer rows than the source or in another order.
  columns_ = source.columns_;
  Clear();
  Reserve(source.Count());
  for (const auto& row : source.rows_) Add(row.get());
}

template <class Row>
void TNumberTable<Row>::CopyFrom(const TNumberTable& source) {
  if (&source == this) return;
  Clear();
  columns_ = source.columns_;
  sorted_ = source.sorted_;
  allowDuplicates_ = source.allowDuplicates_;
  Reserve(source.Count());
  for (const auto& row : source.rows_) {
    // Bypasses CheckRow and Add, so a row of edited length, a duplicate or a row out of order is
    // kept as it stands.
    auto copy = std::make_unique<Row>();
    copy->Assign(*row);
    rows_.push_back(std::move(copy));
  }
}

template <class Row>
int32_t TNumberTable<Row>::GetStreamSize() const {
  // Counted from the rows actually held: a column count read from a damaged
  // stream must not make the estimate overflow.
  int64_t size = 8;
  for (const auto& row : rows_) size += static_cast<int64_t>(row->GetStreamSize());
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

template <class Row>
void TNumberTable<Row>::SaveToStream(TMemoryStream& stream, bool grow) const {
  if (grow) stream.Reserve(stream.Size() + static_cast<size_t>(GetStreamSize()));
  stream.WriteU8(Marker());
  stream.WriteI32(columns_);
  stream.WriteU8(sorted_ ? 1 : 0);
  stream.WriteU8(allowDuplicates_ ? 1 : 0);
  stream.WriteI32(Count());
  for (const auto& row : rows_) row->SaveToStream(stream);
}

template <class Row>
void TNumberTable<Row>::ReadBody(TMemoryStream& stream) {
  // The head is read into locals and checked before Clear, so a bad head leaves the old content to
  // a direct caller of ReadBody; LoadFromStream empties the table in that case.
  const int32_t columns = stream.ReadI32();
  if (columns < 0) throw EStreamReadError(storemsg::StreamReadError);
  const bool sorted = stream.ReadU8() != 0;
  const bool allowDuplicates = stream.ReadU8() != 0;
  const int32_t rowCount = stream.ReadI32();
  // Every row is at least its marker and its count.
  stream.RequireItems(rowCount, 5);
  Clear();
  columns_ = columns;
  sorted_ = sorted;
  allowDuplicates_ = allowDuplicates;
  Reserve(rowCount);
  for (int32_t i = 0; i < rowCount; ++i) {
    stream.ReadU8();  // the row's marker, not tested
    auto row = std::make_unique<Row>();
    // The row's length is not compared with columns_, so code that reads a column must check the
    // bounds of each row, as ValueOf and IndexOfValue do. The stored row order is kept even when
    // the sorted flag is set.
    row->ReadBody(stream);
    rows_.push_back(std::move(row));
  }
}

template <class Row>
void TNumberTable<Row>::LoadFromStream(TMemoryStream& stream) {
  try {
    ReadBody(stream);
  } catch (...) {
    Clear();
    RethrowReadFailure(ReadFailureText());
  }
}

template class TNumberTable<TIntegerList>;
template class TNumberTable<TDoubleList>;

// ---------------------------------------------------------------------------
// TIntegerList2D, TDoubleList2D

TIntegerList* TIntegerList2D::AddRow() { return AppendZeroRow(); }

int32_t TIntegerList2D::IndexOfValue(int32_t value, int32_t column) const {
  if (column < 0 || column >= columns_) return -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const auto& items = rows_[i]->Items();
    // A row may be shorter than columns_ after an edit or a load. It is passed over here, whereas
    // ValueOf would read the gap as 0 and so match a search for 0.
    if (static_cast<size_t>(column) < items.size() && items[static_cast<size_t>(column)] == value) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

const char* TIntegerList2D::ReadFailureText() const { return kIntegerList2DFailed; }

const char* TDoubleList2D::ReadFailureText() const { return kDoubleList2DFailed; }
