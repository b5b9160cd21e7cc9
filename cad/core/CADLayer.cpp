/*
 * Holds the layers of a document and finds them by position, by case-folded name or by id. The
 * table owns its layers, and each layer points back to it, so a changed layer value ends in
 * SetModified, which raises the change counter and sets the modified bits. Lookups return -1 or
 * null when nothing fits, and these results can be passed from one lookup to the next.
 */
#include "cad/core/CADLayer.h"

#include <new>

#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADNames.h"
#include "objectstore/StoreBase.h"
#include "platform/UiHook.h"

namespace cad {

TCAD_Layer::TCAD_Layer(const std::string& name, TCAD_LayerList* owner) : name_(name), owner_(owner) {}

// A layer without an owner changes silently; Add relies on this.
void TCAD_Layer::Changed() {
  if (owner_ != nullptr) owner_->SetModified();
}

void TCAD_Layer::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TCAD_Layer::SetId(std::int32_t id) {
  if (id == id_) return;
  id_ = id;
  Changed();
}

void TCAD_Layer::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  Changed();
}

void TCAD_Layer::SetColor(std::uint8_t color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TCAD_Layer::SetLineTypeId(std::int32_t id) {
  if (id == lineTypeId_) return;
  lineTypeId_ = id;
  Changed();
}

// ---- the table ------------------------------------------------------------------------------

TCAD_LayerList::TCAD_LayerList(TCAD_DocumentContext* document) : document_(document) {
  // Reset already reports a change, so the counter of a new table stands at 1, not 0.
  Reset(false);
  flags_ = 8;
}

void TCAD_LayerList::SetModified() {
  ++changes_;
  SetBit(flags_, 3, true);
  SetByteBit(state_, 3, true);
}

void TCAD_LayerList::Reset(bool recreate) {
  items_.clear();
  if (recreate) {
    // The table is empty here, so layer "0" gets id 0 and index 0.
    const std::int32_t index = Add("0");
    if (document_ != nullptr) document_->SetCurrentLayer(GetLayer(index));
  }
  SetModified();
}

std::int32_t TCAD_LayerList::Add(const std::string& name) {
  if (name.empty()) {
    platform::ShowUserMessage(kMsgInvalidLayerName, platform::DialogType::Warning, platform::ButtonOK);
    return -1;
  }
  if (IndexOfName(name) >= 0) return -1;
  try {
    const std::int32_t id = NextLayerId();
    // Built without an owner, so that setting the id reports nothing before the layer is in the
    // table. SetModified below then counts the whole addition once.
    auto layer = std::make_unique<TCAD_Layer>(name, nullptr);
    layer->SetId(id);
    layer->SetOwner(this);
    items_.push_back(std::move(layer));
  } catch (const std::bad_alloc&) {
    platform::ShowUserMessage(kMsgNotEnoughMemory, platform::DialogType::Error, platform::ButtonOK);
    return -1;
  }
  SetModified();
  return Count() - 1;
}

std::int32_t TCAD_LayerList::NextLayerId() const {
  std::int32_t candidate = 0;
  // Finds the lowest free id, repeating the pass until none matches, since ids need not be in
  // order. With ids 1, 0 the first pass ends at 1, the second at 2, the third finds no match and 2
  // is returned.
  for (bool met = true; met;) {
    met = false;
    for (const auto& l : items_)
      if (l->Id() == candidate) {
        ++candidate;
        met = true;
      }
  }
  return candidate;
}

std::int32_t TCAD_LayerList::IndexOfName(const std::string& name) const {
  const std::string folded = FoldName(name);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (FoldName(items_[static_cast<std::size_t>(i)]->Name()) == folded) return i;
  return -1;
}

std::int32_t TCAD_LayerList::IndexOfId(std::int32_t id) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->Id() == id) return i;
  return -1;
}

bool TCAD_LayerList::IsLayerOn(std::int32_t id) const {
  // An unknown id gives index -1, which GetLayer turns into null.
  const TCAD_Layer* layer = GetLayer(IndexOfId(id));
  return layer != nullptr && layer->On();
}

TCAD_Layer* TCAD_LayerList::GetLayer(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

}  // namespace cad
