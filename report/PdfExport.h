#pragma once

#include <QString>

#include "report/PageList.h"

namespace roofplan::report {

// Writes the pages as a PDF, each page in its own size, fonts embedded,
// opaque pictures as JPEG of quality 50, and the outline as bookmarks (shown
// when the file opens). The file appears
// whole or not at all: on failure the target is untouched and the reason is
// in *error.
bool writePdf(const PageList& pages, const QString& path, QString* error);

}  // namespace roofplan::report
