#pragma once
// Covering a count of pieces by packs ("sets") of an article and the rest by
// single articles, and writing the chosen articles as parts-list lines. Every
// material step ends here; each one states its selection, base article,
// remainder rule and trace.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// Appends (or merges) the line of an article: its number, its description in
// the request language (0 German, 1 English, 2 French, 3 Spanish, 4 Italian;
// empty for any other), the count, its price, weight, picture and customer numbers.
// The line's weight is in grams, as the results declare it: the article kinds
// that keep their weight in kilograms (rails, telescope rails, roof hooks and
// adapters) are converted.
TUniversalObject* AddArtikelZeile(TUniversalObject* stueckliste, const TUniversalObject* artikel, uint8_t sprache,
                                  int32_t anzahl);

// Which entries of the article list may cover the count.
enum class TSetAuswahl {
  JederEintrag,          // every entry
  SetsDesBasisartikels,  // packs ("Set") whose BaseArticle is the base article's ItemNo
  ZumBasisartikel,       // entries whose BaseArticle is the base article's ItemNo, whatever their type
};

// What happens to the pieces that no whole pack covers.
enum class TRestRegel {
  Basisartikel,  // ceil(rest / pieces of the base article) lines of the base article
  ErsterEintrag, // one piece of the first list entry
  Zeile,         // nothing here: the rest stays with the caller
};

// Which entries write a trace line ("<description>: SetAnzahl = n div p = s").
enum class TSetProtokoll { Keines, JederEintrag, NurMitSets };

struct TSetRegeln {
  TSetAuswahl Auswahl = TSetAuswahl::JederEintrag;
  const TUniversalObject* Basis = nullptr;  // the single article of the step, if any
  TRestRegel Rest = TRestRegel::Basisartikel;
  TSetProtokoll Protokoll = TSetProtokoll::Keines;
};

// Walks the article list from its last entry to its first, adds the whole
// packs of each selected entry and applies the remainder rule. Returns the
// pieces left uncovered: 0 when the count was covered, the rest under the line
// rule, or when the rule has no article to use (no base article, an empty
// list), so that the step can add its placeholder. Entries without a positive
// pieces-per-article are passed over; a base article without one counts as a
// single piece.
int32_t DeckeMitSets(TUniversalObject* stueckliste, const TUniversalList* artikel, int32_t anzahl, uint8_t sprache,
                     const TSetRegeln& regeln);

// Replaces the lines of the base article (the first "Einzelartikel" of the
// list) by packs of it where packs fit; what no pack covers stays on the line,
// and a line left with nothing is removed.
void WandleInSets(uint8_t sprache, TUniversalObject* konfiguration, const TUniversalList* artikel);

}  // namespace statics
