/*
 * Turns signed update catalogues into an installed program tree. LoadCatalogue verifies and parses
 * a set, Merge folds the loaded sets into the one tree Merged, and Reduce compares that tree with
 * the disk and marks the files still needed. BuildDownloadList then fixes the list whose indices
 * VerifyFile and ExtractItem take; ExtractItem unpacks into a staging folder below the install
 * root, and CommitInstall moves the staged files into place under a journal. The lists for
 * options, downloads and modules hold raw pointers into Merged, so they are valid just as long as
 * its entries are. PrepareExecModules reads the needed flags and URLs that Reduce leaves in the
 * tree.
 */
#include "setupcenter/core/VURECollections.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "setupcenter/core/InstallJournal.h"
#include "setupcenter/core/ReleaseOrders.h"
#include "setupcenter/core/SafePaths.h"
#include "setupcenter/core/VUREModulesImpl.h"
#include "setupcenter/core/stFileUtils2009.h"
#include "setupcenter/core/uToken.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

constexpr const char* kOwnSettingsKey = "Software\\Trelmar Calc";

// The cast to an unsigned byte is needed because toupper is undefined for negative char values.
// The length stays the same, so positions found in the result also fit the original text;
// ReplaceTemplate depends on that.
std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(std::uint8_t(c)));
  return s;
}

bool IsFile(const TStructInfoItem& e) { return !IsDirectory(e); }

// Two calls are the same when order, name, path and all ten parameters agree. MergeEntry compares
// after filling in the set's index and name, so calls that differ just in those stay separate.
bool SameCall(const TExecModuleItem& a, const TExecModuleItem& b) {
  if (a.Order != b.Order || !SameText(a.Name, b.Name) || !SameText(a.Path, b.Path)) return false;
  for (int i = 0; i < 10; ++i)
    if (!SameText(a.Param[std::size_t(i)], b.Param[std::size_t(i)])) return false;
  return true;
}

// The hold-local switch may only be read from this program's own settings.
bool IsOwnSettingsKey(const std::string& path) {
  // Leading backslashes are dropped first, so a path written with one in front is judged like the
  // plain form.
  std::string p = path;
  while (!p.empty() && p.front() == '\\') p.erase(p.begin());
  const std::string own = kOwnSettingsKey;
  if (p.size() < own.size() || !SameText(p.substr(0, own.size()), own)) return false;
  // The prefix must end at a key boundary: "Software\Trelmar Calc\Update" passes, while
  // "Software\Trelmar Calc2" fails because a "2" follows the prefix.
  return p.size() == own.size() || p[own.size()] == '\\';
}

int CompareVersion(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, const TFile& b) {
  const std::int32_t a[] = {a1, a2, a3, a4};
  const std::int32_t v[] = {b.MajorNumber, b.MinorNumber, b.ReleaseNumber, b.BuildNumber};
  for (int i = 0; i < 4; ++i)
    if (a[i] != v[i]) return a[i] < v[i] ? 1 : -1;
  return 0;
}

std::string WithSlash(const std::string& url) { return SetTrailingSlash(url, true); }

// The URL of a folder or file entry from its own URL field.
std::string EntryURL(const std::string& own, const std::string& current, const std::string& rootUrl,
                     const std::string& fallbackName) {
  // Names are appended without a separator, so the current URL must already end with a slash;
  // ReduceMain and ReduceContent see to that.
  if (own.empty()) return current + fallbackName;
  if (IsURL(own)) return own;
  if (StartsWithSlash(own)) return current + own;
  // Text without a leading slash counts from the top-level folder's URL, not from the current
  // folder: "x/y.bin" on an entry in root/sub/ gives root/x/y.bin.
  return rootUrl + own;
}

// Copies by descriptor so that the open flags can refuse a symbolic link as the source and an
// existing file as the output. On failure a partly written output can remain; the caller must not
// use it.
bool CopyPlainFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL makes the open fail if the name is already taken, so ExtractItem removes an old copy
  // before calling. Mode 0600 keeps the copy to the owner.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    // A short write counts as a failure and is not continued.
    if (::write(out, buffer.data(), std::size_t(n)) != n) {
      ok = false;
      break;
    }
  }
  ::close(in);
  // Some file systems report a write error as late as close, so its result counts too.
  if (::close(out) != 0) ok = false;
  return ok;
}

}  // namespace

