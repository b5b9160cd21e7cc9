#pragma once
// The product data files of the shared data folder: one object-store file per
// article kind ("c" + kind + ".cdb", the rubber parts "cgummi.db", the suction
// protections "csogsicherung.db"), the postcode file "cplz.cdb" and the
// module catalogue "Module.db". The calculation engine loads its article
// lists from here when it computes locally, the planner its Quarn and Vorn
// lists and the postcode table.
//
// A file that is missing or cannot be read is an error that names the file;
// it never passes as an empty list. The same holds for a shared data folder
// that cannot be resolved.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "objectstore/UniList.h"

class TPLZList;

class EProductDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The common files folder followed by "Trelmar Shared/Data". Raises
// EProductDataError when the common files folder is no absolute path.
std::filesystem::path SharedDataFolder();
// A file of the shared data folder.
std::filesystem::path ProductDataFilePath(const std::string& fileName);

// Replaces the list's items with those of the product data file, read with
// the object store's file loading (no password). Raises EProductDataError,
// naming the file, when the file is missing or cannot be read or holds items
// of another kind than itemKey; the list is then empty.
// With kAnyItemKey the items may be of any kind (lists whose reader does not
// examine the key). A file is read once per process: later loads copy its items from memory
// until the file changes on disk (see platform/FileSignature.h).
inline constexpr int32_t kAnyItemKey = INT32_MIN;
void LoadProductDataFile(TUniversalList& list, const std::filesystem::path& path, int32_t itemKey);
// The same, keeping only the items `keep` accepts (as if the others were
// deleted afterwards; the kept ones keep their ids and order). Items the
// caller does not want are not copied at all. `keep` reads its item only.
using ProductItemFilter = std::function<bool(const TUniversalObject*)>;
void LoadProductDataFile(TUniversalList& list, const std::filesystem::path& path, int32_t itemKey,
                         const ProductItemFilter& keep);
// How many times this process has read a product data file from disk.
size_t ProductDataFileReads();

// Loads a list of any kind from its own file of the shared data folder.
template <class TList>
void LoadFromDataFolder(TList& list) {
  LoadProductDataFile(list, ProductDataFilePath(TList::DataFileName), TList::ItemKey);
}

// Starts the postcode list's loader on "cplz.cdb" of the shared data folder.
// The folder is resolved at once (EProductDataError when it cannot be); a
// missing or unreadable file ends the loader quietly and Loaded() stays false.
void LoadFromDataFolderInBackground(TPLZList& list);
