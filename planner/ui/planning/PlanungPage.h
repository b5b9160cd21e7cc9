#pragma once
// The module planning page in the main window's planning tab: the form over
// the project's house and planning sections with the planning chain of the
// engine's construction steps, the parameter forms' lists and the module
// catalogue by the connection mode, and its events wired to the main window.

namespace planner {
class PageRegistry;
}

namespace planner::ui {

void RegisterPlanungPage(PageRegistry& registry);

}  // namespace planner::ui
