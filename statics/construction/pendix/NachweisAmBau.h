#pragma once
// The proof of a Pendix configuration whose rails lie directly on the
// fasteners, at the spans its finished construction has. The enumeration
// finds for each check the largest number of base spacings one span may
// bridge; the construction then thins the fasteners of every rail strand by
// the smallest of them and the zones they stand in. What is listed and drawn
// is proved here: in each zone the fastener, rail stress and rail deflection
// checks at the longest span between neighbouring fasteners of a rail strand
// in that zone (the zones of both fasteners and of the span's middle, and the
// zones its modules reach into), the cantilever at every strand end with its
// overhang and the span beside it.
//
// Units as in the checks: spans mm, cantilevers m, forces kN, moments kNm,
// stresses kN/cm², deflections cm.

#include <cstdint>
#include <vector>

#include "statics/frame/Nachweise.h"

class TUniversalObject;

namespace statics {

struct TZonenNachweisAmBau {
  TUniversalObject* Zone = nullptr;
  double Feld = 0;  // the longest fastener span built in the zone; 0 when none is
  TBefestigerKraefte Befestiger;
  double AuslastungBefestiger = 0;
  TSchienenMomente Spannung;
  double AuslastungSpannung = 0;
  TSchienenDurchbiegung Durchbiegung;
  double AuslastungDurchbiegung = 0;
  // The governing strand end in the zone (none: 0 length and utilisation).
  TKragarmGrenzen KragarmGrenzen;
  double KragarmZul = 0;     // admissible by stress, cut to whole tenths
  double Kragarm = 0;        // the overhang, m
  double FeldAmKragarm = 0;  // the span beside it
  double KragarmDurchbiegung = 0, KragarmDurchbiegungZul = 0;
  double AuslastungKragarm = 0;
};

struct TNachweisAmBau {
  bool RailsOnFasteners = false;  // otherwise nothing is evaluated here
  bool SpansMeasured = false;     // some rail strand holds a span between two fasteners
  bool NurNormal = false;         // rails up the slope: the parallel loads run along them
  int32_t Felder = 3;             // continuous-beam coefficients of three spans
  double Grenzteiler = 0;         // deflection limit: span / divisor
  std::vector<TZonenNachweisAmBau> Zonen;  // in the configuration's zone order
};

// The checks at the built spans; empty zones without rails on fasteners, a
// rail article or a fastener article.
TNachweisAmBau NachweisAmBau(const TUniversalObject* konfiguration);

// Writes the utilisations at the built spans onto the zones (10058, 10061,
// 10081, 10082) and their largest onto the configuration; a check above 1
// (or not a number), or rails on which no span between fasteners was built,
// withdraws the configuration's proof.
// Configurations with cross rails are left as they are (NachweisMitKreuzschienen
// proves them).
void SchreibeNachweisAmBau(TUniversalObject* konfiguration);

}  // namespace statics
