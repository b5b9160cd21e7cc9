#pragma once
// The widgets of a roof view: the module-position tool pad on its CAD form
// (at 100, 100, hidden until the view shows it) and the Qt dead-area dialog.

class QWidget;

namespace planner::planning {
class TDachAnsicht;
}

namespace planner::ui {

class TModulPositionToolForm;

// Installs both into the view; the pad is owned by cadForm. Returns the pad.
TModulPositionToolForm* InstalliereDachAnsichtWidgets(planning::TDachAnsicht& view, QWidget* cadForm);

}  // namespace planner::ui
