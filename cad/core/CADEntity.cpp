/*
 * Keeps the state shared by drawable entities and takes changes and drawing through fixed
 * sequences. Most setters end in Changed, where NotifyChange drops the cached dashes and marks
 * matrix and extents dirty; GetMatrix and GetExtents then rebuild them on demand. DoRender puts
 * polygon mode, material and line width around the inherited drawing, and ResolveColor chooses
 * between the entity's own pool material and a colour taken from layer, block or highlight mode.
 * Materials taken from the colour pool are given back with ReleaseColor, so the two calls must
 * stay paired.
 */
#include "cad/core/CADEntity.h"

#include <cmath>

#include "cad/core/CADDashes.h"
#include "cad/core/CADDocumentContext.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADFang.h"
#include "cad/core/CADGlobals.h"
#include "cad/core/CADLayer.h"
#include "cad/core/CADLtype.h"
#include "cad/core/CADViewLink.h"
#include "cad/scene/ACADColors.h"
#include "cad/scene/GLMaterialLibrary.h"

namespace cad {

namespace {

// NaN differs from itself, so a plain comparison would treat setting NaN over NaN as a change and
// notify each time.
bool SameOrBothNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TVector4f WithOpacity(const TVector4f& c, float opacity) { return {c.X, c.Y, c.Z, opacity}; }

}  // namespace

TScreenPoint TScreenProjection::Project(const TPoint3D& point, const TCADMatrix* objectMatrix) const {
  // The combined matrix may be null, in which case the point is projected as it stands, through
  // the identity.
  const TCADMatrix* m = CombineMatrices(objectMatrix, ViewMatrix);
  if (!WorldToScreen) return {};
  return WorldToScreen(point, m != nullptr ? *m : IdentityMatrix);
}

// ---- construction ---------------------------------------------------------------------

TCAD_Entity::TCAD_Entity(const TEntityBaseValues& values, TCAD_EntityList* owner, std::uint8_t kind,
                         std::string handle)
    : kind_(kind),
      owner_(owner),
      layerId_(values.LayerId),
      lineTypeId_(values.LineTypeId),
      lineTypeScale_(values.LineTypeScale == 0.0 ? 1.0 : values.LineTypeScale),
      visible_(values.Visible),
      lineWidth_(values.LineWidth),
      handle_(std::move(handle)),
      extrusion_(values.Extrusion),
      thickness_(values.Thickness) {
  SetTag(kind);
  SetObjectStyle(osDirectDraw);
  // color_ already holds kColorByBlock, so a value of 0 returns early from SetColor and takes no
  // pool material. Another index takes one if the owner leads to a view.
  SetColor(values.Color);
}

TCAD_Entity::~TCAD_Entity() {
  // Gives back the reference taken in SetColor. The texture pointers below are merely cleared, as
  // the material belongs to the view's library.
  if (colorMaterial_ != nullptr) colorMaterial_->Pool()->ReleaseColor(colorMaterial_);
  lineTypeGeometry_.reset();
  textureMaterial_ = nullptr;
  textureLibrary_ = nullptr;
}

TCAD_DocumentContext* TCAD_Entity::Document() const { return owner_ != nullptr ? owner_->Document() : nullptr; }

ICADView* TCAD_Entity::View() const {
  TCAD_DocumentContext* doc = Document();
  return doc != nullptr ? doc->View() : nullptr;
}

// ---- setters --------------------------------------------------------------------------------

void TCAD_Entity::Changed() {
  // NotifyChange is virtual and comes first, so a subclass has refreshed its cached geometry, as
  // the ellipse does with its outline, before OnChange handlers look at the entity.
  NotifyChange(this);
  DoChange();
}

void TCAD_Entity::SetColor(std::int16_t color) {
  if (color == color_) return;
  color_ = color;
  // The old material goes back to the pool before a new one is fetched. Without a view the pointer
  // stays null, and ApplyMaterial then sets no colours for an entity drawn with its own material.
  if (colorMaterial_ != nullptr) {
    colorMaterial_->Pool()->ReleaseColor(colorMaterial_);
    colorMaterial_ = nullptr;
  }
  if (ICADView* view = View()) colorMaterial_ = view->ColorPool().GetColor(color);
  // A colour moves no geometry, so NotifyChange is bypassed and dashes, matrix and extents stay
  // valid.
  StructureChanged();
  DoChange();
}

void TCAD_Entity::SetHandle(const std::string& handle) {
  if (handle == handle_) return;
  handle_ = handle;
  Changed();
}

void TCAD_Entity::SetLayer(std::int32_t layerId) {
  if (layerId == layerId_) return;
  layerId_ = layerId;
  Changed();
}

void TCAD_Entity::SetLineType(std::int32_t lineTypeId) {
  if (lineTypeId == lineTypeId_) return;
  lineTypeId_ = lineTypeId;
  Changed();
}

void TCAD_Entity::SetLineTypeScale(double scale) {
  if (SameOrBothNaN(scale, lineTypeScale_)) return;
  lineTypeScale_ = scale;
  Changed();
}

void TCAD_Entity::SetLineWidth(std::uint8_t pixels) {
  if (pixels == lineWidth_) return;
  lineWidth_ = pixels;
  // This setter does not go through NotifyChange, which would otherwise drop the dashes, so it has
  // to do so itself.
  lineTypeGeometry_.reset();
  StructureChanged();
  DoChange();
}

void TCAD_Entity::SetFlags(std::int32_t flags) {
  if (flags == flags_) return;
  flags_ = flags;
  Changed();
}

void TCAD_Entity::SetThickness(double thickness) {
  if (SameOrBothNaN(thickness, thickness_)) return;
  thickness_ = thickness;
  Changed();
}

void TCAD_Entity::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TCAD_Entity::SetExtrusion(const TPoint3D& direction) {
  // The test compares the raw argument with the stored unit vector: (0, 0, 5) against a stored (0,
  // 0, 1) counts as a change, although the same direction is stored again.
  if (SamePoint3D(direction, extrusion_, 1e-10)) return;
  extrusion_ = NormalizeVector(direction);
  // Brings the matrix up to date at once for readers of BuiltMatrix; Changed still marks it dirty,
  // so the next GetMatrix builds it again.
  BuildDQS(extrusion_);
  Changed();
}

void TCAD_Entity::SetHighlighted(bool on) {
  flags_ = on ? (flags_ | kEntityFlagHighlighted) : (flags_ & ~kEntityFlagHighlighted);
  Changed();
}

void TCAD_Entity::SetLighting(bool lit) {
  state_ = lit ? static_cast<std::uint8_t>(state_ & ~kStateUnlit) : static_cast<std::uint8_t>(state_ | kStateUnlit);
  // Also drops the cached dashes, which matters because they receive the lighting state just once,
  // when RenderLineTypeGeometry builds them.
  NotifyChange(this);
}

void TCAD_Entity::SetTexture(const std::string& name) {
  textureName_ = name;
  // Both pointers are cleared first, so that without a view or library no binding to the previous
  // texture survives under the new name.
  textureLibrary_ = nullptr;
  textureMaterial_ = nullptr;
  if (ICADView* view = View()) {
    if (TGLMaterialLibrary* library = view->MaterialLibrary()) {
      textureLibrary_ = library;
      textureMaterial_ = name.empty() ? nullptr : FindOrLoadTexture(*library, name);
    }
  }
  DoChange();
}

void TCAD_Entity::SetTexture(const std::string& name, TGLLibMaterial* material) {
  textureName_ = name;
  textureLibrary_ = nullptr;
  textureMaterial_ = nullptr;
  if (ICADView* view = View()) {
    if (TGLMaterialLibrary* library = view->MaterialLibrary()) {
      textureLibrary_ = library;
      // The material is taken as given and not checked against the name; an empty name discards
      // it.
      textureMaterial_ = name.empty() ? nullptr : material;
    }
  }
  DoChange();
}

// ---- queries ---------------------------------------------------------------------------------

bool TCAD_Entity::IsLayerOn() const {
  TCAD_DocumentContext* doc = Document();
  if (doc == nullptr) return true;
  return doc->Layers().IsLayerOn(layerId_);
}

const TCADMatrix* TCAD_Entity::GetMatrix() {
  if (state_ & kStateMatrixDirty) {
    BuildMatrix();
    // The cached extents were measured through the old matrix, so a rebuild makes them stale too.
    // A CalcExtents that calls GetMatrix must therefore clear the extents bit afterwards.
    state_ = static_cast<std::uint8_t>((state_ & ~kStateMatrixDirty) | kStateExtentsDirty);
  }
  return matrix_.get();
}

void TCAD_Entity::ResetExtents() {
  // The maximum starts at the low end and the minimum at the high end, so the first point merged
  // in replaces both.
  extentsMax_ = kEmptyExtentsMax;
  extentsMin_ = kEmptyExtentsMin;
}

bool TCAD_Entity::GetExtents(TPoint3D& maxAcc, TPoint3D& minAcc) {
  if (!IsLayerOn() || !visible_) return false;
  // Inserts do not rely on cached extents: theirs are computed anew on each call that gets past
  // the visibility test.
  if (kind_ == kEntityInsert) state_ |= kStateExtentsDirty;
  if (state_ & kStateExtentsDirty) {
    ResetExtents();
    CalcExtents();
  }
  // CalcExtents reports success by clearing the bit. If it is still set the extents are unknown,
  // and the caller's accumulators stay untouched.
  if (state_ & kStateExtentsDirty) return false;
  MaxPoint3D(maxAcc, extentsMax_);
  MinPoint3D(minAcc, extentsMin_);
  return true;
}

std::int32_t TCAD_Entity::ResolveColor(bool& lit) const {
  TCAD_DocumentContext* doc = Document();
  const bool inBlock = owner_ != nullptr && owner_->ListKind() == kListBlockDefinition;
  // Colour 0 outside a block has no material of its own: it shows as colour 7.
  auto plain = [&]() -> std::int32_t {
    // By-layer takes the layer's colour and falls back to 7 without a document or a matching
    // layer. By-block takes the colour of the enclosing block list, or 7 outside one. Other
    // indices use the entity's own material.
    if (color_ == kColorByLayer) {
      if (doc != nullptr) {
        TCAD_LayerList& layers = doc->Layers();
        if (TCAD_Layer* layer = layers.GetLayer(layers.IndexOfId(layerId_))) return layer->Color();
      }
      return kColorForNoBlock;
    }
    if (color_ == kColorByBlock) return inBlock ? owner_->GetBlockColor() : kColorForNoBlock;
    return kOwnMaterial;
  };
  if (doc == nullptr) return plain();
  const TCAD_Fang& snap = doc->Snap();
  const std::uint8_t display = owner_ != nullptr ? owner_->DisplayMode() : std::uint8_t{kDisplayNormal};
  switch (snap.HighlightMode()) {
    case kHighlightNone:
      return plain();
    // Picked entities get the highlight colour, while normal and dimmed ones both get the dim
    // colour. Both cases clear lit, so the colour shows as flat emission whatever the shading.
    case kHighlightPickedAndDim:
      if (display == kDisplaySelected) {
        lit = false;
        return snap.HighlightColor;
      }
      if (display == kDisplayDimmed || display == kDisplayNormal) {
        lit = false;
        return snap.DimColor;
      }
      return plain();
    case kHighlightPickedOnly:
      // Unlike the mode above, lit is left as the caller passed it, so a picked entity keeps its
      // shading.
      if (display == kDisplaySelected) return snap.HighlightColor;
      if (display == kDisplayNormal) return color_ == kColorByBlock ? plain() : kOwnMaterial;
      return plain();
    default:
      return color_ == kColorByBlock ? plain() : kOwnMaterial;
  }
}

bool TCAD_Entity::OfferSnapPoint(const TScreenPoint& candidate, const TScreenPoint& cursor, const TPoint3D& world,
                                 std::int32_t snapMode, TSnapResult& best) const {
  // Distances are compared squared: a candidate 3 pixels across and 4 down scores 25. As the
  // search starts at 1e10, a point 100000 pixels away or farther is not accepted.
  const double d = SqrDistanceInt(candidate, cursor);
  if (!(d < best.SqrDistance)) return false;
  best.SqrDistance = d;
  best.SnapMode = snapMode;
  best.Point = world;
  return true;
}

// ---- dashed geometry -------------------------------------------------------------------------

void TCAD_Entity::BuildLineTypeGeometry(const TCAD_LType& lineType, TCAD_EntityList& target) {
  ApplyLineTypePattern(*this, lineType, target);
}

void TCAD_Entity::RenderLineTypeGeometry(const TCAD_LType& lineType, TRenderContextInfo& rci, int highlight) {
  // The cache does not remember which line type it was built from. It relies on SetLineType and
  // other changes dropping it through NotifyChange, so a new type must not be passed while old
  // dashes are held.
  if (!lineTypeGeometry_) {
    lineTypeGeometry_ = std::make_unique<TCAD_EntityList>(Document(), kListOrdinary);
    lineTypeGeometry_->SetListKind(kListLineTypeGeometry);
    BuildLineTypeGeometry(lineType, *lineTypeGeometry_);
    const bool lit = (state_ & kStateUnlit) == 0;
    // The dashes are entities with a state of their own, so the unlit bit has to be handed on to
    // each of them.
    for (std::int32_t i = 0; i < lineTypeGeometry_->Count(); ++i) lineTypeGeometry_->GetEntity(i)->SetLighting(lit);
  }
  const std::uint8_t option =
      highlight < 0 ? static_cast<std::uint8_t>(IsHighlighted() ? 1 : 0) : static_cast<std::uint8_t>(highlight);
  lineTypeGeometry_->Render(rci, owner_ != nullptr ? owner_->DisplayMode() : std::uint8_t{kDisplayNormal}, option);
}

void TCAD_Entity::FreeLineTypeGeometry() { lineTypeGeometry_.reset(); }

// ---- the fixed virtual operations ---------------------------------------------------------------

void TCAD_Entity::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) {
  // Stored before anything is drawn because ApplyLineWidth reads it to ask the owning list for the
  // highlighted width.
  renderHighlight_ = option;
  // Through the state cache, so that the colour materials (which leave the
  // polygon mode alone) keep the document's fill mode.
  rci.GLStates->SetPolygonMode(GlFace::FrontAndBack, GetPolygonMode());
  ApplyMaterial(rci);
  // Saves the GL line state, so that the width set next does not leak into whatever is drawn after
  // this entity.
  rci.GLStates->PushAttrib(kGlLineBit);
  ApplyLineWidth(rci);
  try {
    do {
      // The geometry is drawn at least once and again for as long as UnApplyMaterial returns true.
      TGLZorSceneObject::DoRender(rci, renderSelf, renderChildren, option);
    } while (UnApplyMaterial(rci));
  } catch (...) {
    // Keeps the attribute stack balanced when drawing throws; the exception then goes on to the
    // caller.
    rci.GLStates->PopAttrib();
    throw;
  }
  rci.GLStates->PopAttrib();
  // Materials may have switched these on, and the next entity must not inherit them.
  rci.GLStates->Disable(GlCap::Blend);
  rci.GLStates->Disable(GlCap::AlphaTest);
}

