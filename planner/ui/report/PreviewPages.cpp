/*
 * Keeps the pages of the latest print run for the preview. A run replaces the whole list, and page
 * sizes and the PDF export then read from it, so both reflect the last run that succeeded or an
 * empty list.
 */
#include "planner/ui/report/PreviewPages.h"


#include "report/PdfExport.h"

namespace planner::ui {

PreviewPages::PreviewPages(Generator generate, PdfWriter writePdf)
    : generate_(std::move(generate)), writePdf_(std::move(writePdf)) {
  if (!writePdf_) writePdf_ = [](const roofplan::report::PageList& pages, const QString& path, QString* error) {
    return roofplan::report::writePdf(pages, path, error);
  };
}

std::optional<int> PreviewPages::Generate() {
  // A failed run leaves no pages behind: nothing stale is shown or printed.
  pages_ = {};
  std::optional<roofplan::report::PageList> pages = generate_();
  if (!pages) return std::nullopt;
  pages_ = std::move(*pages);
  return static_cast<int>(pages_.pages.size());
}

PageSizeMm PreviewPages::PageSize(int page) const {
  // Page numbers count from 1, so page 1 is element 0. Anything outside the list gets a
  // default-built size instead of an error.
  if (page < 1 || page > static_cast<int>(pages_.pages.size())) return {};
  const roofplan::report::Page& p = pages_.pages[static_cast<size_t>(page - 1)];
  return {p.widthMm, p.heightMm};
}

bool PreviewPages::ExportPdf(const std::string& path, std::string* error) {
  QString reason;
  const bool written = writePdf_(pages_, QString::fromStdString(path), &reason);
  // The writer's reason is passed on only after a failure; error may be null.
  if (!written && error != nullptr) *error = reason.toStdString();
  return written;
}

}  // namespace planner::ui
