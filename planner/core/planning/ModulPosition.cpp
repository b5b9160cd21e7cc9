/*
 * Turns a direction into one bounded shift of a module field. The last selected number leads to a
 * row, and the row's outer corners lead to the field around them. The shift is cut to the distance
 * left, written to the field corners and the modules together, then tested for overlap and undone
 * if needed. The limits are shared state that begins at zero, so SetzeDachgrenzen must run before
 * the first move and again after Haus changes.
 */
#include "planner/core/planning/ModulPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objectstore/UniList.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

TPoint3D Plus(const TPoint3D& a, const TPoint3D& d) { return {a.X + d.X, a.Y + d.Y, a.Z + d.Z}; }
TPoint3D Minus(const TPoint3D& d) { return {-d.X, -d.Y, -d.Z}; }

}  // namespace

TModulPositionTool::TModulPositionTool(TUniversalObject* haus, TUniversalObject* planung)
    : Planung(planung), Haus(haus) {}

void TModulPositionTool::SetzeDachgrenzen(bool flag) {
  flag_ = flag;
  // The range starts inverted so that the first corner replaces both ends; without a house it
  // stays inverted and leaves no distance to move.
  MinX = MinY = std::numeric_limits<double>::max();
  MaxX = MaxY = -std::numeric_limits<double>::max();
  if (!Haus) return;
  for (const TPoint3D& p : statics::DachEckpunkte(Haus)) {
    MinX = std::min(MinX, p.X);
    MinY = std::min(MinY, p.Y);
    MaxX = std::max(MaxX, p.X);
    MaxY = std::max(MaxY, p.Y);
  }
  // Must follow the loop: the fixed 0 replaces whatever Y the corners gave on that side.
  switch (statics::GetDachform(Haus)) {
    case statics::kDachformTrogdach:
      MinY = 0.0;
      break;
    case statics::kDachformSatteldach:
    case statics::kDachformWalmdach:
      MaxY = 0.0;
      break;
    default:
      break;
  }
}

// Module numbers run on across rows. With rows of 4 and 3 modules, number 5 is outside 0 to 3 but
// inside 4 to 6, so the result is 1.
int32_t TModulPositionTool::GetAusgewaehlteReihe() const {
  if (selection_.empty() || !Planung) return -1;
  const TUniversalList* reihen = statics::GetModulStraenge(Planung);
  if (!reihen) return -1;
  const int32_t gesucht = selection_.back();
  int32_t nummer = 0;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = reihen->At(r)->Children();
    const int32_t n = reihe ? reihe->Count() : 0;
    if (gesucht >= nummer && gesucht < nummer + n) return r;
    nummer += n;
  }
  return -1;
}

TUniversalObject* TModulPositionTool::GetAusgewaehltesModulfeld() const {
  const int32_t r = GetAusgewaehlteReihe();
  if (r < 0) return nullptr;
  const TUniversalList* reihe = statics::GetModulStraenge(Planung)->At(r)->Children();
  const TPoint3D erster = statics::GetKoordP1(reihe->At(0));
  const TPoint3D letzter = statics::GetKoordP2(reihe->At(reihe->Count() - 1));
  TUniversalList* felder = GetModulFelder(Planung);
  for (int32_t i = 0; felder && i < felder->Count(); ++i) {
    const TUniversalObject* ecken = GetModulfeldEcken(felder->At(i));
    if (!ecken) continue;
    const TPoint3D a = statics::GetKoordP1(ecken);
    const TPoint3D b = statics::GetKoordP2(ecken);
    // Both ends of the row must lie in the field; one alone would also accept a field that covers
    // just part of the row.
    if (PunktInModul(erster, a, b) && PunktInModul(letzter, a, b)) return felder->At(i);
  }
  return nullptr;
}

// The offset for P2 comes first in the parameter list. Modules are matched by field number, so all
// rows of the field move.
void TModulPositionTool::UpdateModulKoords(int32_t feld, const TPoint3D& dP2, const TPoint3D& dP1) {
  TUniversalList* reihen = Planung ? statics::GetModulStraenge(Planung) : nullptr;
  for (int32_t r = 0; reihen && r < reihen->Count(); ++r) {
    TUniversalList* reihe = reihen->At(r)->Children();
    for (int32_t i = 0; reihe && i < reihe->Count(); ++i) {
      TUniversalObject* m = reihe->At(i);
      if (GetModulfeldNummer(m) != feld) continue;
      statics::SetProperty5002(m, Plus(statics::GetKoordP1(m), dP1));
      statics::SetProperty5005(m, Plus(statics::GetKoordP2(m), dP2));
    }
  }
}

