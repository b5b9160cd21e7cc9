#include "productstore/ProductDataFolder.h"

#include <system_error>

#include "objectstore/StoreBase.h"
#include "objectstore/UniObject.h"
#include "platform/ShellFolders.h"
#include "productstore/DBWlzSlz_.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderUnresolved =
    "Der gemeinsame Datenordner kann nicht bestimmt werden: der Ordner für gemeinsame Dateien (%s) ist kein "
    "absoluter Pfad.";
constexpr const char* kWrongKind = "Die Datei >%s< enthält keine Daten der erwarteten Art.";

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

fs::path SharedDataFolder() {
  const std::string common = platform::CommonFilesFolder();
  if (common.empty() || !fs::path(common).is_absolute()) {
    throw EProductDataError(StoreFormat(kFolderUnresolved, {common}));
  }
  return fs::path(common) / "Trelmar Shared" / "Data";
}

fs::path ProductDataFilePath(const std::string& fileName) { return SharedDataFolder() / fileName; }

void LoadProductDataFile(TUniversalList& list, const fs::path& path, int32_t itemKey) {
  const std::string name = path.string();
  list.Clear();
  if (!FileExists(path)) throw EProductDataError(StoreFormat(storemsg::FileNotFound, {name}));
  bool loaded = false;
  std::string reason;
  try {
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
    if (list.At(i)->Key != itemKey) {
      list.Clear();
      throw EProductDataError(StoreFormat(kWrongKind, {name}));
    }
  }
}

void LoadFromDataFolderInBackground(TPLZList& list) {
  const fs::path path = ProductDataFilePath(TPLZList::DataFileName);
  list.LoadInBackground([path](TUniversalList& answer, const std::stop_token& stop) {
    if (stop.stop_requested() || !FileExists(path)) return false;
    if (!answer.LoadFromFile(path.string(), "", false)) return false;
    for (int32_t i = 0; i < answer.Count(); ++i) {
      if (answer.At(i)->Key != TPLZList::ItemKey) return false;
    }
    return true;
  });
}
