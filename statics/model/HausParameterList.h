#pragma once
// The house model: the building and the one roof face on which the modules are
// planned, kept as short properties of the house object (ids in
// HausParameterList_const.h). Every routine is a free function on that object.
//
// Frame of the planning face, mm: x along the eave, y horizontal at right
// angles to it (the face rises towards +y for roof forms 1, 3 and 4), z the
// height above ground, origin at the centre of the footprint on the ground.
// For the hip end face (form 5) the frame is turned by 90 degrees: x along the
// building width, y along its length.
//
// The ten roof points P0..P9: P0..P5 describe the roof, P6..P9 the footprint
// corners at z = 0. Callers address them by index.

#include <cstdint>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilities.h"
#include "statics/model/HausParameterList_const.h"

class TUniversalObject;

namespace statics {

// The value of a grid search that found no line; the lowest value is its negation.
inline constexpr double kKeineLinie = 1.7e308;

// ---- Simple accessors -----------------------------------------------------------
// Getters read 0 for a missing property unless said otherwise; setters write a
// short property, creating it when missing.

// 1..5; any other stored value reads as 0, and the setter stores it as 0.
int32_t GetDacheindeckungsart(const TUniversalObject* haus);
void SetDacheindeckungsart(TUniversalObject* haus, int32_t art);
double GetTraufwinkel(const TUniversalObject* haus);
// Also recomputes the verge overhang (BerechneOrtsueberhang).
void SetTraufwinkel(TUniversalObject* haus, double grad);
double GetGebaeudebreite(const TUniversalObject* haus);
void SetGebaeudebreite(TUniversalObject* haus, double mm);
double GetGebaeudehoehe(const TUniversalObject* haus);
void SetGebaeudehoehe(TUniversalObject* haus, double mm);
double GetGebaeudelaenge(const TUniversalObject* haus);
void SetGebaeudelaenge(TUniversalObject* haus, double mm);
double GetGiebelwinkel(const TUniversalObject* haus);
// Also recomputes the verge overhang.
void SetGiebelwinkel(TUniversalObject* haus, double grad);
double GetPfettenabstand(const TUniversalObject* haus);
void SetPfettenabstand(TUniversalObject* haus, double mm);
double GetSparrenabstand(const TUniversalObject* haus);
void SetSparrenabstand(TUniversalObject* haus, double mm);
double GetFirstueberhang(const TUniversalObject* haus);
void SetFirstueberhang(TUniversalObject* haus, double mm);
double GetOrtsueberhang(const TUniversalObject* haus);
void SetOrtsueberhang(TUniversalObject* haus, double mm);
double GetTraufueberhang(const TUniversalObject* haus);
// Also recomputes the verge overhang.
void SetTraufueberhang(TUniversalObject* haus, double mm);
// 1..5; any other stored value reads as 0, and the setter stores it as 0.
int32_t GetDachform(const TUniversalObject* haus);
void SetDachform(TUniversalObject* haus, int32_t form);
double GetLattenabstand(const TUniversalObject* haus);
void SetLattenabstand(TUniversalObject* haus, double mm);
// The low byte of the stored value; the setter keeps the low seven bits.
uint8_t GetBefestigungsart(const TUniversalObject* haus);
void SetBefestigungsart(TUniversalObject* haus, int32_t art);
// Member width (1020). Older data holds it as a long integer: the getter then
// replaces that property by a double of the same value and returns it.
double GetSparrenbreite(TUniversalObject* haus);
// Member width as a double only, without the upgrade.
double GetPfettenbreite(const TUniversalObject* haus);
// Both write 1020; a long integer left by older data is replaced.
void SetSparrenbreite(TUniversalObject* haus, double mm);
void SetPfettenbreite(TUniversalObject* haus, double mm);
// Both write the member height 1021; a long integer left by older data is replaced.
void SetSparrenhoehe(TUniversalObject* haus, double mm);
void SetPfettenhoehe(TUniversalObject* haus, double mm);
double GetLattenbreite(const TUniversalObject* haus);
void SetLattenbreite(TUniversalObject* haus, double mm);
double GetLattenhoehe(const TUniversalObject* haus);
void SetLattenhoehe(TUniversalObject* haus, double mm);
// The low byte of the stored value, 2 (timber) when missing; the setter keeps
// the low seven bits.
uint8_t GetUnterkonstruktion(const TUniversalObject* haus);
void SetUnterkonstruktion(TUniversalObject* haus, int32_t art);

// For hipped roofs (forms 4 and 5) sets the verge overhang so that the eave
// lines of the main faces and of the hip ends drop to the same height:
// o = tan(arccot(|cot T * tan G|)) * t. Other forms keep their verge overhang.
void BerechneOrtsueberhang(TUniversalObject* haus);

// ---- Roof geometry --------------------------------------------------------------

// Pitch of the planning face, degrees: the eave pitch for forms 1 to 4, the
// gable pitch for form 5, 90 without a roof form.
double GetWirksameDachneigung(const TUniversalObject* haus);
// Appends the ten roof points without overhangs.
void BerechneDachumriss(const TUniversalObject* haus, cad::TPoint3DList& punkte);
// Appends the ten roof points with the overhangs applied.
void GetDachEckpunkte(const TUniversalObject* haus, cad::TPoint3DList& punkte);
// (point.y - P0.y) / divisor with P0 of GetDachEckpunkte; 0 without a roof
// form. With the cosine of the pitch as divisor: the distance from the eave
// corner along the slope.
double GetTraufabstand(const TUniversalObject* haus, const cad::TPoint3D& punkt, double divisor);
// Whether the point lies on the planning face (x and y), within the tolerance
// where the form allows one; true without a roof form.
bool IstPunktAufDachflaeche(const TUniversalObject* haus, const cad::TPoint3D& punkt, double toleranz);
// Whether the point lies on the planning face (x and y) with the overhangs,
// no farther than the tolerance outside any of its edges; false without a
// roof form (1 to 5). Modules outside it have no roof under them.
bool LiegtInDachflaeche(const TUniversalObject* haus, const cad::TPoint3D& punkt, double toleranz);

// ---- Grids ----------------------------------------------------------------------
// A search that would have to go on past the grid (count 0, or 0 or less for the
// downward searches) looks only at the lines up to the first one beyond the
// roof's extent, so no spacing, pitch or position makes it run without end.

// Batten lines y_i = D3.y - R - i * cos(a) * spacing, from the top down.
int32_t GetAnzahlLatten(const TUniversalObject* haus);
double GetLattenRestmass(const TUniversalObject* haus);
// The next batten line strictly below y, or kKeineLinie.
double GetLatteUnterhalb(const TUniversalObject* haus, double y);
// The roof height on that line (eave pitch), or kKeineLinie.
double GetLatteUnterhalbZ(const TUniversalObject* haus, double y);
// The lowest batten line strictly above y (the top line 0 excluded), or -kKeineLinie.
double GetLatteOberhalb(const TUniversalObject* haus, double y);

// Purlin lines y_i = U3.y - i * cos(a) * spacing, from the ridge or upper edge
// without overhang.
int32_t GetAnzahlPfetten(const TUniversalObject* haus);
double GetPfettenStartY(const TUniversalObject* haus);
// The next purlin line strictly below y, or 0.
double GetPfetteUnterhalb(const TUniversalObject* haus, double y);
// The lowest purlin line strictly above y, lines below the eave corner D0
// raised to it; kKeineLinie without one.
double GetPfetteOberhalb(const TUniversalObject* haus, double y);

// Rafter positions x_i = x0 + RS + i * spacing, centred on the span.
int32_t GetAnzahlSparren(TUniversalObject* haus);
double GetSparrenRestmass(const TUniversalObject* haus);
// The first rafter strictly right of x, or kKeineLinie.
double GetSparrenRechts(TUniversalObject* haus, double x);
// The nearest rafter strictly left of x (position 0 excluded), or -kKeineLinie.
double GetSparrenLinks(TUniversalObject* haus, double x);

}  // namespace statics
