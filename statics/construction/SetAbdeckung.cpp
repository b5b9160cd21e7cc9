/*
 * Turns counts of pieces into parts-list lines, preferring whole packs. DeckeMitSets carries the
 * uncovered count through the article list, lets Ausgewaehlt pick the entries that may cover it,
 * writes each pack line through AddArtikelZeile and settles what is left by the remainder rule.
 * WandleInSets applies the same walk afterwards to lines already in a parts list. No state is kept
 * between calls: results go into the parts list passed in, and the order of the article list
 * decides which packs are tried first.
 */
#include "statics/construction/SetAbdeckung.h"

#include <algorithm>
#include <string>

#include "objectstore/UniList.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBTelescopeRail_.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using Artikel = TCustomArtikelList;

std::string Beschreibung(const TUniversalObject* artikel, uint8_t sprache) {
  std::string text;
  GetDescriptionByLanguage(artikel, sprache, text);
  return text;
}

bool Ausgewaehlt(const TUniversalObject* eintrag, const TSetRegeln& regeln) {
  switch (regeln.Auswahl) {
    case TSetAuswahl::JederEintrag:
      return true;
    case TSetAuswahl::SetsDesBasisartikels:
      // Without a base article nothing is selected, so the whole count falls through to the
      // remainder rule.
      return regeln.Basis && Artikel::GetBaseArticle(eintrag) == Artikel::GetItemNo(regeln.Basis) &&
             Artikel::GetTypeOfArticle(eintrag) == kSetArticle;
    case TSetAuswahl::ZumBasisartikel:
      return regeln.Basis && Artikel::GetBaseArticle(eintrag) == Artikel::GetItemNo(regeln.Basis);
  }
  return false;
}

void Protokolliere(const TUniversalObject* eintrag, int32_t n, int32_t stueck, int32_t sets) {
  WriteCalcLog(Artikel::GetDescription_DEU(eintrag) + ": SetAnzahl = " + std::to_string(n) + " div " +
               std::to_string(stueck) + " = " + std::to_string(sets));
}

// The weight of one piece in grams; the unit of the stored weight follows the kind.
double GewichtInGramm(const TUniversalObject* artikel) {
  const double gewicht = article::ReadDouble(artikel, ArticleId::WeightPerPiece);
  // The key of the object itself decides, so an article copied under a key not listed here is
  // taken to be in grams already. A listed one with 1.25 yields 1250.
  switch (artikel->Key) {
    case TRails::ItemKey:
    case TTelescopeRails::ItemKey:
    case TRoofHooks::ItemKey:
    case TLumoraHooks::ItemKey:
    // The plan keeps its chosen top and bottom adapters as copies under keys
    // of their own; they are adapters all the same.
    case plan::kKindAdapterOben:
    case plan::kKindAdapterUnten:
      return gewicht * 1000.0;
    default:
      return gewicht;
  }
}

}  // namespace

TUniversalObject* AddArtikelZeile(TUniversalObject* stueckliste, const TUniversalObject* artikel, uint8_t sprache,
                                  int32_t anzahl) {
  if (!artikel) return nullptr;
  return AddStuecklistenItem(stueckliste, Artikel::GetItemNo(artikel), Beschreibung(artikel, sprache), anzahl,
                             Artikel::GetPrice(artikel), GewichtInGramm(artikel),
                             Artikel::GetPicture(artikel), Artikel::GetItemNoCustomer1(artikel),
                             Artikel::GetItemNoCustomer2(artikel));
}

