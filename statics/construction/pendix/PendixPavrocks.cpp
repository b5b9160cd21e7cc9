/*
 * Places connectors where module rails cross cross rails, then trims vertical cross rails to what
 * holds them. Strands become integer rectangles in plan view, and the corner of each overlap is
 * stored as a position in the module rail's hook list. KuerzeKreuzschienen reads those lists back,
 * so it must run after ErstellePavrocks for the connectors to count. A vertical strand starts at
 * its larger y and ends at its smaller one.
 */
#include "statics/construction/pendix/PendixPavrocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "objectstore/UniList.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

using cad::TPoint3D;

namespace {

// Measured on the roof surface in mm; across a non-vertical strand it is multiplied by cosA to get
// the plan width.
constexpr double kBandbreite = 20.0;
// Connectors within this distance along the eave belong to a cross rail, mm.
constexpr double kVerbinderToleranz = 1.0;

}  // namespace

bool SchnittRechteck(TGanzRechteck& ergebnis, const TGanzRechteck& a, const TGanzRechteck& b) {
  ergebnis.Left = std::max(a.Left, b.Left);
  ergebnis.Top = std::max(a.Top, b.Top);
  ergebnis.Right = std::min(a.Right, b.Right);
  ergebnis.Bottom = std::min(a.Bottom, b.Bottom);
  // Rectangles that only touch do not intersect: x ranges 0 to 20 and 20 to 40 give Left = Right =
  // 20 and therefore false.
  if (ergebnis.Right <= ergebnis.Left || ergebnis.Bottom <= ergebnis.Top) {
    ergebnis = TGanzRechteck{};
    return false;
  }
  return true;
}

TGanzRechteck StrangBand(const TUniversalObject* strang, double cosA) {
  const TPoint3D p1 = GetStrangAnfang(strang), p2 = GetStrangEnde(strang);
  if (IstStrangSenkrecht(strang)) {
    // A strand at x = 100 from y = 3000 to y = 0 gives {100, 0, 120, 3000}: the end point supplies
    // Top because it has the smaller y.
    return {Ganzzahl(p1.X), Ganzzahl(p2.Y), Ganzzahl(p1.X + kBandbreite), Ganzzahl(p1.Y)};
  }
  // A strand at y = 1000 from x = 0 to 5000 with cosA = 0.5 gives {0, 990, 5000, 1000}, the 20 mm
  // shrinking to 10 in plan.
  return {Ganzzahl(p1.X), Ganzzahl(p2.Y - kBandbreite * cosA), Ganzzahl(p2.X), Ganzzahl(p1.Y)};
}

void ErstellePavrocks(TUniversalObject* plan, TUniversalObject* haus) {
  WriteCalcLog("Anlegen von Pavrocks für jeden Schienenstrang bei Überschneidung mit den Kreuzschienen");
  double cosA = 1.0, sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  const int o = GetModulausrichtung(plan);
  const TUniversalObject* schienen = GetSchienen(plan);
  const TUniversalObject* kreuzschienen = GetKreuzschienen(plan);
  const int32_t anzahlKreuz = GetAnzahlStraenge(kreuzschienen);
  const int32_t anzahl = GetAnzahlStraenge(schienen);
  for (int32_t i = 0; i < anzahl; ++i) {
    TUniversalObject* schiene = GetStrang(schienen, i);
    TUniversalList* haken = GetHakenKoords(schiene);
    const TGanzRechteck band = StrangBand(schiene, cosA);
    // A rail without a hook list is passed over and logged with 0.
    for (int32_t k = 0; k < anzahlKreuz && haken; ++k) {
      const TUniversalObject* kreuz = GetStrang(kreuzschienen, k);
      TGanzRechteck schnitt;
      if (!SchnittRechteck(schnitt, band, StrangBand(kreuz, cosA))) continue;
      // The height comes from the start of one of the two strands, the module rail for orientation
      // 0 and the cross rail otherwise; it is not interpolated at the crossing.
      const double z = o == 0 ? GetStrangAnfang(schiene).Z : GetStrangAnfang(kreuz).Z;
      // The position is the corner with the smaller x and y, not the centre. Bands {100, 0, 120,
      // 3000} and {0, 990, 5000, 1000} meet in {100, 990, 120, 1000}, so the connector sits at
      // (100, 990).
      THakenKoords::AddHakenKoord(*haken, {static_cast<double>(schnitt.Left), static_cast<double>(schnitt.Top), z});
    }
    WriteCalcLog("Schienenstrang " + std::to_string(i + 1) + ": " + std::to_string(haken ? haken->Count() : 0) +
                 " Pavrocks");
  }
}

