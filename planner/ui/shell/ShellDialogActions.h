#pragma once
// The main window's About and settings actions: the About box with the
// planner's version and licence text, and the settings dialog whose close
// button hands the unit system and the paper size to the open project.

#include "platform/Registry.h"

namespace planner::ui {

class TMainAppForm;

// Installs the handlers of actAbout and actConfiguration on `form`.
// `registry` must outlive the form.
void InstallAboutAndSettings(TMainAppForm& form, platform::Registry& registry);

}  // namespace planner::ui
