/*
 * Keeps the model-space table filled with one space, passes each space's change event on through
 * the list, and searches the paper spaces in order for the first entity with a given handle.
 */
#include "cad/core/CADModelSpaces.h"

namespace cad {

void TCAD_ModelSpace::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  if (OnChange) OnChange(this);
}

TCAD_ModelSpaceList::TCAD_ModelSpaceList(TCAD_DocumentContext* document) : document_(document) { AddDefault(); }

TCAD_ModelSpace* TCAD_ModelSpaceList::Add(const std::string& name) {
  TCAD_ModelSpace* space = nullptr;
  if (!items_.empty()) {
    space = items_.back().get();
  } else {
    auto created = std::make_unique<TCAD_ModelSpace>();
    created->SetName(name);
    // Connected after SetName, so naming a new space raises no event of its own; Changed(this)
    // below announces it. Later renames reach the list's listener with the space as sender.
    created->OnChange = [this](TCAD_ModelSpace* sender) { Changed(sender); };
    space = created.get();
    items_.push_back(std::move(created));
  }
  Changed(this);
  return space;
}

TCAD_ModelSpace* TCAD_ModelSpaceList::AddDefault() {
  TCAD_ModelSpace* space = Add(kDefaultModelSpaceName);
  space->DisplayName = kDefaultModelSpaceName;
  Changed(this);
  return space;
}

// Pointers obtained earlier from Add or Items dangle after this. A listener is called three times:
// from Add, from AddDefault and here.
void TCAD_ModelSpaceList::Clear() {
  items_.clear();
  AddDefault();
  Changed(this);
}

TCAD_ModelSpace* TCAD_ModelSpaceList::Items(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TCAD_Entity* TCAD_PaperSpaceList::FindEntity(const std::string& handle) const {
  for (const auto& space : items_)
    if (TCAD_Entity* e = space->FindEntity(handle)) return e;
  return nullptr;
}

}  // namespace cad
