#pragma once
// Hand-built configurations for the result pages' tests: a configuration
// list with rails, holders, zones and a parts list, and a price list.

#include <memory>
#include <string>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/project/DBPrices_.h"
#include "platform/Locale.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/ShortValues.h"

namespace results_test {

using statics::WriteShortBoolean;
using statics::WriteShortDouble;
using statics::WriteShortLongInt;
using statics::WriteShortText;

inline TUniversalObject* AddChild(TUniversalObject* parent, int32_t key, const char* name = "Child") {
  return parent->ProvideChildren()->Add(nullptr, key, name);
}

// An article child with a name (10039) and a German description (10076).
inline TUniversalObject* AddArticle(TUniversalObject* k, int32_t key, const std::string& name,
                                    const std::string& description = {}) {
  TUniversalObject* article = AddChild(k, key, "Artikel");
  WriteShortText(article, 10039, name);
  WriteShortText(article, 10076, description);
  return article;
}

// A zone with its name, used flag and every proof flag set.
inline TUniversalObject* AddZone(TUniversalObject* k, const std::string& name, bool used = true) {
  TUniversalObject* zones = nullptr;
  if (k->Children()) zones = k->Children()->FindByKey(1, true);
  if (!zones) zones = AddChild(k, 1, "Bereiche");
  TUniversalObject* zone = AddChild(zones, 20, "Bereich");
  WriteShortText(zone, 10001, name);
  WriteShortBoolean(zone, 10119, used);
  for (int32_t flag : {5024, 5025, 5026, 5027, 5037, 5038, 5039}) WriteShortBoolean(zone, flag, true);
  WriteShortDouble(zone, 10075, 1.0);
  WriteShortDouble(zone, 10086, 1.0);
  return zone;
}

inline TUniversalObject* AddItem(TUniversalObject* k, const std::string& nr, int32_t count, int32_t extra = 0,
                                 double weightG = 0.0) {
  TUniversalObject* list = k->Children() ? k->Children()->FindByKey(11000, true) : nullptr;
  if (!list) list = AddChild(k, 11000, "Stueckliste");
  TUniversalObject* item = AddChild(list, 11001, "StueckListItem");
  WriteShortText(item, 11001, nr);
  WriteShortText(item, 11002, "Artikel " + nr);
  WriteShortLongInt(item, 11003, count);
  WriteShortLongInt(item, 11009, extra);
  WriteShortDouble(item, 11005, weightG);
  WriteShortBoolean(item, 5020, true);
  return item;
}

inline void AddPrice(planner::TPreisListe& prices, const std::string& nr, double price) {
  TUniversalObject* item = planner::AddPreis(prices);
  planner::SetPreisArtikelNr(item, nr);
  planner::SetPreis(item, price);
}

// Pins a locale with a decimal point for the test's lifetime.
class PointLocale {
 public:
  PointLocale() : previous_(platform::SetCurrentLocale(platform::EnglishLocale())) {}
  ~PointLocale() { platform::SetCurrentLocale(previous_); }

 private:
  platform::LocaleSettings previous_;
};

// A text source that answers "#id" so tests see which text was asked for.
inline std::string IdText(int32_t id) { return "#" + std::to_string(id); }

}  // namespace results_test
