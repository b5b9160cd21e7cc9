/*
 * Joins the calculate action to a main window: the action works on the form's presenter, opens
 * progress windows with the form as parent, and has its handler installed before the caller
 * receives it.
 */
#include "planner/ui/shell/CalcActionInstall.h"

#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/ProgressForm.h"

namespace planner::ui {

std::unique_ptr<CalcAction> InstallCalculation(TMainAppForm& form, MessageSink& messages,
                                               CalculationFactory services, CalcAction::ProcessorCount processors) {
  auto action = std::make_unique<CalcAction>(
      form.Presenter(), messages, std::move(services),
      [&form]() -> std::unique_ptr<KonfigurationProgress> { return std::make_unique<TProgressForm>(&form); },
      std::move(processors));
  action->InstallHandler();
  return action;
}

}  // namespace planner::ui
