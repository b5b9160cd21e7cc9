#pragma once
// The German wind and snow page and the exposed-site page as the main window
// knows its pages: created through the page registry with the project,
// embedded into their tabs, telling the main window of every change.

namespace planner {
class PageRegistry;
}

namespace planner::ui {

// Registers PageKind::WindSchnee for Germany and PageKind::ExponierteLage.
void RegisterGermanSiteLoadPages(PageRegistry& registry);

}  // namespace planner::ui
