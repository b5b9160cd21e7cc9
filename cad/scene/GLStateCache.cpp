/*
 * Remembers the OpenGL state last set and drops calls that would not change it. Each cached value
 * may be empty, meaning unknown; an empty value equals nothing, so the next setter calls OpenGL
 * and records the result. This holds only while state changes go through the cache. Code that
 * changes OpenGL directly must be followed by Invalidate or the matching reset, or later calls may
 * be skipped wrongly.
 */
#include "cad/scene/GLStateCache.h"

namespace cad {

void TGLStateCache::Enable(GlCap cap) {
  auto& s = enabled_[static_cast<std::size_t>(cap)];
  // An unknown state equals neither true nor false, so the first Enable or Disable after a reset
  // is sent.
  if (s == true) return;
  gl_->Enable(cap);
  s = true;
}

void TGLStateCache::Disable(GlCap cap) {
  auto& s = enabled_[static_cast<std::size_t>(cap)];
  if (s == false) return;
  gl_->Disable(cap);
  s = false;
}

void TGLStateCache::SetPolygonMode(GlFace face, GlPolygonMode mode) {
  const bool front = face != GlFace::Back;
  const bool back = face != GlFace::Front;
  const bool frontChanges = front && faces_[0].mode != mode;
  const bool backChanges = back && faces_[1].mode != mode;
  if (!frontChanges && !backChanges) return;
  // One call serves both faces only if both differ. With front Fill and back Line, asking for Line
  // on both sends just the front.
  if (front && back && frontChanges && backChanges)
    gl_->PolygonMode(GlFace::FrontAndBack, mode);
  else
    gl_->PolygonMode(frontChanges ? GlFace::Front : GlFace::Back, mode);
  if (front) faces_[0].mode = mode;
  if (back) faces_[1].mode = mode;
}

void TGLStateCache::SetFaceColor(int face, GlMaterialParam param, std::optional<TVector4f>& cached,
                                 const TVector4f& value) {
  if (cached == value) return;
  const float rgba[4] = {value.X, value.Y, value.Z, value.W};
  gl_->Materialfv(face == 0 ? GlFace::Front : GlFace::Back, param, rgba);
  cached = value;
}

void TGLStateCache::SetMaterialColors(GlFace face, const TVector4f& emission, const TVector4f& ambient,
                                      const TVector4f& diffuse, const TVector4f& specular, std::int32_t shininess) {
  for (int f = 0; f < 2; ++f) {
    // Index 0 is the front face and 1 the back; each is compared alone, so one may be sent while
    // the other is skipped.
    if ((f == 0 && face == GlFace::Back) || (f == 1 && face == GlFace::Front)) continue;
    FaceState& s = faces_[f];
    if (s.shininess != shininess) {
      gl_->Materiali(f == 0 ? GlFace::Front : GlFace::Back, shininess);
      s.shininess = shininess;
    }
    SetFaceColor(f, GlMaterialParam::Emission, s.emission, emission);
    SetFaceColor(f, GlMaterialParam::Ambient, s.ambient, ambient);
    SetFaceColor(f, GlMaterialParam::Diffuse, s.diffuse, diffuse);
    SetFaceColor(f, GlMaterialParam::Specular, s.specular, specular);
  }
}

void TGLStateCache::SetBlendFunc(GlBlendFactor source, GlBlendFactor dest) {
  const auto value = std::make_pair(source, dest);
  // The two factors are compared as a pair, so a change in either one sends both.
  if (blend_ == value) return;
  gl_->BlendFunc(source, dest);
  blend_ = value;
}

void TGLStateCache::SetAlphaFunc(GlCompare func, float ref) {
  const auto value = std::make_pair(func, ref);
  if (alpha_ == value) return;
  gl_->AlphaFunc(func, ref);
  alpha_ = value;
}

void TGLStateCache::SetDepthMask(bool write) {
  if (depthMask_ == write) return;
  gl_->DepthMask(write);
  depthMask_ = write;
}

void TGLStateCache::BindTexture2D(std::uint32_t name) {
  if (texture_ == name) return;
  gl_->BindTexture2D(name);
  texture_ = name;
}

void TGLStateCache::ResetPolygonMode() {
  // Sent without asking the cache, so it takes effect even if the recorded modes are out of date.
  gl_->PolygonMode(GlFace::FrontAndBack, GlPolygonMode::Fill);
  faces_[0].mode = faces_[1].mode = GlPolygonMode::Fill;
}

void TGLStateCache::ResetMaterialColors() {
  const TMaterialColors d;
  for (int f = 0; f < 2; ++f) {
    FaceState& s = faces_[f];
    // Emptying the values first forces SetMaterialColors to send all of them: four colours and a
    // shininess for each of two faces, ten calls.
    s.emission.reset();
    s.ambient.reset();
    s.diffuse.reset();
    s.specular.reset();
    s.shininess.reset();
  }
  SetMaterialColors(GlFace::FrontAndBack, d.Emission, d.Ambient, d.Diffuse, d.Specular, d.Shininess);
}

// Makes the next BindTexture2D reach OpenGL even for the same name, as is needed after a texture
// was bound outside the cache.
void TGLStateCache::ResetCurrentTexture() { texture_.reset(); }

void TGLStateCache::PushAttrib(std::uint32_t bits) {
  gl_->PushAttrib(bits);
  // The bits are kept so that PopAttrib knows which groups OpenGL is about to restore.
  attribStack_.push_back(bits);
}

void TGLStateCache::PopAttrib() {
  gl_->PopAttrib();
  // The cache does not save old values, so after a pop it can only forget what may have changed.
  // Without a recorded push the affected groups are unknown, and everything is forgotten.
  if (attribStack_.empty()) {
    Invalidate();
    return;
  }
  const std::uint32_t bits = attribStack_.back();
  attribStack_.pop_back();
  if (bits == kGlAllAttribBits) {
    Invalidate();
    return;
  }
  auto forget = [this](std::initializer_list<GlCap> caps) {
    for (GlCap c : caps) enabled_[static_cast<std::size_t>(c)].reset();
  };
  // The groups are tested independently, since one push may combine several. Popping only
  // kGlDepthBufferBit forgets the depth mask and the depth test, while the bound texture stays
  // known.
  if (bits & kGlEnableBit) enabled_.fill(std::nullopt);
  if (bits & kGlLightingBit) {
    for (auto& f : faces_) {
      f.emission.reset();
      f.ambient.reset();
      f.diffuse.reset();
      f.specular.reset();
      f.shininess.reset();
    }
    forget({GlCap::Lighting, GlCap::ColorMaterial, GlCap::Light0, GlCap::Light1, GlCap::Light2, GlCap::Light3,
            GlCap::Light4, GlCap::Light5, GlCap::Light6, GlCap::Light7});
  }
  if (bits & kGlPolygonBit) {
    faces_[0].mode.reset();
    faces_[1].mode.reset();
    forget({GlCap::CullFace, GlCap::PolygonOffsetFill});
  }
  if (bits & kGlColorBufferBit) {
    blend_.reset();
    alpha_.reset();
    forget({GlCap::Blend, GlCap::AlphaTest});
  }
  if (bits & kGlDepthBufferBit) {
    depthMask_.reset();
    forget({GlCap::DepthTest});
  }
  if (bits & kGlTextureBit) {
    texture_.reset();
    forget({GlCap::TextureGenS, GlCap::TextureGenT});
  }
  if (bits & kGlLineBit) forget({GlCap::LineSmooth, GlCap::LineStipple});
  if (bits & kGlPointBit) forget({GlCap::PointSmooth});
  if (bits & kGlScissorBit) forget({GlCap::ScissorTest});
  if (bits & kGlStencilBufferBit) forget({GlCap::StencilTest});
}

// Leaves attribStack_ alone, so pushes still open keep matching their pops.
void TGLStateCache::Invalidate() {
  enabled_.fill(std::nullopt);
  faces_[0] = FaceState{};
  faces_[1] = FaceState{};
  blend_.reset();
  alpha_.reset();
  depthMask_.reset();
  texture_.reset();
}

}  // namespace cad
