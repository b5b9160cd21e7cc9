/*
 * Builds and walks a tree of nodes in which lists own their nodes and nodes own a child list or an
 * entity list. New nodes come in through the Add methods, which register the id with the document,
 * build the node's container and make the node current there. Walks alternate between the two
 * classes: a list loops over its nodes, and a node or the list itself goes down into the child
 * list. Change marks run the other way, from a node through its owning list to that list's owner
 * object. A node reaches its document only through its owning list, so that list must outlive it,
 * even while the node is taken out.
 */
#include "cad/core/UniCADObject.h"

#include "cad/core/CADChooseList.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADFang.h"
#include "cad/core/CADNames.h"
#include "objectstore/NumberLists.h"
#include "objectstore/StoreBase.h"

namespace cad {

// ---- node ---------------------------------------------------------------------------------------

TUniversalCADObject::TUniversalCADObject(std::int32_t id, TUniversalCADList* owner, const std::string& name,
                                         std::int32_t parentId, std::uint8_t kind)
    : Name(name), id_(id), parentId_(parentId), kind_(kind), owner_(owner) {
  // Works inside the constructor because owner_ is already set. The destructor's NodeIdRemoved is
  // the counterpart, so a document sees both ends of a node's life.
  if (TCAD_DocumentContext* doc = GetDocument()) doc->NodeIdAdded(id_);
}

// Frees the subtree by hand instead of leaving it to the member destructors, so that this node's
// id is reported as removed only after the ids of its descendants.
TUniversalCADObject::~TUniversalCADObject() {
  // The list drops its events before it frees the entities.
  entities_.reset();
  children_.reset();
  // Still reads owner_, which is why a node must be freed while its list exists.
  if (TCAD_DocumentContext* doc = GetDocument()) doc->NodeIdRemoved(id_);
}

TCAD_DocumentContext* TUniversalCADObject::GetDocument() const {
  return owner_ != nullptr ? owner_->Document() : nullptr;
}

// Setting the present value again returns early, so it does not mark the path up to the root as
// changed.
void TUniversalCADObject::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  SetChanged(true);
}

// Setting climbs recursively and ends at a list without an owner object. Changing an entity group
// thus marks the group and the model above it too. Clearing touches this node alone, so ancestors
// keep their mark.
void TUniversalCADObject::SetChanged(bool on) {
  state_ = on ? static_cast<std::uint8_t>(state_ | kNodeChanged) : static_cast<std::uint8_t>(state_ & ~kNodeChanged);
  if (on && owner_ != nullptr && owner_->OwnerObject() != nullptr) owner_->OwnerObject()->SetChanged(true);
}

// Both setting and clearing count as a change, even when the bit already had that value;
// MarkDefault is the way to set it silently.
void TUniversalCADObject::SetDefault(bool on) {
  state_ = on ? static_cast<std::uint8_t>(state_ | kNodeDefault) : static_cast<std::uint8_t>(state_ & ~kNodeDefault);
  SetChanged(true);
}

void TUniversalCADObject::SetModified(bool on) { SetBit(modifiedFlags_, 3, on); }

bool TUniversalCADObject::HasChildren() const { return children_ && children_->Count() > 0; }

// The node's own entities are tested first, so the recursion runs only when it has none. An entity
// list that exists but is empty counts as no entities.
bool TUniversalCADObject::HasEntities(bool ownOnly) const {
  if (entities_ && entities_->Count() > 0) return true;
  if (ownOnly || !children_) return false;
  for (std::int32_t i = 0; i < children_->Count(); ++i)
    if (children_->At(i)->HasEntities(false)) return true;
  return false;
}

void TUniversalCADObject::CreateChildren() {
  if (!children_) children_ = std::make_unique<TUniversalCADList>(this, GetDocument());
}

// Does nothing when the list exists, so entities already in it survive a second call. The new list
// is told its node at once.
void TUniversalCADObject::CreateEntities() {
  if (entities_) return;
  entities_ = std::make_unique<TCAD_EntityList>(GetDocument(), kListOrdinary);
  entities_->SetOwner(this);
}

// May be called again on a finished node, as AddModel and AddGroup do after AddContainer has
// already called it, because both Create methods keep an existing container. Other kinds get no
// container.
void TUniversalCADObject::InitContainer() {
  if (kind_ == kNodeModel || kind_ == kNodeGroup) CreateChildren();
  if (kind_ == kNodeEntityGroup) CreateEntities();
}

// With visibleOnly a hidden node cuts off its whole subtree; without it hidden nodes widen the box
// too. The two points are accumulators, left as they are by a node without content.
void TUniversalCADObject::GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc, bool visibleOnly) {
  if (!visible_ && visibleOnly) return;
  if (HasEntities(true)) entities_->GetExtents(maxAcc, minAcc);
  if (HasChildren()) children_->GetExtents(maxAcc, minAcc, visibleOnly);
}

