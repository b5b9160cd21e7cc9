#pragma once
// A page that shows widgets: the main window embeds Widget() into the page's
// tab when the page is created (PageRegistry.h) and takes it out before the
// page is freed. The page owns the widget.

class QWidget;

namespace planner::ui {

class PageWidget {
 public:
  virtual ~PageWidget() = default;
  virtual QWidget* Widget() = 0;
};

}  // namespace planner::ui
