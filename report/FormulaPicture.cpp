#include "report/FormulaPicture.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "report/FormulaLayout.h"

namespace roofplan::report {

namespace {

QFont canvasFont(const FontSpec& style, int pointSize) {
  QFont font(mappedFamily(style.family));
  font.setPixelSize(std::max(1, canvasPixelSize(pointSize)));
  font.setBold(style.bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: they lose their letters in the PDF
  return font;
}

}  // namespace

int canvasPixelSize(int pointSize) { return static_cast<int>(std::lround(pointSize * 96.0 / 72.0)); }

TFormelExpression::TFormelExpression() : SmallCharFact(7.0 / 12.0) {
  Font.family = QStringLiteral("Arial");
  Font.pointSize = 12;
}

void TFormelExpression::RenderMetaFile() {
  picture_ = QPicture();
  const int pointSize = static_cast<int>(std::lround(Font.pointSize));
  const auto measure = [this](const QString& text, int size) {
    return QFontMetricsF(canvasFont(Font, size)).horizontalAdvance(text);
  };
  const std::vector<FormulaRun> runs = layoutFormula(Text, pointSize, SmallCharFact, measure);
  drawing_ = FormulaDrawing{};
  // The frame is the canvas, grown to hold every piece of text: a formula
  // longer than its box is scaled down into it, never cut.
  double right = PictureSize.width(), bottom = PictureSize.height();
  QPainter painter(&picture_);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  for (const FormulaRun& run : runs) {
    const QFont font = canvasFont(Font, run.pointSize);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Runs are placed by their top edge; the painter writes on the baseline.
    const QPointF baseline(run.x, run.y + metrics.ascent());
    painter.drawText(baseline, run.text);
    drawing_.runs.push_back(FormulaText{run.text, baseline, font});
    // The ink of the letters, not their cells: the empty space below an
    // index's descent line needs no room.
    if (run.text.trimmed().isEmpty()) continue;
    const QRectF ink = metrics.boundingRect(run.text).translated(baseline);
    right = std::max(right, ink.right());
    bottom = std::max(bottom, ink.bottom());
  }
  painter.end();
  drawing_.frame = QRectF(0, 0, std::ceil(right), std::ceil(bottom));
  picture_.setBoundingRect(drawing_.frame.toRect());
}

void FormelToImage(const QString& Formula, Image& image, const FontSpec& font, bool Triple) {
  TFormelExpression expression;
  expression.Font = font;
  const int factor = Triple ? 3 : 1;
  expression.Font.pointSize = font.pointSize * factor;
  expression.Text = Formula;
  expression.PictureSize = QSize(static_cast<int>(std::lround(image.width * kScreenPixelsPerMm)) * factor,
                                 static_cast<int>(std::lround(image.height * kScreenPixelsPerMm)) * factor);
  expression.RenderMetaFile();
  image.vector = expression.Picture();
  image.formula = expression.Drawing();
}

}  // namespace roofplan::report
