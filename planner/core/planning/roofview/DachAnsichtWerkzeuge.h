#pragma once
// What the roof view keeps for its interaction: the module-position tool,
// the state machines of placing a module field and of dead areas (working on
// the view's own fields), and the dead-area dialog with its data. The GUI
// installs the two widget hooks: the factory of the Qt dead-area dialog and
// the showing of the tool pad. Without them the view works the same, only
// nothing is shown (tests drive the dialog data directly).

#include <functional>
#include <memory>

#include "planner/core/planning/InsertToteBereiche.h"
#include "planner/core/planning/ModulPosition.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtMaus.h"
#include "planner/core/planning/roofview/ToteBereicheLogik.h"
#include "planner/core/views/FloatEdit.h"

namespace planner::planning {

struct TDachAnsichtWerkzeuge {
  explicit TDachAnsichtWerkzeuge(TDachAnsicht& view);

  TModulPositionTool Tool;
  TModulfeldPlatzierung Platzierung;
  TToteBereicheSteuerung ToteBereiche;

  // The dialog of the dead area being inserted or edited; one at a time. Its
  // data outlive the dialog until the next one opens, because the dialog's
  // own buttons release it.
  std::unique_ptr<TInsertToteBereichePresenter> Dialogdaten;
  std::unique_ptr<TToterBereichDialog> Dialog;
  TToterBereichDialogFabrik DialogFabrik;
  // Shows or hides the tool pad.
  std::function<void(bool sichtbar)> ZeigeWerkzeug;
  // The main window's inline value editor (borrowed), hidden by every pick.
  views::IFloatEdit* FloatEdit = nullptr;

  // Closes the dialog (it is released later by its own event loop).
  void SchliesseDialog();

  // Expires with the view's tools, for widgets that may outlive them by a
  // few events while the view is taken down.
  std::shared_ptr<int> Lebenszeichen = std::make_shared<int>(0);
};

// Esc, focus loss or leaving the page: a dead area that follows the mouse
// after a drag goes back where it was. True when a drag ended.
bool BeendeZiehen(TDachAnsicht& view);

}  // namespace planner::planning
