/*
 * Proves a construction in which rails rest on cross rails and the cross rails rest on fasteners,
 * at the built spans. MissStraenge measures the strands of each layer and sorts spans, ends and
 * load shares by zone. NachweisMitKreuzschienen checks the rails first and then the cross rails,
 * whose load factor comes from the rails' length per support. SchreibeNachweisMitKreuzschienen
 * copies the eight utilisations of each zone to the model through one table and withdraws proofs
 * that do not hold. The measured vectors and the result list follow the configuration's zone
 * order.
 */
#include "statics/construction/pendix/NachweisMitKreuzschienen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBModulList.h"
#include "statics/construction/pendix/Profilwerte.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/ModulZonen.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// The rail-to-cross-rail connection, kN.
constexpr double kAnschlussParallel = 2.5;
constexpr double kAnschlussDruck = 7.5;
// Suction is negative, the same sign convention as the suction capacity read from a fastener
// article.
constexpr double kAnschlussSog = -7.5;
// The cross rails are checked as continuous beams of three spans.
constexpr int32_t kDreifeldtraeger = 3;

// A span between two supports of one strand, and where it lies.
struct TFeld {
  double Laenge = 0;   // mm
  // The supports of the strand minus one. The rail checks use it as their beam mode, while the
  // cross rails are checked with kDreifeldtraeger instead.
  int32_t Felder = 0;  // spans of its strand
  // Taken from the direction of the strand itself, so rails and cross rails of one configuration
  // can differ.
  bool NurNormal = false;
};

// A strand end: its overhang (m), the span beside it (mm).
struct TEnde {
  double Kragarm = 0, Feld = 0;
  // Set when the strand has fewer than two supports or carries the mark for missing fasteners;
  // Kragarme then ignores the computed utilisation.
  bool Unverankert = false;
};

// The spans and ends of the strands of one kind, zone by zone.
struct TStrangMasse {
  // The three vectors are indexed by zone and sized before any strand is measured.
  std::vector<std::vector<TFeld>> Felder;
  std::vector<std::vector<TEnde>> Enden;
  std::vector<double> Lastanteil;  // the largest length per support of a strand resting in the zone, mm
  // Taken over all strands whatever their zone; it stands in for zones in which no rail rests.
  double GroessterLastanteil = 0;
  // Starts true and so stays true for a holder without strands; the caller has to test separately
  // that strands exist.
  bool AlleGehalten = true;  // every strand rests on two supports at least
};

double Abstand(const TPoint3D& a, const TPoint3D& b) {
  return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z));
}

