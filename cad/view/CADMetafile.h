#pragma once
// Pictures of a document for reports: the current space drawn offscreen
// (EGL, no window needed) into an image of a given size at 300 dpi, through a
// view of its own that takes the document view's camera.

#include <cstdint>
#include <vector>

namespace cad {

class TCAD_Document;

struct TMetafileImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t DotsPerInch = 300;
  std::vector<std::uint8_t> Rgba;  // rows from the top, four bytes per pixel
};

// Draws the document's current space into Image (of its Width x Height):
// fitted to the whole drawing, then zoomed by Scale. Raises EOffscreenGlError
// when no offscreen context can be made; Image is then left as it was.
void RenderToMetafile(TCAD_Document& document, TMetafileImage& image, double scale);

}  // namespace cad
