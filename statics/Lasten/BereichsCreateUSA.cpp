/*
 * Turns wind speed, exposure, roof geometry and area loads into the patch records of one roof
 * face. The five public builders pass their form to BuildUSA, which looks up Kz, the six
 * coefficients and the importance factor, has the layout functions cut the face into outlines,
 * computes one set of loads per outline and hands both lists to AppendZoneRecords. Nothing is kept
 * between calls. The lookups come first because they can refuse the request, and the record list
 * must then be unchanged.
 */
#include "statics/Lasten/BereichsCreateUSA.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Locale.h"
#include "statics/Lasten/BereichsLasten.h"
#include "statics/Lasten/ZoneErrors.h"

namespace statics {

namespace {

// Kz by height band (upper bound in m) and exposure category B, C, D.
struct KzRow {
  double bisHoehe;
  double kz[3];
};
// Rows must stay in ascending order of bisHoehe: the lookup takes the first row whose bound lies
// above the height.
constexpr KzRow kKz[] = {
    {4.6, {0.70, 0.85, 1.03}},   // 0 <= z <= 4.6
    {6.1, {0.70, 0.90, 1.08}},   // z < 6.1
    {7.6, {0.70, 0.94, 1.12}},   // z < 7.6
    {9.1, {0.70, 0.98, 1.16}},   // z < 9.1
    {12.2, {0.76, 1.04, 1.22}},  // z < 12.2
    {15.2, {0.81, 1.09, 1.27}},  // z < 15.2
    {18.0, {0.85, 1.13, 1.31}},  // z < 18.0
};

// Net pressure coefficients: class 1 pressure, suction, class 2 ..., class 3 ...
constexpr double kPultdachBis30[6] = {+0.49, -1.26, +0.49, -1.51, +0.49, -2.62};
constexpr double kBis27[6] = {+0.58, -1.00, +0.58, -1.68, +0.58, -2.53};
constexpr double kBis45[6] = {+0.92, -1.00, +0.92, -1.17, +0.92, -1.17};

// The numbers are passed as they are to DruckbeiwerteUSA, which picks its table by them, so the
// order must not change.
enum class Form : std::uint8_t { Pultdach = 1, Trogdach, Satteldach, Walmdach, Walmflaeche };

// The article belongs to the text because the name follows "Für" in the refusal message.
const char* FormName(Form form) {
  switch (form) {
    case Form::Pultdach:
      return "ein Pultdach";
    case Form::Trogdach:
      return "ein Trogdach";
    case Form::Satteldach:
      return "ein Satteldach";
    case Form::Walmdach:
      return "ein Walmdach";
    case Form::Walmflaeche:
      return "eine Walmfläche";
  }
  return "";
}

// Zone class of a patch: V1 field, V2/V4/V6 edge, V3/V5 corner; on the hip end
// face V6 is a corner as well.
int ZoneClass(const std::string& name, Form form) {
  if (name == "V1") return 1;
  if (name == "V3" || name == "V5") return 3;
  if (name == "V6" && form == Form::Walmflaeche) return 3;
  // Every other name lands in the edge class, so a new field or corner patch needs its own line
  // above.
  return 2;
}

// The form decides the coefficients, the zone dimensions, the outline function and how corner
// heights are found. A new form needs a case in the switch below, since without one the outlines
// stay empty and no loads are computed, and also a text in FormName and a number that
// DruckbeiwerteUSA accepts.
void BuildUSA(Form form, const TDachGeometrie& g, TBereichList& bereiche, std::uint8_t kategorie, double v,
              double modullaenge, double eigenlast, double schneelast, double eislast, std::uint8_t level,
              bool hurricane) {
  // Everything the tables must cover is checked before the first record.
  const double kz = Hoehenbeiwert(kategorie, g.Gebaeudehoehe / 1000);
  double c[6];
  if (!DruckbeiwerteUSA(static_cast<std::uint8_t>(form), g.Traufwinkel, c[0], c[1], c[2], c[3], c[4], c[5])) {
    // The limits 30 and 45 repeat the band ends in DruckbeiwerteUSA and must change with them.
    throw EZoneInputError(std::string("Für ") + FormName(form) + " mit " +
                          platform::FormatFixed(g.Traufwinkel, 2) +
                          "° Neigung sind keine US-Druckbeiwerte festgelegt (höchstens " +
                          (form == Form::Pultdach ? "30" : "45") + "°).");
  }
  // The factor reports an unknown level as -1.0 instead of throwing; used unchecked, it would swap
  // the signs of pressure and suction.
  const double importance = Bedeutungsbeiwert(level, hurricane);
  if (importance < 0) {
    throw EZoneInputError("Die Bedeutungskategorie " + std::to_string(level) +
                          " ist nicht zulässig; zulässig sind 1 bis 4.");
  }

  const bool mono = form == Form::Pultdach;
  const ZoneDimensions m = ZoneDimensionsUSA(g, mono, form != Form::Walmflaeche);
  std::vector<PatchOutline> outlines;
  // Duopitch and hipped main faces keep this default; the other three forms set their own in the
  // switch.
  CornerHeight hoehe = CornerHeight::RidgeAtCentre;
  switch (form) {
    case Form::Pultdach:
      outlines = MonoPitchOutlinesUSA(m);
      hoehe = CornerHeight::MonoPitch;
      break;
    case Form::Trogdach:
      outlines = TroughOutlinesUSA(m);
      hoehe = CornerHeight::MonoPitch;
      break;
    case Form::Satteldach:
      outlines = DuopitchOutlinesUSA(m);
      break;
    case Form::Walmdach:
      outlines = HippedMainOutlines(m, ComputeHipDimensions(g, m));
      break;
    case Form::Walmflaeche:
      outlines = HipEndOutlines(m, ComputeHipDimensions(g, m));
      hoehe = CornerHeight::Plan;
      break;
  }

  const double q = GeschwindigkeitsdruckUSA(v);
  const double gl = Streckenlast(eigenlast, modullaenge);
  const double sl = Streckenlast(schneelast, modullaenge);
  const double il = Streckenlast(eislast, modullaenge);
  const double n = g.Traufwinkel;
  std::vector<ZoneValues> values;
  values.reserve(outlines.size());
  for (const PatchOutline& o : outlines) {
    const int k = ZoneClass(o.Name, form);
    // Class k reads the pair at 2(k-1): class 3 takes c[4] and c[5]. With q = 1.224 kN/m2, Kz =
    // 0.70, importance 1.0 and the mono-pitch corner suction of -2.62, sog is about -2.24 kN/m2,
    // or -1.12 kN/m on a 1000 mm module.
    const double druck = q * c[2 * (k - 1)] * kz * importance;
    const double sog = q * c[2 * (k - 1) + 1] * kz * importance;
    ZoneValues z;
    z.WindDruck = Streckenlast(druck, modullaenge);
    z.WindSog = Streckenlast(sog, modullaenge);
    // Design and characteristic loads get the same value, since the US combinations carry no
    // separate partial factors here.
    z.DruckD = z.DruckK = LastUSASenkrecht(gl, sl, z.WindDruck, n, il);
    z.SchubD = z.SchubK = LastUSAParallel(gl, sl, z.WindDruck, n, il);
    z.SogD = z.SogK = SogUSASenkrecht(gl, sl, z.WindSog, n, il);
    z.SogSchubD = z.SogSchubK = SogUSAParallel(gl, sl, z.WindSog, n, il);
    values.push_back(z);
  }
  // The two lists are matched by position: values[i] belongs to outlines[i].
  AppendZoneRecords(bereiche, outlines, values, g, hoehe);
}

}  // namespace

double Hoehenbeiwert(std::uint8_t Gelaendekategorie, double z) {
  if (Gelaendekategorie < 1 || Gelaendekategorie > 3) {
    throw EZoneInputError(
        "Die Geländekategorie " + std::to_string(Gelaendekategorie) +
        " ist für die US-Windlasten nicht vorgesehen; zulässig sind 1 (B), 2 (C) und 3 (D).");
  }
  const int spalte = Gelaendekategorie - 1;
  // The first band is tested apart because it includes its upper bound, while the loop excludes
  // it. In category 2, 4.6 m gives 0.85 here, whereas 6.1 m passes the second row and gives 0.94.
  if (z >= 0 && z <= kKz[0].bisHoehe) return kKz[0].kz[spalte];
  if (z >= 0) {
    for (const KzRow& row : kKz) {
      if (z < row.bisHoehe) return row.kz[spalte];
    }
  }
  // Reached by negative heights, by heights from 18 m on and by NaN, for which each comparison
  // above fails.
  throw EZoneInputError("Für eine Gebäudehöhe von " + platform::FormatFixed(z, 2) +
                        " m ist kein Höhenbeiwert Kz festgelegt; zulässig sind 0 m bis unter 18 m.");
}

bool DruckbeiwerteUSA(std::uint8_t form, double neigung, double& druck1, double& sog1, double& druck2,
                      double& sog2, double& druck3, double& sog3) {
  const double* c = nullptr;
  if (form == 1) {
    if (neigung <= 30) c = kPultdachBis30;
  } else if (form >= 2 && form <= 5) {
    // A pitch on a limit belongs to the lower band: 27 degrees takes kBis27, 27.5 degrees takes
    // kBis45.
    if (neigung <= 27) {
      c = kBis27;
    } else if (neigung <= 45) {
      c = kBis45;
    }
  }
  if (c == nullptr) return false;
  druck1 = c[0];
  sog1 = c[1];
  druck2 = c[2];
  sog2 = c[3];
  druck3 = c[4];
  sog3 = c[5];
  return true;
}

double Bedeutungsbeiwert(std::uint8_t ImportanceLevel, bool HurricaneProne) {
  switch (ImportanceLevel) {
    case 1:
      return HurricaneProne ? 0.77 : 0.87;
    case 2:
      return 1.0;
    case 3:
    case 4:
      return 1.15;
    default:
      return -1.0;
  }
}

// Negative snow or wind is cut to 0 except in 0.6 D + W, so the result never drops below D. The
// 0.6 terms govern only when D is negative. D = 0.2, S = 0.5, W = 0.4 gives 0.2 + 0.3 + 0.375 =
// 0.875, ahead of D + S = 0.7.
double Lastkombinationen(double D, double S, double W) {
  const double s = std::max(S, 0.0);
  const double w = std::max(W, 0.0);
  return MaxOf({D, D, D + s, D + 0.75 * s, D + w, D + 0.75 * w + 0.75 * s, 0.6 * D + W, 0.6 * D});
}

// Ice enters at 0.7 and is not combined with wind. With D = 0.2, S = 0.5, W = 0.4 and Di = 0.3 the
// ice and snow term governs: 0.2 + 0.21 + 0.5 = 0.91 against 0.875 for wind with snow.
double LastkombinationenEis(double D, double S, double W, double Di) {
  const double s = std::max(S, 0.0);
  const double w = std::max(W, 0.0);
  return MaxOf({D + 0.7 * Di, D, D + 0.7 * Di + S, D + 0.75 * s, D + w, D + 0.75 * w + 0.75 * s,
                    0.6 * D + 0.7 * Di, 0.6 * D});
}

// Dead load, snow and ice are projected with the cosine before combining; W already acts normal to
// the roof and is not.
double LastUSASenkrecht(double G, double S, double W, double Neigung, double Di) {
  const double c = std::cos(Neigung * kGradZuRad);
  if (std::fabs(Di) <= 1e-12) return Lastkombinationen(c * G, c * S, W);
  return LastkombinationenEis(c * G, c * S, W, c * Di);
}

// Wind has no part along the roof, so 0 takes its place in the combinations. At 30 degrees, G =
// 0.2 and S = 0.5 without ice give 0.1 + 0.25 = 0.35.
double LastUSAParallel(double G, double S, double, double Neigung, double Di) {
  const double s = std::sin(Neigung * kGradZuRad);
  if (std::fabs(Di) <= 1e-12) return Lastkombinationen(s * G, s * S, 0.0);
  return LastkombinationenEis(s * G, s * S, 0.0, s * Di);
}

// Snow and ice are left out because their weight would reduce the uplift. G = 0.2 at 30 degrees
// with W = -1.12 gives 0.173 - 1.12 = -0.95.
double SogUSASenkrecht(double G, double, double W, double Neigung, double) {
  return 1.0 * std::cos(Neigung * kGradZuRad) * G + 1.0 * W;
}

double SogUSAParallel(double G, double, double, double Neigung, double) {
  return std::sin(Neigung * kGradZuRad) * G;
}

// Dividing by 0.44 twice converts both factors of v squared to miles per hour; 0.0478 converts the
// pressure to kN/m2. 44 m/s is 100 mph, 25.6 psf and thus about 1.224 kN/m2.
double GeschwindigkeitsdruckUSA(double Windgeschwindigkeit) {
  const double v = Windgeschwindigkeit;
  return ((0.00256 * v) / 0.44 * v) / 0.44 * 0.0478;
}

ZoneDimensions ZoneDimensionsUSA(const TDachGeometrie& Geometrie, bool monoPitch, bool withFloor) {
  const TDachGeometrie& g = Geometrie;
  ZoneDimensions m;
  m.Lx = g.Gebaeudelaenge + 2 * g.UeberhangOrt;
  // A mono-pitch face runs from eave to ridge and has one overhang of each kind; the other forms
  // count the eave overhang on both sides.
  m.Ly = monoPitch ? g.Gebaeudebreite + g.UeberhangTraufe + g.UeberhangFirst
                   : g.Gebaeudebreite + 2 * g.UeberhangTraufe;
  m.e = std::min(0.4 * g.Gebaeudehoehe, m.Lx);
  m.e90 = std::min(0.4 * g.Gebaeudehoehe, m.Ly);
  // The floor comes after the min, so e can exceed Lx on a short roof. Below 18 m height 0.4 h
  // stays under 7200 mm, so for BuildUSA the floor always sets both lengths to 9000.
  if (withFloor) {
    m.e = std::max(m.e, 9000.0);
    m.e90 = std::max(m.e90, 9000.0);
  }
  return m;
}

// The unnamed double in the five builders is the site altitude, which holds its place in the
// parameter list.
void CreateBereichePultdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit, double,
                               double Modullaenge, double Eigenlast, double Schneelast, double Eislast,
                               std::uint8_t ImportanceLevel, bool HurricaneProne) {
  BuildUSA(Form::Pultdach, Geometrie, Bereiche, Gelaendekategorie, Windgeschwindigkeit, Modullaenge,
           Eigenlast, Schneelast, Eislast, ImportanceLevel, HurricaneProne);
}

