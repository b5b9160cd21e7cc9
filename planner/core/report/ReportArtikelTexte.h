#pragma once
// The article descriptions of the parts list in the report's language. A
// parts list keeps the descriptions of the language it was calculated in; the
// catalogue holds each article's description in every language, so a report
// in another language takes them from there.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "planner/core/results/MaterialListe.h"

namespace planner::report {

// Item number -> description.
using ArtikelTexte = std::unordered_map<std::string, std::string>;

// Every article of the catalogue (the local files, or the product-data server
// online) with its description in the language (0 German .. 4 Italian); the
// first article of an item number counts, one without a text in that
// language is left out. A kind that cannot be fetched is left out as well:
// its rows keep the descriptions they were calculated with.
ArtikelTexte LadeArtikelTexte(bool local, uint8_t language, const MaterialServerCall& server = {});

}  // namespace planner::report
