#pragma once
// The views' material library: the twelve named textures every view may
// name, in their fixed order, from the program's own pictures (or a picture
// of the same name in the shared textures folder). Further names, such as
// "TexGebaeude", are found by name when an entity asks for them.

#include <array>
#include <memory>

namespace cad {
class TGLMaterialLibrary;
}

namespace planner::views {

inline constexpr std::array<const char*, 12> kViewMaterialNames = {
    "TexPfette", "TexMarkierung", "TexModul",   "TexZiegel",     "TexFensterGlas",      "TexV1",
    "TexBodenPlatte", "TexAdapter", "TexBlech", "TexModulError", "TexModulTransparent", "TexRotTransparent"};

std::unique_ptr<cad::TGLMaterialLibrary> CreateViewMaterialLibrary();

}  // namespace planner::views