// A trough shares the corner heights of the mono-pitch roof, but the coefficients and width rule
// of the duopitch roof.
void CreateBereicheTrogdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit, double,
                               double Modullaenge, double Eigenlast, double Schneelast, double Eislast,
                               std::uint8_t ImportanceLevel, bool HurricaneProne) {
  BuildUSA(Form::Trogdach, Geometrie, Bereiche, Gelaendekategorie, Windgeschwindigkeit, Modullaenge,
           Eigenlast, Schneelast, Eislast, ImportanceLevel, HurricaneProne);
}

void CreateBereicheSatteldachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                                 std::uint8_t Gelaendekategorie, double Windgeschwindigkeit, double,
                                 double Modullaenge, double Eigenlast, double Schneelast, double Eislast,
                                 std::uint8_t ImportanceLevel, bool HurricaneProne) {
  BuildUSA(Form::Satteldach, Geometrie, Bereiche, Gelaendekategorie, Windgeschwindigkeit, Modullaenge,
           Eigenlast, Schneelast, Eislast, ImportanceLevel, HurricaneProne);
}

void CreateBereicheWalmdachUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                               std::uint8_t Gelaendekategorie, double Windgeschwindigkeit, double,
                               double Modullaenge, double Eigenlast, double Schneelast, double Eislast,
                               std::uint8_t ImportanceLevel, bool HurricaneProne) {
  BuildUSA(Form::Walmdach, Geometrie, Bereiche, Gelaendekategorie, Windgeschwindigkeit, Modullaenge,
           Eigenlast, Schneelast, Eislast, ImportanceLevel, HurricaneProne);
}

// The only form without the 9000 mm floor and the only one whose V6 takes corner coefficients.
void CreateBereicheWalmflaecheUSA(const TDachGeometrie& Geometrie, TBereichList& Bereiche,
                                  std::uint8_t Gelaendekategorie, double Windgeschwindigkeit, double,
                                  double Modullaenge, double Eigenlast, double Schneelast, double Eislast,
                                  std::uint8_t ImportanceLevel, bool HurricaneProne) {
  BuildUSA(Form::Walmflaeche, Geometrie, Bereiche, Gelaendekategorie, Windgeschwindigkeit, Modullaenge,
           Eigenlast, Schneelast, Eislast, ImportanceLevel, HurricaneProne);
}

}  // namespace statics
