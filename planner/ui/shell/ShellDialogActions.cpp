/*
 * Ties two presenter actions to modal dialogs built anew for each run, and keeps one list of
 * installers per process that is applied to a main window on request.
 */
#include "planner/ui/shell/ShellDialogActions.h"

#include "planner/core/common/Version.h"
#include "planner/ui/shell/AboutForm.h"
#include "planner/ui/shell/ConfigForm.h"
#include "planner/ui/shell/MainAppForm.h"

#include <vector>

namespace planner::ui {

namespace {

std::vector<ActionInstaller>& ActionInstallers() {
  // Built on first use, so a library can register from its static initialisers in any order.
  static std::vector<ActionInstaller> installers;
  return installers;
}

}  // namespace

void RegisterActionInstaller(ActionInstaller installer) { ActionInstallers().push_back(std::move(installer)); }

void RunActionInstallers(TMainAppForm& form, platform::Registry& registry) {
  for (const ActionInstaller& install : ActionInstallers()) install(form, registry);
}

void InstallAboutAndSettings(TMainAppForm& form, platform::Registry& registry) {
  MainPresenter& main = form.Presenter();
  main.SetActionHandler("actAbout", [&form, &registry] {
    TAboutFormVX about(AboutBoxContent(GetFileVersionText(GetLibraryFileName(registry))), &form);
    about.LoadLicenceText(TAboutFormVX::ProgramLicenceText());
    about.exec();
  });
  main.SetActionHandler("actConfiguration", [&form, &main, &registry] {
    TConfigurationsForm settings(registry, main.MeasurementSystem(), &form);
    const int result = settings.exec();
    // The dialog's result goes along with the chosen system, so the outcome can depend on how the
    // dialog was closed.
    ApplySettingsOutcome(main, result, settings.ChosenSystem(), registry);
  });
}

}  // namespace planner::ui
