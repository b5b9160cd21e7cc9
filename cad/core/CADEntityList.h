#pragma once
// TCAD_EntityList: the owning, ordered container of entities. Every
// entity group of the content tree holds one, every block one, and entities
// keep private ones for derived geometry. The list creates entities by kind
// code, gives them handles, copies, draws, measures and moves them, and
// resolves the line width and line type an entity is drawn with. The adding
// operations with the document's current defaults are the views' interface.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntity.h"

namespace cad {

class TUniversalCADObject;
class TLight_;
class TLine_;
class TMText_;
class TText_;
class TPoint_;
class TCircle_;
class TLWPolyline_;
class TSolid_;

// Entity kind codes (the entity's Kind).
enum TEntityKind : std::uint8_t {
  kEntityPoint = 1,
  kEntityLine = 2,
  kEntityCircle = 3,
  kEntityArc = 4,
  kEntityText = 5,
  kEntityAttrib = 6,
  kEntityAttdef = 7,
  kEntityEllipse = 8,
  kEntityInsert = 9,
  kEntityLWPolyline = 12,
  kEntity3DFace = 13,
  kEntitySolid = 14,
  kEntityPolyfaceMesh = 15,
  kEntityPolygonMesh = 16,
  kEntityMText = 17,
  kEntityRay = 18,
  kEntitySpline = 19,
  kEntityHatch = 20,
  kEntityPolyline = 21,
  kEntityRoundArrow = 24,
  kEntityArrow = 25,
  kEntityLight = 26,
  kEntityViewport = 29,
  kEntityLeader = 31,
  kEntityPlane = 34,
  kEntityShadowPlane = 35,
};

// List kinds.
enum TEntityListKind : std::uint8_t {
  kListOrdinary = 0,
  kListBlockDefinition = 1,
  kListLineTypeGeometry = 2,
  kListHatchPattern = 3,
};

// Display modes of a list.
enum TDisplayMode : std::uint8_t {
  kDisplayPlain = 0,
  kDisplaySelected = 1,
  kDisplayDimmed = 2,
  kDisplayNormal = 3,
};

// The entity of a kind code with the values CreateEntity gives, owned by List;
// none for the kinds that cannot be made that way (lights, unknown codes).
std::unique_ptr<TCAD_Entity> MakeEntityOfKind(std::uint8_t kind, TCAD_EntityList& list);

class TCAD_EntityList {
 public:
  TCAD_EntityList(TCAD_DocumentContext* document, std::uint8_t listKind);
  ~TCAD_EntityList();
  TCAD_EntityList(const TCAD_EntityList&) = delete;
  TCAD_EntityList& operator=(const TCAD_EntityList&) = delete;

  TCAD_DocumentContext* Document() const { return document_; }
  std::uint8_t DisplayMode() const { return displayMode_; }
  std::uint8_t ListKind() const { return listKind_; }
  void SetListKind(std::uint8_t kind) { listKind_ = kind; }
  std::int32_t GetBlockColor() const { return blockColor_; }
  void SetBlockColor(std::int32_t color) { blockColor_ = color; }
  void SetDisplayMode(std::uint8_t mode) { displayMode_ = mode; }
  std::int32_t Flags() const { return flags_; }
  void SetFlags(std::int32_t flags) { flags_ = flags; }
  TUniversalCADObject* Owner() const { return owner_; }
  void SetOwner(TUniversalCADObject* owner) { owner_ = owner; }
  const TCADMatrix& Transform() const { return transform_; }
  void SetTransform(const TCADMatrix& m) { transform_ = m; }
  std::int32_t UpdateCounter() const { return updates_; }

  std::function<void(void* sender)> OnChange;
  std::function<void(TCAD_EntityList* list)> OnListChanged;

  // ---- content
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TCAD_Entity* GetEntity(std::int32_t index) const;
  // Takes ownership; an empty handle gets the document's next handle.
  bool Add(std::unique_ptr<TCAD_Entity> entity);
  // A new entity of that kind with line width 1, colour 0, layer 0, line type
  // 0, zero geometry, appended; none for kinds that cannot be made so.
  TCAD_Entity* CreateEntity(std::uint8_t kind);
  // A copy with its own handle; none when the kind cannot be created.
  TCAD_Entity* AddCopy(const TCAD_Entity& entity);
  void AddCopies(const TCAD_EntityList& other);
  // This list becomes a copy of Other (none: empty).
  void Assign(const TCAD_EntityList* other);
  // Takes the entity out (freeing it when asked); absent entities change
  // nothing but the events still fire. Without Free the caller gets it back.
  std::unique_ptr<TCAD_Entity> Remove(TCAD_Entity* entity, bool free);
  void Clear();
  // Takes every entity out without freeing it, in order; the entities stay
  // this list's. A view that draws some of the same items again gives
  // those back with PutBack.
  std::vector<std::unique_ptr<TCAD_Entity>> TakeAll();
  // Appends Count entities from Taken[From] on, which this list gave out
  // (moved out of Taken; others are left there).
  void PutBack(std::vector<std::unique_ptr<TCAD_Entity>>& taken, std::size_t from, std::size_t count);
  // Exact comparison.
  TCAD_Entity* FindByHandle(const std::string& handle) const;

