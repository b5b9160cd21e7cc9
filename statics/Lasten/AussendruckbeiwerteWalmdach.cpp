#include "statics/Lasten/AussendruckbeiwerteWalmdach.h"

#include <iterator>

namespace statics {

namespace {

constexpr double kRaster[] = {5, 15, 30, 45, 60, 75};

// The table of all four directions.
// pitch and set per row; per zone cpe,10 then cpe,1: F, G, H, I, J, K, L, M, N
constexpr double kTabelle[][18] = {
    {-1.7, -2.5, -1.2, -2.0, -0.6, -1.2, -0.3, -0.3, -0.6, -0.6, -0.6, -0.6, -1.2, -2.0, -0.6, -1.2, -0.4, -0.4},  //   5 suction
    {-1.7, -2.5, -1.2, -2.0, -0.6, -1.2, -0.3, -0.3, -0.6, -0.6, -0.6, -0.6, -1.2, -2.0, -0.6, -1.2, -0.4, -0.4},  //   5 pressure
    {-0.9, -2.0, -0.8, -1.5, -0.3, -0.3, -0.5, -0.5, -1.0, -1.5, -1.2, -2.0, -1.4, -2.0, -0.6, -1.2, -0.3, -0.3},  //  15 suction
    {+0.2, +0.2, +0.2, +0.2, +0.2, +0.2, -0.5, -0.5, -1.0, -1.5, -1.2, -2.0, -1.4, -2.0, -0.6, -1.2, -0.3, -0.3},  //  15 pressure
    {-0.5, -1.5, -0.5, -1.5, -0.2, -0.2, -0.4, -0.4, -0.7, -1.2, -0.5, -0.5, -1.4, -2.0, -0.8, -1.2, -0.2, -0.2},  //  30 suction
    {+0.5, +0.5, +0.7, +0.7, +0.4, +0.4, -0.4, -0.4, -0.7, -1.2, -0.5, -0.5, -1.4, -2.0, -0.8, -1.2, -0.2, -0.2},  //  30 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.3, -2.0, -0.8, -1.2, -0.2, -0.2},  //  45 suction
    {+0.7, +0.7, +0.7, +0.7, +0.6, +0.6, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.3, -2.0, -0.8, -1.2, -0.2, -0.2},  //  45 pressure
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.2, -2.0, -0.4, -0.4, -0.2, -0.2},  //  60 suction
    {+0.7, +0.7, +0.7, +0.7, +0.7, +0.7, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.2, -2.0, -0.4, -0.4, -0.2, -0.2},  //  60 pressure
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.2, -2.0, -0.4, -0.4, -0.2, -0.2},  //  75 suction
    {+0.8, +0.8, +0.8, +0.8, +0.8, +0.8, -0.3, -0.3, -0.6, -0.6, -0.3, -0.3, -1.2, -2.0, -0.4, -0.4, -0.2, -0.2},  //  75 pressure
};


static_assert(std::size(kTabelle) == 2 * std::size(kRaster));

// Position of each table zone in the table.
constexpr std::int8_t F = 0, G = 1, H = 2, I = 3, J = 4, K = 5, L = 6, M = 7, N = 8;

// Table zone of each zone cell for the directions 0 to 3.
constexpr TFeldZonen kFelder[] = {
    { 0, {H, N, I, N}},  // V1
    { 3, {G, N, I, N}},  // V2
    { 6, {G, N, I, M}},  // V3
    { 9, {F, N, J, L}},  // V3
    {12, {L, J, M, F}},  // V3
    {15, {M, G, M, I}},  // V4
    {18, {H, M, I, N}},  // V5
    {21, {L, H, J, M}},  // V5
    {24, {H, M, K, N}},  // V6
};

constexpr TZonenFelder kZonen[] = {
    {39, 1, {0}},           // V1
    {40, 1, {3}},           // V2
    {41, 3, {6, 9, 12}},    // V3
    {42, 1, {15}},          // V4
    {43, 2, {18, 21}},      // V5
    {44, 1, {24}},          // V6
};

const TBeiwertKlasse& Klasse() {
  static const TBeiwertKlasse klasse = [] {
    TBeiwertKlasse k;
    k.Raster = kRaster;
    const TBeiwertTabelle t{std::span<const double>(&kTabelle[0][0], std::size(kTabelle) * 18), 18};
    k.Tabellen = {t, t, t, t};
    k.Felder = kFelder;
    k.Zonen = kZonen;
    // 0, 3 to 18, 21 and 24: the cells 3 to 15 have the parts c + 1 and c + 2.
    for (int c : {0, 21, 24}) k.GueltigeFelder.set(static_cast<std::size_t>(c));
    for (int c = 3; c <= 18; ++c) k.GueltigeFelder.set(static_cast<std::size_t>(c));
    for (int z = 39; z <= 44; ++z) k.GueltigeZonen.set(static_cast<std::size_t>(z));
    k.Zusatzbeiwert1 = 0.5;
    k.Zusatzbeiwert2 = -0.8;
    return k;
  }();
  return klasse;
}

}  // namespace

TADBWWalmdach::TADBWWalmdach(const TDachGeometrie& geometrie) : TAussendruckbeiwerteAllgemein(geometrie, Klasse()) {}

double TADBWWalmdach::NeigungFuerRichtung(std::uint8_t richtung) const {
  return richtung == 1 || richtung == 3 ? Geometrie().Giebelwinkel : Geometrie().Traufwinkel;
}

}  // namespace statics
