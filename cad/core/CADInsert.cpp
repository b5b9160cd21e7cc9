/*
 * Places a named block in the drawing, once or as a grid of columns and rows, together with
 * attribute entities the insert owns itself. The block is found by name in the document's block
 * table, remembered as a pointer and checked against the table again on later use; its entities
 * stay shared with other inserts of the same block. BuildDQS makes the object matrix that drawing,
 * extents, picking and snapping put in front of the view or world transform. Block entities are
 * therefore handled in block coordinates, while attributes are handled in the drawing's own. A
 * busy flag per insert ends walks that come back to the same insert, and the intersection search
 * keeps a per-thread stack of visits for the same purpose.
 */
#include "cad/core/CADInsert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "cad/core/CADAttrib.h"
#include "cad/core/CADBlocks.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLine.h"

namespace cad {

namespace {

// Scales and extrusions that differ by no more than this count as equal, so SetScale drops such a
// change without notifying.
constexpr double kSameTolerance = 1e-10;
constexpr std::int32_t kSnapInsertion = 64;
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

// Restores the block list's identity transform when a snap query ends, also
// when it ends by an exception.
class BlockTransformScope {
 public:
  BlockTransformScope(TCAD_EntityList& list, const TCADMatrix& m) : list_(list) { list_.SetTransform(m); }
  // Resets to identity, not to the transform found on entry, so two scopes on the same list must
  // not be nested: the inner one would strip the outer one's placement. VisitPlacedBlock works on
  // a copy for that reason.
  ~BlockTransformScope() { list_.SetTransform(IdentityMatrix); }
  BlockTransformScope(const BlockTransformScope&) = delete;
  BlockTransformScope& operator=(const BlockTransformScope&) = delete;

