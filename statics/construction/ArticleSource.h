#pragma once
// Where the calculation service takes its article lists from: the product
// database (online installations) or the product files of the shared data
// folder (local installations). A source hands out whole tables; the readers
// of ProductTableReader.h narrow them.
//
// A table or file that is missing or cannot be read raises EArticleSourceError
// with a message naming it: a calculation never goes on as if the list were
// empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/FileSignature.h"

namespace statics {

class EArticleSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One article kind: its database table, its product file and the key of its items.
struct ArticleTable {
  const char* table;
  const char* file;
  int32_t itemKey;
};

class ArticleSource {
 public:
  virtual ~ArticleSource() = default;
  // true for the product database: its rows come with the conditions and the
  // order of the database statements; false for the product files, which
  // hold every article of a kind and are narrowed by the local filters.
  virtual bool FromDatabase() const = 0;
  // Replaces the list's items with every article of the table.
  virtual void Load(TUniversalList& list, const ArticleTable& table) = 0;
  // The same, keeping only the articles `keep` accepts, in their order and
  // with their ids, as if the others were deleted after Load. `keep` reads
  // its article only. Sources that can skip the others early override it.
  using Filter = std::function<bool(const TUniversalObject*)>;
  virtual void LoadKept(TUniversalList& list, const ArticleTable& table, const Filter& keep);
};

// The product files of the shared data folder.
// The folder is resolved at the first load and kept for the source's life
// (one calculation): resolving reads the registry and checks the folder on
// disk, and a calculation reads all its files from one folder.
class DataFolderArticleSource final : public ArticleSource {
 public:
  bool FromDatabase() const override { return false; }
  void Load(TUniversalList& list, const ArticleTable& table) override;
  // Copies only the kept articles from the file read once per process.
  void LoadKept(TUniversalList& list, const ArticleTable& table, const Filter& keep) override;

  // The shared data folder (resolved on first use; raises EArticleSourceError
  // when it cannot be resolved).
  const std::filesystem::path& Folder();

  // Each file loaded so far, once, with its signature taken before it was
  // read (nothing for a file that was missing): whoever keeps lists built
  // from this source uses them only while every signature still holds.
  struct FileRead {
    std::filesystem::path path;
    std::optional<platform::FileSignature> signature;
  };
  const std::vector<FileRead>& FilesRead() const { return filesRead_; }

 private:
  std::optional<std::filesystem::path> folder_;
  std::vector<FileRead> filesRead_;
};

// The product database, reached through a table reader that answers every
// row of a named table as a list of its kind (the ODBC layer of the product
// store). Errors of the reader are reported naming the table.
class DatabaseArticleSource final : public ArticleSource {
 public:
  using TableReader = std::function<std::unique_ptr<TUniversalList>(const std::string& table)>;
  explicit DatabaseArticleSource(TableReader reader) : reader_(std::move(reader)) {}
  bool FromDatabase() const override { return true; }
  void Load(TUniversalList& list, const ArticleTable& table) override;

 private:
  TableReader reader_;
};

// IsLocal 0 reads the database (through `databaseReader`, which raises when
// no database is configured), any other value the product files.
std::unique_ptr<ArticleSource> MakeArticleSource(int32_t isLocal, DatabaseArticleSource::TableReader databaseReader);

}  // namespace statics
