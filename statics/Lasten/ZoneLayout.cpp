/*
 * Cuts a roof face into the named wind zones V1 to V6 and writes one load record per patch. The
 * outline functions are pure: they turn the zone lengths, and for hipped roofs also the lengths
 * from ComputeHipDimensions, into corner polygons. AppendZoneRecords then pairs each polygon with
 * its values by index, so the order of patches inside an outline list is part of the contract with
 * whoever builds the values. A zone name can occur twice in a list, once for each end of the face,
 * so names do not identify a record.
 */
#include "statics/Lasten/ZoneLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/NumberFormat.h"
#include "statics/Lasten/BereichsLasten.h"
#include "statics/Lasten/ZoneErrors.h"

namespace statics {

// Works out the hip lengths in dependency order: a2 feeds a3, a3 feeds a4, a4 feeds a6, and a1
// feeds a5 and R. With Lx 10000, Ly 8000, e 10000, e90 8000 and equal pitches the results are d
// 4000, a1 1000, a2 4000, a3 4000, a4 4000, a5 2000, a6 1000 and R 3500.
HipDimensions ComputeHipDimensions(const TDachGeometrie& geometrie, const ZoneDimensions& m) {
  // The negated comparison also refuses NaN, which a plain "<= 0" would let through. At 0 degrees
  // the tangent that d is divided by would be 0.
  if (!(geometrie.Giebelwinkel > 0.0)) {
    throw EZoneInputError("Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.");
  }
  // Checked before any arithmetic because Ly / 2 is a divisor further down; with Ly at 0 the slope
  // would be 0 / 0.
  if (!(m.Ly > 0.0)) {
    // The hip line's slope is the hip depth over half the roof depth.
    throw EZoneInputError("Die Dachbreite eines Walmdachs muss größer als 0 mm sein.");
  }
  using platform::RoundHalfEven;
  const double e = m.e, e90 = m.e90;
  HipDimensions w;
  // Eaves face and end face climb to the same ridge height, so the depths relate inversely to the
  // tangents of their pitches. Equal pitches give half the roof depth; 30° at the eaves and 45° at
  // the end give 4000 * 0.577 = 2309 for Ly 8000.
  w.d = (m.Ly / 2) * std::tan(geometrie.Traufwinkel * kGradZuRad) /
        std::tan(geometrie.Giebelwinkel * kGradZuRad);
  // The larger of the two tenths wins, here and in the next line, so the result does not depend on
  // which wind direction has the longer zone length.
  w.a1 = RoundHalfEven(std::max(e / 10, e90 / 10));
  w.a2 = RoundHalfEven(std::max(e / 4, e90 / 2));
  // A hip deeper than a2 pushes the inner zones further from the face end, so that they start no
  // nearer to it than the hip depth.
  w.a3 = RoundHalfEven(std::max(w.a2, w.d));
  // Capped at half the face length so the zones from both ends meet in the middle at most and do
  // not overlap.
  w.a4 = RoundHalfEven(std::min(m.Lx / 2, w.a3));
  // Taking at least a1 keeps the corner patch from becoming shorter than the ridge zone is deep,
  // even when e90 is small against e.
  w.a5 = RoundHalfEven(std::max(e90 / 4, w.a1));
  // The cap on a4 keeps this from going below 0. On a short face it becomes 0, for example Lx 8000
  // with a3 4000, and V1 and V2 then have no length although their outlines are still produced.
  w.a6 = RoundHalfEven(m.Lx / 2 - w.a4);
  // The tangent undoes the arctangent, so t is d over half the roof depth, which equals
  // tan(Traufwinkel) / tan(Giebelwinkel). It is 1 for equal pitches.
  const double t = std::tan(std::atan(w.d / (m.Ly / 2)));  // plan slope of the hip line
  // Follows the hip line from the eaves up to the outer edge of the ridge zone, which lies a1 / 2
  // before the ridge. With t 1, Ly 8000 and a1 1000 that is 4000 - 500 = 3500; with t 0.577 it is
  // 2021.
  w.R = RoundHalfEven(t * (m.Ly / 2 - w.a1 / 2));
  return w;
}

// Accepts exactly "V1" to "V6"; lower case, "V0" or "V10" raise std::invalid_argument, not the
// EZoneInputError used for bad roof input.
std::uint8_t ZoneCode(const std::string& name) {
  // The length test comes first, so the two characters are only read when both exist.
  if (name.size() != 2 || name[0] != 'V' || name[1] < '1' || name[1] > '6') {
    throw std::invalid_argument("unbekannte Zone " + name);
  }
  // "V3" gives 38 + 3 = 41; the accepted range is therefore 39 to 44.
  return static_cast<std::uint8_t>(38 + (name[1] - '0'));
}

// Records already in the list stay and the new ones follow them in outline order. The same height
// rule applies to all outlines of one call, so faces with different rules need separate calls.
void AppendZoneRecords(TBereichList& bereiche, const std::vector<PatchOutline>& outlines,
                       const std::vector<ZoneValues>& values, const TDachGeometrie& geometrie,
                       CornerHeight hoehe) {
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    const PatchOutline& o = outlines[i];
    // Fetched with a bounds check before the record is added: a values list that is too short
    // throws std::out_of_range without leaving an empty record for this outline, though records
    // from earlier turns remain. Surplus values are ignored.
    const ZoneValues& v = values.at(i);
    TBereich& b = bereiche.Add();
    b.PunktList = std::make_unique<TPunktList>();
    for (const cad::TPointXY& p : o.Corners) {
      // Outline corners carry only X and Y; the height is derived here from Y and the roof
      // geometry, so X never affects it.
      switch (hoehe) {
        case CornerHeight::MonoPitch:
          b.PunktList->AddXYZ(p.X, p.Y, DachHoehe(p.Y, geometrie));
          break;
        case CornerHeight::RidgeAtCentre:
          b.PunktList->AddXYZ(p.X, p.Y, RidgeCentredRoofHeight(p.Y, geometrie));
          break;
        case CornerHeight::Plan:
          b.PunktList->AddXY(p.X, p.Y);
          break;
      }
    }
    // Both patches of a zone that occurs at each end get the same name here, while their values
    // still come from their own index.
    b.Name = o.Name;
    b.CpeMin = v.CpeMin;
    b.CpeMax = v.CpeMax;
    b.WindDruck = v.WindDruck;
    b.WindSog = v.WindSog;
    b.DruckD = v.DruckD;
    b.SchubD = v.SchubD;
    b.SogD = v.SogD;
    b.SogSchubD = v.SogSchubD;
    b.DruckK = v.DruckK;
    b.SchubK = v.SchubK;
    b.SogK = v.SogK;
    b.SogSchubK = v.SogSchubK;
  }
}

