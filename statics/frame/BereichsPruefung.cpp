#include "statics/frame/BereichsPruefung.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "statics/frame/ModulZonen.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

TGanzPunkt Ganz(const TPoint3D& p) { return {Ganzzahl(p.X), Ganzzahl(p.Y)}; }

// The zone values one strand kind reads and writes.
struct TStrangArt {
  double (*GetKragarm)(const TUniversalObject*);
  void (*SetKragarm)(TUniversalObject*, double);
  double (*GetKragarmZul)(const TUniversalObject*);
  double (*GetAuslastungKragarm)(const TUniversalObject*);
  void (*SetNachweisKragarm)(TUniversalObject*, bool);
  void (*SetNachweisSpannung)(TUniversalObject*, bool);
  void (*SetNachweisDurchbiegung)(TUniversalObject*, bool);
};

constexpr TStrangArt kSchiene{GetBereichKragarmSchiene,           SetBereichKragarmSchiene,
                              GetBereichKragarmZulSchiene,        GetBereichAuslastungKragarmSchiene,
                              SetBereichNachweisKragarmSchiene,   SetBereichNachweisSpannungSchiene,
                              SetBereichNachweisDurchbiegungSchiene};
constexpr TStrangArt kKreuzschiene{GetBereichKragarmKreuzschiene,         SetBereichKragarmKreuzschiene,
                                   GetBereichKragarmZulKreuzschiene,      GetBereichAuslastungKragarmKreuzschiene,
                                   SetBereichNachweisKragarmKreuzschiene, SetBereichNachweisSpannungKreuzschiene,
                                   SetBereichNachweisDurchbiegungKreuzschiene};

void Kragarm(TUniversalObject* konfiguration, const TBereichsSuche& bereiche, const TStrangArt& art,
             const TPoint3D& ende, double ueberstand) {
  TUniversalObject* zone = bereiche.Finde(Ganz(ende));
  if (!zone) return;
  art.SetKragarm(zone, std::max(art.GetKragarm(zone), ueberstand / 1000.0));
  if (art.GetKragarmZul(zone) * 1000.0 < ueberstand || art.GetAuslastungKragarm(zone) > 1.0) {
    art.SetNachweisKragarm(zone, false);
    SetNachgewiesen(konfiguration, 0);
  }
}

// A rail strand that no fastener holds fails the cantilever proof of the
// zones of both its ends, without a length of its own.
void OhneBefestiger(TUniversalObject* konfiguration, const TBereichsSuche& bereiche, const TStrangArt& art,
                    const TPoint3D& ende) {
  TUniversalObject* zone = bereiche.Finde(Ganz(ende));
  if (!zone) return;
  art.SetNachweisKragarm(zone, false);
  SetNachgewiesen(konfiguration, 0);
}

void Kragarme(TUniversalObject* konfiguration, const TBereichsSuche& bereiche, const TUniversalObject* holder,
              const TStrangArt& art) {
  const int32_t n = GetAnzahlStraenge(holder);
  for (int32_t i = 0; i < n; ++i) {
    const TUniversalObject* strang = holder->Children()->At(i);
    if (GetMarkeOhneBefestiger(strang)) {
      OhneBefestiger(konfiguration, bereiche, art, GetStrangAnfang(strang));
      OhneBefestiger(konfiguration, bereiche, art, GetStrangEnde(strang));
      continue;
    }
    Kragarm(konfiguration, bereiche, art, GetStrangAnfang(strang), GetUeberstandAnfang(strang));
    Kragarm(konfiguration, bereiche, art, GetStrangEnde(strang), GetUeberstandEnde(strang));
  }
}

// The smallest span count of the zone; every count of 0 withdraws its proof.
int32_t KleinsteFelderzahl(TUniversalObject* konfiguration, TUniversalObject* zone, const TStrangArt& art) {
  const int32_t befestiger = GetBereichMaxFelderBefestiger(zone);
  const int32_t spannung = GetBereichMaxFelderSpannungKreuzschiene(zone);
  const int32_t durchbiegung = GetBereichMaxFelderDurchbiegungKreuzschiene(zone);
  if (befestiger == 0) SetBereichNachweisBefestiger(zone, false);
  if (spannung == 0) art.SetNachweisSpannung(zone, false);
  if (durchbiegung == 0) art.SetNachweisDurchbiegung(zone, false);
  if (befestiger == 0 || spannung == 0 || durchbiegung == 0) SetNachgewiesen(konfiguration, 0);
  return std::min({befestiger, spannung, durchbiegung});
}

