/*
 * Keeps entities in an owned, ordered list and reports its changes to the owner and the listeners.
 * New entities, whether made by kind, copied or added with the document's defaults, all pass
 * through Append, which hooks them to the list, fills an empty handle and fires the events;
 * PutBack alone returns earlier entities without it. BeginWrite and EndWrite only count nesting in
 * updates_ and do not hold events back, so handlers run while a change is still under way. Render
 * leaves its display mode in displayMode_, where GetLineWidth reads it.
 */
#include "cad/core/CADEntityList.h"

#include <algorithm>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADFang.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLight.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADMText.h"
#include "cad/core/CADPoint.h"
#include "cad/core/CADText.h"
#include "cad/core/CADViewLink.h"
#include "cad/core/UniCADObject.h"

namespace cad {

// The document may be null. The list then still holds entities, but Append gives no handles, the
// defaults are fixed values and GetLineType finds nothing.
TCAD_EntityList::TCAD_EntityList(TCAD_DocumentContext* document, std::uint8_t listKind)
    : document_(document), listKind_(listKind) {}

TCAD_EntityList::~TCAD_EntityList() {
  // Both callbacks go first, so that nothing run during the teardown can call a listener with a
  // half-destroyed list.
  OnChange = nullptr;
  OnListChanged = nullptr;
  // Entities are freed in order; their changes no longer reach this list.
  for (auto& e : items_) e->changeHook_ = nullptr;
  items_.clear();
}

// An index out of range gives null, which lets callers pass a failed lookup such as -1 straight
// in. The pointer stays owned by the list.
TCAD_Entity* TCAD_EntityList::GetEntity(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// Common end of the adding operations. The raw pointer is taken before the move and stays valid
// afterwards, because the vector moves only the unique_ptrs when it grows. The entity must not be
// null; Add and CreateEntity check that before they call.
TCAD_Entity* TCAD_EntityList::Append(std::unique_ptr<TCAD_Entity> entity) {
  TCAD_Entity* e = entity.get();
  e->changeHook_ = this;
  items_.push_back(std::move(entity));
  // A new entity's first handle is no change to tell: the list reports the
  // addition itself right after.
  if (e->handle_.empty() && document_ != nullptr) e->handle_ = document_->Globals().NextHandle();
  // Runs once the handle is set and the entity is in the list, so whatever it triggers finds both
  // in place. Without a document it is skipped, as in EntityChanged.
  if (document_ != nullptr) e->StructureChanged();
  DoChange(this);
  DoListChanged();
  return e;
}

// A null entity is refused before BeginWrite, so the counter stays balanced and no event fires.
bool TCAD_EntityList::Add(std::unique_ptr<TCAD_Entity> entity) {
  if (!entity) return false;
  BeginWrite();
  Append(std::move(entity));
  EndWrite();
  return true;
}

TCAD_Entity* TCAD_EntityList::CreateEntity(std::uint8_t kind) {
  std::unique_ptr<TCAD_Entity> entity = MakeEntityOfKind(kind, *this);
  if (!entity) return nullptr;
  BeginWrite();
  TCAD_Entity* e = Append(std::move(entity));
  // Append has already reported the addition, so OnChange fires twice for one created entity.
  // Listeners must tolerate repeated calls.
  DoChange(this);
  EndWrite();
  return e;
}

TCAD_Entity* TCAD_EntityList::AddCopy(const TCAD_Entity& entity) {
  TCAD_Entity* copy = CreateEntity(entity.Kind());
  if (copy == nullptr) return nullptr;
  // The copy is already in the list and hooked at this point, so changes made while its values are
  // assigned can reach the listeners.
  copy->AssignEntity(&entity);
  // Set again after AssignEntity, so the copy reports to this list whatever the assignment did to
  // the hook.
  copy->changeHook_ = this;
  DoChange(this);
  return copy;
}

void TCAD_EntityList::AddCopies(const TCAD_EntityList& other) {
  // The document is switched before the first copy, because Append draws the handles from it.
  // Entities already in this list stay, and the copies follow them in the other list's order.
  document_ = other.document_;
  for (const auto& e : other.items_) AddCopy(*e);
}

// Replaces the content and, with a source given, also its document, display mode, block colour and
// flags. With null the list ends up empty but keeps its own settings. Owner, list kind and
// transform are not copied in either case.
void TCAD_EntityList::Assign(const TCAD_EntityList* other) {
  BeginWrite();
  for (auto& e : items_) e->changeHook_ = nullptr;
  items_.clear();
  if (other != nullptr) {
    document_ = other->document_;
    displayMode_ = other->displayMode_;
    blockColor_ = other->blockColor_;
    // Each copy fires its own events, at least three OnChange calls and one OnListChanged, before
    // the final pair below. The outer BeginWrite keeps UpdateCounter above zero throughout, which
    // a listener can use to recognise the intermediate states.
    for (const auto& e : other->items_) AddCopy(*e);
    flags_ = other->flags_;
  }
  DoListChanged();
  DoChange(this);
  EndWrite();
}

// The search compares addresses, not handles. A null result means either that the entity was
// absent or that it was freed, so with free set the caller cannot tell the two apart.
std::unique_ptr<TCAD_Entity> TCAD_EntityList::Remove(TCAD_Entity* entity, bool free) {
  std::unique_ptr<TCAD_Entity> taken;
  const auto it = std::find_if(items_.begin(), items_.end(), [entity](const auto& e) { return e.get() == entity; });
  if (it != items_.end()) {
    taken = std::move(*it);
    items_.erase(it);
    // The hook is cut before the entity is freed or handed over, so it no longer reports to a list
    // that does not hold it.
    taken->changeHook_ = nullptr;
    if (free) taken.reset();
  }
  DoChange(this);
  DoListChanged();
  return taken;
}

void TCAD_EntityList::Clear() {
  BeginWrite();
  // Unhooking comes before the clear, so an entity being destroyed cannot call back into a list
  // that is being emptied.
  for (auto& e : items_) e->changeHook_ = nullptr;
  items_.clear();
  DoChange(this);
  DoListChanged();
  EndWrite();
}

// Hooks are left in place, unlike in Remove and Clear: the entities still report their changes
// here while the caller holds them. Swapping the vectors keeps order and addresses, so raw
// pointers to the entities stay valid as long as the caller keeps the result alive.
std::vector<std::unique_ptr<TCAD_Entity>> TCAD_EntityList::TakeAll() {
  BeginWrite();
  std::vector<std::unique_ptr<TCAD_Entity>> taken;
  taken.swap(items_);
  // Most come back: room for them at once, not grown step by step.
  items_.reserve(taken.size());
  DoChange(this);
  DoListChanged();
  EndWrite();
  return taken;
}

void TCAD_EntityList::PutBack(std::vector<std::unique_ptr<TCAD_Entity>>& taken, std::size_t from,
                              std::size_t count) {
  BeginWrite();
  // The range is cut at the end of taken: with 5 entries, from 3 and count 4, only indices 3 and 4
  // are visited. Slots already moved out are null and are skipped, so passing the same range twice
  // does not add an entity twice.
  for (std::size_t i = from; i < from + count && i < taken.size(); ++i)
    if (taken[i] && taken[i]->owner_ == this) items_.push_back(std::move(taken[i]));
  DoChange(this);
  DoListChanged();
  EndWrite();
}

// Searches linearly and returns the first match in list order, should two entities share a handle.
TCAD_Entity* TCAD_EntityList::FindByHandle(const std::string& handle) const {
  for (const auto& e : items_)
    if (e->Handle() == handle) return e.get();
  return nullptr;
}

// ---- adding with the document's defaults --------------------------------------------------------

TCAD_EntityList::TCurrentDefaults TCAD_EntityList::GetCurrentDefaults() const {
  // Without a document these initial values are returned: colour by layer, ids 0 and an empty
  // name.
  TCurrentDefaults d;
  if (document_ == nullptr) return d;
  TCAD_DocumentContext& doc = *document_;
  d.Color = doc.CurrentColor;
  // Although the method is const, it can change the document: a missing current layer is set to
  // the first one, and the line type below likewise. If a table is empty the id stays 0.
  if (doc.CurrentLayer() == nullptr && doc.Layers().Count() > 0) doc.SetCurrentLayer(doc.Layers().GetLayer(0));
  if (doc.GetCurrentLineType() == nullptr && doc.LineTypes().Count() > 0)
    doc.SetCurrentLineType(doc.LineTypes().Item(0));
  if (doc.CurrentLayer() != nullptr) d.LayerId = doc.CurrentLayer()->Id();
  if (doc.GetCurrentLineType() != nullptr) d.LineTypeId = doc.GetCurrentLineType()->Id();
  d.Name = doc.CurrentEntityName;
  return d;
}

// Turns the hidden flag of the adding operations into its opposite, Visible. The entity name is
// not part of the base values, so each caller fetches it with a second GetCurrentDefaults call.
TEntityBaseValues TCAD_EntityList::DefaultsFor(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                               const TPoint3D& extrusion, double thickness) const {
  const TCurrentDefaults d = GetCurrentDefaults();
  TEntityBaseValues v;
  v.LineWidth = lineWidth;
  v.LineTypeScale = lineTypeScale;
  v.Visible = !hidden;
  v.Extrusion = extrusion;
  v.Color = d.Color;
  v.LayerId = d.LayerId;
  v.LineTypeId = d.LineTypeId;
  v.Thickness = thickness;
  return v;
}

TPoint_* TCAD_EntityList::AddPoint(bool hidden, const TPoint3D& extrusion, double lineTypeScale, double thickness,
                                   double rotation, const TPoint3D& position) {
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(1, hidden, lineTypeScale, extrusion, thickness);
  auto entity = std::make_unique<TPoint_>(base, rotation, position, this, kEntityPoint, GetCurrentDefaults().Name);
  // Append returns the very object just made, so the downcast is exact. The same holds in the
  // other adding operations.
  auto* result = static_cast<TPoint_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TLine_* TCAD_EntityList::AddLine(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                 const TPoint3D& extrusion, double thickness, const TPoint3D& startPoint,
                                 const TPoint3D& endPoint) {
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  auto entity = std::make_unique<TLine_>(base, startPoint, endPoint, this, kEntityLine, GetCurrentDefaults().Name);
  auto* result = static_cast<TLine_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TCircle_* TCAD_EntityList::AddCircle(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                     const TPoint3D& extrusion, double thickness, double rotation,
                                     const TPoint3D& centre, double radius) {
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  auto entity =
      std::make_unique<TCircle_>(base, rotation, centre, radius, this, kEntityCircle, GetCurrentDefaults().Name);
  auto* result = static_cast<TCircle_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TLWPolyline_* TCAD_EntityList::AddLWPolyline(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                             const TPoint3D& extrusion, double thickness, const TPointList& vertices,
                                             const TBulgelist& bulges, std::uint8_t polylineFlags, double elevation,
                                             double constantWidth) {
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  // The constructor takes elevation, constant width and flags in that order, while this method
  // receives the flags first.
  auto entity = std::make_unique<TLWPolyline_>(base, vertices, bulges, elevation, constantWidth, polylineFlags, this,
                                               kEntityLWPolyline, GetCurrentDefaults().Name);
  auto* result = static_cast<TLWPolyline_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TSolid_* TCAD_EntityList::AddSolid(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& c1,
                                   const TPoint3D& c2, const TPoint3D& c3, const TPoint3D& c4,
                                   const TPoint3D& extrusion, double thickness) {
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  auto entity = std::make_unique<TSolid_>(base, c1, c2, c3, c4, this, kEntitySolid, GetCurrentDefaults().Name);
  auto* result = static_cast<TSolid_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TLight_* TCAD_EntityList::AddLight(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                   const TPoint3D& position, bool shining, float linearAttenuation,
                                   float quadraticAttenuation, float spotCutOff, float spotExponent,
                                   float constAttenuation, std::uint32_t specularColor, std::uint32_t diffuseColor,
                                   std::uint32_t ambientColor, TLightStyle lightStyle,
                                   const TPoint3D& spotDirection) {
  // Checked before BeginWrite, so that leaving early does not unbalance the counter.
  if (document_ == nullptr || document_->View() == nullptr) return nullptr;
  BeginWrite();
  // Lights take no extrusion or thickness from the caller: the Z axis and 0.0 are fixed here.
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, ZAxis3D, 0.0);
  TLightValues light;
  light.Position = position;
  light.Shining = shining;
  light.LinearAttenuation = linearAttenuation;
  light.QuadraticAttenuation = quadraticAttenuation;
  light.SpotCutOff = spotCutOff;
  light.SpotExponent = spotExponent;
  light.ConstAttenuation = constAttenuation;
  light.SpecularColor = specularColor;
  light.DiffuseColor = diffuseColor;
  light.AmbientColor = ambientColor;
  light.LightStyle = lightStyle;
  light.SpotDirection = spotDirection;
  auto entity = std::make_unique<TLight_>(base, light, this, GetCurrentDefaults().Name);
  auto* result = static_cast<TLight_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TText_* TCAD_EntityList::AddText(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                                 double thickness, double rotation, const TPoint3D& position,
                                 const TPoint3D& alignPoint, const std::string& text, const std::string& styleName,
                                 double height, double widthFactor, double obliqueAngle, std::uint8_t textFlags,
                                 std::uint8_t horzAlign, std::uint8_t vertAlign) {
  if (text.empty()) return nullptr;
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  // Filled by position, so the order must match the fields of TTextValues. Neighbours share a
  // type, and the compiler would accept swapped angles or alignments silently.
  const TTextValues values{rotation, position,     alignPoint, text,      styleName, height,
                           widthFactor, obliqueAngle, textFlags, horzAlign, vertAlign};
  auto entity = std::make_unique<TText_>(base, values, this, kEntityText, GetCurrentDefaults().Name);
  auto* result = static_cast<TText_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

TMText_* TCAD_EntityList::AddMText(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                   const TPoint3D& extrusion, double thickness, double rotation,
                                   const TPoint3D& position, const TPoint3D& direction, const std::string& text,
                                   const std::string& styleName, double height, double widthFactor, double boxValue1,
                                   double boxValue2, double lineSpacingFactor, double obliqueAngle,
                                   std::uint8_t attachmentPoint, std::uint8_t horzAlign,
                                   std::uint8_t lineSpacingStyle) {
  if (text.empty()) return nullptr;
  BeginWrite();
  const TEntityBaseValues base = DefaultsFor(lineWidth, hidden, lineTypeScale, extrusion, thickness);
  // Formatted text reuses the TTextValues slots with other meanings: direction sits where AddText
  // puts alignPoint, attachmentPoint where it puts textFlags, and lineSpacingStyle where it puts
  // vertAlign. Code that reads these fields has to know which kind of text it holds.
  const TTextValues values{rotation,    position,     direction,       text,      styleName,       height,
                           widthFactor, obliqueAngle, attachmentPoint, horzAlign, lineSpacingStyle};
  const TMTextValues mtext{boxValue1, boxValue2, lineSpacingFactor};
  auto entity = std::make_unique<TMText_>(base, values, mtext, this, kEntityMText, GetCurrentDefaults().Name);
  auto* result = static_cast<TMText_*>(Append(std::move(entity)));
  EndWrite();
  return result;
}

// ---- drawing, extents, snapping, moving -----------------------------------------------------------

bool TCAD_EntityList::OwnerIsPicked() const {
  if (owner_ == nullptr || document_ == nullptr) return false;
  // The picked set holds ids of content-tree objects, so the owner is looked up and not the single
  // entities.
  return document_->Snap().Picked().IndexOf(owner_->Id()) >= 0;
}

void TCAD_EntityList::Render(TRenderContextInfo& rci, std::uint8_t displayMode, std::uint8_t highlight) {
  // kDisplayNormal means "keep what the list has"; any other mode is stored and outlasts this
  // call.
  if (displayMode != kDisplayNormal) displayMode_ = displayMode;
  BeginRead();
  for (const auto& e : items_) {
    if (!e->IsLayerOn() || !e->Visible()) continue;
    // Tested only once an entity is really drawn, so a list with nothing visible keeps its mode.
    // It overrides the mode passed in, and nothing here resets it after the owner is unpicked;
    // that takes a later Render with another mode or SetDisplayMode.
    if (OwnerIsPicked()) displayMode_ = kDisplaySelected;
    RenderEntity(*e, rci, highlight);
  }
  EndRead();
}

// The two points are accumulators that each entity may widen, so the caller must start them with
// suitable values. False means no entity had extents. Hidden entities and switched-off layers are
// not filtered out here.
bool TCAD_EntityList::GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc) {
  bool any = false;
  for (const auto& e : items_)
    if (e->GetExtents(maxAcc, minAcc)) any = true;
  return any;
}

// All entities share one best result, so each can compare its candidates with those found before
// it.
void TCAD_EntityList::FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                                     TSnapResult& best) {
  for (const auto& e : items_) e->FindSnapPoints(cursor, projection, best);
}

void TCAD_EntityList::Translate(const TPoint3D& offset) {
  for (const auto& e : items_) e->Translate(offset);
}

std::uint8_t TCAD_EntityList::GetLineWidth(const TCAD_Entity& entity, bool highlight) const {
  // Held as int so the additions cannot wrap. Width 1, highlighted, in a selected list under
  // kHighlightNone gives 1 + 1 + 1 = 3; width 255 plus 1 is cut back to 255 at the end, where a
  // byte would fall to 0.
  int width = entity.LineWidth();
  if ((listKind_ == kListBlockDefinition || listKind_ == kListLineTypeGeometry) && highlight)
    ++width;
  else if (entity.IsHighlighted())
    ++width;
  if (displayMode_ == kDisplaySelected && document_ != nullptr) {
    const std::uint8_t mode = document_->Snap().HighlightMode();
    if (mode == kHighlightNone) ++width;
    if (mode == kHighlightPickedOnly) ++width;
  }
  return static_cast<std::uint8_t>(std::min(width, 255));
}

// Resolves in two steps, by layer and then by block. The order matters: a layer may itself name
// the by-block type, which the second step then replaces.
TCAD_LType* TCAD_EntityList::GetLineType(const TCAD_Entity& entity) const {
  if (document_ == nullptr) return nullptr;
  TCAD_LTypeList& types = document_->LineTypes();
  TCAD_LType* type = types.FindById(entity.LineTypeId());
  if (type == nullptr) type = types.Item(0);
  if (type == nullptr) return nullptr;
  if (type->Name() == kLineTypeByLayer) {
    TCAD_LayerList& layers = document_->Layers();
    // An entity whose layer is unknown gets a null layer, and the first line type then stands in
    // for the layer's.
    const TCAD_Layer* layer = layers.GetLayer(layers.IndexOfId(entity.LayerId()));
    TCAD_LType* byLayer = layer != nullptr ? types.FindById(layer->LineTypeId()) : nullptr;
    type = byLayer != nullptr ? byLayer : types.Item(0);
  }
  if (type != nullptr && type->Name() == kLineTypeByBlock)
    type = listKind_ == kListBlockDefinition ? document_->GetCurrentLineType() : types.Item(0);
  return type;
}

void TCAD_EntityList::FreeLineTypeGeometry() {
  for (const auto& e : items_) e->FreeLineTypeGeometry();
}

// ---- events ------------------------------------------------------------------------------------

void TCAD_EntityList::EntityChanged(TCAD_Entity* sender) {
  // The structure update comes before the event, so listeners see the entity already updated. A
  // null sender is still passed on to OnChange.
  if (sender != nullptr && document_ != nullptr) sender->StructureChanged();
  DoChange(sender);
}

void TCAD_EntityList::DoChange(void* sender) {
  if (OnChange) OnChange(sender);
}

void TCAD_EntityList::DoListChanged() {
  // The owner is marked modified first, so a listener that asks it already sees the new state.
  // This happens even with no listener set.
  if (owner_ != nullptr) owner_->SetModified(true);
  if (OnListChanged) OnListChanged(this);
}

// Passes the other list's entities through this list's handlers, one event each. Neither list's
// content is changed by this loop itself.
void TCAD_EntityList::NotifyEntitiesChanged(const TCAD_EntityList& other) {
  for (const auto& e : other.items_) EntityChanged(e.get());
}

}  // namespace cad
