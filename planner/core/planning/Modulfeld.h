#pragma once
// The layout of one module field: VerlegeModulfeld fills the planning
// object's working field ("PVFeldSize") with module rows. For the Pendix and
// Quarn lines it fits as many whole modules as the field takes, 19 mm apart
// with a 50 mm allowance in one direction, centres them, lays them as rows
// along the eave or up the slope, leaves out modules in dead areas and, on
// hipped faces, modules cut by a hip line. For the Vorn line it lays one
// module between each pair of neighbouring rails, which the construction laid
// before.
//
// Lengths are mm in the roof coordinates of the house (X along the eave, Y
// horizontal across it, larger towards the ridge, Z up); a module's P1 is its
// corner with the smaller X and the larger Y; angles are degrees.

#include <cstdint>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/PlanerDienste.h"

class TUniversalList;
class TUniversalObject;

namespace planner::planning {

// Text ids of the message of a field too small for one module.
inline constexpr int32_t kTextMasseZuGering = 112274;
inline constexpr int32_t kTextModulfeldZuKlein = 112275;

// Gap between neighbouring modules and the allowance at the field edge, mm.
inline constexpr double kModulfuge = 19.0;
inline constexpr double kRandzuschlag = 50.0;
inline constexpr double kEndklemmenabstand = 25.0;

// A field that would take more modules than this is refused (a module size
// that no catalogue holds); the layout must not run away with memory.
inline constexpr double kMaxModuleJeFeld = 100000.0;

// The roof-face pitch in degrees: eave pitch for roof forms 1 to 4, gable
// pitch for form 5, 90 for any other form.
double GetDachneigung(const TUniversalObject* plan, const TUniversalObject* haus);

// Appends the module rows of the working field for field number `feld`.
// linie: 0 Pendix, 1 Quarn, 2 Vorn (modules between the rails; every row is
// cleared first). A field too small for one module shows 112274 / 112275.
void VerlegeModulfeld(const TPlanerDienste& dienste, TUniversalObject* plan, TUniversalObject* haus, int32_t feld,
                      int32_t linie);

// The grid of one field of the Pendix and Quarn lines.
struct TModulraster {
  int32_t Spalten = 0;       // c, along the eave
  int32_t Zeilen = 0;        // r, up the slope
  double XMin = 0.0;         // the smaller X of the field's corners
  double MaxY = 0.0;         // the larger Y and Z of the field's corners
  double MaxZ = 0.0;
  double Y0 = 0.0;           // centred start height of rows along the eave
  double Z0 = 0.0;
  double Dy = 0.0;           // row step down the slope
  double Dz = 0.0;
  double RestX = 0.0;        // spare along the eave (sx)
  double RestHang = 0.0;     // spare up the slope (ss)
  double MH = 0.0;           // module extent along the eave
  double MV = 0.0;           // module extent up the slope
  double Cos = 1.0;          // of the roof-face pitch
  double Sin = 0.0;
  double Neigung = 0.0;      // roof-face pitch, degrees
  uint8_t Ausrichtung = 0;   // 0 portrait, 1 landscape
  bool KurzeSeite = false;   // short-side clamping
  int32_t Feld = 0;          // field number carried by every module
};

// Creates the rows of one field by the four layouts of orientation and
// short-side clamping; a module in a dead area is left out and the row in
// progress ends there.
void ErstelleModulraster(TUniversalObject* plan, const TModulraster& raster);

// Roof forms 4 and 5: removes the modules that a hip line cuts, with those
// beyond them in their row; a row left empty is removed.
void SchneideModuleAnGraten(TUniversalObject* plan, TUniversalObject* haus, double sinA, double neigung, double mh,
                            double cosA, double mv);

// True when the module's plan rectangle overlaps a dead area of kind 0 to 4
// with a positive area (touching edges do not count). For kinds 1 and 3 the
// Y values are divided by cos(neigung). Coordinates are truncated to whole mm,
// in double so that a pitch of 90 degrees compares without overflow.
bool ModulImToterBereich(const TUniversalList* toteBereiche, const cad::TPoint3D& p1, int32_t ausrichtung,
                         double neigung, double mh, double mv);

}  // namespace planner::planning