// Only visibility is tested for the starting node; the tests for pickable and picked nodes apply
// from its children down, in the list's Render. An entity group with entities returns 1, a group
// over two such entity groups returns 2.
std::int32_t TUniversalCADObject::RenderSubtree(TRenderContextInfo& rci, std::uint16_t flags,
                                                std::uint8_t highlight) {
  if (!visible_) return 0;
  std::int32_t drawn = 0;
  if (HasEntities(true)) {
    // The entity list gets just the low byte, so 0x0102 arrives as display mode 2; the child lists
    // need the whole word for their own filters.
    entities_->Render(rci, static_cast<std::uint8_t>(flags & 0xFF), highlight);
    ++drawn;
  }
  if (children_) drawn += children_->Render(rci, flags, highlight);
  return drawn;
}

// Collects entities, not nodes, and does not look at Pickable, unlike PickObjects. An entity must
// pass the window test and also have its layer on.
void TUniversalCADObject::SelectWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                       const TScreenPoint& c2, TCAD_ChooseList& chooseList) {
  if (!visible_) return;
  if (entities_)
    for (std::int32_t i = 0; i < entities_->Count(); ++i) {
      TCAD_Entity* e = entities_->GetEntity(i);
      if (e->InWindow(projection, c1, c2) && e->IsLayerOn()) chooseList.Add(e);
    }
  if (children_) children_->SelectWindow(projection, c1, c2, chooseList);
}

void TUniversalCADObject::SelectCrossing(const TScreenProjection& projection, const TScreenPoint& c1,
                                         const TScreenPoint& c2, TCAD_ChooseList& chooseList) {
  if (!visible_) return;
  if (entities_)
    for (std::int32_t i = 0; i < entities_->Count(); ++i) {
      TCAD_Entity* e = entities_->GetEntity(i);
      if (e->CrossesWindow(projection, c1, c2) && e->IsLayerOn()) chooseList.Add(e);
    }
  if (children_) children_->SelectCrossing(projection, c1, c2, chooseList);
}

// Goes through hidden nodes as well, so entities that are shown again later have been notified
// too.
void TUniversalCADObject::NotifyEntitiesChanged() {
  if (HasEntities(true)) entities_->NotifyEntitiesChanged(*entities_);
  if (children_)
    for (std::int32_t i = 0; i < children_->Count(); ++i) children_->At(i)->NotifyEntitiesChanged();
}

// ---- list ---------------------------------------------------------------------------------------

TUniversalCADList::TUniversalCADList(TUniversalCADObject* ownerObject, TCAD_DocumentContext* document)
    : document_(document), ownerObject_(ownerObject) {}

TUniversalCADList::~TUniversalCADList() { Clear(); }

// Moves the nodes into a local vector before freeing them, so a lookup made from a destructor
// meets an empty list rather than half-destroyed nodes.
void TUniversalCADList::Clear() {
  BeginWrite();
  // A node being freed must not find itself through the list.
  std::vector<std::unique_ptr<TUniversalCADObject>> items;
  items.swap(items_);
  items.clear();
  EndWrite();
}

std::int32_t TUniversalCADList::GetOwnerId() const { return ownerObject_ != nullptr ? ownerObject_->Id() : 0; }

// The returned pointer stays valid when the vector grows, since the vector holds pointers to nodes
// and not the nodes. The change mark set here also reaches the ancestors.
TUniversalCADObject* TUniversalCADList::AddItem(std::int32_t id, std::uint8_t kind, const std::string& name) {
  BeginWrite();
  items_.push_back(std::make_unique<TUniversalCADObject>(id, this, name, GetOwnerId(), kind));
  TUniversalCADObject* node = items_.back().get();
  node->SetChanged(true);
  EndWrite();
  return node;
}

// A negative index counts as 0, and one at or past the end gives an empty result without a change
// mark. From 2 in a list of 5 takes the nodes 2, 3 and 4 and leaves two. The nodes keep their
// owner pointer and their registered id, so they must be put back or freed before this list goes.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::TakeFrom(std::int32_t from) {
  std::vector<std::unique_ptr<TUniversalCADObject>> taken;
  if (from < 0) from = 0;
  if (from >= Count()) return taken;
  BeginWrite();
  const auto first = items_.begin() + from;
  taken.assign(std::make_move_iterator(first), std::make_move_iterator(items_.end()));
  items_.erase(first, items_.end());
  // Guarantees room for the taken nodes, so putting them back does not reallocate.
  items_.reserve(items_.size() + taken.size());
  if (ownerObject_ != nullptr) ownerObject_->SetChanged(true);
  EndWrite();
  return taken;
}

