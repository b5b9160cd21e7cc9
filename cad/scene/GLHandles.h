#pragma once
// OpenGL object names held by scene objects: a display list, a texture and an
// occlusion query. Each is allocated in the context of the GlApi it is given
// and released there (that GlApi must outlive the handle); without a current
// context allocation yields no name.

#include <cstdint>

#include "cad/scene/GlApi.h"

namespace cad {

class TGLHandle {
 public:
  TGLHandle() = default;
  TGLHandle(const TGLHandle&) = delete;
  TGLHandle& operator=(const TGLHandle&) = delete;
  virtual ~TGLHandle() = default;

  std::uint32_t Handle() const { return name_; }
  // The interface the name belongs to, none before allocation.
  GlApi* Owner() const { return gl_; }
  // Allocates a name when there is none yet; answers it (0 without a context).
  std::uint32_t AllocateHandle(GlApi& gl);
  // Releases the name; the handle object stays.
  void DestroyHandle();

 protected:
  virtual std::uint32_t DoAllocate(GlApi& gl) = 0;
  virtual void DoDestroy(GlApi& gl, std::uint32_t name) = 0;
  // For subclasses that release their name in their own destructor.
  void Release() { DestroyHandle(); }

 private:
  GlApi* gl_ = nullptr;
  std::uint32_t name_ = 0;
};

class TGLListHandle final : public TGLHandle {
 public:
  ~TGLListHandle() override { Release(); }

 protected:
  std::uint32_t DoAllocate(GlApi& gl) override { return gl.HasContext() ? gl.GenLists(1) : 0; }
  void DoDestroy(GlApi& gl, std::uint32_t name) override { gl.DeleteLists(name, 1); }
};

class TGLTextureHandle final : public TGLHandle {
 public:
  ~TGLTextureHandle() override { Release(); }

 protected:
  std::uint32_t DoAllocate(GlApi& gl) override { return gl.HasContext() ? gl.GenTexture() : 0; }
  void DoDestroy(GlApi& gl, std::uint32_t name) override { gl.DeleteTexture(name); }
};

class TGLOcclusionQueryHandle final : public TGLHandle {
 public:
  ~TGLOcclusionQueryHandle() override { Release(); }
  // True when the query was made by Gl (it belongs to that context).
  bool BelongsTo(const GlApi& gl) const { return Handle() != 0 && Owner() == &gl; }

 protected:
  std::uint32_t DoAllocate(GlApi& gl) override {
    return gl.HasContext() && gl.HasOcclusionQuery() ? gl.GenQuery() : 0;
  }
  void DoDestroy(GlApi& gl, std::uint32_t name) override { gl.DeleteQuery(name); }
};

}  // namespace cad
