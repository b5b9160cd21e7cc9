/*
 * Proves rails that lie directly on fasteners, using the spans and overhangs measured on the
 * finished strands. NachweisAmBau reads the articles, lets MissStraenge sort the measured spans
 * and strand ends by zone, and then has PruefeZone fill one result per zone without changing the
 * configuration. SchreibeNachweisAmBau takes that result, stores the utilisations and withdraws
 * proofs that do not hold. The zone index links everything: the measured vectors, the
 * configuration's zone list and the result list share the same order.
 */
#include "statics/construction/pendix/NachweisAmBau.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/ModulZonen.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Filled by position in NachweisAmBau, so the members must stay in this order.
struct TBauteile {
  const TUniversalObject* Befestiger = nullptr;
  double Parallel = 0, Druck = 0, Sog = 0;  // capacities, kN
  double Iz = 0, Iy = 0, Wz = 0, Wy = 0;    // rail section, cm⁴ and cm³
};

// One strand end: its overhang (m) and the span beside it (mm).
struct TEnde {
  double Kragarm = 0, Feld = 0;
  bool OhneBefestiger = false;
};

double Abstand(const TPoint3D& a, const TPoint3D& b) {
  return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z));
}

// The longest fastener span and the strand ends of every zone; false when
// no strand holds a span between two fasteners (nothing could be measured).
bool MissStraenge(const TUniversalObject* konfiguration, std::vector<double>& felder,
                  std::vector<std::vector<TEnde>>& enden) {
  bool gemessen = false;
  const TModulZonen module(konfiguration);
  const TUniversalObject* schienen = GetSchienen(konfiguration);
  const int32_t anzahl = GetAnzahlStraenge(schienen);
  for (int32_t s = 0; s < anzahl; ++s) {
    const TUniversalObject* strang = GetStrang(schienen, s);
    const TUniversalList* haken = GetHakenKoords(strang);
    const int32_t n = haken ? haken->Count() : 0;
    std::vector<TPoint3D> punkte;
    for (int32_t i = 0; i < n; ++i) punkte.push_back(GetKoordP1(haken->At(i)));
    // One strand with two fasteners is enough to count as measured; later strands cannot take this
    // back.
    gemessen = gemessen || punkte.size() >= 2;
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for a strand
    // without fasteners. Neighbours are taken in stored order, so the list has to run along the
    // strand.
    for (size_t i = 0; i + 1 < punkte.size(); ++i) {
      const double feld = Abstand(punkte[i], punkte[i + 1]);
      const TPoint3D mitte{(punkte[i].X + punkte[i + 1].X) / 2.0, (punkte[i].Y + punkte[i + 1].Y) / 2.0,
                           (punkte[i].Z + punkte[i + 1].Z) / 2.0};
      for (int32_t z : module.Strecke({punkte[i], mitte, punkte[i + 1]}, punkte[i], punkte[i + 1])) {
        // Only the longest span per zone is kept. Spans of 800 and 1200 mm touching the same zone
        // leave 1200.
        felder[static_cast<size_t>(z)] = std::max(felder[static_cast<size_t>(z)], feld);
      }
    }
    const bool ohne = GetMarkeOhneBefestiger(strang);
    // With fewer than two fasteners there is no neighbouring span, and 0 is handed on to the
    // cantilever check.
    const double erstes = punkte.size() >= 2 ? Abstand(punkte[0], punkte[1]) : 0.0;
    const double letztes = punkte.size() >= 2 ? Abstand(punkte[punkte.size() - 2], punkte.back()) : 0.0;
    const TPoint3D anfang = GetStrangAnfang(strang), ende = GetStrangEnde(strang);
    // Pairs each strand end with its outermost fastener, so the stretch between them decides which
    // zones the overhang belongs to. Without fasteners the end serves as its own support and the
    // stretch shrinks to a point.
    const struct {
      TPoint3D punkt, stuetze;
      TEnde ende;
    } beide[] = {
        {anfang, punkte.empty() ? anfang : punkte.front(), {GetUeberstandAnfang(strang) / 1000.0, erstes, ohne}},
        {ende, punkte.empty() ? ende : punkte.back(), {GetUeberstandEnde(strang) / 1000.0, letztes, ohne}}};
    // One end can be listed in several zones, and each of them then checks the full overhang. An
    // overhang stored as 350 mm arrives here as 0.35 m.
    for (const auto& e : beide) {
      for (int32_t z : module.Strecke({e.punkt}, e.punkt, e.stuetze)) {
        enden[static_cast<size_t>(z)].push_back(e.ende);
      }
    }
  }
  return gemessen;
}