// Measures every strand of a holder along its own length: the supports are
// taken in their order along the strand by their place in the plan, whatever
// height they were stored with (connectors carry the height of one member).
TStrangMasse MissStraenge(const TUniversalObject* konfiguration, const TUniversalObject* halter, size_t zonen) {
  TStrangMasse m;
  m.Felder.resize(zonen);
  m.Enden.resize(zonen);
  m.Lastanteil.assign(zonen, 0.0);
  const TModulZonen module(konfiguration);
  const int32_t anzahl = GetAnzahlStraenge(halter);
  for (int32_t s = 0; s < anzahl; ++s) {
    const TUniversalObject* strang = GetStrang(halter, s);
    const TPoint3D p1 = GetStrangAnfang(strang);
    const TPoint3D p2 = GetStrangEnde(strang);
    const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    // The squared length in plan, used as the divisor of the projection below. Heights are left
    // out on purpose, since supports may carry the height of another member.
    const double grundriss = dx * dx + dy * dy;
    const double laenge = Abstand(p1, p2);
    // A strand with equal plan components counts as not running up the slope.
    const bool nurNormal = std::fabs(dy) > std::fabs(dx);  // up the slope
    struct TStuetze {
      double s;
      TPoint3D p;
    };
    std::vector<TStuetze> stuetzen;
    const TUniversalList* liste = GetHakenKoords(strang);
    for (int32_t i = 0; liste && i < liste->Count(); ++i) {
      const TPoint3D p = GetKoordP1(liste->At(i));
      // Projects the support onto the strand in plan, giving 0 at p1 and 1 at p2. For a strand
      // from (0, 0) to (0, 4000) and a support at y = 1000, t is 0.25. A strand without plan
      // length gets 0 instead of a division by zero.
      const double t = grundriss > 0.0 ? ((p.X - p1.X) * dx + (p.Y - p1.Y) * dy) / grundriss : 0.0;
      // Scaling by the length in space turns the plan ratio into a distance along the sloping
      // strand: t = 0.25 on a strand of 5000 mm is 1250 mm.
      stuetzen.push_back({t * laenge, p});
    }
    // The spans are differences of neighbours and the overhangs use front and back, so the
    // supports must be in ascending order, whatever order they were stored in.
    std::sort(stuetzen.begin(), stuetzen.end(), [](const TStuetze& a, const TStuetze& b) { return a.s < b.s; });
    const bool gehalten = stuetzen.size() >= 2;
    m.AlleGehalten = m.AlleGehalten && gehalten;
    // Becomes -1 without supports, but the loop that uses it then does not run.
    const int32_t felder = static_cast<int32_t>(stuetzen.size()) - 1;
    for (size_t i = 0; i + 1 < stuetzen.size(); ++i) {
      const TFeld feld{stuetzen[i + 1].s - stuetzen[i].s, felder, nurNormal};
      const TPoint3D mitte{(stuetzen[i].p.X + stuetzen[i + 1].p.X) / 2.0, (stuetzen[i].p.Y + stuetzen[i + 1].p.Y) / 2.0,
                           (stuetzen[i].p.Z + stuetzen[i + 1].p.Z) / 2.0};
      // The same span is recorded in each zone it touches. The midpoint lets a zone count that
      // holds neither of the two supports.
      for (int32_t z : module.Strecke({stuetzen[i].p, mitte, stuetzen[i + 1].p}, stuetzen[i].p, stuetzen[i + 1].p)) {
        m.Felder[static_cast<size_t>(z)].push_back(feld);
      }
    }
    // The share of the strand's length that each of its supports carries.
    const double anteil = gehalten ? laenge / static_cast<double>(stuetzen.size()) : 0.0;
    // A strand of 6000 mm on four supports gives 1500 mm per support. A strand that is not held
    // contributes 0, so it cannot raise the share.
    m.GroessterLastanteil = std::max(m.GroessterLastanteil, anteil);
    // Starts with the zones along the strand and adds those of its supports, because a support can
    // lie in a zone that the line itself does not report.
    std::vector<int32_t> getragen = module.Strecke({}, p1, p2);
    for (const TStuetze& st : stuetzen) {
      for (int32_t z : module.Strecke({st.p}, st.p, st.p)) {
        if (std::find(getragen.begin(), getragen.end(), z) == getragen.end()) getragen.push_back(z);
      }
    }
    // Each zone keeps the largest share of the strands that touch it; shares of several strands
    // are not added up.
    for (int32_t z : getragen)
      m.Lastanteil[static_cast<size_t>(z)] = std::max(m.Lastanteil[static_cast<size_t>(z)], anteil);
    // Spans beside the two ends, 0 when the strand is not held, since stuetzen[1] would not exist.
    const double erstes = gehalten ? stuetzen[1].s - stuetzen[0].s : 0.0;
    const double letztes = gehalten ? stuetzen.back().s - stuetzen[stuetzen.size() - 2].s : 0.0;
    const bool lose = !gehalten || GetMarkeOhneBefestiger(strang);
    // The overhangs as stored, measured along one axis; a strand that runs
    // askew reaches further beyond its supports than that.
    const double anfang = std::max(GetUeberstandAnfang(strang), gehalten ? stuetzen.front().s : 0.0);
    // With a strand of 5000 mm and the last support at 4600 mm, the measured overhang is 400 mm;
    // it replaces a stored 350 mm, while a stored 450 mm would stand.
    const double ende = std::max(GetUeberstandEnde(strang), gehalten ? laenge - stuetzen.back().s : 0.0);
    // The zones of an overhang run from the strand end to the nearest support. Without two
    // supports only the end point itself is looked up.
    for (int32_t z : module.Strecke({p1}, p1, gehalten ? stuetzen.front().p : p1)) {
      m.Enden[static_cast<size_t>(z)].push_back({anfang / 1000.0, erstes, lose});
    }
    for (int32_t z : module.Strecke({p2}, p2, gehalten ? stuetzen.back().p : p2)) {
      m.Enden[static_cast<size_t>(z)].push_back({ende / 1000.0, letztes, lose});
    }
  }
  return m;
}

