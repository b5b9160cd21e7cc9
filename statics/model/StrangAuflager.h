#pragma once
// The roof members under a rail strand: how many purlins or rafters a strand
// from its start to its end crosses, by the grids of the house model.

#include <cstdint>

class TUniversalObject;

namespace statics {

// Purlin lines between the strand's y values (both included): the grid lines
// shifted by half the member width from the ridge down, and the eave purlin.
int32_t ZaehlePfettenUnterStrang(TUniversalObject* haus, const TUniversalObject* strang);
// Rafters whose whole width lies between the strand's start x and end x; 0 for
// a strand shorter than one rafter spacing.
int32_t ZaehleSparrenUnterStrang(TUniversalObject* haus, const TUniversalObject* strang);
// Fastening on battens: always 0.
int32_t ZaehleAndereUnterStrang(TUniversalObject* haus, const TUniversalObject* strang);

}  // namespace statics