// The corners of each patch, in the order added. The corner patches of the
// mono-pitch, troughed and duopitch faces are L-shaped (six corners).

std::vector<PatchOutline> MonoPitchOutlines(const ZoneDimensions& m) {
  // The lengths are taken as given, without checks. The L-shaped corners keep their form only
  // while e90 / 10 is below e / 4 and e / 10 is below e90 / 4; V2 has a positive length only while
  // e is below 2 * Lx.
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  // The patches share edges and fill the face without overlap. With Lx 10000, Ly 8000, e 10000 and
  // e90 8000, V1 spans X ±4200 and Y ±3000, V2 spans X ±2500 and Y -4000 to -3000, and all nine
  // areas add up to 80 m², which is Lx * Ly. Changing one corner means changing the neighbour that
  // shares it. The corners run clockwise with Y pointing up.
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10}}},  // inner zone
      {"V2",
       {{-Lx / 2 + e / 4, -Ly / 2},
        {-Lx / 2 + e / 4, -Ly / 2 + e / 10},
        {Lx / 2 - e / 4, -Ly / 2 + e / 10},
        {Lx / 2 - e / 4, -Ly / 2}}},  // eaves strip
      {"V3",
       {{Lx / 2 - e / 4, -Ly / 2},
        {Lx / 2 - e / 4, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e90 / 4},
        {Lx / 2, -Ly / 2 + e90 / 4},
        {Lx / 2, -Ly / 2}}},  // eaves corner at +X
      {"V4",
       {{Lx / 2 - e90 / 10, -Ly / 2 + e90 / 4},
        {Lx / 2 - e90 / 10, Ly / 2 - e90 / 4},
        {Lx / 2, Ly / 2 - e90 / 4},
        {Lx / 2, -Ly / 2 + e90 / 4}}},  // verge strip at +X
      {"V5",
       {{Lx / 2 - e90 / 10, Ly / 2 - e90 / 4},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e / 4, Ly / 2 - e / 10},
        {Lx / 2 - e / 4, Ly / 2},
        {Lx / 2, Ly / 2},
        {Lx / 2, Ly / 2 - e90 / 4}}},  // ridge-side corner at +X
      {"V6",
       {{-Lx / 2 + e / 4, Ly / 2 - e / 10},
        {-Lx / 2 + e / 4, Ly / 2},
        {Lx / 2 - e / 4, Ly / 2},
        {Lx / 2 - e / 4, Ly / 2 - e / 10}}},  // ridge-side strip
      {"V3",
       {{-Lx / 2, -Ly / 2},
        {-Lx / 2, -Ly / 2 + e90 / 4},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 4},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e / 4, -Ly / 2 + e / 10},
        {-Lx / 2 + e / 4, -Ly / 2}}},  // eaves corner at -X
      {"V4",
       {{-Lx / 2, -Ly / 2 + e90 / 4},
        {-Lx / 2, Ly / 2 - e90 / 4},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 4},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 4}}},  // verge strip at -X
      {"V5",
       {{-Lx / 2, Ly / 2 - e90 / 4},
        {-Lx / 2, Ly / 2},
        {-Lx / 2 + e / 4, Ly / 2},
        {-Lx / 2 + e / 4, Ly / 2 - e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 4}}},  // ridge-side corner at -X
  };
}

