#pragma once
// The two XML calculation methods: the request text read into the request
// list (XmlRequestReader.h), calculated by calcAllPosibilities, and answered
// as the "Ergebnisliste" text or as a project in the object store's project
// layout.
//
// A request that cannot be read is answered with the reason (as text or as a
// Variant holding it) and is not calculated; the call itself succeeds. A
// failure of the calculation, of its result or of the answer raises.
//
// Numbers are read and written with "." by locale-free conversions, so the
// call changes no process-wide setting.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "objectstore/UniList.h"
#include "platform/Variant.h"

namespace statics {

// Gets each configuration of the answer once it is complete, in list order.
using KonfigurationFertigFn = std::function<void(TUniversalObject*)>;

// calcAllPosibilities on the product files (IsLocal 1) for customer group 1,
// inside the process: the request list in (used up when configurations go to
// `fertig`, else left as it is), the configuration
// list out (nil when the product line has no road); raises on failure. A
// calculation may hand the configurations to `fertig` as they are completed
// (the first ones of the list, in its order; those not handed over are
// written after it returns); then it need not hold all of them in full.
using CalcAllPosibilitiesFn = std::function<std::unique_ptr<TUniversalList>(
    TUniversalList& request, int32_t Language, int32_t BefSystem, int32_t Land,
    const KonfigurationFertigFn& fertig)>;

// `request` and `result` are the server object's documents; each call replaces their content.
std::string CalcAllPosibilitiesByParamString(pugi::xml_document& request, pugi::xml_document& result,
                                             const std::string& ParamString, const CalcAllPosibilitiesFn& calc);

// The project: ProjectInfos with country (60016) and product line (60014),
// the request's house, exposure, loads and planning (with its proof state) as
// their sections, and the configurations; compressed.
platform::Variant CalcAllPosibilitiesByParamstringAsProjectfile(pugi::xml_document& request,
                                                                const std::string& ParamString,
                                                                const CalcAllPosibilitiesFn& calc);

}  // namespace statics
