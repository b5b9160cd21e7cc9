/*
 * Runs the new, open, save and close steps of a project around the main presenter, which holds the
 * project and its modified flag. Steps that would discard changes ask first, and all writing goes
 * through WriteTo, which sets the caption and clears the flag only after the store has succeeded.
 * The save filter is kept between calls and refreshed from the product line before a save dialog
 * opens.
 */
#include "planner/core/shell/ProjectFiles.h"

#include <filesystem>

#include "planner/core/common/Dictionary.h"

namespace planner {

namespace {

constexpr int32_t kTextSaveChanges = 113006;
constexpr int32_t kTextSaveChangesTitle = 113017;
constexpr int32_t kTextOverwriteTitle = 113018;
constexpr int32_t kTextOverwrite = 113019;
constexpr int32_t kTextAllProjects = 116004;
constexpr int32_t kTextPendixProjects = 116002;
constexpr int32_t kTextQuarnProjects = 116003;
constexpr int32_t kTextVornProjects = 1000111;

// Builds one dialog entry, the visible text and then the patterns: a text "X" with "*.vxp" gives
// "X (*.vxp)|*.vxp".
std::string FilterEntry(int32_t text, const std::string& patterns) {
  return GetText(text) + " (" + patterns + ")|" + patterns;
}

struct LineFilter {
  int32_t text;
  const char* patterns;
  const char* extension;
};
constexpr LineFilter kLineFilters[] = {
    {kTextPendixProjects, "*.vxp", "vxp"},
    {kTextQuarnProjects, "*.vxq", "vxq"},
    {kTextVornProjects, "*.vxv", "vxv"},
};

}  // namespace

FileFilter OpenFilter() {
  std::string filter = FilterEntry(kTextAllProjects, "*.vxp;*.vxq;*.vxv");
  for (const LineFilter& line : kLineFilters) filter += "|" + FilterEntry(line.text, line.patterns);
  return {filter, ""};
}

std::optional<FileFilter> SaveFilter(uint8_t productLine) {
  if (productLine >= std::size(kLineFilters)) return std::nullopt;
  const LineFilter& line = kLineFilters[productLine];
  return FileFilter{FilterEntry(line.text, line.patterns), line.extension};
}

// Only the last extension goes: "roof.v2.vxp" becomes "roof.v2".
std::string ProjectNameOf(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

ProjectFiles::ProjectFiles(MainPresenter& main, MessageSink& messages, ProjectFileDialogs& dialogs)
    : main_(main), messages_(messages), dialogs_(dialogs) {}

// The handlers capture this object, so it must still exist whenever the presenter executes one of
// these actions.
void ProjectFiles::InstallHandlers() {
  main_.SetActionHandler("actNewProject", [this] { NewProject(); });
  main_.SetActionHandler("actOpenProject", [this] { OpenProject(); });
  main_.SetActionHandler("actSaveProject", [this] { SaveProject(); });
}

int ProjectFiles::AskBeforeDiscard(bool withConfirmationBox) {
  // An unmodified project answers No without a dialog, so callers treat it like a user who gives
  // up the changes.
  if (!main_.IsModified()) return kResultNo;
  const std::string text = GetText(kTextSaveChanges);
  if (withConfirmationBox) return dialogs_.ConfirmationBox(text);
  return ShowMessageDialogEx(messages_, "", text, platform::DialogType::Confirmation, kButtonsYesNoCancel);
}

void ProjectFiles::NewProject() {
  switch (AskBeforeDiscard(false)) {
    case kResultYes: SaveProject(); return;  // the new project needs a second New
    case kResultNo: main_.NewProject(); return;
    default: return;
  }
}

void ProjectFiles::OpenProject() {
  switch (AskBeforeDiscard(true)) {
    // Yes only saves; opening a file then takes a second Open, whether or not the save succeeded.
    case kResultYes: SaveProject(); return;
    case kResultNo: break;
    default: return;
  }
  const std::optional<std::string> path = dialogs_.ChooseOpenFile(OpenFilter());
  if (!path) return;
  if (!main_.LoadProjectFile(*path, main_.IsOnline())) return;  // refused with a message
  main_.UpdateCaption(ProjectNameOf(*path));
  // Cleared last, so that the freshly loaded project counts as unmodified even if loading or the
  // caption update set the flag.
  main_.SetModifiedFlag(false);
}

const FileFilter& ProjectFiles::PrepareSaveFilter() {
  // A product line without a filter of its own leaves the previous filter in place.
  if (std::optional<FileFilter> filter = SaveFilter(main_.ProductLine())) saveFilter_ = std::move(*filter);
  return saveFilter_;
}

bool ProjectFiles::WriteTo(const std::string& path) {
  std::error_code ignored;
  // With the error code argument a failed check does not throw but counts as not existing, so the
  // write goes ahead without the question.
  if (std::filesystem::exists(path, ignored) &&
      ShowMessageDialogEx(messages_, GetText(kTextOverwriteTitle), GetText(kTextOverwrite),
                          platform::DialogType::Confirmation, kButtonsYesNo) != kResultYes) {
    return false;
  }
  if (!main_.Project().SaveToFile(path, true, "", true, 0)) return false;  // the store has reported why
  main_.UpdateCaption(ProjectNameOf(path));
  main_.SetModifiedFlag(false);
  return true;
}

bool ProjectFiles::SaveProject() {
  dialogs_.FocusToolbar();
  const std::optional<std::string> path = dialogs_.ChooseSaveFile(PrepareSaveFilter());
  return path && WriteTo(*path);
}

bool ProjectFiles::CloseQuery() {
  // Done before the early return, so the filter is refreshed even when nothing needs saving.
  PrepareSaveFilter();
  if (!main_.IsModified()) return true;
  const int answer =
      ShowMessageDialogEx(messages_, GetText(kTextSaveChangesTitle), GetText(kTextSaveChanges),
                          platform::DialogType::Confirmation, kButtonsYesNoCancel);
  if (answer == kResultNo) return true;
  if (answer != kResultYes) return false;
  dialogs_.FocusToolbar();
  const std::optional<std::string> path = dialogs_.ChooseSaveFile(saveFilter_);
  // Cancelling the file dialog, declining to overwrite or a failed write all return false, which
  // keeps the window open with the changes intact.
  return path && WriteTo(*path);
}

}  // namespace planner
