#pragma once
// What the technical construction drawing measures of the module field and
// the dead areas, worked out without a document: the six module dimension
// chains by roof form, the value and limit the distance editor shows for a
// picked chain, and the 45° hatching of a dead area.
//
// Points are drawing units (mm / scale factor) unless a name says mm; chain
// values are metres.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "cad/geom/CADUtilities.h"

namespace planner::views {

class IFloatEdit;
class TGebaeudeAnsicht;

// One chain as AddMasskette draws it.
struct ModulKette {
  const char* name;
  std::int32_t tag;
  cad::TPoint3D von, bis;
  cad::TPoint3D versatz;  // offset direction
  cad::TPoint3D lauf;     // along direction
  std::uint8_t anbindung;
  double wertM;
};

struct ModulKettenEingabe {
  int dachform = 0;                 // 1 to 5
  std::array<cad::TPoint3D, 10> ecken{};  // roof corners P0 .. P9, already scaled
  double minX = 0, maxX = 0, minY = 0, maxY = 0;  // module field extents, mm
  double cosNeigung = 1.0;          // cosine of the face pitch
  double modulMass = 0.0;           // module length (orientation 0) or width (1), mm
  std::uint8_t ausrichtung = 0;     // module orientation
  double massstab = 50.0;           // mm per drawing unit
};

struct ModulKettenPlan {
  cad::TPoint3D normale;  // text normal: the face normal (0, -d.z, d.y)
  std::vector<ModulKette> ketten;  // left, right, top, bottom, field length, field width
};

// The six chains of the module field, or nothing: a roof form outside 1 to
// 5, a degenerate slope direction, or extents that are no real field (no
// modules) draw no chain.
std::optional<ModulKettenPlan> PlaneModulKetten(const ModulKettenEingabe& e);

// What the distance editor shows for a picked chain (tags 25 to 28): the
// value and the upper limit, in metres. Corners in mm, unscaled; the eave
// pitch is used for every roof form. Nothing for any other tag.
struct ModulAbstandWert {
  double wertM;
  double maximumM;
};
std::optional<ModulAbstandWert> ModulAbstandFuerTag(std::int32_t tag, const std::array<cad::TPoint3D, 10>& eckenMm,
                                                    double minX, double maxX, double minY, double maxY,
                                                    double cosTraufwinkel, double modulMass,
                                                    std::uint8_t ausrichtung);

// Shows that distance in the view's float edit at the last snap point. It is
// shown, not edited: nothing takes a typed value back.
void ZeigeModulAbstand(TGebaeudeAnsicht& ansicht, IFloatEdit& edit, const ModulAbstandWert& wert);

// The hatching of one dead area. A and B are its upper-left and lower-right
// corners (scaled); N the roof normal. Every candidate line of the two runs
// in world drawing units, with whether its start lies in the area (widened
// by one unit) and so is drawn.
struct SchraffurLinie {
  cad::TPoint3D von, bis;
  bool vomUnterrand;  // second run: moved onto the lower edge
  bool gezeichnet;
};
struct Schraffur {
  std::int32_t abstand = 0;  // h: 250 mm in whole drawing units
  std::int32_t anzahl = 0;   // K
  std::vector<SchraffurLinie> linien;
};
Schraffur ToterBereichSchraffur(const cad::TPoint3D& a, const cad::TPoint3D& b, const cad::TPoint3D& normale,
                                double massstab);

}  // namespace planner::views
