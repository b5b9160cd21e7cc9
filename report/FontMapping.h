#pragma once

#include <QFont>
#include <QString>

namespace roofplan::report {

// A type face as the report layout names it, with its size in points.
struct FontSpec {
  QString family = QStringLiteral("Calibri");
  double pointSize = 10.0;
  bool bold = false;
};

// The one place where layout type faces become fonts of this machine:
// Calibri is not free, Carlito has the same metrics, so texts keep their
// widths and line breaks. The size is left to the caller, which knows its
// device's resolution.
QString mappedFamily(const QString& family);
QFont reportFont(const FontSpec& style, double pointSize);

}  // namespace roofplan::report
