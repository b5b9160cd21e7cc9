#pragma once
// The configurations, parts list and construction pages as the main window knows
// its pages: created through the page registry with the project, each hides
// its tab while it has nothing to show.

namespace planner {
class PageRegistry;
class TPreisListe;
}

namespace planner::ui {

// Registers PageKind::Konfigurationen, PageKind::Stueckliste and PageKind::Konstruktion.
void RegisterResultPages(PageRegistry& registry);

// The planner's own price list, loaded from the user's price file on first use.
TPreisListe& PlannerPreisListe();

}  // namespace planner::ui