bool TModulPositionTool::Bewege(Richtung richtung) {
  TUniversalObject* feld = GetAusgewaehltesModulfeld();
  TUniversalObject* ecken = feld ? GetModulfeldEcken(feld) : nullptr;
  if (!ecken) return false;
  const TPoint3D p1 = statics::GetKoordP1(ecken);
  const TPoint3D p2 = statics::GetKoordP2(ecken);
  const double grad = statics::GetWirksameDachneigung(Haus);
  const double cosA = std::cos(statics::Bogenmass(grad));
  const double sinA = std::sin(statics::Bogenmass(grad));

  // The remaining distance counts from the field's own corners; a step that
  // would pass the limit is cut so that the field ends exactly on it.
  TPoint3D d;
  switch (richtung) {
    case Links:
    case Rechts: {
      const double rest = richtung == Links ? std::min(p1.X, p2.X) - MinX : MaxX - std::max(p1.X, p2.X);
      if (!(rest > 0.0)) return false;
      const double weg = std::min(Step, rest);
      d.X = richtung == Links ? -weg : weg;
      break;
    }
    case Hoch:
    case Runter: {
      double rest;
      if (richtung == Hoch) {
        rest = MaxY - std::max(p1.Y, p2.Y);
      } else {
        double grenze = MinY;
        if (statics::GetProperty10120(Planung) == 2 && statics::GetDachform(Haus) == statics::kDachformTrogdach) {
          grenze += kRinneVornAbstand;
        }
        rest = std::min(p1.Y, p2.Y) - grenze;
      }
      // Refuses a field at or past its limit, and keeps the division by cosA below from meeting
      // zero.
      if (!(rest > 0.0) || !(cosA > 0.0)) return false;
      // Along the slope: d = min(step, rest / cos).
      if (Step * cosA >= rest) {
        // At 60 degrees a 50 mm step needs 25 mm of Y. With 10 mm left, Y gets 10 and Z gets 10 /
        // 0.5 * 0.866 = 17.3, which keeps the field in the roof plane.
        d.Y = rest;
        d.Z = rest / cosA * sinA;
      } else {
        d.Y = Step * cosA;
        d.Z = Step * sinA;
      }
      if (richtung == Runter) d = Minus(d);
      break;
    }
  }

  const int32_t reihe = GetAusgewaehlteReihe();
  const TUniversalList* module = statics::GetModulStraenge(Planung)->At(reihe)->Children();
  const int32_t feldNummer = GetErsteModulfeldNummer(module);
  // Corners and modules take the same offset, because the next lookup finds the field by where its
  // modules lie.
  statics::SetProperty5002(ecken, Plus(p1, d));
  statics::SetProperty5005(ecken, Plus(p2, d));
  if (module && module->Count() > 0) UpdateModulKoords(feldNummer, d, d);

  if (PruefeModulfeldUeberlagerung(Planung)) {
    statics::SetProperty5002(ecken, p1);
    statics::SetProperty5005(ecken, p2);
    // Old module positions are not stored, so the negated offset brings them back.
    if (module && module->Count() > 0) UpdateModulKoords(feldNummer, Minus(d), Minus(d));
    return false;
  }
  if (OnMoved) OnMoved(this);
  return true;
}

void TModulPositionTool::SetGedrueckt(Richtung richtung, bool gedrueckt) { gedrueckt_[richtung] = gedrueckt; }

bool TModulPositionTool::TimerAktiv() const {
  return std::any_of(std::begin(gedrueckt_), std::end(gedrueckt_), [](bool b) { return b; });
}

void TModulPositionTool::TimerTick() {
  // Each held direction is tried by itself, so two buttons can move the field diagonally and a
  // blocked one does not stop the other.
  for (Richtung r : {Links, Rechts, Hoch, Runter}) {
    if (gedrueckt_[r]) Bewege(r);
  }
}

}  // namespace planner::planning