 private:
  TCAD_EntityList& list_;
};

// Entities that are not attributes count as visible here. The picking methods use this to pass
// over hidden attributes.
bool AttributeIsInvisible(const TCAD_Entity& e) {
  const auto* a = dynamic_cast<const TAttrib_*>(&e);
  return a != nullptr && (a->AttribFlags() & kAttribInvisible) != 0;
}

void MultMatrix(GlApi& gl, const TCADMatrix& m) {
  double d[16];
  MatrixToGLDouble(m, d);
  gl.MultMatrixd(d);
}

// Marks an insert busy for one walk into its block; false when it already is.
class BusyScope {
 public:
  // entered_ takes the flag's old state in the initializer list, before the body sets the flag.
  explicit BusyScope(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  ~BusyScope() {
    // Only the scope that set the flag clears it. A refused inner scope would otherwise release
    // the insert while the outer walk is still running.
    if (entered_) busy_ = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool& busy_;
  bool entered_;
};

// Offset of one grid cell in block units. Column 2, row 1 with spacings 10 and 4 gives (20, 4, 0).
// Callers apply it before the object matrix, so a scale of 2 also doubles the distance between
// cells.
TCADMatrix CellOffset(std::int32_t column, std::int32_t row, double columnSpacing, double rowSpacing) {
  return TranslationMatrix({column * columnSpacing, row * rowSpacing, 0.0});
}

}  // namespace

// The block is not looked up here; the first GetBlock call binds it by name.
TInsert_::TInsert_(const TEntityBaseValues& values, const TInsertValues& insert, TCAD_EntityList* owner,
                   std::uint8_t kind, std::string handle)
    : TPoint_(values, insert.Rotation, insert.Position, owner, kind, std::move(handle)),
      blockName_(insert.BlockName),
      scale_(insert.Scale),
      columnSpacing_(insert.ColumnSpacing),
      rowSpacing_(insert.RowSpacing),
      attributesFollow_(insert.AttributesFollow),
      columnCount_(insert.ColumnCount),
      rowCount_(insert.RowCount) {}

TInsert_::~TInsert_() { attributes_.reset(); }

// Creates the list on first use and returns the same one afterwards. AssignEntity replaces or
// drops the list, so the reference must not be kept across it.
TCAD_EntityList& TInsert_::CreateAttributes() {
  if (!attributes_) attributes_ = std::make_unique<TCAD_EntityList>(Document(), kListBlockDefinition);
  return *attributes_;
}

// ---- the bound block ----------------------------------------------------------------------------

bool TInsert_::BlockIsBound() const {
  // A block taken out of the table since it was bound must not be reached again.
  TCAD_DocumentContext* doc = Document();
  // The remembered pointer is only compared with the table's entries and not followed, so the test
  // works even when the block has been destroyed.
  if (block_ == nullptr || doc == nullptr) return false;
  TCAD_BlockList& blocks = doc->Blocks();
  for (std::int32_t i = 0; i < blocks.Count(); ++i)
    if (blocks.GetBlock(i) == block_) return true;
  return false;
}

// Returns the bound block, or looks it up by name when there is none or it has left the table. The
// result is null when there is no document or no block of that name, and callers test for that.
TCAD_Block* TInsert_::GetBlock() {
  if (BlockIsBound()) return block_;
  block_ = nullptr;
  TCAD_DocumentContext* doc = Document();
  if (doc == nullptr) return nullptr;
  if (Owner() != nullptr) Owner()->BeginRead();
  block_ = doc->Blocks().FindBlock(blockName_);
  if (Owner() != nullptr) Owner()->EndRead();
  // The matrix contains the block's own matrix and the extents contain its entities, so both are
  // out of date after a new lookup. Callers that need the matrix call GetBlock first for this
  // reason.
  state_ |= kStateExtentsDirty | kStateMatrixDirty;
  return block_;
}

// ---- setters --------------------------------------------------------------------------------------

void TInsert_::SetBlockName(const std::string& name) {
  if (name == blockName_) return;
  BeginWrite();
  blockName_ = name;
  // The old block would keep drawing under the new name otherwise.
  block_ = nullptr;
  EndWrite();
  // Reaches GetBlock through NotifyChange, which binds the block of the new name at once.
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetScale(const TPoint3D& scale) {
  if (SamePoint3D(scale, scale_, kSameTolerance)) return;
  BeginWrite();
  scale_ = scale;
  EndWrite();
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetColumnSpacing(double spacing) {
  if (spacing == columnSpacing_) return;
  columnSpacing_ = spacing;
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetRowSpacing(double spacing) {
  if (spacing == rowSpacing_) return;
  rowSpacing_ = spacing;
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetAttributesFollow(std::uint8_t value) {
  if (value == attributesFollow_) return;
  attributesFollow_ = value;
  NotifyChange(this);
  DoChange();
}

// The count runs from 0 to 255. With 0 the cell loops in DoRender and CrossesWindow make no pass,
// so no block cell is drawn or picked by window.
void TInsert_::SetColumnCount(std::uint8_t count) {
  if (count == columnCount_) return;
  columnCount_ = count;
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetRowCount(std::uint8_t count) {
  if (count == rowCount_) return;
  rowCount_ = count;
  NotifyChange(this);
  DoChange();
}

void TInsert_::SetRotation(double rotation) {
  StoreRotation(rotation);
  NotifyChange(nullptr);
}

// ---- matrix ------------------------------------------------------------------------------------------

void TInsert_::BuildMatrix() { BuildDQS(Extrusion()); }

void TInsert_::BuildDQS(const TPoint3D& n) {
  TPoint3D ax;
  // Arbitrary axis rule for the X axis that belongs to a normal: near the world Z axis the cross
  // product with Z would vanish, so Y is used instead. For n = (0, 0, 1) this gives ax = (1, 0, 0)
  // and ay = (0, 1, 0), so a plain insert keeps the world axes.
  if (std::fabs(n.X) >= kArbitraryAxisLimit || std::fabs(n.Y) >= kArbitraryAxisLimit)
    ax = NormalizeVector(CrossProduct(ZAxis3D, n));
  else
    ax = NormalizeVector(CrossProduct(YAxis3D, n));
  const TPoint3D ay = NormalizeVector(CrossProduct(n, ax));
  const double c = std::cos(Rotation());
  const double s = std::sin(Rotation());
  // A counter-clockwise turn for row vectors.
  TCADMatrix turn;
  turn.M[0][0] = c;
  turn.M[0][1] = s;
  turn.M[1][0] = -s;
  turn.M[1][1] = c;
  // With row vectors the left factor acts first: scale, turn, move to the position, block matrix,
  // then the extrusion axes. With scale 2, a quarter turn and position (10, 0, 0), the point (1,
  // 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (10, 2, 0). Another order would scale or turn the
  // position too.
  TCADMatrix m = ScaleMatrix(scale_);
  TCADMatrix t;
  MatrixMultiply(m, turn, t);
  MatrixMultiply(t, TranslationMatrix(Position()), m);
  // Tests the binding without starting a lookup. If the block is bound later, GetBlock marks the
  // matrix dirty so that this factor gets in.
  if (BlockIsBound()) {
    MatrixMultiply(m, block_->GetMatrix(), t);
    m = t;
  }
  MatrixMultiply(m, AxesMatrix(ax, ay, n), t);
  SetObjectMatrix(t);
}

// ---- drawing --------------------------------------------------------------------------------------------

void TInsert_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) {
  const BusyScope scope(busy_);
  // Leaves before anything is pushed, which keeps the GL matrix stack balanced when a block leads
  // back to this insert.
  if (!scope.Entered()) return;
  TCAD_Entity::DoRender(rci, renderSelf, renderChildren, option);
  GlApi& gl = *rci.GL;
  TCAD_Block* block = GetBlock();
  const std::uint8_t ownerMode = Owner() != nullptr ? Owner()->DisplayMode() : std::uint8_t{kDisplayNormal};
  gl.PushMatrix();
  MultMatrix(gl, *GetMatrix());
  if (block != nullptr) {
    TCAD_EntityList& entities = block->Entities();
    std::int32_t color = Color();
    // A colour taken from the layer is resolved here, because the block's entities receive a plain
    // colour number. Without a document or a matching layer the fallback colour stays.
    if (Color() == kColorByLayer) {
      color = kColorForNoBlock;
      if (TCAD_DocumentContext* doc = Document()) {
        TCAD_LayerList& layers = doc->Layers();
        if (TCAD_Layer* layer = layers.GetLayer(layers.IndexOfId(LayerId()))) color = layer->Color();
      }
    }
    // The list is shared by the inserts of this block, so colour and display mode are set again
    // before each drawing; the values left there may belong to another insert.
    entities.BeginWrite();
    entities.SetBlockColor(color);
    entities.SetDisplayMode(ownerMode);
    entities.EndWrite();
  }
  // A nonzero option from the caller wins over the insert's own highlight state, so an outer
  // choice carries down into the block.
  const std::uint8_t highlight = option != 0 ? option : static_cast<std::uint8_t>(IsHighlighted() ? 1 : 0);
  if (block != nullptr && !blockName_.empty()) {
    for (std::int32_t c = 0; c < columnCount_; ++c)
      for (std::int32_t r = 0; r < rowCount_; ++r) {
        // GL applies the matrix multiplied last to the vertices first, so the cell offset acts in
        // block units before the object matrix. Push and pop per cell keep the offsets from adding
        // up.
        gl.PushMatrix();
        MultMatrix(gl, CellOffset(c, r, columnSpacing_, rowSpacing_));
        block->Render(rci, highlight);
        gl.PopMatrix();
      }
  }
  gl.PopMatrix();
  // Drawn after the object matrix is popped: attributes hold drawing coordinates and would
  // otherwise be placed twice.
  if (attributes_) {
    attributes_->SetBlockColor(Color());
    attributes_->SetDisplayMode(ownerMode);
    for (std::int32_t i = 0; i < attributes_->Count(); ++i) {
      TCAD_Entity* e = attributes_->GetEntity(i);
      if (!e->IsLayerOn()) continue;
      if (auto* a = dynamic_cast<TAttrib_*>(e)) a->SetInsertRotation(Rotation());
      RenderEntity(*e, rci, option);
    }
  }
}

void TInsert_::NotifyChange(TPersistent* sender) {
  TPoint_::NotifyChange(sender);
  // Binds the block if needed and tells its entities that their structure changed. They are
  // shared, so the notice also touches what other inserts of the block show.
  if (TCAD_Block* block = GetBlock()) {
    TCAD_EntityList& entities = block->Entities();
    for (std::int32_t i = 0; i < entities.Count(); ++i) entities.GetEntity(i)->StructureChanged();
  }
}

// ---- extents --------------------------------------------------------------------------------------------

void TInsert_::CalcExtents() {
  const BusyScope scope(busy_);
  if (!scope.Entered()) return;
  TCAD_Block* block = GetBlock();
  // Read after GetBlock, since binding a block marks the matrix dirty.
  const TCADMatrix* built = GetMatrix();
  const TCADMatrix m = built != nullptr ? *built : IdentityMatrix;
  // Attributes are merged first, so an insert whose block is not found can still get extents from
  // them.
  if (attributes_) {
    TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
    if (attributes_->GetExtents(max, min)) {
      MaxPoint3D(extentsMax_, max);
      MinPoint3D(extentsMin_, min);
      state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
    }
  }
  if (block == nullptr) return;
  TCAD_EntityList& entities = block->Entities();
  TPoint3D max = kEmptyExtentsMax, min = kEmptyExtentsMin;
  if (entities.Count() == 0 || !entities.GetExtents(max, min)) {
    // An empty block leaves the extents marked dirty, even if the attributes cleared the mark
    // above, so they are worked out again once the block has content.
    state_ |= kStateExtentsDirty;
    return;
  }
  // Transforms the corners of the block's box and widens the extents by each one. Transforming
  // just the minimum and maximum would not bound a turned box.
  auto merge = [&](const TCADMatrix& placed) {
    TPointList corners;
    TransformedBoxCorners(max, min, placed, corners);
    for (const TPoint3D& c : corners) {
      MaxPoint3D(extentsMax_, c);
      MinPoint3D(extentsMin_, c);
    }
  };
  merge(m);
  if (columnCount_ > 1 || rowCount_ > 1) {
    // The far grid cell, offset in block units so that it turns and scales
    // with the block as it is drawn.
    TCADMatrix far;
    // For 3 columns and 2 rows this is cell (2, 1), two column spacings and one row spacing away
    // from the first.
    MatrixMultiply(CellOffset(columnCount_ - 1, rowCount_ - 1, columnSpacing_, rowSpacing_), m, far);
    merge(far);
  }
  state_ = static_cast<std::uint8_t>(state_ & ~kStateExtentsDirty);
}

// ---- picking and snapping ----------------------------------------------------------------------------------

TCADMatrix TInsert_::PlacementProjection(const TScreenProjection& projection) {
  const TCADMatrix* m = CombineMatrices(GetMatrix(), projection.ViewMatrix);
  return m != nullptr ? *m : IdentityMatrix;
}

bool TInsert_::HitTest(const TScreenProjection& projection, const TScreenPoint& point) {
  const BusyScope scope(busy_);
  if (!scope.Entered()) return false;
  if (!blockName_.empty()) {
    if (TCAD_Block* block = GetBlock()) {
      const TCADMatrix placed = PlacementProjection(projection);
      TScreenProjection inner = projection;
      inner.ViewMatrix = &placed;
      TCAD_EntityList& entities = block->Entities();
      for (std::int32_t i = 0; i < entities.Count(); ++i)
        if (entities.GetEntity(i)->HitTest(inner, point)) return true;
    }
  }
  // Attributes take the caller's projection unchanged, as they do not lie in block coordinates.
  if (attributes_) {
    for (std::int32_t i = 0; i < attributes_->Count(); ++i) {
      TCAD_Entity* e = attributes_->GetEntity(i);
      if (!AttributeIsInvisible(*e) && e->HitTest(projection, point)) return true;
    }
  }
  return false;
}

bool TInsert_::CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const BusyScope scope(busy_);
  if (!scope.Entered()) return false;
  if (TCAD_Block* block = GetBlock()) {
    const TCADMatrix placed = PlacementProjection(projection);
    TCAD_EntityList& entities = block->Entities();
    for (std::int32_t c = 0; c < columnCount_; ++c)
      for (std::int32_t r = 0; r < rowCount_; ++r) {
        // The cell offset is in block units, as the cell is drawn.
        TCADMatrix cell;
        MatrixMultiply(CellOffset(c, r, columnSpacing_, rowSpacing_), placed, cell);
        TScreenProjection inner = projection;
        inner.ViewMatrix = &cell;
        for (std::int32_t i = 0; i < entities.Count(); ++i)
          if (entities.GetEntity(i)->CrossesWindow(inner, c1, c2)) return true;
      }
  }
  if (attributes_) {
    for (std::int32_t i = 0; i < attributes_->Count(); ++i) {
      TCAD_Entity* e = attributes_->GetEntity(i);
      if (!AttributeIsInvisible(*e) && e->CrossesWindow(projection, c1, c2)) return true;
    }
  }
  return false;
}

// True only if no tested entity of the block falls outside the window. An insert that is busy, has
// no name or finds no block answers true, so that it does not veto the test of an insert around
// it; HitTest and CrossesWindow answer false in the same case because one hit decides there.
bool TInsert_::InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) {
  const BusyScope scope(busy_);
  if (!scope.Entered()) return true;
  if (blockName_.empty()) return true;
  TCAD_Block* block = GetBlock();
  if (block == nullptr) return true;
  const TCADMatrix placed = PlacementProjection(projection);
  TScreenProjection inner = projection;
  inner.ViewMatrix = &placed;
  TCAD_EntityList& entities = block->Entities();
  for (std::int32_t i = 0; i < entities.Count(); ++i) {
    TCAD_Entity* e = entities.GetEntity(i);
    // Attribute definitions in the block are left out, so their position cannot keep the insert
    // from being selected.
    if (e->Kind() != kEntityAttdef && !e->InWindow(inner, c1, c2)) return false;
  }
  return true;
}

void TInsert_::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best) {
  if (busy_) return;
  // Must run before the busy scope below: CrossesWindow takes the same flag and would report no
  // crossing if it were already set.
  if (!CrossesWindow(projection, {cursor.X + kPickBoxHalf, cursor.Y - kPickBoxHalf},
                     {cursor.X - kPickBoxHalf, cursor.Y + kPickBoxHalf}))
    return;
  const BusyScope scope(busy_);
  best.Entities.push_back(this);
  const TCADMatrix placed = PlacementProjection(projection);
  if (DocumentSnapMode(*this) & kSnapInsertion) {
    const TCADMatrix world = SnapWorldMatrix(*this);
    // The insertion point is the block's origin through the object matrix: projected for the
    // distance to the cursor, and in world coordinates for the result.
    const TScreenPoint screen = projection.Project(Origin3D, GetMatrix());
    if (OfferSnapPoint(screen, cursor, TransformPoint(Origin3D, world), kSnapInsertion, best)) best.Best = this;
  }
  TCAD_Block* block = GetBlock();
  if (block == nullptr) return;
  TCAD_EntityList& entities = block->Entities();
  TScreenProjection inner = projection;
  inner.ViewMatrix = &placed;
  const BlockTransformScope transform(entities, *GetMatrix());
  for (std::int32_t i = 0; i < entities.Count(); ++i) entities.GetEntity(i)->FindSnapPoints(cursor, inner, best);
}

// ---- intersections ---------------------------------------------------------------------------------------------

namespace {

// One block being visited for the intersection search: the block's own
// list, the list whose entities are visited (the block's or a temporary copy
// of it) and the visit the visiting insert lies in (-1: none).
struct PlacedVisit {
  const TCAD_EntityList* Block;
  const TCAD_EntityList* Placed;
  // An index rather than a pointer, since the stack may reallocate when a nested visit is pushed.
  std::ptrdiff_t Parent;
};

thread_local std::vector<PlacedVisit> placedVisits;

class PlacedVisitScope {
 public:
  explicit PlacedVisitScope(const PlacedVisit& visit) { placedVisits.push_back(visit); }
  ~PlacedVisitScope() { placedVisits.pop_back(); }
  PlacedVisitScope(const PlacedVisitScope&) = delete;
  PlacedVisitScope& operator=(const PlacedVisitScope&) = delete;
};

// Copies of the block's entities under their own handles: a copy made only
// for one query takes no handle from the document.
void CopyEntities(const TCAD_EntityList& from, TCAD_EntityList& to) {
  for (std::int32_t i = 0; i < from.Count(); ++i) {
    const TCAD_Entity* source = from.GetEntity(i);
    std::unique_ptr<TCAD_Entity> copy = MakeEntityOfKind(source->Kind(), to);
    if (!copy) continue;
    copy->SetHandle(source->Handle());
    // Taken before the move, which leaves copy empty.
    TCAD_Entity* added = copy.get();
    to.Add(std::move(copy));
    added->AssignEntity(source);
  }
}

}  // namespace

// Calls visit for each entity of the block while the list that holds it carries the insert's world
// placement. The entities may belong to a temporary copy, so visit must not keep references to
// them.
void TInsert_::VisitPlacedBlock(const std::function<void(TCAD_Entity&)>& visit) {
  TCAD_Block* block = GetBlock();
  if (block == nullptr) return;
  TCAD_EntityList& entities = block->Entities();
  const std::vector<PlacedVisit>& visits = placedVisits;
  std::ptrdiff_t parent = -1;
  // The enclosing visit is found through the owner list, not taken from the top of the stack: two
  // inserts compared with each other are visited one inside the other without either containing
  // the other.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(visits.size()) - 1; i >= 0; --i)
    if (visits[static_cast<std::size_t>(i)].Placed == Owner()) {
      parent = i;
      break;
    }
  // A block that holds a reference to itself (a damaged drawing) is entered
  // once more through it, as it is drawn, and no further.
  int entered = 0;
  // Counts the visits of this block along the chain of parents. If block A holds an insert of A,
  // the outer insert finds 0, the one inside finds 1 and is still entered, and the one in its copy
  // finds 2 and stops.
  for (std::ptrdiff_t i = parent; i >= 0; i = visits[static_cast<std::size_t>(i)].Parent)
    if (visits[static_cast<std::size_t>(i)].Block == &entities && ++entered == 2) return;
  const bool inUse = std::any_of(visits.begin(), visits.end(),
                                 [&entities](const PlacedVisit& v) { return v.Block == &entities; });
  const TCADMatrix placement = SnapWorldMatrix(*this);
  // The list has one transform, and an outer visit of the same block is still relying on it. A
  // copy with its own transform lets both placements exist together.
  if (inUse) {
    TCAD_EntityList copy(entities.Document(), kListBlockDefinition);
    CopyEntities(entities, copy);
    copy.SetTransform(placement);
    // Declared after the copy, so the stack entry is removed before the list it points to is
    // destroyed.
    const PlacedVisitScope scope({&entities, &copy, parent});
    for (std::int32_t i = 0; i < copy.Count(); ++i) visit(*copy.GetEntity(i));
    return;
  }
  const BlockTransformScope transform(entities, placement);
  const PlacedVisitScope scope({&entities, &entities, parent});
  for (std::int32_t i = 0; i < entities.Count(); ++i) visit(*entities.GetEntity(i));
}

// ---- moving and copying ----------------------------------------------------------------------------------------

void TInsert_::Translate(const TPoint3D& offset) {
  BeginWrite();
  if (SamePoint3D(Extrusion(), ZAxis3D, kSameTolerance)) {
    StorePosition(AddPoint3D(Position(), offset));
  } else {
    // The position is stored in the extrusion's coordinate system but the offset is in world
    // coordinates, so the sum is made in world and converted back. With extrusion (0, 0, -1) the X
    // axis is reversed, and a move by (5, 0, 0) lowers the stored X by 5.
    const TPoint3D world = AddPoint3D(DQSToWCS(Extrusion(), Position()), offset);
    StorePosition(ExtrusionTransformPoint(Extrusion(), world));
  }
  EndWrite();
  BuildDQS(Extrusion());
  // Attributes keep their own coordinates and do not follow the object matrix, so they are moved
  // separately.
  if (attributes_) {
    attributes_->BeginWrite();
    attributes_->Translate(offset);
    attributes_->EndWrite();
  }
  NotifyChange(nullptr);
}

void TInsert_::AssignEntity(const TPersistent* source) {
  TPoint_::AssignEntity(source);
  const auto* other = dynamic_cast<const TInsert_*>(source);
  if (other != nullptr) {
    SetBlockName(other->blockName_);
    SetScale(other->scale_);
    SetColumnSpacing(other->columnSpacing_);
    SetRowSpacing(other->rowSpacing_);
    SetAttributesFollow(other->attributesFollow_);
    SetColumnCount(other->columnCount_);
    SetRowCount(other->rowCount_);
    if (other->attributes_) {
      attributes_ = std::make_unique<TCAD_EntityList>(Document(), kListBlockDefinition);
      for (std::int32_t i = 0; i < other->attributes_->Count(); ++i)
        attributes_->AddCopy(*other->attributes_->GetEntity(i));
    } else {
      attributes_.reset();
    }
    // Comes after SetBlockName, which clears the pointer. If the source belongs to another
    // document, GetBlock does not find this block in its own table and looks the name up there.
    block_ = other->block_;
  }
  NotifyChange(this);
}

}  // namespace cad
