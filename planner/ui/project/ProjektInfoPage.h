#pragma once
// The project info page as the main window knows its pages: created through
// the page registry with the project, embedded into the first tab, telling
// the main window of every change.

namespace planner {
class PageRegistry;
}

namespace planner::ui {

// Registers the page's factory for PageKind::ProjectInfo. Its texts come from
// the planner's dictionary and its messages go to the process's message sink,
// both looked up when used.
void RegisterProjektInfoPage(PageRegistry& registry);

}  // namespace planner::ui
