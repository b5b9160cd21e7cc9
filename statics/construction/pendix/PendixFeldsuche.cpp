/*
 * Checks a Pendix configuration zone by zone and finds how far apart its cross rails may lie.
 * WaehlePendixLayout names the layout, BerechnePendixFeld supplies the field lengths and the
 * fastener spacing, and PruefePendixKonfiguration hands both to the check for that layout. With
 * cross rails, a search per zone finds the span count that holds, and the most demanding zone sets
 * the number of cross rails. Utilisations go onto the zones while a TMaxima gathers the largest
 * for the configuration. The overall proof is computed only after zones and maxima are written.
 */
#include "statics/construction/pendix/PendixFeldsuche.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/pendix/KreuzschienenPruefung.h"
#include "statics/construction/pendix/Profilwerte.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

// The connection between rail and cross rail, kN.
constexpr double kAnschlussParallel = 2.5;
constexpr double kAnschlussDruck = 7.5;
// Forces normal to the roof carry a sign here: suction is the negative limit.
constexpr double kAnschlussSog = -7.5;
// The admissible cantilever tried in the search, and the cap of the stored
// ones in the eaves layout, m.
constexpr double kKragarmGrenze = 0.4;
// Cross rails, and rails lying directly on fasteners, are checked as three-span beams whatever
// number of spans is built.
constexpr int32_t kDreifeldtraeger = 3;

// What one fastener carries, in kN. KapazitaetVon fills the members by position, so their order
// must match its list.
struct TKapazitaet {
  double Parallel = 0, Druck = 0, Sog = 0;
};

TKapazitaet KapazitaetVon(const TUniversalObject* befestiger) {
  return {article::ReadDouble(befestiger, ArticleId::StrainPressureSuctionParallelKN),
          article::ReadDouble(befestiger, ArticleId::StrainPressureVerticalKN),
          article::ReadDouble(befestiger, ArticleId::StrainSuctionVerticalKN)};
}

double CosDegrees(double grad) { return std::cos(Bogenmass(grad)); }

// The running maxima of one configuration.
struct TMaxima {
  double Befestiger = 0, Anschluss = 0, SpannungSchiene = 0, DurchbiegungSchiene = 0, KragarmSchiene = 0;
  double KragarmKreuzschiene = 0;
  // Filled by the cross-rail check functions, which receive it by reference, and not through
  // RaiseMax in this file.
  TKreuzschienenMaxima Kreuz;
};

void RaiseMax(double& maximum, double wert) {
  // std::max(0.8, NaN) returns 0.8, so a failed calculation would vanish from the maximum. As
  // infinity it stays visible and cannot be overtaken by a later zone.
  if (std::isnan(wert)) wert = std::numeric_limits<double>::infinity();
  maximum = std::max(maximum, wert);
}

// What one configuration is checked with.
struct TKandidat {
  // The pointers are borrowed from the caller and must outlive the check.
  TUniversalObject* Konfiguration;
  const TUniversalObject* Befestiger;
  bool IstHangerBolt;
  TQuerschnitt Schiene;
  TQuerschnitt Kreuzschiene;
  // Kept besides the cross-section because the cross-rail check functions take the article itself.
  const TUniversalObject* KreuzschieneArtikel;
  TKapazitaet Kapazitaet;
};

// The counts and the cantilever utilisation of one trial of the span search.
struct TVersuch {
  int32_t Anschluss = 0, SpannungSchiene = 0, DurchbiegungSchiene = 0;
  int32_t Befestiger = 0, SpannungKreuzschiene = 0, DurchbiegungKreuzschiene = 0;
  double KragarmAuslastung = 0;
  // A count of at least 1 means the check holds at the tried span. NaN needs its own test, as the
  // comparison with 1.0 is false for it and would let it pass. Without a cantilever trial the
  // utilisation stays 0 and does not decide.
  bool Haelt() const {
    return Anschluss >= 1 && SpannungSchiene >= 1 && DurchbiegungSchiene >= 1 && Befestiger >= 1 &&
           SpannungKreuzschiene >= 1 && DurchbiegungKreuzschiene >= 1 && !(KragarmAuslastung > 1.0) &&
           !std::isnan(KragarmAuslastung);
  }
};

// The outcome of the span search in one zone.
struct TSuche {
  // Keeps the largest count when the search fails, so the zone can still be evaluated and show its
  // utilisations; gefunden tells the two cases apart.
  int32_t n = kMaxSchienenfelder;
  bool gefunden = false;
  TVersuch letzter;
};

