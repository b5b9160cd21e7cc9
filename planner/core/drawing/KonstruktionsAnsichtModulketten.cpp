// Module dimension chains, hatched dead areas, the module distance editor and
// the switches that show or hide one group of the drawing.

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

#include <array>
#include <cmath>
#include <numbers>

#include "cad/core/CADDocument.h"
#include "objectstore/UniList.h"
#include "planner/core/drawing/KonstruktionsModulMasse.h"
#include "platform/Variant.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// The module's extent the bottom distance subtracts: its length laid in
// orientation 0, its width in 1, nothing otherwise.
double ModulMass(const TUniversalObject* konf) {
  const TUniversalObject* modul = statics::GetModultyp(konf);
  // Without a module type nothing is subtracted, as with an unknown orientation.
  if (modul == nullptr) return 0.0;
  switch (statics::GetModulausrichtung(konf)) {
    case 0: return TModulListe::GetLength(modul);
    case 1: return TModulListe::GetWidth(modul);
    default: return 0.0;
  }
}

}  // namespace

// Passes the roof corners and the extent of the module field to PlaneModulKetten and draws the
// chains it returns. Each chain gets a pickable entity group with the tag from the plan; HintAt
// and OnFang go by the tag of the picked node.
void TKonstruktionsAnsichtNeu::DrawModulMassketten() {
  cad::TUniversalCADObject* group = Gruppe("ModulMassketten", true);
  if (group == nullptr) return;
  group->Pickable = true;
  const double s = ScaleFactor;
  const double w = statics::GetGebaeudebreite(HouseObject), l = statics::GetGebaeudelaenge(HouseObject),
               h = statics::GetGebaeudehoehe(HouseObject);
  // The text height is a fortieth of the building's space diagonal, so it grows with the house.
  // For 10 m by 8 m by 6 m the diagonal is 14142 mm, which gives 354 mm or about 7.1 units at a
  // scale factor of 50.
  const double th = std::sqrt(w * w + l * l + h * h) / 40.0 / s;
  // Checked only after the group was cleared, so chains of an earlier state vanish when the
  // configuration or its modules are gone.
  if (FKonfiguration == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(FKonfiguration);
  if (reihen == nullptr || reihen->Count() == 0) return;

  ModulKettenEingabe e;
  e.dachform = statics::GetDachform(HouseObject);
  TPoint3D ecken[10];
  Dachecken(ecken);
  // The corners go in scaled while the field limits below stay in mm; the scale is passed along as
  // massstab. The chain points come back in drawing units and are drawn without ScalePoint.
  for (int i = 0; i < 10; ++i) e.ecken[static_cast<std::size_t>(i)] = ScalePoint(ecken[i]);
  e.minX = statics::GetModulfeldMinX(reihen);
  e.maxX = statics::GetModulfeldMaxX(reihen);
  e.minY = statics::GetModulfeldMinY(reihen);
  e.maxY = statics::GetModulfeldMaxY(reihen);
  e.cosNeigung = statics::GetNeigungCos(FKonfiguration, HouseObject);
  e.modulMass = ModulMass(FKonfiguration);
  e.ausrichtung = statics::GetModulausrichtung(FKonfiguration);
  e.massstab = s;
  const auto plan = PlaneModulKetten(e);
  // An empty result means there is nothing to measure; the group stays empty.
  if (!plan) return;
  TPoint3D textPosition;
  for (const ModulKette& k : plan->ketten) {
    AddEntityGroup(k.name, k.tag, true);
    // Metres whatever the measurement system: the drawing is a workshop plan.
    AddMasskette(k.von, k.bis, platform::Variant(k.wertM), k.versatz, k.lauf, plan->normale, k.anbindung, 600.0 / s,
                 th, 0, 0, "m", nullptr, textPosition);
  }
}

// Draws the outline of each area and hatches it inside. The outline comes from two opposite
// corners, and the hatching lines come from ToterBereichSchraffur.
void TKonstruktionsAnsichtNeu::DrawToteBereiche() {
  cad::TUniversalCADObject* group = Gruppe("ToteBereiche", true);
  if (group == nullptr || FKonfiguration == nullptr) return;
  group->Pickable = false;
  const TUniversalList* bereiche = statics::GetToteBereiche(FKonfiguration);
  if (bereiche == nullptr) return;
  const Flaeche f = FlaecheDerNeigung();
  for (std::int32_t i = 0; i < bereiche->Count(); ++i) {
    const TUniversalObject* bereich = bereiche->At(i);
    // Areas left by deleted Vorn modules are not obstacles on the plan.
    if (statics::GetProperty5022(bereich) == 5) continue;
    const TPoint3D A = ScalePoint(statics::GetProperty5002(bereich));
    const TPoint3D B = ScalePoint(statics::GetProperty5005(bereich));
    // The two missing corners take X from one given corner and Y together with Z from the other. Y
    // and Z must not be mixed, since only as a pair do they lie on the slope; so two edges run
    // along the eave and two up the roof.
    const TPoint3D C{B.X, A.Y, A.Z};
    const TPoint3D D{A.X, B.Y, B.Z};
    AddEntityGroup("ToterBereich", kTagToterBereich, false);
    for (const auto& [p, q] : {std::pair{A, C}, {C, B}, {B, D}, {D, A}}) AddLine(kFarbeLinie, p, q);
    // The hatching also returns lines that are not meant to be drawn; only the marked ones become
    // entities.
    for (const SchraffurLinie& linie : ToterBereichSchraffur(A, B, f.N, ScaleFactor).linien)
      if (linie.gezeichnet) AddLine(kFarbeLinie, linie.von, linie.bis);
  }
}

// Hides the editor before anything else is checked, then shows it again only if the tag yields a
// distance. OnFang relies on this and calls it with -1 at the start of every pick, so the editor
// of an earlier chain doesn't stay open.
void TKonstruktionsAnsichtNeu::EditModulAbstand(std::int32_t tag) {
  if (floatEdit_ == nullptr) return;
  IFloatEdit& edit = *floatEdit_;
  edit.Hide();
  if (FKonfiguration == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(FKonfiguration);
  if (reihen == nullptr || reihen->Count() == 0) return;
  TPoint3D ecken[10];
  Dachecken(ecken);
  // Unlike the chains, the editor works with unscaled corners, so the distance is found in mm.
  std::array<TPoint3D, 10> mm{};
  for (int i = 0; i < 10; ++i) mm[static_cast<std::size_t>(i)] = ecken[i];
  // The angle is stored in degrees and std::cos wants radians: 30 degrees becomes 0.5236 and gives
  // 0.866.
  const double cosTraufe = std::cos(statics::GetTraufwinkel(HouseObject) * std::numbers::pi / 180.0);
  const auto wert = ModulAbstandFuerTag(tag, mm, statics::GetModulfeldMinX(reihen), statics::GetModulfeldMaxX(reihen),
                                        statics::GetModulfeldMinY(reihen), statics::GetModulfeldMaxY(reihen), cosTraufe,
                                        ModulMass(FKonfiguration), statics::GetModulausrichtung(FKonfiguration));
  if (!wert) return;
  ZeigeModulAbstand(*this, edit, *wert);
}

// The switches find their group by its name alone. The string has to match the one the drawing
// routine gave to Gruppe, so a group is renamed in both places or not at all.
void TKonstruktionsAnsichtNeu::ShowAdapterList(bool visible) { ZeigeGruppe("AdapterList", visible); }
void TKonstruktionsAnsichtNeu::ShowAdapterMassketten(bool visible) { ZeigeGruppe("AdapterMassketten", visible); }
void TKonstruktionsAnsichtNeu::ShowBefestigerbeschriftungen(bool visible) {
  ZeigeGruppe("Befestigerbeschriftungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowBeschriftungen(bool visible) { ZeigeGruppe("Beschriftungen", visible); }
// The sheet chains are switched by tag as well as by name. This switch covers the field sheets
// together with the left and right corner sheets.
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenFeld(bool visible) {
  ZeigeBlechGruppe({kTagFeldBlech, kTagEckBlechLinks, kTagEckBlechRechts}, "BlechMasskettenFeld", visible);
}
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenOben(bool visible) {
  ZeigeBlechGruppe({kTagObenBlech}, "BlechMasskettenOben", visible);
}
// Left and right sheet chains share this one switch.
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenLinks(bool visible) {
  ZeigeBlechGruppe({kTagLinksBlech, kTagRechtsBlech}, "BlechMasskettenLinks", visible);
}
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenUnten(bool visible) {
  ZeigeBlechGruppe({kTagUntenBlech}, "BlechMasskettenUnten", visible);
}
void TKonstruktionsAnsichtNeu::ShowDachbereiche(bool visible) { ZeigeGruppe("Dachbereiche", visible); }
void TKonstruktionsAnsichtNeu::ShowDachkonstruktion(bool visible) { ZeigeGruppe("Dachkonstruktion", visible); }
void TKonstruktionsAnsichtNeu::ShowModulMassketten(bool visible) { ZeigeGruppe("ModulMassketten", visible); }
void TKonstruktionsAnsichtNeu::ShowHakenList(bool visible) { ZeigeGruppe("HakenList", visible); }
void TKonstruktionsAnsichtNeu::ShowSchienenverbinderMarkierungen(bool visible) {
  ZeigeGruppe("SchienenverbinderMarkierungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowHakenMarkierungen(bool visible) { ZeigeGruppe("HakenMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowHalterMarkierungen(bool visible) { ZeigeGruppe("HalterMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowLegende(bool visible) { ZeigeGruppe("Legende", visible); }
void TKonstruktionsAnsichtNeu::ShowRutschsicherungMarkierungen(bool visible) {
  ZeigeGruppe("RutschsicherungMarkierungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowPavrockMarkierungen(bool visible) { ZeigeGruppe("PavrockMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowPavrockList(bool visible) { ZeigeGruppe("PavrockList", visible); }
void TKonstruktionsAnsichtNeu::ShowZusaetzlicheDachlatten(bool visible) {
  ZeigeGruppe("ZusaetzlicheDachlatten", visible);
}
void TKonstruktionsAnsichtNeu::ShowHalterList(bool visible) { ZeigeGruppe("HalterList", visible); }
// Reaches further than its neighbours, since it also sets the module chains. An earlier
// ShowModulMassketten is overridden, so to show modules without chains, call
// ShowModulMassketten(false) after this.
void TKonstruktionsAnsichtNeu::ShowPanels(bool visible) {
  ZeigeGruppe("Panels", visible);
  // Hidden modules cannot be picked; their chains go with them.
  if (cad::TUniversalCADObject* panels = Document().Root().FindByName("Panels", false, false))
    panels->Pickable = visible;
  ShowModulMassketten(visible);
}
void TKonstruktionsAnsichtNeu::ShowRails(bool visible) { ZeigeGruppe("Rails", visible); }
void TKonstruktionsAnsichtNeu::ShowSchienenverbinder(bool visible) { ZeigeGruppe("Schienenverbinder", visible); }
void TKonstruktionsAnsichtNeu::ShowXRails(bool visible) { ZeigeGruppe("XRails", visible); }

}  // namespace planner::views