// Expects z.Zone and z.Feld to be set already. The details (forces, moments, deflection) and the
// utilisations come from separate calls, which must get the same span, section and factor to
// belong together.
void PruefeZone(TZonenNachweisAmBau& z, const TNachweisAmBau& n, const TBauteile& b, const std::vector<TEnde>& enden) {
  const TUniversalObject* zone = z.Zone;
  z.Befestiger = BefestigerKraefte(zone, n.Felder, z.Feld, 1.0);
  // The closing arguments are load factor 1.0 and span count 1: z.Feld is already the built span,
  // so nothing is multiplied or searched.
  PruefeBefestigerabstand(zone, n.Felder, z.AuslastungBefestiger, z.Feld, b.Parallel, b.Druck, b.Sog, 1.0, 1);
  z.Spannung = SchienenMomente(zone, n.NurNormal, z.Feld, b.Wy, b.Wz, n.Felder, 1.0);
  PruefeSchieneSpannung(zone, n.NurNormal, z.AuslastungSpannung, z.Feld, kSigmaZulSchiene, b.Wy, b.Wz, n.Felder, 1.0,
                        1);
  z.Durchbiegung = SchienenDurchbiegung(zone, n.NurNormal, z.Feld, b.Iz, b.Iy, n.Grenzteiler, 1.0);
  PruefeSchieneDurchbiegung(n.NurNormal, zone, z.AuslastungDurchbiegung, z.Feld, b.Iz, b.Iy, n.Grenzteiler, 1.0, 1);

  z.KragarmGrenzen = KragarmGrenzlaengen(zone, kSigmaZulSchiene, b.Wz, b.Wy);
  z.KragarmZul = KragarmZulSpannung(zone, kSigmaZulSchiene, b.Wz, b.Wy);
  // Keeps the governing end of the zone. Its overhang and neighbouring span are stored together
  // with the utilisation, so the three describe the same end.
  for (const TEnde& e : enden) {
    double u = 0;
    PruefeKragarm(zone, u, e.Feld, kSigmaZulSchiene, b.Wz, b.Wy, b.Iy, e.Kragarm);
    // A strand that no fastener holds is no cantilever that could be proved.
    if (e.OhneBefestiger) u = kAuslastungOhneBefestiger;
    // Infinity orders correctly in the comparison below. A stored NaN would lose against the next
    // end, since comparisons with NaN are false.
    if (std::isnan(u)) u = std::numeric_limits<double>::infinity();
    // On equal utilisation the longer overhang wins: 0.6 at 0.30 m gives way to 0.6 at 0.35 m. An
    // end with zero utilisation and zero overhang leaves the defaults in place.
    if (u < z.AuslastungKragarm || (u == z.AuslastungKragarm && e.Kragarm <= z.Kragarm)) continue;
    z.AuslastungKragarm = u;
    z.Kragarm = e.Kragarm;
    z.FeldAmKragarm = e.Feld;
  }
  // This must follow the loop, as it uses the overhang and span of the governing end.
  z.KragarmDurchbiegung = KragarmDurchbiegung(zone, z.Kragarm, z.FeldAmKragarm, b.Iy);
  z.KragarmDurchbiegungZul = KragarmDurchbiegungZul(z.Kragarm);
}

// Exactly 1.0 still passes. The negated form makes NaN count as exceeded.
bool Ueberschritten(double auslastung) { return !(auslastung <= 1.0); }

}  // namespace