void KuerzeKreuzschienen(TUniversalObject* plan, TUniversalObject* haus) {
  if (IsFirstSolarCase(plan, haus)) return;
  const double alpha = GetWirksameDachneigung(haus) * M_PI / 180.0;
  const double cosA = std::cos(alpha), sinA = std::sin(alpha);
  const double h = GetSparrenbreite(haus) / 2.0;
  const TUniversalObject* schienen = GetSchienen(plan);
  const TUniversalObject* kreuzschienen = GetKreuzschienen(plan);
  const int32_t anzahlSchienen = GetAnzahlStraenge(schienen);
  const int32_t anzahl = GetAnzahlStraenge(kreuzschienen);
  for (int32_t k = 0; k < anzahl; ++k) {
    TUniversalObject* kreuz = GetStrang(kreuzschienen, k);
    if (!IstStrangSenkrecht(kreuz)) continue;
    const TPoint3D p1 = GetStrangAnfang(kreuz), p2 = GetStrangEnde(kreuz);
    bool gefunden = false;
    // Reversed start values let the first position found replace both limits; gefunden guards
    // against using them when there was none.
    double oben = -kKeineLinie, unten = kKeineLinie;
    const TUniversalList* eigene = GetHakenKoords(kreuz);
    for (int32_t i = 0; eigene && i < eigene->Count(); ++i) {
      const double y = GetKoordP1(eigene->At(i)).Y;
      oben = std::max(oben, y);
      unten = std::min(unten, y);
      gefunden = true;
    }
    for (int32_t s = 0; s < anzahlSchienen; ++s) {
      const TUniversalList* verbinder = GetHakenKoords(GetStrang(schienen, s));
      for (int32_t i = 0; verbinder && i < verbinder->Count(); ++i) {
        const TPoint3D c = GetKoordP1(verbinder->At(i));
        // A connector belongs to this cross rail when it lies on its x and between its ends. Its x
        // went through an integer conversion in StrangBand, so an exact comparison would miss it.
        if (std::fabs(c.X - p1.X) > kVerbinderToleranz || c.Y < p2.Y || c.Y > p1.Y) continue;
        oben = std::max(oben, c.Y + h * cosA);
        unten = std::min(unten, c.Y - h * cosA);
        gefunden = true;
      }
    }
    // A cross rail with neither fastener nor connector keeps its length.
    if (!gefunden) continue;
    TUniversalObject* koords = GetSchienenKoords(kreuz);
    const double d1 = std::fabs(p1.Y - oben);
    // On a level roof with the start at y = 3000, oben = 2800 and h = 30, d1 is 200 and the start
    // moves by 170 to 2830. Z moves along by the sine part. A connector right at the end pushes
    // oben past the start by no more than h, which the test d1 > h leaves alone.
    if (d1 > h) SetProperty5002(koords, {p1.X, p1.Y - cosA * (d1 - h), p1.Z - sinA * (d1 - h)});
    const double d2 = std::fabs(p2.Y - unten);
    if (d2 > h) SetProperty5005(koords, {p2.X, p2.Y + cosA * (d2 - h), p2.Z + sinA * (d2 - h)});
  }
}

}  // namespace statics
