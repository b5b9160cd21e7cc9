#pragma once
// TPaperSize: the paper size of the construction print, an object-store
// object (id 70000) with its name ("A4" to "A0") and its width and height in
// millimetres as short properties.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "objectstore/UniObject.h"

namespace planner {

inline constexpr int32_t kPaperSizeObjectId = 70000;
inline constexpr int32_t kPaperSizeName = 10000;    // text
inline constexpr int32_t kPaperSizeWidth = 10001;   // long, mm
inline constexpr int32_t kPaperSizeHeight = 10002;  // long, mm

struct PaperFormat {
  const char* name;
  int32_t widthMm;
  int32_t heightMm;
};

// The paper sizes the settings and print dialogs offer, as stored and listed.
struct PaperSizeEntry {
  const char* name;  // stored value, "A4"
  const char* text;  // list text, "A4 (210 x 297 mm)"
  int32_t widthMm;
  int32_t heightMm;
};
// A4, A3, A2, A1, A0 in list order.
std::span<const PaperSizeEntry> PaperSizeEntries();

// The format of a name "A0" to "A4" (exact, upper case); A4 for anything else.
PaperFormat PaperFormatByName(const std::string& name);

namespace TPaperSize {
// A free-standing paper-size object holding `format`.
std::unique_ptr<TUniversalObject> Create(const PaperFormat& format);
std::string GetName(const TUniversalObject* paper);
int32_t GetPaperWidth(const TUniversalObject* paper);
int32_t GetPaperHeight(const TUniversalObject* paper);
void SetName(TUniversalObject* paper, const std::string& name);
void SetPaperWidth(TUniversalObject* paper, int32_t mm);
void SetPaperHeight(TUniversalObject* paper, int32_t mm);
}  // namespace TPaperSize

}  // namespace planner
