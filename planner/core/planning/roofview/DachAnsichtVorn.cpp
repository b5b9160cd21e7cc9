/*
 * Draws a roof view whose modules lie slightly flatter than the roof face, with their rails, eave
 * and first pieces and suction protection. A drawing strategy handed to the base class fixes the
 * order of the layers and leads the base class's module drawing back to this view. Angles come
 * first: the plan's vertical module extent and the house's pitch give the module plane, from which
 * the normal and the downslope direction follow. Shapes are then laid out in mm in a local system
 * along one of these directions, moved to their anchor point, and brought to drawing units. Apart
 * from the dead areas, which the base class draws, the plan is only read.
 */
#include "planner/core/planning/roofview/DachAnsichtVorn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "objectstore/UniList.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

// Degrees per radian: multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr double kGradProRad = 180.0 / std::numbers::pi;
constexpr double kStueckBreiteMm = 105.0;
constexpr double kStueckHoeheMm = 26.0;
constexpr double kOberseiteEinzugMm = 40.0;
// In drawing units, unlike the three sizes above, so its length in mm grows with the scale factor.
constexpr double kBildAbhebungZeichenEinheiten = 0.1;

// Keeps a reference to the view that owns it through SetzeLinie, so it must not outlive that view.
class TVornLinie final : public TDachAnsichtLinie {
 public:
  explicit TVornLinie(TDachAnsichtVorn& view) : view_(view) {}

  // The modules first; the roof structure whatever the substructure kind.
  void ZeichneInhalt(TDachAnsicht& v) override {
    // Methods that TDachAnsichtVorn defines itself are called through view_, inherited ones
    // through v.
    view_.DrawPanels();
    v.DrawGebaeude();
    v.DrawDachkonstruktion();
    v.DrawModulMasskettenAllerModule();
    v.DrawToteBereiche();
    view_.DrawRails();
    view_.DrawEavePieces();
    view_.DrawFirstPieces();
    view_.DrawSogSicherungen();
    v.DrawHalterList();
  }
  // The base class's DrawPanels hands over to this method as soon as a strategy is set, so a call
  // through the base class also ends in the tilted drawing.
  void ZeichneModule(TDachAnsicht&) override { view_.DrawPanels(); }
  bool ModulPickVollstaendig() const override { return false; }
  // The page lays all modules anew after a dead area is placed.
  bool LeertModulreihen() const override { return false; }
  // The Pendix hint.
  std::string ToterBereichHinweis(const TUniversalObject*, double) const override { return {}; }

 private:
  TDachAnsichtVorn& view_;
};

}  // namespace

// The module plane drops 13 mm over one module extent plus 60 mm and is therefore flatter than the
// roof. With an extent of 1640 mm the step is 1700 mm, asin(13 / 1700) is about 0.44 degrees, and
// a 30 degree roof gives about 29.56. An extent of 0 still counts as a step of 60 mm and takes off
// about 12.5 degrees.
double VornModulebenenWinkel(double modulMassVertikalMm, double flaechenNeigungGrad) {
  // A module type without a sensible extent gets no tilt rather than a NaN plane.
  const double stufe = modulMassVertikalMm + 60.0;
  const double neigung = stufe > 13.0 ? std::asin(13.0 / stufe) : 0.0;
  return flaechenNeigungGrad - neigung * kGradProRad;
}

// Unit normal of the module plane, tilted towards negative Y; 30 degrees give (0, -0.5, 0.866).
TPoint3D VornModulNormale(double modulebeneGrad) {
  const double a = modulebeneGrad / kGradProRad;
  return {0.0, -std::sin(a), std::cos(a)};
}

// Unit vector down the slope, at right angles to VornModulNormale for the same angle; 30 degrees
// give (0, -0.866, -0.5).
TPoint3D VornHangrichtung(double modulebeneGrad) {
  const double a = modulebeneGrad / kGradProRad;
  return {0.0, -std::cos(a), -std::sin(a)};
}

// Cross-section of an angle, 2 mm thick, with a 30 mm and a 10 mm leg. Only the two lowest bits of
// k count: 0 and 1 give the foot towards positive x, 2 and 3 its mirror image. The mirrored points
// are listed in reverse, so both outlines turn the same way.
std::array<TPoint3D, 6> VornSeitenProfil(std::int32_t k) {
  if ((k & 3) < 2) return {{{0, 0, 0}, {0, -30, 0}, {2, -30, 0}, {2, -2, 0}, {10, -2, 0}, {10, 0, 0}}};
  return {{{0, 0, 0}, {-10, 0, 0}, {-10, -2, 0}, {-2, -2, 0}, {-2, -30, 0}, {0, -30, 0}}};
}

