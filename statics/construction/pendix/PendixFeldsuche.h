#pragma once
// The proof of one Pendix configuration while the calculation lists them:
// the layout from the planned cross rails and orientations, the lengths the
// checks work with, and per zone the search of the number of rail spans (and
// so the number of cross rails) with which every check holds. The search
// stops at kMaxSchienenfelder spans: a zone in which no span count up to
// there passes keeps the checks of the last count and loses the proofs that
// failed, so its configuration is reported as not proved.
//
// Units: mm, degrees; cantilevers on the zones in m.

#include <cstdint>
#include <functional>

class TUniversalObject;

namespace statics {

// The largest number of rail spans (cross rails minus one) that the search
// tries per zone.
inline constexpr int32_t kMaxSchienenfelder = 199;

// The construction planner for a configuration (configuration, house, product
// line); the layout with rails along the eaves needs the strands it plans.
using TDachkonstruktion = std::function<void(TUniversalObject*, TUniversalObject*, int32_t)>;

// The layouts of the Pendix line.
enum class TPendixLayout {
  Keine,              // cross rails in an orientation no layout covers
  AufBefestigern,     // rails directly on the fasteners
  SchieneInFallinie,  // rails along the slope over cross rails on the fasteners
  SchieneInTraufe,    // rails along the eaves over cross rails up the slope
};
TPendixLayout WaehlePendixLayout(const TUniversalObject* haus, const TUniversalObject* planung);

// Lengths the checks work with (mm).
struct TPendixFeld {
  double Neigung = 0.0;            // α, degrees
  double LaengeFallinie = 0.0;     // S
  double LaengeTraufe = 0.0;       // B
  double Befestigerabstand = 0.0;  // a
};
TPendixFeld BerechnePendixFeld(const TUniversalObject* haus, TUniversalObject* planung);

// The rail spacing (mm, truncated) of `kreuzschienen` cross rails over a field
// length; 0 when fewer than two cross rails leave no spacing to measure.
int32_t PendixSchienenabstand(double laengeMM, int32_t kreuzschienen);

// The articles of one configuration: rail, cross rail (nil without cross
// rails) and fastener (a roof hook, or a hanger bolt).
struct TPendixKandidat {
  TUniversalObject* Konfiguration;
  const TUniversalObject* Befestiger;
  bool IstHangerBolt;
  const TUniversalObject* Schiene;
  const TUniversalObject* Kreuzschiene;
};

// Checks the configuration in every zone in the given layout and sets its
// utilisations, rail spacing and proof state; `modul` is the planned module
// type. The layout with rails along the eaves plans its construction with
// `konstruktion` (house, product line `befSystem`) to learn its cantilevers.
void PruefePendixKonfiguration(TPendixLayout layout, const TPendixKandidat& kandidat, const TPendixFeld& feld,
                               uint8_t schienenausrichtung, const TUniversalObject* modul, TUniversalObject* haus,
                               int32_t befSystem, const TDachkonstruktion& konstruktion);

// Raise each zone's rail (5047) or cross-rail (5048) cantilever to the
// overhangs (m) of the strands whose ends lie in it.
void SetzeKragarmeSchienen(TUniversalObject* konfiguration);
void SetzeKragarmeKreuzschienen(TUniversalObject* konfiguration);

}  // namespace statics
