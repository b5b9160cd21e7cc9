#include "statics/Lasten/AussendruckbeiwertePultdach.h"

#include <iterator>

namespace statics {

namespace {

constexpr double kRaster[] = {5, 10, 15, 30, 45, 60, 75};

// Table P0: wind onto the low eaves (direction 0).
// pitch and set per row; per zone cpe,10 then cpe,1: F, G, H
constexpr double kTabelleP0[][6] = {
    {-1.7, -2.5, -1.2, -2.0, -0.6, -1.2},  //   5 suction
    {-1.7, -2.5, -1.2, -2.0, +0.2, -1.2},  //   5 pressure
    {-1.3, -2.2, -1.0, -1.7, -0.4, -0.7},  //  10 suction
    {-1.3, -2.2, -1.0, -1.7, +0.2, -0.7},  //  10 pressure
    {-0.9, -2.0, -0.8, -1.5, -0.3, -0.3},  //  15 suction
    {+0.2, +0.2, +0.2, +0.2, +0.2, +0.2},  //  15 pressure
    {-0.5, -1.5, -0.5, -1.5, -0.2, -0.2},  //  30 suction
    {+0.7, +0.7, +0.7, +0.7, +0.4, +0.4},  //  30 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6},  //  45 suction
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6},  //  45 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7},  //  60 suction
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7},  //  60 pressure
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8},  //  75 suction
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8},  //  75 pressure
};


// Table P180: wind onto the high edge (direction 2).
// pitch and set per row; per zone cpe,10 then cpe,1: F, G, H
constexpr double kTabelleP180[][6] = {
    {-2.3, -2.5, -1.3, -2.0, -0.8, -1.2},  //   5 suction
    {-2.3, -2.5, -1.3, -2.0, -0.8, -1.2},  //   5 pressure
    {-2.4, -2.6, -1.3, -2.0, -0.8, -1.2},  //  10 suction
    {-2.4, -2.6, -1.3, -2.0, -0.8, -1.2},  //  10 pressure
    {-2.5, -2.8, -1.3, -2.0, -0.8, -1.2},  //  15 suction
    {-2.5, -2.8, -1.3, -2.0, -0.8, -1.2},  //  15 pressure
    {-1.1, -2.3, -0.8, -1.5, -0.8, -0.8},  //  30 suction
    {-1.1, -2.3, -0.8, -1.5, -0.8, -0.8},  //  30 pressure
    {-0.6, -1.3, -0.5, -0.5, -0.7, -0.7},  //  45 suction
    {-0.6, -1.3, -0.5, -0.5, -0.7, -0.7},  //  45 pressure
    {-0.5, -1.0, -0.5, -0.5, -0.5, -0.5},  //  60 suction
    {-0.5, -1.0, -0.5, -0.5, -0.5, -0.5},  //  60 pressure
    {-0.5, -1.0, -0.5, -0.5, -0.5, -0.5},  //  75 suction
    {-0.5, -1.0, -0.5, -0.5, -0.5, -0.5},  //  75 pressure
};


// Table P90: wind parallel to the eaves (directions 1 and 3).
// pitch and set per row; per zone cpe,10 then cpe,1: Fup, Flow, G, H, I
constexpr double kTabelleP90[][10] = {
    {-2.1, -2.6, -2.1, -2.4, -1.8, -2.0, -0.6, -1.2, -0.6, -0.6},  //   5 suction
    {-2.1, -2.6, -2.1, -2.4, -1.8, -2.0, -0.6, -1.2, +0.2, +0.2},  //   5 pressure
    {-2.2, -2.7, -1.8, -2.4, -1.8, -2.2, -0.7, -1.2, -0.6, -0.6},  //  10 suction
    {-2.2, -2.7, -1.8, -2.4, -1.8, -2.2, -0.7, -1.2, +0.2, +0.2},  //  10 pressure
    {-2.4, -2.9, -1.6, -2.4, -1.9, -2.5, -0.8, -1.2, -0.7, -1.2},  //  15 suction
    {-2.4, -2.9, -1.6, -2.4, -1.9, -2.5, -0.8, -1.2, -0.7, -1.2},  //  15 pressure
    {-2.1, -2.9, -1.3, -2.0, -1.5, -2.0, -1.0, -1.3, -0.8, -1.2},  //  30 suction
    {-2.1, -2.9, -1.3, -2.0, -1.5, -2.0, -1.0, -1.3, -0.8, -1.2},  //  30 pressure
    {-1.5, -2.4, -1.3, -2.0, -1.4, -2.0, -1.0, -1.3, -0.9, -1.2},  //  45 suction
    {-1.5, -2.4, -1.3, -2.0, -1.4, -2.0, -1.0, -1.3, -0.9, -1.2},  //  45 pressure
    {-1.2, -2.0, -1.2, -2.0, -1.2, -2.0, -1.0, -1.3, -0.7, -1.2},  //  60 suction
    {-1.2, -2.0, -1.2, -2.0, -1.2, -2.0, -1.0, -1.3, -0.7, -1.2},  //  60 pressure
    {-1.2, -2.0, -1.2, -2.0, -1.2, -2.0, -1.0, -1.3, -0.5, -0.5},  //  75 suction
    {-1.2, -2.0, -1.2, -2.0, -1.2, -2.0, -1.0, -1.3, -0.5, -0.5},  //  75 pressure
};


