#pragma once
// The parts list of a configuration: the child "Stueckliste" (key 11000) whose
// children are its lines ("StueckListItem", key 11001), one per article number,
// in the order they were appended. The parts-list argument of these routines
// is that child object.

#include <cstdint>
#include <string>

class TUniversalObject;

namespace statics {

// Article number of every missing-article line (FehlendeArtikel.h).
inline constexpr const char* kPlatzhalterArtikelNr = "633-XXXX";

// The line at the index, or nil when the index is not in the list.
TUniversalObject* GetStuecklistenItem(const TUniversalObject* stueckliste, int32_t index);
std::string GetStuecklistenArtikelNr(const TUniversalObject* zeile);     // 11001
std::string GetStuecklistenBeschreibung(const TUniversalObject* zeile);  // 11002
int32_t GetStuecklistenAnzahl(const TUniversalObject* zeile);            // 11003
double GetStuecklistenBetrag(const TUniversalObject* zeile);             // 11004: count x unit price
double GetStuecklistenGewicht(const TUniversalObject* zeile);            // 11005: unit weight
double GetStuecklistenPreis(const TUniversalObject* zeile);              // 11006: unit price
// The first line whose article number equals the text exactly; nil also for a
// nil parts list or one without lines.
TUniversalObject* FindStuecklistenItem(const TUniversalObject* stueckliste, const std::string& artikelNr);

// Adds a count to the first line of a non-empty article number, or appends a
// new line with all the fields. A count below 1 adds nothing and gives nil.
// Lines without an article number (placeholders) are never merged. A count
// that would pass the largest 32-bit integer stops there.
TUniversalObject* AddStuecklistenItem(TUniversalObject* stueckliste, const std::string& artikelNr,
                                      const std::string& beschreibung, int32_t anzahl, double preis,
                                      double gewicht, const std::string& bild, const std::string& kundenNr1,
                                      const std::string& kundenNr2);

// Merges the lines of equal (non-empty) article numbers of the configuration's
// parts list into the first of them, which keeps its other fields. The
// missing-article lines stay apart: they share one number
// but name different parts.
void FasseStuecklisteZusammen(TUniversalObject* konfiguration);

}  // namespace statics
