#pragma once
// The proof of a Pendix configuration whose rails lie on cross rails, at the
// spacing its finished construction has. While listing, the rails are checked
// at the field length over the searched span count and each cross rail carries
// the field length over the count of cross rails; the construction then lays
// the cross rails at its own spacing (margins, extra cross rails near the rail
// ends) and thins the fasteners on them zone by zone. What is listed and drawn
// is proved here, with the same formulas at the built lengths:
// - rails: connection, stress and deflection at the longest span between two
//   cross rails under a rail strand in the zone (zones of both connectors, of
//   the span's middle and those its modules reach into), with the
//   continuous-beam coefficients of that strand's number of spans; the
//   cantilever at every rail end with its overhang (as stored, or as
//   measured along the strand when that is longer) and the span beside it;
// - cross rails: fastener, stress and deflection at the longest span between
//   two fasteners of a cross-rail strand in the zone (three-span
//   coefficients), under the load share of one cross rail, 2 · l / (L · m)
//   for a rail strand of length l resting on m cross rails and modules of
//   length L (1 · l / (L · m) and twice the rail loads for the special module
//   on purlins), the largest over the rails resting in the zone or carrying
//   modules that reach into it; the cantilever at every cross-rail end.
// A strand up the slope bends only under the loads normal to the roof.
// A rail resting on fewer than two cross rails, or a cross rail held by fewer
// than two fasteners, is no span that could be proved.
//
// Units as in the checks: spans mm, cantilevers m.

#include <vector>

class TUniversalObject;

namespace statics {

struct TZonenNachweisMitKreuzschienen {
  TUniversalObject* Zone = nullptr;
  double SchienenFeld = 0;       // the longest rail span built in the zone; 0 when none is
  double KreuzschienenFeld = 0;  // the longest fastener span of a cross rail in the zone
  double Lastanteil = 0;         // the load share of one cross rail
  double AuslastungAnschluss = 0, AuslastungSpannungSchiene = 0, AuslastungDurchbiegungSchiene = 0;
  double AuslastungKragarmSchiene = 0;
  double AuslastungBefestiger = 0, AuslastungSpannungKreuzschiene = 0, AuslastungDurchbiegungKreuzschiene = 0;
  double AuslastungKragarmKreuzschiene = 0;
};

struct TNachweisMitKreuzschienen {
  bool RailsOnCrossRails = false;                     // otherwise nothing is evaluated here
  bool SpansMeasured = false;                         // every rail and every cross rail rests on two supports at least
  std::vector<TZonenNachweisMitKreuzschienen> Zonen;  // in the configuration's zone order
};

// The checks at the built spacing of a configuration with cross-rail strands,
// a rail, a cross-rail and a fastener article; `haus` tells the special module
// on purlins. Empty zones otherwise.
TNachweisMitKreuzschienen NachweisMitKreuzschienen(const TUniversalObject* konfiguration, const TUniversalObject* haus);

// Writes the utilisations at the built spacing onto the zones and their
// largest onto the configuration; a check above 1 (or not a number), or a
// strand that rests on fewer than two supports, withdraws the proof. Does
// nothing to a configuration without cross-rail strands.
void SchreibeNachweisMitKreuzschienen(TUniversalObject* konfiguration, const TUniversalObject* haus);

}  // namespace statics
