#pragma once
// TPreisListe: the user's own unit prices by article number, kept in
// "cprices.cdb" in the Trelmar folder of the application data. The main
// window loads it at start; the parts list fills and saves it and prices
// articles with it.

#include <cstdint>
#include <string>

#include "objectstore/UniList.h"
#include "planner/core/common/UserListFile.h"

namespace planner {

inline constexpr int32_t kPreisKey = 20024;
inline constexpr int32_t kPreisArtikelNr = 10000;  // text: the maker's article number
inline constexpr int32_t kPreisWert = 10070;       // double: unit price in the sheet's currency

class TPreisListe : public TUniversalList {
 public:
  static constexpr const char* ItemName = "Preis";
  static constexpr const char* FileName = "cprices.cdb";

  TPreisListe();
  // A list kept in another file (tests, tools).
  explicit TPreisListe(std::string path);

  const std::string& FilePath() const { return path_; }

 private:
  std::string path_;
};

// Loads the price file into the list, replacing its content; false when the
// file does not exist (the list stays as it is) or did not load (the list is
// empty and the damaged file set aside, UserListFile.h).
bool LoadPreisListe(TPreisListe& list);
// Writes the list to the price file atomically; false when that failed (reported).
bool SavePreisListe(TPreisListe& list);

// Sets `price` to 0, then to the price of the first item whose article number
// equals `artikelNr` exactly (case-sensitive); true when there is one.
bool FindPreis(const TUniversalList& list, const std::string& artikelNr, double& price);

// Appends an item (key 20024, "Preis", the next free id) with no fields set.
TUniversalObject* AddPreis(TUniversalList& list);

std::string GetPreisArtikelNr(const TUniversalObject* item);
void SetPreisArtikelNr(TUniversalObject* item, const std::string& artikelNr);
double GetPreis(const TUniversalObject* item);
void SetPreis(TUniversalObject* item, double price);

}  // namespace planner