// Refuses a node that belongs to another list; the refused node is freed with the argument.
TUniversalCADObject* TUniversalCADList::PutBack(std::unique_ptr<TUniversalCADObject> node) {
  if (!node || node->owner_ != this) return nullptr;
  BeginWrite();
  items_.push_back(std::move(node));
  TUniversalCADObject* back = items_.back().get();
  if (back->kind_ == kNodeEntityGroup) {
    // The count already includes this node, so 1 means it went into an empty list. After
    // TakeFrom(0) the entity group put back first becomes the default, whichever it was before,
    // and later ones lose the bit.
    back->state_ = Count() == 1 ? static_cast<std::uint8_t>(back->state_ | kNodeDefault)
                                : static_cast<std::uint8_t>(back->state_ & ~kNodeDefault);
  }
  back->SetChanged(true);
  EndWrite();
  return back;
}

// The node joins the list before its container is made, because the container takes its document
// from the node's owner.
TUniversalCADObject* TUniversalCADList::AddContainer(std::uint8_t kind, const std::string& name) {
  const std::int32_t id = document_ != nullptr ? document_->NextFreeId() : kIdFirstNode;
  TUniversalCADObject* node = AddItem(id, kind, name);
  node->InitContainer();
  return node;
}

// Builds three levels in one call: model, group and entity group. The document is told the model
// first, then the entity group, then the group, as the nested calls return.
TUniversalCADObject* TUniversalCADList::AddModel(const std::string& name) {
  TUniversalCADObject* model = AddContainer(kNodeModel, name);
  if (document_ != nullptr) document_->SetCurrentModel(model);
  TUniversalCADObject* group = model->Children()->AddGroup(kDefaultEntryName);
  group->InitContainer();
  group->SetDefault(true);
  return model;
}

TUniversalCADObject* TUniversalCADList::AddGroup(const std::string& name) {
  TUniversalCADObject* group = AddContainer(kNodeGroup, name);
  // The count includes the new group, so only the first one in the list becomes default by itself.
  if (Count() == 1) group->SetDefault(true);
  TUniversalCADObject* entityGroup = group->Children()->AddEntityGroup(kDefaultEntryName);
  entityGroup->InitContainer();
  entityGroup->SetDefault(true);
  if (document_ != nullptr) document_->SetCurrentGroup(group);
  return group;
}

TUniversalCADObject* TUniversalCADList::AddEntityGroup(const std::string& name) {
  TUniversalCADObject* entityGroup = AddContainer(kNodeEntityGroup, name);
  if (Count() == 1) entityGroup->SetDefault(true);
  if (document_ != nullptr) document_->SetCurrentEntityGroup(entityGroup);
  return entityGroup;
}

// A kind other than the three node kinds adds nothing and returns null.
TUniversalCADObject* TUniversalCADList::AddDefault(std::uint8_t kind) {
  TUniversalCADObject* node = nullptr;
  if (kind == kNodeModel) node = AddModel(kDefaultEntryName);
  if (kind == kNodeGroup) node = AddGroup(kDefaultEntryName);
  if (kind == kNodeEntityGroup) node = AddEntityGroup(kDefaultEntryName);
  if (node != nullptr) node->MarkDefault();
  return node;
}

std::int32_t TUniversalCADList::IndexOfId(std::int32_t id) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (At(i)->Id() == id) return i;
  return -1;
}

std::int32_t TUniversalCADList::IndexOf(const TUniversalCADObject* object) const {
  if (object == nullptr) return -1;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (At(i) == object) return i;
  return -1;
}

TUniversalCADObject* TUniversalCADList::GetItem(std::int32_t index) const {
  if (!::CheckIndex(index, Count() - 1)) return nullptr;
  return At(index);
}

// Tests a node before its subtree and finishes that subtree before the next sibling, so among
// several matches the first in this order wins. With noRecurse the search stays in this list.
template <class Match>
TUniversalCADObject* TUniversalCADList::Find(const Match& match, bool noRecurse) const {
  for (const auto& node : items_) {
    if (match(*node)) return node.get();
    if (!noRecurse && node->Children() != nullptr)
      if (TUniversalCADObject* found = node->Children()->Find(match, false)) return found;
  }
  return nullptr;
}

TUniversalCADObject* TUniversalCADList::FindById(std::int32_t id, bool noRecurse) const {
  return Find([id](const TUniversalCADObject& n) { return n.Id() == id; }, noRecurse);
}

TUniversalCADObject* TUniversalCADList::FindByTag(std::int32_t tag, bool noRecurse) const {
  return Find([tag](const TUniversalCADObject& n) { return n.Tag == tag; }, noRecurse);
}

