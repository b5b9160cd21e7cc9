#include "report/PageRenderer.h"

#include <QPainter>
#include <QPen>
#include <QPicture>

#include "report/RichTextDocument.h"

#include <cmath>

namespace roofplan::report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

void drawText(QPainter& painter, const TextOp& op) {
  // A point size is taken at the device's logical resolution before the world
  // transform; this size makes the drawn glyphs op.font.pointSize points tall.
  const double deviceDpi = painter.device()->logicalDpiY();
  painter.setFont(reportFont(op.font, op.font.pointSize * 25.4 / deviceDpi));
  painter.setPen(Qt::black);
  int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
  switch (op.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
  }
  painter.drawText(QRectF(op.x, op.y, op.width, op.height), flags, op.text);
}

void drawVector(QPainter& painter, const ImageOp& op) {
  const QRectF frame = op.vector.boundingRect();
  if (frame.isEmpty()) return;
  QRectF target(op.x, op.y, op.width, op.height);
  if (op.keepAspect) target.setSize(frame.size().scaled(target.size(), Qt::KeepAspectRatio));
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / frame.width(), target.height() / frame.height());
  painter.translate(-frame.topLeft());
  painter.drawPicture(QPointF(0, 0), op.vector);
  painter.restore();
}

void drawImage(QPainter& painter, const ImageOp& op) {
  if (op.width <= 0 || op.height <= 0) return;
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
