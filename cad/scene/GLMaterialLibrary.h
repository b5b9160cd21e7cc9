#pragma once
// Named materials of a view, most of them textures of entities: a picture,
// front and back faces and a blending mode. Textures are looked up by name in
// the library, then in the textures folder of the shared data, then among the
// program's own resources; a name that could leave that folder (a path
// separator or "..") is refused, and a name found nowhere gives no texture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cad/geom/SingleMatrix.h"
#include "cad/scene/GLHandles.h"
#include "cad/scene/GLZorObjects.h"
#include "cad/scene/RenderContext.h"

namespace cad {

enum class TBlendingMode : std::uint8_t { bmOpaque, bmTransparency, bmAdditive };

// Opaque: blending and the opacity test off; transparency: both on with source
// opacity and one minus it; additive: both on with source opacity and one.
// Nothing while the render context ignores blending requests.
void ApplyBlendingMode(TRenderContextInfo& rci, TBlendingMode mode);

// A picture in RGBA, 8 bits per channel, rows from the bottom up (as OpenGL takes it).
struct TGLBitmap32 {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Rgba;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

class TGLLibMaterial : public TPersistent {
 public:
  explicit TGLLibMaterial(std::string name);

  const std::string& Name() const { return name_; }
  TGLZorFaceProperties& Front() { return front_; }
  TGLZorFaceProperties& Back() { return back_; }
  const TGLZorFaceProperties& Front() const { return front_; }
  TBlendingMode BlendingMode() const { return blending_; }
  void SetBlendingMode(TBlendingMode mode) { blending_ = mode; }
  const TGLBitmap32& Image() const { return image_; }
  void SetImage(TGLBitmap32 image);
  // Factors of the texture coordinates in S, T and R while the texture is
  // applied (the texture matrix); (1, 1, 1), the default, leaves the
  // coordinates as the entities generate them: one picture per drawing unit.
  const TAffineVector& TextureScale() const { return textureScale_; }
  void SetTextureScale(const TAffineVector& scale) { textureScale_ = scale; }

  // Faces, blending and the texture (uploaded on first use in the context),
  // with the texture matrix scaled when the scale is not (1, 1, 1).
  void Apply(TRenderContextInfo& rci);
  // Ends the pass and resets a scaled texture matrix; true asks for another
  // one (no material here needs one).
  bool UnApply(TRenderContextInfo& rci);
  // Name, faces, blending, picture and texture scale; the uploaded texture is not shared.
  void Assign(const TPersistent* source) override;
  // Lets go of the texture uploaded in Gl's context while that context still
  // exists; the next Apply uploads it again wherever it draws.
  void ReleaseTexture(const GlApi& gl);
  // The interface the uploaded texture belongs to, none before an upload.
  const GlApi* TextureOwner() const { return texture_.Owner(); }

 private:
  std::string name_;
  TGLZorFaceProperties front_;
  TGLZorFaceProperties back_;
  TBlendingMode blending_ = TBlendingMode::bmOpaque;
  TGLBitmap32 image_;
  TAffineVector textureScale_{1.0f, 1.0f, 1.0f};
  TGLTextureHandle texture_;
  bool uploaded_ = false;
  bool textureMatrixScaled_ = false;
};

class TGLMaterialLibrary : public TPersistent {
 public:
  // Names compare without regard to ASCII letter case.
  TGLLibMaterial* LibMaterialByName(const std::string& name) const;
  // A new material of that name (replacing one of the same name).
  TGLLibMaterial* AddTextureMaterial(const std::string& name, TGLBitmap32 image);
  std::int32_t Count() const { return static_cast<std::int32_t>(materials_.size()); }
  TGLLibMaterial* Material(std::int32_t index) const;
  void Clear() { materials_.clear(); }
  // A copy of every material of Source (replacing those of the same names).
  void Assign(const TPersistent* source) override;
  // Every material's texture uploaded in Gl's context (see TGLLibMaterial::ReleaseTexture).
  void ReleaseTextures(const GlApi& gl);

 private:
  std::vector<std::unique_ptr<TGLLibMaterial>> materials_;
};

// True for a texture name that stays inside its folder: not empty, no path
// separator, no "..".
bool IsSafeTextureName(const std::string& name);
// The textures folder of the shared data: <common files>/Trelmar Shared/Data/Textures.
std::filesystem::path SharedTextureFolder();
// A picture file (BMP, PNG, JPEG) as RGBA; empty when it cannot be read.
TGLBitmap32 LoadBitmapFile(const std::filesystem::path& file);
// The material of that name, loaded into the library from the textures folder
// or the program's resources when the library lacks it; none when the name is
// refused or found nowhere.
TGLLibMaterial* FindOrLoadTexture(TGLMaterialLibrary& library, const std::string& name);
// As above with another textures folder (tests).
TGLLibMaterial* FindOrLoadTexture(TGLMaterialLibrary& library, const std::string& name,
                                  const std::filesystem::path& textureFolder);

}  // namespace cad
