#pragma once
// Terms of the model that decide how modules are clamped and how rails and
// cross rails run; every road and construction step that decides them reads
// them here.

class TUniversalObject;

namespace statics {

// Clamping on the short side: chosen on the plan (5063) and allowed by the module type.
bool ClampedOnShortSide(const TUniversalObject* plan);
// The rails run up the slope: landscape without, or portrait with short-side clamping.
bool RailsUpTheSlope(const TUniversalObject* plan);

// A module type marked FirstSolar.
bool IsFirstSolarModule(const TUniversalObject* modul);
// A FirstSolar module on a timber substructure fastened on purlins.
bool IsFirstSolarOnPurlins(const TUniversalObject* modul, const TUniversalObject* haus);
// The special construction of FirstSolar modules: on purlins as above and 10120 = 0 on the plan.
bool IsFirstSolarCase(const TUniversalObject* plan, const TUniversalObject* haus);

}  // namespace statics
