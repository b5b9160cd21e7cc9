#pragma once
// The planning chain on the planner side: after every change of module fields,
// dead areas or orientations the planning page re-plans. PlaneModulfelder lays
// every module field out into module rows (Modulfeld.h), keeps what it can of
// the planner's earlier work (deleted modules stay deleted while the number of
// modules is unchanged; a new field leaves the older fields' modules alone),
// and runs the construction steps of the product line in their fixed order.
// The chain keeps no state of its own: everything is in the planning object.
//
// Also here: the overlap test of module fields that the planning page and the
// module-position tool use before they apply a re-planned copy, and the row
// and module helpers of the chain.

#include <cstdint>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanerDienste.h"

class TUniversalList;
class TUniversalObject;

namespace planner::planning {

// Text ids of the Quarn warning about module fields that are not rectangular.
inline constexpr int32_t kTextRechteckigeFelder = 112276;
inline constexpr int32_t kTextNurRechteckigeFelder = 112277;

// How far a field laid exactly onto another one is moved along the eave, mm.
inline constexpr double kVersatzDoppelterFelder = 500.0;

class TPlanungsKette {
 public:
  TPlanungsKette(TKonstruktionsSchritte& schritte, const TPlanerDienste& dienste)
      : schritte_(schritte), dienste_(dienste) {}

  // Re-plans the modules and the construction of the planning object for the
  // product line (0 Pendix, 1 Quarn, 2 Vorn).
  void PlaneModulfelder(TUniversalObject* plan, TUniversalObject* haus, int32_t linie);

 private:
  // Lays out every module field in list order (mode = product line).
  void VerlegeAlleFelder(TUniversalObject* plan, TUniversalObject* haus, int32_t modus);
  void PlanePendix(TUniversalObject* plan, TUniversalObject* haus);
  void PlaneQuarn(TUniversalObject* plan, TUniversalObject* haus);
  void PlaneVorn(TUniversalObject* plan, TUniversalObject* haus);
  void EntferneSchwacheStraenge(TUniversalObject* plan, TUniversalObject* haus, TUniversalObject* holder);

  TKonstruktionsSchritte& schritte_;
  TPlanerDienste dienste_;
};

// Copies the corners of module field `feld` into the working field "PVFeldSize".
void SetzeArbeitsfeld(TUniversalObject* plan, int32_t feld);

// Merges the new module rows of the Pendix line with the rows remembered
// before the layout (taken over by the call): the remembered layout wins when
// the number of modules is unchanged (fields whose modules are all deleted go,
// and the later fields' modules are renumbered), a new last field is appended
// to it when modules were added, and otherwise the new layout stays.
void VereinigeMitGemerkterPlanung(TUniversalObject* plan, TUniversalList& gemerkt);

// True when two module fields overlap: a corner of a module lies within 1 mm
// of another field's module. Deleted modules count like the others.
bool PruefeModulfeldUeberlagerung(TUniversalObject* plan);
// The point lies within the box of a and b widened by 1 mm (inclusive).
bool PunktInModul(const cad::TPoint3D& punkt, const cad::TPoint3D& a, const cad::TPoint3D& b);

// A field with the same corners as an earlier one moves 500 mm along the eave.
void TrenneDoppelteModulfelder(TUniversalObject* plan);
// Splits the rows behind every deleted module (so that each deleted module
// ends its row) and removes the modules in dead areas, splitting their rows.
void TeileModulreihen(TUniversalObject* plan, TUniversalObject* haus);
// Removes a live module that has the same first corner as a module of another row.
void EntferneDoppelteModule(TUniversalObject* plan);

// Spacing of the first two rail strands, mm; 0 with fewer than two.
double GetSchienenabstand(TUniversalObject* plan, TUniversalObject* haus);

// Corners equal within 1e-10, same field number and (GleichesModul only) the
// same deleted flag.
bool GleichesModul(const TUniversalObject* a, const TUniversalObject* b);
bool GleichesModulOhneFlag(const TUniversalObject* a, const TUniversalObject* b);

}  // namespace planner::planning
