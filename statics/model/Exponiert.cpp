/*
 * Keeps the terrain shape around a site as short values in its section and computes the orography
 * coefficient from it. TopographieBeiwertDesStandorts reads the stored lengths and hands them to
 * CalcTopographieBeiwert, which sorts out gentle terrain, takes a location factor s from the
 * curves and scales it by the slope phi = h / lu. The result is only returned; storing it and the
 * exposed flag is left to the caller through the setters.
 */
#include "statics/model/Exponiert.h"

#include <algorithm>
#include <cmath>

#include "statics/model/LastParameterList_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

using namespace exponiertelage;

double GetTopographieBeiwert(const TUniversalObject* exponiert) {
  return ReadShortDouble(exponiert, kTopographieBeiwert);
}
void SetTopographieBeiwert(TUniversalObject* exponiert, double wert) {
  WriteShortDouble(exponiert, kTopographieBeiwert, wert);
}

int32_t GetHorizontalerAbstand(const TUniversalObject* exponiert) {
  return ReadShortLongInt(exponiert, kHorizontalerAbstand);
}
void SetHorizontalerAbstand(TUniversalObject* exponiert, int32_t meter) {
  WriteShortLongInt(exponiert, kHorizontalerAbstand, meter);
}
int32_t GetLaengeLee(const TUniversalObject* exponiert) { return ReadShortLongInt(exponiert, kLaengeLee); }
void SetLaengeLee(TUniversalObject* exponiert, int32_t meter) { WriteShortLongInt(exponiert, kLaengeLee, meter); }
int32_t GetLaengeLuv(const TUniversalObject* exponiert) { return ReadShortLongInt(exponiert, kLaengeLuv); }
void SetLaengeLuv(TUniversalObject* exponiert, int32_t meter) { WriteShortLongInt(exponiert, kLaengeLuv, meter); }
int32_t GetEffektiveHoehe(const TUniversalObject* exponiert) { return ReadShortLongInt(exponiert, kEffektiveHoehe); }
void SetEffektiveHoehe(TUniversalObject* exponiert, int32_t meter) {
  WriteShortLongInt(exponiert, kEffektiveHoehe, meter);
}

int32_t GetExponierteLageArt(const TUniversalObject* exponiert) {
  return ReadShortLongInt(exponiert, kExponierteLageArt) == kKlippenUndSpruenge ? kKlippenUndSpruenge
                                                                                : kKuppenUndKaemme;
}
void SetExponierteLageArt(TUniversalObject* exponiert, int32_t art) {
  WriteShortLongInt(exponiert, kExponierteLageArt, art == kKlippenUndSpruenge ? kKlippenUndSpruenge : kKuppenUndKaemme);
}

bool GetExponiert(const TUniversalObject* exponiert) { return ReadShortBoolean(exponiert, kExponiert); }
void SetExponiert(TUniversalObject* exponiert, bool wert) { WriteShortBoolean(exponiert, kExponiert, wert); }

namespace {

// The curves of the location factor; z stands for z/Le, l for a decimal
// logarithm.
double KurveA(double z) {
  return (((0.1552 * z - 0.8575) * z + 1.8133) * z - 1.9115) * z + 1.0124;
}
double KurveB(double z) { return (0.3542 * z - 1.0577) * z + 2.6456; }
double KurveBh(double z) { return (-0.3056 * z + 1.0212) * z - 1.7637; }
double KurveAc(double l) { return ((-1.342 * l - 0.8222) * l + 0.4609) * l - 0.0791; }
double KurveBc(double l) { return ((-1.0196 * l - 0.891) * l + 0.5343) * l - 0.1156; }
double KurveCc(double l) { return ((0.803 * l + 0.4236) * l - 0.5738) * l + 0.1606; }

// log10 of values below 0.1 is taken at 0.1.
double Log10AtLeastTenth(double v) { return std::log10(std::max(v, 0.1)); }

// Location factor s of the building on the terrain shape.
double Ortsfaktor(int32_t art, double z, double x, double lu, double ld, double h, double phi) {
  // The effective length is the larger of h / 0.3 and lu, so it no longer shrinks with lu once phi
  // exceeds 0.3: h = 30 gives 100 for lu = 50, but 200 for lu = 200.
  const double le = h / 0.3 >= lu ? h / 0.3 : lu;
  double s = 0.0;
  if (x < 0.0) {
    if (phi <= 0.3 && x / lu >= -0.5 && z / le <= 2.0) s = KurveA(z / le) * std::exp(KurveB(z / le) * x / lu);
  } else if (art == kKlippenUndSpruenge) {
    // Both limits agree at phi = 0.3, where le = h / 0.3 makes 1.5 le equal to 5 h.
    const bool inReichweite = phi < 0.3 ? x < 1.5 * le : x < 5.0 * h;
    if (inReichweite) {
      const double zr = std::max(z / le, 0.1);
      const double xr = x / le;
      if (xr <= 3.5 && zr <= 2.0) {
        const double lz = std::log10(zr);
        const double lx = Log10AtLeastTenth(xr);
        s = KurveAc(lz) * lx * lx + KurveBc(lz) * lx + KurveCc(lz);
        // Close to the edge the curves meet the upwind value at the crest.
        if (xr < 0.1) s = (KurveA(zr) * (0.1 - xr) + xr * s) * 10.0;
      }
    }
  } else {
    const bool inReichweite = phi < 0.3 ? x < ld / 2.0 : x < 1.6 * h;
    if (inReichweite) {
      const double zr = z / le;
      // Avoids dividing by a missing downwind length; only steep slopes get here then, since x <
      // ld / 2 already fails for the others.
      const double xr = ld <= 0.0 ? 0.0 : x / ld;
      if (zr <= 2.0 && xr <= 2.0) s = KurveA(zr) * std::exp(KurveBh(zr) * xr);
    }
  }
  // A negative curve value would push co below 1, so it counts as 0.
  return std::max(s, 0.0);
}

}  // namespace

double CalcTopographieBeiwert(int32_t art, double z, double x, double lu, double ld, double h) {
  if (lu <= 0.0) return 1.0;
  const double phi = h / lu;
  if (phi <= 0.05) return 1.0;
  const double s = Ortsfaktor(art, z, x, lu, ld, h, phi);
  // The factor on s stops growing at phi = 0.3, where 2 phi is 0.6, so the two formulas meet: s =
  // 0.5 gives 1.15 at phi 0.15 and 1.3 from phi 0.3 on.
  if (phi <= 0.3) return 1.0 + 2.0 * s * phi;
  return 1.0 + 0.6 * s;
}

double TopographieBeiwertDesStandorts(const TUniversalObject* exponiert, double z) {
  // The whole metres become doubles here so that h / lu keeps its fraction; 30 / 200 would be 0 in
  // integers.
  const double h = GetEffektiveHoehe(exponiert);
  const double lu = GetLaengeLuv(exponiert);
  const double ld = GetLaengeLee(exponiert);
  const double x = GetHorizontalerAbstand(exponiert);
  if (GetExponierteLageArt(exponiert) == kKlippenUndSpruenge) {
    return CalcTopographieBeiwert(kKlippenUndSpruenge, z, x, lu, ld, h);
  }
  // With x = -50, lu = 200 and ld = 100, the second call sees x = 50 behind an upwind slope of
  // 100. An upwind length of 0 gives 1 for that direction, and the other still counts.
  return std::max(CalcTopographieBeiwert(kKuppenUndKaemme, z, x, lu, ld, h),
                  CalcTopographieBeiwert(kKuppenUndKaemme, z, -x, ld, lu, h));
}

}  // namespace statics
