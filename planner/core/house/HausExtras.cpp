#include "planner/core/house/HausExtras.h"

#include <cmath>
#include <numbers>

#include "statics/model/HausParameterList.h"

namespace planner {

namespace {

double Rad(double grad) { return grad * std::numbers::pi / 180.0; }

struct House {
  int form;
  double W, H, L, T, O, F, alpha, beta;
};

House Read(const TUniversalObject* haus) {
  using namespace statics;
  return {GetDachform(haus),         GetGebaeudebreite(haus), GetGebaeudehoehe(haus),
          GetGebaeudelaenge(haus),   GetTraufueberhang(haus), GetOrtsueberhang(haus),
          GetFirstueberhang(haus),   Rad(GetTraufwinkel(haus)), Rad(GetGiebelwinkel(haus))};
}

bool Plausible(const House& h) {
  double e = 0.0;
  switch (h.form) {
    case 1: e = std::tan(h.alpha) * (h.W + h.T); break;
    case 2:
    case 3:
    case 4: e = std::tan(h.alpha) * (h.W / 2 + h.T); break;
    default: return true;
  }
  if (h.H - e < 0) return false;
  if (h.form == 4) return h.L / 2 + h.O >= e / std::tan(h.beta);
  return true;
}

}  // namespace

double GetDachflaeche(const TUniversalObject* haus) {
  const House h = Read(haus);
  const double v = std::tan(h.alpha) * h.W / 2 / std::tan(h.beta);
  double mm2 = 0.0;
  switch (h.form) {
    case 1: mm2 = (h.W + h.T + h.F) * (h.L + 2 * h.O) / std::cos(h.alpha); break;
    case 2:
    case 3: mm2 = (h.W + 2 * h.T) * (h.L + 2 * h.O) / (2 * std::cos(h.alpha)); break;
    case 4: mm2 = 0.5 * ((h.L + 2 * h.O) + (h.L - 2 * v)) * (h.W / 2 + h.T) / std::cos(h.alpha); break;
    case 5:
      mm2 = 0.5 * (h.W + 2 * h.T) * std::hypot(v + h.O, std::tan(h.alpha) * (h.W / 2 + h.T));
      break;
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
    case 5: {
      const double v = std::tan(h.alpha) * h.W / 2 / std::tan(h.beta);
      return std::hypot(v + h.O, std::tan(h.alpha) * (h.W / 2 + h.T));
    }
    default: return 0.0;
  }
}

void SetOrtganglaenge(TUniversalObject* haus, double mm) {
  const House h = Read(haus);
  switch (h.form) {
    case 1: statics::SetGebaeudebreite(haus, mm * std::cos(h.alpha) - h.T - h.F); break;
    case 2:
    case 3:
    case 4: statics::SetGebaeudebreite(haus, 2 * (mm * std::cos(h.alpha) - h.T)); break;
    case 5:
      statics::SetGebaeudebreite(haus, 2 * (mm * std::cos(h.beta) - h.O) * std::tan(h.beta) / std::tan(h.alpha));
      break;
    default: break;
  }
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

}  // namespace planner
