#pragma once
// The drawing services of a print run in the planner's window: the views
// repaint between zoom steps (pending paint and timer events, no user input),
// the widgets let go of their OpenGL context before each offscreen picture,
// and the drawings' images take their sizes from the layout.

#include "planner/core/report/ReportDrawing.h"
#include "report/ReportDefinition.h"

namespace planner::report {

// The services for a run over this layout (only its image sizes are read).
ReportDrawingServices PlannerDrawingServices(roofplan::report::ReportDefinition& layout);

}  // namespace planner::report
