/*
 * Turns one roof face into wind-load records for the European rules, with one builder per roof
 * form. A builder packs its load arguments into a SiteLoads, constructs the coefficient class of
 * its form, takes the roof lengths from it and has the face cut into named patches. Build then
 * looks up the coefficients by patch name, combines them with dead load and snow, and appends the
 * records in one last step. The forms differ in coefficient class, patch outlines and corner
 * height rule. CombinedZoneValues is also called by the Australian mono-pitch builder, which
 * passes its own coefficients and zone factor.
 */
#include "statics/Lasten/BereichsCreate.h"

#include <vector>

#include "platform/NumberFormat.h"
#include "statics/Lasten/AussendruckbeiwertePultdach.h"
#include "statics/Lasten/AussendruckbeiwerteSatteldach.h"
#include "statics/Lasten/AussendruckbeiwerteTrogdach.h"
#include "statics/Lasten/AussendruckbeiwerteWalmdach.h"
#include "statics/Lasten/BereichsLasten.h"

namespace statics {

ZoneValues CombinedZoneValues(double cpeMin, double cpeMax, double zonenfaktor, double neigung,
                              const SiteLoads& site) {
  ZoneValues v;
  v.CpeMin = cpeMin;
  v.CpeMax = cpeMax;
  const double w = Streckenlast(site.BoeengeschwDruck, site.Modullaenge);
  // The sign of the coefficient carries through without a clamp at zero, so WindDruck can be
  // negative: the Australian cpeMax of -0.6 below 10 degrees, doubled at the edge, gives w * -1.2.
  v.WindDruck = w * (zonenfaktor * cpeMax) * site.TopoBeiwert;
  v.WindSog = w * (zonenfaktor * cpeMin) * site.TopoBeiwert;
  const double g = Streckenlast(site.Eigenlast, site.Modullaenge);
  const double s = Streckenlast(site.Schneelast, site.Modullaenge);
  const double a = Streckenlast(site.aussergewLast, site.Modullaenge);
  const double h = site.Gelaendehoehe;
  v.DruckD = LastGZTSenkrecht(g, s, v.WindDruck, neigung, h, a);
  v.SchubD = LastGZTParallel(g, s, v.WindDruck, neigung, h, a);
  // The suction combinations take neither snow, exceptional snow nor altitude; only the dead load
  // is set against the uplift.
  v.SogD = SogGZTSenkrecht(g, v.WindSog, neigung);
  v.SogSchubD = SogGZTParallel(g, v.WindSog, neigung);
  v.DruckK = LastGZGSenkrecht(g, s, v.WindDruck, neigung, h, a);
  v.SchubK = LastGZGParallel(g, s, v.WindDruck, neigung, h, a);
  v.SogK = SogGZGSenkrecht(g, v.WindSog, neigung);
  v.SogSchubK = SogGZGParallel(g, v.WindSog, neigung);
  return v;
}

namespace {

// GetDachbreite is virtual, so the mono-pitch class supplies its own width, with the ridge
// overhang, through this same call.
ZoneDimensions Dimensions(const TAussendruckbeiwerteAllgemein& k) {
  return {k.GetDachlaenge(), k.GetDachbreite(), k.GetE0(), k.GetE90()};
}

// Coefficients and loads of every patch first, so that a refused pitch or code
// leaves the list untouched; then the records.
void Build(const TDachGeometrie& geometrie, TBereichList& bereiche, const TAussendruckbeiwerteAllgemein& k,
           const std::vector<PatchOutline>& outlines, CornerHeight hoehe, const SiteLoads& site) {
  // Filled in the order of outlines, one entry per patch, so that values[i] belongs to outlines[i]
  // when the records are appended.
  std::vector<ZoneValues> values;
  values.reserve(outlines.size());
  for (const PatchOutline& o : outlines) {
    const std::uint8_t code = ZoneCode(o.Name);
    values.push_back(
        CombinedZoneValues(k.GetCpeMin(code), k.GetCpeMax(code), 1.0, geometrie.Traufwinkel, site));
  }
  // The only step here that changes the caller's list; keep whatever may throw above it.
  AppendZoneRecords(bereiche, outlines, values, geometrie, hoehe);
}

}  // namespace

void CreateBereichePultdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast) {
  // Positional initialisation of seven doubles: the order must match the fields of SiteLoads, as a
  // swapped pair would still compile.
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const TADBWPultdach k(Geometrie);
  Build(Geometrie, Bereiche, k, MonoPitchOutlines(Dimensions(k)), CornerHeight::MonoPitch, site);
}

void CreateBereicheTrogdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const TADBWTrogdach k(Geometrie);
  // The trough takes the same corner height rule as the mono-pitch roof, not the ridge rule of the
  // duopitch roof whose cells and zones it shares.
  Build(Geometrie, Bereiche, k, TroughOutlines(Dimensions(k)), CornerHeight::MonoPitch, site);
}

void CreateBereicheSatteldach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                              double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                              double Eigenlast, double Schneelast, double aussergewLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const TADBWSatteldach k(Geometrie);
  // The duopitch face works with whole millimetres.
  ZoneDimensions m = Dimensions(k);
  // Only this copy is rounded, for the outlines; k and Geometrie keep the unrounded lengths for
  // the coefficients and the records.
  m.Lx = platform::RoundHalfEven(m.Lx);
  m.Ly = platform::RoundHalfEven(m.Ly);
  m.e = platform::RoundHalfEven(m.e);
  m.e90 = platform::RoundHalfEven(m.e90);
  Build(Geometrie, Bereiche, k, DuopitchOutlines(m), CornerHeight::RidgeAtCentre, site);
}

void CreateBereicheWalmdach(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                            double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double Eigenlast,
                            double Schneelast, double aussergewLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const TADBWWalmdach k(Geometrie);
  const ZoneDimensions m = Dimensions(k);
  const HipDimensions w = ComputeHipDimensions(Geometrie, m);
  Build(Geometrie, Bereiche, k, HippedMainOutlines(m, w), CornerHeight::RidgeAtCentre, site);
}

// Uses the same coefficient class and hip dimensions as the main face; only the outlines and the
// corner height rule differ.
void CreateBereicheWalmflaeche(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                               double BoeengeschwDruck, double TopoBeiwert, double Modullaenge,
                               double Eigenlast, double Schneelast, double aussergewLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,  Modullaenge,
                       Eigenlast,     Schneelast,       aussergewLast};
  const TADBWWalmdach k(Geometrie);
  const ZoneDimensions m = Dimensions(k);
  const HipDimensions w = ComputeHipDimensions(Geometrie, m);
  Build(Geometrie, Bereiche, k, HipEndOutlines(m, w), CornerHeight::Plan, site);
}

}  // namespace statics
