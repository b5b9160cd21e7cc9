// The additional roof battens the mounting needs, with their letters and chains.

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

#include <cmath>

#include "cad/core/CADDocument.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsLatten.h"
#include "platform/Variant.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

std::vector<VornStueck> Stuecke(const TUniversalObject* holder) {
  std::vector<VornStueck> stuecke;
  for (std::int32_t i = 0; i < statics::GetAnzahlStraenge(holder); ++i)
    if (const TUniversalObject* stueck = statics::GetStrang(holder, i))
      stuecke.push_back({statics::GetStrangAnfang(stueck), statics::GetStrangEnde(stueck)});
  return stuecke;
}

// Returns one row per strand, so a row's index equals the strand's index. Stuecke differs here: it
// drops missing strands, and its indices may shift.
std::vector<std::vector<TPoint3D>> Hakenreihen(const TUniversalObject* schienen) {
  std::vector<std::vector<TPoint3D>> reihen;
  for (std::int32_t i = 0; i < statics::GetAnzahlStraenge(schienen); ++i) {
    // The row is added before the list is looked at, so a strand without hooks keeps its place as
    // an empty row. The reference holds only until the next emplace_back, which comes in the next
    // round.
    std::vector<TPoint3D>& haken = reihen.emplace_back();
    const TUniversalList* liste = statics::GetHakenKoords(statics::GetStrang(schienen, i));
    if (liste == nullptr) continue;
    for (std::int32_t k = 0; k < liste->Count(); ++k) haken.push_back(statics::GetKoordP1(liste->At(k)));
  }
  return reihen;
}

}  // namespace