// A zone whose search found no span count loses the proofs of the checks that
// failed at the last count tried (all of them when nothing could be tried).
void EntzieheNachweise(TUniversalObject* zone, const TSuche& suche) {
  // Both callers run this after SetzeBereichNachweise, so that the withdrawals have the last word
  // on the zone.
  if (suche.gefunden) return;
  const TVersuch& v = suche.letzter;
  if (v.Anschluss < 1) SetBereichNachweisSchienenanschluss(zone, false);
  if (v.SpannungSchiene < 1) SetBereichNachweisSpannungSchiene(zone, false);
  if (v.DurchbiegungSchiene < 1) SetBereichNachweisDurchbiegungSchiene(zone, false);
  if (v.KragarmAuslastung > 1.0 || std::isnan(v.KragarmAuslastung)) SetBereichNachweisKragarmSchiene(zone, false);
  if (v.Befestiger < 1) SetBereichNachweisBefestiger(zone, false);
  if (v.SpannungKreuzschiene < 1) SetBereichNachweisSpannungKreuzschiene(zone, false);
  if (v.DurchbiegungKreuzschiene < 1) SetBereichNachweisDurchbiegungKreuzschiene(zone, false);
}

// Parameters of the span search of a cross-rail layout.
struct TSuchParameter {
  double Basis;              // S or B, mm: span = Basis / n
  bool Richtung;             // direction flag of the rail checks
  double Faktor;             // load factor of connection, rail stress and deflection
  bool KragarmVersuch;       // the cantilever trial belongs to the test
  double Lastbreite;         // k = Lastbreite / (n + 1)
  double Befestigerabstand;  // a
  uint8_t Schienenausrichtung;
  double Grenze;             // deflection limit divisor
};

// Runs every check once for n rail spans. The utilisations in u are thrown away, as the search
// needs only the counts; the cantilever is the exception and is judged by its utilisation.
TVersuch Versuche(const TUniversalObject* zone, const TKandidat& k, const TSuchParameter& p, int32_t n) {
  TVersuch v;
  double u = 0;
  const double feld = p.Basis / n;
  v.Anschluss = PruefeBefestigerabstand(zone, n, u, feld, kAnschlussParallel, kAnschlussDruck, kAnschlussSog,
                                        p.Faktor, 0);
  v.SpannungSchiene =
      PruefeSchieneSpannung(zone, p.Richtung, u, feld, kSigmaZulSchiene, k.Schiene.Wy, k.Schiene.Wz, n, p.Faktor, 0);
  v.DurchbiegungSchiene =
      PruefeSchieneDurchbiegung(p.Richtung, zone, u, feld, k.Schiene.Iz, k.Schiene.Iy, p.Grenze, p.Faktor, 0);
  if (p.KragarmVersuch) {
    // The first call, with no overhang, only asks for the admissible cantilever; the second
    // measures the utilisation at that length, at most 0.4 m. An admissible 0.55 is tried at 0.4,
    // an admissible 0.3 at 0.3.
    const double k0 = PruefeKragarm(zone, u, feld, kSigmaZulSchiene, k.Schiene.Wz, k.Schiene.Wy, k.Schiene.Iy, 0.0);
    PruefeKragarm(zone, v.KragarmAuslastung, feld, kSigmaZulSchiene, k.Schiene.Wz, k.Schiene.Wy, k.Schiene.Iy,
                  std::min(k0, kKragarmGrenze));
  }
  // n spans rest on n + 1 cross rails, which share the load. A field of 6000 mm with modules of
  // 2000 mm has a Lastbreite of 2 · 6000 / 2000 = 6, so two spans leave each of the three cross
  // rails a share of 2.
  const double last = p.Lastbreite / (n + 1);
  // The direction value belongs to the strands that rest on the fasteners. With rails up the slope
  // Richtung is true and the value 0, so the cross rail is checked in the other direction, at
  // right angles to its rail.
  const bool kreuzRichtung = p.Schienenausrichtung != 0;
  v.Befestiger = PruefeBefestigerabstand(zone, kDreifeldtraeger, u, p.Befestigerabstand, k.Kapazitaet.Parallel,
                                         k.Kapazitaet.Druck, k.Kapazitaet.Sog, last, 0);
  v.SpannungKreuzschiene = PruefeSchieneSpannung(zone, kreuzRichtung, u, p.Befestigerabstand, kSigmaZulSchiene,
                                                 k.Kreuzschiene.Wy, k.Kreuzschiene.Wz, kDreifeldtraeger, last, 0);
  v.DurchbiegungKreuzschiene = PruefeSchieneDurchbiegung(kreuzRichtung, zone, u, p.Befestigerabstand,
                                                         k.Kreuzschiene.Iz, k.Kreuzschiene.Iy, p.Grenze, last, 0);
  return v;
}

