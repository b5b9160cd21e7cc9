#pragma once
// TCAD_Document: the root of one drawing. It owns every table (system
// variables, layers, text styles, dimension styles, line types, blocks, model
// and paper spaces, layouts), the content tree with its current model, group
// and entity group, and the interaction components (picking and snap,
// selection, zoom, edit). It measures the drawing for its view and draws the
// content tree by the highlight mode. The view is reached only through
// ICADView; it is attached by the view layer and must outlive the document.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADChooseList.h"
#include "cad/core/CADDimStyles.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEdit.h"
#include "cad/core/CADFang.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLayout.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADModelSpaces.h"
#include "cad/core/CADStyles.h"
#include "cad/core/CADViewLink.h"
#include "cad/core/CADZoom.h"
#include "cad/core/UniCADObject.h"
#include "cad/scene/GLFontManager.h"

namespace cad {

class TCAD_Document : public TCAD_DocumentContext {
 public:
  // The tables start empty and the content tree without nodes; Reset (true)
  // gives the defaults.
  TCAD_Document();
  ~TCAD_Document() override;
  TCAD_Document(const TCAD_Document&) = delete;
  TCAD_Document& operator=(const TCAD_Document&) = delete;

  std::int32_t Id() const { return kIdDocument; }
  std::int32_t DefaultObjectTypes() const override { return 0x7FFFFFFF; }

  // ---- the view
  ICADView* View() const override { return view_; }
  // Borrowed; none detaches.
  void AttachView(ICADView* view) { view_ = view; }
  void Redraw() override;

  // ---- tables and components
  TCAD_Globals& Globals() override { return *globals_; }
  TCAD_LayerList& Layers() override { return *layers_; }
  TCAD_StyleList& TextStyles() override { return *textStyles_; }
  TCAD_DimStyleList& DimStyles() override { return *dimStyles_; }
  TCAD_LTypeList& LineTypes() override { return *lineTypes_; }
  TCAD_BlockList& Blocks() override { return *blocks_; }
  TCAD_ModelSpaceList& ModelSpaces() { return *modelSpaces_; }
  TCAD_PaperSpaceList& PaperSpaces() override { return *paperSpaces_; }
  TCAD_LayoutList& Layouts() { return *layouts_; }
  TUniversalCADList& Root() override { return *root_; }
  TCAD_Fang& Snap() override { return *snap_; }
  TCAD_Choose& Choose() { return *choose_; }
  TCAD_Zoom& Zoom() { return *zoom_; }
  TCAD_Edit& Edit() { return *edit_; }
  // The glyph sets of the text entities.
  TFontManager& FontManager() override { return *fontManager_; }
  std::vector<TFangStackItem>& SnapStack() { return snapStack_; }
  TCAD_ViewDimensions& ViewDimensions() { return viewDimensions_; }
  bool DimensionsDirty() const { return dimensionsDirty_; }
  TCAD_Space* CurrentSpace() const { return currentSpace_; }
  std::int32_t NextIdCounter() const { return nextId_; }

  // ---- current entries
  // CurrentColor and CurrentEntityName: see TCAD_DocumentContext.
  TUniversalCADObject* CurrentModel() const { return currentModel_; }
  TUniversalCADObject* CurrentGroup() const { return currentGroup_; }
  TUniversalCADObject* CurrentEntityGroup() const { return currentEntityGroup_; }
  void SetCurrentModel(TUniversalCADObject* node) override { currentModel_ = node; }
  void SetCurrentGroup(TUniversalCADObject* node) override { currentGroup_ = node; }
  void SetCurrentEntityGroup(TUniversalCADObject* node) override { currentEntityGroup_ = node; }
  TCAD_Layer* CurrentLayer() const override { return currentLayer_; }
  void SetCurrentLayer(TCAD_Layer* layer) override { currentLayer_ = layer; }
  TCAD_LType* GetCurrentLineType() const override { return currentLineType_; }
  void SetCurrentLineType(TCAD_LType* lineType) override { currentLineType_ = lineType; }
  TCAD_Style* CurrentTextStyle() const { return currentTextStyle_; }
  void SetCurrentTextStyle(TCAD_Style* style) override { currentTextStyle_ = style; }
  TCAD_DimStyle* CurrentDimStyle() const override { return currentDimStyle_; }
  void SetCurrentDimStyle(TCAD_DimStyle* style) override { currentDimStyle_ = style; }

