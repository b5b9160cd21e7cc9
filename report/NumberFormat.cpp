/*
 * Prints a number by a display format. formatNumber picks the section and settles the sign, so
 * formatSection gets a value without a minus and only rounds, pads, groups and adds the fixed text
 * around the digits.
 */
#include "report/NumberFormat.h"

#include <QStringList>

#include <cmath>

namespace roofplan::report {

namespace {

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

QString formatSection(double value, const QString& section, const QLocale& locale) {
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < section.size(); ++i) {
    // A point or comma counts only once a "0" or "#" has been seen, so the point in "ca. 0" stays
    // in the prefix.
    if (isDigitPlaceholder(section[i]) && ((section[i] != u'.' && section[i] != u',') || first >= 0)) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return section;  // no digits: a fixed text
  const QString prefix = section.left(first);
  const QString suffix = section.mid(last + 1);
  const QString digits = section.mid(first, last - first + 1);
  const qsizetype point = digits.indexOf(u'.');
  const QString integerPart = point < 0 ? digits : digits.left(point);
  const QString decimalPart = point < 0 ? QString() : digits.mid(point + 1);
  const int maxDecimals = static_cast<int>(decimalPart.count(u'0') + decimalPart.count(u'#'));
  int minDecimals = 0;
  for (QChar c : decimalPart) {
    if (c != u'0') break;
    ++minDecimals;
  }
  const bool grouped = integerPart.contains(u',');
  const int minIntegerDigits = static_cast<int>(integerPart.count(u'0'));

  // Rounding comes before the split, so a carry reaches the integer digits: 9.996 with "0.00"
  // becomes "10.00". The result has a "." in any locale; the locale's separators go in later.
  QString text = QString::number(value, 'f', maxDecimals);
  QString whole = text, fraction;
  if (const qsizetype dot = text.indexOf(u'.'); dot >= 0) {
    whole = text.left(dot);
    fraction = text.mid(dot + 1);
  }
  while (fraction.size() > minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
  if (whole == QStringLiteral("0") && minIntegerDigits == 0 && !fraction.isEmpty()) whole.clear();
  while (whole.size() < minIntegerDigits) whole.prepend(u'0');
  if (grouped) {
    const QString separator = locale.groupSeparator();
    // Working from the right keeps the remaining positions valid: 1234567 gets separators at 4,
    // then at 1.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, separator);
  }
  QString result = prefix + whole;
  if (!fraction.isEmpty()) result += locale.decimalPoint() + fraction;
  return result + suffix;
}

}  // namespace

QString formatNumber(double value, const QString& format, const QLocale& locale) {
  if (!std::isfinite(value)) return QString::number(value);
  const QStringList sections = format.split(u';');
  if (format.isEmpty()) return locale.toString(value);
  if (value < 0 && sections.size() >= 2) {
    // The negative section writes its own sign.
    return formatSection(-value, sections[1], locale);
  }
  QString text = formatSection(std::abs(value), sections[0], locale);
  // A value that rounds to zero prints without a sign.
  const bool printsZero = text == formatSection(0.0, sections[0], locale);
  // With "0.00", -0.004 prints "0.00" and -0.006 prints "-0.01". The minus goes before the
  // section's prefix; a section without digits equals its own zero form and gets none.
  return value < 0 && !printsZero ? u'-' + text : text;
}

}  // namespace roofplan::report
