#pragma once
// Structural checks of the rails zone by zone, with hand formulas for
// continuous beams on equally spaced supports: fastener forces, rail stress
// and deflection, the admissible cantilever, the hook utilisations of the
// adapter fastening; and the total price of a configuration's parts list.
//
// Units: spacings and spans mm, load-width factors m, section moduli cm³,
// moments of inertia cm⁴, forces kN, stresses kN/cm², cantilevers m. A
// utilisation of exactly 1.0 passes.

#include <cstdint>

class TUniversalObject;

namespace statics {

// Spans of the coefficient tables; the count searches go no further.
inline constexpr int32_t kMaxFelder = 200;
// Permissible rail stress the callers pass, kN/cm².
inline constexpr double kSigmaZulSchiene = 15.455;
// The admissible cantilever of a zone without any load, m.
inline constexpr double kKragarmOhneGrenze = 1000.0;
// The cantilever utilisation of a zone where a rail strand that no fastener
// holds ends: not proved, far above every real ratio.
inline constexpr double kAuslastungOhneBefestiger = 999.0;

// Continuous-beam coefficients by the number of equal spans (n taken into
// 1..200), in q L² and q L: the largest field moment, the most negative
// support moment (0 for one span) and the largest support force under
// pattern loading, from the three-moment equation, rounded to three decimals.
double FeldmomentBeiwert(int32_t n);
double StuetzmomentBeiwert(int32_t n);
double AuflagerkraftBeiwert(int32_t n);

double Feldmoment(int32_t n, double l, double q);
double Stuetzmoment(int32_t n, double l, double q);
double Auflagerkraft(int32_t n, double l, double q);
// The largest magnitude of the field and support moments of both line loads.
double MaxMoment(int32_t n, double l, double q1, double q2);

// The values behind the checks at one span, as a proof prints them. Spans
// in mm, load factors in m, forces kN, moments kNm (magnitudes), stresses
// kN/cm², deflections cm.
struct TBefestigerKraefte {
  double Beiwert = 0;   // support-force coefficient of n spans
  double Parallel = 0;  // the larger of pressure and suction case
  double Druck = 0;
  double Sog = 0;       // negative
};
TBefestigerKraefte BefestigerKraefte(const TUniversalObject* zone, int32_t n, double spannweiteMM, double faktor);

// Field and support moment of each direction under its governing load (the
// one of the larger magnitude, with its sign), their largest magnitude, and
// the stress; the parallel part is 0 with nurNormal.
struct TSchienenMomente {
  double FeldNormal = 0, StuetzNormal = 0, MaxNormal = 0;
  double FeldParallel = 0, StuetzParallel = 0, MaxParallel = 0;
  double Spannung = 0;
};
TSchienenMomente SchienenMomente(const TUniversalObject* zone, bool nurNormal, double spannweiteMM, double wNormal,
                                 double wParallel, int32_t n, double faktor);

struct TSchienenDurchbiegung {
  double Normal = 0, Parallel = 0;  // 0 for parallel with nurNormal
  double Vorhanden = 0;
  double Zulaessig = 0;  // span / divisor; unbounded without a divisor
};
TSchienenDurchbiegung SchienenDurchbiegung(const TUniversalObject* zone, bool nurNormal, double spannweiteMM,
                                           double traegheitParallel, double traegheitNormal, double grenzteiler,
                                           double faktor);

// The span-count checks: with a given count c > 0 the check is made once at
// c spacings (the result is c when it holds, else 0); with c = 0 the largest
// count k of spacings one span may bridge is searched, 0 when one spacing
// already fails and also when the search reaches kMaxFelder without an end
// (zero or missing loads prove nothing). The utilisation is that of
// max(k, 1) spacings (of c spacings with a given count).
int32_t PruefeBefestigerabstand(const TUniversalObject* zone, int32_t n, double& auslastung, double abstandMM,
                                double kapazitaetParallel, double kapazitaetDruck, double kapazitaetSog,
                                double faktor, int32_t anzahl);
int32_t PruefeSchieneSpannung(const TUniversalObject* zone, bool nurNormal, double& auslastung, double abstandMM,
                              double sigmaZul, double wNormal, double wParallel, int32_t n, double faktor,
                              int32_t anzahl);
// Deflection (cm) of a span (mm) under the characteristic normal or parallel loads.
double DurchbiegungNormal(const TUniversalObject* zone, double spannweiteMM, double traegheit, double faktor);
double DurchbiegungParallel(const TUniversalObject* zone, double spannweiteMM, double traegheit, double faktor);
int32_t PruefeSchieneDurchbiegung(bool nurNormal, const TUniversalObject* zone, double& auslastung, double abstandMM,
                                  double traegheitParallel, double traegheitNormal, double grenzteiler,
                                  double faktor, int32_t anzahl);

// The admissible cantilever by stress, cut down to a whole tenth of a metre;
// kKragarmOhneGrenze for a zone without design loads.
double KragarmZulSpannung(const TUniversalObject* zone, double sigmaZul, double wParallel, double wNormal);
// The lengths (m, uncut) at which the design loads of each direction reach
// the permissible stress in a cantilever; unbounded without load.
struct TKragarmGrenzen {
  double Normal = 0, Parallel = 0;
};
TKragarmGrenzen KragarmGrenzlaengen(const TUniversalObject* zone, double sigmaZul, double wParallel, double wNormal);
// Tip deflection (cm) of a cantilever of length kragarm (m) beside a span
// (mm) under the characteristic normal load, and its limit length/150 (cm).
double KragarmDurchbiegung(const TUniversalObject* zone, double kragarm, double abstandMM, double traegheit);
double KragarmDurchbiegungZul(double kragarm);
// With kragarm <= 0 searches the admissible cantilever (stress, then the
// deflection limit length/150 in steps of 0.1 m; utilisation 0); with a
// cantilever length returns the stress-admissible length and the deflection
// utilisation of that length.
double PruefeKragarm(const TUniversalObject* zone, double& auslastung, double abstandMM, double sigmaZul,
                     double wParallel, double wNormal, double traegheit, double kragarm);

// Hook utilisations of the adapter fastening for a load area A (m²).
double AuslastungHakenSchub(const TUniversalObject* zone, double flaeche);
double AuslastungHakenZug(const TUniversalObject* zone, double flaeche);
double AuslastungHakenInteraktion(const TUniversalObject* zone, double flaeche);

// Line totals (count x unit price) of the configuration's parts list and
// their sum as the total price 5019; 0 for an empty or missing list.
void BerechneGesamtpreis(TUniversalObject* konfiguration);

}  // namespace statics
