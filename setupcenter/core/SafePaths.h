#pragma once
// Confinement of install paths: every name from a catalogue or a container is
// one path component, and a target below a root folder is reached without
// passing through a symbolic link.

#include <filesystem>
#include <string>

namespace setupcenter {

// Not empty, not "." or "..", no "/" or "\" and no NUL.
bool IsSinglePathComponent(const std::string& name);

// True when `path` lies inside `root` (lexically, after normalising both) and
// no existing component from `root` down to `path` is a symbolic link.
// `root` itself must be an existing folder that is no link.
bool IsConfinedPath(const std::filesystem::path& root, const std::filesystem::path& path);

// Creates the missing folders of `folder` below `root`, refusing to pass
// through or create anything outside it. False on any refusal or error.
bool CreateConfinedFolders(const std::filesystem::path& root, const std::filesystem::path& folder);

}  // namespace setupcenter
