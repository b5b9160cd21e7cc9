#include "statics/construction/Schienenstraenge.h"

#include <cmath>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/construction/vorn/VornSchienen.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// How the strands of a row are laid (see ErstelleSchienenstraenge).
enum class TLage {
  Keine,
  L1,  // landscape, clamped on the short side: along the eave
  L2,  // landscape: up the slope
  L3,  // landscape, per-module layout on purlins of a timber substructure
  P1,  // portrait, clamped on the short side: up the slope
  P2,  // portrait: along the eave
  P3,  // portrait on battens with rails along the eave: on the batten lines
};

TLage WaehleLage(const TUniversalObject* plan, const TUniversalObject* haus, int linie) {
  const TUniversalObject* modul = GetModultyp(plan);
  const bool kurzeSeite = ClampedOnShortSide(plan);
  const uint8_t befestigung = GetBefestigungsart(haus);
  switch (GetModulausrichtung(plan)) {
    case 1:
      if (kurzeSeite) return TLage::L1;
      if (linie == kLiniePendix && IsFirstSolarOnPurlins(modul, haus)) {
        return TLage::L3;
      }
      return TLage::L2;
    case 0:
      if (befestigung == kBefestigungLatten && GetSchienenausrichtung(plan) == 0) return TLage::P3;
      return kurzeSeite ? TLage::P1 : TLage::P2;
    default:
      return TLage::Keine;
  }
}

// The two strand positions a and b across an extent m: the clamping distance
// from either edge, or the quarter points when that distance is about zero.
struct TViertel {
  double A;
  double B;
};
TViertel Viertelpunkte(double klemmenAbstand, double m) {
  if (std::fabs(klemmenAbstand) <= 1.0) return {0.25 * m, 0.75 * m};
  return {klemmenAbstand, m - klemmenAbstand};
}


struct TKontext {
  TUniversalObject* Schienen;
  TUniversalObject* Haus;
  double Cos;
  double Sin;
  double H;
  double V;
};

// A point moved along the slope onto the nearer batten line (the upper one on a
// tie, within a micrometre, as the grid lines carry rounding of the cosine). A
// side without a batten line is not chosen; without any, no move.
TPoint3D AufLatte(const TKontext& k, TPoint3D p) {
  const double y0 = p.Y;
  const double oben = GetLatteOberhalb(k.Haus, y0);
  const double unten = GetLatteUnterhalb(k.Haus, y0);
  const bool hatOben = oben != -kKeineLinie;
  const bool hatUnten = unten != kKeineLinie;
  double verschiebung = 0.0;
  if (hatOben && (!hatUnten || y0 - unten >= oben - y0 - 1e-6)) {
    verschiebung = oben - y0;
  } else if (hatUnten) {
    verschiebung = unten - y0;
  }
  p.Y = y0 + verschiebung;
  p.Z = p.Z + verschiebung / k.Cos * k.Sin;
  return p;
}

void EntlangTraufe(const TKontext& k, const TPoint3D& erster, const TPoint3D& letzter, double t, double ende,
                   bool aufLatten, bool protokoll, int32_t reihe) {
  TPoint3D anfang{erster.X - ende, erster.Y - t * k.Cos, erster.Z - t * k.Sin};
  TPoint3D schluss{letzter.X + k.H + ende, letzter.Y - t * k.Cos, letzter.Z - t * k.Sin};
  if (aufLatten) {
    anfang = AufLatte(k, anfang);
    schluss = AufLatte(k, schluss);
  }
  AddStrang(k.Schienen, anfang, schluss);
  if (!protokoll) return;
  const std::string nr = std::to_string(reihe);
  WriteCalcLog("Beginn (Strang " + nr + ") = Beginn Modulstrang - EndClampAbstand (" + "25" + ") = " +
               WholeNumber(anfang.X));
  WriteCalcLog("Ende   (Strang " + nr + ") = Ende Modulstrang + EndClampAbstand (" + "25" + ") = " +
               WholeNumber(schluss.X));
}

void HangAufwaerts(const TKontext& k, const TPoint3D& erster, const TPoint3D& letzter, double t, int32_t reihe) {
  const double e = kEndClampAbstand;
  const TPoint3D anfang{erster.X + t, erster.Y + e * k.Cos, erster.Z + e * k.Sin};
  const TPoint3D schluss{letzter.X + t, letzter.Y - k.V * k.Cos - e * k.Cos, letzter.Z - k.V * k.Sin - e * k.Sin};
  AddStrang(k.Schienen, anfang, schluss);
  const std::string nr = std::to_string(reihe);
  WriteCalcLog("Beginn (Strang " + nr + ") = Beginn Modulstrang + EndClampAbstand (" + "25" + ") = " +
               WholeNumber(anfang.Y));
  WriteCalcLog("Ende   (Strang " + nr + ") = Ende Modulstrang - EndClampAbstand (" + "25" + ") = " +
               WholeNumber(schluss.Y));
}

