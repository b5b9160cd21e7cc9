/*
 * Turns a text into a QTextDocument laid out in units of 1/100 mm, then either measures it or
 * paints it. Height and drawing both build their document through makeRichTextDocument, so equal
 * arguments give equal line breaks and the measured height matches what is drawn. Each call builds
 * a new document; only the measuring device is shared, one per thread.
 */
#include "report/RichTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace roofplan::report {

namespace {

constexpr double kPixelsPerMm = 100.0;

// Static because a document's layout keeps a pointer to the device and uses it after this call
// returns.
QImage& layoutDevice() {
  static thread_local QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(static_cast<int>(kPixelsPerMm * 1000));
    image.setDotsPerMeterY(static_cast<int>(kPixelsPerMm * 1000));
    return image;
  }();
  return device;
}

// Indent of a bullet item: 10 points. The text layout scales indents from
// a 96 dpi device to its own resolution, so the width is given at 96 dpi.
constexpr double kBulletIndent = 10.0 * 96.0 / 72.0;

}  // namespace

std::unique_ptr<QTextDocument> makeRichTextDocument(const QString& text, const FontSpec& font, bool bulleted,
                                                    double widthMm) {
  auto document = std::make_unique<QTextDocument>();
  // Set before any layout happens, so point sizes resolve at this device's resolution and not the
  // screen's.
  document->documentLayout()->setPaintDevice(&layoutDevice());
  document->setDefaultFont(reportFont(font, font.pointSize));
  document->setDocumentMargin(0);
  document->setIndentWidth(kBulletIndent);
  if (Qt::mightBeRichText(text)) {
    document->setHtml(text);
  } else {
    document->setPlainText(text);
  }
  if (bulleted) {
    QTextCursor cursor(document.get());
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    format.setIndent(1);
    // The first paragraph creates the list and the later ones join it, so all share one format.
    QTextList* list = nullptr;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (list == nullptr) {
        cursor.setPosition(block.position());
        list = cursor.createList(format);
      } else {
        list->add(block);
      }
    }
  }
  document->setTextWidth(widthMm * kPixelsPerMm);
  return document;
}

double richTextHeightMm(const QString& text, const FontSpec& font, bool bulleted, double widthMm) {
  // An empty document would still measure one line high.
  if (text.isEmpty()) return 0.0;
  return makeRichTextDocument(text, font, bulleted, widthMm)->size().height() / kPixelsPerMm;
}

void drawRichText(QPainter& painter, const QString& text, const FontSpec& font, bool bulleted, double xMm, double yMm,
                  double widthMm) {
  if (text.isEmpty()) return;
  auto document = makeRichTextDocument(text, font, bulleted, widthMm);
  painter.save();
  painter.translate(xMm, yMm);
  // Scaling follows the translation, which is in millimetres; a width of 50 mm is laid out as 5000
  // units and shrinks back to 50.
  painter.scale(1.0 / kPixelsPerMm, 1.0 / kPixelsPerMm);
  QAbstractTextDocumentLayout::PaintContext context;
  // Otherwise text without its own colour would take the application palette's, which may be
  // light.
  context.palette.setColor(QPalette::Text, Qt::black);
  document->documentLayout()->draw(&painter, context);
  painter.restore();
}

}  // namespace roofplan::report