// The smallest n in 1..kMaxSchienenfelder with which every check holds. A
// field without length cannot be searched: the search then fails at once.
TSuche SucheSchienenfelder(const TUniversalObject* zone, const TKandidat& k, const TSuchParameter& p) {
  TSuche s;
  // The negated comparison also turns away NaN, which a test for zero or less would let through.
  if (!(p.Basis > 0.0) || !std::isfinite(p.Basis)) return s;
  // Counting upwards makes the first hit the widest span and so the fewest cross rails: 6000 mm is
  // tried at 6000, 3000, 2000 and so on. Each trial replaces letzter, so a failed search ends with
  // the results of the shortest span.
  for (int32_t n = 1; n <= kMaxSchienenfelder; ++n) {
    s.letzter = Versuche(zone, k, p, n);
    if (s.letzter.Haelt()) {
      s.n = n;
      s.gefunden = true;
      return s;
    }
  }
  return s;
}

// The largest overhang (mm) over both ends of every strand of a holder.
double GroessterUeberstand(const TUniversalObject* halter) {
  // Starting at zero means negative overhangs are ignored and a holder without strands gives 0.
  double groesster = 0.0;
  const int32_t anzahl = GetAnzahlStraenge(halter);
  for (int32_t i = 0; i < anzahl; ++i) {
    const TUniversalObject* strang = halter->Children()->At(i);
    groesster = std::max({groesster, GetUeberstandAnfang(strang), GetUeberstandEnde(strang)});
  }
  return groesster;
}

// Cuts towards zero: -3.7 becomes -3. Converting a double beyond the int32_t range is undefined,
// so 5e9 is first held at 2147483647; NaN and infinities give 0.
int32_t Abgeschnitten(double wert) {
  if (!std::isfinite(wert)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(wert), -2147483648.0, 2147483647.0));
}

// Whether a rail strand that no fastener holds ends in the zone (in any zone
// when `zone` is nil): its cantilever proof there fails.
bool SchieneOhneBefestiger(TUniversalObject* konfiguration, const TUniversalObject* zone) {
  const TUniversalObject* halter = GetSchienen(konfiguration);
  const int32_t anzahl = GetAnzahlStraenge(halter);
  for (int32_t i = 0; i < anzahl; ++i) {
    const TUniversalObject* strang = halter->Children()->At(i);
    if (!GetMarkeOhneBefestiger(strang)) continue;
    if (!zone) return true;
    // Either end is enough. The zone is looked up from whole-number coordinates, in the same way
    // as in SetzeKragarme, so both assign a strand end to the same zone.
    for (const cad::TPoint3D& p : {GetStrangAnfang(strang), GetStrangEnde(strang)}) {
      if (FindeBereich({Abgeschnitten(p.X), Abgeschnitten(p.Y)}, konfiguration) == zone) return true;
    }
  }
  return false;
}

void SchreibeKonfigurationsMaxima(TUniversalObject* konfiguration, const TMaxima& m, bool mitKreuzschiene) {
  // Only one side is raised in a given layout: the first where rails lie on fasteners, the second
  // where cross rails carry them. Taking the larger serves both.
  SetAuslastungBefestiger(konfiguration, std::max(m.Befestiger, m.Kreuz.Befestiger));
  // Without cross rails there is no such connection, and the stored value is left as it is.
  if (mitKreuzschiene) SetAuslastungSchienenanschluss(konfiguration, m.Anschluss);
  SetAuslastungSpannungSchiene(konfiguration, m.SpannungSchiene);
  SetAuslastungDurchbiegungSchiene(konfiguration, m.DurchbiegungSchiene);
  SetAuslastungKragarmSchiene(konfiguration, m.KragarmSchiene);
  if (mitKreuzschiene) {
    SetAuslastungSpannungKreuzschiene(konfiguration, m.Kreuz.SpannungKreuzschiene);
    SetAuslastungDurchbiegungKreuzschiene(konfiguration, m.Kreuz.DurchbiegungKreuzschiene);
    SetAuslastungKragarmKreuzschiene(konfiguration, m.KragarmKreuzschiene);
  }
}

// ---- The three layouts ---------------------------------------------------------------

