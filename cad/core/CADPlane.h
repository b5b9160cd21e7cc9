#pragma once
// TPlane_ (kind 34): a flat rectangle of Width x Height centred on its
// position in its object coordinate system (normal = extrusion), optionally
// split into texture tiles. TShadowPlane_ (kind 35): a plane that also draws
// the shadows a light casts onto it from part of the drawing (or all of it),
// darkening every plane pixel at most once through the stencil buffer.

#include <cstdint>
#include <functional>
#include <string>

#include "cad/core/CADPoint.h"
#include "cad/scene/GLSceneObject.h"

namespace cad {

class TLight_;
class TUniversalCADObject;

// Style bits of a plane.
inline constexpr std::uint8_t kPlaneSingleQuad = 1;
inline constexpr std::uint8_t kPlaneTiledTexture = 2;

// Option bits of a shadow plane.
inline constexpr std::uint8_t kShadowUseStencil = 1;
inline constexpr std::uint8_t kShadowScissor = 2;
inline constexpr std::uint8_t kShadowTransparentPlane = 4;
inline constexpr std::uint8_t kShadowNoDepthTest = 8;

// Window pixels, Y counted downwards.
struct TPixelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

class TPlane_ : public TPoint_ {
 public:
  TPlane_(const TEntityBaseValues& values, double rotation, const TPoint3D& position, TCAD_EntityList* owner,
          std::uint8_t kind, std::string handle);

  float XOffset = 0.0f;
  float YOffset = 0.0f;
  float XScope = 0.1f;
  float YScope = 0.1f;
  float Width = 0.0f;
  float Height = 0.0f;
  std::uint32_t XTiles = 1;
  std::uint32_t YTiles = 1;
  bool NoZWrite = false;

  std::uint8_t Style() const { return style_; }
  void SetStyle(std::uint8_t style);

  // The plane's screen rectangle in the frame's buffer; empty without one.
  TPixelRect ScreenRect(TRenderContextInfo& rci);

  // One textured quad, or one triangle strip per tile row.
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override;
  // The four corners.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;
  bool InWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;
  bool HitTest(const TScreenProjection& projection, const TScreenPoint& point) override;
  bool CrossesWindow(const TScreenProjection& projection, const TScreenPoint& c1, const TScreenPoint& c2) override;

 protected:
  // The closed outline in object coordinates: four corners and the first again.
  TPointList Outline() const;

 private:
  std::vector<TScreenPoint> ProjectedOutline(const TScreenProjection& projection);

  std::uint8_t style_ = 0;
};

class TShadowPlane_ : public TPlane_ {
 public:
  TShadowPlane_(const TEntityBaseValues& values, double rotation, const TPoint3D& position, TCAD_EntityList* owner,
                std::uint8_t kind, std::string handle);

  // Set while the plane draws: a nested draw of the same plane does nothing.
  bool Rendering() const { return rendering_; }
  // The part of the drawing that casts shadows; none: the whole document.
  TUniversalCADObject* ShadowingObject = nullptr;
  // The light that casts them; none: no shadows.
  TLight_* ShadowedLight = nullptr;
  TVector4f ShadowColor{0.8f, 0.8f, 0.8f, 0.3f};
  std::uint8_t ShadowOptions = kShadowUseStencil | kShadowScissor;
  std::function<void(TShadowPlane_* sender)> OnBeginRenderingShadows;
  std::function<void(TShadowPlane_* sender)> OnEndRenderingShadows;

  // The plane seen from its front side, then the shadows of the casters.
  void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren, std::uint8_t option) override;
  void AssignEntity(const TPersistent* source) override;

 private:
  void DrawPlane(TRenderContextInfo& rci, std::uint8_t option);
  void DrawShadows(TRenderContextInfo& rci);

  bool rendering_ = false;
};

}  // namespace cad
