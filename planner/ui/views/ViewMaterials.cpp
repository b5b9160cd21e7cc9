#include "planner/ui/views/ViewMaterials.h"

#include <QtGlobal>

#include "cad/scene/GLMaterialLibrary.h"

// The pictures are resources of this static library.
static void InitViewTextures() { Q_INIT_RESOURCE(view_textures); }

namespace planner::views {

std::unique_ptr<cad::TGLMaterialLibrary> CreateViewMaterialLibrary() {
  InitViewTextures();
  auto library = std::make_unique<cad::TGLMaterialLibrary>();
  for (const char* name : kViewMaterialNames) {
    cad::TGLLibMaterial* material = cad::FindOrLoadTexture(*library, name);
    // The transparent ones blend with what lies behind them.
    if (material != nullptr && std::string(name).find("Transparent") != std::string::npos)
      material->SetBlendingMode(cad::TBlendingMode::bmTransparency);
  }
  return library;
}

}  // namespace planner::views
