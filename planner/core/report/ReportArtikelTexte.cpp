/*
 * Reads the material list of one kind after another and gathers the article descriptions into one
 * map keyed by item number.
 */
#include "planner/core/report/ReportArtikelTexte.h"

#include <exception>

#include "productstore/ArticleFilters.h"
#include "productstore/DBCustom_.h"

namespace planner::report {

ArtikelTexte LadeArtikelTexte(bool local, uint8_t language, const MaterialServerCall& server) {
  ArtikelTexte texte;
  for (uint8_t kind = 0; kind < kMaterialKinds; ++kind) {
    TMaterialList list;
    try {
      LoadMaterialList(list, local, kind, server);
    } catch (const std::exception&) {
      continue;  // the server is out of reach: the calculated texts print
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TUniversalObject* article = list.At(i);
      std::string description;
      GetDescriptionByLanguage(article, language, description);
      // emplace never overwrites, so the first non-empty text of an item number wins; an empty one
      // is skipped and leaves the number free for a later duplicate.
      if (!description.empty()) texte.emplace(TCustomArtikelList::GetItemNo(article), description);
    }
  }
  return texte;
}

}  // namespace planner::report