// NaN turns the maximum into infinity; std::max would have dropped it and hidden a check without a
// result.
void Hoeher(double& maximum, double wert) {
  maximum = std::isnan(wert) ? std::numeric_limits<double>::infinity() : std::max(maximum, wert);
}

// The largest cantilever utilisation over the strand ends of a zone.
double Kragarme(const TUniversalObject* zone, const std::vector<TEnde>& enden, const TQuerschnitt& q) {
  // Stays 0 for a zone without strand ends.
  double groesste = 0;
  for (const TEnde& e : enden) {
    double u = 0;
    PruefeKragarm(zone, u, e.Feld, kSigmaZulSchiene, q.Wz, q.Wy, q.Iy, e.Kragarm);
    // Placed after the check so that it overrides the result: with fewer than two supports the
    // span beside the end is only a placeholder 0.
    if (e.Unverankert) u = kAuslastungOhneBefestiger;
    Hoeher(groesste, u);
  }
  return groesste;
}

// NaN fails the comparison and therefore counts as exceeded; 1.0 itself passes.
bool Ueberschritten(double auslastung) { return !(auslastung <= 1.0); }

}  // namespace

TNachweisMitKreuzschienen NachweisMitKreuzschienen(const TUniversalObject* konfiguration,
                                                   const TUniversalObject* haus) {
  // RailsOnCrossRails is false by the time of the early return below, and the writer relies on
  // that to withdraw the proof.
  TNachweisMitKreuzschienen n;
  const TUniversalObject* schiene = GetSchienenTyp(konfiguration);
  const TUniversalObject* kreuzschiene = GetKreuzschienenTyp(konfiguration);
  const TUniversalObject* befestiger = GetRoofHook(konfiguration);
  if (!befestiger) befestiger = GetHangerBolt(konfiguration);
  const TUniversalList* zonen = GetBereiche(konfiguration);
  const TUniversalObject* kreuzschienen = FindKind(konfiguration, plan::kKindKreuzschienen);
  // Having a cross rail article is not enough; at least one cross rail strand must have been
  // built.
  if (!schiene || !kreuzschiene || !befestiger || !zonen || GetAnzahlStraenge(kreuzschienen) == 0) return n;

  n.RailsOnCrossRails = true;
  const TQuerschnitt qs = QuerschnittVon(schiene);
  const TQuerschnitt qk = QuerschnittVon(kreuzschiene);
  const double parallel = article::ReadDouble(befestiger, ArticleId::StrainPressureSuctionParallelKN);
  const double druck = article::ReadDouble(befestiger, ArticleId::StrainPressureVerticalKN);
  const double sog = article::ReadDouble(befestiger, ArticleId::StrainSuctionVerticalKN);
  const double grenze = GetDurchbiegungsgrenze(konfiguration);
  // The special module on purlins lies on one rail per module length, which
  // then carries twice the load.
  const TUniversalObject* modul = GetModultyp(konfiguration);
  // This decides two factors in opposite directions: the rail load doubles, while the factor for
  // the cross rails' share is halved.
  const bool sonderfall = IsFirstSolarOnPurlins(modul, haus);
  const double faktor = sonderfall ? 2.0 : 1.0;
  const double modullaenge = TModulListe::GetLength(modul);
  // Turns a length per support into a load factor. For a module of 2000 mm and a share of 1500 mm
  // it gives 2 / 2000 · 1500 = 1.5, or 0.75 in the special case. HUGE_VAL replaces the division
  // when the module has no length.
  const double c = modullaenge > 0.0 ? (sonderfall ? 1.0 : 2.0) / modullaenge : HUGE_VAL;

  const size_t anzahl = static_cast<size_t>(zonen->Count());
  // Both layers are measured before the zone loop, because GroessterLastanteil is known only after
  // the last rail strand.
  const TStrangMasse schienen = MissStraenge(konfiguration, GetSchienen(konfiguration), anzahl);
  const TStrangMasse kreuz = MissStraenge(konfiguration, kreuzschienen, anzahl);
  // The rail strands are counted as well, since AlleGehalten is also true for an empty holder.
  // Cross rail strands were already required above.
  n.SpansMeasured = schienen.AlleGehalten && kreuz.AlleGehalten && GetAnzahlStraenge(GetSchienen(konfiguration)) > 0;

  for (size_t i = 0; i < anzahl; ++i) {
    TZonenNachweisMitKreuzschienen z;
    z.Zone = zonen->At(static_cast<int32_t>(i));
    const TUniversalObject* zone = z.Zone;
    // Each span is checked on its own instead of only the longest, because the span count and
    // direction of its strand also enter the result. A shorter span can therefore govern.
    for (const TFeld& f : schienen.Felder[i]) {
      double u = 0;
      z.SchienenFeld = std::max(z.SchienenFeld, f.Laenge);
      // The connection takes the place of the fastener here, with the fixed connection capacities.
      // The final 1 means the measured length is one span and no count is searched.
      PruefeBefestigerabstand(zone, f.Felder, u, f.Laenge, kAnschlussParallel, kAnschlussDruck, kAnschlussSog, faktor,
                              1);
      Hoeher(z.AuslastungAnschluss, u);
      // The same u is reused by the three checks, so each value has to reach Hoeher before the
      // next call.
      PruefeSchieneSpannung(zone, f.NurNormal, u, f.Laenge, kSigmaZulSchiene, qs.Wy, qs.Wz, f.Felder, faktor, 1);
      Hoeher(z.AuslastungSpannungSchiene, u);
      PruefeSchieneDurchbiegung(f.NurNormal, zone, u, f.Laenge, qs.Iz, qs.Iy, grenze, faktor, 1);
      Hoeher(z.AuslastungDurchbiegungSchiene, u);
    }
    // Runs outside the span loop, so the ends are checked even in a zone that no rail span
    // touches.
    z.AuslastungKragarmSchiene = Kragarme(zone, schienen.Enden[i], qs);

    // A cross rail in a zone without a rail resting there still carries rails
    // elsewhere: it takes the largest share of all.
    const double anteil = schienen.Lastanteil[i] > 0.0 ? schienen.Lastanteil[i] : schienen.GroessterLastanteil;
    // Stored in the result because the three cross rail checks below all use it as load factor.
    z.Lastanteil = c * anteil;
    // The same three checks for the cross rails, now with the capacities of the real fastener and
    // the section of the cross rail. Without a span in the zone these utilisations stay 0.
    for (const TFeld& f : kreuz.Felder[i]) {
      double u = 0;
      z.KreuzschienenFeld = std::max(z.KreuzschienenFeld, f.Laenge);
      PruefeBefestigerabstand(zone, kDreifeldtraeger, u, f.Laenge, parallel, druck, sog, z.Lastanteil, 1);
      Hoeher(z.AuslastungBefestiger, u);
      // The direction comes from the measured strand and not from a setting of the configuration.
      PruefeSchieneSpannung(zone, f.NurNormal, u, f.Laenge, kSigmaZulSchiene, qk.Wy, qk.Wz, kDreifeldtraeger,
                            z.Lastanteil, 1);
      Hoeher(z.AuslastungSpannungKreuzschiene, u);
      PruefeSchieneDurchbiegung(f.NurNormal, zone, u, f.Laenge, qk.Iz, qk.Iy, grenze, z.Lastanteil, 1);
      Hoeher(z.AuslastungDurchbiegungKreuzschiene, u);
    }
    z.AuslastungKragarmKreuzschiene = Kragarme(zone, kreuz.Enden[i], qk);
    n.Zonen.push_back(z);
  }
  return n;
}

