#pragma once
// The four sections of a calculation request, by their place in the request
// list: house (0), loads (1), planning (2) and exposed site (3). Every road
// and check takes them from here instead of indexing the list itself.

#include "objectstore/UniList.h"

namespace statics {

// What the service answers for a request without its four sections.
inline constexpr const char* kRequestIncomplete =
    "Die Anfrage enthält nicht die vier Abschnitte Haus, Lasten, Planung und Exponiert.";

struct RequestSections {
  TUniversalObject* Haus = nullptr;
  TUniversalObject* Lasten = nullptr;
  TUniversalObject* Planung = nullptr;
  TUniversalObject* Exponiert = nullptr;
};

// The sections of a request list. A list with fewer than four sections
// raises std::invalid_argument with the message the service answers.
RequestSections SectionsOf(TUniversalList& request);

}  // namespace statics