// Replaces each occurrence of name, ignoring case, and leaves the rest of the text in its own
// case. In "a%url%b" the name is found at 1 and the search resumes at 6, giving "a", the value,
// then "b". Inserted values are not searched again within the same call.
std::string ReplaceTemplate(const std::string& text, const std::string& name, const std::string& value) {
  const std::string upperText = Upper(text), upperName = Upper(name);
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const auto hit = upperText.find(upperName, at);
    // An empty name would be found at the same place for ever; this ends the loop and the text
    // comes back unchanged.
    if (hit == std::string::npos || upperName.empty()) break;
    out.append(text, at, hit - at);
    out += value;
    at = hit + name.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

// The sign tells which side is newer: 1 means a is out of date against b, -1 means a is newer, 0
// means no difference. The checksum and attribute rules cannot tell a direction, so they give just
// 0 or 1.
int CompareFileInfo(const TFile& a, const TFile& b, TFileCompareMode mode) {
  auto versionRule = [&] { return CompareVersion(a.MajorNumber, a.MinorNumber, a.ReleaseNumber, a.BuildNumber, b); };
  auto attributeRule = [&] {
    if (!a.Owner || !b.Owner) return 0;
    // Of the attributes only the lowest bit is compared: 0x20 against 0x21 differs, 0x20 against
    // 0x00 does not.
    return ((a.Owner->Attr ^ b.Owner->Attr) & 0x01) != 0 || a.ExcludeAttr != b.ExcludeAttr ? 1 : 0;
  };
  switch (mode) {
    case TFileCompareMode::fcmDefault: {
      // Equal checksums settle the default mode at once, whatever the version numbers say.
      // Attributes are consulted last, when the content differs but the versions agree.
      if (a.CRC == b.CRC) return 0;
      const int v = versionRule();
      return v != 0 ? v : attributeRule();
    }
    // Since MergeEntry keeps the merged file just for a negative result, a file in this mode is
    // replaced by the one from the later set.
    case TFileCompareMode::fcmNone: return 1;
    case TFileCompareMode::fcmCheckSum: return a.CRC != b.CRC ? 1 : 0;
    case TFileCompareMode::fcmVersion: return versionRule();
    case TFileCompareMode::fcmDate: return a.Time < b.Time ? 1 : (a.Time > b.Time ? -1 : 0);
    case TFileCompareMode::fcmAttrib: return attributeRule();
  }
  return 1;
}

// Compares an installed file with its catalogue entry, with the same signs as CompareFileInfo.
// When ok comes back false the file could not be read or found and the returned 0 says nothing, so
// callers must test ok first.
int CompareLocalFile(const std::string& path, const TFile& file, TFileCompareMode mode, bool& ok) {
  ok = true;
  auto checksum = [&](std::uint32_t& crc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    TCalcStreamCRC calc;
    calc.SetStream(&in);
    calc.Reset();
    if (!calc.CalcFromStart()) return false;
    crc = calc.CRC;
    return true;
  };
  auto attributeRule = [&]() {
    const FileStamp stamp = StampOf(path);
    if (!stamp.found) {
      ok = false;
      return 0;
    }
    // Without an owning entry the catalogue side counts as having no attributes set.
    const std::int32_t ownerAttr = file.Owner ? file.Owner->Attr : 0;
    return ((stamp.attr ^ ownerAttr) & 0x01) != 0 || kFindExcludeAttr != file.ExcludeAttr ? 1 : 0;
  };
  FileVersion version;
  switch (mode) {
    case TFileCompareMode::fcmDefault: {
      std::uint32_t crc = 0;
      if (!checksum(crc)) {
        ok = false;
        return 0;
      }
      if (crc == file.CRC) return 0;
      // The checksums already differ here, so a file without readable version data counts as out
      // of date.
      if (!GetFileVersion(path, version)) return 1;
      const int v = CompareVersion(version.major, version.minor, version.release, version.build, file);
      return v != 0 ? v : attributeRule();
    }
    // Unlike CompareFileInfo, this mode reports no difference, so ReduceFile leaves an existing
    // file alone and asks for it just when it is absent.
    case TFileCompareMode::fcmNone: return 0;
    case TFileCompareMode::fcmCheckSum: {
      std::uint32_t crc = 0;
      if (!checksum(crc)) {
        ok = false;
        return 0;
      }
      return crc != file.CRC ? 1 : 0;
    }
    case TFileCompareMode::fcmVersion:
      // A missing version is an answer here, not an error: ok stays true and the file counts as
      // out of date.
      if (!GetFileVersion(path, version)) return 1;
      return CompareVersion(version.major, version.minor, version.release, version.build, file);
    case TFileCompareMode::fcmDate: {
      const FileStamp stamp = StampOf(path);
      if (!stamp.found) {
        ok = false;
        return 0;
      }
      return stamp.dosTime < file.Time ? 1 : (stamp.dosTime > file.Time ? -1 : 0);
    }
    case TFileCompareMode::fcmAttrib: return attributeRule();
  }
  return 1;
}

// An entry without a dependency applies; one with either Windows mark set does not.
bool OSDepApplies(const TOSDep* dep) { return !dep || (!dep->Win9x && !dep->WinNT); }

TDLProgramCollection::TDLProgramCollection(UpdatePublicKey trustedKey) : trustedKey_(trustedKey) {}

// Items are held by pointer, so the returned reference stays valid when later calls make the list
// grow.
TDLProgramItem& TDLProgramCollection::Add() { return *items_.emplace_back(std::make_unique<TDLProgramItem>()); }

void TDLProgramCollection::Log(const std::string& line) {
  if (Context && Context->Dirs) Context->Dirs->WriteLog(line);
}

void TDLProgramCollection::ProcessMessages() {
  if (OnProcessMessages) OnProcessMessages();
}

// Loads one set in a fixed order: signature, container, catalogue text, release order. Loaded
// turns true after the last step, so a set that fails at any of them is passed over by Merge. The
// index must be that of an existing item.
CatalogueLoadResult TDLProgramCollection::LoadCatalogue(std::size_t index, const fs::path& container) {
  TDLProgramItem& set = Items(index);
  set.FileName = container.string();
  set.Items.Clear();
  set.Loaded = false;
  std::vector<std::uint8_t> bytes;
  const SignedFileResult signature = ReadSignedFile(container, trustedKey_, bytes);
  if (signature != SignedFileResult::Valid) {
    Log(std::string("Signature refused: ") + container.string() + " (" + SignedFileResultText(signature) + ")");
    return CatalogueLoadResult::SignatureRefused;
  }
  // The container is read from the bytes the signature check returned and not from the file again,
  // so a file changed in between has no effect.
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  TZlibFileInfo header;
  std::ostringstream xml;
  if (CheckContainer(in, header) != kContainerDone || InflateContainer(in, header, xml) != kContainerDone) {
    Log("Uncompress failed");
    return CatalogueLoadResult::ContainerDamaged;
  }
  // The parser reports trouble in two ways, by returning false or by throwing; both end in the
  // same result.
  try {
    if (!set.Items.LoadFromText(xml.str())) {
      Log("LoadFromFile failed");
      return CatalogueLoadResult::CatalogueDamaged;
    }
  } catch (const ECatalogueError& e) {
    set.Items.Clear();
    Log(std::string("LoadFromFile failed: ") + e.what());
    return CatalogueLoadResult::CatalogueDamaged;
  }
  if (Context && Context->Dirs) {
    platform::Registry& registry = Context->Dirs->Registry();
    const std::int64_t known = KnownReleaseOrder(registry, set.Name);
    // An equal order passes, so the current catalogue can be loaded again: with 100 known, 99 is
    // refused while 100 and 101 go on.
    if (set.Items.ReleaseOrder < known) {
      Log("Older release refused: " + set.Name + " " + std::to_string(set.Items.ReleaseOrder) + " after " +
          std::to_string(known));
      set.Items.Clear();
      return CatalogueLoadResult::OlderRelease;
    }
    // Failing to store the order is logged but does not refuse the catalogue; the next load then
    // compares with the older stored value.
    try {
      RememberReleaseOrder(registry, set.Name, set.Items.ReleaseOrder);
    } catch (const std::exception& e) {
      Log(std::string("Release order not stored: ") + e.what());
    }
  }
  set.Loaded = true;
  return CatalogueLoadResult::Loaded;
}

// Reads a set's switch once and keeps the answer, because MergeEntry asks again for each file that
// has file data. Reading also writes false to the registry, and RewriteHoldLocal can put true
// back. Empty and refused paths are remembered as off.
bool TDLProgramCollection::HoldLocalSwitch(TDLProgramItem& set) {
  if (set.holdLocalRead) return set.holdLocal;
  const TMainStructInfoCollection& c = set.Items;
  if (c.HoldLocalRegPath.empty()) {
    set.holdLocal = false;
    set.holdLocalRead = true;
    return false;
  }
  if (!IsOwnSettingsKey(c.HoldLocalRegPath) ||
      (c.HoldLocalRegKey != HKEY_CURRENT_USER_VALUE && c.HoldLocalRegKey != HKEY_LOCAL_MACHINE_VALUE)) {
    Log("HoldLocalRegPath outside the program's settings: " + c.HoldLocalRegPath);
    set.holdLocal = false;
    set.holdLocalRead = true;
    return false;
  }
  // Nothing is remembered here, so a later call with a context can still read the switch.
  if (!Context || !Context->Dirs) return false;
  const auto hive = c.HoldLocalRegKey == HKEY_LOCAL_MACHINE_VALUE ? platform::RegistryHive::LocalMachine
                                                                  : platform::RegistryHive::CurrentUser;
  try {
    platform::Registry& registry = Context->Dirs->Registry();
    // A value that is absent counts as off. The answer is stored after both registry calls have
    // succeeded, so an exception in either leaves the switch unread.
    const bool value = registry.ReadBool(hive, c.HoldLocalRegPath, c.HoldLocalRegReadValue).value_or(false);
    registry.WriteBool(hive, c.HoldLocalRegPath, c.HoldLocalRegWriteValue, false);
    set.holdLocal = value;
    set.holdLocalRead = true;
    return value;
  } catch (const std::exception&) {
    return false;  // tried again next time
  }
}

// Undoes the clearing done by HoldLocalSwitch for sets whose switch was found on, so that a later
// run finds it on again if both value names are the same. A failed write for one set does not stop
// the others.
void TDLProgramCollection::RewriteHoldLocal() {
  if (!Context || !Context->Dirs) return;
  for (auto& set : items_) {
    if (!set->holdLocalRead || !set->holdLocal) continue;
    const TMainStructInfoCollection& c = set->Items;
    const auto hive = c.HoldLocalRegKey == HKEY_LOCAL_MACHINE_VALUE ? platform::RegistryHive::LocalMachine
                                                                    : platform::RegistryHive::CurrentUser;
    try {
      Context->Dirs->Registry().WriteBool(hive, c.HoldLocalRegPath, c.HoldLocalRegWriteValue, true);
    } catch (const std::exception&) {
    }
  }
}

// Builds Merged afresh from the loaded sets in list order and returns how many were merged. The
// order matters because a later set wins unless the file already merged is newer.
int TDLProgramCollection::Merge() {
  Merged.Clear();
  // These are raw pointers to entries of the tree just cleared.
  OptionalList.clear();
  InstallSize = DownloadSize = BaseInstallSize = BaseDownloadSize = 0;
  int merged = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TDLProgramItem& set = *items_[i];
    if (!set.Loaded) continue;
    // The index counts unloaded sets too: with sets 0 and 2 loaded, the indices used are 0 and 2
    // while the result is 2. MergeEntry puts it into module parameters.
    ProgramIndex = int(i);
    try {
      MergeCatalogue(set);
      ++merged;
    } catch (const std::exception& e) {
      Log(std::string("Merge failed: ") + e.what());
    }
  }
  return merged;
}

