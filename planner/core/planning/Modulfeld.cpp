/*
 * Fills the plan's row list with modules by one of two routes. The grid route derives counts,
 * spare lengths and steps from the field corners, stores them in a TModulraster, lays modules
 * downwards from the upper edge while testing each against the dead areas, and last removes what
 * the hip lines cut. The rail route walks neighbouring rails, which must exist by then, and
 * replaces all earlier rows, whereas the grid route appends. Both open a row before they know
 * whether a module will land in it, so empty rows are dropped afterwards.
 */
#include "planner/core/planning/Modulfeld.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_set>
#include <vector>

#include "objectstore/UniList.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "platform/Log.h"
#include "productstore/DBModulList.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

namespace {

using cad::TPoint3D;

double Grad(double rad) { return rad * 180.0 / std::numbers::pi; }
double Bogen(double grad) { return grad * std::numbers::pi / 180.0; }

// Two coordinates that the layout computed from one value.
bool Gleich(double a, double b) { return std::fabs(a - b) <= 1e-10; }

// Removes the last row when it holds no module.
void LeereLetzteReiheEntfernen(TUniversalList& reihen) {
  const int32_t n = reihen.Count();
  if (n == 0) return;
  const TUniversalList* module = reihen.At(n - 1)->Children();
  if (!module || module->Count() == 0) reihen.Delete(n - 1, true);
}

struct TRechteck {
  double L, R, U, O;  // X from L to R, Y from U to O
};

bool Ueberlappen(const TRechteck& a, const TRechteck& b) {
  return std::min(a.R, b.R) > std::max(a.L, b.L) && std::min(a.O, b.O) > std::max(a.U, b.U);
}

// ---- Product lines 0 and 1 ---------------------------------------------------------

// Used length along the eave and used height up the slope of c x r modules.
double BelegteLaenge(uint8_t ausrichtung, int32_t c, double mh) {
  if (ausrichtung > 1) return 0.0;
  // Three 1000 mm modules in orientation 0 need 3000 + 2 * 19 + 50 = 3088 mm; in orientation 1 the
  // 50 mm go to the height instead.
  return c * mh + kModulfuge * (c - 1) + (ausrichtung == 0 ? kRandzuschlag : 0.0);
}
double BelegteHoehe(uint8_t ausrichtung, int32_t r, double mv) {
  if (ausrichtung > 1) return 0.0;
  return r * mv + kModulfuge * (r - 1) + (ausrichtung == 1 ? kRandzuschlag : 0.0);
}

// The division by the cosine leaves a field that fits exactly a hair short;
// a used length counts as exceeding only beyond this.
constexpr double kPassToleranz = 1e-6;

void VerlegeRaster(const TPlanerDienste& dienste, TUniversalObject* plan, TUniversalObject* haus, int32_t feld) {
  const TUniversalObject* ecken = statics::GetPVFeldSize(plan);
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!ecken || !reihen) return;
  const TPoint3D p1 = statics::GetKoordP1(ecken);
  const TPoint3D p2 = statics::GetKoordP2(ecken);

  TModulraster r;
  statics::GetNeigungCosSin(plan, haus, r.Cos, r.Sin);
  r.Neigung = GetDachneigung(plan, haus);
  r.MH = statics::GetModulMassHorizontal(plan);
  r.MV = statics::GetModulMassVertikal(plan);
  r.Ausrichtung = statics::GetModulausrichtung(plan);
  r.KurzeSeite = statics::ClampedOnShortSide(plan);
  r.Feld = feld;

  const double lf = std::fabs(p1.X - p2.X);
  const double sf = std::fabs(p1.Y - p2.Y) / r.Cos;
  double spalten = r.MH > 0 ? std::trunc(lf / r.MH) : 0.0;
  // Rounding first keeps a row that the division by the cosine left a hair short: 999.9999999 /
  // 1000 would truncate to 0, while 1000 / 1000 gives 1.
  double zeilen = r.MV > 0 ? std::trunc(std::nearbyint(sf) / r.MV) : 0.0;
  // Tested while the counts are still doubles, before the conversion to int32_t; the negated form
  // also refuses NaN.
  if (!(spalten * zeilen <= kMaxModuleJeFeld)) {
    platform::LogLine("Module field " + std::to_string(feld) +
                      ": the module size asks for too many modules; no modules laid");
    return;
  }
  // These counts ignore gaps and allowance, so they can be too high and the loops lower them. With
  // lf 3050, MH 1000 and orientation 0, 3 columns would use 3088, so 2 remain with 2069 used and
  // 981 spare.
  r.Spalten = static_cast<int32_t>(spalten);
  r.Zeilen = static_cast<int32_t>(zeilen);
  while (r.Spalten > 0 && BelegteLaenge(r.Ausrichtung, r.Spalten, r.MH) > lf + kPassToleranz) --r.Spalten;
  while (r.Zeilen > 0 && BelegteHoehe(r.Ausrichtung, r.Zeilen, r.MV) > sf + kPassToleranz) --r.Zeilen;
  if (r.Spalten < 1 || r.Zeilen < 1) {
    dienste.Melde(platform::DialogType::Information, kTextMasseZuGering, kTextModulfeldZuKlein);
    return;
  }

