#pragma once
// TDachAnsichtVorn: the roof view of product line 2. It is the Pendix view
// with these differences: the roof structure is always drawn; the modules are
// boxes lying slightly flatter than the face with a textured top, whatever
// their deleted flag; rails, eave pieces and ridge pieces are bars of one
// 105 x 26 mm section; the middle and side suction protections are drawn;
// the six module chains measure all modules, always in metres; a module pick
// reports no deleted flag and fires no selection change; placing a dead area
// keeps the modules.

#include <array>

#include "planner/core/planning/roofview/DachAnsicht.h"

namespace planner::planning {

inline constexpr std::int32_t kTagEavePiece = 61;
inline constexpr std::int32_t kTagFirstPiece = 62;
inline constexpr std::int32_t kTagSuckedProtectionSide = 63;
inline constexpr std::int32_t kTagSuckedProtectionMiddle = 64;

inline constexpr const char* kGruppeEavePieces = "EavePieces";
inline constexpr const char* kGruppeFirstPieces = "FirstPieces";
inline constexpr const char* kGruppeSogMitte = "SuckedProtectionsMiddle";
inline constexpr const char* kGruppeSogSeite = "SuckedProtectionsSide";

// Colour indices of the Vorn parts.
inline constexpr std::int16_t kFarbeVornModulkasten = 253;
inline constexpr std::int16_t kFarbeVornModuloberseite = 3;
inline constexpr std::int16_t kFarbeVornStueck = 155;
inline constexpr std::int16_t kFarbeVornSogsicherung = 6;

// ---- geometry of the Vorn parts (mm, degrees), free of the view
// The modules rest on a 13 mm step over V + 60 mm, so their plane is flatter
// than the face: face pitch minus arcsin(13 / (V + 60)), in degrees.
double VornModulebenenWinkel(double modulMassVertikalMm, double flaechenNeigungGrad);
// Module normal (0, -sin a, cos a) and slope direction n x (-1, 0, 0) = (0, -cos a, -sin a).
cad::TPoint3D VornModulNormale(double modulebeneGrad);
cad::TPoint3D VornHangrichtung(double modulebeneGrad);
// The angle profile of the k-th side suction protection: two of form A, two of form B (mirrored), again and again.
std::array<cad::TPoint3D, 6> VornSeitenProfil(std::int32_t k);
// A point of n's extrusion frame moved to the anchor (mm), back in n's extrusion frame.
cad::TPoint3D VornVerschoben(const cad::TPoint3D& n, const cad::TPoint3D& p, const cad::TPoint3D& ankerMm);

class TDachAnsichtVorn : public TDachAnsicht {
 public:
  TDachAnsichtVorn(TUniversalObject* houseObject, TUniversalObject* planningObject,
                   std::unique_ptr<views::ViewHost> host, const cad::TGLMaterialLibrary* materialLibrary);

  // The angle of the module plane of this plan, degrees.
  double ModulebenenWinkel() const;
  void DrawPanels();
  // One module anchored at P1 (P2 is not needed: the box has the module's size).
  void DrawPanel(const cad::TPoint3D& p1Mm);
  // A bar of 105 x 26 mm from P1 to P2; none when both ends coincide.
  void DrawPiece(const cad::TPoint3D& p1Mm, const cad::TPoint3D& p2Mm);
  void DrawRails();
  void DrawEavePieces();
  void DrawFirstPieces();
  void DrawSogSicherungen();

 private:
  void DrawStuecke(const char* gruppe, const TUniversalObject* liste, const char* name, std::int32_t tag);
};

}  // namespace planner::planning
