#pragma once
// Fastener positions of the Pendix line where its strands cross the roof
// members (rafters, purlins) or, on the third fastening base, at even spacing.

class TUniversalObject;

namespace statics {

// Rebuilds the fastener lists of the rail or cross-rail strands. abstand is
// the even spacing of fastening base 2 (0: the batten spacing).
void ErstelleBefestiger(TUniversalObject* plan, TUniversalObject* haus, double abstand);

}  // namespace statics
