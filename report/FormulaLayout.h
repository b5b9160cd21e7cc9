#pragma once

// Formula markup: plain text with index groups "\\{upper|lower}" and Greek
// letters "\#x" (x as on the Symbol font's keyboard: "\#m" is μ). The layout
// places each piece of text; drawing it is the caller's.

#include <QString>

#include <functional>
#include <vector>

namespace roofplan::report {

struct FormulaRun {
  QString text;
  double x = 0;        // canvas units
  double y = 0;        // top of the text, canvas units
  int pointSize = 0;   // size of the base font or of the index font
};

// Advance width of a text at a point size, in canvas units.
using FormulaMeasure = std::function<double(const QString& text, int pointSize)>;

// The Greek letter that the Symbol font draws for a Latin key; other
// characters stay as they are.
QChar symbolToGreek(QChar key);

// Places the pieces of a formula. With base size s: plain text at y
// round(|s/4|), upper indices at y 0, lower indices at y round(|2s/3|) +
// round(|s/4|), indices in round(s * smallCharFactor) points; both indices
// start where the plain text before them ended, and the text after them
// starts after the longer one.
std::vector<FormulaRun> layoutFormula(const QString& text, int pointSize, double smallCharFactor,
                                      const FormulaMeasure& measure);

}  // namespace roofplan::report
