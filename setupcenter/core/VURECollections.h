#pragma once
// The engine between the catalogues and the installation: merges the
// catalogues of all requested program sets into one tree, compares every file
// with what lies on this machine, decides what to download, verifies the
// downloaded containers and installs them, and prepares the setup modules.
//
// Trust and confinement:
// - a catalogue is taken only from a container whose detached signature
//   verifies against the trusted key (LoadCatalogue);
// - every Name and PName is one path component; targets stay inside the
//   install folder or the common files folder, reached through no symbolic
//   link; the system folder tokens are refused;
// - a container is checked against its own checksum and the SHA-256 the
//   signed catalogue lists before it is unpacked;
// - installation stages every entry (ExtractItem), then CommitInstall moves
//   them in place through a journal, keeping the replaced files until all
//   moved; a failure rolls everything back, a killed process is rolled back
//   or forward at the next start. Deletions marked in the catalogue run after
//   the commit, never during Reduce.
//
// Every operation reports by its result and never throws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/DLCollections2009.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/StorageCodes.h"
#include "setupcenter/core/UpdateSignature.h"
#include "setupcenter/core/ZlibHandler.h"

namespace setupcenter {

struct TDLProgramItem {
  std::string Name;
  std::string FileName;
  TMainStructInfoCollection Items;
  // Set when LoadCatalogue read a verified catalogue; Merge takes only these.
  bool Loaded = false;
  std::string DisplayName() const { return Name.empty() ? "TDLProgramItem" : Name; }

  bool holdLocal = false;
  bool holdLocalRead = false;
};

// What the collection needs of the setup run: the control's properties and
// the folders with the trace log. The workflow hands it over; without it
// Reduce and PrepareExecModules fail.
struct TSetupRunContext {
  std::string IPAddress;
  std::string Programs;
  std::string Details;
  TDLSetupDirs* Dirs = nullptr;
};

// OlderRelease: validly signed, but older than a release of the same set
// received before (a replay); its content is not kept.
enum class CatalogueLoadResult { Loaded, SignatureRefused, ContainerDamaged, CatalogueDamaged, OlderRelease };

class TDLProgramCollection {
 public:
  explicit TDLProgramCollection(UpdatePublicKey trustedKey = TrustedUpdateKey());

  TDLProgramItem& Add();
  const UpdatePublicKey& TrustedKey() const { return trustedKey_; }
  // Empties the program list and everything derived from it.
  void Clear();
  TDLProgramItem& Items(std::size_t index) { return *items_.at(index); }
  std::size_t Count() const { return items_.size(); }

  // Verifies the signature of a catalogue container ("<file>.sig" beside it),
  // unpacks the verified bytes and reads the catalogue of set `index`. With a
  // run context, its release order is checked against the highest one this
  // user received for the set (ReleaseOrders.h), and remembered when higher.
  CatalogueLoadResult LoadCatalogue(std::size_t index, const std::filesystem::path& container);

  int Merge();
  bool Reduce();
  int CountFiles() const;
  std::pair<std::int64_t, std::int64_t> SelectionSizes(bool fromZero) const;  // download, install
  bool BuildDownloadList(bool includeReady);
  HRESULT VerifyFile(int index);
  // Stages the entry: the container is copied into the staging folder, checked
  // there and unpacked there. `path` names the file to report, `code` the
  // container result.
  HRESULT ExtractItem(int index, std::string& path, int& code);
  // Moves every staged entry in place, then carries out the deletions. The
  // commit is written down first (InstallJournal.h): a process killed at any
  // point is rolled back or forward at the next start; a failure here rolls
  // back at once.
  bool CommitInstall();
  void RollbackInstall();
  bool PrepareExecModules();
  void RewriteHoldLocal();

  void BeginRead() { lock_.lock_shared(); }
  void EndRead() { lock_.unlock_shared(); }
  void BeginWrite() { lock_.lock(); }
  void EndWrite() { lock_.unlock(); }
  void ResetDownloadCounters();
  void ResetCounters();

