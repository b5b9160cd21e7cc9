/*
 * Turns formula markup into positioned runs of text. layoutFormula takes one group after another
 * off the front of the text and hands its plain, upper and lower parts to a Canvas, which measures
 * them through the caller's callback and appends the runs. The canvas's pen position links the
 * parts, so the order of the draw calls matters.
 */
#include "report/FormulaLayout.h"

#include <cmath>

namespace roofplan::report {

namespace {

const QString kGroupOpen = QStringLiteral("\\\\{");
const QString kGreek = QStringLiteral("\\#");

struct Group {
  QString plain, upper, lower;
};

// Takes the text before the first `marker` from the front of `rest`; with no
// marker the whole rest.
QString takeUntil(QString& rest, const QString& marker) {
  const qsizetype at = rest.indexOf(marker);
  if (at < 0) {
    QString all = rest;
    rest.clear();
    return all;
  }
  QString before = rest.left(at);
  rest.remove(0, at + marker.size());
  return before;
}

// On a non-empty rest this removes at least one character, so the loop in layoutFormula ends. From
// x\\{2|i}y it takes plain "x", upper "2" and lower "i" and leaves "y"; an unclosed group runs to
// the end of the text.
Group nextGroup(QString& rest) {
  Group group;
  group.plain = takeUntil(rest, kGroupOpen);
  if (rest.isEmpty()) return group;
  group.upper = takeUntil(rest, QStringLiteral("|"));
  group.lower = takeUntil(rest, QStringLiteral("}"));
  return group;
}

class Canvas {
 public:
  Canvas(const FormulaMeasure& measure, std::vector<FormulaRun>& runs) : measure_(measure), runs_(runs) {}

  double penX() const { return penX_; }

  // Draws one run; Greek letters follow the text before them on the same line.
  void drawRun(QString run, double x, double y, int pointSize) {
    qsizetype marker;
    while ((marker = run.indexOf(kGreek)) >= 0) {
      draw(run.left(marker), x, y, pointSize);
      // Drawing an empty text leaves the pen where it was, so a run that opens with a Greek letter
      // sets it here. Otherwise a lower index would start where the upper one ended.
      if (marker == 0) penX_ = x;
      const qsizetype letter = marker + kGreek.size();
      if (letter >= run.size()) return;  // a trailing marker ends the run
      draw(QString(symbolToGreek(run.at(letter))), penX_, y, pointSize);
      x = penX_;
      run.remove(0, letter + 1);
    }
    draw(run, x, y, pointSize);
  }

 private:
  void draw(const QString& text, double x, double y, int pointSize) {
    if (text.isEmpty()) return;
    runs_.push_back(FormulaRun{text, x, y, pointSize});
    penX_ = x + measure_(text, pointSize);
  }

  const FormulaMeasure& measure_;
  std::vector<FormulaRun>& runs_;
  double penX_ = 0;
};

}  // namespace

QChar symbolToGreek(QChar key) {
  static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
  static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
  const char16_t c = key.unicode();
  if (c >= u'a' && c <= u'z') return QChar(lower[c - u'a']);
  if (c >= u'A' && c <= u'Z') return QChar(upper[c - u'A']);
  return key;
}

std::vector<FormulaRun> layoutFormula(const QString& text, int pointSize, double smallCharFactor,
                                      const FormulaMeasure& measure) {
  std::vector<FormulaRun> runs;
  Canvas canvas(measure, runs);
  const double offset = std::round(std::abs(pointSize * 0.25));
  const int indexSize = static_cast<int>(std::lround(pointSize * smallCharFactor));
  // At 10 points the offset is 3 (2.5 rounded) and the lower index starts at 7 + 3 = 10.
  const double lowerY = std::round(std::abs(pointSize * 2.0 / 3.0)) + offset;
  double x = 0;
  QString rest = text;
  while (!rest.isEmpty()) {
    const Group group = nextGroup(rest);
    canvas.drawRun(group.plain, x, offset, pointSize);
    const double p = canvas.penX();
    canvas.drawRun(group.upper, p, 0, indexSize);
    x = canvas.penX();
    canvas.drawRun(group.lower, p, lowerY, indexSize);
    // With the upper index ending at 26 and the lower at 31, the following plain text starts at
    // 31.
    if (canvas.penX() > x) x = canvas.penX();
  }
  return runs;
}

}  // namespace roofplan::report