void PruefeAufBefestigern(const TKandidat& k, const TPendixFeld& feld, uint8_t schienenausrichtung) {
  // The rail itself spans from fastener to fastener here, so the spacing a takes the place of the
  // rail span and no search for cross rails is needed.
  TUniversalObject* konfiguration = k.Konfiguration;
  TUniversalList* bereiche = GetBereiche(konfiguration);
  const double grenze = GetDurchbiegungsgrenze(konfiguration);
  const bool richtung = schienenausrichtung != 0;
  // One overhang, the largest of the configuration, converted from mm to m, stands for every zone.
  const double ueberstand = GroessterUeberstand(GetSchienen(konfiguration)) / 1000.0;
  const bool lose = SchieneOhneBefestiger(konfiguration, nullptr);
  TMaxima m;
  for (int32_t i = 0; bereiche && i < bereiche->Count(); ++i) {
    TUniversalObject* zone = bereiche->At(i);
    SetBereichKragarmSchiene(zone, ueberstand);
    SetBereichKragarmKreuzschiene(zone, 0.0);
    // The three lambdas below share this variable and each call overwrites it, so its value must
    // be stored before the next check runs.
    double u = 0;
    const double a = feld.Befestigerabstand;
    // A count of 0 searches for the largest number of spacings that holds; a positive count
    // evaluates at exactly that number and leaves the utilisation in u.
    const auto befestiger = [&](int32_t anzahl) {
      return PruefeBefestigerabstand(zone, kDreifeldtraeger, u, a, k.Kapazitaet.Parallel, k.Kapazitaet.Druck,
                                     k.Kapazitaet.Sog, 1.0, anzahl);
    };
    const auto spannung = [&](int32_t anzahl) {
      return PruefeSchieneSpannung(zone, richtung, u, a, kSigmaZulSchiene, k.Schiene.Wy, k.Schiene.Wz,
                                   kDreifeldtraeger, 1.0, anzahl);
    };
    const auto durchbiegung = [&](int32_t anzahl) {
      return PruefeSchieneDurchbiegung(richtung, zone, u, a, k.Schiene.Iz, k.Schiene.Iy, grenze, 1.0, anzahl);
    };
    // The counts go into the cross-rail fields although the rail is what is checked: it is the
    // member resting on the fasteners.
    SetBereichMaxFelderBefestiger(zone, befestiger(0));
    SetBereichMaxFelderSpannungKreuzschiene(zone, spannung(0));
    SetBereichMaxFelderDurchbiegungKreuzschiene(zone, durchbiegung(0));
    // The construction sets the fasteners the smallest of the three counts
    // apart: each check is reported at that span, not at its own largest.
    const int32_t gebaut =
        std::max({1, std::min({GetBereichMaxFelderBefestiger(zone), GetBereichMaxFelderSpannungKreuzschiene(zone),
                               GetBereichMaxFelderDurchbiegungKreuzschiene(zone)})});
    // Counts of 4, 3 and 5 put all three evaluations at 3. The lower bound of 1 matters because a
    // 0 passed here would start a new search instead of an evaluation.
    befestiger(gebaut);
    SetBereichAuslastungBefestiger(zone, u);
    RaiseMax(m.Befestiger, u);
    spannung(gebaut);
    SetBereichAuslastungSpannungSchiene(zone, u);
    RaiseMax(m.SpannungSchiene, u);
    durchbiegung(gebaut);
    SetBereichAuslastungDurchbiegungSchiene(zone, u);
    RaiseMax(m.DurchbiegungSchiene, u);
    SetBereichKragarmZulSchiene(zone, PruefeKragarm(zone, u, a, kSigmaZulSchiene, k.Schiene.Wz, k.Schiene.Wy,
                                                    k.Schiene.Iy, GetBereichKragarmSchiene(zone)));
    // The admissible length above is still stored; only the utilisation is replaced. In this
    // layout one strand without fasteners fails the cantilever in every zone.
    if (lose) u = kAuslastungOhneBefestiger;
    SetBereichAuslastungKragarmSchiene(zone, u);
    RaiseMax(m.KragarmSchiene, u);
    SetzeBereichNachweise(zone);
  }
  SchreibeKonfigurationsMaxima(konfiguration, m, false);
  BerechneNachgewiesen(konfiguration);
}

// Connection, rail stress and rail deflection at n rail spans, searched
// (start 0) or evaluated at a start count; results onto the zone.
struct TSchienenpruefung {
  // Held by reference, so an object of this type must not outlive the candidate it was made from.
  const TKandidat& k;
  double feld;  // span mm
  int32_t n;
  bool richtung;
  double faktor;
  double grenze;

  // The count is stored either way. With m nil the utilisation is left alone on both the zone and
  // the maxima, which lets a first pass collect counts before the real evaluation.
  void Anschluss(TUniversalObject* zone, int32_t start, TMaxima* m) const {
    double u = 0;
    SetBereichMaxFelderSchienenanschluss(zone, PruefeBefestigerabstand(zone, n, u, feld, kAnschlussParallel,
                                                                       kAnschlussDruck, kAnschlussSog, faktor, start));
    if (!m) return;
    SetBereichAuslastungSchienenanschluss(zone, u);
    RaiseMax(m->Anschluss, u);
  }
  void Spannung(TUniversalObject* zone, int32_t start, TMaxima* m) const {
    double u = 0;
    SetBereichMaxFelderSpannungSchiene(zone, PruefeSchieneSpannung(zone, richtung, u, feld, kSigmaZulSchiene,
                                                                   k.Schiene.Wy, k.Schiene.Wz, n, faktor, start));
    if (!m) return;
    SetBereichAuslastungSpannungSchiene(zone, u);
    RaiseMax(m->SpannungSchiene, u);
  }
  void Durchbiegung(TUniversalObject* zone, int32_t start, TMaxima* m) const {
    double u = 0;
    SetBereichMaxFelderDurchbiegungSchiene(
        zone, PruefeSchieneDurchbiegung(richtung, zone, u, feld, k.Schiene.Iz, k.Schiene.Iy, grenze, faktor, start));
    if (!m) return;
    SetBereichAuslastungDurchbiegungSchiene(zone, u);
    RaiseMax(m->DurchbiegungSchiene, u);
  }
};

