/*
 * Keeps a drawing's dimension styles and the document's current-style pointer in step. A style
 * takes its id and handle from its table while it is built, and a real change of its name, handle
 * or variables marks that table modified. Lookups fold case and give an index or -1, which GetItem
 * turns into a null pointer.
 */
#include "cad/core/CADDimStyles.h"

#include <new>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADNames.h"
#include "objectstore/StoreBase.h"

namespace cad {

// Add stores the style only after this constructor returns, so NextFreeId compares just the styles
// already in the table.
TCAD_DimStyle::TCAD_DimStyle(const std::string& name, TCAD_DimStyleList* table)
    : name_(name), id_(table != nullptr ? table->NextFreeId() : -1), owner_(table) {
  if (table != nullptr && table->Document() != nullptr) handle_ = table->Document()->Globals().NextHandle();
}

void TCAD_DimStyle::MarkOwnerModified() {
  if (owner_ != nullptr) owner_->SetModified(true);
}

// The comparison is exact: "Standard" to "STANDARD" counts as a change, though lookups treat both
// as one name.
void TCAD_DimStyle::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  MarkOwnerModified();
}

void TCAD_DimStyle::SetHandle(const std::string& handle) {
  if (handle == handle_) return;
  handle_ = handle;
  MarkOwnerModified();
}

void TCAD_DimStyle::SetDefaults() {
  const TDimVariables d;
  if (vars_ == d) return;
  vars_ = d;
  MarkOwnerModified();
}

// ---- the table --------------------------------------------------------------------------

TCAD_DimStyleList::TCAD_DimStyleList(TCAD_DocumentContext* document)
    : document_(document), objectTypes_(document != nullptr ? document->DefaultObjectTypes() : 0x7FFFFFFF) {
  Clear(false);
  flags_ = 8;
}

// Emptying the table destroys the styles, so both branches must replace the document's current
// pointer. If Add fails, its -1 makes GetItem return null and no style is current.
void TCAD_DimStyleList::Clear(bool withStandard) {
  items_.clear();
  if (withStandard) {
    const std::int32_t index = Add(kDefaultEntryName);
    if (document_ != nullptr) document_->SetCurrentDimStyle(GetItem(index));
  } else if (document_ != nullptr) {
    document_->SetCurrentDimStyle(nullptr);
  }
  SetModified(true);
}

std::int32_t TCAD_DimStyleList::Add(const std::string& name) {
  if (IndexOfName(name) >= 0) return -1;
  try {
    items_.push_back(std::make_unique<TCAD_DimStyle>(name, this));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  SetModified(true);
  return Count() - 1;
}

std::int32_t TCAD_DimStyleList::IndexOfName(const std::string& name) const {
  const std::string folded = FoldName(name);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->Name()) == folded) return i;
  return -1;
}

std::int32_t TCAD_DimStyleList::IndexOfHandle(const std::string& handle) const {
  const std::string folded = FoldName(handle);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->Handle()) == folded) return i;
  return -1;
}

TCAD_DimStyle* TCAD_DimStyleList::FindByHandle(const std::string& handle) const {
  return GetItem(IndexOfHandle(handle));
}

TCAD_DimStyle* TCAD_DimStyleList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// Passes repeat until one finds no match, because ids may stand in any order. With ids 1, 0, 3 the
// first pass reaches 1, the second 2, the third meets nothing and 2 is returned.
std::int32_t TCAD_DimStyleList::NextFreeId() const {
  std::int32_t candidate = 0;
  for (bool met = true; met;) {
    met = false;
    for (const auto& s : items_)
      if (s->Id() == candidate) {
        ++candidate;
        met = true;
      }
  }
  return candidate;
}

void TCAD_DimStyleList::SetModified(bool on) {
  SetBit(flags_, 3, on);
  // Switching the flag off leaves this state bit as it was.
  if (on) SetByteBit(state_, 3, true);
}

}  // namespace cad
