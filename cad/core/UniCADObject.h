#pragma once
// The content tree of a document: models (kind 100) hold groups (101), groups
// hold entity groups (102), and only entity groups hold entities. The views
// find groups by name, add them when missing, fill them with one entity group
// per drawn item, tag them and show or hide whole groups; the tree carries the
// walks the document draws, measures, snaps, picks and selects with. Every
// walk takes the items in the order they were added, depth first, a node
// before its children, and skips hidden nodes with their subtrees.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntityList.h"

class TUniversalObject;
class TIntegerList;

namespace cad {

class TUniversalCADList;
class TCAD_ChooseList;

// State bits of a node.
inline constexpr std::uint8_t kNodeChanged = 1u << 3;
inline constexpr std::uint8_t kNodeDefault = 1u << 7;

// Render flag words: the low byte is the display mode for the entity lists.
inline constexpr std::uint16_t kRenderNormal = 0x0100;
inline constexpr std::uint16_t kRenderDimmed = 0x0102;
inline constexpr std::uint16_t kRenderSelected = 0x0001;
inline constexpr std::uint16_t kRenderPickableOnly = 0x0200;
inline constexpr std::uint16_t kRenderVisibleOnly = 0x0400;

class TUniversalCADObject {
 public:
  TUniversalCADObject(std::int32_t id, TUniversalCADList* owner, const std::string& name, std::int32_t parentId,
                      std::uint8_t kind);
  ~TUniversalCADObject();
  TUniversalCADObject(const TUniversalCADObject&) = delete;
  TUniversalCADObject& operator=(const TUniversalCADObject&) = delete;

  std::string Name;
  std::int32_t Tag = 0;  // the views' kind of drawn item
  bool Pickable = true;
  // The planning object the node draws; set and read by the views, never used here.
  TUniversalObject* Link = nullptr;

  std::int32_t Id() const { return id_; }
  std::int32_t ParentId() const { return parentId_; }
  std::uint8_t Kind() const { return kind_; }
  std::uint8_t State() const { return state_; }
  bool Changed() const { return (state_ & kNodeChanged) != 0; }
  bool Default() const { return (state_ & kNodeDefault) != 0; }
  bool Visible() const { return visible_; }
  std::int32_t ModifiedFlags() const { return modifiedFlags_; }
  TUniversalCADList* Owner() const { return owner_; }
  TCAD_EntityList* Entities() const { return entities_.get(); }
  TUniversalCADList* Children() const { return children_.get(); }
  // The owning list's document; none without an owning list.
  TCAD_DocumentContext* GetDocument() const;

  // A change marks the node changed.
  void SetVisible(bool visible);
  // True travels up to the root.
  void SetChanged(bool on);
  void SetDefault(bool on);
  // Without marking the node changed (the default nodes of a reset).
  void MarkDefault() { state_ |= kNodeDefault; }
  void SetModified(bool on);

  bool HasChildren() const;
  // Own entities, or (unless OwnOnly) any child's.
  bool HasEntities(bool ownOnly) const;
  void CreateChildren();
  void CreateEntities();
  // Children for models and groups, entities for entity groups.
  void InitContainer();

  void GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc, bool visibleOnly);
  // Draws its entities and its children's with the flag word; the number of
  // nodes that drew entities.
  std::int32_t RenderSubtree(TRenderContextInfo& rci, std::uint16_t flags, std::uint8_t highlight);
  void SelectWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2,
                    TCAD_ChooseList& chooseList);
  void SelectCrossing(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2,
                      TCAD_ChooseList& chooseList);
  void NotifyEntitiesChanged();

  void BeginRead() const {}
  void EndRead() const {}
  void BeginWrite() {}
  void EndWrite() {}

 private:
  friend class TUniversalCADList;

  std::int32_t id_;
  std::int32_t parentId_;
  std::uint8_t kind_;
  std::uint8_t state_ = 0;
  std::unique_ptr<TCAD_EntityList> entities_;
  bool visible_ = true;
  TUniversalCADList* owner_;
  std::unique_ptr<TUniversalCADList> children_;
  std::int32_t modifiedFlags_ = 8;
};

