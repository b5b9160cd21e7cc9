#pragma once
// Article sources of the tests, beside the engine's own (product files of the
// shared data folder, database tables): the demo catalogue read straight from
// the build, and the product files watched for their release.

#include <cstdint>
#include <filesystem>

#include "objectstore/UniList.h"
#include "productstore/ProductDataFolder.h"
#include "statics/construction/ArticleSource.h"

namespace statics::testing {

#ifdef ROOFPLAN_DEMO_DATA_DIR
// The product files of the build's demo catalogue, read from the build's data
// folder itself: no shared data folder needs to be set up.
class DemoCatalogueSource final : public ArticleSource {
 public:
  bool FromDatabase() const override { return false; }
  void Load(TUniversalList& list, const ArticleTable& table) override {
    LoadProductDataFile(list, std::filesystem::path(ROOFPLAN_DEMO_DATA_DIR) / table.file, table.itemKey);
  }
};
#endif

// The product files of the shared data folder. `released` turns false when
// the source is opened and true when it is freed, so a test sees that a road
// gives its source up; the articles of kind `withoutKind` (an item key, 0 for
// none) read as an empty list.
class WatchedFilesSource final : public ArticleSource {
 public:
  explicit WatchedFilesSource(bool& released, int32_t withoutKind = 0) : released_(released), withoutKind_(withoutKind) {
    released_ = false;
  }
  ~WatchedFilesSource() override { released_ = true; }
  bool FromDatabase() const override { return false; }
  void Load(TUniversalList& list, const ArticleTable& table) override {
    files_.Load(list, table);
    if (withoutKind_ != 0 && table.itemKey == withoutKind_) list.Clear();
  }

 private:
  DataFolderArticleSource files_;
  bool& released_;
  int32_t withoutKind_;
};

}  // namespace statics::testing
