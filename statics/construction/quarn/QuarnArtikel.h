#pragma once
// Article lookups and listing rules that the Quarn material steps share: the
// screw of an article, the first article of a number, the single-or-pack
// count, and the cover of a need by the packs of one single article.

#include <cstdint>
#include <string>

class TUniversalList;
class TUniversalObject;

namespace statics {

// The first article of the list, in list order, whose ItemNo equals the text;
// nil for an empty text or no match.
const TUniversalObject* FindeArtikelNr(const TUniversalList* liste, const std::string& itemNo);

// The wood screw named by the article's ScrewItemNo, or nil.
const TUniversalObject* FindeSchraube(const TUniversalList* holzschrauben, const TUniversalObject* artikel);

// Lists a count by the article's type: a single article ("Einzelartikel")
// with the count, a pack ("Set") with ceil(count / pieces per pack), any other
// type not at all. A pack without a positive piece count counts as one piece.
void ListeEinzelnOderSet(TUniversalObject* stueckliste, const TUniversalObject* artikel, uint8_t sprache,
                         int32_t anzahl);

// Covers the need by the packs of the base article found in the list, walked
// from its last entry to its first; every pack entry writes its trace line.
// Returns the pieces left; the caller lists them by its own rule.
int32_t DeckeMitQuarnSets(TUniversalObject* stueckliste, const TUniversalList* liste, const TUniversalObject* basis,
                          int32_t anzahl, uint8_t sprache);

// ceil(rest / pieces per article of the article), a piece count below 1 taken as 1.
int32_t ArtikelFuerStueck(const TUniversalObject* artikel, int32_t rest);

// A whole number in a trace line: fixed notation without decimals (the
// general form with six digits beyond six integer places).
std::string Zahl0(double wert);

}  // namespace statics