class TUniversalCADList {
 public:
  TUniversalCADList(TUniversalCADObject* ownerObject, TCAD_DocumentContext* document);
  ~TUniversalCADList();
  TUniversalCADList(const TUniversalCADList&) = delete;
  TUniversalCADList& operator=(const TUniversalCADList&) = delete;

  TCAD_DocumentContext* Document() const { return document_; }
  TUniversalCADObject* OwnerObject() const { return ownerObject_; }
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

  // Frees every node with its subtree and entities.
  void Clear();
  // The owner object's id; 0 at the root.
  std::int32_t GetOwnerId() const;
  // Appends a node marked changed; a failure to make it propagates.
  TUniversalCADObject* AddItem(std::int32_t id, std::uint8_t kind, const std::string& name);
  // A model with its group "Standard"; it becomes the document's current model.
  TUniversalCADObject* AddModel(const std::string& name);
  // A group with its entity group "Standard"; both become current.
  TUniversalCADObject* AddGroup(const std::string& name);
  // An entity group with an empty entity list; it becomes current.
  TUniversalCADObject* AddEntityGroup(const std::string& name);
  // Takes the nodes from index From on out of the list without freeing them,
  // in order (the caller makes sure none of them stays the document's
  // current entity group). A view that draws some of the same items again
  // gives those back with PutBack.
  std::vector<std::unique_ptr<TUniversalCADObject>> TakeFrom(std::int32_t from);
  // Appends a node this list gave out, marked changed and (as the first
  // entity group of a list) default as a new one would be.
  TUniversalCADObject* PutBack(std::unique_ptr<TUniversalCADObject> node);
  // "Standard" of the kind, marked default without a change mark.
  TUniversalCADObject* AddDefault(std::uint8_t kind);
  std::int32_t IndexOfId(std::int32_t id) const;
  std::int32_t IndexOf(const TUniversalCADObject* object) const;
  // None (after the object store's index message) outside the list.
  TUniversalCADObject* GetItem(std::int32_t index) const;
  // Only for loops over 0 .. Count - 1.
  TUniversalCADObject* At(std::int32_t index) const { return items_[static_cast<std::size_t>(index)].get(); }

  TUniversalCADObject* FindById(std::int32_t id, bool noRecurse) const;
  TUniversalCADObject* FindByTag(std::int32_t tag, bool noRecurse) const;
  // Exact comparison; with IgnoreCase both names are folded to lower case
  // under the locale's rules first.
  TUniversalCADObject* FindByName(const std::string& name, bool noRecurse, bool ignoreCase) const;
  TCAD_Entity* FindEntity(const std::string& handle, bool noRecurse) const;

  void GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc, bool visibleOnly);
  // The number of nodes that drew entities.
  std::int32_t Render(TRenderContextInfo& rci, std::uint16_t flags, std::uint8_t highlight);
  // Stops the whole walk at the first point found when asked; true when it stopped.
  bool CollectSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, bool stopAtFirst,
                         TSnapResult& best);
  void PickObjects(const TScreenPoint& point, const TScreenProjection& projection, TIntegerList& ids,
                   const TScreenPoint& c1, const TScreenPoint& c2);
  void SelectWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2,
                    TCAD_ChooseList& chooseList);
  void SelectCrossing(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2,
                      TCAD_ChooseList& chooseList);
  // The dashed geometry of every entity list of the tree.
  void FreeLineTypeGeometry();

  void BeginRead() const {}
  void EndRead() const {}
  void BeginWrite() {}
  void EndWrite() {}

 private:
  template <class Match>
  TUniversalCADObject* Find(const Match& match, bool noRecurse) const;
  TUniversalCADObject* AddContainer(std::uint8_t kind, const std::string& name);

  TCAD_DocumentContext* document_;
  TUniversalCADObject* ownerObject_;
  std::vector<std::unique_ptr<TUniversalCADObject>> items_;
};

}  // namespace cad
