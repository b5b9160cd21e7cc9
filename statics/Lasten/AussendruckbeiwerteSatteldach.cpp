#include "statics/Lasten/AussendruckbeiwerteSatteldach.h"

#include <iterator>

namespace statics {

namespace {

// Grid pitches in degrees.
constexpr double kRaster[] = {-45, -30, -15, -5, 5, 10, 15, 30, 45, 60, 75};

// Table A: wind normal to the eaves (directions 0 and 2).
// pitch and set per row; per zone cpe,10 then cpe,1: F, G, H, I, J
constexpr double kTabelleA[][10] = {
    {-0.6, -0.6, -0.6, -0.6, -0.8, -0.8, -0.7, -0.7, -1.0, -1.5},  // -45 suction
    {-0.6, -0.6, -0.6, -0.6, -0.8, -0.8, -0.7, -0.7, -1.0, -1.5},  // -45 pressure
    {-1.1, -2.0, -0.8, -1.5, -0.8, -0.8, -0.6, -0.6, -0.8, -1.4},  // -30 suction
    {-1.1, -2.0, -0.8, -1.5, -0.8, -0.8, -0.6, -0.6, -0.8, -1.4},  // -30 pressure
    {-2.5, -2.8, -1.3, -2.0, -0.9, -1.2, -0.5, -0.5, -0.7, -1.2},  // -15 suction
    {-2.5, -2.8, -1.3, -2.0, -0.9, -1.2, -0.5, -0.5, -0.7, -1.2},  // -15 pressure
    {-2.3, -2.5, -1.2, -2.0, -0.8, -1.2, -0.6, -0.6, -0.6, -0.6},  //  -5 suction
    {-2.3, -2.5, -1.2, -2.0, -0.8, -1.2, +0.2, +0.2, +0.2, +0.2},  //  -5 pressure
    {-1.7, -2.5, -1.2, -2.0, -0.6, -1.2, -0.6, -0.6, -0.6, -0.6},  //   5 suction
    {-1.7, -2.5, -1.2, -2.0, -0.6, -1.2, +0.2, +0.2, +0.2, +0.2},  //   5 pressure
    {-1.3, -2.2, -1.0, -1.7, -0.4, -0.4, -0.5, -0.5, -0.8, -0.8},  //  10 suction
    {-1.3, -2.2, -1.0, -1.7, -0.4, -0.4, +0.2, +0.2, +0.2, +0.2},  //  10 pressure
    {-0.9, -2.0, -0.8, -1.5, -0.3, -0.3, -0.4, -0.4, -1.0, -1.5},  //  15 suction
    {+0.2, +0.2, +0.2, +0.2, +0.2, +0.2, -0.4, -0.4, -1.0, -1.5},  //  15 pressure
    {-0.5, -1.5, -0.5, -1.5, -0.2, -0.2, -0.4, -0.4, -0.5, -0.5},  //  30 suction
    {+0.7, +0.7, +0.7, +0.7, +0.4, +0.4, -0.4, -0.4, -0.5, -0.5},  //  30 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6, -0.4, -0.4, -0.5, -0.5},  //  45 suction
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6, -0.4, -0.4, -0.5, -0.5},  //  45 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7, -0.4, -0.4, -0.5, -0.5},  //  60 suction
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7, -0.4, -0.4, -0.5, -0.5},  //  60 pressure
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8, -0.4, -0.4, -0.5, -0.5},  //  75 suction
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8, -0.4, -0.4, -0.5, -0.5},  //  75 pressure
};