int32_t DeckeMitSets(TUniversalObject* stueckliste, const TUniversalList* artikel, int32_t anzahl, uint8_t sprache,
                     const TSetRegeln& regeln) {
  int32_t n = anzahl;
  const int32_t eintraege = artikel ? artikel->Count() : 0;
  // Greedy from the end, so larger packs must stand later in the list. With packs of 20 then 50
  // and a count of 130, the 50s go first (2, rest 30), then one 20, rest 10. In the opposite order
  // six 20s would leave 10 and no 50 would fit.
  for (int32_t i = eintraege - 1; i >= 0; --i) {
    const TUniversalObject* eintrag = artikel->At(i);
    if (!Ausgewaehlt(eintrag, regeln)) continue;
    const int32_t stueck = Artikel::GetNumberOfPiecesInArticle(eintrag);
    if (stueck <= 0) continue;  // no pack size: nothing to divide by
    // A zero or negative count gives no sets, yet the entry can still be traced.
    const int32_t sets = n > 0 ? n / stueck : 0;
    if (regeln.Protokoll == TSetProtokoll::JederEintrag ||
        (regeln.Protokoll == TSetProtokoll::NurMitSets && sets > 0)) {
      // Must run before n is reduced, because the trace shows n as the dividend.
      Protokolliere(eintrag, n, stueck, sets);
    }
    if (sets > 0) {
      AddArtikelZeile(stueckliste, eintrag, sprache, sets);
      n -= sets * stueck;
    }
  }
  if (n <= 0) return 0;
  switch (regeln.Rest) {
    case TRestRegel::Basisartikel: {
      if (!regeln.Basis) return n;
      // Rounds up, so the line may cover more than the rest: 7 pieces with 4 per article give (7 +
      // 3) / 4 = 2. The 64-bit type keeps the sum from overflowing for a large n.
      const int64_t stueck = std::max<int32_t>(Artikel::GetNumberOfPiecesInArticle(regeln.Basis), 1);
      AddArtikelZeile(stueckliste, regeln.Basis, sprache, static_cast<int32_t>((n + stueck - 1) / stueck));
      return 0;
    }
    case TRestRegel::ErsterEintrag:
      if (eintraege == 0) return n;
      AddArtikelZeile(stueckliste, artikel->At(0), sprache, 1);
      return 0;
    case TRestRegel::Zeile:
      return n;
  }
  return n;
}

void WandleInSets(uint8_t sprache, TUniversalObject* konfiguration, const TUniversalList* artikel) {
  if (!artikel) return;
  const TUniversalObject* basis = nullptr;
  for (int32_t i = 0; i < artikel->Count() && !basis; ++i) {
    if (Artikel::GetTypeOfArticle(artikel->At(i)) == kEinzelartikel) basis = artikel->At(i);
  }
  if (!basis) return;
  TUniversalObject* stueckliste = FindKind(konfiguration, plan::kKindStueckliste);
  TUniversalList* zeilen = stueckliste ? stueckliste->Children() : nullptr;
  if (!zeilen) return;
  const std::string basisNr = Artikel::GetItemNo(basis);
  // The line rule makes DeckeMitSets return the rest instead of writing the base article again.
  const TSetRegeln packs{TSetAuswahl::SetsDesBasisartikels, basis, TRestRegel::Zeile, TSetProtokoll::Keines};
  // Only the lines that were there at the start: pack lines appended meanwhile
  // are not converted again, whatever their numbers.
  int32_t ende = zeilen->Count();
  for (int32_t i = 0; i < ende;) {
    TUniversalObject* zeile = zeilen->At(i);
    if (GetStuecklistenArtikelNr(zeile) != basisNr) {
      ++i;
      continue;
    }
    // A line of 130 with one pack size of 50 gains 2 packs and keeps 30. A line whose count is
    // already zero or less returns 0 and is removed.
    const int32_t rest = DeckeMitSets(stueckliste, artikel, GetStuecklistenAnzahl(zeile), sprache, packs);
    if (rest <= 0) {
      // The next line slides into position i, so i stays put and only the end moves down.
      zeilen->Delete(i, true);
      --ende;
    } else {
      zeile->SetShortLongInt(rest, plan::kAnzahl);
      ++i;
    }
  }
}

}  // namespace statics
