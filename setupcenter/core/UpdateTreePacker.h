#pragma once
// Makes an update tree from a folder: one container per file, laid out as the
// update server serves them (top-level name / folders / container name), the
// catalogue with sizes, both checksums and the SHA-256 of each container, the
// catalogue's own container "<set>.zml" and its signature "<set>.zml.sig".
// The packing tool and the tests' fixtures use it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "setupcenter/core/UpdateSignature.h"

namespace setupcenter {

struct UpdateTreeOptions {
  std::filesystem::path sourceFolder;   // the files as they are to be installed
  std::filesystem::path outputFolder;   // the update server's document root
  std::string programSet = "RPUpdate";  // catalogue name: <set>.zml
  std::string specialDir = "[TrelmarDir]";
  std::string topLevelName = "RoofPlan";  // first folder of every file's URL
  std::string mainURL;                    // empty: the control's server address
  // Files (paths relative to the source folder, "/" separated) whose library
  // is registered by the registration module after installation.
  std::vector<std::string> registerLibraries;
  // Files (relative paths as above) the user may leave out of an installation.
  std::vector<std::string> optionalFiles;
  // The release order the catalogue carries: the updater refuses a catalogue
  // older than one it received before. 0 takes the packing time (seconds
  // since 1970), so every later packing is a later release.
  std::int64_t releaseOrder = 0;
  UpdateSecretKey secretKey{};
};

// The container name of a file on the server and in the download folder.
std::string ContainerNameOf(const std::string& fileName);

// False with a reason when a file cannot be read, a name is no single path
// component, the source holds a symbolic link, or an output cannot be written.
bool PackUpdateTree(const UpdateTreeOptions& options, std::string& error);

// One file as a signed container (a licence text): writes the container and
// "<container>.sig".
bool PackSignedFile(const std::filesystem::path& source, const std::filesystem::path& container,
                    const UpdateSecretKey& secretKey, std::string& error);

}  // namespace setupcenter
