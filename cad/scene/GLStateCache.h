#pragma once
// The OpenGL state cache of a render context: switches, polygon modes,
// material colours per face, blending and the bound texture are sent only when
// they change. A value never set since the cache was made or invalidated counts
// as unknown and is always sent.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cad/geom/SingleMatrix.h"
#include "cad/scene/GlApi.h"

namespace cad {

struct TMaterialColors {
  TVector4f Emission{0, 0, 0, 1};
  TVector4f Ambient{0.2f, 0.2f, 0.2f, 1};
  TVector4f Diffuse{0.8f, 0.8f, 0.8f, 1};
  TVector4f Specular{0, 0, 0, 1};
  std::int32_t Shininess = 0;
};

class TGLStateCache {
 public:
  explicit TGLStateCache(GlApi& gl) : gl_(&gl) {}

  GlApi& Gl() const { return *gl_; }

  void Enable(GlCap cap);
  void Disable(GlCap cap);
  void SetState(GlCap cap, bool on) { on ? Enable(cap) : Disable(cap); }
  // True, false, or none when unknown.
  std::optional<bool> State(GlCap cap) const { return enabled_[static_cast<std::size_t>(cap)]; }

  // Face Front or Back, or both.
  void SetPolygonMode(GlFace face, GlPolygonMode mode);
  // Sends, for Front or Back, only the values that differ from the cached ones.
  void SetMaterialColors(GlFace face, const TVector4f& emission, const TVector4f& ambient, const TVector4f& diffuse,
                         const TVector4f& specular, std::int32_t shininess);
  void SetBlendFunc(GlBlendFactor source, GlBlendFactor dest);
  void SetAlphaFunc(GlCompare func, float ref);
  void SetDepthMask(bool write);
  void BindTexture2D(std::uint32_t name);

  // Polygon mode fill on both faces.
  void ResetPolygonMode();
  // Both faces back to OpenGL's defaults (ambient 0.2, diffuse 0.8, specular
  // and emission black, shininess 0).
  void ResetMaterialColors();
  // Forgets which texture is bound, so the next bind is sent.
  void ResetCurrentTexture();

  // PushAttrib and PopAttrib through the cache: what the popped groups may have
  // restored becomes unknown.
  void PushAttrib(std::uint32_t bits);
  void PopAttrib();
  // Everything unknown (after OpenGL was changed behind the cache's back).
  void Invalidate();

 private:
  struct FaceState {
    std::optional<GlPolygonMode> mode;
    std::optional<TVector4f> emission, ambient, diffuse, specular;
    std::optional<std::int32_t> shininess;
  };
  void SetFaceColor(int face, GlMaterialParam param, std::optional<TVector4f>& cached, const TVector4f& value);

  GlApi* gl_;
  std::array<std::optional<bool>, kGlCapCount> enabled_{};
  FaceState faces_[2];
  std::optional<std::pair<GlBlendFactor, GlBlendFactor>> blend_;
  std::optional<std::pair<GlCompare, float>> alpha_;
  std::optional<bool> depthMask_;
  std::optional<std::uint32_t> texture_;
  std::vector<std::uint32_t> attribStack_;
};

}  // namespace cad
