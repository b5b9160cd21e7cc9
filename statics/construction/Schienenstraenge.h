#pragma once
// The rail strands of a plan: the straight rails on which the modules are
// clamped. For the Pendix and Quarn lines two strands per module row at the
// module's quarter points (or its clamping distances), along the eave or up
// the slope, or one strand per module edge for the per-module layout; for the
// Vorn line the short strands of its module grid (VornSchienen.h).

class TUniversalObject;

namespace statics {

// Distance from the outer module edge to the strand end, mm.
inline constexpr double kEndClampAbstand = 25.0;

// Appends the strands of the plan's module rows to "Schienen" (the caller
// empties it first). linie: 0 Pendix and Quarn, 2 Vorn.
void ErstelleSchienenstraenge(TUniversalObject* plan, TUniversalObject* haus, int linie);

// Merges rail strands that continue or overlap one another on one line
// (tolerance 0.1 mm) and carry the same edge marks (lower and upper): a
// joined strand keeps the marks of both.
void VerbindeSchienen(TUniversalObject* plan, TUniversalObject* haus);

// Trims every rail strand of the per-module layout by the clamping distance:
// the start moves right by it, the end left by it less 10 mm.
void KuerzeSchienen(TUniversalObject* plan);

}  // namespace statics
