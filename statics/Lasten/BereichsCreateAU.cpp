#include "statics/Lasten/BereichsCreateAU.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/Lasten/ZoneLayout.h"

namespace statics {

double CpeMaxAU(double Neigung) {
  if (Neigung < 10.0) return -0.6;
  if (Neigung <= 15.0) return -0.4;
  if (Neigung <= 20.0) return -0.3;
  if (Neigung <= 25.0) return 0.0;
  if (Neigung <= 30.0) return 0.2;
  if (Neigung <= 35.0) return 0.3;
  if (Neigung <= 45.0) return 0.4;
  return 0.8 * std::sin(Neigung * kGradZuRad);
}

namespace {

// The rules give coefficients for the mono-pitch roof only; a face of another
// form gets no zones rather than loads from undefined coefficients.
[[noreturn]] void RefuseAU(const char* dachform) {
  throw EZoneInputError(std::string("Für ") + dachform +
                        " sind nach den australischen Regeln keine Außendruckbeiwerte festgelegt.");
}

}  // namespace

void CreateBereichePultdachAU(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                              double Eigenlast, double Schneelast, double aussergewLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const double cpeMin = kCpeMinPultdachAU;
  const double cpeMax = CpeMaxAU(Geometrie.Traufwinkel);
  // The lengths as the European coefficient class gives them.
  ZoneDimensions m;
  m.Lx = Geometrie.Gebaeudelaenge + 2 * Geometrie.UeberhangOrt;
  m.Ly = Geometrie.Gebaeudebreite + Geometrie.UeberhangTraufe + Geometrie.UeberhangFirst;
  m.e = std::min(2 * Geometrie.Gebaeudehoehe, m.Lx);
  m.e90 = std::min(2 * Geometrie.Gebaeudehoehe, m.Ly);
  const std::vector<PatchOutline> outlines = MonoPitchOutlines(m);
  std::vector<ZoneValues> values;
  values.reserve(outlines.size());
  for (const PatchOutline& o : outlines) {
    // Every zone but the inner one takes twice the coefficient for its wind loads.
    const double zonenfaktor = o.Name == "V1" ? 1.0 : 2.0;
    values.push_back(CombinedZoneValues(cpeMin, cpeMax, zonenfaktor, Geometrie.Traufwinkel, site));
  }
  AppendZoneRecords(Bereiche, outlines, values, Geometrie, CornerHeight::MonoPitch);
}

void CreateBereicheTrogdachAU(const TDachGeometrie& /*Geometrie*/, TBereichList& /*Bereiche*/,
                              double /*Gelaendehoehe*/, double /*BoeengeschwDruck*/, double /*TopoBeiwert*/,
                              double /*Modullaenge*/, double /*Eigenlast*/, double /*Schneelast*/,
                              double /*aussergewLast*/) {
  RefuseAU("das Trogdach");
}

void CreateBereicheSatteldachAU(const TDachGeometrie& /*Geometrie*/, TBereichList& /*Bereiche*/,
                                double /*Gelaendehoehe*/, double /*BoeengeschwDruck*/, double /*TopoBeiwert*/,
                                double /*Modullaenge*/, double /*Eigenlast*/, double /*Schneelast*/,
                                double /*aussergewLast*/) {
  RefuseAU("das Satteldach");
}

void CreateBereicheWalmdachAU(const TDachGeometrie& /*Geometrie*/, TBereichList& /*Bereiche*/,
                              double /*Gelaendehoehe*/, double /*BoeengeschwDruck*/, double /*TopoBeiwert*/,
                              double /*Modullaenge*/, double /*Eigenlast*/, double /*Schneelast*/,
                              double /*aussergewLast*/) {
  RefuseAU("das Walmdach");
}

void CreateBereicheWalmflaecheAU(const TDachGeometrie& /*Geometrie*/, TBereichList& /*Bereiche*/,
                                 double /*Gelaendehoehe*/, double /*BoeengeschwDruck*/,
                                 double /*TopoBeiwert*/, double /*Modullaenge*/, double /*Eigenlast*/,
                                 double /*Schneelast*/, double /*aussergewLast*/) {
  RefuseAU("die Walmfläche");
}

}  // namespace statics