void TDLProgramCollection::MergeCatalogue(TDLProgramItem& set) {
  // The set merged last decides the server address for the whole tree.
  Merged.MainURL = set.Items.MainURL;
  for (auto& source : set.Items.Items) {
    // When nothing is found, the returned index is the place where the new entry is inserted.
    const FindResult at = FindEntry(Merged.Items, TEntryComparison::BySpecialDir, source->SpecialDir);
    TStructInfoItem& target = at.found ? *Merged.Items[at.index] : InsertEmpty(Merged.Items, at.index, true);
    MergeEntry(set, *source, target, !at.found);
  }
}

// Folds source entry s into target t and goes down into folders. A new target takes everything
// from s. An existing one takes the file data unless its own is newer, while flags and module
// calls are combined in either case.
void TDLProgramCollection::MergeEntry(TDLProgramItem& set, TStructInfoItem& s, TStructInfoItem& t, bool isNew) {
  ProcessMessages();
  const bool keep = !isNew && IsFile(s) && s.FileInfo && t.FileInfo &&
                    CompareFileInfo(*t.FileInfo, *s.FileInfo, s.FileInfo->CompareMode) < 0;
  if (!keep) {
    t.Name = s.Name;
    t.Attr = s.Attr;
    t.URL = s.URL;
    t.DeleteMe = s.DeleteMe;
    if (s.IsMain) t.SpecialDir = s.SpecialDir;
  }
  if (IsFile(s)) {
    if (!t.FileInfo) t.SetFileInfo(std::make_unique<TFile>());
    // An entry is either a file or a folder. Where two sets disagree, the later kind removes the
    // data of the earlier one, here and in the folder branch below.
    t.Dir.reset();
    if (s.FileInfo) {
      TFile& sf = *s.FileInfo;
      TFile& tf = *t.FileInfo;
      sf.HoldLocalReg = HoldLocalSwitch(set);
      if (!keep) {
        tf.PName = sf.PName;
        tf.ExcludeAttr = sf.ExcludeAttr;
        tf.Size = sf.Size;
        tf.PSize = sf.PSize;
        tf.Time = sf.Time;
        tf.MajorNumber = sf.MajorNumber;
        tf.MinorNumber = sf.MinorNumber;
        tf.ReleaseNumber = sf.ReleaseNumber;
        tf.BuildNumber = sf.BuildNumber;
        tf.CRC = sf.CRC;
        tf.PCRC = sf.PCRC;
        tf.SHA256 = sf.SHA256;
        tf.Params = sf.Params;
        tf.CompareMode = sf.CompareMode;
        if (sf.OSDep) tf.OSDep = CopyOSDep(*sf.OSDep);
      }
      // The flags are combined even when the merged file is kept. A file stays optional just if
      // all sets holding it say so: optional in one and required in another gives required. For
      // the other three flags one set is enough.
      if (isNew) {
        tf.Optional = sf.Optional;
        tf.IsModule = sf.IsModule;
        tf.HoldLocal = sf.HoldLocal;
        tf.HoldLocalReg = sf.HoldLocalReg;
      } else {
        tf.Optional = tf.Optional && sf.Optional;
        tf.IsModule = tf.IsModule || sf.IsModule;
        tf.HoldLocal = tf.HoldLocal || sf.HoldLocal;
        tf.HoldLocalReg = tf.HoldLocalReg || sf.HoldLocalReg;
      }
    }
  } else {
    t.FileInfo.reset();
  }
  if (s.ExecModule) {
    if (!t.ExecModule) t.ExecModule = std::make_unique<TExecModule>();
    for (const auto& call : s.ExecModule->Items) {
      auto copy = CopyModuleCall(*call);
      // The set's index and name are known only during the merge, so they are filled in now; the
      // remaining placeholders wait for PrepareExecModules. The closing percent sign keeps
      // %PROGRAM% from matching inside %PROGRAMINDEX%.
      for (auto& param : copy->Param) {
        param = ReplaceTemplate(param, "%PROGRAMINDEX%", std::to_string(ProgramIndex));
        param = ReplaceTemplate(param, "%PROGRAM%", set.DisplayName());
      }
      // Several sets may bring the same call for a shared entry; it is held once so that it also
      // appears once in ModuleList.
      const bool held = std::any_of(t.ExecModule->Items.begin(), t.ExecModule->Items.end(),
                                    [&](const auto& h) { return SameCall(*h, *copy); });
      if (!held) t.ExecModule->Items.push_back(std::move(copy));
    }
    t.Relink();
  }
  if (!IsFile(s) && s.Dir) {
    if (!t.Dir) t.Dir = std::make_unique<TDir>();
    for (auto& sub : s.Dir->Items) {
      const auto comparison = IsDirectory(*sub) ? TEntryComparison::FolderByName : TEntryComparison::FileByName;
      const FindResult at = FindEntry(t.Dir->Items, comparison, sub->Name);
      TStructInfoItem& target = at.found ? *t.Dir->Items[at.index] : InsertEmpty(t.Dir->Items, at.index, false);
      MergeEntry(set, *sub, target, !at.found);
    }
  }
}