static_assert(std::size(kTabelleP0) == 2 * std::size(kRaster));
static_assert(std::size(kTabelleP180) == 2 * std::size(kRaster));
static_assert(std::size(kTabelleP90) == 2 * std::size(kRaster));

// Position of each table zone in its table.
constexpr std::int8_t P0_F = 0, P0_G = 1, P0_H = 2;
constexpr std::int8_t P180_F = 0, P180_G = 1, P180_H = 2;
constexpr std::int8_t P90_Fup = 0, P90_Flow = 1, P90_G = 2, P90_H = 3, P90_I = 4;

// Table zone of each zone cell for the directions 0 (P0), 1 (P90), 2 (P180), 3 (P90).
constexpr TFeldZonen kFelder[] = {
    { 0, {P0_H, P90_I, P180_H, P90_I}},  // V1
    { 3, {P0_H, P90_I, P180_H, P90_H}},  // V1
    { 6, {P0_G, P90_I, P180_H, P90_I}},  // V2
    { 9, {P0_G, P90_I, P180_H, P90_H}},  // V2
    {12, {P0_F, P90_I, P180_H, P90_H}},  // V3
    {15, {P0_F, P90_I, P180_H, P90_Flow}},  // V3
    {18, {P0_H, P90_I, P180_H, P90_Flow}},  // V3
    {21, {P0_H, P90_I, P180_H, P90_G}},  // V4
    {24, {P0_H, P90_I, P180_H, P90_Fup}},  // V5
    {27, {P0_H, P90_I, P180_F, P90_Fup}},  // V5
    {30, {P0_H, P90_I, P180_F, P90_H}},  // V5
    {33, {P0_H, P90_I, P180_G, P90_H}},  // V6
    {36, {P0_H, P90_I, P180_G, P90_I}},  // V6
};

constexpr TZonenFelder kZonen[] = {
    {39, 2, {0, 3}},         // V1
    {40, 2, {6, 9}},         // V2
    {41, 3, {12, 15, 18}},   // V3
    {42, 1, {21}},           // V4
    {43, 3, {24, 27, 30}},   // V5
    {44, 2, {33, 36}},       // V6
};

template <std::size_t N, std::size_t Spalten>
TBeiwertTabelle Tabelle(const double (&werte)[N][Spalten]) {
  return TBeiwertTabelle{std::span<const double>(&werte[0][0], N * Spalten), static_cast<int>(Spalten)};
}

const TBeiwertKlasse& Klasse() {
  static const TBeiwertKlasse klasse = [] {
    TBeiwertKlasse k;
    k.Raster = kRaster;
    k.Tabellen = {Tabelle(kTabelleP0), Tabelle(kTabelleP90), Tabelle(kTabelleP180), Tabelle(kTabelleP90)};
    k.Felder = kFelder;
    k.Zonen = kZonen;
    // 0, 3 and 6 to 38.
    for (int c : {0, 3}) k.GueltigeFelder.set(static_cast<std::size_t>(c));
    for (int c = 6; c <= 38; ++c) k.GueltigeFelder.set(static_cast<std::size_t>(c));
    for (int z = 39; z <= 44; ++z) k.GueltigeZonen.set(static_cast<std::size_t>(z));
    k.Zusatzbeiwert1 = 0.0;
    k.Zusatzbeiwert2 = 0.0;
    return k;
  }();
  return klasse;
}

}  // namespace

TADBWPultdach::TADBWPultdach(const TDachGeometrie& geometrie) : TAussendruckbeiwerteAllgemein(geometrie, Klasse()) {}

double TADBWPultdach::GetDachbreite() const {
  return Geometrie().Gebaeudebreite + Geometrie().UeberhangTraufe + Geometrie().UeberhangFirst;
}

}  // namespace statics
