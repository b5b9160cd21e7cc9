#pragma once
// The patches into which the zone builders cut a roof face, and the writing of
// one zone record per patch.
//
// The lengths, mm: Lx along the eaves, Ly across them (whole roof depth), e the
// zone length for wind across the eaves, e90 for wind along them. Strips along
// the eaves or ridge are e/10 deep and stop e/4 short of the verges; strips
// along the verges or hips are e90/10 wide and stop e90/4 short of the eaves or
// ridge. X runs along the eaves with 0 in the middle of the face.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"

namespace statics {

struct ZoneDimensions {
  double Lx = 0.0;
  double Ly = 0.0;
  double e = 0.0;
  double e90 = 0.0;
};

// The further lengths of the hipped faces, mm, each rounded to a whole
// millimetre (halves to even) as it is formed.
struct HipDimensions {
  double d = 0.0;   // plan depth of the hip end face (not rounded)
  double a1 = 0.0;  // depth of the ridge zone, both sides together
  double a2 = 0.0;
  double a3 = 0.0;
  double a4 = 0.0;  // distance of the inner zones from each end of the face
  double a5 = 0.0;  // length of the eaves corner patches along the hips
  double a6 = 0.0;  // half the length of the inner zones V1 and V2
  double R = 0.0;   // plan distance of the hip line from the face end at the ridge zone's outer edge
};

// Refuses with EZoneInputError what leaves the hip lines undefined: an end-face
// pitch of 0 degrees or less, a roof depth Ly of 0 or less.
HipDimensions ComputeHipDimensions(const TDachGeometrie& geometrie, const ZoneDimensions& m);

// One patch: its zone name "V1" to "V6" and its corners (X, Y) in order.
struct PatchOutline {
  std::string Name;
  std::vector<cad::TPointXY> Corners;
};

// 38 + n for the zone name "Vn".
std::uint8_t ZoneCode(const std::string& name);

// The patches of the five roof forms, in the order the builders append them.
std::vector<PatchOutline> MonoPitchOutlines(const ZoneDimensions& m);  // Y from -Ly/2 (eaves) to Ly/2
std::vector<PatchOutline> TroughOutlines(const ZoneDimensions& m);     // Y from 0 (valley) to Ly/2 (eaves)
std::vector<PatchOutline> DuopitchOutlines(const ZoneDimensions& m);   // Y from -Ly/2 (eaves) to 0 (ridge)
std::vector<PatchOutline> HippedMainOutlines(const ZoneDimensions& m, const HipDimensions& w);  // as duopitch
// In plan: X across the building, Y along it with the end face's eaves at -Lx/2.
std::vector<PatchOutline> HipEndOutlines(const ZoneDimensions& m, const HipDimensions& w);

// The US patches of the mono-pitch, troughed and duopitch faces: one tenth of
// e or e90 wherever the European layout has a tenth or a quarter, and corner
// patches with four corners (the inner corners of the L joined).
std::vector<PatchOutline> MonoPitchOutlinesUSA(const ZoneDimensions& m);
std::vector<PatchOutline> TroughOutlinesUSA(const ZoneDimensions& m);
std::vector<PatchOutline> DuopitchOutlinesUSA(const ZoneDimensions& m);

// How the height Z of a corner follows from its Y.
enum class CornerHeight {
  MonoPitch,      // DachHoehe(Y): mono-pitch and troughed faces
  RidgeAtCentre,  // the ridge at Y = 0: duopitch and hipped main faces
  Plan,           // Z = 0: the hip end face
};

// The values of one zone record besides its name and polygon.
struct ZoneValues {
  double CpeMin = 0.0;
  double CpeMax = 0.0;
  double WindDruck = 0.0;
  double WindSog = 0.0;
  double DruckD = 0.0;
  double SchubD = 0.0;
  double SogD = 0.0;
  double SogSchubD = 0.0;
  double DruckK = 0.0;
  double SchubK = 0.0;
  double SogK = 0.0;
  double SogSchubK = 0.0;
};

// Appends one record per outline, with values[i] for outline i.
void AppendZoneRecords(TBereichList& bereiche, const std::vector<PatchOutline>& outlines,
                       const std::vector<ZoneValues>& values, const TDachGeometrie& geometrie,
                       CornerHeight hoehe);

}  // namespace statics