  r.RestX = lf - BelegteLaenge(r.Ausrichtung, r.Spalten, r.MH);
  r.RestHang = sf - BelegteHoehe(r.Ausrichtung, r.Zeilen, r.MV);
  r.XMin = std::min(p1.X, p2.X);
  r.MaxY = std::max(p1.Y, p2.Y);
  r.MaxZ = std::max(p1.Z, p2.Z);
  r.Y0 = r.MaxY - r.RestHang / 2 * r.Cos;
  r.Z0 = r.MaxZ - r.RestHang / 2 * r.Sin;
  r.Dy = (r.MV + kModulfuge) * r.Cos;
  r.Dz = (r.MV + kModulfuge) * r.Sin;
  ErstelleModulraster(plan, r);
  LeereLetzteReiheEntfernen(*reihen);
  // Needs the finished rows, since a cut also takes the neighbours beyond the hit module; it walks
  // every row of the plan, not just those added here.
  SchneideModuleAnGraten(plan, haus, r.Sin, r.Neigung, r.MH, r.Cos, r.MV);
}

// ---- Product line 2 ----------------------------------------------------------------

void VerlegeZwischenSchienen(TUniversalObject* plan, TUniversalObject* haus, int32_t feld) {
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen) return;
  reihen->Clear();
  const double mh = statics::GetModulMassHorizontal(plan);
  const double mv = statics::GetModulMassVertikal(plan);
  const double g2 = statics::GetModulRaster(plan).Innen;
  // A rail pair carries a module when its spacing is within these bounds: with mh 1000 and Innen
  // 1010, from 894 to 1011 mm.
  const double fensterVon = mh - 106.0;
  const double fensterBis = g2 + 1.0;
  // Modules lie slightly flatter than the roof: for mv 1640, asin(13 / 1700) is about 0.44
  // degrees, which is subtracted from the pitch.
  const double kipp = Grad(std::asin(13.0 / (mv + 60.0)));
  const double b = Bogen(GetDachneigung(plan, haus) - kipp);
  const double cb = std::cos(b);
  const double sb = std::sin(b);

  const TUniversalObject* schienen = statics::GetSchienen(plan);
  const int32_t n = statics::GetAnzahlStraenge(schienen);
  TUniversalList* reihe = statics::AddModulStrang(*reihen);
  for (int32_t i = 0; i + 1 < n; ++i) {
    const TPoint3D s0 = statics::GetStrangAnfang(statics::GetStrang(schienen, i));
    const TPoint3D s1 = statics::GetStrangAnfang(statics::GetStrang(schienen, i + 1));
    const double d = std::nearbyint(std::fabs(s1.X - s0.X));
    const bool paar = std::fabs(s0.Y - s1.Y) <= 0.1 && std::fabs(s0.Z - s1.Z) <= 0.1 && d >= fensterVon &&
                      d <= fensterBis;
    if (!paar) {
      // An unsuitable pair ends the row; a row still empty is reused, so several such pairs in
      // sequence leave no empty rows between.
      if (reihe->Count() > 0) reihe = statics::AddModulStrang(*reihen);
      continue;
    }
    const bool erstes = i == 0 || reihe->Count() == 0;
    // The first module of a row starts at its rail; a later one, with mh 1000 and g2 1010, starts
    // 52.5 + 5 = 57.5 mm past it.
    const double x = erstes ? s0.X : s0.X + 52.5 + (g2 - mh) / 2;
    const TPoint3D m1{x, s0.Y - 60.0 * cb, s0.Z - 60.0 * sb};
    const TPoint3D m2{m1.X + mh, m1.Y - mv * cb, m1.Z - mv * sb};
    SetModulfeldNummer(statics::TModulKoords::AddModulKoord(*reihe, m1, m2), feld);
  }
  LeereLetzteReiheEntfernen(*reihen);
}

// ---- Hip lines -----------------------------------------------------------------------

struct TGratProbe {
  double X, Y;
};