// Covers one half of the trough, with the eaves on the positive Y side. The edge patches have the
// shapes of the mono-pitch face's upper half, but the patches named V5 and V6 there are V3 and V2
// here.
std::vector<PatchOutline> TroughOutlines(const ZoneDimensions& m) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  // V1 and V4 end at Y = 0 without a strip of their own along the valley. The +X patches come
  // before the eaves strip and the -X patches after it, which the values must follow.
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, 0},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, 0}}},  // inner zone
      {"V4",
       {{Lx / 2 - e90 / 10, 0},
        {Lx / 2 - e90 / 10, Ly / 2 - e90 / 4},
        {Lx / 2, Ly / 2 - e90 / 4},
        {Lx / 2, 0}}},  // verge strip at +X
      {"V3",
       {{Lx / 2 - e90 / 10, Ly / 2 - e90 / 4},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e / 4, Ly / 2 - e / 10},
        {Lx / 2 - e / 4, Ly / 2},
        {Lx / 2, Ly / 2},
        {Lx / 2, Ly / 2 - e90 / 4}}},  // eaves corner at +X
      {"V2",
       {{-Lx / 2 + e / 4, Ly / 2 - e / 10},
        {-Lx / 2 + e / 4, Ly / 2},
        {Lx / 2 - e / 4, Ly / 2},
        {Lx / 2 - e / 4, Ly / 2 - e / 10}}},  // eaves strip
      {"V4",
       {{-Lx / 2, 0},
        {-Lx / 2, Ly / 2 - e90 / 4},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 4},
        {-Lx / 2 + e90 / 10, 0}}},  // verge strip at -X
      {"V3",
       {{-Lx / 2, Ly / 2 - e90 / 4},
        {-Lx / 2, Ly / 2},
        {-Lx / 2 + e / 4, Ly / 2},
        {-Lx / 2 + e / 4, Ly / 2 - e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 4}}},  // eaves corner at -X
  };
}

// Covers the half from the eaves to the ridge, so Y is never positive for a valid face; this is
// the side RidgeAtCentre heights are meant for.
std::vector<PatchOutline> DuopitchOutlines(const ZoneDimensions& m) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  // Unlike the mono-pitch and trough lists, each pair starts with the -X patch and the corners run
  // counter-clockwise. V1 and both V4 reach the ridge, as there is no ridge strip.
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, 0},
        {-Lx / 2 + e90 / 10, 0}}},  // inner zone
      {"V4",
       {{-Lx / 2, -Ly / 2 + e90 / 4},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 4},
        {-Lx / 2 + e90 / 10, 0},
        {-Lx / 2, 0}}},  // verge strip at -X
      {"V4",
       {{Lx / 2 - e90 / 10, -Ly / 2 + e90 / 4},
        {Lx / 2, -Ly / 2 + e90 / 4},
        {Lx / 2, 0},
        {Lx / 2 - e90 / 10, 0}}},  // verge strip at +X
      {"V3",
       {{-Lx / 2, -Ly / 2},
        {-Lx / 2 + e / 4, -Ly / 2},
        {-Lx / 2 + e / 4, -Ly / 2 + e / 10},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 4},
        {-Lx / 2, -Ly / 2 + e90 / 4}}},  // eaves corner at -X
      {"V2",
       {{-Lx / 2 + e / 4, -Ly / 2},
        {Lx / 2 - e / 4, -Ly / 2},
        {Lx / 2 - e / 4, -Ly / 2 + e / 10},
        {-Lx / 2 + e / 4, -Ly / 2 + e / 10}}},  // eaves strip
      {"V3",
       {{Lx / 2 - e / 4, -Ly / 2},
        {Lx / 2, -Ly / 2},
        {Lx / 2, -Ly / 2 + e90 / 4},
        {Lx / 2 - e90 / 10, -Ly / 2 + e90 / 4},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e / 4, -Ly / 2 + e / 10}}},  // eaves corner at +X
  };
}

