#pragma once
// What the site-loads server computes, apart from its COM shell: the inputs of
// one roof face, the dead load per area of the modules and the choice of the
// zone builder by the server's roof form.
//
// Units: lengths in mm, pitches in degrees, the site altitude in m, the module
// weight in kg, area loads (velocity pressure, snow, exceptional load, dead
// load) in kN/m2.

#include <cstdint>

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"

namespace siteloads {

// The server's roof forms. They count from 0, unlike the house property 1015
// of the planner (1 to 5).
enum TSiteLoadsDachForm : std::int32_t {
  kPultdach = 0,           // mono-pitch roof
  kTrogdach = 1,           // trough roof
  kSatteldach = 2,         // duopitch roof
  kWalmdach = 3,           // hipped roof, main face
  kWalmdachGrundriss = 4,  // hipped roof face in plan
};

// The inputs of one computation, zero until set.
struct TSiteLoadsInput {
  std::int32_t DachForm = 0;
  double Gebaeudebreite = 0.0;
  double Gebaeudelaenge = 0.0;
  double Gebaeudehoehe = 0.0;
  double Dachwinkel = 0.0;    // pitch of the face
  double Giebelwinkel = 0.0;  // pitch of the gable or hip end
  double BoeengeschwDruck = 0.0;
  double TopoBeiwert = 0.0;
  double Modullaenge = 0.0;
  double Modulgewicht = 0.0;
  double Schneelast = 0.0;
  double Modulbreite = 0.0;
  double UeberhangOrt = 0.0;
  double UeberhangTraufe = 0.0;
  double UeberhangFirst = 0.0;
  double Gelaendehoehe = 0.0;
  double aussergewoehlicheLast = 0.0;
};

// The roof geometry the builders take: the roof form as given, the face pitch
// as the eaves pitch.
statics::TDachGeometrie RoofGeometry(const TSiteLoadsInput& input);

// The module weight spread over the module area: kg / 100 per m2, taken as
// kN/m2. A module length or width of 0 mm or less leaves the area load
// undefined and is refused (std::invalid_argument).
double DeadLoadPerArea(double Modulgewicht, double Modullaenge, double Modulbreite);

// Refuses (statics::ERequestRefused, the calculation service's range
// message) a value outside the ranges the calculation service accepts, NaN
// included; the hip end pitch counts for the hipped forms only.
void CheckRanges(const TSiteLoadsInput& input);

// Appends the ranges of the input's roof form with the builder of that form.
// A roof form outside 0 to 4 appends nothing and is no error. Refused inputs
// raise std::invalid_argument for a module size of 0 or less, the range
// refusal of CheckRanges, or the builders' exceptions
// (statics::EAssertionFailed, statics::EZoneInputError).
void BuildRanges(const TSiteLoadsInput& input, statics::TBereichList& ranges);

}  // namespace siteloads