void PruefeSchieneInFallinie(const TKandidat& k, const TPendixFeld& feld, uint8_t schienenausrichtung,
                             double modullaenge) {
  // Rails run up the slope and rest on cross rails along the eaves. The strands are taken as they
  // stand: unlike PruefeSchieneInTraufe, nothing is rebuilt between the search and the evaluation.
  TUniversalObject* konfiguration = k.Konfiguration;
  TUniversalList* bereiche = GetBereiche(konfiguration);
  const double grenze = GetDurchbiegungsgrenze(konfiguration);
  const double S = feld.LaengeFallinie;
  const double a = feld.Befestigerabstand;
  // The cantilever takes part in the search only for hanger bolts; with other fasteners it is
  // evaluated afterwards at the real overhang. A module without length gets an infinite load width
  // instead of a division by zero.
  const TSuchParameter p{S,    true, 1.0, k.IstHangerBolt, modullaenge > 0.0 ? 2.0 * S / modullaenge : HUGE_VAL,
                         a,    schienenausrichtung, grenze};
  const double ueberstandSchiene = GroessterUeberstand(GetSchienen(konfiguration)) / 1000.0;
  const double ueberstandKreuz = GroessterUeberstand(FindKind(konfiguration, plan::kKindKreuzschienen)) / 1000.0;
  const bool lose = SchieneOhneBefestiger(konfiguration, nullptr);
  TMaxima m;
  int32_t X = 0;
  for (int32_t i = 0; bereiche && i < bereiche->Count(); ++i) {
    TUniversalObject* zone = bereiche->At(i);
    // The zone carries no cantilever during the search and the rail checks; the real overhangs are
    // written further down, before the cross rails are checked.
    SetBereichKragarmSchiene(zone, 0.0);
    SetBereichKragarmKreuzschiene(zone, 0.0);
    const TSuche suche = SucheSchienenfelder(zone, k, p);
    const int32_t n = suche.n;
    // The most demanding zone decides: zones needing 2, 4 and 3 spans give X = 5 cross rails and a
    // spacing of S / 4.
    X = std::max(X, n + 1);

    // Each zone is evaluated at the span its own search found, so one needing 2 spans is checked
    // at S / 2 even where another needs 4.
    const TSchienenpruefung schiene{k, S / n, n, true, 1.0, grenze};
    schiene.Anschluss(zone, 0, &m);
    schiene.Spannung(zone, 0, &m);
    schiene.Durchbiegung(zone, 0, &m);

    SetBereichKragarmSchiene(zone, ueberstandSchiene);
    SetBereichKragarmKreuzschiene(zone, ueberstandKreuz);
    double u = 0;
    SetBereichKragarmZulSchiene(zone, PruefeKragarm(zone, u, S / n, kSigmaZulSchiene, k.Schiene.Wz, k.Schiene.Wy,
                                                    k.Schiene.Iy, ueberstandSchiene));
    if (lose) u = kAuslastungOhneBefestiger;
    SetBereichAuslastungKragarmSchiene(zone, u);
    RaiseMax(m.KragarmSchiene, u);

    int32_t felder = 0;
    if (k.IstHangerBolt) {
      CheckCrossRailsHangerBolt(konfiguration, i, k.Befestiger, k.KreuzschieneArtikel, a, schienenausrichtung, S,
                                modullaenge, n, m.Kreuz, felder);
    } else {
      CheckCrossRails(konfiguration, i, k.Befestiger, k.KreuzschieneArtikel, a, schienenausrichtung, S, modullaenge,
                      n, m.Kreuz, felder);
    }

    SetBereichKragarmZulKreuzschiene(zone, PruefeKragarm(zone, u, a, kSigmaZulSchiene, k.Kreuzschiene.Wz,
                                                         k.Kreuzschiene.Wy, k.Kreuzschiene.Iy, ueberstandKreuz));
    SetBereichAuslastungKragarmKreuzschiene(zone, u);
    RaiseMax(m.KragarmKreuzschiene, u);
    SetzeBereichNachweise(zone);
    EntzieheNachweise(zone, suche);
  }
  SchreibeKonfigurationsMaxima(konfiguration, m, true);
  // Without zones X is still 0 and the stored spacing becomes 0.
  SetSchienenabstand(konfiguration, PendixSchienenabstand(S, X));
  BerechneNachgewiesen(konfiguration);
}

