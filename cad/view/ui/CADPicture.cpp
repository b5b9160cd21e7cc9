#include "cad/view/ui/CADPicture.h"

#include <QOpenGLContext>

#include <algorithm>
#include <cmath>

#include "cad/view/CADMetafile.h"

namespace cad {

QImage RenderDocumentPicture(TCAD_Document& document, QSize size, double scale) {
  // A thread has one current context; the offscreen one takes its place and
  // Qt makes its own current again before it next paints.
  if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
  TMetafileImage image;
  image.Width = size.width();
  image.Height = size.height();
  RenderToMetafile(document, image, scale);
  QImage picture(image.Width, image.Height, QImage::Format_RGBA8888);
  for (int y = 0; y < image.Height; ++y)
    std::copy_n(image.Rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) * 4,
                static_cast<std::size_t>(image.Width) * 4, picture.scanLine(y));
  const int dotsPerMeter = static_cast<int>(std::lround(image.DotsPerInch / 0.0254));
  picture.setDotsPerMeterX(dotsPerMeter);
  picture.setDotsPerMeterY(dotsPerMeter);
  return picture;
}

}  // namespace cad
