#pragma once
// The calculation request of a project: whether its inputs are complete, the
// request list of the four sections the calculation service reads ("Haus",
// "Lasten", "Planung", "Exponiert"), the planning copy without deleted modules
// and empty rows, and reading the service's answer.

#include <cstdint>
#include <memory>

#include "objectstore/UniList.h"
#include "platform/Variant.h"

class TProjectData;

namespace planner {

// Keys of the request's items, in their order.
enum CalcRequestKey : int32_t { kRequestHaus = 1, kRequestLasten = 2, kRequestPlanung = 3, kRequestExponiert = 4 };

struct Vollstaendigkeit {
  bool complete = false;
  // The tab of the first missing input (kPageWindSchnee or kPagePlanung), or
  // -1 when the active page stays (only the exposed site is missing).
  int page = -1;
};

// Outside the USA: snow and wind loads valid (80012, 80013), planning status
// (5021) 1 or 2, and a site that is either not exposed (80011) or has its
// exposed-site result (70008). In the USA (countries 7 and 8): the US load
// flags (80007, 80008) and the planning status; the exposed site is not asked.
Vollstaendigkeit PruefeEingaben(const TProjectData& project);

// Removes the first module flagged deleted (5066), row by row and within a
// row in order; its index within its row, or -1 when there is none.
int32_t RemoveDeletedModule(TUniversalObject* planning);
// Removes the first module row without modules; its index, or -1.
int32_t RemoveEmptyModulListe(TUniversalObject* planning);

// The request: full copies (properties and children at every level) of the
// house, load, planning and exposed-site sections under the keys and names
// above, each with the next free object id. With `cleanPlanning` the planning
// copy loses its deleted modules and then its empty rows.
std::unique_ptr<TUniversalList> BuildCalcRequest(const TProjectData& project, bool cleanPlanning);

// The service's answer as a configurations list: an empty Variant is an empty
// list; a Variant the object store cannot read, or a list holding anything
// but configurations, raises with the reason.
std::unique_ptr<TUniversalList> LeseKonfigurationen(const platform::Variant& answer);

}  // namespace planner
