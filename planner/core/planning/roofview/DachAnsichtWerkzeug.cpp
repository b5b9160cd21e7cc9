// The module-position tool and the dead-area dialog of the roof view.
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

// Tool is handed the house and the plan themselves, while the two state machines get the view's
// state fields. A click handled there therefore shows up at once in what WartenderKlick reads.
TDachAnsichtWerkzeuge::TDachAnsichtWerkzeuge(TDachAnsicht& view)
    : Tool(view.HouseObject, view.Planung),
      Platzierung(view.InsertState, view.PendingSize),
      ToteBereiche(view.ToterBereichState, view.ToterBereichIndex, view.PendingSize, view.PendingKind,
                   view.DragPoint) {}

// Hiding comes first, while the dialog can still be reached through the pointer. Dialogdaten stays
// untouched here, and without an open dialog both steps do nothing.
void TDachAnsichtWerkzeuge::SchliesseDialog() {
  if (Dialog) Dialog->Verberge();
  Dialog.reset();
}

void TDachAnsichtWerkzeugeDelete::operator()(TDachAnsichtWerkzeuge* werkzeuge) const { delete werkzeuge; }

// A second call replaces the whole tool set, so hooks installed on the old one, such as
// ZeigeWerkzeug or DialogFabrik, have to be set again. The move callback captures the view, which
// must outlive Tool.
void TDachAnsicht::ErzeugeWerkzeuge() {
  werkzeuge_.reset(new TDachAnsichtWerkzeuge(*this));
  werkzeuge_->Tool.SetzeDachgrenzen();
  // The tool pad carries no value of its own.
  werkzeuge_->Tool.OnMoved = [this](void*) { OnToolMoved(0); };
}

void TDachAnsicht::WerkzeugGrenzenNeu() { werkzeuge_->Tool.SetzeDachgrenzen(); }

void TDachAnsicht::OnToolMoved(std::int32_t value) {
  if (OnPanelsMoved) OnPanelsMoved(this, value);
}

// Moving needs a plan, a module type and at least one module. The scan stops at the first filled
// row: with rows of 0, 0 and 4 modules it ends after the third. If anything is missing, no state
// changes and no pad appears.
void TDachAnsicht::StartMoveModule() {
  if (Planung == nullptr || statics::GetModultyp(Planung) == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(Planung);
  bool module = false;
  for (std::int32_t r = 0; reihen != nullptr && r < reihen->Count() && !module; ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    module = reihe != nullptr && reihe->Count() > 0;
  }
  if (!module) return;
  MoveToolActive = true;
  if (werkzeuge_->ZeigeWerkzeug) werkzeuge_->ZeigeWerkzeug(true);
  MeldeWerkzeug();
}

// The order is a ranking: a waiting module field hides a dead area being placed, and both hide the
// move tool. MoveToolActive may stay set meanwhile and counts again once the placement has ended.
TWartenderKlick TDachAnsicht::WartenderKlick() const {
  if (InsertState == kInsertWaiting) return TWartenderKlick::Modulfeld;
  if (ToterBereichState == kToterBereichPlacing) return TWartenderKlick::ToterBereich;
  if (MoveToolActive) return TWartenderKlick::Verschieben;
  return TWartenderKlick::Keiner;
}

// Call this after the state fields have changed, since it compares them with the last reported
// kind. That kind is stored before the callback runs, so a handler that comes back here finds no
// change and does not recurse.
void TDachAnsicht::MeldeWerkzeug() {
  const TWartenderKlick jetzt = WartenderKlick();
  if (jetzt == gemeldet_) return;
  gemeldet_ = jetzt;
  if (OnWerkzeugGeaendert) OnWerkzeugGeaendert();
}

namespace {

struct WartenderKlickZeile {
  TWartenderKlick klick;
  const char* texte[5];  // German, English, French, Spanish, Italian
};

constexpr WartenderKlickZeile kWartenderKlick[] = {
    {TWartenderKlick::Modulfeld,
     {"Klick auf das Dach: Modulfeld hier platzieren\nEsc oder rechte Maustaste: abbrechen",
      "Click on the roof: place the module field here\nEsc or right mouse button: cancel",
      "Clic sur le toit : placer le champ de modules ici\nÉchap ou bouton droit : annuler",
      "Clic en el tejado: colocar aquí el campo de módulos\nEsc o botón derecho: cancelar",
      "Clic sul tetto: posizionare qui il campo moduli\nEsc o tasto destro: annullare"}},
    {TWartenderKlick::ToterBereich,
     {"Klick auf das Dach: Bereich hier ablegen\nEsc: abbrechen",
      "Click on the roof: put the area here\nEsc: cancel",
      "Clic sur le toit : poser la zone ici\nÉchap : annuler",
      "Clic en el tejado: dejar aquí la zona\nEsc: cancelar",
      "Clic sul tetto: posare qui l'area\nEsc: annullare"}},
    {TWartenderKlick::Verschieben,
     {"Pfeile: markiertes Modulfeld verschieben\nEsc, Knopf oder Klick auf freies Dach: fertig",
      "Arrows: move the marked module field\nEsc, the button or a click on free roof: done",
      "Flèches : déplacer le champ de modules marqué\nÉchap, le bouton ou un clic sur le toit libre : terminé",
      "Flechas: mover el campo de módulos marcado\nEsc, el botón o un clic en el tejado libre: listo",
      "Frecce: spostare il campo moduli selezionato\nEsc, il pulsante o un clic sul tetto libero: fatto"}},
};

}  // namespace

// A language index above 4 falls back to German, so 7 reads column 0. Keiner has no row in the
// table and drops out of the loop.
std::string WartenderKlickText(TWartenderKlick klick, std::uint8_t sprache) {
  for (const WartenderKlickZeile& zeile : kWartenderKlick) {
    if (zeile.klick == klick) return zeile.texte[sprache < 5 ? sprache : 0];
  }
  return "";
}

}  // namespace planner::planning
