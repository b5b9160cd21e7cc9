#pragma once
// What a scene object receives when it draws: the GL interface with its state
// cache, the buffer and camera of the frame, and the switches that drawing
// passes set for the objects they draw.

#include <cstdint>
#include <vector>

#include "cad/geom/SingleMatrix.h"
#include "cad/scene/GLStateCache.h"

namespace cad {

class TGLSceneBuffer;
class TGLCamera;

enum class TDrawState : std::uint8_t { Rendering, Picking };

struct TRenderContextInfo {
  TRenderContextInfo(GlApi& gl, TGLStateCache& states) : GL(&gl), GLStates(&states) {}

  GlApi* GL;
  TGLStateCache* GLStates;
  TGLSceneBuffer* Buffer = nullptr;  // none outside a frame of a scene buffer
  TGLCamera* Camera = nullptr;
  std::int32_t ViewportWidth = 0;
  std::int32_t ViewportHeight = 0;
  TDrawState DrawState = TDrawState::Rendering;
  // Materials are not applied (a pass that draws with one colour of its own).
  bool IgnoreMaterials = false;
  // Materials leave blending as it is.
  bool IgnoreBlendingRequests = false;
  // Set while an object draws other objects as parts of itself.
  bool ProxySubObject = false;
  // The camera's model-view matrix of the frame; passes may push their own.
  TSingleMatrix ModelViewMatrix;
  std::vector<TSingleMatrix> ModelViewStack;

  void PushModelView(const TSingleMatrix& m) {
    ModelViewStack.push_back(ModelViewMatrix);
    ModelViewMatrix = m;
  }
  void PopModelView() {
    if (ModelViewStack.empty()) return;
    ModelViewMatrix = ModelViewStack.back();
    ModelViewStack.pop_back();
  }
};

}  // namespace cad
