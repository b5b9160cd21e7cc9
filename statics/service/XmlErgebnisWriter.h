#pragma once
// Writes the configurations of an XML calculation as the "Ergebnisliste":
// per configuration the proof state, the utilisations of fastener, rail and
// cross rail with their maximum, the bill of materials and the position of
// every part, sorted into the document's groups.
//
// A configuration loses its children once its element is written, so the
// memory of the planning data is taken back while the document grows. Lists
// that a configuration or strand lacks are written as empty.

#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "objectstore/UniList.h"

namespace statics {

// The cantilever ratio of a zone whose admissible cantilever is 0 or missing
// while it has a cantilever: not proved, well above every real ratio.
inline constexpr double kKragarmNichtNachgewiesen = 999.0;

// Writes the list one configuration at a time into the answer text: only the
// values of the configuration being written exist in `document` (its part
// positions go straight into text, group by group), and the configuration
// loses its children once written, so a calculation can hand
// each configuration over as soon as it is complete and never hold all of
// them, their elements and the text at once. Between configurations the
// call's time budget is checked.
class ErgebnisWriter {
 public:
  // Empties `document`; language and system as for WriteErgebnisliste.
  ErgebnisWriter(pugi::xml_document& document, int32_t language, int32_t system);
  // Room for an answer of about this many bytes, so that a text of hundreds
  // of megabytes is not copied each time it outgrows its buffer.
  void ReserveText(size_t bytes) { text_.reserve(bytes); }
  void Add(TUniversalObject* konfiguration);
  int32_t Count() const { return count_; }
  // The whole text; the writer is done.
  std::string Finish();

 private:
  pugi::xml_document& document_;
  int32_t language_;
  int32_t system_;
  int32_t count_ = 0;
  std::string text_ = "<Ergebnisliste>";
};

// Empties `document`, writes one "Konfiguration" per item of the list and
// returns the text. Language 0..4 chooses the description of the
// fastener article (another value writes it empty); system 0 (Pendix) also
// writes the rail and telescope pieces.
std::string WriteErgebnisliste(pugi::xml_document& document, TUniversalList& konfigurationen, int32_t language,
                               int32_t system);

// The zone's cantilever ratio: cantilever / admissible cantilever, 0 without
// either, kKragarmNichtNachgewiesen with a cantilever but no admissible one.
double KragarmVerhaeltnis(double kragarm, double kragarmZul);

}  // namespace statics
