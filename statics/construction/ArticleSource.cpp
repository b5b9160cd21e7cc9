/*
 * Fills a caller's list with the articles of one table, from product files or through a database
 * reader, and reports failures as EArticleSourceError. The base LoadKept calls Load and then
 * filters, whereas the folder source sends Load through its own LoadKept with an empty filter.
 * That source therefore has to override both, or the two would call each other without end.
 */
#include "statics/construction/ArticleSource.h"

#include <algorithm>

#include "objectstore/StoreBase.h"
#include "productstore/ProductDataFolder.h"

namespace statics {

namespace {
constexpr const char* kTableUnreadable = "Die Produkttabelle >%s< kann nicht gelesen werden.";
constexpr const char* kTableOfOtherKind = "Die Produkttabelle >%s< enthält keine Daten der erwarteten Art.";
}  // namespace

void ArticleSource::LoadKept(TUniversalList& list, const ArticleTable& table, const Filter& keep) {
  Load(list, table);
  if (!keep) return;
  // Runs backwards because a deletion shifts only later items, which have already been checked.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    if (!keep(list.At(i))) list.Delete(i, true, nullptr);
  }
}

void DataFolderArticleSource::Load(TUniversalList& list, const ArticleTable& table) {
  LoadKept(list, table, Filter());
}

const std::filesystem::path& DataFolderArticleSource::Folder() {
  // If resolving throws, folder_ stays empty and the next call tries again.
  if (!folder_) {
    try {
      folder_ = SharedDataFolder();
    } catch (const EProductDataError& e) {
      throw EArticleSourceError(e.what());
    }
  }
  return *folder_;
}

void DataFolderArticleSource::LoadKept(TUniversalList& list, const ArticleTable& table, const Filter& keep) {
  const std::filesystem::path path = Folder() / table.file;
  const bool known = std::any_of(filesRead_.begin(), filesRead_.end(), [&](const FileRead& f) { return f.path == path; });
  // Signing before reading means a change made during the read leaves an outdated signature, so
  // lists built from it no longer count as current. A repeated load keeps the first signature.
  if (!known) filesRead_.push_back(FileRead{path, platform::SignatureOf(path)});
  try {
    LoadProductDataFile(list, path, table.itemKey, keep);
  } catch (const EProductDataError& e) {
    throw EArticleSourceError(e.what());
  }
}

void DatabaseArticleSource::Load(TUniversalList& list, const ArticleTable& table) {
  list.Clear();
  std::unique_ptr<TUniversalList> rows;
  try {
    if (!reader_) throw std::runtime_error("");
    rows = reader_(table.table);
  } catch (const std::exception& e) {
    const std::string text = StoreFormat(kTableUnreadable, {table.table});
    throw EArticleSourceError(*e.what() ? JoinLines(text, e.what()) : text);
  }
  // A null result is an error, while a list without rows is valid and leaves `list` empty.
  if (!rows) throw EArticleSourceError(StoreFormat(kTableUnreadable, {table.table}));
  // The rows change owner one by one and keep their ids.
  while (rows->Count() > 0) {
    std::unique_ptr<TUniversalObject> row;
    rows->Delete(0, false, &row);
    // Checked row by row, so if the third row is of another kind, the two already moved are
    // cleared before the throw.
    if (row->Key != table.itemKey) {
      list.Clear();
      throw EArticleSourceError(StoreFormat(kTableOfOtherKind, {table.table}));
    }
    list.InsertItem(std::move(row));
  }
}

std::unique_ptr<ArticleSource> MakeArticleSource(int32_t isLocal, DatabaseArticleSource::TableReader databaseReader) {
  if (isLocal != 0) return std::make_unique<DataFolderArticleSource>();
  return std::make_unique<DatabaseArticleSource>(std::move(databaseReader));
}

}  // namespace statics
