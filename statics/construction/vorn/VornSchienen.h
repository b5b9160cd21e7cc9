#pragma once
// The rail layout of the Vorn line: modules in a fixed grid centred in the
// module field, and short rail strands up the slope at the seams between
// neighbouring modules of a row where the roof face and the dead areas allow.

class TUniversalObject;

namespace statics {

// Appends the short strands of every grid row to "Schienen" and records module
// positions cut off by the roof edge as dead areas of kind 5. Lays nothing when
// no column or no row fits the module field.
void ErstelleVornSchienen(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
