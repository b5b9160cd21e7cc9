#pragma once

// Display formats of printed numbers: "#,0.000 kg;-#,0.000 kg" has a section
// for values of zero and more and one for negative values (written with its
// own sign); in a section "0" is a digit always written, "#" a digit written
// when it counts, "," asks for thousands groups and "." marks the decimals;
// everything before and after the digits is printed as it stands. The
// separators are the locale's.

#include <QLocale>
#include <QString>

namespace roofplan::report {

QString formatNumber(double value, const QString& format, const QLocale& locale);

}  // namespace roofplan::report
