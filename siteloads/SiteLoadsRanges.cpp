/*
 * Turns one set of inputs into roof ranges. BuildRanges picks the builder by roof form, derives
 * the dead load from the module data, has CheckRanges test the inputs and then calls the builder
 * with the geometry from RoofGeometry. Both tests come before the builder, so inputs they refuse
 * add nothing to the caller's list. No state is kept between calls.
 */
#include "siteloads/SiteLoadsRanges.h"

#include <stdexcept>

#include "siteloads/BereichsCreateWalmdach2.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/model/ValueRanges.h"

namespace siteloads {

statics::TDachGeometrie RoofGeometry(const TSiteLoadsInput& input) {
  statics::TDachGeometrie g;
  // The server's form number is passed on as it is, counted from 0.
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
  // Written as a negated comparison so that NaN is refused as well; `Modullaenge <= 0.0` would let
  // it through.
  if (!(Modullaenge > 0.0) || !(Modulbreite > 0.0)) {
    throw std::invalid_argument("Die Modullänge und die Modulbreite müssen größer als 0 mm sein.");
  }
  // The two divisions by 1000 turn mm2 into m2. A module of 20 kg with 1700 mm by 1000 mm gives
  // 0.2 / 1.7, about 0.118 kN/m2.
  return Modulgewicht / 100.0 / (Modullaenge * Modulbreite / 1000.0 / 1000.0);
}

void CheckRanges(const TSiteLoadsInput& input) {
  using statics::CheckRange;
  namespace b = statics::wertebereich;
  // The first value out of range raises, so with several bad inputs the order of these lines
  // decides which one the message names.
  CheckRange("die Gebäudelänge", input.Gebaeudelaenge, b::kGebaeudemass);
  CheckRange("die Gebäudebreite", input.Gebaeudebreite, b::kGebaeudemass);
  CheckRange("die Gebäudehöhe", input.Gebaeudehoehe, b::kGebaeudehoehe);
  CheckRange("die Dachneigung (Traufwinkel)", input.Dachwinkel, b::kNeigung);
  // The other forms accept an arbitrary Giebelwinkel, although RoofGeometry still copies it into
  // the geometry.
  if (input.DachForm == kWalmdach || input.DachForm == kWalmdachGrundriss) {
    CheckRange("die Neigung der Walmfläche (Giebelwinkel)", input.Giebelwinkel, b::kNeigung);
  }
  CheckRange("der Traufüberhang", input.UeberhangTraufe, b::kUeberhang);
  CheckRange("der Firstüberhang", input.UeberhangFirst, b::kUeberhang);
  CheckRange("der Ortsüberhang", input.UeberhangOrt, b::kUeberhang);
  CheckRange("der Topographiebeiwert", input.TopoBeiwert, b::kTopographiebeiwert);
  CheckRange("der Geschwindigkeitsdruck", input.BoeengeschwDruck, b::kGeschwindigkeitsdruck);
  CheckRange("die Schneelast", input.Schneelast, b::kFlaechenlast);
  CheckRange("die außergewöhnliche Schneelast", input.aussergewoehlicheLast, b::kFlaechenlast);
  CheckRange("die Geländehöhe", input.Gelaendehoehe, b::kGelaendehoehe);
  CheckRange("die Modullänge", input.Modullaenge, b::kModulmass);
  CheckRange("die Modulbreite", input.Modulbreite, b::kModulmass);
  CheckRange("das Modulgewicht", input.Modulgewicht, b::kModulgewicht);
}

void BuildRanges(const TSiteLoadsInput& input, statics::TBereichList& ranges) {
  using Builder = void (*)(const statics::TDachGeometrie&, statics::TBereichList&, double, double, double, double,
                           double, double, double);
  Builder builder = nullptr;
  // An unknown form returns before the checks, so it succeeds even with inputs that would
  // otherwise be refused.
  switch (input.DachForm) {
    case kPultdach: builder = statics::CreateBereichePultdach; break;
    case kTrogdach: builder = statics::CreateBereicheTrogdach; break;
    case kSatteldach: builder = statics::CreateBereicheSatteldach; break;
    case kWalmdach: builder = statics::CreateBereicheWalmdach; break;
    case kWalmdachGrundriss: builder = CreateBereicheWalmdach2; break;
    default: return;
  }
  // Comes before CheckRanges so that a module size of 0 is answered with the message about the
  // module and not with the general range message.
  const double g = DeadLoadPerArea(input.Modulgewicht, input.Modullaenge, input.Modulbreite);
  CheckRanges(input);
  // Seven doubles follow the list, and the compiler cannot notice a swap: altitude, pressure,
  // topography factor, module length, dead load, snow, exceptional load.
  builder(RoofGeometry(input), ranges, input.Gelaendehoehe, input.BoeengeschwDruck, input.TopoBeiwert,
          input.Modullaenge, g, input.Schneelast, input.aussergewoehlicheLast);
}

}  // namespace siteloads
