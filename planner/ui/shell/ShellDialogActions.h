#pragma once
// The main window's About and settings actions: the About box with the
// planner's version and licence text, and the settings dialog whose close
// button hands the unit system and the paper size to the open project.

#include <functional>

#include "platform/Registry.h"

namespace planner::ui {

class TMainAppForm;

// Installs the handlers of actAbout and actConfiguration on `form`.
// `registry` must outlive the form.
void InstallAboutAndSettings(TMainAppForm& form, platform::Registry& registry);

// Actions whose windows live in libraries above the shell (the print
// preview): the planner library registers their installers once when it is
// loaded, and every main window runs them after its own.
using ActionInstaller = std::function<void(TMainAppForm& form, platform::Registry& registry)>;
void RegisterActionInstaller(ActionInstaller installer);
void RunActionInstallers(TMainAppForm& form, platform::Registry& registry);

}  // namespace planner::ui
