/*
 * Keeps the lines of a parts list as child objects: it reads their fields, finds a line by article
 * number, appends or tops up lines, and merges lines of the same number. Adding searches first, so
 * a repeated number raises a count instead of making a second line. The merge does the same for a
 * list that already holds duplicates. Both combine counts through one saturating sum. Nothing is
 * kept outside the objects themselves.
 */
#include "statics/model/Stueckliste.h"

#include <limits>

#include "objectstore/UniList.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
// 2147483647 + 1 stays 2147483647 instead of turning negative.
int32_t Summe(int32_t a, int32_t b) {
  const int64_t summe = int64_t{a} + b;
  if (summe > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (summe < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(summe);
}

}  // namespace

TUniversalObject* GetStuecklistenItem(const TUniversalObject* stueckliste, int32_t index) {
  const TUniversalList* zeilen = stueckliste ? stueckliste->Children() : nullptr;
  // The nil test comes first because Count() is called on the list; a negative index is turned
  // away here as well.
  if (!zeilen || index < 0 || index >= zeilen->Count()) return nullptr;
  return zeilen->At(index);
}

std::string GetStuecklistenArtikelNr(const TUniversalObject* zeile) { return ReadShortText(zeile, plan::kArtikelNr); }
std::string GetStuecklistenBeschreibung(const TUniversalObject* zeile) {
  return ReadShortText(zeile, plan::kBeschreibung);
}
int32_t GetStuecklistenAnzahl(const TUniversalObject* zeile) { return ReadShortLongInt(zeile, plan::kAnzahl); }
double GetStuecklistenBetrag(const TUniversalObject* zeile) { return ReadShortDouble(zeile, plan::kZeilenbetrag); }
double GetStuecklistenGewicht(const TUniversalObject* zeile) { return ReadShortDouble(zeile, plan::kGewicht); }
double GetStuecklistenPreis(const TUniversalObject* zeile) { return ReadShortDouble(zeile, plan::kPreis); }

TUniversalObject* FindStuecklistenItem(const TUniversalObject* stueckliste, const std::string& artikelNr) {
  const TUniversalList* zeilen = stueckliste ? stueckliste->Children() : nullptr;
  if (!zeilen) return nullptr;
  for (int32_t i = 0; i < zeilen->Count(); ++i) {
    // The scan runs from the front, so with duplicates the earliest line wins. An empty text would
    // match the first line that has no number, which is why AddStuecklistenItem does not search
    // for one.
    if (GetStuecklistenArtikelNr(zeilen->At(i)) == artikelNr) return zeilen->At(i);
  }
  return nullptr;
}

TUniversalObject* AddStuecklistenItem(TUniversalObject* stueckliste, const std::string& artikelNr,
                                      const std::string& beschreibung, int32_t anzahl, double preis,
                                      double gewicht, const std::string& bild, const std::string& kundenNr1,
                                      const std::string& kundenNr2) {
  // Refusing before ProvideChildren leaves the list untouched by a call that adds nothing.
  if (!stueckliste || anzahl < 1) return nullptr;
  if (!artikelNr.empty()) {
    if (TUniversalObject* zeile = FindStuecklistenItem(stueckliste, artikelNr)) {
      // Only the count changes on a hit; the price, weight, texts and picture passed in are
      // ignored. A line with 5 and a call with 3 give 8.
      WriteShortLongInt(zeile, plan::kAnzahl, Summe(GetStuecklistenAnzahl(zeile), anzahl));
      return zeile;
    }
  }
  TUniversalList* zeilen = stueckliste->ProvideChildren();
  TUniversalObject* zeile = zeilen->Add(zeilen, plan::kStueckListItem, "StueckListItem");
  if (!zeile) return nullptr;
  zeile->ProvideShortPropertyList();
  zeile->ProvideChildren();
  WriteShortText(zeile, plan::kArtikelNr, artikelNr);
  WriteShortText(zeile, plan::kKundenNr1, kundenNr1);
  WriteShortText(zeile, plan::kKundenNr2, kundenNr2);
  WriteShortText(zeile, plan::kBeschreibung, beschreibung);
  WriteShortLongInt(zeile, plan::kAnzahl, anzahl);
  WriteShortDouble(zeile, plan::kPreis, preis);
  WriteShortDouble(zeile, plan::kGewicht, gewicht);
  WriteShortText(zeile, plan::kBild, bild);
  // Derived from the number rather than passed in: a line without an article number is marked as
  // not being an article.
  WriteShortBoolean(zeile, plan::kIstArtikel, !artikelNr.empty());
  return zeile;
}

void FasseStuecklisteZusammen(TUniversalObject* konfiguration) {
  TUniversalObject* stueckliste = FindKind(konfiguration, plan::kKindStueckliste);
  TUniversalList* zeilen = stueckliste ? stueckliste->Children() : nullptr;
  if (!zeilen) return;
  // Count() is read again on every pass because the inner loop shortens the list.
  for (int32_t i = 0; i < zeilen->Count(); ++i) {
    TUniversalObject* erste = zeilen->At(i);
    const std::string nummer = GetStuecklistenArtikelNr(erste);
    // Missing-article lines share one number but name different parts.
    if (nummer.empty() || nummer == kPlatzhalterArtikelNr) continue;
    // Earlier lines of this number have already taken this one; only later ones remain.
    for (int32_t j = i + 1; j < zeilen->Count();) {
      TUniversalObject* weitere = zeilen->At(j);
      if (GetStuecklistenArtikelNr(weitere) == nummer) {
        // The count has to be taken over before the line is deleted. Lines A 2, B 1, A 3 become A
        // 5, B 1.
        WriteShortLongInt(erste, plan::kAnzahl, Summe(GetStuecklistenAnzahl(erste), GetStuecklistenAnzahl(weitere)));
        // j stays where it is, since the following line has moved into this position; advancing
        // would skip it.
        zeilen->Delete(j, true);
      } else {
        ++j;
      }
    }
  }
}

}  // namespace statics
