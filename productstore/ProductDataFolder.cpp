/*
 * Finds the shared data folder and loads product files through a cache that the whole process
 * shares. A load takes the file's signature, tries the cache, and otherwise reads the file, checks
 * the item keys, keeps an unfiltered copy and only then applies the caller's filter. One mutex
 * guards the map; the kept lists are const and shared, so they are copied from outside the lock.
 * The background postcode load goes past this cache and reports trouble as false.
 */
#include "productstore/ProductDataFolder.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "objectstore/StoreBase.h"
#include "objectstore/UniObject.h"
#include "platform/FileSignature.h"
#include "platform/ShellFolders.h"
#include "productstore/DBWlzSlz_.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderUnresolved =
    "Der gemeinsame Datenordner kann nicht bestimmt werden: der Ordner für gemeinsame Dateien (%s) ist kein "
    "absoluter Pfad.";
constexpr const char* kWrongKind = "Die Datei >%s< enthält keine Daten der erwarteten Art.";

// The error_code form does not throw on a path that cannot be examined; such a path counts as
// missing.
bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The product files read in this process, by path: every calculation and
// every thread copies its lists from here instead of reading and unpacking
// the file again. A file is read again as soon as its signature changes.
struct ReadProductFile {
  platform::FileSignature signature;
  int32_t itemKey = 0;
  // Shared ownership lets a load go on copying from this list while another thread replaces the
  // entry.
  std::shared_ptr<const TUniversalList> items;
};

std::mutex readFilesMutex;
std::unordered_map<std::string, ReadProductFile> readFiles;
std::atomic<size_t> fileReads{0};

std::shared_ptr<const TUniversalList> FindReadFile(const std::string& name, const platform::FileSignature& signature,
                                                   int32_t itemKey) {
  std::lock_guard<std::mutex> lock(readFilesMutex);
  const auto found = readFiles.find(name);
  // The key must match as well: items read under kAnyItemKey were never checked, so they cannot
  // serve a load that expects 20005. There is one entry per path, so loads with alternating keys
  // replace each other's entry and read the file again.
  if (found == readFiles.end() || !(found->second.signature == signature) || found->second.itemKey != itemKey) {
    return nullptr;
  }
  return found->second.items;
}

void KeepReadFile(const std::string& name, const platform::FileSignature& signature, int32_t itemKey,
                  const TUniversalList& list) {
  // Copied before the lock is taken, so other threads do not wait for it, and the caller may
  // change its own list afterwards.
  auto copy = std::make_shared<TUniversalList>();
  copy->Assign(&list, false, true, 0, false);
  std::lock_guard<std::mutex> lock(readFilesMutex);
  readFiles[name] = ReadProductFile{signature, itemKey, std::move(copy)};
}

}  // namespace

size_t ProductDataFileReads() { return fileReads.load(); }

fs::path SharedDataFolder() {
  const std::string common = platform::CommonFilesFolder();
  if (common.empty() || !fs::path(common).is_absolute()) {
    throw EProductDataError(StoreFormat(kFolderUnresolved, {common}));
  }
  return fs::path(common) / "Trelmar Shared" / "Data";
}

fs::path ProductDataFilePath(const std::string& fileName) { return SharedDataFolder() / fileName; }

void LoadProductDataFile(TUniversalList& list, const fs::path& path, int32_t itemKey) {
  // An empty std::function tests false, which the other overload takes as "keep everything".
  LoadProductDataFile(list, path, itemKey, ProductItemFilter());
}

void LoadProductDataFile(TUniversalList& list, const fs::path& path, int32_t itemKey, const ProductItemFilter& keep) {
  const std::string name = path.string();
  // Emptied before anything can fail, so an error never leaves the previous items behind.
  list.Clear();
  const std::optional<platform::FileSignature> before = platform::SignatureOf(path);
  if (before) {
    if (const std::shared_ptr<const TUniversalList> read = FindReadFile(name, *before, itemKey)) {
      if (!keep) {
        list.Assign(read.get(), false, true, 0, false);
        return;
      }
      // Copied as the list's Assign copies, item by item, but only the kept ones.
      for (int32_t i = 0; i < read->Count(); ++i) {
        const TUniversalObject* item = read->At(i);
        if (keep(item)) list.AddCopy(item, true, true, 0);
      }
      return;
    }
  }
  if (!FileExists(path)) throw EProductDataError(StoreFormat(storemsg::FileNotFound, {name}));
  // Counted before the attempt, so failed reads are included and loads answered from the cache are
  // not.
  ++fileReads;
  bool loaded = false;
  std::string reason;
  try {
    // Failure arrives as false or as an exception; only the exception adds a reason to the
    // message.
    loaded = list.LoadFromFile(name, "", false);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (!loaded) {
    list.Clear();
    const std::string text = StoreFormat(storemsg::FileLoadFailed, {name});
    throw EProductDataError(reason.empty() ? text : JoinLines(text, reason));
  }
  for (int32_t i = 0; i < list.Count(); ++i) {
    if (itemKey != kAnyItemKey && list.At(i)->Key != itemKey) {
      list.Clear();
      throw EProductDataError(StoreFormat(kWrongKind, {name}));
    }
  }
  // Kept only when the file did not change while it was read.
  if (before && platform::Settled(*before) && platform::SignatureOf(path) == before) {
    KeepReadFile(name, *before, itemKey, list);
  }
  if (keep) {
    // Runs backwards because a deletion moves the later items down: with 1 and 2 both rejected,
    // deleting 1 first would put the old 2 at index 1 and a forward loop would skip it.
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
      if (!keep(list.At(i))) list.Delete(i, true, nullptr);
    }
  }
}

void LoadFromDataFolderInBackground(TPLZList& list) {
  // Resolved on the caller's thread; thrown inside the closure, the error would be swallowed by
  // the loader's catch.
  const fs::path path = ProductDataFilePath(TPLZList::DataFileName);
  list.LoadInBackground([path](TUniversalList& answer, const std::stop_token& stop) {
    if (stop.stop_requested() || !FileExists(path)) return false;
    if (!answer.LoadFromFile(path.string(), "", false)) return false;
    // One foreign key rejects the whole answer, and the target list keeps what it had. A file
    // without items passes.
    for (int32_t i = 0; i < answer.Count(); ++i) {
      if (answer.At(i)->Key != TPLZList::ItemKey) return false;
    }
    return true;
  });
}
