#pragma once
// TCAD_DocumentContext: what the entities, entity lists, content-tree nodes
// and tables of a drawing ask of the document they belong to: its tables,
// the snap and pick component, the glyph sets, the view, the current
// entries new entities take, and the ids of the content tree. TCAD_Document
// implements it; the drawing model reaches its document only through it, so
// it does not depend on the whole document.

#include <cstdint>
#include <string>

#include "cad/core/CADEntity.h"

namespace cad {

class ICADView;
class TCAD_BlockList;
class TCAD_DimStyle;
class TCAD_DimStyleList;
class TCAD_Fang;
class TCAD_Globals;
class TCAD_Layer;
class TCAD_LayerList;
class TCAD_LType;
class TCAD_LTypeList;
class TCAD_PaperSpaceList;
class TCAD_Style;
class TCAD_StyleList;
class TFontManager;
class TUniversalCADList;
class TUniversalCADObject;

class TCAD_DocumentContext {
 public:
  virtual ~TCAD_DocumentContext() = default;

  // ---- the view; none when no view is attached
  virtual ICADView* View() const = 0;
  virtual void Redraw() = 0;

  // ---- tables and components
  virtual TCAD_Globals& Globals() = 0;
  virtual TCAD_LayerList& Layers() = 0;
  virtual TCAD_StyleList& TextStyles() = 0;
  virtual TCAD_DimStyleList& DimStyles() = 0;
  virtual TCAD_LTypeList& LineTypes() = 0;
  virtual TCAD_BlockList& Blocks() = 0;
  virtual TCAD_PaperSpaceList& PaperSpaces() = 0;
  virtual TUniversalCADList& Root() = 0;
  virtual TCAD_Fang& Snap() = 0;
  // The glyph sets of the text entities.
  virtual TFontManager& FontManager() = 0;
  virtual std::int32_t DefaultObjectTypes() const = 0;

  // ---- current entries
  std::int16_t CurrentColor = kColorByLayer;  // colour index of new entities
  // The name new entities take as handle; empty: a fresh handle each.
  std::string CurrentEntityName;
  virtual TCAD_Layer* CurrentLayer() const = 0;
  virtual void SetCurrentLayer(TCAD_Layer* layer) = 0;
  virtual TCAD_LType* GetCurrentLineType() const = 0;
  virtual void SetCurrentLineType(TCAD_LType* lineType) = 0;
  virtual TCAD_DimStyle* CurrentDimStyle() const = 0;
  virtual void SetCurrentDimStyle(TCAD_DimStyle* style) = 0;
  virtual void SetCurrentTextStyle(TCAD_Style* style) = 0;
  virtual void SetCurrentModel(TUniversalCADObject* node) = 0;
  virtual void SetCurrentGroup(TUniversalCADObject* node) = 0;
  virtual void SetCurrentEntityGroup(TUniversalCADObject* node) = 0;

  // ---- the content tree's ids
  // The next negative id that neither the document, its tables nor a node uses.
  virtual std::int32_t NextFreeId() = 0;
  virtual TUniversalCADObject* FindObjectById(std::int32_t id) const = 0;
  // Nodes of the content tree report their ids, so that NextFreeId need not
  // walk the tree for every new node.
  virtual void NodeIdAdded(std::int32_t id) = 0;
  virtual void NodeIdRemoved(std::int32_t id) = 0;
  // The dashed geometry of every entity of the tree and the blocks.
  virtual void FreeLineTypeGeometry() = 0;

 protected:
  TCAD_DocumentContext() = default;
  TCAD_DocumentContext(const TCAD_DocumentContext&) = default;
  TCAD_DocumentContext& operator=(const TCAD_DocumentContext&) = default;
};

}  // namespace cad
