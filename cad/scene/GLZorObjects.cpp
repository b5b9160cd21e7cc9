/*
 * Draws objects directly or through a cached OpenGL display list, and provides colours, material
 * faces and node lists that report their edits. A node edit reaches StructureChanged, which raises
 * the structure flag and notifies once; the next GetHandle sees the flag, records BuildList into
 * the list and lowers the flag again. Colours keep silent loading through Initialize apart from
 * notifying edits, so a face can copy several colours and report once. Materials reach OpenGL
 * through the state cache, and the view root passes its frame to an event.
 */
#include "cad/scene/GLZorObjects.h"

#include <stdexcept>

namespace cad {

// ---- TGLZorSceneObject ------------------------------------------------------------

void TGLZorSceneObject::Assign(const TPersistent* source) {
  if (dynamic_cast<const TGLZorSceneObject*>(source) != nullptr) {
    DestroyHandle();
    // Leaves just this flag set, dropping the other change bits, and sends no notification. The
    // next GetHandle compiles the list from this object's own data.
    changes_ = kChangeStructure;
    return;
  }
  TPersistent::Assign(source);
}

std::uint32_t TGLZorSceneObject::GetHandle(TRenderContextInfo& rci) {
  if (list_.Handle() != 0 && (changes_ & kChangeStructure) == 0) return list_.Handle();
  const std::uint32_t name = list_.AllocateHandle(*rci.GL);
  if (name == 0) throw std::logic_error("Handle=0 for " + ClassName());
  rci.GL->NewList(name);
  // A list opened by NewList must be closed even when BuildList throws, or later drawing calls
  // would be recorded into it. The exception also skips the clearing below, so a raised structure
  // flag stays raised and the next call compiles again.
  try {
    BuildList(rci, 0);
  } catch (...) {
    rci.GL->EndList();
    throw;
  }
  rci.GL->EndList();
  // Only this bit goes: the initial 15 becomes 7. From here on StructureChanged notifies again.
  changes_ = static_cast<std::uint8_t>(changes_ & ~kChangeStructure);
  return name;
}

void TGLZorSceneObject::BuildList(TRenderContextInfo&, std::uint8_t) {}

// Compiling passes option 0 to BuildList, so the caller's option reaches it only when drawing
// directly.
void TGLZorSceneObject::DoRender(TRenderContextInfo& rci, bool renderSelf, bool, std::uint8_t option) {
  if (!renderSelf) return;
  if (style_ & osDirectDraw)
    BuildList(rci, option);
  else
    rci.GL->CallList(GetHandle(rci));
}

void TGLZorSceneObject::NotifyChange(TPersistent*) {}

void TGLZorSceneObject::DestroyHandle() { list_.DestroyHandle(); }

void TGLZorSceneObject::StructureChanged() {
  // A new object starts with the flag set, so changes made before its first compile raise no
  // notification.
  if (changes_ & kChangeStructure) return;
  changes_ = static_cast<std::uint8_t>(changes_ | kChangeStructure);
  NotifyChange(this);
}

void RenderEntity(TGLZorSceneObject& object, TRenderContextInfo& rci, std::uint8_t option) {
  rci.GL->PushMatrix();
  if (object.ObjectStyle() & osIgnoreDepthBuffer) {
    // Going through the cache keeps its record of the depth test right; after a direct OpenGL call
    // it could take a needed switch for a repeated one and drop it.
    rci.GLStates->Disable(GlCap::DepthTest);
    object.DoRender(rci, true, true, option);
    rci.GLStates->Enable(GlCap::DepthTest);
  } else {
    object.DoRender(rci, true, true, option);
  }
  if (object.ObjectStyle() & osResetGLStates) {
    rci.GLStates->ResetPolygonMode();
    rci.GLStates->ResetMaterialColors();
    rci.GLStates->ResetCurrentTexture();
  }
  rci.GL->PopMatrix();
}

// ---- TGLZorColor ---------------------------------------------------------------------

void TGLZorColor::SetComponent(int index, float value) {
  if (index < 0 || index > 3 || c_[index] == value) return;
  c_[index] = value;
  NotifyChange(this);
}

void TGLZorColor::Initialize(const TVector4f& color) {
  c_[0] = color.X;
  c_[1] = color.Y;
  c_[2] = color.Z;
  c_[3] = color.W;
}

void TGLZorColor::SetFromWinColor(std::uint32_t winColor) { Initialize(ConvertWinColor(winColor)); }

void TGLZorColor::Assign(const TPersistent* source) {
  if (const auto* c = dynamic_cast<const TGLColor*>(source)) {
    Initialize(c->Color());
    NotifyChange(this);
    return;
  }
  if (const auto* c = dynamic_cast<const TGLZorColor*>(source)) {
    Initialize(c->Vector());
    NotifyChange(this);
    return;
  }
  TGLUpdateAbleObject::Assign(source);
}

void TGLZorColor::NotifyChange(TPersistent* sender) {
  // For an owner of another type, or none, the cast gives null and only the inherited notification
  // runs.
  if (auto* node = dynamic_cast<TGLBaseSceneObject*>(Owner())) node->StructureChanged();
  TGLUpdateAbleObject::NotifyChange(sender);
}

// ---- TGLZorFaceProperties ----------------------------------------------------------------

TGLZorFaceProperties::TGLZorFaceProperties(TPersistent* owner)
    : TGLUpdateAbleObject(owner), ambient_(this), diffuse_(this), specular_(this), emission_(this) {
  // Specular and emission keep the colour's own start value, opaque black. Initialize does not
  // call back into the owner while the face is still being built.
  ambient_.Initialize({0.2f, 0.2f, 0.2f, 1});
  diffuse_.Initialize({0.8f, 0.8f, 0.8f, 1});
}

void TGLZorFaceProperties::SetAmbient(const TGLZorColor& c) {
  ambient_.Initialize(c.Vector());
  NotifyChange(this);
}
void TGLZorFaceProperties::SetDiffuse(const TGLZorColor& c) {
  diffuse_.Initialize(c.Vector());
  NotifyChange(this);
}
void TGLZorFaceProperties::SetSpecular(const TGLZorColor& c) {
  specular_.Initialize(c.Vector());
  NotifyChange(this);
}
void TGLZorFaceProperties::SetEmission(const TGLZorColor& c) {
  emission_.Initialize(c.Vector());
  NotifyChange(this);
}
void TGLZorFaceProperties::SetPolygonMode(GlPolygonMode mode) {
  polygonMode_ = mode;
  NotifyChange(this);
}
void TGLZorFaceProperties::SetShininess(std::uint8_t value) {
  // OpenGL accepts exponents up to 128, so 200 is stored as 128.
  shininess_ = value > 128 ? 128 : value;
  NotifyChange(this);
}
void TGLZorFaceProperties::SetEmissionWinColor(std::uint32_t winColor) { emission_.SetFromWinColor(winColor); }

void TGLZorFaceProperties::Assign(const TPersistent* source) {
  const auto* f = dynamic_cast<const TGLZorFaceProperties*>(source);
  if (f == nullptr) return;
  ambient_.Initialize(f->ambient_.Vector());
  diffuse_.Initialize(f->diffuse_.Vector());
  specular_.Initialize(f->specular_.Vector());
  shininess_ = f->shininess_;
  polygonMode_ = f->polygonMode_;
  emission_.Initialize(f->emission_.Vector());
  NotifyChange(this);
}

void TGLZorFaceProperties::Apply(TRenderContextInfo& rci, GlFace face) const {
  rci.GLStates->SetMaterialColors(face, emission_.Vector(), ambient_.Vector(), diffuse_.Vector(), specular_.Vector(),
                                  shininess_);
  rci.GLStates->SetPolygonMode(face, polygonMode_);
}

// ---- TGLZorBaseRootClass ----------------------------------------------------------------

TGLZorBaseRootClass::TGLZorBaseRootClass(TPersistent* owner) : TGLZorBaseClass(owner) {}

void TGLZorBaseRootClass::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) {
    if (DirectDraw())
      BuildList(rci);
    else if (const std::uint32_t name = GetHandle(rci); name != 0)
      rci.GL->CallList(name);
  }
  rci.GL->PushMatrix();
  // Calling an empty std::function would throw, so without a handler the push and pop simply
  // cancel out.
  if (OnRender) {
    try {
      OnRender(rci, renderSelf, renderChildren);
    } catch (...) {
      // Restores the matrix stack depth before the exception goes on to the caller.
      rci.GL->PopMatrix();
      throw;
    }
  }
  rci.GL->PopMatrix();
}

// ---- TGLPolyLineNodes ----------------------------------------------------------------------

void TGLPolyLineNodes::Add(const TAffineVector& p) {
  nodes_.push_back(p);
  NotifyChange();
}

void TGLPolyLineNodes::SetNode(std::int32_t index, const TAffineVector& p) {
  // A bad index is ignored without notifying, whereas Node throws std::out_of_range for it.
  if (index < 0 || index >= Count()) return;
  nodes_[static_cast<std::size_t>(index)] = p;
  NotifyChange();
}

void TGLPolyLineNodes::Delete(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  // Later nodes move down by one: after deleting node 1 of four, the former node 2 is node 1.
  nodes_.erase(nodes_.begin() + index);
  NotifyChange();
}

void TGLPolyLineNodes::Clear() {
  nodes_.clear();
  NotifyChange();
}

void TGLPolyLineNodes::NotifyChange() {
  // With the base StructureChanged, adding 100 points after a compile notifies once, at the first
  // point.
  if (owner_ != nullptr) owner_->StructureChanged();
}

}  // namespace cad