void PruefeSchieneInTraufe(const TKandidat& k, const TPendixFeld& feld, uint8_t schienenausrichtung,
                           const TUniversalObject* haus, const TUniversalObject* modul, int32_t befSystem,
                           TUniversalObject* hausFuerKonstruktion, const TDachkonstruktion& konstruktion) {
  // Works in two passes, because the cantilevers are known only once the strands are built. The
  // first searches the spans and fixes the number of cross rails; the construction then runs with
  // that spacing, and the second pass evaluates every zone at the common span with the overhangs
  // built.
  TUniversalObject* konfiguration = k.Konfiguration;
  TUniversalList* bereiche = GetBereiche(konfiguration);
  const double grenze = GetDurchbiegungsgrenze(konfiguration);
  const double B = feld.LaengeTraufe;
  const double a = feld.Befestigerabstand;
  const double modullaenge = TModulListe::GetLength(modul);
  const bool sonderfall = IsFirstSolarOnPurlins(modul, haus);
  const double f = sonderfall ? 2.0 : 1.0;
  // The special module puts twice the load on the rail and half the share on the cross rail. For B
  // = 6000, modules of 2000 mm and 3 cross rails the share is 2 · 6000 / 2000 / 3 = 2, and 1 in
  // the special case.
  const double c = modullaenge > 0.0 ? (sonderfall ? 1.0 : 2.0) / modullaenge : HUGE_VAL;
  const TSuchParameter p{B, false, f, true, c * B, a, schienenausrichtung, grenze};

  // The span search per zone gives the number of cross rails.
  int32_t X = 0;
  // Kept for the second pass and read there by zone index, so the construction in between must
  // leave the number and order of the zones unchanged.
  std::vector<TSuche> suchen;
  for (int32_t i = 0; bereiche && i < bereiche->Count(); ++i) {
    TUniversalObject* zone = bereiche->At(i);
    // Clearing is required: SetzeKragarme only raises a stored cantilever, so a value from an
    // earlier run would otherwise survive.
    SetBereichKragarmSchiene(zone, 0.0);
    SetBereichKragarmKreuzschiene(zone, 0.0);
    suchen.push_back(SucheSchienenfelder(zone, k, p));
    X = std::max(X, suchen.back().n + 1);
  }
  SetSchienenabstand(konfiguration, PendixSchienenabstand(B, X));

  // The construction with that spacing decides the cantilevers.
  if (konstruktion) konstruktion(konfiguration, hausFuerKonstruktion, befSystem);
  SetzeKragarmeSchienen(konfiguration);
  SetzeKragarmeKreuzschienen(konfiguration);

  TMaxima m;
  // Common to all zones: if they need 2 and 4 spans, X is 5 and both are checked at B / 4. Any
  // zone makes X at least 2, so n falls below 1 only when there are none.
  const int32_t n = X - 1;
  const double last = X > 0 ? c * B / X : 0.0;
  for (int32_t i = 0; bereiche && i < bereiche->Count() && n >= 1; ++i) {
    TUniversalObject* zone = bereiche->At(i);
    const TSchienenpruefung schiene{k, B / n, n, false, f, grenze};
    // The first round passes no maxima because it only collects the three counts. The second
    // repeats the checks at the smallest of them, so that the reported utilisations belong to one
    // and the same count.
    schiene.Anschluss(zone, 0, nullptr);
    schiene.Spannung(zone, 0, nullptr);
    schiene.Durchbiegung(zone, 0, nullptr);
    const int32_t gemeinsam =
        std::max({1, std::min({GetBereichMaxFelderSchienenanschluss(zone), GetBereichMaxFelderSpannungSchiene(zone),
                               GetBereichMaxFelderDurchbiegungSchiene(zone)})});
    schiene.Anschluss(zone, gemeinsam, &m);
    schiene.Spannung(zone, gemeinsam, &m);
    schiene.Durchbiegung(zone, gemeinsam, &m);

    double u = 0;
    const double kragarm = PruefeKragarm(zone, u, B / n, kSigmaZulSchiene, k.Schiene.Wz, k.Schiene.Wy, k.Schiene.Iy,
                                         GetBereichKragarmSchiene(zone));
    // The cap limits only the admissible length that is stored; the utilisation in u was measured
    // at the zone's built overhang.
    SetBereichKragarmZulSchiene(zone, std::min(kragarm, kKragarmGrenze));
    // Asked per zone and after the construction, so only zones where an unfastened strand now ends
    // are failed.
    if (SchieneOhneBefestiger(konfiguration, zone)) u = kAuslastungOhneBefestiger;
    SetBereichAuslastungKragarmSchiene(zone, u);
    RaiseMax(m.KragarmSchiene, u);

    if (k.IstHangerBolt) {
      int32_t felder = 0;
      CheckCrossRailsEavesHangerBolt(konfiguration, i, k.Befestiger, k.KreuzschieneArtikel, a, schienenausrichtung,
                                     last, m.Kreuz, felder);
    } else {
      CheckCrossRailsEaves(zone, k.Befestiger, k.KreuzschieneArtikel, a, schienenausrichtung, last, grenze, m.Kreuz);
    }

    const double kragarmKreuz = PruefeKragarm(zone, u, a, kSigmaZulSchiene, k.Kreuzschiene.Wz, k.Kreuzschiene.Wy,
                                              k.Kreuzschiene.Iy, GetBereichKragarmKreuzschiene(zone));
    SetBereichKragarmZulKreuzschiene(zone, std::min(kragarmKreuz, kKragarmGrenze));
    SetBereichAuslastungKragarmKreuzschiene(zone, u);
    RaiseMax(m.KragarmKreuzschiene, u);
    SetzeBereichNachweise(zone);
    EntzieheNachweise(zone, suchen[static_cast<size_t>(i)]);
  }
  SchreibeKonfigurationsMaxima(konfiguration, m, true);
  // Written again, so the configuration ends with the searched spacing whatever the construction
  // did to the field in between.
  SetSchienenabstand(konfiguration, PendixSchienenabstand(B, X));
  // Comes before the withdrawal below, which must have the last word on the overall proof.
  BerechneNachgewiesen(konfiguration);
  // The construction above may have removed a row it could not fasten.
  EntzieheNachweisBeiEntferntenModulen(konfiguration);
}

}  // namespace

