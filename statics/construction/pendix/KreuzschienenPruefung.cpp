/*
 * Proves the fastener and the cross rail of one zone for a given spacing and load factor. The four
 * public routines differ in how they get the zone, the load factor and the deflection limit; all
 * of them end in PruefeBereich. There PruefeAlle runs twice: once to search the span counts, which
 * go to the zone, and once at the smallest of those counts. The zone is working storage between
 * the passes, so the counts must be written before they are read back. The caller's maxima grow
 * over successive calls and are not reset here.
 */
#include "statics/construction/pendix/KreuzschienenPruefung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/construction/pendix/Profilwerte.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

// Beam mode of the fastener and cross-rail checks: a continuous beam over
// three spans.
constexpr int32_t kDreifeldtraeger = 3;

// KapazitaetVon fills this by position, so the order of the members must match its reads. Suction
// is negative, as the article stores it.
struct TBefestigerKapazitaet {
  double Parallel;
  double Druck;
  double Sog;
};

TBefestigerKapazitaet KapazitaetVon(const TUniversalObject* befestiger) {
  return {article::ReadDouble(befestiger, ArticleId::StrainPressureSuctionParallelKN),
          article::ReadDouble(befestiger, ArticleId::StrainPressureVerticalKN),
          article::ReadDouble(befestiger, ArticleId::StrainSuctionVerticalKN)};
}

// Which routine of the family runs: where its utilisations and counts go.
struct TVariante {
  // When set, the utilisations of the search pass also enter the caller's maxima. The zone's own
  // values are overwritten by the second pass.
  bool ersterDurchlaufSchreibtAuslastung;
  // When set, the counts returned by the second pass replace the individual largest counts on the
  // zone.
  bool zweiterDurchlaufSchreibtFelder;
};

// Result of one pass over the three checks: first the span counts, then the utilisations.
// NichtNachweisbar initialises it by position, so a new member must keep that order.
struct TDurchlauf {
  int32_t befestiger, spannung, durchbiegung;
  double uBefestiger, uSpannung, uDurchbiegung;
};

// Runs the three checks with the same spacing and load factor. With anzahl 0 each check looks for
// its own largest span count; with a positive anzahl each is evaluated at that count. The
// utilisations come back through reference parameters.
TDurchlauf PruefeAlle(const TUniversalObject* zone, const TBefestigerKapazitaet& k, const TQuerschnitt& q,
                      double abstandMM, bool richtung, double faktor, double grenze, int32_t anzahl) {
  TDurchlauf d{};
  d.befestiger = PruefeBefestigerabstand(zone, kDreifeldtraeger, d.uBefestiger, abstandMM, k.Parallel, k.Druck, k.Sog,
                                         faktor, anzahl);
  // The stress check takes Wy before Wz, while the deflection check below takes Iz before Iy. All
  // are plain doubles, so a swapped pair would still compile.
  d.spannung = PruefeSchieneSpannung(zone, richtung, d.uSpannung, abstandMM, kSigmaZulSchiene, q.Wy, q.Wz,
                                     kDreifeldtraeger, faktor, anzahl);
  d.durchbiegung =
      PruefeSchieneDurchbiegung(richtung, zone, d.uDurchbiegung, abstandMM, q.Iz, q.Iy, grenze, faktor, anzahl);
  return d;
}

// The NaN test must come first: std::max(maximum, NaN) returns maximum, because the comparison is
// false, and the failed check would vanish from the result.
void RaiseMax(double& maximum, double wert) {
  // A utilisation that is no number cannot be proved: it counts as unbounded.
  if (std::isnan(wert)) wert = std::numeric_limits<double>::infinity();
  maximum = std::max(maximum, wert);
}