// The anchor is a point in world coordinates while p belongs to the local system of n, so p is
// taken to world coordinates, shifted there, and brought back. The result is again in the system
// of n and still in mm, which is what entities extruded along n are built from.
TPoint3D VornVerschoben(const TPoint3D& n, const TPoint3D& p, const TPoint3D& ankerMm) {
  const TPoint3D w = cad::DQSToWCS(n, p);
  return cad::ExtrusionTransformPoint(n, {w.X + ankerMm.X, w.Y + ankerMm.Y, w.Z + ankerMm.Z});
}

TDachAnsichtVorn::TDachAnsichtVorn(TUniversalObject* houseObject, TUniversalObject* planningObject,
                                   std::unique_ptr<views::ViewHost> host,
                                   const cad::TGLMaterialLibrary* materialLibrary)
    : TDachAnsicht(houseObject, planningObject, std::move(host), materialLibrary) {
  // The strategy needs a reference to this view, so it is set in the body, after the base class
  // has been constructed.
  SetzeLinie(std::make_unique<TVornLinie>(*this));
}

// Roof form 5 takes its pitch from the gable angle, other forms from the eave angle. Without a
// plan the extent counts as 0, so the result is then about 12.5 degrees below the pitch, not equal
// to it.
double TDachAnsichtVorn::ModulebenenWinkel() const {
  const double phi = HouseObject == nullptr               ? 0.0
                     : Dachform() == 5                    ? statics::GetGiebelwinkel(HouseObject)
                                                          : statics::GetTraufwinkel(HouseObject);
  return VornModulebenenWinkel(Planung != nullptr ? statics::GetModulMassVertikal(Planung) : 0.0, phi);
}

void TDachAnsichtVorn::DrawPanels() {
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppePanels);
  if (group == nullptr) return;
  // Clearing comes before the checks on plan and module type, so a plan that has lost its type
  // leaves an empty group instead of the old modules. Nothing is kept from the last drawing,
  // unlike in the base class.
  ClearGroup(group);
  if (Planung == nullptr || statics::GetModultyp(Planung) == nullptr) return;
  // A module 1000 mm wide gives 0.4, one 2000 mm wide gives 0.3.
  const float skalierung = static_cast<float>(0.5 - 0.0001 * statics::GetModulMassHorizontal(Planung));
  SetzeTexModulSkalierung(skalierung);
  TUniversalList* reihen = statics::GetModulStraenge(Planung);
  if (reihen == nullptr) return;
  // Every module, deleted or not, as a full box with its picture.
  for (std::int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    if (reihe == nullptr) continue;
    for (std::int32_t i = 0; i < reihe->Count(); ++i) {
      TUniversalObject* modul = statics::GetModulKoord(reihe, i);
      if (modul == nullptr) continue;
      // The entity group has to exist before DrawPanel runs, because the solids drawn next go into
      // it. Link ties it to the module in the plan.
      cad::TUniversalCADObject* panel = AddEntityGroup("Panel", kTagPanel);
      if (panel == nullptr) return;
      panel->Link = modul;
      DrawPanel(statics::GetKoordP1(modul));
    }
  }
  // A library that did not hold "TexModul" before has it from the first module.
  SetzeTexModulSkalierung(skalierung);
}

// P1 is the corner the module starts from: the box runs H along local x and V along negative y,
// and is extruded by the module height along the normal. The corners are brought to drawing units
// in the helper, so the extrusion height has to be divided by the scale as well.
void TDachAnsichtVorn::DrawPanel(const TPoint3D& p1Mm) {
  const TUniversalObject* typ = statics::GetModultyp(Planung);
  if (typ == nullptr) return;
  const TPoint3D n = VornModulNormale(ModulebenenWinkel());
  const double V = statics::GetModulMassVertikal(Planung);
  const double H = statics::GetModulMassHorizontal(Planung);
  const double h = TModulListe::GetHeight(typ);
  const double s = ScaleFactor;
  auto at = [&](double x, double y, double z) {
    const TPoint3D q = VornVerschoben(n, {x, y, z}, p1Mm);
    return TPoint3D{q.X / s, q.Y / s, q.Z / s};
  };
  // The picture lies above the box top: 1 mm, or a tenth of a drawing unit
  // when that is more. The view's perspective depth buffer cannot tell 1 mm
  // from the box top at a roof's viewing distance, and the box top would
  // cover the picture in bands. The box comes first, so that the picture,
  // drawn after it, also wins any remaining tie.
  AddSolid(kFarbeVornModulkasten, at(0, 0, 0), at(0, -V, 0), at(H, -V, 0), at(H, 0, 0), n, h / s);
  // The picture is inset by 40 mm on each side, so a module of 1000 by 1600 mm shows one of 920 by
  // 1520 mm.
  const double e = kOberseiteEinzugMm;
  // At a scale factor of 50 the lift is 5 mm; at 10 or below the minimum of 1 mm holds.
  const double oben = h + std::max(1.0, kBildAbhebungZeichenEinheiten * s);
  if (cad::TSolid_* top = AddSolid(kFarbeVornModuloberseite, at(e, -e, oben), at(e, -V + e, oben),
                                   at(H - e, -V + e, oben), at(H - e, -e, oben), n, 0.0))
    SetEntityTexture(*top, "TexModul");
}

