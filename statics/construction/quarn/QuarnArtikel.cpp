/*
 * Looks up articles by number and turns piece counts into parts-list lines, rounding up to whole
 * packs. Covering a need with the packs of a base article is left to DeckeMitSets, whose result
 * goes back to the caller.
 */
#include "statics/construction/quarn/QuarnArtikel.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/DBCustom_.h"
#include "statics/construction/SetAbdeckung.h"

namespace statics {

using Artikel = TCustomArtikelList;

const TUniversalObject* FindeArtikelNr(const TUniversalList* liste, const std::string& itemNo) {
  // Without the empty check, an empty number would match the first article whose own ItemNo is
  // empty.
  if (!liste || itemNo.empty()) return nullptr;
  for (int32_t i = 0; i < liste->Count(); ++i) {
    if (Artikel::GetItemNo(liste->At(i)) == itemNo) return liste->At(i);
  }
  return nullptr;
}

const TUniversalObject* FindeSchraube(const TUniversalList* holzschrauben, const TUniversalObject* artikel) {
  if (!artikel) return nullptr;
  return FindeArtikelNr(holzschrauben, article::ReadText(artikel, ArticleId::ScrewItemNo));
}

int32_t ArtikelFuerStueck(const TUniversalObject* artikel, int32_t rest) {
  const int64_t stueck = std::max<int32_t>(Artikel::GetNumberOfPiecesInArticle(artikel), 1);
  // The sum is formed in 64 bits because a rest near the int32_t limit plus the pack size would
  // overflow. Ten pieces in packs of 4 give (10 + 3) / 4 = 3; a rest of 0 gives 0.
  return static_cast<int32_t>((static_cast<int64_t>(rest) + stueck - 1) / stueck);
}

void ListeEinzelnOderSet(TUniversalObject* stueckliste, const TUniversalObject* artikel, uint8_t sprache,
                         int32_t anzahl) {
  if (!artikel) return;
  const std::string typ = Artikel::GetTypeOfArticle(artikel);
  if (typ == kEinzelartikel) {
    AddArtikelZeile(stueckliste, artikel, sprache, anzahl);
  } else if (typ == kSetArticle) {
    if (anzahl > 0) AddArtikelZeile(stueckliste, artikel, sprache, ArtikelFuerStueck(artikel, anzahl));
  }
}

int32_t DeckeMitQuarnSets(TUniversalObject* stueckliste, const TUniversalList* liste, const TUniversalObject* basis,
                          int32_t anzahl, uint8_t sprache) {
  return DeckeMitSets(stueckliste, liste, anzahl, sprache,
                      {TSetAuswahl::SetsDesBasisartikels, basis, TRestRegel::Zeile, TSetProtokoll::JederEintrag});
}

std::string Zahl0(double wert) {
  // NaN fails the comparison, so the isfinite test sends it, like infinity, to the fixed format.
  if (std::fabs(wert) < 1e6 || !std::isfinite(wert)) return platform::FormatFixed(wert, 0);
  return platform::FloatToStrGeneral(wert, platform::CurrentLocale().decimalSeparator, 6);
}

}  // namespace statics