std::vector<TGratProbe> Proben(const TPoint3D& von, const TPoint3D& nach) {
  std::vector<TGratProbe> proben;
  proben.reserve(100);
  // Starting at 1 leaves out the first end point and includes the last; the truncation matches
  // that of the module edges compared later.
  for (int i = 1; i <= 100; ++i) {
    const double t = i / 100.0;
    proben.push_back({std::trunc(von.X + t * (nach.X - von.X)), std::trunc(von.Y + t * (nach.Y - von.Y))});
  }
  return proben;
}

}  // namespace

double GetDachneigung(const TUniversalObject* /*plan*/, const TUniversalObject* haus) {
  return statics::GetWirksameDachneigung(haus);
}

bool ModulImToterBereich(const TUniversalList* toteBereiche, const TPoint3D& p1, int32_t /*ausrichtung*/,
                         double neigung, double mh, double mv) {
  if (!toteBereiche) return false;
  const double cosA = std::cos(Bogen(neigung));
  for (int32_t i = 0; i < toteBereiche->Count(); ++i) {
    const TUniversalObject* bereich = toteBereiche->At(i);
    const int32_t art = statics::GetProperty5022(bereich);
    if (art < 0 || art > 4) continue;
    const TPoint3D a = statics::GetProperty5002(bereich);
    const TPoint3D b = statics::GetProperty5005(bereich);
    TRechteck modul{p1.X, p1.X + mh, p1.Y - mv * cosA, p1.Y};
    TRechteck tot{std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)};
    if (art == 1 || art == 3) {
      for (TRechteck* r : {&modul, &tot}) {
        r->U /= cosA;
        r->O /= cosA;
        // Dividing by a negative cosine turns the interval round, and the overlap test needs U
        // below O.
        if (r->U > r->O) std::swap(r->U, r->O);
      }
    }
    for (TRechteck* r : {&modul, &tot}) {
      // Truncation drops slivers within one millimetre: edges at 1000.7 and 1000.2 both become
      // 1000 and merely touch.
      r->L = std::trunc(r->L);
      r->R = std::trunc(r->R);
      r->U = std::trunc(r->U);
      r->O = std::trunc(r->O);
    }
    if (Ueberlappen(modul, tot)) return true;
  }
  return false;
}

void ErstelleModulraster(TUniversalObject* plan, const TModulraster& r) {
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen || r.Ausrichtung > 1) return;
  const TUniversalList* tote = statics::GetToteBereiche(plan);
  // Orientation 0 without short-side clamping and orientation 1 with it give rows along the eave;
  // the other two cases give rows up the slope.
  const bool entlangTraufe = r.Ausrichtung == 1 ? r.KurzeSeite : !r.KurzeSeite;

  TUniversalList* reihe = nullptr;
  auto lege = [&](double x, double y, double z) {
    const TPoint3D m1{x, y, z};
    if (ModulImToterBereich(tote, m1, r.Ausrichtung, r.Neigung, r.MH, r.MV)) {
      // Captured by reference, the current row is exchanged here: five columns with the third dead
      // give two rows of two.
      if (reihe->Count() > 0) reihe = statics::AddModulStrang(*reihen);
      return;
    }
    const TPoint3D m2{x + r.MH, y - r.MV * r.Cos, z - r.MV * r.Sin};
    SetModulfeldNummer(statics::TModulKoords::AddModulKoord(*reihe, m1, m2), r.Feld);
  };

  if (entlangTraufe) {
    const double x0 = r.XMin + kEndklemmenabstand + r.RestX / 2;
    double y = r.Y0;
    double z = r.Z0;
    for (int32_t zeile = 0; zeile < r.Zeilen; ++zeile) {
      reihe = statics::AddModulStrang(*reihen);
      double x = x0;
      for (int32_t spalte = 0; spalte < r.Spalten; ++spalte) {
        lege(x, y, z);
        x += r.MH + kModulfuge;
      }
      // Must run for each grid line, because the next row added would hide an empty one from a
      // check that looks at the last row only.
      LeereLetzteReiheEntfernen(*reihen);
      y -= r.Dy;
      z -= r.Dz;
    }
  } else {
    double x = r.XMin + r.RestX / 2;
    const double oben = r.RestHang / 2 + kEndklemmenabstand;
    for (int32_t spalte = 0; spalte < r.Spalten; ++spalte) {
      reihe = statics::AddModulStrang(*reihen);
      double y = r.MaxY - oben * r.Cos;
      double z = r.MaxZ - oben * r.Sin;
      for (int32_t zeile = 0; zeile < r.Zeilen; ++zeile) {
        lege(x, y, z);
        y -= r.Dy;
        z -= r.Dz;
      }
      LeereLetzteReiheEntfernen(*reihen);
      x += r.MH + kModulfuge;
    }
  }
}

