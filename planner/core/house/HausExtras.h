#pragma once
// The planner's house functions beyond the shared house model
// (statics/model/HausParameterList.h): the roof face's area and verge length,
// the width from a verge length, the plausibility checks of a candidate
// dimension, member counts turned into spacings, and the planner's own house
// properties (roof thickness, the preview's flags, the member height). Free
// functions of the house object; lengths in mm, angles in degrees. None keeps
// state.
//
// No function stores an infinite or NaN value, nor a spacing or width below
// zero: where a division by a zero count, spacing, tangent or cosine would
// give one, the setter writes nothing and answers false.

#include "cad/geom/CADUtilities.h"
#include "objectstore/UniObject.h"

namespace planner {

// Planner-only house properties.
inline constexpr int32_t kHausDachdicke = 1002;               // double: roof thickness, mm
inline constexpr int32_t kHausDachflaecheSichtbar = 1009;     // Boolean: the preview shows the roof faces
inline constexpr int32_t kHausDachkonstruktionSichtbar = 1010;  // Boolean: the preview shows the roof structure
inline constexpr int32_t kHausLattenbefestigung = 1024;       // Boolean: the structure is drawn with battens

// The pitch that governs the planned roof face: eave pitch for forms 1 to 4,
// gable pitch for form 5, 90 for any other form.
double GetWirksameDachneigung(const TUniversalObject* haus);
// (point.y − P0.y) / divisor with P0 of the corner points with overhangs; 0
// for a form outside 1 to 5. With the cosine of the effective pitch as
// divisor: the distance of the point from the eave along the slope.
double GetTraufabstand(const TUniversalObject* haus, const cad::TPoint3D& punkt, double divisor);

double GetDachdicke(const TUniversalObject* haus);
void SetDachdicke(TUniversalObject* haus, double mm);

// Area of the planned roof face in m², by roof form; 0 for a form outside 1 to 5.
double GetDachflaeche(const TUniversalObject* haus);
// Verge length of the roof face in mm, overhangs included; 0 outside forms 1 to 5.
double GetOrtganglaenge(const TUniversalObject* haus);
// Writes the building width that gives the verge length `mm` (the inverse of
// GetOrtganglaenge; for form 5 while the verge overhang has its hipped
// value). Writes nothing for other forms, or when the width would not be a
// finite value of at least 0; true when written.
bool SetOrtganglaenge(TUniversalObject* haus, double mm);

// The member height 1021 as a double; 0 while older data holds it as an integer.
double GetPfettenhoehe(const TUniversalObject* haus);
// The member height 1021; an integer left by older data is replaced by a
// double of the same value first. 0 when missing.
double GetSparrenhoehe(TUniversalObject* haus);

bool GetDachflaecheSichtbar(const TUniversalObject* haus);
void SetDachflaecheSichtbar(TUniversalObject* haus, bool sichtbar);
bool GetDachkonstruktionSichtbar(const TUniversalObject* haus);
void SetDachkonstruktionSichtbar(TUniversalObject* haus, bool sichtbar);
bool GetProperty1024(const TUniversalObject* haus);
void SetProperty1024(TUniversalObject* haus, bool latten);

// True when the candidate may replace the stored value: the outer eave stays
// at or above the ground and, for a hipped roof's main face, the hip fits
// into the building length. Forms other than 1 to 4 accept every value.
bool IstBreiteGueltig(const TUniversalObject* haus, double breite);
bool IstHoeheGueltig(const TUniversalObject* haus, double hoehe);
bool IstTraufueberhangGueltig(const TUniversalObject* haus, double ueberhang);
bool IstTraufwinkelGueltig(const TUniversalObject* haus, double grad);
// The gable pitch: forms 4 and 5 test the candidate with the hipped-roof rule,
// forms 1 to 3 test the stored values alone.
bool IstGiebelwinkelGueltig(const TUniversalObject* haus, double grad);

// n rafters along the eave: rafter spacing 1011 = (eave length − member
// width) / (n − 1), truncated to whole millimetres. Nothing is written for
// n < 2, a form outside 1 to 5 or a spacing that is not above 0.
bool SetAnzahlSparren(TUniversalObject* haus, int n);
// n purlins up the slope: purlin spacing 1008 = (horizontal depth − member
// width) / (cos pitch · (n − 1)), the depth without overhangs (W for form 1,
// W/2 for forms 2 to 4), so that the house model's purlin count reads n
// again. For the hip end (form 5) the depth runs from its eave to its apex.
// Nothing is written for n < 2, a form outside 1 to 5, a vertical face or a
// spacing that is not a finite value above 0.
bool SetAnzahlPfetten(TUniversalObject* haus, int n);

}  // namespace planner