// Lays the patches out over the full rectangle Lx by Ly / 2; the sloping hip direction shows only
// in the edge between V5 and V6.
std::vector<PatchOutline> HippedMainOutlines(const ZoneDimensions& m, const HipDimensions& w) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  const double a1 = w.a1, a5 = w.a5, a6 = w.a6, R = w.R;
  // With the lengths a1 1000, a5 2000, a6 1000, R 3500 and Lx 10000, V6 runs from X ±1500 at Y
  // -500 to X ±4000 at the ridge, and V5 takes up the same slanting edge. The nine areas add up to
  // 40 m², half of the 10 m by 8 m plan.
  return {
      {"V1", {{-a6, -Ly / 2 + e / 10}, {-a6, -a1 / 2}, {a6, -a1 / 2}, {a6, -Ly / 2 + e / 10}}},  // inner zone
      {"V2",
       {{-a6, -Ly / 2}, {-a6, -Ly / 2 + e / 10}, {a6, -Ly / 2 + e / 10}, {a6, -Ly / 2}}},  // eaves strip
      {"V3",
       {{a6, -Ly / 2},
        {a6, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, a5 - Ly / 2},
        {Lx / 2, a5 - Ly / 2},
        {Lx / 2, -Ly / 2}}},  // eaves corner at +X
      {"V4",
       {{Lx / 2 - e90 / 10, a5 - Ly / 2},
        {Lx / 2 - e90 / 10, 0},
        {Lx / 2, 0},
        {Lx / 2, a5 - Ly / 2}}},  // hip strip at +X
      {"V5",
       {{a6, -Ly / 2 + e / 10},
        {a6, -a1 / 2},
        {Lx / 2 - R, -a1 / 2},
        {Lx / 2 - a1, 0},
        {Lx / 2 - e90 / 10, 0},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10}}},  // ridge end at +X
      {"V6",
       {{R - Lx / 2, -a1 / 2}, {a1 - Lx / 2, 0}, {Lx / 2 - a1, 0}, {Lx / 2 - R, -a1 / 2}}},  // ridge zone
      {"V5",
       {{-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e90 / 10, 0},
        {a1 - Lx / 2, 0},
        {R - Lx / 2, -a1 / 2},
        {-a6, -a1 / 2},
        {-a6, -Ly / 2 + e / 10}}},  // ridge end at -X
      {"V3",
       {{-Lx / 2, -Ly / 2},
        {-Lx / 2, a5 - Ly / 2},
        {-Lx / 2 + e90 / 10, a5 - Ly / 2},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-a6, -Ly / 2 + e / 10},
        {-a6, -Ly / 2}}},  // eaves corner at -X
      {"V4",
       {{-Lx / 2, a5 - Ly / 2},
        {-Lx / 2, 0},
        {-Lx / 2 + e90 / 10, 0},
        {-Lx / 2 + e90 / 10, a5 - Ly / 2}}},  // hip strip at -X
  };
}

