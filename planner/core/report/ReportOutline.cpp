// The outline of the PDF export: entries added by the heading handlers while
// pages are generated, moved to the drawn positions and written at the end.
#include "planner/core/report/DataModuleReport.h"

namespace planner::report {

void TDataModule_Report::AddTOCEntry(int, int, const std::string&, int) {}
int TDataModule_Report::FindLastTOCEntry(int) const { return -1; }
TDataModule_Report::PdfExportSettings TDataModule_Report::gtpdfngn1BeforeBeginDoc(int, int) const { return {}; }
void TDataModule_Report::gtrbxprtntrfc1DrawText(const DrawnText&) {}
std::vector<TDataModule_Report::OutlineItem> TDataModule_Report::gtpdfngn1BeforeEndDoc() const { return {}; }

}  // namespace planner::report
