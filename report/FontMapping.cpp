#include "report/FontMapping.h"

namespace roofplan::report {

QString mappedFamily(const QString& family) {
  if (family.compare(QStringLiteral("Calibri"), Qt::CaseInsensitive) == 0) return QStringLiteral("Carlito");
  return family;
}

QFont reportFont(const FontSpec& style, double pointSize) {
  QFont font(mappedFamily(style.family));
  font.setPointSizeF(pointSize);
  font.setBold(style.bold);
  // Unhinted metrics do not depend on the device, so the layout measured once
  // in millimetres fits the preview, the printer and the PDF alike.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  // No ligatures: the PDF writer gives a ligature glyph ("ti" in Carlito) no
  // text, so search and copy in the PDF would lose those letters.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace roofplan::report