int32_t PendixSchienenabstand(double laengeMM, int32_t kreuzschienen) {
  // Cross rails enclose one gap fewer than their number: 5000 mm with 4 of them gives 5000 / 3,
  // cut to 1666. Fewer than two have no gap, and the test also keeps the divisor positive.
  if (kreuzschienen < 2) return 0;
  return Abgeschnitten(laengeMM / (kreuzschienen - 1));
}

TPendixLayout WaehlePendixLayout(const TUniversalObject* haus, const TUniversalObject* planung) {
  // Decided by the strands present and not by the articles chosen, so the cross-rail strands must
  // exist before the layout is asked for.
  if (GetAnzahlStraenge(FindKind(planung, plan::kKindKreuzschienen)) == 0) return TPendixLayout::AufBefestigern;
  const uint8_t module = GetModulausrichtung(planung);
  const uint8_t schienen = GetSchienenausrichtung(planung);
  const TUniversalObject* modul = GetModultyp(planung);
  const bool kurzeSeite = ClampedOnShortSide(planung);
  // Comes before the test for rails along the eaves, so the special module also lands here when
  // these orientations match.
  if ((module == 1 && schienen == 0) || (module == 0 && schienen == 0 && kurzeSeite)) {
    return TPendixLayout::SchieneInFallinie;
  }
  if ((module == 0 && schienen == 1) || (module == 1 && schienen == 1 && kurzeSeite) ||
      IsFirstSolarOnPurlins(modul, haus)) {
    return TPendixLayout::SchieneInTraufe;
  }
  // For example modules and rails both at 1 without short-side clamping, unless the special module
  // applies. PruefePendixKonfiguration then leaves the configuration untouched.
  return TPendixLayout::Keine;
}

