#pragma once
// The US snow rules (ASCE 7 in SI units) as pure functions: exposure factor
// Ce, thermal factor Ct, importance factor Is, the flat-roof snow load
// 0.7 Ce Ct Is pg with the minimum load of low-slope roofs, the roof slope
// factor Cs, the rain-on-snow surcharge and the ice-dam load on overhanging
// eaves. Loads in kN/m2, slopes in degrees, lengths in m. A factor that
// cannot be determined is -1. Nothing raises and nothing is logged.
//
// Terrain categories 1 B, 2 C, 3 D, 4 above the treeline, 5 Alaska without
// trees; exposure 1 fully, 2 partially exposed, 3 sheltered; thermal
// conditions 1 normal (1.0), 2 cold ventilated (1.1), 3 unheated (1.2),
// 4 heated greenhouse (0.85); risk categories 1..4 (I..IV); surface
// 1 unobstructed slippery, 2 other. Roof forms 1 mono-pitch, 2 trough,
// 3 duopitch, 4 hipped main face, 5 hipped end face.

#include <cstdint>

class TUniversalObject;

namespace statics::CalcUSA_LastParameter {

double GetCe(uint8_t kategorie, uint8_t umgebung);
double GetCt(uint8_t thermalCondition);
double GetIs(uint8_t importanceLevel);

// The minimum snow load of low-slope roofs: Is pg up to pg = 0.96, else 0.96 Is.
double GetMinSchneelast(double pg, double is);

// The flat-roof snow load pf = 0.7 Ce Ct Is pg. Below the low-slope limit
// (15 degrees; on hipped roofs 21.3 / W + 0.5, at least 2.38 degrees) the
// roof carries at least the minimum load, so the larger of the two counts:
// the minimum is a floor, it never lowers pf (at pg 2.4 the load stays 1.68,
// not 0.96).
double GetFlachdachSchneelast(uint8_t dachform, double slope, double w, double pg, double is, double ct, double ce);

// The roof slope factor from the curves of Ct 1.0, 1.1 and 1.2. The slippery
// curve of Ct 1.0 holds for a ventilated roof or one with R >= 3.5; a warm
// roof that is neither sheds its snow less readily and takes the curve of
// the other surfaces.
double GetCs(uint8_t surface, bool ventilated, double ct, double slope, double r);

// The sloped-roof snow load Cs pf.
double GetDachSchneelast(double pf, double cs);
// 0.24 when 0 < pg <= 0.96 and W / 15.2 exceeds the slope; else -1 (none).
double GetRainOnSnow(double w, double pg, double slope);
// 2 pf on a ventilated roof with R <= 3.5 or an unventilated one with
// R <= 5.3; else 0.
double GetEislast(bool ventilated, double r, double pf);

// The snow update of the US page: the factors from the section's categories,
// pf, Cs, ps (with the rain-on-snow surcharge) and the ice load on the roof
// face of the form with its pitches (the gable pitch for form 5, else the
// eave pitch) and its verge length W in m. Stores the design roof snow load
// and the ice load only when Ce, Ct, Is and Cs are all determined; otherwise
// both keep their values.
void UpdateSchneelast(TUniversalObject* lasten, uint8_t dachform, double traufwinkel, double giebelwinkel,
                      double ortganglaengeMeter);

}  // namespace statics::CalcUSA_LastParameter
