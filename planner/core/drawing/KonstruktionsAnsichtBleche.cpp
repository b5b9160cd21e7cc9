// Sheet metal of the drawing: the sheets with their chains and counts
// (Pendix, Quarn) or their outlines with type letters (Vorn), and the
// additional battens that go with them.

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

#include "cad/core/CADDocument.h"
#include "objectstore/UniList.h"
#include "planner/core/drawing/KonstruktionsBleche.h"
#include "platform/Variant.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/PlanungsListen.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// Reduces a sheet to what the grouping and the chain count need: its corner and, from its article,
// type, length and width. A sheet without an article passes on only its corner; the other fields
// stay as BlechStueck initialises them.
BlechStueck Stueck(const TUniversalObject* blech) {
  const TUniversalObject* artikel = statics::GetBlechTyp(blech);
  BlechStueck b;
  b.ecke = statics::GetBlechKoord(blech);
  if (artikel != nullptr) {
    b.typ = static_cast<int>(TQuarnBleche::GetBlechTyp(artikel));
    b.laenge = TQuarnBleche::GetLength(artikel);
    b.breite = TQuarnBleche::GetWidth(artikel);
  }
  return b;
}

// A missing list counts as empty, so the loops over it need no null check of their own.
std::int32_t Anzahl(const TUniversalList* list) { return list != nullptr ? list->Count() : 0; }

}  // namespace

void TKonstruktionsAnsichtNeu::DrawLattenUndBleche() {
  if (FKonfiguration == nullptr) return;
  TUniversalList* bleche = statics::GetBlechList(FKonfiguration);
  if (FProduktlinie == 2) {
    const TUniversalObject* schienen = statics::GetSchienen(FKonfiguration);
    // A configuration without rail strands ends this product line's drawing here, before the
    // battens as well as the outlines.
    if (schienen == nullptr || statics::GetAnzahlStraenge(schienen) < 1) return;
    // The battens leave their last entity group current: the outlines join it.
    DrawZusaetzlicheDachlatten();
    for (std::int32_t i = 0; i < Anzahl(bleche); ++i) {
      const TUniversalObject* blech = statics::GetBlechItem(bleche, i);
      const TUniversalObject* artikel = statics::GetBlechTyp(blech);
      if (artikel == nullptr) continue;
      const TBlechTyp typ = TQuarnBleche::GetBlechTyp(artikel);
      // Sealing tape and fillers have no outline on the plan.
      if (typ == btKompriBand || typ == btFillerTree || typ == btFillerTriangle) continue;
      DrawBlechTyp(statics::GetBlechKoord(blech), artikel);
    }
    return;
  }
  if (Anzahl(bleche) == 0) return;
  DrawBleche();
  DrawBlechMassketten();
  DrawZusaetzlicheDachlatten();
}

void TKonstruktionsAnsichtNeu::DrawBleche() {
  cad::TUniversalCADObject* group = Gruppe("Bleche", true);
  if (group == nullptr) return;
  group->Pickable = false;
  const TUniversalList* bleche = statics::GetBlechList(FKonfiguration);
  for (std::int32_t i = 0; i < Anzahl(bleche); ++i) {
    const TUniversalObject* blech = statics::GetBlechItem(bleche, i);
    // A type without a group yields nothing and its sheet is skipped. The first sheet of a kind
    // creates the entity group and later ones find it by tag, so kinds arriving as A, B, A make
    // two groups, not three.
    const auto art = BlechGruppeFuerTyp(Stueck(blech).typ);
    if (!art) continue;
    // All sheets of one kind share one entity group.
    if (cad::TUniversalCADObject* shared = Document().Root().FindByTag(art->tag, false))
      Document().SetCurrentEntityGroup(shared);
    else
      AddEntityGroup(art->name, art->tag, false);
    DrawBlechTyp(statics::GetBlechKoord(blech), statics::GetBlechTyp(blech));
  }
}

void TKonstruktionsAnsichtNeu::DrawBlechMassketten() {
  const Flaeche f = FlaecheDerNeigung();
  BlechZaehlung zaehlung(f.c, f.s);
  const TUniversalList* bleche = statics::GetBlechList(FKonfiguration);
  // Both chains below come from this one count, so every sheet must be added before either is
  // asked for.
  for (std::int32_t i = 0; i < Anzahl(bleche); ++i) zaehlung.Add(Stueck(statics::GetBlechItem(bleche, i)));
  const double s = ScaleFactor;
  TPoint3D textPosition;

  // The named group is made even when there is no chain to fill it; the tagged entity group inside
  // it exists only with a chain.
  Gruppe("BlechMasskettenOben", true);
  if (const auto kette = zaehlung.ObenKette()) {
    AddEntityGroup("ObenMassketten", kTagObenMassketten, true);
    // The offset and the size are divided by the scale factor because the end points are scaled as
    // well: at a factor of 100, 200 becomes 2.
    AddMasskette(ScalePoint(kette->von), ScalePoint(kette->bis), platform::Variant(kette->wertM), f.U, {-1, 0, 0},
                 f.N, 8, 200.0 / s, 200.0 / s, 0, 0, "m", &kette->zeilen, textPosition);
  }
  Gruppe("BlechMasskettenLinks", true);
  if (const auto kette = zaehlung.LinksKette()) {
    AddEntityGroup("LinksMassketten", kTagLinksMassketten, true);
    // This chain is set off to the left and runs down the slope, which is the direction {0, -f.c,
    // -f.s}.
    AddMasskette(ScalePoint(kette->von), ScalePoint(kette->bis), platform::Variant(kette->wertM), {-1, 0, 0},
                 {0, -f.c, -f.s}, f.N, 6, 200.0 / s, 200.0 / s, 0, 0, "m", &kette->zeilen, textPosition);
  }
}

}  // namespace planner::views
