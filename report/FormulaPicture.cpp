#include "report/FormulaPicture.h"

#include <QFontMetricsF>
#include <QPainter>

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
  QPainter painter(&picture_);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  for (const FormulaRun& run : runs) {
    const QFont font = canvasFont(Font, run.pointSize);
    painter.setFont(font);
    // Runs are placed by their top edge; the painter writes on the baseline.
    painter.drawText(QPointF(run.x, run.y + QFontMetricsF(font).ascent()), run.text);
  }
  painter.end();
  picture_.setBoundingRect(QRect(QPoint(0, 0), PictureSize));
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
}

}  // namespace roofplan::report
