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
  return font;
}

}  // namespace roofplan::report
