#include "statics/construction/ArticleSource.h"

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
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    if (!keep(list.At(i))) list.Delete(i, true, nullptr);
  }
}

void DataFolderArticleSource::Load(TUniversalList& list, const ArticleTable& table) {
  LoadKept(list, table, Filter());
}

void DataFolderArticleSource::LoadKept(TUniversalList& list, const ArticleTable& table, const Filter& keep) {
  try {
    if (!folder_) folder_ = SharedDataFolder();
    LoadProductDataFile(list, *folder_ / table.file, table.itemKey, keep);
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
  if (!rows) throw EArticleSourceError(StoreFormat(kTableUnreadable, {table.table}));
  // The rows change owner one by one and keep their ids.
  while (rows->Count() > 0) {
    std::unique_ptr<TUniversalObject> row;
    rows->Delete(0, false, &row);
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