// The axes are swapped against the main face: Ly measures along X and Lx along Y. The corner
// heights therefore cannot come from the Y-based roof formulas, and the Plan rule fits these
// outlines.
std::vector<PatchOutline> HipEndOutlines(const ZoneDimensions& m, const HipDimensions& w) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  const double a1 = w.a1, a5 = w.a5, a6 = w.a6, R = w.R;
  // V5 wraps around the pointed end of V6 and repeats its three corners in reverse order, so both
  // lists must change together. With a1 1000, R 3500 and Lx 10000 the point lies at (0, -4000) and
  // its shoulders at (±500, -1500).
  return {
      {"V6",
       {{-a1 / 2, R - Lx / 2},
        {0, a1 - Lx / 2},
        {a1 / 2, R - Lx / 2},
        {a1 / 2, Lx / 2 - R},
        {0, Lx / 2 - R},
        {-a1 / 2, Lx / 2 - R}}},  // ridge zone, a1 wide, along the ridge
      {"V5",
       {{-Ly / 2 + e / 10, -Lx / 2 + e90 / 10},
        {Ly / 2 - e / 10, -Lx / 2 + e90 / 10},
        {Ly / 2 - e / 10, -a6},
        {a1 / 2, -a6},
        {a1 / 2, R - Lx / 2},
        {0, a1 - Lx / 2},
        {-a1 / 2, R - Lx / 2},
        {-a1 / 2, -a6},
        {-Ly / 2 + e / 10, -a6}}},  // inner zone of the end
      {"V3",
       {{-Ly / 2, -Lx / 2},
        {a5 - Ly / 2, -Lx / 2},
        {a5 - Ly / 2, -Lx / 2 + e90 / 10},
        {-Ly / 2 + e / 10, -Lx / 2 + e90 / 10},
        {-Ly / 2 + e / 10, -a6},
        {-Ly / 2, -a6}}},  // eaves corner at -X
      {"V3",
       {{Ly / 2 - a5, -Lx / 2},
        {Ly / 2, -Lx / 2},
        {Ly / 2, -a6},
        {Ly / 2 - e / 10, -a6},
        {Ly / 2 - e / 10, -Lx / 2 + e90 / 10},
        {Ly / 2 - a5, -Lx / 2 + e90 / 10}}},  // eaves corner at +X
      {"V4",
       {{a5 - Ly / 2, -Lx / 2},
        {Ly / 2 - a5, -Lx / 2},
        {Ly / 2 - a5, -Lx / 2 + e90 / 10},
        {a5 - Ly / 2, -Lx / 2 + e90 / 10}}},  // eaves strip of the end face
  };
}

// The US patches of the mono-pitch, troughed and duopitch faces: every strip
// and corner patch e/10 or e90/10 deep, the corner patches with four corners.

std::vector<PatchOutline> MonoPitchOutlinesUSA(const ZoneDimensions& m) {
  // The patch order and zone names match MonoPitchOutlines, so one values list fits either layout.
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  // When e and e90 are equal, each corner patch is a square: with both at 8000, Lx 10000 and Ly
  // 8000, the +X eaves corner spans X 4200 to 5000 and Y -4000 to -3200.
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10}}},  // inner zone
      {"V2",
       {{-Lx / 2 + e / 10, -Ly / 2},
        {-Lx / 2 + e / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e / 10, -Ly / 2}}},  // eaves strip
      {"V3",
       {{Lx / 2 - e / 10, -Ly / 2},
        {Lx / 2 - e90 / 10, -Ly / 2 + e90 / 10},
        {Lx / 2, -Ly / 2 + e90 / 10},
        {Lx / 2, -Ly / 2}}},  // eaves corner at +X
      {"V4",
       {{Lx / 2 - e90 / 10, -Ly / 2 + e90 / 10},
        {Lx / 2 - e90 / 10, Ly / 2 - e90 / 10},
        {Lx / 2, Ly / 2 - e90 / 10},
        {Lx / 2, -Ly / 2 + e90 / 10}}},  // verge strip at +X
      {"V5",
       {{Lx / 2 - e / 10, Ly / 2 - e / 10},
        {Lx / 2 - e / 10, Ly / 2},
        {Lx / 2, Ly / 2},
        {Lx / 2, Ly / 2 - e90 / 10}}},  // ridge-side corner at +X
      {"V6",
       {{-Lx / 2 + e / 10, Ly / 2 - e / 10},
        {-Lx / 2 + e / 10, Ly / 2},
        {Lx / 2 - e / 10, Ly / 2},
        {Lx / 2 - e / 10, Ly / 2 - e / 10}}},  // ridge-side strip
      {"V3",
       {{-Lx / 2, -Ly / 2},
        {-Lx / 2, -Ly / 2 + e90 / 10},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 10},
        {-Lx / 2 + e / 10, -Ly / 2}}},  // eaves corner at -X
      {"V4",
       {{-Lx / 2, -Ly / 2 + e90 / 10},
        {-Lx / 2, Ly / 2 - e90 / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 10},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 10}}},  // verge strip at -X
      {"V5",
       {{-Lx / 2, Ly / 2 - e90 / 10},
        {-Lx / 2, Ly / 2},
        {-Lx / 2 + e / 10, Ly / 2},
        {-Lx / 2 + e / 10, Ly / 2 - e / 10}}},  // ridge-side corner at -X
  };
}