void SchreibeNachweisMitKreuzschienen(TUniversalObject* konfiguration, const TUniversalObject* haus) {
  // A configuration planned without cross rails is left entirely unchanged, its proof included.
  if (!GetKreuzschienenTyp(konfiguration)) return;
  const TNachweisMitKreuzschienen n = NachweisMitKreuzschienen(konfiguration, haus);
  // Checked with cross rails, built without: what stands on the roof is not
  // what was proved.
  if (!n.RailsOnCrossRails) {
    SetNachgewiesen(konfiguration, 0);
    return;
  }
  // One row ties a utilisation in the zone result to the three setters it feeds: the zone's value,
  // the zone's proof flag and the configuration's maximum.
  struct TPruefung {
    double TZonenNachweisMitKreuzschienen::*wert;
    void (*zone)(TUniversalObject*, double);
    void (*nachweis)(TUniversalObject*, bool);
    void (*konfiguration)(TUniversalObject*, double);
  };
  // A new check needs a row here to be stored and to count towards the overall proof. The entries
  // of a row must belong to the same check; the compiler sees only matching signatures.
  static const TPruefung pruefungen[] = {
      {&TZonenNachweisMitKreuzschienen::AuslastungAnschluss, SetBereichAuslastungSchienenanschluss,
       SetBereichNachweisSchienenanschluss, SetAuslastungSchienenanschluss},
      {&TZonenNachweisMitKreuzschienen::AuslastungSpannungSchiene, SetBereichAuslastungSpannungSchiene,
       SetBereichNachweisSpannungSchiene, SetAuslastungSpannungSchiene},
      {&TZonenNachweisMitKreuzschienen::AuslastungDurchbiegungSchiene, SetBereichAuslastungDurchbiegungSchiene,
       SetBereichNachweisDurchbiegungSchiene, SetAuslastungDurchbiegungSchiene},
      {&TZonenNachweisMitKreuzschienen::AuslastungKragarmSchiene, SetBereichAuslastungKragarmSchiene,
       SetBereichNachweisKragarmSchiene, SetAuslastungKragarmSchiene},
      {&TZonenNachweisMitKreuzschienen::AuslastungBefestiger, SetBereichAuslastungBefestiger,
       SetBereichNachweisBefestiger, SetAuslastungBefestiger},
      {&TZonenNachweisMitKreuzschienen::AuslastungSpannungKreuzschiene, SetBereichAuslastungSpannungKreuzschiene,
       SetBereichNachweisSpannungKreuzschiene, SetAuslastungSpannungKreuzschiene},
      {&TZonenNachweisMitKreuzschienen::AuslastungDurchbiegungKreuzschiene,
       SetBereichAuslastungDurchbiegungKreuzschiene, SetBereichNachweisDurchbiegungKreuzschiene,
       SetAuslastungDurchbiegungKreuzschiene},
      {&TZonenNachweisMitKreuzschienen::AuslastungKragarmKreuzschiene, SetBereichAuslastungKragarmKreuzschiene,
       SetBereichNachweisKragarmKreuzschiene, SetAuslastungKragarmKreuzschiene},
  };
  bool versagt = false;
  // Goes check by check with the zones inside, so that groesste can start at 0 for each check.
  for (const TPruefung& p : pruefungen) {
    double groesste = 0;
    for (const TZonenNachweisMitKreuzschienen& z : n.Zonen) {
      const double u = z.*p.wert;
      // The zone receives the value as computed, even NaN, whereas the configuration's maximum
      // receives infinity in that case.
      p.zone(z.Zone, u);
      Hoeher(groesste, u);
      if (Ueberschritten(u)) {
        // Only failures are written; a flag that was already false is not restored by a passing
        // check.
        p.nachweis(z.Zone, false);
        versagt = true;
      }
    }
    // Written even when zones failed, so the stored maximum shows by how much the limit of 1 is
    // exceeded.
    p.konfiguration(konfiguration, groesste);
  }
  // The proof is only ever withdrawn here. Success leaves the earlier state as it is, so a
  // configuration rejected before stays rejected.
  if (versagt || !n.SpansMeasured) SetNachgewiesen(konfiguration, 0);
}

}  // namespace statics