  // ---- adding with the document's current defaults
  struct TCurrentDefaults {
    std::int16_t Color = kColorByLayer;
    std::int32_t LayerId = 0;
    std::int32_t LineTypeId = 0;
    std::string Name;  // the new entity's handle; empty: the next handle
  };
  // The document's current colour, layer, line type and entity name; a
  // missing current layer or line type becomes the table's first.
  TCurrentDefaults GetCurrentDefaults() const;
  // Base values of an adding operation.
  TEntityBaseValues DefaultsFor(std::uint8_t lineWidth, bool hidden, double lineTypeScale,
                                const TPoint3D& extrusion, double thickness) const;
  // A point of line width 1; rotation in degrees.
  TPoint_* AddPoint(bool hidden, const TPoint3D& extrusion, double lineTypeScale, double thickness, double rotation,
                    const TPoint3D& position);
  // A line from Start to End with the current defaults.
  TLine_* AddLine(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                  double thickness, const TPoint3D& startPoint, const TPoint3D& endPoint);
  // A circle around Centre; Rotation is the inner radius of a ring.
  TCircle_* AddCircle(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                      double thickness, double rotation, const TPoint3D& centre, double radius);
  // A lightweight polyline; Bulges may be empty (all straight); flag bit 0 closes it.
  TLWPolyline_* AddLWPolyline(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                              double thickness, const TPointList& vertices, const TBulgelist& bulges,
                              std::uint8_t polylineFlags, double elevation, double constantWidth);
  // A solid of four corners, extruded by Thickness.
  TSolid_* AddSolid(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& c1, const TPoint3D& c2,
                    const TPoint3D& c3, const TPoint3D& c4, const TPoint3D& extrusion, double thickness);
  // A light placed in the document's view; none without a view.
  TLight_* AddLight(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& position,
                    bool shining, float linearAttenuation, float quadraticAttenuation, float spotCutOff,
                    float spotExponent, float constAttenuation, std::uint32_t specularColor,
                    std::uint32_t diffuseColor, std::uint32_t ambientColor, TLightStyle lightStyle,
                    const TPoint3D& spotDirection);
  // A single-line text (rotation in degrees); none, and nothing added, for an empty text.
  TText_* AddText(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                  double thickness, double rotation, const TPoint3D& position, const TPoint3D& alignPoint,
                  const std::string& text, const std::string& styleName, double height, double widthFactor,
                  double obliqueAngle, std::uint8_t textFlags, std::uint8_t horzAlign, std::uint8_t vertAlign);
  // A formatted text; none, and nothing added, for an empty text.
  TMText_* AddMText(std::uint8_t lineWidth, bool hidden, double lineTypeScale, const TPoint3D& extrusion,
                    double thickness, double rotation, const TPoint3D& position, const TPoint3D& direction,
                    const std::string& text, const std::string& styleName, double height, double widthFactor,
                    double boxValue1, double boxValue2, double lineSpacingFactor, double obliqueAngle,
                    std::uint8_t attachmentPoint, std::uint8_t horzAlign, std::uint8_t lineSpacingStyle);

  // ---- drawing, extents, snapping, moving
  // Display mode 3 keeps the list's mode; 0, 1, 2 become it. A list whose
  // content-tree node is picked draws as selected from then on.
  void Render(TRenderContextInfo& rci, std::uint8_t displayMode, std::uint8_t highlight);
  bool GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc);
  void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection, TSnapResult& best);
  void Translate(const TPoint3D& offset);
  // Entity width + 1 when highlighted (or the highlight pass of a block or
  // dash list), + 1 more when selected under highlight mode 0 or 3.
  std::uint8_t GetLineWidth(const TCAD_Entity& entity, bool highlight) const;
  // The entity's own line type, by layer or by block; the first one for an
  // unknown id; none without a document or line types.
  TCAD_LType* GetLineType(const TCAD_Entity& entity) const;
  void FreeLineTypeGeometry();

  // ---- events
  // The owner hook of every entity.
  void EntityChanged(TCAD_Entity* sender);
  void DoChange(void* sender);
  void DoListChanged();
  void NotifyEntitiesChanged(const TCAD_EntityList& other);

  void BeginRead() const {}
  void EndRead() const {}
  void BeginWrite() { ++updates_; }
  void EndWrite() { --updates_; }

 private:
  TCAD_Entity* Append(std::unique_ptr<TCAD_Entity> entity);
  bool OwnerIsPicked() const;

  std::int32_t updates_ = 0;
  TCAD_DocumentContext* document_;
  std::uint8_t displayMode_ = kDisplayNormal;
  std::uint8_t listKind_;
  std::int32_t blockColor_ = 0;
  std::int32_t flags_ = 0;
  TUniversalCADObject* owner_ = nullptr;
  TCADMatrix transform_;
  std::vector<std::unique_ptr<TCAD_Entity>> items_;
};

}  // namespace cad