// Keeps the order of TroughOutlines: V1, then V4, V3 at +X, V2, and V4, V3 at -X.
std::vector<PatchOutline> TroughOutlinesUSA(const ZoneDimensions& m) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, 0},
        {-Lx / 2 + e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, Ly / 2 - e / 10},
        {Lx / 2 - e90 / 10, 0}}},  // inner zone
      {"V4",
       {{Lx / 2 - e90 / 10, 0},
        {Lx / 2 - e90 / 10, Ly / 2 - e90 / 10},
        {Lx / 2, Ly / 2 - e90 / 10},
        {Lx / 2, 0}}},  // verge strip at +X
      {"V3",
       {{Lx / 2 - e / 10, Ly / 2 - e / 10},
        {Lx / 2 - e / 10, Ly / 2},
        {Lx / 2, Ly / 2},
        {Lx / 2, Ly / 2 - e90 / 10}}},  // eaves corner at +X
      {"V2",
       {{-Lx / 2 + e / 10, Ly / 2 - e / 10},
        {-Lx / 2 + e / 10, Ly / 2},
        {Lx / 2 - e / 10, Ly / 2},
        {Lx / 2 - e / 10, Ly / 2 - e / 10}}},  // eaves strip
      {"V4",
       {{-Lx / 2, 0},
        {-Lx / 2, Ly / 2 - e90 / 10},
        {-Lx / 2 + e90 / 10, Ly / 2 - e90 / 10},
        {-Lx / 2 + e90 / 10, 0}}},  // verge strip at -X
      {"V3",
       {{-Lx / 2, Ly / 2 - e90 / 10},
        {-Lx / 2, Ly / 2},
        {-Lx / 2 + e / 10, Ly / 2},
        {-Lx / 2 + e / 10, Ly / 2 - e / 10}}},  // eaves corner at -X
  };
}

// Keeps the order and the counter-clockwise corners of DuopitchOutlines, so the values need no
// reordering when the layout is switched.
std::vector<PatchOutline> DuopitchOutlinesUSA(const ZoneDimensions& m) {
  const double Lx = m.Lx, Ly = m.Ly, e = m.e, e90 = m.e90;
  return {
      {"V1",
       {{-Lx / 2 + e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e / 10},
        {Lx / 2 - e90 / 10, 0},
        {-Lx / 2 + e90 / 10, 0}}},  // inner zone
      {"V4",
       {{-Lx / 2, -Ly / 2 + e90 / 10},
        {-Lx / 2 + e90 / 10, -Ly / 2 + e90 / 10},
        {-Lx / 2 + e90 / 10, 0},
        {-Lx / 2, 0}}},  // verge strip at -X
      {"V4",
       {{Lx / 2 - e90 / 10, -Ly / 2 + e90 / 10},
        {Lx / 2, -Ly / 2 + e90 / 10},
        {Lx / 2, 0},
        {Lx / 2 - e90 / 10, 0}}},  // verge strip at +X
      {"V3",
       {{-Lx / 2, -Ly / 2},
        {-Lx / 2 + e / 10, -Ly / 2},
        {-Lx / 2 + e / 10, -Ly / 2 + e / 10},
        {-Lx / 2, -Ly / 2 + e90 / 10}}},  // eaves corner at -X
      {"V2",
       {{-Lx / 2 + e / 10, -Ly / 2},
        {Lx / 2 - e / 10, -Ly / 2},
        {Lx / 2 - e / 10, -Ly / 2 + e / 10},
        {-Lx / 2 + e / 10, -Ly / 2 + e / 10}}},  // eaves strip
      {"V3",
       {{Lx / 2 - e / 10, -Ly / 2},
        {Lx / 2, -Ly / 2},
        {Lx / 2, -Ly / 2 + e90 / 10},
        {Lx / 2 - e90 / 10, -Ly / 2 + e90 / 10}}},  // eaves corner at +X
  };
}

}  // namespace statics
