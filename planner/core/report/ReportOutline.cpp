// The outline of the PDF export: entries added by the heading handlers while
// pages are generated, moved to the positions the export draws them at, and
// written as the PDF's bookmarks at the end.
#include <cmath>
#include <utility>

#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::AddTOCEntry(int page, int top, const std::string& title, int parent) {
  // Two passes and repeated bands print a heading more than once: one entry each.
  for (const TTOC& entry : toc_)
    if (entry.page == page && entry.top == top && entry.title == title) return;
  toc_.push_back({page, top, parent, title});
}

int TDataModule_Report::FindLastTOCEntry(int parent) const {
  for (size_t i = toc_.size(); i-- > 0;)
    if (toc_[i].parent == parent) return static_cast<int>(i);
  return -1;
}

TDataModule_Report::PdfExportSettings TDataModule_Report::gtpdfngn1BeforeBeginDoc(int screenDpiX,
                                                                                   int screenDpiY) {
  drawnHeadings_.clear();
  PdfExportSettings settings;
  settings.resolutionX = screenDpiX;
  settings.resolutionY = screenDpiY;
  settings.pixelFormatBits = 24;
  settings.jpeg = true;
  settings.jpegQuality = 50;
  return settings;
}

void TDataModule_Report::gtrbxprtntrfc1DrawText(const DrawnText& drawn) {
  // Only headings carry tag 1: a plain text equal to a heading moves nothing.
  if (drawn.tag != 1) return;
  // A title can head several entries (the same box heading on two pages, or
  // twice on one page). Each drawing moves its own entry: the n-th drawing of
  // a title on a page the n-th entry of that title and page, so a bookmark
  // never jumps to another drawing of the same text.
  int& seen = drawnHeadings_[{drawn.page, drawn.text}];
  int match = 0;
  TTOC* last = nullptr;
  for (TTOC& entry : toc_) {
    if (entry.page != drawn.page || entry.title != drawn.text) continue;
    last = &entry;
    if (match++ == seen) break;
  }
  // More drawings than entries (a heading repeated by its band): the last entry follows them.
  if (last) last->top = static_cast<int>(std::trunc(drawn.y));
  ++seen;
}

std::vector<TDataModule_Report::OutlineItem> TDataModule_Report::gtpdfngn1BeforeEndDoc() const {
  std::vector<OutlineItem> items;
  items.reserve(toc_.size());
  for (const TTOC& entry : toc_)
    items.push_back({entry.title, entry.parent, entry.page, static_cast<double>(entry.top)});
  return items;
}

}  // namespace planner::report
