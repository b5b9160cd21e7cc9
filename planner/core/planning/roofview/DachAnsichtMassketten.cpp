// The six dimension chains of the modules on the planned face: distances to
// the left and right ends of the face's upper edge line, to its upper and
// lower edge, and the covered length and width. With a selection they measure
// the module field of the last selected module only.
#include <array>
#include <cmath>

#include "cad/core/CADDocument.h"
#include "objectstore/UniList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachFlaeche.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

TPoint3D Plus(const TPoint3D& p, const TPoint3D& v, double f) { return {p.X + f * v.X, p.Y + f * v.Y, p.Z + f * v.Z}; }

double Abstand(const TPoint3D& a, const TPoint3D& b) {
  return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

// The field number of the row that holds the module with that running number; -1 for none.
std::int32_t FeldDesModuls(const TUniversalList* reihen, std::int32_t nummer) {
  if (reihen == nullptr || nummer < 0) return -1;
  for (std::int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    const std::int32_t n = reihe != nullptr ? reihe->Count() : 0;
    // The number runs through all rows. With rows of 4 and 6 modules, number 5 passes the first
    // row, becomes 1 and falls into the second. A null row counts as empty.
    if (nummer < n) return GetErsteModulfeldNummer(reihe);
    nummer -= n;
  }
  return -1;
}

}  // namespace

void TDachAnsicht::GetModulfeldExtents(std::int32_t fieldIndex, double& left, double& right, double& top,
                                       double& bottom) {
  const TUniversalList* reihen = Planung != nullptr ? statics::GetModulStraenge(Planung) : nullptr;
  // The extents of all modules are the fallback: they are what the caller gets if no row belongs
  // to the field asked for.
  left = statics::GetModulfeldMinX(reihen);
  right = statics::GetModulfeldMaxX(reihen);
  top = statics::GetModulfeldMaxY(reihen);
  bottom = statics::GetModulfeldMinY(reihen);
  if (reihen == nullptr) return;
  bool erste = true;
  for (std::int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    if (reihe == nullptr || reihe->Count() == 0 || GetErsteModulfeldNummer(reihe) != fieldIndex) continue;
    // Two modules are enough for a row: the first one's P1 is its upper left corner and the last
    // one's P2 its lower right. This relies on the modules being stored from left to right.
    const TPoint3D p1 = statics::GetKoordP1(statics::GetModulKoord(reihe, 0));
    const TPoint3D p2 = statics::GetKoordP2(statics::GetModulKoord(reihe, reihe->Count() - 1));
    // The first matching row replaces the fallback values. Merging it with them would keep the
    // extents of all modules, and the field would never be narrowed down.
    if (erste) {
      left = p1.X;
      right = p2.X;
      top = p1.Y;
      bottom = p2.Y;
      erste = false;
    } else {
      left = std::min(left, p1.X);
      right = std::max(right, p2.X);
      top = std::max(top, p1.Y);
      bottom = std::min(bottom, p2.Y);
    }
  }
}

void TDachAnsicht::DrawModulMassketten() { ZeichneModulMassketten(false); }

void TDachAnsicht::DrawModulMasskettenAllerModule() { ZeichneModulMassketten(true); }

