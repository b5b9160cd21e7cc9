#pragma once
// The journal that makes an install commit recoverable. Before the first file
// of a commit moves, the journal lists every folder to make, every move
// (target, staged file, where the replaced file is kept) and every deletion
// the catalogue marks, and lies in the staging folder of the committing
// process (".setup-staging-<pid>" below an install root). Once all files have
// moved, a commit mark is written beside it.
//
// A process killed during the commit leaves journal and staging folder
// behind. The next start of the updater or of the planner host replays it:
// without the commit mark every moved file is put back and the made folders
// are removed (all old); with it the kept files are dropped and the deletions
// are carried out (all new). Then the staging folders of processes that no
// longer run are removed.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace setupcenter {

struct TJournalMove {
  std::filesystem::path root;    // the install root the target lies below
  std::filesystem::path target;
  std::filesystem::path staged;  // the new file, in the staging folder
  std::filesystem::path backup;  // where the replaced file is kept; empty when none stood there
};

struct TJournalDeletion {
  std::filesystem::path root;
  std::filesystem::path target;
  bool folder = false;
};

struct TInstallJournal {
  std::vector<std::filesystem::path> folders;  // made before the moves, parents first
  std::vector<TJournalMove> moves;
  std::vector<TJournalDeletion> deletions;
};

using JournalLog = std::function<void(const std::string& line)>;

inline constexpr const char* kStagingFolderPrefix = ".setup-staging-";

// Writes the journal into the staging folder (complete and on disk before it
// appears under its name). False when it cannot be written.
bool WriteInstallJournal(const std::filesystem::path& stagingFolder, const TInstallJournal& journal);
// Writes the commit mark: from here on the commit is rolled forward.
bool MarkInstallCommitted(const std::filesystem::path& stagingFolder);
// Removes journal and commit mark.
void RemoveInstallJournal(const std::filesystem::path& stagingFolder);

// Puts back every move of the journal that happened, last first, and removes
// the folders it made when they are empty again. False when a file could not
// be put back.
bool RollBackInstall(const TInstallJournal& journal);
// Drops the kept files and carries out the deletions of a committed journal.
void RollForwardInstall(const TInstallJournal& journal);

// Replays the journal a dead process left in `stagingFolder` (when there is
// one): rolled forward when it carries the commit mark, back otherwise. A
// journal whose paths leave `roots` or its staging folders is not replayed.
// True when nothing is left to replay.
bool ReplayInstallJournal(const std::filesystem::path& stagingFolder, const std::vector<std::filesystem::path>& roots,
                          const JournalLog& log = {});

// Replays the journals of dead processes below the roots, then removes their
// staging folders (a folder whose journal could not be replayed stays).
void RecoverInterruptedInstalls(const std::vector<std::filesystem::path>& roots, const JournalLog& log = {});

// The install roots of this machine as configured (the install folder and the
// common files folder), found without asking anyone or making anything.
std::vector<std::filesystem::path> ConfiguredInstallRoots(const platform::Registry& registry);

}  // namespace setupcenter
