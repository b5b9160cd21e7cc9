/*
 * Gathers the article numbers of the built catalogue with the prices they carry, fills the gaps
 * from a two-column CSV and saves the priced articles through the planner's price list. A map
 * answers look-ups by article number, while a vector keeps the catalogue order for the output. The
 * CSV rows are all checked before the output folder is created, so a bad row throws while the disk
 * is still untouched.
 */
#include "data/builder/DemoPriceList.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <string>

#include "data/builder/KindSchemas.h"
#include "objectstore/UniObject.h"
#include "planner/core/project/DBPrices_.h"
#include "productstore/ArticleFieldIds.h"

namespace productdata {

namespace {

constexpr double kMaxPrice = 100000.0;

struct Article {
  bool priced = false;
  double price = 0.0;
};

}  // namespace

void WriteDemoPriceList(const CatalogueBuilder& catalogue, const std::filesystem::path& dataFolder,
                        const std::filesystem::path& file) {
  // Every article number in catalogue order, with its price when it has one.
  std::vector<std::string> order;
  std::map<std::string, Article> articles;
  for (const KindSchema& schema : AllKindSchemas()) {
    const TUniversalList* list = schema.isArticle ? catalogue.List(schema.kind) : nullptr;
    if (!list) continue;
    for (int32_t i = 0; i < list->Count(); ++i) {
      std::string itemNo;
      list->At(i)->GetShortText(ArticleId::ItemNo, itemNo);
      // The first occurrence wins: a later duplicate neither changes the price nor enters the
      // order twice.
      if (itemNo.empty() || articles.count(itemNo)) continue;
      Article& article = articles[itemNo];
      // Having the field counts, not its value, so a stored price of 0 is still a price.
      article.priced = list->At(i)->GetShortDouble(ArticleId::Price, article.price) != nullptr;
      order.push_back(itemNo);
    }
  }

  const std::string source = kDemoPricesSource;
  const CsvTable table = ReadCsvFile((dataFolder / source).string(), source);
  const int itemNoColumn = table.ColumnIndex("ItemNo"), priceColumn = table.ColumnIndex("Price");
  if (itemNoColumn < 0 || priceColumn < 0 || table.columns.size() != 2)
    throw ESourceError({source, 1, "the header must be \"ItemNo;Price\""});
  for (const CsvRow& row : table.rows) {
    const std::string& itemNo = row.fields[static_cast<size_t>(itemNoColumn)];
    const std::string& text = row.fields[static_cast<size_t>(priceColumn)];
    const auto found = articles.find(itemNo);
    if (found == articles.end()) throw ESourceError({source, row.line, "\"" + itemNo + "\" is no article of the catalogue"});
    // Accepted rows set priced below, so a second CSV row for the same number is refused here too.
    if (found->second.priced)
      throw ESourceError({source, row.line, "\"" + itemNo + "\" has its price in the catalogue already"});
    double price = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The number must use up the whole text, so "12,5" fails at the comma. The negated range test
    // also refuses NaN, which from_chars can parse.
    if (error != std::errc() || end != text.data() + text.size() || !(price >= 0.0 && price <= kMaxPrice))
      throw ESourceError({source, row.line, "\"" + text + "\" is no price from 0 to 100000"});
    found->second = {true, price};
  }

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  planner::TPreisListe prices(file.string());
  for (const std::string& itemNo : order) {
    const Article& article = articles[itemNo];
    if (!article.priced) continue;
    TUniversalObject* entry = planner::AddPreis(prices);
    planner::SetPreisArtikelNr(entry, itemNo);
    planner::SetPreis(entry, article.price);
  }
  if (!planner::SavePreisListe(prices)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace productdata