// Removes the fasteners strictly between the indices von and bis.
void LoescheZwischen(TUniversalList& haken, int32_t von, int32_t bis) {
  for (int32_t i = bis - 1; i > von; --i) haken.Delete(i, true);
}

// The span count that binds the fastener at index k: the smallest over the
// zone that holds it and the zones that the modules over the strand beside it
// (up to its neighbours) reach into, since it carries their loads; -1 when
// no zone holds it.
int32_t BindendeFelderzahl(TUniversalObject* konfiguration, const TUniversalList& haken, int32_t k,
                           const TModulZonen& module, const TStrangArt& art) {
  const TPoint3D p = GetKoordP1(haken.At(k));
  const TPoint3D vor = k > 0 ? GetKoordP1(haken.At(k - 1)) : p;
  const TPoint3D nach = k + 1 < haken.Count() ? GetKoordP1(haken.At(k + 1)) : p;
  std::vector<int32_t> zonen = module.Strecke({p}, vor, p);
  module.Unter(p, nach, zonen);
  int32_t kleinste = -1;
  for (int32_t z : zonen) {
    const int32_t m = KleinsteFelderzahl(konfiguration, GetBereiche(konfiguration)->At(z), art);
    if (kleinste < 0 || m < kleinste) kleinste = m;
  }
  return kleinste;
}

void Ausduennen(TUniversalObject* konfiguration, TUniversalObject* strang, const TStrangArt& art,
                const TModulZonen& module) {
  TUniversalList* haken = GetHakenKoords(strang);
  if (!haken) return;
  int32_t j = 0;
  int32_t e = haken->Count() - 1;
  while (j < e) {
    const int32_t mj = BindendeFelderzahl(konfiguration, *haken, j, module, art);
    const int32_t me = BindendeFelderzahl(konfiguration, *haken, e, module, art);
    if (mj <= 0 || me <= 0) return;
    if (me == 1) {
      --e;
    } else if (mj == 1) {
      ++j;
    } else if (me <= mj) {
      if ((e - j) / me >= 2) {
        LoescheZwischen(*haken, e - me, e);
        e -= me;
      } else if (me >= e - j) {
        LoescheZwischen(*haken, j, e);
        e = j;
      } else {
        const int32_t mitte = j + (e - j) / 2;
        LoescheZwischen(*haken, mitte, e);
        LoescheZwischen(*haken, j, mitte);
        e = j;
      }
    } else {
      if ((e - j) / mj >= 2) {
        LoescheZwischen(*haken, j, j + mj);
        j += 1;
        e -= mj - 1;
      } else if (mj >= e - j) {
        LoescheZwischen(*haken, j, e);
        e = j;
      } else {
        const int32_t mitte = j + (e - j) / 2;
        LoescheZwischen(*haken, mitte, e);
        LoescheZwischen(*haken, j, mitte);
        e = j;
      }
    }
  }
}

}  // namespace

bool PunktInPolygon(TGanzPunkt punkt, const std::vector<TGanzPunkt>& ecken, int32_t highIndex) {
  // Never read past the vertices given.
  highIndex = std::min<int32_t>(highIndex, static_cast<int32_t>(ecken.size()) - 1);
  bool innen = false;
  if (highIndex < 0) return false;
  int32_t j = highIndex;
  for (int32_t i = 0; i <= highIndex; j = i++) {
    const int64_t xi = ecken[i].X;
    const int64_t yi = ecken[i].Y;
    const int64_t xj = ecken[j].X;
    const int64_t yj = ecken[j].Y;
    const int64_t py = punkt.Y;
    if ((yi <= py && py < yj) || (yj <= py && py < yi)) {
      const double kreuzung = static_cast<double>((xj - xi) * (py - yi)) / static_cast<double>(yj - yi) +
                              static_cast<double>(xi);
      if (static_cast<double>(punkt.X) < kreuzung) innen = !innen;
    }
  }
  return innen;
}

