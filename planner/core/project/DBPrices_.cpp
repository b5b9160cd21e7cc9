/*
 * Reads and writes the user's price list and gives typed access to the two fields of its items.
 * Loading and saving go through the list's own path, so a list built with another path never
 * touches the default file. The accessors accept a null item: getters then return an empty text or
 * 0, setters do nothing.
 */
#include "planner/core/project/DBPrices_.h"

#include <utility>

namespace planner {

TPreisListe::TPreisListe() : TPreisListe(UserListPath(FileName)) {}

TPreisListe::TPreisListe(std::string path) : path_(std::move(path)) {}

bool LoadPreisListe(TPreisListe& list) { return LoadUserList(list, list.FilePath()) == UserListLoad::Loaded; }

bool SavePreisListe(TPreisListe& list) { return SaveUserList(list, list.FilePath()); }

bool FindPreis(const TUniversalList& list, const std::string& artikelNr, double& price) {
  // Cleared first, so a miss leaves 0. A stored price may also be 0, so callers must test the
  // result, not `price`.
  price = 0.0;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TUniversalObject* item = list.At(i);
    if (GetPreisArtikelNr(item) == artikelNr) {
      price = GetPreis(item);
      return true;
    }
  }
  return false;
}

TUniversalObject* AddPreis(TUniversalList& list) { return list.Add(nullptr, kPreisKey, TPreisListe::ItemName); }

std::string GetPreisArtikelNr(const TUniversalObject* item) {
  std::string text;
  if (item) item->GetShortText(kPreisArtikelNr, text);
  return text;
}

void SetPreisArtikelNr(TUniversalObject* item, const std::string& artikelNr) {
  if (item) item->SetShortText(artikelNr, kPreisArtikelNr);
}

double GetPreis(const TUniversalObject* item) {
  double price = 0.0;
  if (item) item->GetShortDouble(kPreisWert, price);
  return price;
}

void SetPreis(TUniversalObject* item, double price) {
  if (item) item->SetShortDouble(price, kPreisWert);
}

}  // namespace planner
