/*
 * Ties a list of picked ids to the drawing: adding or deleting an id notifies that node's
 * entities, and a change of the list redraws the document.
 */
#include "cad/core/CADFang.h"

#include "cad/core/CADDocumentContext.h"
#include "cad/core/UniCADObject.h"

namespace cad {

TCAD_Fang::TCAD_Fang(TCAD_DocumentContext* document) : document_(document) {
  picked_.OnChange = [this](TIntegerList&) {
    if (document_ != nullptr) document_->Redraw();
  };
  picked_.OnAdd = [this](TIntegerList& list, std::int32_t index) { NotifyNode(list.GetItem(index)); };
  picked_.OnDelete = [this](TIntegerList& list, std::int32_t index, bool& allow) {
    allow = true;
    NotifyNode(list.GetItem(index));
  };
}

TCAD_Fang::~TCAD_Fang() {
  // The handlers hold this object, so they are detached before the list member is destroyed after
  // this body.
  picked_.OnChange = nullptr;
  picked_.OnAdd = nullptr;
  picked_.OnDelete = nullptr;
}

void TCAD_Fang::NotifyNode(std::int32_t id) const {
  if (document_ == nullptr) return;
  if (TUniversalCADObject* node = document_->FindObjectById(id)) node->NotifyEntitiesChanged();
}

void TCAD_Fang::SetPickMode(std::uint8_t mode) {
  if (mode == pickMode_) return;
  pickMode_ = mode;
  if (mode == 2) ClearPicks();
}

}  // namespace cad