// Decides for the merged tree what must be downloaded, what is ready and what is to be deleted. It
// needs Merge before it, and a context with folders as well as CRC and ZIP set. The first entry
// that fails ends the run with false.
bool TDLProgramCollection::Reduce() {
  if (!Context) {
    return false;  // "Proxy not assigned": nothing to write the line to
  }
  if (!Context->Dirs) {
    return false;
  }
  if (!CRC) {
    Log("FCRC not assigned");
    return false;
  }
  if (!ZIP) {
    Log("FZIP not assigned");
    return false;
  }
  // Results of an earlier run are dropped first, otherwise sizes and deletions would be counted
  // twice.
  OptionalList.clear();
  InstallSize = DownloadSize = BaseInstallSize = BaseDownloadSize = 0;
  deletions_.clear();
  Log("Try ReduceMainItem");
  bool ok = true;
  for (std::size_t i = Merged.Items.size(); i-- > 0;) {
    if (!ReduceMain(*Merged.Items[i])) {
      ok = false;
      break;
    }
  }
  if (ok) Log("ReduceMainItem finished");
  return ok;
}

// Resolves a top-level entry to its real install folder, server URL and download folder, then
// hands all three to ReduceContent. An entry without content passes before its folder is looked
// at.
bool TDLProgramCollection::ReduceMain(TStructInfoItem& entry) {
  if (!entry.Dir || entry.Dir->Items.empty()) return true;
  if (!entry.Inst) entry.Inst = std::make_unique<TInst>();
  if (entry.SpecialDir.empty()) {
    Log("Specialdir is empty");
    return false;
  }
  std::string folder;
  if (SameText(entry.SpecialDir, "[commonfilesdir]")) {
    folder = Context->Dirs->CommonDir();
  } else if (SameText(entry.SpecialDir, "[TrelmarDir]")) {
    folder = Context->Dirs->TrelmarDir();
  } else {
    // The system folders and the program files folder are no place for an update.
    Log("Invalid Specialdir: " + entry.SpecialDir);
    return false;
  }
  std::error_code ec;
  // The status is taken without following links, so a symbolic link in place of the install folder
  // is refused like a missing folder.
  if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec))) {
    Log("Directory not exists: " + folder);
    return false;
  }
  const fs::path root = fs::absolute(folder, ec).lexically_normal();
  // The trailing slash is relied on later: StagingFolder and ExtractItem get the root back with
  // parent_path, which would otherwise give the folder above it.
  entry.Inst->TargetFile = SetTrailingSlash(root.string(), true);
  // The name becomes both a URL part and a download folder, so it must not contain a path.
  if (!IsSinglePathComponent(entry.Name)) {
    Log("Invalid Name: " + entry.Name);
    return false;
  }

  // The catalogue's address comes first and the context's is used when that is empty. An address
  // "host" and an entry named RoofPlan give host/RoofPlan/ behind the https scheme.
  std::string base = Merged.MainURL.empty() ? Context->IPAddress : Merged.MainURL;
  // Without a scheme the server is reached over https.
  base = IsURL(base) ? WithSlash(base) : WithSlash("https://" + base);
  base += entry.Name + "/";
  Log("lMainURL = " + base);

  const fs::path downloadRoot = Context->Dirs->DownloadDir();
  const fs::path download = downloadRoot / entry.Name;
  Log("lParentDir = " + SetTrailingSlash(download.string(), true));
  fs::create_directories(downloadRoot, ec);
  if (downloadRoot.empty() || !CreateConfinedFolders(downloadRoot, download)) {
    Log("Directore not exists");
    return false;
  }
  // The base is passed twice: as the URL of the current folder, which changes on the way down, and
  // as the root URL, which stays.
  if (!ReduceContent(entry, root, root, base, download, base)) {
    Log("ReduceItem failed: " + entry.Name);
    return false;
  }
  return true;
}

