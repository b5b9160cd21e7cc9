#pragma once
// TCAD_Entity: the base of every drawable entity of the CAD library. It holds
// what all entities share (kind, owning list, colour, layer, line type, line
// width, visibility, handle, thickness and extrusion with the object
// coordinate system built from it, texture, cached extents and dashed
// geometry), fixes the order of drawing (polygon mode, material, line width,
// geometry, further passes while the material asks for them) and resolves
// colour and line width through the owning list and the document. Subclasses
// supply geometry, extents, snap points and screen tests.
//
// Coordinates are drawing units; screen tests work in view pixels.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/geom/CADConst.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/scene/GLZorObjects.h"

namespace cad {

class TCAD_Entity;
class TCAD_EntityList;
class TCAD_DocumentContext;
class TCAD_LType;
class ICADView;
class TZorCADColor;
class TGLLibMaterial;
class TGLMaterialLibrary;

// Colour indices with a meaning of their own.
inline constexpr std::int16_t kColorByBlock = 0;
inline constexpr std::int16_t kColorByLayer = 256;
// ResolveColor: draw with the entity's own colour material.
inline constexpr std::int32_t kOwnMaterial = -2;
// What a colour 0 entity outside a block shows (black on the white view).
inline constexpr std::int16_t kColorForNoBlock = 7;

// Flag bit of a highlighted entity.
inline constexpr std::int32_t kEntityFlagHighlighted = 512;

// State bits.
inline constexpr std::uint8_t kStateExtentsDirty = 1;
inline constexpr std::uint8_t kStateMatrixDirty = 2;
inline constexpr std::uint8_t kStateUnlit = 4;

// Empty extents: maximum below and minimum above every real coordinate.
inline constexpr TPoint3D kEmptyExtentsMax{kSearchMaxStart, kSearchMaxStart, kSearchMaxStart};
inline constexpr TPoint3D kEmptyExtentsMin{kSearchMinStart, kSearchMinStart, kSearchMinStart};

// The view's projection as the screen tests receive it.
struct TScreenProjection {
  TProjectPoint WorldToScreen;
  ICADView* View = nullptr;
  const TCADMatrix* ViewMatrix = nullptr;
  // The snap kind being searched (object snap only).
  std::int32_t SnapWord1 = 0;
  std::int32_t SnapWord2 = 0;
  // World point the perpendicular snap measures from; none: no perpendicular candidates.
  const TPoint3D* ReferencePoint = nullptr;

  // Point through the entity's object matrix (none: identity) and the view matrix.
  TScreenPoint Project(const TPoint3D& point, const TCADMatrix* objectMatrix) const;
};

// The best candidate of an object-snap search.
struct TSnapResult {
  TPoint3D Point;
  std::int32_t SnapMode = 0;
  double SqrDistance = 1e10;  // squared screen distance of the best candidate
  std::vector<TCAD_Entity*> Entities;  // entities that passed the pick-box test
  TCAD_Entity* Best = nullptr;
};

// Constructor values shared by all entities, in the order the constructors take them.
struct TEntityBaseValues {
  std::uint8_t LineWidth = 1;
  double LineTypeScale = 1.0;
  bool Visible = true;
  TPoint3D Extrusion = ZAxis3D;
  std::int16_t Color = kColorByBlock;
  std::int32_t LayerId = 0;
  std::int32_t LineTypeId = 0;
  double Thickness = 0.0;
};

class TCAD_Entity : public TGLZorSceneObject {
 public:
  // A line-type scale of exactly 0 is stored as 1.
  TCAD_Entity(const TEntityBaseValues& values, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);
  ~TCAD_Entity() override;

  // ---- fields
  std::uint8_t Kind() const { return kind_; }
  TCAD_EntityList* Owner() const { return owner_; }
  // The owning list's document; none without list or document.
  TCAD_DocumentContext* Document() const;
  std::int16_t Color() const { return color_; }
  std::int32_t LayerId() const { return layerId_; }
  std::int32_t LineTypeId() const { return lineTypeId_; }
  double LineTypeScale() const { return lineTypeScale_; }
  bool Visible() const { return visible_; }
  std::uint8_t LineWidth() const { return lineWidth_; }
  const std::string& Handle() const { return handle_; }
  const TPoint3D& Extrusion() const { return extrusion_; }
  std::int32_t Flags() const { return flags_; }
  std::uint8_t State() const { return state_; }
  double Thickness() const { return thickness_; }
  const std::string& TextureName() const { return textureName_; }
  TGLLibMaterial* TextureMaterial() const { return textureMaterial_; }
  TZorCADColor* ColorMaterial() const { return colorMaterial_; }
  const TPoint3D& ExtentsMax() const { return extentsMax_; }
  const TPoint3D& ExtentsMin() const { return extentsMin_; }
  TCAD_EntityList* LineTypeGeometry() const { return lineTypeGeometry_.get(); }

  // Fired after every property change with the entity as sender.
  std::function<void(TCAD_Entity* sender)> OnChange;

  // ---- setters: compare, store, notify, then DoChange
  // Takes the material of the new index from the view's colour pool; fires only OnChange.
  void SetColor(std::int16_t color);
  void SetHandle(const std::string& handle);
  void SetLayer(std::int32_t layerId);
  void SetLineType(std::int32_t lineTypeId);
  void SetLineTypeScale(double scale);
  // Drops the dashed geometry; fires only OnChange.
  void SetLineWidth(std::uint8_t pixels);
  void SetFlags(std::int32_t flags);
  void SetThickness(double thickness);
  void SetVisible(bool visible);
  // Equal within 1e-10 per coordinate counts as unchanged; stores the normalised vector.
  void SetExtrusion(const TPoint3D& direction);
  // Always notifies.
  void SetHighlighted(bool on);
  // False shows the colour as pure emission; always notifies (without OnChange).
  void SetLighting(bool lit);
  // Binds the view's material of that name (loaded into its library when
  // missing); without a view only the name is kept.
  void SetTexture(const std::string& name);
  // As SetTexture with the material the caller found in the view's library
  // under that name (none: no material), so that a texture many entities
  // share is looked up once.
  void SetTexture(const std::string& name, TGLLibMaterial* material);

