#pragma once
// The module-position tool without widgets: the floating pad of the roof
// views moves the module field of the selected modules, with all its
// modules, one step per click across the roof face, and again on every timer
// tick while an arrow button is held. A move is shortened so that the field
// ends exactly at the limit of the roof face; a move that would make the
// field overlap another one is taken back.
//
// Lengths are mm in the roof coordinates of the house (X along the eave, Y
// horizontal across it, Z up). The Qt pad (planner/ui/planning) only wires
// its buttons and its 10 ms timer to this class.

#include <cstdint>
#include <functional>
#include <vector>

#include "cad/geom/CADUtilities.h"

class TUniversalObject;

namespace planner::planning {

// Lower limit of a trough roof planned for product line 2 is raised by this, mm.
inline constexpr double kRinneVornAbstand = 60.0;

class TModulPositionTool {
 public:
  enum Richtung { Links = 0, Rechts = 1, Hoch = 2, Runter = 3 };

  // Borrowed objects; Step starts at 50 mm. The owner calls SetzeDachgrenzen.
  TModulPositionTool(TUniversalObject* haus, TUniversalObject* planung);

  double Step = 50.0;                        // mm per move
  std::function<void(void* sender)> OnMoved;  // a module field was moved
  TUniversalObject* Planung = nullptr;
  TUniversalObject* Haus = nullptr;
  double MinX = 0.0, MinY = 0.0, MaxX = 0.0, MaxY = 0.0;

  // The owning view's selected module numbers (sorted), copied on every change.
  void SetSelection(std::vector<int32_t> selection) { selection_ = std::move(selection); }
  const std::vector<int32_t>& Selection() const { return selection_; }

  // Limits of the roof face from its corner points (with overhangs); a field
  // stays on its own side of the ridge (forms 3, 4) or of the valley (form 2).
  // The flag is kept and not used.
  void SetzeDachgrenzen(bool flag = false);

  void actMoveLeft() { Bewege(Links); }
  void actMoveRight() { Bewege(Rechts); }
  void actMoveUp() { Bewege(Hoch); }
  void actMoveDown() { Bewege(Runter); }
  // One move of the selected field; true when it moved (and OnMoved fired).
  bool Bewege(Richtung richtung);

  // Adds the offsets to both corners of every module with field number `feld`.
  void UpdateModulKoords(int32_t feld, const cad::TPoint3D& dP2, const cad::TPoint3D& dP1);
  // Row index of the module named by the last selected number; -1 without one.
  int32_t GetAusgewaehlteReihe() const;
  // The field that holds that row (corners widened by 1 mm), or nil.
  TUniversalObject* GetAusgewaehltesModulfeld() const;

  // Auto-repeat: a held button runs its move on every tick (left, right, up,
  // down); the timer runs while any button is held.
  void SetGedrueckt(Richtung richtung, bool gedrueckt);
  bool TimerAktiv() const;
  void TimerTick();

 private:
  std::vector<int32_t> selection_;
  bool gedrueckt_[4] = {false, false, false, false};
  bool flag_ = false;
};

}  // namespace planner::planning
