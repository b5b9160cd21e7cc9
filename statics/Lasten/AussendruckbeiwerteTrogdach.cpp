#include "statics/Lasten/AussendruckbeiwerteTrogdach.h"

#include <iterator>

#include "statics/Lasten/AussendruckbeiwerteSatteldach.h"

namespace statics {

namespace {

// Table A: wind normal to the eaves (directions 0 and 2). It differs from the
// duopitch table in zone J at 10 degrees only.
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
    {-1.3, -2.2, -1.0, -1.7, -0.4, -0.4, -0.5, -0.5, -0.8, +0.2},  //  10 suction
    {-1.3, -2.2, -1.0, -1.7, -0.4, -0.4, +0.2, +0.2, -0.8, +0.2},  //  10 pressure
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


static_assert(std::size(kTabelleA) == 22);

const TBeiwertKlasse& Klasse() {
  static const TBeiwertKlasse klasse =
      SatteldachKlasse(std::span<const double>(&kTabelleA[0][0], std::size(kTabelleA) * 10));
  return klasse;
}

}  // namespace

TADBWTrogdach::TADBWTrogdach(const TDachGeometrie& geometrie) : TAussendruckbeiwerteAllgemein(geometrie, Klasse()) {}

}  // namespace statics
