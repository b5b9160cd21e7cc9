#pragma once
// Blocks: named, reusable groups of entities that block references place and
// leaders take their arrow heads from, and the document's table of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntityList.h"

namespace cad {

class TCAD_BlockList;

class TCAD_Block {
 public:
  explicit TCAD_Block(TCAD_BlockList* owner);

  TCAD_BlockList* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // A block-definition list; every change of it marks the table modified.
  TCAD_EntityList& Entities() { return *entities_; }
  const TCAD_EntityList& Entities() const { return *entities_; }
  const TCADMatrix& GetMatrix() const { return matrix_; }
  void SetMatrix(const TCADMatrix& m) { matrix_ = m; }

  void SetName(const std::string& name);
  void Changed();
  // Every entity but attribute definitions, without layer or visibility test.
  void Render(TRenderContextInfo& rci, std::uint8_t highlight);

 private:
  TCAD_BlockList* owner_;
  std::string name_;
  std::unique_ptr<TCAD_EntityList> entities_;
  TCADMatrix matrix_;
};

class TCAD_BlockList {
 public:
  explicit TCAD_BlockList(TCAD_DocumentContext* document) : document_(document) {}

  TCAD_DocumentContext* Document() const { return document_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t TableId() const { return -4; }
  std::int32_t Flags() const { return flags_; }

  TCAD_Block* GetBlock(std::int32_t index) const;
  // None when making the block fails.
  TCAD_Block* AddBlock();
  void Clear();
  // Exact comparison; the first match.
  TCAD_Block* FindBlock(const std::string& name) const;
  TCAD_Block* FindBlockIgnoreCase(const std::string& name) const;
  void SetModified(bool on);

 private:
  std::vector<std::unique_ptr<TCAD_Block>> items_;
  TCAD_DocumentContext* document_;
  std::int32_t flags_ = 8;
};

}  // namespace cad