void TCAD_Entity::NotifyChange(TPersistent* sender) {
  // The entity's own changes are the common case; only other senders can be materials.
  const bool material = sender != this && (dynamic_cast<TGLLibMaterial*>(sender) != nullptr ||
                                           dynamic_cast<TGLZorFaceProperties*>(sender) != nullptr);
  // A changed material leaves the shape alone, so the dashes survive and the list is not told. The
  // dirty bits below are set for either kind of sender.
  if (!material) {
    lineTypeGeometry_.reset();
    if (changeHook_ != nullptr) changeHook_->EntityChanged(this);
  }
  state_ |= kStateExtentsDirty | kStateMatrixDirty;
  StructureChanged();
  TGLZorSceneObject::NotifyChange(sender);
}

GlPolygonMode TCAD_Entity::GetPolygonMode() const {
  TCAD_DocumentContext* doc = Document();
  if (doc == nullptr || doc->Globals().GetFillMode() != 0) return GlPolygonMode::Fill;
  return GlPolygonMode::Line;
}

void TCAD_Entity::BuildMatrix() {
  matrix_.reset();
  // These kinds use the Z axis whatever their extrusion. BuildDQS stores the direction it is
  // given, so building the matrix also resets their extrusion to Z.
  const bool fixedZ = kind_ == kEntityPoint || kind_ == kEntitySpline || kind_ == kEntityLeader;
  BuildDQS(fixedZ ? ZAxis3D : extrusion_);
}

