/*
 * Holds a document's table of line types and the dash patterns inside them. The table owns its
 * entries and gives each added one an id, plus a handle if it lacks one; lookups by name or id go
 * through an index and yield null when nothing matches. Setters on an entry report to the owning
 * table, which records that it was modified. Patterns are copied deeply, so two line types do not
 * share dashes or text elements.
 */
#include "cad/core/CADLtype.h"

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADNames.h"
#include "objectstore/NumberLists.h"
#include "objectstore/StoreBase.h"
#include "platform/UiHook.h"

namespace cad {

namespace {

struct BuiltInLineType {
  const char* Name;
  const char* Description;
  double PatternLength;
  std::vector<double> Dashes;
};

// The dotted line begins with its gap; the dash-dot lines with a dash.
const std::vector<BuiltInLineType>& BuiltInLineTypes() {
  // The pattern length is the sum of the dash lengths without their signs: 5, -5, 0, -5 gives 15.
  // Solid has no dashes and therefore an element count of 0, by which drawing code recognises a
  // continuous line.
  static const std::vector<BuiltInLineType> types = {
      {"Solid", "Solid __________", 0, {}},
      {"Strichlierte Linie", "Strichliert - - - - - ", 10, {5, -5}},
      {"Punktierte Linie", "Punktiert . . . . . . .", 5, {-5, 0}},
      {"Strichpunktlinie", "Strichpunkt - . - . - . - ", 15, {5, -5, 0, -5}},
      {"Strichpunktpunktlinie", "Strichpunktpunkt - . . - . .", 20, {5, -5, 0, -5, 0, -5}},
  };
  return types;
}

}  // namespace

// ---- complex elements ----------------------------------------------------------------------

void TComplexLineType::Clear() {
  Flags = 0;
  Scale = OffsetY = OffsetX = Rotation = 0;
  StyleName.clear();
  Text.clear();
}

void TComplexLineType::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TComplexLineType*>(source);
  if (other == nullptr) {
    // The base class deals with a source of another class; no field has been touched by then.
    TPersistent::Assign(source);
    return;
  }
  Flags = other->Flags;
  Scale = other->Scale;
  OffsetY = other->OffsetY;
  OffsetX = other->OffsetX;
  Rotation = other->Rotation;
  StyleName = other->StyleName;
  Text = other->Text;
}

std::int32_t TComplexLineTypeList::Add(std::unique_ptr<TComplexLineType> element) {
  items_.push_back(std::move(element));
  return Count() - 1;
}

TComplexLineType* TComplexLineTypeList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TComplexLineTypeList::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TComplexLineTypeList*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Without this test, Clear would destroy the very elements that are about to be copied.
  if (other == this) return;
  Clear();
  for (const auto& e : other->items_) {
    // Each element is cloned, because the lists own their elements through unique pointers and
    // cannot share them.
    auto copy = std::make_unique<TComplexLineType>();
    copy->Assign(e.get());
    Add(std::move(copy));
  }
}

// ---- pattern --------------------------------------------------------------------------------

TLinestyle::TLinestyle() : dashes_(std::make_unique<TDoubleList>()) {}

TLinestyle::~TLinestyle() = default;

void TLinestyle::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TLinestyle*>(source);
  if (other == nullptr || other == this) return;
  complex_.Assign(&other->complex_);
  elementCount_ = other->elementCount_;
  patternLength_ = other->patternLength_;
  // The list object stays and takes over the contents, so references handed out by DashLengths
  // remain valid.
  dashes_->Assign(*other->dashes_);
}

// ---- line type ------------------------------------------------------------------------------

TCAD_LType::TCAD_LType(const std::string& name, TCAD_LTypeList* owner) : owner_(owner), name_(name) {}

void TCAD_LType::Changed() {
  // A line type built without an owner can be changed freely and reports to nobody.
  if (owner_ != nullptr) owner_->SetModified(true);
}

void TCAD_LType::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TCAD_LType::SetId(std::int32_t id) {
  if (id == id_) return;
  id_ = id;
  Changed();
}

void TCAD_LType::SetDescription(const std::string& text) {
  if (text == description_) return;
  description_ = text;
  Changed();
}

void TCAD_LType::SetHandle(const std::string& handle) {
  if (handle == handle_) return;
  handle_ = handle;
  Changed();
}

// ---- the table ------------------------------------------------------------------------------

TCAD_LTypeList::TCAD_LTypeList(TCAD_DocumentContext* document) : document_(document) {
  Clear(false);
  flags_ = 8;
}