namespace {

// A point this close to a zone's outline touches it, mm (points are whole mm).
constexpr double kRandToleranz = 0.5;

bool AmRand(TGanzPunkt punkt, const std::vector<TGanzPunkt>& ecken) {
  for (size_t i = 0, j = ecken.size() - 1; i < ecken.size(); j = i++) {
    const double ax = ecken[j].X, ay = ecken[j].Y;
    const double dx = ecken[i].X - ax, dy = ecken[i].Y - ay;
    const double laenge2 = dx * dx + dy * dy;
    double s = 0.0;
    if (laenge2 > 0.0) s = std::clamp(((punkt.X - ax) * dx + (punkt.Y - ay) * dy) / laenge2, 0.0, 1.0);
    if (std::hypot(punkt.X - (ax + s * dx), punkt.Y - (ay + s * dy)) <= kRandToleranz) return true;
  }
  return false;
}

// How hard the zone's design loads press on a fastener.
double Schwere(const TUniversalObject* zone) {
  return std::max({std::fabs(GetBereichSogD(zone)), std::fabs(GetBereichDruckD(zone)),
                   std::fabs(GetBereichSchubD(zone)), std::fabs(GetBereichSogSchubD(zone))});
}

}  // namespace

TBereichsSuche::TBereichsSuche(const TUniversalObject* konfiguration) {
  const TUniversalList* zonen = GetBereiche(konfiguration);
  for (int32_t z = 0; zonen && z < zonen->Count(); ++z) {
    TUniversalObject* zone = zonen->At(z);
    const TUniversalList* punkte = GetPunktliste(zone);
    std::vector<TGanzPunkt> ecken;
    for (int32_t i = 0; punkte && i < punkte->Count(); ++i) ecken.push_back(Ganz(GetPunkt(*punkte, i)));
    zonen_.push_back({zone, std::move(ecken), Schwere(zone)});
  }
}

int32_t TBereichsSuche::Position(TGanzPunkt punkt) const {
  if (zonen_.empty()) return -1;
  int32_t halter = -1;  // the first zone that holds the point
  int32_t amRand = -1;  // the most severe zone whose outline it touches
  for (size_t z = 0; z < zonen_.size(); ++z) {
    const TZone& zone = zonen_[z];
    const int32_t hier = static_cast<int32_t>(z);
    if (halter < 0 && PunktInPolygon(punkt, zone.ecken, static_cast<int32_t>(zone.ecken.size()) - 1)) halter = hier;
    if (!zone.ecken.empty() && AmRand(punkt, zone.ecken) &&
        (amRand < 0 || zone.schwere > zonen_[static_cast<size_t>(amRand)].schwere)) {
      amRand = hier;
    }
  }
  // A point between zones (on a shared edge, or at the face's edge) takes the
  // most severe zone it touches; on equal loads the holder stays.
  if (amRand >= 0 &&
      (halter < 0 || zonen_[static_cast<size_t>(amRand)].schwere > zonen_[static_cast<size_t>(halter)].schwere)) {
    return amRand;
  }
  if (halter >= 0) return halter;
  // No zone near: the most severe of all (the last on equal loads), never a
  // milder zone by its place in the list.
  size_t schwerste = zonen_.size() - 1;
  for (size_t z = 0; z < zonen_.size(); ++z) {
    if (zonen_[z].schwere > zonen_[schwerste].schwere) schwerste = z;
  }
  return static_cast<int32_t>(schwerste);
}

TUniversalObject* TBereichsSuche::Finde(TGanzPunkt punkt) const {
  const int32_t z = Position(punkt);
  return z >= 0 ? zonen_[static_cast<size_t>(z)].zone : nullptr;
}

int32_t TBereichsSuche::IndexVon(TGanzPunkt punkt) const { return Position(punkt); }

TUniversalObject* FindeBereich(TGanzPunkt punkt, const TUniversalObject* konfiguration) {
  return TBereichsSuche(konfiguration).Finde(punkt);
}

