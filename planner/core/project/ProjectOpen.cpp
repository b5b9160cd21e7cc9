/*
 * Loads a project file into a new TProjectData and hands it out only when MissingSections names
 * nothing, so the caller can keep its current project until it holds a result.
 */
#include "planner/core/project/ProjectOpen.h"

namespace planner {

std::unique_ptr<TProjectData> LoadProjectForOpen(const std::string& path, MessageSink& messages,
                                                 const std::string& cannotOpen) {
  auto loaded = std::make_unique<TProjectData>();
  if (!loaded->LoadFromFile(path, "", true)) return nullptr;  // the store has reported why
  const std::vector<std::string> missing = loaded->MissingSections();
  if (!missing.empty()) {
    std::string names;
    // The separator is empty before the first name, so two missing sections read as "A, B".
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    ShowMessageDialogEx(messages, cannotOpen,
                        "Die Datei enthält kein vollständiges Projekt; es fehlt: " + names +
                            ".\nDas geöffnete Projekt bleibt unverändert.",
                        platform::DialogType::Error, kButtonsOK);
    return nullptr;
  }
  loaded->ProvideSectionLists();
  return loaded;
}

}  // namespace planner
