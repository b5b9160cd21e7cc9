#pragma once
// The Pendix road of the calculation service: every combination of rail
// article, cross-rail article and fastener article that the product data
// offers becomes one configuration, checked against every roof zone.
//
// The road builds the roof zones of the request, reads the base rails, roof
// hooks and hanger bolts once and hands each combination to the proof of
// construction/pendix (PendixFeldsuche), which picks the layout and searches
// per zone the number of rail spans.

#include <cstdint>
#include <functional>
#include <memory>

#include "statics/construction/ArticleSource.h"
#include "statics/construction/pendix/PendixFeldsuche.h"
#include "statics/model/Konfigurationen.h"
#include "statics/service/RequestSections.h"

class TUniversalObject;

namespace statics {

// Called with each configuration of a list once it is complete, in list order.
using TKonfigurationFertig = std::function<void(TUniversalObject*)>;

// The checked configurations of the request, without construction or parts
// list (unless the eaves layout planned a construction for its checks).
// `Customer` is the customer group of the articles; `BefSystem` is handed to
// the construction planner; `geprueft`, when given, gets each configuration
// as soon as it is checked, before the next one is made. With
// `moduleLeihen` each configuration borrows the module rows of the request's
// planning instead of a copy and gives them back once `geprueft` has
// completed it (GibModulreihenZurueck may give them back earlier): the
// configurations then end without their modules, and a request of many
// modules holds its modules once instead of twice. Raises when the request
// or the article lists cannot be read.
std::unique_ptr<TKonfigurationen> ErstelleAllePendixKonfigurationen(const RequestSections& anfrage, int32_t BefSystem,
                                                                    int32_t Land, int32_t Customer,
                                                                    ArticleSource& quelle,
                                                                    const TDachkonstruktion& konstruktion,
                                                                    const TKonfigurationFertig& geprueft = nullptr,
                                                                    bool moduleLeihen = false);

// Moves the module rows a configuration borrowed back to the planning object
// they came from; nothing when the planning object holds rows already.
void GibModulreihenZurueck(TUniversalObject* konfiguration, TUniversalObject* planung);

}  // namespace statics
