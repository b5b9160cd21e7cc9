#include "cad/scene/GLHandles.h"

namespace cad {

std::uint32_t TGLHandle::AllocateHandle(GlApi& gl) {
  if (name_ != 0) return name_;
  name_ = DoAllocate(gl);
  gl_ = name_ != 0 ? &gl : nullptr;
  return name_;
}

void TGLHandle::DestroyHandle() {
  // The context may be gone at the end of a program; a name of a context that
  // is no longer current is left to that context's own end.
  if (name_ != 0 && gl_ != nullptr && gl_->HasContext()) DoDestroy(*gl_, name_);
  name_ = 0;
  gl_ = nullptr;
}

}  // namespace cad