// Each utilisation goes to the zone as it is and to the maxima through RaiseMax, so a NaN stays
// NaN on the zone but counts as infinite in the maxima.
void SchreibeAuslastungen(TUniversalObject* zone, const TDurchlauf& d, TKreuzschienenMaxima& maxima) {
  SetBereichAuslastungBefestiger(zone, d.uBefestiger);
  RaiseMax(maxima.Befestiger, d.uBefestiger);
  SetBereichAuslastungSpannungKreuzschiene(zone, d.uSpannung);
  RaiseMax(maxima.SpannungKreuzschiene, d.uSpannung);
  SetBereichAuslastungDurchbiegungKreuzschiene(zone, d.uDurchbiegung);
  RaiseMax(maxima.DurchbiegungKreuzschiene, d.uDurchbiegung);
}

void SchreibeFelder(TUniversalObject* zone, const TDurchlauf& d) {
  SetBereichMaxFelderBefestiger(zone, d.befestiger);
  SetBereichMaxFelderSpannungKreuzschiene(zone, d.spannung);
  SetBereichMaxFelderDurchbiegungKreuzschiene(zone, d.durchbiegung);
}

// A load factor that is no finite number proves nothing: every check of the
// zone fails without being run (a product with it would give no number).
int32_t NichtNachweisbar(TUniversalObject* zone, TKreuzschienenMaxima& maxima) {
  // Zero spans and infinite utilisations are written to both places. The returned 1 is the lower
  // bound that PruefeBereich also uses for a common count.
  const double unbegrenzt = std::numeric_limits<double>::infinity();
  TDurchlauf d{0, 0, 0, unbegrenzt, unbegrenzt, unbegrenzt};
  SchreibeFelder(zone, d);
  SchreibeAuslastungen(zone, d, maxima);
  return 1;
}

// The two passes over one zone; returns the common span count.
int32_t PruefeBereich(TUniversalObject* zone, const TUniversalObject* befestiger, const TUniversalObject* kreuzschiene,
                      double abstandMM, uint8_t schienenausrichtung, double faktor, double grenze, TVariante variante,
                      TKreuzschienenMaxima& maxima) {
  // This must precede both passes, since KreuzschienenLastfaktor signals an unusable geometry with
  // infinity. NaN is caught here as well.
  if (!std::isfinite(faktor)) return NichtNachweisbar(zone, maxima);
  const TBefestigerKapazitaet k = KapazitaetVon(befestiger);
  const TQuerschnitt q = QuerschnittVon(kreuzschiene);
  const bool richtung = schienenausrichtung != 0;

  // The closing 0 asks each check for its largest admissible count instead of an evaluation at a
  // fixed one.
  const TDurchlauf erster = PruefeAlle(zone, k, q, abstandMM, richtung, faktor, grenze, 0);
  // The counts have to be on the zone before the next step, which reads them back from there.
  SchreibeFelder(zone, erster);
  if (variante.ersterDurchlaufSchreibtAuslastung) SchreibeAuslastungen(zone, erster, maxima);

  // The weakest check sets the common count, with 1 as the floor so that the second pass never
  // receives 0, which would start another search. Counts of 4, 2 and 3 give 2; counts of 0, 2 and
  // 3 give 1.
  const int32_t gemeinsam = std::max({1, std::min({GetBereichMaxFelderBefestiger(zone),
                                                   GetBereichMaxFelderSpannungKreuzschiene(zone),
                                                   GetBereichMaxFelderDurchbiegungKreuzschiene(zone)})});

  const TDurchlauf zweiter = PruefeAlle(zone, k, q, abstandMM, richtung, faktor, grenze, gemeinsam);
  if (variante.zweiterDurchlaufSchreibtFelder) SchreibeFelder(zone, zweiter);
  // Written last, so the zone ends up with the utilisations at the common count whichever variant
  // runs.
  SchreibeAuslastungen(zone, zweiter, maxima);
  return gemeinsam;
}

// Gives nullptr for a configuration without zones and for an index below 0 or at or beyond the
// count; the callers then return and leave felder and maxima as they were.
TUniversalObject* BereichDerKonfiguration(const TUniversalObject* konfiguration, int32_t index) {
  const TUniversalList* bereiche = GetBereiche(konfiguration);
  if (!bereiche || index < 0 || index >= bereiche->Count()) return nullptr;
  return bereiche->At(index);
}

