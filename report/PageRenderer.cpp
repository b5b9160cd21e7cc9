#include "report/PageRenderer.h"

#include <QPainter>
#include <QPen>
#include <QPicture>

#include "report/RichTextDocument.h"

#include <algorithm>
#include <cmath>

namespace roofplan::report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

// Texts are drawn in units of a hundredth of a millimetre, the resolution the
// layout measures them at: drawn straight in millimetres, a font would be a
// few device pixels tall before the world transform, and the font engine's
// rounding at that size prints texts several percent wider than measured.
constexpr double kTextUnitsPerMm = 100.0;

void drawText(QPainter& painter, const TextOp& op) {
  // A point size is taken at the device's logical resolution before the world
  // transform; this size makes the drawn glyphs op.font.pointSize points tall.
  const double deviceDpi = painter.device()->logicalDpiY();
  painter.save();
  painter.scale(1.0 / kTextUnitsPerMm, 1.0 / kTextUnitsPerMm);
  painter.setFont(reportFont(op.font, op.font.pointSize * 25.4 / deviceDpi * kTextUnitsPerMm));
  painter.setPen(op.colour);
  int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
  switch (op.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
  }
  painter.drawText(QRectF(op.x * kTextUnitsPerMm, op.y * kTextUnitsPerMm, op.width * kTextUnitsPerMm,
                          op.height * kTextUnitsPerMm),
                   flags, op.text);
  painter.restore();
}

// A vector picture's text replays at its size only on a device of the
// picture's own resolution (the screen's): on another one (the PDF writer's
// 1200 dpi, a printer) Qt scales the type a second time by the ratio of the
// resolutions, and the letters burst out of their box. There the picture is
// drawn through a raster image with the picture's resolution, sized to the
// target's device pixels up to kMaxRasterDpi.
constexpr double kMaxRasterDpi = 300;

void drawVector(QPainter& painter, const ImageOp& op) {
  const QRectF frame = op.vector.boundingRect();
  if (frame.isEmpty()) return;
  QRectF target(op.x, op.y, op.width, op.height);
  if (op.keepAspect) target.setSize(frame.size().scaled(target.size(), Qt::KeepAspectRatio));
  const QPaintDevice& device = *painter.device();
  if (device.logicalDpiX() == op.vector.logicalDpiX() && device.logicalDpiY() == op.vector.logicalDpiY()) {
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / frame.width(), target.height() / frame.height());
    painter.translate(-frame.topLeft());
    painter.drawPicture(QPointF(0, 0), op.vector);
    painter.restore();
    return;
  }
  const QRectF onDevice = painter.combinedTransform().mapRect(target);
  const double reduce = std::min(1.0, kMaxRasterDpi / std::max(1, device.logicalDpiY()));
  const QSize pixels(std::clamp(static_cast<int>(std::ceil(onDevice.width() * reduce)), 1, 8192),
                     std::clamp(static_cast<int>(std::ceil(onDevice.height() * reduce)), 1, 8192));
  QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
  canvas.setDotsPerMeterX(static_cast<int>(std::lround(op.vector.logicalDpiX() / 0.0254)));
  canvas.setDotsPerMeterY(static_cast<int>(std::lround(op.vector.logicalDpiY() / 0.0254)));
  canvas.fill(Qt::transparent);
  QPainter raster(&canvas);
  raster.setRenderHint(QPainter::Antialiasing);
  raster.setRenderHint(QPainter::TextAntialiasing);
  raster.scale(pixels.width() / frame.width(), pixels.height() / frame.height());
  raster.translate(-frame.topLeft());
  raster.drawPicture(QPointF(0, 0), op.vector);
  raster.end();
  painter.drawImage(target, canvas);
}

// The box a picture of this frame takes in its image's box.
QRectF pictureTarget(const ImageOp& op, const QRectF& frame) {
  QRectF target(op.x, op.y, op.width, op.height);
  if (op.keepAspect) target.setSize(frame.size().scaled(target.size(), Qt::KeepAspectRatio));
  return target;
}

// A formula as text: its frame stretched into the box, every piece of text in
// its own font, so the PDF carries selectable, searchable vector text.
void drawFormula(QPainter& painter, const ImageOp& op) {
  const QRectF frame = op.formula.frame;
  if (frame.isEmpty()) return;
  const QRectF target = pictureTarget(op, frame);
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / frame.width(), target.height() / frame.height());
  painter.translate(-frame.topLeft());
  painter.setPen(Qt::black);
  for (const FormulaText& run : op.formula.runs) {
    painter.setFont(run.font);
    painter.drawText(run.baseline, run.text);
  }
  painter.restore();
}

void drawImage(QPainter& painter, const ImageOp& op) {
  if (op.width <= 0 || op.height <= 0) return;
  if (!op.formula.empty()) {
    drawFormula(painter, op);
    return;
  }
  if (!op.vector.isNull()) {
    drawVector(painter, op);
    return;
  }
  if (op.picture.isNull()) return;
  QRectF target(op.x, op.y, op.width, op.height);
  if (op.keepAspect) {
    const QSizeF fitted = QSizeF(op.picture.size()).scaled(target.size(), Qt::KeepAspectRatio);
    target.setSize(fitted);
  }
  painter.drawImage(target, op.picture);
}

}  // namespace

void renderPage(const Page& page, QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const DrawOp& drawOp : page.ops) {
    std::visit(
        [&](const auto& op) {
          using T = std::decay_t<decltype(op)>;
          if constexpr (std::is_same_v<T, TextOp>) {
            drawText(painter, op);
          } else if constexpr (std::is_same_v<T, LineOp>) {
            painter.setPen(QPen(Qt::black, op.weightPt * kMmPerPoint));
            painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
          } else if constexpr (std::is_same_v<T, RectOp>) {
            painter.setPen(QPen(Qt::black, op.weightPt * kMmPerPoint));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(op.x, op.y, op.width, op.height));
          } else if constexpr (std::is_same_v<T, ImageOp>) {
            drawImage(painter, op);
          } else {
            drawRichText(painter, op.text, op.font, op.bulleted, op.x, op.y, op.width);
          }
        },
        drawOp);
  }
  painter.restore();
}

QImage renderPageImage(const Page& page, double pixelsPerMm) {
  QImage image(static_cast<int>(std::lround(page.widthMm * pixelsPerMm)),
               static_cast<int>(std::lround(page.heightMm * pixelsPerMm)), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMm * 1000)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMm * 1000)));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(pixelsPerMm, pixelsPerMm);
  renderPage(page, painter);
  return image;
}

}  // namespace roofplan::report
