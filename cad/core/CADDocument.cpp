/*
 * Builds, empties and tears down a drawing, hands out node ids, measures the current space and
 * draws the content tree. The tables and the tree refer back to the document and to each other's
 * objects, so construction, Reset and destruction each follow a fixed order, and borrowed pointers
 * are dropped or replaced around the clearing of their owners. Measuring and redrawing go through
 * the attached view and do nothing without one.
 */
#include "cad/core/CADDocument.h"

#include "cad/scene/GLMaterialLibrary.h"

namespace cad {

namespace {

// SetBounds takes the maximum corner first, then the minimum.
void SetDefaultBox(TCAD_ViewDimensions& box) { box.SetBounds(200, 200, 200, -200, -200, -200); }

}  // namespace

// The components receive the document while the table pointers are still null, so their
// constructors must not ask it for a table. Table constructors may call back: the dimension-style
// list sets the current style, whose field is already initialised by then.
TCAD_Document::TCAD_Document()
    : choose_(std::make_unique<TCAD_Choose>(this)),
      zoom_(std::make_unique<TCAD_Zoom>(this)),
      edit_(std::make_unique<TCAD_Edit>(this)),
      snap_(std::make_unique<TCAD_Fang>(this)),
      globals_(std::make_unique<TCAD_Globals>(this)) {
  globals_->SetDefaults();
  root_ = std::make_unique<TUniversalCADList>(nullptr, this);
  layers_ = std::make_unique<TCAD_LayerList>(this);
  textStyles_ = std::make_unique<TCAD_StyleList>(this);
  dimStyles_ = std::make_unique<TCAD_DimStyleList>(this);
  lineTypes_ = std::make_unique<TCAD_LTypeList>(this);
  blocks_ = std::make_unique<TCAD_BlockList>(this);
  paperSpaces_ = std::make_unique<TCAD_PaperSpaceList>(this);
  modelSpaces_ = std::make_unique<TCAD_ModelSpaceList>(this);
  layouts_ = std::make_unique<TCAD_LayoutList>(this);
}

TCAD_Document::~TCAD_Document() {
  // The selection and the picks name entities and nodes: forget them first,
  // then free the entities (tree and blocks) while the tables they ask live.
  choose_->List.Clear();
  // Detaches the listeners so that changes to the picks during teardown call nobody.
  snap_->Picked().OnChange = nullptr;
  snap_->Picked().OnAdd = nullptr;
  snap_->Picked().OnDelete = nullptr;
  currentSpace_ = nullptr;
  currentModel_ = currentGroup_ = currentEntityGroup_ = nullptr;
  root_->Clear();
  blocks_->Clear();
  paperSpaces_->Clear();
  currentLayer_ = nullptr;
  currentTextStyle_ = nullptr;
  currentDimStyle_ = nullptr;
  currentLineType_ = nullptr;
  if (view_ != nullptr) view_->RemoveLightSources();
}

void TCAD_Document::Redraw() {
  if (view_ != nullptr) view_->Redraw();
}

// System variables are restored before the tables because a new standard style takes its handle
// from them. Either way one default model space exists afterwards and is current; only the tree
// and table defaults depend on the argument.
void TCAD_Document::Reset(bool recreate) {
  // The selection holds entities of the tree: it is emptied before the tree goes.
  choose_->List.Clear();
  ++resets_;
  currentSpace_ = nullptr;
  snap_->ClearPicks();
  root_->Clear();
  // Numbering can start over only once the old nodes are gone from the tree.
  nextId_ = kIdFirstNode;
  if (view_ != nullptr) {
    view_->SetRubberBand(false);
    view_->ClearSavedViews();
  }
  globals_->Clear();
  if (recreate) globals_->SetDefaults();
  blocks_->Clear();
  layers_->Reset(recreate);
  lineTypes_->Clear(recreate);
  textStyles_->Reset(recreate);
  dimStyles_->Clear(recreate);
  paperSpaces_->Clear();
  modelSpaces_->Clear();
  modelSpaces_->AddDefault();
  currentSpace_ = modelSpaces_->Items(0);
  layouts_->Clear();
  CurrentColor = kColorByLayer;
  dimensionsDirty_ = true;
  SetDefaultBox(viewDimensions_);
  if (recreate) {
    root_->AddDefault(kNodeModel);
    // AddModel made model, group and entity group current.
    if (layers_->Count() > 0) currentLayer_ = layers_->GetLayer(0);
    if (lineTypes_->Count() > 0) currentLineType_ = lineTypes_->Item(0);
  } else {
    currentModel_ = currentGroup_ = currentEntityGroup_ = nullptr;
  }
  Redraw();
}

// Searches downwards and steps over ids in use. If nextId_ is -20, nodes hold -20 and -21 and no
// fixed id is in the way, it returns -22 and leaves -23 as the next start. Moving the start keeps
// two calls apart even before the first node has reported its id.
std::int32_t TCAD_Document::NextFreeId() {
  std::int32_t candidate = nextId_;
  for (;;) {
    for (std::int32_t fixed : {Id(), layers_->TableId(), lineTypes_->TableId(), blocks_->TableId()})
      if (candidate == fixed) --candidate;
    if (nodeIds_.find(candidate) == nodeIds_.end()) break;
    --candidate;
  }
  nextId_ = candidate - 1;
  return candidate;
}

// Ids are counted, so one shared by two nodes stays taken until both have gone; an unknown id is
// ignored.
void TCAD_Document::NodeIdRemoved(std::int32_t id) {
  const auto it = nodeIds_.find(id);
  if (it != nodeIds_.end() && --it->second <= 0) nodeIds_.erase(it);
}

void TCAD_Document::FreeLineTypeGeometry() {
  root_->FreeLineTypeGeometry();
  for (std::int32_t i = 0; i < blocks_->Count(); ++i) blocks_->GetBlock(i)->Entities().FreeLineTypeGeometry();
}

void TCAD_Document::GetViewDimensions(bool inViewSpace, TCAD_ViewDimensions* dimensions) {
  if (view_ == nullptr || currentSpace_ == nullptr) return;
  TPoint3D maxAcc = kEmptyExtentsMax;
  TPoint3D minAcc = kEmptyExtentsMin;
  auto* paper = dynamic_cast<TCAD_PaperSpace*>(currentSpace_);
  if (dynamic_cast<TCAD_ModelSpace*>(currentSpace_) != nullptr) {
    root_->GetExtents(maxAcc, minAcc, true);
  } else if (paper != nullptr) {
    // A paper space without extents leaves the stored box, the dirty flag and the caller's box
    // untouched.
    if (!paper->GetExtents(maxAcc, minAcc)) return;
  } else {
    return;
  }
  // Accumulators still at their empty start values mean nothing was measured, so the default box
  // is used.
  if (minAcc.X != kEmptyExtentsMin.X && maxAcc.Y != kEmptyExtentsMax.Y)
    viewDimensions_.SetBounds(maxAcc.X, maxAcc.Y, maxAcc.Z, minAcc.X, minAcc.Y, minAcc.Z);
  else
    SetDefaultBox(viewDimensions_);
  // The stored box is now fresh, so a call with a null argument serves to update it alone.
  dimensionsDirty_ = false;
  if (dimensions == nullptr) return;
  if (!inViewSpace) {
    dimensions->Assign(viewDimensions_);
    return;
  }
  const TCADMatrix matrix = paper != nullptr ? paper->Matrix : view_->ViewMatrix();
  TPointList corners;
  ViewBoxCorners(viewDimensions_, corners);
  // A turned box no longer lies along the axes, so the result encloses its transformed corners.
  // The default box turned 45 degrees about Z reaches about 283 in X and Y instead of 200.
  TPoint3D lo = kEmptyExtentsMin;
  TPoint3D hi = kEmptyExtentsMax;
  for (const TPoint3D& c : corners) {
    const TPoint3D p = TransformPoint(c, matrix);
    MinPoint3D(lo, p);
    MaxPoint3D(hi, p);
  }
  dimensions->SetBounds(hi.X, hi.Y, hi.Z, lo.X, lo.Y, lo.Z);
}

void TCAD_Document::RenderContent(TRenderContextInfo& rci) {
  TIntegerList& picked = snap_->Picked();
  if (picked.Count() == 0) {
    root_->Render(rci, kRenderNormal, 0);
  } else {
    // Picks are stored as ids, so one whose node no longer exists is skipped. The sum tells the
    // caller whether anything was drawn.
    auto renderPicked = [&]() {
      std::int32_t drawn = 0;
      for (std::int32_t i = 0; i < picked.Count(); ++i)
        if (TUniversalCADObject* node = FindObjectById(picked.GetItem(i)))
          drawn += node->RenderSubtree(rci, kRenderSelected, 0);
      return drawn;
    };
    switch (snap_->HighlightMode()) {
      case kHighlightPickedAndDim: {
        const std::int32_t drawn = renderPicked();
        root_->Render(rci, kRenderDimmed, 0);
        // When the picks drew nothing, the tree is drawn normally as well, so the drawing is not
        // left merely dimmed.
        if (drawn == 0) root_->Render(rci, kRenderNormal, 0);
        break;
      }
      case kHighlightNone:
        root_->Render(rci, kRenderNormal, 0);
        renderPicked();
        root_->Render(rci, kRenderNormal, 0);
        break;
      case kHighlightPickedOnly:
        root_->Render(rci, kRenderNormal, 0);
        root_->Render(rci, kRenderNormal, 0);
        break;
      default:
        root_->Render(rci, kRenderNormal, 0);
        break;
    }
  }
  // Runs without picks too, so the record of what was last drawn also becomes empty.
  snap_->LastDrawnPicks().Assign(picked);
}

}  // namespace cad
