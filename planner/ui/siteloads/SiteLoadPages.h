#pragma once
// The wind and snow pages and the exposed-site page as the main window
// knows its pages: created through the page registry with the project,
// embedded into their tabs, telling the main window of every change.

namespace planner {
class PageRegistry;
}

namespace planner::ui {

// Registers PageKind::WindSchnee for Germany and PageKind::ExponierteLage.
void RegisterGermanSiteLoadPages(PageRegistry& registry);

// Registers PageKind::WindSchnee and the reset of the load section for
// France, Spain and Italy.
void RegisterFranceSpainItalySiteLoadPages(PageRegistry& registry);

// Registers PageKind::WindSchnee and the reset of the load section for the
// United Kingdom and Australia.
void RegisterUkAustraliaSiteLoadPages(PageRegistry& registry);

// Registers PageKind::WindSchnee and the reset of the load section for
// Austria and the USA (both US variants).
void RegisterAustriaUSASiteLoadPages(PageRegistry& registry);

}  // namespace planner::ui