TUniversalCADObject* TUniversalCADList::FindByName(const std::string& name, bool noRecurse, bool ignoreCase) const {
  if (!ignoreCase) return Find([&name](const TUniversalCADObject& n) { return n.Name == name; }, noRecurse);
  // The searched name is folded once, outside the match; node names are folded as they are
  // compared.
  const std::string folded = FoldName(name);
  return Find([&folded](const TUniversalCADObject& n) { return FoldName(n.Name) == folded; }, noRecurse);
}

TCAD_Entity* TUniversalCADList::FindEntity(const std::string& handle, bool noRecurse) const {
  for (const auto& node : items_) {
    if (node->Entities() != nullptr)
      if (TCAD_Entity* e = node->Entities()->FindByHandle(handle)) return e;
    if (!noRecurse && node->Children() != nullptr)
      if (TCAD_Entity* e = node->Children()->FindEntity(handle, false)) return e;
  }
  return nullptr;
}

void TUniversalCADList::GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc, bool visibleOnly) {
  for (const auto& node : items_) node->GetExtents(maxAcc, minAcc, visibleOnly);
}

// Skipping a node skips its children too. In the dimmed pass picked nodes are left out, but either
// filter bit replaces that rule: visibility then decides, together with Pickable if that bit is
// set.
std::int32_t TUniversalCADList::Render(TRenderContextInfo& rci, std::uint16_t flags, std::uint8_t highlight) {
  std::int32_t drawn = 0;
  const bool dimmedPass = (flags & 0xFF) == kDisplayDimmed;
  for (const auto& node : items_) {
    const bool picked = document_ != nullptr && document_->Snap().IsPicked(node->Id());
    bool draw = node->Visible() && !(dimmedPass && picked);
    if (flags & (kRenderPickableOnly | kRenderVisibleOnly)) {
      draw = node->Visible();
      if (flags & kRenderPickableOnly) draw = draw && node->Pickable;
    }
    if (!draw) continue;
    if (node->HasEntities(true)) {
      node->Entities()->Render(rci, static_cast<std::uint8_t>(flags & 0xFF), highlight);
      ++drawn;
    }
    if (node->Children() != nullptr) drawn += node->Children()->Render(rci, flags, highlight);
  }
  return drawn;
}

// When asked to stop, it checks after a node's entity list has been searched as a whole, so the
// best point of that list is kept. Otherwise it goes through all visible nodes and returns false
// even if a point was found.
bool TUniversalCADList::CollectSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                                          bool stopAtFirst, TSnapResult& best) {
  for (const auto& node : items_) {
    if (!node->Visible()) continue;
    if (node->HasEntities(true)) {
      node->Entities()->FindSnapPoints(cursor, projection, best);
      if (stopAtFirst && best.Best != nullptr) return true;
    }
    if (node->Children() != nullptr && node->Children()->CollectSnapPoints(cursor, projection, stopAtFirst, best))
      return true;
    // Also ends the walk when best already held a point on entry and the node had no entities to
    // trigger the earlier check.
    if (stopAtFirst && best.Best != nullptr) return true;
  }
  return false;
}

// Reports node ids rather than entities. A node that is hidden or not pickable takes its subtree
// with it.
void TUniversalCADList::PickObjects(const TScreenPoint& point, const TScreenProjection& projection,
                                    TIntegerList& ids, const TScreenPoint& c1, const TScreenPoint& c2) {
  for (const auto& node : items_) {
    if (!node->Visible() || !node->Pickable) continue;
    if (node->Entities() != nullptr && node->Kind() == kNodeEntityGroup) {
      TCAD_EntityList& list = *node->Entities();
      for (std::int32_t i = 0; i < list.Count(); ++i) {
        TCAD_Entity* e = list.GetEntity(i);
        if (!e->IsLayerOn()) continue;
        if (e->CrossesWindow(projection, c1, c2) || e->HitTest(projection, point)) {
          ids.Add(node->Id());
          // One touching entity is enough, so a visit adds the node's id once at most.
          break;
        }
      }
    }
    if (node->Children() != nullptr) node->Children()->PickObjects(point, projection, ids, c1, c2);
  }
}

void TUniversalCADList::SelectWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                                     const TScreenPoint& c2, TCAD_ChooseList& chooseList) {
  for (const auto& node : items_) node->SelectWindow(projection, c1, c2, chooseList);
}

void TUniversalCADList::SelectCrossing(const TScreenProjection& projection, const TScreenPoint& c1,
                                       const TScreenPoint& c2, TCAD_ChooseList& chooseList) {
  for (const auto& node : items_) node->SelectCrossing(projection, c1, c2, chooseList);
}

// Ignores visibility, so the geometry of hidden nodes is freed as well.
void TUniversalCADList::FreeLineTypeGeometry() {
  for (const auto& node : items_) {
    if (node->Entities() != nullptr) node->Entities()->FreeLineTypeGeometry();
    if (node->Children() != nullptr) node->Children()->FreeLineTypeGeometry();
  }
}

}  // namespace cad
