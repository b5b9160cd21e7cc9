#pragma once
// A document's picture for reports as a QImage of the given size at 300 dpi,
// drawn offscreen while the widgets keep their own OpenGL contexts.

#include <QImage>
#include <QSize>

namespace cad {

class TCAD_Document;

// Raises EOffscreenGlError when no offscreen context can be made.
QImage RenderDocumentPicture(TCAD_Document& document, QSize size, double scale);

}  // namespace cad