// One strand along the top edge of every active module, the first one's 25 mm
// above the edge and marked, the others' 19 mm; and one along the bottom edge
// of the last active module.
void JeModul(const TKontext& k, const TUniversalList& module, int32_t erster, int32_t letzter, double a) {
  for (int32_t i = erster; i <= letzter; ++i) {
    const TUniversalObject* modul = module.At(i);
    if (GetProperty5066(modul)) continue;
    const TPoint3D p1 = GetKoordP1(modul);
    const double abstand = i == erster ? 25.0 : 19.0;
    const double y = p1.Y + abstand * k.Cos;
    const double z = p1.Z + abstand * k.Sin;
    TUniversalObject* oben = AddStrang(k.Schienen, {p1.X - a, y, z}, {p1.X + k.H + a, y, z});
    if (i == erster) SetMarkeOberkante(oben, true);
    if (i == letzter) {
      const TPoint3D p2 = GetKoordP2(modul);
      TUniversalObject* unten = AddStrang(k.Schienen, {p2.X - k.H - a, p2.Y, p2.Z}, {p2.X + a, p2.Y, p2.Z});
      SetMarkeUnterkante(unten, true);
    }
  }
}

bool WithinTenthMm(double a, double b) { return std::fabs(a - b) <= 0.1; }
bool WithinSpan(double wert, double a, double b) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  return wert >= lo - 0.1 && wert <= hi + 0.1;
}

// A strand's start and end as stored.
struct TEnden {
  TPoint3D Anfang;
  TPoint3D Ende;
};
TEnden EndenVon(const TUniversalObject* strang) { return {GetStrangAnfang(strang), GetStrangEnde(strang)}; }

// Joins B into A when they continue or overlap one another on A's line; true
// when B is to be removed. `ea` and `eb` are the ends of A and B as stored.
bool GleicheKantenmarken(const TUniversalObject* a, const TUniversalObject* b) {
  return GetMarkeUnterkante(a) == GetMarkeUnterkante(b) && GetMarkeOberkante(a) == GetMarkeOberkante(b);
}

