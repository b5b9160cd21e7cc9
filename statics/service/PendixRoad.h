#pragma once
// The Pendix road of the calculation service: every combination of rail
// article, cross-rail article and fastener article that the product data
// offers becomes one configuration, checked against every roof zone.
//
// The enumeration builds the roof zones of the request, reads the base
// rails, roof hooks and hanger bolts once, picks the layout from the planned
// cross rails and orientations, and searches per zone the number of rail
// spans (and so the number of cross rails) with which every check holds. The
// search stops at kMaxSchienenfelder spans: a zone in which no span count up
// to there passes keeps the checks of the last count and loses the proofs
// that failed, so its configuration is reported as not proved.
//
// Units: mm, degrees; cantilevers on the zones in m.

#include <cstdint>
#include <functional>
#include <memory>

#include "statics/construction/ArticleSource.h"
#include "statics/model/Konfigurationen.h"
#include "statics/service/RequestSections.h"

class TUniversalObject;

namespace statics {

// The largest number of rail spans (cross rails minus one) that the search
// tries per zone.
inline constexpr int32_t kMaxSchienenfelder = 199;

// The construction planner for a configuration (configuration, house, product
// line); the layout with rails along the eaves needs the strands it plans.
using TDachkonstruktion = std::function<void(TUniversalObject*, TUniversalObject*, int32_t)>;

// Called with each configuration of a list once it is complete, in list order.
using TKonfigurationFertig = std::function<void(TUniversalObject*)>;

// The layouts of the Pendix line.
enum class TPendixLayout {
  Keine,            // cross rails in an orientation no layout covers
  AufBefestigern,   // rails directly on the fasteners
  SchieneInFallinie,  // rails along the slope over cross rails on the fasteners
  SchieneInTraufe,  // rails along the eaves over cross rails up the slope
};
TPendixLayout WaehlePendixLayout(const TUniversalObject* haus, const TUniversalObject* planung);

// Lengths the checks work with (mm).
struct TPendixFeld {
  double Neigung = 0.0;         // α, degrees
  double LaengeFallinie = 0.0;  // S
  double LaengeTraufe = 0.0;    // B
  double Befestigerabstand = 0.0;  // a
};
TPendixFeld BerechnePendixFeld(const TUniversalObject* haus, TUniversalObject* planung);

// The rail spacing (mm, truncated) of `kreuzschienen` cross rails over a field
// length; 0 when fewer than two cross rails leave no spacing to measure.
int32_t PendixSchienenabstand(double laengeMM, int32_t kreuzschienen);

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

// Raise each zone's rail (5047) or cross-rail (5048) cantilever to the
// overhangs (m) of the strands whose ends lie in it.
void SetzeKragarmeSchienen(TUniversalObject* konfiguration);
void SetzeKragarmeKreuzschienen(TUniversalObject* konfiguration);

}  // namespace statics