// Draws a straight bar by placing its 105 by 26 mm section at P1, at right angles to the line to
// P2, and extruding it over the distance. For an offset of (3000, 0, 4000) the length is 5000 and
// the direction (0.6, 0, 0.8).
void TDachAnsichtVorn::DrawPiece(const TPoint3D& p1Mm, const TPoint3D& p2Mm) {
  const TPoint3D d{p2Mm.X - p1Mm.X, p2Mm.Y - p1Mm.Y, p2Mm.Z - p1Mm.Z};
  // The test on this length is written as a negation so that a NaN from bad coordinates also ends
  // the method; it must come before the division.
  const double laenge = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  // A bar without length has no direction to extrude along: nothing to draw.
  if (!(laenge > 1e-9)) return;
  const TPoint3D n{d.X / laenge, d.Y / laenge, d.Z / laenge};
  const double s = ScaleFactor;
  auto at = [&](double x, double y) {
    const TPoint3D q = VornVerschoben(n, {x, y, 0.0}, p1Mm);
    return TPoint3D{q.X / s, q.Y / s, q.Z / s};
  };
  AddSolid(kFarbeVornStueck, at(0, 0), at(0, -kStueckHoeheMm), at(kStueckBreiteMm, -kStueckHoeheMm),
           at(kStueckBreiteMm, 0), n, laenge / s);
}

// Rails are drawn as plain bars and cannot be picked; cross rails use the base class's DrawXRail
// and keep their group's pick setting. If the rail group cannot be had, the cross rails are still
// drawn.
void TDachAnsichtVorn::DrawRails() {
  if (cad::TUniversalCADObject* rails = FindOrAddGroup(kGruppeRails)) {
    rails->Pickable = false;
    const TUniversalObject* schienen = Planung != nullptr ? statics::GetSchienen(Planung) : nullptr;
    const std::int32_t count = statics::GetAnzahlStraenge(schienen);
    for (std::int32_t i = 0; i < count; ++i) {
      const TUniversalObject* strang = statics::GetStrang(schienen, i);
      if (strang == nullptr) continue;
      AddEntityGroup("Rail", kTagRail);
      DrawPiece(statics::GetStrangAnfang(strang), statics::GetStrangEnde(strang));
    }
  }
  // Entity groups are added without naming a group, so this call has to come before the loop to
  // send the cross rails to their own group.
  if (FindOrAddGroup(kGruppeXRails) == nullptr) return;
  // Read only: drawing must not add a cross-rail holder to the plan.
  const TUniversalObject* kreuz =
      Planung != nullptr ? statics::FindKind(Planung, statics::plan::kKindKreuzschienen) : nullptr;
  const std::int32_t count = statics::GetAnzahlStraenge(kreuz);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalObject* strang = statics::GetStrang(kreuz, i);
    if (strang == nullptr) continue;
    AddEntityGroup("XRail", kTagXRail);
    DrawXRail(statics::GetStrangAnfang(strang), statics::GetStrangEnde(strang),
              statics::GetModulausrichtung(Planung));
  }
}

// Common drawing of the eave and first pieces: both lists hold strands with a start and an end,
// and each piece gets its own entity group with the given name and tag.
void TDachAnsichtVorn::DrawStuecke(const char* gruppe, const TUniversalObject* liste, const char* name,
                                   std::int32_t tag) {
  cad::TUniversalCADObject* group = FindOrAddGroup(gruppe);
  if (group == nullptr) return;
  group->Pickable = false;
  const std::int32_t count = statics::GetAnzahlStraenge(liste);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalObject* stueck = statics::GetStrang(liste, i);
    if (stueck == nullptr) continue;
    AddEntityGroup(name, tag);
    DrawPiece(statics::GetStrangAnfang(stueck), statics::GetStrangEnde(stueck));
  }
}

void TDachAnsichtVorn::DrawEavePieces() {
  DrawStuecke(kGruppeEavePieces, Planung != nullptr ? statics::GetTraufStuecke(Planung) : nullptr, "EavePiece",
              kTagEavePiece);
}

