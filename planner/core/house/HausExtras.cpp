/*
 * Computes measures of the roof face, tests candidate dimensions and turns a verge length or a
 * member count into a stored width or spacing. The geometry functions and the checks first copy
 * the house into a local House value through Read. A check overwrites one field of that copy and
 * runs the plausibility rules on it, so the stored house stays untouched. The setters derive a
 * value, refuse it if it is unusable and write it to the house object, which holds all the state.
 */
#include "planner/core/house/HausExtras.h"

#include <cmath>

#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/ShortValues.h"

namespace planner {

namespace {

using statics::Bogenmass;

// A snapshot of the house. Read fills it by position, so the order of the fields here and of the
// getters there must change together.
struct House {
  int form;
  double W, H, L, T, O, F, alpha, beta;  // mm; pitches in radians
};

House Read(const TUniversalObject* haus) {
  using namespace statics;
  return {GetDachform(haus),         GetGebaeudebreite(haus),        GetGebaeudehoehe(haus),
          GetGebaeudelaenge(haus),   GetTraufueberhang(haus),        GetOrtsueberhang(haus),
          GetFirstueberhang(haus),   Bogenmass(GetTraufwinkel(haus)), Bogenmass(GetGiebelwinkel(haus))};
}

// The drop from the ridge to the outer eave edge; 0 for forms without a check.
double EaveDrop(const House& h) {
  // The shed roof falls over the full width, the other listed forms over half of it. With W =
  // 10000, T = 500 and 45 degrees the drop is about 10500 for the first case and 5500 for the
  // rest.
  switch (h.form) {
    case statics::kDachformPultdach: return std::tan(h.alpha) * (h.W + h.T);
    case statics::kDachformTrogdach:
    case statics::kDachformSatteldach:
    case statics::kDachformWalmdach:
    case statics::kDachformWalmflaeche: return std::tan(h.alpha) * (h.W / 2 + h.T);
    default: return 0.0;
  }
}

// The eave stays above the ground and the hip fits into the length. A
// comparison with NaN (a zero gable pitch on a flat roof) fails, so such a
// house is refused rather than accepted.
bool HippedRule(const House& h) {
  const double e = EaveDrop(h);
  // e / tan(beta) is the run the hip needs to fall by e. With e = 4500 and a gable pitch of 45
  // degrees it is about 4500, so L = 10000 without overhang fits with its half of 5000, while L =
  // 8000 does not.
  return h.H - e >= 0 && h.L / 2 + h.O >= e / std::tan(h.beta);
}

// The hip end, kDachformWalmflaeche, falls under default and is accepted here; its rule is applied
// by IstGiebelwinkelGueltig alone.
bool Plausible(const House& h) {
  switch (h.form) {
    case statics::kDachformPultdach:
    case statics::kDachformTrogdach:
    case statics::kDachformSatteldach: return h.H - EaveDrop(h) >= 0;
    case statics::kDachformWalmdach: return HippedRule(h);
    default: return true;
  }
}

// Horizontal depth of a hip end.
double HipDepth(const House& h) { return std::tan(h.alpha) * h.W / 2 / std::tan(h.beta); }

}  // namespace

double GetWirksameDachneigung(const TUniversalObject* haus) { return statics::GetWirksameDachneigung(haus); }

double GetTraufabstand(const TUniversalObject* haus, const cad::TPoint3D& punkt, double divisor) {
  return statics::GetTraufabstand(haus, punkt, divisor);
}

double GetDachdicke(const TUniversalObject* haus) { return statics::ReadShortDouble(haus, kHausDachdicke); }
void SetDachdicke(TUniversalObject* haus, double mm) { statics::WriteShortDouble(haus, kHausDachdicke, mm); }

double GetDachflaeche(const TUniversalObject* haus) {
  const House h = Read(haus);
  // Each form takes the face's plan area, or its eave and slope length, and the cosine stretches
  // the plan depth to the slope. Forms 2 and 3 cover one of two halves, form 4 is a trapezoid
  // between eave and ridge, form 5 a triangle. Form 1 with W = 10000, T = F = 500, L = 10000, O =
  // 0 and 60 degrees gives 11000 * 10000 / 0.5 = 220,000,000 mm², thus 220 m².
  double mm2 = 0.0;
  switch (h.form) {
    case 1: mm2 = (h.W + h.T + h.F) * (h.L + 2 * h.O) / std::cos(h.alpha); break;
    case 2:
    case 3: mm2 = (h.W + 2 * h.T) * (h.L + 2 * h.O) / (2 * std::cos(h.alpha)); break;
    case 4:
      mm2 = 0.5 * ((h.L + 2 * h.O) + (h.L - 2 * HipDepth(h))) * (h.W / 2 + h.T) / std::cos(h.alpha);
      break;
    case 5: mm2 = 0.5 * (h.W + 2 * h.T) * std::hypot(HipDepth(h) + h.O, std::tan(h.alpha) * (h.W / 2 + h.T)); break;
    default: return 0.0;
  }
  return mm2 / 1'000'000.0;
}

double GetOrtganglaenge(const TUniversalObject* haus) {
  const House h = Read(haus);
  switch (h.form) {
    case 1: return (h.W + h.T + h.F) / std::cos(h.alpha);
    case 2:
    case 3:
    case 4: return (h.W / 2 + h.T) / std::cos(h.alpha);
    // The verge of the hip end runs diagonally: its horizontal part is the hip depth plus
    // overhang, its vertical part the rise of the main face.
    case 5: return std::hypot(HipDepth(h) + h.O, std::tan(h.alpha) * (h.W / 2 + h.T));
    default: return 0.0;
  }
}

bool SetOrtganglaenge(TUniversalObject* haus, double mm) {
  const House h = Read(haus);
  double breite = 0.0;
  // Solves the formulas of GetOrtganglaenge for W while pitches and overhangs stay as stored. Form
  // 2 with 9000 mm, 60 degrees and T = 500 gives 2 * (4500 - 500) = 8000.
  switch (h.form) {
    case 1: breite = mm * std::cos(h.alpha) - h.T - h.F; break;
    case 2:
    case 3:
    case 4: breite = 2 * (mm * std::cos(h.alpha) - h.T); break;
    // Rests on O * tan(beta) equalling T * tan(alpha): the rise is then tan(beta) times the run,
    // and mm * cos(beta) is the run itself.
    case 5: breite = 2 * (mm * std::cos(h.beta) - h.O) * std::tan(h.beta) / std::tan(h.alpha); break;
    default: return false;
  }
  // A length shorter than the overhangs gives a negative width, and a zero eave pitch in form 5
  // divides by zero; both leave the house unchanged.
  if (!std::isfinite(breite) || breite < 0) return false;
  statics::SetGebaeudebreite(haus, breite);
  return true;
}

double GetPfettenhoehe(const TUniversalObject* haus) {
  return statics::ReadShortDouble(haus, statics::haus::kBefestigerhoehe);
}

// Takes a non-const house because reading may convert the property, whereas GetPfettenhoehe reads
// the same one without touching it.
double GetSparrenhoehe(TUniversalObject* haus) {
  if (!haus) return 0.0;
  double hoehe = 0.0;
  if (haus->GetShortDouble(statics::haus::kBefestigerhoehe, hoehe)) return hoehe;
  int32_t alt = 0;
  TPr_LongInt_Short* integer = haus->GetShortLongInt(statics::haus::kBefestigerhoehe, alt);
  if (!integer) return 0.0;
  // The integer goes before the double is written under the same number; its value is already in
  // alt, so the removed property is not needed again.
  haus->ShortProperties()->Remove(integer, true);
  hoehe = static_cast<double>(alt);
  haus->SetShortDouble(hoehe, statics::haus::kBefestigerhoehe);
  return hoehe;
}

bool GetDachflaecheSichtbar(const TUniversalObject* haus) {
  return statics::ReadShortBoolean(haus, kHausDachflaecheSichtbar);
}
void SetDachflaecheSichtbar(TUniversalObject* haus, bool sichtbar) {
  statics::WriteShortBoolean(haus, kHausDachflaecheSichtbar, sichtbar);
}
bool GetDachkonstruktionSichtbar(const TUniversalObject* haus) {
  return statics::ReadShortBoolean(haus, kHausDachkonstruktionSichtbar);
}
void SetDachkonstruktionSichtbar(TUniversalObject* haus, bool sichtbar) {
  statics::WriteShortBoolean(haus, kHausDachkonstruktionSichtbar, sichtbar);
}
bool GetProperty1024(const TUniversalObject* haus) { return statics::ReadShortBoolean(haus, kHausLattenbefestigung); }
void SetProperty1024(TUniversalObject* haus, bool latten) {
  statics::WriteShortBoolean(haus, kHausLattenbefestigung, latten);
}

bool IstBreiteGueltig(const TUniversalObject* haus, double breite) {
  House h = Read(haus);
  h.W = breite;
  return Plausible(h);
}

bool IstHoeheGueltig(const TUniversalObject* haus, double hoehe) {
  House h = Read(haus);
  h.H = hoehe;
  return Plausible(h);
}

bool IstTraufueberhangGueltig(const TUniversalObject* haus, double ueberhang) {
  House h = Read(haus);
  h.T = ueberhang;
  return Plausible(h);
}

bool IstTraufwinkelGueltig(const TUniversalObject* haus, double grad) {
  House h = Read(haus);
  h.alpha = Bogenmass(grad);
  return Plausible(h);
}

bool IstGiebelwinkelGueltig(const TUniversalObject* haus, double grad) {
  House h = Read(haus);
  if (h.form == statics::kDachformWalmdach || h.form == statics::kDachformWalmflaeche) {
    h.beta = Bogenmass(grad);
    // Called directly because Plausible would accept form 5 without looking at the pitch.
    return HippedRule(h);
  }
  return Plausible(h);
}

bool SetAnzahlSparren(TUniversalObject* haus, int n) {
  const int form = statics::GetDachform(haus);
  if (n < 2 || form == 0) return false;
  const statics::TDachpunkte p = statics::DachEckpunkte(haus);
  // The eave of the hip end lies between corners 4 and 0, that of the other forms between 0 and 1.
  const double traufe = form == statics::kDachformWalmflaeche ? p[0].X - p[4].X : p[1].X - p[0].X;
  // n members have n - 1 gaps. An eave of 10000 with 80 mm members and n = 14 gives 9920 / 13 =
  // 763.07, stored as 763; rounding up would push the last member past the end.
  const double abstand = std::trunc((traufe - statics::GetSparrenbreite(haus)) / (n - 1));
  // Written as a negated comparison so that NaN is refused too; a spacing below 1 mm has been
  // truncated to 0 and is refused as well.
  if (!(abstand > 0) || !std::isfinite(abstand)) return false;
  statics::SetSparrenabstand(haus, abstand);
  return true;
}

bool SetAnzahlPfetten(TUniversalObject* haus, int n) {
  const int form = statics::GetDachform(haus);
  if (n < 2 || form == 0) return false;
  // The depth is horizontal but the spacing runs along the slope, hence the cosine in the divisor:
  // depth 5000, width 80, 60 degrees and n = 5 give 4920 / (0.5 * 4) = 2460.
  const double cosinus = std::cos(Bogenmass(statics::GetWirksameDachneigung(haus)));
  if (!(cosinus > 1e-9)) return false;  // a vertical face has no slope to share
  const statics::TDachpunkte p = statics::Dachumriss(haus);
  // Horizontal depth of the face: up the slope from P1 to P2, or for the hip
  // end from its eave P0 to its apex P3.
  const double tiefe = form == statics::kDachformWalmflaeche ? p[3].Y - p[0].Y : p[2].Y - p[1].Y;
  // The purlin count of the house model takes the member width across the
  // slope in plan; the spacing takes it the same way, so that the count shown
  // afterwards is the one entered.
  double abstand = (tiefe - statics::GetPfettenbreite(haus)) / (cosinus * (n - 1));
  if (!(abstand > 0) || !std::isfinite(abstand)) return false;
  statics::SetPfettenabstand(haus, abstand);
  // The quotient may land a rounding step short of n − 1 spacings.
  for (int step = 0; step < 8 && form != statics::kDachformWalmflaeche && statics::GetAnzahlPfetten(haus) < n; ++step) {
    abstand = std::nextafter(abstand, 0.0);
    // Stored on each pass because GetAnzahlPfetten counts from the house; the steps are the
    // smallest a double allows, so the spacing in millimetres hardly moves.
    statics::SetPfettenabstand(haus, abstand);
  }
  return true;
}

}  // namespace planner
