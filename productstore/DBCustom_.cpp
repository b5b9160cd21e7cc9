/*
 * Reads an article's regions as text and as a set parsed from that text, so both share one
 * default.
 */
#include "productstore/DBCustom_.h"

#include "objectstore/UniObject.h"

std::string TCustomArtikelList::GetArtikelregionen(const TUniversalObject* item) {
  std::string regions;
  // ReadText would return a missing field as empty, hiding the default case.
  if (item == nullptr || item->GetShortText(ArticleId::Artikelregionen, regions) == nullptr) {
    return kAllArtikelregionen;
  }
  return regions;
}

TArtikelregionenSet TCustomArtikelList::GetArtikelregionenSet(const TUniversalObject* item) {
  return article::ParseArtikelregionenSet(GetArtikelregionen(item));
}