constexpr TVariante kMitErsterAuslastung{true, false};
// With this variant the search pass leaves the maxima alone, and the zone's counts are those of
// the second pass.
constexpr TVariante kTraufeHaken{false, true};

}  // namespace

// For a field of 5100 mm, modules of 1700 mm and n = 2 this gives 2 · 5100 / (1700 · 3) = 2.0. One
// more cross rail, n = 3, lowers it to 1.5.
double KreuzschienenLastfaktor(double feldlaengeMM, double modullaengeMM, int32_t n) {
  const double nenner = modullaengeMM * (static_cast<double>(n) + 1.0);
  // The negated comparison also catches a NaN product, which a plain test for <= 0 would let
  // through.
  if (!(nenner > 0.0)) return std::numeric_limits<double>::infinity();
  return 2.0 * feldlaengeMM / nenner;
}

void CheckCrossRails(TUniversalObject* konfiguration, int32_t bereichIndex, const TUniversalObject* roofHook,
                     const TUniversalObject* kreuzschiene, double abstandMM, uint8_t schienenausrichtung,
                     double feldlaengeMM, double modullaengeMM, int32_t n, TKreuzschienenMaxima& maxima,
                     int32_t& felder) {
  TUniversalObject* zone = BereichDerKonfiguration(konfiguration, bereichIndex);
  if (!zone) return;
  felder = PruefeBereich(zone, roofHook, kreuzschiene, abstandMM, schienenausrichtung,
                         KreuzschienenLastfaktor(feldlaengeMM, modullaengeMM, n),
                         GetDurchbiegungsgrenze(konfiguration), kMitErsterAuslastung, maxima);
}

void CheckCrossRailsHangerBolt(TUniversalObject* konfiguration, int32_t bereichIndex,
                               const TUniversalObject* hangerBolt, const TUniversalObject* kreuzschiene,
                               double abstandMM, uint8_t schienenausrichtung, double feldlaengeMM,
                               double modullaengeMM, int32_t n, TKreuzschienenMaxima& maxima, int32_t& felder) {
  TUniversalObject* zone = BereichDerKonfiguration(konfiguration, bereichIndex);
  if (!zone) return;
  felder = PruefeBereich(zone, hangerBolt, kreuzschiene, abstandMM, schienenausrichtung,
                         KreuzschienenLastfaktor(feldlaengeMM, modullaengeMM, n),
                         GetDurchbiegungsgrenze(konfiguration), kMitErsterAuslastung, maxima);
}

void CheckCrossRailsEaves(TUniversalObject* zone, const TUniversalObject* roofHook,
                          const TUniversalObject* kreuzschiene, double abstandMM, uint8_t schienenausrichtung,
                          double lastfaktor, double durchbiegungsgrenze, TKreuzschienenMaxima& maxima) {
  if (!zone) return;
  // The common count is dropped here because there is no output parameter for it; the variant
  // leaves the counts on the zone instead.
  PruefeBereich(zone, roofHook, kreuzschiene, abstandMM, schienenausrichtung, lastfaktor, durchbiegungsgrenze,
                kTraufeHaken, maxima);
}

void CheckCrossRailsEavesHangerBolt(TUniversalObject* konfiguration, int32_t bereichIndex,
                                    const TUniversalObject* hangerBolt, const TUniversalObject* kreuzschiene,
                                    double abstandMM, uint8_t schienenausrichtung, double lastfaktor,
                                    TKreuzschienenMaxima& maxima, int32_t& felder) {
  TUniversalObject* zone = BereichDerKonfiguration(konfiguration, bereichIndex);
  if (!zone) return;
  felder = PruefeBereich(zone, hangerBolt, kreuzschiene, abstandMM, schienenausrichtung, lastfaktor,
                         GetDurchbiegungsgrenze(konfiguration), kMitErsterAuslastung, maxima);
}

}  // namespace statics
