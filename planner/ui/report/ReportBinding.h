#pragma once

// Turns the report module's decisions into the engine's report: the layout
// (ReportLayoutData) with the module's component state applied (visibility,
// display formats, texts, pictures, formula pictures, geometry and the
// construction section's paper), its pipelines as the tables' data sources
// and its text handlers behind every caption.

#include "report/ReportDefinition.h"

namespace planner::report {

class TDataModule_Report;

// The module must outlive the returned definition (its pipelines and text
// handlers are called while the engine lays the pages out).
roofplan::report::ReportDefinition BindReport(TDataModule_Report& module, roofplan::report::ReportDefinition layout);

// Plain text of a rich text: RTF control words dropped, paragraphs as lines;
// any other text is returned as it is.
QString RichTextContent(const std::string& text);

}  // namespace planner::report