  bool IsHighlighted() const { return (flags_ & kEntityFlagHighlighted) != 0; }
  // The layer is on; an unknown layer is off; without a document, on.
  bool IsLayerOn() const;
  // The object coordinate system, rebuilt first when it is dirty.
  const TCADMatrix* GetMatrix();
  void ResetExtents();
  // Widens the accumulators by the entity's extents; false when the layer is
  // off, the entity hidden or its extents unknown.
  bool GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc);
  // The colour index to draw with, or kOwnMaterial; Lit may be cleared.
  std::int32_t ResolveColor(bool& lit) const;
  // Stores a candidate closer than Best; equal distances keep the earlier one.
  bool OfferSnapPoint(const TScreenPoint& candidate, const TScreenPoint& cursor, const TPoint3D& world,
                      std::int32_t snapMode, TSnapResult& best) const;
  // Draws the cached dashes of LineType (built on first use); highlight < 0:
  // the entity's own highlight.
  void RenderLineTypeGeometry(const TCAD_LType& lineType, TRenderContextInfo& rci, int highlight);
  void FreeLineTypeGeometry();

  // Read and write brackets: nothing to lock here.
  void BeginRead() const {}
  void EndRead() const {}
  void BeginWrite() {}
  void EndWrite() {}

  // ---- the fixed virtual operations
  // Polygon mode, material, line width, geometry (again while the material
  // asks for another pass), then blending and the opacity test off.
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  // Non-material senders: drop dashes, tell the owning list. Always: extents
  // and matrix dirty.
  void NotifyChange(TPersistent* sender) override;
  // Fill when the document's FILLMODE is not 0 (or without document).
  virtual GlPolygonMode GetPolygonMode() const;
  // World extents into ExtentsMax/ExtentsMin; clears the extents-dirty bit.
  virtual void CalcExtents() = 0;
  virtual void BuildMatrix();
  virtual void ApplyMaterial(TRenderContextInfo& rci);
  // True asks for another pass.
  virtual bool UnApplyMaterial(TRenderContextInfo& rci);
  virtual void ApplyLineWidth(TRenderContextInfo& rci);
  // The side face from P1-P2 up by Thickness along object Z.
  virtual void DrawThicknessFace(TRenderContextInfo& rci, const TPoint3D& p1, const TPoint3D& p2, bool twoSided);
  // Shared values from another entity (not kind, handle, line width, flags,
  // texture binding); subclasses then copy their geometry.
  virtual void AssignEntity(const TPersistent* source);
  virtual void DoChange();
  virtual void FindSnapPoints(const TScreenPoint& cursor, const TScreenProjection& projection,
                              TSnapResult& best) = 0;
  // Object coordinate system of direction N (arbitrary axis algorithm).
  virtual void BuildDQS(const TPoint3D& n);
  virtual bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) = 0;
  virtual bool HitTest(const TScreenProjection& projection, const TScreenPoint& point);
  virtual bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1,
                             const TScreenPoint& c2) = 0;
  virtual void Translate(const TPoint3D& offset);
  virtual bool GetIntersections(TCAD_Entity& other, TPointList& points);

 protected:
  friend class TCAD_EntityList;

  // The view of the owning list's document; none when any link is missing.
  ICADView* View() const;
  // Fills the dashed geometry of a line type (the pattern walk of the entity's path).
  virtual void BuildLineTypeGeometry(const TCAD_LType& lineType, TCAD_EntityList& target);
  // The highlight option of the pass being drawn.
  std::uint8_t RenderHighlight() const { return renderHighlight_; }
  // Replaces the object matrix (BuildMatrix of classes that place their geometry).
  void SetObjectMatrix(const TCADMatrix& m);
  // The object matrix as last built, without rebuilding (identity when none).
  const TCADMatrix& BuiltMatrix() const { return matrix_ ? *matrix_ : IdentityMatrix; }
  // Stores flag bits without notifying (bits an entity keeps about itself).
  void StoreFlags(std::int32_t flags) { flags_ = flags; }

  TPoint3D extentsMax_ = kEmptyExtentsMax;
  TPoint3D extentsMin_ = kEmptyExtentsMin;
  std::uint8_t state_ = kStateExtentsDirty | kStateMatrixDirty;

 private:
  void ApplyColorMaterial(TRenderContextInfo& rci, const TZorCADColor& material, bool lit,
                          const TGLLibMaterial* opacityFrom) const;
  void Changed();  // NotifyChange(this), then DoChange

  std::uint8_t kind_;
  TCAD_EntityList* owner_;
  std::int16_t color_ = kColorByBlock;
  std::int32_t layerId_;
  std::int32_t lineTypeId_;
  double lineTypeScale_;
  bool visible_;
  std::uint8_t lineWidth_;
  std::string handle_;
  TCAD_EntityList* changeHook_ = nullptr;  // the list told of changes
  TCADMatrixPtr matrix_;
  TPoint3D extrusion_;
  std::int32_t flags_ = 0;
  std::unique_ptr<TCAD_EntityList> lineTypeGeometry_;
  TZorCADColor* colorMaterial_ = nullptr;
  double thickness_;
  std::string textureName_;
  TGLMaterialLibrary* textureLibrary_ = nullptr;
  TGLLibMaterial* textureMaterial_ = nullptr;
  std::uint8_t renderHighlight_ = 0;
};

}  // namespace cad
