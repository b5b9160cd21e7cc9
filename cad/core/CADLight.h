#pragma once
// TLight_ (kind 26): an entity that stands for one OpenGL light of the
// drawing. It draws nothing; it places a light source in the scene of the
// document's view and copies its settings into it whenever one changes. Only
// the entity list's AddLight makes lights.

#include <cstdint>

#include "cad/core/CADEntity.h"
#include "cad/scene/GLSceneObject.h"

namespace cad {

// The light's own values, in the order the constructor takes them.
struct TLightValues {
  TPoint3D Position;
  bool Shining = true;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;  // degrees
  float SpotExponent = 0.0f;
  float ConstAttenuation = 1.0f;
  std::uint32_t SpecularColor = 0;  // 0x00BBGGRR
  std::uint32_t DiffuseColor = 0;
  std::uint32_t AmbientColor = 0;
  TLightStyle LightStyle = TLightStyle::lsOmni;
  TPoint3D SpotDirection{0, 0, -1};
};

class TLight_ : public TCAD_Entity {
 public:
  // Extrusion (0, 0, 1) and thickness 0 whatever Base says; the light source
  // joins the scene of the owner's document's view.
  TLight_(const TEntityBaseValues& base, const TLightValues& light, TCAD_EntityList* owner, std::string handle);
  // The light source leaves the scene.
  ~TLight_() override;

  const TLightValues& Values() const { return values_; }
  // None once the scene freed it.
  TGLLightSource* LightSource() const { return source_; }

  // Each stores a different value, updates the light source and fires OnChange.
  void SetShining(bool on);
  void SetLinearAttenuation(float v);
  void SetQuadraticAttenuation(float v);
  void SetConstAttenuation(float v);
  void SetSpotCutOff(float v);
  void SetSpotExponent(float v);
  void SetSpotDirection(const TPoint3D& v);  // equal within 1e-10 per coordinate counts as unchanged
  void SetPosition(const TPoint3D& v);       // as above; also notifies a change
  // Copies the settings into the light source.
  void UpdateLightSource();

  // Every change of the entity (its visibility too) reaches the light source.
  void NotifyChange(TPersistent* sender) override;
  void BuildList(TRenderContextInfo&, std::uint8_t) override {}
  // A light has no extents.
  void CalcExtents() override {}
  void AssignEntity(const TPersistent* source) override;
  void FindSnapPoints(const TScreenPoint&, const TScreenProjection&, TSnapResult&) override {}
  bool InWindow(const TScreenProjection&, const TScreenPoint&, const TScreenPoint&) override { return false; }
  bool HitTest(const TScreenProjection&, const TScreenPoint&) override { return false; }
  bool CrossesWindow(const TScreenProjection&, const TScreenPoint&, const TScreenPoint&) override { return false; }
  // The position stays.
  void Translate(const TPoint3D& offset) override { TCAD_Entity::Translate(offset); }

 private:
  template <class T>
  void SetValue(T& field, const T& value);

  TLightValues values_;
  TGLLightSource* source_;  // owned; in the view's scene while the view holds it
};

}  // namespace cad
