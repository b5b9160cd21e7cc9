#pragma once
// The drawing services of a print run in the planner's window: the views
// repaint between zoom steps (pending paint and timer events, no user input),
// the widgets let go of their OpenGL context before each offscreen picture,
// article pictures are decoded with size limits, and the report images take
// their sizes from the layout.

#include "planner/core/report/ReportDrawing.h"
#include "report/ReportDefinition.h"

namespace planner::report {

// The services for a run over this layout (only its image sizes are read).
ReportDrawingServices PlannerDrawingServices(roofplan::report::ReportDefinition& layout);

// A picture file as a report image: at most 2 MiB read, at most 64 MiB
// decoded; a null image for anything that cannot be read. Safe on a worker thread.
ReportImage LoadReportPicture(const std::string& path);

}  // namespace planner::report