// Handles one folder level, carrying target path, URL and download folder down in step. False from
// any depth stops the whole walk.
bool TDLProgramCollection::ReduceContent(TStructInfoItem& folder, const fs::path& root, const fs::path& target,
                                         const std::string& url, const fs::path& download, const std::string& rootUrl) {
  if (!folder.Dir) return true;
  auto& items = folder.Dir->Items;
  // The walk runs backwards because entries may be erased at i; the positions still to be visited
  // do not move.
  for (std::size_t i = items.size(); i-- > 0;) {
    TStructInfoItem& e = *items[i];
    // Checked before the name is joined to the target, the download folder or the URL.
    if (!IsSinglePathComponent(e.Name)) {
      Log("Invalid Name: " + e.Name);
      return false;
    }
    if (IsFile(e)) {
      if (!ReduceFile(items, i, root, target, url, download, rootUrl)) return false;
      continue;
    }
    if (!e.Inst) e.Inst = std::make_unique<TInst>();
    const fs::path folderTarget = target / e.Name;
    e.Inst->TargetFile = SetTrailingSlash(folderTarget.string(), true);
    if (!IsConfinedPath(root, folderTarget)) {
      Log("Target outside the install folder: " + folderTarget.string());
      return false;
    }
    if (e.DeleteMe) {
      // Nothing is removed from disk yet. The folder is noted for CommitInstall and leaves the
      // tree together with its content, so none of it is downloaded.
      deletions_.push_back({root, folderTarget, true});
      items.erase(items.begin() + std::ptrdiff_t(i));
      continue;
    }
    const fs::path folderDownload = download / e.Name;
    if (!CreateConfinedFolders(download.parent_path(), folderDownload)) {
      Log("Directore not exists");
      return false;
    }
    std::string folderUrl = EntryURL(e.URL, url, rootUrl, e.Name);
    // Names below are appended directly, so the URL must end with a slash.
    folderUrl = WithSlash(folderUrl);
    if (!ReduceContent(e, root, folderTarget, folderUrl, folderDownload, rootUrl)) return false;
  }
  return true;
}

// Checks a container file against itself and then against the catalogue, and returns S_OK or a
// code for the first failure. ReduceFile uses it on containers already present, VerifyFile on
// listed files and ExtractItem on its private copy.
HRESULT TDLProgramCollection::CheckContainerFile(const fs::path& container, const TFile& file, TZlibFileInfo* header) {
  std::error_code ec;
  const auto status = fs::symlink_status(container, ec);
  if (ec || !fs::exists(status)) return STG_E_FILENOTFOUND;
  // The status does not follow links, so a symbolic link is refused here just as a folder is.
  if (!fs::is_regular_file(status)) return STG_E_ACCESSDENIED;
  std::ifstream in(container, std::ios::binary);
  if (!in) return STG_E_ACCESSDENIED;
  TZlibFileInfo info;
  switch (CheckContainer(in, info)) {
    case kContainerDone: break;
    case kContainerChecksumFailed: return STG_E_INVALIDFUNCTION;
    case kContainerBadMagic:
    case kContainerBadVersion: return STG_E_INVALIDHEADER;
    default:
      // Short header or a packed part that does not match its checksum.
      return fs::file_size(container, ec) < kContainerHeaderSize ? STG_E_INVALIDHEADER : STG_E_INCOMPLETE;
  }
  // The signed catalogue vouches for the container only through its SHA-256.
  const auto sha = Sha256OfFile(container);
  if (!sha) return STG_E_READFAULT;
  // A catalogue entry without a SHA-256 counts as a mismatch.
  if (file.SHA256.empty() || !SameText(*sha, file.SHA256)) return TRUST_E_BAD_DIGEST;
  if (header) *header = info;
  return platform::com::S_OK;
}

// Settles one file: erased from the tree, needed, ready in the download folder, or up to date.
// False means an invalid name, a target outside the root, or a target that cannot be compared.
// After an erase, e and f are gone, so those branches return at once.
bool TDLProgramCollection::ReduceFile(TStructInfoCollection& items, std::size_t index, const fs::path& root,
                                      const fs::path& target, const std::string& url, const fs::path& download,
                                      const std::string& rootUrl) {
  TStructInfoItem& e = *items[index];
  if (!e.FileInfo) e.SetFileInfo(std::make_unique<TFile>());
  TFile& f = *e.FileInfo;
  f.Needed = false;
  f.Ready = false;
  if (!e.Inst) e.Inst = std::make_unique<TInst>();
  const fs::path file = target / e.Name;
  e.Inst->TargetFile = file.string();
  if (!IsConfinedPath(root, file)) {
    Log("Target outside the install folder: " + file.string());
    return false;
  }
  // This comes before the container name is checked, because a file to be deleted needs no
  // container.
  if (e.DeleteMe) {
    deletions_.push_back({root, file, false});
    items.erase(items.begin() + std::ptrdiff_t(index));
    return true;
  }
  if (!IsSinglePathComponent(f.PName)) {
    Log("Invalid PName: " + f.PName);
    return false;
  }
  e.Inst->SourceFile = (download / f.PName).string();

  std::error_code ec;
  const auto status = fs::symlink_status(file, ec);
  if (fs::exists(status)) {
    // A folder or symbolic link at the target stops the whole run, so it is neither compared nor
    // replaced.
    if (!fs::is_regular_file(status)) {
      Log("Target is no plain file: " + file.string());
      return false;
    }
    bool ok = true;
    const int result = CompareLocalFile(file.string(), f, f.CompareMode, ok);
    if (!ok) {
      Log("Compare failed: " + file.string());
      return false;
    }
    // Just a positive result asks for the file; an installed file newer than the catalogue's gives
    // -1 and stays.
    if (result > 0) f.Needed = true;
  } else {
    f.Needed = true;
  }
  // A held file is left as it is, even when missing, unless the set's registry switch was read as
  // on.
  if (f.Needed && f.HoldLocal && !f.HoldLocalReg) f.Needed = false;
  if (f.Needed && !OSDepApplies(f.OSDep.get())) {
    f.Needed = false;
    // A file that does not apply to this system leaves the tree, except when it is a module or
    // carries module calls: PrepareExecModules must still find those.
    if (!f.IsModule && (!e.ExecModule || e.ExecModule->Items.empty())) {
      items.erase(items.begin() + std::ptrdiff_t(index));
      return true;
    }
  }
  if (f.Needed) {
    TZlibFileInfo header;
    // A container from an earlier download that passes all checks can spare a new one.
    if (CheckContainerFile(e.Inst->SourceFile, f, &header) == platform::com::S_OK) {
      TFile fromHeader;
      fromHeader.Size = header.Size;
      fromHeader.PSize = header.PSize;
      fromHeader.CRC = header.CRC;
      fromHeader.PCRC = header.PCRC;
      fromHeader.Time = header.Time;
      fromHeader.MajorNumber = header.MajorNumber;
      fromHeader.MinorNumber = header.MinorNumber;
      fromHeader.ReleaseNumber = header.ReleaseNumber;
      fromHeader.BuildNumber = header.BuildNumber;
      // Zero or less means the container is not older than the catalogue's file. It is then marked
      // ready, and BuildDownloadList takes it when asked to include ready files.
      if (CompareFileInfo(fromHeader, f, f.CompareMode) <= 0) {
        f.Needed = false;
        f.Ready = true;
      }
    }
  }
  if (f.Needed) {
    // The URL is completed just for files that will be fetched, and ends in the container name,
    // not the installed name, if the entry has no URL of its own.
    e.URL = EntryURL(e.URL, url, rootUrl, f.PName);
    InstallSize += f.Size;
    // A fixed 352 bytes are added per file in all download totals here: a packed size of 1000
    // counts as 1352. SelectionSizes and BuildDownloadList must use the same figure for their sums
    // to agree.
    DownloadSize += std::int64_t(f.PSize) + 352;
    // Optional files count in the full totals but not in the base totals, to which SelectionSizes
    // adds the chosen ones.
    if (f.Optional) {
      OptionalList.push_back(&e);
    } else {
      BaseInstallSize += f.Size;
      BaseDownloadSize += std::int64_t(f.PSize) + 352;
    }
  }
  ProcessMessages();
  if (OnCompareStep) OnCompareStep();
  return true;
}