void TKonstruktionsAnsichtNeu::DrawZusaetzlicheDachlatten() {
  // Cleared before the configuration is checked, so battens of an earlier drawing don't stay
  // behind when there is nothing to draw.
  cad::TUniversalCADObject* group = Gruppe("ZusaetzlicheDachlatten", true);
  if (group == nullptr || FKonfiguration == nullptr) return;
  const bool vorn = FProduktlinie == 2;
  group->Pickable = !vorn;
  const Flaeche f = FlaecheDerNeigung();
  const double S = ScaleFactor;
  const double T = Texthoehe();
  TPoint3D ecken[10];
  Dachecken(ecken);
  cad::TCAD_Document& doc = Document();
  const TPoint3D links{-1, 0, 0};
  const TPoint3D entlang{0, -f.c, f.s};

  if (vorn) {
    VornLattenEingabe e;
    e.cosNeigung = f.c;
    e.sinNeigung = f.s;
    e.haken = Hakenreihen(statics::GetSchienen(FKonfiguration));
    e.traufStuecke = Stuecke(statics::GetTraufStuecke(FKonfiguration));
    e.firstStuecke = Stuecke(statics::GetFirstStuecke(FKonfiguration));
    e.modulBreite = statics::GetModulMassHorizontal(FKonfiguration);
    // Without an upper sheet the width keeps the default of the input struct; the planner gets no
    // separate sign that the sheet is missing.
    if (const TUniversalObject* oben = statics::GetBlechObenObjekt(FKonfiguration))
      e.blechObenBreite = TQuarnBleche::GetWidth(oben);
    e.flag5061 = statics::GetFlag5061(FKonfiguration);
    e.lattenbreite = statics::GetLattenbreite(HouseObject);
    const VornSpalten spalten = VornLattenSpalten(statics::GetDachform(HouseObject), ScalePoint(ecken[0]).X,
                                                  ScalePoint(ecken[4]).X, S);
    e.buchstabenX = spalten.buchstabenX;
    e.ketteX = spalten.ketteX;
    const VornLattenPlan plan = PlaneVornLatten(e);

    // Holds the entity group opened last, be it of a batten or a chain. Null after both loops
    // means the plan was empty; otherwise the title goes into this group.
    cad::TUniversalCADObject* letzte = nullptr;
    for (const LattenGruppe& latte : plan.latten) {
      letzte = AddEntityGroup(latte.name, latte.tag, latte.pickable);
      AddLine(kFarbeLinie, ScalePoint(latte.linie->first), ScalePoint(latte.linie->second));
      if (!latte.buchstabe.empty())
        AddText(kFarbeLinie, InEbene(f.N, ScalePoint(latte.buchstabenPunkt)), latte.buchstabe, T, 0.0, 4, f.N);
    }
    TPoint3D textPosition;
    for (const LattenKette& kette : plan.ketten) {
      letzte = AddEntityGroup("DachlatteMasskette", kTagZusatzlatte, false);
      // The offset of 5.0 is in drawing units, which is 250 mm at a scale factor of 50. The chains
      // of the other branch give theirs in mm and divide by S.
      AddMasskette(ScalePoint(kette.von), ScalePoint(kette.bis), platform::Variant(kette.wertM), links, entlang, f.N,
                   6, 5.0, T, 0, 0, "m", nullptr, textPosition);
    }
    if (letzte == nullptr) {
      // No batten: the sheet outlines still need an entity group of this group.
      AddEntityGroup("Dachlatte", kTagZusatzlatte, false);
      return;
    }
    // AddMasskette can leave another entity group current, so the group is set again before the
    // title is added.
    doc.SetCurrentEntityGroup(letzte);
    // The title stands above the last chain; without a chain it has no place.
    if (!plan.ketten.empty()) {
      // The title is placed from the text position the last chain returned. That point is in the
      // plane's object coordinates, so it is turned into world coordinates, moved 500 mm left and
      // moved up the slope by 1.25 times the measured length. For 0.4 m at a scale factor of 50
      // both moves are 10 units.
      const double wert = plan.ketten.back().wertM;
      TPoint3D at = cad::DQSToWCS(f.N, textPosition);
      at.X -= 500.0 / S;
      at = cad::AddPoint3D(at, cad::ScalePoint3D(f.U, 1.25 * wert * 1000.0 / S));
      // InEbene turns the shifted world point back into the object coordinates that a text in a
      // tilted plane is given in.
      AddText(kFarbeLinie, InEbene(f.N, at), GetText(112164), T, 0.0, 4, f.N);
    }
    return;
  }

  // Pendix and Quarn.
  LattenEingabe e;
  // The roof's left and right limits enter the plan as whole mm: 12000.7 becomes 12000.
  e.x0 = std::trunc(ecken[0].X);
  e.x1 = std::trunc(ecken[1].X);
  e.cosNeigung = f.c;
  e.sinNeigung = f.s;
  const TUniversalList* reihen = statics::GetModulStraenge(FKonfiguration);
  // Without module strands there is no field to place battens around; the group stays as Gruppe
  // left it, empty.
  if (reihen == nullptr) return;
  e.maxY = statics::GetModulfeldMaxY(reihen);
  e.maxZ = statics::GetModulfeldMaxZ1(reihen);
  e.minY = statics::GetModulfeldMinY(reihen);
  e.minZ = statics::GetModulfeldMinZ(reihen);
  e.adapterReihen = statics::RailsUpTheSlope(FKonfiguration);
  if (const TUniversalList* adapter = statics::GetAdapterList(FKonfiguration))
    for (std::int32_t i = 0; i < adapter->Count(); ++i)
      e.adapter.push_back(statics::GetAdapterKoord(statics::GetAdapterItem(adapter, i)));
  e.unterkonstruktion = statics::GetUnterkonstruktion(HouseObject);
  // A missing lower adapter or lower seal leaves the default of its input field in place.
  if (const TUniversalObject* unten = statics::GetAdapterUnten(FKonfiguration))
    e.adapterUntenTyp = TLumoraHooks::GetTyp(unten);
  if (const TUniversalObject* abdichtung = statics::GetAbdichtungUntenObjekt(FKonfiguration))
    e.abdichtungUnten = TCustomArtikelList::GetItemNo(abdichtung);

  TPoint3D textPosition;
  for (const LattenGruppe& latte : PlaneLatten(e)) {
    cad::TUniversalCADObject* eigene = AddEntityGroup(latte.name, latte.tag, latte.pickable);
    // The line is optional: an entry without one can still bring a letter or chains.
    if (latte.linie) AddLine(kFarbeLinie, ScalePoint(latte.linie->first), ScalePoint(latte.linie->second));
    if (!latte.buchstabe.empty()) {
      TPoint3D at = InEbene(f.N, ScalePoint(latte.buchstabenPunkt));
      // Moves the letter 50 mm to the left, 1 unit at a scale factor of 50. This can be done in
      // object coordinates because the normal has no X part, so the plane's X axis is the world's.
      at.X -= 50.0 / S;
      AddText(kFarbeLinie, at, latte.buchstabe, 200.0 / S, 0.0, 6, f.N);
    }
    for (const LattenKette& kette : latte.ketten) {
      // Each chain belongs to its batten, not to the line group of the chain before.
      doc.SetCurrentEntityGroup(eigene);
      AddMasskette(ScalePoint(kette.von), ScalePoint(kette.bis), platform::Variant(kette.wertM), links, entlang, f.N,
                   6, 200.0 / S, 200.0 / S, 0, 0, "m", nullptr, textPosition);
    }
  }
}

}  // namespace planner::views
