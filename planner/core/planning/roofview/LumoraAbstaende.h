#pragma once
// The four module distance chains of the Lumora roof view and the values of
// its inline distance editor, as plain geometry (no document, no Qt).

#include <array>
#include <cstdint>
#include <optional>

#include "cad/geom/CADUtilities.h"

namespace planner::planning {

// The extent of all modules of all rows in mm: MinX/MaxX/MaxY over both
// corners, MinY the smallest y of the second corners.
struct TModulAusdehnung {
  double MinX = 0.0;
  double MaxX = 0.0;
  double MaxY = 0.0;
  double MinY = 0.0;
};

// One chain: start and end point, offset and along direction (drawing units),
// text attachment and the value in metres.
struct TLumoraKette {
  const char* Name = "";
  std::int32_t Tag = 0;
  cad::TPoint3D Von{}, Bis{}, Versatz{}, Entlang{};
  std::uint8_t Anbindung = 0;
  double WertM = 0.0;
};

struct TLumoraKetten {
  std::array<TLumoraKette, 4> Ketten{};  // left, right, upper, lower
  cad::TPoint3D Textnormale{};
};

// ecken: the ten roof corners already scaled to drawing units; s the scale
// factor; c the cosine of the face pitch. Nothing for a roof form outside 1..5.
std::optional<TLumoraKetten> LumoraAbstandsKetten(std::int32_t dachform, const std::array<cad::TPoint3D, 10>& ecken,
                                                  const TModulAusdehnung& module, double s, double c);

// What the distance editor shows for a chain tag (25..28): the value and the
// maximum in metres, from the unscaled corners in mm. Nothing for other tags.
struct TLumoraEditWert {
  double WertM = 0.0;
  double MaximumM = 0.0;
};
std::optional<TLumoraEditWert> LumoraEditWert(std::int32_t tag, const std::array<cad::TPoint3D, 10>& eckenMm,
                                              const TModulAusdehnung& module);

}  // namespace planner::planning