bool Verbinde(TUniversalObject* a, const TEnden& ea, const TEnden& eb) {
  const TPoint3D& aAnfang = ea.Anfang;
  const TPoint3D& aEnde = ea.Ende;
  const TPoint3D& bAnfang = eb.Anfang;
  const TPoint3D& bEnde = eb.Ende;
  TUniversalObject* koords = GetSchienenKoords(a);
  if (WithinTenthMm(aAnfang.Y, aEnde.Y)) {
    // Along the eave: one line means the same y and z of both starts.
    if (!WithinTenthMm(bAnfang.Y, aAnfang.Y) || !WithinTenthMm(bAnfang.Z, aAnfang.Z)) return false;
    if (WithinTenthMm(bAnfang.X, aEnde.X) || WithinSpan(bAnfang.X, aAnfang.X, aEnde.X)) {
      SetProperty5005(koords, bEnde);
    } else if (WithinTenthMm(bEnde.X, aAnfang.X) || WithinSpan(aAnfang.X, bAnfang.X, bEnde.X)) {
      SetProperty5002(koords, bAnfang);
    } else {
      return false;
    }
    return true;
  }
  // Up the slope: one line means the same x; touching ends also share z.
  if (!WithinTenthMm(bAnfang.X, aAnfang.X)) return false;
  if (WithinTenthMm(bAnfang.Y, aEnde.Y) && WithinTenthMm(bAnfang.Z, aEnde.Z)) {
    SetProperty5005(koords, bEnde);
  } else if (WithinTenthMm(bEnde.Y, aAnfang.Y) && WithinTenthMm(bEnde.Z, aAnfang.Z)) {
    SetProperty5002(koords, bAnfang);
  } else if (WithinSpan(bAnfang.Y, aAnfang.Y, aEnde.Y)) {
    SetProperty5005(koords, bEnde);
  } else if (WithinSpan(aAnfang.Y, bAnfang.Y, bEnde.Y)) {
    SetProperty5002(koords, bAnfang);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ErstelleSchienenstraenge(TUniversalObject* plan, TUniversalObject* haus, int linie) {
  if (linie == kLinieVorn) {
    ErstelleVornSchienen(plan, haus);
    return;
  }
  TUniversalObject* schienen = GetSchienen(plan);
  const TUniversalObject* modul = GetModultyp(plan);
  TUniversalList* reihen = GetModulStraenge(plan);
  if (!schienen || !modul || !reihen) return;
  TKontext k{schienen, haus, 1.0, 0.0, GetModulMassHorizontal(plan), GetModulMassVertikal(plan)};
  GetNeigungCosSin(plan, haus, k.Cos, k.Sin);

  const TLage lage = WaehleLage(plan, haus, linie);
  TViertel viertel{};
  switch (lage) {
    case TLage::L1:
      viertel = Viertelpunkte(TModulListe::GetKlemmenAbstandKurz(modul), k.V);
      break;
    case TLage::L2:
    case TLage::L3:
      viertel = Viertelpunkte(TModulListe::GetKlemmenAbstandLang(modul), k.H);
      break;
    case TLage::P1:
      viertel = Viertelpunkte(TModulListe::GetKlemmenAbstandKurz(modul), k.H);
      break;
    case TLage::P2:
      viertel = Viertelpunkte(TModulListe::GetKlemmenAbstandLang(modul), k.V);
      break;
    case TLage::P3:
      viertel = {0.25 * k.V, 0.75 * k.V};
      break;
    case TLage::Keine:
      return;
  }
  if (lage == TLage::L2 || lage == TLage::P1) {
    WriteCalcLog("Anlegen von 2 Schienenstraengen pro Modulstrang an den 1/4-Punkten (horizontale Modulausrichtung)");
  } else if (lage == TLage::P2) {
    WriteCalcLog("Anlegen von 2 Schienenstraengen pro Modulstrang an den 1/4-Punkten (vertikale Modulausrichtung)");
  }

  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* module = reihen->At(r)->Children();
    if (ZaehleGueltigeModule(module) == 0) continue;
    const int32_t f = ErstesGueltigesModul(module);
    const int32_t l = LetztesGueltigesModul(module);
    const TPoint3D erster = GetKoordP1(module->At(f));
    const TPoint3D letzter = GetKoordP1(module->At(l));
    const int32_t nr = r + 1;
    switch (lage) {
      case TLage::L1:
      case TLage::P2:
        EntlangTraufe(k, erster, letzter, viertel.A, kEndClampAbstand, false, true, nr);
        EntlangTraufe(k, erster, letzter, viertel.B, kEndClampAbstand, false, true, nr);
        break;
      case TLage::P3:
        EntlangTraufe(k, erster, letzter, viertel.A, 18.0, true, false, nr);
        EntlangTraufe(k, erster, letzter, viertel.B, 18.0, true, false, nr);
        break;
      case TLage::L2:
      case TLage::P1:
        HangAufwaerts(k, erster, letzter, viertel.A, nr);
        HangAufwaerts(k, erster, letzter, viertel.B, nr);
        break;
      case TLage::L3:
        JeModul(k, *module, f, l, viertel.A);
        break;
      case TLage::Keine:
        break;
    }
  }
  if (lage == TLage::L2 || lage == TLage::P1 || lage == TLage::P2) WriteCalcLog("");
  if (lage == TLage::L3) {
    VerbindeSchienen(plan, haus);
    KuerzeSchienen(plan);
  }
}

void VerbindeSchienen(TUniversalObject* plan, TUniversalObject* /*haus*/) {
  TUniversalObject* holder = GetSchienen(plan);
  TUniversalList* straenge = holder ? holder->Children() : nullptr;
  if (!straenge) return;
  // Every pair of strands is compared: their ends are read from the store
  // once and read again only for a strand whose ends a join has moved.
  std::vector<TEnden> enden;
  enden.reserve(static_cast<size_t>(straenge->Count()));
  for (int32_t i = 0; i < straenge->Count(); ++i) enden.push_back(EndenVon(straenge->At(i)));
  for (int32_t i = 0; i < straenge->Count(); ++i) {
    TUniversalObject* a = straenge->At(i);
    int32_t j = 0;
    while (j < straenge->Count()) {
      const TUniversalObject* b = straenge->At(j);
      // Strands of different edges stay apart: the joined strand would lose
      // one edge mark and put module clamps on a free laminate edge.
      if (b == a || !GleicheKantenmarken(a, b) ||
          !Verbinde(a, enden[static_cast<size_t>(i)], enden[static_cast<size_t>(j)])) {
        ++j;
        continue;
      }
      straenge->Delete(j, true);
      enden.erase(enden.begin() + j);
      if (j < i) --i;  // A moved down by one; the scan goes on with B's successor at j
      enden[static_cast<size_t>(i)] = EndenVon(a);
    }
  }
}

void KuerzeSchienen(TUniversalObject* plan) {
  const TUniversalObject* modul = GetModultyp(plan);
  TUniversalObject* holder = GetSchienen(plan);
  const int32_t n = GetAnzahlStraenge(holder);
  double d = TModulListe::GetKlemmenAbstandLang(modul);
  if (std::fabs(d) <= 1.0) d = 0.25 * GetModulMassHorizontal(plan);
  for (int32_t i = 0; i < n; ++i) {
    TUniversalObject* koords = GetSchienenKoords(holder->Children()->At(i));
    TPoint3D anfang = GetKoordP1(koords);
    TPoint3D ende = GetKoordP2(koords);
    anfang.X += d;
    ende.X = ende.X - d + 10.0;
    SetProperty5002(koords, anfang);
    SetProperty5005(koords, ende);
  }
}

}  // namespace statics
