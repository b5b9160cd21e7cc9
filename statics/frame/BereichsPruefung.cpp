#include "statics/frame/BereichsPruefung.h"

#include <algorithm>

#include "objectstore/UniList.h"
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

void Kragarm(TUniversalObject* konfiguration, const TStrangArt& art, const TPoint3D& ende, double ueberstand) {
  TUniversalObject* zone = FindeBereich(Ganz(ende), konfiguration);
  if (!zone) return;
  art.SetKragarm(zone, std::max(art.GetKragarm(zone), ueberstand / 1000.0));
  if (art.GetKragarmZul(zone) * 1000.0 < ueberstand || art.GetAuslastungKragarm(zone) > 1.0) {
    art.SetNachweisKragarm(zone, false);
    SetNachgewiesen(konfiguration, 0);
  }
}

// A rail strand that no fastener holds fails the cantilever proof of the
// zones of both its ends, without a length of its own.
void OhneBefestiger(TUniversalObject* konfiguration, const TStrangArt& art, const TPoint3D& ende) {
  TUniversalObject* zone = FindeBereich(Ganz(ende), konfiguration);
  if (!zone) return;
  art.SetNachweisKragarm(zone, false);
  SetNachgewiesen(konfiguration, 0);
}

void Kragarme(TUniversalObject* konfiguration, const TUniversalObject* holder, const TStrangArt& art) {
  const int32_t n = GetAnzahlStraenge(holder);
  for (int32_t i = 0; i < n; ++i) {
    const TUniversalObject* strang = holder->Children()->At(i);
    if (GetMarkeOhneBefestiger(strang)) {
      OhneBefestiger(konfiguration, art, GetStrangAnfang(strang));
      OhneBefestiger(konfiguration, art, GetStrangEnde(strang));
      continue;
    }
    Kragarm(konfiguration, art, GetStrangAnfang(strang), GetUeberstandAnfang(strang));
    Kragarm(konfiguration, art, GetStrangEnde(strang), GetUeberstandEnde(strang));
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

void Ausduennen(TUniversalObject* konfiguration, TUniversalObject* strang, const TStrangArt& art) {
  TUniversalList* haken = GetHakenKoords(strang);
  if (!haken) return;
  int32_t j = 0;
  int32_t e = haken->Count() - 1;
  while (j < e) {
    TUniversalObject* zoneJ = FindeBereich(Ganz(GetKoordP1(haken->At(j))), konfiguration);
    TUniversalObject* zoneE = FindeBereich(Ganz(GetKoordP1(haken->At(e))), konfiguration);
    if (!zoneJ || !zoneE) return;
    const int32_t mj = KleinsteFelderzahl(konfiguration, zoneJ, art);
    const int32_t me = KleinsteFelderzahl(konfiguration, zoneE, art);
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

TUniversalObject* FindeBereich(TGanzPunkt punkt, const TUniversalObject* konfiguration) {
  const TUniversalList* zonen = GetBereiche(konfiguration);
  if (!zonen || zonen->Count() == 0) return nullptr;
  std::vector<TGanzPunkt> ecken;
  for (int32_t z = 0; z < zonen->Count(); ++z) {
    TUniversalObject* zone = zonen->At(z);
    const TUniversalList* punkte = GetPunktliste(zone);
    ecken.clear();
    for (int32_t i = 0; punkte && i < punkte->Count(); ++i) ecken.push_back(Ganz(GetPunkt(*punkte, i)));
    if (PunktInPolygon(punkt, ecken, static_cast<int32_t>(ecken.size()) - 1)) return zone;
  }
  return zonen->At(zonen->Count() - 1);
}

void PruefeSchienenInBereichen(TUniversalObject* konfiguration) {
  // Read without creating: a configuration without cross rails stays so.
  TUniversalObject* kreuzschienen = FindKind(konfiguration, plan::kKindKreuzschienen);
  TUniversalObject* schienen = GetSchienen(konfiguration);
  Kragarme(konfiguration, kreuzschienen, kKreuzschiene);
  Kragarme(konfiguration, schienen, kSchiene);

  if (GetSchienenabstand(konfiguration) > 0) {
    const int32_t n = GetAnzahlStraenge(kreuzschienen);
    for (int32_t i = 0; i < n; ++i) {
      TUniversalObject* strang = kreuzschienen->Children()->At(i);
      const TUniversalList* haken = GetHakenKoords(strang);
      if (haken && haken->Count() > 2) Ausduennen(konfiguration, strang, kKreuzschiene);
    }
  } else {
    const int32_t n = GetAnzahlStraenge(schienen);
    for (int32_t i = 0; i < n; ++i) Ausduennen(konfiguration, schienen->Children()->At(i), kSchiene);
  }
}

}  // namespace statics
