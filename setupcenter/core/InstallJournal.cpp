/*
 * Writes the plan of an install commit to disk as text records and, after an interruption, reads
 * it back to undo or finish the commit. RecoverInterruptedInstalls collects the staging folders of
 * ended processes, replays their journals and then deletes the folders with nothing left open. A
 * journal is read in full and its paths are checked against the install roots before a replay
 * changes a file. The writing side must keep its order, journal, moves, commit mark, since the
 * mark's presence decides the direction of the replay.
 */
#include "setupcenter/core/InstallJournal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/ShellFolders.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/SafePaths.h"
#include "setupcenter/core/SetupLang.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

constexpr const char* kJournalName = "install.journal";
constexpr const char* kCommitMarkName = "install.committed";
constexpr const char* kJournalHeader = "install journal 1";

// Paths are written with every byte outside a small plain set as %XX, so a
// name with blanks, line breaks or any other byte stays one field.
std::string Encode(const fs::path& path) {
  // Decode accepts absolute paths only, so "-" is free to stand for an empty one.
  if (path.empty()) return "-";
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path.native()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '_' || c == '-';
    if (plain) {
      out += char(c);
    } else {
      // A blank, 0x20, becomes "%20", so "/a b" is written "/a%20b" and the reader can split
      // records at blanks.
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0x0F];
    }
  }
  return out;
}

bool Decode(const std::string& field, fs::path& path) {
  if (field == "-") {
    path.clear();
    return true;
  }
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return false;
    const int hi = value(field[i + 1]), lo = value(field[i + 2]);
    if (hi < 0 || lo < 0) return false;
    const char c = char(hi << 4 | lo);
    // A zero byte would cut the path short in the C calls that take it later.
    if (c == '\0') return false;
    out += c;
    i += 2;
  }
  path = out;
  // A relative path would depend on the working directory of whichever process replays the
  // journal.
  return path.is_absolute();
}

// Writes `text` to `folder`/`name` so that it is whole and on disk before the
// name appears.
bool WriteDurably(const fs::path& folder, const std::string& name, const std::string& text) {
  const fs::path part = folder / (name + ".part");
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t at = 0;
  bool ok = true;
  while (ok && at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else at += std::size_t(n);
  }
  // fsync and close stand before `ok` so that they run after a failed write too; their own errors
  // still prevent the rename.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(part.c_str(), (folder / name).c_str()) == 0;
  if (!ok) {
    ::unlink(part.c_str());
    return false;
  }
  // The rename changes the folder, so the folder is synced as well to get the new name onto the
  // disk.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Looks at the entry itself, so a link whose target is gone still counts as present.
bool IsPresent(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool ReadJournal(const fs::path& stagingFolder, TInstallJournal& journal) {
  std::ifstream in(stagingFolder / kJournalName, std::ios::binary);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || line != kJournalHeader) return false;
  bool ended = false;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, a, b, c, d;
    fields >> kind;
    if (kind == "F" && fields >> a) {
      fs::path folder;
      if (!Decode(a, folder)) return false;
      journal.folders.push_back(folder);
    } else if (kind == "M" && fields >> a >> b >> c >> d) {
      TJournalMove m;
      if (!Decode(a, m.root) || !Decode(b, m.target) || !Decode(c, m.staged) || (d != "-" && !Decode(d, m.backup)))
        return false;
      journal.moves.push_back(m);
    } else if (kind == "D" && fields >> a >> b >> c && (c == "0" || c == "1")) {
      TJournalDeletion del;
      if (!Decode(a, del.root) || !Decode(b, del.target)) return false;
      del.folder = c == "1";
      journal.deletions.push_back(del);
    } else if (kind == "E") {
      ended = true;
    } else {
      return false;
    }
  }
  // Without the "E" record the text broke off early, and the journal is refused rather than
  // replayed in part.
  return ended;
}