void TDachAnsicht::ZeichneModulMassketten(bool alleModuleInMetern) {
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeModulMassketten);
  if (group == nullptr) return;
  // Cleared before the checks, so that no old chain survives when there is nothing left to
  // measure.
  ClearGroup(group);
  group->Pickable = true;
  TUniversalList* reihen = Planung != nullptr ? statics::GetModulStraenge(Planung) : nullptr;
  // Rows without a single module have no extents to measure.
  if (reihen == nullptr || reihen->Count() == 0 || statics::CountChildItems(reihen) == 0) return;
  if (HouseObject == nullptr) return;

  std::array<TPoint3D, 10> ecken = statics::DachEckpunkte(HouseObject);
  // The corners become drawing units here; the module extents below stay in model units and are
  // divided by s where the two meet.
  for (TPoint3D& p : ecken) p = ScalePoint(p);
  const TDachFlaeche f = DachFlaecheVon(Dachform(), ecken);
  if (!f.Gueltig) return;

  double minX = 0.0, maxX = 0.0, maxY = 0.0, minY = 0.0;
  // After a pick the numbers are sorted, so the last entry is the highest module number. Without a
  // selection, or with a number beyond the rows, the result is -1 and all modules are measured.
  const std::int32_t feld = !alleModuleInMetern && Selection.Count() > 0 ? FeldDesModuls(reihen, Selection.GetItem(Selection.Count() - 1)) : -1;
  if (feld >= 0) {
    // The arguments go in the order left, right, top, bottom, so maxY comes before minY.
    GetModulfeldExtents(feld, minX, maxX, maxY, minY);
  } else {
    minX = statics::GetModulfeldMinX(reihen);
    maxX = statics::GetModulfeldMaxX(reihen);
    maxY = statics::GetModulfeldMaxY(reihen);
    minY = statics::GetModulfeldMinY(reihen);
  }

  const double s = ScaleFactor;
  const double c = std::cos(statics::Bogenmass(FaceNeigung()));
  const TPoint3D& u = f.U;
  // a and b lie on the upper edge line of the face, straight above the left and right end of the
  // modules.
  const TPoint3D a{minX / s, f.EL.Y, f.EL.Z};
  const TPoint3D b{maxX / s, f.ER.Y, f.ER.Z};
  // Slope distances: modules reaching beyond an edge still measure a positive distance, except
  // over all modules on a trough face, where modules above its upper edge measure a negative one.
  const double e =
      (alleModuleInMetern && Dachform() == 2 ? s * f.UL.Y - std::fabs(maxY) : std::fabs(s * f.UL.Y - maxY)) / c / s;
  // U points up the slope, so the way down from the upper edge is negative. Example with s = 100
  // and 30 degrees: the edge at 50 is 5000, modules end at 4134, the difference 866 becomes 1000
  // along the slope and e = 10. The chain then shows s * e / 1000 = 1 m.
  const TPoint3D ct = Plus(f.UL, u, -e);
  // The same from the lower edge, but upwards and always without sign.
  const double d = std::fabs(minY - s * f.LL.Y) / c / s;
  const TPoint3D cb = Plus(f.LL, u, d);

  const double B = statics::GetGebaeudebreite(HouseObject);
  const double L = statics::GetGebaeudelaenge(HouseObject);
  const double H = statics::GetGebaeudehoehe(HouseObject);
  // For a building of 6000 x 6000 x 7000 the diagonal is 11000 and the text 275 high, before
  // division by the scale.
  const double textHeight = std::sqrt(B * B + L * L + H * H) / 40.0 / s;
  const double offset = 600.0 / s;
  const TPoint3D normal = f.Normale();
  // Unit text and conversion must agree: the chains over all modules use 0 together with the fixed
  // "m", the others follow the view's unit system in both.
  const std::uint8_t einheiten = alleModuleInMetern ? 0 : FEinheitensystem;
  const std::string unit = alleModuleInMetern ? std::string("m") : GetLaengenEinheitText(GetLaengenEinheit(kMetre, einheiten));
  const TPoint3D minusU{-u.X, -u.Y, -u.Z};
  const TPoint3D alongX{1, 0, 0}, againstX{-1, 0, 0};

  struct Kette {
    const char* name;
    std::int32_t tag;
    TPoint3D from, to;
    double metres;
    TPoint3D offsetDir, alongDir;
    std::uint8_t attachment;
  };
  // Left and right keep their sign, positive while the modules stay inside the ends: starting 200
  // beyond the left end shows -0.2. The metres are computed from drawing units, hence the factor s
  // and the division by 1000. The tag is what hover hints and picks recognise a chain by.
  const Kette ketten[] = {
      {"MassketteModulabstandLinks", kTagModulabstandLinks, a, f.EL, s * (a.X - f.EL.X) / 1000, u, alongX, 8},
      {"MassketteModulabstandRechts", kTagModulabstandRechts, b, f.ER, s * (f.ER.X - b.X) / 1000, u, againstX, 8},
      {"MassketteModulabstandOben", kTagModulabstandOben, ct, f.UL, s * e / 1000, againstX, minusU, 6},
      {"MassketteModulabstandUnten", kTagModulabstandUnten, cb, f.LL, s * d / 1000, againstX, u, 6},
      {"MassketteModulFeldlaenge", kTagModulFeldlaenge, a, b, s * Abstand(a, b) / 1000, u, alongX, 8},
      {"MassketteModulFeldbreite", kTagModulFeldbreite, cb, ct, s * Abstand(cb, ct) / 1000, againstX, minusU, 6},
  };
  for (const Kette& k : ketten) {
    // The group is looked up anew for each chain, because AddEntityGroup is not told which group
    // to add to.
    FindOrAddGroup(kGruppeModulMassketten);
    if (AddEntityGroup(k.name, k.tag) == nullptr) return;
    const platform::Variant value = ConvertLaenge(platform::Variant(k.metres), kMetre, einheiten);
    TPoint3D textPosition;
    AddMasskette(k.from, k.to, value, k.offsetDir, k.alongDir, normal, k.attachment, offset, textHeight, 0, 0, unit,
                 nullptr, textPosition);
  }
}

}  // namespace planner::planning
