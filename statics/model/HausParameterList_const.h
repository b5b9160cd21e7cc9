#pragma once
// Property ids of the house object: the building, the planning roof face and
// the grid of roof members and battens. All are short properties; lengths in
// mm, angles in degrees.

#include <cstdint>

namespace statics::haus {

inline constexpr int32_t kDacheindeckungsart = 1001;  // long: roof covering 1..5
inline constexpr int32_t kTraufwinkel = 1003;         // double: eave pitch
inline constexpr int32_t kGebaeudebreite = 1004;      // double: eave to eave across the main faces
inline constexpr int32_t kGebaeudehoehe = 1005;       // double: height of the highest roof line
inline constexpr int32_t kGebaeudelaenge = 1006;      // double: length along the eave
inline constexpr int32_t kGiebelwinkel = 1007;        // double: pitch of the hip end faces
inline constexpr int32_t kPfettenabstand = 1008;      // double: purlin spacing along the slope
inline constexpr int32_t kSparrenabstand = 1011;      // double: rafter spacing along the eave
inline constexpr int32_t kFirstueberhang = 1012;      // double: overhang of a mono-pitch roof's upper edge
inline constexpr int32_t kOrtsueberhang = 1013;       // double: verge overhang
inline constexpr int32_t kTraufueberhang = 1014;      // double: eave overhang
inline constexpr int32_t kDachform = 1015;            // long: roof form 1..5
inline constexpr int32_t kLattenabstand = 1016;       // double: batten spacing along the slope
inline constexpr int32_t kBefestigungsart = 1018;     // long: 0 rafters, 1 purlins, 2 battens
inline constexpr int32_t kBefestigerbreite = 1020;    // double (older data: long): member width
inline constexpr int32_t kBefestigerhoehe = 1021;     // double: member height
inline constexpr int32_t kLattenbreite = 1022;        // double
inline constexpr int32_t kLattenhoehe = 1023;         // double
inline constexpr int32_t kUnterkonstruktion = 1027;   // long: 1 concrete, 2 timber, 3 hollow-block slab

}  // namespace statics::haus

namespace statics {

// Roof forms (property 1015).
inline constexpr int kDachformPultdach = 1;       // mono-pitch roof
inline constexpr int kDachformTrogdach = 2;       // troughed roof, one face from the valley to an eave
inline constexpr int kDachformSatteldach = 3;     // gabled roof, one face from eave to ridge
inline constexpr int kDachformWalmdach = 4;       // hipped roof, main face (trapezoid)
inline constexpr int kDachformWalmflaeche = 5;    // hipped roof, hip end face (triangle)

// Fastening bases (property 1018).
inline constexpr int kBefestigungSparren = 0;
inline constexpr int kBefestigungPfetten = 1;
inline constexpr int kBefestigungLatten = 2;

// Substructures (property 1027).
inline constexpr int kUnterkonstruktionBeton = 1;
inline constexpr int kUnterkonstruktionHolz = 2;
inline constexpr int kUnterkonstruktionHohlkoerper = 3;

}  // namespace statics