// Makes roots comparable by text: "/opt/app/" and "/opt/x/../app" both become "/opt/app", while
// "/" stays as it is.
fs::path NormalRoot(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec).lexically_normal();
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// A journal is replayed only when every path lies where a commit puts it:
// targets, folders and deletions below one of the roots, staged and kept
// files directly in the staging folder of the same process below their root.
bool JournalStaysInside(const TInstallJournal& journal, const std::vector<fs::path>& roots,
                        const std::string& stagingName) {
  auto isRoot = [&](const fs::path& root) {
    for (const auto& r : roots)
      if (NormalRoot(r) == NormalRoot(root)) return true;
    return false;
  };
  auto belowSomeRoot = [&](const fs::path& path) {
    for (const auto& r : roots)
      if (IsConfinedPath(NormalRoot(r), path)) return true;
    return false;
  };
  auto inStaging = [&](const fs::path& root, const fs::path& file) {
    // With root "/a" and staging name ".setup-staging-42", "/a/.setup-staging-42/0" passes, while
    // "/a/.setup-staging-42/../b" is normalised to "/a/b" first and fails.
    return file.lexically_normal().parent_path() == NormalRoot(root) / stagingName && file.has_filename();
  };
  for (const auto& folder : journal.folders)
    if (!belowSomeRoot(folder)) return false;
  for (const auto& m : journal.moves) {
    if (!isRoot(m.root) || !IsConfinedPath(NormalRoot(m.root), m.target) || !inStaging(m.root, m.staged)) return false;
    if (!m.backup.empty() && !inStaging(m.root, m.backup)) return false;
  }
  for (const auto& d : journal.deletions)
    if (!isRoot(d.root) || !IsConfinedPath(NormalRoot(d.root), d.target)) return false;
  return true;
}

// Signal 0 delivers nothing and just tests the process; EPERM means that it exists but belongs to
// another user.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The process id in a staging folder's name; 0 when the name is no such folder's.
pid_t StagingOwner(const std::string& name) {
  const std::string prefix = kStagingFolderPrefix;
  // At most nine digits are taken, so the value, 999999999 at the highest, fits a 32-bit pid_t.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9) return 0;
  pid_t pid = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

}  // namespace

bool WriteInstallJournal(const fs::path& stagingFolder, const TInstallJournal& journal) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const auto& folder : journal.folders) text += "F " + Encode(folder) + "\n";
  for (const auto& m : journal.moves)
    text += "M " + Encode(m.root) + " " + Encode(m.target) + " " + Encode(m.staged) + " " + Encode(m.backup) + "\n";
  for (const auto& d : journal.deletions)
    text += "D " + Encode(d.root) + " " + Encode(d.target) + (d.folder ? " 1\n" : " 0\n");
  text += "E\n";
  return WriteDurably(stagingFolder, kJournalName, text);
}

// Replay looks at whether this file exists, not at its content.
bool MarkInstallCommitted(const fs::path& stagingFolder) { return WriteDurably(stagingFolder, kCommitMarkName, "1\n"); }

void RemoveInstallJournal(const fs::path& stagingFolder) {
  std::error_code ec;
  fs::remove(stagingFolder / kCommitMarkName, ec);
  fs::remove(stagingFolder / kJournalName, ec);
}

// The journal lists planned moves, so the disk has to show which ones happened. A backup that is
// present means the old file was moved away. For a move without backup, a staged file that is gone
// means the new one reached its target; one still in place leaves the target alone.
bool RollBackInstall(const TInstallJournal& journal) {
  bool ok = true;
  std::error_code ec;
  // Backwards, so that a target moved twice ends with its oldest backup, the file from before the
  // install.
  for (auto it = journal.moves.rbegin(); it != journal.moves.rend(); ++it) {
    if (!it->backup.empty()) {
      // The replaced file is back in place atomically, over the new one if that moved in.
      if (IsPresent(it->backup) && std::rename(it->backup.c_str(), it->target.c_str()) != 0) ok = false;
    } else if (!IsPresent(it->staged)) {
      // Nothing stood there before: the new file goes.
      const auto status = fs::symlink_status(it->target, ec);
      if (fs::exists(status) && !fs::is_directory(status) && !fs::remove(it->target, ec)) ok = false;
    }
  }
  // Folders are listed parents first; backwards, the children go first and leave the parents
  // empty.
  for (auto it = journal.folders.rbegin(); it != journal.folders.rend(); ++it) fs::remove(*it, ec);  // only when empty
  return ok;
}

