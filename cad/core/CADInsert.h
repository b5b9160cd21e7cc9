#pragma once
// TInsert_ (kind 9): a reference to a named block, placed at a position with
// a scale, a rotation (radians) and an object coordinate system, repeated in
// a grid of columns and rows, with its own attribute texts drawn in world
// coordinates after the block. Extents, picking, window tests and snap
// points recurse into the block's entities.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/core/CADPoint.h"

namespace cad {

class TCAD_Block;

// The values of a block reference beside the shared entity values, in the
// order the constructor takes them.
struct TInsertValues {
  TPoint3D Position;
  TPoint3D Scale{1.0, 1.0, 1.0};
  double Rotation = 0.0;  // radians
  double ColumnSpacing = 0.0;
  double RowSpacing = 0.0;
  std::uint8_t AttributesFollow = 0;
  std::uint8_t ColumnCount = 0;
  std::uint8_t RowCount = 0;
  std::string BlockName;
};

class TInsert_ : public TPoint_ {
 public:
  TInsert_(const TEntityBaseValues& values, const TInsertValues& insert, TCAD_EntityList* owner, std::uint8_t kind,
           std::string handle);
  ~TInsert_() override;

  const std::string& BlockName() const { return blockName_; }
  const TPoint3D& Scale() const { return scale_; }
  double ColumnSpacing() const { return columnSpacing_; }
  double RowSpacing() const { return rowSpacing_; }
  std::uint8_t AttributesFollow() const { return attributesFollow_; }
  std::uint8_t ColumnCount() const { return columnCount_; }
  std::uint8_t RowCount() const { return rowCount_; }
  // The attribute texts in world coordinates; none until created or copied.
  TCAD_EntityList* Attributes() const { return attributes_.get(); }
  // The attribute list, made (empty, for the owner's document) when there is none.
  TCAD_EntityList& CreateAttributes();

  // The bound block: the document's first block of exactly that name, found
  // on first need and kept while it stays in the block table; none when no
  // block has the name.
  TCAD_Block* GetBlock();

  // Each stores a different value, notifies and fires OnChange. A new block
  // name unbinds the old block.
  void SetBlockName(const std::string& name);
  void SetScale(const TPoint3D& scale);  // equal within 1e-10 changes nothing
  void SetColumnSpacing(double spacing);
  void SetRowSpacing(double spacing);
  void SetAttributesFollow(std::uint8_t value);
  void SetColumnCount(std::uint8_t count);
  void SetRowCount(std::uint8_t count);
  // Radians; always stores and notifies (no OnChange).
  void SetRotation(double rotation) override;

  // Draws nothing itself: DoRender draws the block cells and the attributes.
  void BuildList(TRenderContextInfo&, std::uint8_t) override {}
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  // Also renews the cached drawing of the block's entities.
  void NotifyChange(TPersistent* sender) override;
  // The attributes' extents and the block's box through every grid corner
  // cell; an empty block or one without extents leaves the extents unknown.
  void CalcExtents() override;
  void BuildMatrix() override;
  // Scale, rotation, position, block matrix, then the axes of N.
  void BuildDQS(const TPoint3D& n) override;
  void AssignEntity(const TPersistent* source) override;
  // The insertion point (bit 64), then the block entities' own snap points
  // at their placed positions.
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) override;
  // Every block entity of the first cell except attribute definitions must be inside.
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // A block entity of the first cell, or a visible attribute, is hit.
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  // A block entity of any cell, or a visible attribute, crosses the box.
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  // Moves the position in world coordinates and every attribute with it.
  void Translate(const TPoint3D& offset) override;
  // Where the block's entities, placed by this insert, meet Other: Other
  // runs its own choice of routine against each of them (another insert
  // reaches into its own block in turn). World coordinates.
  bool GetIntersections(TCAD_Entity& other, TPointList& points) override;

  // Runs Visit for every entity of the block while the block list's
  // transform places them where this insert puts them (inside a placed block,
  // placed by that one too); the transform is reset afterwards, also when an
  // exception passes. A block already placed for an enclosing visit (two
  // references to one block meeting) is visited through a temporary copy, so
  // both keep their own placement; a block that holds a reference to itself
  // is entered once more through it, as it is drawn. Nothing without a block.
  void VisitPlacedBlock(const std::function<void(TCAD_Entity&)>& visit);

 private:
  // The projection the block's entities are tested with: the insert matrix
  // followed by the caller's view matrix.
  TCADMatrix PlacementProjection(const TScreenProjection& projection);
  bool BlockIsBound() const;

  std::string blockName_;
  TPoint3D scale_;
  TCAD_Block* block_ = nullptr;
  double columnSpacing_;
  double rowSpacing_;
  std::uint8_t attributesFollow_;
  std::uint8_t columnCount_;
  std::uint8_t rowCount_;
  std::unique_ptr<TCAD_EntityList> attributes_;
  // Set while the insert reaches into its block: a block that (through other
  // blocks) holds a reference to itself is not entered again.
  bool busy_ = false;
};

}  // namespace cad
