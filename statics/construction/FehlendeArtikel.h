#pragma once
// Parts for which the material determination finds no fitting article: a
// placeholder line with the placeholder article number and, as description,
// what is missing and a request to contact the maker, in the request language.
//
// Placeholders of different missing parts stay separate lines, each with its
// own count: only a placeholder for the same missing part adds to an earlier
// one.

#include <cstdint>
#include <string>

#include "statics/model/Stueckliste.h"

class TUniversalObject;

namespace statics {

// The article number of every placeholder line is kPlatzhalterArtikelNr (Stueckliste.h).
// The maker named in the contact request.
inline constexpr const char* kFirmenname = "Trelmar GmbH";

// The contact text of the request language (low seven bits: 0 German,
// 1 English, 3 Spanish, 4 Italian; French and any other number German).
std::string GetKontaktText(uint8_t sprache);
// The contact text followed by the firm name and "!".
std::string GetKontaktAnfrage(uint8_t sprache);

// The parts that can be missing: of the Vorn line, and the adapters
// ("Befestiger") and clamps of the Quarn line.
enum class TFehlteil { Sogsicherung, Schiene, Befestiger, Modulendhalter, Modulhalter };
// The part's name in the language of the contact text.
std::string GetFehlteilName(TFehlteil teil, uint8_t sprache);
// The description of a placeholder line: "<part>: <contact request>".
std::string GetPlatzhalterBeschreibung(TFehlteil teil, uint8_t sprache);

// Adds the count to the placeholder line of the same missing part, or appends
// a new placeholder line (price 0, weight 0, no picture or customer numbers,
// 5020 false). A count below 1 adds nothing and gives nil.
TUniversalObject* AddPlatzhalterZeile(TUniversalObject* stueckliste, TFehlteil teil, uint8_t sprache, int32_t anzahl);
// The same for a part named by the caller (in the request language).
TUniversalObject* AddPlatzhalterZeile(TUniversalObject* stueckliste, const std::string& teil, uint8_t sprache,
                                      int32_t anzahl);

// Marks an existing line as needing contact: its description becomes the
// contact request and its 5020 false; count, price and number stay.
void MarkiereKontakt(TUniversalObject* zeile, uint8_t sprache);

}  // namespace statics
