#pragma once
// The main window's calculate action: the in-process or online calculation
// service and the progress window of the worker threads.

#include <memory>

#include "planner/core/shell/CalcAction.h"

namespace planner::ui {

class TMainAppForm;

// Installs the handler of actCalc on `form`; the action lives as long as the
// returned object, which must not outlive the form.
std::unique_ptr<CalcAction> InstallCalculation(TMainAppForm& form, MessageSink& messages,
                                               CalculationFactory services = StandardCalculationFactory(),
                                               CalcAction::ProcessorCount processors =
                                                   CalcAction::DefaultProcessorCount);

}  // namespace planner::ui
