#pragma once
// The house pages as the main window knows its pages: the Pendix page for
// product line 0, the page of the other lines for 1 and 2, created through
// the page registry with the project and telling the main window of every
// change. The house preview panel stays empty until a preview is attached.

namespace planner {
class PageRegistry;
}

namespace planner::ui {

// Registers the factories of PageKind::HausPendix and PageKind::HausLumora.
// Texts come from the planner's dictionary and messages go to the process's
// message sink, both looked up when used.
void RegisterHausPages(PageRegistry& registry);

}  // namespace planner::ui
