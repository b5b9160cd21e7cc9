#pragma once
// Keys and property ids of the roof load areas (zones) and their corner points.

#include <cstdint>

namespace statics::lasten {

inline constexpr int32_t kBereich = 10000;   // zone object, name "Bereich"
inline constexpr int32_t kPunkt = 20000;     // corner point, name "Punktlist"

inline constexpr int32_t kName = 10001;      // text: "V1" .. "V6"
inline constexpr int32_t kCpeMax = 10002;    // largest external pressure coefficient
inline constexpr int32_t kDruckK = 10003;    // characteristic loads, kN/m2
inline constexpr int32_t kSchubK = 10004;
inline constexpr int32_t kSogK = 10005;
inline constexpr int32_t kSogSchubK = 10006;
inline constexpr int32_t kDruckD = 10007;    // design loads, kN/m2
inline constexpr int32_t kSchubD = 10008;
inline constexpr int32_t kSogD = 10009;
inline constexpr int32_t kSogSchubD = 10010;
inline constexpr int32_t kCpeMin = 10011;    // smallest external pressure coefficient (negative)
inline constexpr int32_t kWindDruck = 10013; // wind load with the largest coefficient
inline constexpr int32_t kWindSog = 10014;   // wind load with the smallest coefficient

// Coordinates of a corner point, mm in the roof-face frame.
inline constexpr int32_t kX = 1;
inline constexpr int32_t kY = 2;
inline constexpr int32_t kZ = 3;

}  // namespace statics::lasten
