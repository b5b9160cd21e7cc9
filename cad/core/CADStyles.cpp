/*
 * Keeps a document's text styles as an owned list, looked up by folded name or by index. Add
 * refuses a name already present and gives a new entry the lowest unused Id. A failed search
 * yields -1, which GetStyle turns into null, so the two can be chained. Reset empties the list and
 * repoints the document's current text style in the same call.
 */
#include "cad/core/CADStyles.h"

#include <new>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADNames.h"
#include "objectstore/StoreBase.h"
#include "platform/UiHook.h"

namespace cad {

TCAD_StyleList::TCAD_StyleList(TCAD_DocumentContext* document) : document_(document) {
  Reset(false);
  flags_ = 8;
}

void TCAD_StyleList::Reset(bool recreate) {
  // Clearing destroys the styles, so pointers handed out by GetStyle end here.
  items_.clear();
  if (recreate) {
    const std::int32_t index = Add(kDefaultEntryName);
    if (document_ != nullptr) document_->SetCurrentTextStyle(GetStyle(index));
  } else if (document_ != nullptr) {
    document_->SetCurrentTextStyle(nullptr);
  }
}

std::int32_t TCAD_StyleList::Add(const std::string& name) {
  if (IndexOfName(name) >= 0) return -1;
  try {
    auto style = std::make_unique<TCAD_Style>(name, this);
    // Chosen before the push, so that the new style's own default Id 0 does not count as taken.
    style->Id = NextStyleId();
    items_.push_back(std::move(style));
  } catch (const std::bad_alloc&) {
    platform::ShowUserMessage(kMsgNotEnoughMemory, platform::DialogType::Error, platform::ButtonOK);
    return -1;
  }
  SetBit(flags_, 3, true);
  return Count() - 1;
}

std::int32_t TCAD_StyleList::NextStyleId() const {
  // With Ids 1, 0 in the list the first pass raises the candidate to 1, the second to 2, and the
  // third meets nothing. Passes repeat because an entry already skipped may hold the raised value.
  std::int32_t candidate = 0;
  for (bool met = true; met;) {
    met = false;
    for (const auto& s : items_)
      if (s->Id == candidate) {
        ++candidate;
        met = true;
      }
  }
  return candidate;
}

std::int32_t TCAD_StyleList::IndexOfName(const std::string& name) const {
  const std::string folded = FoldName(name);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->Name) == folded) return i;
  return -1;
}

std::int32_t TCAD_StyleList::IndexOfWideName(const std::string& name) const {
  const std::string folded = FoldName(name);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->WideName) == folded) return i;
  return -1;
}

TCAD_Style* TCAD_StyleList::FindByWideName(const std::string& name) const { return GetStyle(IndexOfWideName(name)); }

TCAD_Style* TCAD_StyleList::GetStyle(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

}  // namespace cad