void TDachAnsichtVorn::DrawFirstPieces() {
  DrawStuecke(kGruppeFirstPieces, Planung != nullptr ? statics::GetFirstStuecke(Planung) : nullptr, "FirstPiece",
              kTagFirstPiece);
}

void TDachAnsichtVorn::DrawSogSicherungen() {
  const double s = ScaleFactor;
  const double alpha = ModulebenenWinkel();
  if (cad::TUniversalCADObject* mitte = FindOrAddGroup(kGruppeSogMitte)) {
    mitte->Pickable = false;
    const TUniversalObject* liste = Planung != nullptr ? statics::GetMittenSogsicherung(Planung) : nullptr;
    const std::int32_t count = statics::GetAnzahlMittenSogsicherungen(liste);
    const std::uint8_t code = Planung != nullptr ? statics::GetBefestigungssystem(Planung) : 0;
    // Only fastening systems 1 to 3 have middle parts. For another code, or without a plan, the
    // loop does not run, and the side parts further down are drawn all the same.
    for (std::int32_t i = 0; code >= 1 && code <= 3 && i < count; ++i) {
      const TUniversalObject* item = statics::GetMittenSogsicherungItem(liste, i);
      if (item == nullptr) continue;
      // Leaves only the loop, so the side parts still get their turn.
      if (AddEntityGroup("SuckedProtectionMiddle", kTagSuckedProtectionMiddle) == nullptr) break;
      const TPoint3D p1 = statics::GetKoordP1(item);
      if (code == 1) {
        // A disc 22 mm across and 2 mm thick in the module plane.
        const TPoint3D n = VornModulNormale(alpha);
        // Shifting the origin gives P1 itself in the system of n, which serves as the centre of
        // the disc.
        const TPoint3D c = VornVerschoben(n, {0, 0, 0}, p1);
        cad::TCAD_EntityList* list = CurrentEntities();
        if (list == nullptr) continue;
        Document().CurrentColor = kFarbeVornSogsicherung;
        if (cad::TCircle_* disc = list->AddCircle(1, false, 1.0, n, 2.0 / s, 0.0, {c.X / s, c.Y / s, c.Z / s}, 11.0 / s))
          disc->SetFlags(1);
        continue;
      }
      // A plate 32 x 2 mm running down the slope: 60 mm long, or as long as the item.
      const TPoint3D w = VornHangrichtung(alpha);
      const TPoint3D p2 = statics::GetKoordP2(item);
      // System 2 has a fixed length, system 3 the distance from P1 to P2: an offset of (0, -300,
      // -400) gives 500 mm. P2 sets only the length, as the direction stays that of the slope.
      const double laenge = code == 2 ? 60.0
                                      : std::sqrt((p2.X - p1.X) * (p2.X - p1.X) + (p2.Y - p1.Y) * (p2.Y - p1.Y) +
                                                  (p2.Z - p1.Z) * (p2.Z - p1.Z));
      auto at = [&](double x, double y) {
        const TPoint3D q = VornVerschoben(w, {x, y, 0.0}, p1);
        return TPoint3D{q.X / s, q.Y / s, q.Z / s};
      };
      // The section reaches 16 mm to either side of P1, so the plate is centred on it across the
      // slope.
      if (cad::TSolid_* platte =
              AddSolid(kFarbeVornSogsicherung, at(-16, 0), at(-16, -2), at(16, -2), at(16, 0), w, laenge / s))
        platte->SetFlags(3);
    }
  }
  cad::TUniversalCADObject* seite = FindOrAddGroup(kGruppeSogSeite);
  if (seite == nullptr) return;
  seite->Pickable = false;
  const TPoint3D w = VornHangrichtung(alpha);
  const TUniversalObject* liste = Planung != nullptr ? statics::GetSeitenSogsicherung(Planung) : nullptr;
  const std::int32_t count = statics::GetAnzahlSeitenSogsicherungen(liste);
  // Counts the parts drawn, not the list positions, so an empty entry does not disturb the pattern
  // of two angles one way and two mirrored.
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalObject* item = statics::GetSeitenSogsicherungItem(liste, i);
    if (item == nullptr) continue;
    if (AddEntityGroup("SuckedProtectionSide", kTagSuckedProtectionSide) == nullptr) break;
    const TPoint3D p1 = statics::GetKoordP1(item);
    cad::TPoint3DList punkte;
    // These points stay in mm, unlike the corners of the solids above; AddScaledPolyline takes
    // them undivided.
    for (const TPoint3D& p : VornSeitenProfil(k)) punkte.Add(VornVerschoben(w, p, p1));
    k = (k + 1) % 4;
    if (cad::TLWPolyline_* winkel = AddScaledPolyline(w, kFarbeVornSogsicherung, punkte, 30.0)) winkel->SetFlags(7);
  }
}

}  // namespace planner::planning
