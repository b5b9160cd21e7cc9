#pragma once
// Printing a laid-out report on a QPrinter: the pages of a print job, each on
// its own paper (the construction pages may be A3), in the job's copies and
// collation. A printer set to PDF output (print to file) gets the same pages.

#include <QString>

#include <vector>

#include "planner/core/report/PrintDialogPresenter.h"
#include "report/PageList.h"

class QPrinter;

namespace planner::ui {

using report::PrintJob;

// The order in which pages go to a printer that cannot make copies itself:
// whole sets when collated, else every page `copies` times in a row.
std::vector<int> PrintSequence(const std::vector<int>& pages, int copies, bool collate);

// Prints `job.pages` (1-based; pages the report lacks are skipped). False with
// the reason in *error when the printer cannot print.
bool PrintReportPages(const roofplan::report::PageList& pages, QPrinter& printer, const PrintJob& job,
                      QString* error);

}  // namespace planner::ui