// Counts the files in the merged tree. A folder entry without content data counts as one, while a
// folder with an empty list adds nothing.
int TDLProgramCollection::CountFiles() const {
  std::function<int(const TStructInfoItem&)> count = [&](const TStructInfoItem& folder) {
    int n = 0;
    for (const auto& e : folder.Dir->Items) {
      if (IsFile(*e))
        ++n;
      else if (!e->Dir)
        ++n;
      else
        n += count(*e);
    }
    return n;
  };
  int total = 0;
  for (const auto& top : Merged.Items)
    if (top->Dir) total += count(*top);
  return total;
}

// Returns download size, then install size. With a base download of 5000 and one selected optional
// file of packed size 1000 the first is 6352, or 1352 when counted from zero.
std::pair<std::int64_t, std::int64_t> TDLProgramCollection::SelectionSizes(bool fromZero) const {
  std::int64_t download = fromZero ? 0 : BaseDownloadSize;
  std::int64_t install = fromZero ? 0 : BaseInstallSize;
  for (const TStructInfoItem* e : OptionalList) {
    const TFile& f = *e->FileInfo;
    if (f.Needed && f.Optional && f.Selected) {
      download += std::int64_t(f.PSize) + 352;
      install += f.Size;
    }
  }
  return {download, install};
}

// Lists the files to be handled, in reverse tree order. Positions in this list are the indices
// VerifyFile and ExtractItem expect, so a rebuild makes indices taken earlier invalid.
bool TDLProgramCollection::BuildDownloadList(bool includeReady) {
  DownloadList.clear();
  ListInstallSize = ListDownloadSize = 0;
  std::function<void(TStructInfoItem&)> walk = [&](TStructInfoItem& folder) {
    if (!folder.Dir) return;
    for (std::size_t i = folder.Dir->Items.size(); i-- > 0;) {
      TStructInfoItem& e = *folder.Dir->Items[i];
      if (!IsFile(e)) {
        walk(e);
        continue;
      }
      if (!e.FileInfo) continue;
      TFile& f = *e.FileInfo;
      // Required files are selected here; for optional ones the earlier choice stands.
      if (f.Needed && !f.Optional) f.Selected = true;
      if (f.Needed && f.Selected) {
        DownloadList.push_back(&e);
        ListInstallSize += f.Size;
        ListDownloadSize += std::int64_t(f.PSize) + 352;
      } else if (!f.Needed && includeReady && f.Ready) {
        // The container is already present, so the file is listed for unpacking but adds nothing
        // to either list size.
        DownloadList.push_back(&e);
      }
    }
  };
  for (std::size_t i = Merged.Items.size(); i-- > 0;) walk(*Merged.Items[i]);
  return true;
}

// Checks the container of one listed file. Bad indices and incomplete entries get their own codes,
// and exceptions become E_FAIL, so none from the check reaches the caller.
HRESULT TDLProgramCollection::VerifyFile(int index) {
  if (index < 0 || std::size_t(index) >= DownloadList.size()) return kListIndexOutOfRange;
  if (!CRC) return platform::com::E_POINTER;
  TStructInfoItem* e = DownloadList[std::size_t(index)];
  if (!e) return STG_E_INVALIDPOINTER;
  if (!e->Inst || !e->FileInfo) return STG_E_INVALIDPARAMETER;
  try {
    return CheckContainerFile(e->Inst->SourceFile, *e->FileInfo, nullptr);
  } catch (const std::exception&) {
    return platform::com::E_FAIL;
  }
}

// Returns this process's staging folder below root, creating it on first use, or an empty path on
// failure. Lying below the root lets CommitInstall bring files into place by rename, which does
// not work across file systems.
fs::path TDLProgramCollection::StagingFolder(const fs::path& root) {
  const fs::path folder = root / (kStagingFolderPrefix + std::to_string(::getpid()));
  if (std::find(stagingFolders_.begin(), stagingFolders_.end(), folder) == stagingFolders_.end()) {
    // Commits that ended runs left below the roots of this run are finished
    // or undone before anything is staged; a folder of this very name is
    // left by an ended process that had the same id.
    std::vector<fs::path> roots;
    for (const auto& top : Merged.Items)
      if (top->Inst && !top->Inst->TargetFile.empty())
        roots.push_back(fs::path(top->Inst->TargetFile).lexically_normal().parent_path());
    const JournalLog log = [this](const std::string& line) { Log(line); };
    // Recovery runs once, before the first staging folder is made, so it cannot meet staged work
    // of this collection.
    if (stagingFolders_.empty()) RecoverInterruptedInstalls(roots, log);
    if (!ReplayInstallJournal(folder, roots, log)) return {};
    std::error_code ec;
    fs::remove_all(folder, ec);
    // create_directory also returns false when the folder exists, so remains that could not be
    // removed count as a failure.
    if (!fs::create_directory(folder, ec)) return {};
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    stagingFolders_.push_back(folder);
  }
  return folder;
}

