#pragma once

// The finishing step of a PDF export over libqpdf, kept apart from the Qt
// side: qpdf 11's headers do not compile as C++20 under Clang 14, so this
// unit alone may be built as C++17 there. Plain data only.

#include <cstddef>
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

// A raster picture of the report. The PDF writer draws a small stand-in in its
// place (its pixels from pictureStandIn); finishing puts the picture itself in
// the stand-in's stream, so its pixels are encoded once.
struct PdfPicture {
  int width = 0;
  int height = 0;
  std::string rgb;    // rows packed, three bytes a pixel
  std::string alpha;  // one byte a pixel; empty when the picture is opaque
};

// The stand-in of picture `index`: kStandInWidth x 1 RGB pixels, a fixed mark
// followed by the index. Drawn losslessly, it is found again by its bytes.
constexpr int kStandInWidth = 16;
std::string pictureStandIn(size_t index);

// Reads the PDF of `size` bytes at `pdf`, sets each page's exact paper size, puts the
// pictures in place of their stand-ins (colours as JPEG of the given quality,
// transparency as a lossless soft mask), stores the colours of other 8-bit
// pictures as JPEG of that quality too (1 to 100), adds the outline (shown when the
// file opens; none when there are no items), the document's language (a tag
// such as "de-DE"; none when empty) and writes `out`. Streams it does not
// change are written as they come. Throws std::exception on failure.
void finishPdf(const char* pdf, size_t size, const std::string& out, const std::vector<PdfPageBox>& pages,
               const std::vector<PdfOutlineItem>& outline, const std::vector<PdfPicture>& pictures,
               int jpegQuality = 50, const std::string& language = {});

}  // namespace roofplan::report
