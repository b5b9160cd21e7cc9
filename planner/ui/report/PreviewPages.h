#pragma once
// The preview's report over the banded engine: a generator runs one print run
// and lays the pages out; the pages stay for showing, printing and the PDF
// export until the next run.

#include <QString>

#include <functional>
#include <optional>

#include "planner/core/report/PrintPreviewPresenter.h"
#include "report/PageList.h"

namespace planner::ui {

using report::PreviewReport;
using report::PageSizeMm;

class PreviewPages final : public PreviewReport {
 public:
  // One print run: the laid-out pages, or nothing when the print flow failed
  // (it has told the user); throws on any other failure.
  using Generator = std::function<std::optional<roofplan::report::PageList>()>;
  // Writes pages as PDF (roofplan::report::writePdf unless replaced).
  using PdfWriter = std::function<bool(const roofplan::report::PageList&, const QString&, QString*)>;

  explicit PreviewPages(Generator generate, PdfWriter writePdf = {});

  std::optional<int> Generate() override;
  PageSizeMm PageSize(int page) const override;
  bool ExportPdf(const std::string& path, std::string* error) override;

  const roofplan::report::PageList& Pages() const { return pages_; }

 private:
  Generator generate_;
  PdfWriter writePdf_;
  roofplan::report::PageList pages_;
};

}  // namespace planner::ui