// Unpacks one listed file into staging and notes it for CommitInstall; the installed file is not
// touched. On success path is the target, on most failures the file concerned. code holds the
// unpacking result, or -1 if it did not get that far.
HRESULT TDLProgramCollection::ExtractItem(int index, std::string& path, int& code) {
  code = -1;
  if (!ZIP) return platform::com::E_POINTER;
  if (index < 0 || std::size_t(index) >= DownloadList.size()) return kListIndexOutOfRange;
  TStructInfoItem* e = DownloadList[std::size_t(index)];
  if (!e || !e->Inst || !e->FileInfo) return STG_E_INVALIDPARAMETER;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(e->Inst->SourceFile, ec))) {
    path = e->Inst->SourceFile;
    return STG_E_FILENOTFOUND;
  }
  // The root this entry installs below: the top-level entry's resolved folder.
  fs::path root;
  bool registrable = false;
  for (const auto& top : Merged.Items) {
    if (!top->Inst || top->Inst->TargetFile.empty()) continue;
    const fs::path candidate = fs::path(top->Inst->TargetFile).lexically_normal().parent_path();
    if (IsConfinedPath(candidate, e->Inst->TargetFile)) {
      root = candidate;
      // Files below the TrelmarDir folder are the ones CommitInstall passes to
      // RecordVerifiedInstall.
      registrable = SameText(top->SpecialDir, "[TrelmarDir]");
      break;
    }
  }
  const fs::path target = e->Inst->TargetFile;
  if (root.empty() || !IsConfinedPath(root, target)) {
    path = target.string();
    return STG_E_ACCESSDENIED;
  }
  const fs::path staging = StagingFolder(root);
  if (staging.empty()) {
    path = target.string();
    return STG_E_ACCESSDENIED;
  }
  // Checked and unpacked from a private copy, so the container cannot change in between.
  const std::string slot = std::to_string(index);
  const fs::path copy = staging / (slot + ".container");
  fs::remove(copy, ec);
  if (!CopyPlainFile(e->Inst->SourceFile, copy)) {
    path = e->Inst->SourceFile;
    return STG_E_ACCESSDENIED;
  }
  // The digest is checked on the copy that is unpacked next, not on the file in the download
  // folder.
  const HRESULT checked = CheckContainerFile(copy, *e->FileInfo, nullptr);
  if (checked != platform::com::S_OK) {
    fs::remove(copy, ec);
    path = e->Inst->SourceFile;
    Log("Verification failed: " + e->Inst->SourceFile);
    return checked;
  }
  const fs::path staged = staging / (slot + ".file");
  ZIP->Input = copy.string();
  ZIP->Output = staged.string();
  std::string written;
  code = ZIP->ExtractFile(written);
  // The copy is no longer needed, whether unpacking worked or not.
  fs::remove(copy, ec);
  if (code != kContainerDone) {
    Log("Uncompress failed");
    if (code == kContainerSourceFailed)
      path = target.string();
    else if (code == kContainerDecompressFailed || code == kContainerDamaged || code == kContainerBadMagic ||
             code == kContainerBadVersion)
      path = e->Inst->SourceFile;
    else
      path = written.empty() ? target.string() : written;
    return STG_E_ACCESSDENIED;
  }
  path = target.string();
  // Extracting the same entry again replaces its record; two records would make CommitInstall move
  // one file twice.
  staged_.erase(std::remove_if(staged_.begin(), staged_.end(), [&](const Staged& s) { return s.entry == e; }),
                staged_.end());
  staged_.push_back({e, root, staged, target, registrable});
  return platform::com::S_OK;
}