TPendixFeld BerechnePendixFeld(const TUniversalObject* haus, TUniversalObject* planung) {
  TPendixFeld feld;
  const int32_t dachform = GetDachform(haus);
  // Other roof forms keep the default pitch of the struct.
  if (dachform >= 1 && dachform <= 4) feld.Neigung = GetTraufwinkel(haus);
  if (dachform == 5) feld.Neigung = GetGiebelwinkel(haus);

  const TUniversalObject* modul = GetModultyp(planung);
  const double laenge = TModulListe::GetLength(modul);
  const double breite = TModulListe::GetWidth(modul);
  const TUniversalList* reihen = GetModulStraenge(planung);
  // A field without modules has no extent.
  if (reihen && CountChildItems(reihen) > 0) {
    // The Y extent is measured in plan, so dividing by the cosine turns it into a length on the
    // slope: 3000 at 30 degrees becomes 3464. Portrait modules of 1700 then add half their length,
    // giving 4314.
    const double hoehe = std::fabs(GetModulfeldMaxY(reihen) - GetModulfeldMinY(reihen)) / CosDegrees(feld.Neigung);
    const double breiteTraufe = GetModulfeldMaxX(reihen) - GetModulfeldMinX(reihen);
    switch (GetModulausrichtung(planung)) {
      case 0:
        feld.LaengeFallinie = hoehe + laenge / 2.0;
        // Along the eaves a whole module is added, up the slope only half of one: an X extent of
        // 5000 and a width of 1000 give 6000.
        feld.LaengeTraufe = breiteTraufe + breite;
        break;
      case 1:
        feld.LaengeFallinie = hoehe + breite / 2.0;
        feld.LaengeTraufe = breiteTraufe + laenge;
        break;
      default:
        break;
    }
  }

  // Only substructure kind 2 takes its spacing from the house, by fastening base; a base outside 0
  // to 2 leaves the default.
  if (GetUnterkonstruktion(haus) == 2) {
    switch (GetBefestigungsart(haus)) {
      case 0: feld.Befestigerabstand = GetSparrenabstand(haus); break;
      case 1: feld.Befestigerabstand = GetPfettenabstand(haus); break;
      case 2:
        if (GetSchienenausrichtung(planung) <= 1) feld.Befestigerabstand = GetLattenabstand(haus);
        break;
      default: break;
    }
  } else {
    feld.Befestigerabstand = 10.0;
  }
  return feld;
}

void PruefePendixKonfiguration(TPendixLayout layout, const TPendixKandidat& kandidat, const TPendixFeld& feld,
                               uint8_t schienenausrichtung, const TUniversalObject* modul, TUniversalObject* haus,
                               int32_t befSystem, const TDachkonstruktion& konstruktion) {
  // Filled by position, so the order must follow TKandidat. The cross-sections are derived once
  // here and not again for every zone.
  const TKandidat k{kandidat.Konfiguration,
                    kandidat.Befestiger,
                    kandidat.IstHangerBolt,
                    QuerschnittVon(kandidat.Schiene),
                    QuerschnittVon(kandidat.Kreuzschiene),
                    kandidat.Kreuzschiene,
                    KapazitaetVon(kandidat.Befestiger)};
  switch (layout) {
    case TPendixLayout::AufBefestigern:
      PruefeAufBefestigern(k, feld, schienenausrichtung);
      break;
    case TPendixLayout::SchieneInFallinie:
      PruefeSchieneInFallinie(k, feld, schienenausrichtung, TModulListe::GetLength(modul));
      break;
    case TPendixLayout::SchieneInTraufe:
      // The house is passed twice: read-only for the checks and changeable for the construction
      // step.
      PruefeSchieneInTraufe(k, feld, schienenausrichtung, haus, modul, befSystem, haus, konstruktion);
      break;
    case TPendixLayout::Keine:
      break;
  }
}

namespace {

// Carries each strand end's overhang into the zone where that end lies. The two function pointers
// let rails and cross rails share the loop while writing different zone fields.
void SetzeKragarme(TUniversalObject* konfiguration, const TUniversalObject* halter,
                   double (*lies)(const TUniversalObject*), void (*setze)(TUniversalObject*, double)) {
  const int32_t anzahl = GetAnzahlStraenge(halter);
  for (int32_t i = 0; i < anzahl; ++i) {
    const TUniversalObject* strang = halter->Children()->At(i);
    const cad::TPoint3D anfang = GetStrangAnfang(strang);
    const cad::TPoint3D ende = GetStrangEnde(strang);
    const struct {
      cad::TPoint3D punkt;
      double ueberstand;
    } enden[] = {{anfang, GetUeberstandAnfang(strang)}, {ende, GetUeberstandEnde(strang)}};
    for (const auto& e : enden) {
      TUniversalObject* zone = FindeBereich({Abgeschnitten(e.punkt.X), Abgeschnitten(e.punkt.Y)}, konfiguration);
      // Overhangs are stored in mm and cantilevers in m: ends of 250 and 310 in one zone leave
      // 0.31. The maximum makes the result independent of strand order but never lowers an old
      // value. Ends outside every zone are skipped.
      if (zone) setze(zone, std::max(lies(zone), e.ueberstand * 0.001));
    }
  }
}

}  // namespace

void SetzeKragarmeSchienen(TUniversalObject* konfiguration) {
  // Meant to run once the strands have their final ends, since it reads the overhangs stored on
  // them.
  SetzeKragarme(konfiguration, GetSchienen(konfiguration), GetBereichKragarmSchiene, SetBereichKragarmSchiene);
}

void SetzeKragarmeKreuzschienen(TUniversalObject* konfiguration) {
  SetzeKragarme(konfiguration, FindKind(konfiguration, plan::kKindKreuzschienen), GetBereichKragarmKreuzschiene,
                SetBereichKragarmKreuzschiene);
}

}  // namespace statics
