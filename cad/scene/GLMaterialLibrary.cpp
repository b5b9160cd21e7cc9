/*
 * Turns material settings into OpenGL state and keeps named pictures ready as textures. A texture
 * request goes through FindOrLoadTexture, which tries the library, then a folder, then the
 * program's resources, and stores what it loads as a new material. Apply then sets faces, blending
 * and texture for drawing, and UnApply must follow it so that texturing and a scaled texture
 * matrix don't leak into the next material. The decoded picture stays in memory beside the OpenGL
 * name, so a texture lost with its context can be uploaded again.
 */
#include "cad/scene/GLMaterialLibrary.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "cad/scene/ZorResXPlorer.h"
#include "platform/Log.h"
#include "platform/ShellFolders.h"

namespace cad {

void ApplyBlendingMode(TRenderContextInfo& rci, TBlendingMode mode) {
  if (rci.IgnoreBlendingRequests) return;
  TGLStateCache& s = *rci.GLStates;
  switch (mode) {
    case TBlendingMode::bmOpaque:
      s.Disable(GlCap::Blend);
      s.Disable(GlCap::AlphaTest);
      break;
    // With a source opacity of 0.25, transparency gives 0.25 of the source plus 0.75 of what is
    // already drawn; additive below keeps the drawn colour whole and adds 0.25 of the source.
    case TBlendingMode::bmTransparency:
      s.Enable(GlCap::Blend);
      s.Enable(GlCap::AlphaTest);
      s.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::OneMinusSrcAlpha);
      break;
    case TBlendingMode::bmAdditive:
      s.Enable(GlCap::Blend);
      s.Enable(GlCap::AlphaTest);
      s.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::One);
      break;
  }
}

TGLLibMaterial::TGLLibMaterial(std::string name) : name_(std::move(name)), front_(this), back_(this) {}

void TGLLibMaterial::SetImage(TGLBitmap32 image) {
  // Dropping the old name together with the flag makes the next Apply allocate and upload afresh;
  // otherwise it would go on showing the previous picture.
  image_ = std::move(image);
  texture_.DestroyHandle();
  uploaded_ = false;
}

void TGLLibMaterial::Apply(TRenderContextInfo& rci) {
  if (!rci.IgnoreMaterials) {
    front_.Apply(rci, GlFace::Front);
    back_.Apply(rci, GlFace::Back);
  }
  ApplyBlendingMode(rci, blending_);
  if (image_.Empty()) return;
  // A texture name means something only to the interface that issued it. A material drawn
  // alternately through two interfaces is therefore uploaded again at each switch.
  if (texture_.Handle() != 0 && texture_.Owner() != rci.GL) {
    texture_.DestroyHandle();
    uploaded_ = false;
  }
  const std::uint32_t name = texture_.AllocateHandle(*rci.GL);
  // Without a name the material still draws with the faces and blending set above, only
  // untextured.
  if (name == 0) return;
  rci.GLStates->BindTexture2D(name);
  // Upload, wrap and filter act on the bound texture and stay with it, so they follow the bind and
  // run once per name. The environment mode below is not part of the texture and is set at each
  // Apply.
  if (!uploaded_) {
    rci.GL->TexImage2D(image_.Width, image_.Height, image_.Rgba.data());
    rci.GL->TexWrap(GlTexWrap::Repeat);
    rci.GL->TexFilter(GlTexFilter::Linear);
    uploaded_ = true;
  }
  rci.GL->TexEnvMode(GlTexEnvMode::Modulate);
  rci.GLStates->Enable(GlCap::Texture2D);
  // A scale of 2 in S turns coordinate 0.5 into 1.0, so with repeat wrapping the picture appears
  // twice per drawing unit. The matrix mode goes back to ModelView because later matrix calls
  // would otherwise change the texture matrix.
  if (textureScale_ != TAffineVector{1.0f, 1.0f, 1.0f}) {
    rci.GL->MatrixMode(GlMatrixMode::Texture);
    rci.GL->LoadIdentity();
    rci.GL->Scalef(textureScale_.X, textureScale_.Y, textureScale_.Z);
    rci.GL->MatrixMode(GlMatrixMode::ModelView);
    textureMatrixScaled_ = true;
  }
}

bool TGLLibMaterial::UnApply(TRenderContextInfo& rci) {
  if (!image_.Empty()) rci.GLStates->Disable(GlCap::Texture2D);
  // The next texture, of whatever material, starts unscaled.
  if (textureMatrixScaled_) {
    rci.GL->MatrixMode(GlMatrixMode::Texture);
    rci.GL->LoadIdentity();
    rci.GL->MatrixMode(GlMatrixMode::ModelView);
    textureMatrixScaled_ = false;
  }
  return false;
}

void TGLLibMaterial::Assign(const TPersistent* source) {
  if (const auto* m = dynamic_cast<const TGLLibMaterial*>(source)) {
    name_ = m->name_;
    front_.Assign(&m->front_);
    back_.Assign(&m->back_);
    blending_ = m->blending_;
    textureScale_ = m->textureScale_;
    // The picture is copied into the by-value parameter, and this material's own texture is
    // dropped, so the two never hold the same OpenGL name.
    SetImage(m->image_);
    return;
  }
  TPersistent::Assign(source);
}

