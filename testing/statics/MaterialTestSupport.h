#pragma once
// Article lists and reading helpers for the tests of the Pendix material
// steps: articles built field by field, the parts list as (number, count)
// pairs, splice and label positions of a configuration.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBTelescopeRail_.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"

namespace statics::testing {

using Zeilen = std::vector<std::pair<std::string, int32_t>>;

// An article list whose items carry number, type, base article, pieces and
// the German and English descriptions "<deu>" and "<deu> EN".
class ArtikelListe {
 public:
  // key: the item key of the kind (a chosen roof hook or hanger bolt is found by it).
  explicit ArtikelListe(int32_t key = 20000) : key_(key) {}
  TUniversalObject* Neu(const std::string& nummer, const std::string& deu, int32_t stueck = 1,
                        const std::string& basis = "") {
    TUniversalObject* a = liste_.Add(nullptr, key_, "Artikel");
    TCustomArtikelList::SetItemNo(a, nummer);
    TCustomArtikelList::SetTypeOfArticle(a, basis.empty() ? kEinzelartikel : kSetArticle);
    TCustomArtikelList::SetBaseArticle(a, basis);
    TCustomArtikelList::SetNumberOfPiecesInArticle(a, stueck);
    TCustomArtikelList::SetDescription_DEU(a, deu);
    TCustomArtikelList::SetDescription_ENG(a, deu + " EN");
    TCustomArtikelList::SetPrice(a, 1.0);
    return a;
  }
  // A stock rail of a length (mm).
  TUniversalObject* Schiene(const std::string& nummer, double laenge) {
    TUniversalObject* a = Neu(nummer, "Schiene " + nummer);
    TRails::SetLengthMM(a, laenge);
    return a;
  }
  // A telescope rail for rests of min to max (mm).
  TUniversalObject* Teleskop(const std::string& nummer, double min, double max) {
    TUniversalObject* a = Neu(nummer, "Teleskop " + nummer);
    TTelescopeRails::SetMinLengthMM(a, min);
    TTelescopeRails::SetMaxLengthMM(a, max);
    return a;
  }
  operator TUniversalList*() { return &liste_; }
  TUniversalList* Liste() { return &liste_; }

 private:
  int32_t key_;
  TUniversalList liste_;
};

inline Zeilen StuecklistenZeilen(TUniversalObject* konfiguration) {
  Zeilen z;
  const TUniversalObject* liste = GetStueckliste(konfiguration);
  for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(liste, i); ++i) {
    z.emplace_back(GetStuecklistenArtikelNr(zeile), GetStuecklistenAnzahl(zeile));
  }
  return z;
}

// Splice positions as (point, layer).
struct Verbinder {
  cad::TPoint3D Punkt;
  int32_t Lage;
};
inline std::vector<Verbinder> VerbinderPositionen(TUniversalObject* konfiguration) {
  std::vector<Verbinder> v;
  const TUniversalList* liste = GetSchienenverbinder(konfiguration);
  for (int32_t i = 0; TUniversalObject* item = GetSchienenverbinderItem(liste, i); ++i) {
    v.push_back({GetSchienenverbinderKoord(item), GetSchienenverbinderLage(item)});
  }
  return v;
}

// A label with its shown text, kind and positions (point and code).
struct Beschriftung {
  std::string Schluessel;
  std::string Text;
  int32_t Art;
  std::vector<std::pair<cad::TPoint3D, int>> Positionen;
};
inline std::vector<Beschriftung> Beschriftungen(TUniversalObject* konfiguration) {
  std::vector<Beschriftung> b;
  const TUniversalList* liste = GetBeschriftungen(konfiguration);
  for (int32_t i = 0; TUniversalObject* item = GetBeschriftungItem(liste, i); ++i) {
    Beschriftung neu{GetProperty5034(item), ReadShortText(item, plan::kBeschriftungText),
                     ReadShortLongInt(item, plan::kBeschriftung5056), {}};
    const TUniversalList* koords = item->Children();
    for (int32_t k = 0; koords && k < koords->Count(); ++k) {
      neu.Positionen.emplace_back(GetKoordP1(koords->At(k)),
                                  ReadShortByte(koords->At(k), plan::kBeschriftungKoordCode));
    }
    b.push_back(std::move(neu));
  }
  return b;
}

// Pins the German number format for the texts with decimals.
class DeutscheZahlen {
 public:
  DeutscheZahlen() : vorher_(platform::SetCurrentLocale(platform::GermanLocale())) {}
  ~DeutscheZahlen() { platform::SetCurrentLocale(vorher_); }
  DeutscheZahlen(const DeutscheZahlen&) = delete;
  DeutscheZahlen& operator=(const DeutscheZahlen&) = delete;

 private:
  platform::LocaleSettings vorher_;
};

}  // namespace statics::testing
