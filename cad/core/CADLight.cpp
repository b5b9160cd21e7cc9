/*
 * Keeps one OpenGL light source in step with the settings stored in a drawing entity. The
 * constructor creates the source, hands it to the view when there is one and fills it. After that
 * each setter writes into values_ and lets UpdateLightSource copy the settings across, and
 * NotifyChange does the same for changes of the entity itself. The scene or the entity may free
 * the source first, so source_ turns null in the one case and the callback is unhooked in the
 * other.
 */
#include "cad/core/CADLight.h"

#include "cad/core/CADEntityList.h"
#include "cad/core/CADViewLink.h"
#include "cad/scene/GLPersistent.h"

namespace cad {

namespace {

TEntityBaseValues LightBase(TEntityBaseValues base) {
  base.Extrusion = ZAxis3D;
  base.Thickness = 0.0;
  return base;
}

// In OpenGL a w of 1 makes a light positional, while 0 would turn the same numbers into a
// direction.
TVector4f SinglePoint(const TPoint3D& p, float w) {
  return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), w};
}

}  // namespace

TLight_::TLight_(const TEntityBaseValues& base, const TLightValues& light, TCAD_EntityList* owner,
                 std::string handle)
    : TCAD_Entity(LightBase(base), owner, kEntityLight, std::move(handle)), values_(light), source_(new TGLLightSource()) {
  // The scene may free the light source first (when the view goes): forget it then.
  source_->OnDestroy = [this](TGLBaseSceneObject*) { source_ = nullptr; };
  // Without a view the source is still created and filled, and the destructor frees it.
  if (ICADView* view = View()) view->AddLightSource(source_);
  UpdateLightSource();
}

TLight_::~TLight_() {
  BeginWrite();
  if (source_ != nullptr) {
    // Unhooked before the delete, so that the callback does not run into an entity that is being
    // destroyed.
    source_->OnDestroy = nullptr;
    delete source_;  // takes it out of the scene
    source_ = nullptr;
  }
  EndWrite();
}

void TLight_::UpdateLightSource() {
  if (source_ == nullptr) return;
  BeginWrite();
  TGLLightSource& s = *source_;
  s.Shining = values_.Shining;
  s.SetVisible(Visible());
  const TVector4f position = SinglePoint(values_.Position, 1.0f);
  if (!(s.Position() == position)) s.SetPosition(position);
  s.LinearAttenuation = values_.LinearAttenuation;
  s.QuadraticAttenuation = values_.QuadraticAttenuation;
  s.SpotCutOff = values_.SpotCutOff;
  s.SpotExponent = values_.SpotExponent;
  s.ConstAttenuation = values_.ConstAttenuation;
  s.Specular.SetColor(ConvertWinColor(values_.SpecularColor));
  s.Diffuse.SetColor(ConvertWinColor(values_.DiffuseColor));
  s.Ambient.SetColor(ConvertWinColor(values_.AmbientColor));
  s.LightStyle = values_.LightStyle;
  s.SpotDirection = Point3DToAffine(values_.SpotDirection);
  EndWrite();
}

template <class T>
void TLight_::SetValue(T& field, const T& value) {
  BeginRead();
  // The field is a reference into values_, so it must be stored before UpdateLightSource reads
  // values_ again. An equal value fires no change.
  if (field != value) {
    BeginWrite();
    field = value;
    UpdateLightSource();
    DoChange();
    EndWrite();
  }
  EndRead();
}

void TLight_::SetShining(bool on) { SetValue(values_.Shining, on); }
void TLight_::SetLinearAttenuation(float v) { SetValue(values_.LinearAttenuation, v); }
void TLight_::SetQuadraticAttenuation(float v) { SetValue(values_.QuadraticAttenuation, v); }
void TLight_::SetConstAttenuation(float v) { SetValue(values_.ConstAttenuation, v); }
void TLight_::SetSpotCutOff(float v) { SetValue(values_.SpotCutOff, v); }
void TLight_::SetSpotExponent(float v) { SetValue(values_.SpotExponent, v); }

void TLight_::SetSpotDirection(const TPoint3D& v) {
  if (SamePoint3D(v, values_.SpotDirection, 1e-10)) return;
  values_.SpotDirection = v;
  UpdateLightSource();
  DoChange();
}

void TLight_::SetPosition(const TPoint3D& v) {
  if (SamePoint3D(v, values_.Position, 1e-10)) return;
  values_.Position = v;
  UpdateLightSource();
  NotifyChange(this);
  DoChange();
}

void TLight_::NotifyChange(TPersistent* sender) {
  TCAD_Entity::NotifyChange(sender);
  // Visibility lives in the entity and not in values_, so it is read again here after the base has
  // handled the change.
  UpdateLightSource();
}

void TLight_::AssignEntity(const TPersistent* source) {
  TCAD_Entity::AssignEntity(source);
  if (const auto* other = dynamic_cast<const TLight_*>(source)) values_ = other->values_;
}

}  // namespace cad
