#pragma once
// Reading an XML request ("ParameterListe") into the request list that
// calcAllPosibilities takes: the objects "Haus", "Lasten", "Planung" and
// "Exponiert" in this order, with the module type and the module rows under
// "Planung". For the Quarn line the adapter and sheet articles named in the
// request are looked up in the product files of the shared data folder.
//
// Any failure while reading (text that is no well-formed XML or too long, a
// wrong root, a missing, empty or unconvertible value, too many modules, an
// unreadable product file) raises; the caller answers with the message and
// calculates nothing. The calculation road then checks the values against
// their ranges (RequestChecks.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <pugixml.hpp>

#include "objectstore/UniList.h"

namespace statics {

// The most module positions and module rows a request may hold: more than
// the largest industrial roof carries. The document limit
// (xml::MaxDocumentBytes) bounds the request's size first.
inline constexpr size_t kMaxModule = 50000;
inline constexpr size_t kMaxModulreihen = 10000;

struct XmlRequest {
  std::unique_ptr<TUniversalList> ParamList;  // Haus, Lasten, Planung, Exponiert
  int32_t Language = 0;
  int32_t System = 0;
  int32_t Land = 0;
};

// Parses `text` into `document` (which keeps the request afterwards) and
// builds the request. Countries whose site loads the document cannot carry
// (every country but 0 to 3) are refused: their calculation would run on
// loads that were never given.
XmlRequest ReadXmlRequest(pugi::xml_document& document, std::string_view text);

}  // namespace statics