TNachweisAmBau NachweisAmBau(const TUniversalObject* konfiguration) {
  TNachweisAmBau n;
  const TUniversalObject* schiene = GetSchienenTyp(konfiguration);
  const TUniversalObject* befestiger = GetRoofHook(konfiguration);
  // A hanger bolt is considered only when the configuration has no roof hook.
  if (!befestiger) befestiger = GetHangerBolt(konfiguration);
  const TUniversalList* zonen = GetBereiche(konfiguration);
  // Returning here leaves RailsOnFasteners false, which tells SchreibeNachweisAmBau to write
  // nothing.
  if (GetKreuzschienenTyp(konfiguration) || !schiene || !befestiger || !zonen) return n;

  n.RailsOnFasteners = true;
  n.NurNormal = GetSchienenausrichtung(konfiguration) != 0;
  n.Grenzteiler = GetDurchbiegungsgrenze(konfiguration);
  const TBauteile b{befestiger,
                    article::ReadDouble(befestiger, ArticleId::StrainPressureSuctionParallelKN),
                    article::ReadDouble(befestiger, ArticleId::StrainPressureVerticalKN),
                    article::ReadDouble(befestiger, ArticleId::StrainSuctionVerticalKN),
                    article::ReadDouble(schiene, ArticleId::StaticIz),
                    article::ReadDouble(schiene, ArticleId::StaticIy),
                    article::ReadDouble(schiene, ArticleId::StaticWz),
                    article::ReadDouble(schiene, ArticleId::StaticWy)};

  const size_t anzahl = static_cast<size_t>(zonen->Count());
  std::vector<double> felder(anzahl, 0.0);
  std::vector<std::vector<TEnde>> enden(anzahl);
  // All strands are measured before the first zone is checked, because any strand may still
  // lengthen a zone's span or add an end to it.
  n.SpansMeasured = MissStraenge(konfiguration, felder, enden);
  for (size_t i = 0; i < anzahl; ++i) {
    TZonenNachweisAmBau z;
    z.Zone = zonen->At(static_cast<int32_t>(i));
    // A zone that no span touches keeps 0 and is checked all the same, so the result has an entry
    // for each zone.
    z.Feld = felder[i];
    PruefeZone(z, n, b, enden[i]);
    n.Zonen.push_back(z);
  }
  return n;
}

void SchreibeNachweisAmBau(TUniversalObject* konfiguration) {
  const TNachweisAmBau n = NachweisAmBau(konfiguration);
  if (!n.RailsOnFasteners) return;
  double befestiger = 0, spannung = 0, durchbiegung = 0, kragarm = 0;
  bool versagt = false;
  for (const TZonenNachweisAmBau& z : n.Zonen) {
    SetBereichAuslastungBefestiger(z.Zone, z.AuslastungBefestiger);
    SetBereichAuslastungSpannungSchiene(z.Zone, z.AuslastungSpannung);
    SetBereichAuslastungDurchbiegungSchiene(z.Zone, z.AuslastungDurchbiegung);
    SetBereichAuslastungKragarmSchiene(z.Zone, z.AuslastungKragarm);
    // Once a NaN has set the maximum to infinity, later finite values cannot lower it.
    const auto groesser = [](double& maximum, double wert) {
      maximum = std::isnan(wert) ? std::numeric_limits<double>::infinity() : std::max(maximum, wert);
    };
    groesser(befestiger, z.AuslastungBefestiger);
    groesser(spannung, z.AuslastungSpannung);
    groesser(durchbiegung, z.AuslastungDurchbiegung);
    groesser(kragarm, z.AuslastungKragarm);
    // Flags are only ever set to false here. A check that passes leaves the zone's flag from
    // earlier steps untouched.
    if (Ueberschritten(z.AuslastungBefestiger)) SetBereichNachweisBefestiger(z.Zone, false);
    if (Ueberschritten(z.AuslastungSpannung)) SetBereichNachweisSpannungSchiene(z.Zone, false);
    if (Ueberschritten(z.AuslastungDurchbiegung)) SetBereichNachweisDurchbiegungSchiene(z.Zone, false);
    if (Ueberschritten(z.AuslastungKragarm)) SetBereichNachweisKragarmSchiene(z.Zone, false);
    versagt = versagt || Ueberschritten(z.AuslastungBefestiger) || Ueberschritten(z.AuslastungSpannung) ||
              Ueberschritten(z.AuslastungDurchbiegung) || Ueberschritten(z.AuslastungKragarm);
  }
  // The configuration gets the maxima after the loop, so they cover all zones; with no zones they
  // are 0.
  SetAuslastungBefestiger(konfiguration, befestiger);
  SetAuslastungSpannungSchiene(konfiguration, spannung);
  SetAuslastungDurchbiegungSchiene(konfiguration, durchbiegung);
  SetAuslastungKragarmSchiene(konfiguration, kragarm);
  // Rails that no two fasteners hold (the construction put the fasteners
  // elsewhere, on cross rails for instance) leave what is built unchecked.
  if (versagt || !n.SpansMeasured) SetNachgewiesen(konfiguration, 0);
}

}  // namespace statics