// Tests 100 points on each of two hip lines against a module's truncated plan rectangle; the first
// hit decides which side of the row is cleared.
void SchneideModuleAnGraten(TUniversalObject* plan, TUniversalObject* haus, double /*sinA*/, double /*neigung*/,
                            double mh, double cosA, double mv) {
  const int32_t form = statics::GetDachform(haus);
  if (form != statics::kDachformWalmdach && form != statics::kDachformWalmflaeche) return;
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen) return;
  const statics::TDachpunkte e = statics::DachEckpunkte(haus);
  const bool walm = form == statics::kDachformWalmdach;
  const std::vector<TGratProbe> grat1 = walm ? Proben(e[0], e[3]) : Proben(e[4], e[3]);
  const std::vector<TGratProbe> grat2 = walm ? Proben(e[2], e[1]) : Proben(e[3], e[0]);
  const bool quer = statics::GetModulausrichtung(plan) == 1;

  // A copy of the row pointers keeps the indices stable while rows leave the list; null marks a
  // removed row.
  std::vector<TUniversalObject*> zeilen;
  for (int32_t i = 0; i < reihen->Count(); ++i) zeilen.push_back(reihen->At(i));
  auto entferneReihe = [&](TUniversalObject*& zeile) {
    if (!zeile) return;
    reihen->Remove(zeile, true);
    zeile = nullptr;
  };

  for (size_t z = 0; z < zeilen.size(); ++z) {
    if (!zeilen[z]) continue;
    TUniversalList* module = zeilen[z]->ProvideChildren();
    std::vector<TUniversalObject*> folge;
    for (int32_t m = 0; m < module->Count(); ++m) folge.push_back(module->At(m));
    std::unordered_set<const TUniversalObject*> geschnitten;
    // Kept outside the module loop, because the side of an emptied row is judged by it afterwards;
    // 0 clears neither side.
    double letztesX = 0.0;
    for (TUniversalObject* modul : folge) {
      if (geschnitten.count(modul)) continue;  // went with an earlier one
      const TPoint3D p = statics::GetKoordP1(modul);
      letztesX = p.X;
      const double l = std::trunc(p.X), r = std::trunc(p.X + mh);
      // Here o is the smaller Y and u the larger; the test below excludes the larger X and the
      // larger Y edge.
      const double o = std::trunc(p.Y - mv * cosA), u = std::trunc(p.Y);
      auto innen = [&](const TGratProbe& s) { return s.X >= l && s.X < r && s.Y >= o && s.Y < u; };
      int treffer = 0;
      for (size_t i = 0; i < 100 && treffer == 0; ++i) {
        if (innen(grat1[i])) treffer = 1;
        else if (innen(grat2[i])) treffer = 2;
      }
      if (treffer == 0) continue;
      // Runs backwards so that deleting k does not shift the modules still to be visited. p is a
      // copy and outlives the hit module, which goes too. In orientation 0, with P1.X at 0, 1019
      // and 2038 and a hit of grat1 at 1019, the first two are removed.
      for (int32_t k = module->Count() - 1; k >= 0; --k) {
        const TPoint3D q = statics::GetKoordP1(module->At(k));
        bool weg;
        if (quer) weg = Gleich(q.X, p.X) && q.Y >= p.Y;
        else if (treffer == 1) weg = Gleich(q.Y, p.Y) && q.X <= p.X;
        else weg = Gleich(q.Y, p.Y) && q.X >= p.X;
        if (!weg) continue;
        geschnitten.insert(module->At(k));
        module->Delete(k, true);
      }
    }
    if (module->Count() > 0) continue;
    entferneReihe(zeilen[z]);
    if (form == statics::kDachformWalmflaeche && quer) {
      // Rows up the slope are laid with growing X, so for a negative X the earlier rows lie
      // further out, and for a positive X the later ones.
      if (letztesX < 0) {
        for (size_t v = 0; v < z; ++v) entferneReihe(zeilen[v]);
      } else if (letztesX > 0) {
        for (size_t n = z + 1; n < zeilen.size(); ++n) entferneReihe(zeilen[n]);
      }
    }
  }
}

void VerlegeModulfeld(const TPlanerDienste& dienste, TUniversalObject* plan, TUniversalObject* haus, int32_t feld,
                      int32_t linie) {
  if (!plan || !haus) return;
  // Any other value of linie takes the grid route.
  if (linie == statics::kLinieVorn) {
    VerlegeZwischenSchienen(plan, haus, feld);
  } else {
    VerlegeRaster(dienste, plan, haus, feld);
  }
}

}  // namespace planner::planning
