#pragma once
// Dead areas (obstacles) in the roof views without a window: the state of
// picking, dragging and placing one, the planned face as the views see it
// (its corners, up-slope direction and the ends of the distance chains), the
// shift that keeps a rectangle on the face, the four live distance chains,
// the sizes of the dead-area dialog, and the bodies drawn for each kind.
//
// Points on the face are drawing units (mm / scale factor), the planning
// object stores mm, the dialog shows metres. Lengths "along the slope" are
// measured in the plane of the planned face; its pitch is the eave pitch, or
// the gable pitch on a hip end face.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachFlaeche.h"
#include "statics/model/HausDachpunkte.h"

class TUniversalObject;

namespace planner::planning {

// Kinds of a dead area (5022).
inline constexpr int32_t kToterBereichKeine = 0;
inline constexpr int32_t kToterBereichBenutzerdefiniert = 1;
inline constexpr int32_t kToterBereichGaube = 2;
inline constexpr int32_t kToterBereichDachfenster = 3;
inline constexpr int32_t kToterBereichSchornstein = 4;

// A pick that moves by no more than this (mm) leaves the dead area in place.
inline constexpr double kZiehSchwelle = 10.0;
// Offset of the live distance chains, mm.
inline constexpr double kKettenAbstand = 600.0;

// The planned face in drawing units, as placing a dead area sees it.
struct TPlatzierungsFlaeche {
  int32_t Form = 0;
  statics::TDachpunkte Ecken{};  // the ten roof points with overhangs, drawing units
  TDachFlaeche Rahmen;           // corners, up-slope direction, edge ends
  double Neigung = 0.0;          // face pitch, degrees
  double Giebelneigung = 0.0;    // degrees
  int32_t Skala = 1;             // mm per drawing unit
};
// `skaliere` converts mm into drawing units (the view's ScalePoint).
TPlatzierungsFlaeche PlatzierungsFlaecheVon(const TUniversalObject* haus, int32_t skala,
                                            const std::function<cad::TPoint3D(const cad::TPoint3D&)>& skaliere);

// A rectangle hanging from P down the slope, shifted (keeping its size) onto
// the face. A and B: distances along the slope from the face's upper edge to
// the rectangle and from its lower edge to the rectangle (drawing units).
struct TRechteckLage {
  cad::TPoint3D P, Q;
  double A = 0.0;
  double B = 0.0;
};
// pendingSize: width along the eave, horizontal and vertical depth (mm).
TRechteckLage LegeRechteck(const TPlatzierungsFlaeche& flaeche, const cad::TPoint3D& p, const cad::TPoint3D& pendingSize);

struct TAbstandsKette {
  const char* Name = "";
  int32_t Tag = 0;
  cad::TPoint3D Von, Bis;  // drawing units
  double WertM = 0.0;      // the measured distance, m
  cad::TPoint3D Versatz;   // offset direction
  cad::TPoint3D Entlang;   // along direction
  uint8_t Anbindung = 0;   // text attachment
};
// Left, right, upper and lower distance of the rectangle to the face's edges.
std::array<TAbstandsKette, 4> AbstandsKetten(const TPlatzierungsFlaeche& flaeche, const TRechteckLage& lage);

// ---- Dialog sizes ---------------------------------------------------------------------------

// Width along the eave and length along the slope of the planned face, mm.
struct TFlaechenMasse {
  double Breite = 0.0;
  double Laenge = 0.0;
};
TFlaechenMasse FlaechenMasse(const TUniversalObject* haus);
// PendingSize of a new dead area from the dialog's metres.
cad::TPoint3D PendingSizeAus(double breiteM, double laengeM, double neigungGrad);
// The lower right corner of an area with upper left corner P1 (mm).
cad::TPoint3D UntereEcke(const cad::TPoint3D& p1, double breiteM, double laengeM, double neigungGrad);
// The dialog's width and length of a stored dead area, m.
double BreiteInM(const TUniversalObject* bereich);
double LaengeInM(const TUniversalObject* bereich, double neigungGrad);

// ---- Bodies -----------------------------------------------------------------------------------

struct TKoerperFlaeche {
  std::vector<cad::TPoint3D> Punkte;  // drawing units
  int16_t Farbe = 0;
  std::string Textur;
  bool Umriss = false;
  int16_t UmrissFarbe = 0;
};
// The faces drawn for a dead area with corners P1, P2 (drawing units); none
// for a kind above 4.
std::vector<TKoerperFlaeche> ToterBereichKoerper(int32_t art, const cad::TPoint3D& p1, const cad::TPoint3D& p2,
                                                 int32_t skala, double neigungGrad);

// ---- State ------------------------------------------------------------------------------------

// Works on the view's fields: ToterBereichState, ToterBereichIndex (the
// selected dead area, -1 for none), PendingSize (mm: width, horizontal and
// vertical depth), PendingKind and DragPoint (drawing units; the origin when
// no drag has started).
class TToteBereicheSteuerung {
 public:
  TToteBereicheSteuerung(uint8_t& state, int32_t& index, cad::TPoint3D& pendingSize, uint8_t& pendingKind,
                         cad::TPoint3D& dragPoint)
      : ToterBereichState(state),
        ToterBereichIndex(index),
        PendingSize(pendingSize),
        PendingKind(pendingKind),
        DragPoint(dragPoint) {}
  uint8_t& ToterBereichState;
  int32_t& ToterBereichIndex;
  cad::TPoint3D& PendingSize;
  uint8_t& PendingKind;
  cad::TPoint3D& DragPoint;

  // A dead area was picked: it is selected and may be dragged.
  void Pick(TUniversalObject* plan, int32_t index);

  enum class TZiehen { Nichts, Losgelassen, Gehalten, Abgehoben };
  // A mouse move while a picked area is held (state 1): without the left
  // button the pick ends; a move of more than 10 mm lifts the area, which then
  // follows the mouse (state 2) and stays in the plan until it is dropped.
  TZiehen Ziehen(bool linksGedrueckt, const cad::TPoint3D& p, int32_t skala);

  // OK in the dialog of a new dead area: placing starts.
  void StartInsert(double breiteM, double laengeM, int32_t art, double neigungGrad);
  bool Platziert() const { return ToterBereichState == kToterBereichPlacing; }
  // The index of the area being dragged, -1 while placing a new one.
  int32_t Gezogen() const { return gezogen_; }

  // The placing click with the area's corners (mm): the module rows are
  // emptied for re-planning, a new area is appended or the dragged one moved
  // there. Returns its index, -1 when not placing.
  // modulreihenLeeren: false for product lines whose planning lays all modules anew by itself.
  int32_t Platziere(TUniversalObject* plan, const cad::TPoint3D& p1, const cad::TPoint3D& p2,
                    bool modulreihenLeeren = true);
  // Esc, focus loss or leaving the page while an area is dragged: it stays
  // where it was. True when a drag ended.
  bool Abbrechen();

  // OK in the dialog of the selected area: new size and kind. False without
  // a selected area.
  bool Anwenden(TUniversalObject* plan, double breiteM, double laengeM, int32_t art, double neigungGrad);
  // Removes the selected area; false without one.
  bool LoescheAusgewaehlten(TUniversalObject* plan);

 private:
  int32_t gezogen_ = -1;
};

}  // namespace planner::planning
