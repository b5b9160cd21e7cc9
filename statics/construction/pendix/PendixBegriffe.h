#pragma once
// Terms that decide the directions of rails and cross rails in the Pendix
// line; every Pendix construction step reads them the same way.

class TUniversalObject;

namespace statics {

// Clamping on the short side: chosen on the plan (5063) and allowed by the module type.
bool IstKlemmungKurzeSeite(const TUniversalObject* plan);
// The rails run up the slope: landscape without, or portrait with short-side clamping.
bool SchienenHangaufwaerts(const TUniversalObject* plan);
// The special construction of modules marked FirstSolar: the module flag set,
// 10120 = 0, substructure kind 2 and fastening on purlins.
bool IstFirstSolarFall(const TUniversalObject* plan, const TUniversalObject* haus);

}  // namespace statics