namespace {

bool SameName(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts keep negative char values away from tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TGLBitmap32 FromImage(const QImage& loaded) {
  TGLBitmap32 bitmap;
  if (loaded.isNull()) return bitmap;
  // QImage stores the top row first, so the vertical flip gives the bottom-up order the bitmap
  // promises.
  const QImage image = loaded.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
  bitmap.Width = image.width();
  bitmap.Height = image.height();
  bitmap.Rgba.resize(static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height) * 4);
  // Rows are packed without gaps: a 3 by 2 picture takes 24 bytes, and row 1 starts at byte 12.
  for (int y = 0; y < bitmap.Height; ++y)
    std::copy_n(image.constScanLine(y), static_cast<std::size_t>(bitmap.Width) * 4,
                bitmap.Rgba.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.Width * 4);
  return bitmap;
}

TGLBitmap32 LoadResourcePicture(const std::string& path) {
  QImage image;
  image.load(QString::fromStdString(path));
  return FromImage(image);
}

}  // namespace

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const std::string& name) const {
  for (const auto& m : materials_)
    if (SameName(m->Name(), name)) return m.get();
  return nullptr;
}

TGLLibMaterial* TGLMaterialLibrary::AddTextureMaterial(const std::string& name, TGLBitmap32 image) {
  // Replacing destroys the old material, so pointers to it become invalid. Pointers to the others
  // survive, since the vector moves only their owning pointers.
  std::erase_if(materials_, [&name](const auto& m) { return SameName(m->Name(), name); });
  auto material = std::make_unique<TGLLibMaterial>(name);
  material->SetImage(std::move(image));
  materials_.push_back(std::move(material));
  return materials_.back().get();
}

void TGLLibMaterial::ReleaseTexture(const GlApi& gl) {
  // A material without an upload has a null owner and also leaves here.
  if (texture_.Owner() != &gl) return;
  texture_.DestroyHandle();
  uploaded_ = false;
}

void TGLMaterialLibrary::ReleaseTextures(const GlApi& gl) {
  for (const auto& material : materials_) material->ReleaseTexture(gl);
}

TGLLibMaterial* TGLMaterialLibrary::Material(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return materials_[static_cast<std::size_t>(index)].get();
}

void TGLMaterialLibrary::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLMaterialLibrary*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Copying onto itself would erase materials from the very vector the loop walks. Materials whose
  // names the source lacks are kept.
  if (other == this) return;
  for (const auto& m : other->materials_) {
    TGLLibMaterial* copy = AddTextureMaterial(m->Name(), {});
    copy->Assign(m.get());
  }
}

bool IsSafeTextureName(const std::string& name) {
  // Two dots are refused anywhere, so "a..b.bmp" fails as well.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::filesystem::path SharedTextureFolder() {
  const std::string common = platform::CommonFilesFolder();
  // The empty path tells FindOrLoadTexture to skip the folder search.
  if (common.empty()) return {};
  return std::filesystem::path(common) / "Trelmar Shared" / "Data" / "Textures";
}

TGLBitmap32 LoadBitmapFile(const std::filesystem::path& file) {
  QImage image;
  image.load(QString::fromStdString(file.string()));
  return FromImage(image);
}

TGLLibMaterial* FindOrLoadTexture(TGLMaterialLibrary& library, const std::string& name) {
  // Asked once per entity drawn: a material the library holds is found
  // without looking up the shared folder.
  if (!IsSafeTextureName(name)) return nullptr;
  if (TGLLibMaterial* m = library.LibMaterialByName(name)) return m;
  return FindOrLoadTexture(library, name, SharedTextureFolder());
}

TGLLibMaterial* FindOrLoadTexture(TGLMaterialLibrary& library, const std::string& name,
                                  const std::filesystem::path& textureFolder) {
  if (!IsSafeTextureName(name)) return nullptr;
  if (TGLLibMaterial* m = library.LibMaterialByName(name)) return m;
  if (!textureFolder.empty()) {
    const std::filesystem::path file = textureFolder / name;
    std::error_code ec;
    // The error_code form reports a failed file check as false instead of throwing, and the search
    // moves on to the resources. An unreadable picture does the same after logging.
    if (std::filesystem::is_regular_file(file, ec)) {
      TGLBitmap32 picture = LoadBitmapFile(file);
      if (!picture.Empty()) return library.AddTextureMaterial(name, std::move(picture));
      platform::LogLine("Texture file cannot be read as a picture: " + file.string());
    }
  }
  TZorResourceReader reader;
  reader.ReadModule("");
  if (const TZorResource* r = reader.Resources().FindByName(name);
      r != nullptr && (r->ResType() == kResTypeBitmap || r->ResType() == kResTypeRawData)) {
    TGLBitmap32 picture = LoadResourcePicture(r->Path());
    if (!picture.Empty()) return library.AddTextureMaterial(name, std::move(picture));
    platform::LogLine("Texture resource cannot be read as a picture: " + r->Path());
  }
  // A miss is not remembered, so asking again for the same name repeats the whole search.
  return nullptr;
}

}  // namespace cad