// Table B: wind parallel to the ridge (directions 1 and 3).
// pitch and set per row; per zone cpe,10 then cpe,1: F, G, H, I
constexpr double kTabelleB[][8] = {
    {-1.4, -2.0, -1.2, -2.0, -1.0, -1.3, -0.9, -1.2},  // -45 suction
    {-1.4, -2.0, -1.2, -2.0, -1.0, -1.3, -0.9, -1.2},  // -45 pressure
    {-1.5, -2.1, -1.2, -2.0, -1.0, -1.3, -0.9, -1.2},  // -30 suction
    {-1.5, -2.1, -1.2, -2.0, -1.0, -1.3, -0.9, -1.2},  // -30 pressure
    {-1.9, -2.5, -1.2, -2.0, -0.8, -1.2, -0.8, -1.2},  // -15 suction
    {-1.9, -2.5, -1.2, -2.0, -0.8, -1.2, -0.8, -1.2},  // -15 pressure
    {-1.8, -2.5, -1.2, -2.0, -0.7, -1.2, -0.6, -1.2},  //  -5 suction
    {-1.8, -2.5, -1.2, -2.0, -0.7, -1.2, -0.6, -1.2},  //  -5 pressure
    {-1.6, -2.2, -1.3, -2.0, -0.7, -1.2, -0.6, -0.6},  //   5 suction
    {-1.6, -2.2, -1.3, -2.0, -0.7, -1.2, +0.2, +0.2},  //   5 pressure
    {-1.4, -2.1, -1.3, -2.0, -0.6, -1.2, -0.6, -0.6},  //  10 suction
    {-1.4, -2.1, -1.3, -2.0, -0.6, -1.2, +0.2, +0.2},  //  10 pressure
    {-1.3, -2.0, -1.3, -2.0, -0.6, -1.2, -0.5, -0.5},  //  15 suction
    {-1.3, -2.0, -1.3, -2.0, -0.6, -1.2, -0.5, -0.5},  //  15 pressure
    {-1.1, -1.5, -1.4, -2.0, -0.8, -1.2, -0.5, -0.5},  //  30 suction
    {-1.1, -1.5, -1.4, -2.0, -0.8, -1.2, -0.5, -0.5},  //  30 pressure
    {-1.1, -1.5, -1.4, -2.0, -0.9, -1.2, -0.5, -0.5},  //  45 suction
    {-1.1, -1.5, -1.4, -2.0, -0.9, -1.2, -0.5, -0.5},  //  45 pressure
    {-1.1, -1.5, -1.2, -2.0, -0.8, -1.0, -0.5, -0.5},  //  60 suction
    {-1.1, -1.5, -1.2, -2.0, -0.8, -1.0, -0.5, -0.5},  //  60 pressure
    {-1.1, -1.5, -1.2, -2.0, -0.8, -1.0, -0.5, -0.5},  //  75 suction
    {-1.1, -1.5, -1.2, -2.0, -0.8, -1.0, -0.5, -0.5},  //  75 pressure
};


static_assert(std::size(kTabelleA) == 2 * std::size(kRaster));
static_assert(std::size(kTabelleB) == 2 * std::size(kRaster));

// Position of each table zone in table A and table B.
constexpr std::int8_t A_F = 0, A_G = 1, A_H = 2, A_I = 3, A_J = 4;
constexpr std::int8_t B_F = 0, B_G = 1, B_H = 2, B_I = 3;

// Table zone of each zone cell for the directions 0 (A), 1 (B), 2 (A), 3 (B).
constexpr TFeldZonen kFelder[] = {
    { 0, {A_H, B_I, A_I, B_I}},  // V1
    { 3, {A_H, B_I, A_I, B_H}},  // V1
    { 6, {A_G, B_I, A_I, B_I}},  // V2
    { 9, {A_G, B_I, A_I, B_H}},  // V2
    {12, {A_G, B_I, A_I, B_H}},  // V3
    {15, {A_F, B_I, A_I, B_F}},  // V3
    {18, {A_H, B_I, A_I, B_F}},  // V3
    {21, {A_H, B_I, A_I, B_G}},  // V4
    {24, {A_H, B_I, A_J, B_G}},  // V4
    {27, {A_H, B_I, A_J, B_I}},  // V1
    {30, {A_H, B_I, A_J, B_H}},  // V1
};

constexpr TZonenFelder kZonen[] = {
    {39, 4, {0, 3, 27, 30}},  // V1
    {40, 2, {6, 9}},          // V2
    {41, 3, {12, 15, 18}},    // V3
    {42, 2, {21, 24}},        // V4
};

}  // namespace

TBeiwertKlasse SatteldachKlasse(std::span<const double> tabelleA) {
  TBeiwertKlasse k;
  k.Raster = kRaster;
  const TBeiwertTabelle a{tabelleA, 10};
  const TBeiwertTabelle b{std::span<const double>(&kTabelleB[0][0], std::size(kTabelleB) * 8), 8};
  k.Tabellen = {a, b, a, b};
  k.Felder = kFelder;
  k.Zonen = kZonen;
  // 0, 3, 30 and 6 to 27: the cells 6 to 24 have the parts c + 1 and c + 2.
  for (int c : {0, 3, 30}) k.GueltigeFelder.set(static_cast<std::size_t>(c));
  for (int c = 6; c <= 27; ++c) k.GueltigeFelder.set(static_cast<std::size_t>(c));
  for (int z = 39; z <= 42; ++z) k.GueltigeZonen.set(static_cast<std::size_t>(z));
  k.Zusatzbeiwert1 = 0.5;
  k.Zusatzbeiwert2 = -0.8;
  return k;
}

namespace {

const TBeiwertKlasse& Klasse() {
  static const TBeiwertKlasse klasse =
      SatteldachKlasse(std::span<const double>(&kTabelleA[0][0], std::size(kTabelleA) * 10));
  return klasse;
}

}  // namespace

TADBWSatteldach::TADBWSatteldach(const TDachGeometrie& geometrie)
    : TAussendruckbeiwerteAllgemein(geometrie, Klasse()) {}

}  // namespace statics
