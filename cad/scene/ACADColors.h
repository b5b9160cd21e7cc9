#pragma once
// The 257 entries of the DXF colour index (0 to 256) as shared OpenGL
// materials: one pool per view, one reference-counted material per index, and
// a default material for any index outside the pool.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cad/scene/GLZorObjects.h"

namespace cad {

// Colours as 0x00BBGGRR of colour indices 0 to 256.
const std::array<std::uint32_t, 257>& AcadColorTable();

class TZorCADColors;

class TZorCADColor : public TGLZorSceneObject {
 public:
  // ReleaseMark non-zero: freed as soon as its count drops to 0.
  TZorCADColor(TZorCADColors* pool, std::uint8_t releaseMark);

  std::uint8_t ReleaseMark() const { return Tag(); }
  std::int32_t RefCount() const { return refCount_; }
  TZorCADColors* Pool() const { return pool_; }
  TGLZorFaceProperties& Front() { return front_; }
  TGLZorFaceProperties& Back() { return back_; }
  const TGLZorFaceProperties& Front() const { return front_; }
  const TGLZorFaceProperties& Back() const { return back_; }

 private:
  friend class TZorCADColors;
  std::int32_t refCount_ = 0;
  TZorCADColors* pool_;
  TGLZorFaceProperties front_;
  TGLZorFaceProperties back_;
};

class TZorCADColors : public TPersistent {
 public:
  TZorCADColors();
  TZorCADColors(const TZorCADColors&) = delete;
  TZorCADColors& operator=(const TZorCADColors&) = delete;
  ~TZorCADColors() override;

  // A material with both faces' emission of the colour (0x00BBGGRR); its position.
  std::int32_t AddColor(std::uint32_t winColor, std::uint8_t releaseMark);
  // The material of the index, or the default one outside the pool; its count raised.
  TZorCADColor* GetColor(std::int32_t index);
  // The counterpart of GetColor.
  void ReleaseColor(TZorCADColor* color);
  // Frees a material with a release mark whose count is 0.
  void ReleaseIfUnused(TZorCADColor* color);
  // AddColor for indices 0 to 256 in order, release mark 0.
  void FillColorTable();

  std::int32_t Count() const { return static_cast<std::int32_t>(colors_.size()); }
  TZorCADColor* Item(std::int32_t index) const;
  TZorCADColor* DefaultColor() const { return default_.get(); }

 private:
  std::vector<std::unique_ptr<TZorCADColor>> colors_;
  std::unique_ptr<TZorCADColor> default_;
};

}  // namespace cad