TCAD_LTypeList::~TCAD_LTypeList() { items_.clear(); }

void TCAD_LTypeList::Clear(bool withDefaults) {
  // Every pointer to an entry handed out earlier dangles from here on, including one that the
  // document may hold as its current line type.
  items_.clear();
  TCAD_LType* current = nullptr;
  if (withDefaults) {
    AddDefaults();
    // The first built-in is Solid, so a table reset with defaults starts with a continuous line.
    current = Item(0);
  }
  // Replaces the document's pointer even when the table stays empty; null then stands for no
  // current line type.
  if (document_ != nullptr) document_->SetCurrentLineType(current);
}

TCAD_LType* TCAD_LTypeList::Add(std::unique_ptr<TCAD_LType> lineType) {
  if (lineType->Handle().empty() && document_ != nullptr) lineType->SetHandle(document_->Globals().NextHandle());
  // The id is chosen before the entry joins the list, so its own previous id does not count as
  // taken. Whatever id the caller had set is overwritten.
  lineType->SetId(NextFreeId());
  items_.push_back(std::move(lineType));
  SetModified(true);
  return items_.back().get();
}

TCAD_LType* TCAD_LTypeList::Provide(const std::string& name) {
  // An existing entry comes back unchanged, without a new id or handle.
  if (TCAD_LType* found = FindByName(name)) return found;
  return Add(std::make_unique<TCAD_LType>(name, this));
}

std::int32_t TCAD_LTypeList::IndexOfName(const std::string& name) const {
  // Both sides are folded, so names that differ just in case count as the same. With duplicates
  // the lowest index wins.
  const std::string folded = FoldName(name);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->Name()) == folded) return i;
  return -1;
}

// A failed search gives -1, which Item answers with null and without the message that GetItem
// would show.
TCAD_LType* TCAD_LTypeList::FindByName(const std::string& name) const { return Item(IndexOfName(name)); }

std::int32_t TCAD_LTypeList::IndexOfId(std::int32_t id) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->Id() == id) return i;
  return -1;
}

TCAD_LType* TCAD_LTypeList::FindById(std::int32_t id) const { return Item(IndexOfId(id)); }

std::int32_t TCAD_LTypeList::NextFreeId() const {
  std::int32_t candidate = 0;
  // Ids may stand in any order, so passes repeat until one finds no match. With ids 1 and 0 the
  // first pass moves the candidate from 0 to 1, the second to 2, and the third meets nothing and
  // ends with 2.
  for (bool met = true; met;) {
    met = false;
    for (const auto& t : items_)
      if (t->Id() == candidate) {
        ++candidate;
        met = true;
      }
  }
  return candidate;
}

bool TCAD_LTypeList::CheckIndex(std::int32_t index) const {
  if (index >= 0 && index < Count()) return true;
  platform::ShowUserMessage("Ungültiger Index in Modul > LTypeList <\r\nIndex: " + std::to_string(index),
                            platform::DialogType::Error, platform::ButtonOK);
  return false;
}

TCAD_LType* TCAD_LTypeList::GetItem(std::int32_t index) const { return CheckIndex(index) ? Item(index) : nullptr; }

TCAD_LType* TCAD_LTypeList::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TCAD_LTypeList::AddDefaults() {
  for (const BuiltInLineType& row : BuiltInLineTypes()) {
    // Expects a table without these names, as Clear leaves it, because Provide hands back an
    // existing entry and the dashes are appended to whatever it holds.
    TCAD_LType* type = Provide(row.Name);
    type->SetDescription(row.Description);
    type->Pattern().SetPatternLength(row.PatternLength);
    type->Pattern().SetElementCount(static_cast<std::uint8_t>(row.Dashes.size()));
    // Each built-in uses up two handle values and keeps the second.
    if (document_ != nullptr) type->SetHandle(document_->Globals().NextHandle());
    for (double dash : row.Dashes) type->Pattern().DashLengths().Add(dash);
    // Each dash gets an empty text element at the same index, so the two lists run in parallel.
    for (std::size_t i = 0; i < row.Dashes.size(); ++i)
      type->Pattern().ComplexElements().Add(std::make_unique<TComplexLineType>());
  }
  SetModified(true);
}

void TCAD_LTypeList::SetModified(bool on) {
  SetBit(flags_, 3, on);
  // Switching off clears the mark in flags_ alone; state_ keeps its bit once the table has been
  // modified.
  if (on) SetByteBit(state_, 3, true);
}

}  // namespace cad
