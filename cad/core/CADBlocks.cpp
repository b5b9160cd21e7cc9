/*
 * Keeps block definitions, each a named entity list, and draws their contents. A change to a
 * block's name or entities travels through Changed to the owning list's modified flag. The list
 * owns its blocks; callers get plain pointers that end with Clear or the list itself.
 */
#include "cad/core/CADBlocks.h"

#include <new>

#include "cad/core/CADNames.h"
#include "objectstore/StoreBase.h"

namespace cad {

TCAD_Block::TCAD_Block(TCAD_BlockList* owner)
    : owner_(owner),
      entities_(std::make_unique<TCAD_EntityList>(owner != nullptr ? owner->Document() : nullptr,
                                                   kListBlockDefinition)) {
  // The callback holds this block's address, which stays valid as the list grows because blocks
  // are allocated separately.
  entities_->OnListChanged = [this](TCAD_EntityList*) { Changed(); };
}

void TCAD_Block::SetName(const std::string& name) {
  name_ = name;
  Changed();
}

void TCAD_Block::Changed() {
  if (owner_ != nullptr) owner_->SetModified(true);
}

void TCAD_Block::Render(TRenderContextInfo& rci, std::uint8_t highlight) {
  entities_->BeginRead();
  for (std::int32_t i = 0; i < entities_->Count(); ++i) {
    TCAD_Entity* e = entities_->GetEntity(i);
    // Attribute definitions are left out of the drawn block.
    if (e->Kind() != kEntityAttdef) RenderEntity(*e, rci, highlight);
  }
  entities_->EndRead();
}

TCAD_Block* TCAD_BlockList::GetBlock(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TCAD_Block* TCAD_BlockList::AddBlock() {
  try {
    items_.push_back(std::make_unique<TCAD_Block>(this));
  } catch (const std::bad_alloc&) {
    // Callers must expect null when memory runs out; the list is then unchanged.
    return nullptr;
  }
  SetModified(true);
  return items_.back().get();
}

void TCAD_BlockList::Clear() {
  items_.clear();
  SetModified(true);
}

TCAD_Block* TCAD_BlockList::FindBlock(const std::string& name) const {
  // With duplicate names the earliest block added wins.
  for (const auto& b : items_)
    if (b->Name() == name) return b.get();
  return nullptr;
}

TCAD_Block* TCAD_BlockList::FindBlockIgnoreCase(const std::string& name) const {
  const std::string folded = FoldName(name);
  for (const auto& b : items_)
    if (FoldName(b->Name()) == folded) return b.get();
  return nullptr;
}

void TCAD_BlockList::SetModified(bool on) { SetBit(flags_, 3, on); }

}  // namespace cad
