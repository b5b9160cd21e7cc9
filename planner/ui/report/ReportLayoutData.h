#pragma once

// The printed report's layout as data: page setup, page header and footer,
// the ten sections in printing order with their boxes, tables, formula
// pictures and page breaks, in millimetres as printed. Captions are the
// layout's; the texts the report prints come from the module's text handlers
// (by component name) when the binding turns this layout into pages.

#include <QString>

#include "report/ReportDefinition.h"

namespace planner::report {

// Names of the construction section and its bands (its paper comes from the
// project's construction paper size).
inline constexpr const char* kKonstruktionSection = "SubReport_Konstruktion";
inline constexpr const char* kKonstruktionChildReport = "ppChildReport12";

// The whole layout with every component as the layout starts it (visible or
// hidden), captions as written in the layout.
roofplan::report::ReportDefinition VX_Report();

// The component whose text handler prints this component's text: shared
// handlers serve their twins (the construction pages' header and footer, both
// parts-list tables, the US combination rows).
QString HandlerComponent(const QString& component);

}  // namespace planner::report
