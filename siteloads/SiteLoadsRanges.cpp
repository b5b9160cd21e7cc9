#include "siteloads/SiteLoadsRanges.h"

#include <stdexcept>

#include "siteloads/BereichsCreateWalmdach2.h"
#include "statics/Lasten/BereichsCreate.h"

namespace siteloads {

statics::TDachGeometrie RoofGeometry(const TSiteLoadsInput& input) {
  statics::TDachGeometrie g;
  g.Dachtyp = input.DachForm;
  g.Gebaeudehoehe = input.Gebaeudehoehe;
  g.Gebaeudebreite = input.Gebaeudebreite;
  g.Gebaeudelaenge = input.Gebaeudelaenge;
  g.Traufwinkel = input.Dachwinkel;
  g.Giebelwinkel = input.Giebelwinkel;
  g.UeberhangTraufe = input.UeberhangTraufe;
  g.UeberhangOrt = input.UeberhangOrt;
  g.UeberhangFirst = input.UeberhangFirst;
  return g;
}

double DeadLoadPerArea(double Modulgewicht, double Modullaenge, double Modulbreite) {
  if (!(Modullaenge > 0.0) || !(Modulbreite > 0.0)) {
    throw std::invalid_argument("Die Modullänge und die Modulbreite müssen größer als 0 mm sein.");
  }
  return Modulgewicht / 100.0 / (Modullaenge * Modulbreite / 1000.0 / 1000.0);
}

void BuildRanges(const TSiteLoadsInput& input, statics::TBereichList& ranges) {
  using Builder = void (*)(const statics::TDachGeometrie&, statics::TBereichList&, double, double, double, double,
                           double, double, double);
  Builder builder = nullptr;
  switch (input.DachForm) {
    case kPultdach: builder = statics::CreateBereichePultdach; break;
    case kTrogdach: builder = statics::CreateBereicheTrogdach; break;
    case kSatteldach: builder = statics::CreateBereicheSatteldach; break;
    case kWalmdach: builder = statics::CreateBereicheWalmdach; break;
    case kWalmdachGrundriss: builder = CreateBereicheWalmdach2; break;
    default: return;
  }
  const double g = DeadLoadPerArea(input.Modulgewicht, input.Modullaenge, input.Modulbreite);
  builder(RoofGeometry(input), ranges, input.Gelaendehoehe, input.BoeengeschwDruck, input.TopoBeiwert,
          input.Modullaenge, g, input.Schneelast, input.aussergewoehlicheLast);
}

}  // namespace siteloads