void TCAD_Entity::SetObjectMatrix(const TCADMatrix& m) {
  // Replaces the matrix alone: extrusion and state bits stay as they are, and an existing matrix
  // object is reused.
  if (!matrix_) matrix_ = NewMatrix();
  *matrix_ = m;
}

void TCAD_Entity::BuildDQS(const TPoint3D& n) {
  if (!matrix_) matrix_ = NewMatrix();
  *matrix_ = IdentityMatrix;
  // A line keeps the identity matrix, so its coordinates are not turned by the extrusion, and
  // extrusion_ is left unchanged.
  if (kind_ == kEntityLine) return;
  extrusion_ = n;
  *matrix_ = ExtrusionMatrix(n);
}

void TCAD_Entity::ApplyColorMaterial(TRenderContextInfo& rci, const TZorCADColor& material, bool lit,
                                     const TGLLibMaterial* opacityFrom) const {
  const TGLZorFaceProperties& front = material.Front();
  const TGLZorFaceProperties& back = material.Back();
  // With a texture its front opacities go to GL with the colours; the shared
  // pool material itself stays as it is.
  const TGLZorFaceProperties& alpha = opacityFrom != nullptr ? opacityFrom->Front() : front;
  const TVector4f emission = WithOpacity(front.Emission().Vector(), alpha.Emission().Opacity());
  const float ambientA = alpha.Ambient().Opacity();
  const float diffuseA = alpha.Diffuse().Opacity();
  const float specularA = alpha.Specular().Opacity();
  // Lit faces use the pool colours as they are, apart from the front opacities. Only the front
  // takes opacity from a texture; the back keeps its own.
  if (lit) {
    rci.GLStates->SetMaterialColors(GlFace::Front, emission, WithOpacity(front.Ambient().Vector(), ambientA),
                                    WithOpacity(front.Diffuse().Vector(), diffuseA),
                                    WithOpacity(front.Specular().Vector(), specularA), front.Shininess());
    rci.GLStates->SetMaterialColors(GlFace::Back, back.Emission().Vector(), back.Ambient().Vector(),
                                    back.Diffuse().Vector(), back.Specular().Vector(), back.Shininess());
    return;
  }
  // Black ambient, diffuse and specular leave emission as the sole source of colour, so lights
  // have no effect. The front opacities are kept: a diffuse opacity of 0.5 goes out as (0, 0, 0,
  // 0.5).
  rci.GLStates->SetMaterialColors(GlFace::Front, emission, {0, 0, 0, ambientA}, {0, 0, 0, diffuseA},
                                  {0, 0, 0, specularA}, front.Shininess());
  rci.GLStates->SetMaterialColors(GlFace::Back, back.Emission().Vector(), {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                                  back.Shininess());
}

void TCAD_Entity::ApplyMaterial(TRenderContextInfo& rci) {
  if (rci.IgnoreMaterials) return;
  bool lit = (state_ & kStateUnlit) == 0;
  const std::int32_t color = ResolveColor(lit);
  if (color == kOwnMaterial) {
    if (textureMaterial_ != nullptr) {
      textureMaterial_->Apply(rci);
      // Set again after Apply, so that the document's fill mode wins over a polygon mode the
      // library material may have set.
      rci.GLStates->SetPolygonMode(GlFace::FrontAndBack, GetPolygonMode());
    } else if (colorMaterial_ != nullptr) {
      ApplyColorMaterial(rci, *colorMaterial_, lit, nullptr);
    }
    return;
  }
  ICADView* view = View();
  if (view == nullptr) return;
  TZorCADColors& pool = view->ColorPool();
  TZorCADColor* material = pool.GetColor(color);
  // With a substituted colour the texture is not applied; it contributes its blending mode and
  // opacities, so a transparent entity stays transparent while highlighted or dimmed.
  if (textureMaterial_ != nullptr) {
    ApplyBlendingMode(rci, textureMaterial_->BlendingMode());
    ApplyColorMaterial(rci, *material, lit, textureMaterial_);
  } else {
    ApplyColorMaterial(rci, *material, lit, nullptr);
  }
  // This reference was needed just for the calls above, which have already passed the colours on,
  // so it is returned straight away.
  pool.ReleaseColor(material);
}

bool TCAD_Entity::UnApplyMaterial(TRenderContextInfo& rci) {
  if (rci.IgnoreMaterials) return false;
  bool lit = (state_ & kStateUnlit) == 0;
  // Resolves the colour again to follow the branch ApplyMaterial took: UnApply must match an
  // Apply, and a substituted colour needs a single pass.
  if (ResolveColor(lit) == kOwnMaterial && textureMaterial_ != nullptr) return textureMaterial_->UnApply(rci);
  return false;
}

void TCAD_Entity::ApplyLineWidth(TRenderContextInfo& rci) {
  // The owning list decides the width, taking the highlight into account; an entity without an
  // owner uses its own.
  const std::uint8_t width = owner_ != nullptr ? owner_->GetLineWidth(*this, renderHighlight_ != 0) : lineWidth_;
  rci.GL->LineWidth(static_cast<float>(width));
}

void TCAD_Entity::DrawThicknessFace(TRenderContextInfo& rci, const TPoint3D& p1, const TPoint3D& p2,
                                    bool twoSided) {
  TPoint3D a = p1;
  TPoint3D b = p2;
  TPoint3D a2{p1.X, p1.Y, p1.Z + thickness_};
  TPoint3D b2{p2.X, p2.Y, p2.Z + thickness_};
  // Edge direction cross upward direction: from (0, 0, 0) to (10, 0, 0) with thickness 5 the
  // normal is (0, -1, 0).
  TPoint3D normal = NormalizeVector(CrossProduct(SubPoint3D(p2, p1), SubPoint3D(a2, p1)));
  // With a negative thickness the raised points lie below. Swapping keeps a and b as the lower
  // edge, and negating the normal makes it match the winding again; the example above still gives
  // (0, -1, 0) for thickness -5.
  if (thickness_ < 0) {
    std::swap(a, a2);
    std::swap(b, b2);
    normal = NegateVector(normal);
  }
  GlApi& gl = *rci.GL;
  const bool textured = !textureName_.empty() && GetPolygonMode() == GlPolygonMode::Fill;
  if (textured) {
    // S runs along the world X axis (Y for a face across X) in the face's
    // plane, T across it in the same plane.
    TPoint3D s = SubPoint3D(XAxis3D, ScaleVector(normal, DotProduct(XAxis3D, normal)));
    // When the normal lies along X, the projection of X onto the face vanishes and cannot be
    // normalised, so Y takes its place.
    if (VectorLength(s) < 1e-6) s = SubPoint3D(YAxis3D, ScaleVector(normal, DotProduct(YAxis3D, normal)));
    s = NormalizeVector(s);
    // For the normal (0, -1, 0), s is (1, 0, 0) and t becomes (0, 0, 1), so the texture stands
    // upright on the face.
    const TPoint3D t = CrossProduct(normal, s);
    const float sPlane[4] = {static_cast<float>(s.X), static_cast<float>(s.Y), static_cast<float>(s.Z), 0};
    const float tPlane[4] = {static_cast<float>(t.X), static_cast<float>(t.Y), static_cast<float>(t.Z), 0};
    gl.TexGenPlane(GlTexCoord::S, GlTexGenMode::EyeLinear, sPlane);
    gl.TexGenPlane(GlTexCoord::T, GlTexGenMode::EyeLinear, tPlane);
    rci.GLStates->Enable(GlCap::TextureGenS);
    rci.GLStates->Enable(GlCap::TextureGenT);
  }
  auto strip = [&gl](const TPoint3D& n, const TPoint3D& v1, const TPoint3D& v2, const TPoint3D& v3,
                     const TPoint3D& v4) {
    gl.Begin(GlPrimitive::TriangleStrip);
    gl.Normal3f(static_cast<float>(n.X), static_cast<float>(n.Y), static_cast<float>(n.Z));
    gl.Vertex3d(v1.X, v1.Y, v1.Z);
    gl.Vertex3d(v2.X, v2.Y, v2.Z);
    gl.Vertex3d(v3.X, v3.Y, v3.Z);
    gl.Vertex3d(v4.X, v4.Y, v4.Z);
    gl.End();
  };
  strip(normal, a, b, a2, b2);
  // The back is a second strip with the ends exchanged, which reverses the winding to agree with
  // the negated normal.
  if (twoSided) strip(NegateVector(normal), b, a, b2, a2);
  // Coordinate generation is switched off again, or later geometry would be textured by this
  // face's planes.
  if (textured) {
    rci.GLStates->Disable(GlCap::TextureGenS);
    rci.GLStates->Disable(GlCap::TextureGenT);
  }
}

void TCAD_Entity::AssignEntity(const TPersistent* source) {
  const auto* other = dynamic_cast<const TCAD_Entity*>(source);
  if (other == nullptr) {
    // A source that is not an entity has none of these fields, so only the scene object part is
    // copied.
    TGLZorSceneObject::Assign(source);
    return;
  }
  lineTypeScale_ = other->lineTypeScale_;
  visible_ = other->visible_;
  // Goes through the setter so that this entity takes its own material from its own view's pool.
  // Copying the pointer would make two entities release the same reference.
  SetColor(other->color_);
  layerId_ = other->layerId_;
  lineTypeId_ = other->lineTypeId_;
  extrusion_ = other->extrusion_;
  textureName_ = other->textureName_;
  thickness_ = other->thickness_;
  TGLZorSceneObject::Assign(source);
  // The fields above were written directly, without their setters, so this one call invalidates
  // the caches for all of them. OnChange fires only if SetColor found a different colour.
  NotifyChange(this);
}

void TCAD_Entity::DoChange() {
  // Calling an empty std::function throws, so the handler is tested first.
  if (OnChange) OnChange(this);
}

bool TCAD_Entity::HitTest(const TScreenProjection&, const TScreenPoint&) { return false; }

// The base holds no position to move, so it just invalidates the caches; a subclass has to shift
// its own geometry.
void TCAD_Entity::Translate(const TPoint3D&) { NotifyChange(this); }

bool TCAD_Entity::GetIntersections(TCAD_Entity&, TPointList&) { return false; }

}  // namespace cad