  // Listeners the views install; the interaction layer calls them.
  std::function<void(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y)> OnMouseMove;
  std::function<void(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y)>
      OnMouseDown;
  std::function<void(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y)>
      OnMouseUp;

  // ---- operations
  // Empties the drawing; with Recreate the tables get their defaults and the
  // tree model, group and entity group "Standard", which become current.
  void Reset(bool recreate);
  // How often the document was reset: a drawing that keeps nodes between
  // redraws knows by it whether they are still there.
  std::uint32_t Resets() const { return resets_; }
  // The next negative id that neither the document, its tables nor a node uses.
  std::int32_t NextFreeId() override;
  TUniversalCADObject* FindObjectById(std::int32_t id) const override { return root_->FindById(id, false); }
  // The dashed geometry of every entity of the tree and the blocks.
  void FreeLineTypeGeometry() override;
  // Content-tree nodes of this document report their ids, so that NextFreeId
  // need not walk the tree for every new node.
  void NodeIdAdded(std::int32_t id) override { ++nodeIds_[id]; }
  void NodeIdRemoved(std::int32_t id) override;

  // The drawing's box (visible content of the current space, -200..200 when
  // empty). InViewSpace: Dimensions gets the box turned by the view matrix;
  // else a copy of the box. Nothing without a view or a current space.
  void GetViewDimensions(bool inViewSpace, TCAD_ViewDimensions* dimensions);
  // Draws the content tree by the highlight mode of the picks.
  void RenderContent(TRenderContextInfo& rci);

 private:
  ICADView* view_ = nullptr;
  std::int32_t nextId_ = kIdFirstNode;
  std::uint32_t resets_ = 0;
  TCAD_ViewDimensions viewDimensions_;
  bool dimensionsDirty_ = true;
  TCAD_Space* currentSpace_ = nullptr;
  TUniversalCADObject* currentModel_ = nullptr;
  TUniversalCADObject* currentGroup_ = nullptr;
  TUniversalCADObject* currentEntityGroup_ = nullptr;
  TCAD_Layer* currentLayer_ = nullptr;
  TCAD_Style* currentTextStyle_ = nullptr;
  TCAD_DimStyle* currentDimStyle_ = nullptr;
  TCAD_LType* currentLineType_ = nullptr;
  std::vector<TFangStackItem> snapStack_;
  std::unordered_map<std::int32_t, std::int32_t> nodeIds_;  // id -> number of nodes with it

  // Members are freed in reverse order: the tree and the blocks (which hold
  // the entities) before the tables and components they ask.
  std::unique_ptr<TFontManager> fontManager_ = std::make_unique<TFontManager>();
  std::unique_ptr<TCAD_Choose> choose_;
  std::unique_ptr<TCAD_Zoom> zoom_;
  std::unique_ptr<TCAD_Edit> edit_;
  std::unique_ptr<TCAD_Fang> snap_;
  std::unique_ptr<TCAD_Globals> globals_;
  std::unique_ptr<TCAD_LayerList> layers_;
  std::unique_ptr<TCAD_StyleList> textStyles_;
  std::unique_ptr<TCAD_DimStyleList> dimStyles_;
  std::unique_ptr<TCAD_LTypeList> lineTypes_;
  std::unique_ptr<TCAD_PaperSpaceList> paperSpaces_;
  std::unique_ptr<TCAD_ModelSpaceList> modelSpaces_;
  std::unique_ptr<TCAD_LayoutList> layouts_;
  std::unique_ptr<TUniversalCADList> root_;
  std::unique_ptr<TCAD_BlockList> blocks_;
};

}  // namespace cad