  TMainStructInfoCollection Merged;
  std::function<void()> OnProcessMessages;
  // Advanced once per compared file (the workflow turns it into progress).
  std::function<void()> OnCompareStep;
  // Called after every step of CommitInstall that changes the disk; the
  // tests stop the process there to prove each state recoverable.
  std::function<void()> OnCommitStep;
  std::int64_t InstallSize = 0, DownloadSize = 0, BaseInstallSize = 0, BaseDownloadSize = 0;
  std::vector<TStructInfoItem*> OptionalList;
  std::vector<TStructInfoItem*> DownloadList;
  std::int64_t ListInstallSize = 0, ListDownloadSize = 0;
  std::vector<TExecModuleItem*> ModuleList;
  int ProgramIndex = 0;
  TCalcStreamCRC* CRC = nullptr;       // borrowed
  TZlibHandler* ZIP = nullptr;         // borrowed
  TSetupRunContext* Context = nullptr;  // borrowed

  // Download counters the workflow and the download form keep.
  // Bytes of the current file and of all finished files; tick stamps (ms) of
  // the start of all files, of the current file, of the current transfer of
  // the file, and the base of the overall speed (moved on by the pauses
  // between files).
  std::int64_t FileBytes = 0, FinishedBytes = 0;
  std::uint64_t StartTick = 0, FileTick = 0, DataTick = 0, SpeedTick = 0;

  // Files this run installed and verified (for the registration module).
  const std::vector<std::filesystem::path>& InstalledFiles() const { return installed_; }

 private:
  struct Staged {
    TStructInfoItem* entry;
    std::filesystem::path root;
    std::filesystem::path staged;
    std::filesystem::path target;
    bool registrable;  // below the install folder: its library may be registered
  };
  struct Deletion {
    std::filesystem::path root;
    std::filesystem::path target;
    bool folder;
  };

  bool HoldLocalSwitch(TDLProgramItem& set);
  void MergeCatalogue(TDLProgramItem& set);
  void MergeEntry(TDLProgramItem& set, TStructInfoItem& source, TStructInfoItem& target, bool isNew);
  bool ReduceMain(TStructInfoItem& entry);
  bool ReduceContent(TStructInfoItem& folder, const std::filesystem::path& root, const std::filesystem::path& target,
                     const std::string& url, const std::filesystem::path& download, const std::string& rootUrl);
  bool ReduceFile(TStructInfoCollection& items, std::size_t index, const std::filesystem::path& root,
                  const std::filesystem::path& target, const std::string& url, const std::filesystem::path& download,
                  const std::string& rootUrl);
  HRESULT CheckContainerFile(const std::filesystem::path& container, const TFile& file, TZlibFileInfo* header);
  std::filesystem::path StagingFolder(const std::filesystem::path& root);
  void Log(const std::string& line);
  void ProcessMessages();

  UpdatePublicKey trustedKey_;
  std::vector<std::unique_ptr<TDLProgramItem>> items_;
  std::shared_mutex lock_;
  std::vector<Staged> staged_;
  std::vector<Deletion> deletions_;
  std::vector<std::filesystem::path> stagingFolders_;
  std::vector<std::filesystem::path> installed_;
};

// The comparisons of catalogue files: positive when the incoming (or the
// catalogue's) file is to be preferred, negative when the existing one is newer.
int CompareFileInfo(const TFile& existing, const TFile& incoming, TFileCompareMode mode);
int CompareLocalFile(const std::string& path, const TFile& file, TFileCompareMode mode, bool& ok);

// Whether a file with this condition applies to this system. This system is
// neither of the two platform families, so only files without a condition apply.
bool OSDepApplies(const TOSDep* dep);

// "%NAME%" replaced everywhere in `text`, ignoring case.
std::string ReplaceTemplate(const std::string& text, const std::string& name, const std::string& value);

}  // namespace setupcenter
