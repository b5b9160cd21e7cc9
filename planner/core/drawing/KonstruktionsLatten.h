#pragma once
// The additional roof battens of the technical drawing worked out without a
// document. Product lines 0 and 1 lay a top batten "A" 280 mm above the
// module field and lower battens either at the adapter rows or at the lower
// module edge, with a lowest batten "C" below; product line 2 (Vorn) lays
// battens between neighbouring rail pairs at every hook row, under the eave
// pieces ("C") and above the ridge pieces ("A"). Each plan lists the entity
// groups in drawing order with their line, letter and chains.
//
// Points are mm in the house frame; chain values are metres.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"

namespace planner::views {

// The bottom sealing article whose lowest batten lies 220 mm below the module edge.
inline constexpr const char* kAbdichtungUnten220 = "977-5160";

struct LattenKette {
  cad::TPoint3D von, bis;
  double wertM = 0.0;
};

// One entity group of the group "ZusaetzlicheDachlatten".
struct LattenGruppe {
  std::string name;
  std::int32_t tag = 0;
  bool pickable = false;
  std::optional<std::pair<cad::TPoint3D, cad::TPoint3D>> linie;
  std::string buchstabe;  // empty: none
  cad::TPoint3D buchstabenPunkt;
  std::vector<LattenKette> ketten;
};

// ---- product lines 0 and 1 ------------------------------------------------------

struct LattenEingabe {
  double x0 = 0.0, x1 = 0.0;  // X of roof corners 0 and 1, whole mm
  double cosNeigung = 1.0, sinNeigung = 0.0;
  // Module field: largest Y and Z, smallest Y (second corners) and Z.
  double maxY = 0.0, maxZ = 0.0, minY = 0.0, minZ = 0.0;
  // The battens follow the adapter rows (rails up the slope), else the module edge.
  bool adapterReihen = false;
  std::vector<cad::TPoint3D> adapter;
  int unterkonstruktion = 0;              // house substructure kind; 2 draws the adapter-row battens
  std::optional<int> adapterUntenTyp;     // kind of the bottom adapter article, when there is one
  std::optional<std::string> abdichtungUnten;  // article number of the bottom sealing, when there is one
};

// The groups in drawing order. A field without modules gives none (its
// extents are no places); with adapter rows asked but no adapter positions
// only the top batten is drawn, since the other battens and every chain
// measure from an adapter row.
std::vector<LattenGruppe> PlaneLatten(const LattenEingabe& e);

// How far below its reference the lowest batten lies, mm.
double UntersteLatteAbstandAdapter(const std::optional<int>& adapterUntenTyp);
double UntersteLatteAbstandAbdichtung(const std::optional<std::string>& abdichtungUnten);

// ---- product line 2 -------------------------------------------------------------

struct VornStueck {
  cad::TPoint3D p1, p2;
};

struct VornLattenEingabe {
  double cosNeigung = 1.0, sinNeigung = 0.0;
  std::vector<std::vector<cad::TPoint3D>> haken;  // hook positions of every rail strand, list order
  std::vector<VornStueck> traufStuecke, firstStuecke;
  double modulBreite = 0.0;                 // module extent along the eave, w
  std::optional<double> blechObenBreite;    // width of the top sheet article, when there is one
  bool flag5061 = false;                    // Vorn flag: the second hook row is "D"
  double lattenbreite = 0.0;                // house batten width b
  double buchstabenX = 0.0, ketteX = 0.0;   // letter and chain columns X_L, X_C
};

struct VornLattenPlan {
  std::vector<LattenGruppe> latten;  // one "Dachlatte" each: line and letter
  std::vector<double> reihen;        // batten rows (Y), ascending
  std::vector<LattenKette> ketten;   // one "DachlatteMasskette" each
};
VornLattenPlan PlaneVornLatten(const VornLattenEingabe& e);

// The letter and chain columns X_L and X_C in mm from the scaled X of roof
// corners 0 and 4 (drawing units) and the scale factor.
struct VornSpalten {
  double buchstabenX, ketteX;
};
VornSpalten VornLattenSpalten(int dachform, double x0, double x4, double massstab);

// Whether reference point j lies one module width to the right of i (the
// neighbour rule of rail strands and pieces).
bool IstRechterNachbar(const cad::TPoint3D& i, const cad::TPoint3D& j, double modulBreite);

}  // namespace planner::views
