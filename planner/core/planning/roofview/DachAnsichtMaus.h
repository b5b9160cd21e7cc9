#pragma once
// What the roof views decide when the planner works with the mouse, without a
// window or a CAD document: placing a new module field with one click (the
// rectangle hanging from the cursor, corners that fall off the roof face
// moved onto the roof outline), evaluating a pick into a module selection or
// a dead area, the hover hints, and when the dead-area menu may open.
//
// Points on the roof face come in drawing units (mm / scale factor) as the
// view's screen-to-roof conversion gives them; the planning object stores mm.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/roofview/DachAnsicht.h"

class TUniversalObject;

namespace languages {
class TLangList;
}

namespace planner::planning {

// Placing a new module field: the planning page appends the field, the view
// starts placing, one left click on the roof face places it.
// It works on the view's fields InsertState and PendingSize (extent of the
// field: X along the eave, Y and Z down the slope, negative, used by their
// absolute values, mm).
class TModulfeldPlatzierung {
 public:
  TModulfeldPlatzierung(uint8_t& insertState, cad::TPoint3D& pendingSize)
      : InsertState(insertState), PendingSize(pendingSize) {}
  uint8_t& InsertState;
  cad::TPoint3D& PendingSize;

  // Takes the size of the newest module field (its P2 as the page gave it,
  // P1 at the origin) and waits for the placing click. False, and nothing
  // changes, when the plan has no module field.
  bool Start(TUniversalObject* plan, double flaechenNeigungGrad);
  bool Wartet() const { return InsertState == kInsertWaiting; }
  // The rectangle's lower right corner for the cursor at P (drawing units).
  cad::TPoint3D GegenEcke(const cad::TPoint3D& p, int32_t skala) const;
  // The placing click at P: writes both corners (mm) into the newest field,
  // each corner off the roof face replaced by the roof outline's corner, and
  // ends placing. False when not placing or the field has gone.
  bool Platziere(TUniversalObject* plan, const TUniversalObject* haus, const cad::TPoint3D& p, int32_t skala);
  // A click with another button (or any other end of placing): back to idle.
  // True when placing was in progress, so the page can drop the field it
  // appended for it.
  bool Abbrechen();
};

// Corners of a module field (mm) that lie off the planned face (with
// overhangs, in plan, tolerance 0) moved onto the roof outline, each on its
// own: P1 onto the upper left, P2 onto the lower right outline corner.
void ErsetzeEckenAusserhalb(const TUniversalObject* haus, cad::TPoint3D& p1, cad::TPoint3D& p2);

// One object of the document's picked-id list: its tag and its position
// among the children of its group.
struct TGepicktesObjekt {
  int32_t Tag = 0;
  int32_t Index = 0;
};

struct TPickErgebnis {
  enum Art { Nichts, Module, ToterBereich, Anderes };
  Art Ergebnis = Nichts;
  std::vector<int32_t> Selection;  // sorted module numbers (Module)
  bool ContainsDeleted = false;    // deleted flag of the last picked object's module
  int32_t ToterBereichIndex = -1;  // (ToterBereich)
};

// The picked objects examined in list order, stopping at the first module;
// the object examined last decides. Modules: every picked module's number.
TPickErgebnis WertePickAus(const std::vector<TGepicktesObjekt>& picks, TUniversalObject* plan);

// The module with the running number over all module rows, or nil.
TUniversalObject* GetModulNachNummer(TUniversalObject* plan, int32_t nummer);

// The hover hint of the first object under the cursor. `index` is its
// position among the children of its group; `name` its entity group's name
// (the hint of an unknown tag). Obstacle heights go along the slope of the
// planned face (flaechenNeigungGrad).
std::string DachAnsichtHinweis(const languages::TLangList& texte, int32_t tag, int32_t index, const std::string& name,
                               TUniversalObject* plan, double flaechenNeigungGrad);

// The obstacle hint: "Hindernis: <kind> (Breite: <w> mm / Höhe: <h> mm)".
std::string ToterBereichHinweis(const TUniversalObject* bereich, double flaechenNeigungGrad);

// Whether a right click opens the dead-area menu: nothing is being placed and
// a dead area of the plan is selected.
bool ToterBereichMenueErlaubt(uint8_t insertState, uint8_t toterBereichState, int32_t index, int32_t anzahl);

}  // namespace planner::planning
