#pragma once
// The 14 x 14 glyphs of the nine zoom buttons, drawn as simple line symbols.

#include <QIcon>

#include <cstdint>

namespace cad {

// The glyph of the button with that bit of the visible-button set; an empty icon for any other bit.
QIcon ZoomButtonGlyph(std::int32_t bit);

}  // namespace cad