// Runs in phases: plan, write the journal, create folders, move files, mark as committed, then
// delete and tidy up. Up to the mark a failure rolls everything back; after it the work is only
// carried forward. True also comes back when there was nothing to do.
bool TDLProgramCollection::CommitInstall() {
  std::error_code ec;
  auto step = [this] {
    if (OnCommitStep) OnCommitStep();
  };
  // A null journal means nothing on disk has been changed yet, so dropping the staged files is
  // enough.
  auto fail = [&](const TInstallJournal* journal, const fs::path& journalFolder) {
    if (journal && !RollBackInstall(*journal)) {
      // A file that cannot be put back now keeps journal and staging folders
      // (with the replaced files) for the next start to finish the rollback.
      Log("Install not fully rolled back; the next start completes it");
      // Both lists are emptied without removing the folders, because the files needed for the
      // rollback still lie there.
      staged_.clear();
      stagingFolders_.clear();
      return false;
    }
    if (journal) RemoveInstallJournal(journalFolder);
    Log("Install rolled back");
    RollbackInstall();
    return false;
  };
  if (staged_.empty() && deletions_.empty()) {
    RollbackInstall();
    return true;
  }

  // Everything the commit will do, written down before the first change.
  TInstallJournal journal;
  std::set<fs::path> plannedFolders;
  for (const Staged& s : staged_) {
    // The path was checked when it was staged, but folders may have changed since, so it is
    // checked again here and once more right before its move.
    if (!IsConfinedPath(s.root, s.target)) return fail(nullptr, {});
    const auto status = fs::symlink_status(s.target, ec);
    if (fs::is_directory(status)) return fail(nullptr, {});
    std::vector<fs::path> missing;
    // Climbs from the target's folder to the root or the first existing folder. For root/a/b/x
    // with a missing it collects a/b, then a; the reversed loop below journals a before a/b.
    for (fs::path p = s.target.parent_path(); p != s.root && p.has_relative_path() && !fs::exists(fs::symlink_status(p, ec));
         p = p.parent_path())
      missing.push_back(p);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
      if (plannedFolders.insert(*it).second) journal.folders.push_back(*it);
    // The old file is kept beside the staged one, so "3.file" gets "3.file.replaced". An empty
    // backup path means there was no file to keep.
    fs::path backup;
    if (fs::exists(status)) {
      backup = s.staged;
      backup += ".replaced";
    }
    journal.moves.push_back({s.root, s.target, s.staged, backup});
  }
  for (const auto& d : deletions_) journal.deletions.push_back({d.root, d.target, d.folder});
  fs::path journalFolder;
  if (!staged_.empty()) {
    // The journal lies in the folder of the first staged file. With deletions alone nothing has
    // been staged, so a staging folder is made just for it.
    journalFolder = staged_.front().staged.parent_path();
  } else {
    journalFolder = StagingFolder(deletions_.front().root);
    if (journalFolder.empty()) return fail(nullptr, {});
  }
  // It must be written before the first change, otherwise an interrupted run would leave nothing
  // to undo it by.
  if (!WriteInstallJournal(journalFolder, journal)) return fail(nullptr, {});
  step();

  for (const Staged& s : staged_) {
    if (!CreateConfinedFolders(s.root, s.target.parent_path())) return fail(&journal, journalFolder);
  }
  step();
  std::set<fs::path> touchedFolders;
  for (const TJournalMove& m : journal.moves) {
    if (!IsConfinedPath(m.root, m.target)) return fail(&journal, journalFolder);
    if (!m.backup.empty()) {
      // Between the two renames the target does not exist; an interruption there is covered by the
      // journal, which names both files.
      if (std::rename(m.target.c_str(), m.backup.c_str()) != 0) return fail(&journal, journalFolder);
      step();
    }
    if (std::rename(m.staged.c_str(), m.target.c_str()) != 0) return fail(&journal, journalFolder);
    touchedFolders.insert(m.target.parent_path());
    step();
  }
  // The moves are on disk before the mark says so.
  for (const auto& folder : touchedFolders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  // From here on the install counts as done. Failing to write the mark is the last failure that
  // still rolls back.
  if (!MarkInstallCommitted(journalFolder)) return fail(&journal, journalFolder);
  step();

  for (std::size_t i = 0; i < staged_.size(); ++i) {
    installed_.push_back(staged_[i].target);
    if (staged_[i].registrable) RecordVerifiedInstall(staged_[i].target.string());
  }
  // Kept files dropped and the deletions marked in the catalogue carried out,
  // now that the new files are in place.
  RollForwardInstall(journal);
  step();
  // The journal goes before the staging folders, so no journal is left that refers to files
  // already removed.
  RemoveInstallJournal(journalFolder);
  staged_.clear();
  deletions_.clear();
  for (const auto& folder : stagingFolders_) fs::remove_all(folder, ec);
  stagingFolders_.clear();
  return true;
}

// Throws away staged files and their folders without touching installed ones. Moves already made
// by CommitInstall are undone from the journal before this is called.
void TDLProgramCollection::RollbackInstall() {
  std::error_code ec;
  staged_.clear();
  for (const auto& folder : stagingFolders_) fs::remove_all(folder, ec);
  stagingFolders_.clear();
}

// Fills the remaining placeholders, sets each call's target and collects the calls in ModuleList.
// It belongs after Reduce, which sets the URLs and needed flags used here. The texts are changed
// in the tree itself, so values already filled in stay until Merge builds the calls anew.
bool TDLProgramCollection::PrepareExecModules() {
  ModuleList.clear();
  if (!Context) return false;
  std::function<void(TStructInfoItem&)> walk = [&](TStructInfoItem& e) {
    if (e.ExecModule) {
      for (auto& call : e.ExecModule->Items) {
        const bool file = IsFile(e);
        // A ready file was already in the download folder and is not marked as needed, so its
        // %DOWNLOADED% becomes 0.
        const bool downloaded = file && e.FileInfo && e.FileInfo->Needed;
        for (auto& param : call->Param) {
          param = ReplaceTemplate(param, "%PROGRAMS%", Context->Programs);
          param = ReplaceTemplate(param, "%DETAILS%", Context->Details);
          param = ReplaceTemplate(param, "%IPADDRESS%", Context->IPAddress);
          param = ReplaceTemplate(param, "%MAINURL%", Merged.MainURL);
          param = ReplaceTemplate(param, "%URL%", e.URL);
          param = ReplaceTemplate(param, "%DOWNLOADED%", downloaded ? "1" : "0");
          param = ReplaceTemplate(param, "%ISFILE%", file ? "1" : "0");
        }
        if (e.Inst && !e.Inst->TargetFile.empty()) {
          const fs::path target(e.Inst->TargetFile);
          if (file) {
            // A file's target is split: "/opt/x/a.so" gives the folder "/opt/x/" and the name
            // "a.so". A folder entry gives its own path and no name.
            call->ModuleTargetPath = SetTrailingSlash(target.parent_path().string(), true);
            call->ModuleFileName = target.filename().string();
          } else {
            call->ModuleTargetPath = SetTrailingSlash(e.Inst->TargetFile, true);
            call->ModuleFileName.clear();
          }
        }
        call->Owner = &e;
        ModuleList.push_back(call.get());
      }
    }
    if (e.Dir)
      for (std::size_t i = e.Dir->Items.size(); i-- > 0;) walk(*e.Dir->Items[i]);
    if (IsFile(e)) ProcessMessages();
  };
  for (std::size_t i = Merged.Items.size(); i-- > 0;) walk(*Merged.Items[i]);
  // The sort is stable, so calls with equal Order keep the sequence in which the walk found them.
  std::stable_sort(ModuleList.begin(), ModuleList.end(),
                   [](const TExecModuleItem* a, const TExecModuleItem* b) { return a->Order < b->Order; });
  return true;
}

// Resets just the figures of the current file, leaving the finished bytes and the start time of
// the whole download alone.
void TDLProgramCollection::ResetDownloadCounters() {
  FileBytes = 0;
  FileTick = DataTick = 0;
}

void TDLProgramCollection::ResetCounters() {
  ResetDownloadCounters();
  FinishedBytes = 0;
  StartTick = SpeedTick = 0;
}

// Returns the collection to its empty state. The three pointer lists are emptied before Merged, so
// none of them is left pointing at destroyed entries, and staged files are removed from disk.
void TDLProgramCollection::Clear() {
  OptionalList.clear();
  DownloadList.clear();
  ModuleList.clear();
  Merged.Clear();
  RollbackInstall();
  items_.clear();
  ProgramIndex = 0;
}

}  // namespace setupcenter
