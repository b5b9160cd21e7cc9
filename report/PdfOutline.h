#pragma once

// The finishing step of a PDF export over libqpdf, kept apart from the Qt
// side: qpdf 11's headers do not compile as C++20 under Clang 14, so this
// unit alone may be built as C++17 there. Plain data only.

#include <string>
#include <vector>

namespace roofplan::report {

struct PdfPageBox {
  double widthPt = 0;
  double heightPt = 0;
};

struct PdfOutlineItem {
  std::string title;  // UTF-8
  int parent = -1;    // index of an earlier item, -1 at top level
  int page = 1;       // 1-based
  double topPt = 0;   // from the bottom of the page
};

// Reads the PDF at `in`, sets each page's exact paper size, stores opaque
// pictures as JPEG of the given quality (0 keeps them as they are), adds the
// outline (shown when the file opens; none when there are no items), the
// document's language (a tag such as "de-DE"; none when empty) and writes
// `out`. Throws std::exception on failure.
void finishPdf(const std::string& in, const std::string& out, const std::vector<PdfPageBox>& pages,
               const std::vector<PdfOutlineItem>& outline, int jpegQuality = 50, const std::string& language = {});

}  // namespace roofplan::report
