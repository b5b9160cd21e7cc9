#pragma once
// The project info section (key 60000): the values the planner's start and
// its country switch write. Free functions that take the section object.

#include <cstdint>

#include "objectstore/UniObject.h"

namespace planner {

inline constexpr int32_t kProjektInfoProduktlinie = 60014;  // long: 0 Pendix, 1 Quarn, 2 Vorn
inline constexpr int32_t kProjektInfoLand = 60016;          // long: country code
inline constexpr int32_t kProjektInfoLangausdruck = 60017;  // boolean: long printout
inline constexpr int32_t kProjektInfoPaperSize = 70000;     // key of the paper-size child

// The two integers are stored as 32-bit integers; getters give the low byte.
uint8_t GetProduktlinie(const TUniversalObject* info);
void SetProduktlinie(TUniversalObject* info, uint8_t line);
uint8_t GetLand(const TUniversalObject* info);
void SetLand(TUniversalObject* info, uint8_t country);
bool GetLangausdruck(const TUniversalObject* info);
void SetLangausdruck(TUniversalObject* info, bool on);

// The paper-size child (key 70000, not searched recursively), created as A4
// when missing; owned by the section.
TUniversalObject* GetPaperSizeConstruction(TUniversalObject* info);
// Copies `paper` (fields and properties, no children) into that child and
// sets its key back to 70000. The caller keeps `paper`.
void SetPaperSizeConstruction(TUniversalObject* info, const TUniversalObject* paper);

}  // namespace planner
