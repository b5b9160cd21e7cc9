#pragma once
// Module clamps between neighbouring modules and module end clamps at the
// outer module edges, placed on every rail strand of a plan.

class TUniversalObject;

namespace statics {

// Gap between two modules, mm.
inline constexpr double kClampAbstand = 19.0;

// End-clamp kinds: start and end of a strand along the eave, upper and lower
// end of a strand up the slope (and the clamps of the edge strands of the
// per-module layout).
inline constexpr int kEndklemmeAnfang = 0;
inline constexpr int kEndklemmeEnde = 1;
inline constexpr int kEndklemmeOben = 2;
inline constexpr int kEndklemmeUnten = 3;

// Clears and refills the clamp and end-clamp lists of every rail strand. Does
// nothing without a module type.
void ErstelleKlemmen(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