void RollForwardInstall(const TInstallJournal& journal) {
  std::error_code ec;
  for (const auto& m : journal.moves)
    if (!m.backup.empty()) fs::remove(m.backup, ec);
  for (const auto& d : journal.deletions) {
    if (!IsConfinedPath(d.root, d.target)) continue;
    const auto status = fs::symlink_status(d.target, ec);
    // The entry must be of the journalled kind. A link to a folder is no folder here, so a folder
    // deletion skips it and a file deletion removes the link alone; a missing target is passed
    // over.
    if (d.folder) {
      if (fs::is_directory(status)) fs::remove_all(d.target, ec);
    } else if (fs::exists(status) && !fs::is_directory(status)) {
      fs::remove(d.target, ec);
    }
  }
}

bool ReplayInstallJournal(const fs::path& stagingFolder, const std::vector<fs::path>& roots, const JournalLog& log) {
  // Without a journal no commit had begun, so there is nothing to undo and the caller may drop the
  // folder.
  if (!IsPresent(stagingFolder / kJournalName)) return true;
  auto note = [&](const std::string& line) {
    if (log) log(line);
  };
  TInstallJournal journal;
  if (!ReadJournal(stagingFolder, journal) ||
      !JournalStaysInside(journal, roots, stagingFolder.filename().string())) {
    note("Install journal refused: " + stagingFolder.string());
    return false;
  }
  if (IsPresent(stagingFolder / kCommitMarkName)) {
    RollForwardInstall(journal);
    note("Interrupted install completed: " + stagingFolder.string());
  } else if (!RollBackInstall(journal)) {
    note("Interrupted install not fully rolled back: " + stagingFolder.string());
    // The journal stays, so the next start can try again.
    return false;
  } else {
    note("Interrupted install rolled back: " + stagingFolder.string());
  }
  RemoveInstallJournal(stagingFolder);
  return true;
}

void RecoverInterruptedInstalls(const std::vector<fs::path>& roots, const JournalLog& log) {
  std::vector<fs::path> dead;
  // Process ids rather than folders: one commit may use staging folders below several roots, and
  // if a journal of process 42 cannot be replayed, all its folders stay, since they may hold the
  // backups.
  std::set<pid_t> unfinished;
  std::error_code ec;
  for (const auto& root : roots) {
    const auto status = fs::symlink_status(root, ec);
    if (!fs::is_directory(status)) continue;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      const pid_t owner = StagingOwner(it->path().filename().string());
      // The process's own folder is left out, and so are those of running processes, whose commit
      // may be under way.
      if (owner <= 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
      if (!fs::is_directory(it->symlink_status(ec))) continue;
      dead.push_back(it->path());
    }
  }
  // Every journal first: a commit's kept files may lie in the staging folder
  // of another root.
  for (const auto& folder : dead)
    if (!ReplayInstallJournal(folder, roots, log)) unfinished.insert(StagingOwner(folder.filename().string()));
  for (const auto& folder : dead) {
    if (unfinished.count(StagingOwner(folder.filename().string()))) continue;
    fs::remove_all(folder, ec);
    if (log) log("Staging folder of an ended run removed: " + folder.string());
  }
}

std::vector<fs::path> ConfiguredInstallRoots(const platform::Registry& registry) {
  std::vector<fs::path> roots;
  auto add = [&](const std::string& folder) {
    if (folder.empty()) return;
    const fs::path root = NormalRoot(folder);
    for (const auto& r : roots)
      if (r == root) return;
    roots.push_back(root);
  };
  add(ConfiguredInstallDir(registry));
  try {
    // The default folder that TrelmarDir takes without asking, so that an install there is found
    // although no Installdir value exists.
    add((fs::path(platform::ProgramFilesFolder()) / SetupText(22)).string());
    add(platform::CommonFilesFolder());
  } catch (const std::exception&) {
  }
  return roots;
}

}  // namespace setupcenter