namespace {

// Whether the segments p–q and r–s cross or touch.
bool Schneiden(double px, double py, double qx, double qy, double rx, double ry, double sx, double sy) {
  const auto seite = [](double ax, double ay, double bx, double by, double cx, double cy) {
    const double k = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return (k > 0) - (k < 0);
  };
  const auto auf = [](double ax, double ay, double bx, double by, double cx, double cy) {
    return std::min(ax, bx) <= cx && cx <= std::max(ax, bx) && std::min(ay, by) <= cy && cy <= std::max(ay, by);
  };
  const int d1 = seite(rx, ry, sx, sy, px, py), d2 = seite(rx, ry, sx, sy, qx, qy);
  const int d3 = seite(px, py, qx, qy, rx, ry), d4 = seite(px, py, qx, qy, sx, sy);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && auf(rx, ry, sx, sy, px, py)) || (d2 == 0 && auf(rx, ry, sx, sy, qx, qy)) ||
         (d3 == 0 && auf(px, py, qx, qy, rx, ry)) || (d4 == 0 && auf(px, py, qx, qy, sx, sy));
}

}  // namespace

std::vector<std::vector<TPoint3D>> BereichsUmrisse(const TUniversalObject* konfiguration) {
  std::vector<std::vector<TPoint3D>> umrisse;
  const TUniversalList* zonen = GetBereiche(konfiguration);
  for (int32_t z = 0; zonen && z < zonen->Count(); ++z) {
    const TUniversalList* punkte = GetPunktliste(zonen->At(z));
    std::vector<TPoint3D>& ecken = umrisse.emplace_back();
    for (int32_t i = 0; punkte && i < punkte->Count(); ++i) ecken.push_back(GetPunkt(*punkte, i));
  }
  return umrisse;
}

// A corner of the rectangle inside the outline, a corner of the outline
// inside the rectangle, or an edge of each crossing.
bool UmrissUeberlappt(const std::vector<TPoint3D>& ecken, double x0, double y0, double x1, double y1) {
  if (ecken.size() < 3) return false;
  std::vector<TGanzPunkt> ganz;
  for (const TPoint3D& e : ecken) ganz.push_back(Ganz(e));
  const int32_t hoch = static_cast<int32_t>(ganz.size()) - 1;
  const double rx[] = {x0, x1, x1, x0}, ry[] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    if (PunktInPolygon({Ganzzahl(rx[i]), Ganzzahl(ry[i])}, ganz, hoch)) return true;
  }
  for (const TPoint3D& e : ecken) {
    if (x0 < e.X && e.X < x1 && y0 < e.Y && e.Y < y1) return true;
  }
  for (size_t i = 0, j = ecken.size() - 1; i < ecken.size(); j = i++) {
    for (int k = 0, l = 3; k < 4; l = k++) {
      if (Schneiden(ecken[j].X, ecken[j].Y, ecken[i].X, ecken[i].Y, rx[l], ry[l], rx[k], ry[k])) return true;
    }
  }
  return false;
}

void PruefeSchienenInBereichen(TUniversalObject* konfiguration) {
  // Read without creating: a configuration without cross rails stays so.
  TUniversalObject* kreuzschienen = FindKind(konfiguration, plan::kKindKreuzschienen);
  TUniversalObject* schienen = GetSchienen(konfiguration);
  // The zones' outlines and loads stay as they are; only their results change.
  const TModulZonen module(konfiguration);
  const TBereichsSuche& bereiche = module.Bereiche();
  Kragarme(konfiguration, bereiche, kreuzschienen, kKreuzschiene);
  Kragarme(konfiguration, bereiche, schienen, kSchiene);

  if (GetSchienenabstand(konfiguration) > 0) {
    const int32_t n = GetAnzahlStraenge(kreuzschienen);
    for (int32_t i = 0; i < n; ++i) {
      TUniversalObject* strang = kreuzschienen->Children()->At(i);
      const TUniversalList* haken = GetHakenKoords(strang);
      if (haken && haken->Count() > 2) Ausduennen(konfiguration, strang, kKreuzschiene, module);
    }
  } else {
    const int32_t n = GetAnzahlStraenge(schienen);
    for (int32_t i = 0; i < n; ++i) Ausduennen(konfiguration, schienen->Children()->At(i), kSchiene, module);
  }
}

}  // namespace statics
